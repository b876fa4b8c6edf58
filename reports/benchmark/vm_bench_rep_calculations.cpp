/*
 * Runs the benchmark report's calculation and fills the output's thermometer lines. DoCalculations
 * picks the kind by report type; the whole-farm kind builds a farm selection, joins the measures'
 * columns to it, reads all rows into memory and feeds them measure by measure to a ThermoPipeline.
 * The outcome travels through shared members: m_done, m_notEnoughData, m_error and m_skippedRows,
 * which DoCalculations resets first and turns into messages last. The queries share one dataset,
 * the client's cdsGeneric, so each result must be used up before the next query opens.
 */
#include "reports/benchmark/vm_bench_rep_calculations.h"

#include <QScopeGuard>
#include <QSet>

#include "core/orsel_cds_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/criteria_tests.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reporting/sql/percentile_values.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_control_options.h"
#include "reports/benchmark/bench_row_values.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/thermo_pipeline.h"

namespace {

// Type 29: group values replaced by ratios of group totals,
// (T(num1) + T(num2)) / T(den) x factor.
struct RatioLine
{
    // Line code whose group value is replaced. The num and den fields are line codes too, and a
    // num2 of 0 means there is no second numerator.
    int line;
    int num1;
    int num2;
    int den;
    double factor;
};
// The order of the entries doesn't matter: the ratios read group totals and write group values, so
// no entry sees another's result.
constexpr RatioLine kRatioLines[] = {
    {1702, 21110, 0, 21130, 1.0},   {1717, 1011, 0, 1012, 100.0},   {1719, 1013, 0, 1014, 100.0},
    {1721, 1011, 0, 1015, 100.0},   {1729, 1015, 0, 1012, 100.0},   {1731, 29000, 29080, 29010, 100.0},
    {1734, 29140, 0, 29010, 100.0}, {20520, 1704, 0, 29010, 100.0}, {22590, 21502, 0, 21507, 100.0},
    {22720, 20540, 0, 29190, 1.0},  {29540, 29530, 0, 29520, 1.0},  {29610, 29640, 0, 29630, 1.0},
};

// Measures whose code marks them as something the whole farm does not read.
bool isSpecialWholeFarmCode(int code)
{
    return code == BenchCode::AllRepairs || code == BenchCode::RepairsDirect || code == BenchCode::RepairsOverhead;
}

QString joinTables(const QStringList& tables)
{
    return tables.join(QStringLiteral(", "));
}

// The processed measures' tables, each once, in order of first use.
QStringList measureTables(const TThermoVarList& measures)
{
    QStringList tables;
    for (const auto& m : measures) {
        if (TVmBenchRepCalculations::WholeFarmProcesses(*m) && !tables.contains(m->sTableName, Qt::CaseInsensitive))
            tables << m->sTableName;
    }
    return tables;
}

} // namespace

TVmBenchRepCalculations::TVmBenchRepCalculations(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput)
    : TVmCustomCalculations(VmDbConn, dmOutput)
{ }

TVmBenchRepCalculations::~TVmBenchRepCalculations() = default;

TdmVmBenchRepOutput& TVmBenchRepCalculations::BenchOutput() const
{
    // The cast also gives null for a null output, so a missing output object ends in the same
    // exception as one of another class.
    auto* output = dynamic_cast<TdmVmBenchRepOutput*>(TVmCustomCalculations::Output());
    if (!output)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return *output;
}

TdmVelmorDbClient& TVmBenchRepCalculations::Client() const
{
    TdmVelmorDbClient* client = VmDbConn() ? VmDbConn()->VelmorFileTables() : nullptr;
    if (!client)
        throw Exception(QStringLiteral("No ranking database is open for this report."));
    return *client;
}

