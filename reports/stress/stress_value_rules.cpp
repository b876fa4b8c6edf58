/*
 * Works out the values of a stress report's working record: a stored field is read with its shock
 * factor applied, and derived codes are built from such readings. ApplyShockFactor fills the
 * factors, GetStressValue applies them, and DerivedStressValue hands that reader to one of three
 * formula functions. A formula reads another derived code from the record instead of computing it,
 * so the caller must store results in dependency order. A result whose own code has a factor, such
 * as EndCurrentAssets, must be stored as returned, without that factor, or its shock would count
 * twice.
 */
#include "reports/stress/stress_value_rules.h"

#include <algorithm>

#include "core/general_utilities.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "reports/stress/stress_codes.h"

using namespace StressCode;

namespace {

// Dataset codes of the ranking client's report datasets.
constexpr int kHdbMain = 60;
constexpr int kPrfLq = 8;
constexpr int kGuide = 17;
constexpr int kStmts = 16;
// Many columns, TotalCurrentAssets for one, are read from both this dataset and the next, so only
// the dataset code tells a Beg code's source from that of its End counterpart.
constexpr int kBegBs = 21;
constexpr int kEndBs = 22;
constexpr int kCnI = 25;

// Column names can differ from the code's name (NetFixedA_Cst for CniNetFixedACst), so they are
// spelled out and cannot be derived. Each code should appear once, because the lookup in
// FindStressBaseSource keeps the last entry of a duplicate. That lookup also hands out pointers
// into this vector, which therefore has to stay unchanged.
const std::vector<StressBaseSource> kBaseSources = {
    {ClientFirstLastName, kHdbMain, "ClientFirstLastName"},
    {ClientAddrCityState, kHdbMain, "ClientAddrCityState"},
    {FbmFarmId, kHdbMain, "FbmFarmID"},
    {NetFmIncBeforeExtraordinaryItems, kPrfLq, "NetFmIncBeforeExtraordinaryItems"},
    {ValueOfOperatorsLaborAndMgmt, kPrfLq, "ValueOfOperatorsLaborAndMgmt"},
    {ValueOfFarmProduction, kPrfLq, "ValueOfFarmProduction"},
    {NetNonfarmIncome, kPrfLq, "NetNonfarmIncome"},
    {MktNwChangePct, kPrfLq, "MktNwChangePct"},
    {AccrTermDebtCoverageRatio, kPrfLq, "AccrTermDebtCoverageRatio"},
    {OperatingExpenseAccr, kPrfLq, "OperatingExpenseAccr"},
    {GrossFarmIncomeAccr, kPrfLq, "GrossFarmIncomeAccr"},
    {InterestPaidAccr, kPrfLq, "InterestPaidAccr"},
    {Depreciation, kPrfLq, "Depreciation"},
    {GainOrLossOnCapitalSales, kPrfLq, "GainOrLossOnCapitalSales"},
    {OwnerWithdrawsAdjFamLiv, kPrfLq, "OwnerWithdraws_AdjFamLiv"},
    {IncomeTax, kPrfLq, "IncomeTax"},
    {PersLoanPymts, kPrfLq, "PersLoanPymts"},
    {ScheduledTermPymtsFmOnly, kPrfLq, "ScheduledTermPymtsFmOnly"},
    {CashCapitalReplacement, kPrfLq, "CashCapitalReplacement"},
    {TermDebtInterest, kPrfLq, "TermDebtInterest"},
    {DepreciationAsExpense, kPrfLq, "DepreciationAsExpense"},
    {DebtCoverageRatioAccr, kPrfLq, "DebtCoverageRatioAccr"},
    {DCRInterestAccr, kPrfLq, "DCRInterestAccr"},
    {DCRDebtPayments, kPrfLq, "DCRDebtPayments"},
    {DCRRepaymentCapacity, kPrfLq, "DCRRepaymentCapacity"},
    {DCRRepaymentMargin, kPrfLq, "DCRRepaymentMargin"},
    {DCRReplacementMargin, kPrfLq, "DCRReplacementMargin"},
    {DCRReplacementRatio, kPrfLq, "DCRReplacementRatio"},
    {CurrentRatioEnd, kGuide, "CurrentRatioEnd"},
    {WorkingCapitalEnd, kGuide, "WorkingCapitalEnd"},
    {RateOfRetOnFarmAssetsMkt, kGuide, "RateOfRetOnFarmAssetsMkt"},
    {RateOfRetOnFarmEquityMkt, kGuide, "RateOfRetOnFarmEquityMkt"},
    {OperatingProfitMarginCost, kGuide, "OperatingProfitMarginCost"},
    {NetFarmIncomeCost, kGuide, "NetFarmIncomeCost"},
    {AssetTurnoverRateMkt, kGuide, "AssetTurnoverRateMkt"},
    {OperatingExpenseRatio, kGuide, "OperatingExpenseRatio"},
    {WorkingCapToRevEnd, kGuide, "WorkingCapToRevEnd"},
    {EndMktFarmDebtToAssetRatio, kGuide, "EndMktFarmDebtToAssetRatio"},
    {EndMktFmDebtToAssetRatioNoDef, kGuide, "EndMktFmDebtToAssetRatioNoDef"},
    {EndMktFarmDebtToEquityRatio, kGuide, "EndMktFarmDebtToEquityRatio"},
    {EndMktFmDebtToEquityRatioNoDef, kGuide, "EndMktFmDebtToEquityRatioNoDef"},
    {CashFlowDiscrepancy, kStmts, "CashFlowDiscrepancy"},
    {FamilyLivingExpenseApparent, kStmts, "FamilyLivingExpenseApparent"},
    {BegTotalCurrentAssets, kBegBs, "TotalCurrentAssets"},
    {BegFarmTotalCurrentLiab, kBegBs, "FarmTotalCurrentLiab"},
    {BegNetWorthNoDef, kBegBs, "NetWorthNoDef"},
    {BegFarmAccruedIntWithCcc, kBegBs, "FarmAccruedIntWithCcc"},
    {BegFarmCurrentNotes, kBegBs, "FarmCurrentNotes"},
    {BegFarmPrinDueOnTermDebt, kBegBs, "FarmPrinDueOnTermDebt"},
    {BegFarmTotalIntmLiab, kBegBs, "FarmTotalIntmLiab"},
    {BegFarmTotalLongtermLiab, kBegBs, "FarmTotalLongtermLiab"},
    {BegMktNfTotalAssets, kBegBs, "MktNfTotalAssets"},
    {BegMktTotalIntermediateAssets, kBegBs, "MktTotalIntermediateAssets"},
    {BegMktTotalLongtermAssets, kBegBs, "MktTotalLongtermAssets"},
    {BegNonfarmTotalLiab, kBegBs, "NonfarmTotalLiab"},
    {BegCccCropsMarketValue, kBegBs, "CccCropsMarketValue"},
    {BegCccCropsMktValueAsTagged, kBegBs, "CccCropsMktValueAsTagged"},
    {BegCccCropsPrinAndInt, kBegBs, "CccCropsPrinAndInt"},
    {BegCccCropsPrinAndIntAsTagged, kBegBs, "CccCropsPrinAndIntAsTagged"},
    {BegNonfarmPrinDueOnTermDebt, kBegBs, "NonfarmPrinDueOnTermDebt"},
    {EndTotalCurrentAssets, kEndBs, "TotalCurrentAssets"},
    {EndFarmTotalCurrentLiab, kEndBs, "FarmTotalCurrentLiab"},
    {EndNetWorthNoDef, kEndBs, "NetWorthNoDef"},
    {EndFarmAccruedIntWithCcc, kEndBs, "FarmAccruedIntWithCcc"},
    {EndFarmCurrentNotes, kEndBs, "FarmCurrentNotes"},
    {EndFarmPrinDueOnTermDebt, kEndBs, "FarmPrinDueOnTermDebt"},
    {EndFarmTotalIntmLiab, kEndBs, "FarmTotalIntmLiab"},
    {EndFarmTotalLongtermLiab, kEndBs, "FarmTotalLongtermLiab"},
    {EndMktNfTotalAssets, kEndBs, "MktNfTotalAssets"},
    {EndMktTotalIntermediateAssets, kEndBs, "MktTotalIntermediateAssets"},
    {EndMktTotalLongtermAssets, kEndBs, "MktTotalLongtermAssets"},
    {EndNonfarmTotalLiab, kEndBs, "NonfarmTotalLiab"},
    {EndCccCropsMarketValue, kEndBs, "CccCropsMarketValue"},
    {EndCccCropsMktValueAsTagged, kEndBs, "CccCropsMktValueAsTagged"},
    {EndCccCropsPrinAndInt, kEndBs, "CccCropsPrinAndInt"},
    {EndCccCropsPrinAndIntAsTagged, kEndBs, "CccCropsPrinAndIntAsTagged"},
    {CniCashAndEquiv, kCnI, "CashAndEquiv"},
    {CniNetTradeRec, kCnI, "NetTradeRec"},
    {CniInventory, kCnI, "Inventory"},
    {CniOthCurrentAssets, kCnI, "OthCurrentAssets"},
    {CniTotalCurrentAssets, kCnI, "TotalCurrentAssets"},
    {CniNetFixedAssets, kCnI, "NetFixedAssets"},
    {CniNetIntangibles, kCnI, "NetIntangibles"},
    {CniOthNoncurrentAssets, kCnI, "OthNoncurrentAssets"},
    {CniTotalAssets, kCnI, "TotalAssets"},
    {CniNetFixedACst, kCnI, "NetFixedA_Cst"},
    {CniNetIntangCst, kCnI, "NetIntang_Cst"},
    {CniOthNoncurrentACst, kCnI, "OthNoncurrentA_Cst"},
    {CniTotalACst, kCnI, "TotalA_Cst"},
    {CniNetFixedAMkt, kCnI, "NetFixedA_Mkt"},
    {CniNetIntangMkt, kCnI, "NetIntang_Mkt"},
    {CniOthNoncurrentAMkt, kCnI, "OthNoncurrentA_Mkt"},
    {CniTotalAMkt, kCnI, "TotalA_Mkt"},
    {CniNotesPayable, kCnI, "NotesPayable"},
    {CniCurrentMaturitiesLTD, kCnI, "CurrentMaturitiesLTD"},
    {CniTradePayables, kCnI, "TradePayables"},
    {CniIncomeTaxPayable, kCnI, "IncomeTaxPayable"},
    {CniOthCurrentLiab, kCnI, "OthCurrentLiab"},
    {CniTotalCurrentLiab, kCnI, "TotalCurrentLiab"},
    {CniLongtermDebt, kCnI, "LongtermDebt"},
    {CniDeferredTaxes, kCnI, "DeferredTaxes"},
    {CniOthNoncurrentLiab, kCnI, "OthNoncurrentLiab"},
    {CniTotalLiab, kCnI, "TotalLiab"},
    {CniNetWorth, kCnI, "NetWorth"},
    {CniTotalLiabPlusNetWorth, kCnI, "TotalLiabPlusNetWorth"},
    {CniNetSales, kCnI, "NetSales"},
    {CniCostOfGoodsSold, kCnI, "CostOfGoodsSold"},
    {CniGrossProfit, kCnI, "GrossProfit"},
    {CniOperatingExpense, kCnI, "OperatingExpense"},
    {CniOperatingProfit, kCnI, "OperatingProfit"},
    {CniOtherExpense, kCnI, "OtherExpense"},
    {CniProfitBeforeTax, kCnI, "ProfitBeforeTax"},
    {CniInterestExpense, kCnI, "InterestExpense"},
    {CniDepreciation, kCnI, "Depreciation"},
    {CniCurrentRatio, kCnI, "CurrentRatio"},
    {CniQuickRatio, kCnI, "QuickRatio"},
    {CniSalesToWorkCapital, kCnI, "SalesToWorkCapital"},
    {CniEbitToInterest, kCnI, "EbitToInterest"},
    {CniNetProfPlusDeprToCpltd, kCnI, "NetProfPlusDeprToCpltd"},
    {CniEbitdaToClptdPlusInt, kCnI, "EbitdaToClptdPlusInt"},
    {CniDebtToEquity, kCnI, "DebtToEquity"},
    {CniDebtToEbitda, kCnI, "DebtToEbitda"},
    {CniGrossMargin, kCnI, "GrossMargin"},
    {CniOperMargin, kCnI, "OperMargin"},
    {CniNetMarginPreTax, kCnI, "NetMarginPreTax"},
    {CniROA, kCnI, "ROA"},
    {CniROE, kCnI, "ROE"},
    {CniSalesToTotAssets, kCnI, "SalesToTotAssets"},
};

// The recomputed ratios, farm and borrower.
constexpr int kRecomputedCodes[] = {
    NewCurrentRatioEnd,
    NewWorkingCapToRevEnd,
    NewEndMktFmDebtToAssetRatioNoDef,
    NewEndMktFmDebtToEquityRatioNoDef,
    NewRateOfRetOnFarmAssetsMkt,
    NewRateOfRetOnFarmEquityMkt,
    NewOperatingProfitMarginCost,
    NewNetFarmIncomeCost,
    NewAccrTermDebtCoverageRatio,
    NewDebtCoverageRatioAccr,
    NewDCRReplacementRatio,
    NewAssetTurnoverRateMkt,
    NewOperatingExpenseRatio,
    NewMktNwChangePct,
    NewCniCurrentRatio,
    NewCniQuickRatio,
    NewCniSalesToWorkCapital,
    NewCniEbitToInterest,
    NewCniNetProfPlusDeprToCpltd,
    NewCniEbitdaToClptdPlusInt,
    NewCniDebtToEquity,
    NewCniDebtToEbitda,
    NewCniGrossMargin,
    NewCniOperMargin,
    NewCniNetMarginPreTax,
    NewCniROA,
    NewCniROE,
    NewCniSalesToTotAssets,
};

// Both ends count as inside. The callers rely on the numeric order of the codes, so a new code
// numbered within a range takes on that range's treatment.
bool inRange(int code, int first, int last)
{
    return code >= first && code <= last;
}

// The derived farm figures.
std::optional<double> farmFigure(int code, const std::function<double(int)>& V, bool productionExpense)
{
    switch (code) {
    case BegCurrentAssets:
        // Swaps the tagged crop value inside the total for the market value. With a total of 500,
        // 80 of it tagged, and a market value of 100, the result is 100 + (500 - 80) = 520.
        return V(BegCccCropsMarketValue) + (V(BegTotalCurrentAssets) - V(BegCccCropsMktValueAsTagged));
    case BegTotalFarmAssets:
        return V(BegMktTotalLongtermAssets) + V(BegMktTotalIntermediateAssets) + V(BegCurrentAssets);
    case BegTotalAssets:
        return V(BegMktNfTotalAssets) + V(BegTotalFarmAssets);
    case BegOtherCurrentLiab:
        // The remainder of the current liabilities once the three named parts are taken out; it
        // turns negative if the parts exceed the total.
        return V(BegFarmTotalCurrentLiab) - V(BegFarmAccruedIntWithCcc) - V(BegFarmCurrentNotes) -
            V(BegFarmPrinDueOnTermDebt);
    case BegTotalCurrentLiab:
        // The same swap on the debt side: the tagged principal and interest leave the total and
        // the other principal and interest figure enters, which keeps liabilities on the same
        // footing as the crop assets.
        return V(BegCccCropsPrinAndInt) + (V(BegFarmTotalCurrentLiab) - V(BegCccCropsPrinAndIntAsTagged));
    case BegTotalFarmLiab:
        return V(BegFarmTotalLongtermLiab) + V(BegFarmTotalIntmLiab) + V(BegTotalCurrentLiab);
    case BegTotalLiabNoDef:
        return V(BegNonfarmTotalLiab) + V(BegTotalFarmLiab);
    case EndCurrentAssets:
        // The three inputs carry no factor here. The current asset shock acts when
        // EndCurrentAssets itself is read: a stored 520 with a factor of 0.9 reads as 468.
        return V(EndCccCropsMarketValue) + (V(EndTotalCurrentAssets) - V(EndCccCropsMktValueAsTagged));
    case EndTotalFarmAssets:
        // Each part arrives already shocked, the first two by NoncAsset and the last by CurrAsset,
        // so the sum needs no factor of its own. The beginning balance has no such factors and
        // stays historic.
        return V(EndMktTotalLongtermAssets) + V(EndMktTotalIntermediateAssets) + V(EndCurrentAssets);
    case EndTotalAssets:
        return V(EndMktNfTotalAssets) + V(EndTotalFarmAssets);
    case EndOtherCurrentLiab:
        return V(EndFarmTotalCurrentLiab) - V(EndFarmAccruedIntWithCcc) - V(EndFarmCurrentNotes) -
            V(EndFarmPrinDueOnTermDebt);
    case EndTotalCurrentLiab:
        return V(EndCccCropsPrinAndInt) + (V(EndFarmTotalCurrentLiab) - V(EndCccCropsPrinAndIntAsTagged));
    case EndTotalFarmLiab:
        return V(EndFarmTotalLongtermLiab) + V(EndFarmTotalIntmLiab) + V(EndTotalCurrentLiab);
    case EndTotalLiabNoDef:
        return V(EndNonfarmTotalLiab) + V(EndTotalFarmLiab);
    case FarmProductionExp:
        // Returning nothing lets the caller keep the stored expense. Take income 1000, production
        // 800 and a stored expense of 200, with income shocked by 0.9. Recomputing gives 900 - 800
        // = 100, which brings CalcValueOfFarmProduction back to 800; keeping 200 lets it fall to
        // 700.
        if (!productionExpense)
            return std::nullopt;
        return V(GrossFarmIncomeAccr) - V(ValueOfFarmProduction);
    case NfiFromOperations:
        // Income, operating expense and interest are all shocked readings. The interest reading
        // depends on EndTotalFarmLiab, so that code must be stored before this one even though the
        // formula does not mention it.
        return V(GrossFarmIncomeAccr) - V(OperatingExpenseAccr) - V(InterestPaidAccr);
    case NetFarmIncome:
        return V(GainOrLossOnCapitalSales) + V(NfiFromOperations);
    case EndMktNetWorth:
        return V(EndTotalAssets) - V(EndTotalLiabNoDef);
    case MktNetWorthChange:
        // Takes the income lost to the shocks out of the historic change. With net worth going
        // from 1000 to 1050, and income from 80 to a shocked 60, the change is 50 - (80 - 60) =
        // 30.
        return (V(EndNetWorthNoDef) - V(BegNetWorthNoDef)) - (V(NetFmIncBeforeExtraordinaryItems) - V(NetFarmIncome));
    case PctNetWorthChange:
        // Measured against the beginning net worth and given in percent: a change of 30 on 1000
        // gives 3.
        return SafeDivide(V(MktNetWorthChange), V(BegNetWorthNoDef)) * 100;
    case ReturnOnFarmAssets:
        // Adds back the interest that NfiFromOperations subtracted. Under the same factors the two
        // cancel, so an interest shock leaves this figure where it was.
        return V(InterestPaidAccr) + V(NfiFromOperations) - V(ValueOfOperatorsLaborAndMgmt);
    case CalcValueOfFarmProduction:
        return V(GrossFarmIncomeAccr) - V(FarmProductionExp);
    case AverageFarmAssetsMarket:
        return (V(EndTotalFarmAssets) + V(BegTotalFarmAssets)) / 2;
    case AverageNetWorthMarket:
        // Average farm assets less average farm debt; nonfarm assets and liabilities take no part.
        return V(AverageFarmAssetsMarket) - (V(EndTotalFarmLiab) + V(BegTotalFarmLiab)) / 2;
    case DebtPaymentsForDcr:
        return V(DCRDebtPayments);
    case RepaymentAndReplacementCapacity:
        // NfiFromOperations brings the income, expense and interest shocks into this sum; the
        // other terms are added or subtracted as the record holds them.
        return V(DCRInterestAccr) + V(DepreciationAsExpense) + V(NetNonfarmIncome) + V(NfiFromOperations) -
            V(IncomeTax) - V(OwnerWithdrawsAdjFamLiv) - V(CashFlowDiscrepancy);
    }
    // An empty result means that no formula exists, which a caller can tell from a computed 0.
    return std::nullopt;
}

// The scale differs by code: most results are percentages, while the current ratio, debt to equity
// and the two coverage ratios are plain quotients and NewNetFarmIncomeCost is an amount. Keep the
// factor of 100 as it is when changing a formula.
std::optional<double> farmRatio(int code, const std::function<double(int)>& V)
{
    switch (code) {
    case NewCurrentRatioEnd:
        return SafeDivide(V(EndCurrentAssets), V(EndTotalCurrentLiab));
    case NewWorkingCapToRevEnd:
        // Working capital as a percent of shocked gross income: (300 - 200) / 500 * 100 = 20.
        return SafeDivide(V(EndCurrentAssets) - V(EndTotalCurrentLiab), V(GrossFarmIncomeAccr)) * 100;
    case NewEndMktFmDebtToAssetRatioNoDef:
        return SafeDivide(V(EndTotalFarmLiab), V(EndTotalFarmAssets)) * 100;
    case NewEndMktFmDebtToEquityRatioNoDef:
        // Equity is assets less debt, so debt of 400 on assets of 1000 gives 400 / 600, about
        // 0.67. The divisor reaches zero when debt equals assets and is negative beyond that.
        return SafeDivide(V(EndTotalFarmLiab), V(EndTotalFarmAssets) - V(EndTotalFarmLiab));
    case NewRateOfRetOnFarmAssetsMkt:
        return SafeDivide(V(ReturnOnFarmAssets), V(AverageFarmAssetsMarket)) * 100;
    case NewRateOfRetOnFarmEquityMkt:
        // Starts from income after interest, so an interest shock lowers this return, unlike the
        // return on assets above.
        return SafeDivide(V(NfiFromOperations) - V(ValueOfOperatorsLaborAndMgmt), V(AverageNetWorthMarket)) * 100;
    case NewOperatingProfitMarginCost:
        return SafeDivide(V(ReturnOnFarmAssets), V(CalcValueOfFarmProduction)) * 100;
    case NewNetFarmIncomeCost:
        return V(NetFarmIncome);
    case NewAccrTermDebtCoverageRatio:
        return 0.0;
    case NewDebtCoverageRatioAccr:
        return SafeDivide(V(RepaymentAndReplacementCapacity), V(DebtPaymentsForDcr));
    case NewDCRReplacementRatio:
        // Sets the same capacity as the coverage ratio against a larger need, the debt payments
        // plus the capital replacement.
        return SafeDivide(V(RepaymentAndReplacementCapacity), V(CashCapitalReplacement) + V(DebtPaymentsForDcr));
    case NewAssetTurnoverRateMkt:
        return SafeDivide(V(CalcValueOfFarmProduction), V(AverageFarmAssetsMarket)) * 100;
    case NewOperatingExpenseRatio:
        return SafeDivide(V(Depreciation) + V(OperatingExpenseAccr), V(GrossFarmIncomeAccr)) * 100;
    case NewMktNwChangePct:
        return SafeDivide(V(MktNetWorthChange), V(BegNetWorthNoDef)) * 100;
    }
    return std::nullopt;
}

// Serves both the borrower figures and the borrower ratios, because the ratios read the figures.
// The interest rate comes in separately from V since CniAdjustedInterest applies it to a reading
// that carries no interest factor itself.
std::optional<double> borrowerFigure(int code, const std::function<double(int)>& V, double interestRate,
                                     int cniMarketOrCost)
{
    switch (code) {
    case CniTotalAssetsForOutput:
        // Current assets are common to both bases; only the noncurrent parts switch between market
        // and cost. Any value other than kCniMarketValues selects cost. The total is added up from
        // shocked parts and not read from a stored total.
        if (cniMarketOrCost == kCniMarketValues)
            return V(CniTotalCurrentAssets) + V(CniNetFixedAMkt) + V(CniNetIntangMkt) + V(CniOthNoncurrentAMkt);
        return V(CniTotalCurrentAssets) + V(CniNetFixedACst) + V(CniNetIntangCst) + V(CniOthNoncurrentACst);
    case CniNetWorthForOutput:
        // Liabilities have no factor, so an asset shock falls wholly on net worth: assets cut from
        // 1000 to 900 with debt of 600 take it from 400 to 300.
        return V(CniTotalAssetsForOutput) - V(CniTotalLiab);
    case CniTotLiabAndNetWorthForOutput:
        // Equals CniTotalAssetsForOutput by construction, which keeps the two sides of the printed
        // balance sheet equal.
        return V(CniTotalLiab) + V(CniNetWorthForOutput);
    case CniCalcGrossProfit:
        return V(CniNetSales) - V(CniCostOfGoodsSold);
    case CniCalcOperatingProfit:
        return V(CniCalcGrossProfit) - V(CniOperatingExpense);
    // A rate of 0.02 turns interest of 10000 into 10200. The farm side instead adds the rate times
    // the debt.
    case CniAdjustedInterest:
        // The borrower's interest shock scales the interest expense itself.
        return V(CniInterestExpense) + V(CniInterestExpense) * interestRate;
    case CniCalcOtherExpenses:
        // Replaces the interest contained in other expense with the adjusted one: 15000 including
        // 10000 of interest becomes 10200 + 5000 = 15200.
        return V(CniAdjustedInterest) + (V(CniOtherExpense) - V(CniInterestExpense));
    case CniCalcProfitBeforeTax:
        return V(CniCalcOperatingProfit) - V(CniCalcOtherExpenses);
    case NewCniCurrentRatio:
        return SafeDivide(V(CniTotalCurrentAssets), V(CniTotalCurrentLiab));
    case NewCniQuickRatio:
        return SafeDivide(V(CniNetTradeRec) + V(CniCashAndEquiv), V(CniTotalCurrentLiab));
    case NewCniSalesToWorkCapital:
        // The divisor is working capital, so the ratio is negative when current liabilities exceed
        // current assets.
        return SafeDivide(V(CniNetSales), V(CniTotalCurrentAssets) - V(CniTotalCurrentLiab));
    case NewCniEbitToInterest:
        return SafeDivide(V(CniOperatingProfit), V(CniAdjustedInterest));
    case NewCniNetProfPlusDeprToCpltd:
        return SafeDivide(V(CniDepreciation) + V(CniCalcProfitBeforeTax), V(CniCurrentMaturitiesLTD));
    case NewCniEbitdaToClptdPlusInt:
        // Profit before tax already has the adjusted interest taken out, so adding it back cancels
        // it in the numerator. An interest shock therefore acts on this ratio through the divisor
        // alone.
        return SafeDivide(V(CniDepreciation) + V(CniAdjustedInterest) + V(CniCalcProfitBeforeTax),
                          V(CniAdjustedInterest) + V(CniCurrentMaturitiesLTD));
    case NewCniDebtToEquity:
        return SafeDivide(V(CniTotalLiab), V(CniNetWorthForOutput));
    case NewCniDebtToEbitda:
        // The divisor is the same sum as the numerator of the ratio above, so an interest shock
        // leaves this ratio unchanged.
        return SafeDivide(V(CniTotalLiab), V(CniDepreciation) + V(CniAdjustedInterest) + V(CniCalcProfitBeforeTax));
    case NewCniGrossMargin:
        return SafeDivide(V(CniCalcGrossProfit), V(CniNetSales)) * 100;
    case NewCniOperMargin:
        return SafeDivide(V(CniCalcOperatingProfit), V(CniNetSales)) * 100;
    case NewCniNetMarginPreTax:
        return SafeDivide(V(CniCalcProfitBeforeTax), V(CniNetSales)) * 100;
    case NewCniROA:
        return SafeDivide(V(CniCalcProfitBeforeTax), V(CniTotalAssetsForOutput)) * 100;
    case NewCniROE:
        return SafeDivide(V(CniCalcProfitBeforeTax), V(CniNetWorthForOutput)) * 100;
    case NewCniSalesToTotAssets:
        return SafeDivide(V(CniNetSales), V(CniTotalAssetsForOutput));
    }
    return std::nullopt;
}

} // namespace

