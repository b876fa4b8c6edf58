/*
 * Looks up the description and sort text afresh at each call, and gives empty text when neither
 * reporter nor database has one.
 */
#include "reports/marbel/vm_marbel_reporter.h"

#include "rankingdb/database/vm_local_database_file.h"

QString TVmMarbelReporter::GetReportDescription() const
{
    if (!FReportDesc.isEmpty() || !VmDbConn())
        return FReportDesc;
    return VmDbConn()->CurrentRepName();
}

QString TVmMarbelReporter::GetReportSortedByDesc() const
{
    if (!FReportSort.isEmpty() || !VmDbConn())
        return FReportSort;
    return VmDbConn()->CurrentRepSort();
}
