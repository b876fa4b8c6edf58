// Report numbers the remote service computes for the web edition: which
// last row of a summary is its average row, the three tries of the summary
// and the one try of the stress test, and a stressed row that cannot be
// read, which leaves the caller's rows as they were.
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/tests/ranking_db_fixture.h"
#include "testing/fake_file_server.h"

namespace {

// The cells are variants, so the same row type serves the integer, text, boolean and float columns
// that the tests build.
struct Row
{
    QVariant first;
    QVariant second;
};

// A dataset of two named columns with these rows.
std::unique_ptr<TClientDataSet> table(const char* first, TFieldType firstType, const char* second,
                                      TFieldType secondType, const QList<Row>& rows)
{
    // Text columns get a width of 40 and other types a size of 0. The field definitions must be in
    // place before CreateDataSet, which builds the columns from them.
    auto data = std::make_unique<TClientDataSet>();
    data->FieldDefs().Add(QLatin1String(first), firstType, firstType == ftString ? 40 : 0);
    data->FieldDefs().Add(QLatin1String(second), secondType, secondType == ftString ? 40 : 0);
    data->CreateDataSet();
    // With change logging off, the appended rows count as plain data, not as pending inserts, so
    // Data() carries no change log along with them.
    data->SetLogChanges(false);
    for (const Row& row : rows) {
        data->Append();
        // Cells are set by position, so a Row's first value goes to the first named column,
        // whatever its name and type are.
        data->Fields()[0]->SetValue(row.first);
        data->Fields()[1]->SetValue(row.second);
        data->Post();
    }
    // The cursor is left on the last row appended. Readers that need the first row have to go
    // there themselves.
    return data;
}

std::unique_ptr<TClientDataSet> reportRows(const QList<Row>& rows)
{
    return table("ColumnCode", ftInteger, "ColumnGuid", ftString, rows);
}

// Reads the first column of each row as a number, in row order. It walks the dataset's own cursor
// and leaves it at the end, so a check of the current position has to come before this call.
QList<int> codes(TDataSet* data)
{
    QList<int> values;
    for (data->First(); !data->Eof(); data->Next())
        values << data->Fields()[0]->AsInteger();
    return values;
}

class RemoteReportDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The edition flag and the key are set before the database object is built, so they are
        // already in the state that its constructor receives.
        registerRankingServers();
        state.webEdition = true;
        state.ticket->SetMarbelKeySecret(QStringLiteral("key-secret"));
        database = std::make_unique<TVmLocalDatabaseFile>(state, nullptr, nullptr, nullptr, true);
        // The client is a borrowed pointer that is taken from the database object. It is not
        // deleted here and must not be used once the database is gone.
        client = database->VelmorFileTables();
    }

    // Asks for a summary with the caller's rows 1 and 2 and a stale average.
    bool summary(int argumentColumnCode, QString* error = nullptr)
    {
        // Both datasets are built anew for each call, so no case sees rows left by the one before.
        // An average that still reads -1 afterwards shows that the call did not touch it.
        reportData = reportRows({{1, QString()}, {2, QString()}});
        average = reportRows({{-1, QStringLiteral("stale")}});
        return client->RemoteReports().GetQvnFarmSummaryReportData(argumentColumnCode, false, sortBy.get(), nullptr,
                                                                   tables.get(), definition.get(), reportData.get(),
                                                                   average.get(), error);
    }

    // Members are destroyed in reverse order, so the database goes before the state it was given a
    // reference to, and the fake server goes last.
    FakeFileServer server;
    TestProgramState state;
    std::unique_ptr<TVmLocalDatabaseFile> database;
    TdmVelmorDbClient* client = nullptr;
    std::unique_ptr<TClientDataSet> sortBy = reportRows({{106, QString()}});
    std::unique_ptr<TClientDataSet> tables = reportRows({{1, QStringLiteral("Fm_Genin")}});
    std::unique_ptr<TClientDataSet> definition = reportRows({{5, QStringLiteral("def")}});
    std::unique_ptr<TClientDataSet> reportData;
    std::unique_ptr<TClientDataSet> average;
};

} // namespace

