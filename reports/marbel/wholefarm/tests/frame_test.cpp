// The frame every whole-farm page shares, driven by a one-row test page
// over a small ranking database: sums per column and for all farms, the
// minimum farm count, the notes for no data, too few farms and failures,
// farm-year pairing, unreadable rows and the run's working views.
#include <QRegularExpression>
#include <cmath>

#include "platform/dataset/field.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_texts;

namespace {

// Holds the figure read from one farm's rows. TestPage keeps a single instance and reuses it, so
// ReadFarm has to overwrite it before AddFarm adds its value to a column.
struct GrossRec
{
    double GrossFarmIncomeAccr = 0;
};
// Pairs the database column with the member that receives it. MbReadRecord hands back the column
// name from this map when the read fails, so the text here also appears as the failed field.
const TMbFieldMap<GrossRec> kGrossFields[] = {{"GrossFarmIncomeAccr", &GrossRec::GrossFarmIncomeAccr}};

// The smallest page: average gross farm income per column.
class TestPage : public TVmMb_Wf_SegmentFrame
{
public:
    using TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame;

    // Public and changeable so that a case can swap the tables between makePage and
    // DoInternalCalculations. The order matters: ReadFarm takes the last table, so the one holding
    // GrossFarmIncomeAccr has to stay at the end.
    QStringList tables{QStringLiteral("FM_Genin"), QStringLiteral("FM_Prflq")};
    TMbFrameForm form = TMbFrameForm::Table;
    // Sums, not averages. Report column c lies at index c - 1 and the all-farms sum at index 25,
    // which is printed as cell 26.
    r_reportarray gross{};
    GrossRec rec;

protected:
    TMbFrameForm Form() const override { return form; }
    QStringList Tables() const override { return tables; }
    QString PageTitle() const override { return QStringLiteral("Frame Test Page"); }
    int PageLineCount() const override { return 40; }
    void ZeroSums() override { gross.fill(0); }
    bool ReadFarm(const TMbFarmRows& rows, QString* failed) override
    {
        // Taking the last table serves both forms: index 1 of the two tables in the table form,
        // index 0 of the single table in the sort-view form.
        return MbReadRecord<GrossRec>(rows.Table(rows.Count() - 1), kGrossFields, rec, failed);
    }
    void AddFarm(int column) override { MbAdd(gross, column, rec.GrossFarmIncomeAccr); }
    std::vector<TMbPageRow> PageRows() const override
    {
        // The item gets the sums together with the farm counts, and the printed cells come out as
        // averages. For gross values of 100, 300 and 500 the all-farms sum is 900 over 3 farms,
        // printed as 300.
        return {MbSection(QStringLiteral("Income")),
                MbItem(QStringLiteral("Gross farm income"), gross, numfarms, numfarms, 0, true)};
    }
};

// The same page in the sort-view form, so that a case can run both forms against one set of
// expected numbers.
class SortViewTestPage : public TestPage
{
public:
    explicit SortViewTestPage(TVmCustomReporter* r) : TestPage(r)
    {
        // Set in the constructor body because the members belong to the base class, whose own
        // initializers have already filled in the table form's two tables.
        tables = {QStringLiteral("FM_Prflq")};
        form = TMbFrameForm::SortView;
    }
};

} // namespace

