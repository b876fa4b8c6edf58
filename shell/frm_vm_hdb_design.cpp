/*
 * Connects a grid to the rows of a report definition and keeps one blank row ready at its end.
 * SetOneTableProperties ties rows, columns and variable list together once the host control can
 * supply a definition. A pick in the variable column goes from the dresser's GridSetValue through
 * OnVariablePicked to VarListValidate, which writes the row, posts it and adds the next blank.
 * PackRecords later removes the blanks left at the end.
 */
#include "shell/frm_vm_hdb_design.h"

#include <QScopeGuard>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/data_set_grid.h"
#include "platform/ui/data_source.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/hdb_design_control.h"
#include "shell/shell_texts.h"

namespace {

const QString kHistoricCode = QStringLiteral("HistoricCode");
const QString kDisplayDescription = QStringLiteral("DisplayDescription");
const QString kInputListTitle = QStringLiteral("InputListTitle");

} // namespace

// ---- dresser

void THDBDesignDresser::BuildIndividualFields()
{
    CreateAField(LdTranslate(kHDBDesignVariable), kHistoricCode, QString(), EditKind::LookupCombo, {}, gcpNone, 50);
    CreateAField(LdTranslate(kHDBDesignDescription), kDisplayDescription, QString(), EditKind::Text, {}, gcpNone);
    CreateAField(LdTranslate(kHDBDesignFontStyles), QStringLiteral("FontStyle"), QString(), EditKind::CheckCombo, {},
                 gcpNone, 30);
}

// Judges the row the cursor is on, so callers must move there first. Code 0 stands for no
// variable.
bool THDBDesignDresser::ValidRecord()
{
    return FDataSet && FDataSet->FieldByName(kHistoricCode)->AsInteger() != 0;
}

void THDBDesignDresser::PackRecords()
{
    if (!FDataSet || !FDataSet->Active())
        return;
    // The flag is read before the clean-up and put back after it, so posting and dropping blank
    // rows does not count as a change by the user.
    const bool modified = DataModified();
    FDataSet->DisableControls();
    const auto restore = qScopeGuard([this] { FDataSet->EnableControls(); });
    // A row still being edited is posted before the cursor moves and rows are deleted.
    if (FDataSet->State() == dsEdit || FDataSet->State() == dsInsert)
        FDataSet->Post();
    // Works backwards from the end and stops at the first row with a variable: codes 12, 0, 7, 0,
    // 0 become 12, 0, 7. Last is called again after each deletion so that the test reads the new
    // end row, and IsEmpty ends the loop when all rows were blank.
    for (FDataSet->Last(); !FDataSet->IsEmpty() && !ValidRecord(); FDataSet->Last())
        FDataSet->Delete();
    SetDataModified(modified);
}

bool THDBDesignDresser::GridSetValue(int record, int item, const QVariant& value)
{
    const TDresserItem* column = Column(item);
    // Without a handler, or in another column, the value takes the base class's normal path.
    if (column && column->FieldName == kHistoricCode && OnVariablePicked)
        return OnVariablePicked(value);
    return TQuantumDresser::GridSetValue(record, item, value);
}

// ---- page

TfrmVMHDBDesign::TfrmVMHDBDesign(QWidget* AOwner)
    : TfrmVmDataEntryChild(AOwner), cdsHDBVariables(std::make_unique<TClientDataSet>(QStringLiteral("cdsHDBVariables")))
{
    setObjectName(QStringLiteral("TfrmVMHDBDesign"));
    // The dresser places and sizes the grid in the page.
    GridHDBDesign = new DataSetGrid(this);
    GridHDBDesign->setObjectName(QStringLiteral("GridHDBDesign"));
    srcHDBReportRows = new TDataSource(this);
    srcHDBVariables = new TDataSource(this);
    auto dresser = std::make_unique<THDBDesignDresser>(this);
    // The plain pointer is taken before the move below hands over ownership; afterwards it is the
    // page's way to reach the dresser.
    HDBDesignDresser = dresser.get();
    HDBDesignDresser->SetPackRecordsEnabled(true);
    HDBDesignDresser->OnVariablePicked = [this](const QVariant& picked) { return VarListValidate(picked); };
    AddDresser(std::move(dresser), GridHDBDesign);
}

TfrmVMHDBDesign::~TfrmVMHDBDesign()
{
    // The lookup column reads the variables until the grid is gone.
    srcHDBReportRows->SetDataSet(nullptr);
    // The variables are a member and die right after this body, while the source is a child object
    // that lives until the base destructors run. Detaching keeps it from pointing at a freed
    // dataset.
    srcHDBVariables->SetDataSet(nullptr);
}

// Null when the page sits in another kind of control or the host has no setup tables; callers test
// for it and then do nothing.
TdmVMHDBReportsSetupClient* TfrmVMHDBDesign::reports() const
{
    auto* host = qobject_cast<TfrmHDBVMDesignControl*>(GetDEControl());
    return host ? host->HDBReports() : nullptr;
}

QWidget* TfrmVMHDBDesign::GetMainControl()
{
    return GridHDBDesign;
}

