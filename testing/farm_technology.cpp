#include "testing/farm_technology.h"

#include <QStringList>

#include "testing/farm_reference_codes.h"

const QList<CropTechnology>& cropTechnologies()
{
    // Costs per acre: seed 5030, fertilizer 5060, chemicals 5090, crop
    // insurance 5100, drying 5120, storage 5440, irrigation 5420, custom hire
    // 5540, hired labor 5570, fuel 5610, machinery repairs 5780, fence repairs
    // 5830, cover crop seed 5910, grain hauling 6080, organic certification 6230.
    static const QList<CropTechnology> crops = {
        {10, 70, 5.5, PriceGroup::Grain, 1.5,
         {{5030, 22}, {5060, 55}, {5090, 22}, {5100, 12}, {5610, 18}, {5780, 22}, {5540, 8}}},
        {30, 1800, 0.24, PriceGroup::Oilseed, 1.5,
         {{5030, 35}, {5060, 65}, {5090, 35}, {5100, 18}, {5610, 18}, {5780, 22}, {5540, 10}}},
        {40, 20, 38, PriceGroup::Oilseed, 2.0,
         {{5030, 55}, {5060, 35}, {5090, 55}, {5100, 25}, {5610, 22}, {5780, 28}, {5540, 12}}},
        {100, 19, 45, PriceGroup::Forage, 3.0,
         {{5030, 110}, {5060, 150}, {5090, 40}, {5100, 18}, {5540, 60}, {5610, 35}, {5780, 40}}},
        {125, 165, 4.6, PriceGroup::Grain, 2.5,
         {{5030, 110}, {5060, 140}, {5090, 38}, {5100, 28}, {5120, 22}, {5610, 30}, {5780, 36}, {5540, 12},
          {6080, 10}, {5570, 12}}},
        {200, 4.2, 190, PriceGroup::Forage, 4.0,
         {{5030, 15}, {5060, 45}, {5090, 12}, {5610, 28}, {5780, 35}, {5540, 18}}},
        {205, 9, 70, PriceGroup::Forage, 4.0,
         {{5030, 15}, {5060, 45}, {5090, 10}, {5540, 40}, {5610, 30}, {5780, 35}}},
        {210, 2.6, 120, PriceGroup::Forage, 3.0, {{5060, 30}, {5610, 20}, {5780, 22}, {5540, 10}}},
        {250, 72, 3.2, PriceGroup::Grain, 1.5,
         {{5030, 20}, {5060, 35}, {5090, 10}, {5100, 8}, {5610, 16}, {5780, 20}}},
        {300, 4.5, 28, PriceGroup::Forage, 0.5, {{5060, 12}, {5830, 6}, {5090, 5}}},
        {360, 55, 9.5, PriceGroup::Grain, 1.5,
         {{5030, 15}, {5060, 60}, {5090, 30}, {5100, 15}, {5610, 20}, {5780, 25}, {5540, 10}}},
        {400, 27, 52, PriceGroup::Specialty, 5.0,
         {{5030, 250}, {5060, 120}, {5090, 140}, {5100, 40}, {5540, 65}, {5610, 45}, {5780, 55}, {6080, 45}}},
        {432, 48, 11.0, PriceGroup::Oilseed, 1.8,
         {{5030, 58}, {5060, 25}, {5090, 34}, {5100, 20}, {5610, 18}, {5780, 25}, {5540, 8}, {6080, 6}, {5570, 8}}},
        {440, 1600, 0.24, PriceGroup::Oilseed, 1.5,
         {{5030, 30}, {5060, 45}, {5090, 30}, {5100, 15}, {5610, 18}, {5780, 22}}},
        {500, 52, 6.6, PriceGroup::Wheat, 1.6,
         {{5030, 25}, {5060, 65}, {5090, 30}, {5100, 18}, {5610, 20}, {5780, 24}, {5540, 8}}},
        {510, 60, 6.2, PriceGroup::Wheat, 1.6,
         {{5030, 22}, {5060, 70}, {5090, 22}, {5100, 16}, {5610, 20}, {5780, 24}}},
        {600, 420, 9.5, PriceGroup::Specialty, 12.0,
         {{5030, 380}, {5060, 230}, {5090, 280}, {5100, 60}, {5420, 90}, {5440, 70}, {5610, 60}, {5780, 80},
          {5570, 150}}},
        {650, 700, 11, PriceGroup::Specialty, 60.0,
         {{5060, 90}, {5090, 420}, {5570, 1400}, {5440, 120}, {5610, 60}, {5780, 90}}},
        {700, 1000, 5.8, PriceGroup::Specialty, 120.0,
         {{5030, 450}, {5060, 180}, {5090, 120}, {5570, 1300}, {5420, 140}, {5610, 80}, {5780, 90}, {6230, 30}}},
        {750, 0, 0, PriceGroup::Forage, 0.4, {{5910, 28}, {5540, 14}, {5610, 6}}},
    };
    return crops;
}

