// The texts of the summary reports: warnings of the calculations, the print
// table's headings, the page texts, the selections block and the option
// pages, section and review.  Texts marked "translated" pass through
// LdTranslate where they are shown; report page texts stand as they are.
#pragma once

#include <QString>

namespace summary {

// ---- Warnings of a run (translated; shown with the report's warnings)
inline const QString kNoTableHandle = QStringLiteral("Ubable to get a handle for table ");
// Given when the tables of a run differ in length, as with a farm-year that has a general row but
// no profitability row. No farm is counted then and no column is printed.
inline const QString kRecordCountMismatch =
    QStringLiteral("Record Count Mis-match in VmSUmmCalculationsU.WholeFarmCalculations.");
inline const QString kUnbuiltListRow =
    QStringLiteral("Fix where we build %s in routine DefineHDBReportResultsDataSet found in dmVmSummRepOutputU");
// The first %s takes the farm-year and the second the table; the order matters because both are
// plain text.
inline const QString kFarmYearMissing =
    QStringLiteral("Farm-year %s has no row in table %s; its values there count as 0.");
inline const QString kRemoteReportFailed = QStringLiteral("The summary report could not be computed: %s");

// ---- Column rows and print table
inline const QString kAverageData = QStringLiteral("Average Data");
// First heading line of the average column; kAllFarms is the second. A year's column shows its
// year on the second line, so the two kinds line up.
inline const QString kAvgOf = QStringLiteral("Avg. Of");
inline const QString kAllFarms = QStringLiteral("All Farms");
// This and the next three texts correspond to the DataSourceValue codes: Multiple is -2, Sorvik 0,
// Sch F 1 and Unknown -1. The print table holds the codes, so text and code must be changed
// together.
inline const QString kMultiple = QStringLiteral("Multiple");
inline const QString kSorvik = QStringLiteral("Sorvik");
inline const QString kSchF = QStringLiteral("Sch F");
inline const QString kUnknown = QStringLiteral("Unknown");
// The label of a Schedule F income line: "Sch F " and its code.
inline const QString kSchFLine = QStringLiteral("Sch F %d");

// ---- Page texts
inline const QString kSummaryReportType = QStringLiteral("Summary Report");
// The title goes in at %s: "Income" gives "Income (continued)".
inline const QString kContinuedTitle = QStringLiteral("%s (continued)");
inline const QString kNotEnoughData = QStringLiteral("Not enough data for report");
// Label of the farm count row, which comes first in the print table.
inline const QString kNumberOfFarms = QStringLiteral("Number of Farms");
inline const QString kReportSelections = QStringLiteral("Report Selections:");

// ---- Selections block
inline const QString kSelYear = QStringLiteral("     Year:");
// Ends in two blanks, unlike the other captions here, so a value put straight behind it stays
// apart from the colon.
inline const QString kSelAssetValuation = QStringLiteral("     Asset Valuation:  ");
inline const QString kSelMarket = QStringLiteral("Maket");
inline const QString kSelCost = QStringLiteral("Cost");
inline const QString kSelBusinessType = QStringLiteral("     Business Type:");
inline const QString kSelNetSales = QStringLiteral("     Net Sales:");
inline const QString kSelProfitability = QStringLiteral("     Profitability:");
inline const QString kSelTotalAssets = QStringLiteral("     Total Assets:");
inline const QString kSelDebtToEquity = QStringLiteral("     Debt to Equity Ratio:");
inline const QString kSelBranches = QStringLiteral("     Branches:");
inline const QString kSelYears = QStringLiteral("     Years:");
inline const QString kSelFarmType = QStringLiteral("     Farm Type:");
inline const QString kSelGrossFarmIncome = QStringLiteral("     Gross Farm Income:");
inline const QString kSelNetFarmIncome = QStringLiteral("     Net Farm Income:");
inline const QString kSelTotalFarmAssets = QStringLiteral("     Total Farm Assets:");
// A different ratio from the Debt to Equity caption above. With debt of 40, assets of 100 and so
// an equity of 60, this one is 0.40 and the other 0.67.
inline const QString kSelDebtToAsset = QStringLiteral("     Debt to Asset Ratio:");

} // namespace summary

