// The run-time criteria lists defined by the reference databases: the farm,
// crop and livestock categories of the central options, the net-return
// bands that split the farms into percentage groups, the special sorts of
// the master lists, the report columns, and the fixed lists of stress-test
// columns and livestock reporting units.  They read no ranking data, so both
// editions build them the same way.
#include "rankingdb/client/dm_velmor_db_client.h"

#include <optional>

#include "core/dm_vm_central_opts_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/general_utilities.h"
#include "core/orsel_cds_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/rt_dataset_fields.h"

namespace {

// Both the description and the sub-category text of the first row in a net-return list, the row
// that spans 0 to 100 percent.
const QString kAll = QStringLiteral("All");
// The order key of the calculated crop, livestock, market-channel and value-added columns. Farm
// columns leave the order key out and are ordered by their own column name.
const char* const kOverallNet = "overallnet";

// How a net-return band's value column is computed.  orderDesc nullptr: the
// same as columnDesc; dbTable nullptr: the category's table stays.
struct NetReturnColumn
{
    const char* category;
    const char* columnDesc;
    const char* orderDesc;
    // True where columnDesc is an aggregate expression and false for the farm entries, which name
    // a single column.
    bool sortValueIsCalc;
    // Set for the cost-of-production columns and no others.
    bool sortReverse;
    // In these tables it is true exactly when includeWhereStr holds a condition, so change the two
    // together.
    bool onlyIncludeIf;
    // For the calculated columns the condition keeps out rows whose divisor is zero.
    // includeWhereTbl names the table that it is tested on.
    const char* includeWhereStr;
    const char* includeWhereTbl;
    const char* dbTable;
};

// The divisor code is the index, so code 0 is Net Farm Income and 6 is the market rate of return.
// Inserting or moving an entry changes what existing codes mean. The conditions overlap:
// SorvikBsValuationMethod 2 passes only the cost entries, 1 only the market entries, and 3 passes
// both.
const NetReturnColumn kFarmNetColumns[] = {
    {"Net Farm Income", "NetFmIncBeforeExtraordinaryItems", nullptr, false, false, false, "", "", nullptr},
    {"NFI Before Owner Wages - Cost", "CostNetFmIncPlusWages", nullptr, false, false, true,
     "SorvikBsValuationMethod > 1", "FM_Genin", nullptr},
    {"NFI Before Owner Wages - Mkt", "MktNetFmIncPlusWages", nullptr, false, false, true,
     "SorvikBsValuationMethod <> 2", "FM_Genin", nullptr},
    {"NFI Before Wages - Cost/Oper", "CostNetFmIncPlusWagesPerOper", nullptr, false, false, true,
     "SorvikBsValuationMethod > 1", "FM_Genin", nullptr},
    {"NFI Before Wages - Mkt/Oper", "MktNetFmIncPlusWagesPerOper", nullptr, false, false, true,
     "SorvikBsValuationMethod <> 2", "FM_Genin", nullptr},
    {"Rate of Return on Assets - Cost", "CostRateOfRetOnFarmAssets", nullptr, false, false, true,
     "SorvikBsValuationMethod > 1", "FM_Genin", nullptr},
    {"Rate of Return on Assets - Mkt", "MktRateOfReturnOnFarmAssets", nullptr, false, false, true,
     "SorvikBsValuationMethod <> 2", "FM_Genin", nullptr},
};

// Indexed by divisor code. Returns are weighted by acres: 100 acres at 50 and 300 acres at 90 give
// 32000 / 400 = 80, not the plain mean of 70. Costs are weighted by output, yield times acres, so
// those entries require a yield above zero.
const NetReturnColumn kCropNetColumns[] = {
    {"Return to Overhead", "sum(ReturnOverDirectExp * NormalAcres)/sum(NormalAcres)", kOverallNet, true, false, false,
     "", "", nullptr},
    {"Net Return", "sum(NetReturn * NormalAcres)/sum(NormalAcres)", kOverallNet, true, false, false, "", "", nullptr},
    {"Return Over Labor & Mgmt", "sum(NetRetWithGovtLessLbrMgt * NormalAcres)/sum(NormalAcres)", kOverallNet, true,
     false, false, "", "", nullptr},
    {"Cost of Production", "sum(TotalExpensePerUnit * Yield * NormalAcres)/sum(Yield * NormalAcres)", kOverallNet, true,
     true, true, "Yield > 0", "CP_Genin", nullptr},
    {"Cost of Prod with Labor & Mgt", "sum(CostWithLbrMgtPerUnit * Yield * NormalAcres)/sum(Yield * NormalAcres)",
     kOverallNet, true, true, true, "Yield > 0", "CP_Genin", nullptr},
    {"Cost of Prod with Lbr, Mgt & Other",
     "sum(CostWithLbrMgtOthPerUnit * Yield * NormalAcres)/sum(Yield * NormalAcres)", kOverallNet, true, true, true,
     "Yield > 0", "CP_Genin", nullptr},
};

// Indexed by divisor code. The first three entries divide by PerHeadOrUnitDivisor and the last
// three by PerWeightDivisor, and each condition tests the divisor its own expression uses. The
// sums are taken before dividing, so larger enterprises weigh more.
const NetReturnColumn kLvstNetColumns[] = {
    {"Return to Overhead", "sum(ReturnOverDirectExpenses)/sum(PerHeadOrUnitDivisor)", kOverallNet, true, false, true,
     "PerHeadOrUnitDivisor <> 0", "LV_Genin", nullptr},
    {"Net Return Per Unit", "sum(NetReturnForEnterprise)/sum(PerHeadOrUnitDivisor)", kOverallNet, true, false, true,
     "PerHeadOrUnitDivisor <> 0", "LV_Genin", nullptr},
    {"Return Over Labor & Mgmt", "sum(NetReturnOverLaborAndMgt)/sum(PerHeadOrUnitDivisor)", kOverallNet, true, false,
     true, "PerHeadOrUnitDivisor <> 0", "LV_Genin", nullptr},
    {"Cost of Production", "sum(TotalExpenses)/sum(PerWeightDivisor)", kOverallNet, true, true, true,
     "PerWeightDivisor <> 0", "LV_Genin", nullptr},
    {"Cost of Prod with Labor & Mgt", "sum(TotCostWithLabor)/sum(PerWeightDivisor)", kOverallNet, true, true, true,
     "PerWeightDivisor <> 0", "LV_Genin", nullptr},
    {"Cost of Prod with Lbr, Mgt & Other", "sum(TotCostWithLabAndOthRev)/sum(PerWeightDivisor)", kOverallNet, true,
     true, true, "PerWeightDivisor <> 0", "LV_Genin", nullptr},
};

// Used whatever divisor code is passed. Its rows are copied from a crop category, so unlike the
// entries above it also has to replace the table name.
const NetReturnColumn kMarketChannelNetColumn = {"Net Return",
                                                 "sum(NetReturn)/sum(GrossReturnPer100Div)",
                                                 kOverallNet,
                                                 true,
                                                 false,
                                                 true,
                                                 "GrossReturnPer100Div > 0",
                                                 "MC_Genin",
                                                 "MC_Genin"};
// Expresses net income per 100 of gross revenue: 50000 on 200000 gives 50000 / 2000 = 25. It
// replaces the table name for the same reason as the market-channel column.
const NetReturnColumn kValueAddedNetColumn = {"Net Return",
                                              "sum(NetIncome)/(sum(GrossRevenue)/100)",
                                              kOverallNet,
                                              true,
                                              false,
                                              true,
                                              "GrossRevenue > 0",
                                              "VA_Genin",
                                              "VA_Genin"};

// Looks a divisor code up by position. The array size is deduced, so a new entry extends the
// accepted range by itself. A code outside the table gives no column, and the list then keeps the
// settings copied from the category row.
template <size_t N>
std::optional<NetReturnColumn> columnByCode(const NetReturnColumn (&table)[N], int code)
{
    if (code < 0 || code >= int(N))
        return std::nullopt;
    return table[code];
}

void applyNetReturnColumn(TDataSet* row, const NetReturnColumn& column)
{
    // Overwrites the settings copied from the category row, so it has to run after the copy. A
    // missing order text falls back to the column expression before it is converted to a string.
    SetRtValues(row,
                {{"Category", QLatin1String(column.category)},
                 {"ColumnDesc", QLatin1String(column.columnDesc)},
                 {"OrderDesc", QLatin1String(column.orderDesc ? column.orderDesc : column.columnDesc)},
                 {"SortValueIsCalc", column.sortValueIsCalc},
                 {"SortReverse", column.sortReverse},
                 {"OnlyIncludeIf", column.onlyIncludeIf},
                 {"IncludeWhereStr", QLatin1String(column.includeWhereStr)},
                 {"IncludeWhereTbl", QLatin1String(column.includeWhereTbl)},
                 {"PosInTable", 0}});
    // A null table name means that the copied DbTable already fits, as it does for the farm, crop
    // and livestock lists.
    if (column.dbTable)
        row->FieldByName(QStringLiteral("DbTable"))->SetAsString(QLatin1String(column.dbTable));
}

// These come first in the list, and the fields of the source category are added behind them by
// buildCategoryList.
const std::vector<RtFieldSpec> kCategoryOwnFields = {RtText("cdsGuid", 40), RtBool("Checked"),
                                                     RtText("Description", 30)};
// Like the category fields, these precede the copied category fields. OrigLeft and OrigRight hold
// the same limits as LeftValue and RightValue when a band is built, as floating-point numbers.
const std::vector<RtFieldSpec> kNetReturnOwnFields = {RtText("cdsGuid", 40), RtBool("Checked"),
                                                      RtInt("GroupCode"),    RtText("Description", 30),
                                                      RtFloat("OrigLeft"),   RtFloat("OrigRight")};
// Include and exclude have separate check marks, and both start out unticked.
const std::vector<RtFieldSpec> kSpecialSortFields = {RtText("cdsGuid", 40),     RtBool("Include_Checked"),
                                                     RtBool("Exclude_Checked"), RtText("FullName", 30),
                                                     RtInt("HistoricCode"),     RtText("Category", 10)};
const std::vector<RtFieldSpec> kReportColumnFields = {RtText("cdsGuid", 40),     RtBool("Checked"),
                                                      RtText("Description", 30), RtInt("CategoryID"),
                                                      RtBool("UseInVelmor"),     RtBool("UseInQvn")};
// The three UseWith fields are what FilterRTcdsRepOptStressRepColCds filters on, so its filter
// texts depend on these names.
const std::vector<RtFieldSpec> kStressColumnFields = {
    RtText("cdsGuid", 40),  RtInt("ColumnTypeCode"), RtText("Description", 25),
    RtBool("Checked"),      RtInt("PercentChange"),  RtBool("Combine"),
    RtBool("UseWithAnFlo"), RtBool("UseWithBsOnly"), RtBool("UseWithCnI")};
const std::vector<RtFieldSpec> kReportingUnitFields = {RtText("cdsGuid", 40), RtBool("Checked"), RtInt("HistoricCode"),
                                                       RtText("Description", 30), RtBool("Available")};

struct StressColumn
{
    int code;
    const char* description;
    // The starting change in percent. A negative number is a fall, so income and assets start at
    // -10 while costs start at +10 and interest rates at +3.
    int percentChange;
    // Selects the column for report data types 0 and 5.
    bool anFlo;
    // Selects the column for report data type 7.
    bool bsOnly;
    // Selects the column for report data type 8.
    bool cni;
};

// Rows are appended in this order, which is not the order of the codes. Of the seven entries, five
// are flagged for data types 0 and 5, three for type 7 and six for type 8.
const StressColumn kStressColumns[] = {
    {1, "Gross Income", -10, true, false, false},        {100000, "Net Sales", -10, false, false, true},
    {1000000, "COGS", 10, false, false, true},           {10, "Operating Expenses", 10, true, false, true},
    {100, "Interest Rates", 3, true, true, true},        {1000, "Current Assets", -10, true, true, true},
    {10000, "Noncurrent Assets", -10, true, true, true},
};

// The rows of the category the source dataset is filtered to, each with its
// own fields first: an unticked row (the "All" row ticked) described by
// its SubCategory.
void buildCategoryList(TClientDataSet* category, TClientDataSet* theCDS)
{
    // The new layout is the list's own fields followed by the definitions of the source, so whole
    // category rows can be copied over.
    RecreateRtDataSet(theCDS, kCategoryOwnFields, category->FieldDefs().defs());
    for (category->First(); !category->Eof(); category->Next()) {
        theCDS->Append();
        // The copy comes first and the explicit values after it, so the list's own fields end up
        // with the values set here.
        CopyFieldValues(category, theCDS, 0);
        // Sub-category 0 is the "All" row, the one row that starts ticked.
        SetRtValues(theCDS,
                    {{"cdsGuid", QString()},
                     {"Checked", category->FieldByName(QStringLiteral("SubCategoryID"))->AsInteger() == 0},
                     {"Description", category->FieldByName(QStringLiteral("SubCategory"))->AsString()}});
        theCDS->Post();
    }
    theCDS->First();
}

// The control options' number of bands, at least one.
int subGroupCount(TClientDataSet* controlOptions)
{
    // An inactive or empty options dataset leaves 0, which the last line raises to 1. The band
    // width is 100 divided by this number, so it must never be zero.
    int n = 0;
    if (controlOptions->Active() && !controlOptions->IsEmpty())
        n = controlOptions->FieldByName(QStringLiteral("NumSubGroups"))->AsInteger();
    return qMax(n, 1);
}

// The net-return bands: an "All" row, then n bands of about 100 / n percent
// of the farms each, every row a copy of the category's second row with the
// column settings applied.
// Where the rows of a net-return list come from: the category rows they
// copy (when there are any) and the value column they compute.
struct NetReturnSource
{
    // The cursor has to stay on the row that serves as the template for as long as rows are being
    // appended.
    TClientDataSet* category;
    // False when the category is empty. The rows then hold only the column settings and the values
    // given explicitly.
    bool haveTemplate;
    // A reference to the caller's argument, so this struct must not be kept beyond the call that
    // builds the list.
    const std::optional<NetReturnColumn>& column;
};

// Builds a row in three layers, each overriding the one before: the copied category row, the
// net-return column, then the row's own values. A changed order would let template values replace
// the limits of a band.
void appendNetReturnRow(const NetReturnSource& source, TClientDataSet* theCDS, RtValues values)
{
    theCDS->Append();
    if (source.haveTemplate)
        CopyFieldValues(source.category, theCDS, 0);
    if (source.column)
        applyNetReturnColumn(theCDS, *source.column);
    SetRtValues(theCDS, values);
    theCDS->Post();
}

// One percentage band: group code, id and sub-category code follow its
// number; a band open at one end does not use that end (its value is 0).
void appendNetReturnBand(const NetReturnSource& source, TClientDataSet* theCDS, int number, const QString& description,
                         const QString& rangeText, int left, int right, bool useLeft, bool useRight)
{
    // The group code and the id equal the band number, while the sub-category code counts from
    // zero: band 3 gets code 2. The limits are stored twice, as floating-point originals and as
    // the integer values.
    appendNetReturnRow(source, theCDS,
                       {{"Checked", false},
                        {"GroupCode", number},
                        {"SubCategoryId", number},
                        {"Description", description},
                        {"SubCategory", description},
                        {"OrigLeft", double(left)},
                        {"OrigRight", double(right)},
                        {"SubCategoryCode", number - 1},
                        {"SubCategoryDesc1", QString()},
                        {"SubCategoryDesc2", rangeText},
                        {"RangeType", true},
                        {"UseLeft", useLeft},
                        {"LeftValue", left},
                        {"UseRight", useRight},
                        {"RightValue", right}});
}

// Creates the "All" row, then the low band, the middle bands and the high band. The middle bands
// are w percent wide, and the high band takes what is left, so rounding does not leave a gap at
// the top.
void buildNetReturnGroups(TClientDataSet* category, TClientDataSet* theCDS, int n,
                          const std::optional<NetReturnColumn>& column)
{
    // Moves to the second row, which all rows of the list are copied from. The cursor is not moved
    // again below.
    category->First();
    category->Next();
    const NetReturnSource source{category, !category->IsEmpty(), column};
    RecreateRtDataSet(theCDS, kNetReturnOwnFields, category->FieldDefs().defs());

    // With n = 3 the width is Round(33.33) = 33 and the rest starts at 67. The one middle band
    // covers 33 to 66 and brings the rest to 34, so the list reads Low 33%, 33 - 66%, High 34%.
    const int w = int(Round(100.0 / n));
    int rest = 100 - w;
    // The only row that starts ticked. It sets no range values of its own, so those keep whatever
    // the template row holds.
    appendNetReturnRow(source, theCDS,
                       {{"Checked", true},
                        {"GroupCode", 0},
                        {"SubCategoryId", 0},
                        {"Description", kAll},
                        {"SubCategory", kAll},
                        {"OrigLeft", 0.0},
                        {"OrigRight", 100.0}});
    const QString low = QStringLiteral("Low %1%").arg(w);
    // Open at the bottom: the left limit is 0 and unused, and only the right limit w applies.
    appendNetReturnBand(source, theCDS, 1, low, low, 0, w, false, true);
    int left = w;
    int right = 2 * w;
    // Runs only from three bands upwards; with two, the low and the high band lie side by side. At
    // the start of each pass left equals (i - 1) * w and right equals i * w, so the description
    // and the range text agree.
    for (int i = 2; i <= n - 1; ++i) {
        appendNetReturnBand(source, theCDS, i, QStringLiteral("%1 - %2%").arg((i - 1) * w).arg(i * w),
                            QStringLiteral("%1 - %2%").arg(left).arg(right), left, right, true, true);
        left = right;
        right += w;
        rest -= w;
    }
    // The remainder can also be smaller than w: six bands have a width of Round(16.67) = 17, the
    // first five take 85, and the top one is "High 15%".
    const QString high = QStringLiteral("High %1%").arg(rest);
    // Open at the top: it starts where the previous band ended, and its right limit of 0 is marked
    // as unused.
    appendNetReturnBand(source, theCDS, n, high, high, left, 0, true, false);
}

} // namespace

