/*
 * Creates the datasets of the ranking database client and uses them to load, save, delete, list
 * and search files and to write the database version. createDataSets has to run first in the
 * constructor, as later steps use the pointers it sets. Datasets either go through a provider or
 * live in memory, a split that IsProviderDataSet makes by name. cdsGeneric is shared: the deletes
 * and GetAllFileInfo put their own statements into it, so its rows last only until the next such
 * call.
 */
#include "rankingdb/client/dm_velmor_db_client.h"

#include <QDateTime>

#include "core/crash_reporter_settings.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_text.h"
#include "platform/sql/sql_transaction.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_sql.h"
#include "rankingdb/database/ranking_db_texts.h"

namespace {

// Throws a translated message naming the key when it is not a GUID. The deletes call it before
// they run any SQL.
void checkRecordKey(const QString& key)
{
    if (!IsGuidText(key))
        throw Exception(Format(LdTranslate(kBadRecordKeyText), {key}));
}

} // namespace

// The macros name each dataset after its member. IsProviderDataSet compares those names, so
// renaming an RTcds member or one of the four option members can change how it is classified.
void TdmVelmorDbClient::createDataSets()
{
    const auto provided = [this](TClientDataSet*& slot, const char* name, const char* provider) {
        slot = CreateClientDataSet(QLatin1String(name), QLatin1String(provider));
    };
    // No provider is named here. A new in-memory dataset whose name does not start with RTcds must
    // also be added to the list in IsProviderDataSet, or it would count as a provider dataset.
    const auto inMemory = [this](TClientDataSet*& slot, const char* name) {
        slot = CreateClientDataSet(QLatin1String(name), QString());
    };
#define VM_PROVIDED(name, provider) provided(name, #name, provider)
// In the groups the pointer has the prefix m_ but the dataset name has not:
// m_itemLists.m_RTcdsCrops holds the dataset "RTcdsCrops".
#define VM_PROVIDED_IN(group, name, provider) provided(group.m_##name, #name, provider)
#define VM_IN_MEMORY(name) inMemory(name, #name)
#define VM_IN_MEMORY_IN(group, name) inMemory(group.m_##name, #name)
    VM_PROVIDED(cdsFileInfo, "dspFileInfo");
    VM_PROVIDED(cdsHdbMainData, "dspHdbMainData");
    VM_PROVIDED(cdsVersion, "dspVersion");
    VM_PROVIDED(cdsCp_Price, "dspCp_Price");
    VM_PROVIDED(cdsGeneric, "dspGeneric");
    VM_PROVIDED(cdsGeneric2, "dspGeneric2");
    VM_PROVIDED(cdsGeneric3, "dspGeneric3");
    VM_PROVIDED(cdsGeneric4, "dspGeneric4");
    VM_PROVIDED(cdsGeneric5, "dspGeneric5");
    VM_PROVIDED(cdsGeneric6, "dspGeneric6");
    VM_PROVIDED(cdsFarmSearch, "dspFarmSearch");
    VM_PROVIDED_IN(m_reportValues, RepCdsHdbMainData, "qdspHdbMainData");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_Genin, "qdspFm_Genin");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_BegBs, "qdspFm_BegBs");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_EndBs, "qdspFm_EndBs");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_FmInc, "qdspFm_FmInc");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_FmExp, "qdspFm_FmExp");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_Nf_IE, "qdspFm_Nf_IE");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_HHold, "qdspFm_HHold");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_PrfLq, "qdspFm_PrfLq");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_CapAd, "qdspFm_CapAd");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_Stmts, "qdspFm_Stmts");
    VM_PROVIDED_IN(m_reportValues, RepCdsFm_Guide, "qdspFm_Guide");
    VM_PROVIDED_IN(m_reportValues, RepCdsC_N_I_Info, "qdspC_N_I_Info");
    VM_IN_MEMORY_IN(m_savedOptions, cdsRepControlOpts);
    VM_IN_MEMORY_IN(m_savedOptions, cdsRankRepOpts);
    VM_IN_MEMORY_IN(m_savedOptions, cdsSummRepOpts);
    VM_IN_MEMORY_IN(m_savedOptions, cdsErrorRepOpts);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsVMplusOrgUserList);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptYears);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptStCnty);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptGroups);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptBranchInfo);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptAnalysts);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptBusType);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptDataSources);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCostMktCount);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmType);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmAcres);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmGross);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmAsset);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmDtoA);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmAge);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmYrsFm);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmBusType);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCnI_DtoE);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpTenure);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpPractice);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpEntSize);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpTillage);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpRowWidth);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpGMOtech);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpOrgTran);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpManure);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpCoverCrop);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpGrownAfterCC);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptLvEntSize);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptLvGender);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptLvShared);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmNetRet);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCNI_NetRet);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpNetRet);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptLvNetRet);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptMcNetRet);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptVaNetRet);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmSpSorts);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpSpSorts);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptLvSpSorts);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptFmCols);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptCpCols);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptLvCols);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptStressRepCol);
    VM_IN_MEMORY_IN(m_runTimeOptions, RTcdsRepOptLvRepUnit);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsFarmInc);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsFarmExp);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsCrops);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsPrevCrops);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsCropDirExp);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsCropOvhExp);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsLvstEnt);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsLvstDirExp);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsLvstOvhExp);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsFeeds);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsVaddEnt);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsVaddDirExp);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsVaddOvhExp);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsMktChEnt);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsMktChDirExp);
    VM_IN_MEMORY_IN(m_itemLists, RTcdsMktChOvhExp);
