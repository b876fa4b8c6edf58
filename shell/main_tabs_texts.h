// The texts of the database window (its sections, their commands and the
// New, Delete and Rename dialogs), of the database information section and
// of the options dialog with its pages, in one place so that code and
// tests share them.  Messages and captions pass through LdTranslate where
// they are shown.
#pragma once

#include <QString>
#include <QStringList>

// ---- Database window ----
inline const QString kCategoryData = QStringLiteral("Data");
inline const QString kCategoryReports = QStringLiteral("Reports");
inline const QString kSectionLinderoFileStatus = QStringLiteral("Lindero File Status");
inline const QString kSectionClientInformation = QStringLiteral("Client Information");
inline const QString kSectionDatabaseInfo = QStringLiteral("Database Info");
inline const QString kSectionGroupListing = QStringLiteral("Group Listing");
inline const QString kSectionBenchmarkReports = QStringLiteral("Benchmark Reports");
inline const QString kSectionSummaryReports = QStringLiteral("Summary Reports");
inline const QString kSectionStressTestingReports = QStringLiteral("Stress Testing Reports");
// Followed by the pane's title.
inline const QString kUnableToLinkSection = QStringLiteral("Unable to link category button to detail: ");
inline const QString kCloseQuorvane = QStringLiteral("Close Quorvane");
inline const QString kCloseVelmor = QStringLiteral("Close Velmor");
inline const QString kUntitledPane = QStringLiteral("Untitled");
inline const QString kButtonOpen = QStringLiteral("&Open");
inline const QString kButtonNew = QStringLiteral("&New");
inline const QString kButtonDelete = QStringLiteral("&Delete");

// ---- Section commands ----
inline const QString kActionOpen = QStringLiteral("&Open");
inline const QString kActionNew = QStringLiteral("&New");
inline const QString kActionDelete = QStringLiteral("&Delete");
inline const QString kActionRename = QStringLiteral("Rename");
inline const QString kActionImport = QStringLiteral("&Import");
inline const QString kActionExport = QStringLiteral("&Export");
inline const QString kMenuRename = QStringLiteral("&Rename");
inline const QString kMenuPrintPreview = QStringLiteral("Print / Preview");
inline const QString kMenuPrintInput = QStringLiteral("Print Input");
inline const QString kMenuLock = QStringLiteral("&Lock");
inline const QString kMenuUnlock = QStringLiteral("&Unlock");
// Names the section as the database window shows it.
inline const QString kDatabaseIsEmpty = QStringLiteral(
    "The database is empty.  Please add customer data to the database in the \"Lindero File Status\" section.");
inline const QString kNoReportHostClass = QStringLiteral("DataEntryControl class is not assigned.");

// ---- New dialog ----
inline const QString kNewCaption = QStringLiteral("New %s");
inline const QString kNewDescriptionLabel = QStringLiteral("Description of new %s");
inline const QString kNewCreateBlank = QStringLiteral("Create a blank");
inline const QString kNewCreateFromCopy = QStringLiteral("Create from a copy of:");
inline const QString kNewDescriptionExists =
    QStringLiteral("Same description already exists. Please enter a different description.");
inline const QString kNewEnterDescription = QStringLiteral("Please enter a description.");
inline const QString kNewUnableToReadOriginal =
    QStringLiteral("Unable to read the original data you selected to copy from.");

// ---- Delete dialog ----
inline const QString kDeleteCaption = QStringLiteral("Delete %s");
// Format arguments: the section's item name and the item's description.
inline const QString kDeleteWarning = QStringLiteral("Warning:  This will permanently delete the %0:s \"%1:s\".");
inline const QString kDeleteConfirm = QStringLiteral("Click OK to proceed.");
inline const QString kDeleteLocked =
    QStringLiteral("The %0:s \"%1:s\" is locked. It must be unlocked before it can be deleted.");

// ---- Rename dialog ----
inline const QString kRenameCaption = QStringLiteral("Rename %s");
inline const QString kRenameLocked =
    QStringLiteral("The %0:s \"%1:s\" is locked. It must be unlocked before it can be renamed.");
inline const QString kRenameExists = QStringLiteral("\"%s\" already exists. Please enter a unique description.");

