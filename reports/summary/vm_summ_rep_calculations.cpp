/*
 * Turns the farm-years chosen by the summary report's options into report columns and the tables
 * they are printed from. DoCalculations prepares the formula helper and WholeFarmCalculations runs
 * the steps: criteria become one query per report table, and the sums come either from the remote
 * service or from a pass over the farms and one over the list tables. These steps share a Run
 * object, whose ColumnRows keeps the column rows in edit state until they are posted. Posting must
 * come before the formulas, and the formulas before the averages, since formulas work on sums.
 * Problems on the way are added to the output's warnings.
 */
#include "reports/summary/vm_summ_rep_calculations.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <map>
#include <vector>

#include "core/dm_vm_mst_file_client.h"
#include "core/general_utilities.h"
#include "core/orsel_cds_util.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/long_run.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/criteria_tests.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "rankingdb/queries/report_query_builder.h"
#include "reporting/fm_rep_expr_helper.h"
#include "reports/summary/dm_vm_summ_rep_output.h"
#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_texts.h"

using namespace summary;

namespace {

// The key of a farm-year, by which rows of the different report tables are matched.
const QString kKeyField = QStringLiteral("HdbMainDataId");
// Raised by 1 for each counted farm-year; it is the divisor of the averages and the figure
// compared with the minimum number of farms.
const QString kFarmCount = QStringLiteral("FarmCount");

// The list codes and other rows the farm pass does not read.
bool isSkippedListCode(int code)
{
    switch (code) {
    case IncomeListCode:
    case ExpenseListCode:
    case IncomeQuantityListCode:
    case PersonalIncomeListCode:
    case CropYieldListCode:
    case CropAcreListCode:
    case CropPriceListCode:
    case LvstHeadListCode:
    case LvstProductionListCode:
    case LvstPriceListCode:
        return true;
    }
    return false;
}

// A value read from a query row; a value that cannot be read counts as 0.
double readFloat(const TField* f)
{
    try {
        return f ? f->AsFloat() : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

// A null row or an unknown field reads as 0 too, so callers need not test for either.
double readFloat(TDataSet* row, const QString& field)
{
    return readFloat(row ? row->FindField(field) : nullptr);
}

// The print table holds numbers, so the source text is printed as a code. Any text but the three
// tested here gives SourceMultiple, among them the kMultiple that storeText writes when farms
// differ.
int dataSourceCode(const QString& text)
{
    if (text == kSorvik)
        return SourceSorvik;
    if (text == kSchF)
        return SourceSchF;
    if (text == kUnknown)
        return SourceUnknown;
    return SourceMultiple;
}

} // namespace

// A definition row as the passes read it.
struct TVmSummRepCalculations::DefInfo
{
    // The field of the column and average rows that the figure goes into; varName below is the
    // field it is read from in the section's report table.
    QString field;
    int code = 0;
    int section = 0;
    QString varName;
    int dataType = 0;
    // Decides when a formula row is computed (1, 2, then 3) and whether the result is averaged
    // afterwards (0 and 2 are).
    int summaryType = 0;
    int divisorCode = 0;
    QString formula;
    QString description;
    // The field the farm pass reads a number from (resolved once the
    // tables are open), null when the table or field does not exist.
    const TField* source = nullptr;
};

// The column rows being added up.  Each row of cdsReportData a farm falls
// into, and the average row, is held by a cursor of its own in edit state
// for the whole pass and posted at its end: a farm's figures go into the
// row's edit buffer through its fields, as the rows' own Edit and Post
// would, without the whole row being read and written back for every
// figure of every farm.
class TVmSummRepCalculations::ColumnRows
{
public:
    struct Row
    {
        // A cursor has its own position and edit buffer over shared rows, so several columns can
        // be open for editing at once.
        TClientDataSet cursor;
        // Stays false when no row has the code. The entry is kept all the same, so the search is
        // not repeated for each farm.
        bool found = false;
        QHash<QString, TField*> fields;

        // A field of the row by name, null when the row has none.
        TField* field(const QString& name)
        {
            // A null result is cached as well, and constFind tells it apart from a name not yet
            // looked up.
            const auto cached = fields.constFind(name);
            if (cached != fields.cend())
                return cached.value();
            TField* f = cursor.FindField(name);
            fields.insert(name, f);
            return f;
        }
    };

    explicit ColumnRows(TdmVmSummRepOutput& output) : m_output(output) { }

    // The column row of that column code, null when no row has it.
    Row* column(int code)
    {
        // The index operator creates an empty entry on first use, which is filled just below.
        auto& row = m_columns[code];
        if (!row) {
            row = std::make_unique<Row>();
            row->cursor.CloneCursor(m_output.cdsReportData, false);
            row->found = row->cursor.Locate(m_output.ColumnKeyField(), code);
            // The row stays in edit state from here until post(), and until then its sums are not
            // visible in cdsReportData.
            if (row->found)
                row->cursor.Edit();
        }
        return row->found ? row.get() : nullptr;
    }
    // The average row, which the first figure creates.
    Row* average()
    {
        if (!m_average) {
            TClientDataSet* table = m_output.cdsAvgReportResults;
            // The row is created and posted first, so that the cloned cursor has a record to stand
            // on. If no farm is counted, the table stays empty.
            if (table->IsEmpty()) {
                table->Append();
                table->Post();
            }
            m_average = std::make_unique<Row>();
            m_average->cursor.CloneCursor(table, false);
            m_average->cursor.First();
            m_average->cursor.Edit();
            m_average->found = true;
        }
        return m_average.get();
    }
    // Writes every row's figures.
    void post()
    {
        // Call this once, after the last figure. Rows that were not found never entered edit state
        // and are passed over.
        for (auto& [code, row] : m_columns) {
            if (row->found)
                row->cursor.Post();
        }
        if (m_average)
            m_average->cursor.Post();
    }

private:
    TdmVmSummRepOutput& m_output;
    std::map<int, std::unique_ptr<Row>> m_columns;
    std::unique_ptr<Row> m_average;
};

// The working objects of one run.
struct TVmSummRepCalculations::Run
{
    // Lives for one call of WholeFarmCalculations; the steps fill it in order and later ones rely
    // on what earlier ones stored.
    Run(TdmVelmorDbClient& c, TdmVmSummRepOutput& o) : client(c), output(o) { }
    TdmVelmorDbClient& client;
    TdmVmSummRepOutput& output;
    int columnCode = 0;
    int minId = 0;
    int maxId = 0;
    bool showAverage = false;
    int minimumFarms = 0;
    // Set to false when a query cannot be built or a table cannot be used; the loops over the
    // tables then stop and the farm passes are not run.
    bool ok = true;
    // True when farms must be tested against the chosen net-income groups, or when those groups
    // are the columns themselves.
    bool useNetList = false;
    TClientDataSet usedNetList;
    std::unique_ptr<TClientDataSet> sortByItems;
    // The field whose value places a farm in a column; it stays empty when no criterion row is
    // selected.
    QString columnField;
    // The opened tables: section number and dataset, main table first.
    struct Table
    {
        int section;
        TClientDataSet* data;
    };
    std::vector<Table> tables;
    // The first opened table that is not a list table. Its row order gives the farm positions, and
    // mainCount is the total they are measured against.
    TClientDataSet* main = nullptr;
    int mainCount = 0;
    // The main table's position of each farm-year, from 1.
    QHash<QString, int> positions;
    std::vector<DefInfo> defs;
    // Holds farm-year keys, not table numbers, so a farm-year is warned about once even if several
    // tables lack it.
    QSet<QString> reportedMissing;
    std::unique_ptr<ColumnRows> columnRows;
};

TVmSummRepCalculations::TVmSummRepCalculations(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput)
    : TVmCustomCalculations(VmDbConn, dmOutput)
{ }

TVmSummRepCalculations::~TVmSummRepCalculations() = default;

TdmVmSummRepOutput* TVmSummRepCalculations::Output() const
{
    // The cast is not checked, so the constructor must be given a TdmVmSummRepOutput.
    return static_cast<TdmVmSummRepOutput*>(TVmCustomCalculations::Output());
}

bool TVmSummRepCalculations::DoCalculations()
{
    // The base class's result is kept and joined with this one at the end, so the calculation runs
    // even when the base step reports false.
    const bool cleared = TVmCustomCalculations::DoCalculations();
    if (!IsSummaryRepType(VmDbConn()->CurrentRepType()))
        return false;
    TdmVelmorDbClient& client = *VmDbConn()->VelmorFileTables();
    FmExprHelper = std::make_unique<VmStressFmRepExprHelper>(VmDbConn()->MasterFileTables()->HDBReportVarsInfo.get(),
                                                             client.ProgramState().RepControlData());
    // Frees the helper on every way out, exceptions included. It is a member because formulaPasses
    // uses it, but it is bound to this run's data.
    struct FreeHelper
    {
        std::unique_ptr<VmStressFmRepExprHelper>& helper;
        ~FreeHelper() { helper.reset(); }
    } freeHelper{FmExprHelper};
    const bool done = WholeFarmCalculations();
    return cleared && done;
}

// Returns -1 when the section has no dataset, 0 when the query fails, and otherwise the number of
// rows. openTables stops at -1, while a 0 goes into its comparison of row counts.
int TVmSummRepCalculations::OpenReportTable(int SectionNumber, const QString& Sql)
{
    TClientDataSet* table = VmDbConn()->VelmorFileTables()->ReportValues().GetReportDatasetByCode(SectionNumber);
    if (!table) {
        Output()->slWarnings << LdTranslate(kNoTableHandle) + QString::number(SectionNumber);
        return -1;
    }
    // Closed first, so that Open runs the new query and does not keep rows of an earlier run.
    table->Close();
    table->SetCommandText(Sql);
    try {
        table->Open();
    } catch (const std::exception& e) {
        Output()->slWarnings << QString::fromUtf8(e.what());
        return 0;
    }
    return table->RecordCount();
}

void TVmSummRepCalculations::CloseReportTable(int SectionNumber)
{
    if (TClientDataSet* table = VmDbConn()->VelmorFileTables()->ReportValues().GetReportDatasetByCode(SectionNumber))
        table->Close();
}

// The result is true on both ways out; what went wrong is told by the warnings and by a final
// column count of 0.
bool TVmSummRepCalculations::WholeFarmCalculations()
{
    TdmVelmorDbClient& client = *VmDbConn()->VelmorFileTables();
    TdmVmSummRepOutput& output = *Output();
    const TSummRepOpts& options = client.RunTimeOptions().CurrSummRepOptions();
    Run run(client, output);
    run.columnCode = options.iColumnCodeUsed;
    run.minId = options.iMinimumID;
    run.maxId = options.iMaximumID;
    run.showAverage = options.bShowAverageCol;
    run.minimumFarms = client.ProgramState().RepControlData().iMinimumFarms;
    // Set to 0 at the start, so that an early return leaves nothing to print.
    output.iFinalReportColCount = 0;
    output.bPrintAverageCol = run.showAverage;

    // The order matters: when the columns are net-income groups, selectSortByItems reads the list
    // filled here, and the queries are built from both results.
    selectNetIncomeGroups(run);
    selectSortByItems(run);
    buildQueries(run);
    if (client.ProgramState().UsesRemoteData()) {
        // Without remote sums there is nothing to compute from, so the steps below are left out
        // and the column count stays 0.
        if (!fetchRemoteSums(run))
            return true;
    } else {
        if (openTables(run)) {
            run.columnRows = std::make_unique<ColumnRows>(output);
            farmPass(run);
            listPass(run);
            // The sums sit in edit buffers until this call. The formulas and averages read and
            // edit the same rows through other cursors, so they would miss the figures if this
            // came later.
            run.columnRows->post();
            run.columnRows.reset();
        }
        // Runs also when openTables gave up part way; run.tables then holds those opened until
        // that point.
        for (const Run::Table& table : run.tables)
            CloseReportTable(table.section);
    }
    // The average row exists only if a farm was counted. The remaining steps expect one, so a
    // blank row stands in, with a farm count of 0.
    if (output.cdsAvgReportResults->IsEmpty()) {
        output.cdsAvgReportResults->Append();
        output.cdsAvgReportResults->Post();
    }
    // Formulas use sums and averaging follows. Two farms with gross 500 and 700 and expenses 300
    // and 400 give 1200 - 700 = 500, then 500 / 2 = 250 per farm. A per-acre row over 40 acres
    // gives 1200 / 40 = 30 and is not divided again.
    formulaPasses();
    averages();
    countColumns(run);
    if (output.iFinalReportColCount > 0)
        buildPrintTables();
    return true;
}

// Step 1: the net-income groups chosen, every group when "All" is marked.
void TVmSummRepCalculations::selectNetIncomeGroups(Run& run)
{
    TClientDataSet* groups = run.client.RunTimeOptions().RTcdsRepOptFmNetRet();
    if (!groups || !groups->Active())
        return;
    TClientDataSet rows;
    rows.CloneCursor(groups, true);
    rows.First();
    // The first row is taken to be "All"; the loop below starts with Next and so never copies it.
    const bool allMarked = !rows.Eof() && rows.FieldByName(QStringLiteral("Checked"))->AsBoolean();
    // With net-income columns the list is needed even when "All" is marked, because its rows are
    // the columns.
    run.useNetList = run.columnCode == ColNetIncome || !allMarked;
    CopyFieldDefs(groups, &run.usedNetList, true);
    run.usedNetList.SetLogChanges(false);
    if (rows.Eof())
        return;
    for (rows.Next(); !rows.Eof(); rows.Next()) {
        if (!allMarked && !rows.FieldByName(QStringLiteral("Checked"))->AsBoolean())
            continue;
        CopyCurrentRecord(&rows, &run.usedNetList, QString(), 0);
        run.usedNetList.Edit();
        // When "All" is marked the single groups are not, so each copy is marked here to count as
        // chosen wherever the Checked field is tested.
        run.usedNetList.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
        run.usedNetList.Post();
    }
}

// Step 2: the criteria rows of the column kind, seen through a cursor of
// their own so that the option pages' lists keep their place and filter.
void TVmSummRepCalculations::selectSortByItems(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    TClientDataSet* source = nullptr;
    switch (run.columnCode) {
    case ColYears:
        source = c.RunTimeOptions().RTcdsRepOptYears();
        break;
    case ColYearsReversed:
        // The reversed order exists as a copy of the rows, owned by the run. Source stays null, so
        // the cloning below does not replace it.
        run.sortByItems = std::make_unique<TClientDataSet>();
        CopyCdsReversed(c.RunTimeOptions().RTcdsRepOptYears(), run.sortByItems.get());
        break;
    case ColStateCounty:
        source = c.RunTimeOptions().RTcdsRepOptStCnty();
        break;
    case ColBranches:
        source = c.RunTimeOptions().RTcdsRepOptBranchInfo();
        break;
    case ColFarmType:
        source = c.RunTimeOptions().RTcdsRepOptFmType();
        break;
    case ColCropAcres:
        source = c.RunTimeOptions().RTcdsRepOptFmAcres();
        break;
    case ColGrossIncome:
        source = c.RunTimeOptions().RTcdsRepOptFmGross();
        break;
    case ColNetIncome:
        // This list holds chosen groups only and has no "All" row, so the filter on marked rows
        // further down lets all of it through.
        source = run.useNetList ? &run.usedNetList : c.RunTimeOptions().RTcdsRepOptFmNetRet();
        break;
    case ColFarmAssets:
        source = c.RunTimeOptions().RTcdsRepOptFmAsset();
        break;
    case ColDebtToAsset:
        source = c.RunTimeOptions().RTcdsRepOptFmDtoA();
        break;
    case ColOperatorAge:
        source = c.RunTimeOptions().RTcdsRepOptFmAge();
        break;
    case ColYearsFarming:
        source = c.RunTimeOptions().RTcdsRepOptFmYrsFm();
        break;
    case ColBusinessType:
        source = c.RunTimeOptions().RTcdsRepOptFmBusType();
        break;
    }
    if (source && source->Active()) {
        run.sortByItems = std::make_unique<TClientDataSet>();
        run.sortByItems->CloneCursor(source, true);
    }
    TClientDataSet* items = run.sortByItems.get();
    // States and counties are matched by code in columnOf, so they need neither a filter nor a
    // column field.
    if (!items || !items->Active() || run.columnCode == ColStateCounty)
        return;
    items->First();
    const bool allMarked = !items->Eof() &&
        items->FieldByName(QStringLiteral("Description"))->AsString() == QStringLiteral("All") &&
        items->FieldByName(QStringLiteral("Checked"))->AsBoolean();
    // "All" marked means that the single rows are unmarked, so the filter turns round: with 2019,
    // 2020 and 2021 unmarked under "All", those three become the columns and the "All" row drops
    // out. With just 2020 and 2021 marked, those two remain.
    items->SetFilter(allMarked ? QStringLiteral("Checked = 0") : QStringLiteral("Checked <> 0"));
    items->SetFiltered(true);
    items->First();
    if (!items->Eof())
        run.columnField = items->FieldByName(QStringLiteral("ColumnDesc"))->AsString();
}

// Step 3: the query of every report table.
void TVmSummRepCalculations::buildQueries(Run& run)
{
    TClientDataSet* tables = run.output.cdsReportTables;
    const RankingDbProgramState& state = run.client.ProgramState();
    const SqlDialect dialect = SqlDialect::ForProgram(state);
    const ReportQuerySource source = ReportQuerySource::Of(*VmDbConn());
    // The query is stored in the table list itself, from where openTables reads it.
    for (tables->First(); !tables->Eof() && run.ok; tables->Next()) {
        QString sql;
        try {
            sql = BuildFarmTableReportSql(
                dialect, source, tables->FieldByName(QStringLiteral("DbTableName"))->AsString(), run.columnCode,
                run.sortByItems.get(), &run.usedNetList, run.minId, run.maxId, run.client.FCurrRepDataSource,
                run.client.FCnI_MarketOrCost, state.ThisIsVelmor(), true, QString());
        } catch (const std::exception& e) {
            run.output.slWarnings << QString::fromUtf8(e.what());
            // One failed query ends the step, and openTables then opens nothing.
            run.ok = false;
            break;
        }
        tables->Edit();
        tables->FieldByName(QStringLiteral("DbTableSql"))->SetAsString(sql);
        tables->Post();
    }
}

// Step 5: every table opened; the one-row-per-farm-year tables must list as
// many farm-years as the first of them.
bool TVmSummRepCalculations::openTables(Run& run)
{
    TClientDataSet* tables = run.output.cdsReportTables;
    int firstCount = -1;
    bool sameCounts = true;
    for (tables->First(); !tables->Eof() && run.ok; tables->Next()) {
        const QString sql = tables->FieldByName(QStringLiteral("DbTableSql"))->AsString();
        if (sql.isEmpty())
            continue;
        const int section = tables->FieldByName(QStringLiteral("DatasetCode"))->AsInteger();
        const int count = OpenReportTable(section, sql);
        if (count < 0) {
            run.ok = false;
            break;
        }
        TClientDataSet* data = run.client.ReportValues().GetReportDatasetByCode(section);
        run.tables.push_back({section, data});
        // List tables can have several rows or none for a farm-year, so their counts are not
        // compared and none of them can be the main table.
        if (IsListSection(section))
            continue;
        // The order of cdsReportTables therefore decides which table sets the farm positions.
        if (!run.main) {
            run.main = data;
            run.mainCount = count;
        }
        if (firstCount < 0)
            firstCount = count;
        else if (count != firstCount)
            sameCounts = false;
    }
    // With 12 rows in the first table and 11 in another, some farm-year would lack figures, so the
    // report is given up with a warning.
    if (run.ok && !sameCounts) {
        run.output.slWarnings << LdTranslate(kRecordCountMismatch);
        run.ok = false;
    }
    // Without a main table there are no farm-years to walk through, so list tables alone are not
    // enough.
    return run.ok && run.main;
}

// The column of a farm-year at a position of the main table (from 1; 0 when
// it has none there), or -1 when it is not counted.
int TVmSummRepCalculations::columnOf(Run& run, int position, TDataSet* row)
{
    TClientDataSet* items = run.sortByItems.get();
    if (run.columnCode == ColStateCounty) {
        // No criterion names the field for states and counties: the
        // farm-year's own state and county decide, as the column rows' codes
        // are made from them.
        const int code = int(readFloat(row, QStringLiteral("statecounty")));
        // This moves the cursor of cdsReportData. The rows being summed are held by cursors of
        // their own and are not disturbed.
        return run.output.cdsReportData->Locate(QStringLiteral("ColumnCode"), code) ? code : -1;
    }
    const TField* columnField = row->FindField(run.columnField);
    // A table without the criterion's field gives 0, which is then placed like any other value.
    const double value = columnField ? readFloat(row, run.columnField) : 0.0;
    // Stays -1, meaning not counted, unless a criterion row claims the value.
    int column = -1;
    if (run.columnCode == ColNetIncome) {
        FindValueSubCategory(position, run.mainCount, column, value, items);
        return column;
    }
    // With every net-income group chosen, no farm is left out by its place
    // among them.
    if (run.useNetList && run.mainCount > 0) {
        // The added 0.5 moves a fraction up to the next whole percent: place 1 of 3 is 33.33, plus
        // 0.5 is 33.83, which rounds to 34; place 2 of 3 gives 67. The result depends on the row
        // order of the main table.
        const int percentile = int(Round((100.0 * position) / run.mainCount + 0.5));
        if (!ValueInCriteriaRows(percentile, &run.usedNetList))
            return -1;
    }
    FindValueSubCategory(position, run.mainCount, column, value, items);
    return column;
}

// Changes a field in the column row of a farm (when the column has a row)
// and in the average row, which the first change creates.
void TVmSummRepCalculations::editColumnRows(Run& run, int column, const QString& field,
                                            const std::function<void(TField*)>& change)
{
    ColumnRows& rows = *run.columnRows;
    // A farm whose column has no row still goes into the average row. A field that a row does not
    // have is passed over without a warning.
    for (ColumnRows::Row* row : {rows.column(column), rows.average()}) {
        if (!row)
            continue;
        if (TField* f = row->field(field))
            change(f);
    }
}

void TVmSummRepCalculations::addToColumns(Run& run, int column, const QString& field, double value)
{
    // The sum builds up in the row's edit buffer, so each call sees what the calls before it
    // added.
    editColumnRows(run, column, field, [value](TField* f) { f->SetAsFloat(f->AsFloat() + value); });
}

// A text of farms in one column: the text they share, or "Multiple".
void TVmSummRepCalculations::storeText(Run& run, int column, const QString& field, const QString& text)
{
    editColumnRows(run, column, field, [&text](TField* f) {
        // The first farm's text is taken as it is. Texts A, A, B leave A, A and then kMultiple,
        // which stays because later texts differ from it too.
        if (f->AsString().isEmpty())
            f->SetAsString(text);
        else if (f->AsString() != text)
            f->SetAsString(kMultiple);
    });
}

// Step 6: every farm-year of the main table into its column and the
// average row.  The other tables are read on the same farm-year, found by
// its key; a table without it reads as 0 for that farm-year.
void TVmSummRepCalculations::farmPass(Run& run)
{
    TClientDataSet* defs = run.output.cdsReportDef;
    for (defs->First(); !defs->Eof(); defs->Next()) {
        DefInfo d;
        const auto text = [&](const char* name) { return defs->FieldByName(QLatin1String(name))->AsString(); };
        const auto integer = [&](const char* name) { return defs->FieldByName(QLatin1String(name))->AsInteger(); };
        d.field = text("DBFieldName");
        d.code = integer("HistoricCode");
        d.section = integer("DatasetCode");
        d.varName = text("VarName");
        d.dataType = integer("DataType");
        d.summaryType = integer("SummaryType");
        d.formula = text("FormulaText");
        d.description = text("DisplayDescription");
        // When the section has no dataset, source stays null and the row reads as 0.
        if (TClientDataSet* table = run.client.ReportValues().GetReportDatasetByCode(d.section))
            d.source = table->FindField(d.varName);
        run.defs.push_back(d);
    }
    TClientDataSet* main = run.main;
    int position = 0;
    for (main->First(); !main->Eof(); main->Next()) {
        LongRun::Yield();
        // Counted before the farm is tested, so farms left out still take up a place and the
        // percentiles keep their meaning.
        ++position;
        const QString key = main->FieldByName(kKeyField)->AsString();
        // Kept for listPass, whose rows know the farm-year but not its place in the main table.
        run.positions.insert(key, position);
        QSet<int> missing;
        for (const Run::Table& table : run.tables) {
            if (table.data == main || IsListSection(table.section))
                continue;
            // Puts each table on the same farm-year, which the reads through d.source below depend
            // on. When the key is missing, the section is noted, so that figures of whatever
            // farm-year the table stands on are not added.
            if (!table.data->Locate(kKeyField, key)) {
                missing.insert(table.section);
                if (!run.reportedMissing.contains(key)) {
                    run.reportedMissing.insert(key);
                    run.output.slWarnings
                        << Format(LdTranslate(kFarmYearMissing), {key, QString::number(table.section)});
                }
            }
        }
        const int column = columnOf(run, position, main);
        // A farm left out here reaches neither its column, the average row nor the farm count.
        if (column < 0)
            continue;
        // A farm missing from some tables is still counted in full, so it lowers the averages of
        // the fields it lacks.
        addToColumns(run, column, kFarmCount, 1);
        for (const DefInfo& d : run.defs) {
            if (missing.contains(d.section))
                continue;
            if (d.dataType == NumberData) {
                // Rows without a source of their own are passed over, as are formulas that
                // formulaPasses computes later from sums. A formula of type 2 or 3 that has a code
                // and a section is summed first; if its formula can be evaluated, the result
                // replaces that sum.
                if (isSkippedListCode(d.code) || d.code == 0 || d.section == 0 ||
                    (!d.formula.isEmpty() && (d.summaryType == kNotSummed || d.summaryType == 1)))
                    continue;
                addToColumns(run, column, d.field, readFloat(d.source));
            } else if (d.dataType == TextData && d.code != 0) {
                QString value;
                try {
                    value = run.client.ReportValues().GetStringValueByHistCode(d.code, d.section, d.varName);
                } catch (const std::exception&) {
                    // An unreadable text is no text, as an unreadable number is 0.
                }
                // An empty text takes no part, so a farm without one does not turn a shared text
                // into kMultiple.
                if (!value.isEmpty())
                    storeText(run, column, d.field, value);
            } else if (d.dataType == TitleData) {
                // A title row carries its own description; each farm stores the same text, so it
                // never becomes kMultiple.
                storeText(run, column, d.field, d.description);
            }
        }
    }
}

// Step 7: the rows of the income, expense and nonfarm tables into the
// fields of their codes.
void TVmSummRepCalculations::listPass(Run& run)
{
    for (const Run::Table& table : run.tables) {
        if (!IsListSection(table.section))
            continue;
        TClientDataSet* rows = table.data;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            LongRun::Yield();
            // The place matters only when net-income groups are tested. A farm-year that the main
            // table did not list gets 0.
            const int position = run.useNetList ? run.positions.value(rows->FieldByName(kKeyField)->AsString()) : 0;
            // The list row itself is tested, so the list queries must return the criterion's field
            // as well. Both passes then put a farm in the same column.
            const int column = columnOf(run, position, rows);
            if (column < 0)
                continue;
            const int code = rows->FieldByName(QStringLiteral("HistoricCode"))->AsInteger();
            // Sales and expenses are split further by type; the remaining list section has none
            // and uses 0.
            int type = 0;
            if (table.section == IncomeSection)
                type = rows->FieldByName(QStringLiteral("TypeOfSale"))->AsInteger();
            else if (table.section == ExpenseSection)
                type = rows->FieldByName(QStringLiteral("TypeOfExpense"))->AsInteger();
            const QString field = run.output.ListFieldName(table.section, code, type);
            // A code without a field in the report is left out of the sums.
            if (field.isEmpty() || !run.output.cdsReportData->FindField(field))
                continue;
            // Rows of the same code add up: 500 and 300 for one farm make 800. The farm count is
            // not touched, because farmPass has already counted the farm.
            addToColumns(run, column, field, readFloat(rows, QStringLiteral("Value")));
        }
    }
}

// Step 4: the web edition's per-column sums from the remote service.
bool TVmSummRepCalculations::fetchRemoteSums(Run& run)
{
    TdmVmSummRepOutput& output = run.output;
    QString error;
    // The service fills the same column and average rows that the local passes would. It has to
    // deliver sums and farm counts, since the formulas and the division by farms still follow.
    if (!run.client.RemoteReports().GetQvnFarmSummaryReportData(
            run.columnCode, run.useNetList, run.sortByItems.get(), &run.usedNetList, output.cdsReportTables,
            output.cdsReportDef, output.cdsReportData, output.cdsAvgReportResults, &error)) {
        output.slWarnings << Format(LdTranslate(kRemoteReportFailed), {error});
        return false;
    }
    return true;
}

// Step 9: formula rows by summary type 1, then 2, then 3; a formula that
// cannot be computed leaves its field as it was.
void TVmSummRepCalculations::formulaPasses()
{
    TdmVmSummRepOutput& output = *Output();
    TClientDataSet* defs = output.cdsReportDef;
    TClientDataSet* data = output.cdsReportData;
    TClientDataSet* average = output.cdsAvgReportResults;
    // A later type may use the result of an earlier one: with gross 1200 and 40 acres, type 1
    // gives 30 per acre, and a type 3 row that doubles it gives 60.
    for (const int summaryType : {1, 2, 3}) {
        for (defs->First(); !defs->Eof(); defs->Next()) {
            const QString formula = defs->FieldByName(QStringLiteral("FormulaText"))->AsString();
            if (formula.isEmpty() || defs->FieldByName(QStringLiteral("SummaryType"))->AsInteger() != summaryType)
                continue;
            const QString fieldName = defs->FieldByName(QStringLiteral("DBFieldName"))->AsString();
            // The helper reads its variables from the record this table stands on, so it has to be
            // pointed at the table before the loop and switched for the average row.
            FmExprHelper->SetDataForCalc(data);
            for (data->First(); !data->Eof(); data->Next()) {
                if (const auto value = FmExprHelper->Evaluate(formula)) {
                    data->Edit();
                    data->FieldByName(fieldName)->SetAsFloat(*value);
                    data->Post();
                }
            }
            if (average->IsEmpty())
                continue;
            average->First();
            FmExprHelper->SetDataForCalc(average);
            // The average row is computed from its own totals, not from the columns. Columns of
            // 1000 / 10 = 100 and 200 / 30 = 6.67 per acre give 1200 / 40 = 30 here, not their
            // mean of 53.33.
            if (const auto value = FmExprHelper->Evaluate(formula)) {
                average->Edit();
                average->FieldByName(fieldName)->SetAsFloat(*value);
                average->Post();
                defs->Edit();
                // Marks the row as calculated when the average could be computed; the single
                // columns do not decide this.
                defs->FieldByName(QStringLiteral("Calculated"))->SetAsBoolean(true);
                defs->Post();
            }
        }
    }
}

// Step 10: sums into averages per farm of the column.
void TVmSummRepCalculations::averages()
{
    TdmVmSummRepOutput& output = *Output();
    TClientDataSet* defs = output.cdsReportDef;
    QStringList fields;
    for (defs->First(); !defs->Eof(); defs->Next()) {
        const int summaryType = defs->FieldByName(QStringLiteral("SummaryType"))->AsInteger();
        // Types 1 and 3 stay as computed, and a DivisorCode other than 0 keeps the plain sum. A
        // FarmCount row that met this test would be divided by itself and become 1, while
        // countColumns still needs the real count.
        if ((summaryType == 0 || summaryType == 2) &&
            defs->FieldByName(QStringLiteral("DivisorCode"))->AsInteger() == 0)
            fields << defs->FieldByName(QStringLiteral("DBFieldName"))->AsString();
    }
    for (TClientDataSet* table : {output.cdsReportData, output.cdsAvgReportResults}) {
        for (table->First(); !table->Eof(); table->Next()) {
            // Read before the fields are changed. It is 0 for a column that no farm fell into,
            // hence SafeDivide below.
            const double count = table->FieldByName(kFarmCount)->AsFloat();
            table->Edit();
            for (const QString& name : fields) {
                TField* f = table->FindField(name);
                // Text and title fields share these rows and must not be divided.
                if (f && (f->DataType() == ftFloat || f->DataType() == ftCurrency))
                    f->SetAsFloat(SafeDivide(f->AsFloat(), count));
            }
            table->Post();
        }
    }
}

// Step 11: the printed columns: those with enough farms, and the average.
void TVmSummRepCalculations::countColumns(Run& run)
{
    TdmVmSummRepOutput& output = run.output;
    TClientDataSet* average = output.cdsAvgReportResults;
    const int allFarms = average->IsEmpty() ? 0 : (average->First(), average->FieldByName(kFarmCount)->AsInteger());
    output.iFinalReportColCount = 0;
    // Too few farms in the whole report means that nothing is printed, not even the average.
    if (allFarms < run.minimumFarms)
        return;
    TClientDataSet* data = output.cdsReportData;
    int count = 0;
    for (data->First(); !data->Eof(); data->Next()) {
        if (data->FieldByName(kFarmCount)->AsInteger() >= run.minimumFarms)
            ++count;
    }
    if (output.bPrintAverageCol)
        ++count;
    // There are enough farms together but not in any single column, and the average was not asked
    // for. With a minimum of 5 and columns of 3 and 4 farms, the 7 farms are shown as an average
    // alone, so the option is turned on here.
    if (count == 0) {
        count = 1;
        output.bPrintAverageCol = true;
    }
    output.iFinalReportColCount = count;
}

namespace {

// The columns of cdsReportData that are printed (those with enough farms),
// by their place in it.
struct PrintedColumns
{
    TClientDataSet* data = nullptr;
    // Record numbers start at 1 and hold as long as rows of the table are neither added, removed
    // nor reordered.
    std::vector<int> recNos;

