// Small services for the report kinds: the report dataset of a dataset code,
// values of the current farm-year by historic code, and the Marbel crop and
// livestock report lists made from the run-time enterprise lists.  The
// report calculations open the report datasets before asking.
#include "rankingdb/client/dm_velmor_db_client.h"

#include "core/general_utilities.h"
#include "core/orsel_cds_util.h"
#include "platform/dataset/client_data_set.h"

namespace {

// Adds fields of the row the dataset stands on and moves no cursor. FieldByName raises on an
// unknown name, so the names here must match the columns.
double fieldSum(TDataSet* DataSet, std::initializer_list<const char*> fields)
{
    double sum = 0;
    for (const char* name : fields)
        sum += DataSet->FieldByName(QLatin1String(name))->AsFloat();
    return sum;
}

// A balance-sheet item in the column its own valuation method picks: market
// for method 1, cost for any other.
double balanceSheetItem(TDataSet* sheet, std::initializer_list<const char*> market,
                        std::initializer_list<const char*> cost)
{
    // The method is read from the sheet passed in, so the beginning and ending sheets may differ.
    // For code 901, method 1 reads MktBreedingLivestock, while 0 or 2 reads CostBreedingLivestock.
    const bool byMarket = sheet->FieldByName(QStringLiteral("BsValuationMethod"))->AsInteger() == 1;
    return fieldSum(sheet, byMarket ? market : cost);
}

// A Marbel report list made anew from a run-time enterprise list: crops
// numbered in their order with their organic flag, livestock enterprises by
// their contract code and all ordered -1.
void fillMarbelReportList(TClientDataSet* enterprises, TClientDataSet* theCDS, bool crops)
{
    // Emptied first, so filling the list again gives no duplicate rows.
    DeleteAllRecords(theCDS);
    int reportOrder = 0;
    // Walks the enterprise list itself and leaves it at its end. A caller that needs its former
    // row must find it again.
    for (enterprises->First(); !enterprises->Eof(); enterprises->Next()) {
        theCDS->Append();
        // A new value at each fill, so it cannot identify the same enterprise across two fills.
        theCDS->FieldByName(QStringLiteral("cdsGuid"))->SetAsString(NewSequentialGuid());
        theCDS->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
        theCDS->FieldByName(QStringLiteral("ReportId"))
            ->SetAsInteger(enterprises->FieldByName(QStringLiteral("iHistoricCode"))->AsInteger());
        // Livestock rows keep whatever IsOrganic has after Append.
        if (crops)
            theCDS->FieldByName(QStringLiteral("IsOrganic"))
                ->SetAsBoolean(enterprises->FieldByName(QStringLiteral("bIsOrganic"))->AsBoolean());
        theCDS->FieldByName(QStringLiteral("ContractCode"))
            ->SetAsInteger(crops ? -1 : enterprises->FieldByName(QStringLiteral("iContractCode"))->AsInteger());
        theCDS->FieldByName(QStringLiteral("Description"))
            ->SetAsString(enterprises->FieldByName(QStringLiteral("sDescription"))->AsString());
        // The number is used and then raised: three crops get 0, 1 and 2, while three livestock
        // rows all get -1.
        theCDS->FieldByName(QStringLiteral("ReportOrder"))->SetAsInteger(crops ? reportOrder++ : -1);
        theCDS->Post();
    }
}

// The measures read straight from one field of one report dataset (by
// dataset code).  Some codes read the same value as their neighbour (30320
// and 30330, 30340 and 30350): the reports have always shown them so.
struct SingleFieldValue
{
    // The search takes the first match, so a second entry for the same code would never be
    // reached.
    int HistCode;
    // Has to be a code GetReportDatasetByCode knows, because the lookup goes on to read the
    // dataset it returns.
    int DatasetCode;
    const char* field;
};

// These three must stay equal to ReportDatasetCode::FmGuide, FmPrfLq and FmStmts, by which the
// dataset is found.
constexpr int kGuide = 17;
constexpr int kPrfLq = 8;
constexpr int kStmts = 16;

// Searched from top to bottom, so the order carries no meaning. Code 30420, for example, leads to
// dataset 8 and its NetNonfarmIncome.
const SingleFieldValue SingleFieldValues[] = {
    {30240, kGuide, "RateOfRetOnFarmAssetsCost"},
    {30250, kGuide, "RateOfRetOnFarmAssetsMkt"},
    {30260, kGuide, "RateOfRetOnFarmEquityCost"},
    {30270, kGuide, "RateOfRetOnFarmEquityMkt"},
    {30280, kGuide, "OperatingProfitMarginCost"},
    {30290, kGuide, "OperatingProfitMarginMkt"},
    {30300, kGuide, "NetFarmIncomeCost"},
    {30310, kGuide, "NetFarmIncomeMkt"},
    {30320, kGuide, "TermDebtCoverageRatioAccr"},
    {30330, kGuide, "TermDebtCoverageRatioAccr"},
    {30340, kGuide, "CapitalRepaymentMargin"},
    {30350, kGuide, "CapitalRepaymentMargin"},
    {30360, kGuide, "AssetTurnoverRateCost"},
    {30370, kGuide, "AssetTurnoverRateMkt"},
    {30380, kGuide, "OperatingExpenseRatio"},
    {30390, kGuide, "DepreciationExpenseRatio"},
    {30400, kGuide, "InterestExpenseRatio"},
    {30410, kGuide, "NetFarmIncomeRatio"},
    {30670, kGuide, "WorkingCapToRevEnd"},
    {30420, kPrfLq, "NetNonfarmIncome"},
    {30430, kStmts, "FamilyLivingExpenseApparent"},
    {30990, kPrfLq, "NetOperatingProfit"},
    {31000, kPrfLq, "ChangeInNetWorth"},
};

// The ratios that exist in a cost and a market form: a farm valued on one
// basis only has none of the other.
bool ratioOfTheOtherBasis(int HistCode, TDataSet* genin)
{
    // Stays false for the market codes. Codes outside both groups leave through the default before
    // the valuation method is read.
    bool costForm = false;
    switch (HistCode) {
    case 30240:
    case 30260:
    case 30280:
    case 30300:
    case 30360:
        costForm = true;
        break;
    case 30250:
    case 30270:
    case 30290:
    case 30310:
    case 30370:
        break;
    default:
        return false;
    }
    // Method 1 suppresses the cost form and method 2 the market form; any other value keeps both.
    // With method 1, code 30300 is suppressed and 30310 is not.
    const int method = genin->FieldByName(QStringLiteral("SorvikBsValuationMethod"))->AsInteger();
    return (method == 1 && costForm) || (method == 2 && !costForm);
}

} // namespace

