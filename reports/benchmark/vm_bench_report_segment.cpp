/*
 * Gathers the settings and option texts of a benchmark run, hands them to the thermometer chart
 * and gives the preview its sections. Print first copies the program's control record into the
 * global VmMb_ReportControls, which the option lines and FillRequest then depend on. The option
 * lines are built from the ticked rows of the run-time option lists, by report type in one edition
 * and from one fixed set in the other. FillRequest puts them into the request together with the
 * database, output and engine values, and the page count returned by ExecuteThermoChart decides
 * how many sections follow.
 */
#include "reports/benchmark/vm_bench_report_segment.h"

#include "core/vm_program_settings.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_control_options.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/thermo_chart.h"

namespace {

// One caption with the list it describes. The list is held as a pointer to a getter, not as a data
// set, so the tables below can be written down once and resolved against whichever client is
// passed in. skipWhenAll goes unchanged to AddCheckedItemsToLines; the years, tenure, practice and
// livestock unit rows pass false.
struct OptionLine
{
    const char* title;
    TClientDataSet* (VelmorDbRunTimeOptions::*dataSet)() const;
    bool skipWhenAll;
};

void addLines(const TdmVelmorDbClient& client, std::initializer_list<OptionLine> list, QStringList& lines)
{
    // Lines are appended in table order, so the order of a table's rows is the order in which the
    // selections are read on the report.
    for (const OptionLine& line : list)
        AddCheckedItemsToLines(true, (client.RunTimeOptions().*line.dataSet)(), line.skipWhenAll, QString(),
                               QStringLiteral("Description"), QStringLiteral("; "), QLatin1String(line.title), false,
                               lines);
}

void addSpecialSorts(TClientDataSet* sorts, QStringList& lines)
{
    // The same list is read twice, by its Include_Checked and then its Exclude_Checked column, so
    // one list can give both an including and an excluding line.
    AddCheckedNamesToLines(true, sorts, kBenchIncludingSorts, QStringLiteral("; "), false, lines,
                           QStringLiteral("Include_Checked"));
    AddCheckedNamesToLines(true, sorts, kBenchExcludingSorts, QStringLiteral("; "), false, lines,
                           QStringLiteral("Exclude_Checked"));
}

bool allRowChecked(TClientDataSet* list)
{
    // A missing, closed or empty list counts as "all", since there is no row that could narrow the
    // report. Otherwise the answer is the tick of the first row, and the call leaves the list's
    // cursor there.
    if (!list || !list->Active() || list->IsEmpty())
        return true;
    list->First();
    return list->FieldByName(QStringLiteral("Checked"))->AsBoolean();
}

using C = VelmorDbRunTimeOptions;

} // namespace

