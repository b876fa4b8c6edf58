// The client review window ("Review Clients in Database"): one row per
// loaded farm file with the client's names, place and analyst, a check box
// per row, and the buttons that select, delete, clear all names and print
// the list (the last two in the benchmark edition only).  Its rules are
// ClientReviewLogic's.
//
//     TfrmDelFarms review(messages, thisIsVelmor, farmDataFolders, parent);
//     review.Execute(database);
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "rankingdb/client/client_review.h"

namespace Ui {
class TfrmDelFarms;
}

class ClientListModel;
class MessageSink;
class TVmLocalDatabaseFile;

class TfrmDelFarms : public QDialog, public ClientReviewView
{
    Q_OBJECT

public:
    TfrmDelFarms(MessageSink& messages, bool thisIsVelmor, const QString& farmDataFolders, QWidget* parent = nullptr);
    ~TfrmDelFarms() override;

    // Shows the window modally; True when closed with "Close".
    bool Execute(TVmLocalDatabaseFile& VmDbConnection);
    // Fills the window as Execute does without showing it (for a look at
    // it, and for tests).
    void Prepare(TVmLocalDatabaseFile& VmDbConnection);
    ClientReviewLogic* Logic() { return FLogic.get(); }
    QString FooterText() const;

    // ---- ClientReviewView
    void SetControlsEnabled(bool enabled) override;
    void ListChanged() override;
    bool RunNameClearing() override;
    void RunClientListPrint() override;
    void RunFarmFileScan() override;

private:
    void guarded(const std::function<void()>& work);

    std::unique_ptr<Ui::TfrmDelFarms> ui;
    MessageSink& FMessages;
    bool FVelmor;
    QString FFarmDataFolders;
    TVmLocalDatabaseFile* FVmDbConn = nullptr;
    std::unique_ptr<ClientReviewLogic> FLogic;
    std::unique_ptr<ClientListModel> FModel;
};