const QList<LivestockTechnology>& livestockTechnologies()
{
    // Costs per unit: breeding 5270, veterinary 5280, supplies 5290, bedding
    // 5340, hired labor 5570, fuel 5610, repairs 5780, livestock hauling 5960,
    // herd testing 5970, milk hauling 5990, livestock marketing 6020, drugs
    // 6050, pasture rent 6200, electricity 6250, propane 6260.
    static const QList<LivestockTechnology> livestock = {
        {2420, PriceGroup::Milk, 50, 900, 1700, 2422, 0.42, 100, 1.5, 2424, 0.33, 1400, 0.78, 2421, 225, 18.5, 100,
         0, 0, 0, 0.05, 0,
         {{125, 75}, {100, 7.5}, {200, 3.2}, {450, 0.55}},
         {{5280, 105}, {5270, 42}, {5290, 160}, {5340, 55}, {5970, 22}, {5990, 115}, {6020, 40}, {6050, 38},
          {5610, 65}, {5780, 150}, {5570, 430}, {6250, 80}},
         42},
        {2400, PriceGroup::Cattle, 40, 700, 0, 2401, 0.4, 1250, 1.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.5, 0,
         {{125, 10}, {100, 2.5}, {200, 1.6}},
         {{5280, 30}, {5270, 18}, {5290, 22}, {5340, 25}},
         7},
        {2100, PriceGroup::Hogs, 80, 900, 260, 2101, 20, 275, 0.66, 2103, 0.42, 480, 0.48, 0, 0, 0, 0, 0, 0, 0,
         0.45, 0,
         {{125, 260}, {450, 1.6}},
         {{5280, 95}, {6050, 85}, {5290, 55}, {5270, 22}, {6020, 30}, {5960, 35}, {5610, 35}, {5780, 80},
          {6250, 65}, {5570, 180}},
         18},
        {2120, PriceGroup::Hogs, 300, 3000, 250, 2121, 23, 12, 3.3, 2122, 0.42, 480, 0.48, 0, 0, 0, 0, 0, 0, 0,
         0.02, 0,
         {{125, 55}, {450, 0.35}},
         {{5280, 60}, {6050, 45}, {5290, 40}, {5270, 35}, {5960, 15}, {6250, 45}, {5570, 220}},
         12},
        {2140, PriceGroup::Hogs, 1000, 12000, 0, 2141, 0.96, 275, 0.66, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 12, 3.4,
         0.4, 28,
         {{125, 10.5}, {450, 0.065}},
         {{5280, 2.5}, {6050, 2.5}, {5290, 1.5}, {6020, 1.5}, {5960, 2}, {6250, 2.5}},
         0.35},
        {2160, PriceGroup::Hogs, 1000, 10000, 0, 2161, 0.97, 275, 0.66, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 50, 1.4,
         0.4, 24,
         {{125, 9}, {450, 0.055}},
         {{5280, 2}, {6050, 2}, {5290, 1.5}, {6020, 1.5}, {5960, 2}, {6250, 2}},
         0.3},
        {2180, PriceGroup::Cattle, 40, 500, 1350, 2181, 0.86, 560, 1.55, 2182, 0.13, 1250, 0.75, 0, 0, 0, 0, 0, 0,
         0, 0.1, 0,
         {{210, 2.0}, {300, 5}, {125, 4}},
         {{5280, 38}, {5270, 14}, {5290, 22}, {6020, 14}, {5960, 10}, {5610, 32}, {5780, 38}, {6200, 25}},
         9},
        {2200, PriceGroup::Cattle, 200, 2000, 0, 2201, 0.98, 820, 1.40, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 520, 1.6,
         0.3, 0,
         {{210, 0.9}, {125, 14}, {100, 1.0}},
         {{5280, 12}, {6020, 8}, {5960, 8}, {5610, 8}, {5780, 10}},
         2},
        {2220, PriceGroup::Cattle, 150, 4000, 0, 2221, 0.985, 1350, 1.22, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 760, 1.45,
         0.45, 0,
         {{125, 55}, {100, 2.2}, {210, 0.3}, {450, 0.07}},
         {{5280, 14}, {6020, 10}, {5960, 10}, {5610, 12}, {5780, 15}, {5340, 8}},
         3},
        {2240, PriceGroup::Sheep, 80, 800, 190, 2241, 1.35, 115, 1.45, 2243, 0.15, 160, 0.55, 2242, 8, 1.3, 1, 0,
         0, 0, 0.15, 0,
         {{210, 0.6}, {125, 3}, {300, 1.2}},
         {{5280, 11}, {5290, 8}, {5270, 4}, {6020, 4}},
         5},
        {2260, PriceGroup::Sheep, 300, 3000, 0, 2261, 0.97, 132, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 72, 1.7, 0.3, 0,
         {{125, 4.5}, {210, 0.12}},
         {{5280, 3}, {6020, 3}, {5960, 2}},
         0.8},
        {2280, PriceGroup::Poultry, 20000, 150000, 0, 2281, 0.92, 40, 0.72, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 1, 2.6,
         0.1, 1.3,
         {{125, 2.4}, {450, 0.022}},
         {{5280, 0.25}, {5290, 0.3}, {6250, 0.35}, {5340, 0.2}, {6260, 0.3}},
         0.04},
        {2300, PriceGroup::Poultry, 100000, 600000, 0, 2301, 0.95, 6.2, 0.55, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 1, 0.35,
         0.02, 0.38,
         {{125, 0.25}, {450, 0.003}},
         {{5290, 0.02}, {6250, 0.03}, {6260, 0.04}, {5340, 0.02}},
         0.004},
        {2320, PriceGroup::Poultry, 20000, 200000, 4, 0, 0, 0, 0, 2322, 0.9, 4, 0.1, 2321, 24, 1.05, 1.5, 0, 0, 0,
         0, 0,
         {{125, 1.3}, {450, 0.012}},
         {{5290, 0.4}, {5280, 0.15}, {6250, 0.35}, {6020, 0.3}},
         0.12},
        {2500, PriceGroup::Milk, 40, 400, 320, 2502, 1.5, 25, 2.4, 0, 0, 0, 0, 2501, 1800, 0.38, 1, 0, 0, 0, 0.05,
         0,
         {{200, 0.9}, {125, 6}},
         {{5280, 24}, {5290, 30}, {5270, 6}, {6250, 15}},
         14},
        {2600, PriceGroup::Cattle, 10, 60, 4000, 2601, 0.25, 1000, 3.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0,
         {{210, 3}, {250, 25}},
         {{5280, 240}, {5290, 140}, {5270, 200}},
         40},
        {3000, PriceGroup::Specialty, 100, 2500, 160, 0, 0, 0, 0, 0, 0, 0, 0, 3001, 62, 2.0, 1, 0, 0, 0, 0, 0,
         {},
         {{5290, 35}, {6050, 12}, {5960, 8}},
         4},
    };
    return livestock;
}

