/*
 * Builds a tree of linked datasets under cdsHdbMainData and fills newly appended rows from one
 * static table of defaults. The constructor creates the main dataset, hangs the detail datasets on
 * its fields and adds HdbNewRecord to the datasets the table names. That handler then looks up
 * each new row's dataset by name and writes the values found there. The table and the constructor
 * share the dataset names, so a name changed in one must be changed in the other.
 */
#include "rankingdb/client/dm_hdb_client.h"

#include <QDate>
#include <QDateTime>
#include <vector>

#include "platform/dataset/client_data_set.h"

namespace {

// The zero date-time of the old files.
QVariant zeroDateTime()
{
    // A Delphi date-time counts days from 30 December 1899, so this is 0.0 there, and 1.0 would be
    // midnight of 31 December 1899.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::LocalTime);
}

// Gives one value to a group of fields: "GenderType,ContractCode" with -1 stands for two
// assignments.
struct FieldDefault
{
    // The list is split at the commas and not trimmed: a blank after a comma would become part of
    // the name, and that field would be skipped without a word.
    const char* fields; // one or more field names, separated by commas
    QVariant value;     // an invalid QVariant clears the field
};

// An entry with an empty list still counts as found, so its dataset gets the handler, which then
// sets nothing.
struct DataSetDefaults
{
    const char* dataSet;
    std::vector<FieldDefault> defaults;
};

const std::vector<DataSetDefaults>& newRecordDefaults()
{
    const QVariant zero(0);
    const QVariant empty(QString(QLatin1String("")));
    const QVariant none;
    const QVariant minusOne(-1);
    // Static, so it is built on the first call and lives until the program ends; the pointers that
    // defaultsOf hands out into it stay valid for that reason.
    static const std::vector<DataSetDefaults> table = {
        {"cdsHdbMainData",
         {{"TenantId,OrganizationId,LdSourceId,C_N_I_YearId", none},
          {"AnalystName,ClientFirstLastName,ClientAddrCityState", empty},
          {"FbmFarmId,AnalysisType,Year,State,County", zero},
          {"LdSourceDateModified", zeroDateTime()},
          {"LoadInVelmorQvn", false}}},
        {"cdsFm_Genin",
         {{"EnterpriseAnalysis,AnalysisCccTreatment,SorvikBsValuationMethod,BegBsValuationMethod,"
           "EndBsValuationMethod,TypeOfBusiness,AgeOfOperator1,YearsFarmedOperator1,YearBornOperator1,"
           "YearBornOperator2,YearBornOperator3,YearBornOperator4,YearBornOperator5,YearStartedFarmingOper1,"
           "YearStartedFarmingOper2,YearStartedFarmingOper3,YearStartedFarmingOper4,YearStartedFarmingOper5",
           zero},
          {"BegBalanceSheetDate,EndBalanceSheetDate,DateModified", zeroDateTime()},
          {"SpecialSortList", empty}}},
        {"cdsFm_BegBs", {{"BalanceSheet_Guid", none}, {"BsValuationMethod", zero}}},
        {"cdsFm_EndBs", {{"BalanceSheet_Guid", none}, {"BsValuationMethod", zero}}},
        {"cdsFm_FmInc", {{"HistoricCode,TypeOfSale,SaleUnitCode", zero}}},
        {"cdsFm_FmExp", {{"HistoricCode,TypeOfExpense", zero}}},
        {"cdsFm_Nf_IE", {{"HistoricCode,IncomeOrExpense", zero}}},
        {"cdsFm_HHold", {{"NumberOfFamilyMembers,ExpenseDetailExists", zero}}},
        {"cdsFm_PrfLq", {{"CostOrMarketSolvency", zero}, {"NAICSCode", 111900}}},
        {"cdsFm_CpTrendInfo", {{"HistoricCode,CropType,CropUnitCode", zero}}},
        {"cdsFm_LvTrendInfo",
         {{"HistoricCode", zero},
          {"GenderType,ContractCode", minusOne},
          {"Shared", false},
          {"SaleUnitDesc,UnitPriceDesc", empty}}},
        {"cdsCp_Genin",
         {{"DeleteEnterprise,CropHistoricCode,CropTenureCode,CropType,DuplicateCount,EnterpriseAnalysis,"
           "CropUnitCode,ShareOfProduction,RenterOrLandlord,ShareOfOtherProduction,ShareOfMiscIncome",
           zero},
          {"GeneralDescription,SpecialSortList", empty},
          {"PreviousCrop,TillageSystem,RowWidth,GmoTechnology,OrganicTransition,Manure,CoverCrop,"
           "GrownAfterCoverCrop",
           minusOne},
          {"CombinedWithCoverCrop", zero},
          {"CombinedGroupGuid", empty}}},
        {"cdsCp_DirEx", {{"ExpenseHistoricCode", zero}, {"ExpenseSharePercentage", 100}}},
        {"cdsCp_OvhEx", {{"ExpenseHistoricCode", zero}}},
        {"cdsLv_Genin",
         {{"DeleteEnterprise,LivestockHistoricCode,DuplicateCount", zero},
          {"GenderType,ContractCode", minusOne},
          {"Combined", zero},
          {"GeneralDescription", empty},
          {"EnterpriseAnalysis,NonOffspringHistoricCode,MainOffspringHistoricCode", zero},
          {"SpecialSortList", empty},
          {"ProductCode1,ProductCode2,ProductCode3", zero}}},
        {"cdsLv_DirEx", {{"ExpenseHistoricCode", zero}}},
        {"cdsLv_OvhEx", {{"ExpenseHistoricCode", zero}}},
        {"cdsLv_FdExp", {{"FeedCode", zero}}},
        {"cdsLv_Oth_I", {{"ItemHistoricCode", zero}}},
        {"cdsLv_Oth_O", {{"ItemHistoricCode,ProductCode,SalesUnitCode", zero}}},
        {"cdsVa_Genin",
         {{"DeleteEnterprise,VaddHistoricCode,DuplicateCount", zero},
          {"GeneralDescription,UnitDescription", empty},
          {"CropEntHistoricCode,LvstEntHistoricCode", zero}}},
        {"cdsVa_DirEx", {{"ExpenseHistoricCode", zero}}},
        {"cdsVa_OvhEx", {{"ExpenseHistoricCode", zero}}},
        {"cdsC_N_I_Info", {{"RatioValutationMethod,StatementType", zero}, {"MonthsInPeriod", 12}}},
        // A handler of their own, without defaults.
        {"cdsFm_CapAd", {}},
        {"cdsFm_Stmts", {}},
        {"cdsFm_Guide", {}},
        {"cdsCp_Direx_Flat", {}},
        {"cdsCp_Ovhex_Flat", {}},
    };
    return table;
}

// Returns the first match, or nullptr when the dataset has no entry. Both callers rely on that:
// the constructor then adds no handler, and HdbNewRecord stops before setting values.
const DataSetDefaults* defaultsOf(const QString& dataSet)
{
    for (const DataSetDefaults& entry : newRecordDefaults()) {
        if (dataSet.compare(QLatin1String(entry.dataSet), Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace

// The order of creation matters. The helper below takes the value of the master pointer at the
// moment of the call, so a master has to be created before its details. With cdsCp_DirEx ahead of
// cdsCp_Genin, the master passed would still be nullptr.
TdmHdbClient::TdmHdbClient(void*, const QString& CustomerGUID, int FileType, TBaseExpenseList* Expense,
                           TBaseIncomeList* Income, std::shared_ptr<TdmLdCustomServer> SoapServer,
                           TLocalConnection* ARemoteServer)
    : TdmLdCustomClient(ARemoteServer, std::move(SoapServer), Income, Expense, FileType, CustomerGUID)
{
    cdsHdbMainData = CreateClientDataSet(QStringLiteral("cdsHdbMainData"), QStringLiteral("dspHdbMainData"));
    cdsHdbMainData->Params().CreateParam(ftGuid, QStringLiteral("HDBMainDataId"));

    // Creates a nested dataset and ties it to a dataset field of its master, so that it shows the
    // rows stored under the master's current row. The tree is up to three levels deep, as with
    // cdsHdbMainData, cdsLv_Genin and cdsLv_FdExp.
    auto nested = [this](const char* name, TClientDataSet* master, const char* field) {
        TClientDataSet* cds = CreateNestedDataSet(QLatin1String(name));
        cds->SetDataSetField(master, QLatin1String(field));
        return cds;
    };
    cdsFm_Genin = nested("cdsFm_Genin", cdsHdbMainData, "sdsFm_Genin");
    cdsFm_BegBs = nested("cdsFm_BegBs", cdsHdbMainData, "sdsFm_BegBs");
    cdsFm_EndBs = nested("cdsFm_EndBs", cdsHdbMainData, "sdsFm_EndBs");
    cdsFm_FmInc = nested("cdsFm_FmInc", cdsHdbMainData, "sdsFm_FmInc");
    cdsFm_FmExp = nested("cdsFm_FmExp", cdsHdbMainData, "sdsFm_FmExp");
    cdsFm_Nf_IE = nested("cdsFm_Nf_IE", cdsHdbMainData, "sdsFm_Nf_IE");
    cdsFm_HHold = nested("cdsFm_HHold", cdsHdbMainData, "sdsFm_HHold");
    cdsFm_CapAd = nested("cdsFm_CapAd", cdsHdbMainData, "sdsFm_CapAd");
    cdsFm_PrfLq = nested("cdsFm_PrfLq", cdsHdbMainData, "sdsFm_PrfLq");
    cdsFm_Stmts = nested("cdsFm_Stmts", cdsHdbMainData, "sdsFm_Stmts");
    cdsFm_Guide = nested("cdsFm_Guide", cdsHdbMainData, "sdsFm_Guide");
    cdsCp_Genin = nested("cdsCp_Genin", cdsHdbMainData, "sdsCp_Genin");
    cdsCp_DirEx = nested("cdsCp_DirEx", cdsCp_Genin, "sdsCp_DirEx");
    cdsCp_OvhEx = nested("cdsCp_OvhEx", cdsCp_Genin, "sdsCp_OvhEx");
    cdsCp_Direx_Flat = nested("cdsCp_Direx_Flat", cdsCp_Genin, "sdsCp_Direx_Flat");
    cdsCp_Ovhex_Flat = nested("cdsCp_Ovhex_Flat", cdsCp_Genin, "sdsCp_OvhEx_Flat");
    cdsLv_Genin = nested("cdsLv_Genin", cdsHdbMainData, "sdsLv_Genin");
    cdsLv_DirEx = nested("cdsLv_DirEx", cdsLv_Genin, "sdsLv_DirEx");
    cdsLv_FdExp = nested("cdsLv_FdExp", cdsLv_Genin, "sdsLv_FdExp");
    cdsLv_OvhEx = nested("cdsLv_OvhEx", cdsLv_Genin, "sdsLv_OvhEx");
    cdsLv_Oth_I = nested("cdsLv_Oth_I", cdsLv_Genin, "sdsLv_Oth_I");
    cdsLv_Oth_O = nested("cdsLv_Oth_O", cdsLv_Genin, "sdsLv_Oth_O");
    cdsVa_Genin = nested("cdsVa_Genin", cdsHdbMainData, "sdsVa_Genin");
    cdsVa_DirEx = nested("cdsVa_DirEx", cdsVa_Genin, "sdsVa_DirEx");
    cdsVa_OvhEx = nested("cdsVa_OvhEx", cdsVa_Genin, "sdsVa_OvhEx");
    cdsFm_CpTrendInfo = nested("cdsFm_CpTrendInfo", cdsHdbMainData, "sdsFm_CpTrendInfo");
    cdsFm_LvTrendInfo = nested("cdsFm_LvTrendInfo", cdsHdbMainData, "sdsFm_LvTrendInfo");
    cdsC_N_I_Info = nested("cdsC_N_I_Info", cdsHdbMainData, "sdsC_N_I_Info");
    cdsMC_Genin = nested("cdsMC_Genin", cdsHdbMainData, "sdsMC_Genin");
    cdsMC_DirEx = nested("cdsMC_DirEx", cdsMC_Genin, "sdsMC_DirEx");
    cdsMC_OvhEx = nested("cdsMC_OvhEx", cdsMC_Genin, "sdsMC_OvhEx");
    cdsMC_DirEx_Flat = nested("cdsMC_DirEx_Flat", cdsMC_Genin, "sdsMC_DirEx_Flat");
    cdsMC_OvhEx_Flat = nested("cdsMC_OvhEx_Flat", cdsMC_Genin, "sdsMC_OvhEx_Flat");
    // These four have providers of their own and no master, so moving to another year does not
    // change their rows.
    cdsGeneric = CreateClientDataSet(QStringLiteral("cdsGeneric"), QStringLiteral("dspGeneric"));
    cdsFmGeneric = CreateClientDataSet(QStringLiteral("cdsFmGeneric"), QStringLiteral("dspFmGeneric"));
    cdsCpGeneric = CreateClientDataSet(QStringLiteral("cdsCpGeneric"), QStringLiteral("dspCpGeneric"));
    cdsLvGeneric = CreateClientDataSet(QStringLiteral("cdsLvGeneric"), QStringLiteral("dspLvGeneric"));
    FGenericCDS = cdsGeneric;

    // After the base module's handler, which gives the new row its key.
    for (TClientDataSet* cds : ClientDataSets()) {
        // Datasets without an entry, such as cdsMC_Genin and cdsGeneric, are left with the
        // handling of the base module.
        if (cds == cdsHdbMainData || defaultsOf(cds->Name()))
            AddEventHandler(cds, ehtOnNewRecord, makeMethod(this, &TdmHdbClient::HdbNewRecord), true);
    }
}

QString TdmHdbClient::GetDefaultIndexFieldNames(TClientDataSet* DataSet)
{
    return DataSet == cdsHdbMainData ? QStringLiteral("Year") : QString();
}

// The codes have gaps, and not every dataset has one: the trend, flat and cdsMC_ datasets cannot
// be reached this way.
TClientDataSet* TdmHdbClient::GetDatasetByCode(int DatasetCode) const
{
    switch (DatasetCode) {
    case 1:
        return cdsFm_Genin;
    case 2:
        return cdsFm_CapAd;
    case 8:
        return cdsFm_PrfLq;
    case 10:
        return cdsFm_FmInc;
    case 11:
        return cdsFm_FmExp;
    case 12:
        return cdsFm_Nf_IE;
    case 16:
        return cdsFm_Stmts;
    case 17:
        return cdsFm_Guide;
    case 19:
        return cdsFm_HHold;
    case 21:
        return cdsFm_BegBs;
    case 22:
        return cdsFm_EndBs;
    case 25:
        return cdsC_N_I_Info;
    case 30:
        return cdsCp_Genin;
    case 31:
        return cdsCp_DirEx;
    case 32:
        return cdsCp_OvhEx;
    case 40:
        return cdsLv_Genin;
    case 41:
        return cdsLv_FdExp;
    case 42:
        return cdsLv_DirEx;
    case 43:
        return cdsLv_OvhEx;
    case 44:
        return cdsLv_Oth_I;
    case 45:
        return cdsLv_Oth_O;
    // A second code for the dataset that code 41 gives.
    case 46:
        return cdsLv_FdExp;
    case 50:
        return cdsVa_Genin;
    case 51:
        return cdsVa_DirEx;
    case 52:
        return cdsVa_OvhEx;
    default:
        return nullptr;
    }
}

void TdmHdbClient::SetActiveYear(int Value)
{
    // Asking again for the kept year leaves the cursor where it is. The kept year starts at 0, so
    // asking for 0 on a new object does nothing either.
    if (Value == FActiveYear)
        return;
    // The result of Locate is not looked at: with only 2010 and 2011 loaded, a call with 2015
    // leaves the row alone, yet ActiveYear() then gives 2015.
    if (cdsHdbMainData->Active())
        cdsHdbMainData->Locate(QStringLiteral("Year"), Value);
    FActiveYear = Value;
}

// The main row is linked to its file before the defaults go in. Neither FileId nor HdbMainDataId
// is in the default list of cdsHdbMainData, so the second step overwrites neither; a default added
// for one of them would.
void TdmHdbClient::HdbNewRecord(TDataSet* DataSet)
{
    if (DataSet == cdsHdbMainData) {
        if (TField* fileId = DataSet->FindField(QStringLiteral("FileId")))
            fileId->SetAsString(FsCustomerGUID);
        // The base handler has already run, so the key is in the row and can be noted as that of
        // the active farm-year.
        if (TField* key = DataSet->FindField(QStringLiteral("HdbMainDataId")))
            FsActiveMainCDSGuid = key->AsString();
    }
    const DataSetDefaults* entry = defaultsOf(DataSet->Name());
    if (!entry)
        return;
    for (const FieldDefault& fieldDefault : entry->defaults) {
        for (const QString& name : QString::fromLatin1(fieldDefault.fields).split(QLatin1Char(','))) {
            // A field the dataset lacks is passed over, and the other defaults of the entry are
            // still set.
            if (TField* field = DataSet->FindField(name))
                field->SetValue(fieldDefault.value);
        }
    }
}
