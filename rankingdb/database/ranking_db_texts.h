// The messages of the ranking-database modules, in one place so that code and
// tests share them.  Each passes through LdTranslate where it is shown.
#pragma once

#include <QString>

// Version check of an opened database.
inline const QString kNewerVersionText =
    QStringLiteral("The database version is newer than expected. Unable to open this file.");
// Format arguments: the database's version and the version expected.
inline const QString kUnableToUpdateText =
    QStringLiteral("Unable to update this database from version %0:d to %1:d. Please contact technical support.");
// Followed by the failing script's message.
inline const QString kUpdateFailedText = QStringLiteral("The update of the database stopped with this error:");
// Format arguments: the version a step was meant for and the one found.
inline const QString kVersionMovedText =
    QStringLiteral("The database was expected at version %0:d but stands at version %1:d.");

// Opening a file.  Format argument: the file.
inline const QString kReadOnlyFileText = QStringLiteral("The database \"%s\" is read-only. Unable to open this file.");
inline const QString kLockedFileText =
    QStringLiteral("The database \"%s\" is in use by another program. Unable to open this file.");
// Format arguments: the file, then what the database engine found.
inline const QString kNotADatabaseText = QStringLiteral("The file \"%s\" is not a ranking database.\n\n%s");
inline const QString kDamagedDatabaseText =
    QStringLiteral("The file \"%s\" is damaged or is not a ranking database.\n\n%s");
// What a file without the version table lacks.
inline const QString kNoVersionTableText = QStringLiteral("It has no Version table.");
// Format arguments: the file and the tables it lacks.
inline const QString kMissingTablesText =
    QStringLiteral("The file \"%s\" is not a complete ranking database: the table(s) %s are missing.");
// Format arguments: the file and the engine's message.
inline const QString kCannotOpenText = QStringLiteral("Unable to open the database \"%s\": %s");
inline const QString kUnknownProviderText = QStringLiteral("Unknown database provider \"%s\".");
inline const QString kNoLocalFileInWebEditionText =
    QStringLiteral("The web edition reaches its data through the remote file service and opens no database file.");
inline const QString kPriceTableNotOpenedText = QStringLiteral("The crop price table could not be read: %s");

// SQL access.
inline const QString kNoRemoteDataText = QStringLiteral("The remote file service answered without data.");
inline const QString kRemoteRowNotCopiedText =
    QStringLiteral("A row of the remote file service's answer could not be read.");
// Format argument: the view name.
inline const QString kBadViewNameText = QStringLiteral("\"%s\" is not a valid view name.");
// Format argument: the record key.
inline const QString kBadRecordKeyText = QStringLiteral("\"%s\" is not a valid record key.");

// Report item lists.  The repairs totals that end an expense block: the
// description and the three lines of the column title.
struct RepairsTotalTexts
{
    const char* description;
    const char* titles[3];
};
inline constexpr RepairsTotalTexts kWholeFarmRepairsTexts = {"All repairs together", {"All", "repairs", "together"}};
inline constexpr RepairsTotalTexts kDirectRepairsTexts = {"All Direct Repairs", {"All", "Direct", "Repairs"}};
inline constexpr RepairsTotalTexts kOverheadRepairsTexts = {"All Ovhd Repairs", {"All", "Overhead", "Repairs"}};
// The one feed price item of every code above 800.
inline const QString kOtherFeedStuffsText = QStringLiteral("Other feed stuffs");
// QString::arg argument: the list's name.
inline const QString kListNotBuiltText = QStringLiteral("The report option list %1 is not built.");

// Livestock size groups, reporting units and genders of one enterprise.
// The first group's text and its lower bound's, followed by the bound.
inline const QString kSizeGroupUpToText = QStringLiteral("Up to ");
// The last group's text and its upper bound's, followed by the bound.
inline const QString kSizeGroupOverText = QStringLiteral("Over ");
// QString::arg argument of the three: the group's number (1 to 5).
inline const QString kSizeGroupText = QStringLiteral("Size Group %1");
inline const QString kSizeGroupDesc1Text = QStringLiteral("Size");
inline const QString kSizeGroupDesc2Text = QStringLiteral("Group %1");
inline const QString kEnterpriseSizeTitle = QStringLiteral("Enterprise Size");
// Followed by the enterprise's unit and kEnterpriseSizeUnitEnd.
inline const QString kEnterpriseSizeUnitTitle = QStringLiteral("Enterprise Size (Unit:");
inline const QString kEnterpriseSizeUnitEnd = QStringLiteral(")");
inline const QString kSalesUnitText = QStringLiteral("Sales Unit");
inline const QString kProductionUnitText = QStringLiteral("Production Unit");
inline const QString kFemaleText = QStringLiteral("Female");
inline const QString kMaleText = QStringLiteral("Male");

