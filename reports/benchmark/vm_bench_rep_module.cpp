/*
 * Prepares a benchmark report and prints its chart. Before the calculations run, the report
 * definition is loaded by its GUID and measure records are put into tlThermoVarList; crop and
 * livestock reports expand some definition rows into lines for the expense codes found in the
 * ranking database or the other outputs known to the setup database. The control switches follow,
 * since they depend on the report type loaded with the definition, and the calculations work from
 * that list and those switches. PDF file output is routed through the screen preview, with an
 * optional cover page ahead of the chart.
 */
#include "reports/benchmark/vm_bench_rep_module.h"

#include <QScopeGuard>
#include <algorithm>
#include <utility>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/sql/sql_text.h"
#include "platform/text/delphi_exception.h"
#include "platform/ui/file_dialogs.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/framework/framework_texts.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_cover_page.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/vm_bench_rep_calculations.h"

namespace {

// AddLvstVariables reads this enterprise's definition rows and other outputs under Dairy's code
// and gives it the fixed name below, while the current report code stays this one.
constexpr int kDairyWithHeifers = BenchCode::DairyWithHeifers;
constexpr int kDairyTableCode = BenchCode::Dairy;
const QString kDairyWithHeifersName = QStringLiteral("Dairy and Replacement Heifers");
// Expense codes never listed, and the codes folded into "User Added Expense".
constexpr int kSkippedExpenses[] = {6480, 6490};

QString text(TDataSet* row, const char* field)
{
    TField* f = row->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}
// A missing column and a null both read as 0, so callers cannot tell them from a stored 0.
int integer(TDataSet* row, const char* field)
{
    TField* f = row->FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}
bool flag(TDataSet* row, const char* field)
{
    TField* f = row->FindField(QLatin1String(field));
    return f && !f->IsNull() && f->AsBoolean();
}

// Reads a master-lists query into its scratch dataset.
TClientDataSet* openLists(TdmVmMstFileClient& lists, const QString& sql)
{
    // One scratch dataset serves these queries, so each call drops the rows of the one before; a
    // caller that needs them longer clones them first.
    TClientDataSet* rows = lists.cdsGeneric;
    rows->Close();
    rows->SetCommandText(sql);
    rows->Open();
    return rows;
}

} // namespace

TVmBenchRepModule::TVmBenchRepModule(TVmLocalDatabaseFile* myVmDbConn, const QString& sUniqueID,
                                     TVmCustomReportEngine* ReportEngine)
    : TVmCustomModule(myVmDbConn, sUniqueID, ReportEngine)
{
    MultipleBenchReports = false;
}

// The types named by these three getters are those that BenchCalculations, BenchOutput and
// BenchReportMaster cast to. Naming an unrelated class here makes the matching cast throw.
TdmVmCustomOutputClientClass TVmBenchRepModule::GetOutputClass() const
{
    return OutputClientClassOf<TdmVmBenchRepOutput>();
}

TVmCustomCalculationsClass TVmBenchRepModule::GetCalculationsClass() const
{
    return CalculationsClassOf<TVmBenchRepCalculations>();
}

TVmCustomReportMasterClass TVmBenchRepModule::GetReportMasterClass() const
{
    return ReportMasterClassOf<TVmBenchReportMaster>();
}

// A dynamic_cast of a null pointer gives null, so this throws when there is no calculations object
// as well as when it has another type. The next two accessors work the same way.
TVmBenchRepCalculations& TVmBenchRepModule::BenchCalculations() const
{
    auto* c = dynamic_cast<TVmBenchRepCalculations*>(Calculations());
    if (!c)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return *c;
}

TdmVmBenchRepOutput& TVmBenchRepModule::BenchOutput() const
{
    auto* o = dynamic_cast<TdmVmBenchRepOutput*>(Output());
    if (!o)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return *o;
}

TVmBenchReportMaster& TVmBenchRepModule::BenchReportMaster() const
{
    auto* m = dynamic_cast<TVmBenchReportMaster*>(ReportMaster());
    if (!m)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return *m;
}

bool TVmBenchRepModule::PrintReport(TReportDest Dest, const QString& FileName, TPrinterOrientation Orientation,
                                    bool ColorPrinting)
{
    TReportDest dest = Dest == rdPrinter ? rdRBPrinter : Dest;
    TVmBenchReportMaster& master = BenchReportMaster();
    if (dest == rdPDFFile && !ExternalReportEngine()) {
        // The engine would write (and open) an empty document of its own
        // under the file name before the chart's could replace it.
        const QString name = FileName.isEmpty() ? master.Reporter()->Engine().FileName : FileName;
        master.ChartFileName = WithDefaultExtension(name, QStringLiteral("PDF"));
        dest = rdPDFScreen;
    }
    // Clears the name on return and on an exception alike; left in place, it would still be set
    // when the next report goes to the screen.
    auto reset = qScopeGuard([&] { master.ChartFileName.clear(); });
    return TVmCustomModule::PrintReport(dest, FileName, Orientation, ColorPrinting);
}

