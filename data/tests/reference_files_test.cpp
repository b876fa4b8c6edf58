// The generated reference files and template: they open, the template's
// historical tables match the farm files, they follow the storage rules
// every reader relies on (keys, Booleans, text lengths and case-insensitive
// text), and the versions of the master lists' newest row hold across the
// files.  What the program's providers serve from them is checked where the
// providers live.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>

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

// The farm-data tables of a ranking database have as many columns as the
// farm files' tables: the farm import compares the two counts before it
// copies a table, and writes HdbMainData by position.
TEST(GeneratedFiles, TheRankingTemplateHasTheFarmFilesColumns)
{
    const struct
    {
        const char* table;
        int columns;
    } counts[] = {
        {"FM_GENIN", 42},      {"FM_BEGBS", 112}, {"FM_ENDBS", 112}, {"FM_FMINC", 9},    {"FM_FMEXP", 5},
        {"FM_NF_IE", 5},       {"FM_HHOLD", 40},  {"FM_CAPAD", 103}, {"FM_PRFLQ", 146},  {"FM_STMTS", 59},
        {"FM_GUIDE", 51},      {"CP_GENIN", 58},  {"CP_DIREX", 5},   {"CP_OVHEX", 4},    {"LV_GENIN", 152},
        {"LV_DIREX", 4},       {"LV_FDEXP", 6},   {"LV_OVHEX", 4},   {"LV_OTH_I", 4},    {"LV_OTH_O", 6},
        {"VA_GENIN", 27},      {"VA_DIREX", 4},   {"VA_OVHEX", 4},   {"C_N_I_Info", 82}, {"CP_DIREX_Flat", 76},
        {"CP_OVHEX_Flat", 76}, {"MC_GENIN", 39},  {"MC_DIREX", 4},   {"MC_OVHEX", 4},    {"MC_DIREX_Flat", 78},
        {"MC_OVHEX_Flat", 78},
    };
    TestSqlite db(rankingTemplateFile());
    for (const auto& count : counts) {
        SCOPED_TRACE(count.table);
        EXPECT_EQ(db.columns(QLatin1String(count.table)).size(), count.columns);
    }
    EXPECT_EQ(db.columns(QStringLiteral("HdbMainData")).join(QLatin1Char(' ')),
              QStringLiteral("HdbMainDataId FileId TenantId OrganizationId BranchId BranchState PrimaryBankerUserId "
                             "PrimaryBankerName AnalystName FbmFarmId MarbelId MarbelIdYear Dataset LdSourceId "
                             "LdSourceDateModified AnalysisType Year State County ClientFirstLastName "
                             "ClientAddrCityState DeleteData"));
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