// Saved report options.  A remote failure adds ". " and the service's text
// or the error's message.
inline const QString kReadRankOptionsErrorText = QStringLiteral("Error reading the report options");
inline const QString kSaveRankOptionsErrorText = QStringLiteral("Error saving the report options");
inline const QString kReadSummOptionsErrorText = QStringLiteral("Error reading the summary report options");
inline const QString kSaveSummOptionsErrorText = QStringLiteral("Error saving the summary report options");
inline const QString kReadErrorCheckOptionsErrorText = QStringLiteral("Error reading the error check report options");
inline const QString kSaveErrorCheckOptionsErrorText = QStringLiteral("Error saving the error check report options");
inline const QString kReadControlOptionsErrorText = QStringLiteral("Error reading the report control options");
inline const QString kSaveControlOptionsErrorText = QStringLiteral("Error saving the report control options");
// Format arguments: the description and the columns.
inline const QString kUnreadableOptionValuesText =
    QStringLiteral("The saved report options \"%s\" hold values that cannot be read (%s); the defaults of those "
                   "values are used.");
// Format argument: the columns.
inline const QString kUnreadableControlValuesText =
    QStringLiteral("The report control options hold values that cannot be read (%s); the defaults of those values "
                   "are used.");
// Format arguments: the description and the columns.
inline const QString kUnreadableSelectionsText =
    QStringLiteral("The saved report options \"%s\" hold selections that cannot be read (%s); those selections are "
                   "reset.");
inline const QString kOptionRowsNotWrittenText = QStringLiteral("The database refused the options row.");

// Report control options.
inline const QString kDefaultFooterText = QStringLiteral("Annual Report");
inline const QString kVelmorCopyrightText = QStringLiteral("Velmor - Copyright ORSEL");
inline const QString kQuorvaneCopyrightText = QStringLiteral("Quorvane - Copyright ORSEL");

// Remote report data.
inline const QString kNoRemoteReportText = QStringLiteral("The remote file service answered without report data.");
inline const QString kRemoteStressRowNotCopiedText =
    QStringLiteral("A stress-test row of the remote file service's answer could not be read; its rows were left out.");

// The cover page a new set of report control options starts with: an RTF
// document (code page 1252, Arial, every paragraph centred) whose
// placeholders the report printing it fills in.  The same for both editions.
inline const QString kDefaultCoverPageRtf =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
                   "\\pard\\qc\\f0\\b\\i\\fs72\\par\r\n\\par\r\n\\par\r\n\\par\r\nVelmor\\par\r\n\\par\r\n"
                   "\\fs48 Results for <Year>\\par\r\n<CustomReportTitle>\\par\r\n\\par\r\n\\par\r\n\\par\r\n"
                   "\\i0\\fs28 Name:  <FarmName>\\par\r\n\\par\r\nID:  <FarmID>\\par\r\n\\par\r\n\\par\r\n\\par\r\n"
                   "\\b0\\fs20 Data Source: <DataSourceStatement>\\par\r\n}\r\n");

// Report queries.  Format argument: the text that is not a GUID.
inline const QString kBadTenantIdText = QStringLiteral("The tenant \"%s\" of the control ticket is not a valid id.");
inline const QString kBadOrganizationIdText =
    QStringLiteral("The organization \"%s\" of the control ticket is not a valid id.");
// Format arguments: what the name is for and the name.
inline const QString kBadQueryNameText = QStringLiteral("The %s \"%s\" is not a valid name for a report query.");
// Format argument: what the caller left out.
inline const QString kMissingQueryPartText = QStringLiteral("A report query needs its %s.");
inline const QString kNoRankingClientText =
    QStringLiteral("No ranking database is there to build report queries from.");
// Format argument: the data source.
inline const QString kBadDataSourceText = QStringLiteral("%d is not a data source of report queries.");
