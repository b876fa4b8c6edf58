/*
 * Computes the stress report: one working record per farm-year or borrower, an average record, and
 * one report column per shock. A load picks the farms by net return rank, reads base figures from
 * the report tables or a remote call, and derives the other figures from them. Report columns are
 * then computed from the average record alone, by setting the working factors, deriving its
 * figures again and copying them into the next report row. Base figures are never shocked in
 * place, so columns can be recomputed in sequence without adding up. The working factors are
 * shared state: each result reflects the factors set last.
 */
#include "reports/stress/vm_stress_rep_calculations.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>

#include "core/dm_ld_set_file_client.h"
#include "core/general_utilities.h"
#include "core/orsel_cds_util.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/long_run.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/criteria_tests.h"
#include "rankingdb/queries/report_query_builder.h"
#include "reports/stress/dm_vm_stress_rep_output.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_texts.h"

namespace {

const QString kCode = QStringLiteral("HistoricCode");

// Tables holding several rows per farm-year take no part in the farm walk.
bool severalRowsPerFarm(int datasetCode)
{
    // Their row counts would not match the number of farms, so they would upset the count check
    // and lose step in the walk. They are still opened with the others.
    return datasetCode == ReportDatasetCode::FmFmInc || datasetCode == ReportDatasetCode::FmFmExp ||
           datasetCode == ReportDatasetCode::FmNfIE;
}

// j / n x 100 + 0.5 rounded to the nearest integer, halves to the even
// neighbour, computed exactly: (200 j + n) / 2n.
int rankPosition(int j, int n)
{
    // Integers avoid a floating-point half landing on the wrong side. For j = 1, n = 4 this is 204
    // / 8 = 25.5, which goes to 26; for j = 1, n = 2 it is 202 / 4 = 50.5, which goes to 50. The
    // last farm gives 100.5 and so 100, and the first never falls below 1, which keeps positions
    // within 1 to 100.
    const qint64 num = 200LL * j + n;
    const qint64 den = 2LL * n;
    qint64 q = num / den;
    const qint64 r2 = 2 * (num % den);
    if (r2 > den || (r2 == den && q % 2 != 0))
        ++q;
    return int(q);
}

// The codes of the definition rows in order that pass the test.
template <class Test>
std::vector<int> definitionCodes(TClientDataSet* def, Test test)
{
    // Duplicate codes are kept, so a caller that sums or divides has to drop them itself. The walk
    // leaves the definition dataset at its end.
    std::vector<int> codes;
    TField* code = def->FieldByName(kCode);
    for (def->First(); !def->Eof(); def->Next()) {
        const int c = code->AsInteger();
        if (test(c))
            codes.push_back(c);
    }
    return codes;
}

} // namespace

TVmStressRepCalculations::TVmStressRepCalculations(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput)
    : TVmCustomCalculations(VmDbConn, dmOutput)
{ }

TVmStressRepCalculations::~TVmStressRepCalculations() = default;

TdmVmStressRepOutput* TVmStressRepCalculations::Output() const
{
    // Narrows the module held by the base class; one of another kind, or none, raises an exception
    // here instead of a null pointer later.
    auto* output = dynamic_cast<TdmVmStressRepOutput*>(TVmCustomCalculations::Output());
    if (!output)
        throw Exception(QStringLiteral("The stress calculations need the stress output module."));
    return output;
}

TdmVelmorDbClient& TVmStressRepCalculations::client() const
{
    return *VmDbConn()->VelmorFileTables();
}

MessageSink& TVmStressRepCalculations::messages() const
{
    return client().ProgramState().Messages();
}

bool TVmStressRepCalculations::DoCalculations()
{
    // The base class goes first, and its failure ends the run before any table is touched.
    if (!TVmCustomCalculations::DoCalculations())
        return false;
    switch (VmDbConn()->CurrentRepType()) {
    case kStressAgriculture:
        return DoWholeFarmCalculations();
    case kStressCommercial:
        return DoC_N_I_Calculations();
    case kStressAgBalanceSheet:
    case kStressLivestock:
        // Listed report kinds without a calculation of their own.
        messages().information(LdTranslate(kReportTypeNotAvailable));
        return false;
    }
    return false;
}