bool TVmBenchRepCalculations::DoCalculations()
{
    bool result = TVmCustomCalculations::DoCalculations();
    // Reset even when the inherited step has refused, so that no state of an earlier run remains.
    // Data counts as insufficient until a measure has been finished.
    m_done = false;
    m_notEnoughData = true;
    m_skippedRows = 0;
    m_error.clear();
    if (!result)
        return false;
    TdmVelmorDbClient& client = Client();
    MessageSink& messages = client.ProgramState().Messages();
    try {
        switch (VmDbConn()->CurrentRepType()) {
        case BenchCode::BalanceSheet:
            result = BSCalculations();
            break;
        case BenchCode::WholeFarm:
        case BenchCode::WholeFarmDefinition:
            result = WholeFarmCalculations(client.ProgramState().StartedFromLdplus());
            break;
        case BenchCode::Crop:
            result = CropCalculations();
            break;
        case BenchCode::Livestock:
            result = LvstCalculations();
            break;
        default:
            result = false;
            break;
        }
    } catch (const Exception& e) {
        // The exception becomes m_error, so a thrown failure and a query that reported its error
        // are shown by the same message below.
        m_error = e.Message();
        result = false;
    }
    NoteSkippedRows();
    if (!m_error.isEmpty()) {
        // A failing query is an error, not a lack of data.
        messages.error(LdTranslate(kBenchQueryFailed).arg(m_error));
        return false;
    }
    // A calculation that went through can still have too few enterprises for a report. This must
    // come before the next test, which turns the flag into the message and the false result.
    if (m_done && !m_notEnoughData &&
        BenchOutput().ThermoReportData()->iTotalEnterprises < BenchCode::MinimumGroupForReport)
        m_notEnoughData = true;
    if (result && m_done && m_notEnoughData) {
        result = false;
        // While several reports are being created the message is held back, but the result is
        // false all the same.
        if (!VmDbConn()->CreatingMultiReps())
            messages.information(LdTranslate(kBenchNotEnoughData));
    }
    return result;
}

bool TVmBenchRepCalculations::BSCalculations()
{
    Client().ProgramState().Messages().information(kBenchBalanceSheetNotBuilt);
    return false;
}

// After an early exit this is true just for an empty query, which sets both flags. DoCalculations
// then reaches its not-enough-data branch. A failed query leaves m_done false and is reported
// through m_error instead.
bool TVmBenchRepCalculations::KindResult(bool reachedEnd) const
{
    return reachedEnd ? m_done : (m_done && m_notEnoughData);
}

// Returns true only with rows to read. False has two meanings: a failure, with m_error filled, or
// an empty result, with empty and m_done set. Callers pass both on through KindResult(false).
bool TVmBenchRepCalculations::OpenRows(const QString& sql, bool& empty)
{
    TdmVelmorDbClient& client = Client();
    empty = false;
    QString error;
    if (!OpenGenericCds(client.ProgramState(), client.cdsGeneric, sql, &error)) {
        m_error = error;
        return false;
    }
    if (!client.cdsGeneric->Active() || client.cdsGeneric->IsEmpty()) {
        empty = true;
        m_done = true;
        m_notEnoughData = true;
        return false;
    }
    return true;
}

// The first record stands for no restriction: when it is checked, or there are no records, the
// result is null and no group filter applies. Otherwise the checked records after it are copied.
// With the second and fourth records checked, the copy holds those two. The caller owns the copy.
std::unique_ptr<TClientDataSet> TVmBenchRepCalculations::CheckedGroups(TClientDataSet* Groups, bool& reverse) const
{
    reverse = false;
    if (!Groups || !Groups->Active() || Groups->IsEmpty())
        return nullptr;
    Groups->First();
    if (Groups->FieldByName(QStringLiteral("Checked"))->AsBoolean())
        return nullptr;
    // SortReverse may be absent from the dataset; the order then stays ascending.
    if (TField* sortReverse = Groups->FindField(QStringLiteral("SortReverse")))
        reverse = sortReverse->AsBoolean();
    auto copy = std::make_unique<TClientDataSet>(QStringLiteral("cdsNetGroups"));
    CopyFieldDefs(Groups, copy.get(), true);
    for (Groups->Next(); !Groups->Eof(); Groups->Next()) {
        if (Groups->FieldByName(QStringLiteral("Checked"))->AsBoolean())
            CopyCurrentRecord(Groups, copy.get(), QString(), 0);
    }
    Groups->First();
    return copy;
}

