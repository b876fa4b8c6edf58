// The livestock enterprise benchmark (report type 24) of
// TVmBenchRepCalculations: views of the enterprises and of their feed,
// expense and other-output rows, the shared pipeline in five phases, the
// report title and the option text.
#include <QSet>

#include "core/dm_ld_set_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/criteria_tests.h"
#include "rankingdb/database_file_text_routines.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/ranking_sql_access.h"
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

// statecounty, farm id, year, farm-year, enterprise, organization,
// duplicate count, divisor, cost-of-production divisor.
constexpr int kLvstLeadColumns = 9;
enum LvstColumn {
    FarmId = 1,
    FarmYear = 3,
    Enterprise = 4,
    Organization = 5,
    DupCount = 6,
    Divisor = 7,
    CopDivisor = 8
};
constexpr int kOtherOutputSection = 7;

enum class LvstPhase { None, Enterprise, Feed, Direct, Overhead, OtherOutput };

LvstPhase lvstPhaseOf(const TThermoVarRec& m)
{
    const int c = m.iHistoricCode;
    const int t = m.iVariableType;
    const bool expenseCode = c >= 5000 && c <= 49999;
    if (c > 50000 && c < 55010)
        return LvstPhase::Enterprise;
    if (c > 0 && c < 5000)
        return LvstPhase::Feed;
    if (t == BenchCode::DirectExpense && (c == BenchCode::RepairsDirect || expenseCode))
        return LvstPhase::Direct;
    if (t == BenchCode::OverheadExpense && (c == BenchCode::RepairsOverhead || expenseCode))
        return LvstPhase::Overhead;
    if (c > BenchCode::OtherOutputCodeBase && c < BenchCode::AllRepairs)
        return LvstPhase::OtherOutput;
    return LvstPhase::None;
}

int lvstLineCode(const TThermoVarRec& m)
{
    const int c = m.iHistoricCode;
    return c >= 5000 && c <= 49999 ? c + m.iVariableType : c;
}

struct LvstName
{
    int code;
    const char* name;
};
constexpr LvstName kLvstNames[] = {{101, "Dairy and Repl Heifers"},
                                   {12100, "All Beef Backgrounding"},
                                   {12180, "All Beef Finish Calves"},
                                   {12240, "All Beef Finish Yearlings"},
                                   {12280, "All Beef Grazing"}};
constexpr std::pair<int, int> kLvstCodeMap[] = {{100, 2420}, {101, 2420},   {102, 2180},   {12180, 2180},
                                                {103, 2240}, {12240, 2240}, {12100, 2100}, {12280, 2280}};
constexpr int kOtherLivestock = 3520;
// Enterprises that breed and finish their animals name their genders by
// the finished animals ("Heifers", "Steers").
constexpr int kBreedAndFinish = 2;

// The setup database's enterprise of a report code (grouped codes stand for
// their first enterprise).
int mappedLvstCode(int code)
{
    for (const auto& [from, to] : kLvstCodeMap)
        if (from == code)
            return to;
    return code;
}

// The rows after "All" of the gender list, named by the gender each stands
// for (its LeftValue, the GenderType it selects): "No Answer", the female
// and the castrated-male finish text.
void relabelGenders(TClientDataSet* genders, const QString& female, const QString& castratedMale)
{
    if (!genders || !genders->Active() || genders->IsEmpty())
        return;
    TField* gender = genders->FindField(QStringLiteral("LeftValue"));
    TField* label = genders->FindField(QStringLiteral("SubCategoryDesc2"));
    if (!gender || !label)
        return;
    genders->First();
    for (genders->Next(); !genders->Eof(); genders->Next()) {
        const int code = gender->AsInteger();
        if (code < -1 || code > 1)
            continue;
        genders->Edit();
        label->SetAsString(code == -1 ? kBenchNoAnswer : code == 0 ? female : castratedMale);
        genders->Post();
    }
    genders->First();
}

