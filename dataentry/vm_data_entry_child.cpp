/*
 * Connects option pages and detail windows to the data they edit for as long as they are shown. A
 * page gets its module from the host and follows it to the database, the client and the report
 * options, with nullptr passed along at a missing link. BeforeShow switches on change tracking,
 * dataset controls and the dressers' record handlers, and BeforeClose switches the same things
 * off, so the two must be called in pairs. Detail windows do without a module:
 * InitializeDetailForm hands them a dataset, and ExitForm gives it back with its controls as they
 * were found.
 */
#include "dataentry/vm_data_entry_child.h"

#include "core/dm_ld_custom_client.h"
#include "dataentry/data_entry_texts.h"
#include "dataentry/virtual_dresser.h"
#include "platform/dataset/data_set.h"
#include "platform/ui/window_messages.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"

TfrmVmDataEntryChild::TfrmVmDataEntryChild(QWidget* AOwner) : TfrmDataEntryChild(AOwner)
{
    // A window that hands out a module (the grid preview host) is the
    // page's host when no data-entry host is.
    if (!FMainDEControl && dynamic_cast<IVmCustomModuleHandle*>(AOwner))
        FMainDEControl = AOwner;
}

// The first answer is kept, a nullptr included, so the first call must come after the host has its
// module; a module the host is given later is not noticed here. The exception for a missing host
// leaves m_moduleLooked false, so a later call looks again.
TVmCustomModuleBase* TfrmVmDataEntryChild::GetVM_Module()
{
    if (m_moduleLooked)
        return m_module;
    if (!FMainDEControl)
        throw Exception(DataEntryTexts::kNoDataEntryControl + PageClassName());
    if (auto* handle = dynamic_cast<IVmCustomModuleHandle*>(FMainDEControl.data()))
        m_module = handle->GetMainModule();
    m_moduleLooked = true;
    return m_module;
}

TVmLocalDatabaseFile* TfrmVmDataEntryChild::ModuleDatabase()
{
    TVmCustomModuleBase* module = GetVM_Module();
    return module ? module->VmDbConn() : nullptr;
}

TdmVelmorDbClient* TfrmVmDataEntryChild::ModuleClient()
{
    TVmLocalDatabaseFile* database = ModuleDatabase();
    return database ? database->VelmorFileTables() : nullptr;
}

TRankRepOpts* TfrmVmDataEntryChild::ModuleRankOptions()
{
    TdmVelmorDbClient* client = ModuleClient();
    return client ? &client->RunTimeOptions().CurrRankRepOptions() : nullptr;
}

// ModuleClient raises on a page without a host. Asking for the host first turns that case into
// nullptr, so such a page can still be shown and closed, just without change tracking.
TdmLdCustomClient* TfrmVmDataEntryChild::trackingClient()
{
    return FMainDEControl ? ModuleClient() : nullptr;
}

void TfrmVmDataEntryChild::BeforeShow()
{
    // The flags are cleared before tracking starts, so the page opens as unmodified.
    SetAllTableModifiedFlags(false);
    TdmLdCustomClient* client = trackingClient();
    for (int i = 0; i < DresserCount(); ++i) {
        TVirtualDresser* dresser = Dresser(i);
        TDataSet* ds = dresser->DataSet();
        if (client && ds)
            client->EnableDataEntryModified(ds);
        // Every EnableControls here is matched by a DisableControls in BeforeClose. A dresser may
        // have no dataset; its own handlers and position are still set.
        if (ds)
            ds->EnableControls();
        dresser->EnableValidRecordEventHandlers();
        dresser->PositionForDataEntry();
    }
    TfrmDataEntryChild::BeforeShow();
    // This hook comes last, so handlers that a page attaches in its override are not yet there
    // while the dressers move to their records.
    EnableDataSetHandlers();
}

void TfrmVmDataEntryChild::BeforeClose()
{
    TdmLdCustomClient* client = trackingClient();
    for (int i = 0; i < DresserCount(); ++i) {
        TVirtualDresser* dresser = Dresser(i);
        TDataSet* ds = dresser->DataSet();
        if (client && ds)
            client->DisableDataEntryModified(ds);
        if (ds)
            ds->DisableControls();
        dresser->DisableValidRecordEventHandlers();
    }
    TfrmDataEntryChild::BeforeClose();
    DisableDataSetHandlers();
}

// ---- detail windows

TfrmVmDtlDataEntryChild::TfrmVmDtlDataEntryChild(QWidget* AOwner) : TfrmDtlDataEntryChild(AOwner)
{
    acPrint = new QAction(DataEntryTexts::kAcPrint, this);
    acPrint->setObjectName(QStringLiteral("acPrint"));
    acPrint->setToolTip(DataEntryTexts::kHintPrint);
    acPrint->setStatusTip(DataEntryTexts::kHintPrint);
    addAction(acPrint);
    connect(acPrint, &QAction::triggered, this, &TfrmVmDtlDataEntryChild::acPrintExecute);
}

TfrmVmDtlDataEntryChild::~TfrmVmDtlDataEntryChild() = default;

QList<QAction*> TfrmVmDtlDataEntryChild::GetToolbarActionList()
{
    QList<QAction*> actions = TfrmDtlDataEntryChild::GetToolbarActionList();
    if (acPrint)
        actions << acPrint;
    return actions;
}

void TfrmVmDtlDataEntryChild::acPrintExecute()
{
    PostWindowMessage(FMainWindow, DEM_PRINT, 1);
}

// Call this before the window is shown: showEvent skips DetailFormShow until FInitialized is set.
void TfrmVmDtlDataEntryChild::InitializeDetailForm(TDataSet* cdsDetailData, bool bReadOnly, const QString& sCaption)
{
    FInitialized = true;
    if (!sCaption.isEmpty())
        setWindowTitle(sCaption);
    FcdsDetailData = cdsDetailData;
    FReadOnly = bReadOnly;
    // The flag records that this window switched the controls on, so ExitForm switches them off
    // only in that case and leaves a dataset that came enabled alone.
    if (FcdsDetailData && FcdsDetailData->ControlsDisabled()) {
        FcdsDetailData->EnableControls();
        FControlsWereDisabled = true;
    }
    SetAllTableProperties(this, TNotifyEvent());
    EnableDataSetHandlers();
    PostWindowMessage(FMainWindow, WM_DIMTOOLBAR);
    if (bReadOnly)
        SetAllReadOnly();
}

void TfrmVmDtlDataEntryChild::showEvent(QShowEvent* event)
{
    TfrmDtlDataEntryChild::showEvent(event);
    if (FInitialized)
        DetailFormShow(this);
}

void TfrmVmDtlDataEntryChild::DetailFormShow(QObject* Sender)
{
    SetAllTableSizes(Sender);
    for (int i = 0; i < DresserCount(); ++i) {
        Dresser(i)->EnableValidRecordEventHandlers();
        Dresser(i)->PositionForDataEntry();
    }
}

void TfrmVmDtlDataEntryChild::SetAllReadOnly()
{
    TfrmDtlDataEntryChild::SetAllReadOnly();
    // Printing and closing stay usable on a read-only detail; the commands
    // that change rows stay off.
    if (acPrint)
        acPrint->setEnabled(true);
}

bool TfrmVmDtlDataEntryChild::ExitForm()
{
    DisableDataSetHandlers();
    if (FControlsWereDisabled && FcdsDetailData) {
        FcdsDetailData->DisableControls();
        // Clearing the flag keeps a second ExitForm from disabling the controls once more.
        FControlsWereDisabled = false;
    }
    return TfrmDtlDataEntryChild::ExitForm();
}
