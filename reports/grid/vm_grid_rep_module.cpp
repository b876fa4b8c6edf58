/*
 * Ties the grid reports into the reporting framework: the module supplies the output, calculation
 * and master classes, the master adds one segment, and the segment passes the finished matrix to
 * TPrnRankMatrix. Before a run, DoBeforeCalculations resets the shared report control data and has
 * the output module define its results data set. Printing reads the ranking options from the
 * database client but takes the matrix as the output module holds it. The typed accessors are
 * plain casts, so they depend on the class getters naming the matching types.
 */
#include "reports/grid/vm_grid_rep_module.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <exception>

#include "core/vm_decl.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/grid/dm_vm_grid_rep_output.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/prn_rank_matrix.h"
#include "reports/grid/vm_grid_rep_calculations.h"

namespace {

// The range test relies on the numeric order of the report type codes: a code placed between
// GridFarm and GridFeedFed counts as a calculating grid. GridMarketChannel is tested on its own.
bool isCalculatingGridType(int type)
{
    return (type >= ReportTypeCode::GridFarm && type <= ReportTypeCode::GridFeedFed) ||
        type == ReportTypeCode::GridMarketChannel;
}

TPrinterOrientation systemPrinterOrientation()
{
    // Without a default printer there is no page layout to ask about, so landscape is returned
    // before a QPrinter is built.
    if (QPrinterInfo::defaultPrinter().isNull())
        return poLandscape;
    QPrinter printer;
    return printer.pageLayout().orientation() == QPageLayout::Portrait ? poPortrait : poLandscape;
}

} // namespace

TGrpListReportSort GridColumnSortOf(int SortMethod)
{
    switch (SortMethod) {
    case 2:
        return rsSortByOne;
    case 3:
        return rsUnsorted;
    default:
        return rsAllColsSorted;
    }
}

// ---- module

TVmGridRepModule::TVmGridRepModule(TVmLocalDatabaseFile* myVmDbConn, const QString& sUniqueID,
                                   TVmCustomReportEngine* ReportEngine)
    : TVmCustomModule(myVmDbConn, sUniqueID, ReportEngine), PrinterOrientation(systemPrinterOrientation)
{ }

TdmVmCustomOutputClientClass TVmGridRepModule::GetOutputClass() const
{
    return OutputClientClassOf<TdmVmGridRepOutput>();
}

TVmCustomCalculationsClass TVmGridRepModule::GetCalculationsClass() const
{
    return CalculationsClassOf<TVmGridRepCalculations>();
}

TVmCustomReportMasterClass TVmGridRepModule::GetReportMasterClass() const
{
    return ReportMasterClassOf<TVmGridReportMaster>();
}

TPrinterOrientation TVmGridRepModule::GetReportOrientation() const
{
    try {
        // PrinterOrientation can be replaced and may be empty; calling an empty std::function
        // would throw, so that case goes straight to landscape.
        return PrinterOrientation ? PrinterOrientation() : poLandscape;
    } catch (const std::exception&) {
        // No printer installed: the wide matrix prints across the page.
        return poLandscape;
    }
}

TVmGridRepCalculations* TVmGridRepModule::GridCalculations() const
{
    // The cast is unchecked and holds because GetCalculationsClass names this type; the two must
    // change together.
    return static_cast<TVmGridRepCalculations*>(Calculations());
}

TdmVmGridRepOutput* TVmGridRepModule::GridOutput() const
{
    return static_cast<TdmVmGridRepOutput*>(Output());
}

void TVmGridRepModule::DoBeforeCalculations()
{
    TVmCustomModule::DoBeforeCalculations();
    TdmVelmorDbClient* client = VmDbConn()->VelmorFileTables();
    if (!client)
        return;
    TReportControlData& control = client->ProgramState().RepControlData();
    // The control data is shared by the client's reports, so panel settings are cleared before the
    // type test, for types that do not calculate too.
    control.PanelDataReport = false;
    control.PanelDataFarmYr = 0;
    control.PanelDataNumYrs = 0;
    control.PanelDataRepYr1 = 0;
    control.PanelDataRepYrX = 0;
    const int type = VmDbConn()->CurrentRepType();
    if (!isCalculatingGridType(type))
        return;
    // The price grids run with the farm options although they show crops and feeds. A type matched
    // by none of the three tests, such as GridMarketChannel, leaves all three flags false.
    control.bUseFarmOptions = type == ReportTypeCode::GridFarm || type == ReportTypeCode::GridCropPrices ||
        type == ReportTypeCode::GridFeedFed;
    control.bUseCropOptions = type == ReportTypeCode::GridCrop;
    control.bUseLvstOptions = type == ReportTypeCode::GridLivestock;
    control.bCrossTheStreams = false;
    GridOutput()->DefineGridResultsDataSet();
}

// ---- master

TVmCustomReporterClass TVmGridReportMaster::GetReporterClass() const
{
    return ReporterClassOf<TVmGridReporter>();
}

QString TVmGridReportMaster::GetReportType() const
{
    return GridTexts::GroupListing;
}

QString TVmGridReportMaster::GetReportDescription() const
{
    return VmDbConn() ? VmDbConn()->CurrentGridDesc() : QString();
}

TVmGridReporter* TVmGridReportMaster::Report() const
{
    return static_cast<TVmGridReporter*>(Reporter());
}

void TVmGridReportMaster::CreateAllReportSegments()
{
    TVmCustomReportMaster::CreateAllReportSegments();
    // Crop prices, feed fed and market channels print as the others do.
    if (!VmDbConn() || !isCalculatingGridType(VmDbConn()->CurrentRepType()))
        return;
    // The segment gets the reporter through Report(), whose cast relies on GetReporterClass naming
    // TVmGridReporter.
    Segments().Add(std::make_unique<TVmGridReportSegment>(Report()));
}

// ---- segment

TVmGridReportSegment::TVmGridReportSegment(TVmGridReporter* Reporter) : TVmCustomReportSegment(Reporter)
{ }

TVmGridReporter* TVmGridReportSegment::GridReporter() const
{
    return static_cast<TVmGridReporter*>(Reporter());
}

void TVmGridReportSegment::Print()
{
    TVmGridReporter* reporter = GridReporter();
    TVmLocalDatabaseFile* database = reporter->VmDbConn();
    const TRankRepOpts& rank = database->VelmorFileTables()->RunTimeOptions().CurrRankRepOptions();
    TPrnRankMatrix printer;
    int pages = 0;
    // Only highlight code 1 turns the highlight on; any other code passes false. A stored sort
    // method of 2 reaches the printer as rsSortByOne.
    printer.Execute(reporter, database, reporter->GridOutput()->Matrix(), rank.iHLightCode == 1, false, rank.bShowIDs,
                    false, GridColumnSortOf(rank.iSortMethod), QString(), pages);
}

// ---- reporter

TdmVmGridRepOutput* TVmGridReporter::GridOutput() const
{
    return static_cast<TdmVmGridRepOutput*>(Output());
}