#undef VM_PROVIDED
#undef VM_PROVIDED_IN
#undef VM_IN_MEMORY
#undef VM_IN_MEMORY_IN
}

// The three current option sets exist from the start, made from an empty text, so there is
// something to hand back at the first replacement.
VelmorDbRunTimeOptions::VelmorDbRunTimeOptions(TdmVelmorDbClient& client)
    : m_client(client),
      FCurrSummRepOptions(std::make_unique<TSummRepOpts>(QString())),
      FCurrRankRepOptions(std::make_unique<TRankRepOpts>(QString())),
      FCurrErrorCheckOptions(std::make_unique<TErrorCheckOpts>(QString()))
{ }

VelmorDbRunTimeOptions::~VelmorDbRunTimeOptions() = default;

// Hands the previous options to the caller, who then owns them and can restore them with a second
// call; an ignored result is deleted. Passing nullptr leaves no current options.
std::unique_ptr<TSummRepOpts> VelmorDbRunTimeOptions::ReplaceCurrSummRepOptions(std::unique_ptr<TSummRepOpts> options)
{
    std::swap(options, FCurrSummRepOptions);
    return options;
}

std::unique_ptr<TRankRepOpts> VelmorDbRunTimeOptions::ReplaceCurrRankRepOptions(std::unique_ptr<TRankRepOpts> options)
{
    std::swap(options, FCurrRankRepOptions);
    return options;
}

// m_state has to be set before the body runs, because createDataSets leads to IsProviderDataSet,
// which reads it.
TdmVelmorDbClient::TdmVelmorDbClient(const RankingDbProgramState& state, bool ThisIsVelmor,
                                     std::shared_ptr<TdmLdCustomServer> SoapServer, TLocalConnection* ARemoteServer)
    : TdmLdCustomClient(ARemoteServer, std::move(SoapServer), nullptr, nullptr, 0, QString()), m_state(state)
{
    // Sets cdsGeneric, which the next line needs, and the other generic datasets, which the remote
    // branch below loops over.
    createDataSets();
    FGenericCDS = cdsGeneric;

    FbThisIsVelmor = ThisIsVelmor;
    RtDataSetsPopulated = false;
    FCurrRepDataSource = 0;
    FCnI_MarketOrCost = 0;
    FCreateMultipleReps = false;
    FCreateMultiTenure = false;
    FCreateMultiLvstOut = false;
    FLvstEntSizeTitle = QStringLiteral("Enterprise Size");
    FCurrRepFinishedOk = false;

    m_savedOptions.CreateCdsRepControlOpts();
    m_savedOptions.CreateCdsRankOpts();
    m_savedOptions.CreateCdsSummOpts();
    m_savedOptions.CreateCdsErrorRepOpts();
    // The stress-test columns hold no rows of the database.
    m_runTimeOptions.CreateRTcdsRepOptStressRepColCds();

    if (m_state.UsesRemoteData()) {
        m_runTimeOptions.CreateCdsVMplusOrgUserList();
        // Rows the remote fill appends keep exactly the values it copies.
        for (TClientDataSet* generic : {cdsGeneric, cdsGeneric2, cdsGeneric3, cdsGeneric4, cdsGeneric5, cdsGeneric6})
            DeleteEventHandler(generic, ehtOnNewRecord, makeMethod(this, &TdmLdCustomClient::GenericNewRecord));
    }
}

