// The numbers of the stress-test reports: report types, shock column type
// codes, the working-record codes the calculations, the printed table and
// the preview windows share, and the scorecard ratings.
#pragma once

// Report types of the stress family (the open database's current type).
enum StressReportType {
    kStressAgBalanceSheet = 41,
    kStressAgriculture = 42,
    kStressType43 = 43,
    kStressLivestock = 44,
    kStressType45 = 45,
    kStressCommercial = 46,
};

// The report-variable catalogue's report types the stress reports read.
inline constexpr int kCatalogueFarmReportType = 2;
inline constexpr int kCatalogueCommercialReportType = 10;

// Shock column type codes of the shock list (ColumnTypeCode).
enum StressColumnType {
    kShockGrossIncome = 1,
    kShockOperatingExpenses = 10,
    kShockInterestRates = 100,
    kShockCurrentAssets = 1000,
    kShockNoncurrentAssets = 10000,
    kShockNetSales = 100000,
    kShockCogs = 1000000,
};
// ColumnCode of the report columns that are no single shock.
inline constexpr int kAverageColumnCode = 0;
inline constexpr int kCombinedColumnCode = 1111111;

// Working-record codes.
inline constexpr int kFirstDerivedCode = 9000000;
// Code c + kNewValueOffset holds the recomputed value of the ratio c.
inline constexpr int kNewValueOffset = 9100000;
inline constexpr int kDetailPercentChange = 9000000;
inline constexpr int kDetailScoreOriginal = 9100001;
inline constexpr int kDetailScoreAdjusted = 9100002;
// Codes up to this one are copied into the average record as sums.
inline constexpr int kLastIdentityCode = 10;
// The title row of the report data.
inline constexpr int kTitleCode = 80;
// The net-return column of the report query builder (rank filter).
inline constexpr int kNetReturnColumnCode = 106;
// The borrower valuation method (FCnI_MarketOrCost) of market values; any
// other method takes the cost values.
inline constexpr int kCniMarketValues = 1;
// The data source of commercial borrowers.
inline constexpr int kCommercialDataSource = 8;

