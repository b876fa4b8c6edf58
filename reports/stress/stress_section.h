// The "Stress Testing Reports" section of the database window: the list of
// the stress reports defined in the setup database (description, id, kind)
// and its handler, which opens a report in the stress options window when
// the database holds the data the report kind needs.
//
//     RegisterStressReportSection(program.Sections());   // beside the shell's own
#pragma once

#include "shell/main_tabs_codes.h"
#include "shell/report_section.h"

class SectionRegistry;

class TMTAStressReps : public ReportSectionHandler
{
public:
    static inline const QString HostClassName = QStringLiteral("TStressRepDEControl");

    TMTAStressReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                   MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);
    void OpenStressReport() { OpenSelectedReport(); }

protected:
    void FillRows() override;
    int ItemReportType(const QString& ItemId) override;
    // The data the report kind needs.
    QString OpenRefusal() override;
};

class TfrmMTDetailStressReps : public ReportListPane
{
    Q_OBJECT

public:
    using ReportListPane::ReportListPane;
    static int ImageIndex() { return MainTabsImage::StressReports; }
    static QString Title(TVmLocalDatabaseFile*);

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
};

// The section's pane and the options window it opens.
void RegisterStressReportSection(SectionRegistry& Registry);
