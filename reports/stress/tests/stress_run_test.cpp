// Whole stress runs over a generated ranking database: the farm and the
// borrower report's columns equal an independent computation of the same
// ratios (a script reading the same rows), the printed table carries them,
// and the run's structures follow the report definition.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/dataset/field.h"
#include "platform/pdf/pdf_assembler.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "reporting/framework/vm_custom_report_master.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/grid/vm_grid_preview_control.h"
#include "reports/stress/frm_stress_preview.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_detail_logic.h"
#include "reports/stress/tests/stress_test_support.h"
#include "reports/stress/vm_stress_rep_module.h"
#include "reports/stress/vm_stress_report_segment.h"
#include "shell/section_registry.h"
#include "testing/statement_recorder.h"

using namespace StressCode;

namespace {

// The generated rows, the checked year option and the script's year argument all take this value.
// The farm structure test spells it out as the heading "2022", so a change here must be made there
// too.
constexpr int kYear = 2022;

// Returns the program's standard output, or a text starting with "failed: " and its error output.
// It does not fail the test itself: callers look for expected words in the result and print it
// when they are absent.
QString runProcess(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // waitForFinished is false both when the program could not start and when it runs longer than
    // 60 seconds. The exit code is read only once the process has ended.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The report column records of the script: column code -> ratio code -> value.
std::map<int, std::map<int, double>> scriptColumns(const QString& output, int& count)
{
    // Keyed by column code and then by ratio code, so the caller can ask whether the script
    // computed a given ratio and skip the comparison where it did not.
    std::map<int, std::map<int, double>> columns;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The line "count 12" carries the number of farms, not a column. If no such line comes,
        // the caller's initial value stays in place.
        if (parts.first() == QLatin1String("count")) {
            count = parts.value(1).toInt();
            continue;
        }
        // A line such as "100 5=1.25 7=0.4" gives columns[100] = {5: 1.25, 7: 0.4}. The entry is
        // created even when no pairs follow, so the number of entries is the number of columns the
        // script reported.
        auto& values = columns[parts.first().toInt()];
        for (int i = 1; i < parts.size(); ++i) {
            const QStringList pair = parts[i].split(QLatin1Char('='));
            values[pair[0].toInt()] = pair[1].toDouble();
        }
    }
    return columns;
}

} // namespace

