// The texts of the benchmark reports: messages (shown through the
// translator), report labels, option lines and the thermometer chart's
// captions (printed as they stand).
#pragma once

#include <QString>

// ---- messages (translated) ----
inline const QString kBenchNotEnoughData = QStringLiteral("There was not enough data for the options you selected.");
inline const QString kBenchBalanceSheetNotBuilt =
    QStringLiteral("Fix the procedure BSCalculations in VmBenchRepCalculations");
// A query of the run that the database refused (our own text: the old run
// reported such failures as missing data).
inline const QString kBenchQueryFailed = QStringLiteral("The benchmark data could not be read:\n%1");

// ---- option descriptions beside the title ----
inline const QString kBenchFiltered = QStringLiteral("; Filtered");
inline const QString kBenchAllTenures = QStringLiteral("All Tenures");
inline const QString kBenchAllShared = QStringLiteral("All Shared");
inline const QString kBenchShared = QStringLiteral("Shared");
inline const QString kBenchSpecialSorts = QStringLiteral("Special Sorts");
inline const QString kBenchDivCode = QStringLiteral("Div Code ");
// Rows the calculations could not read (our own warning).
inline const QString kBenchRowsSkipped = QStringLiteral("%1 rows with unreadable values were left out.");

// ---- report names ----
inline const QString kBenchReportType = QStringLiteral("Benchmark Report");
inline const QString kBenchRepairs = QStringLiteral("Repairs");
inline const QString kBenchYieldPerAcre = QStringLiteral("Yield per acre");
inline const QString kBenchLoadDirectExpenses = QStringLiteral("LoadDirectExpenseVars");
inline const QString kBenchLoadOverheadExpenses = QStringLiteral("LoadOverheadExpenseVars");

// ---- thermometer chart (printed as they stand) ----
inline const QString kThermoGroup = QStringLiteral("Group");
inline const QString kThermoAverage = QStringLiteral("Average");
inline const QString kThermoMedian = QStringLiteral("Median");
inline const QString kThermoCount = QStringLiteral("Count");
inline const QString kThermoMy = QStringLiteral("My");
inline const QString kThermoFarm = QStringLiteral("Farm");
inline const QString kThermoClient = QStringLiteral("Client");
inline const QString kThermoVelmor = QStringLiteral("Velmor");
inline const QString kThermoFarmId = QStringLiteral("Farm ID: ");
inline const QString kThermoPreparedBy = QStringLiteral("Prepared by: ");
inline const QString kThermoWebClient = QStringLiteral("-Client: ");
inline const QString kThermoDeskFarm = QStringLiteral("   Farm: ");
inline const QString kThermoNotAvailable = QStringLiteral("n/a");
// The rights holder named in the ownership notice.
inline const QString kThermoRightsHolder = QStringLiteral("ORSEL Software");
inline const QString kThermoRightsHolderFull = QStringLiteral("ORSEL Software Corporation");

// ---- option lines of the chart's selections (printed as they stand) ----
inline const QString kBenchReportSelections = QStringLiteral("Report Selections:");
inline const QString kBenchFarmsCaption = QStringLiteral("Benchmark Report, %1 Farms");
inline const QString kBenchEnterprisesCaption = QStringLiteral("Benchmark Report, %1 Enterprises");
inline const QString kBenchIncludingSorts = QStringLiteral("     Including special sort items:");
inline const QString kBenchExcludingSorts = QStringLiteral("     Excluding special sort items:");
inline const QString kBenchProfitMeasureOverhead = QStringLiteral("     Profitibility Measure:  Return to Overhead");
inline const QString kBenchProfitMeasureNet = QStringLiteral("     Profitibility Measure:  Net return");
inline const QString kBenchProfitMeasureCost = QStringLiteral("     Profitibility Measure:  Cost of Production");
