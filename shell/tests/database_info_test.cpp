// The "Database Info" section: its rows by edition, the report type each
// row sets, which databases may run which report, and the report window it
// opens (or the notice while the Marbel reports are not part of the
// program).
#include <gtest/gtest.h>

#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_texts.h"
#include "shell/mta_database_info.h"
#include "shell/shell_texts.h"
#include "shell/tests/main_tabs_test_support.h"

namespace {

// Each id is the text a row carries in its first sub-item, and it is the key for everything here:
// ReportTypeOfItem turns it into a number, 6 for data sources, 7 for the error check, 8 for
// enterprises and 9 for special sorts.
const QString kDataSources = QStringLiteral("{3C95BA5D-F338-431F-B69C-3A11794D5DAD}");
const QString kEnterprises = QStringLiteral("{0934B216-71A9-47C9-A0FE-D3AB8C0374BE}");
const QString kSpecialSorts = QStringLiteral("{D273002D-1EDE-49E0-94E4-2FED6A2CE589}");
const QString kErrorCheck = QStringLiteral("{10353063-6241-497C-98BF-AAD13DCB6A24}");

// Joins each row into one "caption=id" text, so that a single list comparison checks captions,
// ids, order and the number of rows together.
QStringList rows(const MainTabsListView& list)
{
    QStringList texts;
    for (int row = 0; row < list.Count(); ++row)
        texts << list.Caption(row) + QLatin1Char('=') + list.SubItem(row, 0);
    return texts;
}

// Looks a row up by its id rather than its caption. The result is -1 when no row has the id, and
// the report test relies on that to see that it must add the row itself.
int rowOf(const MainTabsListView& list, const QString& id)
{
    for (int row = 0; row < list.Count(); ++row) {
        if (list.SubItem(row, 0) == id)
            return row;
    }
    return -1;
}

} // namespace

