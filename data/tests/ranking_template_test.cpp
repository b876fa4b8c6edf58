// The ranking-database template and the master lists' update scripts: the
// scripts lead step by step from the base schema to VersionVelmor, a
// database built part-way holds that version, and removing a farm-year or a
// loaded file removes the rows below it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/ref_db_builder.h"
#include "data/tests/generated_files.h"
#include "data/tests/test_sqlite.h"

namespace {

// Compares the shipped ranking template with databases built on the spot in temporary folders,
// reading both through TestSqlite. The lowest version comes from building the base schema and the
// highest from the newest LdMasterLists row; together they bound the version walks of the first
// two tests. The other two tests look at the template itself: one reads its foreign keys, the
// other deletes rows in a copy.
int baseSchemaVersion(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("base.MDB"));
    QString error;
    // ADD_FAILURE records the error without returning, since gtest's fatal assertions cannot be
    // used in a function that returns a value.
    if (!buildDatabaseFromSql(path, sqlFilesInFolder(rankingSchemaFolder()), &error))
        ADD_FAILURE() << error.toStdString();
    return TestSqlite(path).value(QStringLiteral("select CurrentVersion from Version")).toInt();
}

int versionVelmor()
{
    return TestSqlite(masterListsFile())
        .value(QStringLiteral("select VersionVelmor from LdMasterLists order by Version desc limit 1"))
        .toInt();
}

int count(const TestSqlite& db, const QString& sql)
{
    return db.value(sql).toInt();
}

} // namespace

TEST(RankingTemplate, UpdateScriptsLeadStepByStepFromTheBaseToVersionVelmor)
{
    QTemporaryDir dir;
    const int base = baseSchemaVersion(dir);
    const int target = versionVelmor();
    // Strictly below, so the chain needs at least one script; with none, version would stay at
    // base and miss target.
    ASSERT_LT(base, target);
    const auto scripts = TestSqlite(masterListsFile())
                             .rows(QStringLiteral("select ScriptOrder, VersionBegin, VersionEnd, Script from "
                                                  "UpdateScripts where ScriptType = 2 order by ScriptOrder"));
    // These carry the previous script's end and order into the next round, so a script that ends
    // at one version forces the next to begin exactly there.
    int version = base;
    int order = 0;
    for (const auto& script : scripts) {
        SCOPED_TRACE(script[0].toInt());
        // Strictly greater, so two scripts sharing a ScriptOrder fail, and the first order must be
        // above 0.
        EXPECT_GT(script[0].toInt(), order);
        EXPECT_EQ(script[1].toInt(), version);
        EXPECT_GT(script[2].toInt(), script[1].toInt());
        EXPECT_FALSE(script[3].toString().trimmed().isEmpty());
        order = script[0].toInt();
        version = script[2].toInt();
    }
    EXPECT_EQ(version, target);

    // The shipped template is the result of the whole chain.
    EXPECT_EQ(TestSqlite(rankingTemplateFile()).value(QStringLiteral("select CurrentVersion from Version")).toInt(),
              target);
}

TEST(RankingTemplate, ADatabaseBuiltPartWayHoldsThatVersion)
{
    QTemporaryDir dir;
    const int base = baseSchemaVersion(dir);
    const int target = versionVelmor();
    const int templateTables = TestSqlite(rankingTemplateFile()).tables().size();
    // The target itself is left out of the walk, because the test above already checks the shipped
    // template at that version.
    for (int version = base; version < target; ++version) {
        SCOPED_TRACE(version);
        const QString path = dir.filePath(QStringLiteral("v%1.MDB").arg(version));
        QString error;
        ASSERT_TRUE(
            buildRankingDatabase(path, sqlFilesInFolder(rankingSchemaFolder()), masterListsFile(), version, &error))
            << error.toStdString();
        TestSqlite db(path);
        EXPECT_EQ(db.value(QStringLiteral("select CurrentVersion from Version")).toInt(), version);
        // Only the base has to have fewer tables than the template; for the versions in between
        // the table count is not compared.
        if (version == base) {
            EXPECT_LT(db.tables().size(), templateTables);
        }
    }
}

// The parent is found by column name. A detail table such as CP_DIREX holds CP_GENIN_Guid and
// hangs below CP_GENIN, while CP_GENIN holds that column as its own key and so must hang by
// HdbMainDataId. HdbMainData is left out of the first rule for the same reason.
TEST(RankingTemplate, EveryFarmTableHangsBelowItsParentWithCascadingDeletes)
{
    TestSqlite db(rankingTemplateFile());
    int farmTables = 0;
    for (const QString& table : db.tables()) {
        QString parentColumn;
        for (const QString& column : db.columns(table)) {
            if (column.compare(QLatin1String("HdbMainDataId"), Qt::CaseInsensitive) == 0 &&
                table != QLatin1String("HdbMainData"))
                parentColumn = column;
            if (column.endsWith(QLatin1String("_GENIN_Guid"), Qt::CaseInsensitive) &&
                !table.endsWith(QLatin1String("_GENIN")))
                parentColumn = column;
        }
        if (parentColumn.isEmpty())
            continue;
        SCOPED_TRACE(table.toStdString());
        ++farmTables;
        const auto keys =
            db.rows(QStringLiteral("select \"from\", on_delete from pragma_foreign_key_list(?1)"), {table});
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys.front()[0].toString(), parentColumn);
        EXPECT_EQ(keys.front()[1].toString(), QStringLiteral("CASCADE"));
    }
    // A farm table without a parent column would be skipped above unnoticed; the fixed total
    // catches that. It has to change when a farm table is added or dropped.
    EXPECT_EQ(farmTables, 31);
}

