// The summary segment's printing, to a text file, from print tables made by
// hand: column groups and page breaks, number, percent, zero and data-source
// cells, the rows a commercial summary hides, the page heads and the
// selections block; and whole reports from the calculations to PDF and HTML.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_texts.h"
#include "reports/summary/vm_summ_rep_segment.h"
#include "summary_test_support.h"

namespace {

// One report row as a test describes it. makeTables splits it into a definition row with the
// formats and a result row with the values. The defaults describe a plain number without decimals
// whose zero is not shown, so a test names only what differs.
struct PrintRow
{
    int code = 1;
    QString field;
    int dataType = 0;
    bool showZero = false;
    bool isPercent = false;
    int decimals = 0;
    QString label;
    // Values from the leftmost column on, the average first when there is one. A row may give
    // fewer than there are columns, as title rows do, and its other cells then stay unset.
    QList<double> values = {};
};

// Tests the printing apart from the calculations: makeTables fills the output's tables directly,
// and print() sends them through the real reporter and segment and hands back the file's lines.
// makeTables has to come first, except where a report without columns is wanted.
class SummaryPrintTest : public SummaryTestBase
{
protected:
    void SetUp() override
    {
        fixture.addFarmYear({.year = 2021});
        open();
        // No module runs here, so the kind, name and sort order are set by hand. The name and the
        // sort order appear in the page head, and the kind decides which rows are hidden.
        database->SetCurrentRepType(summary::kAgRepType);
        database->SetCurrentRepName(QStringLiteral("Fixture Summary"));
        database->SetCurrentRepSort(QStringLiteral("Farms Sorted By Year"));
        output = TdmVmCustomOutputClient::New<TdmVmSummRepOutput>(database.get());
    }

    // Print tables of `columns` value columns (the average first when
    // withAverage) whose first row is the farm count row.
    void makeTables(int columns, bool withAverage, const QList<PrintRow>& rows)
    {
        output->iFinalReportColCount = columns;
        output->bPrintAverageCol = withAverage;
        // Column 0 is kept for the average, so without it the numbering starts at 1. Two columns
        // with the average are DataCol0 and DataCol1; six without it are DataCol1 to DataCol6.
        const int first = withAverage ? 0 : 1;
        for (TClientDataSet* table : {output->cdsFinalReportHeadings, output->cdsFinalReportResults}) {
            // Both tables get the same column numbers, but headings hold text of up to 40
            // characters and results hold numbers. The fields have to be defined before
            // CreateDataSet builds the table from them.
            const bool texts = table == output->cdsFinalReportHeadings;
            table->FieldDefs().Add(QStringLiteral("DisplayDescription"), ftWideString, 80);
            for (int k = first; k < first + columns; ++k)
                table->FieldDefs().Add((texts ? QStringLiteral("HeadCol") : QStringLiteral("DataCol")) +
                                           QString::number(k),
                                       texts ? ftWideString : ftFloat, texts ? 40 : 0);
            table->CreateDataSet();
        }
        // Each heading cell holds its line's name and its column number, such as "Top0" or
        // "Bottom3", so a test can tell from the printed text which columns a page shows.
        for (const char* line : {"Top", "Bottom"}) {
            output->cdsFinalReportHeadings->Append();
            for (int k = first; k < first + columns; ++k)
                output->cdsFinalReportHeadings->FieldByName(QStringLiteral("HeadCol") + QString::number(k))
                    ->SetAsString(QLatin1String(line) + QString::number(k));
            output->cdsFinalReportHeadings->Post();
        }
        QList<PrintRow> all = rows;
        // The count row has code 0 and goes before the test's own rows. Its values are 10, 11, 12
        // and so on, different for each column, so that a swapped column would show.
        PrintRow counts{.code = 0, .field = QStringLiteral("FarmCount"), .label = summary::kNumberOfFarms};
        for (int k = 0; k < columns; ++k)
            counts.values << 10 + k;
        all.prepend(counts);
        for (const PrintRow& row : all) {
            // Definition and result rows are appended in step, so that the same position in both
            // tables means the same report row. Adding a row to one of them alone would pair
            // formats with the wrong values.
            TClientDataSet* def = output->cdsReportDef;
            def->Append();
            def->FieldByName(QStringLiteral("HistoricCode"))->SetAsInteger(row.code);
            def->FieldByName(QStringLiteral("DBFieldName"))->SetAsString(row.field);
            def->FieldByName(QStringLiteral("DisplayDescription"))->SetAsString(row.label);
            def->FieldByName(QStringLiteral("DataType"))->SetAsInteger(row.dataType);
            def->FieldByName(QStringLiteral("ShowZero"))->SetAsBoolean(row.showZero);
            def->FieldByName(QStringLiteral("IsPercent"))->SetAsBoolean(row.isPercent);
            def->FieldByName(QStringLiteral("DecimalPlaces"))->SetAsInteger(row.decimals);
            def->FieldByName(QStringLiteral("InternalUse"))->SetAsBoolean(false);
            def->Post();
            TClientDataSet* result = output->cdsFinalReportResults;
            result->Append();
            result->FieldByName(QStringLiteral("DisplayDescription"))->SetAsString(row.label);
            // The shorter of the two lengths ends the loop: a row with seven values can serve a
            // table of two columns, and a row with none leaves its cells unset. Value k goes to
            // column first + k.
            for (int k = 0; k < row.values.size() && k < columns; ++k)
                result->FieldByName(QStringLiteral("DataCol") + QString::number(first + k))->SetAsFloat(row.values[k]);
            result->Post();
        }
    }

