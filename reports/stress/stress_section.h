// The "Stress Testing Reports" section of the database window: the list of
// the stress reports defined in the setup database (description, id, kind)
// and its handler, which opens a report in the stress options window when
// the database holds the data the report kind needs.
//
//     RegisterStressReportSection(program.Sections());   // beside the shell's own
#pragma once

#include "shell/frm_mt_detail_list_view.h"
#include "shell/main_tabs_action_handler.h"
#include "shell/main_tabs_codes.h"

class SectionRegistry;

class TMTAStressReps : public TVmCustomMainTabsActionHandler
{
public:
    static inline const QString HostClassName = QStringLiteral("TStressRepDEControl");

    TMTAStressReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                   MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);

    void FillListView() override;
    // The framework's check, then the data the report kind needs.
    bool OkToOpen(const QString& ItemId) override;
    void OpenStressReport();
};

class TfrmMTDetailStressReps : public TfrmMTDetailListView
{
    Q_OBJECT

public:
    using TfrmMTDetailListView::TfrmMTDetailListView;

    static int ImageIndex() { return MainTabsImage::StressReports; }
    static QString Title(TVmLocalDatabaseFile*);

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
    void InitListColumns() override;
};

// The section's pane and the options window it opens.
void RegisterStressReportSection(SectionRegistry& Registry);
