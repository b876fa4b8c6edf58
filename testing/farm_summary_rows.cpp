/*
 * Turns one farm-year's figures into the summary rows of a farm file: household and nonfarm items,
 * capital purchases and debt, profitability, statements and ratios. settleAccruals derives the
 * accrual results from the cash totals and inventory changes, and has to run before summaryRows,
 * which reads them. summaryRows computes the shared Measures once and hands them to the row
 * builders, so a figure that appears in several tables is the same in each. The builders read the
 * figures without changing them. Ratios go through share, which settles rounding and zero
 * denominators in one place.
 */
#include "testing/farm_summary_rows.h"

#include <cmath>
#include <utility>

#include "testing/farm_enterprises.h"
#include "testing/farm_reference_codes.h"
#include "testing/farm_technology.h"

namespace {

// Rounds to two decimals, with halves going away from zero: 53.846 becomes 53.85.
double round2(double value)
{
    return std::round(value * 100) / 100;
}
// With the default scale the result is a percentage, with scale 1 a plain ratio: 35,000 of
// 1,400,000 gives 2.5, while 100,000 over 80,000 at scale 1 gives 1.25. A whole of exactly zero
// gives 0 instead of an infinity or NaN. A negative whole is divided as it stands, so debt against
// negative equity comes out negative.
double share(double part, double whole, double scale = 100)
{
    return whole == 0 ? 0 : round2(part / whole * scale);
}

// Household spending by family-living item: the FM_HHOLD column and the item
// code of the nonfarm expense rows.
struct FamilyItem
{
    const char* column;
    // Written as HistoricCode, and only when familyLivingCodes of the reference codes has it.
    int code;
    // Fraction of total family living. The value in the last entry is not read, because that item
    // takes the remainder.
    double share;
};
// The shares add up to 1, and the order matters because the last entry absorbs whatever the others
// leave. Raising food from 0.22 to 0.30 without lowering another share would push the last item
// from 6 percent to about minus 2 percent of family living.
const FamilyItem familyItems[] = {{"FoodAndMealsExpense", 1010, 0.22},
                                  {"Medical", 1020, 0.07},
                                  {"HealthInsurance", 1030, 0.12},
                                  {"CashDonations", 1040, 0.05},
                                  {"HouseholdSupplies", 1050, 0.05},
                                  {"Clothing", 1060, 0.04},
                                  {"PersonalCare", 1070, 0.03},
                                  {"ChildAndDependentCare", 1080, 0.03},
                                  {"Education", 1090, 0.04},
                                  {"Recreation", 1100, 0.06},
                                  {"UtilitiesHouseholdShare", 1110, 0.07},
                                  {"NonfarmVehiclOperatingExpense", 1120, 0.08},
                                  {"HouseholdRealEstateTax", 1130, 0.04},
                                  {"DwellingRent", 1140, 0.0},
                                  {"LifeInsurancePayments", 1150, 0.04},
                                  {"Miscellaneous", 1160, 0.06}};

// TypeOfFarmByIncome: crop 1, dairy 2, hog 3, beef 4, other livestock 5, mixed 6.
int farmType(double crop, double dairy, double hog, double beef, double other)
{
    // The position in this array plus one is the type code, so the order must follow the codes.
    const double values[] = {crop, dairy, hog, beef, other};
    double total = 0;
    // Losses count as zero in the total, so a negative enterprise cannot inflate the share of the
    // others. Crop 300,000, hog 200,000 and beef -50,000 make a total of 500,000, and crop with
    // 0.6 gives type 1.
    for (double value : values)
        total += qMax(0.0, value);
    // Without positive income there is nothing to divide by, and the farm counts as mixed.
    if (total <= 0)
        return 6;
    // Half is enough, and the first category that reaches it wins: crop and beef at 50 percent
    // each give 1, not 4. Three categories at a third each give 6.
    for (int i = 0; i < 5; ++i)
        if (values[i] / total >= 0.5)
            return i + 1;
    return 6;
}

// What several tables show alike: returns, repayment capacity, working capital.
struct Measures
{
    // The two current-debt amounts are net movements over the year, so at most one of them is
    // above zero.
    double farmPurchases = 0, borrowedCurrent = 0, paidCurrent = 0;
    double marketValuationChange = 0, marketNetFarmIncome = 0, operatorLabor = 0;
    // Averages are the plain mean of the beginning and ending balance sheets, farm assets only.
    double averageCostAssets = 0, averageMarketAssets = 0, averageCostEquity = 0, averageMarketEquity = 0;
    double costReturnOnAssets = 0, marketReturnOnAssets = 0;
    // Scheduled payments and repayment capacity both contain the term interest; change one and the
    // other has to follow, or the margin is off by the interest.
    double termInterest = 0, scheduledPayments = 0, repaymentCapacity = 0, repaymentMargin = 0, replacementMargin = 0;
    double ebitda = 0, beginWorkingCapital = 0, endWorkingCapital = 0, totalExpense = 0;
    // cropSales here leaves out market-channel income, unlike the field of the same name in
    // FarmYearFigures.
    double cropSales = 0, cropIncome = 0, livestockIncome = 0, otherGross = 0;
};

// Reads netFarmIncome and the accrual amounts as given, so they must be settled before this runs.
// Within the function later lines use earlier results, which fixes the order of the assignments.
Measures measure(const FarmYearFigures& f)
{
    Measures m;
    m.farmPurchases = f.machineryPurchase + f.vehiclePurchase + f.landPurchase + f.buildingPurchase;
    // No separate record of operating loans is used: the change in the notes between the balance
    // sheets stands for them. Notes going from 80,000 to 110,000 give 30,000 borrowed and 0 paid;
    // the reverse gives 0 borrowed and 30,000 paid.
    m.borrowedCurrent = qMax(0.0, f.end.currentNotes - f.begin.currentNotes);
    m.paidCurrent = qMax(0.0, f.begin.currentNotes - f.end.currentNotes);
    // Net worth above its cost basis is the valuation part of equity, and its growth is the
    // change. With 1,500,000 against 1,200,000 at the beginning and 1,650,000 against 1,300,000 at
    // the end, it goes from 300,000 to 350,000, a change of 50,000.
    m.marketValuationChange =
        (f.endTotals.netWorth - f.endTotals.costNetWorth) - (f.beginTotals.netWorth - f.beginTotals.costNetWorth);
    m.marketNetFarmIncome = f.netFarmIncome + m.marketValuationChange;
    // A charge for unpaid work, 40,000 per operator scaled by the cost index: two operators at an
    // index of 1.1 make 88,000. It is taken off before the returns on assets and equity, but not
    // off net farm income itself.
    m.operatorLabor = dollars(f.operators * 40000 * f.costIndex);
    m.averageCostAssets = (f.beginTotals.costFarmAssets + f.endTotals.costFarmAssets) / 2;
    m.averageMarketAssets = (f.beginTotals.marketFarmAssets + f.endTotals.marketFarmAssets) / 2;
    // Farm liabilities are the same amount on the cost and the market basis; only the assets
    // differ between the two equity averages.
    m.averageCostEquity = (f.beginTotals.costFarmAssets - f.beginTotals.farmLiabilities + f.endTotals.costFarmAssets -
                           f.endTotals.farmLiabilities) /
        2;
    m.averageMarketEquity = (f.beginTotals.marketFarmAssets - f.beginTotals.farmLiabilities +
                             f.endTotals.marketFarmAssets - f.endTotals.farmLiabilities) /
        2;
    // Interest is added back because assets earn for lenders as well as for the owner. Income of
    // 90,000 plus interest of 33,000 less operator labor of 88,000 leaves 35,000. The return on
    // equity, worked out in the row builders, leaves the interest deducted.
    m.costReturnOnAssets = f.netFarmIncome + f.interestAccrual - m.operatorLabor;
    m.marketReturnOnAssets = m.marketNetFarmIncome + f.interestAccrual - m.operatorLabor;
    m.termInterest = f.intermediateInterest + f.longtermInterest;
    // The principal comes from the beginning balance sheet, since what was due there falls in this
    // year; the interest is this year's.
    m.scheduledPayments = f.beginTotals.intermediateDue + f.beginTotals.longtermDue + m.termInterest;
    // Depreciation is added back because it takes no cash, and term interest because
    // scheduledPayments charges it again. Income 90,000, depreciation 40,000, term interest 20,000
    // and nonfarm income 30,000, less living 70,000 and taxes 10,000, give 100,000. Against 80,000
    // of scheduled payments that is a margin of 20,000 and a coverage ratio of 1.25.
    m.repaymentCapacity =
        f.netFarmIncome + f.depreciation + m.termInterest + f.nonfarmIncome - f.familyLiving - f.taxes;
    m.repaymentMargin = m.repaymentCapacity - m.scheduledPayments;
    // Only the part of the purchases not financed by new term debt weighs on the margin. Purchases
    // of 100,000 with 70,000 borrowed take off 30,000; borrowing more than was bought takes off
    // nothing and does not raise the margin.
    m.replacementMargin = m.repaymentMargin - qMax(0.0, m.farmPurchases - f.borrowedIntermediate - f.borrowedLongterm);
    m.ebitda = f.netFarmIncome + f.interestAccrual + f.depreciation;
    // Working capital can be negative, and the ratios built on it then turn negative too.
    m.beginWorkingCapital = f.beginTotals.currentAssets - f.beginTotals.currentLiabilities;
    m.endWorkingCapital = f.endTotals.currentAssets - f.endTotals.currentLiabilities;
    m.totalExpense = f.operatingAccrual + f.interestAccrual + f.depreciation;
    // Gross crop and livestock income are the sales and the inventory change
    // of their products (crops sold through market channels are market
    // channel income); government payments, crop insurance and the other
    // cash income are other income, and the breeding stock, the receivables
    // and the other inventories change on their own lines.
    m.cropSales = f.cropSales - f.marketChannelIncome;
    // Uses m.cropSales from the line above, not f.cropSales, which would bring the market-channel
    // income back in.
    m.cropIncome = m.cropSales + f.cropInventoryChange;
    // Purchased livestock is netted against sales. Sales of 200,000, contract income of 30,000,
    // purchases of 80,000 and an inventory fall of 10,000 give 140,000.
    m.livestockIncome = f.livestockSales + f.contractIncome - f.livestockPurchases + f.marketLivestockChange;
    // Takes off f.cropSales in full, so market-channel income lands in neither crop nor other
    // income; the profitability row carries it as TotalMktChIncome. The base is cash income, so no
    // inventory change enters here.
    m.otherGross = f.grossCash - f.cropSales - (f.livestockSales + f.contractIncome - f.livestockPurchases);
    return m;
}

// Returns the household row first, then its nonfarm expense and income rows. Expense rows depend
// on familyDetail and on the known codes; the income rows depend on neither. ExpenseDetailExists
// repeats the familyDetail flag and does not check that expense rows were written.
QList<FarmRow> householdRows(const FarmYearFigures& f, const FarmReferenceCodes& codes)
{
    QList<FarmRow> rows;
    FarmRow household(QStringLiteral("FM_HHOLD"));
    double spent = 0;
    for (const FamilyItem& item : familyItems) {
        // Compares addresses, so item has to stay a reference; with a copy the test would never
        // match and the remainder would be lost.
        const bool last = &item == &familyItems[std::size(familyItems) - 1];
        // The last item is what the others left of family living, so the columns add up to
        // TotalFamilyLiving whatever dollars() does to the single amounts.
        const double value = last ? f.familyLiving - spent : dollars(f.familyLiving * item.share);
        spent += value;
        household.set(item.column, value);
        // The household column is set in either case. A zero item gets no row, and an item whose
        // code is not in the reference codes is skipped, in which case the detail rows add up to
        // less than family living.
        if (f.familyDetail && value != 0 && codes.familyLivingCodes.contains(item.code))
            rows << FarmRow(QStringLiteral("FM_NF_IE"))
                        .set("HistoricCode", item.code)
                        .set("IncomeOrExpense", 2)
                        .set("Value", value);
    }
    // The net nonfarm income the statements carry, as the income rows it is
    // the total of: a share from a business of the household, the rest other
    // nonfarm income.
    if (f.nonfarmIncome != 0) {
        // The second row takes the difference rather than 65 percent, so the two always total
        // nonfarmIncome: 40,000 splits into 14,000 and 26,000.
        const double business = dollars(f.nonfarmIncome * 0.35);
        // Both pairs must have the same type for the braced list to compile, so the two amounts
        // have to stay double.
        for (const auto& [code, value] : {std::pair{NonfarmIncome::NetBusinessIncome, business},
                                          std::pair{NonfarmIncome::OtherIncome, f.nonfarmIncome - business}})
            rows << FarmRow(QStringLiteral("FM_NF_IE"))
                        .set("HistoricCode", code)
                        .set("IncomeOrExpense", 1)
                        .set("Value", value);
    }
    household.set("NumberOfFamilyMembers", double(f.familyMembers))
        .set("TotalFamilyLiving", f.familyLiving)
        .set("NonfarmVehiclePurchases", f.nonfarmVehicle)
        .set("NonfarmSavingsAndInvestments", f.retirementSaving)
        .set("IncomeAndSocialSecurityTaxes", f.taxes)
        // The cash family living, then everything the household took:
        // living, taxes and its purchases and savings.
        .set("TotalNonfarmExpenditures", f.familyLiving + f.taxes + f.nonfarmVehicle + f.retirementSaving)
        .set("TotalCashFamilyExpense", f.familyLiving)
        .set("CalculatedCashUsedByFamily", f.familyLiving + f.taxes + f.nonfarmVehicle + f.retirementSaving)
        .set("ExpenseDetailExists", f.familyDetail ? 1 : 0);
    // Goes to the front because the detail rows were collected while the household columns were
    // still being filled.
    rows.prepend(household);
    return rows;
}

// Purchases, sales, borrowing and repayment of the year. The combined borrowing total equals the
// farm total, as no nonfarm borrowing is set, while the combined repayment total adds
// nonfarmPrincipal.
FarmRow capitalRow(const FarmYearFigures& f, const Measures& m)
{
    FarmRow capital(QStringLiteral("FM_CAPAD"));
    // The trade-in fills both the sold and the balance sheet value columns, so a sale brings
    // neither gain nor loss. GainOrLossOnCapitalSales in the profitability row is 0 to match;
    // changing one side alone would break that.
    capital.set("PurchMachAndEquipment", f.machineryPurchase)
        .set("PurchTitledVehicles", f.vehiclePurchase)
        .set("PurchMachEquipAndVehicles", f.machineryPurchase + f.vehiclePurchase)
        .set("PurchFarmLand", f.landPurchase)
        .set("PurchBuildings", f.buildingPurchase)
        .set("PurchTotalFarm", m.farmPurchases)
        .set("PurchNonfVehicles", f.nonfarmVehicle)
        .set("PurchNonfRetirementAccounts", f.retirementSaving)
        .set("PurchTotalNonfarm", f.nonfarmVehicle + f.retirementSaving)
        .set("PurchTotalFarmAndNonfarm", m.farmPurchases + f.nonfarmVehicle + f.retirementSaving)
        .set("SoldMachAndEquipment", f.tradeIn)
        .set("SoldMachEquipAndVehicles", f.tradeIn)
        .set("SoldTotalFarm", f.tradeIn)
        .set("SoldTotalFarmAndNonfarm", f.tradeIn)
        .set("BsValMachAndEquipment", f.tradeIn)
        .set("BsValMachEquipAndVehicles", f.tradeIn)
        .set("BsValTotalFarm", f.tradeIn)
        .set("BsValTotalFarmAndNonfarm", f.tradeIn)
        .set("BorrowedFarmCurrent", m.borrowedCurrent)
        .set("BorrowedFarmIntermediate", f.borrowedIntermediate)
        .set("BorrowedFarmLongterm", f.borrowedLongterm)
        .set("BorrowedFarmTotal", m.borrowedCurrent + f.borrowedIntermediate + f.borrowedLongterm)
        .set("BorrowedTotalFarmAndNonfarm", m.borrowedCurrent + f.borrowedIntermediate + f.borrowedLongterm)
        .set("PaidFarmCurrent", m.paidCurrent)
        .set("PaidFarmIntermediate", f.paidIntermediate)
        .set("PaidFarmLongterm", f.paidLongterm)
        .set("PaidFarmTotal", m.paidCurrent + f.paidIntermediate + f.paidLongterm)
        .set("PaidNonfLongterm", f.nonfarmPrincipal)
        .set("PaidNonfTotal", f.nonfarmPrincipal)
        .set("PaidTotalFarmAndNonfarm", m.paidCurrent + f.paidIntermediate + f.paidLongterm + f.nonfarmPrincipal)
        .set("TotalInterestExpenseAccr", f.interestAccrual)
        .set("InterestOnIntermediateDebt", f.intermediateInterest)
        .set("InterestOnLongtermDebt", f.longtermInterest)
        .set("InterestOnOperating", f.operatingInterest);
    return capital;
}

// Many columns here return in FM_STMTS and FM_GUIDE, such as the coverage ratio and net farm
// income. They come from the same figures and Measures, so a changed formula for a ratio has to be
// changed in guideRow as well.
FarmRow profitabilityRow(const FarmYearFigures& f, const Measures& m)
{
    // A group without assets shows 0 percent, even when it has liabilities.
    const auto debtPercent = [](double liabilities, double assets) { return share(liabilities, assets); };
    FarmRow profit(QStringLiteral("FM_PRFLQ"));
    // NetCashFarmIncome plus TotalInventoryChange equals NetOperatingProfit as long as
    // settleAccruals produced the figures. A cash income of 120,000 with income items up 20,000,
    // expense items down 5,000 and accrued interest up 3,000 gives a change of 22,000 and a profit
    // of 142,000. TotalLvstIncome is GrossLvstIncome plus the breeding stock change. For the farm
    // type, sheep counts with other livestock, and crop income includes its inventory change.
    profit.set("CostOrMarketSolvency", 1)
        .set("NAICSCode", f.naicsCode)
        .set("GrossCropIncome", m.cropIncome)
        .set("GrossLvstIncome", m.livestockIncome)
        .set("GrossOtherIncome", m.otherGross)
        .set("GrossFarmIncomeCash", f.grossCash)
        .set("GrossFarmIncomeAccr", f.grossAccrual)
        .set("GrossNonfarmIncomeCash", f.nonfarmIncome)
        .set("OperatingExpenseCash", f.operatingCash + f.interestCash)
        .set("OperatingExpenseAccr", f.operatingAccrual)
        .set("InterestPaidCash", f.interestCash)
        .set("InterestPaidAccr", f.interestAccrual)
        .set("Depreciation", f.depreciation)
        .set("TotalExpenseAccr", m.totalExpense)
        .set("NetCashFarmIncome", f.grossCash - f.operatingCash - f.interestCash)
        .set("InvChangeAccountsRec", f.end.receivables - f.begin.receivables)
        .set("InvChangePrepaidExp", f.end.prepaid - f.begin.prepaid)
        .set("InvChangeGrowingCrops", f.end.growingCrops - f.begin.growingCrops)
        .set("InvChangeCropsAndFeed", f.cropInventoryChange)
        .set("InvChangeMarketLvst", f.marketLivestockChange)
        .set("InvChangeBreedingLvst", f.breedingChange)
        // Liabilities change as they weigh on the income: a rise is negative.
        .set("InvChangeAccountsPay", f.begin.accountsPayable - f.end.accountsPayable)
        .set("InvChangeAccruedInt", f.begin.accruedInterest - f.end.accruedInterest)
        .set("TotalInventoryChange",
             f.incomeItemsChange - f.expenseItemsChange - (f.end.accruedInterest - f.begin.accruedInterest))
        .set("NetOperatingProfit", f.netFarmIncome + f.depreciation)
        .set("DeprBldgsAndImprov", f.buildingDepreciation)
        .set("DeprMachAndEquip", f.machineryDepreciation)
        .set("DeprTitledVehicles", f.vehicleDepreciation)
        .set("NetFmIncFromOperations", f.netFarmIncome)
        .set("GainOrLossOnCapitalSales", 0.0)
        .set("NetFmIncBeforeExtraordinaryItems", f.netFarmIncome)
        .set("NetFmIncAdjForExtraordinaryItems", f.netFarmIncome)
        .set("CostNetFarmIncome", f.netFarmIncome)
        .set("CostRateOfRetOnFarmAssets", share(m.costReturnOnAssets, m.averageCostAssets))
        .set("CostRateOfRetOnFarmEquity", share(f.netFarmIncome - m.operatorLabor, m.averageCostEquity))
        .set("CostOperatingProfitMargin", share(m.costReturnOnAssets, f.grossAccrual))
        .set("CostAssetTurnoverRate", share(f.grossAccrual, m.averageCostAssets))
        .set("CostReturnOnFarmAssets", m.costReturnOnAssets)
        .set("CostAverageFarmAssets", dollars(m.averageCostAssets))
        .set("CostReturnOnFarmEquity", f.netFarmIncome - m.operatorLabor)
        .set("CostAverageFarmNetWorth", dollars(m.averageCostEquity))
        .set("FarmInterest", f.interestAccrual)
        .set("ValueOfOperatorsLaborAndMgmt", m.operatorLabor)
        .set("ValueOfFarmProduction", f.valueOfProduction)
        .set("MktNetFarmIncome", m.marketNetFarmIncome)
        .set("MktRateOfReturnOnFarmAssets", share(m.marketReturnOnAssets, m.averageMarketAssets))
        .set("MktRateOfReturnOnFarmEquity", share(m.marketNetFarmIncome - m.operatorLabor, m.averageMarketEquity))
        .set("MktOperatingProfitMargin", share(m.marketReturnOnAssets, f.grossAccrual))
        .set("MktAssetTurnoverRate", share(f.grossAccrual, m.averageMarketAssets))
        .set("MktReturnOnFarmAssets", m.marketReturnOnAssets)
        .set("MktAverageFarmAssets", dollars(m.averageMarketAssets))
        .set("MktReturnOnFarmEquity", m.marketNetFarmIncome - m.operatorLabor)
        .set("MktAverageFarmNetWorth", dollars(m.averageMarketEquity))
        .set("ChangeInMarketValuation", m.marketValuationChange)
        .set("NetNonfarmIncome", f.nonfarmIncome)
        .set("OwnerWithdraws_AdjFamLiv", f.familyLiving)
        .set("IncomeTax", f.taxes)
        .set("PersLoanPymts", f.nonfarmPrincipal)
        .set("TermDebtInterest", m.termInterest)
        .set("ScheduledTermPymtsFmOnly", m.scheduledPayments)
        .set("ScheduledTermPymtsFmPers", m.scheduledPayments + f.nonfarmPrincipal)
        .set("AccrCapRepayCapacityFmPers", m.repaymentCapacity)
        .set("ChangeInWorkingCapital", m.endWorkingCapital - m.beginWorkingCapital)
        .set("AccrMoneyAvailForTermDebt", m.repaymentCapacity)
        .set("AccrTermDebtCoverageRatio", share(m.repaymentCapacity, m.scheduledPayments, 1))
        .set("CashCapitalReplacement", m.farmPurchases - f.tradeIn)
        .set("ReplacementMargin", m.replacementMargin)
        .set("ReplacementRatio", share(m.repaymentCapacity, m.scheduledPayments + m.farmPurchases - f.tradeIn, 1))
        .set("BegCurrentAssets", f.beginTotals.currentAssets)
        .set("BegCurrentLiabilities", f.beginTotals.currentLiabilities)
        .set("BegCurrentRatio", share(f.beginTotals.currentAssets, f.beginTotals.currentLiabilities, 1))
        .set("BegWorkingCapital", m.beginWorkingCapital)
        .set("BegWorkingCapitalToRev", share(m.beginWorkingCapital, f.grossAccrual))
        .set("GrossRevenueAccr", f.grossAccrual)
        .set("EndCurrentAssets", f.endTotals.currentAssets)
        .set("EndCurrentLiabilities", f.endTotals.currentLiabilities)
        .set("EndCurrentRatio", share(f.endTotals.currentAssets, f.endTotals.currentLiabilities, 1))
        .set("EndWorkingCapital", m.endWorkingCapital)
        .set("EndWorkingCapToRev", share(m.endWorkingCapital, f.grossAccrual))
        .set("SorvikBegNetWorth", f.beginTotals.netWorth)
        .set("SorvikEndNetWorth", f.endTotals.netWorth)
        .set("SorvikChangeInNetWorth", f.endTotals.netWorth - f.beginTotals.netWorth)
        .set("SorvikBegCurrPctInDebt", debtPercent(f.beginTotals.currentLiabilities, f.beginTotals.currentAssets))
        .set("SorvikBegIntermPctInDebt",
             debtPercent(f.beginTotals.intermediateLiabilities, f.beginTotals.marketIntermediate))
        .set("SorvikBegLongtermPctInDebt", debtPercent(f.beginTotals.longtermLiabilities, f.beginTotals.marketLongterm))
        .set("SorvikBegNonfarmPctInDebt", debtPercent(f.beginTotals.nonfarmLiabilities, f.beginTotals.marketNonfarm))
        .set("SorvikBegTotalPctInDebt", debtPercent(f.beginTotals.liabilities, f.beginTotals.marketAssets))
        .set("SorvikEndCurrPctInDebt", debtPercent(f.endTotals.currentLiabilities, f.endTotals.currentAssets))
        .set("SorvikEndIntermPctInDebt",
             debtPercent(f.endTotals.intermediateLiabilities, f.endTotals.marketIntermediate))
        .set("SorvikEndLongtermPctInDebt", debtPercent(f.endTotals.longtermLiabilities, f.endTotals.marketLongterm))
        .set("SorvikEndNonfarmPctInDebt", debtPercent(f.endTotals.nonfarmLiabilities, f.endTotals.marketNonfarm))
        .set("SorvikEndTotalPctInDebt", debtPercent(f.endTotals.liabilities, f.endTotals.marketAssets))
        .set("TotalCropIncome", m.cropSales)
        .set("TotalDairyIncome", f.dairyIncome)
        .set("TotalHogIncome", f.hogIncome)
        .set("TotalBeefIncome", f.beefIncome)
        .set("TotalSheepIncome", f.sheepIncome)
        .set("TotalOtherIncome", f.otherLivestockIncome)
        .set("TotalLvstIncome", m.livestockIncome + f.breedingChange)
        .set("TotalGovtIncome", f.government)
        .set("TypeOfFarmByIncome",
             double(farmType(m.cropIncome, f.dairyIncome, f.hogIncome, f.beefIncome,
                             f.sheepIncome + f.otherLivestockIncome)))
        .set("ChangeInRetainedEarnings", f.end.retainedEarnings - f.begin.retainedEarnings)
        .set("ChangeInNetWorth", f.endTotals.netWorth - f.beginTotals.netWorth)
        .set("ChangeInNetWorthNoDef", f.endTotals.netWorthNoDeferred - f.beginTotals.netWorthNoDeferred)
        .set("SorvikEndLiabCalculated", f.endTotals.liabilities)
        .set("SorvikEndLiabReported", f.endTotals.liabilities)
        .set("CostNwChangePct",
             share(f.endTotals.costNetWorth - f.beginTotals.costNetWorth, f.beginTotals.costNetWorth))
        .set("MktNwChangePct", share(f.endTotals.netWorth - f.beginTotals.netWorth, f.beginTotals.netWorth))
        .set("GrossCropLvstIncome", m.cropIncome + m.livestockIncome)
        .set("InvChangeIncItems", f.incomeItemsChange)
        .set("InvChangeExpItems", f.expenseItemsChange)
        .set("DepreciationAsExpense", f.depreciation)
        .set("DCRInterestAccr", f.interestAccrual)
        .set("DCRDebtPayments", m.scheduledPayments)
        .set("DCRRepaymentCapacity", m.repaymentCapacity)
        .set("DCRRepaymentMargin", m.repaymentMargin)
        .set("DebtCoverageRatioAccr", share(m.repaymentCapacity, m.scheduledPayments, 1))
        .set("DCRReplacementMargin", m.replacementMargin)
        .set("DCRReplacementRatio", share(m.repaymentCapacity, m.scheduledPayments + m.farmPurchases - f.tradeIn, 1))
        .set("TotalMktChIncome", f.marketChannelIncome);
    return profit;
}

// Two reconciliations, one of net worth and one of cash: each calculates an ending balance from
// the beginning one and the year's movements, and stores the difference from the balance sheet as
// a discrepancy.
FarmRow statementRow(const FarmYearFigures& f, const Measures& m)
{
    FarmRow statement(QStringLiteral("FM_STMTS"));
    // Cash and nfSavings are taken together at both ends, so money moved between them leaves the
    // balance unchanged.
    const double beginCash = f.begin.cash + f.begin.nfSavings;
    const double endCash = f.end.cash + f.end.nfSavings;
    const double operations = f.grossCash - f.operatingCash - f.interestCash;
    // The trade-in comes in and the purchases go out at full price, household vehicle and savings
    // included.
    const double investing = f.tradeIn - m.farmPurchases - f.nonfarmVehicle - f.retirementSaving;
    const double borrowed = m.borrowedCurrent + f.borrowedIntermediate + f.borrowedLongterm;
    // Includes nonfarm principal, unlike the farm total of the capital row.
    const double repaid = m.paidCurrent + f.paidIntermediate + f.paidLongterm + f.nonfarmPrincipal;
    // Nonfarm income, family living and taxes are counted here, not under operations. Borrowing
    // 100,000, repaying 75,000, earning 30,000 off the farm and spending 70,000 and 10,000 gives
    // -25,000.
    const double financing = borrowed - repaid + f.nonfarmIncome - f.familyLiving - f.taxes;
    // Beginning cash of 50,000 with operations of 120,000, investing of -75,000 and financing of
    // -25,000 calculates to 70,000. If the balance sheet reports 68,000 the discrepancy is -2,000,
    // or -0.4 percent of a gross cash income of 500,000.
    const double calculatedCash = beginCash + operations + investing + financing;
    const double retainedChange = f.end.retainedEarnings - f.begin.retainedEarnings;
    // The equity discrepancy is zero exactly when retained earnings change as much as net worth at
    // cost, because the valuation change covers the rest. Deferred liabilities are shown apart:
    // with a valuation change of 50,000 after a rise of 15,000 in them, capital assets show 65,000
    // and deferred liabilities -15,000, which add up to the 50,000 again. Land value change leaves
    // out purchases, so only revaluation remains.
    statement.set("BeginningNetWorth", f.beginTotals.netWorth)
        .set("NetFarmIncome", f.netFarmIncome)
        .set("TotalChangeInRetainedEarnings", retainedChange)
        .set("ChangeInMktValueOfCapAssets", m.marketValuationChange + (f.endTotals.deferred - f.beginTotals.deferred))
        .set("ChangeInDeferredLiabilities", -(f.endTotals.deferred - f.beginTotals.deferred))
        .set("TotalChangeInMarketValue", m.marketValuationChange)
        .set("TotalChangeInNetWorth", f.endTotals.netWorth - f.beginTotals.netWorth)
        .set("EndingNetWorthCalculated", f.beginTotals.netWorth + retainedChange + m.marketValuationChange)
        .set("EndingNetWorthReported", f.endTotals.netWorth)
        .set("EquityDiscrepancy",
             f.endTotals.netWorth - (f.beginTotals.netWorth + retainedChange + m.marketValuationChange))
        .set("BegCashBalanceFarmAndNonfarm", beginCash)
        .set("GrossCashFarmIncome", f.grossCash)
        .set("TotalCashFarmExpense", f.operatingCash + f.interestCash)
        .set("CashFromOperations", operations)
        .set("SaleOfMachAndEquip", f.tradeIn)
        .set("PurchaseOfMachAndEquip", f.machineryPurchase)
        .set("PurchaseOfTitledVehicles", f.vehiclePurchase)
        .set("PurchaseOfFarmLand", f.landPurchase)
        .set("PurchaseOfFarmBuildings", f.buildingPurchase)
        .set("PurchaseOfNonfarmAssets", f.nonfarmVehicle + f.retirementSaving)
        .set("CashFromInvestingActivities", investing)
        .set("MoneyBorrowed", borrowed)
        .set("PrincipalPayments", repaid)
        .set("NetNonfarmIncome", f.nonfarmIncome)
        .set("FamilyLivingExpenseReported", f.familyLiving)
        .set("FamilyLivingExpenseApparent", f.familyLiving)
        .set("IncomeAndSocSecTax", f.taxes)
        .set("CashFromFinancingActivities", financing)
        .set("NetChangeInCashBalance", endCash - beginCash)
        .set("EndingCashBalanceCalculated", calculatedCash)
        .set("EndingCashBalanceReported", endCash)
        .set("CashFlowDiscrepancy", endCash - calculatedCash)
        .set("TotalCapitalSales", f.tradeIn)
        .set("TotalCapitalPurchases", m.farmPurchases)
        .set("CashDiscrepancyRatio", share(endCash - calculatedCash, f.grossCash))
        .set("IncludeCashDiscrepancy", false)
        .set("ChgMktLandValue", f.end.landMarket - f.begin.landMarket - f.landPurchase);
    return statement;
}

FarmRow guideRow(const FarmYearFigures& f, const Measures& m)
{
    FarmRow guide(QStringLiteral("FM_GUIDE"));
    // The same sum as totalExpense in Measures; the two have to stay in step.
    const double expensesForRatios = f.operatingAccrual + f.interestAccrual + f.depreciation;
    // Farm solvency on the cost basis, the market basis and the market basis
    // without deferred taxes: the middle of the column names, liabilities and
    // assets at the beginning and at the end.
    const BalanceSheetTotals& b = f.beginTotals;
    const BalanceSheetTotals& e = f.endTotals;
    // Each entry yields six columns, and its name and suffix must spell existing ones: "MktFm"
    // with "NoDef" makes BegMktFmDebtToAssetRatioNoDef. The market basis adds nine tenths of the
    // deferred amount to farm liabilities: 400,000 with 100,000 deferred counts as 490,000.
    const struct
    {
        const char* name;
        const char* suffix;
        double beginLiabilities, endLiabilities, beginAssets, endAssets;
    } solvency[] = {{"CostFarm", "", b.farmLiabilities, e.farmLiabilities, b.costFarmAssets, e.costFarmAssets},
                    {"MktFarm", "", b.farmLiabilities + dollars(b.deferred * 0.9),
                     e.farmLiabilities + dollars(e.deferred * 0.9), b.marketFarmAssets, e.marketFarmAssets},
                    {"MktFm", "NoDef", b.farmLiabilities, e.farmLiabilities, b.marketFarmAssets, e.marketFarmAssets}};
    for (const auto& basis : solvency) {
        const QString name = QLatin1String(basis.name);
        const QString suffix = QLatin1String(basis.suffix);
        // Debt and equity to assets are complements: 490,000 against 1,400,000 gives 35 and 65
        // percent, and debt to equity is 490,000 over 910,000, or 53.85. Equity is negative when
        // liabilities exceed assets.
        const double beginEquity = basis.beginAssets - basis.beginLiabilities;
        const double endEquity = basis.endAssets - basis.endLiabilities;
        guide
            .set(QStringLiteral("Beg%1DebtToAssetRatio%2").arg(name, suffix),
                 share(basis.beginLiabilities, basis.beginAssets))
            .set(QStringLiteral("End%1DebtToAssetRatio%2").arg(name, suffix),
                 share(basis.endLiabilities, basis.endAssets))
            .set(QStringLiteral("Beg%1EquityToAssetRatio%2").arg(name, suffix), share(beginEquity, basis.beginAssets))
            .set(QStringLiteral("End%1EquityToAssetRatio%2").arg(name, suffix), share(endEquity, basis.endAssets))
            .set(QStringLiteral("Beg%1DebtToEquityRatio%2").arg(name, suffix),
                 share(basis.beginLiabilities, beginEquity))
            .set(QStringLiteral("End%1DebtToEquityRatio%2").arg(name, suffix), share(basis.endLiabilities, endEquity));
    }
    // Current, coverage and debt-to-EBITDA ratios use scale 1, the other ratios are percentages.
    // TermDebtToEbitda adds the principal due to the term liabilities at year end: 437,500 against
    // 175,000 gives 2.5.
    guide.set("CurrentRatioBeg", share(b.currentAssets, b.currentLiabilities, 1))
        .set("CurrentRatioEnd", share(e.currentAssets, e.currentLiabilities, 1))
        .set("WorkingCapitalBeg", m.beginWorkingCapital)
        .set("WorkingCapitalEnd", m.endWorkingCapital)
        .set("WorkingCapToRevBeg", share(m.beginWorkingCapital, f.grossAccrual))
        .set("WorkingCapToRevEnd", share(m.endWorkingCapital, f.grossAccrual))
        .set("RateOfRetOnFarmAssetsCost", share(m.costReturnOnAssets, m.averageCostAssets))
        .set("RateOfRetOnFarmAssetsMkt", share(m.marketReturnOnAssets, m.averageMarketAssets))
        .set("RateOfRetOnFarmEquityCost", share(f.netFarmIncome - m.operatorLabor, m.averageCostEquity))
        .set("RateOfRetOnFarmEquityMkt", share(m.marketNetFarmIncome - m.operatorLabor, m.averageMarketEquity))
        .set("OperatingProfitMarginCost", share(m.costReturnOnAssets, f.grossAccrual))
        .set("OperatingProfitMarginMkt", share(m.marketReturnOnAssets, f.grossAccrual))
        .set("NetFarmIncomeCost", f.netFarmIncome)
        .set("NetFarmIncomeMkt", m.marketNetFarmIncome)
        .set("EbitdaCost", m.ebitda)
        .set("EbitdaMkt", m.ebitda + m.marketValuationChange)
        .set("CapitalRepaymentCapacity", m.repaymentCapacity)
        .set("CapitalRepaymentMargin", m.repaymentMargin)
        .set("TermDebtCoverageRatioAccr", share(m.repaymentCapacity, m.scheduledPayments, 1))
        .set("ReplacementMargin", m.replacementMargin)
        .set("ReplMarginCoverageRatio",
             share(m.repaymentCapacity, m.scheduledPayments + m.farmPurchases - f.tradeIn, 1))
        .set("AssetTurnoverRateCost", share(f.grossAccrual, m.averageCostAssets))
        .set("AssetTurnoverRateMkt", share(f.grossAccrual, m.averageMarketAssets))
        .set("OperatingExpenseRatio", share(f.operatingAccrual, f.grossAccrual))
        .set("InterestExpenseRatio", share(f.interestAccrual, f.grossAccrual))
        .set("DepreciationExpenseRatio", share(f.depreciation, f.grossAccrual))
        .set("NetFarmIncomeRatio", share(f.netFarmIncome, f.grossAccrual))
        .set("TermDebtToEbitda",
             share(e.intermediateLiabilities + e.longtermLiabilities + e.intermediateDue + e.longtermDue, m.ebitda, 1))
        .set("WorkingCapToExpBeg", share(m.beginWorkingCapital, expensesForRatios))
        .set("WorkingCapToExpEnd", share(m.endWorkingCapital, expensesForRatios))
        .set("DebtCoverageRatioAccr", share(m.repaymentCapacity, m.scheduledPayments, 1));
    return guide;
}

} // namespace

