// The benchmark module end to end: the measure list built from the
// definition, the calculations, the master's choice of segment and the
// chart written as the preview stream or a PDF file; the option lines and
// captions of the segments.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/ld_preview_list.h"
#include "platform/pdf/pdf_assembler.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "reporting/framework/framework_texts.h"
#include "reporting/orsel_report_control.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_control_options.h"
#include "reports/benchmark/bench_option_rules.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/tests/bench_test_support.h"
#include "reports/benchmark/thermo_chart.h"
#include "reports/benchmark/vm_bench_rep_module.h"
#include "reports/benchmark/vm_bench_report_segment.h"
#include "testing/statement_recorder.h"

namespace {

// Passing this key to module() gives the report named "Financial Standards Measures" of type
// WholeFarm, while the next key gives one of type Crop. A definition key thus settles the report's
// type and measure list, and the tests open the database with type 0.
const QString kStandards = QStringLiteral("{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}");
const QString kCropDefinition = QStringLiteral("{1FAC573E-9356-427B-A7DF-672B1B2184BA}");

// A file that can't be opened gives an empty array, not an error, so a missing report shows up in
// the caller's page count.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the external pdftotext and returns what it writes to standard output, which "-" selects.
// Two traits of that output matter to the tests: -layout keeps the columns of a chart row on one
// text line, which the row match in the last test needs, and a form feed ends each page, which the
// cover page checks split on.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The output is read only after the process ends or 30 seconds have passed, since reading
    // earlier could return part of the text.
    process.waitForFinished(30000);
    // Pictures are an extra for looking at by eye: with BENCH_CHART_PNG unset or empty nothing is
    // drawn. Otherwise the pages go to that folder at 60 dpi, with the PDF's base name as prefix,
    // so "crop-single.pdf" gives pictures beginning with "crop-single". Printing again under the
    // same name replaces them.
    if (const QByteArray folder = qgetenv("BENCH_CHART_PNG"); !folder.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), path,
                           QString::fromLocal8Bit(folder) + QLatin1Char('/') + QFileInfo(path).baseName()});
    return QString::fromUtf8(process.readAllStandardOutput());
}

class BenchModuleRun : public BenchTestBase
{
protected:
    // Hands the caller a new module that works on the fixture's database through a plain pointer.
    // Call openBench first, and let the module go before the database does. Nothing is built here;
    // the measure list comes with CreateVariableList or CalculateAll.
    std::unique_ptr<TVmBenchRepModule> module(const QString& definition)
    {
        return TVmCustomModule::New<TVmBenchRepModule>(database.get(), definition, nullptr);
    }
    // Reads the list from the client's shared run-time options, not from a module, so it shows
    // whichever list was built last, even after that module is gone. Code and description are
    // joined by a space: 1702 and "Current ratio" give "1702 Current ratio".
    QStringList measureNames() const
    {
        QStringList names;
        for (const auto& m : *client->RunTimeOptions().CurrRankRepOptions().tlThermoVarList)
            names << QStringLiteral("%1 %2").arg(m->iHistoricCode).arg(m->sVariableDesc);
        return names;
    }
    // The file object is destroyed on return, which flushes and closes it, so pdftotext finds the
    // whole document when it opens the returned path. A second call with the same name overwrites
    // the first file.
    QString writePdf(const QByteArray& data, const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(data);
        return path;
    }
    // Each test has its own fixture and so its own folder, which is deleted with its contents when
    // the test ends.
    QTemporaryDir dir;
};

