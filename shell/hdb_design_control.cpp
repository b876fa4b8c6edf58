/*
 * Hosts the report-header design page and links it to the definition in the database's setup
 * tables. The guide gets a single page, LoadData opens the definition named by the control's id,
 * and changes to its rows mark the control modified. Saving goes back through the same setup
 * tables, which are fetched from the database connection at each use and may be null.
 */
#include "shell/hdb_design_control.h"

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "dataentry/grid_styles.h"
#include "dataentry/guide_list.h"
#include "platform/sql/sql_text.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/frm_vm_hdb_design.h"
#include "shell/section_registry.h"
#include "shell/shell_texts.h"

namespace {

constexpr int kHDBDesignMenuState = 16;
constexpr int kHDBDesignGuideType = 10;
constexpr int kHDBDesignHelpContext = 7800;

} // namespace

TfrmHDBVMDesignControl::TfrmHDBVMDesignControl(QWidget* AOwner, int iMainHeight, int iMainWidth,
                                               TVmLocalDatabaseFile* Database)
    : TfrmVmCustomDEControl(AOwner, iMainHeight, iMainWidth, Database)
{
    SetUpHostWindow(HostClassName, kHDBDesignMenuState, kHDBDesignGuideType, LdTranslate(kHDBDesignCaption), true);
}

TfrmHDBVMDesignControl::~TfrmHDBVMDesignControl()
{
    // The page's grid watches the definition's rows: it goes first.
    Logic().ReleaseAllPages();
    if (TdmLdSetFileClient* setup = SetupClient()) {
        // The event's function holds a pointer to this control, so it must be cleared before the
        // control is gone. The definition is released last, when neither page nor event uses it.
        setup->HDBReports().SetDataEntryModifiedEvent({});
        setup->ReleaseOneHDBReport();
    }
}

TdmLdSetFileClient* TfrmHDBVMDesignControl::SetupClient() const
{
    return DEControl_VmDbConn ? DEControl_VmDbConn->MasterSetupTables() : nullptr;
}

TdmVMHDBReportsSetupClient* TfrmHDBVMDesignControl::HDBReports() const
{
    TdmLdSetFileClient* setup = SetupClient();
    return setup ? &setup->HDBReports() : nullptr;
}

void TfrmHDBVMDesignControl::CreateGuideClass()
{
    // The base class goes first; the category added next supplies the number the page is filed
    // under.
    TfrmVmCustomDEControl::CreateGuideClass();
    const int category = AddCategory(QString(), GetGuideCategoryColor(), GetGuideCategoryGradientColor());
    TGuideList* guide = Guide();
    guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), LdTranslate(kHDBDesignPage), category,
                      FormClass<TfrmVMHDBDesign>(), kHDBDesignHelpContext, QString());
}

bool TfrmHDBVMDesignControl::LoadData()
{
    TdmVMHDBReportsSetupClient* reports = HDBReports();
    // The id becomes a statement parameter, but only a key can name a
    // definition.
    return reports && IsGuidText(UniqueID()) && reports->LoadData(UniqueID());
}

bool TfrmHDBVMDesignControl::InternalSaveData()
{
    TdmLdSetFileClient* setup = SetupClient();
    if (!setup)
        return false;
    const bool saved = setup->HDBReports().SaveData();
    // The reports are reopened after a failed save too; the result is taken beforehand and tells
    // of the save alone.
    setup->ReOpenHDBReports();
    return saved;
}

void TfrmHDBVMDesignControl::AssignModifiedEvent()
{
    // The dataset argument is ignored: a change in any of them marks the whole control modified.
    if (TdmVMHDBReportsSetupClient* reports = HDBReports())
        reports->SetDataEntryModifiedEvent([this](TDataSet*) { SetModified(this); });
}

void RegisterHDBDesignHost(SectionRegistry& Registry)
{
    // The name is the same constant the constructor gives to SetUpHostWindow, which keeps
    // registration and window in step.
    Registry.RegisterReportHost(TfrmHDBVMDesignControl::HostClassName, ReportHostOf<TfrmHDBVMDesignControl>());
}
