// Shared pieces of the ranking-database tests: a program state with the
// flags a case needs, ranking databases made from the template (or stopped
// at an older version) in a temporary folder, a few farm-years of plausible
// rows, and the master lists of the program folder.
#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/server_module_registry.h"
#include "data/ref_db_builder.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "testing/recording_message_sink.h"

struct RecordedMessages
{
    RecordingMessageSink messages;
};

// The desktop edition of Velmor; each case sets the flags it needs.
class TestProgramState : public RecordedMessages, public FixedRankingDbProgramState
{
public:
    TestProgramState() : FixedRankingDbProgramState(messages) { }
};

inline QString programFile(const char* name)
{
    return QStringLiteral(VM_PROGRAM_DIR "/") + QLatin1String(name);
}

inline QString rankingSchemaFolder()
{
    return QStringLiteral(VM_SOURCE_DIR "/data/sql/ranking");
}

// The server modules of the ranking database in the program's table (the
// program registers them at start-up).
inline void registerRankingServers()
{
    RegisterRankingDbServerModules(ServerModuleRegistry::Global());
}

// A folder of ranking databases for one test.
class RankingDbFolder
{
public:
    // A copy of the template under that name.
    QString copyOfTemplate(const QString& name = QStringLiteral("Farms.MDB")) const
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        if (!QFile::copy(programFile("VelmorDB.MST"), path))
            ADD_FAILURE() << "cannot copy the template";
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    // A database built from the base schema and the master lists' scripts
    // up to that version.
    QString atVersion(int version, const QString& name) const
    {
        const QString path = m_dir.filePath(name);
        QString error;
        if (!buildRankingDatabase(path, sqlFilesInFolder(rankingSchemaFolder()), programFile("LdLists.MST"), version,
                                  &error))
            ADD_FAILURE() << error.toStdString();
        return path;
    }

    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The bytes of a file, to tell that it was left unchanged.
inline QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A direct connection to a test database, foreign keys on.
inline std::unique_ptr<TSqlConnection> openDirect(const QString& path)
{
    auto connection = std::make_unique<TSqlConnection>();
    connection->Open(path);
    connection->ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
    return connection;
}

// The first column of the first row (invalid when there is none).
inline QVariant queryValue(TSqlConnection& connection, const QString& sql)
{
    SqlStatement statement(connection, sql);
    return statement.step() ? statement.columnValue(0) : QVariant();
}

inline int queryInt(TSqlConnection& connection, const QString& sql)
{
    return queryValue(connection, sql).toInt();
}

// GUIDs of the test rows: a letter for the kind, a number for the row.
inline QString testGuid(char kind, int n)
{
    return QStringLiteral("{") + QLatin1Char(kind) +
        QStringLiteral("0000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

struct TestFarmYear
{
    QString fileId;
    QString hdbMainDataId;
    int year = 2020;
    int state = 27;
    int county = 53;
    int farmId = 1001;
    QString tenantId = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
    QString marbelIdYear;
};

// A loaded farm-year: its HdbMainData row, a whole-farm row, a crop
// enterprise with one direct expense and a livestock enterprise with one
// feed.  The file's FileInfo row is written by addFile.
inline void addFarmYear(TSqlConnection& db, const TestFarmYear& farmYear, int n)
{
    db.ExecSQL(QStringLiteral("insert into HdbMainData (HdbMainDataId, FileId, TenantId, OrganizationId, BranchId, "
                              "FbmFarmId, MarbelId, MarbelIdYear, AnalysisType, Year, State, County, AnalystName, "
                              "DeleteData) values (?, ?, ?, ?, '{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}', ?, ?, ?, 0, "
                              "?, ?, ?, 'Dana Reyes', 0)"),
               {farmYear.hdbMainDataId, farmYear.fileId, farmYear.tenantId, farmYear.tenantId, farmYear.farmId,
                QStringLiteral("MB%1").arg(farmYear.farmId), farmYear.marbelIdYear, farmYear.year, farmYear.state,
                farmYear.county});
    db.ExecSQL(QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId, TotalCropAcres, SpecialSortList) "
                              "values (?, ?, 640.5, ';')"),
               {testGuid('B', n), farmYear.hdbMainDataId});
    db.ExecSQL(QStringLiteral("insert into CP_GENIN (CP_GENIN_Guid, HdbMainDataId, CropHistoricCode, DeleteEnterprise) "
                              "values (?, ?, 125, 0)"),
               {testGuid('C', n), farmYear.hdbMainDataId});
    db.ExecSQL(QStringLiteral("insert into CP_DIREX (CP_DIREX_Guid, CP_GENIN_Guid, ExpenseHistoricCode, ExpenseValue) "
                              "values (?, ?, 5030, 18250.0)"),
               {testGuid('D', n), testGuid('C', n)});
    db.ExecSQL(QStringLiteral("insert into LV_GENIN (LV_GENIN_Guid, HdbMainDataId, LivestockHistoricCode, Combined) "
                              "values (?, ?, 2420, 0)"),
               {testGuid('E', n), farmYear.hdbMainDataId});
    db.ExecSQL(QStringLiteral("insert into LV_FDEXP (LV_FDEXP_Guid, LV_GENIN_Guid, FeedCode, IsOrganic, FeedValue) "
                              "values (?, ?, 10, 0, 5400.0)"),
               {testGuid('F', n), testGuid('E', n)});
}

inline void addFile(TSqlConnection& db, const QString& fileInfoGuid, const QString& fileId, const QString& fileName)
{
    db.ExecSQL(QStringLiteral("insert into FileInfo (FileInfo_Guid, FileId, FbmFarmId, FileName, LastName) "
                              "values (?, ?, 1001, ?, 'Okafor')"),
               {fileInfoGuid, fileId, fileName});
}

// Rows below HdbMainData, in every farm table the test rows use.
inline int farmRowCount(TSqlConnection& db)
{
    return queryInt(db,
                    QStringLiteral("select (select count(*) from FM_GENIN) + (select count(*) from CP_GENIN) + "
                                   "(select count(*) from CP_DIREX) + (select count(*) from LV_GENIN) + "
                                   "(select count(*) from LV_FDEXP)"));
}

// The master lists of the program folder, opened and loaded.
class ProgramMasterLists
{
public:
    ProgramMasterLists() : server(std::make_shared<TdmLdMSTFileServer>())
    {
        if (!server->OpenConnection(programFile("LdLists.MST"), JetOleDbProvider, true))
            ADD_FAILURE() << server->LastConnectError().toStdString();
        client = std::make_unique<TdmVmMstFileClient>(server->GetLocalRemoteServer(), server);
        if (!client->LoadData(QString()))
            ADD_FAILURE() << client->LoadDataErrMsg.toStdString();
    }

    std::shared_ptr<TdmLdMSTFileServer> server;
    std::unique_ptr<TdmVmMstFileClient> client;
};

// A database made from the template with the rows fill() writes, opened
// through the open database file object without the version check.
class OpenRankingDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerRankingServers();
        path = folder.copyOfTemplate();
        {
            auto db = openDirect(path);
            fill(*db);
        }
        database = std::make_unique<TVmLocalDatabaseFile>(state, nullptr, nullptr, nullptr, true);
        ASSERT_TRUE(database->OpenLocalFile(path, JetOleDbProvider, false)) << database->LastOpenError().toStdString();
        client = database->VelmorFileTables();
        ASSERT_NE(client, nullptr);
    }

    virtual void fill(TSqlConnection& db) = 0;

    RankingDbFolder folder;
    QString path;
    TestProgramState state;
    std::unique_ptr<TVmLocalDatabaseFile> database;
    TdmVelmorDbClient* client = nullptr;
};