class MbFrameTest : public WholeFarmTestBase
{
protected:
    // Stores one farm-year with a row in both tables of TestPage, because the table form pairs
    // them by farm-year. The gross value is a QVariant so that a case can also store text that is
    // no number. The returned id lets callers attach livestock or change the farm-year later.
    QString addFarm(int year, QVariant gross, int state = 27, int county = 53)
    {
        const QString id = fixture.addFarmYear({.year = year, .state = state, .county = county});
        addRow(QStringLiteral("FM_GENIN"), id, {});
        addRow(QStringLiteral("FM_PRFLQ"), id, {{QStringLiteral("GrossFarmIncomeAccr"), gross}});
        return id;
    }
    // Gives 2019 two farms (sum 400, average 200) and 2020 one farm (average 500), so a minimum of
    // 2 drops 2020 and a minimum of 3 leaves just the all-farms count.
    void addThreeFarms()
    {
        addFarm(2019, 100);
        addFarm(2019, 300);
        addFarm(2020, 500);
    }
    // The printed values of the gross row by cell.
    std::map<int, double> printedGross(const RecordingPageSink& sink)
    {
        // The map stays empty when the page has no gross row, so callers see a missing row as a
        // difference in values and not as a null pointer.
        std::map<int, double> out;
        const TMbPageRow* row = sink.item(QStringLiteral("Gross farm income"));
        if (!row)
            return out;
        // Uses the minimum and the average switch that the sink recorded, so a cell the page would
        // suppress is absent from the map and not present as 0.
        for (const TMbPrintedCell& c : MbPrintedCells(*row, sink.minimumFarms, sink.showAverage))
            out[c.cell] = c.value;
        return out;
    }
    // The report column of a year in the years list.
    int yearColumn(int year)
    {
        // Walks the list with its own cursor, not a clone, and so leaves it on the row found or at
        // the end. The result counts from 1; -1 means the year is not in the list.
        TClientDataSet* years = client().RunTimeOptions().RTcdsRepOptYears();
        for (years->First(); !years->Eof(); years->Next()) {
            if (years->FieldByName(QStringLiteral("LeftValue"))->AsInteger() == year)
                return years->FieldByName(QStringLiteral("SubCategoryID"))->AsInteger();
        }
        return -1;
    }
};

TEST_F(MbFrameTest, SumsPerYearColumnAndAllFarmsInBothForms)
{
    addThreeFarms();
    open();
    const int c2019 = yearColumn(2019);
    const int c2020 = yearColumn(2020);
    // Stops here if the year was not found: with -1, the index c2019 - 1 used below would become a
    // huge size_t and read far outside the array.
    ASSERT_GT(c2019, 0);
    ASSERT_GT(c2020, 0);
    for (const bool sortView : {false, true}) {
        RecordingPageSink sink;
        // The sort-view pointer is converted explicitly because the two branches of the
        // conditional need a common type.
        auto page = sortView ? std::unique_ptr<TestPage>(run<SortViewTestPage>(sink)) : run<TestPage>(sink);
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
        ASSERT_EQ(sink.starts, 1) << sortView;
        EXPECT_EQ(sink.ends, 1);
        EXPECT_EQ(sink.start.title, QStringLiteral("Frame Test Page"));
        // Two year columns plus the average column.
        EXPECT_EQ(sink.start.totalColumns, 3);
        EXPECT_EQ(sink.start.lineCount, 40);
        EXPECT_EQ(page->numfarms[25], 3);
        EXPECT_EQ(page->numfarms[size_t(c2019 - 1)], 2);
        const std::map<int, double> expected{{26, 300.0}, {c2019, 200.0}, {c2020, 500.0}};
        EXPECT_EQ(printedGross(sink), expected) << sortView;
        ASSERT_EQ(sink.rows.size(), 2u);
        EXPECT_EQ(sink.rows[0].kind, TMbPageRow::Section);
        EXPECT_TRUE(client().FCurrRepFinishedOk);
        EXPECT_FALSE(page->abort);
    }
}

TEST_F(MbFrameTest, MinimumFarmsDecidesColumnsAverageColumnAndThePage)
{
    addThreeFarms();
    open();
    const int c2019 = yearColumn(2019);
    // 2020 has one farm and falls below the minimum, which leaves the 2019 column and the average
    // column. The average still includes the 2020 farm: 900 / 3 = 300.
    controls.iMinimumFarms = 2;
    {
        RecordingPageSink sink;
        run<TestPage>(sink);
        EXPECT_EQ(sink.start.totalColumns, 2);
        const std::map<int, double> expected{{26, 300.0}, {c2019, 200.0}};
        EXPECT_EQ(printedGross(sink), expected);
    }
    // With the average column off, cell 26 is gone and 2019 is the one column left.
    controls.showaveragecol = false;
    {
        RecordingPageSink sink;
        run<TestPage>(sink);
        EXPECT_EQ(sink.start.totalColumns, 1);
        EXPECT_EQ(printedGross(sink), (std::map<int, double>{{c2019, 200.0}}));
    }
    // The all-farms cell alone reaches the minimum, but it is not shown.
    controls.iMinimumFarms = 3;
    // The flag drives two settings at once: batch mode and the average column. Without the average
    // column no shown cell reaches 3 farms (2019 has 2, 2020 has 1), so the page stops with a
    // note; with it, the all-farms count of 3 is enough to print.
    for (const bool batch : {false, true}) {
        controls.showaveragecol = batch;
        RecordingPageSink sink;
        // Built with makePage and calculated by hand because the batch flag has to be set before
        // DoInternalCalculations.
        auto page = makePage<TestPage>();
        page->VmMb_DoingBatchReps = batch;
        page->DoInternalCalculations();
        page->PrintTo(sink);
        if (!batch) {
            EXPECT_EQ(page->Notes(), QStringList{kTooFewFarmsNote});
            EXPECT_EQ(sink.starts, 0);
            EXPECT_TRUE(page->abort);
        } else {
            EXPECT_TRUE(page->Notes().isEmpty());
            EXPECT_EQ(sink.start.totalColumns, 1); // the average column reaches 3
        }
    }
}

