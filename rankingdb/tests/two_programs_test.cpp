// Two programs in one ranking database at the same time, the second a real
// process of its own (vm_db_peer): a program that merely has the file open
// keeps it in use, and a file claimed for replacing does not open.
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/sql/database_file_lock.h"
#include "platform/sql/sql_statement.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/ranking_db_texts.h"
#include "rankingdb/tests/farm_import_fixture.h"
#include "testing/peer_program.h"

namespace {

class TwoProgramsTest : public ::testing::Test
{
protected:
    void SetUp() override { registerRankingServers(); }

    RankingDbFolder folder;
    TestProgramState state;
};

} // namespace

TEST_F(TwoProgramsTest, AProgramWithTheFileOpenKeepsItInUseUntilItEnds)
{
    const QString path = folder.copyOfTemplate();
    const struct
    {
        const char* name;
        bool kill; // ended without closing the file
    } cases[] = {{"closed", false}, {"killed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            PeerProgram peer({QStringLiteral("hold"), path});
            ASSERT_TRUE(peer.WaitForLine(QStringLiteral("open"))) << peer.Output().toStdString();
            // The other program sits idle: the engine shows no lock of it.
            EXPECT_TRUE(DatabaseFileInUse(path));
            DatabaseFileLock claim;
            EXPECT_FALSE(claim.ClaimExclusive(path));
            // Working in it alongside is no conflict.
            TVmLocalDatabaseFile ours(state, nullptr, nullptr, nullptr, true);
            EXPECT_TRUE(ours.OpenLocalFile(path, JetOleDbProvider, false)) << ours.LastOpenError().toStdString();
            ours.CloseLocalFile();
            EXPECT_TRUE(DatabaseFileInUse(path));
            if (!c.kill) {
                EXPECT_EQ(peer.Finish(), 0);
            }
        } // a peer not finished is killed here
        EXPECT_FALSE(DatabaseFileInUse(path));
        DatabaseFileLock claim;
        EXPECT_TRUE(claim.ClaimExclusive(path));
    }
    EXPECT_FALSE(QFileInfo::exists(DatabaseFileLock::LockFileName(path)));
}

TEST_F(TwoProgramsTest, AFileClaimedForReplacingDoesNotOpenInAnotherProgram)
{
    const QString path = folder.copyOfTemplate();
    DatabaseFileLock claim;
    ASSERT_TRUE(claim.ClaimExclusive(path));
    PeerProgram refused({QStringLiteral("hold"), path});
    EXPECT_EQ(refused.Finish(), 1);
    EXPECT_EQ(refused.Lines(), QStringList({QStringLiteral("refused ") + Format(kLockedFileText, {path})}));

    claim.Release();
    PeerProgram opened({QStringLiteral("hold"), path});
    EXPECT_TRUE(opened.WaitForLine(QStringLiteral("open"))) << opened.Output().toStdString();
    EXPECT_EQ(opened.Finish(), 0);
}
