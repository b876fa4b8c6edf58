// The texts of the report framework: the print dialog's file kinds, the
// cover page, the panel-data views' note, and the errors of a report kind
// that lacks one of its parts.  Those marked "translated" pass through
// LdTranslate where they are shown; report page texts stand as they are.
#pragma once

#include <QString>

// ---- Print dialog file kinds (translated by the dialog) ----
inline const QString kPdfFileKind = QStringLiteral("PDF File");
inline const QString kTextFileKind = QStringLiteral("Text File");

// ---- Cover page (page texts) ----
inline const QString kCoverPageSection = QStringLiteral("Cover Page");
inline const QString kCoverTagSectionType = QStringLiteral("<SectionType>");
inline const QString kCoverTagSectionName = QStringLiteral("<SectionName>");
inline const QString kCoverTagDatePrinted = QStringLiteral("<DatePrinted>");
// The short date of report headers and cover pages.
inline const QString kReportShortDateFormat = QStringLiteral("M/d/yyyy");

// ---- Panel-data views (a report note) ----
inline const QString kLvstSummedDataError =
    QStringLiteral("Unable to retrieve summed data from the main database lvst general table.");

// ---- A report kind without its parts (translated) ----
inline const QString kNoCalculations = QStringLiteral("This report has no calculations.");
inline const QString kNoReportMaster = QStringLiteral("This report has no report master.");
inline const QString kNoReporter = QStringLiteral("This report master has no reporter.");
inline const QString kSegmentIndexOutOfBounds = QStringLiteral("List index out of bounds (%d)");
inline const QString kNoReportPages = QStringLiteral("There was not enough data to create your report.");
inline const QString kNoRankingDatabase = QStringLiteral("No ranking database is open for this report.");
