// Small services for the report kinds: the report dataset of a dataset code,
// values of the current farm-year by historic code, and the Marbel crop and
// livestock report lists made from the run-time enterprise lists.  The
// report calculations open the report datasets before asking.
#include "rankingdb/dm_velmor_db_client.h"

#include "core/general_utilities.h"
#include "core/orsel_cds_util.h"
#include "platform/dataset/client_data_set.h"

namespace {

// Adds the named fields of the current record; with one name it simply reads that field. The
// caller must have the dataset open and on the right record.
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
    // The method is read from the sheet passed in, so the beginning and ending sheets of one farm
    // may use different columns. With method 1, code 901 reads MktBreedingLivestock; with 2, or
    // any other number, it reads CostBreedingLivestock.
    const bool byMarket = sheet->FieldByName(QStringLiteral("BsValuationMethod"))->AsInteger() == 1;
    return fieldSum(sheet, byMarket ? market : cost);
}

// A Marbel report list made anew from a run-time enterprise list: crops
// numbered in their order with their organic flag, livestock enterprises by
// their contract code and all ordered -1.
void fillMarbelReportList(TClientDataSet* enterprises, TClientDataSet* theCDS, bool crops)
{
    // Emptying the list first keeps a second call from doubling the entries.
    DeleteAllRecords(theCDS);
    int reportOrder = 0;
    // Walks the enterprise list with its own cursor and leaves it at the end, so a caller that
    // needs a certain record there must move back to it.
    for (enterprises->First(); !enterprises->Eof(); enterprises->Next()) {
        theCDS->Append();
        theCDS->FieldByName(QStringLiteral("cdsGuid"))->SetAsString(NewSequentialGuid());
        theCDS->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
        theCDS->FieldByName(QStringLiteral("ReportId"))
            ->SetAsInteger(enterprises->FieldByName(QStringLiteral("iHistoricCode"))->AsInteger());
        // IsOrganic is written for crops only, and bIsOrganic is read only from the crop list.
        if (crops)
            theCDS->FieldByName(QStringLiteral("IsOrganic"))
                ->SetAsBoolean(enterprises->FieldByName(QStringLiteral("bIsOrganic"))->AsBoolean());
        theCDS->FieldByName(QStringLiteral("ContractCode"))
            ->SetAsInteger(crops ? -1 : enterprises->FieldByName(QStringLiteral("iContractCode"))->AsInteger());
        theCDS->FieldByName(QStringLiteral("Description"))
            ->SetAsString(enterprises->FieldByName(QStringLiteral("sDescription"))->AsString());
        // Three crops get the orders 0, 1 and 2. For livestock the counter is never advanced and
        // each record gets -1.
        theCDS->FieldByName(QStringLiteral("ReportOrder"))->SetAsInteger(crops ? reportOrder++ : -1);
        theCDS->Post();
    }
}

} // namespace

// Hands out the module's own dataset, not a copy, so moving its cursor moves it for every other
// reader. An unknown code gives nullptr, which both value getters below turn into an empty result.
TClientDataSet* TdmVelmorDbClient::GetReportDatasetByCode(int DatasetCode)
{
    switch (DatasetCode) {
    case 1:
        return RepCdsFm_Genin;
    case 2:
        return RepCdsFm_CapAd;
    case 8:
        return RepCdsFm_PrfLq;
    case 10:
        return RepCdsFm_FmInc;
    case 11:
        return RepCdsFm_FmExp;
    case 12:
        return RepCdsFm_Nf_IE;
    case 16:
        return RepCdsFm_Stmts;
    case 17:
        return RepCdsFm_Guide;
    case 19:
        return RepCdsFm_HHold;
    case 21:
        return RepCdsFm_BegBs;
    case 22:
        return RepCdsFm_EndBs;
    case 25:
        return RepCdsC_N_I_Info;
    case 60:
        return RepCdsHdbMainData;
    }
    return nullptr;
}