// ---- categories

void VelmorDbRunTimeOptions::CreateFarmCategoryRepOptCds(int iOptionNum, TdmVmCentralOptsClient* VmCentralOptsDB,
                                                         TClientDataSet* theCDS)
{
    TdmVmCentralOptsClient& options = RequireRtSource(VmCentralOptsDB, "central options");
    // Narrows the shared category dataset to the wanted option before it is read.
    // buildCategoryList copies whatever the filter lets through, so the two calls cannot be
    // swapped.
    options.FilterFarmCategories(iOptionNum);
    buildCategoryList(options.cdsFarmCategories, theCDS);
}

void VelmorDbRunTimeOptions::CreateCropCategoryRepOptCds(int iOptionNum, TdmVmCentralOptsClient* VmCentralOptsDB,
                                                         TClientDataSet* theCDS)
{
    TdmVmCentralOptsClient& options = RequireRtSource(VmCentralOptsDB, "central options");
    // The same two steps on the crop categories. The filter is not reset afterwards, so the
    // dataset stays narrowed to this option.
    options.FilterCropCategories(iOptionNum);
    buildCategoryList(options.cdsCropCategories, theCDS);
}

void VelmorDbRunTimeOptions::CreateLvstCategoryRepOptCds(int iOptionNum, TdmVmCentralOptsClient* VmCentralOptsDB,
                                                         TClientDataSet* theCDS)
{
    TdmVmCentralOptsClient& options = RequireRtSource(VmCentralOptsDB, "central options");
    options.FilterLvstCategories(iOptionNum);
    buildCategoryList(options.cdsLivestockCategories, theCDS);
}