// The generated file is made once and shared by the whole suite, while the open database, its
// report options and the module belong to one test. Tests therefore change options freely, but a
// change written to the file itself would reach the tests that run later.
class StressRunTest : public RunTimeDatasetsTestBase
{
protected:
    // Hides the base class's static function of the same name, so the base setup has to be called
    // explicitly. It runs first, and TearDownTestSuite undoes the two in reverse order.
    static void SetUpTestSuite()
    {
        RunTimeDatasetsTestBase::SetUpTestSuite();
        folder = new QTemporaryDir;
        path = folder->filePath(QStringLiteral("Generated.MDB"));
        QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), path);
        // QFile::copy takes over the permissions of its source. A read-only template would give a
        // read-only copy, and the generated rows could not be written.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        WriteGeneratedRankingFarms(path, 700, 34, kYear, QStringLiteral(VM_PROGRAM_DIR));
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the directory with the database and every PDF and
        // text file the tests put there.
        delete folder;
        RunTimeDatasetsTestBase::TearDownTestSuite();
    }

    // Opens the shared file anew and selects kYear as the report year. A failed ASSERT here keeps
    // the test body from running, but TearDown still follows.
    void SetUp() override
    {
        database = std::make_unique<TVmLocalDatabaseFile>(state, &lists(), &setup(), &central(), true);
        ASSERT_TRUE(database->OpenLocalFile(path, JetOleDbProvider, true)) << database->LastOpenError().toStdString();
        database->SetRunTimeDatasetBuilder(std::make_unique<ReportOptionDatasetBuilder>());
        database->ScanDatabaseForStuff();
        TClientDataSet* years = client().RunTimeOptions().RTcdsRepOptYears();
        // Only the first year row is cleared, which relies on no other year being checked after
        // the scan. Clearing comes before checking kYear, so the result is right even if kYear is
        // itself the first row.
        years->First();
        years->Edit();
        years->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
        years->Post();
        // Locate moves the cursor to the row that the Edit below changes. Without the assertion a
        // missing year would leave the cursor elsewhere and check the wrong row.
        ASSERT_TRUE(years->Locate(QStringLiteral("Year"), kYear));
        years->Edit();
        years->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
        years->Post();
        // The year is held in two places, the checked row and this single value. Both are set so
        // that they agree.
        client().RunTimeOptions().CurrSummRepOptions().iOneYearValue = kYear;
        client().FCnI_MarketOrCost = 1;
    }
    void TearDown() override
    {
        // The module was created with a pointer to this database, so it goes before the file is
        // closed.
        module.reset();
        database->CloseLocalFile();
    }

    TdmVelmorDbClient& client() { return *database->VelmorFileTables(); }

    // Marks the shock rows of those type codes for the combined column.
    void combine(std::initializer_list<int> types)
    {
        // Call before run(), since the marks are report options which the calculation reads. The
        // cursor is left on the last row marked.
        TClientDataSet* shocks = client().RunTimeOptions().RTcdsRepOptStressRepCol();
        for (int type : types) {
            // An ASSERT in a helper leaves only the helper. The test goes on with the remaining
            // types unmarked, though it is already recorded as failed.
            ASSERT_TRUE(shocks->Locate(QStringLiteral("ColumnTypeCode"), type));
            shocks->Edit();
            shocks->FieldByName(QStringLiteral("Combine"))->SetAsBoolean(true);
            shocks->Post();
        }
    }

    // Builds and calculates a module but does not store it: the caller assigns it to the module
    // member, which the figure and print helpers use. The module is returned even if the
    // calculation failed, so later checks may fail as a consequence of the first message.
    std::unique_ptr<TVmStressRepModule> run(const QString& report, int dataSource)
    {
        // Set before the module is created, so that creation and calculation both see the data
        // source of this report.
        client().FCurrRepDataSource = dataSource;
        auto m = TVmCustomModule::New<TVmStressRepModule>(database.get(), report, nullptr);
        EXPECT_TRUE(m->CalculateAll()) << m->Output()->slWarnings.join('\n').toStdString();
        return m;
    }

    // The shock list as the script takes it, in list order under the filter.
    QString shockArgument(int dataSource)
    {
        // The filter decides which shock rows belong to the data source, and the loop sees only
        // those. It stays in force after the return, and the cursor is left at the end.
        client().RunTimeOptions().FilterRTcdsRepOptStressRepColCds(dataSource);
        TClientDataSet* shocks = client().RunTimeOptions().RTcdsRepOptStressRepCol();
        QStringList items;
        // Each row becomes type:percent:checked:combine, with the two flags as 0 or 1. A checked
        // and combined row of type 100 at 3 percent reads "100:3:1:1", and the rows are joined by
        // commas.
        for (shocks->First(); !shocks->Eof(); shocks->Next())
            items << QStringLiteral("%1:%2:%3:%4")
                         .arg(shocks->FieldByName(QStringLiteral("ColumnTypeCode"))->AsInteger())
                         .arg(shocks->FieldByName(QStringLiteral("PercentChange"))->AsInteger())
                         .arg(int(shocks->FieldByName(QStringLiteral("Checked"))->AsBoolean()))
                         .arg(int(shocks->FieldByName(QStringLiteral("Combine"))->AsBoolean()));
        return items.join(QLatin1Char(','));
    }

    // Every report column's figures against the script's.
    void expectFiguresOfScript(int reportType, int dataSource)
    {
        // The file is closed while the script reads it, so two programs do not hold it at once. A
        // statement recorder on the connection must be gone before this call, because the
        // connection handle it was given does not outlive the close.
        database->CloseLocalFile();
        const QString out =
            runProcess(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(VM_SOURCE_DIR "/reports/stress/tests/stress_figures.py"), path,
                        QString::number(reportType), QString::number(kYear), shockArgument(dataSource)});
        // Opened again before any check can leave the function, since the test may go on to print
        // and TearDown closes the database.
        ASSERT_TRUE(database->OpenLocalFile(path, JetOleDbProvider, true));
        // Starts at -1 so that output without a count line cannot agree with a report of zero
        // farms.
        int count = -1;
        const auto expected = scriptColumns(out, count);
        ASSERT_FALSE(expected.empty()) << out.toStdString();
        TdmVmStressRepOutput& output = *module->Output();
        EXPECT_EQ(output.cdsFarmerData->RecordCount(), count);
        // Two empty results would agree with each other, so at least one farm is required before
        // the figures mean anything.
        ASSERT_GT(count, 0);
        TClientDataSet* data = output.cdsReportData;
        TClientDataSet* def = output.cdsReportDef;
        ASSERT_EQ(data->RecordCount(), int(expected.size()));
        int checked = 0;
        for (data->First(); !data->Eof(); data->Next()) {
            const int column = data->FieldByName(QStringLiteral("ColumnCode"))->AsInteger();
            // Must stop here for an unknown column, because expected.at(column) below would throw.
            ASSERT_TRUE(expected.count(column)) << column;
            for (def->First(); !def->Eof(); def->Next()) {
                const int code = def->FieldByName(QStringLiteral("HistoricCode"))->AsInteger();
                // Rows with a negative SummaryType, and rows whose ratio the script does not
                // compute, are passed over. The minimum at the end of the function keeps this from
                // hiding a comparison of nothing.
                if (def->FieldByName(QStringLiteral("SummaryType"))->AsInteger() < 0 ||
                    !expected.at(column).count(code))
                    continue;
                const double want = expected.at(column).at(code);
                // The definition row names the field of the report data that holds its ratio, so
                // the value is found through DBFieldName and not through the numeric code.
                const double got =
                    data->FieldByName(def->FieldByName(QStringLiteral("DBFieldName"))->AsString())->AsFloat();
                // The tolerance is relative above 1 and absolute below: an expected 250000 may
                // differ by 0.00025, an expected 0.4 by 1e-9.
                EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::abs(want))) << "column " << column << " code " << code;
                ++checked;
            }
        }
        // An average of at least eight ratios per column must really have been compared: six
        // columns need 48 comparisons.
        EXPECT_GE(checked, 8 * int(expected.size()));
    }

    // Each call writes the same file name, so a second print replaces the first. Read the text of
    // one print before making the next. The path is returned even when printing failed.
    QString printToPdf()
    {
        const QString pdf = folder->filePath(QStringLiteral("Stress.PDF"));
        EXPECT_TRUE(module->PrintReport(rdPDFFile, pdf, module->GetReportOrientation(), true));
        return pdf;
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline QString path;
    // Empty until a test assigns the result of run(). The helpers above dereference it without a
    // check.
    std::unique_ptr<TVmStressRepModule> module;
};

