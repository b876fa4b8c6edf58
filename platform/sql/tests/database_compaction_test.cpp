// Compacting a database in place: a file full of deleted rows shrinks and
// keeps its rows and permissions; every failure (missing, no database,
// damaged, read-only file or folder) is reported with its reason and leaves
// the file byte for byte as it was, with no copy lying about.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "platform/sql/database_compaction.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/aside_file.h"

namespace {

constexpr int kPageSize = 4096;

// Answers an empty array when the file cannot be opened, so a missing file compares equal before
// and after a failed compaction.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens its own read-only connection for each question, so the check itself does not write to the
// file. -1 means the query gave no row, which no count can equal.
qint64 count(const QString& path, const QString& sql)
{
    TSqlConnection db;
    db.Open(path, TSqlConnection::omReadOnly);
    SqlStatement statement(db, sql);
    return statement.step() ? statement.columnInt64(0) : -1;
}

class DatabaseCompactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkpath(folder));
        file = folder + QStringLiteral("/Farms.MDB");
        TSqlConnection db;
        db.Open(file, TSqlConnection::omCreate);
        // The page size has to be set before the first table is created, because it is fixed once
        // the database has content. The damaged case relies on it to find page 2.
        db.ExecSQL(QStringLiteral("PRAGMA page_size = %1").arg(kPageSize));
        db.ExecSQL(QStringLiteral("create table Farms (Id integer primary key, Name text)"));
        db.ExecSQL(QStringLiteral("create index FarmsByName on Farms (Name)"));
        // One transaction for all the inserts; without it each of the 2000 would be committed to
        // disk by itself.
        db.BeginTrans();
        for (int i = 1; i <= 2000; ++i)
            db.ExecSQL(QStringLiteral("insert into Farms (Name) values (?)"), {QString(200, QChar('a' + i % 26))});
        db.CommitTrans();
        // Leaves 100 of the 2000 rows. The engine by default keeps the emptied pages in the file
        // for reuse, so the file stays large until it is compacted.
        db.ExecSQL(QStringLiteral("delete from Farms where Id > 100"));
    }

    // Everything in the folder but the database.
    QStringList leftovers() const
    {
        // Hidden files are listed too, so a copy whose name begins with a dot would also be
        // noticed.
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("Farms.MDB"));
        return names;
    }

    QTemporaryDir dir;
    QString folder;
    QString file;
};

} // namespace

TEST_F(DatabaseCompactionTest, AFileWithDeletedRowsShrinksAndKeepsItsRowsAndPermissions)
{
    const qint64 before = QFileInfo(file).size();
    // Group write is a flag a newly made file often lacks by default, so a replacement that did
    // not take over the permissions would show in the comparison below.
    const QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(file, permissions));

    QString error;
    ASSERT_TRUE(CompactDatabaseFile(file, &error)) << error.toStdString();
    // A twentieth of the rows remains, so a quarter of the old size leaves room for the pages a
    // small database needs anyway.
    EXPECT_LT(QFileInfo(file).size(), before / 4);
    EXPECT_EQ(count(file, QStringLiteral("select count(*) from Farms")), 100);
    EXPECT_EQ(count(file, QStringLiteral("select count(*) from sqlite_master where name = 'FarmsByName'")), 1);
    // The user's own flags repeat the owner's (or say what this user may).
    const QFileDevice::Permissions userFlags = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFile::permissions(file) & ~userFlags, permissions);
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(DatabaseCompactionTest, AFailureLeavesTheFileAsItWasAndSaysWhy)
{
    const struct
    {
        const char* name;
        // Gets the database path and its folder, and brings about the failure just before the
        // compaction. An ASSERT inside one of these lambdas leaves only the lambda; the loop goes
        // on with the case.
        std::function<void(const QString&, const QString&)> spoil;
        const char* reason;
    } cases[] = {
        {"missing", [](const QString& path, const QString&) { QFile::remove(path); }, "does not exist"},
        {"no database",
         [](const QString& path, const QString&) {
             QFile text(path);
             ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The size is a whole number of pages, so what gives the file away is its content,
             // which lacks the engine's header.
             text.write(QByteArray(3 * kPageSize, 'x'));
         },
         "not a database"},
        {"damaged",
         [](const QString& path, const QString&) {
             // The first page of the farm table (page 2) overwritten.
             QFile damaged(path);
             ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
             // Pages count from 1, so page 2 starts at offset 4096. Page 1, with the header and
             // the schema, stays intact and the file still looks like a database.
             damaged.seek(kPageSize);
             damaged.write(QByteArray(kPageSize, '\x55'));
         },
         "malformed"},
        {"read-only file",
         [](const QString& path, const QString&) { QFile::setPermissions(path, QFileDevice::ReadOwner); }, "read-only"},
        {"read-only folder",
         [](const QString&, const QString& folder) {
             // The folder can still be entered and listed, and the database file keeps its own
             // permissions, but no new file can be created beside it.
             QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         "may not be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh database. The old folder must go first, since SetUp
        // creates the table and would fail on a file that already has it.
        QDir(folder).removeRecursively();
        SetUp();
        c.spoil(file, folder);
        // Taken after the spoiling, so the comparison below is with the spoiled file and not with
        // the fresh one.
        const QByteArray before = contents(file);
        QString error;
        EXPECT_FALSE(CompactDatabaseFile(file, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_EQ(contents(file), before);
        // Gives the folder its write permission back after the read-only case; without it neither
        // the next removal nor the temporary directory's own clean-up could delete the files in
        // it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(leftovers(), QStringList());
    }
}

TEST_F(DatabaseCompactionTest, TheCopyOfAKilledCompactionGoesWithTheNextAndARunningOneStays)
{
    // A compaction killed half-way leaves its full-size copy; one running
    // beside (another program's) holds its own.
    const QString killed = folder + QStringLiteral("/TEMPFarms.MDB.k1LLed");
    QFile::copy(file, killed);
    AsideFile running(file);
    ASSERT_TRUE(running.Open());

    QString error;
    ASSERT_TRUE(CompactDatabaseFile(file, &error)) << error.toStdString();
    // Exactly one name may remain, that of the copy still held; the abandoned copy must be gone
    // although both lie in the same folder.
    EXPECT_EQ(leftovers(), QStringList{QFileInfo(running.FileName()).fileName()});
    running.Discard();
    EXPECT_EQ(leftovers(), QStringList());
}