// ---- net-return bands

void VelmorDbRunTimeOptions::CreateRTcdsRepOptFmNetRetGrps(TdmVmCentralOptsClient* VmCentralOptsDB, int iDivisorCode)
{
    TdmVmCentralOptsClient& options = RequireRtSource(VmCentralOptsDB, "central options");
    // The bands are copied from farm option 106. The number of bands comes from the saved control
    // options, and the divisor code picks the value column from the farm table.
    options.FilterFarmCategories(106);
    buildNetReturnGroups(options.cdsFarmCategories, m_RTcdsRepOptFmNetRet,
                         subGroupCount(m_client.SavedOptions().cdsRepControlOpts()),
                         columnByCode(kFarmNetColumns, iDivisorCode));
}

void VelmorDbRunTimeOptions::CreateRTcdsRepOptCpNetRetGrps(TdmVmCentralOptsClient* VmCentralOptsDB, int iDivisorCode)
{
    TdmVmCentralOptsClient& options = RequireRtSource(VmCentralOptsDB, "central options");
    // Crop option 205 is the template here. The market-channel and value-added lists start from it
    // as well.
    options.FilterCropCategories(205);
    buildNetReturnGroups(options.cdsCropCategories, m_RTcdsRepOptCpNetRet,
                         subGroupCount(m_client.SavedOptions().cdsRepControlOpts()),
                         columnByCode(kCropNetColumns, iDivisorCode));
}