bool TVmStressRepCalculations::DoWholeFarmCalculations()
{
    // Both paths leave the same working records behind, so the column code does not need to know
    // which one ran.
    return client().ProgramState().UsesRemoteData() ? WholeFarmCalculationsRemote() : WholeFarmCalculations();
}

bool TVmStressRepCalculations::DoC_N_I_Calculations()
{
    return client().ProgramState().UsesRemoteData() ? C_N_I_CalculationsRemote() : C_N_I_Calculations();
}

bool TVmStressRepCalculations::WholeFarmCalculations()
{
    return loadLocal(false);
}

bool TVmStressRepCalculations::C_N_I_Calculations()
{
    return loadLocal(true);
}

bool TVmStressRepCalculations::WholeFarmCalculationsRemote()
{
    return loadRemote(false);
}

bool TVmStressRepCalculations::C_N_I_CalculationsRemote()
{
    return loadRemote(true);
}

// Turns the ticked net return ranges into the filter loadRecords() applies. Without a filter every
// farm takes part; the load paths ignore the return value and go by m_filterByRank.
bool TVmStressRepCalculations::prepareNetReturnList(bool Borrower)
{
    TdmVelmorDbClient& db = client();
    TClientDataSet* list =
        Borrower ? db.RunTimeOptions().RTcdsRepOptCNI_NetRet() : db.RunTimeOptions().RTcdsRepOptFmNetRet();
    TSummRepOpts& options = db.RunTimeOptions().CurrSummRepOptions();
    // Cleared before the early returns, so a filter from an earlier run cannot survive.
    m_netList.reset();
    m_filterByRank = false;
    if (!list || !list->Active() || list->IsEmpty())
        return false;
    list->First();
    // The first row stands for all ranges and holds no range of its own, which is why the copy
    // loop below starts with Next().
    const bool allChecked = list->FieldByName(QStringLiteral("Checked"))->AsBoolean();
    // With everything ticked a filter is needless, unless the report already ranks by net return;
    // then the list is kept, with all its ranges.
    if (options.iColumnCodeUsed != kNetReturnColumnCode && allChecked)
        return false;
    // Changes the shared options, and buildQueries() reads them: a farm's position counts as its
    // net return rank only if the tables are queried by this column. This must therefore run
    // before the queries are built.
    options.iColumnCodeUsed = kNetReturnColumnCode;
    m_filterByRank = true;
    m_netList = std::make_unique<TClientDataSet>(QStringLiteral("cdsUsedNetList"));
    CopyFieldDefs(list, m_netList.get(), true);
    m_netList->SetLogChanges(false);
    for (list->Next(); !list->Eof(); list->Next()) {
        if (allChecked || list->FieldByName(QStringLiteral("Checked"))->AsBoolean())
            CopyCurrentRecord(list, m_netList.get(), QString(), 0);
    }
    return true;
}

// Stores each table's SQL in its own row of the table list, where openTables() or the remote call
// picks it up. An exception becomes a warning and a false result; rows already done keep their new
// SQL.
bool TVmStressRepCalculations::buildQueries()
{
    TdmVelmorDbClient& db = client();
    TClientDataSet* tables = Output()->cdsReportTables;
    const TSummRepOpts& options = db.RunTimeOptions().CurrSummRepOptions();
    const bool borrower = VmDbConn()->CurrentRepType() == kStressCommercial;
    TClientDataSet* sortList = m_filterByRank
        ? (borrower ? db.RunTimeOptions().RTcdsRepOptCNI_NetRet() : db.RunTimeOptions().RTcdsRepOptFmNetRet())
        : nullptr;
    try {
        const SqlDialect dialect = SqlDialect::ForProgram(db.ProgramState());
        const ReportQuerySource source = ReportQuerySource::Of(*VmDbConn());
        for (tables->First(); !tables->Eof(); tables->Next()) {
            const QString sql = BuildFarmTableReportSql(
                dialect, source, tables->FieldByName(QStringLiteral("DbTableName"))->AsString(),
                options.iColumnCodeUsed, sortList, m_netList.get(), options.iMinimumID, options.iMaximumID,
                db.FCurrRepDataSource, db.FCnI_MarketOrCost, true, true, QString());
            tables->Edit();
            tables->FieldByName(QStringLiteral("DbTableSql"))->SetAsString(sql);
            tables->Post();
        }
    } catch (const Exception& e) {
        Output()->slWarnings << e.Message();
        return false;
    }
    return true;
}

