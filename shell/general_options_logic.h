// The rules of the options dialog's General page: the default database
// folder, the farm-data folders and the automatic scan of farm files when a
// database opens, shown from and written to the program settings.
//
//     GeneralOptionsLogic general(settings);
//     general.BeforeShow();
//     general.AddFolder("/data/farms");
//     if (general.ValidateChanges(messages)) general.ApplyChanges(messages);
//
// The folder setting is written only when the list itself was edited, so
// changing the check box alone leaves the setting as it was read.
#pragma once

#include <QString>
#include <QStringList>

class MessageSink;
class TVMProgramSettings;

class GeneralOptionsLogic
{
public:
    explicit GeneralOptionsLogic(TVMProgramSettings& Settings) : m_settings(Settings) { }

    // Fills the page from the settings with the folders in use, the
    // default ones included.  Unmodified afterwards.
    void BeforeShow();

    const QStringList& Folders() const { return m_folders; }
    const QString& DatabaseFolder() const { return m_databaseFolder; }
    bool AutoScan() const { return m_autoScan; }
    bool Modified() const { return m_modified; }

    // A folder chosen with the browse button; one that does not exist is
    // ignored (False).
    bool BrowseDatabaseFolder(const QString& Folder);
    // The folder typed into the edit.
    void EditDatabaseFolder(const QString& Text);
    // Appends an existing folder not yet in the list (False otherwise).
    bool AddFolder(const QString& Folder);
    void DeleteFolder(int Index);
    void SetAutoScan(bool Value);

    // True when the typed database folder is the current one, empty, or an
    // existing folder; otherwise warns and answers False.
    bool ValidateChanges(MessageSink& Messages) const;
    // Writes what changed to the settings and the settings file; False
    // (with the reason shown) when a folder is missing or the file cannot
    // be written.
    bool ApplyChanges(MessageSink& Messages);
    void CancelChanges() { m_modified = false; }

private:
    TVMProgramSettings& m_settings;
    QStringList m_folders;
    QString m_databaseFolder;
    bool m_autoScan = false;
    bool m_modified = false;
    bool m_foldersEdited = false;
};
