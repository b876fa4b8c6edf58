/*
 * Adapts one local database file to the abstract interface the main window holds. Most calls pass
 * straight to the file object; loading the report options and building data from scratch go
 * through the client that the file object supplies, and answer false when it supplies none. The
 * file object works on program state through the adapter stored beside it. The state object is
 * kept by reference, so it must outlive the database object.
 */
#include "shell/local_ranking_database.h"

#include "core/vm_vars.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/database/vm_vars_ranking_db_state.h"

namespace {

class LocalRankingDatabase : public RankingDatabase
{
public:
    LocalRankingDatabase(TVM_Vars& vars, MessageSink& messages)
        : m_state(vars, messages),
          m_file(m_state, &vars.MasterListsDB(), &vars.MasterSetupDB(), &vars.VmCentralOptsDB(), vars.ThisIsVelmor()),
          m_vars(vars)
    {
        // Installed in the constructor, so the builder is in place before a caller can open a
        // file.
        m_file.SetRunTimeDatasetBuilder(std::make_unique<ReportOptionDatasetBuilder>());
    }

    // The last argument of the interface has no name here and no effect on a local file.
    bool OpenLocalFile(const QString& FileName, const QString& DBProviderName, bool DoCheckFileVersion, bool) override
    {
        return m_file.OpenLocalFile(FileName, DBProviderName, DoCheckFileVersion);
    }
    void CloseLocalFile() override { m_file.CloseLocalFile(); }
    bool IsFileOpen() const override { return m_file.IsFileOpen(); }
    QString FileName() const override { return m_file.FileName(); }
    QString ShortFileName() const override { return m_file.ShortFileName(); }
    QString LastOpenError() const override { return m_file.LastOpenError(); }
    bool LastOpenErrorShown() const override { return m_file.LastOpenErrorShown(); }

    bool LoadRepControlOpts() override
    {
        // The client is asked for again on each call and not kept, so no stale pointer remains
        // once the file object changes it.
        TdmVelmorDbClient* client = m_file.VelmorFileTables();
        if (!client)
            return false;
        client->SavedOptions().LoadRepControlOpts();
        return true;
    }
    void ScanDatabaseForStuff() override { m_file.ScanDatabaseForStuff(); }
    void EmptyDatabaseStuff() override { m_file.EmptyDatabaseStuff(); }

    bool SetupDataFromScratch() override
    {
        TdmVelmorDbClient* client = m_file.VelmorFileTables();
        // Stricter than LoadRepControlOpts: a client alone is not enough, the file must be open as
        // well.
        if (!client || !m_file.IsFileOpen())
            return false;
        return client->SetupDataFromScratch(&m_vars.MasterListsDB());
    }

    bool MyInternal_ThisIsVelmor() const override { return m_file.MyInternal_ThisIsVelmor(); }
    void SetMyInternal_ThisIsVelmor(bool Value) override { m_file.SetMyInternal_ThisIsVelmor(Value); }
    // The pointer refers to a member, so it is valid only while this object lives, and callers
    // must not delete it.
    TVmLocalDatabaseFile* LocalFile() override { return &m_file; }

private:
    // Declared before m_file because members are built in this order and m_file is constructed
    // from m_state; on destruction m_file goes first.
    VmVarsRankingDbState m_state;
    TVmLocalDatabaseFile m_file;
    TVM_Vars& m_vars;
};

} // namespace

std::unique_ptr<RankingDatabase> CreateLocalRankingDatabase(TVM_Vars& vars, MessageSink& messages)
{
    return std::make_unique<LocalRankingDatabase>(vars, messages);
}
