// The client data module of the open ranking database: the datasets through
// which the rest of the program reads and writes it.  Provider-bound datasets
// name the providers of TdmVelmorDbServer (the loaded files' FileInfo rows,
// one farm-year, the version row, the crop prices, scratch result sets opened
// on SQL text and the current farm's report data); in-memory datasets without
// a provider hold the saved-option rows and the run-time report-option
// datasets that option pages, the report query builder and the report
// modules read.  It also keeps the current report option objects and a few
// flags describing the open database.
//
// The open database file object creates it over the server module of
// GetServerInterface() and keeps it for its whole life, across the opening
// and closing of files.  In the web edition no file stands behind it: its
// datasets are not bound to the server module and its SQL goes to the remote
// file service (ranking_sql_access.h).
//
//     TdmVelmorDbClient client(state, true, server, server->GetLocalRemoteServer());
//     client.LoadData(fileId);   // cdsFileInfo holds the file's row, if any
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/dm_ld_custom_client.h"
#include "core/vm_decl.h"
#include "rankingdb/dm_velmor_db_client_report_values.h"
#include "rankingdb/dm_velmor_db_client_saved_options.h"

class RankingDbProgramState;
class TdmLdSetFileClient;
class TdmVMUserRoles;
class TdmVmCentralOptsClient;
class TdmVmMstFileClient;
class TDataSet;
class TSqlConnection;

class TdmVelmorDbClient : public TdmLdCustomClient
{
public:
    TdmVelmorDbClient(const RankingDbProgramState& state, bool ThisIsVelmor,
                      std::shared_ptr<TdmLdCustomServer> SoapServer, TLocalConnection* ARemoteServer);
    ~TdmVelmorDbClient() override;

    // ---- overrides of the client base
    static QString GetServerInterface() { return QStringLiteral("IdmVelmorDbServer"); }
    QString GetMainTableName() override { return QStringLiteral("cdsFileInfo"); }
    QString GetMainTableKeyFieldName() override { return QStringLiteral("FileId"); }
    QString GetAltTableKeyFieldName() const { return QStringLiteral("MarbelIdYear"); }
    // Outside the web edition every dataset with a provider; in it none.
    bool IsProviderDataSet(TClientDataSet* DataSet) override;
    TClientDataSet* GetMainCDS() override { return cdsFileInfo; }
    // Opens cdsFileInfo on the FileInfo rows of one FileId (maybe none).
    // False with the reason in LoadDataErrMsg when the open fails.
    bool LoadData(const QString& sUniqueID) override;
    // Writes the changes of cdsFileInfo; False when a row was refused or
    // the write failed.
    bool SaveData() override;

    // ---- loaded files and farm-years
    // Deletes one farm-year with every farm row below it.  False (and
    // nothing done) in the web edition; database errors and a key that is
    // not a GUID raise.
    bool DeleteOneItem(const QString& sHdbMainDataId);
    // Deletes a loaded file: its FileInfo rows and its farm-years with every
    // row below them, all or nothing.  As DeleteOneItem otherwise.
    bool DeleteTheFile(const QString& sFileId);
    // cdsGeneric open on every FileInfo row; opened only when it is not
    // already open on them.
    TClientDataSet* GetAllFileInfo();
    // Whether the tenant has a farm-year of that farm number in that
    // county of that state (any year).  False also when the search fails.
    bool ThisFileExistsInTheDb(const QString& sTenantId, int iState, int iCounty, int iFbmFarmId);
    // Writes the structure version and creation time into the Version
    // row of a new database (the template's row, or a new one when the
    // table is empty).  False when the write fails.
    bool WriteNewDatabaseVersion(int iVersionVelmor);

    // ---- the organization user list (dm_velmor_db_client_options.cpp)
    void CreateCdsVMplusOrgUserList();

    // ---- the current farm-year's report data and its values by historic code
    VelmorDbReportValues& ReportValues() { return m_reportValues; }
    const VelmorDbReportValues& ReportValues() const { return m_reportValues; }

    // ---- the saved report options and the report control options
    VelmorDbSavedOptions& SavedOptions() { return m_savedOptions; }
    const VelmorDbSavedOptions& SavedOptions() const { return m_savedOptions; }

    // ---- report control options (dm_velmor_db_client_control_options.cpp)
    // Prepares a database just made from the template: stores the default
    // report control options, and only when that succeeded writes its
    // structure version (the master lists' newest) and creation time.
    bool SetupDataFromScratch(TdmVmMstFileClient* MasterListsDB);
    using TdmLdCustomClient::SetupDataFromScratch;
    // The copyright line of the edition the program runs as.
    QString EditionCopyrightLine() const;

