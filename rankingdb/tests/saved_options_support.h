// Option objects with a distinct value in every stored field, and the
// comparison of the fields a load gives back, for the tests of saved
// options in a ranking database and with the remote service.
#pragma once

#include <gtest/gtest.h>

#include "core/vm_decl.h"

// Every stored field of the ranking options set, none to its default; the
// highlight ids differ from each other so a mix-up shows.
inline void FillRankOptions(TRankRepOpts& o, int seed)
{
    // Fixed and independent of the seed, as the comparison below does not look at it.
    o.iReportType = 22;
    // The seed moves the year and the codes, so two sets filled with different seeds can be told
    // apart: seed 1 gives 2011, 126 and 30101, seed 2 gives 2012, 127 and 30102.
    o.iYear = 2010 + seed;
    o.iEntHistCode = 125 + seed;
    o.bIsOrganic = true;
    o.iTenureIndex = 2;
    o.bFieldTypeN = true;
    // The one field type left off, so a load that simply turns all four on is noticed.
    o.bFieldTypeE = false;
    o.bFieldTypeI = true;
    o.bFieldTypeD = true;
    o.iLvstDivCode = 2;
    // A negative code, which must not be lost or read back as zero.
    o.iLvstContractCode = -1;
    o.iLvstGenderCode = 3;
    o.iLvstShareCode = 1;
    o.iSortMethod = 4;
    o.iSortHistcode = 30100 + seed;
    o.iHLightCode = 2;
    // Does not depend on the seed, unlike the three values after it. It is a string of digits with
    // a leading zero, so a trip through a number would change it.
    o.sHLightMarbelID = QStringLiteral("0123402705300001001201");
    // The prefixes keep these three apart within one set, and the seed keeps them apart between
    // sets: seed 2 gives ENT-2, FARM-2 and Name 2.
    o.sHLightEntID = QStringLiteral("ENT-%1").arg(seed);
    o.sHLightFarmID = QStringLiteral("FARM-%1").arg(seed);
    o.sHLightFarmName = QStringLiteral("Name %1").arg(seed);
    o.bShowIDs = true;
    o.bShowPercent = true;
    o.iPercentage = 25;
    o.bDefaultPrices = true;
    // Holds separators, a line break and both kinds of quotes, so text that is split or badly
    // quoted on its way into SQL does not compare equal.
    o.sReportItems = QStringLiteral("101;102;\r\n103 \"organic\" 'x';");
    o.bOrganicNoAnswer = true;
    // Off between two flags that are on, so a shift by one place among the three shows.
    o.bOrganicYes = false;
    o.bOrganicNo = true;
    o.bDropZeroCols = false;
    o.bShowAllExpenses = true;
}

// The fields a load reads back (not the report type, which is only written).
inline void ExpectSameRankOptions(const TRankRepOpts& a, const TRankRepOpts& b)
{
    // These are expectations rather than assertions, so one run reports all fields that differ. A
    // field added to the options has to be added both here and in FillRankOptions to be covered.
    EXPECT_EQ(a.iYear, b.iYear);
    EXPECT_EQ(a.iEntHistCode, b.iEntHistCode);
    EXPECT_EQ(a.bIsOrganic, b.bIsOrganic);
    EXPECT_EQ(a.iTenureIndex, b.iTenureIndex);
    EXPECT_EQ(a.bFieldTypeN, b.bFieldTypeN);
    EXPECT_EQ(a.bFieldTypeE, b.bFieldTypeE);
    EXPECT_EQ(a.bFieldTypeI, b.bFieldTypeI);
    EXPECT_EQ(a.bFieldTypeD, b.bFieldTypeD);
    EXPECT_EQ(a.iLvstDivCode, b.iLvstDivCode);
    EXPECT_EQ(a.iLvstContractCode, b.iLvstContractCode);
    EXPECT_EQ(a.iLvstGenderCode, b.iLvstGenderCode);
    EXPECT_EQ(a.iLvstShareCode, b.iLvstShareCode);
    EXPECT_EQ(a.iSortMethod, b.iSortMethod);
    EXPECT_EQ(a.iSortHistcode, b.iSortHistcode);
    EXPECT_EQ(a.iHLightCode, b.iHLightCode);
    EXPECT_EQ(a.sHLightMarbelID, b.sHLightMarbelID);
    EXPECT_EQ(a.sHLightEntID, b.sHLightEntID);
    EXPECT_EQ(a.sHLightFarmID, b.sHLightFarmID);
    EXPECT_EQ(a.sHLightFarmName, b.sHLightFarmName);
    EXPECT_EQ(a.bShowIDs, b.bShowIDs);
    EXPECT_EQ(a.bShowPercent, b.bShowPercent);
    EXPECT_EQ(a.iPercentage, b.iPercentage);
    EXPECT_EQ(a.bDefaultPrices, b.bDefaultPrices);
    EXPECT_EQ(a.sReportItems, b.sReportItems);
    EXPECT_EQ(a.bOrganicNoAnswer, b.bOrganicNoAnswer);
    EXPECT_EQ(a.bOrganicYes, b.bOrganicYes);
    EXPECT_EQ(a.bOrganicNo, b.bOrganicNo);
    EXPECT_EQ(a.bDropZeroCols, b.bDropZeroCols);
    EXPECT_EQ(a.bShowAllExpenses, b.bShowAllExpenses);
}

