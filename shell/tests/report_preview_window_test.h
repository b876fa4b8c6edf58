// A report option window whose module writes the sample report: what the
// main window's preview and print road is tested with.
#pragma once

#include <QFile>
#include <QStringList>

#include "dataentry/vm_custom_de_control.h"
#include "dataentry/vm_custom_module_handle.h"
#include "dataentry/vm_data_entry_child.h"
#include "reporting/framework/vm_custom_module.h"
#include "reporting/preview/grid_preview_control.h"
#include "reporting/vm_custom_report_engine.h"
#include "testing/sample_report.h"

// Writes the sample report of `pages` pages, one preview section a page,
// to the screen or to a PDF file; its calculation answers `calculates`.
class SampleReportModule : public TVmCustomModule
{
public:
    SampleReportModule() : TVmCustomModule(nullptr, QString(), nullptr), engine(QString()) { }
    bool CalculateAll() override
    {
        ++calculations;
        return calculates;
    }
    bool PrintReport(TReportDest Dest, const QString& FileName, TPrinterOrientation Orientation, bool) override
    {
        runs << QStringLiteral("%1 %2").arg(int(Dest)).arg(FileName);
        engine.ReportDest = Dest;
        engine.FileName = FileName;
        engine.OpenOutput(Orientation);
        for (int page = 1; page <= pages; ++page) {
            WriteSampleReport(engine, 1);
            // A page's guide entry is made when the page ends: its title
            // comes while the page is open, as a report's page header gives
            // it.
            engine.NewScreenSection(QStringLiteral("Section %1").arg(page), 100 + page, 0, 0, true);
        }
        return engine.CloseOutput(false);
    }
    QBuffer* GetReportResultAsStream() override { return &engine.GetScreenResultAsStream(); }
    TLdPreviewList* GetPreviewSectionList() override { return &engine.PreviewSectionList(); }

    TVmCustomReportEngine engine;
    int pages = 3;
    bool calculates = true;
    int calculations = 0;
    QStringList runs;
};

class TfrmSampleOptionsPage : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmSampleOptionsPage(QWidget* owner = nullptr) : TfrmVmDataEntryChild(owner) { }
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* GetMainControl() override { return nullptr; }
};

class TfrmSampleOptionsHost : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    TfrmSampleOptionsHost(QWidget* owner, SampleReportModule& module)
        : TfrmVmCustomDEControl(owner, 600, 900, nullptr), m_sample(module)
    {
        SetGuideType(10);
    }
    void CreateMainModule() override { SetMainModule(&m_sample); }
    void CreateGuideClass() override
    {
        TfrmVmCustomDEControl::CreateGuideClass();
        const int category = AddCategory(QStringLiteral("Options"), Qt::blue, Qt::cyan);
        Guide()->SetOneForm(0, 0, QStringLiteral("Farms"), category, FormClass<TfrmSampleOptionsPage>(), 0, QString());
    }
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override { return nullptr; }

private:
    SampleReportModule& m_sample;
};

// A live grid preview of the sample module: one page.
class TfrmSampleGridPreview : public TfrmGridPreviewControl, public IVmCustomModuleHandle
{
    Q_OBJECT

public:
    TfrmSampleGridPreview(QWidget* owner, int height, int width) : TfrmGridPreviewControl(owner, height, width)
    {
        Logic().SetGuideType(7);
    }
    TVmCustomModuleBase* GetMainModule() const override { return m_module; }
    void SetMainModule(TVmCustomModuleBase* module) override { m_module = module; }
    void CreateGuideClass() override
    {
        TfrmGridPreviewControl::CreateGuideClass();
        const int category = AddCategory(QStringLiteral("Results"), Qt::blue, Qt::cyan);
        Guide()->SetOneForm(0, 0, QStringLiteral("Grid"), category, FormClass<TfrmSampleOptionsPage>(), 0, QString());
    }
    void EnableHostActions() override { }

private:
    TVmCustomModuleBase* m_module = nullptr;
};