    // The segment's text file, one entry per line.
    QStringList print(int yearsPerPage = 6, TReportDest destination = rdFile)
    {
        TReportEnvironment env;
        // Answers as if the document had been opened, so that no viewer starts during a test.
        env.OpenDocument = [](const QString&) { return true; };
        TVmCustomReportEngine engine(env, QString());
        engine.ReportDest = destination;
        // The name stays the same for each destination, so HTML is also written to summary.txt.
        engine.FileName = dir.filePath(QStringLiteral("summary.txt"));
        engine.ReportWidth = 128;
        engine.OpenOutput(poPortrait);
        // The reporter works with pointers to the output and the engine, and the segment with one
        // to the reporter. Declared in this order, they are destroyed in reverse, and none
        // outlives what it points to.
        TVmSummReporter reporter(database.get(), output.get(), &engine);
        TVmSummRep_Wf_Segment segment(&reporter);
        segment.SetYearsPerPage(yearsPerPage);
        segment.Print();
        // The output is closed before the file is read back, so that the lines below are the
        // complete report.
        EXPECT_TRUE(engine.CloseOutput(false)) << engine.OutputError().toStdString();
        QFile file(engine.FileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    // Counts lines, not occurrences: a line that holds the text twice counts once.
    static int countOf(const QStringList& lines, const QString& text)
    {
        return int(std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(text); }));
    }
    // The search begins with line `from` itself and gives -1 when nothing matches. To find the
    // next match a caller passes the last one plus 1.
    static int indexOf(const QStringList& lines, const QString& text, int from = 0)
    {
        for (int i = from; i < lines.size(); ++i) {
            if (lines[i].contains(text))
                return i;
        }
        return -1;
    }

