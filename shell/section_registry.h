// The sections of the database window as data.  A section kind registers
// its pane class for its place in the section list; the window builds its
// categories from the places whose condition holds for the run (edition,
// version type, web edition) and whose kind is part of the program.  A
// report kind that is not part of the program registers nothing, and its
// section is simply absent.
//
//     SectionRegistry sections;
//     sections.Register(MainTabsSlot::DatabaseInfo, PaneClassOf<TfrmMTDetailDatabaseInfo>());
//     sections.RegisterReportHost(QStringLiteral("TMarbelRepDEControl"), ReportHostOf<TMarbelRepDEControl>());
//
//     MainTabsSectionList list;
//     list.BuildSections(sections, runMode, database);   // may raise: a malformed pane class
//     for (const MainTabsCategory& category : list.Categories()) ...
//
// A pane class is what a pane's class functions answered: its image, its
// title "Category|Section" for a database, whether it may appear for a
// database, and how a pane is made.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "shell/main_tabs_codes.h"

class QWidget;
class TfrmGridPreviewControl;
class TfrmMainTabs;
class TfrmVmCustomDEControl;
class TfrmVmMTDetail;
class TVmLocalDatabaseFile;

struct MainTabsPaneClass
{
    QString ClassName;
    int ImageIndex = MainTabsImage::None;
    // Empty: every database may show the pane.
    std::function<bool(TVmLocalDatabaseFile* Database)> AllowAccess;
    // "Category|Section"; empty: "Untitled".
    std::function<QString(TVmLocalDatabaseFile* Database)> Title;
    // Makes a pane in the window (which owns it), AfterConstruction done.
    std::function<TfrmVmMTDetail*(TfrmMainTabs& Owner)> Create;

    bool Allowed(TVmLocalDatabaseFile* Database) const { return !AllowAccess || AllowAccess(Database); }
    QString TitleFor(TVmLocalDatabaseFile* Database) const;
};

// The pane class of a pane type, from its static class functions (those of
// TfrmVmMTDetail unless the type hides them).
template <class Pane>
MainTabsPaneClass PaneClassOf()
{
    MainTabsPaneClass paneClass;
    paneClass.ClassName = QString::fromLatin1(Pane::staticMetaObject.className());
    paneClass.ImageIndex = Pane::ImageIndex();
    paneClass.AllowAccess = [](TVmLocalDatabaseFile* database) { return Pane::AllowAccess(database); };
    paneClass.Title = [](TVmLocalDatabaseFile* database) { return Pane::Title(database); };
    paneClass.Create = [](TfrmMainTabs& owner) -> TfrmVmMTDetail* {
        auto pane = std::make_unique<Pane>(owner);
        pane->AfterConstruction();
        return pane.release();
    };
    return paneClass;
}

// Makes a report option window: owner (the main window), the work area's
// height and width, and the open database.
using TDEControlClass = std::function<TfrmVmCustomDEControl*(QWidget* AOwner, int iMainHeight, int iMainWidth,
                                                             TVmLocalDatabaseFile* Database)>;

// The factory of a report option window type, for RegisterReportHost.
template <class Host>
TDEControlClass ReportHostOf()
{
    return [](QWidget* owner, int height, int width, TVmLocalDatabaseFile* database) -> TfrmVmCustomDEControl* {
        return new Host(owner, height, width, database);
    };
}

// Makes the live grid preview window (the grid reports' preview host, which
// shows the grid or the stress results): owner, work area, database.
using TGridPreviewClass = std::function<TfrmGridPreviewControl*(QWidget* AOwner, int iMainHeight, int iMainWidth,
                                                                TVmLocalDatabaseFile* Database)>;

// What decides which sections a run shows.
struct SectionRunMode
{
    bool ThisIsVelmor = false;
    int VersionType = 0;
    bool WebEdition = false;
};

class SectionRegistry
{
public:
    struct Entry
    {
        QString Category;
        QString Section;
        MainTabsPaneClass PaneClass;
    };

    // The pane class of a place; a second registration replaces the first.
    void Register(MainTabsSlot Slot, MainTabsPaneClass PaneClass);
    bool IsRegistered(MainTabsSlot Slot) const { return m_panes.contains(Slot); }
    // The registered places whose condition holds, in the section list's
    // order, with their category and section names.
    QList<Entry> SectionsFor(const SectionRunMode& Mode) const;

    // The report option windows that sections open, by class name.
    void RegisterReportHost(const QString& ClassName, TDEControlClass Factory);
    // Empty when the program has no such window.
    TDEControlClass ReportHost(const QString& ClassName) const { return m_hosts.value(ClassName); }
    // The live grid preview window of the report kinds; a second
    // registration replaces the first.
    void RegisterGridPreviewHost(TGridPreviewClass Factory) { m_gridPreview = std::move(Factory); }
    // Empty when no report kind offers one.
    const TGridPreviewClass& GridPreviewHost() const { return m_gridPreview; }

private:
    QMap<MainTabsSlot, MainTabsPaneClass> m_panes;
    QMap<QString, TDEControlClass> m_hosts;
    TGridPreviewClass m_gridPreview;
};

// One section button of the window.
struct MainTabsButton
{
    QString Caption;
    int ImageIndex = MainTabsImage::None;
    MainTabsPaneClass PaneClass;
};

struct MainTabsCategory
{
    QString Caption;
    QList<MainTabsButton> Buttons;
};

// The window's categories and section buttons.
class MainTabsSectionList
{
public:
    void ClearSections() { m_categories.clear(); }
    // Adds the section unless the pane class refuses the database.  An
    // empty Category or Section is taken from the pane's title.  A title
    // without "|", or a section name the category already holds, raises
    // Exception("Unable to link category button to detail: " + title).
    void AddSection(const QString& Category, const QString& Section, const MainTabsPaneClass& PaneClass,
                    TVmLocalDatabaseFile* Database);
    // Clears the list and adds the registry's sections for the run.
    void BuildSections(const SectionRegistry& Registry, const SectionRunMode& Mode, TVmLocalDatabaseFile* Database);

    const QList<MainTabsCategory>& Categories() const { return m_categories; }
    // "Category/Section" of every button, in order (for logs and tests).
    QStringList SectionPaths() const;

private:
    QList<MainTabsCategory> m_categories;
};
