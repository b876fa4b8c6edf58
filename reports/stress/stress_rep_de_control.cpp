/*
 * Builds the options window of a stress report on top of the general data-entry host. The report
 * type, taken from the database on construction, decides which guide pages appear and which option
 * set is loaded. LoadData puts the stress rules before and after the framework's load, and
 * InternalSaveData stores the options before the framework saves. The window owns the report
 * module and lends the base class a plain pointer to it. The tool bar reaches the host through a
 * named action and the main window through a message.
 */
#include "reports/stress/stress_rep_de_control.h"

#include <QToolBar>
#include <QToolButton>

#include "dataentry/grid_styles.h"
#include "dataentry/guide_list.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/window_messages.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/criteria/criteria_guide.h"
#include "reports/stress/frm_stress_rep_opts.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_options_logic.h"
#include "reports/stress/stress_texts.h"
#include "reports/stress/vm_stress_rep_module.h"

namespace {

// Help numbers of the pages.
constexpr int kHelpDataSource = 122;
constexpr int kHelpShockSelection = 133;
constexpr int kHelpClientCriteria = 116;
constexpr int kHelpReviewSelections = 132;
// Menu state and guide type of the stress options window.
constexpr int kStressMenuState = 11;
constexpr int kStressGuideType = 6;

} // namespace

// ---- tool bar

TfrmToolbarStressOptions::TfrmToolbarStressOptions(QObject* mainWindow) : TfrmCustomToolbar(mainWindow)
{
    // Created without a parent; BuildToolbarList passes it on through FToolbarList.
    tlbGridOptions = new QToolBar();
    tlbGridOptions->setObjectName(QStringLiteral("tlbGridOptions"));
    tlbGridOptions->setIconSize(QSize(24, 24));
    tlbGridOptions->addSeparator();
    tbPreview = new QToolButton(tlbGridOptions);
    tbPreview->setObjectName(QStringLiteral("tbPreview"));
    tbPreview->setText(LdTranslate(kPrintPreview));
    tbPreview->setMinimumSize(36, 36);
    tbLivePreview = new QToolButton(tlbGridOptions);
    tbLivePreview->setObjectName(QStringLiteral("tbLivePreview"));
    tbLivePreview->setText(LdTranslate(kLivePreview));
    tbLivePreview->setToolTip(LdTranslate(kLivePreviewHint));
    tbLivePreview->setMinimumSize(36, 36);
    // The buttons have no icons, so they are set to show their text. addWidget places them on the
    // bar in this order, after the separator.
    for (QToolButton* button : {tbPreview, tbLivePreview}) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tlbGridOptions->addWidget(button);
    }
    // Having this form as context ends the connection when the form is destroyed. The window is
    // tested at the click, not when connecting.
    QObject::connect(tbLivePreview, &QToolButton::clicked, this, [this] {
        if (FMainWindow)
            SendWindowMessage(FMainWindow, GRID_PREVIEW, 0, 0);
    });
}

TfrmToolbarStressOptions::~TfrmToolbarStressOptions() = default;

void TfrmToolbarStressOptions::BuildToolbarList()
{
    // Cleared first, so a repeated call does not list the bar twice.
    FToolbarList.clear();
    tlbGridOptions->adjustSize();
    tlbGridOptions->hide();
    FToolbarList << tlbGridOptions;
}

void TfrmToolbarStressOptions::AttachButtonActions(const QList<QAction*>& ActionList)
{
    for (QAction* action : ActionList) {
        // The action is matched by object name, so renaming "acPreview" in the host would leave
        // the button without effect.
        if (action->objectName() == QLatin1String("acPreview")) {
            QObject::connect(tbPreview, &QToolButton::clicked, action, &QAction::trigger);
            // Copies the enabled state once; later changes of the action do not reach the button.
            // Attach a list once, since a second connection would trigger the action twice per
            // click.
            tbPreview->setEnabled(action->isEnabled());
        }
    }
}

// ---- host

TStressRepDEControl::TStressRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth,
                                         TVmLocalDatabaseFile* Database)
    : TfrmVmCustomDEControl(AOwner, iMainHeight, iMainWidth, Database)
{
    SetUpHostWindow(QStringLiteral("TStressRepDEControl"), kStressMenuState, kStressGuideType,
                    LdTranslate(kStressCaption), true);
    // Without a database the type is 0, which has no saved set name and counts as a farm report
    // for the pages.
    FiReportType = Database ? Database->CurrentRepType() : 0;
}