TEST(DatabaseInfoTest, RowsFollowTheEdition)
{
    // The order of the expected rows counts. The error check row is last in both editions, while
    // the rows before it differ.
    const struct
    {
        const char* name;
        bool velmor;
        QStringList rows;
    } cases[] = {
        {"benchmark",
         true,
         {QStringLiteral("Enterprise Instances=") + kEnterprises,
          QStringLiteral("Special Sort Instances=") + kSpecialSorts,
          QStringLiteral("Error Check Report=") + kErrorCheck}},
        {"portfolio",
         false,
         {QStringLiteral("Data Sources=") + kDataSources, QStringLiteral("Error Check Report=") + kErrorCheck}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMainTabsSite site;
        site.mode.ThisIsVelmor = c.velmor;
        MainTabsListView list;
        // No database is handed over, so filling the list and setting the action states have to
        // work without one.
        TMTADatabaseInfo handler(site, nullptr, kDatabaseInfoDescription, &list);
        handler.FillListView();
        // The second fill must replace the rows of the first: the benchmark case has to stay at
        // three rows and not grow to six.
        handler.FillListView();
        EXPECT_EQ(rows(list), c.rows);
        EXPECT_EQ(list.ImageIndex(0), 0);
        EXPECT_TRUE(handler.FindActionByType(mtaOpen)->isEnabled());
        for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
            EXPECT_FALSE(handler.FindActionByType(type)->isEnabled());
    }

    // The last two ids show the fallback: an id that belongs to no report and an empty one both
    // give type 0.
    const struct
    {
        QString id;
        int type;
    } types[] = {
        {kDataSources, 6},
        {kErrorCheck, 7},
        {kEnterprises, 8},
        {kSpecialSorts, 9},
        {QStringLiteral("{00000000-0000-0000-0000-000000000000}"), 0},
        {QString(), 0},
    };
    for (const auto& t : types)
        EXPECT_EQ(TMTADatabaseInfo::ReportTypeOfItem(t.id), t.type) << t.id.toStdString();
}

TEST(DatabaseInfoTest, EachReportNeedsTheDataItReportsOn)
{
    // The farm check comes before the analysis check. Data sources need farms alone, as their
    // first case opens without analysis data. Special sorts without farms get the empty-database
    // notice even though analysis data is there.
    const struct
    {
        const char* name;
        bool velmor;
        QString id;
        bool farms;
        bool analysis;
        QString message; // empty: the report window opens
    } cases[] = {
        {"data sources", false, kDataSources, true, false, {}},
        {"data sources, no farms", false, kDataSources, false, false, kDatabaseIsEmpty},
        {"error check without analysis data", false, kErrorCheck, true, false, kNeedAgriculturalData},
        {"error check", false, kErrorCheck, true, true, {}},
        {"enterprise instances without analysis data", true, kEnterprises, true, false, kNeedAgriculturalData},
        {"special sort instances", true, kSpecialSorts, true, true, {}},
        {"special sort instances, no farms", true, kSpecialSorts, false, true, kDatabaseIsEmpty},
        {"a row of no known report", true, QStringLiteral("{12345678-0000-4000-8000-000000000000}"), true, true,
         kUnableToRunReport},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenRankingDatabase database(c.farms, c.velmor);
        // Setting the flag by hand allows mixtures such as analysis data without farms.
        database->VelmorFileTables()->DbHasAnalysis = c.analysis;
        FakeMainTabsSite site;
        site.mode.ThisIsVelmor = c.velmor;
        RecordingHostFactory hosts;
        // With a factory registered under this class name the handler can make a window, and the
        // factory records it. The last test of this file leaves the registration out and gets the
        // notice instead.
        site.sections.RegisterReportHost(TMTADatabaseInfo::MarbelHostClassName, hosts.factory());
        MainTabsListView list;
        TMTADatabaseInfo handler(site, database.get(), kDatabaseInfoDescription, &list);
        handler.FillListView();
        // The fill makes no row for the unknown id, so that case adds its own. Without it rowOf
        // would give -1 and there would be no row to open.
        if (rowOf(list, c.id) < 0)
            list.InsertItem(-1, 0, {QStringLiteral("  Unknown  "), c.id, QString()});
        list.SetItemIndex(rowOf(list, c.id));

        handler.ExecuteActionByType(mtaOpen);
        // This holds for refused reports too: the type is set on the database even when a check
        // then stops the run, and it is 0 for the unknown row.
        EXPECT_EQ(database->CurrentRepType(), TMTADatabaseInfo::ReportTypeOfItem(c.id));
        if (!c.message.isEmpty()) {
            // A refusal shows exactly one message and makes no window, so there is no last host to
            // look at and the rest of the loop is skipped.
            EXPECT_EQ(site.messages.texts(), QStringList({c.message}));
            EXPECT_EQ(hosts.made, 0);
            continue;
        }
        EXPECT_TRUE(site.messages.shown().isEmpty());
        // This has to be a fatal check, because the lines below go through the last host made.
        ASSERT_EQ(hosts.made, 1);
        EXPECT_EQ(hosts.last->executedOn, QStringList({c.id}));
        // The host notes the type while it executes, which proves that the database had it by then
        // and did not get it afterwards.
        EXPECT_EQ(hosts.last->repTypeOnExecute, TMTADatabaseInfo::ReportTypeOfItem(c.id));
        EXPECT_EQ(hosts.last->windowTitle(), QStringLiteral("Report Options: ") + list.Caption(list.ItemIndex()));
    }
}

TEST(DatabaseInfoTest, WithoutTheMarbelReportsTheSectionSaysSo)
{
    // No report host is registered in this test, and the database has farms, so the missing
    // analysis data is the first thing that can stop the run.
    OpenRankingDatabase database(true, true);
    database->VelmorFileTables()->DbHasAnalysis = false;
    FakeMainTabsSite site;
    site.mode.ThisIsVelmor = true;
    MainTabsListView list;
    TMTADatabaseInfo handler(site, database.get(), kDatabaseInfoDescription, &list);
    handler.FillListView();

    // The database's own checks come first ...
    list.SetItemIndex(rowOf(list, kErrorCheck));
    handler.ExecuteActionByType(mtaOpen);
    // ... then the notice that the reports are not there.
    database->VelmorFileTables()->DbHasAnalysis = true;
    handler.ExecuteActionByType(mtaOpen);
    // The sink keeps the messages of both opens, so their order in this list shows which check
    // answered first and that each open gave one message.
    EXPECT_EQ(site.messages.texts(),
              QStringList({kNeedAgriculturalData,
                           QStringLiteral("The window of the database information reports is not available in this "
                                          "version of the program yet.")}));
    EXPECT_EQ(site.childWindows, 0);
}
