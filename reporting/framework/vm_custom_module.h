// TVmCustomModule, the object that stands for one report wherever the
// program passes a report around: option screens create it, the main
// window takes it from the active window to compute and print, preview
// windows keep it to print again.  It owns the parts of a report run, whose
// classes each report kind names in its class slots: the output data
// module, the calculations, the report master (with its reporter and
// engine) and two optional option panels.
//
// Windows hand it to each other as its base, through IVmCustomModuleHandle
// (dataentry/vm_custom_module_handle.h); whoever runs it casts it back:
//
//     auto* module = dynamic_cast<TVmCustomModule*>(handle->GetMainModule());
//
// A report is run by two calls, then read back:
//
//     auto module = TVmCustomModule::New<TBenchModule>(&database, optionSetGuid, nullptr);
//     if (module->CalculateAll()
//         && module->PrintReport(rdPDFScreen, QString(), module->GetReportOrientation(), true)
//         && module->GetPreviewSectionList()->Count() > 0)
//         showPreview(*module->GetReportResultAsStream());
//
// With an engine given at creation (several modules written into one
// output, as the multiple-benchmark batch does) PrintReport neither opens
// nor closes the output.  Whatever step of a print run fails, its segments
// are freed, an output it opened is closed and the progress window hidden
// before the error reaches the caller.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/general_utilities.h"
#include "core/orsel_types.h"
#include "dataentry/vm_custom_module_handle.h"
#include "reporting/framework/dm_vm_custom_output_client.h"
#include "reporting/framework/vm_custom_calculations.h"
#include "reporting/framework/vm_custom_report_master.h"
#include "reporting/framework/vm_option_panels.h"
#include "reporting/report_types.h"

class TLdPreviewList;
class TVmCustomReportEngine;
class TVmLocalDatabaseFile;

class TVmCustomModule : public TVmCustomModuleBase
{
public:
    // Made with New.  Neither the database nor an engine given is owned;
    // without an engine the master's reporter makes its own.
    TVmCustomModule(TVmLocalDatabaseFile* myVmDbConn, const QString& sUniqueID, TVmCustomReportEngine* ReportEngine);
    // Frees the master, the calculations, the output module and the panels.
    ~TVmCustomModule() override;
    TVmCustomModule(const TVmCustomModule&) = delete;
    TVmCustomModule& operator=(const TVmCustomModule&) = delete;

    // A module of class T with the output module, calculations and master
    // of its class slots (each only when its slot names a class).
    template <class T>
    static std::unique_ptr<T> New(TVmLocalDatabaseFile* myVmDbConn, const QString& sUniqueID,
                                  TVmCustomReportEngine* ReportEngine)
    {
        std::unique_ptr<T> module(new T(myVmDbConn, sUniqueID, ReportEngine));
        module->CreateParts();
        return module;
    }

    // ---- class slots (none in the base)
    virtual TdmVmCustomOutputClientClass GetOutputClass() const { return nullptr; }
    virtual TVmCustomCalculationsClass GetCalculationsClass() const { return nullptr; }
    virtual TVmCustomReportMasterClass GetReportMasterClass() const { return nullptr; }
    virtual TfrmPrintOptsCustomParentClass GetPrintOptionsFormClass() const { return nullptr; }
    virtual TfrmReportOptionsCustomParentClass GetReportOptionsFormClass() const { return nullptr; }

