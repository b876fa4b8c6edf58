/*
 * Gives the report segments one engine pointer that is set whether the engine is borrowed or
 * owned, and passes a cancel request on by setting that engine's flag.
 */
#include "reporting/vm_custom_reporter.h"

#include "reporting/vm_custom_report_engine.h"

// The environment is only used to build an engine, so an empty one is enough when an engine is
// given.
TVmCustomReporter::TVmCustomReporter(TVmLocalDatabaseFile* myVmDbConn, TdmVmCustomOutputClient* dmOutput,
                                     TVmCustomReportEngine* ReportEngine)
    : TVmCustomReporter(myVmDbConn, dmOutput, ReportEngine,
                        ReportEngine ? TReportEnvironment() : ProgramReportEnvironment())
{ }

TVmCustomReporter::TVmCustomReporter(TVmLocalDatabaseFile* myVmDbConn, TdmVmCustomOutputClient* dmOutput,
                                     TVmCustomReportEngine* ReportEngine, const TReportEnvironment& environment)
    : FVmDbConn(myVmDbConn), FdmOutput(dmOutput), FEngine(ReportEngine)
{
    if (!FEngine) {
        FOwnedEngine = std::make_unique<TVmCustomReportEngine>(environment, QString());
        FEngine = FOwnedEngine.get();
    }
}

// Defined here because unique_ptr needs the complete engine type to delete it, and the header only
// declares that class.
TVmCustomReporter::~TVmCustomReporter() = default;

void TVmCustomReporter::CancelPrinting()
{
    FEngine->CancelPrint = true;
}