// Needs the ranking query sorted by column, since percentiles are positions in that order. It
// edits the groups in place, which is why it is given the copy from CheckedGroups and not the
// user's options.
bool TVmBenchRepCalculations::ConvertNetGroups(const QString& rankingSql, const QString& column, TClientDataSet* groups)
{
    bool empty = false;
    if (!OpenRows(rankingSql, empty))
        return false;
    if (TField* useRecPos = groups->FindField(QStringLiteral("UseRecPos"))) {
        for (groups->First(); !groups->Eof(); groups->Next()) {
            groups->Edit();
            useRecPos->SetAsBoolean(false);
            groups->Post();
        }
    }
    ConvertPercentilesToValues(Client().cdsGeneric, column, groups);
    // Frees the shared dataset for the statement that reads the measures.
    Client().cdsGeneric->Close();
    return true;
}

void TVmBenchRepCalculations::NoteSkippedRows()
{
    if (m_skippedRows > 0)
        BenchOutput().slWarnings << kBenchRowsSkipped.arg(m_skippedRows);
}

// This one test decides the tables joined, the columns selected, the column count and the measures
// read back. They must agree, or values would be taken from a neighbouring measure's column.
bool TVmBenchRepCalculations::WholeFarmProcesses(const TThermoVarRec& measure)
{
    return measure.iHistoricCode > 0 && !isSpecialWholeFarmCode(measure.iHistoricCode);
}

// The farm selection is left-joined to the measures, so a farm without a measure row keeps its
// row, with nulls. Among themselves the measure tables are joined strictly: a farm missing from
// one of them has no values from the others either. The measure columns come last, in list order,
// as ReadWholeFarmMeasures expects.
QString TVmBenchRepCalculations::WholeFarmRemoteSql(const QString& farmSelect, const TThermoVarList& measures)
{
    const QStringList tables = measureTables(measures);
    if (tables.isEmpty())
        return farmSelect;
    QString query = QStringLiteral("SELECT ") + tables.first() + QStringLiteral(".HdbMainDataId AS RepVarMainDataId");
    for (const auto& m : measures) {
        if (WholeFarmProcesses(*m))
            query += QStringLiteral(", ") + m->sTableAndVariable;
    }
    query += QStringLiteral(" FROM ") + joinTables(tables);
    if (tables.size() > 1) {
        QStringList joins;
        // Each further table is tied to the first. Three tables T1, T2 and T3 give (T1 = T2) AND
        // (T1 = T3) on HdbMainDataId.
        for (int t = 1; t < tables.size(); ++t)
            joins << QStringLiteral("(") + tables.first() + QStringLiteral(".HdbMainDataId = ") + tables[t] +
                    QStringLiteral(".HdbMainDataId)");
        query += QStringLiteral(" WHERE ") + joins.join(QStringLiteral(" AND "));
    }
    return QStringLiteral("select A.*, ReportVars.* from (") + farmSelect + QStringLiteral(") A left join (") + query +
        QStringLiteral(") ReportVars on A.HdbMainDataId = ReportVars.RepVarMainDataId order by "
                       "ReportVars.RepVarMainDataId");
}

