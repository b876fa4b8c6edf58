// The generated reference files and template: they open, carry every table
// and column the program reads, follow the storage rules every reader relies
// on (keys, Booleans, text lengths and case-insensitive text), and the
// versions of the master lists' newest row hold across the files.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>

#include "data/tests/expected_layouts.h"
#include "data/tests/generated_files.h"
#include "data/tests/test_sqlite.h"

namespace {

struct GeneratedFile
{
    const char* name;
    QString path;
};

std::vector<GeneratedFile> allFiles()
{
    return {{"LdLists.MST", masterListsFile()},
            {"LdSetup.MST", setupFile()},
            {"VmCentralOpts.MST", centralOptionsFile()},
            {"VelmorDB.MST", rankingTemplateFile()}};
}

// The columns a table lacks of the expected ones (names compare without case).
QStringList missingColumns(const TestSqlite& db, const char* table, const char* expected)
{
    QStringList have;
    for (const QString& column : db.columns(QLatin1String(table)))
        have << column.toLower();
    QStringList missing;
    for (const QString& column : QString::fromLatin1(expected).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!have.contains(column.toLower()))
            missing << column;
    return missing;
}

template <typename Table, size_t N>
void expectTables(const TestSqlite& db, const Table (&tables)[N])
{
    QStringList existing;
    for (const QString& name : db.tables())
        existing << name.toLower();
    for (const Table& table : tables) {
        SCOPED_TRACE(table.table);
        ASSERT_TRUE(existing.contains(QString::fromLatin1(table.table).toLower()));
        EXPECT_EQ(missingColumns(db, table.table, table.columns), QStringList());
    }
}

// Binds every named parameter of a provider query with a value of its kind.
QVariantList parameterValues(const QString& sql)
{
    QStringList names;
    const QRegularExpression parameter(QStringLiteral(":(\\w+)"));
    for (auto it = parameter.globalMatch(sql); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!names.contains(name))
            names << name;
    }
    QVariantList values;
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String("_Guid"), Qt::CaseInsensitive))
            values << QStringLiteral("{00000000-0000-0000-0000-000000000000}");
        else if (name == QLatin1String("IndCd") || name == QLatin1String("FormName"))
            values << QStringLiteral("112120");
        else
            values << (name == QLatin1String("VersionEnd") ? 100000 : 2);
    }
    return values;
}

template <size_t N>
void expectQueriesRun(const TestSqlite& db, const char* const (&queries)[N])
{
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        EXPECT_NO_THROW(db.rows(QLatin1String(query), parameterValues(QLatin1String(query))));
    }
}

template <size_t T, size_t Q>
void expectLayout(const char* name, const QString& path, const ExpectedTable (&tables)[T],
                  const char* const (&queries)[Q])
{
    SCOPED_TRACE(name);
    TestSqlite db(path);
    expectTables(db, tables);
    expectQueriesRun(db, queries);
}

} // namespace