QStringList BenchVelmorOptionLines(const TdmVelmorDbClient& client, int reportType, int entNetVariable,
                                   bool creatingMultiReps)
{
    QStringList lines;
    if (creatingMultiReps)
        return lines;
    // A type that matches none of the three branches below returns with this heading alone.
    lines << kBenchReportSelections;
    if (BenchCode::IsWholeFarm(reportType)) {
        addLines(client,
                 {{"     Year(s):", &C::RTcdsRepOptYears, false},
                  {"     Farm Type:", &C::RTcdsRepOptFmType, true},
                  {"     Total Crop Acres:", &C::RTcdsRepOptFmAcres, true},
                  {"     Gross Farm Income:", &C::RTcdsRepOptFmGross, true},
                  {"     Net Farm Income:", &C::RTcdsRepOptFmNetRet, true},
                  {"     Total Farm Assets:", &C::RTcdsRepOptFmAsset, true},
                  {"     Debt to Asset Ratio:", &C::RTcdsRepOptFmDtoA, true},
                  {"     Age of Operator:", &C::RTcdsRepOptFmAge, true},
                  {"     Number of Years Farming:", &C::RTcdsRepOptFmYrsFm, true},
                  {"     Business Type:", &C::RTcdsRepOptFmBusType, true}},
                 lines);
        addSpecialSorts(client.RunTimeOptions().RTcdsRepOptFmSpSorts(), lines);
    } else if (reportType == BenchCode::Crop) {
        addLines(client,
                 {{"     Years:", &C::RTcdsRepOptYears, false},
                  {"     Crop Tenure:", &C::RTcdsRepOptCpTenure, false},
                  {"     Farming Practice:", &C::RTcdsRepOptCpPractice, false},
                  {"     Profitability:", &C::RTcdsRepOptCpNetRet, true},
                  {"     Enterprise Size (Acres):", &C::RTcdsRepOptCpEntSize, true},
                  {"     Tillage System:", &C::RTcdsRepOptCpTillage, true},
                  {"     Row Width:", &C::RTcdsRepOptCpRowWidth, true},
                  {"     GMO Technology:", &C::RTcdsRepOptCpGMOtech, true},
                  {"     Organic Transition:", &C::RTcdsRepOptCpOrgTran, true},
                  {"     Manure:", &C::RTcdsRepOptCpManure, true},
                  {"     Cover Crop:", &C::RTcdsRepOptCpCoverCrop, true},
                  {"     Grown After Cover Crop:", &C::RTcdsRepOptCpGrownAfterCC, true}},
                 lines);
        addSpecialSorts(client.RunTimeOptions().RTcdsRepOptCpSpSorts(), lines);
    } else if (reportType == BenchCode::Livestock) {
        addLines(client,
                 {{"     Years:", &C::RTcdsRepOptYears, false},
                  {"     Livestock Unit:", &C::RTcdsRepOptLvRepUnit, false},
                  {"     Profitability:", &C::RTcdsRepOptLvNetRet, true}},
                 lines);
        // The measure behind the profitability ranking is named only when that list's first row is
        // unticked. It belongs directly under the Profitability line, which is why the livestock
        // captions are split over two addLines calls. A variable outside 0 to 3 adds no line.
        if (!allRowChecked(client.RunTimeOptions().RTcdsRepOptLvNetRet())) {
            // 2 ranks by the same cost-of-production figure as 3.
            switch (entNetVariable) {
            case 0:
                lines << kBenchProfitMeasureOverhead;
                break;
            case 1:
                lines << kBenchProfitMeasureNet;
                break;
            case 2:
            case 3:
                lines << kBenchProfitMeasureCost;
                break;
            default:
                break;
            }
        }
        addLines(client,
                 {{"     Enterprise Size:", &C::RTcdsRepOptLvEntSize, true},
                  {"     Livestock Gender:", &C::RTcdsRepOptLvGender, true},
                  {"     Shared:", &C::RTcdsRepOptLvShared, true}},
                 lines);
        addSpecialSorts(client.RunTimeOptions().RTcdsRepOptLvSpSorts(), lines);
    }
    return lines;
}

QStringList BenchQuorvaneOptionLines(const TdmVelmorDbClient& client)
{
    // These are farm lists whatever the report's type is, and no special sorts are added.
    QStringList lines{kBenchReportSelections};
    addLines(client,
             {{"     Years:", &C::RTcdsRepOptYears, false},
              {"     Farm Type:", &C::RTcdsRepOptFmType, true},
              {"     Gross Farm Income:", &C::RTcdsRepOptFmGross, true},
              {"     Profitibility Group:", &C::RTcdsRepOptFmNetRet, true},
              {"     Total Farm Assets:", &C::RTcdsRepOptFmAsset, true},
              {"     Debt to Asset Ratio:", &C::RTcdsRepOptFmDtoA, true}},
             lines);
    return lines;
}

QString BenchFarmCountCaption(int reportType, int count)
{
    // Balance sheets count farms just as the whole-farm types do, while crop and livestock reports
    // count enterprises.
    if (reportType == BenchCode::BalanceSheet || BenchCode::IsWholeFarm(reportType))
        return kBenchFarmsCaption.arg(count);
    if (reportType == BenchCode::Crop || reportType == BenchCode::Livestock)
        return kBenchEnterprisesCaption.arg(count);
    return QString();
}

TVmBenchReportSegment::TVmBenchReportSegment(TVmCustomReporter* ReportParent, bool compare)
    : TVmCustomReportSegment(ReportParent), m_compare(compare)
{ }

TVmBenchReporter& TVmBenchReportSegment::BenchReporter() const
{
    auto* reporter = dynamic_cast<TVmBenchReporter*>(TVmCustomReportSegment::Reporter());
    if (!reporter)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return *reporter;
}

