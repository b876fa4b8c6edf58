// The texts the program's shell shows: window titles, menu and action
// captions, dialog titles and messages, in one place so that code and tests
// share them.  Messages pass through LdTranslate where they are shown,
// except those said otherwise.
#pragma once

#include <QString>

// ---- Titles ----
inline const QString kTitleVelmor = QStringLiteral("Velmor");
inline const QString kTitleQuorvane = QStringLiteral("Quorvane");
inline const QString kTitleBrowserHosted = QStringLiteral("Lindero+ Velmor/Qvn");
inline const QString kTitleWebVelmor = QStringLiteral("Lindero+ Velmor");
inline const QString kTitleWebQuorvane = QStringLiteral("Lindero+ Quorvane");

// ---- The self-closing release box of a failed browser-hosted start ----
inline const QString kReleaseBoxCaption = QStringLiteral("Qvn+ Quorvane");
// Format arguments: product version, file date, computer name.
inline const QString kReleaseBoxText = QStringLiteral("Qvn+ Release %0:s, %1:s on %s");

// ---- Database commands ----
inline const QString kOpenDatabaseTitle = QStringLiteral("Open Database");
inline const QString kNewDatabaseTitle = QStringLiteral("New Database");
inline const QString kDatabaseFilter = QStringLiteral("Ranking databases|*.MDB");
inline const QString kDatabaseExtension = QStringLiteral("MDB");
inline const QString kRankingTemplateFile = QStringLiteral("VelmorDB.MST");
// Shown without the dictionary lookup.
inline const QString kUnableToFinishNewDatabase = QStringLiteral("Unable to finish preparing new database.");
// Format arguments: the new file and the reason.
inline const QString kNewDatabaseCopyFailed =
    QStringLiteral("Unable to create the new database \"%s\" from the template: %s");
// Format argument: the template's path.
inline const QString kTemplateMissing = QStringLiteral("The template database \"%s\" was not found.");
// Format argument: the file.
inline const QString kDatabaseInUse =
    QStringLiteral("The database \"%s\" is in use by another program. Unable to replace this file.");
// Format argument: the file.  Asked with Yes and No.
inline const QString kRecentFileMissing =
    QStringLiteral("The database \"%s\" was not found. Remove it from the list of recent databases?");
// Format argument: the file.
inline const QString kDatabaseNotOpened = QStringLiteral("Unable to open the database \"%s\".");

// ---- Companion programs ----
// In the program folder.
inline const QString kSoftwareUpdateProgram = QStringLiteral("VMSoftwareUpdt");
inline const QString kAdminUtilityProgram = QStringLiteral("VMAdmin");
inline const QString kAdminUtilityMissing =
    QStringLiteral("Unable to locate the Admin Utility.  Please contact ORSEL for technical support.");
inline const QString kSoftwareUpdateMissing =
    QStringLiteral("Unable to start update process.  Please check the ORSEL web site for updates.");

// ---- Start panel ----
inline const QString kStartOpenCategory = QStringLiteral("Open a database");
inline const QString kStartNewCategory = QStringLiteral("New Database");
inline const QString kStartMore = QStringLiteral("More...");

// ---- Commands whose windows come with later versions ----
// Format argument: what the user asked for.
inline const QString kNotAvailableYet = QStringLiteral("%s is not available in this version of the program yet.");
inline const QString kFeatureHelp = QStringLiteral("The help file");
inline const QString kFeatureContact = QStringLiteral("The contact information");
inline const QString kFeatureWebSite = QStringLiteral("The ORSEL web site link");

// ---- Report preview and print ----
inline const QString kPreviewCaption = QStringLiteral("Preview");
inline const QString kNotEnoughDataForReport = QStringLiteral("There was not enough data to create your report.");
inline const QString kErrorCreatingReport = QStringLiteral("An error occured trying to create your report.");
inline const QString kErrorPrintingReport = QStringLiteral("An error occured trying to print your report.");
// The download name prompt (shown as it stands, not translated).
inline const QString kDownloadFileNameCaption = QStringLiteral("Download File Name");
inline const QString kDownloadFileNamePrompt = QStringLiteral("Enter file name");
// Format argument: the file's name.
inline const QString kReplaceDownloadFile = QStringLiteral("%s already exists.  Replace it?");
// The report option page on which the batch's own Run button works.
inline const QString kMultipleBenchmarkOptionsPage = QStringLiteral("Multiple Benchmark Options");

// ---- Report-header design host ----
inline const QString kHDBDesignCaption = QStringLiteral("Historic Trend Report:");
inline const QString kHDBDesignPage = QStringLiteral("Report");
inline const QString kHDBDesignVariable = QStringLiteral("Variable");
inline const QString kHDBDesignDescription = QStringLiteral("Display Description");
inline const QString kHDBDesignFontStyles = QStringLiteral("Font Style(s)");
// The check items of the font style column, in the order of their bits in
// a row's FontStyle (1, 2, 4, 8).
inline const QString kFontStyleBold = QStringLiteral("Bold");
inline const QString kFontStyleItalic = QStringLiteral("Italic");
inline const QString kFontStyleUnderline = QStringLiteral("Underline");
inline const QString kFontStyleStrikethrough = QStringLiteral("Strikethrough");

// ---- About box ----
inline const QString kAboutCaption = QStringLiteral("About");
// Format arguments: product version and file date.
inline const QString kAboutRelease = QStringLiteral("Release %0:s, %1:s");
inline const QString kAboutProgramLocation = QStringLiteral("Program Location:");
inline const QString kAboutDbProvider = QStringLiteral("DB Provider:");
inline const QString kAboutPermissions = QStringLiteral("Permissions:");
inline const QString kAboutShowOff = QStringLiteral("I miss the person banging his/her head on the keyboard.");
// How dates of the executable are written: "January 5, 2024".
inline const QString kLongDateFormat = QStringLiteral("MMMM d, yyyy");

// Crash reports.
inline const QString kCrashReportNotSent =
    QStringLiteral("Bug report was not sent successfully, status code=%d, status text=%s");

// ---- The web edition's local database "LdPlus.SET" ----
inline const QString kLdPlusFileNewer =
    QStringLiteral("The LdPlus.SET file is newer than expected. Unable to open this file.");
// Format arguments: the file's version and the version expected.
inline const QString kLdPlusUnableToUpdate =
    QStringLiteral("Unable to update this file from version %0:d to %1:d. Please contact technical support.");
// The change noted in the Version row of a file that had none.
inline const QString kLdPlusNewFileChanges = QStringLiteral("New File, should be up to date");
