/*
 * Exercises a connection against a small database file that the fixture builds afresh for each
 * test, and the SQL functions against a database in memory. Each test opens its own connection,
 * runs statements through ExecSQL or SqlStatement, and reads results back as text with scalarText.
 * Failures are checked by catching ESqlError and comparing its message. Later checks in a test
 * build on the rows earlier statements left, so the order of the statements matters.
 */
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_transaction.h"

namespace {

// Reads the first column of the first row. The two markers keep a missing row and a null apart
// from an empty text, which is itself an expected result of Nz(NULL).
QString scalarText(TSqlConnection& db, const QString& sql)
{
    SqlStatement st(db, sql);
    if (!st.step())
        return QStringLiteral("<no row>");
    return st.columnIsNull(0) ? QStringLiteral("<null>") : st.columnText(0);
}

class SqlConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("test.db"));
        TSqlConnection db;
        db.Open(m_file, TSqlConnection::omCreate);
        // The key ignores letter case, so 'B' finds the row 'b' and 'A' updates the row 'a' in the
        // tests below.
        db.ExecSQL(QStringLiteral("CREATE TABLE T (K TEXT COLLATE NOCASE PRIMARY KEY, V INTEGER)"));
        db.ExecSQL(QStringLiteral("INSERT INTO T VALUES ('a', 1), ('b', 2)"));
    }

    QTemporaryDir m_dir;
    QString m_file;
};

} // namespace

TEST_F(SqlConnectionTest, MissingFileIsReportedAndNotCreated)
{
    TSqlConnection db;
    const QString missing = m_dir.filePath(QStringLiteral("missing.db"));
    // The same connection object is used for both modes, so a failed Open must also leave it fit
    // for another try.
    for (auto mode : {TSqlConnection::omReadWrite, TSqlConnection::omReadOnly}) {
        try {
            db.Open(missing, mode);
            FAIL() << "opened a missing file";
        } catch (const ESqlError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Could not find file '%1'.").arg(missing));
        }
        EXPECT_FALSE(db.Connected());
        EXPECT_TRUE(db.FileName().isEmpty());
        EXPECT_FALSE(QFile::exists(missing));
    }
}

TEST_F(SqlConnectionTest, ReadOnlyConnectionRefusesWrites)
{
    TSqlConnection db;
    db.Open(m_file, TSqlConnection::omReadOnly);
    EXPECT_TRUE(db.ReadOnly());
    EXPECT_EQ(scalarText(db, QStringLiteral("SELECT V FROM T WHERE K = 'B'")), QStringLiteral("2"));
    try {
        db.ExecSQL(QStringLiteral("UPDATE T SET V = 5"));
        FAIL() << "a read-only connection wrote";
    } catch (const ESqlError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("readonly"))) << e.Message().toStdString();
        // The low byte holds the primary result code; an extended code adds detail above it. For
        // example 1032 & 0xff is 8, which is SQLITE_READONLY.
        EXPECT_EQ(e.ErrorCode() & 0xff, SQLITE_READONLY);
    }
    // The Qt Sql side of the same connection works on the same file.
    QSqlQuery q(db.Database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM T")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

// Named values are matched without regard to letter case, so the map key "k" fills :K. The
// injected text ends up as a third row, and the table is still there to be counted.
TEST_F(SqlConnectionTest, StatementsBindValuesAndReportFailures)
{
    TSqlConnection db;
    db.Open(m_file);
    // A key holding a quote is a value, never SQL.
    EXPECT_EQ(db.ExecSQL(QStringLiteral("INSERT INTO T VALUES (:K, :V)"),
                         QVariantMap{{QStringLiteral("k"), QStringLiteral("x'); DROP TABLE T; --")},
                                     {QStringLiteral("V"), 7}}),
              1);
    // List values go to the markers by position: 8 to V, then "A" to K.
    EXPECT_EQ(db.ExecSQL(QStringLiteral("UPDATE T SET V = ? WHERE K = ?"), QVariantList{8, QStringLiteral("A")}), 1);
    EXPECT_EQ(scalarText(db, QStringLiteral("SELECT count(*) FROM T")), QStringLiteral("3"));
    EXPECT_EQ(scalarText(db, QStringLiteral("SELECT V FROM T WHERE K = 'a'")), QStringLiteral("8"));

    // Each statement must fail without changing a row. The last one holds two statements and is
    // refused as a whole, so neither its UPDATE nor its DELETE may run; the count after the loop
    // would show the DELETE.
    const struct
    {
        const char* sql;
        const char* messagePart;
    } failures[] = {
        {"SELECT * FROM Nowhere", "no such table"},
        {"SELEKT 1", "syntax error"},
        {"INSERT INTO T VALUES ('a', 1)", "UNIQUE"},
        {"UPDATE T SET V = 1; DELETE FROM T", "Characters found after end of SQL statement."},
    };
    for (const auto& f : failures) {
        try {
            db.ExecSQL(QString::fromLatin1(f.sql));
            // Unlike FAIL, this records the failure and lets the remaining statements be tried.
            ADD_FAILURE() << f.sql << " did not fail";
        } catch (const ESqlError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(f.messagePart)))
                << f.sql << ": " << e.Message().toStdString();
        }
    }
    EXPECT_EQ(scalarText(db, QStringLiteral("SELECT count(*) FROM T")), QStringLiteral("3"));
}

