/*
 * Opens and closes one ranking file at a time on a connection built once in the constructor, and
 * keeps the ranking client and its run-time datasets in step with that file. OpenLocalFile closes
 * what was open, lets the database-file module open the new file, then reopens the client's price
 * table as the last test of success. ScanDatabaseForStuff fills the client's run-time datasets
 * afterwards and EmptyDatabaseStuff clears them; both return at once when there is no client. The
 * client works through a server module on the same connection, so the destructor takes these
 * objects down in a fixed order.
 */
#include "rankingdb/database/vm_local_database_file.h"

#include <QFileInfo>
#include <QScopeGuard>

#include "core/dm_ld_custom_server.h"
#include "core/ld_server_dm_list.h"
#include "core/orsel_cds_util.h"
#include "core/please_wait_form.h"
#include "core/server_module_registry.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/rt_dataset_fields.h"
#include "rankingdb/client/run_time_option_dataset_builder.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_sql.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/tools/ranking_db_update_source.h"

TVmLocalDatabaseFile::TVmLocalDatabaseFile(const RankingDbProgramState& state, TdmVmMstFileClient* MasterLists,
                                           TdmLdSetFileClient* MasterSetup, TdmVmCentralOptsClient* VmCentralOpts,
                                           bool bThisIsVelmor)
    : TVmLocalDatabaseFile(state, MasterLists, MasterSetup, VmCentralOpts, bThisIsVelmor,
                           ServerModuleRegistry::Global())
{ }

// The connection must exist before the server list, which is built over it, and the list before
// the client, whose server module comes from it. The three reference clients are only borrowed, so
// they must outlive this object.
TVmLocalDatabaseFile::TVmLocalDatabaseFile(const RankingDbProgramState& state, TdmVmMstFileClient* MasterLists,
                                           TdmLdSetFileClient* MasterSetup, TdmVmCentralOptsClient* VmCentralOpts,
                                           bool bThisIsVelmor, const ServerModuleRegistry& registry)
    : FState(state)
{
    bOpeningFile = false;
    FiLdFilesAvailable = FiLdFilesOutOfDate = FiLdFilesNotLoaded = FiLdFilesGoodToGo = 0;
    FDatabaseConnection = std::make_unique<TDmDatabaseFileSql>(state);
    FServerDMList = std::make_unique<TLdServerDMList>(FDatabaseConnection->GetSQLConnection(), registry);
    FMasterDBClient = MasterLists;
    FMasterSetupDBClient = MasterSetup;
    FVmCentralOptsDBClient = VmCentralOpts;
    // Without master lists FUpdateSource stays null, and OpenLocalFile passes that null on to
    // OpenDatabaseFile.
    if (FMasterDBClient)
        FUpdateSource = std::make_unique<MasterListsUpdateSource>(*FMasterDBClient);
    FsLdDataFileDbProvider = state.DBProvider();
    if (std::shared_ptr<TdmLdCustomServer> server =
            FServerDMList->GetServerDataModule(TdmVelmorDbClient::GetServerInterface())) {
        // The raw pointer is taken in its own statement because the order in which arguments are
        // evaluated is not fixed: inside the call below, server could already be moved from and
        // empty.
        TLocalConnection* local = server->GetLocalRemoteServer();
        FVelmorDbClient = std::make_unique<TdmVelmorDbClient>(state, bThisIsVelmor, std::move(server), local);
    }
    CreateLdFileInfoCDS();
    FiCurrentRepType = 0;
    FiCurrentRepCode = 0;
    FbCreatingMultiReps = false;
    // This flag starts from the program state, not from the constructor's bThisIsVelmor, which
    // goes to the client alone; the two can differ.
    FbMyInternal_ThisIsVelmor = state.ThisIsVelmor();
}

TVmLocalDatabaseFile::~TVmLocalDatabaseFile()
{
    // Closing comes first because it still works through FDatabaseConnection, which the last reset
    // destroys.
    CloseLocalFile();
    // The client holds the server module, whose queries are bound to the
    // connection of the database-file module: it goes first.
    FVelmorDbClient.reset();
    FServerDMList.reset();
    FDatabaseConnection.reset();
}

bool TVmLocalDatabaseFile::IsFileOpen() const
{
    return FDatabaseConnection->IsFileOpen();
}

