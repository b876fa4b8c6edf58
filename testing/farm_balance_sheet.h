// What a generated farm owns and owes at one balance-sheet date, and the
// balance-sheet row (FM_BEGBS or FM_ENDBS) made from it. All amounts are
// whole dollars, so every total of the row is the exact sum of its parts and
// assets equal liabilities plus net worth on both the cost and the market
// basis. The ending state of one year is the beginning state of the next, so
// a farm's beginning balance sheet repeats the previous year's ending one.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include "testing/farm_row.h"

struct FarmState
{
    QDate date;         // the balance-sheet date
    QDateTime modified; // when the balance sheet was last changed
    QString balanceSheetGuid;

    // Current assets (cost and market alike).
    double cash = 0, prepaid = 0, growingCrops = 0, receivables = 0, hedging = 0, cropInventory = 0, otherCurrent = 0;
    // Livestock, per livestock plan of the profile.
    QList<double> herdUnits, breedingNumber, breedingValue, heldNumber, heldPounds, heldValue;
    double breedingCostShare = 0.7; // raised breeding stock at cost, as a share of market value
    // Intermediate and long-term farm assets.
    double machineryCost = 0, machineryMarket = 0, vehiclesCost = 0, vehiclesMarket = 0, otherIntermediate = 0;
    double ownedAcres = 0, landQuality = 1, landCost = 0, landMarket = 0, buildingsCost = 0, buildingsMarket = 0,
           otherLongtermCost = 0, otherLongtermMarket = 0;
    // Nonfarm assets (market; retirement accounts and real estate also at cost).
    double nfSavings = 0, nfStocks = 0, nfFurniture = 0, nfVehicles = 0, nfLifeInsurance = 0, nfRetirement = 0,
           nfRetirementCost = 0, nfRealEstate = 0, nfRealEstateCost = 0;
    // Liabilities. Term debts are whole balances; the part due within a year is
    // shown as a current liability.
    double accountsPayable = 0, accruedInterest = 0, currentNotes = 0, intermediateDebt = 0, longtermDebt = 0;
    double nfAccountsPayable = 0, nfLongtermDebt = 0, nfTaxesPayable = 0;
    double contributedCapital = 0, retainedEarnings = 0;
    QMap<int, double> cropAcres; // acres by crop code in the year that ended here
};

// Totals of a balance sheet as the row shows them.
struct BalanceSheetTotals
{
    double currentAssets = 0, marketLivestock = 0;
    double costBreeding = 0, marketBreeding = 0;
    double costIntermediate = 0, marketIntermediate = 0, costLongterm = 0, marketLongterm = 0;
    double costFarmAssets = 0, marketFarmAssets = 0, costNonfarm = 0, marketNonfarm = 0;
    double costAssets = 0, marketAssets = 0;
    double intermediateDue = 0, longtermDue = 0;
    double currentLiabilities = 0, intermediateLiabilities = 0, longtermLiabilities = 0, farmLiabilities = 0;
    double nonfarmLiabilities = 0, liabilitiesNoDeferred = 0, deferred = 0, liabilities = 0;
    double costNetWorth = 0, netWorthNoDeferred = 0, netWorth = 0;
};

BalanceSheetTotals balanceSheetTotals(const FarmState& state);
// The balance-sheet row of the state for table FM_BEGBS or FM_ENDBS, valued
// as the farm values its balance sheets (1 market, 2 cost, 3 both); the row
// carries both values either way.
FarmRow balanceSheetRow(const FarmState& state, const QString& table, int valuationMethod);
