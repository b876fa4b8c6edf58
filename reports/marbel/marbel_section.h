// The "Reports|Summary Reports" section of the Velmor edition: the three
// Marbel report sets (whole farm, crop enterprise, livestock enterprise),
// each opened in the Marbel option window when the database holds the
// analyses (and, for the enterprise sets, the crops or livestock) it needs.
// The section also registers that window for the "Database Info" section.
//
//     RegisterMarbelReportSection(program.Sections());   // beside the shell's own
#pragma once

#include "shell/report_section.h"

class SectionRegistry;

class TMTAMarbelReports : public ReportSectionHandler
{
public:
    static inline const QString HostClassName = QStringLiteral("TMarbelRepDEControl");

    TMTAMarbelReports(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                      MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);
    void OpenMarbelReport() { OpenSelectedReport(); }

    // The report type a row's unique id opens; 0 for any other id.
    static int ReportTypeOfItem(const QString& UniqueId);

protected:
    void FillRows() override;
    int ItemReportType(const QString& ItemId) override { return ReportTypeOfItem(ItemId); }
    // The analyses (and the crops or livestock) the set needs.
    QString OpenRefusal() override;
};

class TfrmMTDetailMarbelReports : public ReportListPane
{
    Q_OBJECT

public:
    using ReportListPane::ReportListPane;
    static int ImageIndex() { return MainTabsImage::Report; }
    static QString Title(TVmLocalDatabaseFile*);

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
};

// The section's pane and the Marbel option window.
void RegisterMarbelReportSection(SectionRegistry& Registry);
