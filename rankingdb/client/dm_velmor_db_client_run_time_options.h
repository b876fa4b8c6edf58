// The run-time report options of the report being built: the current
// report option objects, and the criteria lists the option pages tick and
// the report query builder turns into conditions, drawn from the open
// ranking database (dm_velmor_db_client_rt_criteria.cpp) and from the
// reference databases (dm_velmor_db_client_rt_reference.cpp), with the web
// edition's organization user list they are filtered by.  Part of
// TdmVelmorDbClient, reached through its RunTimeOptions().
//
// The datasets are created closed and without fields; each create operation
// closes its dataset, defines its fields and rebuilds its rows, so a second
// call discards earlier rows and ticks.  The fills read the open database
// through the module's scratch dataset; database errors raise and leave the
// rows appended so far.  A reference client that is missing raises.
//
//     client.RunTimeOptions().CreateAndFillRTcdsRepOptYears();
//     client.RunTimeOptions().CurrSummRepOptions().sYearsList = ...;
#pragma once

#include <QString>
#include <memory>

#include "core/vm_decl.h"

class TClientDataSet;
class TDataSet;
class TdmLdSetFileClient;
class TdmVMUserRoles;
class TdmVelmorDbClient;
class TdmVmCentralOptsClient;
class TdmVmMstFileClient;

class VelmorDbRunTimeOptions
{
public:
    explicit VelmorDbRunTimeOptions(TdmVelmorDbClient& client);
    ~VelmorDbRunTimeOptions();
    VelmorDbRunTimeOptions(const VelmorDbRunTimeOptions&) = delete;
    VelmorDbRunTimeOptions& operator=(const VelmorDbRunTimeOptions&) = delete;

    // ---- the current report option objects (each made with an empty
    // report description).  A replace hands back the object it replaces,
    // for a caller that runs reports on options of its own and puts the
    // user's back afterwards.
    TSummRepOpts& CurrSummRepOptions() { return *FCurrSummRepOptions; }
    const TSummRepOpts& CurrSummRepOptions() const { return *FCurrSummRepOptions; }
    TRankRepOpts& CurrRankRepOptions() { return *FCurrRankRepOptions; }
    const TRankRepOpts& CurrRankRepOptions() const { return *FCurrRankRepOptions; }
    TErrorCheckOpts& CurrErrorCheckOptions() { return *FCurrErrorCheckOptions; }
    const TErrorCheckOpts& CurrErrorCheckOptions() const { return *FCurrErrorCheckOptions; }
    std::unique_ptr<TSummRepOpts> ReplaceCurrSummRepOptions(std::unique_ptr<TSummRepOpts> options);
    std::unique_ptr<TRankRepOpts> ReplaceCurrRankRepOptions(std::unique_ptr<TRankRepOpts> options);

    // ---- the web edition's organization users (tenantid ... userlastname)
    TClientDataSet* RTcdsVMplusOrgUserList() const { return m_RTcdsVMplusOrgUserList; }
    void CreateCdsVMplusOrgUserList();
    void FillRTcdsVMplusOrgUserListFrom(TDataSet& rows);

    // ---- criteria drawn from the ranking database
    TClientDataSet* RTcdsRepOptYears() const { return m_RTcdsRepOptYears; }
    TClientDataSet* RTcdsRepOptStCnty() const { return m_RTcdsRepOptStCnty; }
    TClientDataSet* RTcdsRepOptGroups() const { return m_RTcdsRepOptGroups; }
    TClientDataSet* RTcdsRepOptBranchInfo() const { return m_RTcdsRepOptBranchInfo; }
    TClientDataSet* RTcdsRepOptAnalysts() const { return m_RTcdsRepOptAnalysts; }
    TClientDataSet* RTcdsRepOptBusType() const { return m_RTcdsRepOptBusType; }
    TClientDataSet* RTcdsRepOptDataSources() const { return m_RTcdsRepOptDataSources; }
    TClientDataSet* RTcdsRepOptCostMktCount() const { return m_RTcdsRepOptCostMktCount; }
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
    // Also sets the module's DbHasAnalysis, DbHasCashFlows and DbHasCommercial.
    void FillRTcdsRepOptDataSources();
    // The same from rows of analysis types (first column).
    void FillRTcdsRepOptDataSourcesFrom(TDataSet& rows);
    // Appends a row per Year of rows (after CreateRTcdsRepOptYears), and
    // sets flag (HasAnalysisData, HasPlanData, HasBsData, HasCnI_Data) on
    // the rows of the years in rows.
    void FillRTcdsRepOptYearsFrom(TDataSet& rows);
    void MarkRTcdsRepOptYears(TDataSet& rows, const char* flag);
    // The web edition's lists from the service's rows: the state and county
    // list with a state row before the counties of each state; the groups,
    // analysts and branches that occur in the user list (OrganizationId;
    // PrimaryBankerUserId and PrimaryBankerName; BranchId).  The groups stay
    // ordered by description with the "All" row first.
    void FillRTcdsRepOptStCntyFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsRepOptGroupsFrom(TDataSet& rows);
    void FillRTcdsRepOptAnalystsFrom(TDataSet& rows);
    void FillRTcdsRepOptBranchInfoFrom(TDataSet& rows);
    void CreateRTcdsRepOptCostMktCount();
    // Two rows, market count then cost count, of the commercial borrowers of
    // iYear; the web edition asks the remote service within the user's
    // restrictions and shows a message (count 0) when it cannot.
    void FillRTcdsRepOptCostMktCount(int iYear, const TdmVMUserRoles& UserRoles);

