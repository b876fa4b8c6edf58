// TVmCustomReportMaster, the part of a report module that prints: it owns
// the report's segments (in print order) and the reporter through which
// they reach the report engine, the database and the output data module.
// A report kind derives its master, names its reporter class and report,
// and makes its segments for the current options; the module drives the
// run (vm_custom_module.h):
//
//     master.CreateAllReportSegments();
//     master.StartReport(rdPDFScreen, QString(), poPortrait, true);  // own engine only
//     master.DoPrintReport();
//     master.ClearReportSegments();
//     if (!master.FinishReport()) ...   // the output failed; already shown
//
// A master is made with New, which creates the reporter of
// GetReporterClass (with the engine given, or its own when none is given).
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/orsel_types.h"
#include "reporting/framework/vm_report_segment_list.h"
#include "reporting/report_types.h"

class IPrintProgress;
class QueryResultCache;
class TdmVmCustomOutputClient;
class TVmCustomReportEngine;
class TVmCustomReporter;
class TVmLocalDatabaseFile;

// A class reference of a reporter.
using TVmCustomReporterClass = std::function<std::unique_ptr<TVmCustomReporter>(
    TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput, TVmCustomReportEngine* ReportEngine)>;
template <class T>
TVmCustomReporterClass ReporterClassOf()
{
    return [](TVmLocalDatabaseFile* db, TdmVmCustomOutputClient* output,
              TVmCustomReportEngine* engine) -> std::unique_ptr<TVmCustomReporter> {
        return std::make_unique<T>(db, output, engine);
    };
}

class TVmCustomReportMaster
{
public:
    // Made with New; nothing is owned but the segments and the reporter.
    TVmCustomReportMaster(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput,
                          TVmCustomReportEngine* ReportEngine);
    // Frees the segments and the reporter, and takes the reporter away from
    // the print progress window.
    virtual ~TVmCustomReportMaster();
    TVmCustomReportMaster(const TVmCustomReportMaster&) = delete;
    TVmCustomReportMaster& operator=(const TVmCustomReportMaster&) = delete;

    template <class T>
    static std::unique_ptr<T> New(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput,
                                  TVmCustomReportEngine* ReportEngine)
    {
        std::unique_ptr<T> master(new T(VmDbConn, dmOutput, ReportEngine));
        master->CreateReporter();
        return master;
    }

    // ---- virtual operations
    // The reporter to make; none in the base, so every concrete master names one.
    virtual TVmCustomReporterClass GetReporterClass() const { return nullptr; }
    // The report's name: the page header's report name and the cover
    // page's section type.
    virtual QString GetReportType() const { return QString(); }
    // The saved report's description: the page header's plan description
    // and the cover page's section name.
    virtual QString GetReportDescription() const { return QString(); }
    // Makes the segments of this run and adds them in print order.
    virtual void CreateAllReportSegments() { }
    // Each segment in list order computes and then prints.
    virtual void DoPrintReport();
    // Closes the output, takes the reporter away from the progress window
    // and hides it.  False when the output was not written completely; an
    // error (not a cancel) has then been shown.
    virtual bool FinishReport();
    // nullptr only for a master without a reporter class.
    virtual TVmCustomReporter* Reporter() const { return FReporter.get(); }

    // Destination, file name (when not empty), colour, progress window,
    // report name, date and description, width 128; opens the output in
    // that orientation and sets the font size 8.
    void StartReport(TReportDest Dest, const QString& FileName, TPrinterOrientation Orientation, bool ColorPrinting);
    // Ends a run that an error broke off: closes the output as cancelled
    // and hides the progress window.
    void AbortReport();
    void ClearReportSegments() { FSegmentList.Clear(); }
    // The results the module's run keeps (nullptr: none of its own): before
    // each segment DoPrintReport tells them what the segments still to come
    // read.
    void SetRunResults(QueryResultCache* results) { FRunResults = results; }
    TVmReportSegmentList& Segments() { return FSegmentList; }

    TVmLocalDatabaseFile* VmDbConn() const { return FVmDbConn; }
    TdmVmCustomOutputClient* dmOutput() const { return FdmOutput; }

protected:
    // The reporter's engine; raises Exception without a reporter.
    TVmCustomReportEngine& Engine() const;

private:
    void CreateReporter();
    void releaseProgress();

    TVmLocalDatabaseFile* FVmDbConn;
    TdmVmCustomOutputClient* FdmOutput;
    TVmCustomReportEngine* FReportEngine;
    TVmReportSegmentList FSegmentList;
    std::unique_ptr<TVmCustomReporter> FReporter;
    // The progress window StartReport gave the reporter to.
    IPrintProgress* FProgress = nullptr;
    QueryResultCache* FRunResults = nullptr;
};

// A class reference of a report master.
using TVmCustomReportMasterClass = std::function<std::unique_ptr<TVmCustomReportMaster>(
    TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput, TVmCustomReportEngine* ReportEngine)>;
template <class T>
TVmCustomReportMasterClass ReportMasterClassOf()
{
    return [](TVmLocalDatabaseFile* db, TdmVmCustomOutputClient* output,
              TVmCustomReportEngine* engine) -> std::unique_ptr<TVmCustomReportMaster> {
        return TVmCustomReportMaster::New<T>(db, output, engine);
    };
}