    QTemporaryDir dir;
    // Owned by the test and replaced when one test prints several sets of tables.
    std::unique_ptr<TdmVmSummRepOutput> output;
};

TEST_F(SummaryPrintTest, CellsFollowTheRowsFormats)
{
    // Each row is there for one format. The zeros stand in different places, so that a hidden zero
    // and a shown one can be compared with an ordinary number in the same row.
    makeTables(2, true,
               {{.field = "Pct", .isPercent = true, .decimals = 1, .label = "Percent", .values = {12.5, 0}},
                {.field = "Zero", .decimals = 2, .label = "Dash", .values = {1234.5, 0}},
                {.field = "Shown", .showZero = true, .decimals = 2, .label = "Shown", .values = {0, 7}},
                {.code = summary::DataSourceCode,
                 .field = "Src",
                 .dataType = summary::TextData,
                 .label = "Source",
                 .values = {-2, 1}},
                {.code = 91, .field = "Title", .dataType = summary::TitleData, .label = "PROFITABILITY"}});
    const QStringList lines = print();
    // A label that is not found gives index -1, for which value() answers an empty string, so the
    // comparison fails without reading outside the list.
    const auto line = [&](const char* label) { return lines.value(indexOf(lines, QLatin1String(label))); };
    // The label padded to the longest label ("Number of Farms", 15).
    EXPECT_EQ(line("Percent"), QStringLiteral("Percent        ") + " " + "      12.5 %" + " " + "          - ");
    // Number cells are 12 characters wide and right-aligned, with one space before each. A zero
    // becomes a dash with a space after it, in percent rows too, unless the row has showZero.
    EXPECT_EQ(line("Dash"), QStringLiteral("Dash           ") + " " + "    1,234.50" + " " + "          - ");
    EXPECT_EQ(line("Shown"), QStringLiteral("Shown          ") + " " + "        0.00" + " " + "        7.00");
    // Data-source codes print as words, -2 as "Multiple" and 1 as "Sch F", and are not padded to
    // the width of the number cells.
    EXPECT_EQ(line("Source"), QStringLiteral("Source         ") + " " + "Multiple" + " " + "Sch F");
    EXPECT_EQ(line("PROFITABILITY").trimmed(), QStringLiteral("PROFITABILITY")) << "a title row has no cells";
    EXPECT_EQ(line("Number of Farms"), QStringLiteral("Number of Farms") + " " + "          10" + " " + "          11");
    // Headings are right-aligned over the cells: nine spaces and "Top0" make 13 characters, the
    // separating space and the 12 of a number cell.
    EXPECT_EQ(line("Top0"), QStringLiteral("               ") + "         Top0" + "         Top1");
    EXPECT_EQ(countOf(lines, summary::kReportSelections), 1);
    EXPECT_GE(indexOf(lines, QStringLiteral("     Years:  All")), 0) << "years are listed even when All is marked";
}

TEST_F(SummaryPrintTest, ColumnsArePrintedInGroupsEachOnItsOwnPages)
{
    struct Case
    {
        int columns;
        bool average;
        QList<QStringList> groups;
    };
    // With six columns to a page the average takes one of the six places: seven columns with it
    // give a page of 0 to 5 and one with column 6 alone, while six without it still fit on one
    // page.
    const Case cases[] = {
        {2, true, {{"Top0", "Top1"}}},
        {7, true, {{"Top0", "Top1", "Top2", "Top3", "Top4", "Top5"}, {"Top6"}}},
        {6, false, {{"Top1", "Top2", "Top3", "Top4", "Top5", "Top6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        // makeTables adds fields to the tables it finds, so each case needs a new output with none
        // left from the case before.
        output = TdmVmCustomOutputClient::New<TdmVmSummRepOutput>(database.get());
        makeTables(c.columns, c.average, {{.field = "Gross", .label = "Gross", .values = {1, 2, 3, 4, 5, 6, 7}}});
        const QStringList lines = print();
        QStringList headingLines;
        for (const QString& l : lines) {
            // The few rows of a case fit on one page, so each column group prints its top heading
            // line once. Simplifying removes the padding between the cells.
            if (l.contains(QLatin1String("Top")))
                headingLines << l.simplified();
        }
        ASSERT_EQ(headingLines.size(), c.groups.size());
        for (int g = 0; g < c.groups.size(); ++g)
            EXPECT_EQ(headingLines[g], c.groups[g].join(QLatin1Char(' ')));
        // Two groups make three pages with the selections: the second and third carry the
        // continued title, and two form feeds separate them. Both counts therefore equal the
        // number of groups.
        EXPECT_EQ(countOf(lines, QStringLiteral("(continued)")), c.groups.size())
            << "every page after the first shows the title continued, the selections' page too";
        EXPECT_EQ(countOf(lines, QStringLiteral("\f")), c.groups.size())
            << "a new page per group and for the selections";
    }
}

TEST_F(SummaryPrintTest, PageBreaksRepeatTheHeadingsWithTheFarmCounts)
{
    QList<PrintRow> rows;
    // The row numbers are padded to two digits so that a label is never the beginning of another:
    // "Row 1" would also be found in "Row 10".
    for (int i = 1; i <= 60; ++i)
        rows << PrintRow{.field = QStringLiteral("F%1").arg(i),
                         .label = QStringLiteral("Row %1").arg(i, 2, 10, QLatin1Char('0')),
                         .values = {double(i), double(i)}};
    // Index 10 puts the break between Row 10 and Row 11. The farm count row comes in front only
    // later, in makeTables.
    rows.insert(
        10,
        PrintRow{
            .code = summary::PageBreakCode, .field = "PageBreak", .dataType = summary::TitleData, .label = "Break"});
    makeTables(2, true, rows);
    const QStringList lines = print();
    EXPECT_EQ(indexOf(lines, QStringLiteral("Break")), -1) << "a page-break row prints nothing itself";
    // After the break at row 10: headings, the farm counts, an empty line.
    const int row10 = indexOf(lines, QStringLiteral("Row 10"));
    ASSERT_GT(row10, 0);
    // The search starts at Row 10 to pass over the first page's headings. From the heading found
    // here, the fixed offsets are 1 for the second heading line, 2 for the counts, 3 for the empty
    // line and 4 for the first row.
    const int top = indexOf(lines, QStringLiteral("Top0"), row10);
    EXPECT_EQ(lines.value(top + 1).simplified(), QStringLiteral("Bottom0 Bottom1"));
    EXPECT_TRUE(lines.value(top + 2).startsWith(summary::kNumberOfFarms));
    EXPECT_TRUE(lines.value(top + 3).trimmed().isEmpty());
    EXPECT_TRUE(lines.value(top + 4).startsWith(QStringLiteral("Row 11")));
    // Rows 11 to 57 fill the page with 47 rows; row 58 starts the next.
    const int second = indexOf(lines, QStringLiteral("Top0"), top + 1);
    ASSERT_GT(second, 0);
    EXPECT_TRUE(lines.value(second + 4).startsWith(QStringLiteral("Row 58"))) << lines.value(second + 4).toStdString();
    EXPECT_LT(indexOf(lines, QStringLiteral("Row 57")), second);
}

TEST_F(SummaryPrintTest, CommercialSummaryHidesTheStatementHeaderRows)
{
    // Replaces the agricultural kind from SetUp before printing. For this kind the text row and
    // the row of the period end date are left out, while an ordinary figure such as net sales
    // stays.
    database->SetCurrentRepType(summary::kCnIRepType);
    makeTables(1, true,
               {{.field = "Title", .dataType = summary::TextData, .label = "Statement title"},
                {.field = "CNI_PeriodEndDate", .label = "Period end", .values = {20211231}},
                {.field = "NetSales", .label = "Net sales", .values = {5000}}});
    const QStringList lines = print();
    EXPECT_EQ(indexOf(lines, QStringLiteral("Statement title")), -1);
    EXPECT_EQ(indexOf(lines, QStringLiteral("Period end")), -1);
    EXPECT_GE(indexOf(lines, QStringLiteral("Net sales")), 0);
    EXPECT_GE(indexOf(lines, QStringLiteral("Asset Valuation:  Cost")), 0);
}

TEST_F(SummaryPrintTest, HtmlShowsLabelsAsTextInTableRows)
{
    makeTables(1, true, {{.field = "Gross", .label = "Gross <script>alert(1)</script>", .values = {5}}});
    // print() splits the file into lines, so they are joined again to search the markup as a
    // whole.
    const QString html = print(6, rdHtmlFile).join(QLatin1Char('\n'));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    // The angle brackets of the label come out as entities, so a browser shows them as text, and
    // the label stays within its table cell.
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td nowrap>Gross &lt;script&gt;alert(1)&lt;/script&gt;</td>")));
    EXPECT_EQ(html.count(QStringLiteral("<table>")), html.count(QStringLiteral("</table>")));
}

TEST_F(SummaryPrintTest, WithoutColumnsTheReportSaysSo)
{
    // makeTables is not called, so the report has to end with its note on the column count alone,
    // without needing any print tables.
    output->iFinalReportColCount = 0;
    const QStringList lines = print();
    EXPECT_EQ(countOf(lines, summary::kNotEnoughData), 1);
    // One page: its header and the note, no selections page after it.
    EXPECT_EQ(countOf(lines, QStringLiteral("Fixture Summary")), 1);
    EXPECT_GE(indexOf(lines, QStringLiteral("(Farms Sorted By Year)")), 0);
    EXPECT_EQ(indexOf(lines, summary::kReportSelections), -1);
    EXPECT_EQ(indexOf(lines, QStringLiteral("Years:")), -1);
}

} // namespace
