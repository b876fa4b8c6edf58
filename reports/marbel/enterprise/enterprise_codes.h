// The codes of the Marbel crop and livestock enterprise pages: the report
// column codes they add, the expense and feed codes with a rule of their
// own, the crop unit codes, the livestock categories and the enterprise
// codes the livestock page maps or names itself.
#pragma once

#include <array>

// ---- report column codes of the enterprise pages
inline constexpr int kColYears = 1;
inline constexpr int kColYearsReversed = 2;
inline constexpr int kColStateCounty = 20;
inline constexpr int kColCropTenure = 204;
inline constexpr int kColCropNetReturn = 205;
inline constexpr int kColCropEntSize = 206;
inline constexpr int kColCropPractice = 207;
inline constexpr int kColCropTillage = 208;
inline constexpr int kColCropRowWidth = 209;
inline constexpr int kColCropGmoTech = 210;
inline constexpr int kColCropOrgTransition = 211;
inline constexpr int kColCropManure = 212;
inline constexpr int kColCropCoverCrop = 213;
inline constexpr int kColCropGrownAfterCoverCrop = 214;
inline constexpr int kColCropPreviousCrop = 215;
inline constexpr int kColLvstNetReturn = 303;
inline constexpr int kColLvstEntSize = 304;
inline constexpr int kColLvstGender = 305;
inline constexpr int kColLvstShared = 306;

// The report kind the crop pages end with (the engine's page end).
inline constexpr int kCropPageReportKind = 2;

// ---- expense codes
inline constexpr int kExpMiscellaneous = 6290;
inline constexpr int kExpLastDescribed = 6499; // codes above it are lumped into 6290
inline constexpr int kExpRepairsGroup = 5780;  // grouped repairs
inline constexpr std::array<int, 4> kExpRepairTens = {5790, 5800, 5820, 5830};
inline constexpr int kExpPropertyTaxes = 5990;
inline constexpr int kExpInterest = 6210;
inline constexpr int kExpDepreciation = 6240;
inline constexpr int kExpPropertyTaxesAlt = 6020;
inline constexpr int kExpInterestAlt = 6220;
inline constexpr int kExpDepreciationAlt = 6250;
// Never printed and never lumped.
inline constexpr std::array<int, 3> kExpNeverPrinted = {6480, 6490, 5850};
// Crop overhead items always lumped.
inline constexpr int kExpCropOverheadAlwaysLumped = 6100;
// Livestock overhead items always merged.
inline constexpr std::array<int, 3> kExpLvstOverheadAlwaysMerged = {5640, 6100, 6120};
// Livestock direct item kept by size on dairy pages.
inline constexpr int kExpDairyKeptBySize = 5570;

// ---- feed codes
inline constexpr int kFeedOther = 801;

// ---- crop unit codes that convert by weight, and the unit that hides rows
inline constexpr int kUnitBushel = 6;
inline constexpr int kUnitHundredweight = 11;
inline constexpr int kUnitPound = 16;
inline constexpr int kUnitTon = 21;
inline constexpr int kUnitNoYield = 24;
inline constexpr int kCropUnitSlots = 99;

// ---- crop codes with rules of their own
inline constexpr int kCropLastSetupCode = 799; // above: user-added crop
inline constexpr int kCropNoCostOfProduction = 574;
inline constexpr std::array<int, 3> kCoverCropNoCostOfProduction = {136, 500, 574};

// ---- livestock
inline constexpr int kLvstOtherLivestock = 3520;
inline constexpr int kLvstDairy = 2420;
inline constexpr int kLvstDairyAndHeifers = 101;
// Report codes that read as another enterprise of the setup list: the
// dairy's two and one each for beef finishing calves and yearlings.
inline constexpr int kLvstDairyReport = 100;
inline constexpr int kLvstFinishCalvesReport = 102;
inline constexpr int kLvstFinishYearlingsReport = 103;
// Report codes of a group of beef enterprises, and the setup enterprise
// each group is named and looked up by.
inline constexpr int kLvstGroupBeefBackgrounding = 12100;
inline constexpr int kLvstGroupBeefFinishCalves = 12180;
inline constexpr int kLvstGroupBeefFinishYearlings = 12240;
inline constexpr int kLvstGroupBeefGrazing = 12280;
inline constexpr int kLvstBeefBackgrounding = 2100;
inline constexpr int kLvstBeefFinishCalves = 2180;
inline constexpr int kLvstBeefFinishYearlings = 2240;
inline constexpr int kLvstBeefGrazing = 2280;
inline constexpr int kLvstContractGrower = 1;
inline constexpr int kLvstContractor = 0;
inline constexpr int kLvstNoContract = -1;
inline constexpr int kLvstBreedFinishBreeding = 1;
inline constexpr int kLvstBreedFinishFinish = 2;
inline constexpr int kLvstCategoryPigSpace = 60;
inline constexpr int kLvstCategoryUserAdded = 50;

// Livestock sale and purchase price units.
inline constexpr int kPriceUnitHead = 1;
inline constexpr int kPriceUnitWeight = 2;
inline constexpr int kPriceUnitHundredweight = 3;
inline constexpr int kPriceUnitOther = 4;
