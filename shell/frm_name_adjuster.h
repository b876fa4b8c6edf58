// The name clearing dialog ("Clear names from the database"): it says what
// will be removed, asks YES or NO, and on YES clears every client name,
// address, analyst and banker name and file name of the open database in
// one transaction (RunClientNameClearing).
//
//     TfrmNameAdjuster adjuster(messages, parent);
//     if (adjuster.Execute(kClearNamesAction, database)) ... rebuild the list ...
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmNameAdjuster;
}

class MessageSink;
class TVmLocalDatabaseFile;

class TfrmNameAdjuster : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmNameAdjuster(MessageSink& messages, QWidget* parent = nullptr);
    ~TfrmNameAdjuster() override;

    // True when the clearing ran (whatever its outcome, which a failure
    // message reports).
    bool Execute(int iAction, TVmLocalDatabaseFile& VmDbConnection);
    // Sets the dialog up for the action without showing it.
    void Prepare(int iAction, TVmLocalDatabaseFile& VmDbConnection);
    void btnOKClick();

private:
    std::unique_ptr<Ui::TfrmNameAdjuster> ui;
    MessageSink& FMessages;
    int FiActionNeeded = 0;
    TVmLocalDatabaseFile* FVmDbConn = nullptr;
};
