// The crop enterprise benchmark (report type 23) of TVmBenchRepCalculations:
// views of the crop's enterprises and of their flat direct and overhead
// expense tables, then the shared pipeline in three phases.
#include <QSet>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/criteria_tests.h"
#include "rankingdb/database_file_text_routines.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/report_query_builder.h"
#include "rankingdb/report_query_criteria.h"
#include "rankingdb/sql_dialect.h"
#include "rankingdb/vm_local_database_file.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_control_options.h"
#include "reports/benchmark/bench_row_values.h"
#include "reports/benchmark/bench_run_views.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/thermo_pipeline.h"
#include "reports/benchmark/vm_bench_rep_calculations.h"

namespace {

// Enterprise measures that leave out enterprises without a value.
constexpr int kNonZeroCropMeasures[] = {41080, 41090, 41100, 41110};
// The leading columns of every crop row, after totalacres and overallnet
// when a filter is on: statecounty, farm id, year, farm-year, enterprise,
// organization, duplicate count, normal acres, cost-of-production divisor.
constexpr int kCropLeadColumns = 9;
enum CropColumn { StateCounty, FarmId, Year, FarmYear, Enterprise, Organization, DupCount, Acres, CopDivisor };

enum class CropPhase { None, Enterprise, Direct, Overhead };

CropPhase cropPhaseOf(const TThermoVarRec& m)
{
    const int c = m.iHistoricCode;
    const int t = m.iVariableType;
    const bool repairs = c >= BenchCode::AllRepairs && c <= BenchCode::RepairsOverhead;
    if (c > 40000 && !repairs)
        return CropPhase::Enterprise;
    const bool expenseCode = c >= 5000 && c <= 39999;
    if (t == BenchCode::DirectExpense && (c == BenchCode::RepairsDirect || expenseCode))
        return CropPhase::Direct;
    if (t == BenchCode::OverheadExpense && (c == BenchCode::RepairsOverhead || expenseCode))
        return CropPhase::Overhead;
    return CropPhase::None;
}

} // namespace