TEST_F(SqlConnectionTest, TransactionsRollBackAndNestAsSavepoints)
{
    TSqlConnection db;
    db.Open(m_file);
    {
        SqlTransaction outer(db);
        EXPECT_FALSE(outer.IsSavepoint());
        db.ExecSQL(QStringLiteral("UPDATE T SET V = 10 WHERE K = 'a'"));
        {
            // A transaction is already open here, so this one becomes a savepoint, and leaving the
            // block without Commit undoes only what came after it.
            SqlTransaction inner(db);
            EXPECT_TRUE(inner.IsSavepoint());
            db.ExecSQL(QStringLiteral("UPDATE T SET V = 20 WHERE K = 'b'"));
        } // rolled back: only the inner change goes
        // Read while the outer transaction is still open: b is back at 2, and the change to a is
        // kept by the Commit that follows.
        EXPECT_EQ(scalarText(db, QStringLiteral("SELECT V FROM T WHERE K = 'b'")), QStringLiteral("2"));
        outer.Commit();
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(scalarText(db, QStringLiteral("SELECT V FROM T WHERE K = 'a'")), QStringLiteral("10"));
    {
        // No Commit, so the destructor rolls the plain transaction back and both rows return.
        SqlTransaction tx(db);
        db.ExecSQL(QStringLiteral("DELETE FROM T"));
    }
    EXPECT_EQ(scalarText(db, QStringLiteral("SELECT count(*) FROM T")), QStringLiteral("2"));
}

TEST(JetFunctionsTest, EachFunctionFollowsTheOldEngine)
{
    TSqlConnection db;
    db.Open(QStringLiteral(":memory:"));
    // Int rounds down and not towards zero, so -8.4 gives -9. IIf takes a nonzero number, -1
    // included, as true and null as false. Nz without a second argument turns null into an empty
    // text.
    const struct
    {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"Int(8.4)", "8"},
        {"Int(-8.4)", "-9"},
        {"Int(-8)", "-8"},
        {"int((7.0 / 2) * 1000)", "3500"},
        {"Int('2.5')", "2"},
        {"Int(NULL)", "<null>"},
        {"IIf(1 > 0, 'yes', 'no')", "yes"},
        {"IIf(0, 'yes', 'no')", "no"},
        {"IIf(NULL, 'yes', 'no')", "no"},
        {"IIf(-1, 'yes', 'no')", "yes"},
        {"Nz(NULL, 5)", "5"},
        {"Nz(3, 5)", "3"},
        {"Nz(NULL)", ""},
        {"typeof(Int(2.5))", "integer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalarText(db, QStringLiteral("SELECT ") + QString::fromLatin1(c.expression)),
                  QString::fromLatin1(c.expected))
            << c.expression;
    // Text that is no number raises an error in both functions, whereas the numeric text '2.5'
    // above is converted and gives 2.
    for (const char* bad : {"SELECT Int('abc')", "SELECT IIf('abc', 1, 2)"}) {
        try {
            scalarText(db, QString::fromLatin1(bad));
            ADD_FAILURE() << bad << " did not fail";
        } catch (const ESqlError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Data type mismatch in criteria expression.")) << bad;
        }
    }
}