TEST_F(MbFrameTest, NoDataNoteOnlyOutsideABatch)
{
    addFarm(2019, 100);
    // Marks the stored farm-years as deleted before open(), so the rows exist but the page finds
    // no farm.
    fixture.exec(QStringLiteral("update HdbMainData set DeleteData = 1"));
    open();
    for (const bool batch : {false, true}) {
        RecordingPageSink sink;
        auto page = makePage<TestPage>();
        page->VmMb_DoingBatchReps = batch;
        page->DoInternalCalculations();
        EXPECT_TRUE(page->bNoDataExists);
        // Having no data is a normal outcome: abort stays false and the report counts as finished,
        // unlike too few farms, which sets abort, or a failed query, which also clears
        // FCurrRepFinishedOk.
        EXPECT_FALSE(page->abort);
        page->PrintTo(sink);
        EXPECT_EQ(sink.starts, 0);
        // The batch run stays silent about the empty page; a single run explains it with one note.
        EXPECT_EQ(page->Notes(), batch ? QStringList() : QStringList{kNoDataNote});
        EXPECT_TRUE(client().FCurrRepFinishedOk);
    }
}

TEST_F(MbFrameTest, QueryErrorIsAFailureNotNoData)
{
    addThreeFarms();
    open();
    for (const bool sortView : {false, true}) {
        RecordingPageSink sink;
        auto page = makePage<TestPage>();
        // The first table is valid and the second is missing, so the table form has to notice a
        // failure that comes after a table it can read. The sort-view pass below gets the missing
        // table alone.
        page->tables = {QStringLiteral("FM_Genin"), QStringLiteral("FM_NoSuchTable")};
        if (sortView) {
            page->tables = {QStringLiteral("FM_NoSuchTable")};
            page->form = TMbFrameForm::SortView;
        }
        page->DoInternalCalculations();
        page->PrintTo(sink);
        EXPECT_TRUE(page->Failed());
        EXPECT_TRUE(page->abort);
        // A failed query also yields no rows, so this flag has to stay false or the user would be
        // told that there is no data.
        EXPECT_FALSE(page->bNoDataExists);
        ASSERT_EQ(page->Notes().size(), 1) << page->Notes().join(u'\n').toStdString();
        // Compares just the beginning, which names the page and the kind of failure; the rest of
        // the note is left open.
        EXPECT_TRUE(page->Notes()[0].startsWith(QStringLiteral("Frame Test Page: the report query failed")));
        EXPECT_EQ(sink.starts, 0);
        EXPECT_FALSE(client().FCurrRepFinishedOk);
    }
}

TEST_F(MbFrameTest, TablesThatDoNotPairByFarmYearFail)
{
    // Farm A has no profitability row and farm B two: the counts agree, the
    // farm-years do not.
    const QString a = fixture.addFarmYear({.year = 2019});
    const QString b = fixture.addFarmYear({.year = 2019});
    // Both farms get this row, so each table ends up with two rows and a comparison of row counts
    // alone would let the mismatch through.
    addRow(QStringLiteral("FM_GENIN"), a, {});
    addRow(QStringLiteral("FM_GENIN"), b, {});
    addRow(QStringLiteral("FM_PRFLQ"), b, {{QStringLiteral("GrossFarmIncomeAccr"), 10}});
    addRow(QStringLiteral("FM_PRFLQ"), b, {{QStringLiteral("GrossFarmIncomeAccr"), 20}});
    open();
    RecordingPageSink sink;
    auto page = run<TestPage>(sink);
    EXPECT_TRUE(page->Failed());
    // The page fails as a whole instead of summing the rows that happen to match, which would give
    // a plausible but wrong average.
    EXPECT_EQ(page->Notes(), QStringList{kRowsNotPairedNote.arg(QStringLiteral("Frame Test Page"))});
    EXPECT_EQ(sink.starts, 0);
}

