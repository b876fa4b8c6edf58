// The database window's sections as data: which sections a run shows by
// edition, version type and web edition, sections of kinds that are not
// part of the program, and the errors of malformed pane classes.
#include <gtest/gtest.h>

#include "platform/text/delphi_exception.h"
#include "shell/main_tabs_texts.h"
#include "shell/section_registry.h"

namespace {

// Builds a pane whose class name and title are the same text. Both callbacks ignore the database
// they are handed, so the tests can pass nullptr for it.
MainTabsPaneClass paneClass(const QString& title, bool allowed = true)
{
    MainTabsPaneClass pane;
    pane.ClassName = title;
    pane.ImageIndex = 0;
    pane.Title = [title](TVmLocalDatabaseFile*) { return title; };
    pane.AllowAccess = [allowed](TVmLocalDatabaseFile*) { return allowed; };
    return pane;
}

// Every section kind of the full program.
SectionRegistry fullRegistry()
{
    SectionRegistry registry;
    // Each title is well formed but names no section: it is "Pane|" and the slot's number. A path
    // such as "Reports/Group Listing" can then have come from the slot alone.
    const MainTabsSlot slots[] = {
        MainTabsSlot::LinderoFileStatus, MainTabsSlot::ClientInformation,    MainTabsSlot::DatabaseInfo,
        MainTabsSlot::GroupListing,      MainTabsSlot::BenchmarkReports,     MainTabsSlot::MarbelSummaryReports,
        MainTabsSlot::SummaryReports,    MainTabsSlot::StressTestingReports,
    };
    for (MainTabsSlot slot : slots)
        registry.Register(slot, paneClass(QStringLiteral("Pane|%1").arg(int(slot))));
    return registry;
}

// Empty when the action throws nothing, so a comparison with an expected message also fails when
// no error came. An exception of another type is not caught here and passes on to the test
// framework.
QString messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST(SectionRegistryTest, SectionsFollowEditionVersionTypeAndWebEdition)
{
    const QString fileStatus = QStringLiteral("Data/Lindero File Status");
    const QString clients = QStringLiteral("Data/Client Information");
    const QString info = QStringLiteral("Reports/Database Info");
    const QString grid = QStringLiteral("Reports/Group Listing");
    const QString bench = QStringLiteral("Reports/Benchmark Reports");
    const QString summary = QStringLiteral("Reports/Summary Reports");
    const QString stress = QStringLiteral("Reports/Stress Testing Reports");
    const struct
    {
        const char* name;
        SectionRunMode mode;
        // Compared in order as well as in content. fullRegistry fills eight slots while the
        // longest list has seven paths, so not every slot yields a path of its own even in the
        // fullest run here.
        QStringList sections;
    } cases[] = {
        {"portfolio", {false, 4, false}, {fileStatus, clients, info, grid, bench, summary, stress}},
        {"benchmark", {true, 0, false}, {fileStatus, clients, info, grid, bench, summary}},
        // Version type 2 of the benchmark edition has no summary reports.
        {"benchmark, version type 2", {true, 2, false}, {fileStatus, clients, info, grid, bench}},
        // The web edition keeps no farm files of its own: no "Data".
        {"web portfolio", {false, 4, true}, {info, grid, bench, summary, stress}},
        {"web benchmark", {true, 1, true}, {info, grid, bench, summary}},
    };
    const SectionRegistry registry = fullRegistry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainTabsSectionList list;
        list.BuildSections(registry, c.mode, nullptr);
        EXPECT_EQ(list.SectionPaths(), c.sections);
    }
}

TEST(SectionRegistryTest, KindsThatAreNotPartOfTheProgramShowNoSection)
{
    SectionRegistry registry;
    // The title reads "Summary Reports" but the slot is DatabaseInfo, and the path expected below
    // follows the slot.
    registry.Register(MainTabsSlot::DatabaseInfo, paneClass(QStringLiteral("Reports|Summary Reports")));
    MainTabsSectionList list;
    list.BuildSections(registry, {false, 4, false}, nullptr);
    EXPECT_EQ(list.SectionPaths(), QStringList({QStringLiteral("Reports/Database Info")}));
    EXPECT_FALSE(registry.IsRegistered(MainTabsSlot::GroupListing));
    EXPECT_FALSE(registry.ReportHost(QStringLiteral("TMarbelRepDEControl")));

    // A later registration of a place replaces the earlier one.
    registry.Register(MainTabsSlot::DatabaseInfo, paneClass(QStringLiteral("Reports|Other"), false));
    // The same list held one section from the first build. That it ends up empty shows both that
    // BuildSections drops earlier sections and that a registered pane which refuses the database
    // gets none.
    list.BuildSections(registry, {false, 4, false}, nullptr);
    EXPECT_TRUE(list.SectionPaths().isEmpty());
}

TEST(SectionRegistryTest, AddSectionTakesMissingNamesFromTheTitleAndRefusesMalformedOnes)
{
    MainTabsSectionList list;
    // With both names empty they come from the title, split at the bar and with the blanks around
    // each part cut off: " Reports | Grid " gives "Reports/Grid".
    list.AddSection(QString(), QString(), paneClass(QStringLiteral(" Reports | Grid ")), nullptr);
    // Names passed in win over the title, so this becomes "Reports/Benchmarks" and not "X/Y".
    list.AddSection(QStringLiteral("Reports"), QStringLiteral("Benchmarks"), paneClass(QStringLiteral("X|Y")), nullptr);
    // A pane that refuses the database adds nothing, malformed or not.
    list.AddSection(QStringLiteral("Data"), QStringLiteral("Hidden"), paneClass(QStringLiteral("NoBar"), false),
                    nullptr);
    EXPECT_EQ(list.SectionPaths(), QStringList({QStringLiteral("Reports/Grid"), QStringLiteral("Reports/Benchmarks")}));

    // Each message is the common prefix and then the pane's title, or kUntitledPane for a pane
    // that was given none. The second row needs the "Grid" added above; its title says "Grid2", so
    // the clash is found by the section name passed in.
    const struct
    {
        const char* name;
        QString category;
        QString section;
        MainTabsPaneClass pane;
        QString message;
    } errors[] = {
        {"title without a bar", QStringLiteral("Reports"), QStringLiteral("New"), paneClass(QStringLiteral("NoBar")),
         kUnableToLinkSection + QStringLiteral("NoBar")},
        {"section twice in a category", QStringLiteral("Reports"), QStringLiteral("Grid"),
         paneClass(QStringLiteral("Reports|Grid2")), kUnableToLinkSection + QStringLiteral("Reports|Grid2")},
        {"no title at all", QStringLiteral("Reports"), QStringLiteral("Other"), MainTabsPaneClass(),
         kUnableToLinkSection + kUntitledPane},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(messageOf([&] { list.AddSection(e.category, e.section, e.pane, nullptr); }), e.message);
    }
    // Still the two from before: a refused pane leaves nothing behind in the list.
    EXPECT_EQ(list.SectionPaths().size(), 2);
    // The same section name in another category is another section.
    list.AddSection(QStringLiteral("Data"), QStringLiteral("Grid"), paneClass(QStringLiteral("Data|Grid")), nullptr);
    EXPECT_EQ(list.Categories().size(), 2);
}