// One module object goes through three stages: a single view in the preview, a compare view in a
// file, then both outputs with a cover. The stages build on each other, because the cover stage
// prints the compare calculation again and measures itself against its page count.
TEST_F(BenchModuleRun, WholeFarmPreviewAndCompareFile)
{
    writeGeneratedFarms(400);
    openBench(0);
    auto report = module(kStandards);
    // The recorder listens on the connection from before the first calculation until after the
    // first print, so a statement issued by both steps counts as a repeat. It is released before
    // the second CalculateAll, whose statements are not part of this check.
    auto recorder = std::make_unique<StatementRecorder>(database->DatabaseConnection().Connection().Handle());
    ASSERT_TRUE(report->CalculateAll()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(database->CurrentRepType(), BenchCode::WholeFarm);
    EXPECT_EQ(database->CurrentRepName(), QStringLiteral("Financial Standards Measures"));
    // The definition's rows, by section and display order.
    const QStringList names = measureNames();
    // The size is asserted before the list is indexed, as names[3] on a shorter list would be out
    // of range.
    ASSERT_EQ(names.size(), 14);
    EXPECT_EQ(names.first(), QStringLiteral("1702 Current ratio"));
    EXPECT_EQ(names[3], QStringLiteral("22560 Farm debt to asset ratio (%)"));
    EXPECT_EQ(names.last(), QStringLiteral("1735 Interest expense"));
    EXPECT_EQ(report->GetPrintToFileOptions(false), QStringList{kPdfFileKind});

    ASSERT_TRUE(report->PrintReport(rdPDFScreen, QString(), poLandscape, true));
    EXPECT_EQ(recorder->Repeats(), QStringList()) << "a statement the run ran before";
    recorder.reset();
    const QByteArray preview = report->GetReportResultAsStream()->data();
    const int pages = pdfPageCount(preview);
    EXPECT_EQ(pages, 2); // the chart and the selections page
    // The preview guide has one entry per page, so its count must move together with the page
    // count; the cover check below relies on the same rule.
    EXPECT_EQ(report->GetPreviewSectionList()->Count(), pages);
    const QString text = pdfText(writePdf(preview, QStringLiteral("whole-farm-single.pdf")));
    // The number of farms is taken from the calculated output, so the caption is checked for
    // agreement with the calculation and not against a fixed figure.
    const int farms = report->BenchOutput().ThermoReportData()->iTotalEnterprises;
    for (const QString& expected :
         {QStringLiteral("Financial Standards Measures"), QStringLiteral("Benchmark Report, %1 Farms").arg(farms),
          QStringLiteral("Current ratio"), QStringLiteral("Interest expense"), QStringLiteral("Report Selections:")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // A pattern is used because the layout mode of pdftotext pads the gap between label and year
    // with a varying number of spaces.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Year\\(s\\):\\s+%1").arg(kBenchYear))));
    // The farm line belongs to the compare view only. Its absence here and its presence below tell
    // the two views apart.
    EXPECT_FALSE(text.contains(QStringLiteral("Farm ID:")));

    // With a farm highlighted the compare view, written to a file.
    TClientDataSet* rows = client->cdsGeneric;
    // Ordering by farm before "limit 1" avoids depending on the order in which the table happens
    // to return its rows. The key is read out before the shared cdsGeneric is closed.
    ASSERT_TRUE(OpenGenericCdsLocal(rows,
                                    QStringLiteral("select HdbMainDataId from HdbMainData where Year = %1 "
                                                   "and AnalysisType = 0 order by FbmFarmId limit 1")
                                        .arg(kBenchYear)));
    highlight(rows->Fields()[0]->AsString());
    rows->Close();
    // The highlight changes calculated values and not just the layout, so the report is calculated
    // again before it is printed.
    ASSERT_TRUE(report->CalculateAll());
    // The name is given without an extension because PrintReport adds ".PDF". The capitals matter
    // on file systems that distinguish case, so the reads below spell it the same way.
    const QString file = dir.filePath(QStringLiteral("whole-farm-compare"));
    ASSERT_TRUE(report->PrintReport(rdPDFFile, file, poLandscape, true));
    const QString compare = pdfText(file + QStringLiteral(".PDF"));
    EXPECT_TRUE(compare.contains(QStringLiteral("Farm ID: 1234"))) << compare.toStdString();
    EXPECT_TRUE(compare.contains(QStringLiteral("Financial Standards Measures")));

    // "Include cover page?": a cover naming the report comes first, in the
    // preview (with its guide entry) and in the file.
    const int comparePages = pdfPageCount(readFile(file + QStringLiteral(".PDF")));
    // The cover is a print setting, so no new calculation is needed. It adds exactly one page and
    // one guide entry, at index 0, and moves the others up by one. The compare page count had to
    // be taken before this, since the next file print overwrites the same path.
    report->PrintCoverPage = true;
    ASSERT_TRUE(report->PrintReport(rdPDFScreen, QString(), poLandscape, true));
    const QByteArray covered = report->GetReportResultAsStream()->data();
    EXPECT_EQ(pdfPageCount(covered), comparePages + 1);
    ASSERT_EQ(report->GetPreviewSectionList()->Count(), comparePages + 1);
    EXPECT_EQ(report->GetPreviewSectionList()->GetPreviewInfo(0)->sSectionDesc, kCoverPageSection);
    ASSERT_TRUE(report->PrintReport(rdPDFFile, file, poLandscape, true));
    const QString coveredFile = pdfText(file + QStringLiteral(".PDF"));
    // Section 0 is the text before the first form feed, which is the cover; section 1 is the first
    // page of the report itself.
    const QString coverPage = coveredFile.section(QLatin1Char('\f'), 0, 0);
    EXPECT_TRUE(coverPage.contains(kBenchReportType)) << coverPage.toStdString();
    EXPECT_TRUE(coverPage.contains(QStringLiteral("Financial Standards Measures"))) << coverPage.toStdString();
    EXPECT_TRUE(coveredFile.section(QLatin1Char('\f'), 1, 1).contains(QStringLiteral("Farm ID: 1234")));
    EXPECT_EQ(pdfPageCount(readFile(file + QStringLiteral(".PDF"))), comparePages + 1);
}

// Covers a well-formed key that matches no definition and a text that is no key at all and
// contains a quote. Both must end alike: CalculateAll returns false, the report type stays 0, the
// measure list is empty and the user gets no message.
TEST_F(BenchModuleRun, DefinitionThatIsNotThereBuildsNothing)
{
    openBench(0);
    for (const QString& key :
         {QStringLiteral("{00000000-0000-0000-0000-000000000000}"), QStringLiteral("x' or 1=1 --")}) {
        auto report = module(key);
        EXPECT_FALSE(report->CalculateAll());
        EXPECT_EQ(database->CurrentRepType(), 0);
        EXPECT_TRUE(measureNames().isEmpty());
        EXPECT_TRUE(messages.texts().isEmpty());
    }
}

// Seven stored expenses must come out as four measures. 5780 and 5800 join in 62001 Repairs, and
// 6100 becomes 6101. 6480, 6520 and 6600 get no line under their own codes, only 6511 follows.
// 5210, stored with the flag true, comes last as 5212. The last digit keeps the two kinds apart:
// 6100 + 1 for false, 5210 + 2 for true.
TEST_F(BenchModuleRun, CropExpensePlaceholdersBecomeOneMeasurePerCode)
{
    const QString farm = fixture.addFarmYear({.year = kBenchYear});
    const QString crop = fixture.addCrop(farm, {.code = 125});
    for (int code : {5780, 5800, 6100, 6480, 6520, 6600})
        fixture.addCropExpense(crop, code, false);
    fixture.addCropExpense(crop, 5210, true);
    openBench(0);
    // The crop is chosen before the list is built, and it is the code the expenses above were
    // stored under.
    client->RunTimeOptions().CurrRankRepOptions().iEntHistCode = 125;
    auto report = module(kCropDefinition);
    // Building the list needs no calculation, but it does set the report type, which is 0 until
    // then.
    report->CreateVariableList();
    EXPECT_EQ(database->CurrentRepType(), BenchCode::Crop);
    const QStringList names = measureNames();
    // indexOf returns -1 when the measure is missing, so the assertion after it has to stop the
    // test before direct + 1 is used as an index.
    const int direct = int(names.indexOf(QStringLiteral("62001 Repairs")));
    ASSERT_GE(direct, 0) << names.join('\n').toStdString();
    EXPECT_TRUE(names[direct + 1].startsWith(QStringLiteral("6101 ")));
    EXPECT_EQ(names[direct + 2], QStringLiteral("6511 User Added Expense"));
    EXPECT_TRUE(names[direct + 3].startsWith(QStringLiteral("5212 ")));
    // Nothing may follow the four expense measures, which also catches an expense that was listed
    // twice or not folded.
    EXPECT_EQ(names.size(), direct + 4);
    EXPECT_FALSE(names.join('|').contains(QStringLiteral("LoadDirectExpenseVars")));
    // Only the yield names its unit.
    EXPECT_EQ(names.filter(QStringLiteral("(")).size(), 1);
    EXPECT_TRUE(names.filter(QStringLiteral("Yield per acre (")).size() == 1) << names.join('\n').toStdString();
}

class BenchOptionLines : public BenchTestBase
{ };

// The heading and the year line vary independently. A whole-farm report has both, type 27 has the
// heading alone, and the definition type with the last argument true has neither. The other
// edition's function words the year label as "Years:" instead of "Year(s):".
TEST_F(BenchOptionLines, ByEditionTypeAndBatch)
{
    fixture.addFarmYear({.year = kBenchYear});
    openBench(BenchCode::WholeFarm);
    const QString years = QStringLiteral("     Year(s):  %1").arg(kBenchYear);
    EXPECT_EQ(BenchVelmorOptionLines(*client, BenchCode::WholeFarm, 0, false),
              QStringList({kBenchReportSelections, years}));
    EXPECT_EQ(BenchVelmorOptionLines(*client, BenchCode::WholeFarmDefinition, 0, true), QStringList());
    EXPECT_EQ(BenchVelmorOptionLines(*client, 27, 0, false), QStringList{kBenchReportSelections});
    EXPECT_EQ(BenchQuorvaneOptionLines(*client),
              QStringList({kBenchReportSelections, QStringLiteral("     Years:  %1").arg(kBenchYear)}));

    // Livestock: the profitability measure only with a profitability group.
    EXPECT_FALSE(BenchVelmorOptionLines(*client, BenchCode::Livestock, 1, false).join('|').contains("Profitibility"));
    // Unticking the first row makes the profitability selection count as a restriction, which is
    // what brings the measure line in. The change has to be posted before the option lines are
    // built from the dataset.
    TClientDataSet* groups = client->RunTimeOptions().RTcdsRepOptLvNetRet();
    groups->First();
    groups->Edit();
    groups->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
    groups->Post();
    // Variables 2 and 3 share the cost text, and 4 has no text. For 4 the expected line is an
    // empty string, so the first check below also requires that the list holds no blank entry, and
    // the second that no measure line appears.
    for (const auto& [variable, line] : std::vector<std::pair<int, QString>>{{0, kBenchProfitMeasureOverhead},
                                                                             {1, kBenchProfitMeasureNet},
                                                                             {2, kBenchProfitMeasureCost},
                                                                             {3, kBenchProfitMeasureCost},
                                                                             {4, QString()}}) {
        const QStringList lines = BenchVelmorOptionLines(*client, BenchCode::Livestock, variable, false);
        EXPECT_EQ(lines.contains(line), !line.isEmpty()) << variable;
        EXPECT_EQ(lines.filter(QStringLiteral("Profitibility Measure")).size(), line.isEmpty() ? 0 : 1);
    }

    // Both whole-farm types count farms and crop counts enterprises, while type 27 gets an empty
    // caption.
    EXPECT_EQ(BenchFarmCountCaption(BenchCode::WholeFarmDefinition, 46), QStringLiteral("Benchmark Report, 46 Farms"));
    EXPECT_EQ(BenchFarmCountCaption(BenchCode::Crop, 12), QStringLiteral("Benchmark Report, 12 Enterprises"));
    EXPECT_EQ(BenchFarmCountCaption(27, 12), QString());
}

} // namespace

namespace {

const QString kLivestockDefinition = QStringLiteral("{457D418E-2BA0-45C5-967A-530A1184F7E2}");

// Crop and livestock reports on the generated farms, single and compare,
// to the preview stream (pictures with BENCH_CHART_PNG).
TEST_F(BenchModuleRun, CropAndLivestockReports)
{
    // The data and the open database serve both cases. Options set in one pass therefore survive
    // into the next, which is why the loop sets each one it depends on again.
    writeGeneratedFarms(400);
    openBench(0);
    setControl("UseCropAveForThermo", false);
    struct Case
    {
        const char* name;
        QString definition;
        int code;
        // This name is used twice in the query below, as the table and as the stem of its key
        // column: CP_GENIN gives CP_GENIN_Guid.
        const char* enterpriseTable;
        const char* codeColumn;
        const char* title;
    };
    const Case cases[] = {
        {"crop", kCropDefinition, 125, "CP_GENIN", "CropHistoricCode", "Enterprises"},
        {"livestock", kLivestockDefinition, 2420, "LV_GENIN", "LivestockHistoricCode", "Enterprises"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference to the shared options, so what is assigned here is what the module sees when
        // it calculates.
        TRankRepOpts& options = client->RunTimeOptions().CurrRankRepOptions();
        // The crop pass ends with highlight code 2 and a crop enterprise's key. Without this reset
        // the livestock pass would begin with that highlight instead of the single view.
        options.iHLightCode = 0;
        options.iEntHistCode = c.code;
        options.iLvstContractCode = -1;
        options.iLvstDivCode = 2;
        options.iLvstShareCode = -1;
        auto report = module(c.definition);
        ASSERT_TRUE(report->CalculateAll()) << messages.texts().join('\n').toStdString();
        ASSERT_TRUE(report->PrintReport(rdPDFScreen, QString(), poLandscape, true));
        const QString single =
            pdfText(writePdf(report->GetReportResultAsStream()->data(), QStringLiteral("%1-single.pdf").arg(c.name)));
        EXPECT_TRUE(single.contains(QStringLiteral("Benchmark Report, %1 Enterprises")
                                        .arg(report->BenchOutput().ThermoReportData()->iTotalEnterprises)))
            << single.toStdString();
        EXPECT_TRUE(single.contains(database->CurrentRepName())) << single.toStdString();

        // One enterprise highlighted: the compare view.
        TClientDataSet* rows = client->cdsGeneric;
        // For crop the text becomes "select e.CP_GENIN_Guid from CP_GENIN e, ..." with
        // "e.CropHistoricCode = 125". The year and code match the report's own, so the chosen
        // enterprise can be part of the group being compared.
        ASSERT_TRUE(OpenGenericCdsLocal(rows,
                                        QStringLiteral("select e.%1_Guid from %1 e, HdbMainData h where "
                                                       "h.HdbMainDataId = e.HdbMainDataId and h.Year = %2 and "
                                                       "e.%3 = %4 order by h.FbmFarmId limit 1")
                                            .arg(QLatin1String(c.enterpriseTable))
                                            .arg(kBenchYear)
                                            .arg(QLatin1String(c.codeColumn))
                                            .arg(c.code)));
        options.iHLightCode = 2;
        options.sHLightEntID = rows->Fields()[0]->AsString();
        // The farm ID is a label kept apart from the key. The query does not read the row's own
        // ID, so finding 77 in the print shows that the text comes from this option.
        options.sHLightFarmID = QStringLiteral("77");
        rows->Close();
        // The same module is calculated again for the new highlight, and the preview stream is
        // fetched anew after the second print.
        ASSERT_TRUE(report->CalculateAll());
        ASSERT_TRUE(report->PrintReport(rdPDFScreen, QString(), poLandscape, true));
        const QString compare =
            pdfText(writePdf(report->GetReportResultAsStream()->data(), QStringLiteral("%1-compare.pdf").arg(c.name)));
        EXPECT_TRUE(compare.contains(QStringLiteral("Farm ID: 77"))) << compare.toStdString();
    }
}

} // namespace

namespace {

// Livestock measure lists: the table's expense rows as they are, or with
// "show all expenses" one block per section in place of the first such row;
// code 101 reads the dairy rows under its own name.
TEST_F(BenchModuleRun, LivestockExpenseBlocksAndTheDairyName)
{
    // The expenses are stored under code 2420 while the report below is asked for 101, and the
    // expanded list is still expected to show them.
    const QString farm = fixture.addFarmYear({.year = kBenchYear});
    const QString lv = fixture.addLivestock(farm, {.code = 2420});
    for (int code : {5570, 5790, 5800, 6480})
        fixture.addLivestockExpense(lv, code, false);
    fixture.addLivestockExpense(lv, 6340, true);
    openBench(0);
    TRankRepOpts& options = client->RunTimeOptions().CurrRankRepOptions();
    options.iEntHistCode = 101;
    // Contract code 0 is what adds "Contractor" to the report name.
    options.iLvstContractCode = 0;
    const QString livestock = QStringLiteral("{457D418E-2BA0-45C5-967A-530A1184F7E2}");

    options.bShowAllExpenses = false;
    // The temporary module is gone at the end of this statement. The list outlives it because it
    // belongs to the client's options.
    module(livestock)->CreateVariableList();
    EXPECT_EQ(database->CurrentRepName(), QStringLiteral("Dairy and Replacement Heifers - Contractor"));
    const QStringList asTheyAre = measureNames();
    // Neither 5780 nor 6220 was stored for this enterprise, so without the expansion the list
    // follows the definition's rows and not the data.
    EXPECT_TRUE(asTheyAre.contains(QStringLiteral("5780 Machinery repairs"))) << asTheyAre.join('\n').toStdString();
    EXPECT_TRUE(asTheyAre.contains(QStringLiteral("6220 Long-term interest")));

    options.bShowAllExpenses = true;
    // Building again replaces the list. Appending would leave "Machinery repairs" from the first
    // build in place, which the checks below rule out.
    module(livestock)->CreateVariableList();
    const QStringList expanded = measureNames();
    // Direct: 5570, then 5790 and 5800 folded into Repairs; 6480 never listed.
    const int first = int(expanded.indexOf(QRegularExpression(QStringLiteral("^5570 .*"))));
    ASSERT_GE(first, 0) << expanded.join('\n').toStdString();
    // 5790 and 5800 take one place between them, so 6340, stored with the flag true, comes
    // directly after Repairs. The codes stand bare here, unlike the crop list with its 6101 and
    // 5212.
    EXPECT_EQ(expanded[first + 1], QStringLiteral("62001 Repairs"));
    EXPECT_TRUE(expanded[first + 2].startsWith(QStringLiteral("6340 ")));
    EXPECT_FALSE(expanded.join('|').contains(QStringLiteral("Machinery repairs")));
    EXPECT_FALSE(expanded.join('|').contains(QStringLiteral("6480 ")));
    EXPECT_EQ(expanded.filter(QRegularExpression(QStringLiteral("^62001 .*"))).size(), 1);
}

} // namespace

namespace {

// With "highlight all enterprises as one" and without crop averages the
// display page keys the highlight by the farm-year: the compare report
// finds every enterprise of that farm-year, prints their weighted value as
// the farm's and shades the decile that value falls in.
TEST_F(BenchModuleRun, CropCompareWithAllEnterprisesAsOne)
{
    writeGeneratedFarms(400);
    openBench(0);
    // The controls are set first because both the display page's list, through
    // BenchControlOptions::Read, and the report depend on them.
    setControl("HighlightAllEntAsOne", true);
    setControl("UseCropAveForThermo", false);
    constexpr int kCrop = 125;
    TRankRepOpts& options = client->RunTimeOptions().CurrRankRepOptions();
    options.iEntHistCode = kCrop;

    // The farm-year with the most enterprises of the crop.
    TClientDataSet* rows = client->cdsGeneric;
    // Sorting by the count in descending order puts the farm-year with most enterprises first.
    // Organic, deleted and not analysed ones are left out of the count.
    ASSERT_TRUE(OpenGenericCdsLocal(rows,
                                    QStringLiteral("select e.HdbMainDataId, count(*) from CP_GENIN e, HdbMainData h "
                                                   "where h.HdbMainDataId = e.HdbMainDataId and h.Year = %1 and "
                                                   "e.CropHistoricCode = %2 and e.IsOrganic = 0 and "
                                                   "e.EnterpriseAnalysis = 1 and e.DeleteEnterprise = 0 "
                                                   "group by e.HdbMainDataId order by 2 desc limit 1")
                                        .arg(kBenchYear)
                                        .arg(kCrop)));
    const QString farmYear = rows->Fields()[0]->AsString();
    // With a single enterprise the weighted value would equal that enterprise's own, and the test
    // could not tell combining from picking one.
    ASSERT_GE(rows->Fields()[1]->AsInteger(), 2) << "no farm-year with two enterprises of the crop";
    rows->Close();

    // The display page's list and choice.
    database->SetCurrentRepType(BenchCode::Crop);
    // The candidates are loaded into the shared cdsGeneric, which is read again just below. The
    // farm-year key therefore had to be copied and the earlier query closed before this call.
    ASSERT_TRUE(client->HighlightCandidates().LoadCropsForGridHighLightSelection(kBenchYear, kCrop, false));
    const std::vector<BenchHighlightItem> items =
        BenchHighlightItems(BenchCode::Crop, client->cdsGeneric, BenchControlOptions::Read(client));
    const auto chosen = std::find_if(items.begin(), items.end(),
                                     [&](const BenchHighlightItem& i) { return i.farm.sHdbMainDataId == farmYear; });
    // The iterator is followed in the next statement, so a farm-year missing from the list must
    // stop the test here.
    ASSERT_NE(chosen, items.end());
    // The choice is handed over as a pointer into items, which has to stay alive and unchanged for
    // the call. It is stored before the report calculates, since the report takes its highlight
    // from these options.
    StoreBenchDisplayChoice({.highlightOne = true, .farm = &chosen->farm}, BenchCode::Crop, options);

    auto report = module(kCropDefinition);
    ASSERT_TRUE(report->CalculateAll()) << messages.texts().join('\n').toStdString();
    ASSERT_TRUE(report->PrintReport(rdPDFScreen, QString(), poLandscape, true));
    const QString text =
        pdfText(writePdf(report->GetReportResultAsStream()->data(), QStringLiteral("crop-compare-as-one.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Farm ID: ") + chosen->farm.sFbmFarmID)) << text.toStdString();

    // The enterprise measures against the same figures computed apart.
    std::vector<const TThermoVarRec*> measures;
    QJsonArray request;
    for (const auto& m : *options.tlThermoVarList) {
        // Only measures read from the enterprise table are compared. Case is ignored because table
        // names in measures may be written in a different case.
        if (m->sTableName.compare(QLatin1String("CP_GENIN"), Qt::CaseInsensitive) != 0)
            continue;
        // These are plain pointers into the option list, so the list must not be rebuilt while
        // they are in use. Adding to measures and request in the same pass keeps them in step, and
        // answer k belongs to measure k.
        measures.push_back(m.get());
        request.append(QJsonObject{{"column", m->sVariableName},
                                   {"ascending", m->bSortAscending},
                                   {"phase", "enterprise"},
                                   {"nonZero", m->iHistoricCode >= 41080 && m->iHistoricCode <= 41110},
                                   {"weighting", m->iWgtAveTypeCode},
                                   {"divide", m->bDivideItem}});
    }
    ASSERT_FALSE(measures.empty());
    const QJsonArray expected =
        figuresOf(QJsonObject{{"kind", "crop"}, {"code", kCrop}, {"highlight", farmYear}, {"measures", request}});
    // The answers are matched by position alone, so a different count would pair figures with the
    // wrong measures.
    ASSERT_EQ(expected.size(), qsizetype(measures.size()));
    const QStringList printed = text.split(QLatin1Char('\n'));
    for (size_t k = 0; k < measures.size(); ++k) {
        SCOPED_TRACE(measures[k]->sVariableDesc.toStdString());
        const TDataForThermoGrid& lines = *report->BenchOutput().ThermoReportData();
        const TOneThermoLine* l = nullptr;
        // Lines are numbered from 1 to iTotalLines() inclusive. The search stops at the first line
        // with the measure's code and leaves l null if there is none, hence the assertion before l
        // is used.
        for (int n = 1; n <= lines.iTotalLines() && !l; ++n)
            l = lines.Line(n)->iLineCode == measures[k]->iHistoricCode ? lines.Line(n) : nullptr;
        ASSERT_NE(l, nullptr);
        expectFigures(*l, expected[qsizetype(k)].toObject(), false);
        // A highlight that found no enterprise could leave the farm value at 0, so a value is
        // required here, and the decile must be one of the ten that can be shaded.
        EXPECT_NE(l->dFarmValue, 0.0);
        EXPECT_GE(l->iFarmDecile, 1);
        EXPECT_LE(l->iFarmDecile, 10);
        // "My Farm" follows the measure's name on its row.
        const QStringList row = printed.filter(QRegularExpression(
            QStringLiteral("^\\s*") + QRegularExpression::escape(l->sLineTitle) + QStringLiteral("\\s")));
        // The title is escaped in the pattern because names such as the yield's contain brackets.
        // An empty match stops the test before first() is called on it.
        ASSERT_FALSE(row.isEmpty()) << text.toStdString();
        // The value is formatted with the line's own number of decimals, so the comparison is with
        // the rounded text as printed. Only the start has to match, as further columns follow on
        // the row.
        EXPECT_TRUE(
            row.first().mid(l->sLineTitle.size()).trimmed().startsWith(ThermoValueText(l->dFarmValue, l->iDecimalPts)))
            << row.first().toStdString();
    }
}

} // namespace