// Opens each table that has SQL and returns the number of farm-years to walk. On failure some
// tables may be left open, so the caller runs closeTables() either way.
bool TVmStressRepCalculations::openTables(int& MainCount)
{
    TdmVelmorDbClient& db = client();
    TClientDataSet* tables = Output()->cdsReportTables;
    std::vector<int> counts;
    std::vector<TClientDataSet*> walked;
    MainCount = 0;
    for (tables->First(); !tables->Eof(); tables->Next()) {
        const QString sql = tables->FieldByName(QStringLiteral("DbTableSql"))->AsString();
        if (sql.isEmpty())
            continue;
        const int code = tables->FieldByName(QStringLiteral("DatasetCode"))->AsInteger();
        TClientDataSet* ds = db.ReportValues().GetReportDatasetByCode(code);
        if (!ds) {
            Output()->slWarnings << kNoTableHandle + QString::number(code);
            return false;
        }
        ds->Close();
        QString error;
        int count = 0;
        // A table that fails to open counts as 0 rows and stays in the walk. Beside two tables of
        // 5 rows the mean is then 3.33 instead of 5, and the run stops at the check below.
        if (OpenGenericCds(db.ProgramState(), ds, sql, &error))
            count = ds->RecordCount();
        else
            Output()->slWarnings << error;
        if (!severalRowsPerFarm(code)) {
            counts.push_back(count);
            walked.push_back(ds);
        }
    }
    if (counts.empty())
        return false;
    // Every table lists the same farm-years in the same order, or the
    // records would mix figures of different farms.
    double mean = 0;
    for (int c : counts)
        mean += c;
    mean /= double(counts.size());
    // If every count is zero there is nothing to compare: the call succeeds with no farms, and the
    // caller turns that into no report.
    const auto first = std::find_if(counts.begin(), counts.end(), [](int c) { return c != 0; });
    if (first != counts.end() && double(*first) != mean) {
        messages().error(LdTranslate(kFarmCountMismatch));
        return false;
    }
    for (TClientDataSet* ds : walked) {
        // Tables that failed to open are in this list too and have no rows to go to.
        if (ds->Active())
            ds->First();
    }
    MainCount = counts.front();
    // Handed over only on success, so loadRecords() never walks a list that was not checked.
    m_walked = walked;
    return true;
}

void TVmStressRepCalculations::closeTables()
{
    TClientDataSet* tables = Output()->cdsReportTables;
    for (tables->First(); !tables->Eof(); tables->Next()) {
        if (TClientDataSet* ds = client().ReportValues().GetReportDatasetByCode(
                tables->FieldByName(QStringLiteral("DatasetCode"))->AsInteger()))
            ds->Close();
    }
    m_walked.clear();
    // The cache holds pointers to fields of the datasets just closed, so it must not outlive them;
    // the next run looks them up again.
    m_sources.clear();
}