TEST_F(MbFrameTest, UnreadableValuesFailThePageOrLeaveTheFarmOut)
{
    addFarm(2019, 100);
    // One readable and one unreadable farm in the same year: the good farm must not be printed
    // alone as if it were the full group.
    addFarm(2019, QStringLiteral("not a number"));
    open();
    // The database layer refuses the row: the page fails and says so.
    RecordingPageSink sink;
    auto page = run<TestPage>(sink);
    EXPECT_TRUE(page->Failed());
    ASSERT_EQ(page->Notes().size(), 1);
    // The note quotes the stored value, which helps the user find the row.
    EXPECT_TRUE(page->Notes()[0].contains(QStringLiteral("not a number")));
    EXPECT_EQ(sink.starts, 0);
}

// The record is reused from farm to farm, so a value left over from the previous farm could be
// added a second time. It starts at 100 and 200 to stand for that farm, and both members have to
// be 0 after the failed read.
TEST(MbRecordReader, FailedReadLeavesNoValueOfThePreviousFarm)
{
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("GrossFarmIncomeAccr"), ftFloat);
    rows.FieldDefs().Add(QStringLiteral("Other"), ftString, 20);
    rows.CreateDataSet();
    rows.Append();
    // GrossFarmIncomeAccr is left unset and is therefore NULL. That alone is not an error; the
    // text in Other is what makes the read fail.
    rows.FieldByName(QStringLiteral("Other"))->SetAsString(QStringLiteral("x"));
    rows.Post();
    struct Rec
    {
        double GrossFarmIncomeAccr = 0;
        double Other = 0;
    };
    const TMbFieldMap<Rec> fields[] = {{"GrossFarmIncomeAccr", &Rec::GrossFarmIncomeAccr}, {"Other", &Rec::Other}};
    Rec rec{100, 200};
    QString failed;
    EXPECT_FALSE(MbReadRecord<Rec>(rows, fields, rec, &failed));
    EXPECT_EQ(failed, QStringLiteral("Other"));
    EXPECT_EQ(rec.GrossFarmIncomeAccr, 0.0); // NULL reads as 0, nothing kept
    EXPECT_EQ(rec.Other, 0.0);
    // A column that the data set lacks is reported in the same way as a value that cannot be read:
    // false, and the name from the map.
    const TMbFieldMap<Rec> missing[] = {{"NoSuchColumn", &Rec::Other}};
    EXPECT_FALSE(MbReadRecord<Rec>(rows, missing, rec, &failed));
    EXPECT_EQ(failed, QStringLiteral("NoSuchColumn"));
}

TEST_F(MbFrameTest, WorkingViewsAreUniquePerRunAndDroppedAfterTheCalculation)
{
    addThreeFarms();
    open();
    RecordingPageSink sink1, sink2;
    auto first = run<SortViewTestPage>(sink1);
    auto second = run<SortViewTestPage>(sink2);
    EXPECT_NE(first->RunSuffix(), second->RunSuffix());
    EXPECT_TRUE(first->RunSuffix().startsWith(QStringLiteral("0_p")));
    // The pattern is anchored at both ends, so the whole name consists of letters, digits and
    // underscores and can stand in SQL without quotes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^FM_IdSort[A-Za-z0-9_]+$"))
                    .match(first->WorkingName(QStringLiteral("FM_IdSort")))
                    .hasMatch());
    QString error;
    // SQLite lists temporary views in sqlite_temp_master and permanent ones in sqlite_master, so
    // both are searched. The two pages are still alive here, which means the views have to go with
    // the run and not with the page's destructor.
    ASSERT_TRUE(OpenGenericCds(state, client().cdsGeneric,
                               QStringLiteral("select name from sqlite_temp_master where type = 'view' union all "
                                              "select name from sqlite_master where type = 'view' and name like "
                                              "'FM_IdSort%'"),
                               &error))
        << error.toStdString();
    EXPECT_EQ(client().cdsGeneric->RecordCount(), 0);
}

