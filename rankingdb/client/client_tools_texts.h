// The texts of the client and database tools: the client review and its
// client list and name clearing, the database merge and its results window,
// the local database made from the web edition's data, and the database
// send.  In one place so that code and tests share them; messages pass
// through LdTranslate where they are shown.
#pragma once

#include <QString>

// ---- client review and name clearing
inline const QString kClientReviewCaption = QStringLiteral("Review Clients in Database");
inline const QString kClientReviewLinkText =
    QStringLiteral("Click here to review / remove clients from your database.");
inline const QString kFilesLoadedInDatabase = QStringLiteral("%d Lindero files loaded in the database.");
inline const QString kDeleteClientsQuestion =
    QStringLiteral("This step will remove ALL information for the selected clients from the database. Proceed?");
inline const QString kClearNamesCaption = QStringLiteral("Clear names from the database");
// What the clearing removes is said in full: the names and addresses of the
// clients, the analyst and banker names, and the file names.
inline const QString kClearNamesDirections =
    QStringLiteral("You are about to permanently remove the names and addresses from the database.  The only way to "
                   "restore them is to reload the database. Do you wish to continue?");
inline const QString kClearNamesWhatGoes =
    QStringLiteral("This clears the client names and addresses, the analyst and banker names and the file names of "
                   "every client. Farm IDs, years and all financial data stay.");
inline const QString kClearNamesWorking = QStringLiteral("Clearing the names from the database.  One moment please...");
inline const QString kClearNamesFailed = QStringLiteral("Error updating names and addresses in database");
inline const QString kWorkingOnDatabase = QStringLiteral("Working on database, one moment please...");

// ---- client list
inline const QString kClientListCaption = QStringLiteral("Client Information");
inline const QString kClientListTitleVelmor = QStringLiteral("Farm Information");
inline const QString kClientListTitleOther = QStringLiteral("Client Information");
inline const QString kClientListResultsSuffix = QStringLiteral(" Results");
inline const QString kClientListError = QStringLiteral("Error creating the %s report.");

// ---- database merge
inline const QString kMergeCaption = QStringLiteral("Merge Velmor Databases");
inline const QString kMergeResultsCaption = QStringLiteral("Merge Results");
inline const QString kMergePrintTitle = QStringLiteral("Velmor Merge Results");
inline const QString kMergeFilter = QStringLiteral("Velmor Database|*.MDB");
inline const QString kMergePickerTitle = QStringLiteral("Merge Velmor Database");
inline const QString kMergeIntoExisting = QStringLiteral("You have chosen to merge data into the existing database ");
inline const QString kMergeIntoNew = QStringLiteral("You have chosen to create the new database ");
inline const QString kMergeTargetInUse =
    QStringLiteral("The database %s is open in another program. Close it there and merge again.");
inline const QString kMergeStarted = QStringLiteral("Started merge at ");
inline const QString kMergeFinished = QStringLiteral("Finished merge at ");
inline const QString kMergeSearching = QStringLiteral("Searching for duplicate IDs...");
inline const QString kMergeIdInUse =
    QStringLiteral("  >>>The Farm ID %s, State %s, County %s, Year %s is already being used in the main database.");
inline const QString kMergeFromOtherFile = QStringLiteral(
    "  >>>The Farm [%s], Farm ID %s, State %s, County %s, Year %s is already in the main database from a different "
    "Ld file.");
inline const QString kMergeAlreadyThere = QStringLiteral(
    "  >>>The Ld file for [%s], Farm ID %s, State %s, County %s, Year %s is already in the main database.");
// A farm-year whose key is taken by a different farm-year of the target.
inline const QString kMergeKeyInUse = QStringLiteral(
    "  >>>The Farm ID %s, State %s, County %s, Year %s uses a farm-year key that a different farm-year of the main "
    "database already has.");
inline const QString kMergeDuplicateCheckError = QStringLiteral("Exception checking for duplicates. Message:");
inline const QString kMergeDuplicatesFound = QStringLiteral("Duplicates found, unable to merge the database.");
inline const QString kMergeFileInfoExists =
    QStringLiteral("  File Info for [%s] already exists in destination database.");
inline const QString kMergeFileInfoError = QStringLiteral("Exception copying table FileInfo. Message:");
inline const QString kMergeCopyingTable = QStringLiteral("   Copying table ");
inline const QString kMergeFieldCountMismatch =
    QStringLiteral("      Error: Field count mismatch table %s copy from %d copy to %d");
inline const QString kMergeCopyError = QStringLiteral("      Error copying table ");
// The source's rows are taken back when a table of it fails.
inline const QString kMergeSourceUndone =
    QStringLiteral("   Nothing of this database was merged: its changes to the main database were undone.");
inline const QString kMergeSourceNotOpened = QStringLiteral("   The database could not be opened: %s");

// ---- local database from the web edition's data
inline const QString kPullCaption = QStringLiteral("Create a local database of clients");
inline const QString kPullNoClients = QStringLiteral("There were no clients selected.");
inline const QString kPullFieldCountMismatchMain =
    QStringLiteral("Error: Field count mismatch table HdbMainData  copy from = %d copy to = %d");
inline const QString kPullRecordCount = QStringLiteral("Error: Record count returned for HdbMainData = %d");
inline const QString kPullMainCopyError = QStringLiteral("Error copying table HdbMainData and Updating FileInfo");
inline const QString kPullFieldCountMismatch =
    QStringLiteral("Error: Field count mismatch table %s copy from = %d copy to = %d");
inline const QString kPullCopyError = QStringLiteral("Error copying table ");
// A read of the web edition's data that gave nothing back stops the run:
// the local database would otherwise lack the table without a word.
inline const QString kPullReadFailed =
    QStringLiteral("Error reading table %s from the web database. Nothing was saved.");
inline const QString kPullReplaceQuestion = QStringLiteral("The database %s exists already. Replace it?");

// ---- database send
inline const QString kSendCaption = QStringLiteral("Send Velmor Database");
inline const QString kSendFileNotFound = QStringLiteral("File \"%s\" not found.");
inline const QString kSendNeedMessage =
    QStringLiteral("Please enter a brief message explaining why you are sending this file.");
inline const QString kSendNoServer =
    QStringLiteral("There is no default server address. Please enter an alternative server address.");
inline const QString kSendEncryptFailed = QStringLiteral("Unable to encrypt the file, it was not sent.");
inline const QString kSendSucceeded = QStringLiteral("File sent successfully.");
inline const QString kSendFromLine = QStringLiteral("From: %s, %s");
inline const QString kSendNoticeRule = QStringLiteral("-----------------------");
inline const QString kSendNotice1 =
    QStringLiteral("CONFIDENTIALITY NOTICE: The attached file is considered privileged and ");
inline const QString kSendNotice2 =
    QStringLiteral("confidential.  It is intended for ORSEL staff.  Any dissemination, distribution, or ");
inline const QString kSendNotice3 =
    QStringLiteral("copying of the information contained herein is strictly prohibited.");
inline const QString kSendFailed = QStringLiteral("The file was not sent: %s");