// Covers one farm run from the calculation to paper: no messages, no repeated statement, figures
// equal to the script's, and the same figures in the PDF and in the text file. Two shocks are
// marked so that the combined column is part of every comparison.
TEST_F(StressRunTest, FarmReportEqualsTheIndependentComputation)
{
    combine({kShockInterestRates, kShockCurrentAssets});
    // Created before the run and read after the print, so a statement repeated between calculating
    // and printing is noticed as well.
    auto recorder = std::make_unique<StatementRecorder>(database->DatabaseConnection().Connection().Handle());
    module = run(kFarmReport, 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    const QString pdf = printToPdf();
    EXPECT_EQ(recorder->Repeats(), QStringList()) << "a statement the run ran before";
    // Released here because the next call closes the connection whose handle the recorder was
    // given.
    recorder.reset();
    expectFiguresOfScript(kStressAgriculture, 0);

    // The -layout option keeps the figures of a table row on the line of its caption, which the
    // pattern below depends on. The final "-" sends the text to standard output.
    const QString text = runProcess(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Farm Financial Stress Test"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Report Selections:")));
    EXPECT_TRUE(text.contains(QStringLiteral("* Combined")));
    TClientDataSet* data = module->Output()->cdsReportData;
    // The first record is the average column, whose figure is printed directly after the row
    // caption.
    data->First();
    const QString ratio =
        StressCellText(data->FieldByName(QStringLiteral("CurrentRatioEnd"))->AsFloat(), false, false, 2).trimmed();
    // The figure is escaped because its decimal point would otherwise match any character. Only
    // blanks may stand between caption and figure, so a match in a later column does not count.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Current ratio\\s+") + QRegularExpression::escape(ratio))
                    .match(text)
                    .hasMatch())
        << ratio.toStdString() << "\n"
        << text.toStdString();

    // In a text file each column heading stands over its figures: every
    // column as wide as its widest heading or figure.
    const QString textFile = folder->filePath(QStringLiteral("Stress.TXT"));
    ASSERT_TRUE(module->PrintReport(rdFile, textFile, module->GetReportOrientation(), true));
    QFile written(textFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'));
    // With a regular expression, QStringList::indexOf wants the whole line to match, hence the
    // trailing ".*". It returns -1 when no line does.
    const qsizetype ratioLine = lines.indexOf(QRegularExpression(QStringLiteral("^Current ratio\\s.*")));
    ASSERT_GE(ratioLine, 0);
    const QString figures = lines[ratioLine];
    const int columns = data->RecordCount();
    // Works out the expected column width: at least 13, or the longest heading plus one separating
    // blank. "Operating Expenses" has 18 characters and so calls for 19.
    int width = 13;
    for (data->First(); !data->Eof(); data->Next())
        for (const char* heading : {"ColumnDesc1", "ColumnDesc2"})
            width = std::max(width, int(data->FieldByName(QLatin1String(heading))->AsString().size()) + 1);
    for (const char* heading : {"ColumnDesc1", "ColumnDesc2"}) {
        QStringList cells;
        for (data->First(); !data->Eof(); data->Next())
            cells << data->FieldByName(QLatin1String(heading))->AsString();
        // Finds the heading line by its first cell, which may have only blanks before it and must
        // be followed by more text. The other cells are then checked by position.
        const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral("\\s*") +
                                                              QRegularExpression::escape(cells.first()) +
                                                              QStringLiteral("\\s.*")));
        ASSERT_GE(at, 0) << heading << "\n" << lines.join('\n').toStdString();
        const QString line = lines[at];
        // Positions below are counted from the right end of the line, so heading and figure lines
        // can be compared only if they are equally long.
        ASSERT_EQ(line.size(), figures.size()) << line.toStdString() << "\n" << figures.toStdString();
        for (int n = 0; n < columns; ++n) {
            // With seven columns of width 19, column 0 starts 133 characters before the end and
            // the last one 19 before it. Counting from the right makes the width of the caption
            // area irrelevant.
            const qsizetype from = line.size() - qsizetype(width) * (columns - n);
            EXPECT_EQ(line.mid(from, width).trimmed().toStdString(), cells[n].toStdString()) << line.toStdString();
            // Only presence is checked here; the values themselves were compared with the script
            // earlier.
            EXPECT_FALSE(figures.mid(from, width).trimmed().isEmpty()) << figures.toStdString();
            // A blank before each heading and figure.
            EXPECT_EQ(line[from], QLatin1Char(' '));
            // The first character of each slice must be blank, otherwise a figure as wide as its
            // column would run into its neighbour.
            EXPECT_EQ(figures[from], QLatin1Char(' '));
        }
    }
}

// The same comparison for the borrower report, which has its own data source and its own shock
// types. It then prints twice, once directly and once as the live preview does.
TEST_F(StressRunTest, BorrowerReportEqualsTheIndependentComputation)
{
    combine({kShockNetSales, kShockCogs});
    module = run(kBorrowerReport, kCommercialDataSource);
    expectFiguresOfScript(kStressCommercial, kCommercialDataSource);
    // Eight columns fit the landscape page: the step shrinks instead.
    const QString pdf = printToPdf();
    // Must be read before the second print below, which writes to the same path.
    const QString text = runProcess(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Changes"))) << text.toStdString();

    // A print from the live preview goes through the framework's hook and
    // still prints the table.
    static_cast<TVmCustomModule&>(*module).SetPrintStressDetail(true);
    // The setter was called through the base class reference, as the framework does it. The flag
    // on the report's own class shows that the call arrived there.
    EXPECT_TRUE(module->FbPrintStressDetail);
    const QString fromPreview =
        runProcess(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printToPdf(), QStringLiteral("-")});
    EXPECT_TRUE(fromPreview.contains(QStringLiteral("Changes"))) << fromPreview.toStdString();
    // This text would stand in the PDF if the print had gone to a placeholder instead of the
    // stress table.
    EXPECT_FALSE(fromPreview.contains(QStringLiteral("Tell me what to print")));
}

