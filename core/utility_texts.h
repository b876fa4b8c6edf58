// The texts that the shared utilities show or hand to the user, in one place
// so that code and tests use the same words.  The farm-file status texts are
// shown as they stand (they are not passed through the translator).
#pragma once

#include <array>

// Farm-file load status by status code 0-27.
inline constexpr std::array<const char*, 28> kLdFileStatusTexts = {
    "Files to add",
    "Invalid Lindero file",
    "Loaded in database, Lindero file is older",
    "Files that are current",
    "Files to update in database",
    "No data for requested year",
    "Duplicate Farm ID",
    "Older Lindero file version, unable to open",
    "Incomplete summary information",
    "Error reading file",
    "Sorvik data was not previewed",
    "Beg. Balance Sheet newer than Sorvik data",
    "End. Balance Sheet newer than Sorvik data",
    "Different Sorvik already loaded",
    "Not an agriculture file",
    "DBC file with old date",
    "DBC file with same date",
    "DBC file with newer date",
    "Duplicate file with old date",
    "Duplicate file with newer date",
    "Unknown",
    "Unable to open file",
    "No Analyst Name",
    "Duplicate file with same date",
    "Unable to read file",
    "Sorvik output needs to be previewed again",
    "No data found for the year you entered",
    "Duplicate Farm/File Guid",
};
// Statuses 11 and 12 of a farm-year that is already in the database.
inline constexpr const char* kLdFileStatus11AlreadyLoaded = "Already loaded, Beg. Balance Sheet newer than Sorvik";
inline constexpr const char* kLdFileStatus12AlreadyLoaded = "Already loaded, End. Balance Sheet newer than Sorvik";

// Lines of the list of missing farm summary items, in the order they are
// listed.
inline constexpr const char* kMissingYear = "Year";
inline constexpr const char* kMissingFarmId = "Farm ID";
inline constexpr const char* kMissingState = "State";
inline constexpr const char* kMissingCounty = "County";
inline constexpr const char* kMissingTypeOfBusiness = "Type of business";
inline constexpr const char* kMissingNumberOfOperators = "Number of operators";
inline constexpr const char* kMissingYearBornOperator1 = "Operator 1 - Year born";
inline constexpr const char* kMissingYearStartedFarmingOper1 = "Operator 1 - Year started farming";
inline constexpr const char* kMissingAnalystName = "Analyst Name";
inline constexpr const char* kMissingSummaryGroup = "Summary Group";

// File and list errors raised to the caller (Delphi run-time wording).
inline constexpr const char* kCannotOpenFile = "Cannot open file \"%s\". %s";
inline constexpr const char* kCannotCreateFile = "Cannot create file \"%s\". %s";
inline constexpr const char* kListIndexOutOfBounds = "List index out of bounds (%d)";