void TVmBenchRepModule::DoPrintCoverPage()
{
    TVmBenchReportMaster& master = BenchReportMaster();
    // Dropped first, so that the early returns below leave no cover from an earlier print.
    // CoverPdf is set again only once rendering has given at least one page.
    master.CoverPdf.clear();
    if (!PrintCoverPage || ExternalReportEngine() || !master.Reporter())
        return;
    TVmCustomReportEngine& engine = master.Reporter()->Engine();
    // PrintReport turns PDF file output into rdPDFScreen, so a file gets its cover by this path
    // too; other destinations go without.
    if (engine.ReportDest != rdPDFScreen)
        return;
    QByteArray cover;
    if (RenderCoverPage(CoverPageText(), cover) < 1)
        return;
    master.CoverPdf = cover;
    // The cover's page comes first in the preview's guide.
    engine.NewScreenSection(kCoverPageSection, 0, 0, 0, true);
    engine.AdvanceScreenPreviewSection();
}

QStringList TVmBenchRepModule::GetPrintToFileOptions(bool) const
{
    // The chart exists only as PDF: a text file would stay empty.
    return {kPdfFileKind};
}

void TVmBenchRepModule::DoBeforeCalculations()
{
    TVmCustomModule::DoBeforeCalculations();
    // Must come before SetReportControlSwitches: it loads the report type that the switches branch
    // on. The other way round they would follow the type of whatever report was current before.
    CreateVariableList();
    BenchOutput().DefineGridResultsDataSet();
    SetReportControlSwitches();
}

void TVmBenchRepModule::SetReportControlSwitches()
{
    TdmVelmorDbClient* client = VmDbConn()->VelmorFileTables();
    if (!client)
        return;
    TReportControlData& control = client->ProgramState().RepControlData();
    control.PanelDataReport = false;
    control.PanelDataFarmYr = 0;
    control.PanelDataNumYrs = 0;
    control.PanelDataRepYr1 = 0;
    control.PanelDataRepYrX = 0;
    const TRankRepOpts& options = client->RunTimeOptions().CurrRankRepOptions();
    const int type = VmDbConn()->CurrentRepType();
    // Report types that fit neither branch keep these switches as they were; just the panel fields
    // above are reset for them.
    if (BenchCode::IsWholeFarm(type)) {
        control.bUseFarmOptions = true;
        control.bUseCropOptions = false;
        control.bUseLvstOptions = false;
        control.bCrossTheStreams = false;
    } else if (type == BenchCode::Crop || type == BenchCode::Livestock) {
        control.bUseFarmOptions = false;
        control.bUseCropOptions = type == BenchCode::Crop;
        control.bUseLvstOptions = type == BenchCode::Livestock;
        control.bCrossTheStreams = false;
        control.reporthistcode = options.iEntHistCode;
        control.bIsOrganic = options.bIsOrganic;
        if (type == BenchCode::Livestock) {
            // LvstCalculations reads these back: userlvsthistcode picks the enterprise rows, and a
            // userlvstdivisor of 1 the weight divisor. A crop report leaves them at their former
            // values.
            control.userlvsthistcode = options.iEntHistCode;
            control.userlvstdivisor = options.iLvstDivCode;
            control.userlvstdivdesc.clear();
            control.userlvstGenderType = options.iLvstGenderCode;
            control.userlvstShareCode = options.iLvstShareCode;
            control.userlvstContractCode = options.iLvstContractCode;
        }
    }
}

