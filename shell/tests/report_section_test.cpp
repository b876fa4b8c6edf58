// The flow every report kind's section shares: Open sets the row's report
// type, asks the framework and then the kind whether it may run, and opens
// the kind's option window on the row's id, or without an id for a kind
// whose option window finds its own option set.
#include <gtest/gtest.h>

#include "shell/main_tabs_list.h"
#include "shell/main_tabs_texts.h"
#include "shell/report_section.h"
#include "shell/tests/main_tabs_test_support.h"

namespace {

const QString kHost = QStringLiteral("TRecordingReportHost");
const QString kRefusal = QStringLiteral("You need other data to run this type of report.");
const QString kAllowedId = QStringLiteral("{A0000000-0000-4000-8000-00000000000A}");
const QString kRefusedId = QStringLiteral("{B0000000-0000-4000-8000-00000000000B}");
constexpr int kAllowedType = 31;
constexpr int kRefusedType = 32;

// Three rows: one the database may run, one it may not, one without an id
// (which opens the allowed type when option sets are not found by id).
class TestReportSection : public ReportSectionHandler
{
public:
    TestReportSection(MainTabsSite& site, TVmLocalDatabaseFile* database, MainTabsListView* list, bool byId)
        : ReportSectionHandler(site, database, QStringLiteral("Reports"), list, nullptr,
                               {.HostClassName = kHost, .OpenEnabled = true, .OptionSetById = byId})
    { }

protected:
    void FillRows() override
    {
        AddListItem(MainTabsImage::Report, -1, {QStringLiteral("  Allowed "), kAllowedId, QString()});
        AddListItem(MainTabsImage::Report, -1, {QStringLiteral("Refused"), kRefusedId, QString()});
        AddListItem(MainTabsImage::Report, -1, {QStringLiteral("Without id"), QString(), QString()});
    }
    int ItemReportType(const QString& id) override { return id == kRefusedId ? kRefusedType : kAllowedType; }
    QString OpenRefusal() override { return Database()->CurrentRepType() == kRefusedType ? kRefusal : QString(); }
};

TEST(ReportSectionTest, OpenRunsTheRowsReportTypeOnlyWhenTheDatabaseMayRunIt)
{
    const struct
    {
        const char* name;
        bool byId;
        bool farms;
        int row;
        QString message;    // empty: the window opens
        QString executedOn; // the id the window runs on
        int typeAfter;      // the database's current report type afterwards
    } cases[] = {
        {"allowed", true, true, 0, {}, kAllowedId, kAllowedType},
        {"refused by the kind", true, true, 1, kRefusal, {}, kRefusedType},
        // The framework's check comes first: the kind's refusal is not shown.
        {"refused by the kind, no farms", true, false, 1, kDatabaseIsEmpty, {}, kRefusedType},
        {"a row without an id", true, true, 2, {}, {}, 0},
        {"allowed, option set not by id", false, true, 0, {}, QString(), kAllowedType},
        {"a row without an id, option set not by id", false, true, 2, {}, QString(), kAllowedType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenRankingDatabase database(c.farms);
        FakeMainTabsSite site;
        RecordingHostFactory hosts;
        site.sections.RegisterReportHost(kHost, hosts.factory());
        MainTabsListView list;
        TestReportSection handler(site, database.get(), &list, c.byId);
        for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
            EXPECT_FALSE(handler.FindActionByType(type)->isEnabled());
        handler.FillListView();
        handler.FillListView();
        ASSERT_EQ(list.Count(), 3);
        list.SetItemIndex(c.row);

        handler.ExecuteActionByType(mtaOpen);
        EXPECT_EQ(database->CurrentRepType(), c.typeAfter);
        EXPECT_EQ(site.messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        const bool opens = c.message.isEmpty() && !(c.byId && c.row == 2);
        ASSERT_EQ(hosts.made, opens ? 1 : 0);
        if (!opens)
            continue;
        EXPECT_EQ(hosts.last->executedOn, QStringList{c.executedOn});
        EXPECT_EQ(hosts.last->repTypeOnExecute, c.typeAfter);
        EXPECT_EQ(hosts.last->windowTitle(), QStringLiteral("Report Options: ") + list.Caption(c.row).trimmed());
    }
}

} // namespace
