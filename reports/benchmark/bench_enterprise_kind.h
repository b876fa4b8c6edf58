// What a crop or a livestock benchmark gives the one enterprise run of
// TVmBenchRepCalculations (EnterpriseCalculations): its views, its measure
// phases and how a phase's rows are read.  Everything else of the run (the
// groups, the summed and joined views of a filtered run, the enterprise
// reading, the minimum-farms rule, the flags) is the same for both.
//
// Phase 0 is no phase (a measure the kind does not benchmark), phase 1 the
// enterprise measures, read one column each after the nine lead columns
// (statecounty, farm id, year, farm-year, enterprise, organization,
// duplicate count, divisor, cost-of-production divisor); the kind numbers
// its other phases as it likes.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/vm_decl.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/report_query_builder.h"

class TClientDataSet;
struct HighlightedFarmValue;
struct TFarmInfoRec;

inline constexpr int kBenchEnterprisePhase = 1;
inline constexpr int kBenchEnterpriseLeadColumns = 9;

// What the kind's statements are built from.
struct BenchEnterpriseQuery
{
    SqlDialect dialect;
    ReportQuerySource source;
    TReportControlData control;
    // The enterprise measures' columns, each after a comma.
    QString columns;
};

// One view of the run and, for a filtered run, the name of its join with
// the summed view (both without the run's suffix).
struct BenchEnterpriseView
{
    QString base;
    QString data;
    QString sql;
};

// A phase after the enterprises: its measures read from one of the data
// views, the whole view at once or one statement per measure.
struct BenchEnterprisePhase
{
    int phase;
    // Index into the kind's views.
    int view;
    // The statement of one measure over the data view; empty: the phase
    // reads the whole view once, and a view without rows leaves its
    // measures' lines as they are.
    std::function<QString(const TThermoVarRec& measure, const QString& view, bool filtered)> measureSql = {};
};

struct BenchEnterpriseKind
{
    int reportType = 0;
    std::function<int(const TThermoVarRec&)> phaseOf = {};
    // The lines' codes (the historic code when not given) ...
    std::function<int(const TThermoVarRec&)> lineCode = {};
    // ... and the code of a measure's matrix column in a phase (the
    // historic code when not given).
    std::function<int(const TThermoVarRec&, int phase)> columnCode = {};
    // The net-return and size group lists of the kind's options.
    TClientDataSet* netList = nullptr;
    TClientDataSet* sizeList = nullptr;
    // Without an enterprise measure there is nothing to rank (no query
    // error): the run ends there.
    bool needsEnterpriseMeasure = false;
    // The enterprise view first, then the views of the later phases.
    std::function<std::vector<BenchEnterpriseView>(const BenchEnterpriseQuery&)> views = {};
    // The summed view of a filtered run: size and overall net per
    // enterprise; net is the checked net groups or the kind's list.
    std::function<QString(const BenchEnterpriseQuery&, TClientDataSet* net, TClientDataSet* size)> summedSql = {};
    // The size column of the summed view and whether the join brackets its
    // keys.
    QString summedSizeColumn = {};
    bool bracketJoinKeys = false;
    std::vector<BenchEnterprisePhase> phases = {};
    // The value columns of a measure of a later phase in the current rows
    // (lead: the columns of a filtered run in front); a negative column is
    // passed over.
    std::function<std::vector<int>(const TThermoVarRec&, int phase, const TClientDataSet* rows, int lead)>
        valueColumns = {};
    // A row without a value is left out; otherwise it counts as 0.
    bool skipsRowsWithoutValue = false;
    // Whether the phase's rows with the value 0 are left out.
    std::function<bool(const TThermoVarRec&, int phase)> leavesOutZero = {};
    // Adds the highlighted enterprise's nonzero value.
    std::function<void(HighlightedFarmValue&, const TThermoVarRec&, int phase, double value, const TFarmInfoRec&)>
        addFarmValue = {};
    // The phase whose lines keep their measure's total (none: -1).
    int totalPhase = -1;
    // The lines' last change after the minimum-farms rule.
    std::function<void()> finishLines = {};
    std::function<QString()> optionText = {};
};
