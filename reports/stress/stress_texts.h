// The user-visible texts of the stress-test reports: column headings, the
// printed table's titles and selections block, the options window, the
// section list and the preview windows.  Those marked "translated" pass
// through LdTranslate where they are shown; report page texts stand as they
// are.
#pragma once

#include <QString>

// ---- Column headings (report page texts)
inline const QString kHeadingAverage = QStringLiteral("Average");
inline const QString kHeadingDecrease = QStringLiteral("% Decrease");
inline const QString kHeadingIncrease = QStringLiteral("% Increase");
inline const QString kHeadingCombineMark = QStringLiteral(" *");
inline const QString kHeadingCombined1 = QStringLiteral("* Combined");
inline const QString kHeadingCombined2 = QStringLiteral("Changes");

// ---- The printed table
inline const QString kStressReportType = QStringLiteral("Stress Report");
inline const QString kContinuedTitle = QStringLiteral("%s (continued)");
inline const QString kReportSelections = QStringLiteral("Report Selections:");
inline const QString kSelYears = QStringLiteral("     Years:");
inline const QString kSelBusinessType = QStringLiteral("     Business Type:");
inline const QString kSelFarmType = QStringLiteral("     Farm Type:");
inline const QString kSelNetSales = QStringLiteral("     Net Sales:");
inline const QString kSelGrossFarmIncome = QStringLiteral("     Gross Farm Income:");
inline const QString kSelProfitability = QStringLiteral("     Profitability:");
inline const QString kSelTotalAssets = QStringLiteral("     Total Assets:");
inline const QString kSelDebtToEquity = QStringLiteral("     Debt to Equity Ratio:");
inline const QString kSelDebtToAsset = QStringLiteral("     Debt to Asset Ratio:");

// ---- Calculation messages (translated)
// Report kinds listed in the setup data that have no calculation here.
inline const QString kReportTypeNotAvailable = QStringLiteral("This report type is not available.");
inline const QString kNoTableHandle = QStringLiteral("Unable to get a handle for table ");
inline const QString kFarmCountMismatch =
    QStringLiteral("The selected farm tables do not hold the same farms; the report cannot be computed.");
inline const QString kUnableToSetValue = QStringLiteral("Unable to set the value for item ");
// A report row the report-variable catalogue cannot give a field (a warning).
inline const QString kRowNotAvailable = QStringLiteral("The report row %d (%s) cannot be shown in a stress report.");
