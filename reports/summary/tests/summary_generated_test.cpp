// A summary run over a generated ranking database, every figure of every
// column compared with the same rows and formulas worked out by a small
// Python script straight from the database (summary_figures.py).
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "summary_test_support.h"

namespace {

// The script gets the database path as its one argument and answers with a JSON object on standard
// output, keyed by column and then by field name. A timeout of 60 seconds or a nonzero exit
// records a test failure and gives an empty object. Output that is no JSON object also comes back
// empty, so the caller has to check for that.
QJsonObject independentFigures(const QString& databasePath)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(VM_SOURCE_DIR "/reports/summary/tests/summary_figures.py"), databasePath});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

class SummaryGeneratedTest : public SummaryTestBase
{ };

TEST_F(SummaryGeneratedTest, EveryColumnEqualsTheIndependentComputation)
{
    state.velmor = false;
    // The file is closed before the generator writes to its path, and opened again only after the
    // script has read it.
    fixture.close();
    WriteGeneratedRankingFarms(fixture.path(), 90, 3011, 2022, references->files.programFolder());
    const QJsonObject expected = independentFigures(fixture.path());
    ASSERT_FALSE(expected.isEmpty());

    open();
    state.repControlData.iMinimumFarms = 1;
    auto module = makeModule();
    ASSERT_TRUE(module->CalculateAll());
    TdmVmSummRepOutput& out = *module->Output();
    EXPECT_TRUE(out.slWarnings.isEmpty()) << out.slWarnings.join('\n').toStdString();

    int columnsCompared = 0;
    // An assertion that fails in here leaves just the lambda, not the test. The fields come from
    // the script's figures, so a field known only to the report is not compared.
    const auto compare = [&](TClientDataSet* row, const QString& column) {
        const QJsonObject figures = expected.value(column).toObject();
        ASSERT_FALSE(figures.isEmpty()) << "no farm of column " << column.toStdString() << " in the database";
        EXPECT_GT(figures.size(), 10) << "income and expense items besides the fixed rows";
        ++columnsCompared;
        for (auto it = figures.begin(); it != figures.end(); ++it) {
            SCOPED_TRACE(column.toStdString() + " " + it.key().toStdString());
            const TField* field = row->FindField(it.key());
            ASSERT_NE(field, nullptr) << "the report has no field for it";
            const double want = it.value().toDouble();
            // The tolerance is relative above 1 and absolute below it: 250000 may differ by
            // 0.00025, 0.4 by 0.000000001.
            EXPECT_NEAR(field->AsFloat(), want, 1e-9 * std::max(1.0, std::abs(want)));
        }
    };
    TClientDataSet* data = out.cdsReportData;
    for (data->First(); !data->Eof(); data->Next()) {
        if (data->FieldByName(QStringLiteral("FarmCount"))->AsInteger() > 0)
            compare(data, data->FieldByName(QStringLiteral("ColumnDesc2"))->AsString());
    }
    out.cdsAvgReportResults->First();
    compare(out.cdsAvgReportResults, QStringLiteral("all"));
    // The script's "all" entry is counted too, matched by the average row compared just above.
    EXPECT_EQ(columnsCompared, expected.size()) << "every year of the database has its column";
}

} // namespace