    // ---- remote report data (dm_velmor_db_client_remote_report_data.cpp)
    // The web edition's summary report computed by the remote service: the
    // datasets are sent, cdsReportData takes the report rows, and an average
    // row at their end moves to cdsAvgReportResults.  Up to three calls.
    // False, with the datasets unchanged and the reason in *errorMessage,
    // when no report came back.
    bool GetQvnFarmSummaryReportData(int iColumnCodeUsed, bool bUseNetList, TClientDataSet* cdsSortByItems,
                                     TClientDataSet* cdsUsedNetList, TClientDataSet* cdsReportTables,
                                     TClientDataSet* cdsReportDef, TClientDataSet* cdsReportData,
                                     TClientDataSet* cdsAvgReportResults, QString* errorMessage = nullptr);
    // The stressed rows computed by the remote service, appended to
    // cdsFarmerData.  One call.  False, with cdsFarmerData holding only the
    // rows it had, when no rows came back or one could not be read.
    bool GetQvnStressReportData(bool bUseNetList, bool bThisIsACNIReport, int iCnI_MarketOrCost,
                                TClientDataSet* cdsUsedNetList, TClientDataSet* cdsReportTables,
                                TClientDataSet* cdsFarmerDef, TClientDataSet* cdsFarmerData,
                                QString* errorMessage = nullptr);

    // ---- selection lists (dm_velmor_db_client_selection_lists.cpp)
    // Ticks the run-time option datasets from FCurrSummRepOptions after a
    // load, and rebuilds its lists from the ticks before a save, as its
    // report type asks.  A stored list that cannot be read resets its
    // dataset (the user is told) and leaves the others as read.
    void PushSummOptsIntoRTcdsItems();
    void PullSummOptsFromRTcdsItems();

    // ---- views (dm_velmor_db_client_views.cpp)
    // Makes a view of the query text for the current report run: a
    // temporary view of the open file, or a view of the web edition's
    // database.  False with the reason in *errorMessage when it cannot be
    // made (a name that is not a plain name, SQL the database refuses).
    // The web edition's service errors raise.
    bool CreateView(const QString& ViewName, const QString& Sql, QString* errorMessage = nullptr);
    bool CreateViewLocal(const QString& ViewName, const QString& Sql, QString* errorMessage = nullptr);
    // Drops a view; a view that is not there is no error.  The web
    // edition's service errors raise.
    void DropView(const QString& ViewName);
    void DropViewLocal(const QString& ViewName);
    void DropStoredQuery(const QString& sViewName);

    // ---- highlight candidate lists (dm_velmor_db_client_highlight.cpp)
    // cdsGeneric opened on the farms, crop enterprises, livestock
    // enterprises or fed livestock enterprises of a year that pass the
    // report's current criteria (highlight_candidate_sql.h); True when it
    // holds a row.  Any failure closes cdsGeneric and answers False.
    bool LoadFarmsForGridHighLightSelection(int iYear, int iAnalysisType);
    bool LoadCropsForGridHighLightSelection(int iYear, int iCropHistCode, bool bOrganic);
    bool LoadLvstsForGridHighLightSelection(int iYear, int iLvstHistCode, int iContractCode);
    bool LoadFeedsForGridHighLightSelection(int iYear);
    // The farm list on the web edition's service (three attempts) and on
    // the open file.
    bool LoadFarmsForGridHighLight_Qvnplus(const QString& sSelectStr);
    bool LoadFarmsForGridHighLight_RankQvn(const QString& sSelectStr);