    // ---- virtual operations
    virtual TPrinterOrientation GetReportOrientation() const { return poPortrait; }
    // A cover page before the first segment, when PrintCoverPage is set.
    virtual void DoPrintCoverPage();
    virtual void DoBeforeCalculations() { }
    virtual void DoAfterCalculations() { }
    virtual TVmLocalDatabaseFile* Input() const { return FVmDbConn; }
    virtual TVmCustomCalculations* Calculations() const { return FCalculations.get(); }
    virtual TdmVmCustomOutputClient* Output() const { return FOutput.get(); }
    virtual TVmCustomReportMaster* ReportMaster() const { return FReportMaster.get(); }
    // A computed value of the report by historic code: 0 and "" here.
    virtual double GetFloatValueByHistCode(int HistCode) { return 0.0; }
    virtual QString GetStringValueByHistCode(int HistCode) { return QString(); }
    // Called by the print dialog before it shows the report options.
    virtual void PrepareReportOptions() { }
    // The print run: segments, output (unless an engine was given), cover
    // page, every segment computed and printed, segments freed, output
    // closed.  False when the output was not written completely (the error
    // has been shown, a cancel shows nothing); errors of the steps raise.
    virtual bool PrintReport(TReportDest Dest, const QString& FileName, TPrinterOrientation Orientation,
                             bool ColorPrinting);
    // DoBeforeCalculations, the calculations, DoAfterCalculations; the
    // calculations' answer.  Raises Exception without calculations.
    virtual bool CalculateAll();
    // The engine's screen results (owned by the engine); nullptr without a
    // master and reporter.
    virtual QStringList* GetReportResultAsStringList();
    virtual QBuffer* GetReportResultAsStream();
    virtual TLdPreviewList* GetPreviewSectionList();
    // The file kinds the print dialog offers: "PDF File", and "Text File"
    // unless the program runs in the web edition or in a browser.
    virtual QStringList GetPrintToFileOptions(bool bVirtualUI) const;
    virtual bool PreviewEnabled() const { return true; }
    // The rich text of the cover page, which may hold the tags
    // "<SectionType>", "<SectionName>" and "<DatePrinted>": here the report's
    // type and name and the date, centred on the page.
    virtual QByteArray GetCoverPageTemplate() const;
    // The cover template with its tags replaced for this run.
    QByteArray CoverPageText() const;
    // ---- what the main window's report dispatch asks of particular kinds
    // The Marbel module answers True and builds and orders its report list
    // before every run.
    virtual bool IsMarbelModule() const { return false; }
    virtual void MakeAndSortReportList() { }
    // The stress module prints the detail of its report while this is set.
    virtual void SetPrintStressDetail(bool Value) { }

    // ---- panels, made on the first request when their slot names a class
    TfrmPrintOptsCustomParent* PrintOptionsForm();
    TfrmReportOptionsCustomParent* ReportOptionsForm();

    bool LoadFromDatabase() { return true; }
    // Report kinds write their options here; the option host's save answers
    // with it.
    bool SaveToDatabase() override { return true; }
    // The last-modified time: now plus SecondsOffset seconds.
    void UpdateLastModifiedDateTime(int SecondsOffset) override;
    const QDateTime& LastModifiedDateTime() const { return FLastModifiedDateTime; }

    TPrinterOrientation DefaultReportOrientation() const { return GetReportOrientation(); }
    TVmLocalDatabaseFile* VmDbConn() const override { return FVmDbConn; }
    TVmCustomReportEngine* ExternalReportEngine() const { return FReportEngine; }

    bool PrintCoverPage = false;
    // The module runs inside the multiple-benchmark batch.
    bool MultipleBenchReports = false;
    // The saved report-option set the module works on.
    QString UniqueGuid;
    // Set by every option screen; read by no framework operation.
    bool AlwaysForceCalculations = false;
    // Where the last-modified time and the cover page's date come from.
    ClockSource Clock = SystemClockSource();

protected:
    // The master; raises Exception without one.
    TVmCustomReportMaster& RequireReportMaster() const;

private:
    void CreateParts();

    TVmLocalDatabaseFile* FVmDbConn;
    TVmCustomReportEngine* FReportEngine;
    std::unique_ptr<TdmVmCustomOutputClient> FOutput;
    std::unique_ptr<TVmCustomCalculations> FCalculations;
    std::unique_ptr<TVmCustomReportMaster> FReportMaster;
    std::unique_ptr<TfrmPrintOptsCustomParent> FPrintOptionsForm;
    std::unique_ptr<TfrmReportOptionsCustomParent> FReportOptionsForm;
    QDateTime FLastModifiedDateTime;
};
