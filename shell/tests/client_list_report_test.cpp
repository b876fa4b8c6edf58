// The printed client list: the cell texts of each column, the page turned
// to landscape once the ticked columns are wider than 120 characters, and
// headings only when none of the ticked-only clients is ticked.
#include <gtest/gtest.h>

#include "rankingdb/client/client_review.h"
#include "reporting/tests/engine_fixture.h"
#include "reporting/vm_custom_report_engine.h"
#include "shell/client_list_report.h"

namespace {

// A fully filled row. The address is longer than its column shows and EnterpriseAnalysis is set,
// so that cutting and the "No" of the whole-farm column can be checked.
ClientListRow client()
{
    ClientListRow row;
    row.FbmFarmId = 4711;
    row.CustomerID = QStringLiteral("815");
    row.Year = 2011;
    row.FirstLastName = QStringLiteral("Ann Field");
    row.Address = QStringLiteral("12345 Very Long Rural Route Name Road, Ames IA");
    row.AgeOfOperator1 = 45;
    row.TypeOfBusiness = 1;
    row.EnterpriseAnalysis = 1;
    row.FileName = QStringLiteral("Ann.LDX");
    row.AnalystName = QStringLiteral("Rita");
    return row;
}

// Builds the column choice for Print from a short list. The braces start each flag at false, so a
// column that is not named stays unticked.
std::array<bool, cliItemCount> only(std::initializer_list<ClientListItem> items)
{
    std::array<bool, cliItemCount> ticked{};
    for (ClientListItem item : items)
        ticked[item] = true;
    return ticked;
}

} // namespace

// Checks texts with their padding, because the padding is what makes the columns line up. The farm
// number is set right in 8 places and followed by two spaces, which gives the column its width of
// 10.
TEST(ClientListReport, CellTexts)
{
    const QList<ClientListRow> rows{client()};
    const ClientListReport velmor(rows, DefaultClientListItems(), true, nullptr);
    const ClientListReport lender(rows, DefaultClientListItems(), false, nullptr);
    // Stands for a client with nothing filled in: a missing name or file prints a dash, and 9 is a
    // business type without a name, which prints a question mark.
    ClientListRow empty;
    empty.TypeOfBusiness = 9;
    struct Case
    {
        ClientListItem item;
        const ClientListRow& row;
        QString text;
    };
    // The address is cut to 30 characters, ending in "Na", and then padded to 37, so 7 blanks
    // always part it from the next column. The file name is expected without padding.
    const Case cases[] = {
        {cliFarmId, rows[0], "    4711  "},
        {cliYear, rows[0], "2011  "},
        {cliName, rows[0], QStringLiteral("Ann Field").leftJustified(37)},
        {cliName, empty, QStringLiteral("- ").leftJustified(37)},
        {cliAddress, rows[0], QStringLiteral("12345 Very Long Rural Route Na").leftJustified(37)},
        {cliAge, rows[0], " 45  "},
        {cliBusiness, rows[0], QStringLiteral("Sole Prop. ").leftJustified(13)},
        {cliBusiness, empty, QStringLiteral("?").leftJustified(13)},
        {cliWholeFarmOnly, rows[0], QStringLiteral("No ").leftJustified(12)},
        {cliWholeFarmOnly, empty, QStringLiteral("Yes").leftJustified(12)},
        {cliFileName, rows[0], "Ann.LDX"},
        {cliFileName, empty, "  - "},
        {cliAnalystName, empty, "  - "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velmor.CellText(c.item, c.row), c.text) << ClientListColumns()[c.item].item.toStdString();
    // The lender's edition shows the customer number.
    EXPECT_EQ(lender.CellText(cliFarmId, rows[0]), "     815  ");
}

// Runs one choice of columns on each side of the 120 character limit, 143 and 114, and reads the
// page shape and the drawn texts back from the recording canvas.
TEST(ClientListReport, WideListsGoLandscapeAndRowsFollowTheHeadings)
{
    QList<ClientListRow> rows{client()};
    struct Case
    {
        std::array<bool, cliItemCount> ticked;
        int width;
        bool landscape;
    };
    const Case cases[] = {
        // 10 + 37 + 37 + 22 + 7 + 30 = 143 characters.
        {DefaultClientListItems(), 143, true},
        // 10 + 37 + 37 + 30 = 114.
        {only({cliFarmId, cliName, cliAddress, cliFileName}), 114, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // A new fixture for each case keeps the canvas texts and messages of one run out of the
        // next.
        EngineFixture f;
        TVmCustomReportEngine engine(f.env, QString());
        engine.ReportDest = rdPDFFile;
        engine.FileName = f.Path("list.pdf");
        ClientListReport report(rows, c.ticked, true, nullptr);
        EXPECT_EQ(report.SelectedWidth(), c.width);
        ASSERT_TRUE(report.Print(engine, "Farm Information", TReportControlData(), f.messages));
        // Width greater than height is how landscape shows on the canvas, so the result must equal
        // the expected flag in both directions.
        EXPECT_EQ(f.canvas.pageSize.width() > f.canvas.pageSize.height(), c.landscape);
        const QStringList texts = f.canvas.Texts();
        // The canvas draws the texts without their padding.
        const qsizetype heading = texts.indexOf("Farm ID");
        // indexOf gives -1 for a missing text. As the heading is known to be at 0 or later, the
        // comparison below also fails when the row was not printed at all.
        const qsizetype cell = texts.indexOf("4711");
        ASSERT_GE(heading, 0) << texts.join('|').toStdString();
        EXPECT_GT(cell, heading);
        EXPECT_TRUE(f.messages.texts().isEmpty());
        // With CLIENT_SHOTS=<folder> the list is also written as a real PDF there.
        if (const QString shots = qEnvironmentVariable("CLIENT_SHOTS"); !shots.isEmpty()) {
            TVmCustomReportEngine pdf(f.PainterEnvironment(), QString());
            pdf.ReportDest = rdPDFFile;
            pdf.FileName = shots + QStringLiteral("/client-list-%1.pdf").arg(c.width);
            EXPECT_TRUE(report.Print(pdf, "Farm Information", TReportControlData(), f.messages));
        }
    }
}

TEST(ClientListReport, OnlyTickedClientsWithNoneTickedPrintsHeadingsOnly)
{
    QList<ClientListRow> rows{client(), client()};
    // Captures the rows by reference, so the tick set further down is seen by the second call.
    // Each call builds its own fixture, engine and report.
    const auto printedTexts = [&rows] {
        EngineFixture f;
        TVmCustomReportEngine engine(f.env, QString());
        engine.ReportDest = rdPDFFile;
        engine.FileName = f.Path("list.pdf");
        ClientListReport report(rows, DefaultClientListItems(), true, nullptr);
        report.onlySelected = true;
        EXPECT_TRUE(report.Print(engine, "Farm Information", TReportControlData(), f.messages));
        return f.canvas.Texts();
    };
    QStringList texts = printedTexts();
    EXPECT_GE(texts.indexOf("Farm ID"), 0);
    EXPECT_EQ(texts.indexOf("4711"), -1);

    rows[1].Selected = true;
    texts = printedTexts();
    // Both rows carry farm number 4711, so a count of 1 shows that the unticked one was left out.
    EXPECT_EQ(texts.count("4711"), 1);
}
