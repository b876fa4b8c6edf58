// The household to operator pages over a generated ranking database: every
// printed row and cell equals what a small Python script works out straight
// from the database with its own SQL (wholefarm_pages_reference.py).
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>
#include <map>

#include "platform/dataset/field.h"
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_wf_crop_marketing_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_fin_guidelines_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_household_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_income_expense_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_inventory_change_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_nonfarm_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_operator_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_scorecard_items_rep_seg.h"
#include "reports/marbel/wholefarm/vm_mb_wf_state_own_equity_rep_seg.h"

namespace {

// Both tests hand this same value to WriteGeneratedRankingFarms; only the other generator numbers
// differ between them.
constexpr int kLastYear = 2022;

// "section|label" -> cell -> printed value.
using PrintedRows = std::map<QString, std::map<int, double>>;

// Flattens the recorded rows into a map that can be compared by key. The cells come from
// MbPrintedCells with the minimum farms and average choice the sink recorded at page start, so
// only values that would really print are kept. A row with no printed cell makes no entry, and
// compare then sees it as not printed.
PrintedRows Printed(const RecordingPageSink& sink)
{
    PrintedRows rows;
    QString section;
    for (const TMbPageRow& row : sink.rows) {
        // A section stays in force for the item rows after it until the next section row. It is
        // part of the key because the same label may stand in two sections; items before the first
        // section get an empty section name.
        if (row.kind == TMbPageRow::Section)
            section = row.label.trimmed();
        if (row.kind != TMbPageRow::Item)
            continue;
        const QString key = section + QLatin1Char('|') + row.label.trimmed();
        // A second row with the same key would write its cells over those of the first, and one of
        // the two would go unchecked.
        EXPECT_EQ(rows.count(key), 0u) << "row printed twice: " << key.toStdString();
        for (const TMbPrintedCell& cell : MbPrintedCells(row, sink.minimumFarms, sink.showAverage))
            rows[key][cell.cell] = cell.value;
    }
    return rows;
}

} // namespace

class WholeFarmPagesGeneratedTest : public WholeFarmTestBase
{
protected:
    // Runs the Python script on the fixture's database and returns what it prints as a JSON object
    // of row key to cells. A failed run, or output that is not a JSON object, gives an empty
    // object, which compare refuses.
    QJsonObject reference(const QString& page, const QJsonObject& options)
    {
        QProcess process;
        // The arguments go to the script as a list without a shell, so the quotes in the JSON
        // options and any spaces in the paths arrive unchanged.
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(VM_SOURCE_DIR "/reports/marbel/wholefarm/tests/wholefarm_pages_reference.py"),
                       fixture.path(), references->files.programFolder() + QStringLiteral("/LdSetup.MST"), page,
                       QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact))});
        // The wait is at most 60 seconds and also returns false when the interpreter cannot be
        // started. The script's error output becomes the failure text.
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            ADD_FAILURE() << process.readAllStandardError().toStdString();
            return {};
        }
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    // Each year's report column, as the page's column definitions give it.
    QJsonObject yearColumns()
    {
        QJsonObject columns;
        TClientDataSet* years = client().RunTimeOptions().RTcdsRepOptYears();
        // The walk moves the cursor of the run-time options' own dataset and leaves it at the end.
        for (years->First(); !years->Eof(); years->Next()) {
            const int column = years->FieldByName(QStringLiteral("SubCategoryID"))->AsInteger();
            // Rows numbered zero or below are left out, so the script receives only years with a
            // positive column number.
            if (column > 0)
                columns.insert(years->FieldByName(QStringLiteral("LeftValue"))->AsString(), column);
        }
        return columns;
    }

    // Runs one page and the script with the same choices and checks rows in both directions: each
    // expected row must be printed once, and each printed row must be known to the script. The
    // caller keeps options in step with controls, since the page reads one and the script the
    // other.
    template <class Page>
    void compare(const QString& name, const QJsonObject& options)
    {
        // Four of the pages are compared twice and all share this code, so the trace names the
        // page in each failure.
        SCOPED_TRACE(name.toStdString());
        RecordingPageSink sink;
        auto page = run<Page>(sink);
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
        // A failed assertion leaves only this call of compare; the test goes on with the next
        // page.
        ASSERT_EQ(sink.starts, 1);
        const PrintedRows printed = Printed(sink);
        const QJsonObject expected = reference(name, options);
        ASSERT_FALSE(expected.isEmpty());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(printed.count(it.key()), 1u) << "not printed: " << it.key().toStdString();
        for (const auto& [key, cells] : printed) {
            const QJsonObject want = expected.value(key).toObject();
            ASSERT_FALSE(want.isEmpty()) << "printed but not in the reference: " << key.toStdString();
            for (const auto& [cell, value] : cells) {
                // A cell the script does not give reads as 0 here, so a value printed in such a
                // cell must itself be practically 0.
                const double w = want.value(QString::number(cell)).toDouble();
                // The tolerance is relative for large figures and absolute below 1: 50,000 may
                // differ by 0.05, while 0.2 may differ by 0.000001.
                EXPECT_NEAR(value, w, 1e-6 * std::max(1.0, std::abs(w))) << key.toStdString() << " cell " << cell;
            }
        }
    }
};