TEST_F(MbFrameTest, PagePrintsThroughTheEngineWithEscapedTexts)
{
    addThreeFarms();
    open();
    // A title with markup in it: if it reached the HTML unescaped, the search for the raw script
    // tag below would find it.
    controls.sReportTitle1 = QStringLiteral("<script>x</script> group");
    auto page = makePage<TestPage>();
    page->DoInternalCalculations();
    // Goes through Print and the report engine, not PrintTo with a recording sink, so the finished
    // HTML can be examined. The engine's output is closed before its contents are read.
    page->Print();
    ASSERT_TRUE(engine->CloseOutput(false));
    const QString html = engine->ReportContents().join(u'\n');
    EXPECT_TRUE(html.contains(QStringLiteral("Frame Test Page")));
    EXPECT_TRUE(html.contains(QStringLiteral("Gross farm income")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("300")));
    // The column headings are heading cells of the table's rows: nothing
    // between the table's start and its first row.
    const qsizetype table = html.indexOf(QStringLiteral("<table>"));
    // indexOf gives -1 when there is no table, and the mid() below would then start at an
    // unrelated place.
    ASSERT_GE(table, 0);
    // 7 is the length of the table tag, so the text begins right behind it.
    const QString afterTable = html.mid(table + 7);
    EXPECT_TRUE(afterTable.trimmed().startsWith(QStringLiteral("<tr>"))) << afterTable.left(200).toStdString();
    const QString heading = QStringLiteral("<td align=right width=\"85\" > <font face=\"arial\" size=\"2\" font "
                                           "color=#008463><b>");
    // The year may stand directly after the heading tags or behind four spaces; both count as the
    // same heading.
    EXPECT_TRUE(html.contains(heading + QStringLiteral("2019")) || html.contains(heading + QStringLiteral("    2019")))
        << html.toStdString();
    const QRegularExpression headingRow(QStringLiteral("<b>\\s*All Farms\\s*</b> </td>"));
    EXPECT_TRUE(html.contains(headingRow)) << html.toStdString();
}

namespace {

// Checks exactly the rows of a criteria list whose Description is given
// ("All" included or not).
void checkRows(TClientDataSet* list, const QStringList& descriptions)
{
    TClientDataSet rows;
    // The clone shares the list's records but has its own position, so the edits reach the list
    // while its cursor stays where it was.
    rows.CloneCursor(list, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.FieldByName(QStringLiteral("Checked"))
            ->SetAsBoolean(descriptions.contains(rows.FieldByName(QStringLiteral("Description"))->AsString()));
        rows.Post();
    }
}

// Replaces the farm (or livestock) net-return groups by quartiles of the
// farms' places.
void useQuartiles(TClientDataSet* list, int category = 106)
{
    TClientDataSet rows;
    rows.CloneCursor(list, true);
    // Deletes from the end until one row is left, so the first row survives with its settings.
    rows.Last();
    while (rows.RecordCount() > 1) {
        rows.Delete();
        rows.Last();
    }
    // A bound of 0 means an open end: the lowest group sets just the right bound 25, the highest
    // just the left bound 75.
    const struct
    {
        const char* name;
        int left, right;
    } groups[] = {{"Low 25%", 0, 25}, {"25 - 50%", 25, 50}, {"50 - 75%", 50, 75}, {"High 25%", 75, 0}};
    int id = 0;
    for (const auto& g : groups) {
        rows.Append();
        rows.FieldByName(QStringLiteral("Description"))->SetAsString(QLatin1String(g.name));
        // These ids become the report columns: the quartile cases expect their averages in cells 1
        // to 4.
        rows.FieldByName(QStringLiteral("SubCategoryID"))->SetAsInteger(++id);
        rows.FieldByName(QStringLiteral("CategoryId"))->SetAsInteger(category);
        rows.FieldByName(QStringLiteral("ColumnDesc"))->SetAsString(QStringLiteral("NetFmIncBeforeExtraordinaryItems"));
        rows.FieldByName(QStringLiteral("OrderDesc"))->SetAsString(QStringLiteral("NetFmIncBeforeExtraordinaryItems"));
        rows.FieldByName(QStringLiteral("DbTable"))->SetAsString(QStringLiteral("FM_PrfLq"));
        rows.FieldByName(QStringLiteral("RangeType"))->SetAsBoolean(true);
        rows.FieldByName(QStringLiteral("UseLeft"))->SetAsBoolean(g.left != 0);
        rows.FieldByName(QStringLiteral("LeftValue"))->SetAsInteger(g.left);
        rows.FieldByName(QStringLiteral("UseRight"))->SetAsBoolean(g.right != 0);
        rows.FieldByName(QStringLiteral("RightValue"))->SetAsInteger(g.right);
        rows.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
        rows.Post();
    }
}

} // namespace