// Historic codes of the working records, named after the database columns
// they are read from (the two farm balance sheets' columns share names, so
// theirs carry Beg or End; the borrower statements' carry Cni) and, for
// the figures the rules derive, after their working-field descriptions.
namespace StressCode {

// The recomputed value of a stored ratio.
constexpr int Recomputed(int storedRatio)
{
    return storedRatio + kNewValueOffset;
}

// ---- the farm's own item lists (incomes, expenses, crops, livestock),
// report rows a stress run has no figure for
inline constexpr int IncomeValuesList = 20010;
inline constexpr int ExpensesList = 20030;
inline constexpr int IncomeQuantityList = 20050;
inline constexpr int PersonalIncomeValuesList = 20220;
inline constexpr int CropAllList = 29300;
inline constexpr int CropNameList = 29301;
inline constexpr int CropYieldList = 29310;
inline constexpr int CropAcreList = 29320;
inline constexpr int CropPriceList = 29330;
inline constexpr int LvstAllList = 29400;
inline constexpr int LvstNameList = 29401;
inline constexpr int LvstHeadList = 29410;
inline constexpr int LvstProductionList = 29420;
inline constexpr int LvstPriceList = 29430;

// ---- identity of the farm or borrower, copied as text
inline constexpr int ClientFirstLastName = 1;
inline constexpr int ClientAddrCityState = 2;
inline constexpr int FbmFarmId = 3;

// ---- farm profitability and liquidity
inline constexpr int NetFmIncBeforeExtraordinaryItems = 107;
inline constexpr int ValueOfOperatorsLaborAndMgmt = 1010;
inline constexpr int ValueOfFarmProduction = 1015;
inline constexpr int NetNonfarmIncome = 1208;
inline constexpr int MktNwChangePct = 1426;
inline constexpr int AccrTermDebtCoverageRatio = 1726;
inline constexpr int OperatingExpenseAccr = 29000;
inline constexpr int GrossFarmIncomeAccr = 29010;
inline constexpr int InterestPaidAccr = 29070;
inline constexpr int Depreciation = 29080;
inline constexpr int GainOrLossOnCapitalSales = 29150;
inline constexpr int OwnerWithdrawsAdjFamLiv = 29160;
inline constexpr int IncomeTax = 29170;
inline constexpr int PersLoanPymts = 29180;
inline constexpr int ScheduledTermPymtsFmOnly = 29190;
inline constexpr int CashCapitalReplacement = 29200;
inline constexpr int TermDebtInterest = 29230;
inline constexpr int DepreciationAsExpense = 29470;
inline constexpr int DebtCoverageRatioAccr = 29610;
inline constexpr int DCRInterestAccr = 29620;
inline constexpr int DCRDebtPayments = 29630;
inline constexpr int DCRRepaymentCapacity = 29640;
inline constexpr int DCRRepaymentMargin = 29650;
inline constexpr int DCRReplacementMargin = 29660;
inline constexpr int DCRReplacementRatio = 29670;

// ---- farm guideline ratios
inline constexpr int CurrentRatioEnd = 1702;
inline constexpr int WorkingCapitalEnd = 1704;
inline constexpr int RateOfRetOnFarmAssetsMkt = 1718;
inline constexpr int RateOfRetOnFarmEquityMkt = 1720;
inline constexpr int OperatingProfitMarginCost = 1721;
inline constexpr int NetFarmIncomeCost = 1723;
inline constexpr int AssetTurnoverRateMkt = 1730;
inline constexpr int OperatingExpenseRatio = 1731;
inline constexpr int WorkingCapToRevEnd = 20520;
inline constexpr int EndMktFarmDebtToAssetRatio = 22560;
inline constexpr int EndMktFmDebtToAssetRatioNoDef = 22590;
inline constexpr int EndMktFarmDebtToEquityRatio = 22690;
inline constexpr int EndMktFmDebtToEquityRatioNoDef = 22710;

// ---- farm statements
inline constexpr int CashFlowDiscrepancy = 1830;
inline constexpr int FamilyLivingExpenseApparent = 21030;

// ---- beginning balance sheet
inline constexpr int BegTotalCurrentAssets = 21100;
inline constexpr int BegFarmTotalCurrentLiab = 21120;
inline constexpr int BegNetWorthNoDef = 22850;
inline constexpr int BegFarmAccruedIntWithCcc = 24150;
inline constexpr int BegFarmCurrentNotes = 24160;
inline constexpr int BegFarmPrinDueOnTermDebt = 24170;
inline constexpr int BegFarmTotalIntmLiab = 24190;
inline constexpr int BegFarmTotalLongtermLiab = 24211;
inline constexpr int BegMktNfTotalAssets = 24260;
inline constexpr int BegMktTotalIntermediateAssets = 24300;
inline constexpr int BegMktTotalLongtermAssets = 24310;
inline constexpr int BegNonfarmTotalLiab = 24340;
inline constexpr int BegCccCropsMarketValue = 30060;
inline constexpr int BegCccCropsMktValueAsTagged = 30070;
inline constexpr int BegCccCropsPrinAndInt = 30080;
inline constexpr int BegCccCropsPrinAndIntAsTagged = 30090;
inline constexpr int BegNonfarmPrinDueOnTermDebt = 30150;

// ---- ending balance sheet
inline constexpr int EndTotalCurrentAssets = 21110;
inline constexpr int EndFarmTotalCurrentLiab = 21130;
inline constexpr int EndNetWorthNoDef = 22830;
inline constexpr int EndFarmAccruedIntWithCcc = 25150;
inline constexpr int EndFarmCurrentNotes = 25160;
inline constexpr int EndFarmPrinDueOnTermDebt = 25170;
inline constexpr int EndFarmTotalIntmLiab = 25190;
inline constexpr int EndFarmTotalLongtermLiab = 25210;
inline constexpr int EndMktNfTotalAssets = 25280;
inline constexpr int EndMktTotalIntermediateAssets = 25320;
inline constexpr int EndMktTotalLongtermAssets = 25340;
inline constexpr int EndNonfarmTotalLiab = 25370;
inline constexpr int EndCccCropsMarketValue = 30110;
inline constexpr int EndCccCropsMktValueAsTagged = 30120;
inline constexpr int EndCccCropsPrinAndInt = 30130;
inline constexpr int EndCccCropsPrinAndIntAsTagged = 30140;

// ---- derived farm figures (the current figures count the crop loans'
// crops at market value and their principal and interest in full, where
// the stored totals take them as tagged)
inline constexpr int BegCurrentAssets = 9000001;
inline constexpr int BegTotalFarmAssets = 9000002;
inline constexpr int BegTotalAssets = 9000003;
inline constexpr int BegOtherCurrentLiab = 9000004;
inline constexpr int BegTotalCurrentLiab = 9000005;
inline constexpr int BegTotalFarmLiab = 9000006;
inline constexpr int BegTotalLiabNoDef = 9000007;
inline constexpr int EndCurrentAssets = 9000008;
inline constexpr int EndTotalFarmAssets = 9000009;
inline constexpr int EndTotalAssets = 9000010;
inline constexpr int EndOtherCurrentLiab = 9000011;
inline constexpr int EndTotalCurrentLiab = 9000012;
inline constexpr int EndTotalFarmLiab = 9000013;
inline constexpr int EndTotalLiabNoDef = 9000014;
inline constexpr int FarmProductionExp = 9000015;
inline constexpr int NfiFromOperations = 9000016;
inline constexpr int NetFarmIncome = 9000017;
inline constexpr int EndMktNetWorth = 9000018;
inline constexpr int MktNetWorthChange = 9000019;
inline constexpr int PctNetWorthChange = 9000020;
inline constexpr int ReturnOnFarmAssets = 9000021;
inline constexpr int CalcValueOfFarmProduction = 9000022;
inline constexpr int AverageFarmAssetsMarket = 9000023;
inline constexpr int AverageNetWorthMarket = 9000024;
inline constexpr int DebtPaymentsForDcr = 9000025;
inline constexpr int RepaymentAndReplacementCapacity = 9000026;
inline constexpr int FirstFarmFigure = BegCurrentAssets;
inline constexpr int LastFarmFigure = RepaymentAndReplacementCapacity;

// ---- recomputed farm ratios
inline constexpr int NewCurrentRatioEnd = Recomputed(CurrentRatioEnd);
inline constexpr int NewWorkingCapToRevEnd = Recomputed(WorkingCapToRevEnd);
inline constexpr int NewEndMktFmDebtToAssetRatioNoDef = Recomputed(EndMktFmDebtToAssetRatioNoDef);
inline constexpr int NewEndMktFmDebtToEquityRatioNoDef = Recomputed(EndMktFmDebtToEquityRatioNoDef);
inline constexpr int NewRateOfRetOnFarmAssetsMkt = Recomputed(RateOfRetOnFarmAssetsMkt);
inline constexpr int NewRateOfRetOnFarmEquityMkt = Recomputed(RateOfRetOnFarmEquityMkt);
inline constexpr int NewOperatingProfitMarginCost = Recomputed(OperatingProfitMarginCost);
inline constexpr int NewNetFarmIncomeCost = Recomputed(NetFarmIncomeCost);
inline constexpr int NewAccrTermDebtCoverageRatio = Recomputed(AccrTermDebtCoverageRatio);
inline constexpr int NewDebtCoverageRatioAccr = Recomputed(DebtCoverageRatioAccr);
inline constexpr int NewDCRReplacementRatio = Recomputed(DCRReplacementRatio);
inline constexpr int NewAssetTurnoverRateMkt = Recomputed(AssetTurnoverRateMkt);
inline constexpr int NewOperatingExpenseRatio = Recomputed(OperatingExpenseRatio);
inline constexpr int NewMktNwChangePct = Recomputed(MktNwChangePct);

// ---- borrower statements
inline constexpr int CniCashAndEquiv = 60010;
inline constexpr int CniNetTradeRec = 60020;
inline constexpr int CniInventory = 60030;
inline constexpr int CniOthCurrentAssets = 60040;
inline constexpr int CniTotalCurrentAssets = 60050;
inline constexpr int CniNetFixedAssets = 60060;
inline constexpr int CniNetIntangibles = 60070;
inline constexpr int CniOthNoncurrentAssets = 60080;
inline constexpr int CniTotalAssets = 60090;
inline constexpr int CniNetFixedACst = 60100;
inline constexpr int CniNetIntangCst = 60110;
inline constexpr int CniOthNoncurrentACst = 60120;
inline constexpr int CniTotalACst = 60130;
inline constexpr int CniNetFixedAMkt = 60140;
inline constexpr int CniNetIntangMkt = 60150;
inline constexpr int CniOthNoncurrentAMkt = 60160;
inline constexpr int CniTotalAMkt = 60170;
inline constexpr int CniNotesPayable = 60180;
inline constexpr int CniCurrentMaturitiesLTD = 60190;
inline constexpr int CniTradePayables = 60200;
inline constexpr int CniIncomeTaxPayable = 60210;
inline constexpr int CniOthCurrentLiab = 60220;
inline constexpr int CniTotalCurrentLiab = 60230;
inline constexpr int CniLongtermDebt = 60240;
inline constexpr int CniDeferredTaxes = 60250;
inline constexpr int CniOthNoncurrentLiab = 60260;
inline constexpr int CniTotalLiab = 60270;
inline constexpr int CniNetWorth = 60280;
inline constexpr int CniTotalLiabPlusNetWorth = 60290;
inline constexpr int CniNetSales = 60300;
inline constexpr int CniCostOfGoodsSold = 60310;
inline constexpr int CniGrossProfit = 60320;
inline constexpr int CniOperatingExpense = 60330;
inline constexpr int CniOperatingProfit = 60340;
inline constexpr int CniOtherExpense = 60350;
inline constexpr int CniProfitBeforeTax = 60360;
inline constexpr int CniInterestExpense = 60370;
inline constexpr int CniDepreciation = 60380;
inline constexpr int CniCurrentRatio = 60390;
inline constexpr int CniQuickRatio = 60400;
inline constexpr int CniSalesToWorkCapital = 60410;
inline constexpr int CniEbitToInterest = 60420;
inline constexpr int CniNetProfPlusDeprToCpltd = 60430;
inline constexpr int CniEbitdaToClptdPlusInt = 60440;
inline constexpr int CniDebtToEquity = 60450;
inline constexpr int CniDebtToEbitda = 60460;
inline constexpr int CniGrossMargin = 60470;
inline constexpr int CniOperMargin = 60480;
inline constexpr int CniNetMarginPreTax = 60490;
inline constexpr int CniROA = 60500;
inline constexpr int CniROE = 60510;
inline constexpr int CniSalesToTotAssets = 60520;

// ---- derived borrower figures
inline constexpr int CniTotalAssetsForOutput = 9060001;
inline constexpr int CniNetWorthForOutput = 9060002;
inline constexpr int CniTotLiabAndNetWorthForOutput = 9060003;
inline constexpr int CniCalcGrossProfit = 9060004;
inline constexpr int CniCalcOperatingProfit = 9060005;
inline constexpr int CniAdjustedInterest = 9060006;
inline constexpr int CniCalcOtherExpenses = 9060007;
inline constexpr int CniCalcProfitBeforeTax = 9060008;
inline constexpr int FirstBorrowerFigure = CniTotalAssetsForOutput;
inline constexpr int LastBorrowerFigure = CniCalcProfitBeforeTax;

// ---- recomputed borrower ratios: every stored ratio of the statements
inline constexpr int NewCniCurrentRatio = Recomputed(CniCurrentRatio);
inline constexpr int NewCniQuickRatio = Recomputed(CniQuickRatio);
inline constexpr int NewCniSalesToWorkCapital = Recomputed(CniSalesToWorkCapital);
inline constexpr int NewCniEbitToInterest = Recomputed(CniEbitToInterest);
inline constexpr int NewCniNetProfPlusDeprToCpltd = Recomputed(CniNetProfPlusDeprToCpltd);
inline constexpr int NewCniEbitdaToClptdPlusInt = Recomputed(CniEbitdaToClptdPlusInt);
inline constexpr int NewCniDebtToEquity = Recomputed(CniDebtToEquity);
inline constexpr int NewCniDebtToEbitda = Recomputed(CniDebtToEbitda);
inline constexpr int NewCniGrossMargin = Recomputed(CniGrossMargin);
inline constexpr int NewCniOperMargin = Recomputed(CniOperMargin);
inline constexpr int NewCniNetMarginPreTax = Recomputed(CniNetMarginPreTax);
inline constexpr int NewCniROA = Recomputed(CniROA);
inline constexpr int NewCniROE = Recomputed(CniROE);
inline constexpr int NewCniSalesToTotAssets = Recomputed(CniSalesToTotAssets);
inline constexpr int FirstBorrowerRatio = NewCniCurrentRatio;
inline constexpr int LastBorrowerRatio = NewCniSalesToTotAssets;

} // namespace StressCode

// The current ratio: what a detail of an unknown row shows.
inline constexpr int kCurrentRatioCode = StressCode::CurrentRatioEnd;

// The mark of a number without value in report data.
inline constexpr double kStressMissingValue = -2147483647.0;

// Scorecard ratings of a value.
enum StressRating {
    kRatingNone = -1,
    kRatingStrong = 0,
    kRatingCaution = 1,
    kRatingVulnerable = 2,
};

// Printed row styles (FontStyle bits of a report row).
enum StressFontStyleBit {
    kFontBold = 1,
    kFontItalic = 2,
    kFontUnderline = 4,
    kFontStrikeOut = 8,
};

// Report row data types.
enum StressDataType {
    kDataFigure = 0,
    kDataText = 1,
    kDataTextLine = 2,
};
