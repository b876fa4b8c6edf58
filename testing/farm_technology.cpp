/*
 * Holds the fixed production figures of the farm generator and checks that their codes fit the
 * setup database. The figures sit in five constant tables: crops, livestock, overhead rates, and
 * cost rates for market-channel and value-added sales. Each is built on first use and handed out
 * by reference; two finders pick one crop or livestock row by its code. The tables carry bare code
 * numbers, so nothing ties them to the database until checkFarmTechnology looks up each code and
 * tests the flags the uses need. It gathers every mismatch into one message, so a run that relies
 * on these codes should call it first.
 */
#include "testing/farm_technology.h"

#include <QStringList>

#include "testing/farm_reference_codes.h"

// Rows are filled by position, so a field added to or moved within CropTechnology shifts the
// meaning of every row here. The pairs at the end are expense code and cost per acre: for crop 125
// they add up to 438, or 219,000 on 500 acres before any scaling. A row lists only the costs it
// has, so a code that is absent means no such cost. Row 750 has zero for its second and third
// values and carries costs alone, so code that divides by either must allow for zero.
const QList<CropTechnology>& cropTechnologies()
{
    // Costs per acre: seed 5210, fertilizer 5060, chemicals 5270, crop
    // insurance 5100, drying 5120, storage 5440, irrigation 5360, custom hire
    // 5540, hired labor 5570, fuel 5610, machinery repairs 5780, fence repairs
    // 5830, the cover crop's own expense 5290, hauling and trucking 6100,
    // organic certification 6150.
    static const QList<CropTechnology> crops = {
        {10,
         70,
         5.5,
         PriceGroup::Grain,
         1.5,
         {{5210, 22}, {5060, 55}, {5270, 22}, {5100, 12}, {5610, 18}, {5780, 22}, {5540, 8}}},
        {30,
         1800,
         0.24,
         PriceGroup::Oilseed,
         1.5,
         {{5210, 35}, {5060, 65}, {5270, 35}, {5100, 18}, {5610, 18}, {5780, 22}, {5540, 10}}},
        {40,
         20,
         38,
         PriceGroup::Oilseed,
         2.0,
         {{5210, 55}, {5060, 35}, {5270, 55}, {5100, 25}, {5610, 22}, {5780, 28}, {5540, 12}}},
        {100,
         19,
         45,
         PriceGroup::Forage,
         3.0,
         {{5210, 110}, {5060, 150}, {5270, 40}, {5100, 18}, {5540, 60}, {5610, 35}, {5780, 40}}},
        {125,
         165,
         4.6,
         PriceGroup::Grain,
         2.5,
         {{5210, 110},
          {5060, 140},
          {5270, 38},
          {5100, 28},
          {5120, 22},
          {5610, 30},
          {5780, 36},
          {5540, 12},
          {6100, 10},
          {5570, 12}}},
        {200,
         4.2,
         190,
         PriceGroup::Forage,
         4.0,
         {{5210, 15}, {5060, 45}, {5270, 12}, {5610, 28}, {5780, 35}, {5540, 18}}},
        {205, 9, 70, PriceGroup::Forage, 4.0, {{5210, 15}, {5060, 45}, {5270, 10}, {5540, 40}, {5610, 30}, {5780, 35}}},
        {210, 2.6, 120, PriceGroup::Forage, 3.0, {{5060, 30}, {5610, 20}, {5780, 22}, {5540, 10}}},
        {250, 72, 3.2, PriceGroup::Grain, 1.5, {{5210, 20}, {5060, 35}, {5270, 10}, {5100, 8}, {5610, 16}, {5780, 20}}},
        {300, 4.5, 28, PriceGroup::Forage, 0.5, {{5060, 12}, {5830, 6}, {5270, 5}}},
        {360,
         55,
         9.5,
         PriceGroup::Grain,
         1.5,
         {{5210, 15}, {5060, 60}, {5270, 30}, {5100, 15}, {5610, 20}, {5780, 25}, {5540, 10}}},
        {400,
         27,
         52,
         PriceGroup::Specialty,
         5.0,
         {{5210, 250}, {5060, 120}, {5270, 140}, {5100, 40}, {5540, 65}, {5610, 45}, {5780, 55}, {6100, 45}}},
        {432,
         48,
         11.0,
         PriceGroup::Oilseed,
         1.8,
         {{5210, 58}, {5060, 25}, {5270, 34}, {5100, 20}, {5610, 18}, {5780, 25}, {5540, 8}, {6100, 6}, {5570, 8}}},
        {440,
         1600,
         0.24,
         PriceGroup::Oilseed,
         1.5,
         {{5210, 30}, {5060, 45}, {5270, 30}, {5100, 15}, {5610, 18}, {5780, 22}}},
        {500,
         52,
         6.6,
         PriceGroup::Wheat,
         1.6,
         {{5210, 25}, {5060, 65}, {5270, 30}, {5100, 18}, {5610, 20}, {5780, 24}, {5540, 8}}},
        {510,
         60,
         6.2,
         PriceGroup::Wheat,
         1.6,
         {{5210, 22}, {5060, 70}, {5270, 22}, {5100, 16}, {5610, 20}, {5780, 24}}},
        {600,
         420,
         9.5,
         PriceGroup::Specialty,
         12.0,
         {{5210, 380},
          {5060, 230},
          {5270, 280},
          {5100, 60},
          {5360, 90},
          {5440, 70},
          {5610, 60},
          {5780, 80},
          {5570, 150}}},
        {650,
         700,
         11,
         PriceGroup::Specialty,
         60.0,
         {{5060, 90}, {5270, 420}, {5570, 1400}, {5440, 120}, {5610, 60}, {5780, 90}}},
        {700,
         1000,
         5.8,
         PriceGroup::Specialty,
         120.0,
         {{5210, 450}, {5060, 180}, {5270, 120}, {5570, 1300}, {5360, 140}, {5610, 80}, {5780, 90}, {6150, 30}}},
        {750, 0, 0, PriceGroup::Forage, 0.4, {{5290, 28}, {5540, 14}, {5610, 6}}},
    };
    // The list is a function-local static, built once on the first call, which C++ makes safe
    // across threads. The reference, and pointers to its rows, therefore stay valid until the
    // program's statics are destroyed.
    return crops;
}