void VelmorDbRunTimeOptions::CreateRTcdsRepOptLvNetRetGrps(TdmVmCentralOptsClient* VmCentralOptsDB, int iDivisorCode)
{
    TdmVmCentralOptsClient& options = RequireRtSource(VmCentralOptsDB, "central options");
    // Livestock option 303 is the template, with the divisor code looked up in the livestock
    // table.
    options.FilterLvstCategories(303);
    buildNetReturnGroups(options.cdsLivestockCategories, m_RTcdsRepOptLvNetRet,
                         subGroupCount(m_client.SavedOptions().cdsRepControlOpts()),
                         columnByCode(kLvstNetColumns, iDivisorCode));
}

void VelmorDbRunTimeOptions::CreateRTcdsRepOptMcNetRetGrps(TdmVmCentralOptsClient* VmCentralOptsDB,
                                                           int /*iDivisorCode*/)
{
    TdmVmCentralOptsClient& options = RequireRtSource(VmCentralOptsDB, "central options");
    options.FilterCropCategories(205);
    // The column is fixed, so the divisor code goes unused. The rows are copied from the crop
    // category, and the column's DbTable value then points them at MC_Genin.
    buildNetReturnGroups(options.cdsCropCategories, m_RTcdsRepOptMcNetRet,
                         subGroupCount(m_client.SavedOptions().cdsRepControlOpts()), kMarketChannelNetColumn);
}