// Every answer has rows 10, 11 and a candidate last row. The column code in the run-time options
// decides how that row is judged: 104 goes by the row's column code, 60 goes by its GUID. The last
// two cases give the argument the other code to show that it has no say.
TEST_F(RemoteReportDataTest, TheAverageRowIsTheLastRowMarkedAsTheReportsColumnsMarkIt)
{
    const QString allF = kAllFGuidText;
    const struct
    {
        const char* name;
        int reportColumnCode;
        int argumentColumnCode;
        Row last;
        bool averageMoved;
    } cases[] = {
        {"the average's column code", 104, 104, {kAverageRowColumnCode, QString()}, true},
        {"an ordinary last row", 104, 104, {12, QString()}, false},
        {"branch columns: the code alone is no mark", 60, 60, {kAverageRowColumnCode, QStringLiteral("{0A}")}, false},
        {"branch columns: the all-F GUID in any case", 60, 60, {5, allF.toLower()}, true},
        {"the report's code counts, not the argument", 104, 60, {kAverageRowColumnCode, QString()}, true},
        {"the report's branch code counts, not the argument", 60, 104, {kAverageRowColumnCode, QString()}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This is the code that decides. It is set on the client before the call, while the
        // argument's code travels to the service separately.
        client->RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed = c.reportColumnCode;
        auto answer = reportRows({{10, QString()}, {11, QString()}, c.last});
        server.queueStream(QStringLiteral("CalculateQvnFarmSummaryReport"), answer->Data());
        ASSERT_TRUE(summary(c.argumentColumnCode));
        // The argument is sent unchanged even where it differs from the report's own code. In the
        // fifth case the service gets 60, while 104 decides about the average row.
        EXPECT_EQ(server.calls().last().args[1], QString::number(c.argumentColumnCode));
        if (c.averageMoved) {
            // A marked row is taken out of the report and replaces the stale average, so the
            // report keeps 10 and 11 and the average holds one row.
            EXPECT_EQ(codes(reportData.get()), QList<int>({10, 11}));
            EXPECT_EQ(codes(average.get()), QList<int>({c.last.first.toInt()}));
        } else {
            // Without a mark all three rows stay in the report, and the average keeps its stale -1
            // instead of being emptied.
            EXPECT_EQ(codes(reportData.get()), QList<int>({10, 11, c.last.first.toInt()}));
            EXPECT_EQ(codes(average.get()), QList<int>({-1}));
        }
    }
}

TEST_F(RemoteReportDataTest, ASummaryIsTriedThreeTimesAndAFailureLeavesTheDataAsSent)
{
    // Two queued errors and then a good answer: the third try succeeds, and its single row 10
    // replaces the caller's rows 1 and 2.
    auto answer = reportRows({{10, QString()}});
    server.queueError(QStringLiteral("CalculateQvnFarmSummaryReport"), QStringLiteral("busy"));
    server.queueError(QStringLiteral("CalculateQvnFarmSummaryReport"), QStringLiteral("busy"));
    server.queueStream(QStringLiteral("CalculateQvnFarmSummaryReport"), answer->Data());
    ASSERT_TRUE(summary(104));
    EXPECT_EQ(server.callCount(QStringLiteral("CalculateQvnFarmSummaryReport")), 3);
    EXPECT_EQ(codes(reportData.get()), QList<int>({10}));

    // Raised errors are tried again, up to three calls, but an answer that arrives is final: an
    // empty or unreadable one costs a single call. An empty expected error means that the exact
    // text is left open, though some text must come.
    const struct
    {
        const char* name;
        int errors;
        QByteArray stream;
        int calls;
        QString error;
    } failures[] = {
        {"three failures", 3, {}, 3, QStringLiteral("busy")},
        {"an empty answer", 0, QByteArray(), 1, kNoRemoteReportText},
        {"an answer that is no data packet", 0, QByteArray("not a packet"), 1, QString()},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        // The server's count runs on through the whole test and already stands at 3 here, so each
        // case compares the difference.
        const int before = server.callCount(QStringLiteral("CalculateQvnFarmSummaryReport"));
        for (int i = 0; i < f.errors; ++i)
            server.queueError(QStringLiteral("CalculateQvnFarmSummaryReport"), QStringLiteral("busy"));
        if (f.errors == 0)
            server.queueStream(QStringLiteral("CalculateQvnFarmSummaryReport"), f.stream);
        QString error;
        EXPECT_FALSE(summary(104, &error));
        EXPECT_EQ(server.callCount(QStringLiteral("CalculateQvnFarmSummaryReport")) - before, f.calls);
        EXPECT_FALSE(error.isEmpty());
        if (!f.error.isEmpty()) {
            EXPECT_EQ(error, f.error);
        }
        // After a failure both datasets must be as they were sent, rows 1 and 2 and the stale
        // average, not emptied or half filled.
        EXPECT_EQ(codes(reportData.get()), QList<int>({1, 2}));
        EXPECT_EQ(codes(average.get()), QList<int>({-1}));
    }
}

TEST_F(RemoteReportDataTest, StressedRowsFollowTheCallersRowsAndOneBadRowLeavesOnlyThose)
{
    // Each case needs its own farmers, because a successful call appends to the dataset it is
    // given.
    auto farmers = [] { return table("FarmId", ftInteger, "Value", ftFloat, {{1, 10.0}, {2, 20.0}}); };
    auto netList = table("GroupCode", ftInteger, "Checked", ftBoolean, {{3, true}});

    // In the second case the row with 7 can be read and comes before the bad one, yet it must not
    // remain either: the result is 1 and 2, not 1, 2 and 7. An answer without rows counts as a
    // failure too.
    const struct
    {
        const char* name;
        bool raises;
        QList<Row> answer;
        bool useNetList;
        bool ok;
        QList<int> farmIds;
    } cases[] = {
        {"rows appended", false, {{7, 70.5}, {8, 80.0}}, true, true, {1, 2, 7, 8}},
        {"a row that cannot be read", false, {{7, 70.5}, {QStringLiteral("eight"), 80.0}}, false, false, {1, 2}},
        {"no rows", false, {}, false, false, {1, 2}},
        {"the call raises", true, {}, false, false, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = server.callCount(QStringLiteral("CalculateQvnStressReportData"));
        if (c.raises) {
            server.queueError(QStringLiteral("CalculateQvnStressReportData"), QStringLiteral("busy"));
        } else {
            // The answer's FarmId is a text column, although the caller's is an integer. That lets
            // a case send "eight", and it also means that 7 and 8 are converted on the way in.
            auto answer = table("FarmId", ftString, "Value", ftFloat, c.answer);
            server.queueDataSet(QStringLiteral("CalculateQvnStressReportData"), *answer);
        }
        auto data = farmers();
        QString error;
        EXPECT_EQ(client->RemoteReports().GetQvnStressReportData(c.useNetList, true, 2, netList.get(), tables.get(),
                                                                 definition.get(), data.get(), &error),
                  c.ok);
        // Unlike the summary, this call is not repeated: a raised error also leaves the count at
        // one.
        EXPECT_EQ(server.callCount(QStringLiteral("CalculateQvnStressReportData")) - before, 1);
        // The caller's cursor must be back on the first row. This has to be checked before codes()
        // moves it.
        EXPECT_EQ(data->RecNo(), 1);
        EXPECT_EQ(codes(data.get()), c.farmIds);
        EXPECT_EQ(error.isEmpty(), c.ok);
        // The net list goes only when it is used; its stream goes anyway.
        const FakeFileServer::Call& call = server.calls().last();
        // The net list dataset is passed in all cases, so what differs between the calls comes
        // from the flag and not from a null pointer.
        EXPECT_EQ(
            call.args,
            QStringList({QStringLiteral("key-secret"), c.useNetList ? QStringLiteral("True") : QStringLiteral("False"),
                         QStringLiteral("True"), QStringLiteral("2")}));
        EXPECT_EQ(call.firstStream.isEmpty(), !c.useNetList);
    }
}