// Each call overwrites its factor and does not compound it: 10 followed by 5 for the same column
// type leaves 1.05. Factors of other types keep their values, so several shocks can be combined in
// one set.
bool ApplyShockFactor(TStressFactors& Factors, int ColumnTypeCode, int PercentChange)
{
    // Dividing by 100.0 keeps the fraction that integer division would drop: 10 gives 1.1, -10
    // gives 0.9 and -100 gives 0.
    const double multiplier = 1.0 + PercentChange / 100.0;
    switch (ColumnTypeCode) {
    case kShockGrossIncome:
        Factors.GrossInc = multiplier;
        return true;
    case kShockOperatingExpenses:
        Factors.OperExp = multiplier;
        return true;
    case kShockInterestRates:
        // Stored as a rate to add, not as a multiplier, so its neutral value is 0 and a change of
        // 2 gives 0.02.
        Factors.IntRate = PercentChange / 100.0;
        return true;
    case kShockCurrentAssets:
        Factors.CurrAsset = multiplier;
        return true;
    case kShockNoncurrentAssets:
        Factors.NoncAsset = multiplier;
        return true;
    case kShockNetSales:
        Factors.NetSales = multiplier;
        return true;
    case kShockCogs:
        Factors.Cogs = multiplier;
        return true;
    }
    return false;
}