TEST(GeneratedFiles, OpenThroughTheProgramsSqlDriver)
{
    for (const GeneratedFile& file : allFiles()) {
        SCOPED_TRACE(file.name);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("generated"));
            db.setDatabaseName(file.path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table'")));
            ASSERT_TRUE(query.next());
            EXPECT_GT(query.value(0).toInt(), 5);
            EXPECT_TRUE(query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next() &&
                        query.value(0).toString() == QLatin1String("ok"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("generated"));
    }
}

TEST(GeneratedFiles, HoldEveryTableAndColumnTheProgramReads)
{
    expectLayout("LdLists.MST", masterListsFile(), MasterListTables, MasterListQueries);
    expectLayout("LdSetup.MST", setupFile(), SetupTables, SetupQueries);
    expectLayout("VmCentralOpts.MST", centralOptionsFile(), CentralOptionTables, CentralOptionQueries);
    {
        SCOPED_TRACE("VelmorDB.MST");
        TestSqlite db(rankingTemplateFile());
        expectTables(db, RankingTables);
        for (const ExpectedColumnCount& count : RankingColumnCounts) {
            SCOPED_TRACE(count.table);
            EXPECT_EQ(db.columns(QLatin1String(count.table)).size(), count.columns);
        }
        // The farm import writes HdbMainData in this column order.
        for (const ExpectedTable& table : RankingTables) {
            if (QLatin1String(table.table) == QLatin1String("HdbMainData")) {
                EXPECT_EQ(db.columns(QStringLiteral("HdbMainData")).join(QLatin1Char(' ')),
                          QString::fromLatin1(table.columns));
            }
        }
    }
}

// Keys are braced upper-case GUIDs, unique per table; Booleans hold 0 or 1;
// texts fit their declared length; GUID and text columns compare without
// regard to case.
TEST(GeneratedFiles, FollowTheStorageRules)
{
    const QRegularExpression guidForm(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QRegularExpression textLength(QStringLiteral("^VARCHAR\\((\\d+)\\)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const GeneratedFile& file : allFiles()) {
        TestSqlite db(file.path);
        for (const QString& table : db.tables()) {
            for (const TestSqlite::ColumnInfo& column : db.columnInfo(table)) {
                SCOPED_TRACE((QLatin1String(file.name) + QLatin1Char(' ') + table + QLatin1Char('.') + column.name)
                                 .toStdString());
                const QString type = column.declaredType.toUpper();
                const QString quoted = QLatin1Char('"') + column.name + QLatin1Char('"');
                const QString from = QStringLiteral(" from \"%1\"").arg(table);
                if (type == QLatin1String("GUID")) {
                    EXPECT_EQ(column.collation.toUpper(), QStringLiteral("NOCASE"));
                    for (const auto& row : db.rows(QStringLiteral("select ") + quoted + from +
                                                   QStringLiteral(" where ") + quoted + QStringLiteral(" is not null")))
                        EXPECT_TRUE(guidForm.match(row[0].toString()).hasMatch()) << row[0].toString().toStdString();
                    if (column.primaryKey) {
                        EXPECT_EQ(db.value(QStringLiteral("select count(*)") + from + QStringLiteral(" where ") +
                                           quoted + QStringLiteral(" is null"))
                                      .toInt(),
                                  0);
                        EXPECT_EQ(db.value(QStringLiteral("select count(*) - count(distinct upper(") + quoted +
                                           QStringLiteral("))") + from)
                                      .toInt(),
                                  0);
                    }
                } else if (type == QLatin1String("BOOLEAN")) {
                    EXPECT_EQ(db.value(QStringLiteral("select count(*)") + from + QStringLiteral(" where ") + quoted +
                                       QStringLiteral(" not in (0, 1)"))
                                  .toInt(),
                              0);
                } else if (type == QLatin1String("TEXT") || type.startsWith(QLatin1String("VARCHAR"))) {
                    EXPECT_EQ(column.collation.toUpper(), QStringLiteral("NOCASE"));
                    const auto length = textLength.match(type);
                    if (length.hasMatch()) {
                        EXPECT_LE(db.value(QStringLiteral("select coalesce(max(length(") + quoted +
                                           QStringLiteral(")), 0)") + from)
                                      .toInt(),
                                  length.captured(1).toInt());
                    }
                }
            }
        }
    }
}

TEST(GeneratedFiles, AgreeWithTheNewestMasterListsRow)
{
    TestSqlite lists(masterListsFile());
    const auto newest = lists.rows(
        QStringLiteral("select Version, VersionSetup, VersionVelmor, VersionLdVelmor, ErrorFileURL, SendFileURL "
                       "from LdMasterLists order by Version desc"));
    ASSERT_GE(newest.size(), 2u);
    const QVariantList& row = newest.front();
    EXPECT_EQ(row[0].toInt(), lists.value(QStringLiteral("select max(Version) from LdMasterLists")).toInt());

    // The setup database must have exactly VersionSetup, and a new ranking
    // database starts at VersionVelmor.
    TestSqlite setup(setupFile());
    ASSERT_EQ(setup.value(QStringLiteral("select count(*) from LdGeneral")).toInt(), 1);
    EXPECT_EQ(setup.value(QStringLiteral("select Version from LdGeneral")).toInt(), row[1].toInt());
    TestSqlite ranking(rankingTemplateFile());
    ASSERT_EQ(ranking.value(QStringLiteral("select count(*) from Version")).toInt(), 1);
    EXPECT_EQ(ranking.value(QStringLiteral("select CurrentVersion from Version")).toInt(), row[2].toInt());
    EXPECT_GT(row[3].toInt(), 0);

    // Uploads go nowhere but to this machine unless an installation says so.
    for (int i : {4, 5}) {
        const QUrl url(row[i].toString());
        EXPECT_TRUE(row[i].toString().isEmpty() || url.host() == QLatin1String("127.0.0.1") ||
                    url.host() == QLatin1String("localhost"))
            << row[i].toString().toStdString();
    }

    // The setup database ships unlocked and without a stored password.
    const auto general = setup.rows(QStringLiteral("select InUseByDesc, InUseByMachineID, Password from LdGeneral"));
    EXPECT_EQ(general.front()[0].toString(), QString());
    EXPECT_EQ(general.front()[1].toInt(), 0);
    EXPECT_TRUE(general.front()[2].toString().isEmpty());
}
