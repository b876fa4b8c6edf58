// Shared pieces of the tests of the run-time report-option datasets: the
// program's reference databases loaded once per test suite (master lists,
// setup, central options of the program folder), a ranking database of the
// rows a test writes, opened by the open database file object with the
// report-option builder installed, and small readers of dataset columns.
#pragma once

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_central_opts_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

// The reference databases of the program folder, loaded by the program
// state object.
struct ReferenceDatabases
{
    ReferenceDatabases() : vars(sink, {}, QStringLiteral(VM_PROGRAM_DIR "/"))
    {
        if (!vars.Initialize(false, false))
            ADD_FAILURE() << sink.texts().join(QLatin1Char('\n')).toStdString();
    }

    TemporaryHome home;
    RecordingMessageSink sink;
    TVM_Vars vars;
};

class RunTimeDatasetsTestBase : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        references = new ReferenceDatabases;
    }
    static void TearDownTestSuite()
    {
        delete references;
        references = nullptr;
    }

    static TdmVmMstFileClient& lists() { return references->vars.MasterListsDB(); }
    static TdmLdSetFileClient& setup() { return references->vars.MasterSetupDB(); }
    static TdmVmCentralOptsClient& central() { return references->vars.VmCentralOptsDB(); }

    // Opens the fixture's database and builds its run-time datasets.
    TdmVelmorDbClient& open()
    {
        fixture.close();
        database = std::make_unique<TVmLocalDatabaseFile>(state, &lists(), &setup(), &central(), true);
        EXPECT_TRUE(database->OpenLocalFile(fixture.path(), JetOleDbProvider, true))
            << database->LastOpenError().toStdString();
        auto builder = std::make_unique<ReportOptionDatasetBuilder>();
        this->builder = builder.get();
        database->SetRunTimeDatasetBuilder(std::move(builder));
        database->ScanDatabaseForStuff();
        return *database->VelmorFileTables();
    }

    RankingFixture fixture;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    ReportOptionDatasetBuilder* builder = nullptr;

    static inline ReferenceDatabases* references = nullptr;
};

// The values of one field over the visible rows, in order.
inline QStringList columnOf(TDataSet* dataSet, const char* field)
{
    QStringList values;
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        values << dataSet->FieldByName(QLatin1String(field))->AsString();
    return values;
}

inline QList<int> intsOf(TDataSet* dataSet, const char* field)
{
    QList<int> values;
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        values << dataSet->FieldByName(QLatin1String(field))->AsInteger();
    return values;
}

// Moves to the first row whose field has that value; fails the test when none has.
inline bool rowWith(TDataSet* dataSet, const char* field, const QVariant& value)
{
    const bool found = dataSet->Locate(QLatin1String(field), value);
    EXPECT_TRUE(found) << field << " = " << value.toString().toStdString();
    return found;
}

inline QString text(TDataSet* dataSet, const char* field)
{
    return dataSet->FieldByName(QLatin1String(field))->AsString();
}
inline int integer(TDataSet* dataSet, const char* field)
{
    return dataSet->FieldByName(QLatin1String(field))->AsInteger();
}
inline bool flag(TDataSet* dataSet, const char* field)
{
    return dataSet->FieldByName(QLatin1String(field))->AsBoolean();
}
