// The whole-farm summary tables of a generated farm-year: household
// spending (FM_HHOLD, with FM_NF_IE detail rows), capital purchases, sales,
// borrowing and repayment (FM_CAPAD), profitability and liquidity
// (FM_PRFLQ), the statements of owner equity and cash flows (FM_STMTS) and
// the guide ratios (FM_GUIDE). They are worked out from the year's figures
// alone, so each table agrees with the balance sheets and the income and
// expense rows of the same year.
#pragma once

#include <QList>

#include "testing/farm_balance_sheet.h"
#include "testing/farm_row.h"

class FarmReferenceCodes;

struct FarmYearFigures
{
    FarmState begin;
    FarmState end;
    BalanceSheetTotals beginTotals;
    BalanceSheetTotals endTotals;
    int operators = 1;
    double costIndex = 1;
    int naicsCode = 0;
    bool familyDetail = false;
    int familyMembers = 1;
    // Income, cash and accrual.
    double grossCash = 0, incomeItemsChange = 0, expenseItemsChange = 0;
    double cropSales = 0, cropInventoryChange = 0, government = 0, cropInsurance = 0;
    double livestockSales = 0, contractIncome = 0, livestockPurchases = 0, marketLivestockChange = 0,
           breedingChange = 0;
    double dairyIncome = 0, hogIncome = 0, beefIncome = 0, sheepIncome = 0, otherLivestockIncome = 0;
    double marketChannelIncome = 0, valueOfProduction = 0;
    // Expenses.
    double operatingCash = 0, interestCash = 0, depreciation = 0;
    double machineryDepreciation = 0, vehicleDepreciation = 0, buildingDepreciation = 0;
    double operatingInterest = 0, intermediateInterest = 0, longtermInterest = 0;
    // Household.
    double nonfarmIncome = 0, familyLiving = 0, taxes = 0, retirementSaving = 0, nonfarmVehicle = 0,
           nonfarmPrincipal = 0;
    // Capital.
    double machineryPurchase = 0, vehiclePurchase = 0, buildingPurchase = 0, landPurchase = 0, tradeIn = 0;
    double borrowedIntermediate = 0, borrowedLongterm = 0, paidIntermediate = 0, paidLongterm = 0;
    // Set by settleAccruals.
    double grossAccrual = 0, operatingAccrual = 0, interestAccrual = 0, netFarmIncome = 0;
};

// Works out the accrual totals and net farm income from the rest.
void settleAccruals(FarmYearFigures& figures);

// FM_HHOLD, the FM_NF_IE rows, FM_CAPAD, FM_PRFLQ, FM_STMTS and FM_GUIDE.
QList<FarmRow> summaryRows(const FarmYearFigures& figures, const FarmReferenceCodes& codes);
