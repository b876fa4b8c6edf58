/*
 * Edits a private copy of the general options and writes it to the program settings on request.
 * BeforeShow loads the copy and must run first; the edit methods change only the copy and raise
 * flags. ApplyChanges validates, then writes. One flag says that anything changed, the other that
 * the folder list did.
 */
#include "shell/general_options_logic.h"

#include <QDir>
#include <QFileInfo>

#include "core/vm_program_settings.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "shell/main_tabs_texts.h"

namespace {

// Compares cleaned paths as text, so "/data/farms/" and "/data//farms" are the same folder. A
// blank first path matches nothing.
bool sameFolder(const QString& a, const QString& b)
{
    return !a.trimmed().isEmpty() && QDir::cleanPath(a.trimmed()) == QDir::cleanPath(b.trimmed());
}

bool folderExists(const QString& folder)
{
    return !folder.trimmed().isEmpty() && QFileInfo(folder.trimmed()).isDir();
}

} // namespace

void GeneralOptionsLogic::BeforeShow()
{
    // The folders in use, also when they are the defaults: an empty box
    // would say there is none while the database dialogs open in it.
    m_folders = DataFolderList(m_settings.GetDataDir(true));
    m_databaseFolder = m_settings.DatabaseDir;
    m_autoScan = m_settings.AutoScanLdFiles;
    m_modified = false;
    m_foldersEdited = false;
}

bool GeneralOptionsLogic::BrowseDatabaseFolder(const QString& Folder)
{
    if (!folderExists(Folder))
        return false;
    m_databaseFolder = IncludeTrailingPathDelimiter(Folder.trimmed());
    m_modified = true;
    return true;
}

void GeneralOptionsLogic::EditDatabaseFolder(const QString& Text)
{
    // Receiving the text already held, as when the box is merely filled, does not mark the page
    // modified.
    if (Text == m_databaseFolder)
        return;
    m_databaseFolder = Text;
    m_modified = true;
}

bool GeneralOptionsLogic::AddFolder(const QString& Folder)
{
    if (!folderExists(Folder))
        return false;
    // The folder is stored trimmed and with its closing delimiter, and the duplicate test runs on
    // that form.
    const QString folder = IncludeTrailingPathDelimiter(Folder.trimmed());
    for (const QString& existing : m_folders) {
        if (sameFolder(existing, folder))
            return false;
    }
    m_folders << folder;
    m_modified = true;
    m_foldersEdited = true;
    return true;
}

void GeneralOptionsLogic::DeleteFolder(int Index)
{
    if (Index < 0 || Index >= m_folders.size())
        return;
    m_folders.removeAt(Index);
    m_modified = true;
    m_foldersEdited = true;
}

void GeneralOptionsLogic::SetAutoScan(bool Value)
{
    m_autoScan = Value;
    m_modified = true;
}

bool GeneralOptionsLogic::ValidateChanges(MessageSink& Messages) const
{
    const QString folder = m_databaseFolder.trimmed();
    // The current folder passes without a look at the disk, so a saved folder that is away at the
    // moment does not block other changes.
    if (folder.isEmpty() || folder == m_settings.DatabaseDir || folderExists(folder))
        return true;
    Messages.warning(LdTranslate(kFolderNotFound));
    return false;
}

bool GeneralOptionsLogic::ApplyChanges(MessageSink& Messages)
{
    if (!m_modified)
        return true;
    // Validation comes before the first write, so a refused folder leaves the settings untouched.
    if (!ValidateChanges(Messages))
        return false;
    // BeforeShow put the default folders into the list too; writing it unedited would turn those
    // defaults into a stored setting.
    if (m_foldersEdited)
        m_settings.SetDataDir(DataFolderText(m_folders));
    const QString folder = m_databaseFolder.trimmed();
    if (!folder.isEmpty())
        m_settings.DatabaseDir = IncludeTrailingPathDelimiter(folder);
    m_settings.AutoScanLdFiles = m_autoScan;
    try {
        m_settings.SetAllProgramSettings();
    } catch (const Exception& e) {
        // The settings object already holds the new values at this point. Both flags stay set, so
        // another ApplyChanges tries the write again.
        Messages.error(e.Message());
        return false;
    }
    m_modified = false;
    m_foldersEdited = false;
    return true;
}