// The returned field belongs to the dataset; the cache only remembers the pointer, which is why
// the dataset's structure has to stay fixed.
TField* StressRecord::Field(int Code) const
{
    // The iterator tells a remembered nullptr from a code not looked up yet, so a missing field is
    // also searched for only once.
    auto it = m_fields.constFind(Code);
    if (it != m_fields.constEnd())
        return it.value();
    // Fields are named by the code in decimal, so the number itself is the lookup key.
    TField* field = m_dataSet->FindField(QString::number(Code));
    m_fields.insert(Code, field);
    return field;
}

double StressRecord::F(int Code) const
{
    const TField* field = Field(Code);
    return field ? field->AsFloat() : 0.0;
}

const std::vector<StressBaseSource>& StressBaseSources()
{
    return kBaseSources;
}

const StressBaseSource* FindStressBaseSource(int Code)
{
    // Built on the first call and kept for the life of the program, so later lookups avoid
    // scanning the table.
    static const QHash<int, const StressBaseSource*> byCode = [] {
        QHash<int, const StressBaseSource*> map;
        for (const StressBaseSource& source : kBaseSources)
            map.insert(source.Code, &source);
        return map;
    }();
    return byCode.value(Code, nullptr);
}

bool IsDerivedStressCode(int Code)
{
    // The ratios are found through the list, while DerivedStressValue sends borrower ratios on by
    // range. A new borrower ratio needs an entry in the list, a number inside that range and a
    // case in borrowerFigure.
    return inRange(Code, FirstFarmFigure, LastFarmFigure) || inRange(Code, FirstBorrowerFigure, LastBorrowerFigure) ||
        std::find(std::begin(kRecomputedCodes), std::end(kRecomputedCodes), Code) != std::end(kRecomputedCodes);
}

