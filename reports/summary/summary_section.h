// The "Reports|Summary Reports" section of the lender's edition: the active
// summary report definitions of the setup database (agricultural and
// commercial), each opened in the summary option window when the database
// holds the farms the report kind needs.
//
//     RegisterSummaryReportSection(program.Sections());   // beside the shell's own
#pragma once

#include "shell/frm_mt_detail_list_view.h"
#include "shell/main_tabs_action_handler.h"

class SectionRegistry;

class TMTASummaryReps : public TVmCustomMainTabsActionHandler
{
public:
    static inline const QString HostClassName = QStringLiteral("TSummRepDEControl");

    TMTASummaryReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                    MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);

    void FillListView() override;
    // The framework's check, then the data the report kind needs.
    bool OkToOpen(const QString& ItemId) override;
    void OpenSummaryReport();
};

class TfrmMTDetailSummaryReps : public TfrmMTDetailListView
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

// The section's pane and the option window it opens.
void RegisterSummaryReportSection(SectionRegistry& Registry);
