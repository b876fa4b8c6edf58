// The rules of the benchmark option screens, without a display: which
// report definitions the "Benchmark Reports" section lists and with which
// type text, whether a database can run a report type, the one "LAST - "
// option set of each kind (loaded, made with its defaults, saved), the farms
// or enterprises the "Display Details" page offers to highlight, and how the
// page's choice is written into the rank options.
//
//     for (const BenchSectionRow& row : BenchSectionRows(setup.cdsAllHDBReports, thisIsVelmor)) list << row;
//     if (const QString refusal = BenchOpenRefusal(type, client); !refusal.isEmpty()) refuse(refusal);
//     LoadBenchReportOptions(database, type, BenchDefaults::OptionWindow);   // the controller's LoadData
//     SaveBenchReportOptions(database);                                     // its InternalSaveData
#pragma once

#include <QString>
#include <vector>

#include "core/vm_decl.h"

class TDataSet;
class TdmVelmorDbClient;
class TRankRepOpts;
class TVmLocalDatabaseFile;
struct BenchControlOptions;

// The id of the section's "Multiple Reports" row and the report type it
// opens with.
inline const QString kMultipleBenchReportsId = QStringLiteral("{61AD4C69-4DAA-447B-8527-AA70D0F1448D}");
inline constexpr int kMultipleBenchReportType = 28;

struct BenchSectionRow
{
    QString Description;
    QString UniqueID;
    QString TypeText;
};

// The type text of a definition row; empty: the row is not listed.
QString BenchTypeText(int ReportType, bool UseInVelmor, bool UseInQvn, bool ThisIsVelmor);
// The active definitions by report type and display order, then (Velmor
// edition) the "Multiple Reports" row.
std::vector<BenchSectionRow> BenchSectionRows(TDataSet* AllReports, bool ThisIsVelmor);
// Whether the section's Open is offered: an active benchmark definition.
bool BenchSectionHasReports(TDataSet* AllReports);
// 28 for the "Multiple Reports" id, else the definition's type (0 unknown).
int BenchReportTypeOf(TDataSet* AllReports, const QString& UniqueID);
// Why the database cannot run the type; empty when it can.
QString BenchOpenRefusal(int ReportType, const TdmVelmorDbClient& Client);

// The description of the kind's one option set; empty for other types.
QString BenchOptionSetDescription(int ReportType);

// Whose defaults apply when no option set is stored: the option window's
// (the first crop or livestock enterprise present is chosen) or the
// multiple-report batch's (no enterprise, years in ascending order).
enum class BenchDefaults { OptionWindow, Batch };
void ResetBenchReportOptions(TVmLocalDatabaseFile& Database, int ReportType, BenchDefaults Defaults);
// Names the kind's set on both option objects and loads it (or makes its
// defaults), then ticks the run-time option datasets.  True when a stored
// set was found.
bool LoadBenchReportOptions(TVmLocalDatabaseFile& Database, int ReportType, BenchDefaults Defaults);
// Takes the run-time choices back and stores both option records; the
// benchmark covers one year.
void SaveBenchReportOptions(TVmLocalDatabaseFile& Database);

// ---- the "Display Details" page
struct BenchHighlightItem
{
    TFarmToLightRec farm;
    QString text;
};
// The candidates of the ranking client's highlight query (cdsGeneric) for
// the report type.
std::vector<BenchHighlightItem> BenchHighlightItems(int ReportType, TDataSet* Rows, const BenchControlOptions& Options);

struct BenchDisplayChoice
{
    bool highlightOne = false;
    const TFarmToLightRec* farm = nullptr; // the selected entry, with highlightOne
    bool dropZeroColumns = true;
    bool showAllExpenses = false;
};
void StoreBenchDisplayChoice(const BenchDisplayChoice& Choice, int ReportType, TRankRepOpts& Rank);
