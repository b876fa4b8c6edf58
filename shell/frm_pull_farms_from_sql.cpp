/*
 * Lets the user pick a year and tick clients, then builds a local database file from that choice.
 * Prepare must run first: it ties the dialog to a database connection, creates the pull object and
 * the grid model, and loads the years with the first year's clients. FClients is the shared state:
 * a year change replaces it, the grid model edits its check marks in place, and the create button
 * hands it to the pull. Until Prepare has made FPull, a year change or a create click does
 * nothing.
 */
#include "shell/frm_pull_farms_from_sql.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>

#include "core/vm_program_settings.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/tools/database_merge.h"
#include "ui_frm_pull_farms_from_sql.h"

// The grid of the pull: a check box per client, then the ID, name,
// address, state, county and analyst (or banker).
class PullClientListModel : public QAbstractTableModel
{
public:
    // The model keeps a reference to the dialog's own list, not a copy, so the list must outlive
    // the model.
    PullClientListModel(QList<PullClientRow>& rows, bool velmor) : m_rows(rows), m_velmor(velmor) { }

    // The rows are changed outside the model, so the view cannot know of it; the reset makes it
    // reread the row count and all cells.
    void Refresh()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent would mean children of a cell; a flat table has none, so it answers 0.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 7; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The index must name an existing row, as the list is read without a range check.
        const PullClientRow& row = m_rows[index.row()];
        if (index.column() == 0)
            return role == Qt::CheckStateRole ? QVariant(row.Selected ? Qt::Checked : Qt::Unchecked) : QVariant();
        if (role != Qt::DisplayRole)
            return {};
        const QString texts[] = {row.FbmFarmId, row.ClientFirstLastName, row.ClientAddrCityState,
                                 row.StateAbbr, row.CountyName,          row.AnalystName};
        // Column 0 was answered above, so the texts are shifted by one: column 1 reads texts[0],
        // the farm ID, and column 6 reads texts[5], the analyst.
        return texts[index.column() - 1];
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (index.column() != 0 || role != Qt::CheckStateRole)
            return false;
        // Writes straight into the dialog's list, so creating the database sees the tick without
        // any copying back. Only Qt::Checked counts as ticked.
        m_rows[index.row()].Selected = value.toInt() == Qt::Checked;
        Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Without the checkable flag on column 0 the view would draw the box but not let the user
        // toggle it.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
            (index.column() == 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const QString captions[] = {QString(),
                                    m_velmor ? QStringLiteral("Fbm Farm ID") : QStringLiteral("Customer ID"),
                                    QStringLiteral("First/Last Name"),
                                    QStringLiteral("Address"),
                                    QStringLiteral("State"),
                                    QStringLiteral("County"),
                                    m_velmor ? QStringLiteral("Analyst Name") : QStringLiteral("Banker Name")};
        return captions[section];
    }

private:
    QList<PullClientRow>& m_rows;
    bool m_velmor;
};

namespace {

// Reads the web edition's data through the ranking client's scratch dataset.
PullFill remoteFill(const RankingDbProgramState& state, TdmVelmorDbClient* client)
{
    // The returned function keeps a reference to the state and the bare client pointer, so both
    // must outlive the pull. A null client is accepted here and becomes an error only when a query
    // is run.
    return [&state, client](const QString& sql, PulledRows& rows, QString* error) {
        if (!client) {
            *error = QStringLiteral("No database");
            return false;
        }
        TClientDataSet* cds = client->cdsGeneric;
        if (!OpenGenericCds(state, cds, sql, error))
            return false;
        // If the dataset is not active after a successful open, the rows stay untouched and the
        // call still succeeds.
        if (cds->Active()) {
            // The column names fix the order of the values: entry n of each row belongs to entry n
            // of columns.
            rows.columns = cds->GetFieldNames();
            for (cds->First(); !cds->Eof(); cds->Next()) {
                QVariantList row;
                for (const QString& column : rows.columns)
                    row << cds->FieldByName(column)->Value();
                rows.rows << row;
            }
        }
        // The dataset is shared scratch space, so it is closed once its rows have been copied out.
        cds->Close();
        return true;
    };
}

} // namespace

