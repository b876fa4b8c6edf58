// The results of loading one farm data file, as the farm import, the farm
// loading tool and the one-year extract tool leave them in the farm-file
// list (LoadResults, an integer there); LoadResultText gives each its text
// (farm_data_texts.h holds them).  An import starts from lrLoadSuccessful
// and keeps it when the file loaded.
//
//     int result = lrLoadSuccessful;
//     database.AddFarmToDatabase(folder, name, fileTime, fileId, farmId, 2010, 2012, result);
//     if (result == lrDataIsCurrent) ...
#pragma once

enum LoadResultCode : int {
    lrNoResult = 0, // a row the loading tool passes over without a result
    lrLoadSuccessful = 1,
    lrLoadFailed = 2,
    lrDataReplaced = 3,
    lrDataReplacementFailed = 4,
    lrWillNotLoadData = 5,
    lrNoDataToLoad = 6,
    lrNothingChanged = 7,
    lrDataInFileIsOld = 8,
    lrOtherDataIssue = 9,
    lrMoreThanOneSorvikForYear = 10,
    lrNoSorvikForYear = 11,
    lrDuplicateFile = 12,
    lrErrorReadingFile = 13,
    lrDataIsCurrent = 14,
    lrFileNeedsUpdating = 15,
    lrAnalysisNotChecked = 16,
    lrFarmIdIssue = 17,
    lrFileGuidIssue = 18,
};
