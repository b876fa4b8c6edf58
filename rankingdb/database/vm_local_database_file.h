// The open ranking database as the main window, the farm tools and the
// report modules see it.  It owns the database-file module (the connection
// and its version check), the server list over that connection, the ranking
// client TdmVelmorDbClient bound to the server module registered under
// "IdmVelmorDbServer", the farm-file list of the last scan, the step log of
// the last farm import and the state of the report being built.  One object
// lives as long as its owner and opens and closes files on the same
// connection.
//
//     RegisterRankingDbServerModules(ServerModuleRegistry::Global());   // once, at start-up
//     TVmLocalDatabaseFile db(state, &masterLists, &setup, &centralOpts, true);
//     if (!db.OpenLocalFile(path, JetOleDbProvider, true))
//         ... db.LastOpenError(), unless LastOpenErrorShown() ...
//     db.ScanDatabaseForStuff();
//     ... db.VelmorFileTables()->... ...
//     db.EmptyDatabaseStuff();
//     db.CloseLocalFile();
//
// In the web edition the object exists as well but opens no file; its client
// reaches the data through the remote file service.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class FarmImportRun;
class MasterListsUpdateSource;
class RankingDbProgramState;
class RunTimeOptionDatasetBuilder;
class ServerModuleRegistry;
class TClientDataSet;
class TDmDatabaseFileSql;
class TdmLdCustomServer;
class TdmLdSetFileClient;
class TdmVelmorDbClient;
class TdmVmCentralOptsClient;
class TdmVmMstFileClient;
class TLdServerDMList;
class TRankRepOpts;

class TVmLocalDatabaseFile
{
public:
    // The reference clients are not owned and may be nullptr where a caller
    // needs none (the version check needs the master lists).  Raises when
    // the registry has no module for "IdmVelmorDbServer".
    TVmLocalDatabaseFile(const RankingDbProgramState& state, TdmVmMstFileClient* MasterLists,
                         TdmLdSetFileClient* MasterSetup, TdmVmCentralOptsClient* VmCentralOpts, bool bThisIsVelmor);
    TVmLocalDatabaseFile(const RankingDbProgramState& state, TdmVmMstFileClient* MasterLists,
                         TdmLdSetFileClient* MasterSetup, TdmVmCentralOptsClient* VmCentralOpts, bool bThisIsVelmor,
                         const ServerModuleRegistry& registry);
    ~TVmLocalDatabaseFile();
    TVmLocalDatabaseFile(const TVmLocalDatabaseFile&) = delete;
    TVmLocalDatabaseFile& operator=(const TVmLocalDatabaseFile&) = delete;

    // Opens the file (closing the one open before), with the version check
    // of the master lists when asked, and reads its crop prices.  False when
    // the file did not open; LastOpenError says why and LastOpenErrorShown
    // whether a warning box has already said so.
    bool OpenLocalFile(const QString& sFileName, const QString& DBProviderName, bool DoCheckFileVersion);
    void CloseLocalFile();
    const QString& LastOpenError() const { return FLastOpenError; }
    bool LastOpenErrorShown() const { return FLastOpenErrorShown; }

    // Web edition: 1 when the database holds any kind of data, else 0.
    // Otherwise the number of loaded files.
    int GetFarmCount();
    // A new server module of that interface over the database connection.
    std::shared_ptr<TdmLdCustomServer> GetLocalServerDataModule(const QString& sServerIID);

    // Builds the run-time report-option datasets of the client with the
    // installed builder and marks them built; does nothing while no
    // builder is installed.
    void ScanDatabaseForStuff();
    // Empties the run-time datasets that hold rows of the database and
    // marks them unbuilt.
    void EmptyDatabaseStuff();
    void SetRunTimeDatasetBuilder(std::unique_ptr<RunTimeOptionDatasetBuilder> builder);