void TVmBenchRepModule::CreateVariableList()
{
    TVmLocalDatabaseFile& db = *VmDbConn();
    TdmVelmorDbClient* client = db.VelmorFileTables();
    TdmLdSetFileClient* setup = db.MasterSetupTables();
    TdmVmMstFileClient* lists = db.MasterFileTables();
    // The helpers that add the measures use these three without a null test of their own, so they
    // rely on this check.
    if (!client || !setup || !lists)
        throw Exception(kNoRankingDatabase);

    // The definition: a key that is not a GUID finds none.
    db.SetCurrentRepType(0);
    db.SetCurrentRepName(QString());
    TdmVMHDBReportsSetupClient& definitions = setup->HDBReports();
    // Type and name were cleared first, so if the GUID test, the load or the row check fails, no
    // details of the previous report remain.
    if (IsGuidText(UniqueGuid) && definitions.LoadData(UniqueGuid) && !definitions.cdsHDBReportMain->IsEmpty()) {
        db.SetCurrentRepType(integer(definitions.cdsHDBReportMain, "ReportType"));
        db.SetCurrentRepName(text(definitions.cdsHDBReportMain, "Description"));
    }
    TRankRepOpts& options = client->RunTimeOptions().CurrRankRepOptions();
    options.CreateThermoVarList();
    // It may still point into the list of an earlier run, so it is cleared when the new list
    // starts.
    FLastThermoVar = nullptr;
    lists->cdsGeneric->Close();

    const int type = db.CurrentRepType();
    // Rows are appended to the list in the order read, so this sort settles the order of the
    // measures. The livestock branch does not use this query; it selects by report code.
    const QString byDefinition = QStringLiteral("Select * from PercentileReportVars where HdbReportMain_Guid = ") +
        SqlQuote(UniqueGuid) + QStringLiteral(" order by SectionNumber, DisplayOrder");
    if (BenchCode::IsWholeFarm(type)) {
        db.SetCurrentRepCode(0);
        TClientDataSet* rows = openLists(*lists, byDefinition);
        for (rows->First(); !rows->Eof(); rows->Next())
            AddThermoVarFromRow(rows);
    } else if (type == BenchCode::Crop) {
        AddCropVariables(byDefinition);
    } else if (type == BenchCode::Livestock) {
        AddLvstVariables();
    }
    lists->cdsGeneric->Close();

    // The chart writes the output's PDF; the engine only keeps its sections.
    TVmCustomReportEngine& engine = RequireReportMaster().Reporter()->Engine();
    engine.TurnOffFooter();
    engine.UseExternalPDFStream = true;
}

void TVmBenchRepModule::AddCropVariables(const QString& byDefinition)
{
    TVmLocalDatabaseFile& db = *VmDbConn();
    TdmLdSetFileClient* setup = db.MasterSetupTables();
    TdmVmMstFileClient* lists = db.MasterFileTables();
    TRankRepOpts& options = db.VelmorFileTables()->RunTimeOptions().CurrRankRepOptions();
    db.SetCurrentRepCode(options.iEntHistCode);
    db.SetCurrentRepName(setup->CropNameFromHistCode(options.iEntHistCode, options.bIsOrganic, 0));
    // The expansion reads the ranking database through the scratch
    // dataset, so the definition's rows are copied first.
    TClientDataSet definitionRows;
    definitionRows.CloneCursor(openLists(*lists, byDefinition), true);
    for (definitionRows.First(); !definitionRows.Eof(); definitionRows.Next()) {
        const QString desc = text(&definitionRows, "VariableDescription");
        const int section = integer(&definitionRows, "SectionNumber");
        // Two descriptions act as placeholders: such a row is not listed itself but is replaced,
        // at its position, by the expense lines AddExpenseVars builds. Other rows are copied.
        if (desc == kBenchLoadDirectExpenses) {
            AddExpenseVars(QStringLiteral("CP_DIREX"), section, true, BenchCode::DirectExpense);
        } else if (desc == kBenchLoadOverheadExpenses) {
            AddExpenseVars(QStringLiteral("CP_OVHEX"), section, true, BenchCode::OverheadExpense);
        } else {
            AddThermoVarFromRow(&definitionRows);
            // AddThermoVarFromRow has just pointed FLastThermoVar at the new record, so the crop's
            // unit in parentheses goes onto this measure.
            if (desc == kBenchYieldPerAcre)
                FLastThermoVar->sVariableDesc += QStringLiteral(" (") +
                    setup->GetCropUnitDescription(setup->GetCropEntUnitCode(db.CurrentRepCode())) + QLatin1Char(')');
        }
    }
}

