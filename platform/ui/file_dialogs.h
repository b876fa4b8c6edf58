// Where the program's open and save dialogs go.  Logic that asks the user
// for a file takes a FileDialogs and never opens a window itself, so it
// runs the same without a display; the program hands it WidgetFileDialogs,
// tests a scripted one.
//
//     FileDialogRequest request;
//     request.title = "Open Database"; request.folder = dir;
//     request.filter = "Database file(s)|*.MDB"; request.defaultExtension = "MDB";
//     const QString chosen = dialogs.getOpenFileName(request);   // empty: cancelled
#pragma once

#include <QString>

struct FileDialogRequest
{
    QString title;
    // The folder the dialog opens in.
    QString folder;
    // Pairs "description|patterns" separated by "|", as the desktop's
    // dialogs have always taken them: "Database file(s)|*.MDB".
    QString filter;
    // Appended (with a dot) to a chosen name that has no extension.
    QString defaultExtension;
    // Open: the chosen file must exist.
    bool fileMustExist = false;
    // Save: the folder of the chosen file must exist.
    bool folderMustExist = false;
    // Save: ask before an existing file is replaced.
    bool confirmOverwrite = false;
};

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // The chosen file's full path; empty when the user cancelled.
    virtual QString getOpenFileName(const FileDialogRequest& request) = 0;
    virtual QString getSaveFileName(const FileDialogRequest& request) = 0;
};

// Qt's file dialogs, parented to the active window.
class WidgetFileDialogs : public FileDialogs
{
public:
    QString getOpenFileName(const FileDialogRequest& request) override;
    QString getSaveFileName(const FileDialogRequest& request) override;
};

// The Qt name filters of a "description|patterns|..." filter.  Patterns
// match without regard to letter case, as they do on the desktop the files
// come from: "*.MDB" also offers "farms.mdb".
QStringList QtNameFilters(const QString& filter);
// Name with ".ext" appended when the name has no extension.
QString WithDefaultExtension(const QString& fileName, const QString& extension);
