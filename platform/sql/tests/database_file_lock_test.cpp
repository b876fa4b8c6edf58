// The database lock: holders that share it, a claim that needs the file to
// itself, the lock file that goes with its last holder, and a program that
// does not take the lock but shows in the engine's own.  Two lock objects of
// one program see each other as two programs would (the two-program cases
// are in the ranking database's tests).
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/sql/database_file_lock.h"
#include "platform/sql/sql_connection.h"

namespace {

class DatabaseFileLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("Farms.MDB"));
        TSqlConnection db;
        db.Open(file, TSqlConnection::omCreate);
        db.ExecSQL(QStringLiteral("create table T (V integer)"));
    }

    bool lockFileExists() const { return QFile::exists(DatabaseFileLock::LockFileName(file)); }

    QTemporaryDir dir;
    QString file;
};

} // namespace

TEST_F(DatabaseFileLockTest, SharersCoexistAndKeepAClaimOutUntilTheLastLeaves)
{
    DatabaseFileLock first;
    DatabaseFileLock second;
    ASSERT_TRUE(first.Share(file));
    ASSERT_TRUE(second.Share(file));
    EXPECT_TRUE(first.Held());
    EXPECT_TRUE(lockFileExists());
    EXPECT_TRUE(DatabaseFileInUse(file));

    DatabaseFileLock claim;
    EXPECT_FALSE(claim.ClaimExclusive(file));
    EXPECT_FALSE(claim.Held());

    // The first to leave finds the second still there: the lock file stays.
    first.Release();
    EXPECT_TRUE(lockFileExists());
    EXPECT_TRUE(DatabaseFileInUse(file));
    EXPECT_FALSE(claim.ClaimExclusive(file));

    second.Release();
    EXPECT_FALSE(lockFileExists());
    EXPECT_FALSE(DatabaseFileInUse(file));
    EXPECT_TRUE(claim.ClaimExclusive(file));
    EXPECT_TRUE(claim.Held());
}

TEST_F(DatabaseFileLockTest, AClaimKeepsOpenersAndOtherClaimsOut)
{
    DatabaseFileLock claim;
    ASSERT_TRUE(claim.ClaimExclusive(file));
    EXPECT_TRUE(DatabaseFileInUse(file));

    DatabaseFileLock other;
    EXPECT_FALSE(other.Share(file));
    EXPECT_FALSE(other.ClaimExclusive(file));

    claim.Release();
    EXPECT_FALSE(lockFileExists());
    EXPECT_TRUE(other.Share(file));
}

TEST_F(DatabaseFileLockTest, ALockFileWithoutHolderOrAMissingDatabaseIsNoUse)
{
    // Left behind by a program that was killed: its lock went with it.
    {
        QFile stale(DatabaseFileLock::LockFileName(file));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(DatabaseFileInUse(file));
    DatabaseFileLock claim;
    EXPECT_TRUE(claim.ClaimExclusive(file));
    claim.Release();
    EXPECT_FALSE(lockFileExists());

    const QString missing = dir.filePath(QStringLiteral("New.MDB"));
    EXPECT_FALSE(DatabaseFileInUse(missing));
    EXPECT_TRUE(claim.ClaimExclusive(missing));
    claim.Release();
    EXPECT_FALSE(QFile::exists(DatabaseFileLock::LockFileName(missing)));
}

TEST_F(DatabaseFileLockTest, AConnectionWorkingInTheFileWithoutTheLockIsSeen)
{
    const struct
    {
        const char* name;
        const char* begin;
        bool writes;
        bool inUse;
    } cases[] = {
        {"idle", nullptr, false, false},
        {"reading in a transaction", "begin", false, true},
        {"writing", "begin immediate", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSqlConnection other;
        other.Open(file);
        if (c.begin) {
            other.ExecSQL(QLatin1String(c.begin));
            if (c.writes)
                other.ExecSQL(QStringLiteral("insert into T values (1)"));
            else
                other.ExecSQL(QStringLiteral("select count(*) from T"));
        }
        EXPECT_EQ(DatabaseFileInUse(file), c.inUse);
        DatabaseFileLock claim;
        EXPECT_EQ(claim.ClaimExclusive(file), !c.inUse);
        EXPECT_EQ(claim.Held(), !c.inUse);
        if (c.begin)
            other.ExecSQL(QStringLiteral("rollback"));
    }
}
