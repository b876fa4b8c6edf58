// The reference databases and the generated ranking databases of the report
// benchmarks, opened as the program opens them.  Programs that use it define
// VM_PROGRAM_DIR (the build's program folder with the reference files).
//
//     BenchReferences& refs = benchReferences();            // once, first
//     if (PrepareBenchDatabaseFile(dir.path(), "X_DIR", "Farms5000.MDB", path))
//         WriteGeneratedRankingFarms(path, ...);
//     database = OpenBenchDatabase(state, path);
#pragma once

#include <QFile>
#include <QString>
#include <map>
#include <memory>

#include "core/server_module_registry.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

// The reference databases, loaded once in a home of their own.
struct BenchReferences
{
    BenchReferences() : vars(sink, {}, QStringLiteral(VM_PROGRAM_DIR "/"))
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        if (!vars.Initialize(false, false))
            qFatal("the reference databases did not load");
    }
    TemporaryHome home;
    RecordingMessageSink sink;
    TVM_Vars vars;
};

inline BenchReferences& benchReferences()
{
    static BenchReferences refs;
    return refs;
}

// Sets path to the database file name in the folder the environment
// variable keepEnv names (kept between runs), else in scratch, and copies the
// empty ranking database there unless a kept one exists.  Answers whether
// the copy is new and still needs its farm-years.
inline bool PrepareBenchDatabaseFile(const QString& scratch, const char* keepEnv, const QString& name, QString& path)
{
    const QString keep = qEnvironmentVariable(keepEnv);
    path = (keep.isEmpty() ? scratch : keep) + QLatin1Char('/') + name;
    if (!keep.isEmpty() && QFile::exists(path))
        return false;
    QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// Opens path with the reference databases and its run-time lists built, as
// the program opens a ranking database; ends the benchmark when it cannot.
inline std::unique_ptr<TVmLocalDatabaseFile> OpenBenchDatabase(RankingDbProgramState& state, const QString& path)
{
    BenchReferences& refs = benchReferences();
    auto database = std::make_unique<TVmLocalDatabaseFile>(
        state, &refs.vars.MasterListsDB(), &refs.vars.MasterSetupDB(), &refs.vars.VmCentralOptsDB(), true);
    if (!database->OpenLocalFile(path, JetOleDbProvider, true))
        qFatal("%s", qPrintable(database->LastOpenError()));
    database->SetRunTimeDatasetBuilder(std::make_unique<ReportOptionDatasetBuilder>());
    database->ScanDatabaseForStuff();
    return database;
}

// The benchmark's database of the size, made on first use and kept for the
// rest of the program, so that every benchmark of a size shares one.  The
// reference databases come first, so they outlive the databases that borrow
// them.
template <class Database>
Database& BenchDatabaseOf(int size)
{
    benchReferences();
    static std::map<int, std::unique_ptr<Database>> databases;
    auto& db = databases[size];
    if (!db)
        db = std::make_unique<Database>(size);
    return *db;
}

// Every year selected: the first ("All") row of the year list checked.
inline void CheckAllBenchYears(TdmVelmorDbClient& client)
{
    client.RunTimeOptions().RTcdsRepOptYears()->First();
    client.RunTimeOptions().RTcdsRepOptYears()->Edit();
    client.RunTimeOptions().RTcdsRepOptYears()->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
    client.RunTimeOptions().RTcdsRepOptYears()->Post();
}

// The farm-years of the database that are not deleted, or fallback when
// the count answers no row.
inline int CountBenchFarmYears(TVmLocalDatabaseFile& database, int fallback)
{
    SqlStatement count(database.DatabaseConnection().Connection(),
                       QStringLiteral("select count(*) from HdbMainData where DeleteData = 0"));
    return count.step() ? int(count.columnInt64(0)) : fallback;
}