// Here the view is joined to every measure table by equality, so a farm missing from one table
// drops out of the result altogether. As in the remote statement, the farm columns come first and
// the measures last.
QString TVmBenchRepCalculations::WholeFarmLocalSql(const QString& view, const TThermoVarList& measures)
{
    const QStringList tables = measureTables(measures);
    QString sql = QStringLiteral("SELECT ") + view + QStringLiteral(".*");
    for (const auto& m : measures) {
        if (WholeFarmProcesses(*m))
            sql += QStringLiteral(", ") + m->sTableAndVariable;
    }
    sql += QStringLiteral(" FROM ") + view;
    for (const QString& table : tables)
        sql += QStringLiteral(", ") + table;
    if (!tables.isEmpty()) {
        QStringList joins;
        for (const QString& table : tables)
            joins << QStringLiteral("(") + view + QStringLiteral(".HdbMainDataId = ") + table +
                    QStringLiteral(".HdbMainDataId)");
        sql += QStringLiteral(" WHERE ") + joins.join(QStringLiteral(" AND "));
    }
    return sql + QStringLiteral(" ORDER BY ") + view + QStringLiteral(".HdbMainDataId");
}

bool TVmBenchRepCalculations::WholeFarmCalculations(bool remote)
{
    TdmVelmorDbClient& client = Client();
    const RankingDbProgramState& state = client.ProgramState();
    const TRankRepOpts& options = client.RunTimeOptions().CurrRankRepOptions();
    const TSummRepOpts& summary = client.RunTimeOptions().CurrSummRepOptions();
    static const TThermoVarList kNoMeasures;
    const TThermoVarList& measures = options.tlThermoVarList ? *options.tlThermoVarList : kNoMeasures;
    const int reportType = VmDbConn()->CurrentRepType();
    TdmVmBenchRepOutput& output = BenchOutput();
    TDataForThermoGrid& lines = *output.ThermoReportData();
    ThermoPipeline pipeline(*output.GridReportData(), lines, reportType,
                            BenchControlOptions::Read(&client).ShowMedianNotAverage);
    // Made before any query, because FinishMeasure fills existing lines by number.
    pipeline.MakeLines(measures);
    lines.iTotalEnterprises = 0;

    bool reverse = false;
    std::unique_ptr<TClientDataSet> groups = CheckedGroups(client.RunTimeOptions().RTcdsRepOptFmNetRet(), reverse);
    int criteriaCount = 0;
    bool hasCriteria = false;
    const QString farmSelect =
        BuildBenchFarmSelectSql(SqlDialect::ForProgram(state), ReportQuerySource::Of(*VmDbConn()),
                                QStringLiteral("FM_Genin"), groups.get(), summary.iMinimumID, summary.iMaximumID,
                                client.FCurrRepDataSource, state.ThisIsVelmor(), criteriaCount, hasCriteria);
    const QString netOrder =
        reverse ? QStringLiteral(" order by TheNetIncItem desc") : QStringLiteral(" order by TheNetIncItem");

    QString view;
    // Drops the view on every way out, early returns and exceptions included. The name is stored
    // in view only once the view exists, so a failed creation drops nothing.
    auto dropView = qScopeGuard([&] {
        if (!view.isEmpty())
            client.Views().DropView(view);
    });
    QString statement;
    if (remote) {
        // The percentile groups must be turned into values before the main statement is opened,
        // both because the row filter needs the values and because the two queries use the same
        // dataset.
        if (groups && !ConvertNetGroups(farmSelect + netOrder, QStringLiteral("TheNetIncItem"), groups.get()))
            return KindResult(false);
        statement = WholeFarmRemoteSql(farmSelect, measures);
    } else {
        const QString name = QStringLiteral("FM_IdNet") + ReportViewSuffix(state.RepControlData());
        QString error;
        if (!client.Views().CreateView(name, farmSelect, &error)) {
            m_error = error;
            return false;
        }
        view = name;
        if (groups &&
            !ConvertNetGroups(QStringLiteral("select * from ") + view + netOrder, QStringLiteral("TheNetIncItem"),
                              groups.get()))
            return KindResult(false);
        statement = WholeFarmLocalSql(view, measures);
    }
    bool empty = false;
    if (!OpenRows(statement, empty))
        return KindResult(false);

    ReadWholeFarmMeasures(pipeline, measures, groups.get());
    client.cdsGeneric->Close();
    // Must run before the small lines are deleted: a line below the minimum may still supply a
    // total that a ratio needs.
    if (reportType == BenchCode::WholeFarmDefinition)
        ApplyWholeFarmRatios();
    pipeline.DeleteLinesBelow(state.RepControlData().iMinimumFarms);
    if (lines.iTotalLines() == 0)
        m_notEnoughData = true;
    m_done = true;
    lines.sEnterpriseDesc = VmDbConn()->CurrentRepName();
    lines.sOneLineOptsDesc = WholeFarmOptionText();
    return KindResult(true);
}

