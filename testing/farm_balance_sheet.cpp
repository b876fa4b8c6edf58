/*
 * Turns the state of a test farm into a balance sheet on two bases, cost and market value.
 * balanceSheetTotals adds up assets, liabilities and deferred taxes in order of dependency, each
 * total resting on those before it. balanceSheetRow starts from these totals and writes them, with
 * the single items, percentages and equity split, into a row under the table's column names. Both
 * functions only read the state, so the same state gives the same figures for any table name.
 */
#include "testing/farm_balance_sheet.h"

#include <cmath>

#include "testing/farm_enterprises.h"

namespace {

// An empty list gives 0, so a farm without livestock needs no special case.
double sumOf(const QList<double>& values)
{
    double total = 0;
    for (double value : values)
        total += value;
    return total;
}

// Rounds to one decimal: 1 of 3 is 333.3 thousandths, rounded to 333, and so 33.3. A whole of 0
// gives 0 instead of a division by zero, as for a farm with no long-term assets.
double percent(double part, double whole)
{
    return whole == 0 ? 0 : std::round(part / whole * 1000) / 10;
}

} // namespace

BalanceSheetTotals balanceSheetTotals(const FarmState& s)
{
    BalanceSheetTotals t;
    t.marketLivestock = sumOf(s.heldValue);
    // Current assets have a single value, which enters the cost and the market totals alike. They
    // therefore never contribute to the gains computed further down.
    t.currentAssets = s.cash + s.prepaid + s.growingCrops + s.receivables + s.hedging + s.cropInventory +
        t.marketLivestock + s.otherCurrent;
    t.marketBreeding = sumOf(s.breedingValue);
    // Breeding stock has no cost of its own in the state; it is taken as a share of market value.
    // With 100,000 at market and a share of 0.6, dollars() receives 60,000.
    t.costBreeding = dollars(t.marketBreeding * s.breedingCostShare);
    t.costIntermediate = t.costBreeding + s.machineryCost + s.vehiclesCost + s.otherIntermediate;
    t.marketIntermediate = t.marketBreeding + s.machineryMarket + s.vehiclesMarket + s.otherIntermediate;
    t.costLongterm = s.landCost + s.buildingsCost + s.otherLongtermCost;
    t.marketLongterm = s.landMarket + s.buildingsMarket + s.otherLongtermMarket;
    t.costFarmAssets = t.currentAssets + t.costIntermediate + t.costLongterm;
    t.marketFarmAssets = t.currentAssets + t.marketIntermediate + t.marketLongterm;
    // These items are worth the same on both bases. Of the nonfarm assets only retirement accounts
    // and real estate can differ.
    const double nonfarmCommon = s.nfSavings + s.nfStocks + s.nfFurniture + s.nfVehicles + s.nfLifeInsurance;
    t.costNonfarm = nonfarmCommon + s.nfRetirementCost + s.nfRealEstateCost;
    t.marketNonfarm = nonfarmCommon + s.nfRetirement + s.nfRealEstate;
    t.costAssets = t.costFarmAssets + t.costNonfarm;
    t.marketAssets = t.marketFarmAssets + t.marketNonfarm;

    // The principal due soon, a fifth of the intermediate debt and a twentieth of the long-term
    // debt, moves to current liabilities. Debts of 100,000 and 200,000 give 20,000 and 10,000 due.
    t.intermediateDue = dollars(s.intermediateDebt * 0.2);
    t.longtermDue = dollars(s.longtermDebt * 0.05);
    t.currentLiabilities = s.accruedInterest + s.accountsPayable + s.currentNotes + t.intermediateDue + t.longtermDue;
    // The remainder is found by subtraction, here 80,000 and below 190,000, so that the due part
    // and the rest add up to the debt again whatever dollars() returns. Taking 0.8 of the debt
    // separately could leave a difference.
    t.intermediateLiabilities = s.intermediateDebt - t.intermediateDue;
    t.longtermLiabilities = s.longtermDebt - t.longtermDue;
    t.farmLiabilities = t.currentLiabilities + t.intermediateLiabilities + t.longtermLiabilities;
    t.nonfarmLiabilities = s.nfAccountsPayable + s.nfLongtermDebt + s.nfTaxesPayable;
    t.liabilitiesNoDeferred = t.farmLiabilities + t.nonfarmLiabilities;
    // Taxes that would fall due if the assets were sold at market value.
    const double gains = t.marketAssets - t.costAssets;
    // Inventories are charged at 10 percent in full, other gains at 15 percent. Crops of 50,000,
    // market livestock of 30,000 and gains of 100,000 give 8,000 + 15,000 = 23,000. When cost
    // exceeds market value the second part is 0, so a loss does not reduce the first.
    t.deferred = dollars(0.1 * (s.cropInventory + t.marketLivestock)) + dollars(0.15 * qMax(0.0, gains));
    t.liabilities = t.liabilitiesNoDeferred + t.deferred;
    // Net worth at cost leaves deferred taxes out; only the market side has a figure with them and
    // one without.
    t.costNetWorth = t.costAssets - t.liabilitiesNoDeferred;
    t.netWorthNoDeferred = t.marketAssets - t.liabilitiesNoDeferred;
    t.netWorth = t.marketAssets - t.liabilities;
    return t;
}