void VelmorDbRunTimeOptions::CreateRTcdsRepOptVaNetRetGrps(TdmVmCentralOptsClient* VmCentralOptsDB,
                                                           int /*iDivisorCode*/)
{
    TdmVmCentralOptsClient& options = RequireRtSource(VmCentralOptsDB, "central options");
    options.FilterCropCategories(205);
    // Built like the market-channel bands: crop rows as the template, one fixed column, and
    // VA_Genin put in as the table.
    buildNetReturnGroups(options.cdsCropCategories, m_RTcdsRepOptVaNetRet,
                         subGroupCount(m_client.SavedOptions().cdsRepControlOpts()), kValueAddedNetColumn);
}

// ---- special sorts and report columns

void VelmorDbRunTimeOptions::CreateRTcdsRepOptSpSortsCds(TdmVmMstFileClient* MasterListsDB, const QString& sTheFilter,
                                                         TClientDataSet* theCDS)
{
    TClientDataSet* sorts = RequireRtSource(MasterListsDB, "master lists").cdsAnSpecialSorts;
    // The filter is switched off while its text changes and then on again. It stays on after the
    // list is built, so later readers of this dataset see only the matching sorts unless they set
    // a filter themselves.
    sorts->SetFiltered(false);
    sorts->SetFilter(sTheFilter);
    sorts->SetFiltered(true);
    RecreateRtDataSet(theCDS, kSpecialSortFields);
    for (sorts->First(); !sorts->Eof(); sorts->Next())
        AppendRtRow(theCDS,
                    {{"cdsGuid", QString()},
                     {"Include_Checked", false},
                     {"Exclude_Checked", false},
                     {"FullName", sorts->FieldByName(QStringLiteral("FullName"))->Value()},
                     {"HistoricCode", sorts->FieldByName(QStringLiteral("HistoricCode"))->Value()},
                     {"Category", sorts->FieldByName(QStringLiteral("Category"))->Value()}});
    theCDS->First();
}