TEST_F(MbFrameTest, AcreColumnsFromAllOrFromTheCheckedRows)
{
    // The gross income equals the acres, so each printed average shows which farm went into the
    // column.
    for (const double acres : {50.0, 300.0, 3000.0}) {
        const QString id = fixture.addFarmYear({.year = 2019});
        addRow(QStringLiteral("FM_GENIN"), id, {{QStringLiteral("TotalCropAcres"), acres}});
        addRow(QStringLiteral("FM_PRFLQ"), id, {{QStringLiteral("GrossFarmIncomeAccr"), acres}});
    }
    open();
    controls.reportcolcode = 104;
    {
        RecordingPageSink sink;
        auto page = run<TestPage>(sink);
        // Six groups are defined although three hold a farm; the empty ones print no cell.
        EXPECT_EQ(sink.definitionCount, 6);
        EXPECT_EQ(printedGross(sink), (std::map<int, double>{{26, 3350.0 / 3}, {1, 50.0}, {3, 300.0}, {6, 3000.0}}));
    }
    checkRows(client().RunTimeOptions().RTcdsRepOptFmAcres(),
              {QStringLiteral("Up to 100"), QStringLiteral("Over 2,000")});
    {
        // The farm in an unchosen group is left out of the page entirely.
        RecordingPageSink sink;
        auto page = run<TestPage>(sink);
        EXPECT_EQ(sink.definitionCount, 2);
        EXPECT_EQ(page->numfarms[25], 2);
        // The farm with 300 acres is gone from the all-farms average as well: (50 + 3,000) / 2 =
        // 1,525. The last group keeps cell 6 and does not move up to 2.
        EXPECT_EQ(printedGross(sink), (std::map<int, double>{{26, 1525.0}, {1, 50.0}, {6, 3000.0}}));
    }
    // Code 0 gives no column here, and the page reports that as too few farms.
    controls.reportcolcode = 0;
    {
        RecordingPageSink sink;
        auto page = run<TestPage>(sink);
        EXPECT_EQ(sink.starts, 0);
        EXPECT_EQ(page->Notes(), QStringList{kTooFewFarmsNote});
    }
}

TEST_F(MbFrameTest, CountyColumnsStopAtTwentyFiveAndTheRestCountInAllFarms)
{
    // The county number is also the gross income, so the sum over the 30 farms is 30 * 31 / 2 =
    // 465.
    for (int county = 1; county <= 30; ++county)
        addFarm(2019, county, 27, county);
    open();
    checkRows(client().RunTimeOptions().RTcdsRepOptStCnty(), {});
    {
        // "All" unchecked and no county chosen: no column.
        controls.reportcolcode = 20;
        RecordingPageSink sink;
        run<TestPage>(sink);
        EXPECT_EQ(sink.starts, 0);
    }
    TClientDataSet rows;
    rows.CloneCursor(client().RunTimeOptions().RTcdsRepOptStCnty(), true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        // Checks the counties themselves and not "All", which offers 30 columns where 25 fit.
        rows.FieldByName(QStringLiteral("Checked"))
            ->SetAsBoolean(rows.FieldByName(QStringLiteral("Description"))->AsString() != QStringLiteral("All"));
        rows.Post();
    }
    // The column code 20 set in the block above still applies to this run.
    RecordingPageSink sink;
    auto page = run<TestPage>(sink);
    EXPECT_EQ(sink.definitionCount, 25);
    EXPECT_EQ(page->Notes(), QStringList{kCountyColumnsCutNote.arg(QStringLiteral("Frame Test Page"))});
    EXPECT_EQ(page->numfarms[25], 30);
    int placed = 0;
    // Index 25 is left out because it holds the all-farms count. The 25 single-farm columns add up
    // to 25, so five farms appear in the all-farms numbers alone, and the note tells the user that
    // columns were cut.
    for (int c = 0; c < 25; ++c)
        placed += page->numfarms[size_t(c)];
    EXPECT_EQ(placed, 25);
    EXPECT_EQ(page->gross[25], 465.0);
}

