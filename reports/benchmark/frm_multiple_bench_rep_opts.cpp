/*
 * Runs the benchmark reports for many farms in one batch, from a window with a single option page.
 * The window creates the report module and enters the page in its guide; the page offers the farms
 * of a year and the analysts, and hands the checked ones to MultiBenchBatch. The rows of the farm
 * list match m_farms by index, and those of the analyst list match the records of the client's
 * analyst dataset, so list and data are always refilled together. Code that fills a list blocks
 * its signals, because a change of a check mark is handled as the user's own.
 */
#include "reports/benchmark/frm_multiple_bench_rep_opts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QIntValidator>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/misc_ld_util.h"
#include "core/orsel_program_settings.h"
#include "core/vm_program_settings.h"
#include "dataentry/grid_styles.h"
#include "dataentry/guide_list.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/long_run.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_selection_lists.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/criteria/criteria_rules.h"
#include "reporting/preview/report_toolbars.h"
#include "reports/benchmark/bench_control_options.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/multi_bench_batch.h"
#include "reports/benchmark/vm_bench_rep_module.h"
#include "shell/frm_merge_results.h"
#include "ui_frm_multiple_bench_rep_opts.h"

namespace {

constexpr int kBenchMenuState = 11;
constexpr int kBenchGuideType = 6;

} // namespace

// ---- the window

TMultipleBenchRepDEControl::TMultipleBenchRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth,
                                                       TVmLocalDatabaseFile* Database)
    : TfrmVmCustomDEControl(AOwner, iMainHeight, iMainWidth, Database)
{
    SetUpHostWindow(QStringLiteral("MultipleBenchRepDEControl"), kBenchMenuState, kBenchGuideType,
                    LdTranslate(kMultiBenchCaption), true);
}

TMultipleBenchRepDEControl::~TMultipleBenchRepDEControl()
{
    // The base class holds a plain pointer to the module. Members of this class are destroyed
    // before the base class, so the pointer is cleared while the module still exists.
    SetMainModule(nullptr);
}

bool TMultipleBenchRepDEControl::Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID)
{
    const bool shown = TfrmVmCustomDEControl::Execute(sUniqueID, LocalData, JumpReturnMsgID);
    // The module is created elsewhere, in CreateMainModule, so it is tested before it receives the
    // ID of this call.
    if (m_benchModule)
        m_benchModule->UniqueGuid = sUniqueID;
    return shown;
}

// The base class's result is not used: this window reports its data as loaded in every case.
bool TMultipleBenchRepDEControl::LoadData()
{
    TfrmVmCustomDEControl::LoadData();
    return true;
}

void TMultipleBenchRepDEControl::CreateMainModule()
{
    m_benchModule = TVmCustomModule::New<TVmBenchRepModule>(DEControl_VmDbConn, UniqueID(), nullptr);
    m_benchModule->AlwaysForceCalculations = true;
    // The main window's Print and Preview leave this window alone.
    m_benchModule->MultipleBenchReports = true;
    // Hands over the bare pointer only; m_benchModule remains the owner, which is why the
    // destructor has to take the pointer back.
    SetMainModule(m_benchModule.get());
}

void TMultipleBenchRepDEControl::CreateGuideClass()
{
    TfrmVmCustomDEControl::CreateGuideClass();
    // The category has no name; it is there because the page has to be entered under one.
    const int category = AddCategory(QString(), GetGuideCategoryColor(), GetGuideCategoryGradientColor());
    TGuideList* guide = Guide();
    guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), LdTranslate(kMultiBenchPage), category,
                      FormClass<TfrmMultipleBenchRepOpts>(), 0, QString());
}

std::unique_ptr<TfrmCustomToolbar> TMultipleBenchRepDEControl::CreateToolbarForm()
{
    return std::make_unique<TfrmToolbarReportOptions>(MainWindow());
}

// ---- the page

TfrmMultipleBenchRepOpts::TfrmMultipleBenchRepOpts(QWidget* AOwner)
    : TfrmVmDataEntryChild(AOwner), ui(std::make_unique<Ui::TfrmMultipleBenchRepOpts>())
{
    ui->setupUi(this);
    // The program folder comes from the settings. If there are none, or they name no folder, the
    // folder of the executable is used, so the batch does not receive an empty path from here.
    if (CurrentProgramSettings)
        ProgramDir = CurrentProgramSettings->ProgDir;
    if (ProgramDir.isEmpty())
        ProgramDir = QCoreApplication::applicationDirPath();
    wireControls();
}

TfrmMultipleBenchRepOpts::~TfrmMultipleBenchRepOpts() = default;

