// TVmCustomReporter, what a report master hands each of its segments: the
// open ranking database, the report kind's output data module and the
// report engine.  Every report kind derives its own reporter from it.  A
// reporter made without an engine makes one (with an empty data file name)
// and owns it; an engine handed in stays the caller's.
//
//     TVmCustomReporter reporter(&database, &outputModule, nullptr);
//     reporter.Engine().OpenOutput(poPortrait);
//     ...
//     reporter.CancelPrinting();   // the print progress window's Cancel
#pragma once

#include <memory>

#include "reporting/report_environment.h"

class TVmLocalDatabaseFile;
class TdmVmCustomOutputClient;
class TVmCustomReportEngine;

class TVmCustomReporter
{
public:
    TVmCustomReporter(TVmLocalDatabaseFile* myVmDbConn, TdmVmCustomOutputClient* dmOutput,
                      TVmCustomReportEngine* ReportEngine);
    // An engine made in environment when none is given.
    TVmCustomReporter(TVmLocalDatabaseFile* myVmDbConn, TdmVmCustomOutputClient* dmOutput,
                      TVmCustomReportEngine* ReportEngine, const TReportEnvironment& environment);
    virtual ~TVmCustomReporter();
    TVmCustomReporter(const TVmCustomReporter&) = delete;
    TVmCustomReporter& operator=(const TVmCustomReporter&) = delete;

    TVmLocalDatabaseFile* VmDbConn() const { return FVmDbConn; }
    virtual TdmVmCustomOutputClient* Output() const { return FdmOutput; }
    virtual TVmCustomReportEngine& Engine() const { return *FEngine; }
    bool OwnsEngine() const { return FOwnedEngine != nullptr; }
    // Stops the output at its next item, page break or header.
    void CancelPrinting();

private:
    TVmLocalDatabaseFile* FVmDbConn;
    TdmVmCustomOutputClient* FdmOutput;
    std::unique_ptr<TVmCustomReportEngine> FOwnedEngine;
    TVmCustomReportEngine* FEngine;
};
