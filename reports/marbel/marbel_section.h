// The "Reports|Summary Reports" section of the Velmor edition: the three
// Marbel report sets (whole farm, crop enterprise, livestock enterprise),
// each opened in the Marbel option window when the database holds the
// analyses (and, for the enterprise sets, the crops or livestock) it needs.
// The section also registers that window for the "Database Info" section.
//
//     RegisterMarbelReportSection(program.Sections());   // beside the shell's own
#pragma once

#include "shell/frm_mt_detail_list_view.h"
#include "shell/main_tabs_action_handler.h"

class SectionRegistry;

class TMTAMarbelReports : public TVmCustomMainTabsActionHandler
{
public:
    static inline const QString HostClassName = QStringLiteral("TMarbelRepDEControl");

    TMTAMarbelReports(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                      MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);

    void FillListView() override;
    bool OkToOpen(const QString& ItemId) override;
    void OpenMarbelReport();

    // The report type a row's unique id opens; 0 for any other id.
    static int ReportTypeOfItem(const QString& UniqueId);
};

class TfrmMTDetailMarbelReports : public TfrmMTDetailListView
{
    Q_OBJECT

public:
    using TfrmMTDetailListView::TfrmMTDetailListView;

    static int ImageIndex() { return MainTabsImage::Report; }
    static QString Title(TVmLocalDatabaseFile*);

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
    void InitListColumns() override;
};

// The section's pane and the Marbel option window.
void RegisterMarbelReportSection(SectionRegistry& Registry);
