// The database-information reports run end to end through the Marbel
// module into PDF files: each report type makes its one segment, prints its
// title and tables, and the text of the file says what the database holds.
// With MARBEL_REPORT_OUTPUT set to a folder, the PDF and HTML files are kept
// there to be looked at.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/server_module_registry.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/vm_marbel_rep_module.h"
#include "reports/marbel/vm_marbel_report_master.h"
#include "testing/error_check_farms.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"
#include "testing/statement_recorder.h"

namespace {

// The farms are written for this year and the options ask for it, so both sides have to use the
// constant.
constexpr int kYear = 2021;

// Runs the pdftotext tool, which must be on the path. "-layout" keeps the columns in place and the
// final "-" sends the text to standard output.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A tool that is missing, fails or takes over 30 seconds gives an empty text. The page count
    // below would then compare 0 with 0, so it is the search for the expected words that fails.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Runs each of the four report types into a PDF file and an HTML file on one open database, and
// looks for the same words in both.
TEST(DbInfoReports, EachTypeToPdfAndHtml)
{
    RankingFixture fixture;
    ErrorCheckFarmWriter farms(fixture, kYear);
    farms.plantEveryCheck();
    // The stored lists end each code with a semicolon. Code 130 of this farm and code 300 of its
    // crop are the ones the special-sort case looks for.
    const QString fy = farms.addFarmYear({{"FM_GENIN.SpecialSortList", "100;130;"}});
    farms.addCrop(fy, {{"CP_GENIN.SpecialSortList", "300;"}});
    // The fixture lets go of the file before the database opens it.
    fixture.close();
    RecordingMessageSink sink;
    FixedRankingDbProgramState state(sink);
    RegisterRankingDbServerModules(ServerModuleRegistry::Global());
    TVmLocalDatabaseFile database(state, nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(database.OpenLocalFile(fixture.path(), JetOleDbProvider, false));
    TdmVelmorDbClient& client = *database.VelmorFileTables();
    client.RunTimeOptions().CurrRankRepOptions().iYear = kYear;
    client.RunTimeOptions().CurrRankRepOptions().bShowIDs = true;
    // These three switches turn on the checks whose titles the ErrorCheck case expects:
    // depreciation, labor and dairy marketing.
    client.RunTimeOptions().CurrErrorCheckOptions().FarmGeneral = true;
    client.RunTimeOptions().CurrErrorCheckOptions().FarmCpLvLaborAndLabMgt = true;
    client.RunTimeOptions().CurrErrorCheckOptions().LvstDairySpecificItems = true;
    TSummRepOpts& o = client.RunTimeOptions().CurrSummRepOptions();
    o.sYearsList = QString::number(kYear);
    o.bShowAverageCol = true;
    o.bDefaultPrices = true;
    o.bGroupTenures = true;
    o.bSortReports = true;

    QTemporaryDir temporary;
    // The temporary folder is deleted with its files when the test ends; a folder named in the
    // variable keeps them.
    const QString folder = qEnvironmentVariableIsSet("MARBEL_REPORT_OUTPUT")
        ? qEnvironmentVariable("MARBEL_REPORT_OUTPUT")
        : temporary.path();
    TReportEnvironment env;
    env.Messages = &sink;
    // Stands in for the application that would show a finished document and says that opening
    // worked, so no viewer starts.
    env.OpenDocument = [](const QString&) { return true; };
    struct Case
    {
        int type;
        const char* file;
        QStringList expected;
    };
    const Case cases[] = {
        {mrtDataSource, "DataSource", {"Data Source Report", "Ag. Analysis", QString::number(kYear)}},
        {mrtErrorCheck,
         "ErrorCheck",
         {"Error Check Report", "Farms with Total Depreciation greater than 0.", "Dairy with no Marketing expense.",
          "No Labor hours or Labor and management"}},
        {mrtEnterpriseInstances, "EnterpriseInstances", {"Instance Report By Farm", "Owned", "Livestock"}},
        {mrtSpecialSortInstances, "SpecialSortInstances", {"Special Sort Instance Report", "Code = 130", "Code = 300"}},
    };
    // The HTML files, which no application opens, are announced; nothing
    // else is said.
    QStringList announced;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Set before the module is made, because one database serves all the cases and would
        // otherwise still hold the type of the case before.
        database.SetCurrentRepType(c.type);
        for (TReportDest dest : {rdPDFFile, rdHtmlFile}) {
            TVmCustomReportEngine engine(env, QString());
            auto module = TVmCustomModule::New<TVmMarbelRepModule>(&database, QString(), &engine);
            module->MakeAndSortReportList();
            // Starts after the report list is made, so it watches the statements of calculating
            // and printing but not those of MakeAndSortReportList.
            auto recorder = std::make_unique<StatementRecorder>(database.DatabaseConnection().Connection().Handle());
            ASSERT_TRUE(module->CalculateAll());
            const QString path = QDir(folder).filePath(QLatin1String(c.file) + (dest == rdPDFFile ? ".PDF" : ".HTML"));
            module->Master()->StartReport(dest, path, poPortrait, true);
            ASSERT_TRUE(module->PrintReport(dest, path, poPortrait, true));
            // A statement that calculating and printing ran twice would be listed here; each
            // should read its data once.
            EXPECT_EQ(recorder->Repeats(), QStringList()) << "a statement the run ran before";
            // Ends the recording before the report is finished, so what FinishReport does is not
            // recorded.
            recorder.reset();
            // The file is read after this step, since the report is complete only once it is
            // finished.
            ASSERT_TRUE(module->Master()->FinishReport()) << engine.OutputError().toStdString();
            if (dest == rdHtmlFile)
                announced << "The report was saved in the file \"" + path + "\".";
            QString text;
            if (dest == rdPDFFile) {
                // pdftotext ends each page with a form feed, so the number of form feeds is the
                // number of pages. A three-page file must show "Page" with a number three times.
                text = pdfText(path);
                // Every page has its footer, not only the last.
                EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\bPage \\d+\\b"))),
                          text.count(QLatin1Char('\f')));
            } else {
                QFile html(path);
                ASSERT_TRUE(html.open(QIODevice::ReadOnly));
                text = QString::fromUtf8(html.readAll());
            }
            for (const QString& expected : c.expected)
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        }
    }
    // Compares whole lists in order: one saved-file message for each of the four report types, and
    // none for the PDF files. An extra warning or error from a run fails here.
    EXPECT_EQ(sink.texts(), announced);
}