// Fields are named here, but C++ still wants them in the order LivestockTechnology declares them.
// A field left out takes its default, and checkFarmTechnology reads a product code of 0 as no such
// product, so the product fields must default to 0. Rows with purchasesPerUnit buy one animal per
// unit and sell slightly less than one, from 0.92 to 0.985; they set neither a breeding value nor
// culls. Costs are per unit, and units differ greatly in size: the direct costs of 2420 add up to
// 1302, those of 2300 to 0.11.
const QList<LivestockTechnology>& livestockTechnologies()
{
    // Costs per unit: breeding fees 5330, veterinary 5280, supplies 5420,
    // bedding 5340, hired labor 5570, fuel 5610, repairs 5780, hauling and
    // trucking (of milk or animals) 6100, herd testing 5970, marketing 6110,
    // drugs 6050, pasture rent 6200, electricity 6350, propane 6260.
    static const QList<LivestockTechnology> livestock = {
        {.code = 2420,
         .group = PriceGroup::Milk,
         .minUnits = 50,
         .maxUnits = 900,
         .breedingValue = 1700,
         .saleProduct = 2422,
         .salesPerUnit = 0.42,
         .saleWeight = 100,
         .salePrice = 1.5,
         .cullProduct = 2424,
         .cullsPerUnit = 0.33,
         .cullWeight = 1400,
         .cullPrice = 0.78,
         .mainProduct = 2421,
         .productPerUnit = 225,
         .productPrice = 18.5,
         .productWeight = 100,
         .heldForSaleShare = 0.05,
         .feeds = {{125, 75}, {100, 7.5}, {200, 3.2}, {450, 0.55}},
         .directCosts = {{5280, 105},
                         {5330, 42},
                         {5420, 160},
                         {5340, 55},
                         {5970, 22},
                         {6100, 115},
                         {6110, 40},
                         {6050, 38},
                         {5610, 65},
                         {5780, 150},
                         {5570, 430},
                         {6350, 80}},
         .laborHours = 42},
        {.code = 2400,
         .group = PriceGroup::Cattle,
         .minUnits = 40,
         .maxUnits = 700,
         .saleProduct = 2401,
         .salesPerUnit = 0.4,
         .saleWeight = 1250,
         .salePrice = 1.2,
         .heldForSaleShare = 1.5,
         .feeds = {{125, 10}, {100, 2.5}, {200, 1.6}},
         .directCosts = {{5280, 30}, {5330, 18}, {5420, 22}, {5340, 25}},
         .laborHours = 7},
        {.code = 2100,
         .group = PriceGroup::Hogs,
         .minUnits = 80,
         .maxUnits = 900,
         .breedingValue = 260,
         .saleProduct = 2101,
         .salesPerUnit = 20,
         .saleWeight = 275,
         .salePrice = 0.66,
         .cullProduct = 2103,
         .cullsPerUnit = 0.42,
         .cullWeight = 480,
         .cullPrice = 0.48,
         .heldForSaleShare = 0.45,
         .feeds = {{125, 260}, {450, 1.6}},
         .directCosts = {{5280, 95},
                         {6050, 85},
                         {5420, 55},
                         {5330, 22},
                         {6110, 30},
                         {6100, 35},
                         {5610, 35},
                         {5780, 80},
                         {6350, 65},
                         {5570, 180}},
         .laborHours = 18},
        {.code = 2120,
         .group = PriceGroup::Hogs,
         .minUnits = 300,
         .maxUnits = 3000,
         .breedingValue = 250,
         .saleProduct = 2121,
         .salesPerUnit = 23,
         .saleWeight = 12,
         .salePrice = 3.3,
         .cullProduct = 2122,
         .cullsPerUnit = 0.42,
         .cullWeight = 480,
         .cullPrice = 0.48,
         .heldForSaleShare = 0.02,
         .feeds = {{125, 55}, {450, 0.35}},
         .directCosts = {{5280, 60}, {6050, 45}, {5420, 40}, {5330, 35}, {6100, 15}, {6350, 45}, {5570, 220}},
         .laborHours = 12},
        {.code = 2140,
         .group = PriceGroup::Hogs,
         .minUnits = 1000,
         .maxUnits = 12000,
         .saleProduct = 2141,
         .salesPerUnit = 0.96,
         .saleWeight = 275,
         .salePrice = 0.66,
         .purchasesPerUnit = 1.0,
         .purchaseWeight = 12,
         .purchasePrice = 3.4,
         .heldForSaleShare = 0.4,
         .contractIncome = 28,
         .feeds = {{125, 10.5}, {450, 0.065}},
         .directCosts = {{5280, 2.5}, {6050, 2.5}, {5420, 1.5}, {6110, 1.5}, {6100, 2}, {6350, 2.5}},
         .laborHours = 0.35},
        {.code = 2160,
         .group = PriceGroup::Hogs,
         .minUnits = 1000,
         .maxUnits = 10000,
         .saleProduct = 2161,
         .salesPerUnit = 0.97,
         .saleWeight = 275,
         .salePrice = 0.66,
         .purchasesPerUnit = 1.0,
         .purchaseWeight = 50,
         .purchasePrice = 1.4,
         .heldForSaleShare = 0.4,
         .contractIncome = 24,
         .feeds = {{125, 9}, {450, 0.055}},
         .directCosts = {{5280, 2}, {6050, 2}, {5420, 1.5}, {6110, 1.5}, {6100, 2}, {6350, 2}},
         .laborHours = 0.3},
        {.code = 2180,
         .group = PriceGroup::Cattle,
         .minUnits = 40,
         .maxUnits = 500,
         .breedingValue = 1350,
         .saleProduct = 2181,
         .salesPerUnit = 0.86,
         .saleWeight = 560,
         .salePrice = 1.55,
         .cullProduct = 2182,
         .cullsPerUnit = 0.13,
         .cullWeight = 1250,
         .cullPrice = 0.75,
         .heldForSaleShare = 0.1,
         .feeds = {{210, 2.0}, {300, 5}, {125, 4}},
         .directCosts =
             {{5280, 38}, {5330, 14}, {5420, 22}, {6110, 14}, {6100, 10}, {5610, 32}, {5780, 38}, {6200, 25}},
         .laborHours = 9},
        {.code = 2200,
         .group = PriceGroup::Cattle,
         .minUnits = 200,
         .maxUnits = 2000,
         .saleProduct = 2201,
         .salesPerUnit = 0.98,
         .saleWeight = 820,
         .salePrice = 1.40,
         .purchasesPerUnit = 1.0,
         .purchaseWeight = 520,
         .purchasePrice = 1.6,
         .heldForSaleShare = 0.3,
         .feeds = {{210, 0.9}, {125, 14}, {100, 1.0}},
         .directCosts = {{5280, 12}, {6110, 8}, {6100, 8}, {5610, 8}, {5780, 10}},
         .laborHours = 2},
        {.code = 2220,
         .group = PriceGroup::Cattle,
         .minUnits = 150,
         .maxUnits = 4000,
         .saleProduct = 2221,
         .salesPerUnit = 0.985,
         .saleWeight = 1350,
         .salePrice = 1.22,
         .purchasesPerUnit = 1.0,
         .purchaseWeight = 760,
         .purchasePrice = 1.45,
         .heldForSaleShare = 0.45,
         .feeds = {{125, 55}, {100, 2.2}, {210, 0.3}, {450, 0.07}},
         .directCosts = {{5280, 14}, {6110, 10}, {6100, 10}, {5610, 12}, {5780, 15}, {5340, 8}},
         .laborHours = 3},
        {.code = 2240,
         .group = PriceGroup::Sheep,
         .minUnits = 80,
         .maxUnits = 800,
         .breedingValue = 190,
         .saleProduct = 2241,
         .salesPerUnit = 1.35,
         .saleWeight = 115,
         .salePrice = 1.45,
         .cullProduct = 2243,
         .cullsPerUnit = 0.15,
         .cullWeight = 160,
         .cullPrice = 0.55,
         .mainProduct = 2242,
         .productPerUnit = 8,
         .productPrice = 1.3,
         .productWeight = 1,
         .heldForSaleShare = 0.15,
         .feeds = {{210, 0.6}, {125, 3}, {300, 1.2}},
         .directCosts = {{5280, 11}, {5420, 8}, {5330, 4}, {6110, 4}},
         .laborHours = 5},
        {.code = 2260,
         .group = PriceGroup::Sheep,
         .minUnits = 300,
         .maxUnits = 3000,
         .saleProduct = 2261,
         .salesPerUnit = 0.97,
         .saleWeight = 132,
         .salePrice = 1.5,
         .purchasesPerUnit = 1.0,
         .purchaseWeight = 72,
         .purchasePrice = 1.7,
         .heldForSaleShare = 0.3,
         .feeds = {{125, 4.5}, {210, 0.12}},
         .directCosts = {{5280, 3}, {6110, 3}, {6100, 2}},
         .laborHours = 0.8},
        {.code = 2280,
         .group = PriceGroup::Poultry,
         .minUnits = 20000,
         .maxUnits = 150000,
         .saleProduct = 2281,
         .salesPerUnit = 0.92,
         .saleWeight = 40,
         .salePrice = 0.72,
         .purchasesPerUnit = 1.0,
         .purchaseWeight = 1,
         .purchasePrice = 2.6,
         .heldForSaleShare = 0.1,
         .contractIncome = 1.3,
         .feeds = {{125, 2.4}, {450, 0.022}},
         .directCosts = {{5280, 0.25}, {5420, 0.3}, {6350, 0.35}, {5340, 0.2}, {6260, 0.3}},
         .laborHours = 0.04},
        {.code = 2300,
         .group = PriceGroup::Poultry,
         .minUnits = 100000,
         .maxUnits = 600000,
         .saleProduct = 2301,
         .salesPerUnit = 0.95,
         .saleWeight = 6.2,
         .salePrice = 0.55,
         .purchasesPerUnit = 1.0,
         .purchaseWeight = 1,
         .purchasePrice = 0.35,
         .heldForSaleShare = 0.02,
         .contractIncome = 0.38,
         .feeds = {{125, 0.25}, {450, 0.003}},
         .directCosts = {{5420, 0.02}, {6350, 0.03}, {6260, 0.04}, {5340, 0.02}},
         .laborHours = 0.004},
        {.code = 2320,
         .group = PriceGroup::Poultry,
         .minUnits = 20000,
         .maxUnits = 200000,
         .breedingValue = 4,
         .cullProduct = 2322,
         .cullsPerUnit = 0.9,
         .cullWeight = 4,
         .cullPrice = 0.1,
         .mainProduct = 2321,
         .productPerUnit = 24,
         .productPrice = 1.05,
         .productWeight = 1.5,
         .feeds = {{125, 1.3}, {450, 0.012}},
         .directCosts = {{5420, 0.4}, {5280, 0.15}, {6350, 0.35}, {6110, 0.3}},
         .laborHours = 0.12},
        {.code = 2500,
         .group = PriceGroup::Milk,
         .minUnits = 40,
         .maxUnits = 400,
         .breedingValue = 320,
         .saleProduct = 2502,
         .salesPerUnit = 1.5,
         .saleWeight = 25,
         .salePrice = 2.4,
         .mainProduct = 2501,
         .productPerUnit = 1800,
         .productPrice = 0.38,
         .productWeight = 1,
         .heldForSaleShare = 0.05,
         .feeds = {{200, 0.9}, {125, 6}},
         .directCosts = {{5280, 24}, {5420, 30}, {5330, 6}, {6350, 15}},
         .laborHours = 14},
        {.code = 2600,
         .group = PriceGroup::Cattle,
         .minUnits = 10,
         .maxUnits = 60,
         .breedingValue = 4000,
         .saleProduct = 2601,
         .salesPerUnit = 0.25,
         .saleWeight = 1000,
         .salePrice = 3.5,
         .heldForSaleShare = 0.5,
         .feeds = {{210, 3}, {250, 25}},
         .directCosts = {{5280, 240}, {5420, 140}, {5330, 200}},
         .laborHours = 40},
        {.code = 3000,
         .group = PriceGroup::Specialty,
         .minUnits = 100,
         .maxUnits = 2500,
         .breedingValue = 160,
         .mainProduct = 3001,
         .productPerUnit = 62,
         .productPrice = 2.0,
         .productWeight = 1,
         .feeds = {},
         .directCosts = {{5420, 35}, {6050, 12}, {6100, 8}},
         .laborHours = 4},
    };
    // Two traps for users of these rows: heldForSaleShare may exceed 1 (it is 1.5 for 2400), so it
    // must not be clamped as a fraction. Feed code 450 also has no row in cropTechnologies, so
    // cropTechnology(450) gives a null pointer although 450 is a valid feed here.
    return livestock;
}

