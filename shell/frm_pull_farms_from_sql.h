// The web edition's "Create a local database of clients" dialog: a year of
// data, the clients of that year with a check box each, and Create, which
// builds "<year>_Data.MDB" in the database folder from the template with the
// chosen clients (WebDataPull).
//
//     TfrmPullFarmsFromSql pull(state, settings, messages, parent);
//     pull.Execute(database);
#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "rankingdb/tools/web_data_pull.h"

namespace Ui {
class TfrmPullFarmsFromSql;
}

class MessageSink;
class PullClientListModel;
class RankingDbProgramState;
class TVMProgramSettings;
class TVmLocalDatabaseFile;

class TfrmPullFarmsFromSql : public QDialog
{
    Q_OBJECT

public:
    TfrmPullFarmsFromSql(const RankingDbProgramState& state, TVMProgramSettings& settings, MessageSink& messages,
                         QWidget* parent = nullptr);
    ~TfrmPullFarmsFromSql() override;

    // True when closed with "Close".
    bool Execute(TVmLocalDatabaseFile& VmDbConnection);
    // Fills the years and the first year's clients without showing the
    // dialog.
    void Prepare(TVmLocalDatabaseFile& VmDbConnection);
    QList<PullClientRow>& Clients() { return FClients; }
    void BuildClientList(const QString& yearText);
    void btnCreateDatabaseClick();

private:
    void selectAll(bool selected);
    void setBusy(bool busy);

    std::unique_ptr<Ui::TfrmPullFarmsFromSql> ui;
    const RankingDbProgramState& FState;
    TVMProgramSettings& FSettings;
    MessageSink& FMessages;
    TVmLocalDatabaseFile* FVmDbConn = nullptr;
    std::unique_ptr<WebDataPull> FPull;
    QList<PullClientRow> FClients;
    std::unique_ptr<PullClientListModel> FModel;
};