// Looks at the structures behind the report rather than its figures: which tables are read, how
// fields are named and typed, and which columns the unchanged shock list produces.
TEST_F(StressRunTest, FarmStructuresFollowTheDefinitionAndTheShockList)
{
    module = run(kFarmReport, 0);
    TdmVmStressRepOutput& output = *module->Output();
    QStringList tables;
    TClientDataSet* t = output.cdsReportTables;
    // The rows are collected in dataset order and compared as a list, so the order of the tables
    // is checked along with their names and codes.
    for (t->First(); !t->Eof(); t->Next())
        tables << QStringLiteral("%1(%2)")
                      .arg(t->FieldByName(QStringLiteral("DbTableName"))->AsString())
                      .arg(t->FieldByName(QStringLiteral("DatasetCode"))->AsInteger());
    EXPECT_EQ(tables,
              QStringList(
                  {"HdbMainData(60)", "FM_BegBs(21)", "FM_EndBs(22)", "FM_Guide(17)", "FM_PrfLq(8)", "FM_Stmts(16)"}));
    // The second definition of the debt coverage ratio is numbered and stays empty.
    TClientDataSet* farms = output.cdsFarmerData;
    ASSERT_TRUE(farms->FindField(QStringLiteral("296101")));
    farms->First();
    EXPECT_TRUE(farms->FieldByName(QStringLiteral("296101"))->IsNull());
    EXPECT_FALSE(farms->FieldByName(QString::number(DebtCoverageRatioAccr))->IsNull());
    // Locate leaves the cursor on the definition row of the ratio, and the next line reads its
    // description from there.
    ASSERT_TRUE(output.cdsFarmerDef->Locate(QStringLiteral("HistoricCode"), DebtCoverageRatioAccr));
    EXPECT_EQ(output.cdsFarmerDef->FieldByName(QStringLiteral("DisplayDescription"))->AsString(),
              QStringLiteral("HDB Term debt coverage ratio"));
    // The four common fields, the record key "0" among them, are texts; a
    // computed field is a figure.
    for (const auto& [name, dataType] : {std::pair{"0", 1}, {"1", 1}, {"2", 1}, {"3", 1}, {"9000001", 0}}) {
        ASSERT_TRUE(output.cdsFarmerDef->Locate(QStringLiteral("DBFieldName"), QLatin1String(name))) << name;
        EXPECT_EQ(output.cdsFarmerDef->FieldByName(QStringLiteral("DataType"))->AsInteger(), dataType) << name;
    }
    // Two blank rows of the definition.
    EXPECT_TRUE(output.cdsReportData->FindField(QStringLiteral("Blank")));
    // Field names in a dataset must be unique, so the second blank row gets a number after its
    // name.
    EXPECT_TRUE(output.cdsReportData->FindField(QStringLiteral("Blank1")));

    struct Heading
    {
        int code;
        const char* desc1;
        const char* desc2;
    };
    // The columns expected from the default shock list, in report order. No row is marked to be
    // combined, so there is no combined column after the last shock.
    const Heading headings[] = {{0, "2022", "Average"},
                                {1, "10% Decrease", "Gross Income"},
                                {10, "10% Increase", "Operating Expenses"},
                                {100, "3% Increase", "Interest Rates"},
                                {1000, "10% Decrease", "Current Assets"},
                                {10000, "10% Decrease", "Noncurrent Assets"}};
    TClientDataSet* data = output.cdsReportData;
    // Must hold before the walk below, which advances one record per expected heading and relies
    // on both lists being equally long.
    ASSERT_EQ(data->RecordCount(), int(std::size(headings)));
    data->First();
    for (const Heading& h : headings) {
        EXPECT_EQ(data->FieldByName(QStringLiteral("ColumnCode"))->AsInteger(), h.code);
        EXPECT_EQ(data->FieldByName(QStringLiteral("ColumnDesc1"))->AsString(), QLatin1String(h.desc1));
        EXPECT_EQ(data->FieldByName(QStringLiteral("ColumnDesc2"))->AsString(), QLatin1String(h.desc2));
        data->Next();
    }
}