    // ---- criteria from the reference databases
    TClientDataSet* RTcdsRepOptFmType() const { return m_RTcdsRepOptFmType; }
    TClientDataSet* RTcdsRepOptFmAcres() const { return m_RTcdsRepOptFmAcres; }
    TClientDataSet* RTcdsRepOptFmGross() const { return m_RTcdsRepOptFmGross; }
    TClientDataSet* RTcdsRepOptFmAsset() const { return m_RTcdsRepOptFmAsset; }
    TClientDataSet* RTcdsRepOptFmDtoA() const { return m_RTcdsRepOptFmDtoA; }
    TClientDataSet* RTcdsRepOptFmAge() const { return m_RTcdsRepOptFmAge; }
    TClientDataSet* RTcdsRepOptFmYrsFm() const { return m_RTcdsRepOptFmYrsFm; }
    TClientDataSet* RTcdsRepOptFmBusType() const { return m_RTcdsRepOptFmBusType; }
    TClientDataSet* RTcdsRepOptCnI_DtoE() const { return m_RTcdsRepOptCnI_DtoE; }
    TClientDataSet* RTcdsRepOptCpTenure() const { return m_RTcdsRepOptCpTenure; }
    TClientDataSet* RTcdsRepOptCpPractice() const { return m_RTcdsRepOptCpPractice; }
    TClientDataSet* RTcdsRepOptCpEntSize() const { return m_RTcdsRepOptCpEntSize; }
    TClientDataSet* RTcdsRepOptCpTillage() const { return m_RTcdsRepOptCpTillage; }
    TClientDataSet* RTcdsRepOptCpRowWidth() const { return m_RTcdsRepOptCpRowWidth; }
    TClientDataSet* RTcdsRepOptCpGMOtech() const { return m_RTcdsRepOptCpGMOtech; }
    TClientDataSet* RTcdsRepOptCpOrgTran() const { return m_RTcdsRepOptCpOrgTran; }
    TClientDataSet* RTcdsRepOptCpManure() const { return m_RTcdsRepOptCpManure; }
    TClientDataSet* RTcdsRepOptCpCoverCrop() const { return m_RTcdsRepOptCpCoverCrop; }
    TClientDataSet* RTcdsRepOptCpGrownAfterCC() const { return m_RTcdsRepOptCpGrownAfterCC; }
    TClientDataSet* RTcdsRepOptLvEntSize() const { return m_RTcdsRepOptLvEntSize; }
    TClientDataSet* RTcdsRepOptLvGender() const { return m_RTcdsRepOptLvGender; }
    TClientDataSet* RTcdsRepOptLvShared() const { return m_RTcdsRepOptLvShared; }
    TClientDataSet* RTcdsRepOptFmNetRet() const { return m_RTcdsRepOptFmNetRet; }
    TClientDataSet* RTcdsRepOptCNI_NetRet() const { return m_RTcdsRepOptCNI_NetRet; }
    TClientDataSet* RTcdsRepOptCpNetRet() const { return m_RTcdsRepOptCpNetRet; }
    TClientDataSet* RTcdsRepOptLvNetRet() const { return m_RTcdsRepOptLvNetRet; }
    TClientDataSet* RTcdsRepOptMcNetRet() const { return m_RTcdsRepOptMcNetRet; }
    TClientDataSet* RTcdsRepOptVaNetRet() const { return m_RTcdsRepOptVaNetRet; }
    TClientDataSet* RTcdsRepOptFmSpSorts() const { return m_RTcdsRepOptFmSpSorts; }
    TClientDataSet* RTcdsRepOptCpSpSorts() const { return m_RTcdsRepOptCpSpSorts; }
    TClientDataSet* RTcdsRepOptLvSpSorts() const { return m_RTcdsRepOptLvSpSorts; }
    TClientDataSet* RTcdsRepOptFmCols() const { return m_RTcdsRepOptFmCols; }
    TClientDataSet* RTcdsRepOptCpCols() const { return m_RTcdsRepOptCpCols; }
    TClientDataSet* RTcdsRepOptLvCols() const { return m_RTcdsRepOptLvCols; }
    TClientDataSet* RTcdsRepOptStressRepCol() const { return m_RTcdsRepOptStressRepCol; }
    TClientDataSet* RTcdsRepOptLvRepUnit() const { return m_RTcdsRepOptLvRepUnit; }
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

private:
    friend class TdmVelmorDbClient; // creates the datasets in the module's order