namespace summary {

// ---- Option sets, section and option window
inline const QString kFarmSavedSet = QStringLiteral("LAST - FARM SUMMARY REPORTS");
// Both set names serve as the description under which options are loaded and stored, not just as
// display text. With another wording, sets saved under the old one would not be found and the
// defaults would be used.
inline const QString kCnISavedSet = QStringLiteral("LAST - CnI SUMMARY REPORTS");
inline const QString kSectionTitle = QStringLiteral("Reports|Summary Reports");
inline const QString kSectionDescription = QStringLiteral("Reports");
// The group names are translated when the section's rows are added, so they stay in English here.
inline const QString kAgricultureGroup = QStringLiteral("Agriculture");
inline const QString kCommercialGroup = QStringLiteral("Commercial");
inline const QString kHostCaption = QStringLiteral("Summary Report:");
// Returns active definitions of every report type; SummSectionRows drops those that are neither 2
// nor 10. The sorting keeps each type together, and the section list relies on it because the rows
// are not sorted again.
inline const QString kSectionListQuery =
    QStringLiteral("Select * from HDBReportMain where active <> 0 and UseInQvn <> 0 order by reporttype, displayorder");
// Translated, in an information box.
inline const QString kNeedAgData =
    QStringLiteral("You need clients with Agricultural data to run this type of report.");
inline const QString kNeedCnIData = QStringLiteral("You need clients with Commercial data to run this type of report.");
// Serves two cases: a report type that is not a summary type, and a database without a client to
// ask.
inline const QString kCannotRun = QStringLiteral("Unable to run this report.");

// ---- Guide pages (translated)
inline const QString kPageDataSource = QStringLiteral("Data Source");
inline const QString kPageReportColumns = QStringLiteral("Report Columns");
inline const QString kPageClientCriteria = QStringLiteral("Client Criteria");
inline const QString kPageLocation = QStringLiteral("Location");
// The guide ends with this page for every report kind and edition.
inline const QString kPageReview = QStringLiteral("Review Selections");

// ---- Review page
inline const QString kRevReports = QStringLiteral("Report(s)");
inline const QString kRevLocation = QStringLiteral("Location");
inline const QString kRevFarmIdRestriction = QStringLiteral("Farm ID Restriction");
// The leading blanks and the one after the equals sign are part of the line, since the number is
// appended directly: "     Minimum ID = 120".
inline const QString kRevMinimumId = QStringLiteral("     Minimum ID = ");
inline const QString kRevMaximumId = QStringLiteral("     Maximum ID = ");
inline const QString kRevReportColumns = QStringLiteral("Report Columns");
// Exactly one of this and the next text appears in a review, chosen by bShowAverageCol.
inline const QString kRevWithAverage = QStringLiteral("     Including an Average Column");
inline const QString kRevNoAverage = QStringLiteral("     No Average Column");
inline const QString kRevCharacteristics = QStringLiteral("Report Characteristics");
// The criteria titles carry their own indent of five blanks, while the rows below them get ten
// from the caller. Changing one without the other would flatten the outline.
inline const QString kRevYears = QStringLiteral("     Years");
inline const QString kRevFarmType = QStringLiteral("     Farm Type");
// Shown only in the Velmor edition, although the criteria around it appear in both.
inline const QString kRevCropAcres = QStringLiteral("     Total Crop Acres");
inline const QString kRevGrossIncome = QStringLiteral("     Gross Farm Income");
inline const QString kRevProfitability = QStringLiteral("     Profitability");
inline const QString kRevFarmAssets = QStringLiteral("     Total Farm Assets");
inline const QString kRevDebtToAsset = QStringLiteral("     D to A Ratio");
// This title and those after it, down to the summary group, belong to criteria that only the
// Velmor edition reviews.
inline const QString kRevOperatorAge = QStringLiteral("     Age Of Operator");
inline const QString kRevYearsFarming = QStringLiteral("     Years Farming");
inline const QString kRevBusinessType = QStringLiteral("     Business Type");
// This title and the next head two readings of one list, by its include ticks and by its exclude
// ticks.
inline const QString kRevIncludeSorts = QStringLiteral("     Including farms with the following special sort items");
inline const QString kRevExcludeSorts = QStringLiteral("     Excluding farms with the following special sort items");
inline const QString kRevSummaryGroup = QStringLiteral("     Summary Group");

} // namespace summary

namespace summary {

// ---- Option pages (translated)
inline const QString kIncludeAverageColumn = QStringLiteral("Include Average Column");
inline const QString kColSelectOne = QStringLiteral("Select One");
inline const QString kColColumnName = QStringLiteral("Column Name");
inline const QString kColInclude = QStringLiteral("Include");
inline const QString kColStateCounty = QStringLiteral("State, County");
inline const QString kSelectCounties = QStringLiteral("Select Counties To Include");
// In the options an ID of 0 stands for no limit, for the minimum and the maximum alike: the
// defaults set 0 and the review page leaves it out.
inline const QString kMinimumFarmId = QStringLiteral("Minimum Farm ID");
inline const QString kMaximumFarmId = QStringLiteral("Maximum Farm ID");

} // namespace summary