// Copies one base figure from the current row of its source table into the working record. The
// source tables must already stand on the right farm.
void TVmStressRepCalculations::setBaseValue(int Code, StressRecord& Record)
{
    TField* target = Record.Field(Code);
    if (!target)
        return;
    // The field lookup is done once per code and run. A code without a source is cached as null,
    // so the search is not repeated for every farm.
    auto it = m_sources.constFind(Code);
    if (it == m_sources.constEnd()) {
        TField* source = nullptr;
        if (const StressBaseSource* base = FindStressBaseSource(Code)) {
            TClientDataSet* ds = client().ReportValues().GetReportDatasetByCode(base->DatasetCode);
            if (ds && ds->Active())
                source = ds->FindField(QLatin1String(base->Column));
        }
        it = m_sources.insert(Code, source);
    }
    TField* source = it.value();
    // Codes 1 to 3 hold text, the others numbers. A missing source gives an empty string or 0, so
    // no field keeps an undefined value.
    if (Code >= 1 && Code <= 3)
        target->SetAsString(source ? source->AsString() : QString());
    else
        target->SetAsFloat(source ? source->AsFloat() : 0.0);
}

double TVmStressRepCalculations::GetStressValue(int HistoricCode, TDataSet* Record)
{
    // Uses the factors of the column computed last, so the same record can give different answers
    // before and after a recalculation.
    return ::GetStressValue(HistoricCode, StressRecord(Record), WorkingFactors);
}

void TVmStressRepCalculations::SetStressValue(int HistoricCode, TDataSet* Record, bool ProductionExpense)
{
    StressRecord record(Record);
    if (FindStressBaseSource(HistoricCode)) {
        setBaseValue(HistoricCode, record);
        return;
    }
    // Ratings belong to the detail view; they start at 0 until recalcFarmerRows() fills them in.
    if (HistoricCode == kDetailScoreOriginal || HistoricCode == kDetailScoreAdjusted) {
        if (TField* field = record.Field(HistoricCode))
            field->SetAsInteger(0);
        return;
    }
    if (!IsDerivedStressCode(HistoricCode)) {
        Output()->slWarnings << kUnableToSetValue + QString::number(HistoricCode);
        return;
    }
    const std::optional<double> value =
        DerivedStressValue(HistoricCode, record, WorkingFactors, ProductionExpense, client().FCnI_MarketOrCost);
    if (TField* field = record.Field(HistoricCode); field && value)
        field->SetAsFloat(*value);
}

// Goes through the codes in definition order and stores each at once, since later ones may read
// earlier ones. The record must be open for editing. A code without a value keeps its old one,
// which is how the production expense survives a recalculation.
void TVmStressRepCalculations::setDerivedCodes(StressRecord& Record, bool ProductionExpense)
{
    const int method = client().FCnI_MarketOrCost;
    for (int code : m_derivedCodes) {
        const std::optional<double> value = DerivedStressValue(code, Record, WorkingFactors, ProductionExpense, method);
        if (!value)
            continue;
        if (TField* field = Record.Field(code))
            field->SetAsFloat(*value);
    }
}