// Needs the cash totals, the inventory changes, the depreciation and accrued interest on both
// balance sheets to be final. It writes four fields and reads none of them from an earlier run, so
// calling it again after a change to those inputs is enough to bring the results up to date.
void settleAccruals(FarmYearFigures& f)
{
    f.grossAccrual = f.grossCash + f.incomeItemsChange;
    // A positive expenseItemsChange raises the expense and so lowers income, the opposite of
    // incomeItemsChange.
    f.operatingAccrual = f.operatingCash + f.expenseItemsChange;
    f.interestAccrual = f.interestCash + (f.end.accruedInterest - f.begin.accruedInterest);
    // Gross 520,000 less operating 345,000, interest 33,000 and depreciation 52,000 leaves 90,000.
    // The three amounts above must be computed first.
    f.netFarmIncome = f.grossAccrual - f.operatingAccrual - f.interestAccrual - f.depreciation;
}

// The household row and its nonfarm items come first, followed by one row each for capital,
// profitability, statements and guide.
QList<FarmRow> summaryRows(const FarmYearFigures& figures, const FarmReferenceCodes& codes)
{
    const Measures m = measure(figures);
    QList<FarmRow> rows = householdRows(figures, codes);
    rows << capitalRow(figures, m) << profitabilityRow(figures, m) << statementRow(figures, m) << guideRow(figures, m);
    return rows;
}