// Gives the dataset in whatever state it is. It is not opened here, and the pointer is null until
// the module has created the datasets.
TClientDataSet* VelmorDbReportValues::GetReportDatasetByCode(int DatasetCode) const
{
    switch (DatasetCode) {
    case ReportDatasetCode::FmGenin:
        return m_RepCdsFm_Genin;
    case ReportDatasetCode::FmCapAd:
        return m_RepCdsFm_CapAd;
    case ReportDatasetCode::FmPrfLq:
        return m_RepCdsFm_PrfLq;
    case ReportDatasetCode::FmFmInc:
        return m_RepCdsFm_FmInc;
    case ReportDatasetCode::FmFmExp:
        return m_RepCdsFm_FmExp;
    case ReportDatasetCode::FmNfIE:
        return m_RepCdsFm_Nf_IE;
    case ReportDatasetCode::FmStmts:
        return m_RepCdsFm_Stmts;
    case ReportDatasetCode::FmGuide:
        return m_RepCdsFm_Guide;
    case ReportDatasetCode::FmHHold:
        return m_RepCdsFm_HHold;
    case ReportDatasetCode::FmBegBs:
        return m_RepCdsFm_BegBs;
    case ReportDatasetCode::FmEndBs:
        return m_RepCdsFm_EndBs;
    case ReportDatasetCode::CNIInfo:
        return m_RepCdsC_N_I_Info;
    case ReportDatasetCode::HdbMainData:
        return m_RepCdsHdbMainData;
    }
    return nullptr;
}

double VelmorDbReportValues::GetFloatValueByHistCode(int HistCode, int DatasetCode, const QString& FieldName) const
{
    // With a dataset code the historic code plays no part, and neither the valuation check nor the
    // table is consulted.
    if (DatasetCode != 0) {
        TClientDataSet* dataSet = GetReportDatasetByCode(DatasetCode);
        // FindField returns null for an unknown name where FieldByName would raise, so a wrong
        // field name or dataset code yields 0.
        const TField* field = dataSet ? dataSet->FindField(FieldName) : nullptr;
        return field ? field->AsFloat() : 0.0;
    }
    // Has to precede the table search, which holds both forms and would return the suppressed one.
    // The caller cannot tell this 0 from a measured zero.
    if (ratioOfTheOtherBasis(HistCode, m_RepCdsFm_Genin))
        return 0.0;
    for (const SingleFieldValue& value : SingleFieldValues) {
        if (value.HistCode == HistCode)
            return fieldSum(GetReportDatasetByCode(value.DatasetCode), {value.field});
    }
    return computedFarmValue(HistCode);
}

