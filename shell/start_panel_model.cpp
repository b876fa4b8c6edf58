/*
 * Turns the recent files that pass the existence check into buttons in their given order, then
 * appends the command button, so the result is never empty.
 */
#include "shell/start_panel_model.h"

#include <QDir>
#include <QFileInfo>

#include "platform/text/delphi_text.h"
#include "shell/shell_texts.h"

bool FileIsInFolder(const QString& fileName, const QString& folder)
{
    // QDir of an empty string means the current directory, so without this test files there would
    // count as database files.
    if (folder.isEmpty())
        return false;
    const QString fileFolder = QDir::cleanPath(QFileInfo(fileName).absolutePath());
    return fileFolder.compare(QDir::cleanPath(QDir(folder).absolutePath()), Qt::CaseInsensitive) == 0;
}

QList<StartPanelButton> StartPanelButtons(const QStringList& recentFiles, const QString& databaseDir,
                                          const FileExistsCheck& fileExists)
{
    // Calling an empty std::function throws, so the default argument is replaced by a check on
    // disk.
    const FileExistsCheck exists =
        fileExists ? fileExists : [](const QString& path) { return QFileInfo(path).isFile(); };
    QList<StartPanelButton> buttons;
    for (const QString& fileName : recentFiles) {
        if (!exists(fileName))
            continue;
        StartPanelButton button;
        button.caption = FileIsInFolder(fileName, databaseDir) ? QFileInfo(fileName).fileName() : fileName;
        button.hint = fileName;
        button.fileName = fileName;
        buttons << button;
    }
    StartPanelButton more;
    more.caption = LdTranslate(kStartMore);
    more.runsOpenCommand = true;
    buttons << more;
    return buttons;
}