// Livestock measures are looked up by enterprise code, not by the definition's GUID. Rows in the
// direct, overhead and other-output sections may stand for a generated group of lines; the rest
// are copied singly.
void TVmBenchRepModule::AddLvstVariables()
{
    TVmLocalDatabaseFile& db = *VmDbConn();
    TdmLdSetFileClient* setup = db.MasterSetupTables();
    TdmVmMstFileClient* lists = db.MasterFileTables();
    TRankRepOpts& options = db.VelmorFileTables()->RunTimeOptions().CurrRankRepOptions();
    const int code = options.iEntHistCode;
    db.SetCurrentRepCode(code);
    QString name = code == kDairyWithHeifers ? kDairyWithHeifersName : setup->GetLvstEntDesc(code);
    // -1 means no contract choice and adds nothing; 0 gives " - Contractor", and other codes " -
    // Contract Grower".
    if (options.iLvstContractCode != -1)
        name += options.iLvstContractCode != 0 ? QStringLiteral(" - Contract Grower") : QStringLiteral(" - Contractor");
    db.SetCurrentRepName(name);
    const int tableCode = code == kDairyWithHeifers ? kDairyTableCode : code;
    TClientDataSet definitionRows;
    definitionRows.CloneCursor(
        openLists(*lists,
                  QStringLiteral("Select * from PercentileReportVars where ReportCode = %1 order by "
                                 "SectionNumber, DisplayOrder")
                      .arg(tableCode)),
        true);
    // Each flag lets one row expand its group and silences the rest. With all expenses shown, five
    // direct-expense rows lead to one AddExpenseVars call: exchange returns false for the first
    // and true for the other four.
    bool directDone = false;
    bool overheadDone = false;
    bool otherDone = false;
    for (definitionRows.First(); !definitionRows.Eof(); definitionRows.Next()) {
        const int kind = integer(&definitionRows, "VariableType");
        const int section = integer(&definitionRows, "SectionNumber");
        // Type and section must both fit: a direct expense filed under a section other than 2 or 7
        // is copied like an ordinary row.
        if (kind == BenchCode::DirectExpense && section == 2) {
            if (!options.bShowAllExpenses)
                AddThermoVarFromRow(&definitionRows);
            else if (!std::exchange(directDone, true))
                AddExpenseVars(QStringLiteral("LV_DIREX"), 2, false, BenchCode::DirectExpense);
        } else if (kind == BenchCode::OverheadExpense && section == 3) {
            if (!options.bShowAllExpenses)
                AddThermoVarFromRow(&definitionRows);
            else if (!std::exchange(overheadDone, true))
                AddExpenseVars(QStringLiteral("LV_OVHEX"), 3, false, BenchCode::OverheadExpense);
        } else if (section == 7) {
            // These rows only trigger the list; the lines come from the setup database, whatever
            // bShowAllExpenses says.
            if (!std::exchange(otherDone, true))
                AddLvstOtherOutputVars(tableCode, 7);
        } else {
            AddThermoVarFromRow(&definitionRows);
        }
    }
}

void TVmBenchRepModule::AddThermoVarFromRow(TClientDataSet* row)
{
    auto m = std::make_unique<TThermoVarRec>();
    m->sItem_Guid = text(row, "PercentileReportVars_Guid");
    m->sReport_Guid = text(row, "HDBReportMain_GUID");
    m->iReportCode = integer(row, "ReportCode");
    m->iDisplayOrder = integer(row, "DisplayOrder");
    m->iHistoricCode = integer(row, "HistoricCode");
    m->sTableName = text(row, "DbTableName");
    m->sVariableName = text(row, "DbVariableName");
    m->sTableAndVariable = m->sTableName + QLatin1Char('.') + m->sVariableName;
    m->sVariableDesc = text(row, "VariableDescription");
    m->iVariableType = integer(row, "VariableType");
    m->iSectionNumber = integer(row, "SectionNumber");
    m->bSortAscending = flag(row, "SortAscending");
    m->bDivideItem = flag(row, "DivideItem");
    m->iDecimalPoints = integer(row, "DecimalPoints");
    m->iWgtAveTypeCode = integer(row, "WgtAveTypeCode");
    // Taken before the move, which leaves m null. The list owns the record from then on, so the
    // pointer is good only while the record stays there.
    FLastThermoVar = m.get();
    VmDbConn()->VelmorFileTables()->RunTimeOptions().CurrRankRepOptions().tlThermoVarList->push_back(std::move(m));
}

