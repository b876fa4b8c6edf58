// A section pane that lists the section's items (report option sets,
// database information reports, ...) in columns: a double click or Enter
// runs the window's Open button, and a selected row offers the pane's
// pop-up menu.  A section adds its columns in InitListColumns and its
// handler fills the rows.
//
//     void InitListColumns() override
//     {
//         AddListColumn("Description", 200);
//         AddListColumn("UniqueID", 0);        // hidden
//     }
#pragma once

#include <memory>

#include "shell/frm_vm_mt_detail.h"
#include "shell/main_tabs_list.h"

namespace Ui {
class TfrmMTDetailListView;
}

class QTreeView;

class TfrmMTDetailListView : public TfrmVmMTDetail
{
    Q_OBJECT

public:
    explicit TfrmMTDetailListView(TfrmMainTabs& Owner);
    ~TfrmMTDetailListView() override;

    void AfterConstruction() override;
    // Fills the list anew through the handler.
    void RefreshForm() override;
    // A column of that caption and width; width 0 hides it.
    void AddListColumn(const QString& Caption, int Width);

    MainTabsListView& List() { return m_list; }
    QTreeView* ListView1() const;

protected:
    virtual void InitListColumns() { }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColumns();
    void showPopup(const QPoint& position);

    std::unique_ptr<Ui::TfrmMTDetailListView> ui;
    MainTabsListView m_list;
};
