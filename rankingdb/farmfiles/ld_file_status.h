// The status of a farm data file in the farm-file list (Status, an integer
// there): what the farm-file scan found out about the file against the
// open ranking database.  LdFileStatusText (core/misc_ld_util.h) gives each
// its text.  The farm loading tool loads the rows of a loadable status and
// gives the others the load result of LoadResultForStatus.
//
//     if (IsLoadableStatus(status, velmor)) ... AddFarmToDatabase ...
//     else row.LoadResults = LoadResultForStatus(status);
#pragma once

#include <QString>

#include "rankingdb/farmfiles/load_result_code.h"

enum LdFileStatus : int {
    lfsFilesToAdd = 0,
    lfsInvalidLinderoFile = 1,
    lfsLoadedFileIsOlder = 2,
    lfsFilesCurrent = 3,
    lfsFilesToUpdate = 4,
    lfsNoDataForRequestedYear = 5,
    lfsDuplicateFarmId = 6,
    lfsOlderFileVersion = 7,
    lfsIncompleteSummary = 8,
    lfsErrorReadingFile = 9,
    lfsSorvikNotPreviewed = 10,
    lfsBegBalanceSheetNewer = 11,
    lfsEndBalanceSheetNewer = 12,
    lfsDifferentSorvikLoaded = 13,
    lfsNotAgricultureFile = 14,
    lfsDbcOldDate = 15,
    lfsDbcSameDate = 16,
    lfsDbcNewerDate = 17,
    lfsDuplicateOldDate = 18,
    lfsDuplicateNewerDate = 19,
    lfsUnknown = 20,
    lfsUnableToOpen = 21,
    lfsNoAnalystName = 22,
    lfsDuplicateSameDate = 23,
    lfsUnableToRead = 24,
    lfsSorvikNeedsPreview = 25,
    lfsNoDataForYear = 26,
    lfsDuplicateFarmFileGuid = 27,
};

// Whether the loading tool loads a selected row of that status; status 14
// only in the lender's edition.
inline bool IsLoadableStatus(int status, bool velmor)
{
    switch (status) {
    case lfsInvalidLinderoFile:
    case lfsNoDataForRequestedYear:
    case lfsDuplicateFarmId:
    case lfsOlderFileVersion:
    case lfsIncompleteSummary:
    case lfsErrorReadingFile:
    case lfsDifferentSorvikLoaded:
    case lfsDbcOldDate:
    case lfsDbcSameDate:
    case lfsDuplicateOldDate:
    case lfsUnknown:
    case lfsUnableToOpen:
    case lfsNoAnalystName:
    case lfsDuplicateSameDate:
    case lfsDuplicateFarmFileGuid:
        return false;
    case lfsNotAgricultureFile:
        return !velmor;
    default:
        return true;
    }
}

// The load result a selected row that is not loaded gets for its status.
inline LoadResultCode LoadResultForStatus(int status)
{
    switch (status) {
    case lfsInvalidLinderoFile:
    case lfsNoDataForRequestedYear:
    case lfsErrorReadingFile:
    case lfsNotAgricultureFile:
        return lrNoDataToLoad;
    case lfsDuplicateFarmId:
        return lrFarmIdIssue;
    case lfsOlderFileVersion:
    case lfsIncompleteSummary:
    case lfsDifferentSorvikLoaded:
    case lfsNoAnalystName:
        return lrOtherDataIssue;
    case lfsDbcOldDate:
    case lfsDuplicateOldDate:
        return lrDataInFileIsOld;
    case lfsDbcSameDate:
    case lfsDuplicateSameDate:
        return lrDuplicateFile;
    case lfsUnableToOpen:
        return lrWillNotLoadData;
    case lfsDuplicateFarmFileGuid:
        return lrFileGuidIssue;
    default:
        return lrNoResult;
    }
}

// A status or load result text followed by why the file could not be
// opened or read, as its reader says (StatusReason of the farm-file list):
// "Unable to open file: The Access file is protected by a database
// password."  Without a reason, the text alone.
inline QString TextWithReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + QStringLiteral(": ") + reason;
}