// Adds lines for the expense codes present in the table. The query covers the whole table, not
// just the chosen crop or livestock, so some lines may find no data. A query that cannot be opened
// ends the run with its error text.
void TVmBenchRepModule::AddExpenseVars(const QString& table, int section, bool crop, int variableType)
{
    TVmLocalDatabaseFile& db = *VmDbConn();
    TdmVelmorDbClient& client = *db.VelmorFileTables();
    TdmLdSetFileClient& setup = *db.MasterSetupTables();
    QString error;
    if (!OpenGenericCds(client.ProgramState(), client.cdsGeneric,
                        QStringLiteral("select distinct(ExpenseHistoricCode) FROM ") + table +
                            QStringLiteral(" ORDER BY ExpenseHistoricCode"),
                        &error))
        throw Exception(error);
    std::vector<int> codes;
    TClientDataSet* rows = client.cdsGeneric;
    if (rows->Active())
        for (rows->First(); !rows->Eof(); rows->Next())
            codes.push_back(rows->Fields()[0]->AsInteger());
    rows->Close();

    TThermoVarList& list = *client.RunTimeOptions().CurrRankRepOptions().tlThermoVarList;
    bool repairsAdded = false;
    for (int code : codes) {
        if (std::find(std::begin(kSkippedExpenses), std::end(kSkippedExpenses), code) != std::end(kSkippedExpenses))
            continue;
        // Codes from UserAddedExpenseFirst up share one line. As the codes ascend, the first of
        // them is followed only by more of the kind, so the loop can stop after it. Without the
        // ORDER BY, ordinary codes behind it would be lost.
        const bool userAdded = code >= BenchCode::UserAddedExpenseFirst;
        const int lineCode = userAdded ? BenchCode::UserAddedExpense : code;
        auto m = std::make_unique<TThermoVarRec>();
        m->sTableName = table;
        m->iVariableType = variableType;
        m->iSectionNumber = section;
        m->bSortAscending = true;
        m->iDecimalPoints = 2;
        m->bDivideItem = true;
        m->iWgtAveTypeCode = 1;
        if (BenchCode::IsRepairsExpense(lineCode)) {
            // All repairs codes make one line, where the first one is.
            if (std::exchange(repairsAdded, true))
                continue;
            m->sVariableDesc = kBenchRepairs;
            m->iHistoricCode =
                variableType == BenchCode::DirectExpense ? BenchCode::RepairsDirect : BenchCode::RepairsOverhead;
        } else {
            m->sVariableDesc = setup.GetExpenseDesc(lineCode);
            // Crop measures carry the type inside the code. Livestock keeps the plain code, which
            // the SQL filter compares with ExpenseHistoricCode; lvstLineCode adds the type later.
            m->iHistoricCode = crop ? lineCode + variableType : lineCode;
        }
        FLastThermoVar = m.get();
        list.push_back(std::move(m));
        if (userAdded)
            break;
    }
}

void TVmBenchRepModule::AddLvstOtherOutputVars(int livestockCode, int section)
{
    TVmLocalDatabaseFile& db = *VmDbConn();
    TdmLdSetFileClient& setup = *db.MasterSetupTables();
    const TRankRepOpts& options = db.VelmorFileTables()->RunTimeOptions().CurrRankRepOptions();
    TClientDataSet* enterprises = setup.cdsLvstEnt;
    // Locate also makes the enterprise the current row, and the fields below are read from it. An
    // enterprise that is not found adds no lines.
    if (!enterprises || !enterprises->Active() || !enterprises->Locate(QStringLiteral("HistoricCode"), livestockCode))
        return;
    const QString guid =
        text(enterprises, options.iLvstContractCode == 1 ? "LvstAnOtherInfoContractee_Guid" : "LvstAnOtherInfo_Guid");
    const int product = integer(enterprises, "PrimaryProductCode");
    if (guid.isEmpty())
        return;
    TClientDataSet* outputs = setup.GetLvstAnOtherOutput(guid);
    if (!outputs || !outputs->Active())
        return;
    TThermoVarList& list = *db.VelmorFileTables()->RunTimeOptions().CurrRankRepOptions().tlThermoVarList;
    for (outputs->First(); !outputs->Eof(); outputs->Next()) {
        const int usage = integer(outputs, "UsageCode");
        const int code = integer(outputs, "HistoricCode");
        // Keeps usage codes 0 and 2 and item codes that are multiples of 10: 120 passes, 125 does
        // not.
        if ((usage != 0 && usage != 2) || code % 10 != 0)
            continue;
        auto m = std::make_unique<TThermoVarRec>();
        m->sTableName = QStringLiteral("LV_Oth_O");
        // The base sets item codes apart from those of other measures. lvstPhaseOf knows an other
        // output by it, and lvstMeasureSql subtracts it for the query.
        m->iHistoricCode = code + BenchCode::OtherOutputCodeBase;
        m->iSectionNumber = section;
        m->sVariableDesc = setup.MakeAnOutDesc(text(outputs, "Description"), 1, product, 0, 0);
        m->iVariableType = 0;
        m->bSortAscending = flag(outputs, "VelmorSortAscending");
        m->iDecimalPoints = integer(outputs, "DecimalPoints");
        m->bDivideItem = false;
        m->iWgtAveTypeCode = 0;
        FLastThermoVar = m.get();
        list.push_back(std::move(m));
    }
}