bool TVmBenchRepCalculations::CropCalculations()
{
    TdmVelmorDbClient& client = Client();
    const RankingDbProgramState& state = client.ProgramState();
    const TRankRepOpts& options = *client.FCurrRankRepOptions;
    const TReportControlData control = state.RepControlData();
    static const TThermoVarList kNoMeasures;
    const TThermoVarList& measures = options.tlThermoVarList ? *options.tlThermoVarList : kNoMeasures;
    TdmVmBenchRepOutput& output = BenchOutput();
    TDataForThermoGrid& lines = *output.ThermoReportData();
    const BenchControlOptions switches = BenchControlOptions::Read(&client);
    ThermoPipeline pipeline(*output.GridReportData(), lines, BenchCode::Crop, switches.ShowMedianNotAverage);

    QString columns;
    for (const auto& m : measures)
        if (cropPhaseOf(*m) == CropPhase::Enterprise)
            columns += QLatin1Char(',') + m->sVariableName;

    bool reverse = false;
    bool sizeReverse = false;
    std::unique_ptr<TClientDataSet> netGroups = CheckedGroups(client.RTcdsRepOptCpNetRet, reverse);
    std::unique_ptr<TClientDataSet> sizeGroups = CheckedGroups(client.RTcdsRepOptCpEntSize, sizeReverse);
    const bool filtered = netGroups || sizeGroups;

    const QString suffix = ReportViewSuffix(control);
    BenchRunViews views(client, m_error);
    const auto makeView = [&](const QString& name, const QString& sql) { return views.Make(name, sql); };
    const SqlDialect dialect = SqlDialect::ForProgram(state);
    const ReportQuerySource source = ReportQuerySource::Of(*VmDbConn());
    const int crop = options.iEntHistCode;
    const QString genin = QStringLiteral("GridViewGenin") + suffix;
    const QString direct = QStringLiteral("GridViewDivAndDirEx") + suffix;
    const QString overhead = QStringLiteral("GridViewDivAndOvhEx") + suffix;
    if (!makeView(genin,
                  BuildBenchCropListSql(dialect, source, columns, QString(), control.iMinReportID, control.iMaxReportID,
                                        crop, options.bIsOrganic, options.iTenureIndex, control)) ||
        !makeView(direct,
                  BuildBenchCropTableSql(dialect, source, QStringLiteral("CP_DIREX_FLAT"),
                                         QStringLiteral("CP_DIREX_FLAT.*"), QString(), control.iMinReportID,
                                         control.iMaxReportID, crop, options.bIsOrganic, options.iTenureIndex,
                                         control)) ||
        !makeView(overhead,
                  BuildBenchCropTableSql(dialect, source, QStringLiteral("CP_OVHEX_FLAT"),
                                         QStringLiteral("CP_OVHEX_FLAT.*"), QString(), control.iMinReportID,
                                         control.iMaxReportID, crop, options.bIsOrganic, options.iTenureIndex,
                                         control)))
        return false;
    QString geninData = genin;
    QString directData = direct;
    QString overheadData = overhead;
    if (filtered) {
        const QString summed = QStringLiteral("GridSumGeninData") + suffix;
        if (!makeView(summed,
                      BuildCropOverallNetSql(dialect, source, crop, options.bIsOrganic, options.iTenureIndex, 0,
                                             netGroups ? netGroups.get() : client.RTcdsRepOptCpNetRet, sizeGroups.get(),
                                             nullptr, CropCriteriaCds::Of(client), client.RTcdsRepOptYears,
                                             control.iMinReportID, control.iMaxReportID, control)))
            return false;
        const auto joined = [&](const QString& name, const QString& base) {
            return makeView(name, BenchSummedJoinSql(summed, QStringLiteral("totalacres"), base, true));
        };
        geninData = QStringLiteral("GridViewGeninData") + suffix;
        directData = QStringLiteral("GridViewDirExData") + suffix;
        overheadData = QStringLiteral("GridViewOvhExData") + suffix;
        if (!joined(geninData, genin) || !joined(directData, direct) || !joined(overheadData, overhead))
            return false;
        if (netGroups &&
            !ConvertNetGroups(
                QStringLiteral("select * from ") + summed +
                    (reverse ? QStringLiteral(" order by OverallNet DESC") : QStringLiteral(" order by OverallNet")),
                QStringLiteral("OverallNet"), netGroups.get()))
            return KindResult(false);
    }

    bool empty = false;
    if (!OpenRows(QStringLiteral("select * from ") + geninData, empty))
        return KindResult(false);
    pipeline.MakeLines(measures);
    lines.iTotalEnterprises = 0;
    const int lead = filtered ? 2 : 0;
    ReadCropPhase(pipeline, measures, netGroups.get(), lead, int(CropPhase::Enterprise));
    for (const auto& [phase, view] :
         {std::pair{CropPhase::Direct, directData}, std::pair{CropPhase::Overhead, overheadData}}) {
        bool hasMeasure = false;
        for (const auto& m : measures)
            hasMeasure = hasMeasure || cropPhaseOf(*m) == phase;
        // A phase without measures reads nothing; an empty expense view is
        // a phase without rows.
        if (!hasMeasure)
            continue;
        bool noRows = false;
        const bool notEnough = m_notEnoughData;
        if (!OpenRows(QStringLiteral("select * from ") + view, noRows)) {
            if (!noRows)
                return false;
            m_done = false;
            m_notEnoughData = notEnough;
            continue;
        }
        ReadCropPhase(pipeline, measures, netGroups.get(), lead, int(phase));
    }
    client.cdsGeneric->Close();

    pipeline.DeleteLinesBelow(control.iMinimumFarms);
    if (lines.iTotalLines() == 0)
        m_notEnoughData = true;
    else if (!options.bShowAllExpenses)
        LimitCropExpenseLines();
    m_done = true;
    lines.sOneLineOptsDesc = CropOptionText();
    return KindResult(true);
}

