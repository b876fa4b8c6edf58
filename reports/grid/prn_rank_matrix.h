// TPrnRankMatrix, the printed rank matrix of a grid report: the data matrix
// (farms or enterprises in rows, measures in columns) written through the
// grid reporter's engine to whatever destination the print run opened.
// Columns that do not fit the page continue on following pages, each page
// group repeating the rows; under each column a rule carries "Median" or
// "Average" and the column's figure below it.  With IDs shown and every
// column sorted on its own, each measure gets its own farm-ID column (the
// paired layout); otherwise one ID column at the left, when asked.
//
//     TPrnRankMatrix printer;
//     int pages = 0;
//     printer.Execute(reporter, database, matrix, onceForEachFarm, false, showIds, false,
//                     rsAllColsSorted, QString(), pages);
//
// The widths and the number of columns per page are plain data
// (RankMatrixColumnLayoutFor), so a test checks them without an engine.
#pragma once

#include <QString>
#include <functional>

#include "core/orsel_types.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reporting/report_types.h"

class TVmGridReporter;
class TVmLocalDatabaseFile;
class TVmCustomReporter;
class TVmCustomReportEngine;

// Column width in inches and measure columns per page.  maxCols is at least
// one, so a column wider than the page still prints (on a page of its own).
struct RankMatrixColumnLayout
{
    double width = 0.0;
    int maxCols = 1;
};
RankMatrixColumnLayout RankMatrixColumnLayoutFor(TReportDest Dest, int FontSize, double ReportWidthInch, bool Paired,
                                                 bool IdColumnLeft);

// The text of a cell: "Und" for the missing-value marker or a column's
// no-value filler (padded to Width), else the number with its decimals and
// thousands separators, a zero as a dash.  A cell the farm had no row for
// holds 0 and prints the dash.
QString RankMatrixValueText(double Value, int Width, int DecPts);

// The report control options the printer reads.
struct RankMatrixControlOptions
{
    bool ShowMedianNotAverage = true;
    bool HighlightAllEntAsOne = false;
    bool ShowNameInPopUpBox = true;
    QString RankReportDataSource;
};
RankMatrixControlOptions ReadRankMatrixControlOptions(TVmLocalDatabaseFile* Database);

class TPrnRankMatrix
{
public:
    void Execute(TVmCustomReporter* Reporter, TVmLocalDatabaseFile* Database, TVM_CustomData& Matrix, bool OncePerFarm,
                 bool MultipleReports, bool ShowIds, bool ShowPrintDialog, TGrpListReportSort ColumnSort,
                 const QString& Caption, int& PageCount);

private:
    void PrintMatrix();
    void PrintColumnLayout(int first, int last);
    void PrintPairedLayout(int first, int last);
    void ColumnHeadings(int first, int last);
    void PairedHeadings(int first, int last);
    void ColumnRow(int row, int first, int last);
    void PairedRow(int row, int first, int last);
    void ColumnStatistics(int first, int last);
    void PairedStatistics(int first, int last);
    void SplitRule(double rightEdge);
    bool RowShown(int row) const;
    double Statistic(int column) const;
    void Write(bool lineEnd, TPageJust just, double x, const QString& text, bool bold,
               const std::function<void()>& header);
    void LineEnd(const std::function<void()>& header);

    TVmGridReporter* FReporter = nullptr;
    TVmCustomReportEngine* FEngine = nullptr;
    TVM_CustomData* FMatrix = nullptr;
    RankMatrixControlOptions FOptions;
    bool FbHighLightAFarm = false;
    bool FbShowIdsLeftCol = false;
    bool FbShowIdsAllCols = false;
    TGrpListReportSort FColumnSort = rsAllColsSorted;
    QString FsAveDesc;
    int FiMaxCols = 1;
    int FiNumRowsToShow = 0;
    bool FbCancelPrint = false;
    double FWidth = 1.0;
    int FPrintedColumns = 0;
};