    // Empties the data sources and the module's flags of them.
    void clearDataSources();

    TdmVelmorDbClient& m_client;
    std::unique_ptr<TSummRepOpts> FCurrSummRepOptions;
    std::unique_ptr<TRankRepOpts> FCurrRankRepOptions;
    std::unique_ptr<TErrorCheckOpts> FCurrErrorCheckOptions;
    TClientDataSet* m_RTcdsVMplusOrgUserList = nullptr;
    TClientDataSet* m_RTcdsRepOptYears = nullptr;
    TClientDataSet* m_RTcdsRepOptStCnty = nullptr;
    TClientDataSet* m_RTcdsRepOptGroups = nullptr;
    TClientDataSet* m_RTcdsRepOptBranchInfo = nullptr;
    TClientDataSet* m_RTcdsRepOptAnalysts = nullptr;
    TClientDataSet* m_RTcdsRepOptBusType = nullptr;
    TClientDataSet* m_RTcdsRepOptDataSources = nullptr;
    TClientDataSet* m_RTcdsRepOptCostMktCount = nullptr;
    TClientDataSet* m_RTcdsRepOptFmType = nullptr;
    TClientDataSet* m_RTcdsRepOptFmAcres = nullptr;
    TClientDataSet* m_RTcdsRepOptFmGross = nullptr;
    TClientDataSet* m_RTcdsRepOptFmAsset = nullptr;
    TClientDataSet* m_RTcdsRepOptFmDtoA = nullptr;
    TClientDataSet* m_RTcdsRepOptFmAge = nullptr;
    TClientDataSet* m_RTcdsRepOptFmYrsFm = nullptr;
    TClientDataSet* m_RTcdsRepOptFmBusType = nullptr;
    TClientDataSet* m_RTcdsRepOptCnI_DtoE = nullptr;
    TClientDataSet* m_RTcdsRepOptCpTenure = nullptr;
    TClientDataSet* m_RTcdsRepOptCpPractice = nullptr;
    TClientDataSet* m_RTcdsRepOptCpEntSize = nullptr;
    TClientDataSet* m_RTcdsRepOptCpTillage = nullptr;
    TClientDataSet* m_RTcdsRepOptCpRowWidth = nullptr;
    TClientDataSet* m_RTcdsRepOptCpGMOtech = nullptr;
    TClientDataSet* m_RTcdsRepOptCpOrgTran = nullptr;
    TClientDataSet* m_RTcdsRepOptCpManure = nullptr;
    TClientDataSet* m_RTcdsRepOptCpCoverCrop = nullptr;
    TClientDataSet* m_RTcdsRepOptCpGrownAfterCC = nullptr;
    TClientDataSet* m_RTcdsRepOptLvEntSize = nullptr;
    TClientDataSet* m_RTcdsRepOptLvGender = nullptr;
    TClientDataSet* m_RTcdsRepOptLvShared = nullptr;
    TClientDataSet* m_RTcdsRepOptFmNetRet = nullptr;
    TClientDataSet* m_RTcdsRepOptCNI_NetRet = nullptr;
    TClientDataSet* m_RTcdsRepOptCpNetRet = nullptr;
    TClientDataSet* m_RTcdsRepOptLvNetRet = nullptr;
    TClientDataSet* m_RTcdsRepOptMcNetRet = nullptr;
    TClientDataSet* m_RTcdsRepOptVaNetRet = nullptr;
    TClientDataSet* m_RTcdsRepOptFmSpSorts = nullptr;
    TClientDataSet* m_RTcdsRepOptCpSpSorts = nullptr;
    TClientDataSet* m_RTcdsRepOptLvSpSorts = nullptr;
    TClientDataSet* m_RTcdsRepOptFmCols = nullptr;
    TClientDataSet* m_RTcdsRepOptCpCols = nullptr;
    TClientDataSet* m_RTcdsRepOptLvCols = nullptr;
    TClientDataSet* m_RTcdsRepOptStressRepCol = nullptr;
    TClientDataSet* m_RTcdsRepOptLvRepUnit = nullptr;
};
