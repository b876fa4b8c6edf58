// The database update dialog "Update Database": the file to update, "Do
// Updates" with its step log, "Set Version" and "Stop on errors".  The rules
// are UpdateFileLogic's; the dialog opens the master lists of the program
// folder for its life.
//
//     TfrmUpdateFile dialog(programFolder, messages, dialogs, parent);
//     dialog.Execute(fileName);   // not shown when the master lists do not open
#pragma once

#include <QDialog>
#include <memory>

#include "admin/update_file_logic.h"

namespace Ui {
class TfrmUpdateFile;
}
class UpdateMasterLists;

class TfrmUpdateFile : public QDialog, private UpdateFileView
{
    Q_OBJECT

public:
    // programFolder: with its trailing delimiter; "LdLists.MST" lies there.
    TfrmUpdateFile(const QString& programFolder, MessageSink& messages, FileDialogs& dialogs,
                   QWidget* parent = nullptr);
    ~TfrmUpdateFile() override;

    // Opens the master lists and shows the dialog modally on the file; when
    // the lists cannot be opened the reason is shown instead.  False then.
    bool Execute(const QString& fileName);
    // Opens the master lists and fills the box, without showing the dialog.
    bool Prepare(const QString& fileName);
    UpdateFileLogic& Logic() { return FLogic; }
    QStringList Results() const;

private:
    // UpdateFileView
    QString FileName() const override;
    void SetFileName(const QString& fileName) override;
    bool StopOnErrors() const override;
    void ClearResults() override;
    void AddResult(const QString& line) override;
    QString AskText(const QString& caption, const QString& prompt) override;

    std::unique_ptr<Ui::TfrmUpdateFile> ui;
    QString FProgramFolder;
    MessageSink& FMessages;
    std::unique_ptr<UpdateMasterLists> FMasterDBClient;
    UpdateFileLogic FLogic;
};
