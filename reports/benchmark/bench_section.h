// The "Benchmark Reports" section of the database window: the benchmark
// report definitions of the setup database that the edition offers (and,
// in the Velmor edition, the "Multiple Reports" batch), and its handler,
// which opens a definition in the benchmark option window (the batch in its
// own window) when the database holds the data the report needs.
//
//     RegisterBenchmarkReportSection(program.Sections());   // beside the shell's own
#pragma once

#include "shell/main_tabs_codes.h"
#include "shell/report_section.h"

class SectionRegistry;

class TMTABenchmarkReps : public ReportSectionHandler
{
public:
    static inline const QString HostClassName = QStringLiteral("TBenchRepDEControl");
    static inline const QString MultipleHostClassName = QStringLiteral("TMultipleBenchRepDEControl");

    TMTABenchmarkReps(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                      MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);
    void OpenBenchmarkReport() { OpenSelectedReport(); }

protected:
    void FillRows() override;
    int ItemReportType(const QString& ItemId) override;
    // The data the report type needs.
    QString OpenRefusal() override;
    // The batch has its own window.
    void ChooseHost(int ReportType) override;
};

class TfrmMTDetailBenchmarkReps : public ReportListPane
{
    Q_OBJECT

public:
    using ReportListPane::ReportListPane;
    static int ImageIndex() { return MainTabsImage::Report; }
    static QString Title(TVmLocalDatabaseFile*);

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
};

// The section's pane and the option windows it opens.
void RegisterBenchmarkReportSection(SectionRegistry& Registry);
