// Building database files from SQL text: failures name their file or update
// script and line and never leave a part-built file; update scripts are
// applied step by step to the target version.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/ref_db_builder.h"
#include "data/tests/test_sqlite.h"

namespace {

// Runs both builders on small SQL texts written to a temporary folder, so that no generated
// database is needed. The fixture supplies a base schema at version 10, a chain of scripts leading
// to 13, and a master-lists file made from whatever scripts a test passes in. That file is itself
// built with buildDatabaseFromSql, so a failure there also shows in the tests of
// buildRankingDatabase. Each test has its own fixture object and with it its own folder.
class RefDbBuilderTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Creates the folder when needed, replaces a file of the same name and returns the full path.
    // The QFile closes on return, so the text is completely written before a builder reads it.
    QString writeSql(const QString& folder, const QString& name, const QString& text) const
    {
        QDir().mkpath(path(folder));
        const QString file = path(folder + QLatin1Char('/') + name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        return file;
    }

    // A master-lists file holding only the update scripts given as
    // (begin, end, order, script) and VersionVelmor.
    QString masterLists(int versionVelmor, const QList<std::tuple<int, int, int, QString>>& scripts)
    {
        // The older row has VersionVelmor 1, so a builder that read the wrong row would aim below
        // the base version 10.
        QString sql =
            QStringLiteral("CREATE TABLE LdMasterLists (Version INTEGER, VersionVelmor INTEGER);\n"
                           "INSERT INTO LdMasterLists VALUES (1, 1), (2, %1);\n"
                           "CREATE TABLE UpdateScripts (ScriptType INTEGER, VersionBegin INTEGER, VersionEnd INTEGER, "
                           "ScriptOrder INTEGER, Script TEXT);\n")
                .arg(versionVelmor);
        // Quotes are doubled because the script sits inside an SQL literal. It is filled in last,
        // so a %1 within it would not be taken for a placeholder.
        for (const auto& [begin, end, order, script] : scripts)
            sql += QStringLiteral("INSERT INTO UpdateScripts VALUES (2, %1, %2, %3, '%4');\n")
                       .arg(begin)
                       .arg(end)
                       .arg(order)
                       .arg(QString(script).replace(QLatin1Char('\''), QStringLiteral("''")));
        // A script of another type in the range must not be run.
        sql += QStringLiteral("INSERT INTO UpdateScripts VALUES (3, 10, 11, 1, 'DROP TABLE Version;');\n");
        // Each call uses the same name, so in a loop over cases the build has to replace the lists
        // of the case before.
        const QString file = path(QStringLiteral("lists.db"));
        QString error;
        EXPECT_TRUE(
            buildDatabaseFromSql(file, {writeSql(QStringLiteral("lists"), QStringLiteral("a.sql"), sql)}, &error))
            << error.toStdString();
        return file;
    }

    // Farm starts with one column; the tests tell by its column count whether the first script
    // ran.
    QStringList baseSchema()
    {
        return {writeSql(QStringLiteral("base"), QStringLiteral("00_version.sql"),
                         QStringLiteral("CREATE TABLE Version (CurrentVersion INTEGER, DateCreated TEXT);\n"
                                        "INSERT INTO Version VALUES (10, '');\n"
                                        "CREATE TABLE Farm (Id INTEGER PRIMARY KEY);\n"))};
    }

    // The steps depend on each other: the third alters the table Crop that the second creates. The
    // first holds two statements, so a script must be run to its end and not just to its first
    // semicolon.
    QList<std::tuple<int, int, int, QString>> chain() const
    {
        return {{10, 11, 1,
                 QStringLiteral("ALTER TABLE Farm ADD COLUMN Acres DOUBLE;\nINSERT INTO Farm (Acres) VALUES (5);")},
                {11, 12, 2, QStringLiteral("CREATE TABLE Crop (Code INTEGER);")},
                {12, 13, 3, QStringLiteral("ALTER TABLE Crop ADD COLUMN Yield DOUBLE;")}};
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(RefDbBuilderTest, BuildsFilesInOrderAndNamesTheFailingFileAndLine)
{
    // No step here creates the folder out, so the build has to do it.
    const QString target = path(QStringLiteral("out/ref.MST"));
    const QString first = writeSql(QStringLiteral("sql"), QStringLiteral("00_tables.sql"),
                                   QStringLiteral("CREATE TABLE T (Id INTEGER, Name TEXT);\n"));
    // The semicolon inside the literal must not end the statement.
    const QString rows = writeSql(QStringLiteral("sql"), QStringLiteral("10_rows.sql"),
                                  QStringLiteral("INSERT INTO T VALUES (1, 'one;');\n"));
    // The number prefixes set the order: the rows can only be inserted once 00_tables.sql has
    // created T.
    EXPECT_EQ(sqlFilesInFolder(path(QStringLiteral("sql"))), QStringList({first, rows}));

    QString error;
    ASSERT_TRUE(buildDatabaseFromSql(target, sqlFilesInFolder(path(QStringLiteral("sql"))), &error))
        << error.toStdString();
    EXPECT_EQ(TestSqlite(target).value(QStringLiteral("select Name from T")).toString(), QStringLiteral("one;"));

    // A failing statement names its file and line; the built file stays as it
    // was, and no temporary file is left beside it.
    writeSql(QStringLiteral("sql"), QStringLiteral("20_bad.sql"),
             QStringLiteral("-- rows\n\nINSERT INTO T VALUES (2, 'two');\nINSERT INTO Missing VALUES (3);\n"));
    EXPECT_FALSE(buildDatabaseFromSql(target, sqlFilesInFolder(path(QStringLiteral("sql"))), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("20_bad.sql:4: no such table: Missing"))) << error.toStdString();
    EXPECT_EQ(TestSqlite(target).value(QStringLiteral("select count(*) from T")).toInt(), 1);
    // Hidden files are listed too, so a leftover shows up whatever its name.
    EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden), QStringList({"ref.MST"}));
}

// The error has to name the line of the insert, so keys must be enforced while the rows go in and
// not only checked at the end.
TEST_F(RefDbBuilderTest, RefusesRowsThatBreakAForeignKey)
{
    const QString sql = writeSql(QStringLiteral("fk"), QStringLiteral("a.sql"),
                                 QStringLiteral("CREATE TABLE P (Id TEXT PRIMARY KEY);\n"
                                                "CREATE TABLE C (P_Id TEXT REFERENCES P (Id));\n"
                                                "INSERT INTO C VALUES ('{nobody}');\n"));
    QString error;
    EXPECT_FALSE(buildDatabaseFromSql(path(QStringLiteral("fk.db")), {sql}, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("a.sql:3: FOREIGN KEY constraint failed"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("fk.db"))));
}

TEST_F(RefDbBuilderTest, AppliesUpdateScriptsUpToTheTarget)
{
    const QString lists = masterLists(13, chain());
    struct Case
    {
        // Passed to the builder; -1 stands for the VersionVelmor of the master lists, here 13.
        int target;
        int version;
        int columnsOfFarm;
        bool hasCrop;
    };
    // At 10 no script runs and Farm keeps its one column; at 11 it has gained Acres but Crop is
    // still absent; from 12 on Crop exists.
    for (const Case& c :
         {Case{-1, 13, 2, true}, Case{10, 10, 1, false}, Case{11, 11, 2, false}, Case{12, 12, 2, true}}) {
        SCOPED_TRACE(c.target);
        const QString target = path(QStringLiteral("rank%1.MDB").arg(c.target));
        QString error;
        ASSERT_TRUE(buildRankingDatabase(target, baseSchema(), lists, c.target, &error)) << error.toStdString();
        TestSqlite db(target);
        EXPECT_EQ(db.value(QStringLiteral("select CurrentVersion from Version")).toInt(), c.version);
        EXPECT_EQ(db.columns(QStringLiteral("Farm")).size(), c.columnsOfFarm);
        EXPECT_EQ(db.tables().contains(QStringLiteral("Crop")), c.hasCrop);
    }
}

// Each case breaks the chain in its own way from base version 10, and the message must say where
// it stopped.
TEST_F(RefDbBuilderTest, ReportsABrokenChainOrAFailingScriptWithoutLeavingAFile)
{
    struct Case
    {
        const char* name;
        QList<std::tuple<int, int, int, QString>> scripts;
        int target;
        const char* message;
    };
    // In "gap" the first script reaches 11 but the second begins at 12. In "order" the scripts
    // would fit if sorted by version, but ScriptOrder decides, so the first one meets version 10
    // and is refused. In "failing" the line is counted within the script. In "below base" the base
    // is already past the target, 10 against 9.
    const QList<Case> cases = {
        {"gap",
         {{10, 11, 1, "SELECT 1;"}, {12, 13, 2, "SELECT 1;"}},
         13,
         "update script 2 goes from version 12 to 13, but the database is at version 11"},
        {"short", {{10, 11, 1, "SELECT 1;"}}, 13, "no update script leads from version 11 to the target 13"},
        {"order",
         {{11, 12, 1, "SELECT 1;"}, {10, 11, 2, "SELECT 1;"}},
         12,
         "update script 1 goes from version 11 to 12, but the database is at version 10"},
        {"failing",
         {{10, 11, 1, "SELECT 1;\nALTER TABLE Nowhere ADD COLUMN X;"}},
         11,
         "update script 1 (version 10 to 11), line 2: no such table: Nowhere"},
        {"below base", {}, 9, "above the target 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString lists = masterLists(c.target, c.scripts);
        // All cases share this name, so a file left by one would also be in the way of the next.
        const QString target = path(QStringLiteral("broken.MDB"));
        QString error;
        EXPECT_FALSE(buildRankingDatabase(target, baseSchema(), lists, c.target, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(target));
    }
}