void TVmBenchRepCalculations::ReadCropPhase(ThermoPipeline& pipeline, const TThermoVarList& measures,
                                            TClientDataSet* netGroups, int lead, int phase)
{
    TClientDataSet* rows = Client().cdsGeneric;
    const int rowCount = rows->RecordCount();
    const auto column = [&](int c) { return lead + c; };
    QSet<int> unreadable;
    const std::vector<bool> passes = BenchRowsInGroups(rows, rowCount, 1, netGroups, unreadable);
    const std::vector<BenchEnterpriseRow> enterprises =
        BenchEnterpriseRows(rows, rowCount, passes,
                            {column(FarmId), column(FarmYear), column(Enterprise), column(Organization),
                             column(DupCount), column(Acres), column(CopDivisor)});
    // Expense values by code: the flat views name their columns by code.
    const auto expenseColumn = [&](int code) {
        TField* f = rows->FindField(QString::number(code));
        return f ? f->Index() : -1;
    };
    TDataForThermoGrid& lines = *BenchOutput().ThermoReportData();
    int enterpriseColumn = column(kCropLeadColumns);
    for (int k = 0; k < int(measures.size()); ++k) {
        const TThermoVarRec& measure = *measures[size_t(k)];
        if (int(cropPhaseOf(measure)) != phase)
            continue;
        const bool enterprisePhase = phase == int(CropPhase::Enterprise);
        const int code = measure.iHistoricCode - measure.iVariableType;
        std::vector<int> sourceColumns;
        if (enterprisePhase)
            sourceColumns.push_back(enterpriseColumn++);
        else if (code == BenchCode::AllRepairs)
            for (int repairs : BenchCode::RepairsExpenseCodes)
                sourceColumns.push_back(expenseColumn(repairs));
        else
            sourceColumns.push_back(expenseColumn(code));
        const bool nonZeroOnly = enterprisePhase &&
            std::find(std::begin(kNonZeroCropMeasures), std::end(kNonZeroCropMeasures), measure.iHistoricCode) !=
                std::end(kNonZeroCropMeasures);
        pipeline.BeginMeasure(measure, measure.iHistoricCode, rowCount);
        HighlightedFarmValue farm;
        for (int r = 0; r < rowCount; ++r) {
            if (!passes[size_t(r)])
                continue;
            double value = 0.0;
            bool bad = false;
            for (int c : sourceColumns) {
                if (c < 0)
                    continue;
                double v = 0.0;
                const BenchReadResult read = BenchRowDouble(rows, r, c, v);
                bad = bad || read == BenchReadResult::Unreadable;
                value += read == BenchReadResult::Value ? v : 0.0;
            }
            const BenchEnterpriseRow& row = enterprises[size_t(r)];
            if (bad || row.divisorsUnreadable) {
                unreadable.insert(r);
                continue;
            }
            if ((nonZeroOnly || !enterprisePhase) && value == 0.0)
                continue;
            const TFarmInfoRec& info = row.info;
            const double acres = info.rSizeDivisor;
            const double cop = info.rCOPDivisor;
            pipeline.AddRow(info, value);
            // First copies of enterprises go to the ranking client's
            // data-source list (a hook that keeps nothing yet).
            if (enterprisePhase && info.iDupCount == 0)
                AddToDataSourceList(row.organization, nullptr);
            if (pipeline.IsHighlighted(info)) {
                farm.met = true;
                // Enterprise values weigh as the matrix holds them: per acre
                // for a measure divided by the acres.
                const double held = enterprisePhase && measure.bDivideItem && acres != 0.0 ? value / acres : value;
                if (value != 0.0)
                    AddCropFarmValue(farm, measure.iWgtAveTypeCode, enterprisePhase, held, acres, cop);
            }
        }
        if (enterprisePhase) {
            lines.iTotalEnterprises = pipeline.RowCount();
            m_notEnoughData = false;
        }
        pipeline.FinishMeasure(k + 1, farm.value(), farm.met);
    }
    m_skippedRows += int(unreadable.size());
}