void TfrmMultipleBenchRepOpts::wireControls()
{
    mmoExplain = ui->mmoExplain;
    chkbxStandards = ui->chkbxStandards;
    chkbxSummary = ui->chkbxSummary;
    chkbxDetail = ui->chkbxDetail;
    chkbxCrops = ui->chkbxCrops;
    chkbxLivestock = ui->chkbxLivestock;
    edtReportYear = ui->edtReportYear;
    // Limits typing to whole numbers from 0 to 9999. An empty box can still remain, so the create
    // button checks the year again.
    edtReportYear->setValidator(new QIntValidator(0, 9999, edtReportYear));
    lblFolder = ui->lblFolder;
    edtFolder = ui->edtFolder;
    btnFolder = ui->btnFolder;
    btnCreateReports = ui->btnCreateReports;
    lstFarms = ui->ovcChkLstFarms;
    btnSelectAll = ui->btnSelectAll;
    btnUnselectAll = ui->btnUnselectAll;
    lblAvailable = ui->lblAvailable;
    lblSelected = ui->lblSelected;
    lstAnalysts = ui->grdAnalysts;
    chkbxAllCrops = ui->chkbxAllCrops;
    chkbxAllLivestock = ui->chkbxAllLivestock;

    connect(btnSelectAll, &QPushButton::clicked, this, &TfrmMultipleBenchRepOpts::SelectAll);
    connect(btnUnselectAll, &QPushButton::clicked, this, &TfrmMultipleBenchRepOpts::UnselectAll);
    // This signal also comes when code changes a check mark, which is why the methods that fill or
    // mark the list block it and count once at the end.
    connect(lstFarms, &QListWidget::itemChanged, this, [this] { countSelected(); });
    // textEdited reports typing only, so the setText in BeforeShow does not load the farms a
    // second time. Each edit reloads the list and thereby drops the marks made in it.
    connect(edtReportYear, &QLineEdit::textEdited, this, [this] { FillFarmList(); });
    connect(btnFolder, &QPushButton::clicked, this, &TfrmMultipleBenchRepOpts::chooseFolder);
    connect(btnCreateReports, &QPushButton::clicked, this, &TfrmMultipleBenchRepOpts::btnCreateReportsClick);
    // Row and state are passed as plain values, because AnalystMarked rebuilds the list and the
    // item does not outlive that.
    connect(lstAnalysts, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        AnalystMarked(lstAnalysts->row(item), item->checkState() == Qt::Checked);
    });
}

TVmLocalDatabaseFile* TfrmMultipleBenchRepOpts::Database()
{
    return ModuleDatabase();
}

// Sets up the page in an order that matters: the default year first, as FillFarmList falls back on
// it, and the farm list last.
void TfrmMultipleBenchRepOpts::BeforeShow()
{
    TfrmVmDataEntryChild::BeforeShow();
    TVmLocalDatabaseFile* database = Database();
    if (!database || !database->VelmorFileTables())
        return;
    TdmVelmorDbClient& client = *database->VelmorFileTables();
    m_defaultYear = ProposedAnalysisYear(DefaultBatchYear(QDate::currentDate()), BatchYears(*database));
    edtReportYear->setText(QString::number(m_defaultYear));
    // The cast gives null for missing settings and for settings of another kind. The folder then
    // comes from the database file: for /data/farms.db it is /data.
    auto* settings = dynamic_cast<TVMProgramSettings*>(CurrentProgramSettings);
    QString folder = settings ? settings->DatabaseDir : QString();
    if (folder.isEmpty())
        folder = QFileInfo(database->FileName()).absolutePath();
    edtFolder->setText(CleanBatchFolder(folder));
    const RankingDbProgramState& state = client.ProgramState();
    // No browser layer hosts this program here: the files stay in the folder.
    const bool browserHosted = false;
    QStringList lines = kMultiBenchExplanation;
    // As browserHosted is false, the condition is false whatever StartedFromLdplus returns: the
    // text about separate files is shown and the folder controls stay visible.
    lines << (state.StartedFromLdplus() && browserHosted ? kMultiBenchExplanationZip : kMultiBenchExplanationFiles);
    mmoExplain->setPlainText(lines.join(u'\n'));
    const bool folderShown = !(state.StartedFromLdplus() && browserHosted);
    for (QWidget* w :
         {static_cast<QWidget*>(lblFolder), static_cast<QWidget*>(edtFolder), static_cast<QWidget*>(btnFolder)}) {
        w->setVisible(folderShown);
        w->setEnabled(folderShown);
    }
    // The choice of an earlier showing is dropped first, so the marks are set from an empty list.
    m_pageAnalysts.clear();
    CheckCdsFromAnalystList(client.RunTimeOptions().RTcdsRepOptAnalysts(), m_pageAnalysts);
    showAnalysts();
    FillFarmList();
}

