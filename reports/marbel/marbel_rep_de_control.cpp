/*
 * Hosts the option pages of one Marbel report kind and moves its choices between three places: the
 * saved sets, the option records shared in the ranking client, and the run-time lists the pages
 * show. Loading goes from saved set to records to lists and ticks; saving goes the other way, so
 * lists must be pulled into the records before these are stored. While another window is active
 * the records are held in a private copy, made on losing activation and put back on regaining it.
 * The report module belongs to this window and calls back into it to let the user sort the pages.
 */
#include "reports/marbel/marbel_rep_de_control.h"

#include <QMdiSubWindow>

#include "core/dm_vm_central_opts_client.h"
#include "dataentry/grid_styles.h"
#include "dataentry/guide_list.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/criteria/criteria_guide.h"
#include "reporting/preview/frm_sort_reports.h"
#include "reporting/preview/report_toolbars.h"
#include "reports/marbel/frm_marbel_rep_opts.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_texts.h"
#include "reports/marbel/vm_marbel_rep_module.h"
#include "reports/summary/frm_summ_rep_opts.h"
#include "reports/summary/summary_texts.h"

using namespace marbel_texts;

namespace {

// Menu state and guide type of the Marbel option window.
constexpr int kMarbelMenuState = 11;
constexpr int kMarbelGuideType = 6;
// Help number of the livestock criteria page.
constexpr int kLivestockCriteriaHelp = 118;
// Both a reset and the return to this window set the shared data source to this value and filter
// the year list by it.
constexpr int kAnalysisDataSource = 0;

// Gives nullptr for the kinds without a report list. The functions that take the result treat
// nullptr like a closed list, so callers need no check of their own.
TDataSet* reportListOf(TdmVmCentralOptsClient* central, int type)
{
    if (!central)
        return nullptr;
    switch (type) {
    case mrtWholeFarm:
        return central->RTcdsMarbelFarmReps;
    case mrtCropEnterprise:
        return central->RTcdsMarbelCropReps;
    case mrtLivestockEnterprise:
        return central->RTcdsMarbelLvstReps;
    default:
        return nullptr;
    }
}

// Tells for which kinds sReportCodes is written from ticked rows. The enterprise-instances kind
// keeps a single crop key in the same field, which must not be overwritten with row codes.
bool isReportSet(int type)
{
    return type == mrtWholeFarm || type == mrtCropEnterprise || type == mrtLivestockEnterprise;
}

// The year of the year list's first row after "All"; 0 without one.
int newestYear(TdmVelmorDbClient& client)
{
    TClientDataSet* years = client.RunTimeOptions().RTcdsRepOptYears();
    // A list with one record holds just the "All" row and so has no year to offer.
    if (!years || !years->Active() || years->RecordCount() < 2)
        return 0;
    years->First();
    years->Next();
    const int year = years->FieldByName(QStringLiteral("Year"))->AsInteger();
    // Puts the shared list back on its first row instead of leaving it on the year just read.
    years->First();
    return year;
}

// The checked rows of a report list.
int checkedCount(TDataSet* list, int* lastId = nullptr)
{
    // lastId is written for each ticked row, so it ends as the id of the last one and names the
    // choice only when the count is 1. It is left untouched when nothing is ticked, so the caller
    // must initialise it.
    int count = 0;
    if (!list || !list->Active())
        return 0;
    for (list->First(); !list->Eof(); list->Next()) {
        if (list->FieldByName(QStringLiteral("Checked"))->AsBoolean()) {
            ++count;
            if (lastId)
                *lastId = list->FieldByName(QStringLiteral("ReportId"))->AsInteger();
        }
    }
    return count;
}

} // namespace

TMarbelRepDEControl::TMarbelRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth,
                                         TVmLocalDatabaseFile* Database)
    : TfrmVmCustomDEControl(AOwner, iMainHeight, iMainWidth, Database)
{
    SetUpHostWindow(QStringLiteral("TMarbelRepDEControl"), kMarbelMenuState, kMarbelGuideType,
                    LdTranslate(kHostCaption), true);
}

TMarbelRepDEControl::~TMarbelRepDEControl()
{
    // The base class was given a plain pointer to the module and its destructor runs after this
    // class's members are gone. It must let go of the module before the module is destroyed.
    SetMainModule(nullptr);
    m_marbelModule.reset();
}

int TMarbelRepDEControl::reportType() const
{
    // A type set on this window wins over the connection's, which is shared and may by now belong
    // to another window. Zero means not set.
    if (CurrentRepType() > 0)
        return CurrentRepType();
    return DEControl_VmDbConn ? DEControl_VmDbConn->CurrentRepType() : 0;
}

