// The livestock enterprise benchmark (report type 24) of
// TVmBenchRepCalculations: views of the enterprises and of their feed,
// expense and other-output rows, read by the enterprise run in five
// phases; the report title and the option text.
#include <QSet>

#include "core/dm_ld_set_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/criteria_tests.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "rankingdb/tools/database_file_text_routines.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_enterprise_kind.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/thermo_pipeline.h"
#include "reports/benchmark/vm_bench_rep_calculations.h"

namespace {

// The module lists other outputs under this same section number; DeleteEmptyOtherOutputLines finds
// their lines by it, so the two must agree.
constexpr int kOtherOutputSection = 7;

enum class LvstPhase { None, Enterprise, Feed, Direct, Overhead, OtherOutput };

// Sorts a measure into its phase, the first matching test winning. Direct and overhead expenses
// share one code range, since AddExpenseVars stores livestock codes without their type, so the
// variable type has to separate them.
LvstPhase lvstPhaseOf(const TThermoVarRec& m)
{
    const int c = m.iHistoricCode;
    const int t = m.iVariableType;
    const bool expenseCode = c >= BenchCode::FirstExpenseMeasure && c <= BenchCode::LastLvstExpenseMeasure;
    if (c > BenchCode::LvstMeasuresAbove && c < BenchCode::LvstMeasuresBelow)
        return LvstPhase::Enterprise;
    if (c > 0 && c < BenchCode::FirstExpenseMeasure)
        return LvstPhase::Feed;
    if (t == BenchCode::DirectExpense && (c == BenchCode::RepairsDirect || expenseCode))
        return LvstPhase::Direct;
    if (t == BenchCode::OverheadExpense && (c == BenchCode::RepairsOverhead || expenseCode))
        return LvstPhase::Overhead;
    if (c > BenchCode::OtherOutputCodeBase && c < BenchCode::AllRepairs)
        return LvstPhase::OtherOutput;
    return LvstPhase::None;
}

// Gives one expense separate lines as a direct and as an overhead expense: code c of type t
// becomes c + t. Codes outside the expense range pass unchanged. The SQL filters still need the
// plain code.
int lvstLineCode(const TThermoVarRec& m)
{
    const int c = m.iHistoricCode;
    return c >= BenchCode::FirstExpenseMeasure && c <= BenchCode::LastLvstExpenseMeasure ? c + m.iVariableType : c;
}

struct LvstName
{
    int code;
    const char* name;
};
// These codes borrow the setup entry of a single enterprise through kLvstCodeMap, whose
// description would not fit the group, so LivestockReportTitle puts these names in its place.
constexpr LvstName kLvstNames[] = {{BenchCode::DairyWithHeifers, "Dairy and Repl Heifers"},
                                   {BenchCode::GroupBeefBackgrounding, "All Beef Backgrounding"},
                                   {BenchCode::GroupBeefFinishCalves, "All Beef Finish Calves"},
                                   {BenchCode::GroupBeefFinishYearlings, "All Beef Finish Yearlings"},
                                   {BenchCode::GroupBeefGrazing, "All Beef Grazing"}};
constexpr std::pair<int, int> kLvstCodeMap[] = {{BenchCode::DairyReport, BenchCode::Dairy},
                                                {BenchCode::DairyWithHeifers, BenchCode::Dairy},
                                                {BenchCode::FinishCalvesReport, BenchCode::BeefFinishCalves},
                                                {BenchCode::GroupBeefFinishCalves, BenchCode::BeefFinishCalves},
                                                {BenchCode::FinishYearlingsReport, BenchCode::BeefFinishYearlings},
                                                {BenchCode::GroupBeefFinishYearlings, BenchCode::BeefFinishYearlings},
                                                {BenchCode::GroupBeefBackgrounding, BenchCode::BeefBackgrounding},
                                                {BenchCode::GroupBeefGrazing, BenchCode::BeefGrazing}};
constexpr int kOtherLivestock = BenchCode::OtherLivestock;
// Enterprises that breed and finish their animals name their genders by
// the finished animals ("Heifers", "Steers").
constexpr int kBreedAndFinish = 2;

// The setup database's enterprise of a report code (grouped codes stand for
// their first enterprise).
int mappedLvstCode(int code)
{
    // The first match is taken and not looked up again; a code without an entry is its own setup
    // code.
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
    // Calling Next before the first test steps over the "All" row, which keeps its label.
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
    // Tests setup before using it, so without setup tables this is false and the description calls
    // below are not made.
    const bool breedAndFinish =
        reportCode != kOtherLivestock && setup && setup->GetLvstBreedFinish(enterprise) == kBreedAndFinish;
    // Labels are written in both cases; otherwise the finish texts of an enterprise reported
    // earlier would stay in the list.
    relabelGenders(genders, breedAndFinish ? setup->GetLvstEntFinishFemaleDesc(enterprise) : QString(),
                   breedAndFinish ? setup->GetLvstEntFinishCastMaleDesc(enterprise) : QString());
    if (!breedAndFinish || !genders || !genders->Active())
        return nullptr;
    // The clone reads the same rows through its own cursor, so walking it does not move the list
    // in the run-time options.
    auto clone = std::make_unique<TClientDataSet>();
    clone->CloneCursor(genders, true);
    return clone;
}

// The enterprises with the livestock measures, then their feed, direct
// expense, overhead expense and other-output rows.
std::vector<BenchEnterpriseView> lvstViews(const BenchEnterpriseQuery& q)
{
    const TReportControlData& c = q.control;
    const int divisor = c.userlvstdivisor;
    // The detail views differ in table and columns alone; they share divisor, report range,
    // enterprise code and control data, so their rows come from the same selection.
    const auto table = [&](const char* base, const char* data, const char* name, const char* columns) {
        return BenchEnterpriseView{QLatin1String(base), QLatin1String(data),
                                   BuildBenchLvstTableSql(q.dialect, q.source, QLatin1String(name), divisor,
                                                          QLatin1String(columns), c.iMinReportID, c.iMaxReportID,
                                                          c.userlvsthistcode, QString(), c)};
    };
    // The order matters: the enterprise view is at 0, and the phases in LvstCalculations name the
    // detail views by their positions 1 to 4.
    return {
        {QStringLiteral("GridViewGenin"), QStringLiteral("GridViewGeninData"),
         BuildBenchLvstListSql(q.dialect, q.source, divisor, q.columns, QString(), c.iMinReportID, c.iMaxReportID,
                               c.userlvsthistcode, c)},
        table("GridViewDivAndFdExp", "GridViewFdExpData", "LV_FDEXP",
              "LV_FDEXP.FeedCode, LV_FDEXP.FeedQuantity, LV_FDEXP.FeedValue"),
        table("GridViewDivAndDirEx", "GridViewDirExData", "LV_DIREX",
              "LV_DIREX.ExpenseHistoricCode, LV_DIREX.ExpenseValue"),
        table("GridViewDivAndOvhEx", "GridViewOvhExData", "LV_OVHEX",
              "LV_OVHEX.ExpenseHistoricCode, LV_OVHEX.ExpenseValue"),
        table("GridViewDivAndOth_O", "GridViewOth_OData", "LV_OTH_O", "LV_OTH_O.ItemHistoricCode, LV_OTH_O.ItemValue")};
}

// The repairs measures sum the repairs expenses of each enterprise.
QString lvstRepairsSql(const QString& view, bool filtered, const QString& divisorColumn)
{
    // A filtered view has these two columns ahead of the others. They go into the GROUP BY too, as
    // SQL requires of columns outside an aggregate.
    const QString sums = filtered ? QStringLiteral("totalsize, overallnet, ") : QString();
    QStringList codes;
    for (const int code : BenchCode::RepairsExpenseCodes)
        codes << QString::number(code);
    const QString repairsCodes = codes.join(u',');
    // Collapses an enterprise's repairs rows into one: 100 and 250 come out as a TotRepairs of
    // 350. JunkCode has no meaning as a number; it fills the place of the expense code so that the
    // value stands one column after it, as in the view's plain rows. An enterprise without repairs
    // rows yields no row, not a zero.
    return QStringLiteral("SELECT ") + sums +
        QStringLiteral("statecounty, FbmFarmID, YEAR, HdbMainDataId, Lv_Genin_Guid, OrganizationId, DuplicateCount, ") +
        divisorColumn +
        QStringLiteral(", CopDivisor, sum (ExpenseHistoricCode) as JunkCode, sum(ExpenseValue) as TotRepairs FROM ") +
        view + QStringLiteral(" WHERE ExpenseHistoricCode In (") + repairsCodes + QStringLiteral(") GROUP BY ") + sums +
        QStringLiteral("statecounty, FbmFarmID, YEAR, HdbMainDataId, Lv_Genin_Guid, OrganizationId, DuplicateCount, ") +
        divisorColumn + QStringLiteral(", CopDivisor");
}

// The rows of one measure of a later phase: filter picks them by the
// measure's code (other outputs by their item code).
QString lvstMeasureSql(const TThermoVarRec& m, const QString& view, bool filtered, const QString& divisorColumn,
                       const QString& filter)
{
    // A repairs measure's code stands for several expense codes, so the filter for a single code
    // cannot serve it. Direct and overhead repairs use the same query; the view passed in tells
    // them apart.
    if (m.iHistoricCode == BenchCode::RepairsDirect || m.iHistoricCode == BenchCode::RepairsOverhead)
        return lvstRepairsSql(view, filtered, divisorColumn);
    // AddLvstOtherOutputVars added the base to the item code, so it comes off again: item 120 is
    // held as 120 plus the base and looked up as 120.
    const int code =
        lvstPhaseOf(m) == LvstPhase::OtherOutput ? m.iHistoricCode - BenchCode::OtherOutputCodeBase : m.iHistoricCode;
    return QStringLiteral("select * from ") + view + filter.arg(code);
}

// Expense columns take the code with the type added, or the direct and overhead columns of one
// expense would share a code.
int lvstColumnCode(const TThermoVarRec& m, int phase)
{
    const bool expense = phase == int(LvstPhase::Direct) || phase == int(LvstPhase::Overhead);
    return expense ? lvstLineCode(m) : m.iHistoricCode;
}

// A later phase's value follows the lead columns; a feed's quantity comes
// after its value.
std::vector<int> lvstValueColumns(const TThermoVarRec& m, int phase, const TClientDataSet*, int lead)
{
    const bool quantity = phase == int(LvstPhase::Feed) && m.iVariableType == 1;
    return {lead + kBenchEnterpriseLeadColumns + (quantity ? 2 : 1)};
}

// Chooses by phase what a farm's value is added with: enterprise measures follow their
// iWgtAveTypeCode, other outputs use 1, and feeds and expenses use the size divisor whatever their
// type code says.
void addLvstFarmValue(HighlightedFarmValue& farm, const TThermoVarRec& m, int phase, double value,
                      const TFarmInfoRec& info)
{
    const double divisor = info.rSizeDivisor;
    const double cop = info.rCOPDivisor;
    if (phase == int(LvstPhase::Enterprise)) {
        // A type code other than 0, 1 or 2 matches no branch, and the farm then gets nothing from
        // this row.
        if (m.iWgtAveTypeCode == 0)
            farm.add(value, 1.0);
        else if (m.iWgtAveTypeCode == 1)
            farm.add(value, divisor);
        else if (m.iWgtAveTypeCode == 2)
            farm.add(value * cop, cop);
    } else if (phase == int(LvstPhase::OtherOutput)) {
        farm.add(value, 1.0);
    } else {
        farm.add(value, divisor);
    }
}

} // namespace