void TfrmMultipleBenchRepOpts::BeforeClose()
{
    // Both halves of the farm list go together, since a row is only meaningful with its entry in
    // m_farms. The marks are not kept: the next showing loads the farms unchecked.
    m_farms.clear();
    lstFarms->clear();
    TfrmVmDataEntryChild::BeforeClose();
}

void TfrmMultipleBenchRepOpts::showAnalysts()
{
    // Without the blocker, setting a check state would call AnalystMarked, which edits the same
    // dataset this loop is walking through.
    const QSignalBlocker quiet(lstAnalysts);
    lstAnalysts->clear();
    TVmLocalDatabaseFile* database = Database();
    TClientDataSet* analysts =
        database ? database->VelmorFileTables()->RunTimeOptions().RTcdsRepOptAnalysts() : nullptr;
    if (!analysts || !analysts->Active())
        return;
    for (analysts->First(); !analysts->Eof(); analysts->Next()) {
        // One row is added for each record, in the dataset's order; AnalystMarked finds the record
        // again by that row number.
        auto* item = new QListWidgetItem(analysts->FieldByName(QStringLiteral("AnalystName"))->AsString(), lstAnalysts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(analysts->FieldByName(QStringLiteral("Checked"))->AsBoolean() ? Qt::Checked
                                                                                          : Qt::Unchecked);
    }
}

// Writes one mark into the dataset and then shows the whole list again, because the rule for "All"
// can change other rows too.
void TfrmMultipleBenchRepOpts::AnalystMarked(int Row, bool Checked)
{
    NotifyModified();
    TVmLocalDatabaseFile* database = Database();
    TClientDataSet* analysts =
        database ? database->VelmorFileTables()->RunTimeOptions().RTcdsRepOptAnalysts() : nullptr;
    if (!analysts || !analysts->Active() || Row < 0 || Row >= analysts->RecordCount())
        return;
    // MoveBy counts from the current record, so the walk starts at the first: row 3 leads to the
    // fourth record.
    analysts->First();
    analysts->MoveBy(Row);
    analysts->Edit();
    analysts->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(Checked);
    analysts->Post();
    // "All" excludes the other marks and comes back with the last one gone.
    ApplyAllRuleKeepingRow(analysts);
    showAnalysts();
    // Loads the farms again, which also clears their check marks, as after an edit of the year.
    FillFarmList();
    // The rebuilt list has lost its current row; this puts the keyboard focus position back on the
    // analyst just marked.
    lstAnalysts->setCurrentRow(Row);
}

// Reloads the farms for the year in the box and leaves them all unchecked. The blocker keeps the
// new items from being counted one by one.
void TfrmMultipleBenchRepOpts::FillFarmList()
{
    const QSignalBlocker quiet(lstFarms);
    lstFarms->clear();
    m_farms.clear();
    TVmLocalDatabaseFile* database = Database();
    if (database && database->VelmorFileTables()) {
        // Text that gives no year yields 0, and the farms of the default year are listed instead.
        const int typed = BatchYearOf(edtReportYear->text());
        const bool names = BenchControlOptions::Read(database->VelmorFileTables()).ShowNameInPopUpBox;
        // A list that cannot be read stays empty; the run itself reports
        // what fails.
        LoadBatchFarms(*database, typed ? typed : m_defaultYear, names, m_farms);
    }
    for (const TFarmToLightRec& farm : m_farms) {
        // With a name the row reads like "0042 - Hill Farm"; without one it is the farm ID alone,
        // with no dangling dash.
        auto* item = new QListWidgetItem(
            farm.sFarmName.isEmpty() ? farm.sFbmFarmID : farm.sFbmFarmID + QStringLiteral(" - ") + farm.sFarmName,
            lstFarms);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is what makes Qt draw the check box; the flag alone only allows the user
        // to change it.
        item->setCheckState(Qt::Unchecked);
    }
    lblAvailable->setText(QString::number(m_farms.size()) + LdTranslate(QStringLiteral(" Farms available")));
    countSelected();
}

void TfrmMultipleBenchRepOpts::countSelected()
{
    int checked = 0;
    for (int i = 0; i < lstFarms->count(); ++i)
        checked += lstFarms->item(i)->checkState() == Qt::Checked ? 1 : 0;
    lblSelected->setText(QString::number(checked) + LdTranslate(QStringLiteral(" Farms selected")));
}

void TfrmMultipleBenchRepOpts::SelectAll()
{
    {
        // Unblocked, each newly checked row would start a full count: 300 farms would mean 300
        // passes over 300 rows instead of one pass.
        const QSignalBlocker quiet(lstFarms);
        for (int i = 0; i < lstFarms->count(); ++i)
            lstFarms->item(i)->setCheckState(Qt::Checked);
    }
    countSelected();
}

void TfrmMultipleBenchRepOpts::UnselectAll()
{
    {
        const QSignalBlocker quiet(lstFarms);
        for (int i = 0; i < lstFarms->count(); ++i)
            lstFarms->item(i)->setCheckState(Qt::Unchecked);
    }
    countSelected();
}

void TfrmMultipleBenchRepOpts::chooseFolder()
{
    // The dialog returns an empty string when the user cancels, and the folder in the box then
    // stays as it was.
    const QString chosen = QFileDialog::getExistingDirectory(
        this, LdTranslate(QStringLiteral("Select PDF Data Folder")), edtFolder->text());
    if (!chosen.isEmpty() && QDir(chosen).exists())
        edtFolder->setText(CleanBatchFolder(chosen));
}

void TfrmMultipleBenchRepOpts::btnCreateReportsClick()
{
    TVmLocalDatabaseFile* database = Database();
    // The page still reacts while a batch runs, so a second click on the button has to be turned
    // away here.
    if (!database || !database->VelmorFileTables() || LongRun::Active())
        return;
    // A year that is no number would run nothing under a list of another year.
    const int year = BatchYearOf(edtReportYear->text());
    if (year == 0) {
        Messages().information(LdTranslate(kMultiBenchBadYear).arg(m_defaultYear));
        return;
    }
    TdmVelmorDbClient& client = *database->VelmorFileTables();
    // Keeps the page's marks in m_pageAnalysts before the run changes them in the dataset; they
    // are put back from there afterwards.
    AnalystListFromCds(client.RunTimeOptions().RTcdsRepOptAnalysts(), m_pageAnalysts);
    std::vector<TFarmToLightRec> checked;
    for (int i = 0; i < lstFarms->count() && size_t(i) < m_farms.size(); ++i) {
        // The checked farms are copied, so the batch does not depend on the page's list while it
        // runs.
        if (lstFarms->item(i)->checkState() == Qt::Checked)
            checked.push_back(m_farms[size_t(i)]);
    }
    MultiBenchChoices choices;
    choices.standards = chkbxStandards->isChecked();
    choices.summary = chkbxSummary->isChecked();
    choices.detail = chkbxDetail->isChecked();
    choices.crops = chkbxCrops->isChecked();
    choices.livestock = chkbxLivestock->isChecked();
    choices.useAllCrops = chkbxAllCrops->isChecked();
    choices.useAllLivestock = chkbxAllLivestock->isChecked();
    choices.pageAnalysts = m_pageAnalysts;
    std::unique_ptr<MergeResultsSink> results;
    TfrmMergeResults* window = nullptr;
    // A sink supplied through MakeResults takes the place of the window. The window pointer then
    // stays null, and the sink is always destroyed after the run.
    if (MakeResults) {
        results = MakeResults();
    } else {
        auto own = std::make_unique<TfrmMergeResults>(this);
        own->setWindowTitle(LdTranslate(kMultiBenchResultsCaption));
        own->SetCancelAllowed(true);
        // The plain pointer is taken before the move, as own is empty afterwards and the window is
        // still needed once the run is over.
        window = own.get();
        results = std::move(own);
    }
    // The batch works on the database and the sink by reference, so results must not be released
    // or reset before Run has returned.
    MultiBenchBatch batch(*database, *results, ProgramDir);
    batch.webEdition = client.ProgramState().StartedFromLdplus();
    MultiBenchOutcome outcome;
    {
        // The window stays alive while the batch runs; its results window
        // shows the progress, and its Cancel stops the batch at once.
        LongRun run(QString(), nullptr);
        // The result is assigned inside the block, so the long run has ended before any message is
        // shown, while the outcome remains available.
        outcome = batch.Run(checked, year, edtFolder->text(), choices);
    }
    m_lastFiles = outcome.files;
    // The run changed the marks of the analyst list.
    CheckCdsFromAnalystList(client.RunTimeOptions().RTcdsRepOptAnalysts(), m_pageAnalysts);
    showAnalysts();
    // A run with problems leaves its lines up for the user to read; the
    // window goes when closed.
    if (window && (outcome.errors > 0 || !outcome.skipped.isEmpty() || outcome.cancelled)) {
        // From here on Qt deletes the window when it is closed. The release below must go with it,
        // or the unique_ptr would delete the window at the end of this method as well.
        window->setAttribute(Qt::WA_DeleteOnClose);
        static_cast<void>(results.release());
    } else {
        // A run without problems removes its window before the closing message appears.
        results.reset();
    }
    Messages().information(LdTranslate(outcome.closingMessage));
}