// Finds the row for a crop code, or returns a null pointer when the table has none. A crop can be
// active in the setup database and still have no row, so callers must test the result.
const CropTechnology* cropTechnology(int code)
{
    // The list is const, so the loop does not detach a copy, and the address returned belongs to
    // the shared static row rather than to a temporary. The first match wins; a second row with
    // the same code would never be found.
    for (const CropTechnology& crop : cropTechnologies())
        if (crop.code == code)
            return &crop;
    // Reached for any code outside the table, 0 included; an unknown code is not an error at this
    // level.
    return nullptr;
}

// Livestock counterpart of cropTechnology, with the same null result for an unknown code and the
// same lifetime for the row returned.
const LivestockTechnology* livestockTechnology(int code)
{
    // A plain scan, because the rows are not in code order (2420 stands before 2400); a binary
    // search would need them sorted first. With fewer than twenty rows the scan costs little.
    for (const LivestockTechnology& lvst : livestockTechnologies())
        if (lvst.code == code)
            return &lvst;
    // Product codes end up here too: 2421 is the main product of 2420, not an enterprise, so
    // looking it up gives null.
    return nullptr;
}

// Rates are fractions, not percentages, and their base is not stored with them. Together they make
// 0.0715, so a base of 100,000 gives 7,150 of overheads, of which 1,300 are utilities at 0.013. A
// code added here must be offered as a crop overhead in the setup database, or checkFarmTechnology
// fails.
const QList<OverheadRate>& overheadRates()
{
    // Machinery leases 5630, utilities 5680, farm insurance 5690, office
    // 5700, telephone 5750, building repairs 5790, small tools 5810, dues and
    // professional fees 5840, personal property taxes 6020, farm vehicle
    // 6320, other 6500. Real estate taxes, interest, depreciation and the
    // costs of hired labor depend on the farm's land, debts, assets and
    // payroll instead. The owners' wages (5850) stay unused: the farms pay
    // their operators no wages.
    static const QList<OverheadRate> rates = {{5630, 0.005},  {5680, 0.013},  {5690, 0.019}, {5700, 0.0025},
                                              {5750, 0.0015}, {5790, 0.01},   {5810, 0.003}, {5840, 0.0065},
                                              {6020, 0.003},  {6320, 0.0065}, {6500, 0.0015}};
    return rates;
}