TEST_F(WholeFarmPagesGeneratedTest, EveryPrintedRowEqualsTheIndependentComputation)
{
    // The fixture lets go of its database before the generator writes to the same path. The extra
    // rows below are inserted before open(), so the first page already finds them.
    fixture.close();
    WriteGeneratedRankingFarms(fixture.path(), 80, 3301, kLastYear, references->files.programFolder());
    // Nonfarm income rows of a few codes (the generator writes family
    // spending only): wages, interest paid, other, gifts, not counted.
    fixture.exec(QStringLiteral(
        "insert into FM_NF_IE (FM_NF_IE_Guid, HdbMainDataId, HistoricCode, IncomeOrExpense, Value) "
        "select printf('{%08X-0000-0000-0000-%012X}', n, n), HdbMainDataId, 4410 + (n % 3) * 10, 1, "
        "1000 + (n * 7919) % 30000 from (select HdbMainDataId, row_number() over (order by HdbMainDataId) as n from HdbMainData)"));
    // Pairs the farms with four more codes. All four are even, so the last condition keeps the
    // farms with an even n and gives each of them all four rows. For n = 2 and code 6340 the value
    // is 500 + 6602 % 5000 = 2102. The code inside the Guid keeps a farm's rows distinct from each
    // other and from those of the first insert.
    fixture.exec(QStringLiteral(
        "insert into FM_NF_IE (FM_NF_IE_Guid, HdbMainDataId, HistoricCode, IncomeOrExpense, Value) "
        "select printf('{%08X-0000-0000-%04X-%012X}', n, code, n), HdbMainDataId, code, kind, "
        "500 + (n * 131 + code) % 5000 from (select HdbMainDataId, row_number() over (order by HdbMainDataId) as n "
        "from HdbMainData), "
        "(select 6340 as code, 2 as kind union all select 4630, 1 union all select 4640, 1 "
        "union all select 4950, 1) where (n + code) % 2 = 0"));
    open();
    controls.iBScccTreatment = 1;
    controls.bIncludeCorpBS = false;
    controls.bGroupRepairs = true;
    // The values are copied out of controls at this point, so the choices above must be set first.
    QJsonObject options{{QStringLiteral("columns"), yearColumns()},
                        {QStringLiteral("profit"), controls.iProfitValMethod},
                        {QStringLiteral("solvency"), controls.iSolvencyValMethod},
                        {QStringLiteral("ccc"), controls.iBScccTreatment},
                        {QStringLiteral("corpBs"), controls.bIncludeCorpBS},
                        {QStringLiteral("groupRepairs"), controls.bGroupRepairs},
                        {QStringLiteral("showAverage"), controls.showaveragecol},
                        {QStringLiteral("minFarms"), controls.iMinimumFarms}};
    compare<TVmMb_Wf_Household_RepSeg>(QStringLiteral("household"), options);
    compare<TVmMb_Wf_StateOwnEquity_RepSeg>(QStringLiteral("ownerEquity"), options);
    compare<TVmMb_Wf_FinGuideLines_RepSeg>(QStringLiteral("guidelines"), options);
    compare<TVmMb_Wf_ScoreCardItems_RepSeg>(QStringLiteral("scorecard"), options);
    compare<TVmMb_Wf_CropMarketing_RepSeg>(QStringLiteral("cropMarketing"), options);
    compare<TVmMb_Wf_IncomeExpense_RepSeg>(QStringLiteral("incomeExpense"), options);
    compare<TVmMb_Wf_InventoryChange_RepSeg>(QStringLiteral("inventory"), options);
    compare<TVmMb_Wf_Nonfarm_RepSeg>(QStringLiteral("nonfarm"), options);
    compare<TVmMb_Wf_Operator_RepSeg>(QStringLiteral("operator"), options);
    // The other valuation choices of the options.
    controls.iProfitValMethod = 1;
    controls.iSolvencyValMethod = 2;
    controls.iBScccTreatment = 2;
    controls.bIncludeCorpBS = true;
    // The JSON holds copies, so each control changed above is repeated here; otherwise the script
    // would still work with the first choices.
    options[QStringLiteral("profit")] = 1;
    options[QStringLiteral("solvency")] = 2;
    options[QStringLiteral("ccc")] = 2;
    options[QStringLiteral("corpBs")] = true;
    compare<TVmMb_Wf_FinGuideLines_RepSeg>(QStringLiteral("guidelines"), options);
    compare<TVmMb_Wf_ScoreCardItems_RepSeg>(QStringLiteral("scorecard"), options);
    compare<TVmMb_Wf_Nonfarm_RepSeg>(QStringLiteral("nonfarm"), options);
    compare<TVmMb_Wf_Operator_RepSeg>(QStringLiteral("operator"), options);
}

