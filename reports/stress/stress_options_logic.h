// The rules of the stress options window and of the stress section, apart
// from their widgets: loading, defaulting and saving the options of the
// last run of each report kind, the review page's lines, the section's list
// rows and which reports a database can open.
//
//     StressPrepareOptions(client, 42);          // before the host's pages load
//     ... the framework's LoadData ...
//     StressFinishLoad(client, 42);
//     QStringList lines = StressReviewLines(client, 42);
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TDataSet;
class TdmVelmorDbClient;

// The saved option set of a report kind: "LAST - FARM STRESS REPORT" (42),
// "LAST - CnI STRESS REPORT" (46), empty for other kinds.
QString StressSavedSetName(int ReportType);

// Names the current options after the kind, loads its saved set (or resets
// the options when there is none) and ticks the option lists from them.
void StressPrepareOptions(TdmVelmorDbClient& Client, int ReportType);
// After the framework's load: the one year is the last checked year, and a
// borrower report always reads the borrowers' data source.
void StressFinishLoad(TdmVelmorDbClient& Client, int ReportType);
// The defaults of a kind without a saved set.
void StressResetReportOptions(TdmVelmorDbClient& Client, int ReportType);
// The option lists' choices into the options, then the saved set.
void StressSaveOptions(TdmVelmorDbClient& Client);

// The review page's text.
QStringList StressReviewLines(TdmVelmorDbClient& Client, int ReportType);

// One row of the section's list.
struct StressSectionRow
{
    QString Description;
    QString UniqueID;
    QString KindName;
};
// The active reports of types 41, 42 and 46 of the setup's report list, in
// its order.
std::vector<StressSectionRow> StressSectionRows(TDataSet* AllReports);
// The report type of a report of the list; 0 when it is not there.
int StressReportTypeOf(TDataSet* AllReports, const QString& UniqueID);
// Whether the database can run the report type; Refusal says why not.
bool StressOkToOpen(const TdmVelmorDbClient& Client, int ReportType, QString& Refusal);
