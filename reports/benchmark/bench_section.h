// The "Benchmark Reports" section of the database window: the benchmark
// report definitions of the setup database that the edition offers (and,
// in the Velmor edition, the "Multiple Reports" batch), and its handler,
// which opens a definition in the benchmark option window (the batch in its
// own window) when the database holds the data the report needs.
//
//     RegisterBenchmarkReportSection(program.Sections());   // beside the shell's own
#pragma once

#include "shell/frm_mt_detail_list_view.h"
#include "shell/main_tabs_action_handler.h"
#include "shell/main_tabs_codes.h"

class SectionRegistry;

class TMTABenchmarkReps : public TVmCustomMainTabsActionHandler
{
public:
    static inline const QString HostClassName = QStringLiteral("TBenchRepDEControl");
    static inline const QString MultipleHostClassName = QStringLiteral("TMultipleBenchRepDEControl");

    TMTABenchmarkReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                      MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);

    void FillListView() override;
    // The framework's check, then the data the report type needs.
    bool OkToOpen(const QString& ItemId) override;
    void OpenBenchmarkReport();
};

class TfrmMTDetailBenchmarkReps : public TfrmMTDetailListView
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

// The section's pane and the option windows it opens.
void RegisterBenchmarkReportSection(SectionRegistry& Registry);