// Fractions again, adding up to 0.32: a base of 50,000 gives 16,000 of costs, 7,500 of it hired
// labor. Codes 5570 and 6100 also serve as direct costs of crops and livestock, so their database
// entries need several flags at once.
const QList<CodeAmount>& marketChannelCostRates()
{
    // Marketing 6110, packaging 5430, hired labor 5570, hauling and trucking
    // 6100, advertising 6120, booth fees 6450, delivery 6460.
    static const QList<CodeAmount> rates = {{6110, 0.02}, {5430, 0.06}, {5570, 0.15}, {6100, 0.01},
                                            {6120, 0.01}, {6450, 0.03}, {6460, 0.04}};
    return rates;
}

// Adds up to 0.26, so a base of 50,000 gives 13,000. Unlike the other rate tables, its codes need
// only exist in the setup database; no flag is asked of them.
const QList<CodeAmount>& valueAddedCostRates()
{
    // Hired labor 5570, marketing 6110, electricity 6350, advertising 6120.
    static const QList<CodeAmount> rates = {{5570, 0.18}, {6110, 0.03}, {6350, 0.04}, {6120, 0.01}};
    return rates;
}

namespace {

// Adds at most one problem for an expense code. The flag is a pointer to a bool member of
// ExpenseCode, which lets one function test whichever kind of use the caller names; a null flag
// asks only that the code exists. The text in use goes into the message and has no effect on the
// test.
void requireExpense(const FarmReferenceCodes& codes, int code, bool ExpenseCode::*flag, const QString& use,
                    QStringList& problems)
{
    const ExpenseCode* expense = codes.expense(code);
    // The existence test must come first, since the flag is read through the pointer. It also
    // keeps an unknown code from being reported a second time as not offered.
    if (!expense)
        problems << QStringLiteral("expense %1 (%2) is not in the setup database").arg(code).arg(use);
    else if (flag && !(expense->*flag))
        problems << QStringLiteral("expense %1 is not offered as %2").arg(code).arg(use);
}

} // namespace

