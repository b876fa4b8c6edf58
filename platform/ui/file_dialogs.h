// Where the program's open and save dialogs go.  Logic that asks the user
// for a file takes a FileDialogs and never opens a window itself, so it
// runs the same without a display; the program hands it WidgetFileDialogs,
// tests a scripted one.
//
//     FileDialogRequest request;
//     request.title = "Open Database"; request.folder = dir;
//     request.filter = "Ranking databases|*.MDB"; request.defaultExtension = "MDB";
//     const QString chosen = dialogs.getOpenFileName(request);   // empty: cancelled
#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>

struct FileDialogRequest
{
    QString title;
    // The folder the dialog opens in.
    QString folder;
    // Pairs "description|patterns" separated by "|", as the desktop's
    // dialogs have always taken them: "Ranking databases|*.MDB".
    QString filter;
    // Appended (with a dot) to a chosen name that does not end in it, so
    // "Season 2023.24" becomes "Season 2023.24.MDB"; a file that exists
    // under the name chosen in an Open dialog is taken as it is.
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

// The dialog WidgetFileDialogs shows for a request, not yet shown.  It is
// Qt's own dialog on every desktop: its file list matches the patterns
// without regard to letter case, as the desktop the files come from does
// ("*.MDB" also lists "farms.mdb"), and the default extension is added
// before it asks whether to replace a file, so it asks about the file that
// will be written.
std::unique_ptr<QFileDialog> CreateFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode,
                                              QWidget* parent = nullptr);

// The Qt name filters of a "description|patterns|..." filter:
// "Ranking databases (*.MDB)".
QStringList QtNameFilters(const QString& filter);
// Name with ".ext" appended unless it ends in ".ext" (any letter case).
QString WithDefaultExtension(const QString& fileName, const QString& extension);