// Copies the report columns that apply to a report type, with the first category ticked. Unlike
// the special sorts, it removes its filter from the source dataset when it is done.
void VelmorDbRunTimeOptions::CreateRTReportColumnsCds(int iReportType, TClientDataSet* VmCentralOptsCds,
                                                      TClientDataSet* theCDS)
{
    TClientDataSet& columns = RequireRtSource(VmCentralOptsCds, "central options' report columns");
    columns.SetFiltered(false);
    // Types other than 2, 3 and 4 set no filter text, so the one already on the dataset applies
    // when filtering is switched on. After an earlier call of this method that text is empty.
    switch (iReportType) {
    case 2:
        columns.SetFilter(QStringLiteral("Farm <> 0"));
        break;
    case 3:
        columns.SetFilter(QStringLiteral("Crop <> 0"));
        break;
    case 4:
        columns.SetFilter(QStringLiteral("Lvst <> 0"));
        break;
    }
    columns.SetFiltered(true);
    RecreateRtDataSet(theCDS, kReportColumnFields);
    for (columns.First(); !columns.Eof(); columns.Next()) {
        const int category = columns.FieldByName(QStringLiteral("CategoryID"))->AsInteger();
        // Categories 203 and 309 are never offered, whichever report type is asked for.
        if (category == 203 || category == 309)
            continue;
        AppendRtRow(theCDS,
                    {{"cdsGuid", QString()},
                     {"Checked", category == 1},
                     {"Description", columns.FieldByName(QStringLiteral("CategoryDesc"))->Value()},
                     {"CategoryID", category},
                     {"UseInVelmor", columns.FieldByName(QStringLiteral("UseInVelmor"))->AsBoolean()},
                     {"UseInQvn", columns.FieldByName(QStringLiteral("UseInQvn"))->AsBoolean()}});
    }
    // The source dataset belongs to the caller, so it is handed back unfiltered and with an empty
    // filter text. The switch above also counts on that for types without a filter of their own.
    columns.SetFiltered(false);
    columns.SetFilter(QString());
    theCDS->First();
}

