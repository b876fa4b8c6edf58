// TVmSummRepCalculations, the calculations of the summary reports: for each
// report column the sums of the report's data fields over the farms that
// fall into that column, the same sums over all selected farms, the formula
// rows, the averages, and the two print tables the segment writes.  It works
// on the output module the report module has just defined
// (TdmVmSummRepOutput::DefineHDBReportResultsDataSet):
//
//     TVmSummRepCalculations calculations(&database, output.get());
//     if (calculations.DoCalculations() && output->iFinalReportColCount > 0)
//         ... output->cdsFinalReportResults holds one row per printed row ...
//
// Each table's farm-years are matched to the main table's by their key, so
// tables that list them in another order still add up per farm.  What goes
// wrong on the way (a table without dataset, tables of different lengths)
// stops the counting and is noted in the output module's warnings; the
// report then prints "Not enough data for report".  The web edition asks
// the remote service for the per-column sums and does the rest here.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "reporting/framework/vm_custom_calculations.h"
#include "reports/summary/dm_vm_summ_rep_output.h"

class TField;
class VmStressFmRepExprHelper;

class TVmSummRepCalculations : public TVmCustomCalculations
{
public:
    TVmSummRepCalculations(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput);
    ~TVmSummRepCalculations() override;

    // Empties the result tables, then for report types 2 and 10 runs the
    // whole computation; False for any other report type.
    bool DoCalculations() override;
    // True once the run reached its end, also when it stopped counting.
    bool WholeFarmCalculations();
    // The report dataset of the section, opened on Sql: its row count; -1
    // when the client has no dataset for the section, 0 when the query fails
    // (both noted in the warnings).
    int OpenReportTable(int SectionNumber, const QString& Sql);
    void CloseReportTable(int SectionNumber);

    TdmVmSummRepOutput* Output() const override;

private:
    struct Run;
    struct DefInfo;
    class ColumnRows;
    void selectNetIncomeGroups(Run& run);
    void selectSortByItems(Run& run);
    void buildQueries(Run& run);
    bool openTables(Run& run);
    void farmPass(Run& run);
    void listPass(Run& run);
    int columnOf(Run& run, int position, TDataSet* row);
    void editColumnRows(Run& run, int column, const QString& field, const std::function<void(TField*)>& change);
    void addToColumns(Run& run, int column, const QString& field, double value);
    void storeText(Run& run, int column, const QString& field, const QString& text);
    bool fetchRemoteSums(Run& run);
    void formulaPasses();
    void averages();
    void countColumns(Run& run);
    void buildPrintTables();

    std::unique_ptr<VmStressFmRepExprHelper> FmExprHelper;
};