// Counts marks, not checks: one marked row gives no combined column, while two give one even if a
// marked row is unchecked and has no column of its own.
TEST_F(StressRunTest, CombinedColumnNeedsTwoMarkedRowsCheckedOrNot)
{
    TClientDataSet* shocks = client().RunTimeOptions().RTcdsRepOptStressRepCol();
    ASSERT_TRUE(shocks->Locate(QStringLiteral("ColumnTypeCode"), kShockInterestRates));
    shocks->Edit();
    shocks->FieldByName(QStringLiteral("Combine"))->SetAsBoolean(true);
    // A change of zero percent shows two things: the column is still produced, and its factor
    // leaves the combined one unaffected.
    shocks->FieldByName(QStringLiteral("PercentChange"))->SetAsInteger(0);
    shocks->Post();
    module = run(kFarmReport, 0);
    TClientDataSet* data = module->Output()->cdsReportData;
    // A combined column would be the last record. Finding noncurrent assets there shows that a
    // single mark did not create one.
    data->Last();
    EXPECT_EQ(data->FieldByName(QStringLiteral("ColumnCode"))->AsInteger(), kShockNoncurrentAssets);
    ASSERT_TRUE(data->Locate(QStringLiteral("ColumnCode"), kShockInterestRates));
    // Zero reads as an increase, and the asterisk after the second heading tells the reader that
    // this shock is marked for the combined column.
    EXPECT_EQ(data->FieldByName(QStringLiteral("ColumnDesc1"))->AsString(), QStringLiteral("0% Increase"));
    EXPECT_EQ(data->FieldByName(QStringLiteral("ColumnDesc2"))->AsString(), QStringLiteral("Interest Rates *"));

    // A second marked row that is not checked still makes the combined column.
    ASSERT_TRUE(shocks->Locate(QStringLiteral("ColumnTypeCode"), kShockGrossIncome));
    shocks->Edit();
    shocks->FieldByName(QStringLiteral("Combine"))->SetAsBoolean(true);
    shocks->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
    shocks->Post();
    // The options keep both marks from above, so this run sees two marked rows. The assignment
    // destroys the previous module, which is why the data pointer is fetched again on the next
    // line.
    module = run(kFarmReport, 0);
    data = module->Output()->cdsReportData;
    data->Last();
    EXPECT_EQ(data->FieldByName(QStringLiteral("ColumnCode"))->AsInteger(), kCombinedColumnCode);
    EXPECT_EQ(data->FieldByName(QStringLiteral("ColumnDesc1"))->AsString(), QStringLiteral("* Combined"));
    // Being unchecked still removes the row's own column; only its part in the combined one
    // remains.
    EXPECT_FALSE(data->Locate(QStringLiteral("ColumnCode"), kShockGrossIncome));
    // Gross income 10 percent lower gives the factor 1 - 10/100 = 0.9. Interest rates changed by 0
    // percent stay neutral, and the members not named here keep their defaults.
    EXPECT_EQ(module->Calculations()->CombinedFactors, (TStressFactors{.GrossInc = 0.9}));
}

// Recalculates the farm records in place for one column and one ratio after another, as the detail
// window does. Each call overwrites the adjusted fields, so the neutral values have to be saved
// before the shock is applied.
TEST_F(StressRunTest, DetailRecalculationPerColumnAndRatings)
{
    module = run(kFarmReport, 0);
    TVmStressRepCalculations& calc = *module->Calculations();
    TClientDataSet* farms = module->Output()->cdsFarmerData;
    // Farm fields are named by their ratio code, and the lookup returns the value of whichever
    // farm is current at the time of the call.
    const auto field = [&](int code) { return farms->FieldByName(QString::number(code)); };
    bool scores = false;
    calc.ReCalcFarmData(QStringLiteral("0"), CurrentRatioEnd, scores);
    EXPECT_TRUE(scores);
    // The adjusted ratio of each farm under the average column, in record order. The loop after
    // the shock pairs by index and so depends on the recalculation leaving that order alone.
    std::vector<double> neutral;
    for (farms->First(); !farms->Eof(); farms->Next())
        neutral.push_back(field(NewCurrentRatioEnd)->AsFloat());
    // Current assets 10 % lower: every farm's current ratio 10 % lower.
    calc.ReCalcFarmData(QString::number(kShockCurrentAssets), CurrentRatioEnd, scores);
    size_t i = 0;
    for (farms->First(); !farms->Eof(); farms->Next(), ++i) {
        const double stored = field(CurrentRatioEnd)->AsFloat();
        const double adjusted = field(NewCurrentRatioEnd)->AsFloat();
        EXPECT_NEAR(adjusted, neutral[i] * 0.9, 1e-9 * std::max(1.0, std::abs(neutral[i])));
        // A stored 2.0 and an adjusted 1.8 give -10. A stored zero has no percentage and is shown
        // as 0 instead of dividing by it.
        EXPECT_NEAR(field(kDetailPercentChange)->AsFloat(), stored == 0 ? 0 : (adjusted - stored) / stored * 100, 1e-6);
        EXPECT_EQ(field(kDetailScoreAdjusted)->AsInteger(), calc.LookUpRedGreenValue(CurrentRatioEnd, adjusted));
    }
    // The average column after a shock column: neutral again, and the
    // stored return on assets was replaced by the recomputed one.
    calc.ReCalcFarmData(QStringLiteral("0"), RateOfRetOnFarmAssetsMkt, scores);
    farms->First();
    // The factors of the previous shock must not linger: a leftover 0.9 would distort the average
    // column and every later calculation.
    EXPECT_EQ(calc.WorkingFactors, TStressFactors());
    EXPECT_EQ(field(kDetailPercentChange)->AsFloat(), 0);
    EXPECT_EQ(field(RateOfRetOnFarmAssetsMkt)->AsFloat(), field(NewRateOfRetOnFarmAssetsMkt)->AsFloat());
    // A ratio without scorecard limits has no scores.
    calc.ReCalcFarmData(QStringLiteral("0"), NetFarmIncomeCost, scores);
    EXPECT_FALSE(scores);

    struct Rating
    {
        int code;
        double value;
        int rating;
    };
    // Current ratio: higher is better, 1.5 / 1.1; debt to asset: lower is better, 30 / 60.
    const Rating ratings[] = {{CurrentRatioEnd, 2.5, 0},
                              {CurrentRatioEnd, 1.5, 1},
                              {CurrentRatioEnd, 1.1, 1},
                              {CurrentRatioEnd, 1.0, 2},
                              {EndMktFarmDebtToAssetRatio, 20, 0},
                              {EndMktFarmDebtToAssetRatio, 30, 1},
                              {EndMktFarmDebtToAssetRatio, 60, 1},
                              {EndMktFarmDebtToAssetRatio, 70, 2},
                              {NewCurrentRatioEnd, 2.5, 0},
                              {EndMktFarmDebtToEquityRatio, 5, -1},
                              {CurrentRatioEnd, kStressMissingValue, -1},
                              {99999, 1, -1}};
    for (const Rating& r : ratings)
        EXPECT_EQ(calc.LookUpRedGreenValue(r.code, r.value), r.rating) << r.code << " " << r.value;
}