// Paired codes share a case, and HistCode picks the ending or beginning sheet. The numbering gives
// no rule: 913 and 925 are the ending sheet and the lower of their pair, but 922 is the higher.
// Check each pair before changing it.
double VelmorDbReportValues::computedFarmValue(int HistCode) const
{
    TClientDataSet* begBs = m_RepCdsFm_BegBs;
    TClientDataSet* endBs = m_RepCdsFm_EndBs;
    // 904 and 910 both read the beginning sheet: the reports have always
    // shown them so.
    switch (HistCode) {
    // These items have a single column each, so they are summed without regard to the valuation
    // method.
    case 809:
    case 810:
        return fieldSum(HistCode == 809 ? endBs : begBs,
                        {"AccountsReceivable", "HedgingAccounts", "GrowingCrops", "OtherCurrentAssets"});
    case 817:
    case 818:
        return fieldSum(HistCode == 817 ? endBs : begBs, {"FarmAccruedIntWithCcc", "FarmAccountsPayable"});
    case 901:
        return balanceSheetItem(endBs, {"MktBreedingLivestock"}, {"CostBreedingLivestock"});
    case 904:
    case 910:
        return balanceSheetItem(begBs, {"MktMachAndEquipment"}, {"CostMachAndEquipment"});
    case 907:
        return balanceSheetItem(endBs, {"MktMachAndEquipment"}, {"CostMachAndEquipment"});
    case 913:
    case 916:
        return balanceSheetItem(HistCode == 913 ? endBs : begBs, {"MktBuildings"}, {"CostBuildings"});
    case 919:
    case 922:
        return balanceSheetItem(HistCode == 922 ? endBs : begBs,
                                {"MktOtherIntermediateAssets", "MktOtherLongtermAssets"},
                                {"CostOtherIntermediateAssets", "CostOtherLongTermAssets"});
    case 925:
    case 928:
        return balanceSheetItem(HistCode == 925 ? endBs : begBs, {"MktFarmLand"}, {"CostFarmLand"});
    case 9001:
    case 9003:
        return balanceSheetItem(HistCode == 9001 ? endBs : begBs, {"MktTitledVehicles"}, {"CostTitledVehicles"});
    // Sales and purchases come from the capital dataset and join intermediate and long-term items,
    // the same grouping as 919 and 922.
    case 920:
        return fieldSum(m_RepCdsFm_CapAd, {"SoldOtherIntermediate", "SoldOtherLongterm"});
    case 923:
        return fieldSum(m_RepCdsFm_CapAd, {"PurchOtherIntermediate", "PurchOtherLongterm"});
    // With 50,000 of apparent living expense and 8,000 of dividends the result is 42,000. Code
    // 30430 returns the 50,000 undiminished.
    case 1805:
        return fieldSum(m_RepCdsFm_Stmts, {"FamilyLivingExpenseApparent"}) -
            fieldSum(m_RepCdsFm_Stmts, {"DividendsPaid"});
    }
    return 0.0;
}

QString VelmorDbReportValues::GetStringValueByHistCode(int HistCode, int DatasetCode, const QString& FieldName) const
{
    // Texts have no counterpart to the historic-code table, so without a dataset code there is
    // nothing to look up.
    if (DatasetCode == 0)
        return QString();
    TClientDataSet* dataSet = GetReportDatasetByCode(DatasetCode);
    const TField* field = dataSet ? dataSet->FindField(FieldName) : nullptr;
    if (!field)
        return QString();
    // This code stores a number that is shown as words. The field check comes first, so a missing
    // field gives an empty text and not "Unknown".
    if (HistCode == 180) {
        switch (field->AsInteger()) {
        case 0:
            return QStringLiteral("Sorvik");
        case 1:
            return QStringLiteral("Sch F");
        default:
            return QStringLiteral("Unknown");
        }
    }
    return field->AsString();
}

// Reads RTcdsCrops as it stands, so that list must have been created or filled beforehand.
void VelmorDbItemLists::Fill_MarbelCropRepCds(TClientDataSet* theCDS)
{
    fillMarbelReportList(m_RTcdsCrops, theCDS, true);
}

// Takes its rows from RTcdsLvstEnt, which likewise has to be built first.
void VelmorDbItemLists::Fill_MarbelLvstRepCds(TClientDataSet* theCDS)
{
    fillMarbelReportList(m_RTcdsLvstEnt, theCDS, false);
}
