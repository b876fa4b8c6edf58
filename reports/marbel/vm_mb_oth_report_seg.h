// TVmMbOthReportSegment, the frame the database-information reports share
// (data sources, enterprise instances, special-sort instances, error check):
// each is the only segment of its report and writes one page of small
// tables through its reporter's engine.  The frame puts the engine in its
// Marbel-report mode for the segment's life, starts the page with the
// engine's title block, lays out the columns of a table, writes table starts
// and cells, runs the report's body so that a failure keeps what was written
// (and says so), and ends the report.
//
//     class TMySeg : public TVmMbOthReportSegment
//     {
//         void Print() override
//         {
//             StartPage(u"My Report"_s);
//             RunGuarded([&] { SetColumns(columns, 100); StartTable(); WriteCell(...); }, u"failed"_s);
//             EndDbInfoReport();
//         }
//     };
//
// HTML output: a row starts with its first cell and ends with its last one,
// and each table is closed once.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "reporting/framework/vm_custom_report_segment.h"
#include "reporting/report_types.h"

class TdmLdSetFileClient;
class TdmVelmorDbClient;
class TdmVmMstFileClient;
class TVmCustomReportEngine;
class TVmMarbelReporter;

// One column of a table: headings, where the column prints and the rule
// drawn under its heading on drawn pages.
struct TMbColumn
{
    QString heading1;
    QString heading2;
    double x = 0;
    int width = 0;
    TPageJust just = jLeft;
    QString htmlStart;
    double ruleFrom = 0;
    double ruleTo = 0;
};

class TVmMbOthReportSegment : public TVmCustomReportSegment
{
public:
    explicit TVmMbOthReportSegment(TVmCustomReporter* ReportParent);
    ~TVmMbOthReportSegment() override;

    // Marks the report unfinished until its end is written.
    void DoInternalCalculations() override;

    // The message of a failure that cut the last run short; empty otherwise.
    const QString& LastError() const { return FLastError; }

    int FHelpContext;

protected:
    TVmCustomReportEngine& Engine() const;
    TdmVelmorDbClient& Client() const { return VelmorClient(); }
    // The reference clients of the open database; nullptr when there are none.
    TdmLdSetFileClient* SetupClient() const;
    TdmVmMstFileClient* ListsClient() const;
    bool DrawnDestination() const;

    // The page start: report name, footer and group titles from the
    // segment's report control data, the engine's title block, the preview
    // section.
    void StartPage(const QString& title);
    // A new page with the engine's continued title block.
    void NewPage();
    void SetColumns(const std::vector<TMbColumn>& columns, int reportWidth);
    // Column headings (and, on drawn pages, the rules under them).
    void StartTable();
    // What the page-overflow procedure would write: title lines and headings.
    void WritePageTitle();
    void WritePageAndTableHeader();
    // One cell at its column (1-based), with the page-overflow procedure.
    void WriteCell(int column, const QString& text, const QString& htmlStart, const QString& htmlEnd, bool lineEnd);
    // An item that only carries HTML.
    void WriteMarkup(bool lineEnd, const QString& htmlStart, const QString& htmlEnd);
    void CloseTable();
    // Runs body; a failure is shown with message and kept in LastError, what
    // was written stays.
    void RunGuarded(const std::function<void()>& body, const QString& message);
    void EndDbInfoReport();

    int iColumnCount = 0;
    int iHeaderCount = 0;
    int iThisPartsWidth = 0;
    int iWhichEnterprise = 0;
    QString sSelect;
    i_reportarray iary_NoNumbers{};
    // Whether the HTML output has a table open that rows may go into.
    bool FTableOpen = false;

private:
    std::vector<TMbColumn> FColumns;
    QString FLastError;
};
