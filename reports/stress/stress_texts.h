// The user-visible texts of the stress-test reports: column headings, the
// printed table's titles and selections block, the options window, the
// section list and the preview windows.  Those marked "translated" pass
// through LdTranslate where they are shown; report page texts stand as they
// are.
#pragma once

#include <QString>

// ---- Column headings (report page texts)
inline const QString kHeadingAverage = QStringLiteral("Average");
// The percent sign is plain text here. Pass this heading and the next to Format as arguments, not
// as the pattern.
inline const QString kHeadingDecrease = QStringLiteral("% Decrease");
inline const QString kHeadingIncrease = QStringLiteral("% Increase");
// The leading blank keeps the mark apart from the text before it; the star matches the one that
// opens kHeadingCombined1.
inline const QString kHeadingCombineMark = QStringLiteral(" *");
// Read together with the next text as "* Combined Changes"; change the two as a pair.
inline const QString kHeadingCombined1 = QStringLiteral("* Combined");
inline const QString kHeadingCombined2 = QStringLiteral("Changes");

// ---- The printed table
inline const QString kStressReportType = QStringLiteral("Stress Report");
// Takes one text: "Stress Report" gives "Stress Report (continued)". Format needs the placeholder,
// so a new wording must keep it.
inline const QString kContinuedTitle = QStringLiteral("%s (continued)");
inline const QString kReportSelections = QStringLiteral("Report Selections:");
// The five leading blanks are the indent and belong to the text. These labels end in a colon,
// unlike the review page's titles of the same names.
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
// Ends in a blank so that a table name can follow directly.
inline const QString kNoTableHandle = QStringLiteral("Unable to get a handle for table ");
inline const QString kFarmCountMismatch =
    QStringLiteral("The selected farm tables do not hold the same farms; the report cannot be computed.");
// Ends in a blank for the same reason, with the item following.
inline const QString kUnableToSetValue = QStringLiteral("Unable to set the value for item ");
// A report row the report-variable catalogue cannot give a field (a warning).
inline const QString kRowNotAvailable = QStringLiteral("The report row %d (%s) cannot be shown in a stress report.");

// ---- Options window (translated)
inline const QString kSavedFarmStressSet = QStringLiteral("LAST - FARM STRESS REPORT");
// With the farm name above, this identifies a saved option set. StressSavedSetName returns it
// untranslated and it goes into sReportDesc, so a reworded text would name a different set.
inline const QString kSavedCnIStressSet = QStringLiteral("LAST - CnI STRESS REPORT");
inline const QString kStressCaption = QStringLiteral("Stress Testing Report:");
// The guide category under which the options window places its pages.
inline const QString kGuideCategory = QStringLiteral("Report Options");
inline const QString kGuideDataSource = QStringLiteral("Data Source");
inline const QString kGuideShockSelection = QStringLiteral("Shock Selection");
inline const QString kGuideClientCriteria = QStringLiteral("Client Criteria");
inline const QString kGuideReviewSelections = QStringLiteral("Review Selections");
inline const QString kShockColumn = QStringLiteral("Column");
inline const QString kShockDisplay = QStringLiteral("Display");
inline const QString kShockPercentChange = QStringLiteral("% Change");
inline const QString kShockCombine = QStringLiteral("Combine");
inline const QString kPrintPreview = QStringLiteral("Print Preview");
inline const QString kLivePreview = QStringLiteral("Live Preview");
// The tool tip of the button labelled with kLivePreview.
inline const QString kLivePreviewHint = QStringLiteral("Preview Grid");

// ---- Review page (translated)
inline const QString kReviewReportCriteria = QStringLiteral("     Report Criteria");
// Goes to AddCheckedItemsToLines as the title of the years block.
inline const QString kReviewYears = QStringLiteral("     Years");
// Business type, net sales and debt to equity are the borrower titles; farm type, gross farm
// income and debt to asset take their places in farm reports.
inline const QString kReviewBusinessType = QStringLiteral("     Business Type");
inline const QString kReviewFarmType = QStringLiteral("     Farm Type");
inline const QString kReviewNetSales = QStringLiteral("     Net Sales");
inline const QString kReviewGrossFarmIncome = QStringLiteral("     Gross Farm Income");
inline const QString kReviewProfitability = QStringLiteral("     Profitabiity");
// Used for both kinds of report, borrowers included.
inline const QString kReviewTotalFarmAssets = QStringLiteral("     Total Farm Assets");
inline const QString kReviewDebtToEquity = QStringLiteral("     Debt to Equity Ratio");
inline const QString kReviewDebtToAsset = QStringLiteral("     Debt to Asset Ratio");

// ---- Section list (translated)
inline const QString kSectionTitle = QStringLiteral("Reports|Stress Reports");
inline const QString kSectionDescription = QStringLiteral("Reports");
// The three kind names fill the last column of the section list. StressSectionRows picks one from
// the report type.
inline const QString kKindAgBalanceSheet = QStringLiteral("Ag Balance Sheet");
inline const QString kKindAgriculture = QStringLiteral("Agriculture");
inline const QString kKindCommercial = QStringLiteral("Commercial");
// Covers three cases: a missing database client, a report type that is not a stress type, and an
// ag balance sheet report on a database without that data.
inline const QString kStressUnableToRun = QStringLiteral("Unable to run this report.");
// Shown when the database has neither analysis nor cash flow data; one of them is enough to avoid
// it.
inline const QString kStressNeedAgriculturalData =
    QStringLiteral("You need clients with Agricultural data to run this type of report.");
inline const QString kStressNeedCommercialData =
    QStringLiteral("You need clients with Commercial data to run this type of report.");

// ---- Preview and detail windows (translated)
inline const QString kPreviewTitle = QStringLiteral("Stress");
inline const QString kDetailCaption = QStringLiteral("Detail:");
inline const QString kDetailPrint = QStringLiteral("Print");
inline const QString kDetailClient = QStringLiteral("Client");
// The original and adjusted headings are used for a shocked column, where both values stand side
// by side.
inline const QString kDetailOriginalValue = QStringLiteral("Original Value");
inline const QString kDetailOriginalScore = QStringLiteral("Original Score");
inline const QString kDetailAdjustedValue = QStringLiteral("Adjusted Value");
inline const QString kDetailAdjustedScore = QStringLiteral("Adjusted Score");
inline const QString kDetailPercentChangeTitle = QStringLiteral("% Change");
// Value and Score head the average column's detail, which has no adjusted values to tell apart.
inline const QString kDetailValue = QStringLiteral("Value");
inline const QString kDetailScore = QStringLiteral("Score");
// Filled by position with the column's two description lines and the report row's description:
// "10", "% Decrease" and "Current Ratio" would give "10 % Decrease -- Current Ratio".
inline const QString kDetailTitleFormat = QStringLiteral("%s %s -- %s");
// Replaces the missing-value mark in StressDetailDisplayText, whatever number format the mark was
// written in.
inline const QString kUndefinedValue = QStringLiteral("Und");
// StressRatingText returns one of these three names; a rating outside them gives an empty text,
// not a name.
inline const QString kRatingStrongText = QStringLiteral("Strong");
inline const QString kRatingCautionText = QStringLiteral("Caution");
inline const QString kRatingVulnerableText = QStringLiteral("Vulnerable");
inline const QString kDownloadFileTitle = QStringLiteral("Download File Name");
inline const QString kDownloadFilePrompt = QStringLiteral("Enter file name");