TEST_F(MbFrameTest, NetReturnQuartilesHoldEqualFarmsInBothForms)
{
    // Eight farms, nets 10 to 80: each quartile holds two farms, by place
    // in the table form and by converted net bounds in the sort-view form.
    for (int i = 1; i <= 8; ++i) {
        const QString id = fixture.addFarmYear({.year = 2019});
        addRow(QStringLiteral("FM_GENIN"), id, {});
        addRow(QStringLiteral("FM_PRFLQ"), id,
               {{QStringLiteral("GrossFarmIncomeAccr"), 100 * i},
                {QStringLiteral("NetFmIncBeforeExtraordinaryItems"), 10 * i}});
    }
    open();
    useQuartiles(client().RunTimeOptions().RTcdsRepOptFmNetRet());
    controls.reportcolcode = 106;
    for (const bool sortView : {false, true}) {
        RecordingPageSink sink;
        auto page = sortView ? std::unique_ptr<TestPage>(run<SortViewTestPage>(sink)) : run<TestPage>(sink);
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
        EXPECT_EQ(page->numfarms[25], 8) << sortView;
        // Gross incomes run from 100 to 800 in the order of the nets, so the quartiles average
        // 150, 350, 550 and 750, and all eight farms 3,600 / 8 = 450.
        const std::map<int, double> expected{{26, 450.0}, {1, 150.0}, {2, 350.0}, {3, 550.0}, {4, 750.0}};
        EXPECT_EQ(printedGross(sink), expected) << sortView;
    }
    // Years as columns, only the top half of the farms.
    checkRows(client().RunTimeOptions().RTcdsRepOptFmNetRet(),
              {QStringLiteral("50 - 75%"), QStringLiteral("High 25%")});
    // The quartiles are no longer the columns but still select farms: numbers 5 to 8 remain, with
    // 500 + 600 + 700 + 800 = 2,600.
    controls.reportcolcode = 1;
    for (const bool sortView : {false, true}) {
        RecordingPageSink sink;
        auto page = sortView ? std::unique_ptr<TestPage>(run<SortViewTestPage>(sink)) : run<TestPage>(sink);
        EXPECT_EQ(page->numfarms[25], 4) << sortView;
        EXPECT_EQ(page->gross[25], 2600.0) << sortView;
    }
}