// A breed-and-finish enterprise's genders carry its finish texts, and its
// summed view (size and net of the farm-year) counts the chosen genders
// only: the gender list for that view, none for other enterprises, which
// sum every gender of the code.
std::unique_ptr<TClientDataSet> lvstGenders(TdmLdSetFileClient* setup, int reportCode, TClientDataSet* genders)
{
    const int enterprise = mappedLvstCode(reportCode);
    const bool breedAndFinish =
        reportCode != kOtherLivestock && setup && setup->GetLvstBreedFinish(enterprise) == kBreedAndFinish;
    relabelGenders(genders, breedAndFinish ? setup->GetLvstEntFinishFemaleDesc(enterprise) : QString(),
                   breedAndFinish ? setup->GetLvstEntFinishCastMaleDesc(enterprise) : QString());
    if (!breedAndFinish || !genders || !genders->Active())
        return nullptr;
    auto clone = std::make_unique<TClientDataSet>();
    clone->CloneCursor(genders, true);
    return clone;
}

} // namespace

QString TVmBenchRepCalculations::LivestockReportTitle(TdmLdSetFileClient* setup, int code, int contractCode)
{
    QString name;
    if (code == kOtherLivestock) {
        name = QStringLiteral("Other Livestock");
    } else {
        name = setup ? setup->GetLvstEntDesc(mappedLvstCode(code)) : QString();
        bool renamed = false;
        for (const LvstName& n : kLvstNames)
            if (n.code == code) {
                name = QLatin1String(n.name);
                renamed = true;
            }
        if (!renamed)
            name.replace(QChar(0xFF), QLatin1Char(' '));
    }
    if (contractCode == 0)
        return name + QStringLiteral(" (Contractor)");
    if (contractCode == 1)
        return name + QStringLiteral(" (Contract Grower)");
    return name;
}