// Walks all source tables in step, one row per farm-year, and keeps a working record for each farm
// that passes the filter. Base figures are summed into the average record on the way, and
// finishAverage() divides them.
void TVmStressRepCalculations::loadRecords(int MainCount, bool Borrower)
{
    TdmVmStressRepOutput& out = *Output();
    TClientDataSet* farms = out.cdsFarmerData;
    TClientDataSet* average = out.cdsAvgReportResults;
    // Each code once: a code defined twice is still one figure of the farm.
    std::vector<int> baseCodes;
    QSet<int> seen;
    for (int c : definitionCodes(out.cdsFarmerDef, [](int c) { return c > 0 && c < kFirstDerivedCode; })) {
        if (!seen.contains(c)) {
            seen.insert(c);
            baseCodes.push_back(c);
        }
    }
    StressRecord avg(average);
    average->Append();
    // Starts the sums at 0, since an untouched field would be null. The row is then posted and
    // reopened, and stays in edit mode through the whole loop until finishAverage() posts it.
    for (int c : definitionCodes(out.cdsFarmerDef, [](int c) { return c > kLastIdentityCode; })) {
        if (TField* field = avg.Field(c))
            field->SetAsFloat(0);
    }
    average->Post();
    average->Edit();

    TClientDataSet* cni = client().ReportValues().RepCdsC_N_I_Info();
    TField* valuation = Borrower && cni->Active() ? cni->FindField(QStringLiteral("RatioValutationMethod")) : nullptr;
    const int reportMethod = client().FCnI_MarketOrCost;
    StressRecord record(farms);
    for (int j = 1; j <= MainCount; ++j) {
        // Between two farms the working records are whole: a cancel may
        // end the run here.
        LongRun::Yield();
        // j counts every farm-year, also those left out, because the rank refers to the full list.
        // With MainCount 50, farm 10 stands at 20.5, rounded to 20.
        const bool passes = !m_filterByRank || ValueInCriteriaRows(rankPosition(j, MainCount), m_netList.get());
        if (passes) {
            farms->Append();
            farms->Fields()[0]->SetAsString(NewSequentialGuid());
            for (int c : baseCodes) {
                setBaseValue(c, record);
                // Identity fields are not amounts and do not go into the average.
                if (c > kLastIdentityCode) {
                    if (TField* sum = avg.Field(c))
                        sum->SetAsFloat(sum->AsFloat() + record.F(c));
                }
            }
            // Must follow the base figures of the same farm, which it reads; true makes it derive
            // the production expense as well.
            setDerivedCodes(record, true);
            if (Borrower) {
                // Stored ratios computed under the other valuation method are
                // replaced by the recomputed ones.
                const int own = valuation ? valuation->AsInteger() : reportMethod;
                for (int c : m_derivedCodes) {
                    if (c < StressCode::FirstBorrowerRatio || own == reportMethod)
                        continue;
                    TField* stored = record.Field(c - kNewValueOffset);
                    if (stored && stored->AsFloat() != record.F(c))
                        stored->SetAsFloat(record.F(c));
                }
            } else {
                // The farm's stored values of these three ratios are replaced by the recomputed
                // ones, so a comparison without shocks shows no difference for them.
                for (int c : {StressCode::RateOfRetOnFarmAssetsMkt, StressCode::RateOfRetOnFarmEquityMkt,
                              StressCode::MktNwChangePct}) {
                    if (TField* stored = record.Field(c))
                        stored->SetAsFloat(record.F(c + kNewValueOffset));
                }
            }
            farms->Post();
        }
        // Runs for skipped farms as well. If only passing farms moved the tables on, the next
        // record would be filled from the wrong row.
        for (TClientDataSet* ds : m_walked)
            ds->Next();
    }
    finishAverage(farms->RecordCount());
}

// Turns the sums into averages and derives the ratios from them. With assets of 100 and 400
// against liabilities of 100 and 200, the average ratio is 250 / 150 = 1.67, not the 1.5 that
// averaging the two ratios would give.
void TVmStressRepCalculations::finishAverage(int Count)
{
    TdmVmStressRepOutput& out = *Output();
    TClientDataSet* average = out.cdsAvgReportResults;
    StressRecord avg(average);
    // Without farms the row keeps its zeros and nothing is divided.
    if (Count > 0) {
        QSet<int> divided;
        for (int c :
             definitionCodes(out.cdsFarmerDef, [](int c) { return c > kLastIdentityCode && c < kFirstDerivedCode; })) {
            TField* field = avg.Field(c);
            // A code defined twice must be divided once: a sum of 300 over 3 farms is 100, and a
            // second pass would make it 33.3.
            if (!field || divided.contains(c))
                continue;
            divided.insert(c);
            field->SetAsFloat(field->AsFloat() / Count);
        }
        setDerivedCodes(avg, true);
    }
    average->Post();
}