TEST_F(MbFrameTest, LivestockColumnsHoldTheFarmsOfTheEnterpriseByItsNetReturnOrSize)
{
    // Six farms, four of them with the herd: net return per head 40, 10,
    // 30, 20 on 10, 60, 110 and 160 head.  The two without it are on no
    // livestock column, nor in the all-farms column.
    const double nets[] = {40, 10, 30, 20};
    const double heads[] = {10, 60, 110, 160};
    for (int i = 0; i < 6; ++i) {
        // Gross incomes of 100 to 600. The four farms with the herd average 250; if the other two
        // were counted, the average would be 350.
        const QString id = addFarm(2019, 100 * (i + 1));
        if (i < 4) {
            const QString herd = fixture.addLivestock(id, {.code = 2420});
            // Stores the total net return, not the return per head: 40 per head on 10 head is
            // stored as 400.
            fixture.exec(QStringLiteral("update LV_GENIN set PerHeadOrUnitDivisor = ?, NetReturnForEnterprise = ? "
                                        "where LV_GENIN_Guid = ?"),
                         {heads[i], nets[i] * heads[i], herd});
        }
    }
    // Another enterprise does not count.
    fixture.addLivestock(fixture.addFarmYear({.year = 2019}), {.code = 2180});
    open();
    controls.userlvsthistcode = 2420;

    // Sizes: up to 50, 50 - 100, 100 - 150, over 150.
    TClientDataSet sizes;
    sizes.CloneCursor(client().RunTimeOptions().RTcdsRepOptLvEntSize(), true);
    const int bounds[][2] = {{0, 50}, {50, 100}, {100, 150}, {150, 0}};
    // The first row is unchecked so that the four groups set up below decide the columns; later
    // rows beyond those four are unchecked as well.
    sizes.First();
    sizes.Edit();
    sizes.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
    sizes.Post();
    int group = 0;
    for (sizes.Next(); !sizes.Eof(); sizes.Next(), ++group) {
        sizes.Edit();
        sizes.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(group < 4);
        if (group < 4) {
            sizes.FieldByName(QStringLiteral("UseLeft"))->SetAsBoolean(bounds[group][0] != 0);
            sizes.FieldByName(QStringLiteral("LeftValue"))->SetAsInteger(bounds[group][0]);
            sizes.FieldByName(QStringLiteral("UseRight"))->SetAsBoolean(bounds[group][1] != 0);
            sizes.FieldByName(QStringLiteral("RightValue"))->SetAsInteger(bounds[group][1]);
        }
        sizes.Post();
    }
    controls.reportcolcode = 304;
    {
        RecordingPageSink sink;
        auto page = run<SortViewTestPage>(sink);
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
        EXPECT_EQ(page->numfarms[25], 4);
        // Each size group holds exactly one farm, so the columns show the farms' own gross incomes
        // in order of herd size.
        const std::map<int, double> expected{{26, 250.0}, {1, 100.0}, {2, 200.0}, {3, 300.0}, {4, 400.0}};
        EXPECT_EQ(printedGross(sink), expected);
    }

    // Net-return quartiles: ranked by the herd's net return per head, the
    // farms are 2 (10), 4 (20), 3 (30) and 1 (40); the list keeps its
    // percentiles.
    useQuartiles(client().RunTimeOptions().RTcdsRepOptLvNetRet(), 303);
    {
        // Sets the ranking on the row that useQuartiles kept: total net return over total head,
        // lowest first. The four new rows still name the whole-farm income column.
        TClientDataSet all;
        all.CloneCursor(client().RunTimeOptions().RTcdsRepOptLvNetRet(), true);
        all.First();
        all.Edit();
        all.FieldByName(QStringLiteral("ColumnDesc"))
            ->SetAsString(QStringLiteral("sum(NetReturnForEnterprise)/sum(PerHeadOrUnitDivisor)"));
        all.FieldByName(QStringLiteral("SortReverse"))->SetAsBoolean(false);
        all.Post();
    }
    controls.reportcolcode = 303;
    {
        RecordingPageSink sink;
        auto page = run<SortViewTestPage>(sink);
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
        EXPECT_EQ(page->numfarms[25], 4);
        // Column 1 holds farm 2 with the lowest return per head and a gross of 200; columns 2 to 4
        // hold farms 4, 3 and 1.
        const std::map<int, double> expected{{26, 250.0}, {1, 200.0}, {2, 400.0}, {3, 300.0}, {4, 100.0}};
        EXPECT_EQ(printedGross(sink), expected);
    }
    TClientDataSet groups;
    groups.CloneCursor(client().RunTimeOptions().RTcdsRepOptLvNetRet(), true);
    groups.Last();
    // If a run wrote converted net bounds back into the list, 75 would be replaced by an amount of
    // money and the next run would read it as a percentile.
    EXPECT_EQ(groups.FieldByName(QStringLiteral("LeftValue"))->AsInteger(), 75);
}

TEST_F(MbFrameTest, PanelDataTablesHoldOnlyTheFarmsOfEverySelectedYear)
{
    // One farm in 2019 and 2020, one in 2020 only, one in 2019 only.
    const QString both2019 = addFarm(2019, 100);
    const QString both2020 = addFarm(2020, 300);
    // Gives both farm-years the same FileId, which makes them two years of one farm instead of two
    // farms.
    fixture.exec(QStringLiteral("update HdbMainData set FileId = (select FileId from HdbMainData where "
                                "HdbMainDataId = ?) where HdbMainDataId = ?"),
                 {both2019, both2020});
    addFarm(2020, 1000);
    addFarm(2019, 5000);
    open();
    checkRows(client().RunTimeOptions().RTcdsRepOptYears(), {QStringLiteral("2019"), QStringLiteral("2020")});
    const int c2019 = yearColumn(2019);
    const int c2020 = yearColumn(2020);
    {
        RecordingPageSink sink;
        auto page = run<TestPage>(sink);
        // Without the panel option the four farm-years all count.
        EXPECT_EQ(page->numfarms[25], 4);
    }
    controls.PanelDataReport = true;
    controls.PanelDataFarmYr = 2020;
    // Matches the two years checked above; a farm has to be present in both.
    controls.PanelDataNumYrs = 2;
    RecordingPageSink sink;
    auto page = run<TestPage>(sink);
    EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
    // The count is in farm-years: one farm with two years gives 2. The values 1,000 and 5,000 are
    // out, so the average is (100 + 300) / 2 = 200.
    EXPECT_EQ(page->numfarms[25], 2);
    EXPECT_EQ(printedGross(sink), (std::map<int, double>{{26, 200.0}, {c2019, 100.0}, {c2020, 300.0}}));
}
