// The livestock enterprise page over a generated ranking database: every
// year column and the all-farms column compared with the same enterprise
// rows worked out by a small Python script straight from the database
// (lvst_figures.py).
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "platform/dataset/field.h"
#include "reports/marbel/enterprise/vm_mb_lv_enterprise_rep_seg.h"
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"

namespace {

// Runs the script and returns its JSON output. A failed start, a timeout, a non-zero exit code or
// unreadable output all give an empty object, which the caller has to check for.
QJsonObject lvstFigures(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral(VM_SOURCE_DIR "/reports/marbel/enterprise/tests/lvst_figures.py")} +
                      arguments);
    // The limit is 60 seconds. The exit code is looked at only once the process has finished.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        // ADD_FAILURE is used because the ASSERT macros return without a value and do not compile
        // in a function that returns one.
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// The report column of each year of the page's column definitions.
std::map<QString, int> YearColumns(TClientDataSet& defs)
{
    std::map<QString, int> columns;
    // Moves the cursor of the page's own dataset and leaves it at the end. Rows with an empty year
    // or "0" belong to no single year and are skipped.
    for (defs.First(); !defs.Eof(); defs.Next()) {
        const QString year = defs.FieldByName(QStringLiteral("Year"))->AsString();
        if (!year.isEmpty() && year != QLatin1String("0"))
            columns[year] = defs.FieldByName(QStringLiteral("SubCategoryID"))->AsInteger();
    }
    return columns;
}

QStringList Years(const std::map<QString, int>& columns)
{
    QStringList years;
    for (const auto& [year, column] : columns)
        years << year;
    return years;
}

// The tolerance is relative for large figures and absolute for small ones: 20000 may differ by
// 0.00002, anything up to 1 by 1e-9.
void ExpectNear(double printed, double want, const char* what)
{
    EXPECT_NEAR(printed, want, 1e-9 * std::max(1.0, std::abs(want))) << what;
}

class LvstGeneratedTest : public WholeFarmTestBase
{ };

// A breeding herd per head, finishing pigs per hundredweight and a contract
// grower of pig spaces: per-unit totals, cost of production by the
// enterprise's breed/finish rule and divisor, and the quantity-and-value
// rows.
TEST_F(LvstGeneratedTest, LivestockColumnsEqualTheIndependentComputation)
{
    // The generator writes to the fixture's own path, so the database is closed first and opened
    // again only when the farms are in it.
    fixture.close();
    WriteGeneratedRankingFarms(fixture.path(), 250, 3411, 2022, references->files.programFolder());
    open();
    struct Case
    {
        const char* what;
        int code;
        int contract;
        int unit;
    };
    const Case cases[] = {{"breeding", 2120, -1, 2}, {"finishing", 2140, -1, 1}, {"contract grower", 2160, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the page, which keeps its address, so that it outlives the page.
        TEnterprisePickObj pick;
        auto page = makePage<TVmMb_Lv_Enterprise_RepSeg>();
        TReportControlData& rc = page->VmMb_ReportControls;
        rc.reporthistcode = rc.userlvsthistcode = c.code;
        rc.userlvstContractCode = c.contract;
        rc.userlvstdivisor = c.unit;
        rc.userlvstGenderType = rc.userlvstShareCode = 999;
        page->MyLvstReportInfo = &pick;
        // The report controls and the pick must be set before this call, and printing comes after
        // it.
        page->DoInternalCalculations();
        RecordingPageSink sink;
        page->PrintTo(sink);
        ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();

        const std::map<QString, int> columnOfYear = YearColumns(*page->cdsSortByItems);
        // The script gets the same database, setup file, code, contract and unit as the page, so a
        // difference can come only from the computation.
        const QJsonObject expected =
            lvstFigures(QStringList{fixture.path(), references->files.programFolder() + QStringLiteral("/LdSetup.MST"),
                                    QString::number(c.code), QString::number(c.contract), QString::number(c.unit)} +
                        Years(columnOfYear));
        ASSERT_FALSE(expected.isEmpty());
        // Keeps the comparison from passing on next to no data.
        EXPECT_GE(expected.value("all").toObject().value("farms").toInt(), 5) << "too few generated farm-years";
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // Cells count from 1, with 26 for all farms. A year that was not asked for makes at()
            // throw, which fails the test.
            const int cell = it.key() == QLatin1String("all") ? 26 : columnOfYear.at(it.key());
            const QJsonObject f = it.value().toObject();
            SCOPED_TRACE(it.key().toStdString());
            EXPECT_EQ(page->sums.numfarms[cell - 1], f.value("farms").toInt());
            for (auto figure = f.begin(); figure != f.end(); ++figure) {
                const std::string label = figure.key().toStdString();
                // A single number belongs to a plain row; an array holds the quantity and then the
                // value. The keys must match the page's row labels, as the rows are looked up by
                // them.
                if (!figure.value().isArray()) {
                    if (figure.key() == QLatin1String("farms") || figure.key() == QLatin1String("rows"))
                        continue;
                    const TMbPageRow* row = sink.item(figure.key());
                    ASSERT_NE(row, nullptr) << label;
                    ExpectNear(sink.printed(*row, cell), figure.value().toDouble(), label.c_str());
                    continue;
                }
                // A quantity-and-value row, labelled with its unit.
                const TMbPageRow* row = nullptr;
                // The label carries the unit, as in "Calves sold (hd)". Including the opening
                // bracket in the match keeps out longer labels that begin with the same words.
                for (const TMbPageRow& r : sink.rows) {
                    if (r.quantityValue && r.label.startsWith(figure.key() + QStringLiteral(" (")))
                        row = &r;
                }
                const QJsonArray want = figure.value().toArray();
                // A row may be absent only when both of its figures are zero.
                if (!row) {
                    EXPECT_TRUE(want[0].toDouble() == 0 && want[1].toDouble() == 0) << label << " not printed";
                    continue;
                }
                // Only cells that the page would print are compared; begin holds the quantity and
                // value the amount.
                for (const TMbPrintedCell& p : MbPrintedCells(*row, sink.minimumFarms, sink.showAverage)) {
                    if (p.cell == cell) {
                        ExpectNear(p.begin, want[0].toDouble(), (label + " quantity").c_str());
                        ExpectNear(p.value, want[1].toDouble(), (label + " value").c_str());
                    }
                }
            }
        }
    }
}

} // namespace
