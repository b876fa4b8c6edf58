// A whole report run over a generated ranking database: a minimal report
// kind reads three whole-farm measures of one year into the data matrix,
// computes their statistics and prints them through the output engine to a
// PDF file, whose text is then checked against plain SQL over the same
// database.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/general_utilities.h"
#include "core/server_module_registry.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/pdf/pdf_assembler.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "recording_report_kind.h"
#include "reporting/matrix/vm_custom_data.h"
#include "testing/ranking_fixture.h"

namespace {

// The generator, the report query, the printed heading and the SQL check share this year, so they
// all speak of the same farms.
constexpr int kYear = 2022;

// A measure's position in kMeasures ties the steps together: entry c is query field 2 + c and
// matrix column c + 1.
struct Measure
{
    // Pasted into the SQL text as it stands, so it must be a plain column name of FM_PRFLQ.
    const char* column;
    // Becomes the matrix header, and the test later finds the printed row by this text.
    const char* title;
    bool ascending;
};
const Measure kMeasures[] = {
    {"GrossFarmIncomeAccr", "Gross farm income", false},
    {"NetFmIncFromOperations", "Net farm income", false},
    {"Depreciation", "Depreciation", true},
};

// Carries the matrix from the calculations to the segment, which both reach it by casting the
// module's output to this class.
class SampleOutput : public TdmVmCustomOutputClient
{
public:
    using TdmVmCustomOutputClient::TdmVmCustomOutputClient;
    TVM_CustomData matrix;
};

class SampleCalculations : public TVmCustomCalculations
{
public:
    using TVmCustomCalculations::TVmCustomCalculations;
    // Fills the matrix in a fixed order: columns first, then one row per farm, then sorting and
    // statistics. The answer is false when fewer than ten farms were read.
    bool DoCalculations() override
    {
        TVmCustomCalculations::DoCalculations();
        TVM_CustomData& matrix = static_cast<SampleOutput*>(Output())->matrix;
        matrix.ClearAllData(true);
        matrix.bShowAverage = true;
        matrix.bGettingFarmData = true;
        matrix.iTheReportType = 12;
        QString columns;
        for (const Measure& m : kMeasures) {
            TCustDataHdrRec header;
            header.sTitle1 = QLatin1String(m.title);
            header.bSortAsc = m.ascending;
            matrix.AddNewColumn(header);
            // Each name brings its own leading comma, so the list can follow FbmFarmId directly in
            // the select.
            columns += QStringLiteral(", FM_PRFLQ.") + QLatin1String(m.column);
        }
        TdmVelmorDbClient& client = *VmDbConn()->VelmorFileTables();
        // The inner join leaves out farm-years without an FM_PRFLQ row, and DeleteData = 0 those
        // marked as deleted; sqlMedian uses the same conditions. The arg call binds only to the
        // last literal, so the column list is not searched for place markers.
        const QString sql = QStringLiteral("select HdbMainData.HdbMainDataId, HdbMainData.FbmFarmId") + columns +
            QStringLiteral(" from HdbMainData, FM_PRFLQ where HdbMainData.HdbMainDataId = FM_PRFLQ.HdbMainDataId"
                           " and HdbMainData.Year = %1 and HdbMainData.DeleteData = 0"
                           " order by HdbMainData.HdbMainDataId")
                .arg(kYear);
        QString error;
        // A failed query raises with its error text, so that it can't pass for a year without
        // farms.
        if (!OpenGenericCds(client.ProgramState(), client.cdsGeneric, sql, &error))
            throw std::runtime_error(error.toStdString());
        for (client.cdsGeneric->First(); !client.cdsGeneric->Eof(); client.cdsGeneric->Next()) {
            TFarmInfoRec farm;
            farm.sHdbMainDataId = client.cdsGeneric->Fields()[0]->AsString();
            farm.sFbmFarmID = client.cdsGeneric->Fields()[1]->AsString();
            std::vector<double> values;
            std::vector<bool> noValue;
            for (int c = 0; c < int(std::size(kMeasures)); ++c) {
                TField* field = client.cdsGeneric->Fields()[2 + c];
                noValue.push_back(field->IsNull());
                // A null is flagged in noValue and stored as the marker, not as zero, which would
                // pull the statistics down. This matches the "is not null" in sqlMedian.
                values.push_back(field->IsNull() ? MissingValueMarker : field->AsFloat());
            }
            matrix.AddNewRow(farm, values, noValue);
        }
        client.cdsGeneric->Close();
        // Matrix columns count from 1 up to and including iNumCols. Sorting comes before the
        // deciles because a decile is a tenth of the ranked values.
        for (int c = 1; c <= matrix.iNumCols(); ++c)
            matrix.SortColumn(c, matrix.aHeaderInfo[size_t(c)].bSortAsc);
        matrix.CalculateDeciles();
        matrix.CalcStdDevs();
        return matrix.iNumRows() >= 10;
    }
};

// The segment prints with this function and the test builds its expected text with it, so both
// round and group digits alike. Trimming removes padding that would upset the search in the PDF
// text.
QString figure(double value)
{
    return FormatFloatField(value, 14, 0, true, true).trimmed();
}

class SampleSegment : public TVmCustomReportSegment
{
public:
    using TVmCustomReportSegment::TVmCustomReportSegment;
    // Reads the matrix only, so the calculations must have run before the report is printed.
    void Print() override
    {
        TVmCustomReportEngine& engine = Reporter()->Engine();
        TVM_CustomData& matrix = static_cast<SampleOutput*>(Reporter()->Output())->matrix;
        engine.NewScreenSection(QStringLiteral("Farm statistics"), 0, 0, 0, true);
        // A label and four figures right-aligned at their columns' edges.
        const auto row = [&](const QString& label, const QStringList& figures, TFontStyles style) {
            // The first argument tells whether this piece ends the line. A label without figures
            // ends it at once; otherwise the last figure does.
            engine.WriteOutput(figures.isEmpty(), engine.MainFont, 9, style, jLeft, 0, -1, 0, {}, label, QString(),
                               QString());
            // The four right edges lie at 3.0, 4.2, 5.4 and 6.6, the same for headings and
            // figures, so they line up.
            for (int k = 0; k < figures.size(); ++k)
                engine.WriteOutput(k == figures.size() - 1, engine.MainFont, 9, style, jRight, 3.0 + 1.2 * k, -1, 0, {},
                                   figures[k], QString(), QString());
        };
        row(engine.ReportName + QStringLiteral(": ") + engine.PlanDesc, {}, fsBold);
        row(QStringLiteral("Farm statistics %1, %2 farms").arg(kYear).arg(matrix.iNumRows()), {}, fsBold);
        row(QString(), {}, {});
        row(QStringLiteral("Measure"), {"Median", "Average", "Std. dev.", "Top decile"}, fsBold);
        for (int c = 1; c <= matrix.iNumCols(); ++c) {
            // The median has to stay the first figure, because the test looks for it directly
            // after the title.
            row(matrix.GetHeaderAsString(c),
                {figure(matrix.aMedians[size_t(c)]), figure(matrix.aAverages[size_t(c)]),
                 figure(matrix.aStdDevs[size_t(c)]), figure(matrix.aDeciles[size_t(c)].aDecileAvg[10])},
                {});
        }
    }
};

// The environment of the run: real PDF canvases, a fixed clock.
struct SampleContext
{
    // GetReporterClass takes no arguments, so the test hands the environment over here and must
    // set it before a reporter is made.
    static inline TReportEnvironment* env = nullptr;
};

class SampleMaster : public TVmCustomReportMaster
{
public:
    using TVmCustomReportMaster::TVmCustomReportMaster;
    TVmCustomReporterClass GetReporterClass() const override
    {
        // The factory keeps its own copy of the environment, but the message sink behind the
        // copy's pointer must still outlive the reporter.
        const TReportEnvironment env = *SampleContext::env;
        return [env](TVmLocalDatabaseFile* db, TdmVmCustomOutputClient* output, TVmCustomReportEngine* engine) {
            return std::make_unique<TVmCustomReporter>(db, output, engine, env);
        };
    }
    QString GetReportType() const override { return QStringLiteral("Sample Statistics"); }
    QString GetReportDescription() const override { return QStringLiteral("Generated farms"); }
    void CreateAllReportSegments() override { Segments().Add(std::make_unique<SampleSegment>(Reporter())); }
};

class SampleModule : public TVmCustomModule
{
public:
    using TVmCustomModule::TVmCustomModule;
    // This must stay SampleOutput, since the calculations and the segment cast to it without a
    // check.
    TdmVmCustomOutputClientClass GetOutputClass() const override { return OutputClientClassOf<SampleOutput>(); }
    TVmCustomCalculationsClass GetCalculationsClass() const override
    {
        return CalculationsClassOf<SampleCalculations>();
    }
    TVmCustomReportMasterClass GetReportMasterClass() const override { return ReportMasterClassOf<SampleMaster>(); }
};

// Returns an empty string when pdftotext can't be started, takes over 30 seconds or exits with an
// error; the caller asserts on that. The -layout option keeps a label and its figures on one text
// line, and the final "-" sends the text to standard output.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The median of one measure by plain SQL over the same rows.
double sqlMedian(TSqlConnection& db, const QString& column)
{
    const QString rows = QStringLiteral("from HdbMainData, FM_PRFLQ where HdbMainData.HdbMainDataId = "
                                        "FM_PRFLQ.HdbMainDataId and Year = %1 and DeleteData = 0 and %2 is not null")
                             .arg(kYear)
                             .arg(column);
    SqlStatement count(db, QStringLiteral("select count(*) ") + rows);
    count.step();
    const int n = count.columnValue(0).toInt();
    // Averages the one or two middle values. For n = 5 the limit is 1 and the offset 2, which
    // takes the third value; for n = 6 the limit is 2 and the offset 2, which takes the third and
    // fourth.
    SqlStatement middle(db,
                        QStringLiteral("select avg(v) from (select %1 as v ").arg(column) + rows +
                            QStringLiteral(" order by v limit %1 offset %2)").arg(2 - n % 2).arg((n - 1) / 2));
    middle.step();
    return middle.columnValue(0).toDouble();
}

} // namespace