// This body runs before the option group and the base class are destroyed, so the dataset pointers
// can still be used.
TdmVelmorDbClient::~TdmVelmorDbClient()
{
    for (TClientDataSet* dataSet : {cdsCp_Price, m_savedOptions.cdsRepControlOpts(), m_savedOptions.cdsRankRepOpts(),
                                    m_savedOptions.cdsSummRepOpts(), m_savedOptions.cdsErrorRepOpts()})
        dataSet->Close();
}

// With local data cdsGeneric gives true, while RTcdsCrops and cdsRankRepOpts give false; with
// remote data the answer is false for every dataset.
bool TdmVelmorDbClient::IsProviderDataSet(TClientDataSet* DataSet)
{
    if (m_state.UsesRemoteData())
        return false;
    // Called while the constructor creates the datasets, before the member
    // pointers are set: decide by name.
    const QString name = DataSet->Name();
    if (name.startsWith(QLatin1String("RTcds")))
        return false;
    for (const char* option : {"cdsRepControlOpts", "cdsRankRepOpts", "cdsSummRepOpts", "cdsErrorRepOpts"}) {
        if (name == QLatin1String(option))
            return false;
    }
    return true;
}

// True means that the query opened, even if no file has this id and cdsFileInfo is empty. On a
// failure the text is kept in LoadDataErrMsg.
bool TdmVelmorDbClient::LoadData(const QString& sUniqueID)
{
    try {
        Close();
        // Fetched only while the key parameter is missing, so later loads can reuse the
        // parameters.
        if (!cdsFileInfo->Params().FindParam(GetMainTableKeyFieldName()))
            cdsFileInfo->FetchParams();
        cdsFileInfo->Params().ParamByName(GetMainTableKeyFieldName())->SetAsString(sUniqueID);
        cdsFileInfo->Open();
        return true;
    } catch (const Exception& e) {
        LoadDataErrMsg = e.Message();
        NotifyCurrentException();
        return false;
    }
}

// Sends the changes of cdsFileInfo only. An exception ends in false and its text is not kept,
// unlike in LoadData.
bool TdmVelmorDbClient::SaveData()
{
    try {
        FShowReconcileDialog = false;
        const int errors = cdsFileInfo->ApplyUpdates(0);
        FShowReconcileDialog = true;
        return errors == 0;
    } catch (const Exception&) {
        return false;
    }
}

// Throws rather than returning null, so DeleteTheFile stops before deleting anything when the
// server module is missing, of another kind or without a connection.
TSqlConnection& TdmVelmorDbClient::serverConnection() const
{
    auto* server = dynamic_cast<TdmVelmorDbServer*>(GetLdSOAPServer().get());
    if (!server || !server->SQLConnection())
        throw Exception(QStringLiteral("The ranking database's server module has no connection."));
    return *server->SQLConnection();
}

// The id travels as a GUID parameter, not as part of the SQL text. Afterwards cdsGeneric holds
// another command, which is how GetAllFileInfo notices that its list has been replaced.
void TdmVelmorDbClient::executeOnGeneric(const QString& sql, const QString& paramName, const QString& id)
{
    cdsGeneric->Close();
    cdsGeneric->SetCommandText(sql);
    cdsGeneric->Params().Clear();
    cdsGeneric->Params().CreateParam(ftGuid, paramName)->SetAsString(id);
    cdsGeneric->Execute();
}