bool TVmStressRepCalculations::loadLocal(bool Borrower)
{
    // Farms are loaded with neutral factors; shocks come in only through CalcReportColumns() and
    // ReCalcFarmData().
    WorkingFactors = TStressFactors();
    TdmVmStressRepOutput& out = *Output();
    m_derivedCodes = definitionCodes(out.cdsFarmerDef, [](int c) { return c > kFirstDerivedCode; });
    // Comes before buildQueries(), which needs both the filter and the ranking column it sets.
    prepareNetReturnList(Borrower);
    int count = 0;
    const bool loaded = buildQueries() && openTables(count);
    if (loaded)
        loadRecords(count, Borrower);
    // Also needed after a failed load, when some tables may be open. The working records hold
    // their own copies by now.
    closeTables();
    CalcReportColumns();
    m_netList.reset();
    // A selection that could not be read, or that holds no farm, gives no
    // report: its columns would be figures of nobody.
    return loaded && out.cdsFarmerData->RecordCount() > 0;
}

// The remote call fills the farm records itself, so there are no tables to walk or close here.
// Only the average record is built locally, from the records received.
bool TVmStressRepCalculations::loadRemote(bool Borrower)
{
    WorkingFactors = TStressFactors();
    TdmVmStressRepOutput& out = *Output();
    TdmVelmorDbClient& db = client();
    m_derivedCodes = definitionCodes(out.cdsFarmerDef, [](int c) { return c > kFirstDerivedCode; });
    prepareNetReturnList(Borrower);
    bool loaded = buildQueries();
    if (loaded) {
        QString error;
        loaded =
            db.RemoteReports().GetQvnStressReportData(m_filterByRank, Borrower, db.FCnI_MarketOrCost, m_netList.get(),
                                                      out.cdsReportTables, out.cdsFarmerDef, out.cdsFarmerData, &error);
        if (!loaded && !error.isEmpty())
            out.slWarnings << error;
    }
    TClientDataSet* farms = out.cdsFarmerData;
    if (farms->RecordCount() > 0) {
        TClientDataSet* average = out.cdsAvgReportResults;
        StressRecord avg(average);
        StressRecord record(farms);
        const std::vector<int> summed =
            definitionCodes(out.cdsFarmerDef, [](int c) { return c > kLastIdentityCode && c < kFirstDerivedCode; });
        average->Append();
        for (int c : definitionCodes(out.cdsFarmerDef, [](int c) { return c > kLastIdentityCode; })) {
            if (TField* field = avg.Field(c))
                field->SetAsFloat(0);
        }
        QSet<int> seen;
        // Goes through all farms once per code. A repeated code is skipped, as its sum would only
        // be computed again.
        for (int c : summed) {
            TField* field = avg.Field(c);
            if (!field || seen.contains(c))
                continue;
            seen.insert(c);
            double sum = 0;
            for (farms->First(); !farms->Eof(); farms->Next()) {
                sum += record.F(c);
                LongRun::Yield();
            }
            field->SetAsFloat(sum);
        }
        finishAverage(farms->RecordCount());
    }
    CalcReportColumns();
    m_netList.reset();
    return loaded && farms->RecordCount() > 0;
}

// Recomputes the derived figures of the average record under the current factors. False keeps the
// production expense at its loaded value, so a shock to income does not change it.
void TVmStressRepCalculations::recalcAverageRow()
{
    TClientDataSet* average = Output()->cdsAvgReportResults;
    if (!average->Active() || average->IsEmpty())
        return;
    average->First();
    average->Edit();
    StressRecord avg(average);
    setDerivedCodes(avg, false);
    average->Post();
}