// Checks the page against itself, without the script: the detail lines of each part must add up to
// the printed total, and the totals must lead to the printed net figures.
TEST_F(WholeFarmPagesGeneratedTest, IncomeStatementOfGeneratedFarmsAddsUp)
{
    fixture.close();
    WriteGeneratedRankingFarms(fixture.path(), 200, 2604, kLastYear, references->files.programFolder());
    open();
    RecordingPageSink sink;
    auto page = run<TVmMb_Wf_IncomeExpense_RepSeg>(sink);
    // When no page was started, the page's notes in the message tell why.
    ASSERT_EQ(sink.starts, 1) << page->Notes().join(u'\n').toStdString();
    // Per printed cell: the lines of each part and what the page prints as
    // their total, net cash farm income and the rows that follow from it.
    std::map<int, std::map<QString, double>> cells;
    // The number of lines added up in each part, from which the rounding allowance is worked out.
    std::map<int, std::map<QString, int>> lines;
    QString section;
    for (const TMbPageRow& row : sink.rows) {
        if (row.kind == TMbPageRow::Section)
            section = row.label.trimmed();
        if (row.kind != TMbPageRow::Item)
            continue;
        // Trimming is for the key only. The indent test below reads row.label itself, because the
        // two leading spaces are gone from this copy.
        const QString label = row.label.trimmed();
        for (const TMbPrintedCell& cell : MbPrintedCells(row, sink.minimumFarms, sink.showAverage)) {
            std::map<QString, double>& c = cells[cell.cell];
            // The indented rows are the lines of their part.
            if (row.label.startsWith(QLatin1String("  "))) {
                c[section] += cell.value;
                ++lines[cell.cell][section];
            } else {
                // Totals and part sums share one map, so a total's label must differ from the
                // section names or it would replace the sum collected there.
                c[label] = cell.value;
            }
        }
    }
    ASSERT_FALSE(cells.empty());
    for (auto& [cell, c] : cells) {
        SCOPED_TRACE(cell);
        // Each line is a per-farm average to the dollar.
        const auto near = [&](double sum, double total, const char* part) {
            // Each rounded line can be off by half a dollar and the total by another half, so a
            // part of 5 lines may differ by 0.5 * 6 = 3 dollars.
            EXPECT_NEAR(sum, total, 0.5 * (lines[cell][QLatin1String(part)] + 1)) << part;
        };
        // A label that was not printed reads as 0 from the map, so a column without income is
        // stopped here before its zeros could agree with each other.
        ASSERT_GT(c[QStringLiteral("Gross Cash Farm Income")], 0);
        near(c[QStringLiteral("Cash Farm Income")], c[QStringLiteral("Gross Cash Farm Income")], "Cash Farm Income");
        near(c[QStringLiteral("Cash Farm Expense")], c[QStringLiteral("Total cash expense")], "Cash Farm Expense");
        near(c[QStringLiteral("Inventory Changes")], c[QStringLiteral("Total inventory change")], "Inventory Changes");
        near(c[QStringLiteral("Depreciation")], c[QStringLiteral("Total depreciation")], "Depreciation");
        // Three figures rounded to whole dollars can disagree by one: 10.4 - 5.6 = 4.8 prints as
        // 10, 6 and 5, and 10 - 6 is 4.
        EXPECT_NEAR(c[QStringLiteral("Gross Cash Farm Income")] - c[QStringLiteral("Total cash expense")],
                    c[QStringLiteral("Net cash farm income")], 1.0);
        EXPECT_NEAR(c[QStringLiteral("Net cash farm income")] + c[QStringLiteral("Total inventory change")],
                    c[QStringLiteral("Net operating profit")], 1.0);
        EXPECT_NEAR(c[QStringLiteral("Net operating profit")] - c[QStringLiteral("Total depreciation")],
                    c[QStringLiteral("Net farm income from operations")], 1.0);
    }
}
