#include "reports/stress/stress_value_rules.h"

#include <algorithm>

#include "core/general_utilities.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "reports/stress/stress_codes.h"

namespace {

// Dataset codes of the ranking client's report datasets.
constexpr int kHdbMain = 60;
constexpr int kPrfLq = 8;
constexpr int kGuide = 17;
constexpr int kStmts = 16;
constexpr int kBegBs = 21;
constexpr int kEndBs = 22;
constexpr int kCnI = 25;

const std::vector<StressBaseSource> kBaseSources = {
    {1, kHdbMain, "ClientFirstLastName"},
    {2, kHdbMain, "ClientAddrCityState"},
    {3, kHdbMain, "FbmFarmID"},
    {107, kPrfLq, "NetFmIncBeforeExtraordinaryItems"},
    {1010, kPrfLq, "ValueOfOperatorsLaborAndMgmt"},
    {1015, kPrfLq, "ValueOfFarmProduction"},
    {1208, kPrfLq, "NetNonfarmIncome"},
    {1426, kPrfLq, "MktNwChangePct"},
    {1726, kPrfLq, "AccrTermDebtCoverageRatio"},
    {29000, kPrfLq, "OperatingExpenseAccr"},
    {29010, kPrfLq, "GrossFarmIncomeAccr"},
    {29070, kPrfLq, "InterestPaidAccr"},
    {29080, kPrfLq, "Depreciation"},
    {29150, kPrfLq, "GainOrLossOnCapitalSales"},
    {29160, kPrfLq, "OwnerWithdraws_AdjFamLiv"},
    {29170, kPrfLq, "IncomeTax"},
    {29180, kPrfLq, "PersLoanPymts"},
    {29190, kPrfLq, "ScheduledTermPymtsFmOnly"},
    {29200, kPrfLq, "CashCapitalReplacement"},
    {29230, kPrfLq, "TermDebtInterest"},
    {29470, kPrfLq, "DepreciationAsExpense"},
    {29610, kPrfLq, "DebtCoverageRatioAccr"},
    {29620, kPrfLq, "DCRInterestAccr"},
    {29630, kPrfLq, "DCRDebtPayments"},
    {29640, kPrfLq, "DCRRepaymentCapacity"},
    {29650, kPrfLq, "DCRRepaymentMargin"},
    {29660, kPrfLq, "DCRReplacementMargin"},
    {29670, kPrfLq, "DCRReplacementRatio"},
    {1702, kGuide, "CurrentRatioEnd"},
    {1704, kGuide, "WorkingCapitalEnd"},
    {1718, kGuide, "RateOfRetOnFarmAssetsMkt"},
    {1720, kGuide, "RateOfRetOnFarmEquityMkt"},
    {1721, kGuide, "OperatingProfitMarginCost"},
    {1723, kGuide, "NetFarmIncomeCost"},
    {1730, kGuide, "AssetTurnoverRateMkt"},
    {1731, kGuide, "OperatingExpenseRatio"},
    {20520, kGuide, "WorkingCapToRevEnd"},
    {22560, kGuide, "EndMktFarmDebtToAssetRatio"},
    {22590, kGuide, "EndMktFmDebtToAssetRatioNoDef"},
    {22690, kGuide, "EndMktFarmDebtToEquityRatio"},
    {22710, kGuide, "EndMktFmDebtToEquityRatioNoDef"},
    {1830, kStmts, "CashFlowDiscrepancy"},
    {21030, kStmts, "FamilyLivingExpenseApparent"},
    {21100, kBegBs, "TotalCurrentAssets"},
    {21120, kBegBs, "FarmTotalCurrentLiab"},
    {22850, kBegBs, "NetWorthNoDef"},
    {24150, kBegBs, "FarmAccruedIntWithCcc"},
    {24160, kBegBs, "FarmCurrentNotes"},
    {24170, kBegBs, "FarmPrinDueOnTermDebt"},
    {24190, kBegBs, "FarmTotalIntmLiab"},
    {24211, kBegBs, "FarmTotalLongtermLiab"},
    {24260, kBegBs, "MktNfTotalAssets"},
    {24300, kBegBs, "MktTotalIntermediateAssets"},
    {24310, kBegBs, "MktTotalLongtermAssets"},
    {24340, kBegBs, "NonfarmTotalLiab"},
    {30060, kBegBs, "CccCropsMarketValue"},
    {30070, kBegBs, "CccCropsMktValueAsTagged"},
    {30080, kBegBs, "CccCropsPrinAndInt"},
    {30090, kBegBs, "CccCropsPrinAndIntAsTagged"},
    {30150, kBegBs, "NonfarmPrinDueOnTermDebt"},
    {21110, kEndBs, "TotalCurrentAssets"},
    {21130, kEndBs, "FarmTotalCurrentLiab"},
    {22830, kEndBs, "NetWorthNoDef"},
    {25150, kEndBs, "FarmAccruedIntWithCcc"},
    {25160, kEndBs, "FarmCurrentNotes"},
    {25170, kEndBs, "FarmPrinDueOnTermDebt"},
    {25190, kEndBs, "FarmTotalIntmLiab"},
    {25210, kEndBs, "FarmTotalLongtermLiab"},
    {25280, kEndBs, "MktNfTotalAssets"},
    {25320, kEndBs, "MktTotalIntermediateAssets"},
    {25340, kEndBs, "MktTotalLongtermAssets"},
    {25370, kEndBs, "NonfarmTotalLiab"},
    {30110, kEndBs, "CccCropsMarketValue"},
    {30120, kEndBs, "CccCropsMktValueAsTagged"},
    {30130, kEndBs, "CccCropsPrinAndInt"},
    {30140, kEndBs, "CccCropsPrinAndIntAsTagged"},
    {60010, kCnI, "CashAndEquiv"},
    {60020, kCnI, "NetTradeRec"},
    {60030, kCnI, "Inventory"},
    {60040, kCnI, "OthCurrentAssets"},
    {60050, kCnI, "TotalCurrentAssets"},
    {60060, kCnI, "NetFixedAssets"},
    {60070, kCnI, "NetIntangibles"},
    {60080, kCnI, "OthNoncurrentAssets"},
    {60090, kCnI, "TotalAssets"},
    {60100, kCnI, "NetFixedA_Cst"},
    {60110, kCnI, "NetIntang_Cst"},
    {60120, kCnI, "OthNoncurrentA_Cst"},
    {60130, kCnI, "TotalA_Cst"},
    {60140, kCnI, "NetFixedA_Mkt"},
    {60150, kCnI, "NetIntang_Mkt"},
    {60160, kCnI, "OthNoncurrentA_Mkt"},
    {60170, kCnI, "TotalA_Mkt"},
    {60180, kCnI, "NotesPayable"},
    {60190, kCnI, "CurrentMaturitiesLTD"},
    {60200, kCnI, "TradePayables"},
    {60210, kCnI, "IncomeTaxPayable"},
    {60220, kCnI, "OthCurrentLiab"},
    {60230, kCnI, "TotalCurrentLiab"},
    {60240, kCnI, "LongtermDebt"},
    {60250, kCnI, "DeferredTaxes"},
    {60260, kCnI, "OthNoncurrentLiab"},
    {60270, kCnI, "TotalLiab"},
    {60280, kCnI, "NetWorth"},
    {60290, kCnI, "TotalLiabPlusNetWorth"},
    {60300, kCnI, "NetSales"},
    {60310, kCnI, "CostOfGoodsSold"},
    {60320, kCnI, "GrossProfit"},
    {60330, kCnI, "OperatingExpense"},
    {60340, kCnI, "OperatingProfit"},
    {60350, kCnI, "OtherExpense"},
    {60360, kCnI, "ProfitBeforeTax"},
    {60370, kCnI, "InterestExpense"},
    {60380, kCnI, "Depreciation"},
    {60390, kCnI, "CurrentRatio"},
    {60400, kCnI, "QuickRatio"},
    {60410, kCnI, "SalesToWorkCapital"},
    {60420, kCnI, "EbitToInterest"},
    {60430, kCnI, "NetProfPlusDeprToCpltd"},
    {60440, kCnI, "EbitdaToClptdPlusInt"},
    {60450, kCnI, "DebtToEquity"},
    {60460, kCnI, "DebtToEbitda"},
    {60470, kCnI, "GrossMargin"},
    {60480, kCnI, "OperMargin"},
    {60490, kCnI, "NetMarginPreTax"},
    {60500, kCnI, "ROA"},
    {60510, kCnI, "ROE"},
    {60520, kCnI, "SalesToTotAssets"},
};

// The recomputed ratios: the stored ratio's code plus kNewValueOffset.
constexpr int kRecomputedCodes[] = {
    9101702, 9120520, 9122590, 9122710, 9101718, 9101720, 9101721, 9101723, 9101726, 9129610,
    9129670, 9101730, 9101731, 9101426, 9160390, 9160400, 9160410, 9160420, 9160430, 9160440,
    9160450, 9160460, 9160470, 9160480, 9160490, 9160500, 9160510, 9160520,
};

bool inRange(int code, int first, int last)
{
    return code >= first && code <= last;
}

// The farm figures 9000001 to 9000026.
std::optional<double> farmFigure(int code, const std::function<double(int)>& V, bool productionExpense)
{
    switch (code) {
    case 9000001:
        return V(30060) + (V(21100) - V(30070));
    case 9000002:
        return V(24310) + V(24300) + V(9000001);
    case 9000003:
        return V(24260) + V(9000002);
    case 9000004:
        return V(21120) - V(24150) - V(24160) - V(24170);
    case 9000005:
        return V(30080) + (V(21120) - V(30090));
    case 9000006:
        return V(24211) + V(24190) + V(9000005);
    case 9000007:
        return V(24340) + V(9000006);
    case 9000008:
        return V(30110) + (V(21110) - V(30120));
    case 9000009:
        return V(25340) + V(25320) + V(9000008);
    case 9000010:
        return V(25280) + V(9000009);
    case 9000011:
        return V(21130) - V(25150) - V(25160) - V(25170);
    case 9000012:
        return V(30130) + (V(21130) - V(30140));
    case 9000013:
        return V(25210) + V(25190) + V(9000012);
    case 9000014:
        return V(25370) + V(9000013);
    case 9000015:
        if (!productionExpense)
            return std::nullopt;
        return V(29010) - V(1015);
    case 9000016:
        return V(29010) - V(29000) - V(29070);
    case 9000017:
        return V(29150) + V(9000016);
    case 9000018:
        return V(9000010) - V(9000014);
    case 9000019:
        return (V(22830) - V(22850)) - (V(107) - V(9000017));
    case 9000020:
        return SafeDivide(V(9000019), V(22850)) * 100;
    case 9000021:
        return V(29070) + V(9000016) - V(1010);
    case 9000022:
        return V(29010) - V(9000015);
    case 9000023:
        return (V(9000009) + V(9000002)) / 2;
    case 9000024:
        return V(9000023) - (V(9000013) + V(9000006)) / 2;
    case 9000025:
        return V(29630);
    case 9000026:
        return V(29620) + V(29470) + V(1208) + V(9000016) - V(29170) - V(29160) - V(1830);
    }
    return std::nullopt;
}

std::optional<double> farmRatio(int code, const std::function<double(int)>& V)
{
    switch (code) {
    case 9101702:
        return SafeDivide(V(9000008), V(9000012));
    case 9120520:
        return SafeDivide(V(9000008) - V(9000012), V(29010)) * 100;
    case 9122590:
        return SafeDivide(V(9000013), V(9000009)) * 100;
    case 9122710:
        return SafeDivide(V(9000013), V(9000009) - V(9000013));
    case 9101718:
        return SafeDivide(V(9000021), V(9000023)) * 100;
    case 9101720:
        return SafeDivide(V(9000016) - V(1010), V(9000024)) * 100;
    case 9101721:
        return SafeDivide(V(9000021), V(9000022)) * 100;
    case 9101723:
        return V(9000017);
    case 9101726:
        return 0.0;
    case 9129610:
        return SafeDivide(V(9000026), V(9000025));
    case 9129670:
        return SafeDivide(V(9000026), V(29200) + V(9000025));
    case 9101730:
        return SafeDivide(V(9000022), V(9000023)) * 100;
    case 9101731:
        return SafeDivide(V(29080) + V(29000), V(29010)) * 100;
    case 9101426:
        return SafeDivide(V(9000019), V(22850)) * 100;
    }
    return std::nullopt;
}

std::optional<double> borrowerFigure(int code, const std::function<double(int)>& V, double interestRate,
                                     int cniMarketOrCost)
{
    switch (code) {
    case 9060001:
        if (cniMarketOrCost == 1)
            return V(60050) + V(60140) + V(60150) + V(60160);
        return V(60050) + V(60100) + V(60110) + V(60120);
    case 9060002:
        return V(9060001) - V(60270);
    case 9060003:
        return V(60270) + V(9060002);
    case 9060004:
        return V(60300) - V(60310);
    case 9060005:
        return V(9060004) - V(60330);
    case 9060006:
        // The borrower's interest shock scales the interest expense itself.
        return V(60370) + V(60370) * interestRate;
    case 9060007:
        return V(9060006) + (V(60350) - V(60370));
    case 9060008:
        return V(9060005) - V(9060007);
    case 9160390:
        return SafeDivide(V(60050), V(60230));
    case 9160400:
        return SafeDivide(V(60020) + V(60010), V(60230));
    case 9160410:
        return SafeDivide(V(60300), V(60050) - V(60230));
    case 9160420:
        return SafeDivide(V(60340), V(9060006));
    case 9160430:
        return SafeDivide(V(60380) + V(9060008), V(60190));
    case 9160440:
        return SafeDivide(V(60380) + V(9060006) + V(9060008), V(9060006) + V(60190));
    case 9160450:
        return SafeDivide(V(60270), V(9060002));
    case 9160460:
        return SafeDivide(V(60270), V(60380) + V(9060006) + V(9060008));
    case 9160470:
        return SafeDivide(V(9060004), V(60300)) * 100;
    case 9160480:
        return SafeDivide(V(9060005), V(60300)) * 100;
    case 9160490:
        return SafeDivide(V(9060008), V(60300)) * 100;
    case 9160500:
        return SafeDivide(V(9060008), V(9060001)) * 100;
    case 9160510:
        return SafeDivide(V(9060008), V(9060002)) * 100;
    case 9160520:
        return SafeDivide(V(60300), V(9060001));
    }
    return std::nullopt;
}

} // namespace