TfrmPullFarmsFromSql::TfrmPullFarmsFromSql(const RankingDbProgramState& state, TVMProgramSettings& settings,
                                           MessageSink& messages, QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmPullFarmsFromSql>()),
      FState(state),
      FSettings(settings),
      FMessages(messages)
{
    ui->setupUi(this);
    setWindowTitle(LdTranslate(kPullCaption));
    // Starts in the idle state, which also hides the transfer label and the progress bar.
    setBusy(false);
    connect(ui->btnSelectAll, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(ui->btnUnselectAll, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(ui->btnCreateDatabase, &QPushButton::clicked, this, &TfrmPullFarmsFromSql::btnCreateDatabaseClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cbxYear, &QComboBox::currentTextChanged, this, &TfrmPullFarmsFromSql::BuildClientList);
}

// Defined here because the unique_ptr members need the complete form and model types to delete
// them, and the header only declares those.
TfrmPullFarmsFromSql::~TfrmPullFarmsFromSql() = default;

void TfrmPullFarmsFromSql::Prepare(TVmLocalDatabaseFile& VmDbConnection)
{
    FVmDbConn = &VmDbConnection;
    const bool velmor = FState.ThisIsVelmor();
    FPull = std::make_unique<WebDataPull>(remoteFill(FState, VmDbConnection.VelmorFileTables()), FMessages,
                                          VmDbConnection.MasterSetupTables(), velmor);
    FModel = std::make_unique<PullClientListModel>(FClients, velmor);
    ui->GridLdFiles->setModel(FModel.get());
    ui->GridLdFiles->verticalHeader()->hide();
    ui->GridLdFiles->horizontalHeader()->setStretchLastSection(true);
    QStringList years;
    // Without a client, or with the years dataset closed, the year box stays empty and no client
    // list is built.
    if (TdmVelmorDbClient* client = VmDbConnection.VelmorFileTables(); client &&
        client->RunTimeOptions().RTcdsRepOptYears() && client->RunTimeOptions().RTcdsRepOptYears()->Active()) {
        TClientDataSet* rows = client->RunTimeOptions().RTcdsRepOptYears();
        for (rows->First(); !rows->Eof(); rows->Next()) {
            // Rows whose Year is zero or negative are left out; the box shows the description, and
            // that text is what later selects the clients.
            if (rows->FieldByName(QStringLiteral("Year"))->AsInteger() > 0)
                years << rows->FieldByName(QStringLiteral("Description"))->AsString();
        }
    }
    // Filling the box would fire currentTextChanged and query the clients along the way. With its
    // signals blocked, the list is built just once, by the explicit call below.
    const QSignalBlocker quiet(ui->cbxYear);
    ui->cbxYear->clear();
    ui->cbxYear->addItems(years);
    if (!years.isEmpty()) {
        ui->cbxYear->setCurrentIndex(0);
        BuildClientList(years.first());
    }
}

bool TfrmPullFarmsFromSql::Execute(TVmLocalDatabaseFile& VmDbConnection)
{
    Prepare(VmDbConnection);
    return exec() == QDialog::Accepted;
}

void TfrmPullFarmsFromSql::BuildClientList(const QString& yearText)
{
    if (!FPull)
        return;
    // Replaces the whole list, so ticks set for the previous year are not carried over.
    FClients = FPull->BuildClientList(yearText, SqlDialect::ForProgram(FState).TenantClause());
    FModel->Refresh();
    ui->GridLdFiles->resizeColumnsToContents();
}

void TfrmPullFarmsFromSql::selectAll(bool selected)
{
    for (PullClientRow& client : FClients)
        client.Selected = selected;
    // The flags were set directly rather than through setData, so one reset stands in for a change
    // signal per row.
    FModel->Refresh();
}

void TfrmPullFarmsFromSql::setBusy(bool busy)
{
    // Creating the database processes events while it runs. Disabling these controls keeps a click
    // from starting a second run, or a year change from replacing FClients while the pull is using
    // it.
    for (QWidget* control : std::initializer_list<QWidget*>{ui->btnCreateDatabase, ui->GridLdFiles, ui->cbxYear,
                                                            ui->btnSelectAll, ui->btnUnselectAll, ui->btnClose})
        control->setEnabled(!busy);
    ui->lblTransfer->setVisible(busy);
    ui->ProgressBar1->setVisible(busy);
}

void TfrmPullFarmsFromSql::btnCreateDatabaseClick()
{
    if (!FPull)
        return;
    const QString target = PullTargetFile(FSettings.DatabaseDir, ui->cbxYear->currentText());
    // Any answer but Yes leaves before anything is changed, so the existing file stays as it is.
    if (QFileInfo::exists(target) &&
        FMessages.question(Format(LdTranslate(kPullReplaceQuestion), {target})) != MessageButton::Yes)
        return;
    int selected = 0;
    for (const PullClientRow& client : FClients)
        selected += client.Selected ? 1 : 0;
    setBusy(true);
    // The maximum is at least 1 because Qt shows a range of 0 to 0 as an endless busy bar. Three
    // ticked clients give 0 to 3, none gives 0 to 1.
    ui->ProgressBar1->setRange(0, std::max(selected, 1));
    ui->ProgressBar1->setValue(0);
    // The work below runs on the GUI thread, so the busy state has to be painted before it starts.
    QCoreApplication::processEvents();
    try {
        const RankingFileContext context{FState, FVmDbConn ? FVmDbConn->MasterFileTables() : nullptr,
                                         FVmDbConn ? FVmDbConn->MasterSetupTables() : nullptr,
                                         FVmDbConn ? FVmDbConn->VmCentralOptsTables() : nullptr, FState.ThisIsVelmor()};
        // The full list is passed, unticked clients included. The callback moves the bar by one
        // and processes events so that the window keeps repainting.
        FPull->CreateDatabase(target, QDir(FSettings.ProgDir).filePath(QStringLiteral("VelmorDB.MST")), FClients,
                              context, [this] {
                                  ui->ProgressBar1->setValue(ui->ProgressBar1->value() + 1);
                                  QCoreApplication::processEvents();
                              });
    } catch (const Exception& error) {
        // After the message the code goes on to setBusy(false), so the controls are usable again
        // after a failure.
        FMessages.error(error.Message());
    }
    setBusy(false);
}
