/*
 * Simulates the yearly statements of a business. openingCommercialState derives a starting
 * position from a sales figure, and commercialYearRow moves that position on by a year and returns
 * the finished row. The CommercialState passed by reference is the sole link between years, so the
 * years of one business have to be built in ascending order on the same object. Within a year the
 * income figures come first, then assets and debts, then cash as the balancing figure, and the
 * totals and ratios last. The order of the random draws is part of the result: an added or moved
 * draw changes all later figures from the same seed.
 */
#include "testing/farm_commercial.h"

#include <QDateTime>
#include <cmath>

#include "platform/sql/sql_text.h"
#include "testing/farm_enterprises.h"
#include "testing/farm_reference_codes.h"
#include "testing/seeded_random.h"

namespace {

// Rounds to two decimals by rounding hundredths: 1234 / 1000 becomes 123.4 hundredths, then 123,
// then 1.23. With scale 100 the result is a percentage, so 30 of 120 gives 25. A zero divisor
// gives 0 instead of infinity, while a negative one is divided as usual and turns the sign.
double ratio(double value, double divisor, double scale = 1)
{
    return divisor == 0 ? 0 : std::round(value / divisor * scale * 100) / 100;
}

} // namespace

// Net worth and debt are drawn as shares of the unrounded sales: sales of 5,000,000 give a net
// worth of 1,000,000 to 2,000,000 and a debt of 500,000 to 1,500,000.
CommercialState openingCommercialState(SeededRandom& random, double sales)
{
    CommercialState state;
    state.sales = dollars(sales);
    state.netWorth = dollars(sales * random.uniform(0.2, 0.4));
    state.longtermDebt = dollars(sales * random.uniform(0.1, 0.3));
    return state;
}