bool TVmLocalDatabaseFile::OpenLocalFile(const QString& sFileName, const QString& DBProviderName,
                                         bool DoCheckFileVersion)
{
    // Both error members are cleared before anything else, so a caller never reads the reason of
    // an earlier attempt after this one.
    FLastOpenError.clear();
    FLastOpenErrorShown = false;
    if (IsFileOpen())
        CloseLocalFile();
    bOpeningFile = true;
    FsTheFileName = sFileName;
    FsShortFileName = QFileInfo(sFileName).fileName();
    // Drops the last four characters, so "Farms2019.mdb" gives "Farms2019". This counts on a dot
    // and a three-letter extension.
    FsShortFileName.chop(4);
    bool result = FDatabaseConnection->OpenDatabaseFile(sFileName, FsShortFileName, DBProviderName, FUpdateSource.get(),
                                                        DoCheckFileVersion);
    bOpeningFile = false;
    if (!result) {
        // The module's reason is copied only when the module itself failed. A failure of the price
        // table below writes its own text and leaves FLastOpenErrorShown false, so the caller
        // knows the message is still to be shown.
        FLastOpenError = FDatabaseConnection->LastOpenError();
        FLastOpenErrorShown = FDatabaseConnection->LastOpenErrorShown();
    }
    if (result && FVelmorDbClient) {
        try {
            // Reopened, so the prices are this file's and not the last one's.
            FVelmorDbClient->cdsCp_Price->Close();
            FVelmorDbClient->cdsCp_Price->Open();
        } catch (const Exception& e) {
            // A file whose prices cannot be read is not left open as if it
            // were usable.
            FLastOpenError = Format(LdTranslate(kPriceTableNotOpenedText), {e.Message()});
            FDatabaseConnection->CloseDatabaseFile();
            result = false;
        }
    }
    // Name protection starts afresh with each call, whether or not the file opened: names
    // unprotected, password accepted, no password text. The client has its own copies of the three
    // values, so they are set there as well.
    FbNamesProtected = false;
    FbUserPasswordOK = true;
    FsNamesPassword.clear();
    if (FVelmorDbClient) {
        FVelmorDbClient->FbInternalNamesProtected = FbNamesProtected;
        FVelmorDbClient->FbInternalUserPasswordOK = FbUserPasswordOK;
        FVelmorDbClient->FsInternalNamesPassword = FsNamesPassword;
    }
    return result;
}

void TVmLocalDatabaseFile::CloseLocalFile()
{
    SQLMonitorStop(true);
    FDatabaseConnection->CloseDatabaseFile();
    FsTheFileName.clear();
    FsShortFileName.clear();
    // The four counters describe farm files found for the database being closed, so they return to
    // zero with it. The rows of cdsLdFileInfo are not touched here.
    FiLdFilesAvailable = FiLdFilesOutOfDate = FiLdFilesNotLoaded = FiLdFilesGoodToGo = 0;
}

int TVmLocalDatabaseFile::GetFarmCount()
{
    // In this mode no count is queried. The client's four flags say whether there is data of some
    // kind, and the result is a yes or no as 1 or 0, also 0 without a client.
    if (FState.StartedFromLdplus()) {
        const TdmVelmorDbClient* client = FVelmorDbClient.get();
        return client &&
                (client->DbHasBsOnly || client->DbHasAnalysis || client->DbHasCashFlows || client->DbHasCommercial)
            ? 1
            : 0;
    }
    // qryGeneric belongs to the connection module and is shared, so it is closed before its text
    // changes and again after use. The count is read by position, so it must stay the first column
    // of kFarmCountSql, and it is copied before Close.
    TSqlQuery& query = FDatabaseConnection->qryGeneric;
    query.Close();
    query.SetSQL(kFarmCountSql);
    query.Open();
    const int count = query.Fields()[0]->AsInteger();
    query.Close();
    return count;
}

std::shared_ptr<TdmLdCustomServer> TVmLocalDatabaseFile::GetLocalServerDataModule(const QString& sServerIID)
{
    return FServerDMList->GetServerDataModule(sServerIID);
}

void TVmLocalDatabaseFile::SQLMonitorStart(const QString&)
{ }

void TVmLocalDatabaseFile::SQLMonitorStop(bool)
{ }

void TVmLocalDatabaseFile::SetRunTimeDatasetBuilder(std::unique_ptr<RunTimeOptionDatasetBuilder> builder)
{
    FRunTimeBuilder = std::move(builder);
}

void TVmLocalDatabaseFile::ScanDatabaseForStuff()
{
    // With no builder or no client the flag RtDataSetsPopulated is left as it was. It is set only
    // after BuildRunTimeDatasets returns, so an exception from the builder does not mark the
    // datasets as built.
    if (!FRunTimeBuilder || !FVelmorDbClient)
        return;
    FRunTimeBuilder->BuildRunTimeDatasets(*this);
    FVelmorDbClient->RtDataSetsPopulated = true;
}

