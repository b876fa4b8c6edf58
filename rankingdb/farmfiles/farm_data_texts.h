// The messages of the farm import, the farm table copy and the deletion
// marks, and the texts of the load results, in one place so that code and
// tests share them.  Messages pass through LdTranslate where they are shown;
// the step-log lines of the import are written as they are
// (farm_import.cpp).
#pragma once

#include <QString>

#include "rankingdb/farmfiles/load_result_code.h"

// The text of each load result (LoadResultText); lrNoResult and any value
// not listed have none.
struct LoadResultTextEntry
{
    LoadResultCode code;
    const char* text;
};
inline constexpr LoadResultTextEntry kLoadResultTexts[] = {
    {lrLoadSuccessful, "Load successful"},
    {lrLoadFailed, "Load failed"},
    {lrDataReplaced, "Data was replaced"},
    {lrDataReplacementFailed, "Data replacement failed"},
    {lrWillNotLoadData, "Will not load data"},
    {lrNoDataToLoad, "No data to load"},
    {lrNothingChanged, "Nothing changed"},
    {lrDataInFileIsOld, "Data in file is old"},
    {lrOtherDataIssue, "Other data issue"},
    {lrMoreThanOneSorvikForYear, "More than one Sorvik for year"},
    {lrNoSorvikForYear, "No Sorvik for year"},
    {lrDuplicateFile, "Duplicate File"},
    {lrErrorReadingFile, "Error reading file"},
    {lrDataIsCurrent, "Data is current"},
    {lrFileNeedsUpdating, "File needs updating"},
    {lrAnalysisNotChecked, "<Analysis complete> not checked"},
    {lrFarmIdIssue, "Farm ID issue"},
    {lrFileGuidIssue, "File Guid issue"},
};
// lrNoDataToLoad in the benchmark edition, which loads full years only.
inline constexpr const char* kNoFullYearSorvikText = "No full year Sorvik to load";

// Why a farm data file could not be opened: the import's step log keeps
// the reason, and the loading tool shows it with the file's load result.
inline const QString kFarmFileNotFoundText = QStringLiteral("The file cannot be found or read.");
inline const QString kNotFarmFileFormText = QStringLiteral("The file is neither an Access nor a SQLite database.");
inline const QString kAccessFileNotFoundText = kFarmFileNotFoundText;
inline const QString kNotAccessFileText = QStringLiteral("The file is no Access database.");
inline const QString kAccessFilePasswordText = QStringLiteral("The Access file is protected by a database password.");
inline const QString kAccessFileDamagedText =
    QStringLiteral("The Access file is damaged: its list of tables cannot be read.");
// Its size is no whole number of pages, or it refers to pages past its end.
inline const QString kAccessFileCutText = QStringLiteral("The Access file is damaged: it is cut short.");
// %1: the table's name.
inline const QString kAccessTableDamagedText =
    QStringLiteral("The Access file is damaged: the table %1 cannot be read.");
// Followed by the missing table's name and ".".
inline const QString kNoFarmTablesText = QStringLiteral("The file holds no farm data: it has no table ");

// Farm import.  Followed by the error's message and "]".
inline const QString kFileInfoUpdateErrorText =
    QStringLiteral("An error occurred updating the table FileInfo, Message = [");
inline const QString kHdbMainDataAddErrorText =
    QStringLiteral("An error occurred adding data to the table HdbMainData, Message = [");

// Farm table copy.  The table name and the error's message follow as
// shown in farm_table_copy.cpp.
inline const QString kReadFarmTableErrorText = QStringLiteral("An error occurred getting Lindero data for table ");
inline const QString kOpenTargetTableErrorText = QStringLiteral("A load error occurred opening the table ");
inline const QString kFieldCountMismatchText = QStringLiteral("AddOneHdbTable - FieldCount mismatch copying ");
// Followed by the name of a column whose value cannot be copied: one the
// target table lacks, or one whose value is no value of its type.
inline const QString kFieldTransferErrorText = QStringLiteral("AddOneHdbTable - Error transferring ");
// A row the ranking database refuses.
inline const QString kPostDataErrorText = QStringLiteral("AddOneHdbTable - Unable to post the data to table ");

// Deletion marks.  Followed by the table name.
inline const QString kRemoveEnterpriseErrorText = QStringLiteral("Error removing enterprise from tbale ");
inline const QString kCoverCropLinkedText =
    QStringLiteral("NOTE: You are working on an enterprise marked as a \"Cover Crop\" that has been combined with a "
                   "base crop. If you mark this enterprise as deleted, the combined enterprise will also be marked "
                   "as deleted");
inline const QString kGrownAfterCoverCropLinkedText =
    QStringLiteral("NOTE: You are working on an enterprise marked as \"Grown After A Cover Crop\" that has been "
                   "combined with a \"Cover Crop\". If you mark this enerprise as deleted, the combined enterprise "
                   "will also be marked as deleted");

// One-year extracts.  kDbcExistsText follows the extract's path;
// kDbcNotOpenedText precedes it.
inline const QString kDbcFileCreatedText = QStringLiteral("DBC File Created");
inline const QString kDbcExistsText =
    QStringLiteral(" already exists. Check overwrite existing DBC files and try again.");
inline const QString kDbcNotOpenedText = QStringLiteral("Unable to open DBC file ");
// %s: the archive's path.
inline const QString kReplaceZipQuestionText =
    QStringLiteral("ZIP file [%s] already exists. Do you want to replace it?");

// Farm loading tool.
inline const QString kSelectAtLeastOneFileText = QStringLiteral("You must select at least one file.");
inline const QString kScanBeforeLoadText = QStringLiteral("Please <Scan Files> before trying to load.");
inline const QString kYearsBothZeroText =
    QStringLiteral("The year values in [From...] and [To...] can not both be 0, please enter a year in one or both "
                   "of them.");
inline const QString kYearFromAfterToText =
    QStringLiteral("The year value in [From...] can not be larger than [To...] unless [To...] is 0, please correct "
                   "this error.");

// The status pane of the farm data ("Lindero Data Status").  %d: a count.
inline const QString kStatusPaneFoldersText = QStringLiteral("Lindero folders:");
inline const QString kStatusPaneFolderText = QStringLiteral("Lindero folder:  ");
inline const QString kStatusPaneFilesText = QStringLiteral("%d Lindero files.");
inline const QString kStatusPaneOutOfDateText = QStringLiteral("  %d may contain updated data.");
inline const QString kStatusPaneNotLoadedText = QStringLiteral("  %d are not in the database.");
inline const QString kStatusPaneNoInformationText =
    QStringLiteral("No information available. Scan the files for an update.");
inline const QString kStatusPaneLinkText = QStringLiteral("Click here to add / update data from Lindero.");

// ZIP packages and their runs.
inline const QString kNoZipNameText = QStringLiteral("No file name specified for ZIP file.");
// Followed by the archive's path and kZipExistsEndText.
inline const QString kZipExistsText = QStringLiteral("ZIP file [");
inline const QString kZipExistsEndText = QStringLiteral("] already exists.");
// %s: the archive's file name.
inline const QString kUnzipFailedText =
    QStringLiteral("Unable to extract %s. The file may be corrupt or may not contain a Lindero data file (*.LDX or "
                   "*.DBC).");
// %s: the archive's file name; %s: the entry names, one a line.
inline const QString kUnzipRefusedText =
    QStringLiteral("These entries of %s name a folder and were not extracted:\n%s");
inline const QString kNoDbcFolderText = QStringLiteral("No Directory/Folder specified for DBC files.");