void TVmBenchRepCalculations::ReadWholeFarmMeasures(ThermoPipeline& pipeline, const TThermoVarList& measures,
                                                    TClientDataSet* groups)
{
    TClientDataSet* rows = Client().cdsGeneric;
    const int rowCount = rows->RecordCount();
    int processed = 0;
    for (const auto& m : measures)
        processed += WholeFarmProcesses(*m) ? 1 : 0;
    // Found by counting back from the end, so the number of farm columns may change freely. With
    // 20 fields and 6 processed measures, the measures lie in columns 14 to 19.
    const int firstMeasureColumn = rows->FieldCount() - processed;
    // Both statements begin with the farm selection's columns, so these fixed positions hold for
    // either. They depend on the column order of that selection.
    constexpr int kKeyColumn = 0;
    constexpr int kNetColumn = 2;

    // Which rows the net-return groups let through, decided once.
    QSet<int> unreadable;
    const std::vector<bool> passes = BenchRowsInGroups(rows, rowCount, kNetColumn, groups, unreadable);

    // The farm-years' rows, made once for every measure, and their measure
    // values, read a row at a time (where they lie together) for the
    // passes by measure.
    struct Read
    {
        double value = 0.0;
        BenchReadResult result = BenchReadResult::NoValue;
    };
    const size_t width = size_t(processed);
    std::vector<TFarmInfoRec> farms(static_cast<size_t>(rowCount));
    // Stored row after row: measure m of row r is at r * width + m. With 6 measures, measure 3 of
    // row 2 is at 15. Rows the groups reject keep the default NoValue.
    std::vector<Read> reads(size_t(rowCount) * width);
    for (int r = 0; r < rowCount; ++r) {
        if (!passes[size_t(r)])
            continue;
        TFarmInfoRec& info = farms[size_t(r)];
        info.sHdbMainDataId = rows->RowValue(r, kKeyColumn).toString();
        // A whole-farm row has no enterprise of its own, so the farm's key serves for both.
        info.sEnterpriseGuid = info.sHdbMainDataId;
        info.rSizeDivisor = 1.0;
        info.rCOPDivisor = 1.0;
        for (size_t m = 0; m < width; ++m) {
            Read& read = reads[size_t(r) * width + m];
            read.result = BenchRowDouble(rows, r, firstMeasureColumn + int(m), read.value);
        }
    }
    TDataForThermoGrid& lines = *BenchOutput().ThermoReportData();
    size_t column = 0;
    for (int k = 0; k < int(measures.size()); ++k) {
        const TThermoVarRec& measure = *measures[size_t(k)];
        if (!WholeFarmProcesses(measure))
            continue;
        pipeline.BeginMeasure(measure, measure.iHistoricCode, rowCount);
        HighlightedFarmValue farm;
        for (int r = 0; r < rowCount; ++r) {
            if (!passes[size_t(r)])
                continue;
            const TFarmInfoRec& info = farms[size_t(r)];
            const QString& key = info.sHdbMainDataId;
            double value = reads[size_t(r) * width + column].value;
            const BenchReadResult read = reads[size_t(r) * width + column].result;
            if (read == BenchReadResult::NoValue)
                continue;
            if (read == BenchReadResult::Unreadable || key.isEmpty()) {
                // A set of row numbers, so a row that is unreadable in several measures counts as
                // one skipped row.
                unreadable.insert(r);
                continue;
            }
            // Zero is left out of the group for this type and lowers neither average nor count.
            // Percent values are stored as fractions, so 0.25 becomes 25. For a type not handled
            // here no row is added.
            if (measure.iVariableType == BenchCode::ValueNonZero) {
                if (value == 0.0)
                    continue;
            } else if (measure.iVariableType == BenchCode::ValuePercent) {
                value *= 100.0;
            } else if (measure.iVariableType != BenchCode::ValueAsIs) {
                continue;
            }
            pipeline.AddRow(info, value);
            if (pipeline.IsHighlighted(key)) {
                farm.met = true;
                // The weight stays 0 because whole-farm values are not weighted. For that reason
                // FinishMeasure is given farm.sum; value() would return 0 for a zero weight.
                farm.add(value, 0.0);
            }
        }
        lines.iTotalEnterprises = pipeline.RowCount();
        pipeline.FinishMeasure(k + 1, farm.sum, farm.met);
        m_notEnoughData = false;
        ++column;
    }
    m_skippedRows += int(unreadable.size());
}