// Fills a fresh request. Fields that do not apply are left at their defaults: the farm title
// outside the compare view, and the option summary, count caption and report number outside the
// Velmor edition. VmMb_ReportControls must already hold this run's record, because the report
// number is read from it.
void TVmBenchReportSegment::FillRequest(ThermoChartRequest& request, const QStringList& options) const
{
    TVmLocalDatabaseFile& db = *BenchReporter().VmDbConn();
    const TdmVelmorDbClient& client = *db.VelmorFileTables();
    const bool velmor = client.ProgramState().ThisIsVelmor();
    const TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    const BenchControlOptions control = BenchControlOptions::Read(&client);
    TdmVmBenchRepOutput& output = BenchReporter().BenchOutput();
    TVmCustomReportEngine& engine = BenchReporter().Engine();
    const TReportEnvironment& env = engine.Environment();

    // Two independent choices give four forms: a highlighted farm selects Compare over Single, and
    // the edition selects the Vm or Qvn variant.
    request.Form = m_compare ? (velmor ? ThermoForm::CompareVm : ThermoForm::CompareQvn)
                             : (velmor ? ThermoForm::SingleVm : ThermoForm::SingleQvn);
    request.bUsingAverages = !control.ShowMedianNotAverage;
    request.sReportTitle = db.CurrentRepName();
    // The enterprise is added in the Velmor compare view only: a report named "Crop Benchmark"
    // with the enterprise "Corn" becomes "Crop Benchmark (Corn)". An empty description adds no
    // brackets.
    if (m_compare && velmor && !rank.sEnterpriseDesc.isEmpty())
        request.sReportTitle += QStringLiteral(" (") + rank.sEnterpriseDesc + QLatin1Char(')');
    if (velmor) {
        request.sReportTitleAddOn = output.ThermoReportData()->sOneLineOptsDesc;
        request.sFarmCountCaption =
            BenchFarmCountCaption(db.CurrentRepType(), output.ThermoReportData()->iTotalEnterprises);
        request.sReportNumber = QString::number(VmMb_ReportControls.reportoptrecnum);
    }
    if (m_compare) {
        // Velmor leads with the farm's ID and adds the name only when the control option asks for
        // it, so ID 1042 gives "1042" or "1042 Hill Farm". The other edition shows the name alone
        // and falls back to the ID when the name is empty.
        if (velmor)
            request.sFarmTitle = rank.sHLightFarmID +
                (control.ShowNameInPopUpBox ? QStringLiteral(" ") + rank.sHLightFarmName : QString());
        else
            request.sFarmTitle = rank.sHLightFarmName.isEmpty() ? rank.sHLightFarmID : rank.sHLightFarmName;
    }
    request.slAllOptionInfo = options;
    request.sDestFileName = engine.FileName;
    request.OutputDest = engine.ReportDest;
    // The chart gets the engine's own buffer, not a copy. TVmBenchReportMaster::FinishReport later
    // reads the finished PDF from the same buffer to add the cover and save the file.
    request.DestStream = &engine.GetScreenResultAsStream();
    request.TheThermoGridData = output.ThermoReportData();
    // The environment's callbacks and settings are optional, so each is tested before use. Without
    // them the title is empty, the run does not count as the web edition, and the user fields keep
    // their defaults.
    request.ApplicationTitle = env.ApplicationTitle ? env.ApplicationTitle() : QString();
    request.WebEdition = env.StartedFromLdplus && env.StartedFromLdplus();
    if (env.Settings) {
        request.UserName = env.Settings->UserName;
        request.Company = env.Settings->Business;
        request.UserLogoFile = env.Settings->UserLogoFile();
    }
    // Only the printer destinations print on the printer: made for them
    // alone (setting one up asks the print system for its queues).
    if (request.OutputDest == rdPrinter || request.OutputDest == rdRBPrinter || !request.DestStream)
        request.Printer = &engine.Printer();
}

void TVmBenchReportSegment::Print()
{
    TVmLocalDatabaseFile& db = *BenchReporter().VmDbConn();
    const TdmVelmorDbClient& client = *db.VelmorFileTables();
    // Must come before the option lines and FillRequest, which read iEntNetVariable and
    // reportoptrecnum from this global; otherwise they would work with the record of an earlier
    // run.
    VmMb_ReportControls = client.ProgramState().RepControlData();
    const bool velmor = client.ProgramState().ThisIsVelmor();
    TVmCustomReportEngine& engine = BenchReporter().Engine();
    // The single view can open its section at once, as its title is the plain report name. The
    // compare view has to wait until FillRequest has composed the title with the enterprise.
    if (!m_compare)
        engine.NewScreenSection(db.CurrentRepName(), 0, 0, 0, false);

    const QStringList options = velmor
        ? BenchVelmorOptionLines(client, db.CurrentRepType(), VmMb_ReportControls.iEntNetVariable,
                                 db.CreatingMultiReps())
        : BenchQuorvaneOptionLines(client);
    ThermoChartRequest request;
    FillRequest(request, options);
    if (m_compare)
        engine.NewScreenSection(velmor ? request.sReportTitle : db.CurrentRepName(), 0, 0, 0, !velmor);

    const int pages = ExecuteThermoChart(request);
    // The first page already has the section opened above, so counting starts at 2: a chart of
    // three pages advances twice, a chart of one page not at all.
    for (int page = 2; page <= pages; ++page)
        engine.AdvanceScreenPreviewSection();
}