bool TVmBenchRepCalculations::LvstCalculations()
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
    ThermoPipeline pipeline(*output.GridReportData(), lines, BenchCode::Livestock, switches.ShowMedianNotAverage);

    TdmLdSetFileClient* setup = VmDbConn()->MasterSetupTables();
    const int reportCode = VmDbConn()->CurrentRepCode();
    output.sCurrReportTitle = LivestockReportTitle(setup, reportCode, options.iLvstContractCode);
    const std::unique_ptr<TClientDataSet> summedGenders = lvstGenders(setup, reportCode, client.RTcdsRepOptLvGender);
    QString columns;
    for (const auto& m : measures)
        if (lvstPhaseOf(*m) == LvstPhase::Enterprise)
            columns += QLatin1Char(',') + m->sVariableName;

    if (columns.isEmpty()) {
        // The definition holds no enterprise measure for this livestock
        // code: there is nothing to rank, which is no query error.
        m_done = true;
        m_notEnoughData = true;
        return true;
    }

    bool reverse = false;
    bool sizeReverse = false;
    std::unique_ptr<TClientDataSet> netGroups = CheckedGroups(client.RTcdsRepOptLvNetRet, reverse);
    std::unique_ptr<TClientDataSet> sizeGroups = CheckedGroups(client.RTcdsRepOptLvEntSize, sizeReverse);
    const bool filtered = netGroups || sizeGroups;

    const QString suffix = ReportViewSuffix(control);
    BenchRunViews views(client, m_error);
    const auto makeView = [&](const QString& name, const QString& sql) { return views.Make(name, sql); };
    const SqlDialect dialect = SqlDialect::ForProgram(state);
    const ReportQuerySource source = ReportQuerySource::Of(*VmDbConn());
    const int divisor = control.userlvstdivisor;
    const int code = control.userlvsthistcode;
    struct BaseView
    {
        const char* base;
        const char* data;
        const char* table;
        const char* columns;
    };
    const BaseView tableViews[] = {
        {"GridViewDivAndFdExp", "GridViewFdExpData", "LV_FDEXP",
         "LV_FDEXP.FeedCode, LV_FDEXP.FeedQuantity, LV_FDEXP.FeedValue"},
        {"GridViewDivAndDirEx", "GridViewDirExData", "LV_DIREX", "LV_DIREX.ExpenseHistoricCode, LV_DIREX.ExpenseValue"},
        {"GridViewDivAndOvhEx", "GridViewOvhExData", "LV_OVHEX", "LV_OVHEX.ExpenseHistoricCode, LV_OVHEX.ExpenseValue"},
        {"GridViewDivAndOth_O", "GridViewOth_OData", "LV_OTH_O", "LV_OTH_O.ItemHistoricCode, LV_OTH_O.ItemValue"},
    };
    const QString genin = QStringLiteral("GridViewGenin") + suffix;
    if (!makeView(genin,
                  BuildBenchLvstListSql(dialect, source, divisor, columns, QString(), control.iMinReportID,
                                        control.iMaxReportID, code, control)))
        return false;
    for (const BaseView& v : tableViews)
        if (!makeView(QLatin1String(v.base) + suffix,
                      BuildBenchLvstTableSql(dialect, source, QLatin1String(v.table), divisor, QLatin1String(v.columns),
                                             control.iMinReportID, control.iMaxReportID, code, QString(), control)))
            return false;
    QStringList dataViews{genin};
    for (const BaseView& v : tableViews)
        dataViews << QLatin1String(v.base) + suffix;
    const QString summed = QStringLiteral("GridSumGeninData") + suffix;
    if (filtered) {
        if (!makeView(summed,
                      BuildLvstOverallNetSql(dialect, source, code, control.iMinReportID, control.iMaxReportID,
                                             netGroups ? netGroups.get() : client.RTcdsRepOptLvNetRet, sizeGroups.get(),
                                             client.RTcdsRepOptLvShared, summedGenders.get(), client.RTcdsRepOptYears,
                                             control)))
            return false;
        const QString names[] = {QStringLiteral("GridViewGeninData"), QLatin1String(tableViews[0].data),
                                 QLatin1String(tableViews[1].data), QLatin1String(tableViews[2].data),
                                 QLatin1String(tableViews[3].data)};
        for (int i = 0; i < dataViews.size(); ++i) {
            const QString name = names[i] + suffix;
            if (!makeView(name, BenchSummedJoinSql(summed, QStringLiteral("totalsize"), dataViews[i], false)))
                return false;
            dataViews[i] = name;
        }
        if (netGroups &&
            !ConvertNetGroups(
                QStringLiteral("select * from ") + summed +
                    (reverse ? QStringLiteral(" order by OverallNet DESC") : QStringLiteral(" order by OverallNet")),
                QStringLiteral("OverallNet"), netGroups.get()))
            return KindResult(false);
    }

    bool empty = false;
    if (!OpenRows(QStringLiteral("select * from ") + dataViews[0], empty))
        return KindResult(false);
    pipeline.MakeLines(measures, lvstLineCode);
    lines.iTotalEnterprises = 0;
    const int lead = filtered ? 2 : 0;
    LvstReader reader{pipeline, measures, netGroups.get(), lead};
    ReadLvstMeasures(reader, int(LvstPhase::Enterprise), -1);
    client.cdsGeneric->Close();
    const QString divisorColumn =
        divisor == 1 ? QStringLiteral("PerWeightDivisor") : QStringLiteral("PerHeadOrUnitDivisor");
    const struct
    {
        LvstPhase phase;
        QString view;
        QString filter;
    } phases[] = {
        {LvstPhase::Feed, dataViews[1], QStringLiteral(" where FeedCode = %1")},
        {LvstPhase::Direct, dataViews[2], QStringLiteral(" where ExpenseHistoricCode = %1")},
        {LvstPhase::Overhead, dataViews[3], QStringLiteral(" where ExpenseHistoricCode = %1")},
        {LvstPhase::OtherOutput, dataViews[4], QStringLiteral(" where ItemHistoricCode = %1")},
    };
    for (const auto& p : phases) {
        for (int k = 0; k < int(measures.size()); ++k) {
            const TThermoVarRec& m = *measures[size_t(k)];
            if (lvstPhaseOf(m) != p.phase)
                continue;
            QString sql;
            if (m.iHistoricCode == BenchCode::RepairsDirect || m.iHistoricCode == BenchCode::RepairsOverhead)
                sql = LvstRepairsSql(p.view, filtered, divisorColumn);
            else
                sql = QStringLiteral("select * from ") + p.view +
                    p.filter.arg(p.phase == LvstPhase::OtherOutput ? m.iHistoricCode - BenchCode::OtherOutputCodeBase
                                                                   : m.iHistoricCode);
            QString error;
            if (!OpenGenericCds(state, client.cdsGeneric, sql, &error)) {
                m_error = error;
                return false;
            }
            ReadLvstMeasures(reader, int(p.phase), k);
            client.cdsGeneric->Close();
        }
    }

    pipeline.DeleteLinesBelow(control.iMinimumFarms);
    for (int n = lines.iTotalLines(); n >= 1; --n)
        if (lines.Line(n)->iSectionNum == kOtherOutputSection && lines.Line(n)->dGroupTotal == 0.0)
            lines.DeleteOneLine(n);
    if (lines.iTotalLines() == 0)
        m_notEnoughData = true;
    m_done = true;
    lines.sOneLineOptsDesc = LvstOptionText();
    return KindResult(true);
}