void TVmBenchRepCalculations::ApplyWholeFarmRatios()
{
    TDataForThermoGrid& lines = *BenchOutput().ThermoReportData();
    // Gives 0 for code 0 and for a code without a line, so an absent numerator adds nothing and an
    // absent divisor leads to the value 0. If several lines carry the code, the last one counts.
    const auto total = [&](int code) {
        double t = 0.0;
        for (int n = 1; n <= lines.iTotalLines(); ++n) {
            if (code != 0 && lines.Line(n)->iLineCode == code)
                t = lines.Line(n)->dGroupTotal;
        }
        return t;
    };
    for (const RatioLine& ratio : kRatioLines) {
        const double divisor = total(ratio.den);
        const double value = divisor == 0.0 ? 0.0 : (total(ratio.num1) + total(ratio.num2)) / divisor * ratio.factor;
        for (int n = 1; n <= lines.iTotalLines(); ++n) {
            if (lines.Line(n)->iLineCode == ratio.line)
                lines.Line(n)->dGroupValue = value;
        }
    }
}

// The year, followed by the filtered note as soon as one criterion is in use. The note doesn't say
// which criterion it was.
QString TVmBenchRepCalculations::WholeFarmOptionText() const
{
    const TdmVelmorDbClient& client = Client();
    QString text = QString::number(client.RunTimeOptions().CurrRankRepOptions().iYear);
    TClientDataSet* const criteria[] = {
        client.RunTimeOptions().RTcdsRepOptFmType(),   client.RunTimeOptions().RTcdsRepOptFmAcres(),
        client.RunTimeOptions().RTcdsRepOptFmGross(),  client.RunTimeOptions().RTcdsRepOptFmNetRet(),
        client.RunTimeOptions().RTcdsRepOptFmAsset(),  client.RunTimeOptions().RTcdsRepOptFmDtoA(),
        client.RunTimeOptions().RTcdsRepOptFmAge(),    client.RunTimeOptions().RTcdsRepOptFmYrsFm(),
        client.RunTimeOptions().RTcdsRepOptFmBusType()};
    bool filtered = AnyIncludeExcludeChecked(true, client.RunTimeOptions().RTcdsRepOptFmSpSorts()) ||
        AnyIncludeExcludeChecked(false, client.RunTimeOptions().RTcdsRepOptFmSpSorts());
    for (TClientDataSet* list : criteria)
        filtered = filtered || !CheckedDescriptions(list).isEmpty();
    if (filtered)
        text += kBenchFiltered;
    return text;
}
