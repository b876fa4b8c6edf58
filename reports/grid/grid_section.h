// The "Group Listing" section of the database window: the grid report kinds
// (rank lists) the edition offers, and its handler, which opens a kind in
// the grid option window when the database holds the data the kind needs.
//
//     RegisterGridReportSection(program.Sections());   // beside the shell's own
#pragma once

#include "shell/frm_mt_detail_list_view.h"
#include "shell/main_tabs_action_handler.h"
#include "shell/main_tabs_codes.h"

class SectionRegistry;

class TMTAGridView : public TVmCustomMainTabsActionHandler
{
public:
    static inline const QString HostClassName = QStringLiteral("TGridRepDEControl");

    TMTAGridView(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                 MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);

    void FillListView() override;
    // The framework's check, then the data the grid kind needs.
    bool OkToOpen(const QString& ItemId) override;
    void OpenGridReport();
};

class TfrmMTDetailGridView : public TfrmMTDetailListView
{
    Q_OBJECT

public:
    using TfrmMTDetailListView::TfrmMTDetailListView;

    static int ImageIndex() { return MainTabsImage::GroupListing; }
    static QString Title(TVmLocalDatabaseFile*);

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
    void InitListColumns() override;
};

// The section's pane and the option window it opens.
void RegisterGridReportSection(SectionRegistry& Registry);