// Modules are created directly here because run() expects the calculation to succeed. The two
// cases differ in what the user sees: an empty selection fails without a message, an unavailable
// report type with exactly one.
TEST_F(StressRunTest, RunsThatCannotGiveAReportFail)
{
    // A selection without farms (an ID range nobody has): no report of zeros.
    client().RunTimeOptions().CurrSummRepOptions().iMinimumID = 1;
    client().RunTimeOptions().CurrSummRepOptions().iMaximumID = 2;
    auto m = TVmCustomModule::New<TVmStressRepModule>(database.get(), kFarmReport, nullptr);
    EXPECT_FALSE(m->CalculateAll());
    EXPECT_EQ(m->Output()->cdsFarmerData->RecordCount(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());

    // The balance-sheet kind has no calculation: a plain message, no segment.
    m = TVmCustomModule::New<TVmStressRepModule>(database.get(),
                                                 QStringLiteral("{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C41}"), nullptr);
    EXPECT_FALSE(m->CalculateAll());
    // The list was still empty after the first case, so this also shows that the second case gives
    // its message only once.
    EXPECT_EQ(messages.texts(), QStringList({"This report type is not available."}));
    // Asking for segments after the failed calculation must be harmless and leave the list empty.
    m->ReportMaster()->CreateAllReportSegments();
    EXPECT_EQ(m->ReportMaster()->Segments().Count(), 0);
}

TEST(StressTable, CellTextsAndColumnSteps)
{
    struct Cell
    {
        bool showZero, percent;
        int decimals;
        double value;
        const char* text;
    };
    // Figures are right-aligned, with " %" counted in the width. Zero is blank unless showZero is
    // set, but this concerns only an exact zero: 0.001 is rounded and still prints as 0.00.
    const Cell cells[] = {
        {false, false, 2, 0, "            "},      {true, false, 2, 0, "         0.00"},
        {false, true, 1, 12.34, "       12.3 %"},  {false, false, 0, 1234567, "    1,234,567"},
        {false, false, 2, 0.001, "         0.00"},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(StressCellText(c.value, c.showZero, c.percent, c.decimals), QLatin1String(c.text)) << c.value;
    // Four characters in a column of 13 get nine blanks before them. A longer text, as on the next
    // line, is returned whole and not cut to the width.
    EXPECT_EQ(StressTextColumn("2012", 13), QLatin1String("         2012"));
    EXPECT_EQ(StressTextColumn("Operating Expenses", 13), QLatin1String("Operating Expenses"));
    // Six columns fit a 10 inch report; eight are drawn closer together.
    EXPECT_EQ(StressColumnStep(2.5, 1.25, 6, 10.0), 1.25);
    // At the full step the eighth column would lie at 2.5 + 7 * 1.25 = 11.25. The step shrinks to
    // 7.5 / 7, about 1.07, which puts it exactly at 10.
    EXPECT_NEAR(2.5 + 7 * StressColumnStep(2.5, 1.25, 8, 10.0), 10.0, 1e-12);
}

TEST_F(StressRunTest, ColumnsDrawnCloserTogetherTakeFontSizeSeven)
{
    TClientDataSet* shocks = client().RunTimeOptions().RTcdsRepOptStressRepCol();
    // Checks every row so that the report has all its shock columns, whatever the defaults are.
    for (shocks->First(); !shocks->Eof(); shocks->Next()) {
        shocks->Edit();
        shocks->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
        shocks->Post();
    }
    module = run(kFarmReport, 0);
    // The average and five shocks. With fewer columns the upright page might not need the smaller
    // step, and the test would show nothing.
    ASSERT_EQ(module->Output()->cdsReportData->RecordCount(), 6);
    // Across the page the six columns fit at size 8; upright they are drawn
    // closer together, where headings such as "Gross Income" and
    // "Operating Expenses" would run into each other at size 8.
    for (const TPrinterOrientation orientation : {poLandscape, poPortrait}) {
        SCOPED_TRACE(orientation == poPortrait ? "upright" : "across");
        const QString pdf = folder->filePath(QStringLiteral("Columns.PDF"));
        ASSERT_TRUE(module->PrintReport(rdPDFFile, pdf, orientation, true));
        // Read from the engine after printing, since the size is chosen for the orientation just
        // printed.
        EXPECT_EQ(module->ReportMaster()->Reporter()->Engine().iFontSize, orientation == poPortrait ? 7 : 8);
    }
}

// Tests the data behind the two preview windows without opening them: the rows of the report grid,
// and the title, columns and sort order of the farm list for one cell.
TEST_F(StressRunTest, PreviewRowsAndDetailsOfAColumn)
{
    module = run(kFarmReport, 0);
    const std::vector<StressPreviewRow> rows = StressPreviewRows(module->Output()->cdsReportDef);
    // Asserted because the rows are indexed directly below.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].Caption, QStringLiteral("LIQUIDITY"));
    // A section heading is bold and has no figure, so code that fills the grid must look at Number
    // before it reads a field.
    EXPECT_TRUE(rows[0].Bold && !rows[0].Number);
    EXPECT_EQ(rows[1].Caption, QStringLiteral("Current ratio"));
    EXPECT_EQ(rows[1].FieldName, QStringLiteral("CurrentRatioEnd"));
    EXPECT_TRUE(rows[1].Number);
    EXPECT_EQ(rows[1].Decimals, 2);

    const auto captions = [](const StressDetail& d) {
        QStringList list;
        for (const StressDetailColumn& c : StressDetailColumns(d))
            list << c.Caption;
        return list;
    };
    StressDetail average = PrepareStressDetail(*module, QStringLiteral("0"), QStringLiteral("CurrentRatioEnd"));
    EXPECT_EQ(average.Caption, QStringLiteral("2022 Average -- Current ratio"));
    // The average column has no shock, so there is nothing to set against the original: one value
    // and its score are enough.
    EXPECT_EQ(captions(average), QStringList({"Client", "Value", "Score"}));
    // For the average column the farms stay in their own order; no index is left on the shared
    // dataset.
    EXPECT_TRUE(module->Output()->cdsFarmerData->IndexFieldNames().isEmpty());

    StressDetail interest = PrepareStressDetail(*module, QStringLiteral("100"), QStringLiteral("CurrentRatioEnd"));
    EXPECT_EQ(interest.Caption, QStringLiteral("3% Increase Interest Rates -- Current ratio"));
    EXPECT_EQ(
        captions(interest),
        QStringList({"Client", "Original Value", "Original Score", "Adjusted Value", "Adjusted Score", "% Change"}));
    TClientDataSet* farms = module->Output()->cdsFarmerData;
    // Lower than any ratio, the marker for missing values included, so the first farm always
    // passes. The loop then shows that the farms are sorted by adjusted value, lowest first.
    double previous = -1e300;
    for (farms->First(); !farms->Eof(); farms->Next()) {
        const double adjusted = farms->FieldByName(interest.AdjustedField)->AsFloat();
        EXPECT_GE(adjusted, previous);
        previous = adjusted;
    }
    // A ratio without scorecard limits has no score columns; an unknown
    // field shows the current ratio with no decimals.
    EXPECT_EQ(captions(PrepareStressDetail(*module, QStringLiteral("100"), QStringLiteral("NetFarmIncomeCost"))),
              QStringList({"Client", "Original Value", "Adjusted Value", "% Change"}));
    const StressDetail unknown = PrepareStressDetail(*module, QStringLiteral("0"), QStringLiteral("NoSuchField"));
    EXPECT_EQ(unknown.HistoricCode, CurrentRatioEnd);
    EXPECT_EQ(unknown.Decimals, 0);
}

TEST(StressDetailTexts, MissingValuesRatingsNumbersAndDownloadNames)
{
    // The marker for a missing value arrives here already formatted, with thousands separators and
    // possibly blanks or decimals. All these forms must be recognised, while ordinary numbers pass
    // unchanged.
    EXPECT_EQ(StressDetailDisplayText(QStringLiteral(" -2,147,483,647 ")), QStringLiteral("Und"));
    EXPECT_EQ(StressDetailDisplayText(QStringLiteral("-2,147,483,647.00")), QStringLiteral("Und"));
    EXPECT_EQ(StressDetailDisplayText(QStringLiteral("1.5")), QStringLiteral("1.5"));
    EXPECT_EQ(StressRatingText(1), QStringLiteral("Caution"));
    // The -1 of an unrated value becomes an empty text, so the score cell stays blank.
    EXPECT_EQ(StressRatingText(-1), QString());
    // The decimals are an upper limit: 1234.5 with two decimals is not filled up to 1,234.50. The
    // next line shows that no more than four are given even when seven are asked for.
    EXPECT_EQ(StressNumberText(1234.5, 2), QStringLiteral("1,234.5"));
    EXPECT_EQ(StressNumberText(1234.56789, 7), QStringLiteral("1,234.5679"));
    EXPECT_EQ(StressNumberText(12.6, 0), QStringLiteral("13"));
    struct Name
    {
        const char* typed;
        const char* file;
    };
    // Only the last part of the typed name counts, after either kind of slash, and characters such
    // as < and > are dropped. The ending is added unless it is there in upper or lower case. A
    // name with nothing usable left gives an empty result instead of a path.
    const Name names[] = {{"Detail", "/data/Detail.pdf"},
                          {"Detail.PDF", "/data/Detail.PDF"},
                          {"../../etc/passwd", "/data/passwd.pdf"},
                          {"C:\\Windows\\x", "/data/x.pdf"},
                          {"/tmp/a<b>.pdf", "/data/ab.pdf"},
                          {"..", ""},
                          {"  ", ""}};
    for (const Name& n : names)
        EXPECT_EQ(StressDownloadFileName(QStringLiteral("/data"), QLatin1String(n.typed)), QLatin1String(n.file))
            << n.typed;
}

// The live preview host shows a stress report's page, which takes the
// host's module when it is shown.
TEST_F(StressRunTest, LivePreviewHostShowsTheStressPage)
{
    module = run(kFarmReport, 0);
    SectionRegistry registry;
    RegisterGridPreviewHost(registry);
    // The factory hands over ownership of the host. The host is declared after the registry and so
    // is destroyed before it, and the module in the fixture outlives both.
    std::unique_ptr<TfrmGridPreviewControl> host(registry.GridPreviewHost()(nullptr, 420, 1000, module->VmDbConn()));
    // The cast to a reference throws if the host does not offer this interface. The module is set
    // before the form is initialised, so that the page can find it when it is shown.
    dynamic_cast<IVmCustomModuleHandle&>(*host).SetMainModule(module.get());
    host->InitFormControl(-1);
    // In the main window's order: the page is sized when the host shows.
    host->BeforeShow();
    host->show();
    host->AfterShow();
    const auto* page = host->findChild<TfrmStressPreview*>();
    // Asserted because the checks below dereference the page, which exists only if the host chose
    // the stress page for this module.
    ASSERT_TRUE(page);
    EXPECT_EQ(page->ReportModule, module.get());
    ASSERT_TRUE(page->FDresser);
    const int rows = int(StressPreviewRows(module->Output()->cdsReportDef).size());
    EXPECT_GE(page->FDresser->Grid()->Model()->rowCount(), rows + 2);
    // The grid has to fill the page it was given; a grid still at its initial size would fail
    // this.
    EXPECT_GT(page->FDresser->Grid()->width(), page->width() / 2);
    grabTo(*host, QStringLiteral("stress_live_preview"));
}

// Opens the report grid and the farm list as windows, compares the grid's texts with the printed
// cell texts, and then exports the farm list as the web edition does.
TEST_F(StressRunTest, PreviewAndDetailWindows)
{
    module = run(kFarmReport, 0);
    TfrmStressPreview preview;
    preview.SetReportModule(module.get());
    preview.SetAllTableProperties(&preview, {});
    preview.resize(1000, 420);
    preview.show();
    // Two heading rows and one row per shown report row, besides the record id.
    const int rows = int(StressPreviewRows(module->Output()->cdsReportDef).size());
    EXPECT_GE(preview.FDresser->Grid()->Model()->rowCount(), rows + 2);
    grabTo(preview, QStringLiteral("stress_preview"));
    // Each figure reads as in the printed report: a percent row with its
    // decimals and " %", the others with theirs.
    QAbstractItemModel* model = preview.FDresser->Grid()->Model();
    TClientDataSet* columns = module->Output()->cdsReportData;
    int percentRows = 0;
    for (const StressPreviewRow& row : StressPreviewRows(module->Output()->cdsReportDef)) {
        if (!row.Number)
            continue;
        // The model has heading rows besides the report rows, so a row's place in the list is not
        // its place in the grid. It is looked up by the caption in the vertical header, and the
        // first match is taken.
        int at = -1;
        for (int r = 0; r < model->rowCount() && at < 0; ++r)
            if (model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString() == row.Caption)
                at = r;
        ASSERT_GE(at, 0) << row.Caption.toStdString();
        columns->First();
        const double value = columns->FieldByName(row.FieldName)->AsFloat();
        const QString shown = model->data(model->index(at, 0), Qt::DisplayRole).toString();
        // The printed cell is padded to its column width, so it is trimmed before the comparison.
        // The first grid column corresponds to the first record of the report data.
        EXPECT_EQ(shown.toStdString(),
                  StressCellText(value, row.ShowZero, row.Percent, row.Decimals).trimmed().toStdString());
        // A zero may be left blank and then has no percent sign, so it is not counted.
        if (row.Percent && value != 0) {
            ++percentRows;
            EXPECT_TRUE(shown.endsWith(QStringLiteral(" %"))) << shown.toStdString();
        }
    }
    // Without a single nonzero percent row, the check on the sign would never have run.
    EXPECT_GT(percentRows, 0);

    TfrmStressDetail detail;
    TClientDataSet* farms = module->Output()->cdsFarmerData;
    farms->First();
    farms->Edit();
    // Gives one farm a missing ratio before the detail is prepared, so that "Und" must turn up in
    // the exported list at the end.
    farms->FieldByName(QString::number(CurrentRatioEnd))->SetAsFloat(kStressMissingValue);
    farms->Post();
    preview.PrepareDetail(&detail, QStringLiteral("100"), QStringLiteral("CurrentRatioEnd"));
    EXPECT_EQ(detail.windowTitle(), QStringLiteral("3% Increase Interest Rates -- Current ratio"));
    QStringList headers;
    // The model keeps columns that the view hides, so only the visible ones are compared with the
    // expected headings.
    for (int c = 0; c < detail.cxGridDetail->Model()->columnCount(); ++c)
        if (!detail.cxGridDetail->isColumnHidden(c))
            headers << detail.cxGridDetail->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(
        headers,
        QStringList({"Client", "Original Value", "Original Score", "Adjusted Value", "Adjusted Score", "% Change"}));
    detail.resize(700, 500);
    detail.show();
    grabTo(detail, QStringLiteral("stress_detail"));

    // The web edition exports the list under the typed name, in its folder only.
    detail.WebEdition = true;
    detail.DownloadFolder = folder->path();
    // Stands in for the question to the user. The directory parts of the answer are dropped, so
    // "../../Detail" ends up as Detail.pdf in the download folder.
    detail.AskFileName = [] { return QStringLiteral("../../Detail"); };
    detail.acPrintExecute();
    EXPECT_EQ(detail.LastExport, folder->filePath(QStringLiteral("Detail.pdf")));
    const QString text =
        runProcess(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), detail.LastExport, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("3% Increase Interest Rates -- Current ratio"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Und")));
    preview.AfterDetailWasShown();
    // The detail sorted the farm dataset it shares with the report. Once the window is done with,
    // the sort order is removed so that later users find the farms in their own order.
    EXPECT_TRUE(farms->IndexFieldNames().isEmpty());
}
