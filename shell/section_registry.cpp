/*
 * Decides which section buttons the database window shows and in what order. A fixed table gives
 * each place its category, section and run condition; the registry keeps the pane class registered
 * for a place, and SectionsFor joins the two. BuildSections passes the result through AddSection,
 * which drops panes that refuse the database and groups the rest by category. Registration
 * therefore has to come before building.
 */
#include "shell/section_registry.h"

#include "platform/text/delphi_exception.h"
#include "shell/main_tabs_texts.h"

namespace {

struct SectionPlace
{
    MainTabsSlot slot;
    // Both names are references, so the strings they are bound to must outlive the table.
    const QString& category;
    const QString& section;
    bool (*condition)(const SectionRunMode& mode);
};

// The section list: every place the window knows, in its order.  The web
// edition keeps no farm files of its own; a benchmark installation of
// version type 2 has no summary reports.
const SectionPlace sectionList[] = {
    {MainTabsSlot::LinderoFileStatus, kCategoryData, kSectionLinderoFileStatus,
     [](const SectionRunMode& m) { return !m.WebEdition; }},
    {MainTabsSlot::ClientInformation, kCategoryData, kSectionClientInformation,
     [](const SectionRunMode& m) { return !m.WebEdition; }},
    {MainTabsSlot::DatabaseInfo, kCategoryReports, kSectionDatabaseInfo, [](const SectionRunMode&) { return true; }},
    {MainTabsSlot::GroupListing, kCategoryReports, kSectionGroupListing, [](const SectionRunMode&) { return true; }},
    {MainTabsSlot::BenchmarkReports, kCategoryReports, kSectionBenchmarkReports,
     [](const SectionRunMode&) { return true; }},
    {MainTabsSlot::MarbelSummaryReports, kCategoryReports, kSectionSummaryReports,
     [](const SectionRunMode& m) { return m.ThisIsVelmor && m.VersionType != 2; }},
    {MainTabsSlot::SummaryReports, kCategoryReports, kSectionSummaryReports,
     [](const SectionRunMode& m) { return !m.ThisIsVelmor; }},
    {MainTabsSlot::StressTestingReports, kCategoryReports, kSectionStressTestingReports,
     [](const SectionRunMode& m) { return !m.ThisIsVelmor; }},
};

[[noreturn]] void unableToLink(const MainTabsPaneClass& paneClass)
{
    // The title is asked for with a null database, so a pane's Title function must cope with one.
    throw Exception(kUnableToLinkSection + paneClass.TitleFor(nullptr));
}

} // namespace

QString MainTabsPaneClass::TitleFor(TVmLocalDatabaseFile* Database) const
{
    return Title ? Title(Database) : kUntitledPane;
}

void SectionRegistry::Register(MainTabsSlot Slot, MainTabsPaneClass PaneClass)
{
    m_panes.insert(Slot, std::move(PaneClass));
}

QList<SectionRegistry::Entry> SectionRegistry::SectionsFor(const SectionRunMode& Mode) const
{
    QList<Entry> entries;
    // Two places share kSectionSummaryReports, and their conditions exclude each other, which
    // keeps AddSection from raising on a duplicate. With ThisIsVelmor true, version type 1 passes
    // only MarbelSummaryReports and version type 2 neither; with it false, only SummaryReports
    // passes.
    for (const SectionPlace& place : sectionList) {
        const auto pane = m_panes.constFind(place.slot);
        if (pane != m_panes.cend() && place.condition(Mode))
            entries.append({place.category, place.section, pane.value()});
    }
    return entries;
}

void SectionRegistry::RegisterReportHost(const QString& ClassName, TDEControlClass Factory)
{
    m_hosts.insert(ClassName, std::move(Factory));
}

void MainTabsSectionList::AddSection(const QString& Category, const QString& Section,
                                     const MainTabsPaneClass& PaneClass, TVmLocalDatabaseFile* Database)
{
    // Checked before the title is parsed, so a refused pane does not raise for a malformed title.
    if (!PaneClass.Allowed(Database))
        return;
    const QString title = PaneClass.TitleFor(Database);
    const int bar = title.indexOf(QLatin1Char('|'));
    if (bar < 0)
        unableToLink(PaneClass);
    // For "Data| Files" the bar is at 4: left(4) gives "Data" and mid(5), trimmed, gives "Files".
    // A name passed in wins over the title's part.
    const QString category = Category.isEmpty() ? title.left(bar).trimmed() : Category;
    const QString section = Section.isEmpty() ? title.mid(bar + 1).trimmed() : Section;

    auto found = std::find_if(m_categories.begin(), m_categories.end(),
                              [&](const MainTabsCategory& c) { return c.Caption == category; });
    if (found == m_categories.end()) {
        m_categories.append({category, {}});
        // Appending may move the list's storage, so the iterator is taken again.
        found = std::prev(m_categories.end());
    }
    // A category just added has no buttons and cannot clash, so a duplicate raises without leaving
    // an empty category behind.
    for (const MainTabsButton& button : found->Buttons) {
        if (button.Caption == section)
            unableToLink(PaneClass);
    }
    found->Buttons.append({section, PaneClass.ImageIndex, PaneClass});
}

void MainTabsSectionList::BuildSections(const SectionRegistry& Registry, const SectionRunMode& Mode,
                                        TVmLocalDatabaseFile* Database)
{
    // If AddSection raises later, the sections added before it stay in the list.
    ClearSections();
    for (const SectionRegistry::Entry& entry : Registry.SectionsFor(Mode))
        AddSection(entry.Category, entry.Section, entry.PaneClass, Database);
}

QStringList MainTabsSectionList::SectionPaths() const
{
    QStringList paths;
    for (const MainTabsCategory& category : m_categories) {
        for (const MainTabsButton& button : category.Buttons)
            paths << category.Caption + QLatin1Char('/') + button.Caption;
    }
    return paths;
}
