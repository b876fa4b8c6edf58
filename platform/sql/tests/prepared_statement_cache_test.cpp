#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/sql/prepared_statement_cache.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_transaction.h"

namespace {

class PreparedStatementCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("cache.db"));
        db.Open(m_file, TSqlConnection::omCreate);
        db.ExecSQL(QStringLiteral("CREATE TABLE T (K INTEGER PRIMARY KEY, A TEXT)"));
        db.ExecSQL(QStringLiteral("INSERT INTO T VALUES (1, 'one'), (2, 'two')"));
    }

    // The engine's statement a SqlStatement of that text gets.
    sqlite3_stmt* handleFor(const QString& sql)
    {
        SqlStatement statement(db, sql);
        return statement.handle();
    }

    // The column count a reader sees before it steps.
    int columnsBeforeStep(const QString& sql)
    {
        SqlStatement statement(db, sql);
        return statement.columnCount();
    }

    QTemporaryDir m_dir;
    QString m_file;
    TSqlConnection db;
};

} // namespace

TEST_F(PreparedStatementCacheTest, ARepeatedTextIsPreparedOnceInsideATransaction)
{
    const QString sql = QStringLiteral("SELECT A FROM T WHERE K = ?");
    SqlTransaction transaction(db);
    handleFor(sql);
    EXPECT_EQ(db.PreparedStatements()->size(), 0) << "a text is kept from its second use on";
    sqlite3_stmt* second = handleFor(sql);
    ASSERT_EQ(db.PreparedStatements()->size(), 1);
    {
        SqlStatement again(db, sql);
        EXPECT_EQ(again.handle(), second);
        EXPECT_EQ(db.PreparedStatements()->size(), 0) << "taken out while in use";
        // A statement given back carries neither its row nor its values.
        EXPECT_FALSE(again.step()) << "the unbound parameter matches no key";
        again.reset();
        again.bind(0, 2);
        ASSERT_TRUE(again.step());
        EXPECT_EQ(again.columnText(0), QStringLiteral("two"));
    }
    EXPECT_EQ(db.PreparedStatements()->size(), 1);
}

TEST_F(PreparedStatementCacheTest, NothingKeptIsHandedOutOutsideATransaction)
{
    const QString sql = QStringLiteral("SELECT A FROM T");
    handleFor(sql);
    handleFor(sql);
    ASSERT_EQ(db.PreparedStatements()->size(), 1);
    // Without a transaction's lock another program could change the schema
    // unseen: the kept statement stays where it is.
    handleFor(sql);
    EXPECT_EQ(db.PreparedStatements()->size(), 1);
}

TEST_F(PreparedStatementCacheTest, AChangedSchemaDropsEveryKeptStatement)
{
    const QString sql = QStringLiteral("SELECT * FROM T");
    const struct
    {
        const char* name;
        std::function<void(TSqlConnection&)> change;
        int columns;
    } changes[] = {
        {"column added by this connection",
         [](TSqlConnection& c) { c.ExecSQL(QStringLiteral("ALTER TABLE T ADD COLUMN B INTEGER")); }, 3},
        {"column added by another connection",
         [this](TSqlConnection&) {
             TSqlConnection other;
             other.Open(m_file);
             other.ExecSQL(QStringLiteral("ALTER TABLE T ADD COLUMN C INTEGER"));
         },
         4},
        {"table shadowed by a temporary one",
         [](TSqlConnection& c) { c.ExecSQL(QStringLiteral("CREATE TEMP TABLE T (Only INTEGER)")); }, 1},
    };
    for (const auto& c : changes) {
        {
            SqlTransaction transaction(db);
            columnsBeforeStep(sql);
            columnsBeforeStep(sql);
            transaction.Commit();
        }
        c.change(db);
        SqlTransaction transaction(db);
        // The engine learns of another connection's change when it next
        // reads the file; a statement prepared afresh then has the new columns.
        SqlStatement probe(db, QStringLiteral("SELECT count(*) FROM T"));
        probe.step();
        EXPECT_EQ(columnsBeforeStep(sql), c.columns) << c.name;
    }
}