FarmRow balanceSheetRow(const FarmState& s, const QString& table, int valuationMethod)
{
    const BalanceSheetTotals t = balanceSheetTotals(s);
    // Must stay the same expression as the first part of the deferred taxes in balanceSheetTotals.
    // The long-term part is written below as the difference, 23,000 - 8,000 = 15,000 in the
    // example there, and would be wrong if the two drifted apart.
    const double currentDeferred = dollars(0.1 * (s.cropInventory + t.marketLivestock));
    FarmRow row(table);
    // A state without a balance sheet key passes an invalid QVariant, not an empty string.
    row.set("BalanceSheet_Guid", s.balanceSheetGuid.isEmpty() ? QVariant() : QVariant(s.balanceSheetGuid))
        .set("BsValuationMethod", valuationMethod)
        .set("CashAndChecking", s.cash)
        .set("PrepaidExpenses", s.prepaid)
        .set("GrowingCrops", s.growingCrops)
        .set("AccountsReceivable", s.receivables)
        .set("HedgingAccounts", s.hedging)
        .set("CropsAndFeed", s.cropInventory)
        .set("MarketLivestock", t.marketLivestock)
        .set("OtherCurrentAssets", s.otherCurrent)
        .set("TotalArHaGcOthCurrAssets", s.receivables + s.hedging + s.growingCrops + s.otherCurrent)
        .set("TotalCurrentAssets", t.currentAssets);
    // Intermediate, long-term and nonfarm assets on both bases.
    const struct
    {
        // The entries are filled by position and all but the prefix are doubles, so a swapped pair
        // would compile and put values under the wrong columns. A new member needs its value at
        // the same place in both entries.
        const char* prefix;
        double breeding, machinery, vehicles, land, buildings, otherLong, retirement, realEstate;
        double intermediate, longterm, farm, nonfarm, total;
    } bases[] = {{"Cost", t.costBreeding, s.machineryCost, s.vehiclesCost, s.landCost, s.buildingsCost,
                  s.otherLongtermCost, s.nfRetirementCost, s.nfRealEstateCost, t.costIntermediate, t.costLongterm,
                  t.costFarmAssets, t.costNonfarm, t.costAssets},
                 {"Mkt", t.marketBreeding, s.machineryMarket, s.vehiclesMarket, s.landMarket, s.buildingsMarket,
                  s.otherLongtermMarket, s.nfRetirement, s.nfRealEstate, t.marketIntermediate, t.marketLongterm,
                  t.marketFarmAssets, t.marketNonfarm, t.marketAssets}};
    // Writes one set of columns twice, under the prefixes Cost and Mkt. Items taken from s in the
    // loop are equal on both bases, those taken from b differ.
    for (const auto& b : bases) {
        const QString p = QLatin1String(b.prefix);
        // Decides two things: the spelling of one column, with a capital T in OtherLongTermAssets
        // on the cost side only, and the debt measured against total assets, which includes
        // deferred taxes only at market value.
        const bool cost = p == QLatin1String("Cost");
        row.set(p + QStringLiteral("BreedingLivestock"), b.breeding)
            .set(p + QStringLiteral("MachAndEquipment"), b.machinery)
            .set(p + QStringLiteral("TitledVehicles"), b.vehicles)
            .set(p + QStringLiteral("MachAndTitledVehicles"), b.machinery + b.vehicles)
            .set(p + QStringLiteral("OtherIntermediateAssets"), s.otherIntermediate)
            .set(p + QStringLiteral("TotalIntermediateAssets"), b.intermediate)
            .set(p + QStringLiteral("FarmLand"), b.land)
            .set(p + QStringLiteral("Buildings"), b.buildings)
            .set(p + (cost ? QStringLiteral("OtherLongTermAssets") : QStringLiteral("OtherLongtermAssets")),
                 b.otherLong)
            .set(p + QStringLiteral("TotalLongtermAssets"), b.longterm)
            .set(p + QStringLiteral("TotalOthIntmAndOthLgtmA"), s.otherIntermediate + b.otherLong)
            .set(p + QStringLiteral("TotalFarmAssets"), b.farm)
            .set(p + QStringLiteral("NfSavings"), s.nfSavings)
            .set(p + QStringLiteral("NfStocksAndBonds"), s.nfStocks)
            .set(p + QStringLiteral("NfOtherCurrentAssets"), 0.0)
            .set(p + QStringLiteral("NfFurnitureAndAppl"), s.nfFurniture)
            .set(p + QStringLiteral("NfVehicles"), s.nfVehicles)
            .set(p + QStringLiteral("NfLifeInsuranceCash"), s.nfLifeInsurance)
            .set(p + QStringLiteral("NfRetireAccounts"), b.retirement)
            .set(p + QStringLiteral("NfOtherIntmAssets"), 0.0)
            .set(p + QStringLiteral("NfRealEstate"), b.realEstate)
            .set(p + QStringLiteral("NfPersBusInvest"), 0.0)
            .set(p + QStringLiteral("NfOtherLgtmAssets"), 0.0)
            .set(p + QStringLiteral("NfTotalAssets"), b.nonfarm)
            .set(p + QStringLiteral("TotalAssets"), b.total)
            .set(p + QStringLiteral("CurrAndIntmPctInDebt"),
                 percent(t.currentLiabilities + t.intermediateLiabilities, t.currentAssets + b.intermediate))
            .set(p + QStringLiteral("LongtermPctInDebt"), percent(t.longtermLiabilities, b.longterm))
            .set(p + QStringLiteral("TotalPercentInDebt"),
                 percent(cost ? t.liabilitiesNoDeferred : t.liabilities, b.total));
    }
    // Needed for the market side alone, since the cost percentage already leaves deferred taxes
    // out.
    row.set("MktTotalPctInDebtNoDefLiab", percent(t.liabilitiesNoDeferred, t.marketAssets));

    // Interest is taken on the whole debt, before the due principal is deducted. Debts of 100,000
    // and 200,000 give 5,500 + 10,000 = 15,500, so principal and interest due come to 30,000 +
    // 15,500 = 45,500.
    const double termInterest = dollars(s.intermediateDebt * 0.055 + s.longtermDebt * 0.05);
    // The equity columns must add up: contributed capital and retained earnings make the net worth
    // at cost, and valuation equity leads from there to the net worth with deferred taxes. With
    // 300,000 at cost, 100,000 contributed, gains of 100,000 and deferred taxes of 23,000,
    // retained earnings are 200,000, valuation equity 77,000 and net worth 377,000.
    row.set("FarmAccruedIntWithCcc", s.accruedInterest)
        .set("FarmAccruedIntCccOnly", 0.0)
        .set("FarmAccountsPayable", s.accountsPayable)
        .set("TotalAccrIntAndAcctsPayable", s.accruedInterest + s.accountsPayable)
        .set("FarmCurrentNotes", s.currentNotes)
        .set("FarmPrinDueOnTermDebt", t.intermediateDue + t.longtermDue)
        .set("FarmPandIntDueOnTermDebt", t.intermediateDue + t.longtermDue + termInterest)
        .set("FarmTotalCurrentLiab", t.currentLiabilities)
        .set("FarmTotalIntmLiab", t.intermediateLiabilities)
        .set("FarmTotalLongtermLiab", t.longtermLiabilities)
        .set("FarmTotalLiab", t.farmLiabilities)
        .set("NonfarmAccruedInterest", 0.0)
        .set("NonfarmAccountsPayable", s.nfAccountsPayable)
        .set("NonfarmCurrentNotes", 0.0)
        .set("NonfarmPrinDueOnTermDebt", 0.0)
        .set("NonfarmPandIntDueOnTermDebt", dollars(s.nfLongtermDebt * 0.12))
        .set("NonfarmTotalIntmLiab", 0.0)
        .set("NonfarmTotalLongtermLiab", s.nfLongtermDebt)
        .set("NonfarmIncomeTaxesPayable", s.nfTaxesPayable)
        .set("NonfarmTotalLiab", t.nonfarmLiabilities)
        .set("TotalLiabNoDef", t.liabilitiesNoDeferred)
        .set("CurrentDefLiab", currentDeferred)
        .set("LongtermDefLiab", t.deferred - currentDeferred)
        .set("TotalDefLiab", t.deferred)
        .set("FarmShareOfDefLiab", dollars(t.deferred * 0.9))
        .set("TotalLiabilities", t.liabilities)
        .set("ContributedCapital", s.contributedCapital)
        .set("RetainedEarnings", t.costNetWorth - s.contributedCapital)
        .set("ValuationEquity", t.netWorth - t.costNetWorth)
        .set("NetWorthWithDef", t.netWorth)
        .set("NetWorthNoDef", t.netWorthNoDeferred)
        .set("CostNetWorth", t.costNetWorth);
    return row;
}
