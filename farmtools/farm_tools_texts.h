// The texts the farm-data windows show besides their captions and labels
// (which their .ui files hold): messages, progress lines, grid headings.
// Messages pass through LdTranslate where they are shown.
#pragma once

#include <QString>

// Loading tool grid.  Group: %s the status text, %d its files.
inline const QString kGroupCaptionText = QStringLiteral("%s (%d)");
inline const QString kColumnFolderText = QStringLiteral("Folder");
inline const QString kColumnFileText = QStringLiteral("Lindero File");
inline const QString kColumnClientText = QStringLiteral("Client Name");
inline const QString kColumnDateText = QStringLiteral("Date Modified");
inline const QString kColumnLoadResultsText = QStringLiteral("Load Results");
// Footer: %d ticked rows, %d files.
inline const QString kFooterText = QStringLiteral("Selected: %d        Lindero files: %d");
inline const QString kPickFolderTitle = QStringLiteral("Select Lindero Data Folder");
inline const QString kYearFromText = QStringLiteral("From...");
inline const QString kYearForAnalysisText = QStringLiteral("For Analysis Year...");

// Load progress: position and count.
inline const QString kFileOfFilesText = QStringLiteral("%d of %d");

// ZIP dialogs.
inline const QString kFileCountText = QStringLiteral("File count:  ");
inline const QString kArchiveCountText = QStringLiteral("File count: ");
inline const QString kZipFinishedText = QStringLiteral("Finishing creating ZIP file.");
// %s: the archive's file name.
inline const QString kUnzippingText = QStringLiteral("Unzipping %s...");
inline const QString kUnzipFinishedText = QStringLiteral("Finishing unzipping files.");

inline const QString kDbcFinishedText = QStringLiteral("Finishing creating DBC files.");
inline const QString kDbcArchiveName = QStringLiteral("MyDbcFiles");

// The main window's command that opens the loading tool.
inline const QString kLoadFarmsCommandText = QStringLiteral("Add / Update &Lindero Data...");
inline const QString kStatusPaneTitle = QStringLiteral("Lindero Data Status");