// Compares the codes in the tables, and the FarmExpense and FarmIncome constants, with the setup
// database. Returns true and leaves errorMessage untouched when all fit; otherwise it writes the
// message and returns false, so errorMessage must point to a string. Only codes are tested:
// prices, weights and rates pass whatever their value. The test runs one way, so a database crop
// without a row in the tables is no problem.
bool checkFarmTechnology(const FarmReferenceCodes& codes, QString* errorMessage)
{
    // Problems are collected rather than returned at the first, so one run shows all that must be
    // put right. Repeats are kept: if expense 5060 were absent from the database, the crop loop
    // would add the same line for each of the 19 rows that use it.
    QStringList problems;
    for (const CropTechnology& crop : cropTechnologies()) {
        // An unknown crop does not skip its costs; they are tested all the same, so both kinds of
        // problem show in one run.
        if (!codes.crop(crop.code))
            problems << QStringLiteral("crop %1 is not an active crop of the setup database").arg(crop.code);
        for (const CodeAmount& cost : crop.directCosts)
            requireExpense(codes, cost.code, &ExpenseCode::cropDirect, QStringLiteral("a crop direct cost"), problems);
    }
    // Land rent is not among the per-acre costs of the crop table, so the loop above does not
    // reach it. It needs the same flag as those costs.
    requireExpense(codes, FarmExpense::LandRent, &ExpenseCode::cropDirect, QStringLiteral("a crop direct cost"),
                   problems);
    for (const LivestockTechnology& lvst : livestockTechnologies()) {
        if (!codes.livestock(lvst.code))
            problems << QStringLiteral("livestock %1 is not an active enterprise of the setup database").arg(lvst.code);
        // A 0 means the enterprise has no such product and is passed over: 2400 names only 2401,
        // so one of its three codes is looked up. The null test stands before the enterprise
        // comparison because that reads through the pointer. Comparing the enterprise catches a
        // real product set on the wrong row, such as 2401 under 2420, which an existence test
        // alone would accept.
        for (int product : {lvst.saleProduct, lvst.cullProduct, lvst.mainProduct})
            if (product != 0 && (!codes.product(product) || codes.product(product)->enterprise != lvst.code))
                problems << QStringLiteral("product %1 is not a product of livestock %2").arg(product).arg(lvst.code);
        // Feeds are crop codes, so they are looked up among the crops and must also be marked as
        // feed there. The two failures share one message. The lookup goes to the database, not to
        // cropTechnologies, which is why 450 can pass without a row of its own.
        for (const CodeAmount& feed : lvst.feeds)
            if (!codes.crop(feed.code) || !codes.crop(feed.code)->feed)
                problems << QStringLiteral("feed %1 is not a feed crop of the setup database").arg(feed.code);
        // The flag differs from the one for crops, so a code used in both tables is tested for
        // each use. Expense 5610, for example, must be offered as a direct cost of crops and of
        // livestock.
        for (const CodeAmount& cost : lvst.directCosts)
            requireExpense(codes, cost.code, &ExpenseCode::livestockDirect, QStringLiteral("a livestock direct cost"),
                           problems);
    }
    // Rows give feed as crop codes with quantities, not as an expense, so the expense code for
    // bought feed appears in no directCosts list and is tested here.
    requireExpense(codes, FarmExpense::PurchasedFeed, &ExpenseCode::livestockDirect,
                   QStringLiteral("a livestock direct cost"), problems);
    for (const OverheadRate& rate : overheadRates())
        requireExpense(codes, rate.code, &ExpenseCode::cropOverhead, QStringLiteral("an overhead"), problems);
    // These overheads have no rate in overheadRates, so the loop before does not cover them. They
    // are held to the same cropOverhead flag; an expense newly worked out from land, debts, assets
    // or payroll belongs in this list.
    for (int code : {FarmExpense::Benefits, FarmExpense::PayrollTaxes, FarmExpense::WorkersCompensation,
                     FarmExpense::Interest, FarmExpense::LongTermInterest, FarmExpense::MachineryDepreciation,
                     FarmExpense::BuildingDepreciation, FarmExpense::RealEstateTaxes})
        requireExpense(codes, code, &ExpenseCode::cropOverhead, QStringLiteral("an overhead"), problems);
    // The null flag asks only for existence, so of the two messages in requireExpense just the
    // first can arise for this code, for hired labor and for the value-added rates.
    requireExpense(codes, FarmExpense::OtherExpense, nullptr, QStringLiteral("a value-added cost"), problems);
    requireExpense(codes, FarmExpense::HiredLabor, nullptr, QStringLiteral("hired labor"), problems);
    // Direct costs of market channels have a flag of their own. Being offered as a crop or
    // livestock direct cost does not satisfy it.
    for (const CodeAmount& rate : marketChannelCostRates())
        requireExpense(codes, rate.code, &ExpenseCode::marketChannelDirect,
                       QStringLiteral("a market-channel direct cost"), problems);
    for (const CodeAmount& rate : valueAddedCostRates())
        requireExpense(codes, rate.code, nullptr, QStringLiteral("a value-added cost"), problems);
    // Income codes are tested for presence alone, with no flag for their use. A new income
    // constant must be added to this list by hand, since no table names the income codes.
    for (int code : {FarmIncome::GovernmentPayments, FarmIncome::CropInsurance, FarmIncome::CustomWork,
                     FarmIncome::PatronageDividends, FarmIncome::LivestockContract, FarmIncome::OtherFarmIncome,
                     FarmIncome::CooperativeDistributions})
        if (!codes.incomeCodes.contains(code))
            problems << QStringLiteral("income %1 is not in the setup database").arg(code);
    // Success depends on the list being empty, so a single problem from any of the checks above
    // makes the whole check fail.
    if (problems.isEmpty())
        return true;
    *errorMessage = QStringLiteral("The reference files do not carry the farm codes the generator uses: ") +
        problems.join(QStringLiteral("; "));
    return false;
}
