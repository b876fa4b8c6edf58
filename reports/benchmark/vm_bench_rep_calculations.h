// TVmBenchRepCalculations, the calculations of a benchmark (thermometer)
// report: for every measure of the current options' measure list it places
// the selected farms, crop enterprises or livestock enterprises in deciles
// and fills one thermometer line of the output module (group value and
// count, deciles with their bounds, the highlighted farm's value and
// decile).  The report module makes it with the open database and the
// benchmark output module, prepares the output (DefineGridResultsDataSet)
// and calls DoCalculations.
//
// A run answers False, after telling the user, when the selection holds too
// few farms ("not enough data") or a query of the run failed (the
// database's error is shown); during the multiple-benchmark batch the
// "not enough data" message is left out.  Rows whose values cannot be read
// are left out and counted (SkippedRows, and a warning of the output).
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/vm_decl.h"
#include "reporting/framework/vm_custom_calculations.h"

class TClientDataSet;
class TdmLdSetFileClient;
class TdmVelmorDbClient;
class TdmVmBenchRepOutput;
class ThermoPipeline;
class BenchRunViews;
struct BenchEnterpriseKind;
struct BenchEnterpriseQuery;

class TVmBenchRepCalculations : public TVmCustomCalculations
{
public:
    TVmBenchRepCalculations(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput);
    ~TVmBenchRepCalculations() override;

    bool DoCalculations() override;
    void GetMarbelCompareFarmData() override { }

    // The output module as the benchmark's; raises Exception for another kind.
    TdmVmBenchRepOutput& BenchOutput() const;
    // Rows of the last run left out because a value could not be read.
    int SkippedRows() const { return m_skippedRows; }
    // The error of the query that stopped the last run; empty otherwise.
    const QString& LastError() const { return m_error; }

    // The measure statements of the whole farm (exposed for tests and the
    // benchmark program): the web edition's left join of the farm selection
    // with the measure tables, and the local join of the farm view with them.
    static QString WholeFarmRemoteSql(const QString& farmSelect, const TThermoVarList& measures);
    static QString WholeFarmLocalSql(const QString& view, const TThermoVarList& measures);
    // Whether the whole farm benchmarks this measure (the others keep an
    // empty line).
    static bool WholeFarmProcesses(const TThermoVarRec& measure);
    // The livestock report's title: the enterprise's name (the names of the
    // grouped codes, "Other Livestock" for 3520) with the contract side.
    static QString LivestockReportTitle(TdmLdSetFileClient* setup, int code, int contractCode);

private:
    // The state of one run.
    struct Run;

    bool BSCalculations();
    bool WholeFarmCalculations(bool remote);
    // The crop and livestock benchmarks: one enterprise run over what the
    // kind sets (views, phases, the reading of a phase's rows).
    bool CropCalculations();
    bool LvstCalculations();
    bool EnterpriseCalculations(const BenchEnterpriseKind& kind);
    // The run's views (the enterprise view first) and, for a filtered run,
    // their joins with the summed view and the net groups turned into net
    // values; the data views to read in dataViews.  Empty when the run goes
    // on, else what the run answers.
    std::optional<bool> MakeEnterpriseViews(const BenchEnterpriseKind& kind, const BenchEnterpriseQuery& query,
                                            BenchRunViews& views, TClientDataSet* netGroups, TClientDataSet* sizeGroups,
                                            bool reverse, QStringList& dataViews);
    struct EnterpriseReading;
    // The phases after the enterprises; False after a failed statement.
    bool ReadEnterprisePhases(const EnterpriseReading& reading, const QStringList& dataViews);
    // The measures of one phase over the rows in cdsGeneric: every measure
    // of the phase, or only measure measureIndex (>= 0).
    void ReadEnterpriseMeasures(const EnterpriseReading& reading, int phase, int measureIndex);
    // Without "show all expenses" at most 23 expense lines stay, the ones
    // with the fewest enterprises going first.
    void LimitCropExpenseLines();
    QString CropOptionText() const;
    void DeleteEmptyOtherOutputLines();
    QString LvstOptionText() const;
    // Reads every processed measure from the rows in cdsGeneric.
    void ReadWholeFarmMeasures(ThermoPipeline& pipeline, const TThermoVarList& measures, TClientDataSet* groups);

    TdmVelmorDbClient& Client() const;
    // The kinds' end: the done flag when the run reached its end, else
    // done AND not-enough-data.
    bool KindResult(bool reachedEnd) const;
    // Opens the statement into the client's cdsGeneric; False (with the
    // error kept) when it failed, or (not-enough-data) when it gave no row.
    bool OpenRows(const QString& sql, bool& empty);
    // The net-return groups the user checked in Groups (first row "All"), as
    // a private copy; nullptr when "All" is checked (no filter).
    std::unique_ptr<TClientDataSet> CheckedGroups(TClientDataSet* Groups, bool& reverse) const;
    // The percentiles of the copied groups turned into values of the net
    // column of the ranking statement; False when it found no row.
    bool ConvertNetGroups(const QString& rankingSql, const QString& column, TClientDataSet* groups);
    void NoteSkippedRows();
    void ApplyWholeFarmRatios();
    QString WholeFarmOptionText() const;

    bool m_done = false;
    bool m_notEnoughData = true;
    int m_skippedRows = 0;
    QString m_error;
};