// ---- stress-test columns and livestock reporting units

void VelmorDbRunTimeOptions::CreateRTcdsRepOptStressRepColCds()
{
    // Every call starts the list afresh with the fixed default changes and all columns ticked, so
    // changes made to the rows by the user do not survive it.
    RecreateRtDataSet(m_RTcdsRepOptStressRepCol, kStressColumnFields);
    // Clears a filter set by an earlier FilterRTcdsRepOptStressRepColCds call before the new rows
    // go in. To narrow the list again, that method has to be called after this one.
    m_RTcdsRepOptStressRepCol->SetFiltered(false);
    m_RTcdsRepOptStressRepCol->SetFilter(QString());
    for (const StressColumn& column : kStressColumns)
        AppendRtRow(m_RTcdsRepOptStressRepCol,
                    {{"cdsGuid", QString()},
                     {"ColumnTypeCode", column.code},
                     {"Description", QLatin1String(column.description)},
                     {"Checked", true},
                     {"PercentChange", column.percentChange},
                     {"Combine", false},
                     {"UseWithAnFlo", column.anFlo},
                     {"UseWithBsOnly", column.bsOnly},
                     {"UseWithCnI", column.cni}});
    m_RTcdsRepOptStressRepCol->First();
}

// Narrows the list built by CreateRTcdsRepOptStressRepColCds and changes no rows. From the fixed
// columns, type 7 leaves Interest Rates, Current Assets and Noncurrent Assets.
void VelmorDbRunTimeOptions::FilterRTcdsRepOptStressRepColCds(int iReportDataType)
{
    // The old filter is removed before the type is examined, so it is gone even when the type is
    // one that sets no new filter.
    m_RTcdsRepOptStressRepCol->SetFiltered(false);
    m_RTcdsRepOptStressRepCol->SetFilter(QString());
    QString filter;
    switch (iReportDataType) {
    case 0:
    case 5:
        filter = QStringLiteral("UseWithAnFlo <> 0");
        break;
    case 7:
        filter = QStringLiteral("UseWithBsOnly <> 0");
        break;
    case 8:
        filter = QStringLiteral("UseWithCnI <> 0");
        break;
    default:
        // An unlisted type returns with the filter already off, so all columns stay visible.
        return;
    }
    m_RTcdsRepOptStressRepCol->SetFilter(filter);
    m_RTcdsRepOptStressRepCol->SetFiltered(true);
}

void VelmorDbRunTimeOptions::CreateLvstRepOptLvRepUnitCds()
{
    // Two fixed rows, both ticked and available at the start. They get new GUIDs on each call,
    // where the other lists built here set cdsGuid to an empty text, so a GUID from an earlier
    // call will not match; HistoricCode 1 or 2 identifies the unit.
    RecreateRtDataSet(m_RTcdsRepOptLvRepUnit, kReportingUnitFields);
    AppendRtRow(m_RTcdsRepOptLvRepUnit,
                {{"cdsGuid", NewSequentialGuid()},
                 {"Checked", true},
                 {"HistoricCode", 1},
                 {"Description", QStringLiteral("Sales Unit")},
                 {"Available", true}});
    AppendRtRow(m_RTcdsRepOptLvRepUnit,
                {{"cdsGuid", NewSequentialGuid()},
                 {"Checked", true},
                 {"HistoricCode", 2},
                 {"Description", QStringLiteral("Production Unit")},
                 {"Available", true}});
    m_RTcdsRepOptLvRepUnit->First();
}