    // ---- report item lists and livestock size groups
    // (vm_local_database_file_report_items.cpp)
    // Rebuild the grid report's variable list: the master lists' grid
    // variables of the report kind, the database's item rows in place of the
    // rows that stand for them, with repairs totals after expense items.
    void LoadFarmRankReportItems(TRankRepOpts& RankRepOptions);
    void LoadCropRankReportItems(TRankRepOpts& RankRepOptions);
    void LoadLvstRankReportItems(TRankRepOpts& RankRepOptions);
    void LoadMktChRankReportItems(TRankRepOpts& RankRepOptions);
    void LoadVaddRankReportItems(TRankRepOpts& RankRepOptions);
    // The crops sold and the feeds fed in RankRepOptions.iYear, all
    // user-added codes as one item; a failing query raises.
    void LoadCpPriceRankReportItems(TRankRepOpts& RankRepOptions);
    void LoadFdPriceRankReportItems(TRankRepOpts& RankRepOptions);
    // Relabels the livestock size groups, reporting units and gender rows
    // for one livestock enterprise (0: none).
    void ResetVmMbLvstSummRepCdsDependants(int iHistCode);

    // ---- farm import (farm_import.cpp) and deletion marks (deletion_marks.cpp)
    // Loads the farm-years of the farm data file sDirectory + sFileName
    // within FromYear..ToYear (0: no bound) in one transaction (a savepoint
    // of the run's while a FarmImportRun is under way), writing the step log
    // slAddFarmActivityLog; iLoadResult enters as 1 and leaves as the load
    // result.  Raises Exception when no database is open.
    void AddFarmToDatabase(const QString& sDirectory, const QString& sFileName, const QDateTime& dtFileDateMod,
                           const QString& sFileId, int iFbmFarmId, int FromYear, int ToYear, int& iLoadResult);
    // The run of farm imports under way; nullptr when files load one by one.
    FarmImportRun* ImportRun() const { return FImportRun; }
    // Sets (bDeleteIt) or clears the deletion mark of a farm-year (kind 1),
    // a crop (2, with its cover-crop combination), livestock (3) or
    // value-added enterprise (4); failures are shown and the rest goes on.
    void DeleteFarmOrEnt(const QString& sTheDataGuid, int iTypeOfData, bool bDeleteIt);
    // Whether the crop enterprise takes part in a cover-crop combination,
    // saying so in a message box when asked.
    bool CropToDeleteIsLinkedCoverCp(const QString& sTheDataGuid, bool bShowMessage);
    // The combined enterprise of the crop's cover-crop combination; empty
    // when there is none.
    QString GetTheCombinedCoverCropEntGuid(const QString& sTheDataGuid);

    // Kept for callers that trace SQL; tracing is not done.
    void SQLMonitorStart(const QString& sFileName);
    void SQLMonitorStop(bool ClearTraceList);

    // ---- properties
    const QString& FileName() const { return FsTheFileName; }
    const QString& ShortFileName() const { return FsShortFileName; }
    bool IsFileOpen() const;
    TDmDatabaseFileSql& DatabaseConnection() { return *FDatabaseConnection; }
    TdmVmMstFileClient* MasterFileTables() const { return FMasterDBClient; }
    TdmLdSetFileClient* MasterSetupTables() const { return FMasterSetupDBClient; }
    TdmVmCentralOptsClient* VmCentralOptsTables() const { return FVmCentralOptsDBClient; }
    // nullptr when the registry gave no server module.
    TdmVelmorDbClient* VelmorFileTables() const { return FVelmorDbClient.get(); }
    bool OpeningFile() const { return bOpeningFile; }

