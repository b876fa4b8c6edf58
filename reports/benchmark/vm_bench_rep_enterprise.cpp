// The enterprise run of TVmBenchRepCalculations that the crop (report type
// 23) and livestock (report type 24) benchmarks share: the enterprise
// measures' view with the kind's other views, joined with the summed view
// of the enterprises when net-return or size groups filter the run, read
// in phases through the shared pipeline.
#include <QSet>

#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/tools/database_file_text_routines.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reports/benchmark/bench_control_options.h"
#include "reports/benchmark/bench_enterprise_kind.h"
#include "reports/benchmark/bench_row_values.h"
#include "reports/benchmark/bench_run_views.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/thermo_pipeline.h"
#include "reports/benchmark/vm_bench_rep_calculations.h"

// Bundles what the reading methods share during one run. It holds references and a plain pointer
// to objects that EnterpriseCalculations owns, so it must not outlive that call. netGroups is null
// when no net-return group filters the run.
struct TVmBenchRepCalculations::EnterpriseReading
{
    const BenchEnterpriseKind& kind;
    ThermoPipeline& pipeline;
    const TThermoVarList& measures;
    TClientDataSet* netGroups;
    // The summed view's columns in front of every row of a filtered run.
    int lead;
};

// Runs one kind from start to end: views, enterprise measures, further phases, then clearing of
// thin lines. The kind supplies what differs through its callbacks, and the m_done and
// m_notEnoughData flags carry the outcome to KindResult.
bool TVmBenchRepCalculations::EnterpriseCalculations(const BenchEnterpriseKind& kind)
{
    TdmVelmorDbClient& client = Client();
    const RankingDbProgramState& state = client.ProgramState();
    const TRankRepOpts& options = client.RunTimeOptions().CurrRankRepOptions();
    // Stands in for a missing measure list, and is static so that the reference taken below stays
    // valid.
    static const TThermoVarList kNoMeasures;
    const TThermoVarList& measures = options.tlThermoVarList ? *options.tlThermoVarList : kNoMeasures;
    TdmVmBenchRepOutput& output = BenchOutput();
    TDataForThermoGrid& lines = *output.ThermoReportData();
    const BenchControlOptions switches = BenchControlOptions::Read(&client);
    ThermoPipeline pipeline(*output.GridReportData(), lines, kind.reportType, switches.ShowMedianNotAverage);

    BenchEnterpriseQuery query{SqlDialect::ForProgram(state), ReportQuerySource::Of(*VmDbConn()),
                               state.RepControlData(), QString()};
    // Columns are appended in measure order, each with a leading comma. ReadEnterpriseMeasures
    // counts through them in that same order, so both loops must pick the same measures: for
    // enterprise X, expense E and enterprise Y the text is ",X,Y", and Y is read one column after
    // X.
    for (const auto& m : measures)
        if (kind.phaseOf(*m) == kBenchEnterprisePhase)
            query.columns += QLatin1Char(',') + m->sVariableName;
    // Ends the run before any view is made, since this kind has nothing to select without an
    // enterprise measure.
    if (kind.needsEnterpriseMeasure && query.columns.isEmpty()) {
        m_done = true;
        m_notEnoughData = true;
        return true;
    }

    bool reverse = false;
    bool sizeReverse = false;
    // The groups are private copies because ConvertNetGroups later overwrites their percentiles
    // with net values; the user's own list must keep the percentiles.
    std::unique_ptr<TClientDataSet> netGroups = CheckedGroups(kind.netList, reverse);
    std::unique_ptr<TClientDataSet> sizeGroups = CheckedGroups(kind.sizeList, sizeReverse);
    const bool filtered = netGroups || sizeGroups;
    BenchRunViews views(client, m_error);
    QStringList dataViews;
    // The condition tests whether an answer is present, not what it is: an optional holding false
    // ends the run as well.
    if (const std::optional<bool> ended =
            MakeEnterpriseViews(kind, query, views, netGroups.get(), sizeGroups.get(), reverse, dataViews))
        return *ended;

    bool empty = false;
    if (!OpenRows(QStringLiteral("select * from ") + dataViews[0], empty))
        return KindResult(false);
    // Lines are made for the whole measure list before anything is read, because each measure is
    // later written to the line at its own position plus one.
    pipeline.MakeLines(measures, kind.lineCode);
    lines.iTotalEnterprises = 0;
    // A filtered row starts with two columns of the summed view, so column 4 of the enterprise
    // view is then found at 6.
    const EnterpriseReading reading{kind, pipeline, measures, netGroups.get(), filtered ? 2 : 0};
    ReadEnterpriseMeasures(reading, kBenchEnterprisePhase, -1);
    // The phases open their statements in this same dataset, so it is closed between reads.
    client.cdsGeneric->Close();
    if (!ReadEnterprisePhases(reading, dataViews))
        return false;

    // Lines may go only now: deleting one earlier would shift the positions by which the phases
    // address them. The kind's own trimming follows, so it sees just the lines that have enough
    // farms.
    pipeline.DeleteLinesBelow(query.control.iMinimumFarms);
    if (kind.finishLines)
        kind.finishLines();
    // Reading the enterprises has cleared the flag, so it is set again when no line survived the
    // minimum.
    if (lines.iTotalLines() == 0)
        m_notEnoughData = true;
    m_done = true;
    lines.sOneLineOptsDesc = kind.optionText();
    return KindResult(true);
}