    size_t size() const { return recNos.size(); }
    // Moves the table's own cursor, so call it before each read of a column. Record 3 is reached
    // by going to the first and moving on by 2.
    void goTo(size_t i) const
    {
        data->First();
        data->MoveBy(recNos[i] - 1);
    }
};

PrintedColumns printedColumns(TClientDataSet* data, int minimumFarms)
{
    PrintedColumns columns{data, {}};
    for (data->First(); !data->Eof(); data->Next()) {
        // The same test as in countColumns, so the columns built here match the number counted
        // there.
        if (data->FieldByName(kFarmCount)->AsInteger() >= minimumFarms)
            columns.recNos.push_back(data->RecNo());
    }
    return columns;
}

// A description field and one field per printed column; the average's
// column is number 0.
void shapePrintTable(TClientDataSet* table, bool texts, size_t columns, bool withAverage)
{
    const QString prefix = texts ? QStringLiteral("HeadCol") : QStringLiteral("DataCol");
    table->Close();
    table->FieldDefs().Clear();
    table->FieldDefs().Add(QStringLiteral("DisplayDescription"), ftWideString, 80);
    // With 3 printed columns the fields are numbered 0 to 3 with the average and 1 to 3 without
    // it.
    for (size_t i = withAverage ? 0 : 1; i <= columns; ++i)
        table->FieldDefs().Add(prefix + QString::number(i), texts ? ftWideString : ftFloat, texts ? 40 : 0);
    table->CreateDataSet();
    table->SetLogChanges(false);
}

void fillPrintHeadings(TClientDataSet* headings, const PrintedColumns& columns, bool withAverage)
{
    struct HeadingRow
    {
        QString average;
        QString field;
    };
    // The headings take two lines: the average column gets its two fixed texts, the others their
    // two description fields.
    for (const HeadingRow& row :
         {HeadingRow{kAvgOf, QStringLiteral("ColumnDesc1")}, HeadingRow{kAllFarms, QStringLiteral("ColumnDesc2")}}) {
        headings->Append();
        headings->FieldByName(QStringLiteral("DisplayDescription"))->SetAsString(QString());
        if (withAverage)
            headings->FieldByName(QStringLiteral("HeadCol0"))->SetAsString(row.average);
        for (size_t i = 0; i < columns.size(); ++i) {
            columns.goTo(i);
            // Place i counts from 0, while number 0 belongs to the average, so the fields are
            // shifted by one.
            headings->FieldByName(QStringLiteral("HeadCol") + QString::number(i + 1))
                ->SetAsString(columns.data->FieldByName(row.field)->AsString());
        }
        headings->Post();
    }
}

// A row is dropped only when every printed figure of it is 0: farms'
// values may cancel out in the average alone.
bool anyPrintedFigure(TClientDataSet* average, const PrintedColumns& columns, const QString& field)
{
    // Values of 100 in one year and -100 in the next give an average of 0, yet the row is kept
    // because its columns are not 0.
    bool anyValue = readFloat(average, field) != 0.0;
    for (size_t i = 0; i < columns.size() && !anyValue; ++i) {
        columns.goTo(i);
        anyValue = readFloat(columns.data, field) != 0.0;
    }
    return anyValue;
}

// One result row per definition row that is printed: numbers, and the
// data source as its code; other texts print their description only.
void fillPrintResults(TClientDataSet* results, TClientDataSet* defs, TClientDataSet* average,
                      const PrintedColumns& columns, bool withAverage)
{
    // The farm count may be kept as an internal row; clearing the mark lets it print like the
    // others.
    if (defs->Locate(QStringLiteral("DBFieldName"), kFarmCount)) {
        defs->Edit();
        defs->FieldByName(QStringLiteral("InternalUse"))->SetAsBoolean(false);
        defs->Post();
    }
    average->First();
    defs->First();
    while (!defs->Eof()) {
        if (defs->FieldByName(QStringLiteral("InternalUse"))->AsBoolean()) {
            defs->Next();
            continue;
        }
        const QString field = defs->FieldByName(QStringLiteral("DBFieldName"))->AsString();
        const QString description = defs->FieldByName(QStringLiteral("DisplayDescription"))->AsString();
        const int dataType = defs->FieldByName(QStringLiteral("DataType"))->AsInteger();
        const int code = defs->FieldByName(QStringLiteral("HistoricCode"))->AsInteger();
        if (dataType == NumberData && !anyPrintedFigure(average, columns, field)) {
            // Deleting moves the table on to the following record, so calling Next here would skip
            // one. The row also leaves cdsReportDef, which then no longer lists a number row that
            // has no result.
            defs->Delete();
            continue;
        }
        results->Append();
        results->FieldByName(QStringLiteral("DisplayDescription"))->SetAsString(description);
        if (dataType == NumberData || (dataType == TextData && code == DataSourceCode)) {
            // Reads the record that the table currently stands on, so goTo has to come first for a
            // column.
            const auto cell = [&](TClientDataSet* row) {
                return dataType == NumberData ? readFloat(row, field)
                                              : double(dataSourceCode(row->FieldByName(field)->AsString()));
            };
            if (withAverage)
                results->FieldByName(QStringLiteral("DataCol0"))->SetAsFloat(cell(average));
            for (size_t i = 0; i < columns.size(); ++i) {
                columns.goTo(i);
                results->FieldByName(QStringLiteral("DataCol") + QString::number(i + 1))
                    ->SetAsFloat(cell(columns.data));
            }
        }
        results->Post();
        defs->Next();
    }
}

} // namespace

// Step 12: the print table, one value field per printed column.
void TVmSummRepCalculations::buildPrintTables()
{
    TdmVmSummRepOutput& output = *Output();
    const int minimumFarms = VmDbConn()->VelmorFileTables()->ProgramState().RepControlData().iMinimumFarms;
    // Read after countColumns, which may have turned the average on.
    const bool withAverage = output.bPrintAverageCol;
    const PrintedColumns columns = printedColumns(output.cdsReportData, minimumFarms);
    // Both tables are shaped with the same column count and average setting, so HeadCol2 stands
    // over DataCol2.
    shapePrintTable(output.cdsFinalReportHeadings, true, columns.size(), withAverage);
    shapePrintTable(output.cdsFinalReportResults, false, columns.size(), withAverage);
    fillPrintHeadings(output.cdsFinalReportHeadings, columns, withAverage);
    // Comes last because it drops zero rows from the definition table.
    fillPrintResults(output.cdsFinalReportResults, output.cdsReportDef, output.cdsAvgReportResults, columns,
                     withAverage);
}
