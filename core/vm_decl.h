// Option objects and records that the report kinds, the report framework and
// the ranking database client pass between them.  They carry no behaviour
// beyond their defaults and the ownership of their lists: an option object
// owns its variable records and thermometer measures, and the grid list only
// points into the variable records.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

// A dataset of the dataset layer; the sort-by items only refer to them.
class TDataSet;

// One report variable, filled from a row of the master lists' report
// variables.
struct TReportVarRec
{
    QString HDBReportVars_GUID;
    int DisplayOrder = 0;
    int ReportType = 0;
    int HistoricCode = 0;
    int BSAccountCode = 0;
    int AssetValueMethod = 0;
    int LvstProductCode = 0;
    QString DBFieldName;
    QString InputListTitle;
    QString DisplayDescription;
    int DatasetCode = 0;
    QString VarName;
    int DecimalPlaces = 0;
    bool IsPercent = false;
    int DataType = 0;
    bool ShowZero = false;
    bool UseInVelmorGrid = false;
    bool SortAscending = false;
    bool DefaultItem = false;
    bool DivideMe = false;
    int DivisorCode = 0;
    QString ColTitle1;
    QString ColTitle2;
    QString ColTitle3;
    bool IsOrganic = false;
};

// One measure of a thermometer chart report.
struct TThermoVarRec
{
    QString sItem_Guid;
    QString sReport_Guid;
    int iReportCode = 0;
    int iDisplayOrder = 0;
    int iHistoricCode = 0;
    QString sTableName;
    QString sVariableName;
    QString sTableAndVariable;
    QString sVariableDesc;
    int iVariableType = 0;
    int iSectionNumber = 0;
    bool bSortAscending = false;
    bool bDivideItem = false;
    int iDecimalPoints = 0;
    int iWgtAveTypeCode = 0;
};
using TThermoVarPtr = TThermoVarRec*;

// A farm to highlight in benchmark and grid reports.
struct TFarmToLightRec
{
    QString sFbmFarmID;
    QString sHdbMainDataId;
    QString sFarmName;
    QString sFarmAddr;
    int iDupCount = 0;
    QString sEntDesc;
};
using TFarmToLightPtr = TFarmToLightRec*;

// A sort-by item of a report selection.  itemdatatype holds a field data
// type of the dataset layer as its number.
struct TSortByItemRec
{
    int itemhistcode = 0;
    QString itemcategory;
    QString itemcolumndesc;
    QString itemorderbydesc;
    bool SortValueIsCalc = false;
    bool OnlyIncludeIf = false;
    QString IncludeWhereStr;
    QString IncludeWhereTbl;
    bool autosortbyitem = false;
    bool sortitemreverse = false;
    QString tablename;
    int itemposnumber = 0;
    int itemdatatype = 0;
    bool selectwhereOK = false;
    bool itemis_p_ofrecs = false;
    bool rangetypedata = false;
    QList<TDataSet*> legal_dataset;
    QList<TDataSet*> used_dataset;
};

// One group of the data-source report.  The groups form a singly linked
// list; each node owns the rest of the list.
struct tDataSourceRec
{
    tDataSourceRec() = default;
    tDataSourceRec(const tDataSourceRec&) = delete;
    tDataSourceRec& operator=(const tDataSourceRec&) = delete;
    ~tDataSourceRec();

    QString sOrganizationId;
    int iFarmCount = 0;
    bool bPrinted = false;
    QString sGroupName;
    std::unique_ptr<tDataSourceRec> pNextGroup;
};
using pDataSourceRec = tDataSourceRec*;

// The variable list of a report run: one line per chosen variable, each
// line owning its record.
class TReportVarList
{
public:
    TReportVarRec* AddObject(const QString& text, std::unique_ptr<TReportVarRec> rec);
    int Count() const { return int(m_lines.size()); }
    const QString& Strings(int index) const { return m_lines.at(size_t(index)).text; }
    TReportVarRec* Objects(int index) const { return m_lines.at(size_t(index)).rec.get(); }
    // Removes one line and frees its record.
    void Delete(int index);

private:
    struct Line
    {
        QString text;
        std::unique_ptr<TReportVarRec> rec;
    };
    std::vector<Line> m_lines;
};

// The grid columns of a report run: references into the variable list.
using TGridVarList = QList<TReportVarRec*>;
// The measures of a thermometer chart report, owned by the list.
using TThermoVarList = std::vector<std::unique_ptr<TThermoVarRec>>;

// The options of one benchmark, grid or Marbel report run.  A list member
// that is null has not been created (which differs from created empty).
class TRankRepOpts
{
public:
    explicit TRankRepOpts(const QString& ReportDesc);
    ~TRankRepOpts();
    TRankRepOpts(const TRankRepOpts&) = delete;
    TRankRepOpts& operator=(const TRankRepOpts&) = delete;

    // Drops the present variable list with its records (and the grid list
    // pointing into it), then starts new empty ones.
    void CreateVariableList();
    void EmptyVariableList();
    void CreateGridVarList();
    // The grid list's entries belong to the variable list and stay.
    void EmptyGridVarList();
    void CreateThermoVarList();
    void EmptyThermoVarList();

