// The four one-row saved-option datasets and the organization's user list.
// Their field lists are the stored format of the saved options: the columns
// of the option tables of a ranking database, and the data packet the web
// edition's service keeps.  Names, order, types and sizes must stay as they
// are.
#include "rankingdb/client/dm_velmor_db_client.h"

#include <vector>

#include "platform/dataset/client_data_set.h"

namespace {

// One column of a stored field list. createInMemory hands the entries to FieldDefs().Add() one by
// one, so an entry's place in its list becomes the column's place in the dataset.
struct FieldSpec
{
    // Held as a bare pointer, not a copy. It has to outlive the list, which string literals do. It
    // is read as Latin-1, so names stay within that character set.
    const char* name;
    TFieldType type;
    // The declared length of a text column, and 0 for the types that carry no length here.
    int size;
};

// Text("ReportTitle1", 100) becomes {"ReportTitle1", ftString, 100}.
constexpr FieldSpec Text(const char* name, int size)
{
    return {name, ftString, size};
}
constexpr FieldSpec Int(const char* name)
{
    return {name, ftInteger, 0};
}
constexpr FieldSpec Bool(const char* name)
{
    return {name, ftBoolean, 0};
}
// Declares no length, which suits entries such as ReportItems or YearList whose content has no
// fixed upper size.
constexpr FieldSpec Memo(const char* name)
{
    return {name, ftMemo, 0};
}

// The lists are built during static initialization, so the create methods must not be called from
// the static initializer of another source file, where a list could still be empty.
const std::vector<FieldSpec> RepControlOptsFields = {
    Text("ReportControlOptions_Guid", 40),
    Int("FarmNetVariableCode"),
    Int("EntNetVariableCode"),
    Int("NumSubGroups"),
    Int("MinimumFarms"),
    Int("ProfitValueMethodCode"),
    Int("SolvencyValueMethodCode"),
    Int("BScccTreatmentCode"),
    Bool("IncludeCorpBS"),
    Text("ReportTitle1", 100),
    Text("ReportTitle2", 100),
    Bool("GroupRepairs"),
    Text("FooterText", 100),
    Bool("UseOurCopyright"),
    Text("CopyrightText", 100),
    Int("StatusBarContentCode"),
    Bool("ShowNameInPopUpBox"),
    Bool("HighlightAllEntAsOne"),
    Bool("UseCropAveForThermo"),
    Text("RankReportTitle", 100),
    Text("RankReportDataSource", 100),
    Bool("ShowMedianNotAverage"),
    Memo("CoverPage"),
};

const std::vector<FieldSpec> RankOptsFields = {
    Text("RankOpts_Guid", 40),
    Text("ReportDescription", 50),
    Int("ReportType"),
    Int("ReportYear"),
    Int("EnterpriseCode"),
    Bool("IsOrganic"),
    Int("TenureIndex"),
    Bool("NormalField"),
    Bool("EstablishedField"),
    Bool("IrrigatedField"),
    Bool("DoubleCropField"),
    Int("LvstDividerIndex"),
    Int("LvstContractCode"),
    Int("LvstGenderCode"),
    Int("LvstShareCode"),
    Int("SortMethod"),
    Int("SortItemCode"),
    Int("HighlightCode"),
    Text("HighlightMarbelIdYear", 40),
    Text("HighlightMarbelId", 40),
    Bool("ShowIDs"),
    Bool("ShowHighLow"),
    Int("HighLowPercent"),
    Bool("UseDefaultPrice"),
    Memo("ReportItems"),
    Bool("OrganicNoAnswer"),
    Bool("OrganicYes"),
    Bool("OrganicNo"),
    Bool("DropZeroCols"),
    Bool("ShowAllExpenses"),
};

// PreviousCropCode is an integer standing between memo lists. It keeps that place, because
// grouping it with the other integers would change the column order.
const std::vector<FieldSpec> SummOptsFields = {
    Text("SummOpts_Guid", 40),
    Text("ReportDescription", 50),
    Int("ReportType"),
    Bool("SortReports"),
    Int("MinID"),
    Int("MaxID"),
    Int("ColumnNumber"),
    Bool("ShowAverage"),
    Bool("UseDefaultPrice"),
    Bool("GroupTenures"),
    Memo("ReportList"),
    Memo("AnalystNames"),
    Memo("GroupOrgGuids"),
    Memo("BranchGuids"),
    Memo("LocationList"),
    Memo("YearList"),
    Memo("TypeList"),
    Memo("SizeList"),
    Memo("NetList"),
    Memo("GrossList"),
    Memo("AssetList"),
    Memo("RatioList"),
    Memo("AgeList"),
    Memo("YrsFarmingList"),
    Memo("FmBusTypeList"),
    Memo("SpecialSortsToInclude"),
    Memo("SpecialSortsToExclude"),
    Memo("PracticeList"),
    Memo("TillagePracticeList"),
    Memo("RowWidthList"),
    Memo("GMOtechList"),
    Memo("OrganicTransList"),
    Memo("ManureList"),
    Memo("CoverCropList"),
    Memo("GrownAfterCcList"),
    Int("PreviousCropCode"),
    Memo("LvstGenderList"),
    Memo("LvstShareList"),
    Memo("ShockColCodes"),
    Int("CurrRepDataSource"),
    Int("CnI_MarketOrCost"),
};

// After the three leading columns there is one boolean per check, so a new check means a new
// column in the stored format, not a new value in an existing one.
const std::vector<FieldSpec> ErrorCheckOptsFields = {
    Text("ErrorCheckOpts_Guid", 40),
    Text("ReportDescription", 50),
    Int("ReportType"),
    Bool("Farm_General"),
    Bool("Farm_DeferredLiab"),
    Bool("Farm_LaborAndLaborManagement"),
    Bool("Crop_NoYieldOrValue"),
    Bool("Crop_DollarValueOnCrpEtc"),
    Bool("Crop_GovtPymtOnNonProgCrops"),
    Bool("Crop_Rent"),
    Bool("Crop_RealEstateTaxes"),
    Bool("Crop_ExcessiveMachCostPerAcre"),
    Bool("Crop_SpecificExp"),
    Bool("Crop_NegativeExp"),
    Bool("Crop_CoverCropInfo"),
    Bool("Lvst_DairyHfrPurchSaleWgts"),
    Bool("Lvst_DairySpecificItems"),
    Bool("Lvst_BeefCowCalfSaleWgts"),
    Bool("Lvst_OrganicCertification"),
    Bool("Lvst_FeedQuantities"),
    Bool("Lvst_NegativeExp"),
};

// The entries read left to right, then down. The texts here are 40 wide for identifiers and 255
// for names.
const std::vector<FieldSpec> OrgUserListFields = {
    Text("cdsGuid", 40),           Text("tenantid", 40),      Text("tenantname", 255), Text("organizationid", 40),
    Text("organizationname", 255), Text("BranchId", 40),      Text("branchname", 255), Text("UserId", 40),
    Text("userfirstname", 255),    Text("userlastname", 255), Text("username", 255),
};

// Closes the dataset, gives it the fields and creates it empty without a
// change log; an option row then gets its one row with the module's
// new-record defaults.
void createInMemory(TClientDataSet* dataSet, const std::vector<FieldSpec>& fields, bool oneRow)
{
    // Fields can be defined only on a closed dataset. Closing first also lets a create method run
    // again on a dataset in use, whose rows are then lost.
    dataSet->Close();
    // Without this a second call would define the same names twice.
    dataSet->FieldDefs().Clear();
    for (const FieldSpec& field : fields)
        dataSet->FieldDefs().Add(QLatin1String(field.name), field.type, field.size);
    // Builds the columns from the definitions just added, so it has to follow the loop.
    dataSet->CreateDataSet();
    // Switched off before the first row goes in. Otherwise the default row would be logged as a
    // pending insert.
    dataSet->SetLogChanges(false);
    if (oneRow) {
        // Append starts the row and lets the defaults in; Post then stores it as it stands.
        // Without Post the row would remain an unfinished edit.
        dataSet->Append();
        dataSet->Post();
    }
}

} // namespace

// The dataset object must exist already, since only its structure and row are made here. Calling
// this again replaces the current options with the defaults.
void VelmorDbSavedOptions::CreateCdsRepControlOpts()
{
    createInMemory(m_cdsRepControlOpts, RepControlOptsFields, true);
}

void VelmorDbSavedOptions::CreateCdsRankOpts()
{
    createInMemory(m_cdsRankRepOpts, RankOptsFields, true);
}

void VelmorDbSavedOptions::CreateCdsSummOpts()
{
    createInMemory(m_cdsSummRepOpts, SummOptsFields, true);
}

void VelmorDbSavedOptions::CreateCdsErrorRepOpts()
{
    createInMemory(m_cdsErrorRepOpts, ErrorCheckOptsFields, true);
}

// Passes false because this is a list, not an option record: a default row would count as a user.
void VelmorDbRunTimeOptions::CreateCdsVMplusOrgUserList()
{
    createInMemory(m_RTcdsVMplusOrgUserList, OrgUserListFields, false);
}