void TVmBenchRepCalculations::AddCropFarmValue(HighlightedFarmValue& farm, int weighting, bool enterprisePhase,
                                               double value, double acres, double cop)
{
    const auto divisorOr1 = [](double d) { return d != 0.0 ? d : 1.0; };
    if (enterprisePhase) {
        switch (weighting) {
        case 0:
            farm.add(value, 1.0);
            break;
        case 1:
            acres != 0.0 ? farm.add(value * acres, acres) : farm.add(value, 1.0);
            break;
        case 2:
            cop != 0.0 ? farm.add(value * cop, cop) : farm.add(value, 1.0);
            break;
        default:
            break;
        }
        return;
    }
    switch (weighting) {
    case 0:
        farm.add(value, 1.0);
        break;
    case 1:
        farm.add(value, divisorOr1(acres));
        break;
    case 2:
        farm.add(value, divisorOr1(cop));
        break;
    default:
        farm.add(value, 0.0);
        break;
    }
}

void TVmBenchRepCalculations::LimitCropExpenseLines()
{
    TDataForThermoGrid& lines = *BenchOutput().ThermoReportData();
    const auto isExpense = [](const TOneThermoLine* l) { return l->iSectionNum == 2 || l->iSectionNum == 3; };
    for (;;) {
        int expenseLines = 0;
        for (int n = 1; n <= lines.iTotalLines(); ++n)
            expenseLines += isExpense(lines.Line(n)) ? 1 : 0;
        if (expenseLines <= BenchCode::CropExpenseLineLimit)
            return;
        const int firstCount = lines.Line(1)->iGroupCount;
        int smallest = 0;
        for (int n = 1; n <= lines.iTotalLines(); ++n) {
            const TOneThermoLine* l = lines.Line(n);
            if (isExpense(l) && l->iGroupCount < firstCount &&
                (smallest == 0 || l->iGroupCount < lines.Line(smallest)->iGroupCount))
                smallest = n;
        }
        if (smallest == 0)
            return;
        lines.DeleteOneLine(smallest);
    }
}

QString TVmBenchRepCalculations::CropOptionText() const
{
    const TdmVelmorDbClient& client = Client();
    const TRankRepOpts& o = *client.FCurrRankRepOptions;
    QString text = QString::number(o.iYear);
    const QString tenures = CheckedDescriptions(client.RTcdsRepOptCpTenure);
    text += QStringLiteral("; ") + (tenures.isEmpty() ? kBenchAllTenures : tenures);
    if (o.bFieldTypeE || o.bFieldTypeD || o.bFieldTypeI) {
        QStringList types;
        for (const auto& [set, name] : {std::pair{o.bFieldTypeN, "Normal"}, std::pair{o.bFieldTypeE, "Est"},
                                        std::pair{o.bFieldTypeD, "DC"}, std::pair{o.bFieldTypeI, "Irr"}})
            if (set)
                types << QLatin1String(name);
        text += QStringLiteral("; ") + types.join(QLatin1Char(','));
    }
    QString organic;
    if (o.bOrganicNoAnswer && o.bOrganicNo) {
        organic = o.bOrganicYes ? QStringLiteral("Org Tran Yes") : QString();
    } else {
        QStringList set;
        for (const auto& [on, name] :
             {std::pair{o.bOrganicNoAnswer, "No Org Ans"}, std::pair{o.bOrganicYes, "Org Tran Yes"},
              std::pair{o.bOrganicNo, "Org Tran No"}})
            if (on)
                set << QLatin1String(name);
        organic = set.join(QLatin1Char(','));
    }
    if (!organic.isEmpty())
        text += QStringLiteral("; ") + organic;
    bool filtered = AnyIncludeExcludeChecked(true, client.RTcdsRepOptCpSpSorts) ||
        AnyIncludeExcludeChecked(false, client.RTcdsRepOptCpSpSorts);
    for (TClientDataSet* list :
         {client.RTcdsRepOptCpTillage, client.RTcdsRepOptCpRowWidth, client.RTcdsRepOptCpGMOtech,
          client.RTcdsRepOptCpManure, client.RTcdsRepOptCpCoverCrop, client.RTcdsRepOptCpGrownAfterCC})
        filtered = filtered || !CheckedDescriptions(list).isEmpty();
    if (filtered)
        text += kBenchFiltered;
    return text;
}