void TMarbelRepDEControl::fillReportList()
{
    TdmVelmorDbClient* client = DEControl_VmDbConn ? DEControl_VmDbConn->VelmorFileTables() : nullptr;
    TdmVmCentralOptsClient* central = DEControl_VmDbConn ? DEControl_VmDbConn->VmCentralOptsTables() : nullptr;
    if (!client || !central)
        return;
    // All three lists live in the central options client, but the crop and livestock rows are
    // filled by the ranking client, which is why both clients are needed here.
    switch (reportType()) {
    case mrtWholeFarm:
        central->Fill_MarbelFarmRepCds();
        break;
    case mrtCropEnterprise:
        client->ItemLists().Fill_MarbelCropRepCds(central->RTcdsMarbelCropReps);
        break;
    case mrtLivestockEnterprise:
        client->ItemLists().Fill_MarbelLvstRepCds(central->RTcdsMarbelLvstReps);
        break;
    default:
        break;
    }
}

bool TMarbelRepDEControl::Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID)
{
    const bool shown = TfrmVmCustomDEControl::Execute(sUniqueID, LocalData, JumpReturnMsgID);
    if (m_marbelModule)
        m_marbelModule->UniqueGuid = sUniqueID;
    return shown;
}

bool TMarbelRepDEControl::LoadData()
{
    TdmVelmorDbClient* client = DEControl_VmDbConn ? DEControl_VmDbConn->VelmorFileTables() : nullptr;
    const int type = reportType();
    DEControl_VmDbConn->SetCurrentRepType(type);
    // The kind's report list starts afresh with every window (here rather
    // than at creation, so that the window that was active keeps its marks).
    fillReportList();
    // The data-source listing has no options of its own to load or save.
    if (client && type != mrtDataSource) {
        // The load calls below receive just the option records, so the description and type that
        // name the last-used set must be in them first.
        const QString description = MarbelSavedSetDescription(type);
        if (!description.isEmpty()) {
            client->RunTimeOptions().CurrRankRepOptions().sReportDesc = description;
            client->RunTimeOptions().CurrRankRepOptions().iReportType = type;
            client->RunTimeOptions().CurrSummRepOptions().sReportDesc = description;
            client->RunTimeOptions().CurrSummRepOptions().iReportType = type;
            if (type == mrtErrorCheck) {
                client->RunTimeOptions().CurrErrorCheckOptions().sReportDesc = description;
                client->RunTimeOptions().CurrErrorCheckOptions().iReportType = type;
            }
        }
        // One flag runs through all the loads: the summary set is tried only after the ranking set
        // was found, and if the flag ends false the kind's defaults are applied.
        bool exists = false;
        client->SavedOptions().LoadRankRepOptions(client->RunTimeOptions().CurrRankRepOptions(), exists);
        if (exists)
            client->SavedOptions().LoadSummRepOptions(client->RunTimeOptions().CurrSummRepOptions(), exists);
        if (type == mrtErrorCheck)
            client->SavedOptions().LoadErrorCheckOptions(client->RunTimeOptions().CurrErrorCheckOptions(), exists);
        // A loaded set keeps the data source in force and needs the years filtered for it.
        // ResetReportOptions sets its own data source and filters the years itself.
        if (exists)
            client->RunTimeOptions().FilterRTcdsRepOptYears(client->FCurrRepDataSource);
        else
            ResetReportOptions();
        // Comes after both load and reset, so that the lists show whichever options won.
        client->SelectionLists().PushSummOptsIntoRTcdsItems();
        // Empty codes leave the freshly filled list as it is. For a kind without a report list the
        // codes may hold something else, such as a crop key; reportListOf then gives nullptr and
        // nothing is ticked.
        const QString& codes = client->RunTimeOptions().CurrSummRepOptions().sReportCodes;
        if (!codes.isEmpty())
            CheckMarbelReportRows(type, reportListOf(DEControl_VmDbConn->VmCentralOptsTables(), type), codes);
    }
    // Counts ticked rows, so it has to follow the ticking above.
    SetRepCalcControls();
    TfrmVmCustomDEControl::LoadData();
    return true;
}

void TMarbelRepDEControl::ResetReportOptions()
{
    TdmVelmorDbClient* client = DEControl_VmDbConn ? DEControl_VmDbConn->VelmorFileTables() : nullptr;
    if (!client)
        return;
    // The years are filtered before newestYear reads them, so the default year comes from this
    // data source.
    client->FCurrRepDataSource = kAnalysisDataSource;
    client->RunTimeOptions().FilterRTcdsRepOptYears(kAnalysisDataSource);
    TMarbelOptionSet set(CurrentRepType() > 0 ? CurrentRepType() : reportType());
    // The current options are fetched, changed and put back as one set, so fields that the reset
    // of this kind does not touch keep their values.
    GetMarbelOptionSet(*client, set);
    ResetMarbelReportOptions(set, newestYear(*client));
    PutMarbelOptionSet(*client, set);
}

