// The user-visible texts of VMAdmin: the main form, the database driver
// picker and the database update dialog, kept here so that code and tests
// share them.  "%s"/"%d" texts go through Format (Delphi's rules).
#pragma once

#include <QString>

// ---- Program and main form ----
inline const QString kAdminApplicationTitle = QStringLiteral("Software Settings");
// Passed through the translator before they are shown.
inline const QString kUnableToOpenFile = QStringLiteral("Unable to open file.");
inline const QString kRepairConfirm =
    QStringLiteral("This will perform a repair on the database. It may take several minutes. Proceed?");
// Shown as it stands.
inline const QString kRepairDone = QStringLiteral("Done with file repair.");
// Format arguments: the file and the reason.
inline const QString kRepairFailed = QStringLiteral("Unable to repair the database \"%s\".\n\n%s");
// Format argument: the file.
inline const QString kRepairInUse =
    QStringLiteral("The database \"%s\" is in use by another program. Unable to repair this file.");
inline const QString kBrowseDatabaseTitle = QStringLiteral("Select database...");
inline const QString kDatabaseFilter = QStringLiteral("Databases|*.mdb");
inline const QString kDatabaseExtension = QStringLiteral("mdb");

// File information lines, each followed by its value.
inline const QString kAdoVersionLine = QStringLiteral("ADO Version:  ");
inline const QString kDatabaseVersionLine = QStringLiteral("Database Version:  ");
inline const QString kFileRecordsLine = QStringLiteral("File Records: ");

// ---- Database driver picker (shown as they stand) ----
inline const QString kSelectADriver = QStringLiteral("Please select a driver.");
inline const QString kDriverTestSuccessful = QStringLiteral("Test successful.");
// Format argument: the reason.
inline const QString kDriverTestNotSuccessful = QStringLiteral("Test not successful [%s].");

// ---- Database update dialog (shown as they stand) ----
inline const QString kUpdateBrowseTitle = QStringLiteral("Select File to Update");
// Format argument: the file.
inline const QString kUnableToOpenUpdateFile = QStringLiteral("Unable to open %s...");
inline const QString kUpdateInUse =
    QStringLiteral("The database \"%s\" is in use by another program. Unable to update this file.");
inline const QString kStartingUpdate = QStringLiteral("Starting update on %s...");
inline const QString kUpdateDone = QStringLiteral("Done");
// Format arguments: the file's version and the master lists' version.
inline const QString kFileVersionLine = QStringLiteral("File version=%d, Master list version=%d");
inline const QString kFileVersionNewer =
    QStringLiteral("The file version is newer than expected. Unable to open this file.");
// Format arguments: the file's version and the master lists' version.
inline const QString kGetUpdateScriptsFailed =
    QStringLiteral("Unable to update this file from version %0:d to %1:d. GetUpdateScripts failed.");
// Format argument: the script's end version (and the reason).
inline const QString kUpdatedToVersion = QStringLiteral("Updated to version %d.");
inline const QString kUpdateFailedException = QStringLiteral("Update to version %d FAILED (exception %s).");
inline const QString kUpdateFailedDrivingOn = QStringLiteral("Update to version %d FAILED, driving on.");
inline const QString kSetVersionCaption = QStringLiteral("Set Database Version...");
// Format argument: the stored version.
inline const QString kSetVersionPrompt = QStringLiteral("The current version is %d   Enter the new value: ");
// Followed by the new version.
inline const QString kVersionUpdatedTo = QStringLiteral("Version updated to ");

// ---- Administrator code (VMAdmin --day-code) ----
// Format arguments: the configuration file and the reason.
inline const QString kDayCodeNotConfigured = QStringLiteral("The administrator code is not configured in %s: %s");
inline const QString kDayCodeUnreadable = QStringLiteral("the file cannot be read");
// Format argument: the algorithm's name.
inline const QString kDayCodeUnknownAlgorithm = QStringLiteral("the algorithm \"%s\" is not known");
// Format argument: the least length.
inline const QString kDayCodeShortSecret = QStringLiteral("the secret is shorter than %d characters");
inline const QString kDayCodeBadLetters = QStringLiteral("the letters must be at least two different letters A to Z");