bool IsKnownStressCode(int Code)
{
    return FindStressBaseSource(Code) != nullptr || IsDerivedStressCode(Code);
}

// Codes with a rule of their own are settled in the switch, then come the ranges that share one
// factor, and what remains is read unshocked. With neutral factors a known code returns its stored
// value.
double GetStressValue(int Code, const StressRecord& Record, const TStressFactors& Factors)
{
    const auto F = [&](int c) { return Record.F(c); };
    switch (Code) {
    case GrossFarmIncomeAccr:
        return F(GrossFarmIncomeAccr) * Factors.GrossInc;
    case OperatingExpenseAccr:
    case FarmProductionExp:
    case CniOperatingExpense:
        // These three share one factor. A farm production expense of 200 read with a factor of 1.1
        // gives 220, whether it was recomputed or kept.
        return F(Code) * Factors.OperExp;
    // Interest of 20000 on debt of 500000 with a rate of 0.02 reads as 20000 + 10000 = 30000. The
    // debt is a derived code, so before it is stored the shock adds nothing.
    case InterestPaidAccr:
        // The farm's interest shock is a rate on the ending farm debt.
        return F(InterestPaidAccr) + F(EndTotalFarmLiab) * Factors.IntRate;
    case TermDebtInterest:
        // Applies the rate to intermediate and long-term debt only, leaving current liabilities
        // out.
        return F(TermDebtInterest) + (F(EndFarmTotalIntmLiab) + F(EndFarmTotalLongtermLiab)) * Factors.IntRate;
    case EndCurrentAssets:
        return F(Code) * Factors.CurrAsset;
    case EndMktTotalIntermediateAssets:
    case EndMktTotalLongtermAssets:
        return F(Code) * Factors.NoncAsset;
    case CniTotalAssets:
    case CniTotalACst:
    case CniTotalAMkt:
        return F(Code) * Factors.CurrAsset * Factors.NoncAsset;
    case CniNetSales:
        return F(CniNetSales) * Factors.NetSales;
    case CniCostOfGoodsSold:
        return F(CniCostOfGoodsSold) * Factors.Cogs;
    }
    if (inRange(Code, CniCashAndEquiv, CniTotalCurrentAssets))
        return F(Code) * Factors.CurrAsset;
    // The ranges stop before the cost and market totals, which the switch has already handled with
    // both asset factors.
    if (inRange(Code, CniNetFixedAssets, CniOthNoncurrentAssets) ||
        inRange(Code, CniNetFixedACst, CniOthNoncurrentACst) || inRange(Code, CniNetFixedAMkt, CniOthNoncurrentAMkt))
        return F(Code) * Factors.NoncAsset;
    // An unknown code gives 0 even if the record has a field of that name, so a new code must be
    // registered before it can be read.
    return IsKnownStressCode(Code) ? F(Code) : 0.0;
}

// Returns the value without storing it; the caller writes it to the record before asking for a
// code that depends on it.
std::optional<double> DerivedStressValue(int Code, const StressRecord& Record, const TStressFactors& Factors,
                                         bool ProductionExpense, int CnIMarketOrCost)
{
    // Binds the record and factors by reference, which is sound because the formulas use the
    // reader only during this call.
    const std::function<double(int)> V = [&](int c) { return GetStressValue(c, Record, Factors); };
    if (inRange(Code, FirstFarmFigure, LastFarmFigure))
        return farmFigure(Code, V, ProductionExpense);
    if (inRange(Code, FirstBorrowerFigure, LastBorrowerFigure) || inRange(Code, FirstBorrowerRatio, LastBorrowerRatio))
        return borrowerFigure(Code, V, Factors.IntRate, CnIMarketOrCost);
    // Takes whatever is left, so a base or unknown code ends here and comes back empty.
    return farmRatio(Code, V);
}
