// Yields, prices, costs and herd figures of the crop and livestock
// enterprises the fixture generator puts on its farms, at the price level of
// its base year. Codes are those of the reference data; checkFarmTechnology
// confirms each one against the reference files before a file is written,
// so a code the setup database lacks stops the generator instead of
// producing a farm file the program cannot read.
#pragma once

#include <QList>
#include <QString>

class FarmReferenceCodes;

// Commodities whose prices move together from year to year.
enum class PriceGroup { Grain, Oilseed, Wheat, Forage, Specialty, Milk, Hogs, Cattle, Poultry, Sheep, Inputs, Count };

struct CodeAmount
{
    int code = 0;
    double amount = 0;
};

struct CropTechnology
{
    int code = 0;
    double yield = 0; // per acre, in the crop's own unit
    double price = 0; // per unit
    PriceGroup group = PriceGroup::Grain;
    double laborHours = 0;         // per acre
    QList<CodeAmount> directCosts; // expense code, dollars per acre
};

struct LivestockTechnology
{
    int code = 0;
    PriceGroup group = PriceGroup::Cattle;
    double minUnits = 0;
    double maxUnits = 0;
    double breedingValue = 0; // per unit; 0 for an enterprise without a breeding herd
    // Animals sold (offspring or finished), per unit, with their weight and price per pound.
    int saleProduct = 0;
    double salesPerUnit = 0, saleWeight = 0, salePrice = 0;
    int cullProduct = 0;
    double cullsPerUnit = 0, cullWeight = 0, cullPrice = 0;
    // A product that is not an animal (milk, eggs, wool, honey): quantity per
    // unit, price per quantity and pounds per quantity.
    int mainProduct = 0;
    double productPerUnit = 0, productPrice = 0, productWeight = 0;
    // Animals bought in, per unit, with their weight and price per pound.
    double purchasesPerUnit = 0, purchaseWeight = 0, purchasePrice = 0;
    double heldForSaleShare = 0;   // animals on hand at year end, as a share of a year's sales
    double contractIncome = 0;     // per unit when grown under contract; 0 when never contracted
    QList<CodeAmount> feeds;       // feed crop code, quantity per unit in the crop's unit
    QList<CodeAmount> directCosts; // expense code, dollars per unit
    double laborHours = 0;         // per unit
};

// Overheads of the whole farm that are shared among its enterprises:
// expense code and dollars per dollar of the farm's gross return.
struct OverheadRate
{
    int code = 0;
    double shareOfGross = 0;
};

const QList<CropTechnology>& cropTechnologies();
const CropTechnology* cropTechnology(int code);
const QList<LivestockTechnology>& livestockTechnologies();
const LivestockTechnology* livestockTechnology(int code);
const QList<OverheadRate>& overheadRates();
// Market-channel and value-added costs: expense code, dollars per dollar of sales.
const QList<CodeAmount>& marketChannelCostRates();
const QList<CodeAmount>& valueAddedCostRates();

// Expense codes the farm-level rows use beyond the tables above. Interest
// and depreciation are shared among the enterprises as overheads under the
// same codes the whole farm's rows use, so an enterprise's items add up to
// its totals: interest other than long-term 6210, long-term 6220,
// depreciation of machinery (vehicles and processing equipment with it)
// 6240 and of buildings 6250.
namespace FarmExpense {
inline constexpr int PurchasedFeed = 5240;
inline constexpr int Irrigation = 5360;
inline constexpr int HiredLabor = 5570;
inline constexpr int LandRent = 5870;
inline constexpr int RealEstateTaxes = 5990;
inline constexpr int Benefits = 6140;
inline constexpr int WorkersCompensation = 6170;
inline constexpr int Interest = 6210;
inline constexpr int LongTermInterest = 6220;
inline constexpr int PayrollTaxes = 6230;
inline constexpr int MachineryDepreciation = 6240;
inline constexpr int BuildingDepreciation = 6250;
inline constexpr int OtherExpense = 6500;
} // namespace FarmExpense

// Income codes of the farm's other income.
namespace FarmIncome {
inline constexpr int GovernmentPayments = 4010;
inline constexpr int CropInsurance = 4020;
inline constexpr int CustomWork = 4040;
inline constexpr int PatronageDividends = 4050;
inline constexpr int LivestockContract = 4100;
inline constexpr int OtherFarmIncome = 4500;
inline constexpr int CooperativeDistributions = 4510;
} // namespace FarmIncome

// Income codes of the household's nonfarm income rows.
namespace NonfarmIncome {
inline constexpr int NetBusinessIncome = 4420;
inline constexpr int OtherIncome = 4570;
} // namespace NonfarmIncome

// Crop and livestock codes the generator gives a role of its own.
namespace FarmCode {
inline constexpr int Corn = 125;
inline constexpr int Soybeans = 432;
inline constexpr int CoverCrop = 750;
inline constexpr int WinterWheat = 510;
inline constexpr int Dairy = 2420;
inline constexpr int DairyHeifers = 2400;
inline constexpr int FarrowToFinish = 2100;
inline constexpr int FarrowToWean = 2120;
inline constexpr int WeanToFinish = 2140;
} // namespace FarmCode

// False with a message listing every code of these tables that the
// reference files lack or that is not offered for its use (a crop direct
// cost that is no crop direct expense, a feed that is no feed crop, ...).
bool checkFarmTechnology(const FarmReferenceCodes& codes, QString* errorMessage);
