// The "Group Listing" section of the database window: the grid report kinds
// (rank lists) the edition offers, and its handler, which opens a kind in
// the grid option window when the database holds the data the kind needs.
//
//     RegisterGridReportSection(program.Sections());   // beside the shell's own
#pragma once

#include "shell/main_tabs_codes.h"
#include "shell/report_section.h"

class SectionRegistry;

class TMTAGridView : public ReportSectionHandler
{
public:
    static inline const QString HostClassName = QStringLiteral("TGridRepDEControl");

    TMTAGridView(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                 MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);
    void OpenGridReport() { OpenSelectedReport(); }

protected:
    void FillRows() override;
    int ItemReportType(const QString& ItemId) override;
    // The data the grid kind needs.
    QString OpenRefusal() override;
};

class TfrmMTDetailGridView : public ReportListPane
{
    Q_OBJECT

public:
    using ReportListPane::ReportListPane;
    static int ImageIndex() { return MainTabsImage::GroupListing; }
    static QString Title(TVmLocalDatabaseFile*);

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
};

// The section's pane and the option window it opens.
void RegisterGridReportSection(SectionRegistry& Registry);
