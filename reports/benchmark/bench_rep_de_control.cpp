/*
 * Fits the benchmark options, guide pages and report module into the shared option window, whose
 * base class does the general work. Loading, saving and resetting go to the functions of
 * bench_option_rules and are skipped while there is no connection or no client tables. Options are
 * loaded before the base class loads and stored before it saves. The module belongs to this
 * window, and the base class only holds a plain pointer to it.
 */
#include "reports/benchmark/bench_rep_de_control.h"

#include "dataentry/grid_styles.h"
#include "dataentry/guide_list.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/criteria/criteria_guide.h"
#include "reporting/preview/report_toolbars.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_option_rules.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/frm_bench_rep_opts_display.h"
#include "reports/benchmark/vm_bench_rep_module.h"

namespace {

constexpr int kBenchMenuState = 11;
constexpr int kBenchGuideType = 6;
constexpr int kHelpClientCriteria = 117;
constexpr int kHelpDisplayDetails = 125;

} // namespace

TBenchRepDEControl::TBenchRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database)
    : TfrmVmCustomDEControl(AOwner, iMainHeight, iMainWidth, Database)
{
    SetUpHostWindow(QStringLiteral("BenchRepDEControl"), kBenchMenuState, kBenchGuideType,
                    LdTranslate(kBenchControllerCaption), true);
}

TBenchRepDEControl::~TBenchRepDEControl()
{
    // Members are destroyed before the base class destructor runs, so the base must let go of the
    // module here or it would keep a dangling pointer.
    SetMainModule(nullptr);
}

bool TBenchRepDEControl::Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID)
{
    const bool shown = TfrmVmCustomDEControl::Execute(sUniqueID, LocalData, JumpReturnMsgID);
    // Done after the base call so that a module created during it gets the id too; the pointer is
    // null until CreateMainModule has run.
    if (m_benchModule)
        m_benchModule->UniqueGuid = sUniqueID;
    return shown;
}

bool TBenchRepDEControl::LoadData()
{
    // CurrentRepType selects the option set, so the type has to be set before the window loads.
    if (DEControl_VmDbConn && DEControl_VmDbConn->VelmorFileTables())
        LoadBenchReportOptions(*DEControl_VmDbConn, CurrentRepType(), BenchDefaults::OptionWindow);
    TfrmVmCustomDEControl::LoadData();
    return true;
}

bool TBenchRepDEControl::InternalSaveData()
{
    if (DEControl_VmDbConn && DEControl_VmDbConn->VelmorFileTables())
        SaveBenchReportOptions(*DEControl_VmDbConn);
    return TfrmVmCustomDEControl::InternalSaveData();
}

// Changes the run-time records only; nothing reaches storage until InternalSaveData runs.
void TBenchRepDEControl::ResetReportOptions()
{
    if (DEControl_VmDbConn && DEControl_VmDbConn->VelmorFileTables())
        ResetBenchReportOptions(*DEControl_VmDbConn, CurrentRepType(), BenchDefaults::OptionWindow);
}

void TBenchRepDEControl::CreateMainModule()
{
    m_benchModule = TVmCustomModule::New<TVmBenchRepModule>(DEControl_VmDbConn, UniqueID(), nullptr);
    m_benchModule->AlwaysForceCalculations = true;
    SetMainModule(m_benchModule.get());
}

void TBenchRepDEControl::CreateGuideClass()
{
    TfrmVmCustomDEControl::CreateGuideClass();
    const int category = AddCategory(QString(), GetGuideCategoryColor(), GetGuideCategoryGradientColor());
    const std::vector<CriteriaGuidePage> criteria = CriteriaGuidePages(ReportFamily::Benchmark, CurrentRepType(), true);
    // Without a criteria page for the type, "Display Details" is left out as well.
    if (criteria.empty())
        return;
    TGuideList* guide = Guide();
    guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), LdTranslate(kBenchClientCriteria), category,
                      criteria.front().form, kHelpClientCriteria, QString());
    // The position is read again from the guide, so this page follows the one just added.
    guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), LdTranslate(kBenchDisplayDetails), category,
                      FormClass<TfrmBenchRepOptsFm_Display>(), kHelpDisplayDetails, QString());
}

std::unique_ptr<TfrmCustomToolbar> TBenchRepDEControl::CreateToolbarForm()
{
    return std::make_unique<TfrmToolbarReportOptions>(MainWindow());
}