bool TMarbelRepDEControl::InternalSaveData()
{
    if (m_marbelModule)
        m_marbelModule->DestroyTheReportList();
    TdmVelmorDbClient* client = DEControl_VmDbConn ? DEControl_VmDbConn->VelmorFileTables() : nullptr;
    const int type = reportType();
    if (client && type != mrtDataSource) {
        // Mirrors LoadData: the list choices and the ticks live outside the option records, so
        // both must be brought into them before the save calls.
        client->SelectionLists().PullSummOptsFromRTcdsItems();
        if (isReportSet(type))
            client->RunTimeOptions().CurrSummRepOptions().sReportCodes =
                MarbelReportCodes(type, reportListOf(DEControl_VmDbConn->VmCentralOptsTables(), type));
        client->SavedOptions().SaveRankRepOptions(client->RunTimeOptions().CurrRankRepOptions());
        client->SavedOptions().SaveSummRepOptions(client->RunTimeOptions().CurrSummRepOptions());
        if (type == mrtErrorCheck)
            client->SavedOptions().SaveErrorCheckOptions(client->RunTimeOptions().CurrErrorCheckOptions());
    }
    SetRepCalcControls();
    return TfrmVmCustomDEControl::InternalSaveData();
}

void TMarbelRepDEControl::SetRepCalcControls()
{
    TdmVelmorDbClient* client = DEControl_VmDbConn ? DEControl_VmDbConn->VelmorFileTables() : nullptr;
    if (!client)
        return;
    // Cleared first so that no value from an earlier kind or choice remains. It becomes true only
    // for whole-farm runs with at least two reports ticked.
    client->FCreateMultipleReps = false;
    TdmVmCentralOptsClient* central = DEControl_VmDbConn->VmCentralOptsTables();
    const int type = reportType();
    if (type == mrtWholeFarm) {
        client->FCreateMultipleReps = checkedCount(reportListOf(central, type)) > 1;
    } else if (type == mrtLivestockEnterprise) {
        int code = 0;
        const int checked = checkedCount(reportListOf(central, type), &code);
        // The dependants follow a livestock code only if it is the sole one. With reports 3 and 7
        // ticked, code is 7 but checked is 2, so 0 is passed.
        DEControl_VmDbConn->ResetVmMbLvstSummRepCdsDependants(checked == 1 ? code : 0);
    }
}

void TMarbelRepDEControl::CreateMainModule()
{
    m_marbelModule = TVmCustomModule::New<TVmMarbelRepModule>(DEControl_VmDbConn, UniqueID(), nullptr);
    m_marbelModule->AlwaysForceCalculations = true;
    // The user orders and thins out the run's pages in the report sorter.
    m_marbelModule->SortDialog = [this](TMarbelReportList& pages, const QString& caption) {
        TfrmReportSorter sorter(MainWindow() ? MainWindow() : this);
        // Each entry carries its position in the planned list as a property, because the sorter
        // hands back only texts and objects. If the user puts the third of three pages first and
        // removes the second, the positions come back as 2, 0 and pick the right descriptions even
        // where texts are equal.
        for (int i = 0; i < pages.Count(); ++i) {
            auto index = std::make_unique<QObject>();
            index->setProperty("page", i);
            sorter.AddItemToList(pages.Texts().at(i), std::move(index));
        }
        if (SorterRunner)
            sorter.SetModalRunner(SorterRunner);
        sorter.Execute(LdTranslate(caption));
        // The new order is built in a list of its own, since the positions refer to pages as
        // planned; changing pages inside the loop would make later positions point at the wrong
        // entry.
        TMarbelReportList sorted;
        for (const auto& [text, index] : sorter.PublicReportList())
            sorted.Add(text, pages.Pick(index->property("page").toInt()));
        // An emptied list would leave nothing to print: the order stays.
        if (sorted.Count() > 0)
            pages = sorted;
    };
    // Only a plain pointer is handed over; m_marbelModule remains the owner. The sort callback
    // holds this window's pointer, which is valid as long as the window owns the module.
    SetMainModule(m_marbelModule.get());
}