    bool NamesProtected() const { return FbNamesProtected; }
    void SetNamesProtected(bool v) { FbNamesProtected = v; }
    bool UserPasswordOK() const { return FbUserPasswordOK; }
    void SetUserPasswordOK(bool v) { FbUserPasswordOK = v; }
    const QString& NamesPassword() const { return FsNamesPassword; }
    void SetNamesPassword(const QString& v) { FsNamesPassword = v; }
    int FilesAvailable() const { return FiLdFilesAvailable; }
    void SetFilesAvailable(int v) { FiLdFilesAvailable = v; }
    int FilesOutOfDate() const { return FiLdFilesOutOfDate; }
    void SetFilesOutOfDate(int v) { FiLdFilesOutOfDate = v; }
    int FilesNotLoaded() const { return FiLdFilesNotLoaded; }
    void SetFilesNotLoaded(int v) { FiLdFilesNotLoaded = v; }
    int FilesGoodToGo() const { return FiLdFilesGoodToGo; }
    void SetFilesGoodToGo(int v) { FiLdFilesGoodToGo = v; }
    const QString& LdDataFileDbProvider() const { return FsLdDataFileDbProvider; }
    void SetLdDataFileDbProvider(const QString& v) { FsLdDataFileDbProvider = v; }
    int CurrentRepType() const { return FiCurrentRepType; }
    void SetCurrentRepType(int v) { FiCurrentRepType = v; }
    int CurrentRepCode() const { return FiCurrentRepCode; }
    void SetCurrentRepCode(int v) { FiCurrentRepCode = v; }
    int CurrentNetVar() const { return FiCurrentNetVar; }
    void SetCurrentNetVar(int v) { FiCurrentNetVar = v; }
    const QString& CurrentRepName() const { return FsCurrentRepName; }
    void SetCurrentRepName(const QString& v) { FsCurrentRepName = v; }
    const QString& CurrentRepSort() const { return FsCurrentRepSort; }
    void SetCurrentRepSort(const QString& v) { FsCurrentRepSort = v; }
    const QString& CurrentGridDesc() const { return FsCurrentGridDesc; }
    void SetCurrentGridDesc(const QString& v) { FsCurrentGridDesc = v; }
    bool CreatingMultiReps() const { return FbCreatingMultiReps; }
    void SetCreatingMultiReps(bool v) { FbCreatingMultiReps = v; }
    bool MyInternal_ThisIsVelmor() const { return FbMyInternal_ThisIsVelmor; }
    void SetMyInternal_ThisIsVelmor(bool v) { FbMyInternal_ThisIsVelmor = v; }

    // ---- public fields
    // The farm-file list of the last scan, edited in place (no change log).
    std::unique_ptr<TClientDataSet> cdsLdFileInfo;
    QDateTime LastModifiedDateTime;
    // The Marbel reports of the current run; not owned.
    QStringList* slMarbelReportList = nullptr;
    QString Mb_QueryDesc;
    QString Mb_HtmlServer;
    std::unique_ptr<QStringList> Mb_slOptsPage;
    // The step log of the last farm import.
    QStringList slAddFarmActivityLog;

private:
    friend class FarmImportRun;
    void CreateLdFileInfoCDS();

    const RankingDbProgramState& FState;
    std::unique_ptr<TDmDatabaseFileSql> FDatabaseConnection;
    std::unique_ptr<TLdServerDMList> FServerDMList;
    TdmVmMstFileClient* FMasterDBClient = nullptr;
    TdmLdSetFileClient* FMasterSetupDBClient = nullptr;
    TdmVmCentralOptsClient* FVmCentralOptsDBClient = nullptr;
    std::unique_ptr<MasterListsUpdateSource> FUpdateSource;
    std::unique_ptr<TdmVelmorDbClient> FVelmorDbClient;
    std::unique_ptr<RunTimeOptionDatasetBuilder> FRunTimeBuilder;
    QString FsTheFileName;
    QString FsShortFileName;
    bool FbNamesProtected = false;
    bool FbUserPasswordOK = false;
    QString FsNamesPassword;
    int FiLdFilesAvailable = 0;
    int FiLdFilesOutOfDate = 0;
    int FiLdFilesNotLoaded = 0;
    int FiLdFilesGoodToGo = 0;
    int FiCurrentRepType = 0;
    int FiCurrentRepCode = 0;
    int FiCurrentNetVar = 0;
    QString FsCurrentRepName;
    QString FsCurrentRepSort;
    QString FsCurrentGridDesc;
    QString FsLdDataFileDbProvider;
    bool FbCreatingMultiReps = false;
    bool FbMyInternal_ThisIsVelmor = false;
    bool bOpeningFile = false;
    QString FLastOpenError;
    bool FLastOpenErrorShown = false;
    FarmImportRun* FImportRun = nullptr;
};