// Builds the title in steps: the setup description of the mapped code, a fixed name from
// kLvstNames where there is one, then the contract suffix. GroupBeefGrazing with contract code 0
// gives "All Beef Grazing (Contractor)".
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
    // Codes other than 0 and 1, such as the -1 the module tests for, add no suffix.
    if (contractCode == 0)
        return name + QStringLiteral(" (Contractor)");
    if (contractCode == 1)
        return name + QStringLiteral(" (Contract Grower)");
    return name;
}

// Describes the livestock report to the shared enterprise run: callbacks for phases, codes, SQL
// and farm values go into a BenchEnterpriseKind that EnterpriseCalculations works through. The
// module must have filled the measure list and the control switches beforehand, since the divisor
// and the enterprise code come from there.
bool TVmBenchRepCalculations::LvstCalculations()
{
    TdmVelmorDbClient& client = Client();
    const TRankRepOpts& options = client.RunTimeOptions().CurrRankRepOptions();
    const TReportControlData control = client.ProgramState().RepControlData();
    TdmLdSetFileClient* setup = VmDbConn()->MasterSetupTables();
    const int reportCode = VmDbConn()->CurrentRepCode();
    BenchOutput().sCurrReportTitle = LivestockReportTitle(setup, reportCode, options.iLvstContractCode);
    // Held here for the whole run, because summedSql passes on the raw pointer whenever it is
    // called. The call also relabels the gender list that LvstOptionText reads.
    const std::unique_ptr<TClientDataSet> summedGenders =
        lvstGenders(setup, reportCode, client.RunTimeOptions().RTcdsRepOptLvGender());
    // Codes other than 1 take the per-head or unit column. The name is spliced into the repairs
    // query, so the detail views must have it.
    const QString divisorColumn =
        control.userlvstdivisor == 1 ? QStringLiteral("PerWeightDivisor") : QStringLiteral("PerHeadOrUnitDivisor");
    // Makes a phase's SQL callback from its filter. The column name is captured by value and the
    // filter as a bare pointer, which holds because the filters are string literals.
    const auto measureSql = [divisorColumn](const char* filter) {
        return [divisorColumn, filter](const TThermoVarRec& m, const QString& view, bool filtered) {
            return lvstMeasureSql(m, view, filtered, divisorColumn, QLatin1String(filter));
        };
    };
    // The number after each phase is the position of its view in lvstViews. Some callbacks capture
    // locals by reference, so kind must not be used after this method returns.
    BenchEnterpriseKind kind{
        .reportType = BenchCode::Livestock,
        .phaseOf = [](const TThermoVarRec& m) { return int(lvstPhaseOf(m)); },
        .lineCode = lvstLineCode,
        .columnCode = lvstColumnCode,
        .netList = client.RunTimeOptions().RTcdsRepOptLvNetRet(),
        .sizeList = client.RunTimeOptions().RTcdsRepOptLvEntSize(),
        // A definition without an enterprise measure for this livestock
        // code leaves nothing to rank.
        .needsEnterpriseMeasure = true,
        .views = lvstViews,
        .summedSql =
            [&](const BenchEnterpriseQuery& q, TClientDataSet* net, TClientDataSet* size) {
                return BuildLvstOverallNetSql(q.dialect, q.source, q.control.userlvsthistcode, q.control.iMinReportID,
                                              q.control.iMaxReportID, net, size,
                                              client.RunTimeOptions().RTcdsRepOptLvShared(), summedGenders.get(),
                                              client.RunTimeOptions().RTcdsRepOptYears(), q.control);
            },
        .summedSizeColumn = QStringLiteral("totalsize"),
        .phases = {{int(LvstPhase::Feed), 1, measureSql(" where FeedCode = %1")},
                   {int(LvstPhase::Direct), 2, measureSql(" where ExpenseHistoricCode = %1")},
                   {int(LvstPhase::Overhead), 3, measureSql(" where ExpenseHistoricCode = %1")},
                   {int(LvstPhase::OtherOutput), 4, measureSql(" where ItemHistoricCode = %1")}},
        .valueColumns = lvstValueColumns,
        .skipsRowsWithoutValue = true,
        .addFarmValue = addLvstFarmValue,
        .totalPhase = int(LvstPhase::OtherOutput),
        .finishLines = [this] { DeleteEmptyOtherOutputLines(); },
        .optionText = [this] { return LvstOptionText(); },
    };
    return EnterpriseCalculations(kind);
}