// Works in two ways. A dataset code other than 0 reads the named field and ignores HistCode; code
// 0 ignores FieldName and lets HistCode choose the fields and the calculation.
double TdmVelmorDbClient::GetFloatValueByHistCode(int HistCode, int DatasetCode, const QString& FieldName)
{
    if (DatasetCode != 0) {
        TClientDataSet* dataSet = GetReportDatasetByCode(DatasetCode);
        const TField* field = dataSet ? dataSet->FindField(FieldName) : nullptr;
        // An unknown dataset code and a missing field both end as 0.0, so the caller cannot tell
        // them from a stored zero.
        return field ? field->AsFloat() : 0.0;
    }

    // A farm valued on one basis only has no ratios of the other.
    switch (HistCode) {
    case 30240:
    case 30260:
    case 30280:
    case 30300:
    case 30360:
    case 30250:
    case 30270:
    case 30290:
    case 30310:
    case 30370: {
        // This is the valuation method of the whole farm, from the general information record. The
        // balance-sheet codes further down use the method stored in their own sheet instead.
        const int method = RepCdsFm_Genin->FieldByName(QStringLiteral("SorvikBsValuationMethod"))->AsInteger();
        // The codes come in pairs ten apart, cost first: 30240 is the cost form and 30250 the
        // market form of one ratio. A new pair has to be added to the case list above, and its
        // cost code here as well.
        const bool costForm =
            HistCode == 30240 || HistCode == 30260 || HistCode == 30280 || HistCode == 30300 || HistCode == 30360;
        // With method 1, code 30240 returns 0 while 30250 goes on to the second switch; with
        // method 2 it is the other way round. Any other method lets both forms through.
        if ((method == 1 && costForm) || (method == 2 && !costForm))
            return 0.0;
        break;
    }
    }

    TClientDataSet* guide = RepCdsFm_Guide;
    TClientDataSet* begBs = RepCdsFm_BegBs;
    TClientDataSet* endBs = RepCdsFm_EndBs;
    // Some codes read the same value as their neighbour (30320 and 30330,
    // 30340 and 30350, 904 and 910): the reports have always shown them so.
    switch (HistCode) {
    // The ratio codes arrive here only after passing the valuation check above, so these cases
    // read their column without testing the method again.
    case 30240:
        return fieldSum(guide, {"RateOfRetOnFarmAssetsCost"});
    case 30250:
        return fieldSum(guide, {"RateOfRetOnFarmAssetsMkt"});
    case 30260:
        return fieldSum(guide, {"RateOfRetOnFarmEquityCost"});
    case 30270:
        return fieldSum(guide, {"RateOfRetOnFarmEquityMkt"});
    case 30280:
        return fieldSum(guide, {"OperatingProfitMarginCost"});
    case 30290:
        return fieldSum(guide, {"OperatingProfitMarginMkt"});
    case 30300:
        return fieldSum(guide, {"NetFarmIncomeCost"});
    case 30310:
        return fieldSum(guide, {"NetFarmIncomeMkt"});
    case 30320:
    case 30330:
        return fieldSum(guide, {"TermDebtCoverageRatioAccr"});
    case 30340:
    case 30350:
        return fieldSum(guide, {"CapitalRepaymentMargin"});
    case 30360:
        return fieldSum(guide, {"AssetTurnoverRateCost"});
    case 30370:
        return fieldSum(guide, {"AssetTurnoverRateMkt"});
    case 30380:
        return fieldSum(guide, {"OperatingExpenseRatio"});
    case 30390:
        return fieldSum(guide, {"DepreciationExpenseRatio"});
    case 30400:
        return fieldSum(guide, {"InterestExpenseRatio"});
    case 30410:
        return fieldSum(guide, {"NetFarmIncomeRatio"});
    case 30670:
        return fieldSum(guide, {"WorkingCapToRevEnd"});
    case 30420:
        return fieldSum(RepCdsFm_PrfLq, {"NetNonfarmIncome"});
    case 30430:
        return fieldSum(RepCdsFm_Stmts, {"FamilyLivingExpenseApparent"});
    case 30990:
        return fieldSum(RepCdsFm_PrfLq, {"NetOperatingProfit"});
    case 31000:
        return fieldSum(RepCdsFm_PrfLq, {"ChangeInNetWorth"});
    case 809:
    case 810:
        // Both codes add the same four columns and differ only in the sheet: 809 takes the ending
        // one, 810 the beginning one. Several pairs below share their column lists in the same
        // way.
        return fieldSum(HistCode == 809 ? endBs : begBs,
                        {"AccountsReceivable", "HedgingAccounts", "GrowingCrops", "OtherCurrentAssets"});
    case 817:
    case 818:
        return fieldSum(HistCode == 817 ? endBs : begBs, {"FarmAccruedIntWithCcc", "FarmAccountsPayable"});
    case 901:
        return balanceSheetItem(endBs, {"MktBreedingLivestock"}, {"CostBreedingLivestock"});
    case 904:
    case 910:
        // Only the beginning sheet is read for these two codes; the ending value of the same item
        // has its own code, 907.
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
    case 920:
        // Sales and purchases (920 and 923) come from the capital record as plain sums of the
        // intermediate and long-term parts, with no choice between market and cost.
        return fieldSum(RepCdsFm_CapAd, {"SoldOtherIntermediate", "SoldOtherLongterm"});
    case 923:
        return fieldSum(RepCdsFm_CapAd, {"PurchOtherIntermediate", "PurchOtherLongterm"});
    case 1805:
        // Dividends are taken out of the apparent living expense: 40000 with 5000 in dividends
        // gives 35000. The result is negative when the dividends are larger.
        return fieldSum(RepCdsFm_Stmts, {"FamilyLivingExpenseApparent"}) - fieldSum(RepCdsFm_Stmts, {"DividendsPaid"});
    }
    // A code without a case gives 0 rather than an error, so a new historic code shows as zero
    // until it is added above.
    return 0.0;
}

// Text values have no route by historic code alone: dataset code 0 gives an empty string, as do an
// unknown dataset and a missing field.
QString TdmVelmorDbClient::GetStringValueByHistCode(int HistCode, int DatasetCode, const QString& FieldName)
{
    if (DatasetCode == 0)
        return QString();
    TClientDataSet* dataSet = GetReportDatasetByCode(DatasetCode);
    const TField* field = dataSet ? dataSet->FindField(FieldName) : nullptr;
    if (!field)
        return QString();
    // The field behind code 180 holds a number that is shown as a word: 1 becomes "Sch F", and a
    // value such as 7 becomes "Unknown". Every other code returns the field's own text.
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

// Replaces the whole content of theCDS, including any Checked marks set earlier, since each new
// record starts unchecked. The livestock version below does the same.
void TdmVelmorDbClient::Fill_MarbelCropRepCds(TClientDataSet* theCDS)
{
    fillMarbelReportList(RTcdsCrops, theCDS, true);
}

void TdmVelmorDbClient::Fill_MarbelLvstRepCds(TClientDataSet* theCDS)
{
    fillMarbelReportList(RTcdsLvstEnt, theCDS, false);
}
