// TVmMarbelReportMaster, the master of the Marbel report kind: it turns the
// run's page list (made by TVmMarbelRepModule::MakeAndSortReportList) into
// page segments in list order, or makes the one segment of a
// database-information report.  Pages come from the page registry
// (marbel_page_registry.h), so the whole-farm, crop and livestock page kinds
// plug in without the master knowing their classes.
#pragma once

#include "reporting/framework/vm_custom_report_master.h"
#include "reports/marbel/marbel_page_registry.h"

class TMarbelReportList;
class TVmMarbelReporter;

class TVmMarbelReportMaster : public TVmCustomReportMaster
{
public:
    using TVmCustomReportMaster::TVmCustomReportMaster;

    TVmCustomReporterClass GetReporterClass() const override;
    // "Summary Report", "Instance Report" or "Error Check Report" by the
    // open database's report type.
    QString GetReportType() const override;
    // The open database's current report name.
    QString GetReportDescription() const override;
    void CreateAllReportSegments() override;

    TVmMarbelReporter* Report() const;
    // The run's pages (not owned); nullptr: none.
    void SetReportList(const TMarbelReportList* list) { m_list = list; }
    // Where the pages come from; the program's registry unless set.
    void SetPageRegistry(const TMarbelPageRegistry* registry) { m_registry = registry; }

    TMarbelPageLayout Layout;

private:
    void CreatePages(int reportType, TReportControlData& controls);
    void CreateDbInfoSegment(int reportType, TReportControlData& controls);
    bool PlaceLivestockPage(const TEnterprisePickObj& pick, TReportControlData& controls);

    const TMarbelReportList* m_list = nullptr;
    const TMarbelPageRegistry* m_registry = nullptr;
};
