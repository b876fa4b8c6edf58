// Splitting a batch into statements: where a statement ends and which line
// it is reported on.
#include <gtest/gtest.h>

#include "data/sql_statements.h"

// The batch puts semicolons where they must not split: in a line comment, a block comment, a
// string literal with a doubled quote, and a trigger body. Only the semicolon after END completes
// the trigger, so its two DELETE lines stay inside statement 3.
TEST(SplitSqlStatements, EndsStatementsOnlyAtCompletingSemicolons)
{
    // Each literal piece is one line of the batch, so the expected line numbers can be counted
    // here, from 1 to 10.
    const QString batch = QStringLiteral("-- leading comment; not a statement\n"
                                         "CREATE TABLE t (a TEXT);\n"
                                         "INSERT INTO t VALUES ('x;y'), ('it''s; fine');\n"
                                         "/* block; comment */ INSERT INTO t VALUES ('z');\n"
                                         "CREATE TRIGGER tr AFTER INSERT ON t BEGIN\n"
                                         "    DELETE FROM t WHERE a = 'q';\n"
                                         "    DELETE FROM t WHERE a = 'r';\n"
                                         "END;\n"
                                         "  ;\n"
                                         "UPDATE t SET a = \"a\";");
    const QList<SqlBatchStatement> statements = splitSqlStatements(batch);
    ASSERT_EQ(statements.size(), 5);
    EXPECT_EQ(statements[0].text, QStringLiteral("CREATE TABLE t (a TEXT);"));
    EXPECT_EQ(statements[0].line, 2);
    EXPECT_EQ(statements[1].text, QStringLiteral("INSERT INTO t VALUES ('x;y'), ('it''s; fine');"));
    EXPECT_EQ(statements[1].line, 3);
    EXPECT_EQ(statements[2].text, QStringLiteral("INSERT INTO t VALUES ('z');"));
    // The line is that of the statement's own first word; the block comment before it is cut from
    // the text.
    EXPECT_EQ(statements[2].line, 4);
    EXPECT_TRUE(statements[3].text.startsWith(QStringLiteral("CREATE TRIGGER")));
    EXPECT_TRUE(statements[3].text.endsWith(QStringLiteral("END;")));
    EXPECT_EQ(statements[3].line, 5);
    // Text after the last semicolon is kept, so running it reports the fault.
    EXPECT_EQ(statements[4].text, QStringLiteral("UPDATE t SET a = \"a\";"));
    EXPECT_EQ(statements[4].line, 10);
}

TEST(SplitSqlStatements, KeepsAnUnterminatedTailAndDropsBlankOnes)
{
    EXPECT_TRUE(splitSqlStatements(QStringLiteral("  \n-- only a comment\n/* and another */\n")).isEmpty());

    const QList<SqlBatchStatement> tail = splitSqlStatements(QStringLiteral("SELECT 1;\n\nSELECT 'open"));
    ASSERT_EQ(tail.size(), 2);
    EXPECT_EQ(tail[1].text, QStringLiteral("SELECT 'open"));
    EXPECT_EQ(tail[1].line, 3);
}
