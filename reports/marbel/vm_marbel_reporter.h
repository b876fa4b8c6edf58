// TVmMarbelReporter, the reporter of every Marbel page and
// database-information report: the engine, the open database and, for the
// pages, the report's description and sort text (its own when set, else the
// open database's current report name and sort).
#pragma once

#include <QString>

#include "reporting/vm_custom_reporter.h"

class TVmMarbelReporter : public TVmCustomReporter
{
public:
    using TVmCustomReporter::TVmCustomReporter;

    QString GetReportDescription() const;
    QString GetReportSortedByDesc() const;

    QString FReportDesc;
    QString FReportSort;
};