bool ApplyShockFactor(TStressFactors& Factors, int ColumnTypeCode, int PercentChange)
{
    const double multiplier = 1.0 + PercentChange / 100.0;
    switch (ColumnTypeCode) {
    case kShockGrossIncome:
        Factors.GrossInc = multiplier;
        return true;
    case kShockOperatingExpenses:
        Factors.OperExp = multiplier;
        return true;
    case kShockInterestRates:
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

TField* StressRecord::Field(int Code) const
{
    auto it = m_fields.constFind(Code);
    if (it != m_fields.constEnd())
        return it.value();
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
    return inRange(Code, 9000001, 9000026) || inRange(Code, 9060001, 9060008) ||
        std::find(std::begin(kRecomputedCodes), std::end(kRecomputedCodes), Code) != std::end(kRecomputedCodes);
}

bool IsKnownStressCode(int Code)
{
    return FindStressBaseSource(Code) != nullptr || IsDerivedStressCode(Code);
}

double GetStressValue(int Code, const StressRecord& Record, const TStressFactors& Factors)
{
    const auto F = [&](int c) { return Record.F(c); };
    switch (Code) {
    case 29010:
        return F(29010) * Factors.GrossInc;
    case 29000:
    case 9000015:
    case 60330:
        return F(Code) * Factors.OperExp;
    case 29070:
        // The farm's interest shock is a rate on the ending farm debt.
        return F(29070) + F(9000013) * Factors.IntRate;
    case 29230:
        return F(29230) + (F(25190) + F(25210)) * Factors.IntRate;
    case 9000008:
        return F(Code) * Factors.CurrAsset;
    case 25320:
    case 25340:
        return F(Code) * Factors.NoncAsset;
    case 60090:
    case 60130:
    case 60170:
        return F(Code) * Factors.CurrAsset * Factors.NoncAsset;
    case 60300:
        return F(60300) * Factors.NetSales;
    case 60310:
        return F(60310) * Factors.Cogs;
    }
    if (inRange(Code, 60010, 60050))
        return F(Code) * Factors.CurrAsset;
    if (inRange(Code, 60060, 60080) || inRange(Code, 60100, 60120) || inRange(Code, 60140, 60160))
        return F(Code) * Factors.NoncAsset;
    return IsKnownStressCode(Code) ? F(Code) : 0.0;
}

std::optional<double> DerivedStressValue(int Code, const StressRecord& Record, const TStressFactors& Factors,
                                         bool ProductionExpense, int CnIMarketOrCost)
{
    const std::function<double(int)> V = [&](int c) { return GetStressValue(c, Record, Factors); };
    if (inRange(Code, 9000001, 9000026))
        return farmFigure(Code, V, ProductionExpense);
    if (inRange(Code, 9060001, 9060008) || inRange(Code, 9160390, 9160520))
        return borrowerFigure(Code, V, Factors.IntRate, CnIMarketOrCost);
    return farmRatio(Code, V);
}
