// The database window: the child window that opens with a ranking database
// and shows its sections, "Data" and "Reports", as buttons on the left, the
// Open, New and Delete buttons above, and the selected section's pane on
// the right.  Which sections exist depends on the edition, the version type
// and the web edition (SectionRegistry).  Closing the window closes the
// database (the main window frees it then).
//
//     auto* tabs = new TfrmMainTabs(site, database);   // may raise: a malformed section
//     mdiArea->addSubWindow(tabs);
//     tabs->SetFirstPageAfterOpen();
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "shell/section_registry.h"

namespace Ui {
class TfrmMainTabs;
}

class CategoryButtons;
class MainTabsSite;
class QPushButton;
class QToolButton;
class TfrmVmMTDetail;
class TVmMainTabsAction;

class TfrmMainTabs : public QWidget
{
    Q_OBJECT

public:
    TfrmMainTabs(MainTabsSite& Site, TVmLocalDatabaseFile* VmDbConnection, QWidget* parent = nullptr);
    ~TfrmMainTabs() override;

    // Opens the first section of the first category.
    void SetFirstPageAfterOpen();
    // The button shows the command's state, caption and image and runs it.
    void AssignButtonProperties(QToolButton* AButton, TVmMainTabsAction* AAction);
    // The menu item shows the command's state, caption and image and runs it.
    void AssignPopupMenuProperties(QAction* AMenuItem, TVmMainTabsAction* AAction);
    // A section button was clicked: its pane replaces the current one.
    void catMainButtonClicked(int Category, int Button);
    // The window became the active child: the pane shows what report
    // windows changed meanwhile.
    void FormActivate();

    TVmLocalDatabaseFile* VmDbConn() const { return FVmDbConn; }
    MainTabsSite& Site() const { return FSite; }
    const MainTabsSectionList& Sections() const { return FSections; }
    TfrmVmMTDetail* ActiveDetailForm() const;
    QString SectionLabel() const;
    CategoryButtons* catMain() const;
    QToolButton* btnOpen() const;
    QToolButton* btnNew() const;
    QToolButton* btnDelete() const;
    QPushButton* btnLdPlusCloseApp() const;
    bool TopPanelVisible() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildSections();
    void ClearSections();
    void freeActiveDetailForm();

    std::unique_ptr<Ui::TfrmMainTabs> ui;
    MainTabsSite& FSite;
    TVmLocalDatabaseFile* FVmDbConn;
    MainTabsSectionList FSections;
    QPointer<TfrmVmMTDetail> ActiveDetailFormPtr;
};