// Makes the base views first, then the summed view, then the joins, as each join selects from the
// two before it. dataViews keeps the order of the kind's views throughout, because the phases
// address it by index.
std::optional<bool> TVmBenchRepCalculations::MakeEnterpriseViews(const BenchEnterpriseKind& kind,
                                                                 const BenchEnterpriseQuery& query,
                                                                 BenchRunViews& views, TClientDataSet* netGroups,
                                                                 TClientDataSet* sizeGroups, bool reverse,
                                                                 QStringList& dataViews)
{
    const QString suffix = ReportViewSuffix(query.control);
    const std::vector<BenchEnterpriseView> kindViews = kind.views(query);
    for (const BenchEnterpriseView& v : kindViews) {
        if (!views.Make(v.base + suffix, v.sql))
            return false;
        dataViews << v.base + suffix;
    }
    if (!netGroups && !sizeGroups)
        return std::nullopt;
    const QString summed = QStringLiteral("GridSumGeninData") + suffix;
    // When only size groups filter the run, the option's own net list is passed instead of a copy.
    // Any net groups still hold percentiles at this point.
    if (!views.Make(summed, kind.summedSql(query, netGroups ? netGroups : kind.netList, sizeGroups)))
        return false;
    for (size_t i = 0; i < kindViews.size(); ++i) {
        const QString name = kindViews[i].data + suffix;
        if (!views.Make(name,
                        BenchSummedJoinSql(summed, kind.summedSizeColumn, dataViews[int(i)], kind.bracketJoinKeys)))
            return false;
        // The joined view takes the place of its base view, so later reads need not know whether
        // the run is filtered.
        dataViews[int(i)] = name;
    }
    // Percentiles are turned into net values by rank, so the statement has to be sorted by
    // OverallNet, in descending order for a reversed list. This must happen before rows are
    // matched with the groups.
    if (netGroups &&
        !ConvertNetGroups(
            QStringLiteral("select * from ") + summed +
                (reverse ? QStringLiteral(" order by OverallNet DESC") : QStringLiteral(" order by OverallNet")),
            QStringLiteral("OverallNet"), netGroups))
        return KindResult(false);
    return std::nullopt;
}

// A phase with measureSql opens one statement for each of its measures; the others read their
// whole view once for all their measures. A failed statement ends the run with its error kept.
bool TVmBenchRepCalculations::ReadEnterprisePhases(const EnterpriseReading& reading, const QStringList& dataViews)
{
    TdmVelmorDbClient& client = Client();
    const bool filtered = reading.lead > 0;
    for (const BenchEnterprisePhase& p : reading.kind.phases) {
        const QString& view = dataViews[p.view];
        if (p.measureSql) {
            for (int k = 0; k < int(reading.measures.size()); ++k) {
                const TThermoVarRec& m = *reading.measures[size_t(k)];
                if (reading.kind.phaseOf(m) != p.phase)
                    continue;
                QString error;
                if (!OpenGenericCds(client.ProgramState(), client.cdsGeneric, p.measureSql(m, view, filtered),
                                    &error)) {
                    m_error = error;
                    return false;
                }
                // An empty result is no failure here: the measure is still begun and finished,
                // with no rows.
                ReadEnterpriseMeasures(reading, p.phase, k);
                client.cdsGeneric->Close();
            }
            continue;
        }
        bool hasMeasure = false;
        for (const auto& m : reading.measures)
            hasMeasure = hasMeasure || reading.kind.phaseOf(*m) == p.phase;
        // A phase without measures reads nothing; an empty view is a phase
        // without rows.
        if (!hasMeasure)
            continue;
        bool noRows = false;
        // An empty expense view must not turn the run into "not enough data", so the flag is
        // remembered and put back, and m_done stays false until the run's end. Only a real
        // failure, told apart by noRows, stops the phases.
        const bool notEnough = m_notEnoughData;
        if (!OpenRows(QStringLiteral("select * from ") + view, noRows)) {
            if (!noRows)
                return false;
            m_done = false;
            m_notEnoughData = notEnough;
            continue;
        }
        ReadEnterpriseMeasures(reading, p.phase, -1);
        client.cdsGeneric->Close();
    }
    return true;
}