// Writes one report column, which is the current row of the report data; each definition row names
// the field to fill. The caller sets the factors and moves to the row first.
void TVmStressRepCalculations::fillReportColumn()
{
    TdmVmStressRepOutput& out = *Output();
    TClientDataSet* def = out.cdsReportDef;
    TClientDataSet* data = out.cdsReportData;
    TClientDataSet* average = out.cdsAvgReportResults;
    const bool hasAverage = average->Active() && !average->IsEmpty();
    StressRecord avg(average);
    data->Edit();
    for (def->First(); !def->Eof(); def->Next()) {
        // A negative summary type marks a definition row that takes no figure.
        if (def->FieldByName(QStringLiteral("SummaryType"))->AsInteger() < 0)
            continue;
        TField* field = data->FindField(def->FieldByName(QStringLiteral("DBFieldName"))->AsString());
        if (!field)
            continue;
        // The definition holds the code of the stored ratio; the offset leads to its recomputed
        // counterpart, the one that responds to shocks.
        const int code = def->FieldByName(kCode)->AsInteger() + kNewValueOffset;
        field->SetAsFloat(hasAverage ? ::GetStressValue(code, avg, WorkingFactors) : 0.0);
    }
    data->Post();
}

// Fills the report rows in a fixed order: no shock, then each checked shock in list order, then
// the combination. The rows must already exist in that same order, because they are reached only
// by First() and Next().
void TVmStressRepCalculations::CalcReportColumns()
{
    TdmVmStressRepOutput& out = *Output();
    TdmVelmorDbClient& db = client();
    if (m_derivedCodes.empty())
        m_derivedCodes = definitionCodes(out.cdsFarmerDef, [](int c) { return c > kFirstDerivedCode; });
    CombinedFactors = TStressFactors();
    WorkingFactors = TStressFactors();
    recalcAverageRow();
    TClientDataSet* data = out.cdsReportData;
    if (!data->Active() || data->IsEmpty())
        return;
    data->First();
    fillReportColumn();

    TClientDataSet* shocks = db.RunTimeOptions().RTcdsRepOptStressRepCol();
    db.RunTimeOptions().FilterRTcdsRepOptStressRepColCds(db.FCurrRepDataSource);
    int combined = 0;
    for (shocks->First(); !shocks->Eof(); shocks->Next()) {
        const int type = shocks->FieldByName(QStringLiteral("ColumnTypeCode"))->AsInteger();
        const int percent = shocks->FieldByName(QStringLiteral("PercentChange"))->AsInteger();
        // Combine and Checked are independent: a shock can enter the combination without having a
        // column of its own.
        if (shocks->FieldByName(QStringLiteral("Combine"))->AsBoolean()) {
            ++combined;
            ApplyShockFactor(CombinedFactors, type, percent);
        }
        if (shocks->FieldByName(QStringLiteral("Checked"))->AsBoolean()) {
            // Reset for each column, so that it shows its own shock and not the sum of those
            // before it.
            WorkingFactors = TStressFactors();
            ApplyShockFactor(WorkingFactors, type, percent);
            recalcAverageRow();
            data->Next();
            fillReportColumn();
        }
    }
    // One combined shock alone would only repeat its own column, so the combination needs at least
    // two.
    if (combined > 1) {
        WorkingFactors = CombinedFactors;
        recalcAverageRow();
        data->Next();
        fillReportColumn();
    }
}

// Recomputes every farm for one ratio under the current factors and fills in the change and both
// ratings. The stored ratio is the original and the one at the offset the adjusted figure: 40
// against 50 gives (50 - 40) / 40 x 100 = 25 percent.
void TVmStressRepCalculations::recalcFarmerRows(int iFieldCode, bool& ScoreExists)
{
    TClientDataSet* farms = Output()->cdsFarmerData;
    StressRecord record(farms);
    for (farms->First(); !farms->Eof(); farms->Next()) {
        farms->Edit();
        setDerivedCodes(record, false);
        const double stored = record.F(iFieldCode);
        const double adjusted = record.F(iFieldCode + kNewValueOffset);
        if (TField* change = record.Field(kDetailPercentChange))
            change->SetAsFloat(SafeDivide(adjusted - stored, stored) * 100);
        const int original = LookUpRedGreenValue(iFieldCode, stored);
        if (TField* score = record.Field(kDetailScoreOriginal))
            score->SetAsInteger(original);
        if (TField* score = record.Field(kDetailScoreAdjusted))
            score->SetAsInteger(LookUpRedGreenValue(iFieldCode, adjusted));
        // One rated farm is enough; the flag is only ever raised here, and the caller clears it
        // first.
        ScoreExists = ScoreExists || original != kRatingNone;
        farms->Post();
    }
}