void TVmLocalDatabaseFile::EmptyDatabaseStuff()
{
    if (!FVelmorDbClient)
        return;
    TdmVelmorDbClient& client = *FVelmorDbClient;
    ShowPleaseWait();
    // The guard hides the wait window on every way out, including an exception while a dataset is
    // being emptied.
    const auto hidePleaseWait = qScopeGuard([] { HidePleaseWait(false); });
    // A run-time dataset filled from the open file has to be named here, or its rows survive into
    // the next file. The livestock size group, reporting unit and gender lists are not among them:
    // their rows are relabelled in place by ResetVmMbLvstSummRepCdsDependants and must stay.
    for (TClientDataSet* dataSet :
         {client.RunTimeOptions().RTcdsRepOptStCnty(), client.RunTimeOptions().RTcdsRepOptGroups(),
          client.RunTimeOptions().RTcdsRepOptYears(), client.ItemLists().RTcdsFarmInc(),
          client.ItemLists().RTcdsFarmExp(), client.ItemLists().RTcdsCrops(), client.ItemLists().RTcdsCropDirExp(),
          client.ItemLists().RTcdsCropOvhExp(), client.ItemLists().RTcdsLvstEnt(), client.ItemLists().RTcdsLvstDirExp(),
          client.ItemLists().RTcdsLvstOvhExp(), client.ItemLists().RTcdsFeeds(), client.ItemLists().RTcdsMktChEnt(),
          client.ItemLists().RTcdsMktChDirExp(), client.ItemLists().RTcdsMktChOvhExp(),
          client.ItemLists().RTcdsVaddEnt(), client.ItemLists().RTcdsVaddDirExp(),
          client.ItemLists().RTcdsVaddOvhExp()})
        DeleteAllRecords(dataSet);
    client.RtDataSetsPopulated = false;
}

void TVmLocalDatabaseFile::CreateLdFileInfoCDS()
{
    // The number is the length of a text field and 0 for types of fixed size. FileNameOnly (95)
    // and FileExt (5) together fill the 100 characters of FileName, so a change to one should keep
    // that sum.
    static const std::vector<RtFieldSpec> fields = {
        {"Selected", ftBoolean, 0},    {"FilePath", ftString, 255},        {"FileName", ftString, 100},
        {"FileExt", ftString, 5},      {"FileNameOnly", ftString, 95},     {"FileDateTime", ftDateTime, 0},
        {"FileVersion", ftInteger, 0}, {"FileVersionData", ftInteger, 0},  {"Summary", ftBoolean, 0},
        {"FarmName", ftString, 255},   {"FirstName", ftString, 255},       {"LastName", ftString, 255},
        {"City", ftString, 100},       {"StateDesc", ftString, 50},        {"SorvikYear", ftInteger, 0},
        {"MarbelGroup", ftInteger, 0}, {"TenantId", ftString, 40},         {"OrganizationId", ftString, 40},
        {"FbmFarmID", ftFloat, 0},     {"StateCode", ftInteger, 0},        {"CountyCode", ftInteger, 0},
        {"Business", ftInteger, 0},    {"NumOpers", ftFloat, 0},           {"YrBorn", ftInteger, 0},
        {"YrFarm", ftInteger, 0},      {"FileId", ftString, 40},           {"HdbMainDataId", ftString, 40},
        {"Sorvik_Guid", ftString, 40}, {"BegBs_Guid", ftString, 40},       {"EndBs_Guid", ftString, 40},
        {"HdbDateMod", ftDateTime, 0}, {"AnModified", ftDateTime, 0},      {"AnBDateMod", ftDateTime, 0},
        {"AnEDateMod", ftDateTime, 0}, {"BModified", ftDateTime, 0},       {"EModified", ftDateTime, 0},
        {"Status", ftInteger, 0},      {"StatusDesc", ftString, 255},      {"AlreadyExists", ftBoolean, 0},
        {"LoadResults", ftInteger, 0}, {"LoadResultsDesc", ftString, 255}, {"Start", ftDateTime, 0},
        {"Stop", ftDateTime, 0},
        // Why the file could not be opened or read, as its reader says; the
        // status and load result texts carry it for the user.
        {"StatusReason", ftString, 255},
    };
    cdsLdFileInfo = std::make_unique<TClientDataSet>(QStringLiteral("cdsLdFileInfo"));
    RecreateRtDataSet(cdsLdFileInfo.get(), fields);
}