void TfrmVMHDBDesign::SetOneTableProperties(QObject*, int, TNotifyEvent)
{
    TdmVMHDBReportsSetupClient* definition = reports();
    if (!definition)
        return;
    srcHDBReportRows->SetDataSet(definition->cdsHDBReportRows);
    HDBDesignDresser->InitDresser(gptFixedLeftHeightScroll, gtVariableRecords, false, GridHDBDesign, srcHDBReportRows,
                                  true);
    // The columns must exist before the lists below are attached, since those look them up by
    // field name.
    HDBDesignDresser->BuildFields();

    auto* host = qobject_cast<TfrmHDBVMDesignControl*>(GetDEControl());
    TVmLocalDatabaseFile* database = host ? host->DEControl_VmDbConn : nullptr;
    TdmVmMstFileClient* lists = database ? database->MasterFileTables() : nullptr;
    // A set lists pointer implies a host, and a set definition implies that SetupClient is not
    // null because HDBReports goes through it. That is why neither is tested again inside.
    if (lists && lists->cdsHdbReportVars && lists->cdsHdbReportVars->Active()) {
        const int reportType = definition->cdsHDBReportMain->FieldByName(QStringLiteral("ReportType"))->AsInteger();
        host->SetupClient()->BuildHDBVarDataSet(lists->cdsHdbReportVars, cdsHDBVariables.get(), reportType);
    }
    srcHDBVariables->SetDataSet(cdsHDBVariables.get());
    HDBDesignDresser->InitCellDropDownList(HDBDesignDresser->GetColumnByFieldName(kHistoricCode), cdsHDBVariables.get(),
                                           kHistoricCode, kInputListTitle);
    // The order of the captions follows the bits of FontStyle, 1, 2, 4 and 8: Bold with Underline
    // is 1 + 4 = 5. Reordering them would change the meaning of stored rows.
    HDBDesignDresser->InitCellCheckComboBox(HDBDesignDresser->GetColumnByFieldName(QStringLiteral("FontStyle")),
                                            {LdTranslate(kFontStyleBold), LdTranslate(kFontStyleItalic),
                                             LdTranslate(kFontStyleUnderline), LdTranslate(kFontStyleStrikethrough)});
}

void TfrmVMHDBDesign::SetOneTableSize(QObject*, int)
{
    if (!HDBDesignDresser->Grid())
        return;
    // The grid takes the page's height at every size, not only the first
    // (the first comes before the host window has its own size).
    GridHDBDesign->setMaximumHeight(QWIDGETSIZE_MAX);
    HDBDesignDresser->SetGridHeightProperty(-1);
    HDBDesignDresser->SetGridWidthAndPos(5);
}

void TfrmVMHDBDesign::BeforeShow()
{
    TDataSet* rows = HDBDesignDresser->DataSet();
    // A blank is added only when none waits at the end: rows 12, 7 become 12, 7, blank, while rows
    // that already end in a blank stay as they are.
    if (rows && rows->Active() && (rows->IsEmpty() || HDBDesignDresser->ValidLastRecord()))
        HDBDesignDresser->AddBlanks(1, true);
    TfrmVmDataEntryChild::BeforeShow();
}

void TfrmVMHDBDesign::EnableDataSetHandlers()
{
    if (TdmVMHDBReportsSetupClient* definition = reports())
        definition->EnableDataEntryModified(definition->cdsHDBReportRows);
}

void TfrmVMHDBDesign::DisableDataSetHandlers()
{
    if (TdmVMHDBReportsSetupClient* definition = reports())
        definition->DisableDataEntryModified(definition->cdsHDBReportRows);
}

bool TfrmVMHDBDesign::VarListValidate(const QVariant& picked)
{
    TDataSet* rows = HDBDesignDresser->DataSet();
    if (!rows || !rows->Active())
        return false;
    TField* code = rows->FieldByName(kHistoricCode);
    // An invalid or null pick, and text that is no number, all become 0 and so count as no pick.
    const int pickedCode = picked.isValid() && !picked.isNull() ? picked.toInt() : 0;
    // No pick leaves the row alone: its description may be the user's own.
    if (pickedCode == 0)
        return true;
    // A row already in edit or insert state is used as it is, so values entered in it but not yet
    // posted stay part of the same post.
    if (rows->State() != dsEdit && rows->State() != dsInsert)
        rows->Edit();
    code->SetAsInteger(pickedCode);
    // A code that is not in the list is still stored, but the row keeps its old description. A
    // known code replaces the description, even one the user typed.
    if (cdsHDBVariables->Active() && cdsHDBVariables->Locate(kHistoricCode, pickedCode))
        rows->FieldByName(kDisplayDescription)
            ->SetAsString(cdsHDBVariables->FieldByName(kDisplayDescription)->AsString());
    rows->Post();
    HDBDesignDresser->SetDataModified(true);
    // The row was posted first, so the check sees the new code. A pick in the waiting blank row
    // brings another blank; a pick further up finds the old blank still at the end and adds none.
    if (HDBDesignDresser->ValidLastRecord())
        HDBDesignDresser->AddBlanks(1, true);
    return true;
}