// ---- Report lists: the columns of every report section's pane ----
inline const QString kColumnDescription = QStringLiteral("Description");
inline const QString kColumnUniqueId = QStringLiteral("UniqueID");
inline const QString kColumnReportType = QStringLiteral("Report Type");

// ---- Database information section ----
inline const QString kDatabaseInfoDescription = QStringLiteral("Reports");
inline const QString kInfoDataSources = QStringLiteral("Data Sources");
inline const QString kInfoEnterpriseInstances = QStringLiteral("Enterprise Instances");
inline const QString kInfoSpecialSortInstances = QStringLiteral("Special Sort Instances");
inline const QString kInfoErrorCheckReport = QStringLiteral("Error Check Report");
inline const QString kNoLinderoFilesLoaded = QStringLiteral("There are no Lindero files loaded in the database.");
inline const QString kNeedAgriculturalData =
    QStringLiteral("You need clients with Agricultural data to run this type of report.");
inline const QString kUnableToRunReport = QStringLiteral("Unable to run this report.");
// What kNotAvailableYet names while the database information reports'
// option window is not part of the program.
inline const QString kFeatureDatabaseInfoReports = QStringLiteral("The window of the database information reports");

// ---- Options dialog ----
inline const QString kOptionsCaption = QStringLiteral("Options");
inline const QString kPageGeneral = QStringLiteral("General");
inline const QString kPageUserLogo = QStringLiteral("User Logo");
inline const QString kPageRankControls = QStringLiteral("Rank Report Controls");
inline const QString kPageSummControls = QStringLiteral("Summary Report Controls");
inline const QString kPageNeedsOpenFile = QStringLiteral("This section is only available when a data file is open.");
// Format argument: the page's title, twice.
inline const QString kPageSettingsChanged =
    QStringLiteral("The settings for %0:s have changed.\r\rClick \"OK\" to save changes and continue, \"Cancel\" to "
                   "cancel changes and continue, or \"Retry\" to return to %0:s.");

// General page.
inline const QString kFolderNotFound =
    QStringLiteral("Unable to locate the folder you entered.  Use the \"Browse\" button for help locating a folder.");
inline const QString kSelectDatabaseFolder = QStringLiteral("Select Database Folder");
inline const QString kSelectDataFileFolder = QStringLiteral("Select Lindero Date File Folder");

// User logo page.
inline const QString kLogoNotValid =
    QStringLiteral("The current logo is not a valid bitmap.  Please clear the logo and re-load a bitmap file (*.bmp).");
// The logo lives in the user's data folder (not the program folder), so
// the question names that folder.
inline const QString kLogoEraseQuestion =
    QStringLiteral("This will erase the logo file from your data folder. Proceed?");
inline const QString kLogoFilter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
inline const QString kLogoExtension = QStringLiteral("bmp");

// Report control pages: the choices of their lists, in item order.
inline const QStringList kFarmNetVariableItems = {
    QStringLiteral("Net farm income"),
    QStringLiteral("NFI before owner wages - Cost"),
    QStringLiteral("NFI before owner wages - Mkt"),
    QStringLiteral("NFI before wages - Cost/Oper"),
    QStringLiteral("NFI before wages - Mkt/Oper"),
    QStringLiteral("Rate of return on assets - Cost"),
    QStringLiteral("Rate of return on assets - Mkt"),
};
inline const QStringList kEntNetVariableItems = {
    QStringLiteral("Return to overhead"),
    QStringLiteral("Net return"),
    QStringLiteral("Return over labor & mgt"),
    QStringLiteral("Cost of production"),
    QStringLiteral("Cost of prod with labor & mgt"),
    QStringLiteral("Cost of prod with lbr, mgt & other"),
};
inline const QStringList kValuationItems = {QStringLiteral("Market"), QStringLiteral("Cost"), QStringLiteral("Both")};
inline const QStringList kNoYesItems = {QStringLiteral("No"), QStringLiteral("Yes")};
// The question of "Edit Copyright"; format argument: the program's title.
inline const QString kEditCopyrightQuestion =
    QStringLiteral("By changing the copyright footer you agree to credit ORSEL in all published materials that use "
                   "these reports with the statement:\r\r\"Prepared with %s, software of ORSEL.\"\r\rDo you "
                   "agree?");
