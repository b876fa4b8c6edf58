// The codes the error-check rules test: crop types and tenures, the crop
// codes a check treats apart, the expense columns it reads, the livestock
// enterprises, special sorts and other outputs of the livestock checks, and
// the farm's business type and balance-sheet valuation.
#pragma once

#include <array>

namespace ErrorCheckCode {

// ---- crop enterprises
// A crop type (CropType) is a set of these bits; 0 reads as normal.
enum CropTypeBit : int {
    CropEstablishment = 1,
    CropDoubleCrop = 2,
    CropIrrigated = 4,
    CropNormal = 8,
};
inline constexpr int LastCropType = 15;

// Crop tenures (CropTenureCode).
enum CropTenure : int {
    TenureOwned = 1,
    TenureCashRented = 2,
    TenureShareRented = 3,
    TenureRentedOut = 4,
};

// CoverCrop, GrownAfterCoverCrop and OrganicTransition of a crop that is tagged.
inline constexpr int Tagged = 1;

// Crops valued at $1 a unit: CRP, rented out and prevented plant.
inline constexpr std::array<int, 3> DollarValueCrops = {136, 500, 574};
// Crops besides those that report no labor or management charge.
inline constexpr std::array<int, 2> NoLaborCrops = {425, 147};
// Crops besides those that report no yield or value per unit.
inline constexpr std::array<int, 3> NoYieldCrops = {499, 715, 716};
// The crop the land rent and real-estate tax checks pass over.
inline constexpr int NoLandCostCrop = 499;
// Crops that must have both seed and chemical expenses.
inline constexpr std::array<int, 3> SeedAndChemicalCrops = {125, 127, 432};

// Expense columns of the crops' flat expense tables, named by their code.
inline constexpr int ExpSeed = 5210;
inline constexpr int ExpChemicals = 5270;
inline constexpr int ExpCoverCrop = 5290;
inline constexpr int ExpIrrigation = 5360;
inline constexpr int ExpLandRent = 5870;
inline constexpr int ExpRealEstateTaxes = 5990;
inline constexpr int ExpOrganicCertification = 6150;
inline constexpr int ExpLongTermInterest = 6220;
// The overhead columns the direct-expense query returns beside the direct
// ones, under these names.
inline constexpr char OverheadCoverCropColumn[] = "ovh_CoverCropExp";
inline constexpr char OverheadRentColumn[] = "ovh_Rent";
inline constexpr char OverheadRealEstateTaxColumn[] = "ovh_RE_Tax";
inline constexpr char OverheadLongTermInterestColumn[] = "ovh_Lng_Int";
// The columns scanned for negative values run from the first to the last.
inline constexpr int FirstScannedExpense = 5030;
inline constexpr int LastScannedExpense = 6510;

// ---- livestock enterprises
inline constexpr int LvstBeefCowCalf = 2040;
inline constexpr int LvstDairy = 2420;
inline constexpr int LvstDairyReplacementHeifers = 2460;
// Livestock expenses the checks look for.
inline constexpr int ExpContractProduction = 5650;
inline constexpr int ExpHaulingAndTrucking = 6100;
inline constexpr int ExpMarketing = 6110;
// Other outputs of a beef cow-calf enterprise.
inline constexpr int OutputCalves = 600;
inline constexpr int OutputSteerCalves = 601;
inline constexpr int OutputHeiferCalves = 602;
// Special sorts.
inline constexpr std::array<int, 3> OrganicFarmSpecialSorts = {100, 110, 130};
inline constexpr int OrganicLvstSpecialSort = 670;
inline constexpr int BackgroundingSpecialSort = 980;
// ContractCode of a contract grower.
inline constexpr int ContractGrower = 1;

// ---- farms
// Farm income of property insurance, and the amount above which the
// general check lists it.
inline constexpr int IncPropertyInsurance = 4270;
inline constexpr int PropertyInsuranceListedAbove = 20000;
// TypeOfBusiness of a sole proprietor.
inline constexpr int SoleProprietor = 1;
// SorvikBsValuationMethod with both cost and market balance sheets.
inline constexpr int CostAndMarketValues = 3;

} // namespace ErrorCheckCode