const CropTechnology* cropTechnology(int code)
{
    for (const CropTechnology& crop : cropTechnologies())
        if (crop.code == code)
            return &crop;
    return nullptr;
}

const LivestockTechnology* livestockTechnology(int code)
{
    for (const LivestockTechnology& lvst : livestockTechnologies())
        if (lvst.code == code)
            return &lvst;
    return nullptr;
}

const QList<OverheadRate>& overheadRates()
{
    // Machinery leases 5630, utilities 5680, farm insurance 5690, property
    // taxes 5750, building repairs 5790, small tools 5810, dues 5840,
    // accounting 5850, office 6100, telephone 6110, farm vehicle 6320, other
    // 6500. Real estate taxes, interest, depreciation and the costs of hired
    // labor depend on the farm's land, debts, assets and payroll instead.
    static const QList<OverheadRate> rates = {
        {5630, 0.005}, {5680, 0.013}, {5690, 0.019}, {5750, 0.003}, {5790, 0.01}, {5810, 0.003},
        {5840, 0.0025}, {5850, 0.004}, {6100, 0.0025}, {6110, 0.0015}, {6320, 0.0065}, {6500, 0.0015}};
    return rates;
}

const QList<CodeAmount>& marketChannelCostRates()
{
    // Marketing 5330, packaging 5430, hired labor 5570, hauling 5670,
    // advertising 6120, booth fees 6450, delivery 6460.
    static const QList<CodeAmount> rates = {{5330, 0.02}, {5430, 0.06}, {5570, 0.15}, {5670, 0.01},
                                            {6120, 0.01}, {6450, 0.03}, {6460, 0.04}};
    return rates;
}

