// The "Reports|Summary Reports" section of the lender's edition: the active
// summary report definitions of the setup database (agricultural and
// commercial), each opened in the summary option window when the database
// holds the farms the report kind needs.
//
//     RegisterSummaryReportSection(program.Sections());   // beside the shell's own
#pragma once

#include "shell/report_section.h"

class SectionRegistry;

class TMTASummaryReps : public ReportSectionHandler
{
public:
    static inline const QString HostClassName = QStringLiteral("TSummRepDEControl");

    TMTASummaryReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                    MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);
    void OpenSummaryReport() { OpenSelectedReport(); }

protected:
    void FillRows() override;
    int ItemReportType(const QString& ItemId) override;
    // The data the report kind needs.
    QString OpenRefusal() override;
    // The type's saved option set as well.
    void PrepareHost(TfrmVmCustomDEControl& Host, int ReportType) override;
};

class TfrmMTDetailSummaryReps : public ReportListPane
{
    Q_OBJECT

public:
    using ReportListPane::ReportListPane;
    static int ImageIndex() { return MainTabsImage::Report; }
    static QString Title(TVmLocalDatabaseFile*);

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
};

// The section's pane and the option window it opens.
void RegisterSummaryReportSection(SectionRegistry& Registry);
