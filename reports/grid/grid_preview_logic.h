// What the grid preview page shows and does, without a display: the text
// of every grid cell (title rows, data rows with the top-and-bottom split,
// the statistics rows), how a cell is painted, which matrix cell a grid
// cell stands for, the popup menu's captions and figures, the row details
// and status-bar texts, the highlight toggle and the deletion marks.  The
// page widget (frm_grid_preview.h) draws from it and forwards the user's
// commands to it.
//
//     GridPreviewLogic logic(matrix, options, &database);
//     logic.BeforeShow();
//     for (int r = 0; r < logic.RowCount(); ++r) ... logic.CellText(r, c) ...
//     if (logic.IsDataRow(row)) logic.ToggleHighlight(row);
//
// Grid rows and columns count from 0; the first iNumHdrs rows hold the
// column titles.  Farmer names appear only where ShowNameInPopUpBox allows.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class MessageSink;
class TVM_CustomData;
class TVmLocalDatabaseFile;
class TdmVMUserRoles;
struct TCustDataRec;
struct TFarmInfoRec;

struct GridPreviewOptions
{
    bool ShowMedianNotAverage = true;
    bool ShowNameInPopUpBox = true;
    bool HighlightAllEntAsOne = false;
    int StatusBarContentCode = 0;
    bool ThisIsVelmor = true;
    // The web edition: no deletion marks.
    bool WebEdition = false;
    // The user may mark farms and enterprises deleted.
    bool MayMarkDeleted = true;
};

// Whether the user's rights allow deletion marks: never in the web edition;
// with service permissions the update right; on the desktop any role but
// the reviewer's.
bool GridRowMarkAllowed(const TdmVMUserRoles* Roles, bool WebEdition);

// How one cell is painted.
struct GridCellPaint
{
    enum Kind { Plain, Label, Split, Value };
    Kind kind = Plain;
    QColor text = Qt::black;
    QColor background; // invalid: the grid's own
};

// The popup menu as it opens on a cell.
struct GridPreviewMenu
{
    QString showInfo;
    QString highlight;
    bool highlightChecked = false;
    QString deleteRow;
    QString undeleteRow;
    bool deleteVisible = true;
    QString count;
    QString average;
    QString stdDev;
};

class GridPreviewLogic
{
public:
    // The database (for deletion marks and the cover-crop check) may be
    // nullptr.
    GridPreviewLogic(TVM_CustomData& Matrix, const GridPreviewOptions& Options, TVmLocalDatabaseFile* Database);

    void BeforeShow();
    void FillGridCells();

    int RowCount() const { return FRowCount; }
    int ColumnCount() const;
    int FixedRows() const { return FFixedRows; }
    int LastFarmerRow() const { return iLastFarmerRow; }
    int DataSplitRow() const { return iDataSplitRow; }
    const QString& AveDesc() const { return FsAveDesc; }
    QString CellText(int Row, int Column) const;
    GridCellPaint CellPaint(int Row, int Column) const;

    // The matrix cell of a grid cell; nullptr for title, split and
    // statistics rows.
    const TCustDataRec* GetCellAt(int Row, int Column) const;
    // A row of farm or enterprise data (not a title, split or statistics row).
    bool IsDataRow(int Row) const;

    GridPreviewMenu Menu(int Row, int Column) const;
    QString StatusText(int Row) const;
    QString CellDetails(int Row) const;
    void ToggleHighlight(int Row);
    // Sorts the column (whole rows when the matrix sorts by one column);
    // the caption's sort part afterwards, empty when no column sorts rows.
    QString SortColumn(int Column, bool Ascending);
    // Marks the row deleted (asking first when Ask) in the matrix and the
    // database; False when nothing was done.
    bool DeleteRow(int Row, bool Ask, MessageSink& Messages);
    bool UndeleteRow(int Row);

    bool HighlightsARow() const { return FbHighLightAFarm; }

private:
    QString NumberText(double Value, int DecPts) const;
    const TFarmInfoRec* RowAt(int Row) const;
    QString DetailLines(const TFarmInfoRec& Row, bool WithEnterprise) const;

    TVM_CustomData& FMatrix;
    GridPreviewOptions FOptions;
    TVmLocalDatabaseFile* FDatabase;
    int FFixedRows = 0;
    int FRowCount = 0;
    int iLastFarmerRow = 0;
    int iDataSplitRow = -1;
    bool FbHighLightAFarm = false;
    QString FsAveDesc;
    std::vector<QStringList> FCells; // by grid row
};