QString TVmBenchRepCalculations::LvstRepairsSql(const QString& view, bool filtered, const QString& divisorColumn)
{
    const QString sums = filtered ? QStringLiteral("totalsize, overallnet, ") : QString();
    return QStringLiteral("SELECT ") + sums +
        QStringLiteral("statecounty, FbmFarmID, YEAR, HdbMainDataId, Lv_Genin_Guid, OrganizationId, DuplicateCount, ") +
        divisorColumn +
        QStringLiteral(", CopDivisor, sum (ExpenseHistoricCode) as JunkCode, sum(ExpenseValue) as TotRepairs FROM ") +
        view + QStringLiteral(" WHERE ExpenseHistoricCode In (5780,5790,5800,5820,5830) GROUP BY ") + sums +
        QStringLiteral("statecounty, FbmFarmID, YEAR, HdbMainDataId, Lv_Genin_Guid, OrganizationId, DuplicateCount, ") +
        divisorColumn + QStringLiteral(", CopDivisor");
}

void TVmBenchRepCalculations::ReadLvstMeasures(const LvstReader& reader, int phase, int measureIndex)
{
    TClientDataSet* rows = Client().cdsGeneric;
    const int rowCount = rows->Active() ? rows->RecordCount() : 0;
    const auto column = [&](int c) { return reader.lead + c; };
    QSet<int> unreadable;
    const std::vector<bool> passes = BenchRowsInGroups(rows, rowCount, 1, reader.netGroups, unreadable);
    const std::vector<BenchEnterpriseRow> enterprises =
        BenchEnterpriseRows(rows, rowCount, passes,
                            {column(FarmId), column(FarmYear), column(Enterprise), column(Organization),
                             column(DupCount), column(Divisor), column(CopDivisor)});
    TDataForThermoGrid& lines = *BenchOutput().ThermoReportData();
    const bool enterprisePhase = phase == int(LvstPhase::Enterprise);
    int enterpriseColumn = column(kLvstLeadColumns);
    for (int k = 0; k < int(reader.measures.size()); ++k) {
        const TThermoVarRec& measure = *reader.measures[size_t(k)];
        if (int(lvstPhaseOf(measure)) != phase || (!enterprisePhase && k != measureIndex))
            continue;
        int valueColumn = column(kLvstLeadColumns + 1);
        if (enterprisePhase)
            valueColumn = enterpriseColumn++;
        else if (phase == int(LvstPhase::Feed) && measure.iVariableType == 1)
            valueColumn = column(kLvstLeadColumns + 2);
        const bool expense = phase == int(LvstPhase::Direct) || phase == int(LvstPhase::Overhead);
        reader.pipeline.BeginMeasure(measure, expense ? lvstLineCode(measure) : measure.iHistoricCode, rowCount);
        HighlightedFarmValue farm;
        for (int r = 0; r < rowCount; ++r) {
            if (!passes[size_t(r)])
                continue;
            double value = 0.0;
            const BenchReadResult read = BenchRowDouble(rows, r, valueColumn, value);
            if (read == BenchReadResult::NoValue)
                continue;
            const BenchEnterpriseRow& row = enterprises[size_t(r)];
            if (read == BenchReadResult::Unreadable || row.divisorsUnreadable) {
                unreadable.insert(r);
                continue;
            }
            const TFarmInfoRec& info = row.info;
            const double divisor = info.rSizeDivisor;
            const double cop = info.rCOPDivisor;
            reader.pipeline.AddRow(info, value);
            if (enterprisePhase && info.iDupCount == 0)
                AddToDataSourceList(row.organization, nullptr);
            if (!reader.pipeline.IsHighlighted(info))
                continue;
            farm.met = true;
            if (value == 0.0)
                continue;
            if (enterprisePhase) {
                if (measure.iWgtAveTypeCode == 0)
                    farm.add(value, 1.0);
                else if (measure.iWgtAveTypeCode == 1)
                    farm.add(value, divisor);
                else if (measure.iWgtAveTypeCode == 2)
                    farm.add(value * cop, cop);
            } else if (phase == int(LvstPhase::OtherOutput)) {
                farm.add(value, 1.0);
            } else {
                farm.add(value, divisor);
            }
        }
        if (enterprisePhase) {
            lines.iTotalEnterprises = reader.pipeline.RowCount();
            m_notEnoughData = false;
        }
        reader.pipeline.FinishMeasure(k + 1, farm.value(), farm.met);
        if (phase == int(LvstPhase::OtherOutput))
            lines.Line(k + 1)->dGroupTotal = reader.pipeline.ColumnTotal();
    }
    m_skippedRows += int(unreadable.size());
}