TEST(SampleReportRun, GeneratedFarmsToPdf)
{
    QStringList log;
    RecordingEnvironment environment(log);
    // Keeps the fixed clock, temporary folder and message sink of the recording environment, but
    // draws on a real canvas and shows no progress window.
    TReportEnvironment env = environment.env;
    env.CanvasFactory = CreatePainterCanvas;
    env.Progress = nullptr;
    SampleContext::env = &env;

    const QString path = environment.dir.filePath(QStringLiteral("Generated.MDB"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), path));
    // QFile::copy takes over the permissions of the source, so a read-only template would give a
    // file that the generator can't write to.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    WriteGeneratedRankingFarms(path, 120, 4712, kYear, QStringLiteral(VM_PROGRAM_DIR));

    RegisterRankingDbServerModules(ServerModuleRegistry::Global());
    RecordingMessageSink sink;
    FixedRankingDbProgramState state(sink);
    TVmLocalDatabaseFile database(state, nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(database.OpenLocalFile(path, JetOleDbProvider, false)) << database.LastOpenError().toStdString();

    auto module = TVmCustomModule::New<SampleModule>(&database, QString(), nullptr);
    // Has to come before PrintReport, as it fills the matrix that the segment prints.
    ASSERT_TRUE(module->CalculateAll());
    const QString pdf = environment.dir.filePath(QStringLiteral("Sample Statistics.PDF"));
    ASSERT_TRUE(module->PrintReport(rdPDFFile, pdf, module->GetReportOrientation(), true));
    // This sink belongs to the program state; messages of the report environment go to
    // environment.messages and are not checked here.
    EXPECT_TRUE(sink.texts().isEmpty());

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(file.readAll()), 1);
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read the file";
    // The expected farm count comes from the matrix and not from the number given to the
    // generator.
    TVM_CustomData& matrix = static_cast<SampleOutput*>(module->Output())->matrix;
    EXPECT_TRUE(text.contains(QStringLiteral("Farm statistics %1, %2 farms").arg(kYear).arg(matrix.iNumRows())));
    EXPECT_TRUE(text.contains(QStringLiteral("Sample Statistics: Generated farms")));

    // A separate connection reads the file directly, so the expected medians owe nothing to the
    // report's query or matrix.
    TSqlConnection db;
    db.Open(path);
    for (const Measure& m : kMeasures) {
        SCOPED_TRACE(m.column);
        const double median = sqlMedian(db, QLatin1String(m.column));
        // The figure is escaped so that its characters match literally. The blank required after
        // it stops a median of 12 from matching the start of a printed 125.
        const QRegularExpression row(QLatin1String(m.title) + QStringLiteral("\\s+") +
                                     QRegularExpression::escape(figure(median)) + QStringLiteral("\\s"));
        EXPECT_TRUE(row.match(text).hasMatch()) << text.toStdString();
    }
    database.CloseLocalFile();
}