// Closes the datasets before anything is checked, so even a refused call leaves them closed. False
// means remote data; a malformed key or a failing statement throws. How many rows were deleted is
// not looked at.
bool TdmVelmorDbClient::DeleteOneItem(const QString& sHdbMainDataId)
{
    Close();
    cdsGeneric->Close();
    if (m_state.UsesRemoteData())
        return false;
    checkRecordKey(sHdbMainDataId);
    executeOnGeneric(kDeleteFarmYearSql, QStringLiteral("HdbMainDataId"), sHdbMainDataId);
    return true;
}

// Reports its outcome as DeleteOneItem does: false for remote data, an exception for a malformed
// key or a failed statement.
bool TdmVelmorDbClient::DeleteTheFile(const QString& sFileId)
{
    Close();
    cdsGeneric->Close();
    if (m_state.UsesRemoteData())
        return false;
    checkRecordKey(sFileId);
    // A file goes whole or not at all: a failure of the second statement
    // must not leave farm-years whose file row is gone.
    SqlTransaction transaction(serverConnection());
    executeOnGeneric(kDeleteFileInfoSql, QStringLiteral("FileId"), sFileId);
    executeOnGeneric(kDeleteFileFarmYearsSql, QStringLiteral("FileId"), sFileId);
    // Reached only when both statements went through; an exception from either one skips it.
    transaction.Commit();
    return true;
}

// Returns the shared cdsGeneric, not a copy: calling DeleteOneItem while looping over these rows
// would close the list under the loop.
TClientDataSet* TdmVelmorDbClient::GetAllFileInfo()
{
    // An open list is reused without asking the database again. Both tests are needed: a delete
    // leaves a different text behind, while a plain Close leaves this text but no rows.
    if (cdsGeneric->CommandText() != kAllFileInfoSql || !cdsGeneric->Active()) {
        cdsGeneric->Close();
        cdsGeneric->Params().Clear();
        cdsGeneric->SetCommandText(kAllFileInfoSql);
        cdsGeneric->Open();
    }
    return cdsGeneric;
}

// The three numbers go into the SQL text as integers, the tenant id as a GUID parameter. False
// also covers a search that failed, so it does not prove that the farm is absent. The search has
// its own dataset, so a list open in cdsGeneric stays open.
bool TdmVelmorDbClient::ThisFileExistsInTheDb(const QString& sTenantId, int iState, int iCounty, int iFbmFarmId)
{
    try {
        cdsFarmSearch->Close();
        cdsFarmSearch->SetCommandText(FarmSearchSql(iState, iCounty, iFbmFarmId));
        cdsFarmSearch->Params().Clear();
        cdsFarmSearch->Params().CreateParam(ftGuid, QStringLiteral("TenantId"))->SetAsString(sTenantId);
        cdsFarmSearch->Open();
        return cdsFarmSearch->RecordCount() > 0;
    } catch (const Exception&) {
        return false;
    }
}

// If the table has a row with version 5, a call with 6 changes that row to 6; an empty table gets
// its first row instead.
bool TdmVelmorDbClient::WriteNewDatabaseVersion(int iVersionVelmor)
{
    try {
        cdsVersion->Close();
        cdsVersion->Open();
        // The template already holds its row: a second one would leave the
        // version the program reads to chance.
        if (cdsVersion->IsEmpty()) {
            cdsVersion->Append();
        } else {
            cdsVersion->First();
            cdsVersion->Edit();
        }
        cdsVersion->FieldByName(QStringLiteral("CurrentVersion"))->SetAsInteger(iVersionVelmor);
        // Set on an edit as well, so it holds the time of the latest call.
        cdsVersion->FieldByName(QStringLiteral("DateCreated"))->SetAsDateTime(QDateTime::currentDateTime());
        // Post ends the edit in the client's dataset only; ApplyUpdates then sends it to the
        // database.
        cdsVersion->Post();
        return cdsVersion->ApplyUpdates(0) == 0;
    } catch (const Exception&) {
        return false;
    }
}