QString TVmBenchRepCalculations::LvstOptionText() const
{
    const TdmVelmorDbClient& client = Client();
    const TRankRepOpts& o = *client.FCurrRankRepOptions;
    QString text;
    TClientDataSet* enterprises = client.RTcdsLvstEnt;
    if (enterprises && enterprises->Active() &&
        enterprises->Locate(QStringLiteral("iHistoricCode;iContractCode"),
                            QVariantList{VmDbConn()->CurrentRepCode(), o.iLvstContractCode})) {
        if (o.iLvstDivCode == 1 || o.iLvstDivCode == 2)
            text = enterprises
                       ->FieldByName(o.iLvstDivCode == 1 ? QStringLiteral("sDivisor1") : QStringLiteral("sDivisor2"))
                       ->AsString();
    } else {
        text = kBenchDivCode + QString::number(o.iLvstDivCode);
    }
    text += QStringLiteral("; ") + QString::number(o.iYear);
    // "All Shared" names no restriction, so it does not make the report
    // filtered.
    QStringList filters;
    if (const QString genders = CheckedDescriptions(client.RTcdsRepOptLvGender); !genders.isEmpty())
        filters << genders;
    if (o.iLvstShareCode == 0)
        filters << kBenchShared;
    if (AnyIncludeExcludeChecked(true, client.RTcdsRepOptLvSpSorts) ||
        AnyIncludeExcludeChecked(false, client.RTcdsRepOptLvSpSorts))
        filters << kBenchSpecialSorts;
    if (!filters.isEmpty())
        text += kBenchFiltered;
    return text;
}
