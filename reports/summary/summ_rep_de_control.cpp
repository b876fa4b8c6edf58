/*
 * Runs the option window of a summary report around one report module. LoadData fetches the saved
 * options and stores the report type on the database before the base class loads, CreateGuideClass
 * turns the page list into guide entries, and InternalSaveData writes the options back. Execute
 * passes the report definition's id on to the module, which this class owns and the base class
 * refers to by plain pointer.
 */
#include "reports/summary/summ_rep_de_control.h"

#include "dataentry/grid_styles.h"
#include "dataentry/guide_list.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/criteria/criteria_guide.h"
#include "reporting/preview/report_toolbars.h"
#include "reports/summary/frm_summ_rep_opts.h"
#include "reports/summary/summary_options_logic.h"
#include "reports/summary/summary_texts.h"
#include "reports/summary/vm_summ_rep_module.h"

using namespace summary;

namespace {

// Menu state and guide type of the summary option window.
constexpr int kSummMenuState = 11;
constexpr int kSummGuideType = 6;

TdmVelmorDbClient* clientOf(TVmLocalDatabaseFile* database)
{
    return database ? database->VelmorFileTables() : nullptr;
}

} // namespace

TSummRepDEControl::TSummRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database)
    : TfrmVmCustomDEControl(AOwner, iMainHeight, iMainWidth, Database)
{
    SetUpHostWindow(QStringLiteral("TSummRepDEControl"), kSummMenuState, kSummGuideType, LdTranslate(kHostCaption),
                    true);
}

TSummRepDEControl::~TSummRepDEControl()
{
    // The base class is made to forget the module before it is destroyed; otherwise the base
    // destructor, which runs after this one, could still hold a pointer to a deleted object.
    SetMainModule(nullptr);
    m_summModule.reset();
}

bool TSummRepDEControl::Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID)
{
    const bool shown = TfrmVmCustomDEControl::Execute(sUniqueID, LocalData, JumpReturnMsgID);
    // The module reads the report definition of this id when it runs.
    if (m_summModule)
        m_summModule->UniqueGuid = sUniqueID;
    return shown;
}

bool TSummRepDEControl::LoadData()
{
    if (TdmVelmorDbClient* client = clientOf(DEControl_VmDbConn)) {
        // Options and report type are put in place before the base class loads, because the option
        // pages read them from the client and the database when they are set up.
        SummLoadOptions(*client, CurrentRepType());
        DEControl_VmDbConn->SetCurrentRepType(CurrentRepType());
    }
    TfrmVmCustomDEControl::LoadData();
    return true;
}

bool TSummRepDEControl::InternalSaveData()
{
    if (TdmVelmorDbClient* client = clientOf(DEControl_VmDbConn))
        SummSaveOptions(*client);
    return TfrmVmCustomDEControl::InternalSaveData();
}

void TSummRepDEControl::ResetReportOptions()
{
    if (TdmVelmorDbClient* client = clientOf(DEControl_VmDbConn))
        SummResetReportOptions(*client, CurrentRepType());
}

void TSummRepDEControl::CreateMainModule()
{
    m_summModule = TVmCustomModule::New<TVmSummRepModule>(DEControl_VmDbConn, UniqueID(), nullptr);
    m_summModule->AlwaysForceCalculations = true;
    SetMainModule(m_summModule.get());
}

void TSummRepDEControl::CreateGuideClass()
{
    TfrmVmCustomDEControl::CreateGuideClass();
    const int category = AddCategory(QString(), GetGuideCategoryColor(), GetGuideCategoryGradientColor());
    TdmVelmorDbClient* client = clientOf(DEControl_VmDbConn);
    const bool velmor = client && client->ProgramState().ThisIsVelmor();
    const std::vector<CriteriaGuidePage> criteria = CriteriaGuidePages(ReportFamily::Summary, CurrentRepType(), velmor);
    TGuideList* guide = Guide();
    for (const SummGuidePage& page : SummGuidePages(CurrentRepType(), velmor)) {
        TFormClass form = nullptr;
        // The criteria list ends with the client criteria page and, when it holds more than one,
        // starts with the data source page. With two pages, front and back fill both captions;
        // with one, Data Source gets no form and Client Criteria takes that page.
        if (page.Caption == kPageDataSource)
            form = criteria.size() > 1 ? criteria.front().form : nullptr;
        else if (page.Caption == kPageClientCriteria)
            form = criteria.empty() ? nullptr : criteria.back().form;
        else if (page.Caption == kPageReportColumns)
            form = FormClass<TfrmSummRepOptsFm_Cols>();
        else if (page.Caption == kPageLocation)
            form = FormClass<TfrmSummRepOptsFm_Locs>();
        else if (page.Caption == kPageReview)
            form = FormClass<TfrmSummRepOptsFm_Main>();
        // A caption that found no form is skipped, so the guide shows no entry that leads nowhere.
        if (form)
            guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), LdTranslate(page.Caption), category, form,
                              page.HelpContext, QString());
    }
}

std::unique_ptr<TfrmCustomToolbar> TSummRepDEControl::CreateToolbarForm()
{
    return std::make_unique<TfrmToolbarReportOptions>(MainWindow());
}