    QString sReportDesc;
    int iReportType = 0;
    QString sEnterpriseDesc;
    int iYear = 0;
    int iEntHistCode = 0;
    bool bIsOrganic = false;
    int iTenureIndex = 0;
    bool bFieldTypeN = false;
    bool bFieldTypeE = false;
    bool bFieldTypeI = false;
    bool bFieldTypeD = false;
    int iLvstDivCode = 0;
    int iLvstContractCode = 0;
    int iLvstGenderCode = 0;
    int iLvstShareCode = 0;
    int iXaxisCode = 0;
    int iYaxisCode = 0;
    int iSortMethod = 1;
    int iSortHistcode = 0;
    int iHLightCode = 0;
    QString sHLightMarbelID;
    QString sHLightEntID;
    QString sHLightFarmID;
    QString sHLightFarmName;
    bool bShowIDs = false;
    bool bShowPercent = false;
    int iPercentage = 0;
    bool bDefaultPrices = false;
    QString sReportItems;
    bool bOrganicNoAnswer = false;
    bool bOrganicYes = false;
    bool bOrganicNo = false;
    bool bDropZeroCols = true;
    bool bShowAllExpenses = false;
    std::unique_ptr<TGridVarList> tlGridVarList;
    std::unique_ptr<TThermoVarList> tlThermoVarList;
    std::unique_ptr<TReportVarList> slVariableList;
};

// The options of one summary report run.
class TSummRepOpts
{
public:
    explicit TSummRepOpts(const QString& ReportDesc) : sReportDesc(ReportDesc) { }

    QString sReportDesc;
    int iReportType = 0;
    bool bSortReports = false;
    int iOneYearValue = 0;
    int iMinimumID = 0;
    int iMaximumID = 0;
    int iColumnCodeUsed = 0;
    bool bShowAverageCol = false;
    bool bDefaultPrices = false;
    bool bGroupTenures = true;
    QString sReportCodes;
    QString sAnalystNames;
    QString sShockColCodes;
    QString sStateCodes;
    QString sGroupOrgGuids;
    QString sBranchGuids;
    QString sRegionCodes;
    QString sStateCntyCodes;
    QString sYearsList;
    QString sTypeList;
    QString sSizeList;
    QString sNetIncList;
    QString sGrossIncList;
    QString sFarmAssetsList;
    QString sDebtAssetList;
    QString sOperAgeList;
    QString sYearsFarmList;
    QString sFmBusTypeList;
    QString sSpecialInclude;
    QString sSpecialExclude;
    QString sLandPractice;
    QString sTillageSystem;
    QString sRowWidth;
    QString sGMOtech;
    QString sOrganic;
    QString sManure;
    QString sCoverCrop;
    QString sGrownAfterCC;
    int iPrevCropCode = 0;
    QString sLvstGender;
    QString sLvstShare;
    QString sLvstSizeList;
    QString sLvstNetIncList;
};

// The options of one error-check report run: one switch per check.
class TErrorCheckOpts
{
public:
    explicit TErrorCheckOpts(const QString& ReportDesc) : sReportDesc(ReportDesc) { }

    QString sReportDesc;
    int iReportType = 0;
    bool FarmGeneral = false;
    bool FarmDeferredLiab = false;
    bool FarmCpLvLaborAndLabMgt = false;
    bool CropNoYieldOrValue = false;
    bool CropDollarValueOnCrpEtc = false;
    bool CropBadGovtPymt = false;
    bool CropRent = false;
    bool CropRealEstateTaxes = false;
    bool CropExcessiveMachCostPerAcre = false;
    bool CropSpecificExp = false;
    bool CropNegativeExp = false;
    bool CropCoverCropInfo = false;
    bool LvstDairyHfrPurchSaleWgts = false;
    bool LvstDairySpecificItems = false;
    bool LvstBeefCowCalfSaleWgts = false;
    bool LvstOrganicCertificationPlus = false;
    bool LvstFeedQuantities = false;
    bool LvstNegativeExp = false;
};

// One enterprise picked in the Marbel report options.
class TEnterprisePickObj
{
public:
    int iHistCode = 0;
    bool bIsOrganic = false;
    int iContractCode = 0;
    QString sDescription;
    QString sDBUnit;
    QString sDivisor1;
    QString sDivisor2;
    QString sLvInfoGuidNorm;
    QString sLvInfoGuidCtee;
    bool bLvstHasMales = false;
    bool bLvstHasFemales = false;
    bool bLvstHasShares = false;
    bool bAdjTenList = false;
    int iTenureCode = 0;
};

// Report control options shared by every report kind; the program state
// holds the current one.
struct TReportControlData
{
    bool bUseFarmOptions = false;
    bool bUseCropOptions = false;
    bool bUseLvstOptions = false;
    int iFarmNetVariable = 0;
    int iEntNetVariable = 0;
    int iMinimumFarms = 0;
    int iProfitValMethod = 0;
    int iSolvencyValMethod = 0;
    int iBScccTreatment = 0;
    bool bIncludeCorpBS = false;
    QString sReportTitle1;
    QString sReportTitle2;
    bool bGroupRepairs = false;
    QString sFooter;
    bool bOurCopyright = false;
    QString sCopyright;
    int reportoptrecnum = 0;
    quint8 useAn_AnxOrBoth = 0;
    int iMinReportID = 0;
    int iMaxReportID = 0;
    int reportcolcode = 0;
    bool showaveragecol = false;
    bool PanelDataReport = false;
    int PanelDataFarmYr = 0;
    int PanelDataNumYrs = 0;
    int PanelDataRepYr1 = 0;
    int PanelDataRepYrX = 0;
    bool bUseDefaultPrice = false;
    QString sp_sort_i_desc;
    QString sp_sort_e_desc;
    int usercroptypes = 0;
    int userPrevCropCode = 0;
    int enterprisetype = 0;
    int reporthistcode = 0;
    bool bIsOrganic = false;
    int userlvsthistcode = 0;
    int userlvstdivisor = 0;
    QString userlvstdivdesc;
    int userlvstGenderType = 0;
    int userlvstShareCode = 0;
    int userlvstContractCode = 0;
    bool bCrossTheStreams = false;
    QString MB_AnalystDbVarName;
    QString MB_CloudSqlDbViewAdd;
    bool MB_StartedFromLdplus = false;
};