// Every stored criteria field, each list in the form it takes.
inline void FillSummOptions(TSummRepOpts& o, int reportType)
{
    // Chosen by the caller and, as with the ranking options, not compared afterwards.
    o.iReportType = reportType;
    o.bSortReports = true;
    o.iMinimumID = 3;
    o.iMaximumID = 9000;
    o.iColumnCodeUsed = 104;
    o.bShowAverageCol = true;
    o.bDefaultPrices = true;
    o.bGroupTenures = false;
    // Number lists put a comma after each item, the last one included. This one also carries a
    // zero and a negative code.
    o.sReportCodes = QStringLiteral("1,0,2,-1,");
    // Names can contain commas, so each is preceded by its length and a comma, with nothing
    // between one name and the next. The first has 11 characters, counting its own comma and
    // blank; the 6 that follows belongs to the second. Lengths count characters: the second name
    // has 6, though it takes 7 bytes in UTF-8.
    o.sAnalystNames = QStringLiteral("11,Reyes, Dana6,Müller");
    // GUID lists end each item with a line break instead of a comma. This one is in upper case and
    // the next in lower case, so a load that changes the case is noticed.
    o.sGroupOrgGuids = QStringLiteral("{A1B2C3D4-0000-4000-8000-00000000000A}\r\n");
    o.sBranchGuids = QStringLiteral("{a1b2c3d4-0000-4000-8000-00000000000b}\r\n");
    o.sStateCntyCodes = QStringLiteral("27053,27055,");
    o.sYearsList = QStringLiteral("2019,2020,");
    // From here on each list holds different numbers from the others, so a value stored in the
    // wrong column cannot pass unnoticed. Keep them distinct when adding a list.
    o.sTypeList = QStringLiteral("2,");
    o.sSizeList = QStringLiteral("3,4,");
    o.sNetIncList = QStringLiteral("5,");
    o.sGrossIncList = QStringLiteral("6,");
    o.sFarmAssetsList = QStringLiteral("7,");
    o.sDebtAssetList = QStringLiteral("8,");
    o.sOperAgeList = QStringLiteral("9,");
    o.sYearsFarmList = QStringLiteral("10,");
    o.sFmBusTypeList = QStringLiteral("11,");
    o.sSpecialInclude = QStringLiteral("101,");
    o.sSpecialExclude = QStringLiteral("102,");
    o.sLandPractice = QStringLiteral("1,8,");
    o.sTillageSystem = QStringLiteral("12,");
    o.sRowWidth = QStringLiteral("13,");
    o.sGMOtech = QStringLiteral("14,");
    o.sOrganic = QStringLiteral("15,");
    o.sManure = QStringLiteral("16,");
    o.sCoverCrop = QStringLiteral("17,");
    o.sGrownAfterCC = QStringLiteral("18,");
    // A single code rather than a list, and so compared on its own further down.
    o.iPrevCropCode = 130;
    o.sLvstGender = QStringLiteral("0,2,");
    o.sLvstShare = QStringLiteral("1,");
    // Mixes zeros and a negative number in one list; the sign and the order both have to survive.
    o.sShockColCodes = QStringLiteral("1,1,10,0,2,0,-5,1,");
}

inline void ExpectSameSummOptions(const TSummRepOpts& a, const TSummRepOpts& b)
{
    // The report type is left out, so sets filled for different report types still compare equal
    // if the rest agrees.
    EXPECT_EQ(a.bSortReports, b.bSortReports);
    EXPECT_EQ(a.iMinimumID, b.iMinimumID);
    EXPECT_EQ(a.iMaximumID, b.iMaximumID);
    EXPECT_EQ(a.iColumnCodeUsed, b.iColumnCodeUsed);
    EXPECT_EQ(a.bShowAverageCol, b.bShowAverageCol);
    EXPECT_EQ(a.bDefaultPrices, b.bDefaultPrices);
    EXPECT_EQ(a.bGroupTenures, b.bGroupTenures);
    // Pointers to the string members let one loop compare all the lists that FillSummOptions sets.
    // A list missing from this table would go unchecked without any failure.
    const QString TSummRepOpts::*lists[] = {
        &TSummRepOpts::sReportCodes,    &TSummRepOpts::sAnalystNames,   &TSummRepOpts::sGroupOrgGuids,
        &TSummRepOpts::sBranchGuids,    &TSummRepOpts::sStateCntyCodes, &TSummRepOpts::sYearsList,
        &TSummRepOpts::sTypeList,       &TSummRepOpts::sSizeList,       &TSummRepOpts::sNetIncList,
        &TSummRepOpts::sGrossIncList,   &TSummRepOpts::sFarmAssetsList, &TSummRepOpts::sDebtAssetList,
        &TSummRepOpts::sOperAgeList,    &TSummRepOpts::sYearsFarmList,  &TSummRepOpts::sFmBusTypeList,
        &TSummRepOpts::sSpecialInclude, &TSummRepOpts::sSpecialExclude, &TSummRepOpts::sLandPractice,
        &TSummRepOpts::sTillageSystem,  &TSummRepOpts::sRowWidth,       &TSummRepOpts::sGMOtech,
        &TSummRepOpts::sOrganic,        &TSummRepOpts::sManure,         &TSummRepOpts::sCoverCrop,
        &TSummRepOpts::sGrownAfterCC,   &TSummRepOpts::sLvstGender,     &TSummRepOpts::sLvstShare,
        &TSummRepOpts::sShockColCodes,
    };
    // A failure message names only the expression and the two values, not the member. The distinct
    // values from FillSummOptions tell which list it was: "12," is the tillage list.
    for (const auto list : lists)
        EXPECT_EQ(a.*list, b.*list);
    EXPECT_EQ(a.iPrevCropCode, b.iPrevCropCode);
}

