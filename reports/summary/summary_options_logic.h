// The rules of the summary option window and of the "Reports|Summary
// Reports" section, apart from their widgets: the saved option set of each
// report kind (load, defaults, save), the guide's pages, the check rules of
// the Report Columns and Location grids, the review page's text, the
// section's list rows and which reports a database can open.
//
//     SummLoadOptions(client, 2);                  // before the pages load
//     ... the user edits the criteria lists ...
//     SummSaveOptions(client);
//     QStringList lines = SummReviewLines(client, central, 2, false);
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TDataSet;
class TdmVelmorDbClient;
class TdmVmCentralOptsClient;

// "LAST - FARM SUMMARY REPORTS" (2), "LAST - CnI SUMMARY REPORTS" (10).
QString SummSavedSetName(int ReportType);

// Names the current options after the kind and loads its saved set (with
// the year list filtered by its data source; a commercial set reads the
// commercial source), or resets them when there is none; then ticks the
// criteria lists from them.
void SummLoadOptions(TdmVelmorDbClient& Client, int ReportType);
// The defaults of a kind without a saved set: years as columns with the
// average column, the year of the year list's second row, no restriction.
void SummResetReportOptions(TdmVelmorDbClient& Client, int ReportType);
// The criteria lists' choices into the options, then the saved set.
void SummSaveOptions(TdmVelmorDbClient& Client);

// A page of the option window's guide.
struct SummGuidePage
{
    QString Caption;
    int HelpContext;
};
QList<SummGuidePage> SummGuidePages(int ReportType, bool ThisIsVelmor);

// Report Columns: the clicked row alone is marked (a marked row stays so).
void SummColumnsCheckedChanged(TDataSet* Columns, const QString& ClickedDescription);
// Location: "All" or some rows; marking a row unmarks "All", unmarking the
// last marks "All" again, marking "All" unmarks the rest, and "All" cannot
// be unmarked.  The list is positioned on the clicked row, whose Checked
// already holds the new state.
void SummLocationCheckedChanged(TDataSet* Locations);

// The review page's text.
QStringList SummReviewLines(TdmVelmorDbClient& Client, TdmVmCentralOptsClient* Central, int ReportType,
                            bool ThisIsVelmor);

// One row of the section's list.
struct SummSectionRow
{
    QString Description;
    QString UniqueID;
    QString Group;
};
// The agricultural and commercial definitions among the rows of the
// section's query (kSectionListQuery), in their order.
std::vector<SummSectionRow> SummSectionRows(TDataSet* Definitions);
// The report type of a definition of the setup's list; 0 when it is not there.
int SummReportTypeOf(TDataSet* AllReports, const QString& UniqueID);
// Whether the database can run the report type; Refusal says why not.
bool SummOkToOpen(const TdmVelmorDbClient& Client, int ReportType, QString& Refusal);