TStressRepDEControl::~TStressRepDEControl()
{
    // The base class must let go of its pointer before the module is destroyed, because the base
    // destructor runs after this one.
    SetMainModule(nullptr);
    FStressModule.reset();
}

void TStressRepDEControl::CreateGuideClass()
{
    // The base class sets up first; the category and pages below are added to its guide.
    TfrmVmCustomDEControl::CreateGuideClass();
    const int category =
        AddCategory(LdTranslate(kGuideCategory), GetGuideCategoryColor(), GetGuideCategoryGradientColor());
    TGuideList* guide = Guide();
    // The form and item counts are read anew for each page, so the order of the add calls is the
    // order of the pages.
    const auto add = [&](const QString& caption, TFormClass form, int help) {
        guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), LdTranslate(caption), category, form, help,
                          QString());
    };
    // The framework's criteria pages of the kind: "Data Source" (not for
    // borrowers) and "Client Criteria", around the shock selection.
    const std::vector<CriteriaGuidePage> criteria = CriteriaGuidePages(ReportFamily::Stress, FiReportType, false);
    const bool borrower = FiReportType == kStressCommercial;
    // The first criteria page serves as the data source page and the last as the client criteria
    // page. A borrower report skips the first, and an empty list leaves just the two stress pages.
    if (!borrower && !criteria.empty())
        add(kGuideDataSource, criteria.front().form, kHelpDataSource);
    add(kGuideShockSelection, FormClass<TfrmStressRepOptsFm_Cols>(), kHelpShockSelection);
    if (!criteria.empty())
        add(kGuideClientCriteria, criteria.back().form, kHelpClientCriteria);
    add(kGuideReviewSelections, FormClass<TfrmStressRepOptsFm_Main>(), kHelpReviewSelections);
}

std::unique_ptr<TfrmCustomToolbar> TStressRepDEControl::CreateToolbarForm()
{
    return std::make_unique<TfrmToolbarStressOptions>(MainWindow());
}

bool TStressRepDEControl::InternalSaveData()
{
    // Without a connection or client the options are not stored, but the base class still saves
    // and its result is returned.
    if (TdmVelmorDbClient* client = DEControl_VmDbConn ? DEControl_VmDbConn->VelmorFileTables() : nullptr)
        StressSaveOptions(*client);
    return TfrmVmCustomDEControl::InternalSaveData();
}

bool TStressRepDEControl::Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID)
{
    // The module reads the report definition of the id when it runs.
    const bool shown = TfrmVmCustomDEControl::Execute(sUniqueID, LocalData, JumpReturnMsgID);
    // The id is handed over after the base call returns and whatever its result, provided the
    // module exists by then.
    if (FStressModule)
        FStressModule->UniqueGuid = sUniqueID;
    return shown;
}

bool TStressRepDEControl::LoadData()
{
    TdmVelmorDbClient* client = DEControl_VmDbConn ? DEControl_VmDbConn->VelmorFileTables() : nullptr;
    // Must come before the base load, so the pages find options and lists already filled.
    if (client)
        StressPrepareOptions(*client, FiReportType);
    const bool loaded = TfrmVmCustomDEControl::LoadData();
    // Runs even when the base load reports failure; the result returned is still that of the base
    // class.
    if (client)
        StressFinishLoad(*client, FiReportType);
    return loaded;
}

void TStressRepDEControl::CreateMainModule()
{
    FStressModule = TVmCustomModule::New<TVmStressRepModule>(DEControl_VmDbConn, UniqueID(), nullptr);
    // The base class gets a plain pointer while FStressModule keeps ownership, which is why the
    // destructor withdraws it first.
    SetMainModule(FStressModule.get());
}

// Puts the options back to their defaults but does not push them into the option lists;
// StressPrepareOptions does that itself after a reset.
void TStressRepDEControl::ResetReportOptions()
{
    if (TdmVelmorDbClient* client = DEControl_VmDbConn ? DEControl_VmDbConn->VelmorFileTables() : nullptr)
        StressResetReportOptions(*client, FiReportType);
}
