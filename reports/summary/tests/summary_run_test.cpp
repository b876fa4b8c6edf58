// Whole summary runs over a generated ranking database, the way the main
// window runs them: the module calculates, then prints through its own
// engine to a PDF file and to an HTML file.  The shipped agricultural and
// commercial definitions are used; the PDF's text is read back.
//
// With VM_SUMMARY_KEEP_OUTPUT set to a folder, the files are copied there
// to be looked at.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "rankingdb/database/dm_database_file_sql.h"
#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_texts.h"
#include "summary_test_support.h"
#include "testing/statement_recorder.h"

namespace {

const QString kFinancialSummary = QStringLiteral("{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}");
const QString kBorrowerSummary = QStringLiteral("{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}");

// The module and master of the program, with a reporter whose engine opens
// no viewer after writing its file.
class QuietSummaryMaster : public TVmSummReportMaster
{
public:
    using TVmSummReportMaster::TVmSummReportMaster;
    TVmCustomReporterClass GetReporterClass() const override
    {
        return [](TVmLocalDatabaseFile* db, TdmVmCustomOutputClient* output, TVmCustomReportEngine* engine) {
            TReportEnvironment env;
            env.OpenDocument = [](const QString&) { return true; };
            env.ApplicationTitle = [] { return QStringLiteral("VelmorQvn"); };
            return std::make_unique<TVmSummReporter>(db, output, engine, env);
        };
    }
};

class QuietSummaryModule : public TVmSummRepModule
{
public:
    using TVmSummRepModule::TVmSummRepModule;
    TVmCustomReportMasterClass GetReportMasterClass() const override
    {
        return ReportMasterClassOf<QuietSummaryMaster>();
    }
};

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class SummaryRunTest : public SummaryTestBase
{
protected:
    void SetUp() override
    {
        state.velmor = false;
        fixture.close();
        // A seed whose farms include commercial borrowers (about 3 farms in
        // 100 are), which the commercial summary needs.
        WriteGeneratedRankingFarms(fixture.path(), 120, 9160, 2022, references->files.programFolder());
    }

    // Calculates and prints the definition to a PDF and an HTML file;
    // answers the PDF's text and the HTML.
    std::pair<QString, QString> runReport(const QString& definition, const char* name)
    {
        auto module = TVmCustomModule::New<QuietSummaryModule>(database.get(), definition, nullptr);
        module->AlwaysForceCalculations = true;
        auto recorder = std::make_unique<StatementRecorder>(database->DatabaseConnection().Connection().Handle());
        EXPECT_TRUE(module->CalculateAll());
        TClientDataSet* columns = module->Output()->cdsReportData;
        int inColumns = 0;
        for (columns->First(); !columns->Eof(); columns->Next())
            inColumns += columns->FieldByName(QStringLiteral("FarmCount"))->AsInteger();
        EXPECT_EQ(inColumns, columnValue(*module->Output(), -1, "FarmCount")) << "every farm in one column";
        const QString pdf = dir.filePath(QLatin1String(name) + QStringLiteral(".pdf"));
        const QString html = dir.filePath(QLatin1String(name) + QStringLiteral(".html"));
        EXPECT_TRUE(module->PrintReport(rdPDFFile, pdf, module->GetReportOrientation(), true));
        EXPECT_EQ(recorder->Repeats(), QStringList()) << "a statement the run ran before";
        recorder.reset();
        EXPECT_TRUE(module->PrintReport(rdHtmlFile, html, module->GetReportOrientation(), true));
        const QString keep = qEnvironmentVariable("VM_SUMMARY_KEEP_OUTPUT");
        if (!keep.isEmpty()) {
            for (const QString& file : {pdf, html}) {
                const QString target = QDir(keep).filePath(QFileInfo(file).fileName());
                QFile::remove(target);
                QFile::copy(file, target);
            }
        }
        QFile htmlFile(html);
        EXPECT_TRUE(htmlFile.open(QIODevice::ReadOnly));
        return {pdfText(pdf), QString::fromUtf8(htmlFile.readAll())};
    }

    QTemporaryDir dir;
};

TEST_F(SummaryRunTest, AgriculturalSummaryToPdfAndHtml)
{
    TdmVelmorDbClient& client = open();
    state.repControlData.iMinimumFarms = 3;
    client.RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed = summary::ColYears;
    const auto [text, html] = runReport(kFinancialSummary, "agricultural");
    EXPECT_EQ(database->CurrentRepName(), QStringLiteral("Financial Summary"));
    for (const char* expected : {"Financial Summary", "Avg. Of", "All Farms", "Number of Farms", "Gross farm income",
                                 "Net farm income", "Current ratio", "Report Selections:", "Years: All"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td nowrap>Gross farm income</td>")));
    EXPECT_EQ(html.count(QStringLiteral("<table>")), html.count(QStringLiteral("</table>")));
}

TEST_F(SummaryRunTest, CommercialSummaryToPdfAndHtml)
{
    TdmVelmorDbClient& client = open();
    state.repControlData.iMinimumFarms = 1;
    client.RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed = summary::ColYears;
    client.FCurrRepDataSource = summary::kCommercialDataSource;
    client.FCnI_MarketOrCost = 0;
    database->SetCurrentRepType(summary::kCnIRepType);
    const auto [text, html] = runReport(kBorrowerSummary, "commercial");
    EXPECT_EQ(database->CurrentRepType(), summary::kCnIRepType);
    for (const char* expected : {"Commercial Borrower Summary", "Net sales", "Asset Valuation: Cost"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(summary::kNotEnoughData));
}

} // namespace