const QList<CodeAmount>& valueAddedCostRates()
{
    // Hired labor 5570, marketing 5330, electricity 6250, advertising 6120.
    static const QList<CodeAmount> rates = {{5570, 0.18}, {5330, 0.03}, {6250, 0.04}, {6120, 0.01}};
    return rates;
}

namespace {

void requireExpense(const FarmReferenceCodes& codes, int code, bool ExpenseCode::*flag, const QString& use,
                    QStringList& problems)
{
    const ExpenseCode* expense = codes.expense(code);
    if (!expense)
        problems << QStringLiteral("expense %1 (%2) is not in the setup database").arg(code).arg(use);
    else if (flag && !(expense->*flag))
        problems << QStringLiteral("expense %1 is not offered as %2").arg(code).arg(use);
}

}  // namespace

bool checkFarmTechnology(const FarmReferenceCodes& codes, QString* errorMessage)
{
    QStringList problems;
    for (const CropTechnology& crop : cropTechnologies())
    {
        if (!codes.crop(crop.code))
            problems << QStringLiteral("crop %1 is not an active crop of the setup database").arg(crop.code);
        for (const CodeAmount& cost : crop.directCosts)
            requireExpense(codes, cost.code, &ExpenseCode::cropDirect, QStringLiteral("a crop direct cost"),
                           problems);
    }
    requireExpense(codes, FarmExpense::LandRent, &ExpenseCode::cropDirect, QStringLiteral("a crop direct cost"),
                   problems);
    for (const LivestockTechnology& lvst : livestockTechnologies())
    {
        if (!codes.livestock(lvst.code))
            problems << QStringLiteral("livestock %1 is not an active enterprise of the setup database")
                            .arg(lvst.code);
        for (int product : {lvst.saleProduct, lvst.cullProduct, lvst.mainProduct})
            if (product != 0 && (!codes.product(product) || codes.product(product)->enterprise != lvst.code))
                problems << QStringLiteral("product %1 is not a product of livestock %2").arg(product).arg(lvst.code);
        for (const CodeAmount& feed : lvst.feeds)
            if (!codes.crop(feed.code) || !codes.crop(feed.code)->feed)
                problems << QStringLiteral("feed %1 is not a feed crop of the setup database").arg(feed.code);
        for (const CodeAmount& cost : lvst.directCosts)
            requireExpense(codes, cost.code, &ExpenseCode::livestockDirect,
                           QStringLiteral("a livestock direct cost"), problems);
    }
    requireExpense(codes, FarmExpense::PurchasedFeed, &ExpenseCode::livestockDirect,
                   QStringLiteral("a livestock direct cost"), problems);
    for (const OverheadRate& rate : overheadRates())
        requireExpense(codes, rate.code, &ExpenseCode::cropOverhead, QStringLiteral("an overhead"), problems);
    for (int code : {FarmExpense::Benefits, FarmExpense::PayrollTaxes, FarmExpense::WorkersCompensation,
                     FarmExpense::OperatingInterest, FarmExpense::IntermediateInterest,
                     FarmExpense::LongTermInterest, FarmExpense::Depreciation, 5700})
        requireExpense(codes, code, &ExpenseCode::cropOverhead, QStringLiteral("an overhead"), problems);
    requireExpense(codes, FarmExpense::HiredLabor, nullptr, QStringLiteral("hired labor"), problems);
    for (const CodeAmount& rate : marketChannelCostRates())
        requireExpense(codes, rate.code, &ExpenseCode::marketChannelDirect,
                       QStringLiteral("a market-channel direct cost"), problems);
    for (const CodeAmount& rate : valueAddedCostRates())
        requireExpense(codes, rate.code, nullptr, QStringLiteral("a value-added cost"), problems);
    for (int code : {FarmIncome::GovernmentPayments, FarmIncome::CropInsurance, FarmIncome::CustomWork,
                     FarmIncome::PatronageDividends, FarmIncome::LivestockContract, FarmIncome::OtherFarmIncome,
                     FarmIncome::CooperativeDistributions})
        if (!codes.incomeCodes.contains(code))
            problems << QStringLiteral("income %1 is not in the setup database").arg(code);
    if (problems.isEmpty())
        return true;
    *errorMessage = QStringLiteral("The reference files do not carry the farm codes the generator uses: ")
                    + problems.join(QStringLiteral("; "));
    return false;
}
