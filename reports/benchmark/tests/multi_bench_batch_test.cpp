// The multiple-benchmark batch, headless and through its page: the rules of
// the page (proposed year, folder text, year, file names), the cover page's
// merged values, and runs over generated farms checked by the files, their
// pages and text, and the progress lines: content order, one crop report
// per crop and tenure with crop averages, two livestock units, an
// enterprise the database does not list, a report query that fails (a line
// of the results, no box), Cancel, the web edition's archive, the shared
// options put back, and a farm file that cannot be written whole.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/pdf/pdf_assembler.h"
#include "platform/system/long_run.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/tools/database_merge.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_cover_page.h"
#include "reports/benchmark/bench_option_rules.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/frm_multiple_bench_rep_opts.h"
#include "reports/benchmark/multi_bench_batch.h"
#include "reports/benchmark/tests/bench_test_support.h"
#include "reports/benchmark/vm_bench_rep_module.h"

namespace {

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int filePages(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? pdfPageCount(file.readAll()) : -1;
}

TEST(MultiBenchRules, YearFolderAndFileNames)
{
    EXPECT_EQ(DefaultBatchYear(QDate(2024, 6, 30)), 2023);
    EXPECT_EQ(DefaultBatchYear(QDate(2024, 7, 1)), 2024);
    EXPECT_EQ(DefaultBatchYear(QDate(2024, 1, 1)), 2023);
    const QString sep = QDir::separator();
    for (auto [typed, clean] : {std::pair{"\"/data/farms\"", "/data/farms"},
                                {"\"/data/farms", "/data/farms"},
                                {"/data/farms/", "/data/farms/"},
                                {" /data/farms ", "/data/farms"}}) {
        QString expected = QLatin1String(clean);
        if (!expected.endsWith(u'/'))
            expected += sep;
        EXPECT_EQ(CleanBatchFolder(QLatin1String(typed)), expected) << typed;
    }
    for (auto [typed, year] : {std::pair{"2021", 2021}, {" 2019 ", 2019}, {"20x1", 0}, {"", 0}, {"-5", 0}})
        EXPECT_EQ(BatchYearOf(QLatin1String(typed)), year) << typed;
    std::vector<TFarmToLightRec> farms(4);
    farms[0].sFbmFarmID = QStringLiteral("12");
    farms[1].sFbmFarmID = QStringLiteral("7");
    farms[2].sFbmFarmID = QStringLiteral("12"); // the same number in another organization
    farms[3].sFbmFarmID = QStringLiteral("12");
    EXPECT_EQ(BatchFileNames(farms), (QStringList{"MBR_12.PDF", "MBR_7.PDF", "MBR_12_2.PDF", "MBR_12_3.PDF"}));
}

TEST(MultiBenchCover, MergedValuesStayText)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Prepared for <FarmName>\\par "
                           "Farm ID: <FarmID>\\par Year <Year>\\par <CustomReportTitle>}";
    BenchCoverValues values;
    values.FarmName = QStringLiteral("O'Neil {\\b} Farms");
    values.FarmID = QStringLiteral("4711");
    values.Year = QStringLiteral("2022");
    values.CustomReportTitle = QStringLiteral("Caf\u00e9 Group");
    QByteArray pdf;
    ASSERT_EQ(RenderCoverPage(MergeCoverTemplate(rtf, values), pdf), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cover.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const QString text = pdfText(path);
    for (const char* expected : {"Prepared for O'Neil {\\b} Farms", "Farm ID: 4711", "Year 2022", "Caf\u00e9 Group"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The cover page the program folder ships fills every merge field and
// makes one page.
TEST(MultiBenchCover, TheShippedTemplateMakesOneFilledPage)
{
    QFile shipped(QDir(QStringLiteral(VM_PROGRAM_DIR)).filePath(kCoverPageTemplate));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
    BenchCoverValues values;
    values.FarmName = QStringLiteral("Prairie View Farms");
    values.FarmID = QStringLiteral("4711");
    values.Year = QStringLiteral("2022");
    values.CustomReportTitle = QStringLiteral("North District Group");
    values.DataSourceStatement = QStringLiteral("Data Source: Farm Records");
    const QByteArray merged = MergeCoverTemplate(shipped.readAll(), values);
    EXPECT_FALSE(merged.contains('<')) << merged.toStdString();
    QByteArray pdf;
    ASSERT_EQ(RenderCoverPage(merged, pdf), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cover.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const QString text = pdfText(path).simplified();
    for (const QString& expected : {values.FarmName, values.FarmID, values.Year, values.CustomReportTitle,
                                    values.DataSourceStatement})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// The lines of a run, with a Cancel after the given number of farms.
class RecordingResults : public MergeResultsSink
{
public:
    void ClearResults() override
    {
        lines.clear();
        cleared = true;
    }
    bool AddResult(const QString& sMsg) override
    {
        lines << sMsg;
        if (sMsg.startsWith(kMultiBenchWorkingOnFarm) && onFarm)
            onFarm(++farms);
        else if (sMsg.startsWith(kMultiBenchWorkingOnFarm))
            ++farms;
        return cancelAfterFarms < 0 || farms <= cancelAfterFarms;
    }
    bool UpdateStatusBar(int iPosition, int iMax) override
    {
        positions << QStringLiteral("%1/%2").arg(iPosition).arg(iMax);
        return true;
    }
    void Finished() override { finished = true; }

    QStringList lines;
    QStringList positions;
    int farms = 0;
    int cancelAfterFarms = -1;
    // Called as the run starts on each farm (1, 2, ...).
    std::function<void(int)> onFarm;
    bool cleared = false;
    bool finished = false;
};

class MultiBenchRun : public BenchTestBase
{
protected:
    void SetUp() override
    {
        BenchTestBase::SetUp();
        QFile cover(program.filePath(kCoverPageTemplate));
        ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
        cover.write("{\\rtf1\\ansi\\fs28 Benchmark Reports <Year>\\par Farm ID: <FarmID>\\par <FarmName>}");
    }

    // Generated farms, and one farm-year of our own with three corn fields
    // (two owned, one cash rented) and a livestock enterprise of the code.
    void writeFarms(int livestockCode)
    {
        writeGeneratedFarms(400);
        ownFarmYear = fixture.addFarmYear({.year = kBenchYear});
        fixture.exec(QStringLiteral("update HdbMainData set FbmFarmId = 990001 where HdbMainDataId = ?"),
                     {ownFarmYear});
        for (int tenure : {1, 1, 2}) {
            const QString crop = fixture.addCrop(ownFarmYear, {.code = 125});
            fixture.exec(QStringLiteral("update CP_GENIN set CropTenureCode = ?, CropType = 1, DuplicateCount = 0, "
                                        "CombinedWithCoverCrop = 0 where CP_GENIN_Guid = ?"),
                         {tenure, crop});
        }
        ownHerd = fixture.addLivestock(ownFarmYear, {.code = livestockCode, .contractCode = -1});
        fixture.exec(QStringLiteral("update LV_GENIN set DuplicateCount = 0 where LV_GENIN_Guid = ?"), {ownHerd});
    }

    // A livestock code of the database's enterprises with both reporting units.
    int livestockWithTwoUnits()
    {
        TClientDataSet* herds = client->ItemLists().RTcdsLvstEnt();
        for (herds->First(); !herds->Eof(); herds->Next())
            if (!text(herds, "sDivisor1").isEmpty() && !text(herds, "sDivisor2").isEmpty())
                return integer(herds, "iHistoricCode");
        return 0;
    }

    // The standards report alone: the quickest whole run of a farm.
    static MultiBenchChoices standardsOnly()
    {
        MultiBenchChoices choices;
        choices.summary = choices.detail = choices.crops = choices.livestock = false;
        return choices;
    }

    // Two farms of the year from the generator, by farm number.
    std::vector<TFarmToLightRec> generatedFarms(int count)
    {
        std::vector<TFarmToLightRec> farms;
        EXPECT_TRUE(LoadBatchFarms(*database, kBenchYear, true, farms));
        std::vector<TFarmToLightRec> some;
        for (const TFarmToLightRec& farm : farms)
            if (int(some.size()) < count && farm.sFbmFarmID != QLatin1String("990001"))
                some.push_back(farm);
        return some;
    }

    TFarmToLightRec ownFarm()
    {
        TFarmToLightRec farm;
        farm.sFbmFarmID = QStringLiteral("990001");
        farm.sHdbMainDataId = ownFarmYear;
        return farm;
    }

    QStringList linesStartingWith(const QString& prefix) const
    {
        QStringList found;
        for (const QString& line : results.lines)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }

    QTemporaryDir program;
    QTemporaryDir output;
    RecordingResults results;
    QString ownFarmYear;
    QString ownHerd;
};

TEST_F(MultiBenchRun, FarmFilesHoldTheCoverAndTheWholeFarmReports)
{
    writeFarms(2420);
    openBench(0);
    TRankRepOpts& rank = client->RunTimeOptions().CurrRankRepOptions();
    rank.sHLightMarbelID = QStringLiteral("kept");
    rank.iEntHistCode = 777;
    const std::vector<TFarmToLightRec> farms = generatedFarms(2);
    ASSERT_EQ(farms.size(), 2u);
    MultiBenchChoices choices;
    choices.crops = choices.livestock = false;
    MultiBenchBatch batch(*database, results, program.path());
    const MultiBenchOutcome done = batch.Run(farms, kBenchYear, output.path(), choices);

    // One file per farm, named by its number, with the cover first.
    ASSERT_EQ(done.files.size(), 2) << results.lines.join('\n').toStdString();
    EXPECT_EQ(done.errors, 0) << results.lines.join('\n').toStdString();
    for (size_t i = 0; i < farms.size(); ++i) {
        const QString path = QDir(output.path()).filePath(QStringLiteral("MBR_%1.PDF").arg(farms[i].sFbmFarmID));
        ASSERT_EQ(done.files[int(i)], path);
        const QString text = pdfText(path);
        // The cover, then the three whole-farm reports, each highlighting the farm.
        const qsizetype cover = text.indexOf(QStringLiteral("Farm ID: ") + farms[i].sFbmFarmID);
        const qsizetype standards = text.indexOf(QStringLiteral("Financial Standards Measures"));
        const qsizetype summary = text.indexOf(QStringLiteral("Financial Summary %1").arg(kBenchYear));
        EXPECT_EQ(cover, text.indexOf(QStringLiteral("Farm ID")));
        EXPECT_LT(cover, standards);
        EXPECT_LT(standards, summary);
        EXPECT_TRUE(text.contains(QStringLiteral("Benchmark Reports %1").arg(kBenchYear)));
        // No option lines in the batch: each report is its chart page.  A
        // report without enough farms (here the detail's last measure) adds
        // nothing, silently.
        const int reports = int(text.count(QStringLiteral("Benchmark Report, ")));
        EXPECT_GE(reports, 2);
        EXPECT_EQ(filePages(path), 1 + reports) << text.toStdString();
        EXPECT_FALSE(text.contains(kBenchReportSelections));
    }
    EXPECT_EQ(results.lines.mid(0, 5),
              (QStringList{kMultiBenchWorkingOnFarm + farms[0].sFbmFarmID + u' ' + farms[0].sFarmName,
                           kMultiBenchCoverPage, kMultiBenchStandards, kMultiBenchSummary, kMultiBenchDetail}));
    EXPECT_EQ(results.lines.mid(results.lines.size() - 2), (QStringList{kMultiBenchBlankLine, kMultiBenchAllDone}));
    EXPECT_EQ(results.positions, (QStringList{"1/2", "2/2"}));
    EXPECT_TRUE(results.finished);
    EXPECT_EQ(done.closingMessage, kMultiBenchFinished);
    // The options of an open benchmark window are as they were.
    EXPECT_EQ(client->RunTimeOptions().CurrRankRepOptions().sHLightMarbelID, QStringLiteral("kept"));
    EXPECT_EQ(client->RunTimeOptions().CurrRankRepOptions().iEntHistCode, 777);
    EXPECT_FALSE(database->CreatingMultiReps());
}

TEST_F(MultiBenchRun, WholeFarmReportsAreOfTheBatchYearWhateverYearTheirLastOptionsName)
{
    writeFarms(2420);
    openBench(0);
    // The last whole-farm options were saved for the year before.
    LoadBenchReportOptions(*database, BenchCode::WholeFarm, BenchDefaults::Batch);
    client->RunTimeOptions().CurrRankRepOptions().iYear = kBenchYear - 1;
    client->RunTimeOptions().CurrSummRepOptions().iOneYearValue = kBenchYear - 1;
    SaveBenchReportOptions(*database);
    const std::vector<TFarmToLightRec> farms = generatedFarms(1);
    ASSERT_EQ(farms.size(), 1u);
    MultiBenchChoices choices;
    choices.standards = false;
    choices.detail = choices.crops = choices.livestock = false;
    MultiBenchBatch batch(*database, results, program.path());
    const MultiBenchOutcome done = batch.Run(farms, kBenchYear, output.path(), choices);
    ASSERT_EQ(done.files.size(), 1) << results.lines.join('\n').toStdString();
    // The farm-year highlighted is of the batch year: a group of another
    // year would not hold it.
    const QString text = pdfText(done.files[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("Financial Summary %1").arg(kBenchYear))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Financial Summary %1").arg(kBenchYear - 1))) << text.toStdString();
}

TEST_F(MultiBenchRun, EnterpriseReportsByCropTenureAndLivestockUnit)
{
    writeFarms(0);
    openBench(0);
    const int herdCode = livestockWithTwoUnits();
    ASSERT_NE(herdCode, 0);
    fixture.exec(QStringLiteral("update LV_GENIN set LivestockHistoricCode = ? where LV_GENIN_Guid = ?"),
                 {herdCode, ownHerd});
    // A second herd of a code the database's enterprise list does not hold.
    const QString stray = fixture.addLivestock(ownFarmYear, {.code = 3333});
    fixture.exec(QStringLiteral("update LV_GENIN set DuplicateCount = 1 where LV_GENIN_Guid = ?"), {stray});
    MultiBenchChoices choices;
    choices.standards = choices.summary = choices.detail = false;
    for (bool cropAverages : {true, false}) {
        SCOPED_TRACE(cropAverages);
        setControl("UseCropAveForThermo", cropAverages);
        MultiBenchBatch batch(*database, results, program.path());
        batch.Run({ownFarm()}, kBenchYear, output.path(), choices);
        // Crop averages: one report per crop and tenure; otherwise per field.
        EXPECT_EQ(linesStartingWith(QStringLiteral("        ")).filter(QStringLiteral("; ")).size(),
                  cropAverages ? 2 : 3)
            << results.lines.join('\n').toStdString();
        EXPECT_EQ(results.lines.filter(QStringLiteral("; Owned")).size(), cropAverages ? 1 : 2);
        EXPECT_EQ(results.lines.filter(QStringLiteral("; Cash Rented")).size(), 1);
        // Both units of the herd, the stray herd left out, the run goes on.
        QStringList herdLines =
            linesStartingWith(QStringLiteral("     ")).filter(QRegularExpression(QStringLiteral("^     [^ ].*; ")));
        herdLines.removeIf([](const QString& line) { return line.contains(QStringLiteral("3333")); });
        EXPECT_EQ(herdLines.size(), 2) << results.lines.join('\n').toStdString();
        EXPECT_EQ(results.lines.filter(kMultiBenchLivestockNotPresent.arg(3333)).size(), 1);
        EXPECT_EQ(results.lines.last(), kMultiBenchAllDone);
    }
    EXPECT_LT(results.lines.indexOf(kMultiBenchWorkingOnCrops), results.lines.indexOf(kMultiBenchWorkingOnLivestock));
}

TEST_F(MultiBenchRun, CancelYearZeroAndTheWebArchive)
{
    writeFarms(2420);
    openBench(0);
    const std::vector<TFarmToLightRec> farms = generatedFarms(3);
    const MultiBenchChoices choices = standardsOnly();

    results.cancelAfterFarms = 1;
    MultiBenchBatch batch(*database, results, program.path());
    MultiBenchOutcome done = batch.Run(farms, kBenchYear, output.path(), choices);
    EXPECT_TRUE(done.cancelled);
    EXPECT_EQ(done.files.size(), 1);
    EXPECT_TRUE(results.lines.contains(kMultiBenchStopped));
    EXPECT_EQ(results.lines.last(), kMultiBenchAllDone);

    results.cancelAfterFarms = -1;
    done = batch.Run(farms, 0, output.path(), choices);
    EXPECT_TRUE(done.files.isEmpty());
    EXPECT_EQ(results.lines, (QStringList{kMultiBenchBlankLine, kMultiBenchAllDone}));

    // The web edition packs the run's files; other files of the folder stay.
    QFile other(QDir(output.path()).filePath(QStringLiteral("MBR_123456.PDF")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    batch.webEdition = true;
    done = batch.Run({farms[0], farms[1]}, kBenchYear, output.path(), choices);
    EXPECT_EQ(done.files.size(), 2);
    EXPECT_EQ(done.archive, QDir(output.path()).filePath(MultiBench::kArchiveName));
    EXPECT_TRUE(QFile::exists(other.fileName()));
    QProcess unzip;
    unzip.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import zipfile,sys; print(','.join(zipfile.ZipFile(sys.argv[1]).namelist()))"),
                 done.archive});
    unzip.waitForFinished(30000);
    const QString names = QString::fromUtf8(unzip.readAllStandardOutput()).trimmed();
    EXPECT_EQ(names, QStringLiteral("MBR_%1.PDF,MBR_%2.PDF").arg(farms[0].sFbmFarmID, farms[1].sFbmFarmID));
}

// The disk fills while a farm's document is written (the process may write no
// file beyond a size smaller than the document): the run says so, and the
// farm's file from the run before stays whole under its name.
TEST_F(MultiBenchRun, AFarmFileThatCannotBeWrittenWholeLeavesTheOneBefore)
{
    writeFarms(2420);
    openBench(0);
    const std::vector<TFarmToLightRec> farms = generatedFarms(1);
    ASSERT_EQ(farms.size(), 1u);
    const MultiBenchChoices choices = standardsOnly();
    MultiBenchBatch batch(*database, results, program.path());
    const MultiBenchOutcome first = batch.Run(farms, kBenchYear, output.path(), choices);
    ASSERT_EQ(first.files.size(), 1) << results.lines.join('\n').toStdString();
    const QString path = first.files[0];
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_GT(before.size(), 2000);

    rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit full = {rlim_t(before.size() / 2), limit.rlim_max};
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const MultiBenchOutcome second = batch.Run(farms, kBenchYear, output.path(), choices);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_TRUE(second.files.isEmpty());
    EXPECT_EQ(second.errors, 1) << results.lines.join('\n').toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before) << "the farm file changed";
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

// The results window's Cancel during a farm's reports stops the batch at
// once, in the middle of a report: that farm gets no file, the run closes
// as a cancelled one, and the shared options are back.
TEST_F(MultiBenchRun, ACancelInsideAReportStopsTheBatchAtOnce)
{
    writeFarms(2420);
    openBench(0);
    client->RunTimeOptions().CurrRankRepOptions().sHLightMarbelID = QStringLiteral("kept");
    const std::vector<TFarmToLightRec> farms = generatedFarms(3);
    ASSERT_EQ(farms.size(), 3u);
    MultiBenchChoices choices;
    choices.crops = choices.livestock = false;
    MultiBenchOutcome done;
    {
        LongRun run(QString(), nullptr);
        // The click comes as the second farm starts: its first report stops
        // at its first yield point (a click queued for the event loop would
        // wait for the next pump, which a quick report may never reach).
        results.onFarm = [&run](int farm) {
            if (farm == 2)
                run.Cancel();
        };
        MultiBenchBatch batch(*database, results, program.path());
        done = batch.Run(farms, kBenchYear, output.path(), choices);
    }
    EXPECT_TRUE(done.cancelled);
    EXPECT_EQ(done.errors, 0) << results.lines.join('\n').toStdString();
    ASSERT_EQ(done.files.size(), 1);
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files), QStringList{QFileInfo(done.files[0]).fileName()});
    // Stopped inside the farm's reports, not after them.
    const QStringList tail = results.lines.mid(results.lines.lastIndexOf(kMultiBenchWorkingOnFarm + farms[1].sFbmFarmID +
                                                                          u' ' + farms[1].sFarmName));
    EXPECT_FALSE(tail.contains(kMultiBenchDetail)) << tail.join('\n').toStdString();
    EXPECT_TRUE(results.lines.contains(kMultiBenchStopped));
    EXPECT_EQ(results.lines.last(), kMultiBenchAllDone);
    EXPECT_EQ(client->RunTimeOptions().CurrRankRepOptions().sHLightMarbelID, QStringLiteral("kept"));
    EXPECT_FALSE(database->CreatingMultiReps());
}

TEST_F(MultiBenchRun, AFailingReportQueryIsALineOfTheResultsAndTheNextFarmRuns)
{
    writeFarms(2420);
    openBench(0);
    const std::vector<TFarmToLightRec> farms = generatedFarms(2);
    ASSERT_EQ(farms.size(), 2u);
    const MultiBenchChoices choices = standardsOnly();
    // The standards' measure table is away while the first farm runs.
    results.onFarm = [this](int farm) {
        // Through the connection the reports read with.
        client->cdsGeneric->Close();
        client->cdsGeneric->SetCommandText(farm == 1 ? QStringLiteral("alter table FM_Prflq rename to FM_Prflq_away")
                                                     : QStringLiteral("alter table FM_Prflq_away rename to FM_Prflq"));
        client->cdsGeneric->Execute();
    };
    MultiBenchBatch batch(*database, results, program.path());
    const MultiBenchOutcome done = batch.Run(farms, kBenchYear, output.path(), choices);

    // No box waited for a click; the error is the first farm's line.
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(done.errors, 1);
    const QStringList errors = linesStartingWith(kMultiBenchError.arg(QString()));
    ASSERT_EQ(errors.size(), 1) << results.lines.join('\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("FM_Prflq"), Qt::CaseInsensitive)) << errors[0].toStdString();
    const qsizetype secondFarm =
        results.lines.indexOf(kMultiBenchWorkingOnFarm + farms[1].sFbmFarmID + u' ' + farms[1].sFarmName);
    EXPECT_LT(results.lines.indexOf(errors[0]), secondFarm);
    // The first farm keeps its cover; the second has its report.
    ASSERT_EQ(done.files.size(), 2);
    EXPECT_FALSE(pdfText(done.files[0]).contains(QStringLiteral("Financial Standards Measures")));
    EXPECT_TRUE(pdfText(done.files[1]).contains(QStringLiteral("Financial Standards Measures")));
    EXPECT_EQ(results.lines.last(), kMultiBenchAllDone);

    // After the run the program's boxes are shown again.
    client->ProgramState().Messages().information(QStringLiteral("after the run"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("after the run")});
}

} // namespace

#include "reports/benchmark/bench_option_rules.h"
#include "testing/recording_message_sink.h"

namespace {

class ForwardingResults : public MergeResultsSink
{
public:
    explicit ForwardingResults(MergeResultsSink& to) : m_to(to) { }
    void ClearResults() override { m_to.ClearResults(); }
    bool AddResult(const QString& sMsg) override { return m_to.AddResult(sMsg); }
    bool UpdateStatusBar(int iPosition, int iMax) override { return m_to.UpdateStatusBar(iPosition, iMax); }
    void Finished() override { m_to.Finished(); }

private:
    MergeResultsSink& m_to;
};

TEST_F(MultiBenchRun, PageRunsTheCheckedFarmsOfTheAnalysts)
{
    writeFarms(2420);
    openBench(0);
    QWidget mainWindow;
    RecordingMessageSink hostMessages;
    TMultipleBenchRepDEControl host(&mainWindow, 620, 900, database.get());
    host.SetMessageSink(&hostMessages);
    host.SetCurrentRepType(kMultipleBenchReportType);
    ASSERT_TRUE(host.Execute(kMultipleBenchReportsId, nullptr, 0));
    ASSERT_TRUE(host.BenchModule() && host.BenchModule()->MultipleBenchReports);
    auto* page = qobject_cast<TfrmMultipleBenchRepOpts*>(host.ActiveChildForm());
    ASSERT_TRUE(page);
    page->ProgramDir = program.path();
    page->MakeResults = [this] { return std::make_unique<ForwardingResults>(results); };
    // The database's farms end before the calendar's year: the page opens
    // on their latest year, with farms to choose.
    const QList<int> years = BatchYears(*database);
    ASSERT_FALSE(years.contains(DefaultBatchYear(QDate::currentDate())));
    EXPECT_EQ(page->edtReportYear->text(), QString::number(*std::max_element(years.cbegin(), years.cend())));
    EXPECT_FALSE(page->Farms().empty());
    page->edtReportYear->setText(QString::number(kBenchYear));
    page->FillFarmList();
    const int available = int(page->Farms().size());
    ASSERT_GT(available, 3);
    EXPECT_EQ(page->lblAvailable->text(), QStringLiteral("%1 Farms available").arg(available));
    EXPECT_EQ(page->lblSelected->text(), QStringLiteral("0 Farms selected"));
    page->SelectAll();
    EXPECT_EQ(page->lblSelected->text(), QStringLiteral("%1 Farms selected").arg(available));
    page->UnselectAll();
    page->lstFarms->item(0)->setCheckState(Qt::Checked);
    page->lstFarms->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(page->lblSelected->text(), QStringLiteral("2 Farms selected"));
    for (QCheckBox* box : {page->chkbxSummary, page->chkbxDetail, page->chkbxCrops, page->chkbxLivestock})
        box->setChecked(false);

    // A year that is no number runs nothing.
    page->edtReportYear->setText(QStringLiteral("20x2"));
    page->btnCreateReportsClick();
    EXPECT_EQ(hostMessages.texts().size(), 1);
    EXPECT_TRUE(results.lines.isEmpty());
    page->edtReportYear->setText(QString::number(kBenchYear));

    page->edtFolder->setText(u'"' + output.path() + u'"');
    page->btnCreateReportsClick();
    QStringList written = QDir(output.path()).entryList(QDir::Files);
    written.sort();
    QStringList expected{QStringLiteral("MBR_%1.PDF").arg(page->Farms()[0].sFbmFarmID),
                         QStringLiteral("MBR_%1.PDF").arg(page->Farms()[2].sFbmFarmID)};
    expected.sort();
    EXPECT_EQ(written, expected) << results.lines.join('\n').toStdString();
    EXPECT_EQ(hostMessages.texts().last(), kMultiBenchFinished);

    // Marking an analyst leaves "All" and lists only that analyst's farms;
    // taking the mark away brings "All" back.
    QListWidget* analysts = page->lstAnalysts;
    ASSERT_GT(analysts->count(), 1);
    EXPECT_EQ(analysts->item(0)->checkState(), Qt::Checked);
    analysts->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(analysts->item(0)->checkState(), Qt::Unchecked);
    EXPECT_LT(int(page->Farms().size()), available);
    analysts->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(analysts->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(int(page->Farms().size()), available);
}

// In the option window's working size every control shows whole: no two
// overlap and no caption is cut.
TEST_F(MultiBenchRun, PageFitsTheOptionWindow)
{
    openBench(0);
    QWidget mainWindow;
    RecordingMessageSink hostMessages;
    TMultipleBenchRepDEControl host(&mainWindow, 620, 900, database.get());
    host.SetMessageSink(&hostMessages);
    host.SetCurrentRepType(kMultipleBenchReportType);
    ASSERT_TRUE(host.Execute(kMultipleBenchReportsId, nullptr, 0));
    mainWindow.resize(900, 620);
    mainWindow.show();
    host.show();
    QCoreApplication::processEvents();
    auto* page = qobject_cast<TfrmMultipleBenchRepOpts*>(host.ActiveChildForm());
    ASSERT_TRUE(page);
    const QList<QWidget*> controls = {
        page->mmoExplain,       page->chkbxStandards, page->chkbxSummary,  page->chkbxDetail,      page->chkbxCrops,
        page->chkbxLivestock,   page->edtReportYear,  page->lblFolder,     page->edtFolder,        page->btnFolder,
        page->btnCreateReports, page->lstFarms,       page->btnSelectAll,  page->btnUnselectAll,   page->lblAvailable,
        page->lblSelected,      page->lstAnalysts,    page->chkbxAllCrops, page->chkbxAllLivestock};
    const auto place = [page](QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
    for (int i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        SCOPED_TRACE(control->objectName().toStdString());
        ASSERT_TRUE(control->isVisible());
        EXPECT_TRUE(page->rect().contains(place(control)));
        if (qobject_cast<QCheckBox*>(control)) {
            EXPECT_GE(control->width(), control->sizeHint().width());
        }
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(button->text()));
        }
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(place(control).intersects(place(controls[j]))) << controls[j]->objectName().toStdString();
    }
}

} // namespace