// Sets all checks to the same value, so a test can go from everything on to everything off and see
// that each one follows.
inline void SetEveryErrorCheck(TErrorCheckOpts& o, bool value)
{
    // Walks over pointers to the boolean members and writes through each. The set is the same as
    // in ExpectSameErrorChecks; a new check belongs in both, or it keeps whatever value the object
    // had.
    for (bool TErrorCheckOpts::*check : {
             &TErrorCheckOpts::FarmGeneral,
             &TErrorCheckOpts::FarmDeferredLiab,
             &TErrorCheckOpts::FarmCpLvLaborAndLabMgt,
             &TErrorCheckOpts::CropNoYieldOrValue,
             &TErrorCheckOpts::CropDollarValueOnCrpEtc,
             &TErrorCheckOpts::CropBadGovtPymt,
             &TErrorCheckOpts::CropRent,
             &TErrorCheckOpts::CropRealEstateTaxes,
             &TErrorCheckOpts::CropExcessiveMachCostPerAcre,
             &TErrorCheckOpts::CropSpecificExp,
             &TErrorCheckOpts::CropNegativeExp,
             &TErrorCheckOpts::CropCoverCropInfo,
             &TErrorCheckOpts::LvstDairyHfrPurchSaleWgts,
             &TErrorCheckOpts::LvstDairySpecificItems,
             &TErrorCheckOpts::LvstBeefCowCalfSaleWgts,
             &TErrorCheckOpts::LvstOrganicCertificationPlus,
             &TErrorCheckOpts::LvstFeedQuantities,
             &TErrorCheckOpts::LvstNegativeExp,
         })
        o.*check = value;
}

// Written out member by member rather than in a loop, so that a failure message names the check
// that differs. The expectations do not stop at the first difference.
inline void ExpectSameErrorChecks(const TErrorCheckOpts& a, const TErrorCheckOpts& b)
{
    EXPECT_EQ(a.FarmGeneral, b.FarmGeneral);
    EXPECT_EQ(a.FarmDeferredLiab, b.FarmDeferredLiab);
    EXPECT_EQ(a.FarmCpLvLaborAndLabMgt, b.FarmCpLvLaborAndLabMgt);
    EXPECT_EQ(a.CropNoYieldOrValue, b.CropNoYieldOrValue);
    EXPECT_EQ(a.CropDollarValueOnCrpEtc, b.CropDollarValueOnCrpEtc);
    EXPECT_EQ(a.CropBadGovtPymt, b.CropBadGovtPymt);
    EXPECT_EQ(a.CropRent, b.CropRent);
    EXPECT_EQ(a.CropRealEstateTaxes, b.CropRealEstateTaxes);
    EXPECT_EQ(a.CropExcessiveMachCostPerAcre, b.CropExcessiveMachCostPerAcre);
    EXPECT_EQ(a.CropSpecificExp, b.CropSpecificExp);
    EXPECT_EQ(a.CropNegativeExp, b.CropNegativeExp);
    EXPECT_EQ(a.CropCoverCropInfo, b.CropCoverCropInfo);
    EXPECT_EQ(a.LvstDairyHfrPurchSaleWgts, b.LvstDairyHfrPurchSaleWgts);
    EXPECT_EQ(a.LvstDairySpecificItems, b.LvstDairySpecificItems);
    EXPECT_EQ(a.LvstBeefCowCalfSaleWgts, b.LvstBeefCowCalfSaleWgts);
    EXPECT_EQ(a.LvstOrganicCertificationPlus, b.LvstOrganicCertificationPlus);
    EXPECT_EQ(a.LvstFeedQuantities, b.LvstFeedQuantities);
    EXPECT_EQ(a.LvstNegativeExp, b.LvstNegativeExp);
}