// Feeds the open rows into the pipeline measure by measure. The enterprise phase must be read with
// measureIndex -1, since its column counter moves only for measures that are not passed over.
void TVmBenchRepCalculations::ReadEnterpriseMeasures(const EnterpriseReading& reading, int phase, int measureIndex)
{
    const BenchEnterpriseKind& kind = reading.kind;
    TClientDataSet* rows = Client().cdsGeneric;
    const int rowCount = rows->Active() ? rows->RecordCount() : 0;
    const auto column = [&](int c) { return reading.lead + c; };
    // Holds row numbers, so a row that is unreadable for several measures counts once in this
    // call.
    QSet<int> unreadable;
    const std::vector<bool> passes = BenchRowsInGroups(rows, rowCount, 1, reading.netGroups, unreadable);
    const std::vector<BenchEnterpriseRow> enterprises = BenchEnterpriseRows(
        rows, rowCount, passes, {column(1), column(3), column(4), column(5), column(6), column(7), column(8)});
    TDataForThermoGrid& lines = *BenchOutput().ThermoReportData();
    const bool enterprisePhase = phase == kBenchEnterprisePhase;
    int enterpriseColumn = column(kBenchEnterpriseLeadColumns);
    for (int k = 0; k < int(reading.measures.size()); ++k) {
        const TThermoVarRec& measure = *reading.measures[size_t(k)];
        if (kind.phaseOf(measure) != phase || (measureIndex >= 0 && k != measureIndex))
            continue;
        const std::vector<int> sourceColumns = enterprisePhase ? std::vector<int>{enterpriseColumn++}
                                                               : kind.valueColumns(measure, phase, rows, reading.lead);
        const bool zeroLeftOut = kind.leavesOutZero && kind.leavesOutZero(measure, phase);
        reading.pipeline.BeginMeasure(
            measure, kind.columnCode ? kind.columnCode(measure, phase) : measure.iHistoricCode, rowCount);
        HighlightedFarmValue farm;
        for (int r = 0; r < rowCount; ++r) {
            if (!passes[size_t(r)])
                continue;
            double value = 0.0;
            bool bad = false;
            bool hasValue = false;
            // Adds up the source columns: 100, an empty field and 50 give 150. A column of -1 is
            // passed over, and one unreadable field marks the sum as bad.
            for (int c : sourceColumns) {
                if (c < 0)
                    continue;
                double v = 0.0;
                const BenchReadResult read = BenchRowDouble(rows, r, c, v);
                bad = bad || read == BenchReadResult::Unreadable;
                hasValue = hasValue || read == BenchReadResult::Value;
                value += read == BenchReadResult::Value ? v : 0.0;
            }
            // Rows that merely lack a value leave quietly here, ahead of the unreadable test, and
            // are not counted as skipped.
            if (kind.skipsRowsWithoutValue && !bad && !hasValue)
                continue;
            const BenchEnterpriseRow& row = enterprises[size_t(r)];
            if (bad || row.divisorsUnreadable) {
                unreadable.insert(r);
                continue;
            }
            if (zeroLeftOut && value == 0.0)
                continue;
            const TFarmInfoRec& info = row.info;
            reading.pipeline.AddRow(info, value);
            // First copies of enterprises go to the ranking client's
            // data-source list (a hook that keeps nothing yet).
            if (enterprisePhase && info.iDupCount == 0)
                AddToDataSourceList(row.organization, nullptr);
            // The farm counts as met even with a zero value, but zeros are kept out of its amount
            // and weight.
            if (reading.pipeline.IsHighlighted(info)) {
                farm.met = true;
                if (value != 0.0)
                    kind.addFarmValue(farm, measure, phase, value, info);
            }
        }
        if (enterprisePhase) {
            // Each enterprise measure overwrites the total, so the count after the last one stays.
            lines.iTotalEnterprises = reading.pipeline.RowCount();
            m_notEnoughData = false;
        }
        // The line number is the measure's position in the full list plus one, not its position
        // within the phase.
        reading.pipeline.FinishMeasure(k + 1, farm.value(), farm.met);
        if (phase == kind.totalPhase)
            lines.Line(k + 1)->dGroupTotal = reading.pipeline.ColumnTotal();
    }
    // The count adds up over calls, so an enterprise unreadable in two phases is counted twice.
    m_skippedRows += int(unreadable.size());
}
