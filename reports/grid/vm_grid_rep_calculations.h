// TVmGridRepCalculations, the calculations of the grid reports (rank
// matrices): they run the selection the output module prepared
// (dm_vm_grid_rep_output.h) and fill its data matrix with one column per
// chosen measure and one row per farm or enterprise, compute the medians,
// sort as the options ask, drop all-zero columns and write the grid's
// one-line description into the database object (CurrentGridDesc).
//
//     module->CalculateAll();   // DoBeforeCalculations defines the selection,
//                               // then DoCalculations builds the grid
//
// Every grid type follows one procedure (main selection, columns, rows,
// side queries for the measures that are not columns of the selection,
// split, medians, sort, drop, description); the types differ in their fixed
// columns, their measure kinds (grid_measure_kinds.h), their side queries
// and their description.  Errors never raise out of DoCalculations: the main
// selection's failure shows the type's message and gives False, a side
// query's failure shows its message and the grid is finished without it.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "reporting/framework/vm_custom_calculations.h"
#include "reports/grid/grid_measure_kinds.h"

class MessageSink;
class TClientDataSet;
class TdmVelmorDbClient;
class TdmVmGridRepOutput;
class TRankRepOpts;
class TVM_CustomData;
struct GridSelectParts;
struct TFarmInfoRec;

// The rows of one query, read by position; an empty field reads as 0.
class GridQueryRows
{
public:
    explicit GridQueryRows(TClientDataSet* DataSet) : m_data(DataSet) { }
    int Count() const;
    double Float(int Row, int Field) const;
    int Integer(int Row, int Field) const;
    QString Text(int Row, int Field) const;
    // A farm id column as its decimal text.
    QString IdText(int Row, int Field) const;

private:
    TClientDataSet* m_data;
};

// A whole-farm row: farm id, farm-year key, then name, address and analyst
// in the three fields after NameField - 1.
TFarmInfoRec ReadGridFarmRow(const GridQueryRows& Rows, int Row, int IdField, int KeyField, int NameField);

class TVmGridRepCalculations : public TVmCustomCalculations
{
public:
    TVmGridRepCalculations(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput);

    bool DoCalculations() override;
    TdmVmGridRepOutput* GridOutput() const;

    // Set when the main selection found no rows, and when the finished grid
    // has no column or no row; cleared at the start of every run.
    bool bNoGridData = false;
    bool bEmptyGrid = false;

private:
    // What a grid type hands to the shared procedure.
    struct GridType
    {
        int fixedColumns = 0;
        QString mainMessage;
        std::function<TFarmInfoRec(const GridQueryRows&, int)> readRow;
    };
    using RowHandler = std::function<void(const GridQueryRows&, int)>;

    bool WholeFarmCalculations();
    // What an enterprise grid (crops, livestock, value added, market
    // channels) hands to the enterprise procedure.
    struct EnterpriseGrid
    {
        GridType type = {};
        // The select parts of one of its side tables.
        std::function<void(const QString& Table, GridSelectParts& Parts)> buildParts = {};
        // Its expense tables' names begin so ("Cp_DirEx", "Cp_OvhEx").
        QString tablePrefix = {};
        // The side queries add the crop's or the livestock's criteria.
        bool addCriteria = false;
        // The side queries after the expenses, if any.
        std::function<void(const EnterpriseGrid&)> moreSideQueries = {};
        std::function<QString()> description = {};
    };

    bool CropCalculations();
    bool LvstCalculations();
    bool VaddCalculations();
    bool MktChCalculations();
    bool ChannelCalculations(bool ValueAdded);
    // The main selection, the direct and overhead expenses, the grid's own
    // side queries and the steps that finish the grid.
    bool EnterpriseGridCalculations(const EnterpriseGrid& Grid);
    // The parts of one side query of an enterprise grid, kept in the output
    // module's Parts.
    GridSelectParts& EnterpriseSideParts(const EnterpriseGrid& Grid, const QString& Table);
    void RunFeedQuery(const EnterpriseGrid& Grid);
    void RunOtherItemQuery(const EnterpriseGrid& Grid);
    QString CropGridDescription() const;
    QString LvstGridDescription() const;
    bool CropPriceCalculations();
    bool FeedFedCalculations();

    // Steps 1 to 6 up to the side queries: False after an error (shown);
    // True with bNoGridData when the selection was empty.
    bool BuildFromMainSelection(const QString& Sql, const GridType& Type, int& SortColumn);
    // Adds one column per measure; the position of the sort measure.
    bool AddMeasureColumns(bool OrganicFromMeasure, bool DivideFromMeasure, bool FindSortColumn, int& SortColumn);
    // Runs a side query; each row goes to Handler.  A failure shows Message.
    void RunSideQuery(const QString& Sql, const QString& Message, const RowHandler& Handler);
    // Direct and overhead expense side queries of an enterprise grid.
    void RunEnterpriseExpenseQueries(const EnterpriseGrid& Grid);
    // Steps 7 to 13: split, medians, sort, drop, description, empty flag.
    void FinishGrid(int SortColumn, const QString& Description);
    QString SortText() const;
    // Opens the query into cdsGeneric; False with the reason on failure.
    bool OpenQuery(const QString& Sql, QString& Error);
    bool HasMeasureOfKind(GridMeasureKind Kind) const;

    TdmVelmorDbClient& Client() const;
    TRankRepOpts& Rank() const;
    TVM_CustomData& Matrix() const;
    MessageSink& Messages() const;
    int ReportType() const;
};
