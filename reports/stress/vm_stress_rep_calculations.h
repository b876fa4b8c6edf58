// TVmStressRepCalculations, the calculations of the stress-test reports.  A
// run loads one working record per farm-year (report type 42) or
// borrower-year (46) of the report's selection into the output module's
// cdsFarmerData, computes their derived figures and recomputed ratios,
// averages them into cdsAvgReportResults and fills the report's column
// records in cdsReportData: the average without shocks, one column per
// checked shock, and the combined column.  The preview's detail window asks
// it to recompute every farm for one column and rate each farm's stored and
// recomputed ratio against the scorecard (ReCalcFarmData).
//
//     module.CalculateAll();            // DoCalculations: False when no farm was loaded
//     bool scores = false;
//     calculations.ReCalcFarmData("100", 1702, scores);
#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "reporting/framework/vm_custom_calculations.h"
#include "reports/stress/dm_vm_stress_rep_output.h"
#include "reports/stress/stress_value_rules.h"

class TClientDataSet;
class TField;
class TdmVelmorDbClient;
class MessageSink;

class TVmStressRepCalculations : public TVmCustomCalculations
{
public:
    TVmStressRepCalculations(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput);
    ~TVmStressRepCalculations() override;

    // By the database's current report type: 42 the farms, 46 the
    // borrowers; other types cannot be computed (False).  False also when
    // the selection could not be read or holds no farm.
    bool DoCalculations() override;
    TdmVmStressRepOutput* Output() const;

    bool DoWholeFarmCalculations();
    bool DoC_N_I_Calculations();
    // The local loads (the web edition's service computes the records itself).
    bool WholeFarmCalculations();
    bool C_N_I_Calculations();
    bool WholeFarmCalculationsRemote();
    bool C_N_I_CalculationsRemote();

    // The column records of cdsReportData from the average record.
    void CalcReportColumns();
    // Every working record recomputed for the column sColumn (its
    // ColumnCode as text) with its percent change and scores for the code.
    void ReCalcFarmData(const QString& sColumn, int iFieldCode, bool& ScoreExists);
    // The scorecard rating of a value of a code (a recomputed code counts as
    // its stored ratio): 0 Strong, 1 Caution, 2 Vulnerable, -1 none.
    int LookUpRedGreenValue(int iVariableCode, double dValue);

    // The code's value of the record's current row, shocked by the working factors.
    double GetStressValue(int HistoricCode, TDataSet* Record);
    // Sets the code's field of the record (in edit or insert state).
    void SetStressValue(int HistoricCode, TDataSet* Record, bool ProductionExpense);

    TStressFactors WorkingFactors;
    TStressFactors CombinedFactors;

private:
    bool loadLocal(bool Borrower);
    bool loadRemote(bool Borrower);
    // The net-return selection: whether the run filters by rank, with the
    // working list of ranges.
    bool prepareNetReturnList(bool Borrower);
    bool buildQueries();
    bool openTables(int& MainCount);
    void loadRecords(int MainCount, bool Borrower);
    void finishAverage(int Count);
    void closeTables();
    void setDerivedCodes(StressRecord& Record, bool ProductionExpense);
    void recalcAverageRow();
    void fillReportColumn();
    void recalcFarmerRows(int iFieldCode, bool& ScoreExists);
    void setBaseValue(int Code, StressRecord& Record);
    TdmVelmorDbClient& client() const;
    MessageSink& messages() const;

    std::unique_ptr<TClientDataSet> m_netList;
    bool m_filterByRank = false;
    // The derived codes of cdsFarmerDef in order, the report datasets walked
    // farm by farm, and the source field of each base code of this load.
    std::vector<int> m_derivedCodes;
    std::vector<TClientDataSet*> m_walked;
    QHash<int, TField*> m_sources;
};