// Other outputs that no enterprise has are no line of the report.
void TVmBenchRepCalculations::DeleteEmptyOtherOutputLines()
{
    TDataForThermoGrid& lines = *BenchOutput().ThermoReportData();
    // Counts down so that a deletion does not shift the lines still to be visited; line numbers
    // start at 1. The module adds lines for outputs listed in the setup database, whether or not a
    // farm has them, so zero totals are normal here.
    for (int n = lines.iTotalLines(); n >= 1; --n)
        if (lines.Line(n)->iSectionNum == kOtherOutputSection && lines.Line(n)->dGroupTotal == 0.0)
            lines.DeleteOneLine(n);
}

QString TVmBenchRepCalculations::LvstOptionText() const
{
    const TdmVelmorDbClient& client = Client();
    const TRankRepOpts& o = client.RunTimeOptions().CurrRankRepOptions();
    QString text;
    TClientDataSet* enterprises = client.ItemLists().RTcdsLvstEnt();
    // The row must match enterprise and contract code together; a hit also makes it the current
    // row, from which the divisor text is read. Without one, the divisor code itself is shown.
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
    if (const QString genders = CheckedDescriptions(client.RunTimeOptions().RTcdsRepOptLvGender()); !genders.isEmpty())
        filters << genders;
    if (o.iLvstShareCode == 0)
        filters << kBenchShared;
    if (AnyIncludeExcludeChecked(true, client.RunTimeOptions().RTcdsRepOptLvSpSorts()) ||
        AnyIncludeExcludeChecked(false, client.RunTimeOptions().RTcdsRepOptLvSpSorts()))
        filters << kBenchSpecialSorts;
    // Just whether the list has entries matters: the collected texts are not put into the option
    // text.
    if (!filters.isEmpty())
        text += kBenchFiltered;
    return text;
}
