// The summary option window and its section over a small ranking database:
// the pages by edition and kind, the Report Columns grid and average box
// written back into the options and kept across a reopen, the farm-ID
// bounds of the Location page, the section's list and its refusals.  With
// SUMMARY_SHOTS_DIR set, a picture of each page is saved there.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>

#include "dataentry/guide_list.h"
#include "platform/ui/data_set_grid.h"
#include "platform/ui/window_messages.h"
#include "reports/summary/frm_summ_rep_opts.h"
#include "reports/summary/summ_rep_de_control.h"
#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_options_logic.h"
#include "reports/summary/summary_section.h"
#include "reports/summary/summary_texts.h"
#include "shell/main_tabs_list.h"
#include "shell/tests/main_tabs_test_support.h"
#include "summary_test_support.h"

using namespace summary;

namespace {

// Callers name the picture without its extension; a test calls this once the page to be shown is
// the active one.
void grabTo(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("SUMMARY_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // Pending layout and paint events run first, so the picture shows the page as it stands after
    // the last change.
    QApplication::processEvents();
    widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The walk moves the list's own cursor and leaves it at the end. It sees the rows that the list's
// filter lets through, so a marked row hidden by the filter is not returned.
QStringList checkedRows(TDataSet* list, const char* field)
{
    QStringList rows;
    for (list->First(); !list->Eof(); list->Next()) {
        if (list->FieldByName(QStringLiteral("Checked"))->AsBoolean())
            rows << list->FieldByName(QLatin1String(field))->AsString();
    }
    return rows;
}

// Fixture for the window tests: the farms are written in SetUp, before openHost or a test calls
// open(), because open() closes the fixture's own connection before the database is opened for the
// window.
class SummaryWindowsTest : public SummaryTestBase
{
protected:
    void SetUp() override
    {
        // Gross income follows the year, for example 2,020,000 for 2020; the other figures stay 0.
        // The commercial farm-year gets analysis type 8, so both kinds of report have data.
        for (const int year : {2019, 2020, 2021})
            addFarm({.year = year, .gross = 1000.0 * year});
        fixture.addCommercial(fixture.addFarmYear({.year = 2021, .analysisType = 8}), 1);
    }
    // The window holds a raw pointer to the database, so it is released before the base class lets
    // go of it.
    void TearDown() override { host.reset(); }

    // Opens the option window for a definition, closing the one before. A second call in the same
    // test acts as a user reopening the report.
    TSummRepDEControl& openHost(const QString& definition, int type, bool velmor)
    {
        host.reset();
        state.velmor = velmor;
        // The database is opened by the first call and kept afterwards. Run-time options and list
        // pointers that a test already holds therefore stay usable across a reopen.
        if (!database)
            open();
        database->SetCurrentRepType(type);
        host = std::make_unique<TSummRepDEControl>(&mainWindow, 620, 900, database.get());
        host->SetMessageSink(&hostMessages);
        // The connection was given the kind above; the window keeps a kind of its own, and both
        // are set before Execute builds the pages.
        host->SetCurrentRepType(type);
        host->SetCurrentRepDesc(SummSavedSetName(type));
        EXPECT_TRUE(host->Execute(definition, nullptr, 0));
        host->resize(900, 620);
        host->show();
        return *host;
    }

    // Titles come in the guide's order, so a title's index in this list is also the index
    // MoveToFormInGuide takes.
    static QStringList pageTitles(TSummRepDEControl& h)
    {
        QStringList titles;
        for (int i = 0; i < h.Guide()->GetMaxForms(); ++i)
            titles << h.Guide()->GetFormTitle(i);
        return titles;
    }

    // Goes to a page by its title. Leaving the page shown before closes it, which is what writes
    // its controls into the options, so tests also use this to commit a page.
    template <class Page>
    Page* showPage(TSummRepDEControl& h, const QString& title)
    {
        const int index = pageTitles(h).indexOf(title);
        // The ASSERT macros cannot be used in a function that returns a value, so the title is
        // checked with EXPECT here and callers assert the returned page.
        EXPECT_GE(index, 0) << title.toStdString();
        h.MoveToFormInGuide(index);
        // The cast gives null when the active page is of another class than the one asked for.
        return qobject_cast<Page*>(h.ActiveChildForm());
    }

    // This is the connection's live options object, the same one the window works on, so a test
    // can both check it and change it behind the window.
    TSummRepOpts& options() { return database->VelmorFileTables()->RunTimeOptions().CurrSummRepOptions(); }

    // Members are destroyed in reverse order, so the window declared last goes before the message
    // sink and the parent widget it was given.
    QWidget mainWindow;
    RecordingMessageSink hostMessages;
    std::unique_ptr<TSummRepDEControl> host;
};

// Changes the column kind and the average box, saves, spoils the options in memory and reopens, to
// show that the saved set brings both choices back.
TEST_F(SummaryWindowsTest, AgriculturalWindowColumnsAndAverageAreSavedAndReloaded)
{
    TSummRepDEControl& h = openHost(kFixtureDefinition, kAgRepType, false);
    EXPECT_EQ(h.windowTitle(), kHostCaption);
    EXPECT_EQ(pageTitles(h), QStringList({"Data Source", "Report Columns", "Client Criteria", "Review Selections"}));
    ASSERT_TRUE(h.GetSummModule());
    EXPECT_EQ(h.GetSummModule()->UniqueGuid, kFixtureDefinition);
    EXPECT_TRUE(h.GetSummModule()->AlwaysForceCalculations);
    EXPECT_EQ(options().sReportDesc, kFarmSavedSet);
    grabTo(h, QStringLiteral("summary_data_source"));

    auto* columns = showPage<TfrmSummRepOptsFm_Cols>(h, kPageReportColumns);
    ASSERT_TRUE(columns);
    // The pointer is used again after the reopen further down, which works because openHost keeps
    // the database.
    TDataSet* list = database->VelmorFileTables()->RunTimeOptions().RTcdsRepOptFmCols();
    // With velmor off, the list is narrowed to the kinds flagged for the other edition; the row
    // numbers used below count within that narrowed list.
    EXPECT_EQ(list->Filter(), QStringLiteral("UseInQvn <> 0"));
    EXPECT_TRUE(columns->chkbxAverage->isChecked());
    DataSetTableModel* model = columns->cxdbgColumns->Model();
    ASSERT_GE(model->rowCount(), 2);
    EXPECT_EQ(checkedRows(list, "CategoryID"), QStringList{QString::number(ColYears)});
    grabTo(h, QStringLiteral("summary_columns"));

    // Clicking the second kind marks it alone; clicking it again keeps it.
    const int check = columns->FDresser->ColumnIndexOf(QStringLiteral("Checked"));
    // The position of the check column is asked of the dresser, so the test does not depend on the
    // order of the grid's columns.
    const QModelIndex second = model->index(1, check);
    // The first pass writes true and the second false. One row must be marked after both, so the
    // marks behave like radio buttons and the choice cannot be emptied.
    for (int click = 0; click < 2; ++click) {
        ASSERT_TRUE(model->setData(second, click == 0, Qt::EditRole));
        ASSERT_EQ(checkedRows(list, "CategoryID").size(), 1);
    }
    const QString chosen = checkedRows(list, "CategoryID").first();
    EXPECT_NE(chosen, QString::number(ColYears));
    // The box was found checked above, so one click clears it.
    columns->chkbxAverage->click();

    auto* review = showPage<TfrmSummRepOptsFm_Main>(h, kPageReview);
    ASSERT_TRUE(review);
    EXPECT_FALSE(options().bShowAverageCol) << "the box reaches the options when the page closes";
    const QString text = review->RichEdit1->toPlainText();
    EXPECT_TRUE(text.contains(kRevReportColumns)) << text.toStdString();
    EXPECT_TRUE(text.contains(kRevNoAverage)) << text.toStdString();
    EXPECT_FALSE(text.contains(kRevLocation)) << "the lender's edition has no location choice";
    grabTo(h, QStringLiteral("summary_review"));

    EXPECT_TRUE(h.InternalSaveData());
    EXPECT_EQ(QString::number(options().iColumnCodeUsed), chosen);
    // Another report of the kind opens with the same last-used set.
    options().bShowAverageCol = true;
    // Both options now hold their starting values again. The cleared box and the chosen kind found
    // after the reopen must therefore come from the saved set, not from what was left in memory.
    options().iColumnCodeUsed = ColYears;
    TSummRepDEControl& again = openHost(kFixtureDefinition, kAgRepType, false);
    EXPECT_FALSE(options().bShowAverageCol);
    EXPECT_EQ(QString::number(options().iColumnCodeUsed), chosen);
    auto* reopened = showPage<TfrmSummRepOptsFm_Cols>(again, kPageReportColumns);
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(reopened->chkbxAverage->isChecked());
    EXPECT_EQ(checkedRows(list, "CategoryID"), QStringList{chosen});
    // The sink belongs to the fixture and gathers messages from both windows, so this covers the
    // first opening as well as the second.
    EXPECT_TRUE(hostMessages.texts().isEmpty()) << hostMessages.texts().join('\n').toStdString();
}

// Uses report type 10, whose window has one page fewer and works on another data source.
TEST_F(SummaryWindowsTest, CommercialWindowHasNoDataSourcePageAndReadsCommercialFarms)
{
    TSummRepDEControl& h = openHost(kCnIFixtureDefinition, kCnIRepType, false);
    EXPECT_EQ(pageTitles(h), QStringList({"Report Columns", "Client Criteria", "Review Selections"}));
    // This value is handed to the query builder when the report is calculated, so it decides which
    // farms are read.
    EXPECT_EQ(database->VelmorFileTables()->FCurrRepDataSource, kCommercialDataSource);
    EXPECT_EQ(options().sReportDesc, kCnISavedSet);
    auto* review = showPage<TfrmSummRepOptsFm_Main>(h, kPageReview);
    ASSERT_TRUE(review);
    // Nothing may follow this text, which shows that no client criterion is listed when none has
    // been marked.
    EXPECT_TRUE(review->RichEdit1->toPlainText().endsWith(kRevCharacteristics));
}

// Runs with velmor on, which adds the Location page between Client Criteria and Review Selections.
TEST_F(SummaryWindowsTest, LocationPageStoresFarmIdBoundsAndNonNumbersAsZero)
{
    TSummRepDEControl& h = openHost(kFixtureDefinition, kAgRepType, true);
    EXPECT_EQ(pageTitles(h),
              QStringList({"Data Source", "Report Columns", "Client Criteria", "Location", "Review Selections"}));
    auto* location = showPage<TfrmSummRepOptsFm_Locs>(h, kPageLocation);
    ASSERT_TRUE(location);
    EXPECT_EQ(location->edtMin->text(), QStringLiteral("0"));
    // Nine digits reach 999,999,999 at most, which still fits a 32-bit integer.
    EXPECT_EQ(location->edtMin->maxLength(), 9);
    EXPECT_GE(location->cxdbgStCnty->y(), 35);
    EXPECT_GT(location->lblMin->x(), location->cxdbgStCnty->x() + location->cxdbgStCnty->width());
    grabTo(h, QStringLiteral("summary_location"));
    // Marking the county unmarks "All"; unmarking it marks "All" again.
    TDataSet* places = database->VelmorFileTables()->RunTimeOptions().RTcdsRepOptStCnty();
    DataSetTableModel* model = location->cxdbgStCnty->Model();
    // The two rows are "All" and the one county that the fixture's farms share; the county is row
    // 1.
    ASSERT_EQ(model->rowCount(), 2);
    const QModelIndex county = model->index(1, location->FDresser->ColumnIndexOf(QStringLiteral("Checked")));
    ASSERT_TRUE(model->setData(county, true, Qt::EditRole));
    EXPECT_EQ(checkedRows(places, "Description"), QStringList({"MN, Hennepin"}));
    ASSERT_TRUE(model->setData(county, false, Qt::EditRole));
    EXPECT_EQ(checkedRows(places, "Description"), QStringList({"All"}));
    location->edtMin->setText(QStringLiteral("120"));
    // One bound is filled and the other left empty, so a single page change covers both cases. The
    // fields are read when the page closes, on the move to the review page.
    location->edtMax->setText(QString());
    auto* review = showPage<TfrmSummRepOptsFm_Main>(h, kPageReview);
    ASSERT_TRUE(review);
    EXPECT_EQ(options().iMinimumID, 120);
    // An empty field is stored as 0, and the review then leaves out the line for that bound.
    EXPECT_EQ(options().iMaximumID, 0);
    const QString text = review->RichEdit1->toPlainText();
    EXPECT_TRUE(text.contains(kRevMinimumId + QStringLiteral("120"))) << text.toStdString();
    EXPECT_FALSE(text.contains(kRevMaximumId)) << text.toStdString();
    // The whole text has to be a number: "12a" gives 0, not the 12 it starts with.
    EXPECT_EQ(SummFarmIdBound(QStringLiteral("12a")), 0);
}

// Covers the section that lists the definitions: what it shows, the refusal of a kind without
// data, and the window and toolbar it opens for the other kind.
TEST_F(SummaryWindowsTest, SectionListsActiveDefinitionsAndRefusesKindsWithoutData)
{
    state.velmor = false;
    // The framework opens reports only on a database that holds farm files.
    fixture.exec(QStringLiteral("insert into FileInfo (FileId) values ('{6D1E0C3A-5B27-4F80-9A14-2E7C3B9D0F11}')"));
    // The row above has to be written first, because open() closes the fixture's connection and
    // then scans the database for what it holds.
    open();
    FakeMainTabsSite site;
    RegisterSummaryReportSection(site.sections);
    ASSERT_TRUE(site.sections.IsRegistered(MainTabsSlot::SummaryReports));
    MainTabsListView list;
    TMTASummaryReps handler(site, database.get(), kSectionDescription, &list);
    handler.FillListView();
    // The shipped definitions are in the list too, so the two test rows are found by caption and
    // not by a fixed place. -1 marks a caption that was not found.
    int fixtureRow = -1;
    int commercialRow = -1;
    for (int row = 0; row < list.Count(); ++row) {
        EXPECT_NE(list.Caption(row), QStringLiteral("Broken Fixture")) << "inactive definitions are left out";
        if (list.Caption(row) == QStringLiteral("Summary Fixture"))
            fixtureRow = row;
        if (list.Caption(row) == QStringLiteral("Commercial Fixture"))
            commercialRow = row;
    }
    ASSERT_GE(fixtureRow, 0);
    ASSERT_GE(commercialRow, 0);
    // Sub-item 0 carries the definition's GUID and sub-item 1 its group.
    EXPECT_EQ(list.SubItem(fixtureRow, 0), kFixtureDefinition);
    EXPECT_EQ(list.SubItem(fixtureRow, 1), kAgricultureGroup);
    EXPECT_EQ(list.SubItem(commercialRow, 1), kCommercialGroup);
    EXPECT_TRUE(handler.FindActionByType(mtaOpen)->isEnabled());
    EXPECT_FALSE(handler.FindActionByType(mtaNew)->isEnabled());

    // SetUp did write a commercial farm-year, so the flag is turned off by hand to bring about the
    // refusal without a second database.
    database->VelmorFileTables()->DbHasCommercial = false;
    list.SetItemIndex(commercialRow);
    handler.ExecuteActionByType(mtaOpen);
    EXPECT_EQ(site.messages.texts(), QStringList({kNeedCnIData}));
    // The refusal has to come before any window is made: one message and no child window.
    EXPECT_EQ(site.childWindows, 0);

    list.SetItemIndex(fixtureRow);
    handler.ExecuteActionByType(mtaOpen);
    ASSERT_EQ(site.childWindows, 1);
    auto* opened = site.area.subWindowList().first()->findChild<TSummRepDEControl*>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Summary Report: Summary Fixture"));
    EXPECT_EQ(opened->CurrentRepType(), kAgRepType);
    EXPECT_EQ(opened->CurrentRepDesc(), kFarmSavedSet);
    ASSERT_EQ(site.dockedToolbars.size(), 1);
    auto* preview = site.dockedToolbars.first()->findChild<QToolButton*>(QStringLiteral("tbPreview"));
    ASSERT_TRUE(preview);
    preview->click();
    // Anything the click has queued is delivered here, before the main form's messages are
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(site.mainForm.messages.contains(DEM_PREVIEW));
}

} // namespace