FarmRow commercialYearRow(SeededRandom& random, CommercialState& state, int year, const IndustryCode& industry)
{
    // Kept apart because state.sales is overwritten before the row is filled, and GrowthRateSales
    // still needs the old figure.
    const double previousSales = state.sales;
    const double sales = dollars(previousSales * random.normal(1.04, 0.08, 0.8, 1.3));
    const double cogs = dollars(sales * random.uniform(0.62, 0.74));
    const double depreciation = dollars(sales * 0.03);
    const double operatingExpense = dollars(sales * random.uniform(0.15, 0.24));
    const double otherExpense = dollars(sales * 0.005);
    // Charged on the debt as the year began, so this has to stay above the repayment below: a debt
    // of 1,000,000 costs 60,000.
    const double interest = dollars(state.longtermDebt * 0.06);
    const double grossProfit = sales - cogs;
    const double operatingProfit = grossProfit - operatingExpense;
    const double profitBeforeTax = operatingProfit - otherExpense - interest;
    // A loss is taxed at zero; without qMax it would produce a negative tax.
    const double taxes = dollars(qMax(0.0, profitBeforeTax) * 0.25);
    const double profitAfterTax = profitBeforeTax - taxes;
    const double ebit = profitBeforeTax + interest;
    const double ebitda = ebit + depreciation;

    const double receivables = dollars(sales * random.uniform(0.08, 0.15));
    const double inventory = dollars(sales * random.uniform(0.1, 0.2));
    const double otherCurrent = dollars(sales * 0.02);
    const double fixedAssets = dollars(sales * random.uniform(0.25, 0.35));
    const double intangibles = dollars(sales * 0.02);
    const double otherNoncurrent = dollars(sales * 0.03);
    // The state keeps the whole remaining debt, while the row splits it. From 1,000,000 there
    // remain 900,000, of which 90,000 are current maturities and 810,000 long-term debt.
    state.longtermDebt = dollars(state.longtermDebt * 0.9); // a tenth repaid over the year
    const double currentMaturities = dollars(state.longtermDebt * 0.1);
    const double longterm = state.longtermDebt - currentMaturities;
    double notesPayable = dollars(sales * 0.05);
    const double tradePayables = dollars(cogs * random.uniform(0.08, 0.12));
    const double taxPayable = dollars(taxes * 0.1);
    const double otherCurrentLiabilities = dollars(sales * 0.02);
    const double deferredTaxes = dollars(sales * 0.01);
    // Four tenths of a profit leave the business, but a loss reduces net worth in full: a profit
    // of 150,000 adds 90,000, a loss of 50,000 takes away 50,000. The 0.6 in
    // SustainableGrowthRatio is the share kept here and has to change with it.
    state.netWorth += profitAfterTax - dollars(qMax(0.0, profitAfterTax) * 0.4);
    // Cash is what balances the statement; a line of credit covers a shortfall.
    double cash = state.netWorth + notesPayable + currentMaturities + tradePayables + taxPayable +
        otherCurrentLiabilities + longterm + deferredTaxes -
        (receivables + inventory + otherCurrent + fixedAssets + intangibles + otherNoncurrent);
    // Notes and cash rise by the same amount, so the statement still balances. With a floor of
    // 50,000 and computed cash of -30,000, notes grow by 80,000 and cash becomes 50,000.
    const double floor = dollars(sales * 0.01);
    if (cash < floor) {
        notesPayable += floor - cash;
        cash = floor;
    }
    // The totals are summed only now because the shortfall step may have changed both cash and
    // notesPayable.
    const double currentAssets = cash + receivables + inventory + otherCurrent;
    const double totalAssets = currentAssets + fixedAssets + intangibles + otherNoncurrent;
    const double currentLiabilities =
        notesPayable + currentMaturities + tradePayables + taxPayable + otherCurrentLiabilities;
    const double totalLiabilities = currentLiabilities + longterm + deferredTaxes;
    // Comes out equal to state.netWorth, since cash was chosen to make it so.
    const double netWorth = totalAssets - totalLiabilities;
    state.sales = sales;
    const double workingCapital = currentAssets - currentLiabilities;

    // The statement is kept at cost alone, so the _Cst columns repeat the plain ones. The key
    // C_N_I_Info_Guid is left for the caller to set. DebtToAssets is a percentage, whereas
    // DebtToEquity is a plain multiple. DaysCashCycle adds the rounded parts, so it agrees with
    // the three day columns above it.
    FarmRow row(QStringLiteral("C_N_I_Info"));
    row.set("PeriodEndDate", SqlDateTimeText(QDateTime(QDate(year, 12, 31), QTime(0, 0), Qt::UTC)))
        .set("MonthsInPeriod", 12)
        .set("StatementType", 1)
        .set("RatioValutationMethod", 2)
        .set("NAICSCode", industry.naics)
        .set("NAICSSector", industry.sector)
        .set("CostValuesExist", true)
        .set("MarketValuesExist", false)
        .set("CashAndEquiv", cash)
        .set("NetTradeRec", receivables)
        .set("Inventory", inventory)
        .set("OthCurrentAssets", otherCurrent)
        .set("TotalCurrentAssets", currentAssets)
        .set("NetFixedAssets", fixedAssets)
        .set("NetIntangibles", intangibles)
        .set("OthNoncurrentAssets", otherNoncurrent)
        .set("TotalAssets", totalAssets)
        .set("NetFixedA_Cst", fixedAssets)
        .set("NetIntang_Cst", intangibles)
        .set("OthNoncurrentA_Cst", otherNoncurrent)
        .set("TotalA_Cst", totalAssets)
        .set("NotesPayable", notesPayable)
        .set("CurrentMaturitiesLTD", currentMaturities)
        .set("TradePayables", tradePayables)
        .set("IncomeTaxPayable", taxPayable)
        .set("OthCurrentLiab", otherCurrentLiabilities)
        .set("TotalCurrentLiab", currentLiabilities)
        .set("LongtermDebt", longterm)
        .set("DeferredTaxes", deferredTaxes)
        .set("OthNoncurrentLiab", 0.0)
        .set("TotalLiab", totalLiabilities)
        .set("NetWorth", netWorth)
        .set("TotalLiabPlusNetWorth", totalLiabilities + netWorth)
        .set("NetSales", sales)
        .set("CostOfGoodsSold", cogs)
        .set("GrossProfit", grossProfit)
        .set("OperatingExpense", operatingExpense)
        .set("OperatingProfit", operatingProfit)
        .set("OtherExpense", otherExpense)
        .set("ProfitBeforeTax", profitBeforeTax)
        .set("InterestExpense", interest)
        .set("Depreciation", depreciation)
        .set("Taxes", taxes)
        .set("ProfitAfterTaxes", profitAfterTax)
        .set("EBITDA", ebitda)
        .set("EBIT", ebit)
        .set("CurrentRatio", ratio(currentAssets, currentLiabilities))
        .set("QuickRatio", ratio(cash + receivables, currentLiabilities))
        .set("SalesToWorkCapital", ratio(sales, workingCapital))
        .set("EbitToInterest", ratio(ebit, interest))
        .set("NetProfPlusDeprToCpltd", ratio(profitAfterTax + depreciation, currentMaturities))
        .set("EbitdaToClptdPlusInt", ratio(ebitda, currentMaturities + interest))
        .set("DebtToEquity", ratio(totalLiabilities, netWorth))
        .set("SalesToTotAssets", ratio(sales, totalAssets))
        .set("DebtToEbitda", ratio(notesPayable + longterm, ebitda))
        .set("GrossMargin", ratio(grossProfit, sales, 100))
        .set("OperMargin", ratio(operatingProfit, sales, 100))
        .set("NetMarginPreTax", ratio(profitBeforeTax, sales, 100))
        .set("ROA", ratio(profitBeforeTax, totalAssets, 100))
        .set("ROE", ratio(profitBeforeTax, netWorth, 100))
        .set("ARTurnover", ratio(sales, receivables))
        .set("APTurnover", ratio(cogs, tradePayables))
        .set("InvTurnover", ratio(cogs, inventory))
        .set("FixedAssetTurnover", ratio(sales, fixedAssets))
        .set("TotalAssetTurnover", ratio(sales, totalAssets))
        .set("DaysRecv", ratio(receivables * 365, sales))
        .set("DaysInv", ratio(inventory * 365, cogs))
        .set("DaysPayable", ratio(tradePayables * 365, cogs))
        .set("DaysCashCycle",
             ratio(receivables * 365, sales) + ratio(inventory * 365, cogs) - ratio(tradePayables * 365, cogs))
        .set("SustainableGrowthRatio", ratio(profitAfterTax * 0.6, netWorth, 100))
        .set("GrowthRateSales", ratio(sales - previousSales, previousSales, 100))
        .set("FinancingGapRatio", ratio(workingCapital, sales, 100))
        .set("WorkingCapital", workingCapital)
        .set("DebtToAssets", ratio(totalLiabilities, totalAssets, 100))
        .set("FixedAssetsToEquity", ratio(fixedAssets, netWorth))
        .set("DepreciationInCOGS", dollars(depreciation * 0.6));
    return row;
}