void TVmStressRepCalculations::ReCalcFarmData(const QString& sColumn, int iFieldCode, bool& ScoreExists)
{
    TdmVelmorDbClient& db = client();
    TClientDataSet* farms = Output()->cdsFarmerData;
    // An active sort order could move a record while its sort field is being edited, and the walk
    // would then skip or repeat farms.
    farms->SetIndexFieldNames(QString());
    farms->DisableControls();
    // Turns the controls back on at each of the returns below, and also if an exception passes
    // through.
    auto enable = qScopeGuard([farms] { farms->EnableControls(); });
    ScoreExists = false;
    if (m_derivedCodes.empty())
        m_derivedCodes = definitionCodes(Output()->cdsFarmerDef, [](int c) { return c > kFirstDerivedCode; });
    // The combined column has no row in the shock list; its factors are those CalcReportColumns()
    // collected.
    if (sColumn == QString::number(kCombinedColumnCode)) {
        WorkingFactors = CombinedFactors;
        recalcFarmerRows(iFieldCode, ScoreExists);
        return;
    }
    // A neutral pass first, so that a column with no matching shock does not keep the figures of
    // the column shown before.
    WorkingFactors = TStressFactors();
    recalcFarmerRows(iFieldCode, ScoreExists);
    TClientDataSet* shocks = db.RunTimeOptions().RTcdsRepOptStressRepCol();
    for (shocks->First(); !shocks->Eof(); shocks->Next()) {
        if (QString::number(shocks->FieldByName(QStringLiteral("ColumnTypeCode"))->AsInteger()) != sColumn)
            continue;
        // Only the column's own shock: a column without one (the average)
        // keeps the neutral figures.
        ApplyShockFactor(WorkingFactors, shocks->FieldByName(QStringLiteral("ColumnTypeCode"))->AsInteger(),
                         shocks->FieldByName(QStringLiteral("PercentChange"))->AsInteger());
        recalcFarmerRows(iFieldCode, ScoreExists);
        return;
    }
}

int TVmStressRepCalculations::LookUpRedGreenValue(int iVariableCode, double dValue)
{
    // Ranges are listed under the code of the stored ratio, so a recomputed code is brought back
    // to it and both are rated by the same limits.
    const int code = iVariableCode > kNewValueOffset ? iVariableCode - kNewValueOffset : iVariableCode;
    TClientDataSet* ranges = VmDbConn()->MasterSetupTables()->cdsScorecardRanges;
    if (!ranges || !ranges->Active() || !ranges->Locate(kCode, code))
        return kRatingNone;
    const double green = ranges->FieldByName(QStringLiteral("GreenLimit"))->AsFloat();
    const double red = ranges->FieldByName(QStringLiteral("RedLimit"))->AsFloat();
    // A limit of 0 counts as not set, and a missing value gets no rating instead of a poor one.
    if (green == 0 || red == 0 || dValue == kStressMissingValue)
        return kRatingNone;
    // Higher is better here. With green 1.5 and red 1.0, a value of 1.6 is strong, 1.5 and 1.0 are
    // both caution, and 0.9 is vulnerable.
    if (ranges->FieldByName(QStringLiteral("IsIncreasing"))->AsBoolean()) {
        if (dValue > green)
            return kRatingStrong;
        return dValue >= red ? kRatingCaution : kRatingVulnerable;
    }
    // Lower is better here, with both limits again counting as caution: with green 30 and red 60,
    // 25 is strong, 30 to 60 caution, and 61 vulnerable.
    if (dValue < green)
        return kRatingStrong;
    return dValue <= red ? kRatingCaution : kRatingVulnerable;
}
