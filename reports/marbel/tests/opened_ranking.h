// The test's ranking database opened as the program opens it (the server
// modules registered first), and one database-information segment run into
// the HTML line list of an engine over it.
#pragma once

#include <QStringList>
#include <gtest/gtest.h>

#include "core/server_module_registry.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "testing/recording_message_sink.h"

struct OpenedRanking
{
    // With the master lists the segments look their descriptions up there;
    // without them they print codes.
    explicit OpenedRanking(const QString& path, TdmVmMstFileClient* masterLists = nullptr)
        : state(sink),
          database((RegisterRankingDbServerModules(ServerModuleRegistry::Global()), state), masterLists, nullptr,
                   nullptr, true)
    {
        opened = database.OpenLocalFile(path, JetOleDbProvider, false);
        env.Messages = &sink;
    }
    TdmVelmorDbClient& client() { return *database.VelmorFileTables(); }

    // The segment's lines on the HTML list; *lastError gets its failure.
    template <class Segment>
    QStringList runToHtml(QString* lastError = nullptr)
    {
        TVmCustomReportEngine engine(env, QString());
        engine.ReportDest = rdHtmlList;
        engine.OpenOutput(poPortrait);
        {
            TVmCustomReporter reporter(&database, nullptr, &engine);
            Segment segment(&reporter);
            segment.DoInternalCalculations();
            EXPECT_FALSE(client().FCurrRepFinishedOk);
            segment.Print();
            if (lastError)
                *lastError = segment.LastError();
        }
        EXPECT_FALSE(engine.ThisIsAVelmorMarbelReport);
        EXPECT_TRUE(engine.CloseOutput(false));
        EXPECT_TRUE(client().FCurrRepFinishedOk);
        return engine.ReportContents();
    }

    RecordingMessageSink sink;
    FixedRankingDbProgramState state;
    TVmLocalDatabaseFile database;
    TReportEnvironment env;
    bool opened = false;
};
