/*
 * Binds the option window of one grid report kind to its option set, calculation module, guide
 * pages and tool bar by overriding steps of the base window. Loading, saving and the choice of
 * criteria pages go by CurrentRepType(), so the report type has to be set before Execute starts
 * the window. The options themselves are not kept here: they live in the database client's
 * run-time records, which the load and save steps fill and store. The tool bar class holds no
 * options and only passes its button's click to the main window.
 */
#include "reports/grid/grid_rep_de_control.h"

#include "dataentry/grid_styles.h"
#include "dataentry/guide_list.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/window_messages.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/criteria/criteria_guide.h"
#include "reports/grid/frm_grid_rep_opts.h"
#include "reports/grid/grid_rep_options.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/vm_grid_rep_module.h"

namespace {

// A missing database or client counts as Velmor, so the guide is still built, with that edition's
// criteria pages and help number 0.
bool thisIsVelmor(TVmLocalDatabaseFile* database)
{
    TdmVelmorDbClient* client = database ? database->VelmorFileTables() : nullptr;
    return !client || client->ProgramState().ThisIsVelmor();
}

} // namespace

TGridRepDEControl::TGridRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database)
    : TfrmVmCustomDEControl(AOwner, iMainHeight, iMainWidth, Database)
{
    SetUpHostWindow(QStringLiteral("GridRepDEControl"), 11, 6, LdTranslate(GridTexts::ControllerCaption), false);
}

TGridRepDEControl::~TGridRepDEControl()
{
    // The module member is destroyed before the base destructor runs, so the base's raw pointer to
    // it is cleared while both still exist.
    SetMainModule(nullptr);
}

bool TGridRepDEControl::Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID)
{
    const bool shown = TfrmVmCustomDEControl::Execute(sUniqueID, LocalData, JumpReturnMsgID);
    // The module was made with UniqueID(); the caller's id is put on it only after the base has
    // run. The test covers a run in which no module was created.
    if (m_gridModule)
        m_gridModule->UniqueGuid = sUniqueID;
    return shown;
}

// The result is true even without a database. In that case the options are left as they are, since
// LoadGridReportOptions needs the client tables.
bool TGridRepDEControl::LoadData()
{
    // The set of the kind is loaded (or made) before the module and the
    // pages read it.
    if (DEControl_VmDbConn && DEControl_VmDbConn->VelmorFileTables())
        LoadGridReportOptions(*DEControl_VmDbConn, CurrentRepType());
    TfrmVmCustomDEControl::LoadData();
    return true;
}

// The options are stored before the base saves, and only the base's result is returned, because
// SaveGridReportOptions reports none.
bool TGridRepDEControl::InternalSaveData()
{
    if (DEControl_VmDbConn && DEControl_VmDbConn->VelmorFileTables())
        SaveGridReportOptions(*DEControl_VmDbConn, CurrentRepType());
    return TfrmVmCustomDEControl::InternalSaveData();
}

void TGridRepDEControl::CreateMainModule()
{
    // This window owns the module through the unique_ptr; the base receives a plain pointer that
    // must not outlive it.
    m_gridModule = TVmCustomModule::New<TVmGridRepModule>(DEControl_VmDbConn, UniqueID(), nullptr);
    SetMainModule(m_gridModule.get());
}

void TGridRepDEControl::CreateGuideClass()
{
    TfrmVmCustomDEControl::CreateGuideClass();
    const int category =
        AddCategory(LdTranslate(GridTexts::GuideCategory), GetGuideCategoryColor(), GetGuideCategoryGradientColor());
    const bool velmor = thisIsVelmor(DEControl_VmDbConn);
    // A kind without criteria pages gets the category but no page at all, not even the display and
    // data pages. The early return also keeps criteria.back() valid in the loop.
    const std::vector<CriteriaGuidePage> criteria = CriteriaGuidePages(ReportFamily::Grid, CurrentRepType(), velmor);
    if (criteria.empty())
        return;
    TGuideList* guide = Guide();
    // Help numbers are the lender's edition's only.
    const auto help = [velmor](int number) { return velmor ? 0 : number; };
    for (const CriteriaGuidePage& page : criteria) {
        // Pages are told apart by caption: one that differs from the last page's takes help number
        // 120, the last itself 115. A kind with a single page therefore gets 115.
        const bool dataSource = page.caption != criteria.back().caption;
        guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), page.caption, category, page.form,
                          help(dataSource ? 120 : 115), QString());
    }
    guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), LdTranslate(GridTexts::DisplayDetails), category,
                      FormClass<TfrmGridRepOptsFm_Display>(), help(124), QString());
    guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), LdTranslate(GridTexts::DataElements), category,
                      FormClass<TfrmGridRepOptsFm_Data>(), help(119), QString());
}

std::unique_ptr<TfrmCustomToolbar> TGridRepDEControl::CreateToolbarForm()
{
    return std::make_unique<TfrmToolbarGridBenchOptions>(MainWindow());
}

// ---- tool bar

TfrmToolbarGridBenchOptions::TfrmToolbarGridBenchOptions(QObject* mainWindow) : TfrmCustomToolbar(mainWindow)
{
    FCaption = QStringLiteral("HDB Reports Toolbar Form");
}

void TfrmToolbarGridBenchOptions::BuildToolbarList()
{
    // The list is refilled on each call while the tool bar is built once, so repeated calls
    // neither add a second entry nor connect the button twice. Should the tool bar be deleted
    // elsewhere, the QPointer turns null and the next call builds a new one.
    FToolbarList.clear();
    if (!m_toolBar) {
        m_toolBar = new QToolBar();
        m_toolBar->setObjectName(QStringLiteral("tlbGridOptions"));
        m_toolBar->addSeparator();
        m_button = new QToolButton(m_toolBar);
        m_button->setObjectName(QStringLiteral("tbLivePreview"));
        m_button->setText(LdTranslate(GridTexts::GridPreview));
        m_button->setToolTip(LdTranslate(GridTexts::PreviewGrid));
        m_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_toolBar->addWidget(m_button);
        // With this form as the context object, the connection ends when the form is destroyed.
        // Without a main window a click does nothing.
        connect(m_button, &QToolButton::clicked, this, [this] {
            if (FMainWindow)
                SendWindowMessage(FMainWindow, GRID_PREVIEW);
        });
    }
    m_toolBar->hide();
    FToolbarList << m_toolBar;
}