    // ---- run-time report-option datasets: each create operation closes its
    // dataset, defines its fields and rebuilds its rows, so a second call
    // discards earlier rows and ticks.  The fills read the open database
    // through cdsGeneric; database errors raise and leave the rows appended
    // so far.  A reference client that is missing raises.
    // Criteria drawn from the ranking database (dm_velmor_db_client_rt_criteria.cpp).
    void CreateRTcdsRepOptYears();
    void CreateAndFillRTcdsRepOptYears();
    // 1 ascending, 2 descending; every row visible through the filter.
    void SwitchYearOrder(int iYearColumnOrderCode);
    // The years that hold data of a data source (0, 5, 7, 8); others: all.
    void FilterRTcdsRepOptYears(int iDataType);
    void CreateRTcdsRepOptStCnty();
    void CreateAndFillRTcdsRepOptStCnty(TdmLdSetFileClient* MasterSetupDB, TdmVmCentralOptsClient* VmCentralOptsDB);
    void CreateRTcdsRepOptGroups();
    void CreateAndFillRTcdsRepOptGroups(TdmVmCentralOptsClient* VmCentralOptsDB);
    void CreateRTcdsRepOptBranchInfo();
    void CreateRTcdsRepOptAnalysts(TdmVmCentralOptsClient* VmCentralOptsDB);
    void CreateandFillRTcdsRepOptBusType(TdmVmMstFileClient* MasterFileTables);
    void CreateRTcdsRepOptDataSources();
    // Also sets DbHasAnalysis, DbHasCashFlows and DbHasCommercial.
    void FillRTcdsRepOptDataSources();
    // The same from rows of analysis types (first column).
    void FillRTcdsRepOptDataSourcesFrom(TDataSet& rows);
    // Appends a row per Year of rows (after CreateRTcdsRepOptYears), and
    // sets flag (HasAnalysisData, HasPlanData, HasBsData, HasCnI_Data) on
    // the rows of the years in rows.
    void FillRTcdsRepOptYearsFrom(TDataSet& rows);
    void MarkRTcdsRepOptYears(TDataSet& rows, const char* flag);
    // The web edition's lists from the service's rows: the organization's
    // users (tenantid ... userlastname); the state and county list with a
    // state row before the counties of each state; the groups, analysts and
    // branches that occur in the user list (OrganizationId;
    // PrimaryBankerUserId and PrimaryBankerName; BranchId).  The groups stay
    // ordered by description with the "All" row first.
    void FillRTcdsVMplusOrgUserListFrom(TDataSet& rows);
    void FillRTcdsRepOptStCntyFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsRepOptGroupsFrom(TDataSet& rows);
    void FillRTcdsRepOptAnalystsFrom(TDataSet& rows);
    void FillRTcdsRepOptBranchInfoFrom(TDataSet& rows);
    void CreateRTcdsRepOptCostMktCount();
    // Two rows, market count then cost count, of the commercial borrowers of
    // iYear; the web edition asks the remote service within the user's
    // restrictions and shows a message (count 0) when it cannot.
    void FillRTcdsRepOptCostMktCount(int iYear, const TdmVMUserRoles& UserRoles);
    // Criteria from the reference databases (dm_velmor_db_client_rt_reference.cpp).
    void CreateFarmCategoryRepOptCds(int iOptionNum, TdmVmCentralOptsClient* VmCentralOptsDB, TClientDataSet* theCDS);
    void CreateCropCategoryRepOptCds(int iOptionNum, TdmVmCentralOptsClient* VmCentralOptsDB, TClientDataSet* theCDS);
    void CreateLvstCategoryRepOptCds(int iOptionNum, TdmVmCentralOptsClient* VmCentralOptsDB, TClientDataSet* theCDS);
    void CreateRTcdsRepOptFmNetRetGrps(TdmVmCentralOptsClient* VmCentralOptsDB, int iDivisorCode);
    void CreateRTcdsRepOptCpNetRetGrps(TdmVmCentralOptsClient* VmCentralOptsDB, int iDivisorCode);
    void CreateRTcdsRepOptLvNetRetGrps(TdmVmCentralOptsClient* VmCentralOptsDB, int iDivisorCode);
    void CreateRTcdsRepOptMcNetRetGrps(TdmVmCentralOptsClient* VmCentralOptsDB, int iDivisorCode);
    void CreateRTcdsRepOptVaNetRetGrps(TdmVmCentralOptsClient* VmCentralOptsDB, int iDivisorCode);
    void CreateRTcdsRepOptSpSortsCds(TdmVmMstFileClient* MasterListsDB, const QString& sTheFilter,
                                     TClientDataSet* theCDS);
    void CreateRTReportColumnsCds(int iReportType, TClientDataSet* VmCentralOptsCds, TClientDataSet* theCDS);
    void CreateRTcdsRepOptStressRepColCds();
    void FilterRTcdsRepOptStressRepColCds(int iReportDataType);
    void CreateLvstRepOptLvRepUnitCds();
    // Income, expense and enterprise item lists (dm_velmor_db_client_rt_items.cpp).
    void AddFieldsToVariableRTcds(TClientDataSet* theCDS);
    void AddFieldsToEnterpriseRTcds(TClientDataSet* theCDS);
    void CreateRTcdsFarmInc(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsFarmExp(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsCrops(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsPrevCrops(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsCropXxxExp(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsLvstEnt(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsLvstXxxExp(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsFeed(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsVaddXxxExp(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsMktChXxxExp(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsVaddEnt(TdmVmMstFileClient* MasterListsDB);
    void CreateRTcdsMKtChEnt(TdmVmMstFileClient* MasterListsDB);
    // The same lists from rows read elsewhere (the web edition's service),
    // in the columns and order the database queries above give: the code
    // first, then the organic flag, type of expense, contract code or
    // gender.  The livestock marks go on rows already in RTcdsLvstEnt.
    void FillRTcdsFarmIncFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsFarmExpFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsCropsFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsPrevCropsFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsLvstEntFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void MarkRTcdsLvstEntGenders(TDataSet& rows);
    void MarkRTcdsLvstEntShares(TDataSet& rows);
    void FillRTcdsFeedFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsVaddEntFrom(TDataSet& rows, TdmVmMstFileClient& lists);
    void FillRTcdsMktChEntFrom(TDataSet& rows, TdmVmMstFileClient& lists);
    // A direct (code + 1, user code 6511) or overhead ("Ovhd - ", code + 2,
    // 6512) expense list of an enterprise kind.
    void FillRTcdsExpenseListFrom(TClientDataSet* list, TDataSet& rows, TdmLdSetFileClient& setup, int reportType,
                                  bool overhead, int decimalPlaces, bool divideMe);
    // The Marbel report lists from the run-time crop and livestock lists.
    void Fill_MarbelCropRepCds(TClientDataSet* theCDS);
    void Fill_MarbelLvstRepCds(TClientDataSet* theCDS);

    const RankingDbProgramState& ProgramState() const { return m_state; }
    bool ThisIsVelmor() const { return FbThisIsVelmor; }

    // ---- state of the open database and of the report being built
    bool RtDataSetsPopulated = false;
    bool DbHasBsOnly = false;
    bool DbHasAnalysis = false;
    bool DbHasCashFlows = false;
    bool DbHasCommercial = false;
    bool FbInternalNamesProtected = false;
    bool FbInternalUserPasswordOK = false;
    QString FsInternalNamesPassword;
    bool FCreateMultipleReps = false;
    bool FCreateMultiTenure = false;
    bool FCreateMultiLvstOut = false;
    QString FLvstEntSizeTitle;
    // 0 analysis, 5 projections, 7 balance sheet only, 8 commercial.
    int FCurrRepDataSource = 0;
    int FCnI_MarketOrCost = 0;
    bool FCurrRepFinishedOk = false;
    std::unique_ptr<TSummRepOpts> FCurrSummRepOptions;
    std::unique_ptr<TRankRepOpts> FCurrRankRepOptions;
    std::unique_ptr<TErrorCheckOpts> FCurrErrorCheckOptions;

    // ---- provider-bound datasets
    TClientDataSet* cdsFileInfo = nullptr;
    TClientDataSet* cdsHdbMainData = nullptr;
    TClientDataSet* cdsVersion = nullptr;
    TClientDataSet* cdsCp_Price = nullptr;
    TClientDataSet* cdsGeneric = nullptr;
    TClientDataSet* cdsGeneric2 = nullptr;
    TClientDataSet* cdsGeneric3 = nullptr;
    TClientDataSet* cdsGeneric4 = nullptr;
    TClientDataSet* cdsGeneric5 = nullptr;
    TClientDataSet* cdsGeneric6 = nullptr;
    TClientDataSet* cdsFarmSearch = nullptr;

    // ---- the organization's users
    TClientDataSet* RTcdsVMplusOrgUserList = nullptr;

    // ---- run-time report-option datasets: created here closed and without
    // fields; the builders of the criteria lists and item lists define and
    // fill them once a database is open.
    // Criteria drawn from the ranking database.
    TClientDataSet* RTcdsRepOptYears = nullptr;
    TClientDataSet* RTcdsRepOptStCnty = nullptr;
    TClientDataSet* RTcdsRepOptGroups = nullptr;
    TClientDataSet* RTcdsRepOptBranchInfo = nullptr;
    TClientDataSet* RTcdsRepOptAnalysts = nullptr;
    TClientDataSet* RTcdsRepOptBusType = nullptr;
    TClientDataSet* RTcdsRepOptDataSources = nullptr;
    TClientDataSet* RTcdsRepOptCostMktCount = nullptr;
    // Criteria from the reference databases.
    TClientDataSet* RTcdsRepOptFmType = nullptr;
    TClientDataSet* RTcdsRepOptFmAcres = nullptr;
    TClientDataSet* RTcdsRepOptFmGross = nullptr;
    TClientDataSet* RTcdsRepOptFmAsset = nullptr;
    TClientDataSet* RTcdsRepOptFmDtoA = nullptr;
    TClientDataSet* RTcdsRepOptFmAge = nullptr;
    TClientDataSet* RTcdsRepOptFmYrsFm = nullptr;
    TClientDataSet* RTcdsRepOptFmBusType = nullptr;
    TClientDataSet* RTcdsRepOptCnI_DtoE = nullptr;
    TClientDataSet* RTcdsRepOptCpTenure = nullptr;
    TClientDataSet* RTcdsRepOptCpPractice = nullptr;
    TClientDataSet* RTcdsRepOptCpEntSize = nullptr;
    TClientDataSet* RTcdsRepOptCpTillage = nullptr;
    TClientDataSet* RTcdsRepOptCpRowWidth = nullptr;
    TClientDataSet* RTcdsRepOptCpGMOtech = nullptr;
    TClientDataSet* RTcdsRepOptCpOrgTran = nullptr;
    TClientDataSet* RTcdsRepOptCpManure = nullptr;
    TClientDataSet* RTcdsRepOptCpCoverCrop = nullptr;
    TClientDataSet* RTcdsRepOptCpGrownAfterCC = nullptr;
    TClientDataSet* RTcdsRepOptLvEntSize = nullptr;
    TClientDataSet* RTcdsRepOptLvGender = nullptr;
    TClientDataSet* RTcdsRepOptLvShared = nullptr;
    TClientDataSet* RTcdsRepOptFmNetRet = nullptr;
    TClientDataSet* RTcdsRepOptCNI_NetRet = nullptr;
    TClientDataSet* RTcdsRepOptCpNetRet = nullptr;
    TClientDataSet* RTcdsRepOptLvNetRet = nullptr;
    TClientDataSet* RTcdsRepOptMcNetRet = nullptr;
    TClientDataSet* RTcdsRepOptVaNetRet = nullptr;
    TClientDataSet* RTcdsRepOptFmSpSorts = nullptr;
    TClientDataSet* RTcdsRepOptCpSpSorts = nullptr;
    TClientDataSet* RTcdsRepOptLvSpSorts = nullptr;
    TClientDataSet* RTcdsRepOptFmCols = nullptr;
    TClientDataSet* RTcdsRepOptCpCols = nullptr;
    TClientDataSet* RTcdsRepOptLvCols = nullptr;
    TClientDataSet* RTcdsRepOptStressRepCol = nullptr;
    TClientDataSet* RTcdsRepOptLvRepUnit = nullptr;
    // Income, expense and enterprise item lists.
    TClientDataSet* RTcdsFarmInc = nullptr;
    TClientDataSet* RTcdsFarmExp = nullptr;
    TClientDataSet* RTcdsCrops = nullptr;
    TClientDataSet* RTcdsPrevCrops = nullptr;
    TClientDataSet* RTcdsCropDirExp = nullptr;
    TClientDataSet* RTcdsCropOvhExp = nullptr;
    TClientDataSet* RTcdsLvstEnt = nullptr;
    TClientDataSet* RTcdsLvstDirExp = nullptr;
    TClientDataSet* RTcdsLvstOvhExp = nullptr;
    TClientDataSet* RTcdsFeeds = nullptr;
    TClientDataSet* RTcdsVaddEnt = nullptr;
    TClientDataSet* RTcdsVaddDirExp = nullptr;
    TClientDataSet* RTcdsVaddOvhExp = nullptr;
    TClientDataSet* RTcdsMktChEnt = nullptr;
    TClientDataSet* RTcdsMktChDirExp = nullptr;
    TClientDataSet* RTcdsMktChOvhExp = nullptr;

private:
    // Sets the flag flagOf names (nullptr: none) on the RTcdsLvstEnt row of
    // each row's code and contract code.
    void markLivestock(TDataSet& rows, const std::function<const char*(TDataSet&)>& flagOf);
    // Empties the data sources and their flags.
    void clearDataSources();
    // The connection of the server module, for statements that must run
    // together; raises when the module has none.
    TSqlConnection& serverConnection() const;
    void executeOnGeneric(const QString& sql, const QString& paramName, const QString& id);
    // The concerns below share the scratch datasets, the server connection
    // and the reconcile switch of the module.
    friend class VelmorDbSavedOptions;

    // Creates every dataset of the module, in the order it has always held
    // them: the provider-bound ones, then those it fills itself.
    void createDataSets();

    const RankingDbProgramState& m_state;
    bool FbThisIsVelmor = false;
    VelmorDbReportValues m_reportValues;
    VelmorDbSavedOptions m_savedOptions{*this};
};