void TMarbelRepDEControl::CreateGuideClass()
{
    TfrmVmCustomDEControl::CreateGuideClass();
    const int category = AddCategory(QString(), GetGuideCategoryColor(), GetGuideCategoryGradientColor());
    TGuideList* guide = Guide();
    // Reads the guide's counts anew on each call, so pages must be added in the order in which
    // they should appear.
    const auto add = [&](const QString& caption, TFormClass form, int help) {
        guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), LdTranslate(caption), category, form, help,
                          QString());
    };
    const int type = reportType();
    switch (type) {
    case mrtWholeFarm:
    case mrtCropEnterprise:
    case mrtLivestockEnterprise: {
        add(kPageReportSelection, FormClass<TfrmMarbelRepOpts_Reports>(), 0);
        add(summary::kPageLocation, FormClass<TfrmSummRepOptsFm_Locs>(), 0);
        add(summary::kPageReportColumns, FormClass<TfrmSummRepOptsFm_Cols>(), 0);
        // The criteria pages depend on the report kind, so their number and captions come from the
        // shared criteria table; only the livestock ones get a help number.
        for (const CriteriaGuidePage& page : CriteriaGuidePages(ReportFamily::Marbel, type, true))
            add(page.caption, page.form, type == mrtLivestockEnterprise ? kLivestockCriteriaHelp : 0);
        add(summary::kPageReview, FormClass<TfrmSummRepOptsFm_Main>(), 0);
        break;
    }
    case mrtDataSource:
        add(kPageDataSource, FormClass<TfrmMarbelRepOpts_DataSource>(), 0);
        break;
    case mrtErrorCheck:
        add(kPageErrorCheck, FormClass<TfrmMarbelRepOpts_ErrorCheck>(), 0);
        break;
    case mrtEnterpriseInstances:
        add(kPageEnterpriseInstances, FormClass<TfrmMarbelRepOpts_EntInst>(), 0);
        break;
    case mrtSpecialSortInstances:
        add(kPageSpecialSortInstances, FormClass<TfrmMarbelRepOpts_SpSortInst>(), 0);
        break;
    default:
        break;
    }
}

std::unique_ptr<TfrmCustomToolbar> TMarbelRepDEControl::CreateToolbarForm()
{
    return std::make_unique<TfrmToolbarReportOptions>(MainWindow());
}

// ---- the window's own options

void TMarbelRepDEControl::KeepOwnOptions()
{
    TdmVelmorDbClient* client = DEControl_VmDbConn ? DEControl_VmDbConn->VelmorFileTables() : nullptr;
    if (!client)
        return;
    const int type = reportType();
    // What the user has chosen in the lists and ticked in the report list is not yet in the option
    // records. Without this pull and the codes below, the copy would miss changes made since the
    // last load or save.
    client->SelectionLists().PullSummOptsFromRTcdsItems();
    if (isReportSet(type))
        client->RunTimeOptions().CurrSummRepOptions().sReportCodes =
            MarbelReportCodes(type, reportListOf(DEControl_VmDbConn->VmCentralOptsTables(), type));
    m_own.reportType = type;
    GetMarbelOptionSet(*client, m_own);
    m_ownKept = true;
}

void TMarbelRepDEControl::RestoreOwnOptions()
{
    TdmVelmorDbClient* client = DEControl_VmDbConn ? DEControl_VmDbConn->VelmorFileTables() : nullptr;
    // Without a kept copy, as on the first activation, the shared options are already this
    // window's and must stay as they are.
    if (!client || !m_ownKept)
        return;
    // The order matters from here on. The records come first because the lists are pushed from
    // them, and the connection's type is set before fillReportList, which may ask for it.
    PutMarbelOptionSet(*client, m_own);
    DEControl_VmDbConn->SetCurrentRepType(m_own.reportType);
    client->FCurrRepDataSource = kAnalysisDataSource;
    client->RunTimeOptions().FilterRTcdsRepOptYears(kAnalysisDataSource);
    client->SelectionLists().PushSummOptsIntoRTcdsItems();
    // Refilling starts the report list afresh, so the ticks are set again from the kept codes
    // afterwards, and the calculation controls, which count ticks, come last.
    fillReportList();
    TdmVmCentralOptsClient* central = DEControl_VmDbConn->VmCentralOptsTables();
    if (isReportSet(m_own.reportType))
        CheckMarbelReportRows(m_own.reportType, reportListOf(central, m_own.reportType), m_own.summary.sReportCodes);
    SetRepCalcControls();
    // A copy is used once; the next loss of activation makes a new one. This keeps an old copy
    // from overwriting later changes.
    m_ownKept = false;
}

void TMarbelRepDEControl::showEvent(QShowEvent* event)
{
    TfrmVmCustomDEControl::showEvent(event);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Show events can come many times, and a second connection would run the handler twice for
    // each change. Outside an MDI frame there is nothing to watch.
    if (!frame || m_watchingActivation)
        return;
    m_watchingActivation = true;
    connect(frame, &QMdiSubWindow::windowStateChanged, this, &TMarbelRepDEControl::activationChanged);
}

void TMarbelRepDEControl::activationChanged(Qt::WindowStates oldState, Qt::WindowStates newState)
{
    // The signal also reports minimising and maximising. Comparing the active flag before and
    // after lets only a real gain or loss of activation move the options.
    const bool was = oldState.testFlag(Qt::WindowActive);
    const bool is = newState.testFlag(Qt::WindowActive);
    if (was && !is)
        KeepOwnOptions();
    else if (!was && is)
        RestoreOwnOptions();
}