TEST(RankingTemplate, DeletingAFarmYearOrItsFileDeletesTheRowsBelow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("farms.MDB"));
    ASSERT_TRUE(QFile::copy(rankingTemplateFile(), path));
    // QFile::copy also copies the permissions, so a read-only template would give a copy that
    // cannot be written.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TestSqlite db(path, false);
    // SQLite normally leaves foreign keys unenforced on a new connection; without this the deletes
    // below would not cascade.
    db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));

    const QString file = QStringLiteral("{F0000000-0000-4000-8000-000000000001}");
    // Adds one HdbMainData row and five rows below it, two of them a level deeper, and returns the
    // farm-year's key. The number is padded to twelve digits, so 2 gives the crop key ending in
    // 000000000002 that a delete below spells out. Both farm-years share one FileId.
    auto addFarmYear = [&](int n) {
        const QString year = QStringLiteral("{A0000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
        const QString crop = QStringLiteral("{C0000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
        const QString lvst = QStringLiteral("{D0000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("insert into HdbMainData (HdbMainDataId, FileId, Year) values ('%1', '%2', %3)")
                    .arg(year, file)
                    .arg(2010 + n));
        db.exec(QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId) values ('{B%1}', '%2')")
                    .arg(year.mid(2), year));
        db.exec(
            QStringLiteral("insert into CP_GENIN (CP_GENIN_Guid, HdbMainDataId) values ('%1', '%2')").arg(crop, year));
        db.exec(QStringLiteral("insert into CP_DIREX (CP_DIREX_Guid, CP_GENIN_Guid) values ('{E%1}', '%2')")
                    .arg(crop.mid(2), crop));
        db.exec(
            QStringLiteral("insert into LV_GENIN (LV_GENIN_Guid, HdbMainDataId) values ('%1', '%2')").arg(lvst, year));
        // Lower-case keys still reach their parent: GUIDs compare without case.
        db.exec(QStringLiteral("insert into LV_FDEXP (LV_FDEXP_Guid, LV_GENIN_Guid) values ('{E%1}', '%2')")
                    .arg(lvst.mid(2), lvst.toLower()));
        return year;
    };
    // HdbMainData is not in this sum; its rows are counted separately at the end.
    auto rowsBelow = [&] {
        return count(db,
                     QStringLiteral("select (select count(*) from FM_GENIN) + (select count(*) from CP_GENIN) + "
                                    "(select count(*) from CP_DIREX) + (select count(*) from LV_GENIN) + "
                                    "(select count(*) from LV_FDEXP)"));
    };
    const QString first = addFarmYear(1);
    addFarmYear(2);
    // Two farm-years with five rows each.
    ASSERT_EQ(rowsBelow(), 10);

    // One enterprise, then one farm-year.
    db.exec(QStringLiteral("delete from CP_GENIN where CP_GENIN_Guid = '{C0000000-0000-4000-8000-000000000002}'"));
    // The second farm-year loses its CP_GENIN row and the CP_DIREX row below it, 10 - 2 = 8.
    EXPECT_EQ(rowsBelow(), 8);
    db.exec(QStringLiteral("delete from HdbMainData where HdbMainDataId = '%1'").arg(first));
    // All five rows of the first farm-year go, 8 - 5 = 3, which leaves FM_GENIN, LV_GENIN and
    // LV_FDEXP of the second.
    EXPECT_EQ(rowsBelow(), 3);

    // A file's farm-years go with its last FileInfo row.
    db.exec(QStringLiteral(
                "insert into FileInfo (FileInfo_Guid, FileId) values ('{F1000000-0000-4000-8000-000000000001}', '%1'), "
                "('{F1000000-0000-4000-8000-000000000002}', '%1')")
                .arg(file));
    // The other FileInfo row still holds the same FileId, so the remaining farm-year has to stay.
    db.exec(QStringLiteral("delete from FileInfo where FileInfo_Guid = '{F1000000-0000-4000-8000-000000000001}'"));
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from HdbMainData")), 1);
    // The lower-case FileId must still match the upper-case one that was stored.
    db.exec(QStringLiteral("delete from FileInfo where FileId = '%1'").arg(file.toLower()));
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from HdbMainData")), 0);
    EXPECT_EQ(rowsBelow(), 0);
}
