// The version check and update of a ranking database being opened: files at
// the expected version or at 0 open untouched, newer files and files whose
// scripts are missing are refused untouched, older files climb script by
// script, a failing script stops the climb at the last version written, and
// the repairs of very old files run where they are needed.
#include <gtest/gtest.h>

#include "platform/sql/sql_text.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/tests/ranking_db_fixture.h"
#include "rankingdb/tools/ranking_db_update_source.h"
#include "testing/scripted_update_source.h"

namespace {

// Serves as a tripwire as well as a failure: where a test expects the opening to succeed, any run
// of this script would make it fail.
const QString kFailingScript = QStringLiteral("insert into NoSuchTable values (1);");

// The farm keys of FM_GENIN that files below version 262 still carry.
const QStringList kOldFarmKeyColumns = {
    QStringLiteral("alter table FM_GENIN add column Hdb_Guid GUID"),
    QStringLiteral("alter table FM_GENIN add column Farm_Guid GUID"),
    QStringLiteral("alter table FM_GENIN add column marbelid VARCHAR(25)"),
    QStringLiteral("alter table FM_GENIN add column year INTEGER"),
};

// The tests prepare a file at a chosen version, open it with a source of update scripts, and
// inspect it afterwards through a connection of its own. The opening code under test is thus not
// asked to confirm its own work.
class VersionUpdateTest : public ::testing::Test
{
protected:
    // A copy of the template stopped at a version of our choosing (its
    // structure stays the template's).
    QString templateAt(int version, const QStringList& extraSql = {})
    {
        const QString path = folder.copyOfTemplate();
        auto db = openDirect(path);
        // The extra statements shape the structure and rows that an old file would have. The
        // connection closes when the function returns, before the file is hashed or opened.
        for (const QString& sql : extraSql)
            db->ExecSQL(sql);
        db->ExecSQL(QStringLiteral("update Version set CurrentVersion = ?"), {version});
        return path;
    }

    // Takes the source as a parameter so that a test can pass either the scripted one or the one
    // backed by the master lists.
    bool open(const QString& path, RankingDbUpdateSource& source)
    {
        return file.OpenDatabaseFile(path, QStringLiteral("Farms"), JetOleDbProvider, &source, true);
    }

    // Opens a new connection for each reading and drops it at once, so none is left on the file
    // when it is opened again.
    int storedVersion(const QString& path)
    {
        return queryInt(*openDirect(path), QStringLiteral("select CurrentVersion from Version"));
    }

    RankingDbFolder folder;
    // The state has to be declared before file, which is constructed with it. Members are built in
    // this order and destroyed in reverse, so the state also outlives its user.
    TestProgramState state;
    TDmDatabaseFileSql file{state};
    ScriptedUpdateSource source;
};

} // namespace

TEST_F(VersionUpdateTest, AFileAtTheExpectedVersionOrAtZeroOpensUntouched)
{
    // There is a failing script starting at 0, so a version 0 file that was treated as merely old
    // would run it and fail to open.
    source.scripts = {{384, 385, kFailingScript}, {0, 385, kFailingScript}};
    for (int version : {385, 0}) {
        SCOPED_TRACE(version);
        const QString path = templateAt(version);
        const QByteArray before = fileHash(path);
        ASSERT_TRUE(open(path, source)) << file.LastOpenError().toStdString();
        EXPECT_TRUE(file.IsFileOpen());
        // The file is closed before it is hashed, so that the hash covers its final content,
        // including anything written on closing.
        file.CloseDatabaseFile();
        EXPECT_EQ(fileHash(path), before);
    }
    // Neither opening may even ask the source for scripts; the version alone settles it.
    EXPECT_EQ(source.requests, 0);
    EXPECT_TRUE(state.messages.shown().isEmpty());
}

TEST_F(VersionUpdateTest, AnOlderFileIsRaisedByTheMasterListsScripts)
{
    // The source refers to the client inside masterLists, so masterLists has to be declared first
    // and live as long as the source.
    ProgramMasterLists masterLists;
    MasterListsUpdateSource lists(*masterLists.client);
    const QString path = folder.atVersion(381, QStringLiteral("Old.MDB"));
    ASSERT_TRUE(open(path, lists)) << file.LastOpenError().toStdString();
    file.CloseDatabaseFile();

    auto db = openDirect(path);
    // The expected version is read from the source instead of being written here, so the test
    // keeps up when the master lists gain scripts.
    EXPECT_EQ(queryInt(*db, QStringLiteral("select CurrentVersion from Version")), lists.VersionVelmor());
    // The version number alone could be raised without any change. This column and the
    // HdbMainData_Year entry below show that the scripts really ran.
    EXPECT_EQ(queryInt(*db,
                       QStringLiteral("select count(*) from pragma_table_info('LV_GENIN') "
                                      "where name = 'LvstContractIncome'")),
              1);
    EXPECT_EQ(queryInt(*db, QStringLiteral("select count(*) from sqlite_master where name = 'HdbMainData_Year'")), 1);
}

TEST_F(VersionUpdateTest, ANewerFileOrOneWithoutScriptsIsRefusedUntouched)
{
    // A file at 390 is refused although scripts are available, while one at 383 is refused because
    // they are not. The second message names both the file's version and the one wanted.
    const struct
    {
        const char* name;
        int version;
        bool scriptsAvailable;
        QString message;
    } cases[] = {
        {"newer", 390, true, kNewerVersionText},
        {"no scripts", 383, false,
         QStringLiteral("Unable to update this database from version 383 to 385. Please contact technical support.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is shared by both cases, so without this the second one would count the first
        // one's message too.
        state.messages.clear();
        source.available = c.scriptsAvailable;
        const QString path = templateAt(c.version);
        const QByteArray before = fileHash(path);
        EXPECT_FALSE(open(path, source));
        EXPECT_FALSE(file.IsFileOpen());
        ASSERT_EQ(state.messages.shown().size(), 1);
        EXPECT_EQ(state.messages.shown()[0].kind, MessageKind::Warning);
        EXPECT_EQ(state.messages.shown()[0].text, c.message);
        EXPECT_EQ(file.LastOpenError(), c.message);
        // The text is kept in LastOpenError although the user has seen it, and this flag tells a
        // caller not to show it a second time.
        EXPECT_TRUE(file.LastOpenErrorShown());
        EXPECT_EQ(fileHash(path), before);
    }
}

TEST_F(VersionUpdateTest, AFailingScriptStopsTheUpdateAtTheLastVersionWritten)
{
    const QString path = templateAt(381);
    source.target = 384;
    // The first step is kept and raises the file to 382. The second creates Step2 and then fails,
    // so both its table and its version are undone. The third is not reached.
    source.scripts = {
        {381, 382, QStringLiteral("alter table CP_GENIN add column Step1 INTEGER;")},
        {382, 383, QStringLiteral("create table Step2 (A INTEGER);\n") + kFailingScript},
        {383, 384, QStringLiteral("alter table CP_GENIN add column Step3 INTEGER;")},
    };
    EXPECT_FALSE(open(path, source));
    EXPECT_FALSE(file.IsFileOpen());
    ASSERT_EQ(state.messages.shown().size(), 1);
    const QString message = state.messages.shown()[0].text;
    EXPECT_TRUE(message.startsWith(QStringLiteral("Unable to update this database from version 382 to 383.")));
    EXPECT_TRUE(message.contains(QLatin1String("line 2: no such table: NoSuchTable"))) << message.toStdString();

    {
        // The block ends this connection before the file is opened for updating again.
        auto db = openDirect(path);
        EXPECT_EQ(queryInt(*db, QStringLiteral("select CurrentVersion from Version")), 382);
        EXPECT_EQ(
            queryInt(*db, QStringLiteral("select count(*) from pragma_table_info('CP_GENIN') where name = 'Step1'")),
            1);
        // The failed script left nothing behind.
        EXPECT_EQ(queryInt(*db, QStringLiteral("select count(*) from sqlite_master where name = 'Step2'")), 0);
    }

    // Mended, the next opening resumes where the last one stopped.
    source.scripts[1].Script = QStringLiteral("create table Step2 (A INTEGER);");
    // Step1 already exists in the file, so running the first script again would fail on a
    // duplicate column. Success therefore shows that the climb resumes at 382.
    ASSERT_TRUE(open(path, source)) << file.LastOpenError().toStdString();
    file.CloseDatabaseFile();
    EXPECT_EQ(storedVersion(path), 384);
}

TEST_F(VersionUpdateTest, NoScriptFailureIsPassedOver)
{
    // Older releases let scripts beginning in these ranges fail silently and
    // went on, marking the file with versions it never got.
    for (int begin : {300, 320}) {
        SCOPED_TRACE(begin);
        const QString path = templateAt(begin);
        source.target = begin + 2;
        // The first script fails and the second would work. The file has to stay at begin, for
        // example at 300, and not move on to 301 or 302.
        source.scripts = {{begin, begin + 1, kFailingScript},
                          {begin + 1, begin + 2, QStringLiteral("create table Later (A INTEGER);")}};
        EXPECT_FALSE(open(path, source));
        EXPECT_EQ(storedVersion(path), begin);
    }
}

TEST_F(VersionUpdateTest, TheFarmKeyRepairRunsOnlyWhereKeysAreMissing)
{
    source.target = 263;
    // The first two scripts fail if run. Reaching 263 therefore means that both were skipped and
    // the climb went straight on with the script starting at 262.
    source.scripts = {{250, 255, kFailingScript},
                      {255, 262, kFailingScript},
                      {262, 263, QStringLiteral("create table After262 (A INTEGER);")}};

    // No farm-year lacks its keys: the repair scripts are passed over.
    const QString complete = templateAt(250, kOldFarmKeyColumns);
    ASSERT_TRUE(open(complete, source)) << file.LastOpenError().toStdString();
    file.CloseDatabaseFile();
    EXPECT_EQ(storedVersion(complete), 263);

    // One lacks them: the repair runs (and here fails).
    QStringList withMissingKey = kOldFarmKeyColumns;
    // The new FM_GENIN row names neither Hdb_Guid nor Farm_Guid, so both stay null, and that is
    // what calls for the repair.
    withMissingKey << QStringLiteral("insert into HdbMainData (HdbMainDataId) values ('%1')").arg(testGuid('9', 1))
                   << QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId, marbelid, year) "
                                     "values ('%1', '%2', 'MB1', 2020)")
                          .arg(testGuid('B', 1), testGuid('9', 1));
    const QString incomplete = templateAt(250, withMissingKey);
    EXPECT_FALSE(open(incomplete, source));
    // The script from 250 to 255 is the first to run and fails, so the version stays where it was.
    EXPECT_EQ(storedVersion(incomplete), 250);
}

TEST_F(VersionUpdateTest, MissingFarmKeysGetNewKeys)
{
    QStringList sql = kOldFarmKeyColumns;
    // Two years of one farm and a single year of another let the test tell keys given per farm
    // from keys given per year. The apostrophe checks that the farm's id is quoted when the rows
    // are updated.
    const struct
    {
        const char* marbelId;
        int year;
    } rows[] = {{"O'Brien-4", 2019}, {"O'Brien-4", 2020}, {"MB7", 2020}};
    int n = 0;
    for (const auto& row : rows) {
        ++n;
        // The farm id goes through SqlQuote because its apostrophe would otherwise end the SQL
        // text early.
        sql << QStringLiteral("insert into HdbMainData (HdbMainDataId) values ('%1')").arg(testGuid('9', n))
            << QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId, marbelid, year) values ('%1', '%2', "
                              "%3, %4)")
                   .arg(testGuid('B', n), testGuid('9', n), SqlQuote(QLatin1String(row.marbelId)))
                   .arg(row.year);
    }
    const QString path = templateAt(244, sql);
    source.target = 263;
    // The first two scripts are queries that change nothing themselves. Their rows tell the update
    // code which records need a key: the first gives the latest year of each farm, 2020 for both,
    // and the second gives every year without Hdb_Guid, here all three.
    source.scripts = {
        {244, 247,
         QStringLiteral("select marbelid as primarymarbelid, max(year) as MaxYear from FM_GENIN "
                        "group by marbelid")},
        {247, 262, QStringLiteral("select marbelid, year from FM_GENIN where Hdb_Guid is null")},
        {262, 263, QStringLiteral("create table After262 (A INTEGER);")},
    };
    ASSERT_TRUE(open(path, source)) << file.LastOpenError().toStdString();
    file.CloseDatabaseFile();

    auto db = openDirect(path);
    EXPECT_EQ(queryInt(*db, QStringLiteral("select CurrentVersion from Version")), 263);
    // The farm key goes to the latest year of each farm, a year key to every year.
    EXPECT_EQ(queryInt(*db, QStringLiteral("select count(*) from FM_GENIN where Farm_Guid is not null")), 2);
    EXPECT_TRUE(queryValue(*db,
                           QStringLiteral("select Farm_Guid from FM_GENIN where marbelid = 'O''Brien-4' "
                                          "and year = 2019"))
                    .isNull());
    EXPECT_TRUE(IsGuidText(queryValue(*db,
                                      QStringLiteral("select Farm_Guid from FM_GENIN where marbelid = "
                                                     "'O''Brien-4' and year = 2020"))
                               .toString()));
    // Counting distinct values leaves out nulls, so 3 means that each of the three rows got a key
    // of its own.
    EXPECT_EQ(queryInt(*db, QStringLiteral("select count(distinct Hdb_Guid) from FM_GENIN")), 3);
}

TEST_F(VersionUpdateTest, AVersion188FileGetsItsMissingLivestockColumn)
{
    const QString path = folder.copyOfTemplate();
    {
        auto db = openDirect(path);
        // Gives LV_GENIN a row, so that the test can see what value the restored column has in
        // rows that existed before.
        addFarmYear(*db, {testGuid('A', 1), testGuid('9', 1), 2020, 27, 53, 1001, {}, QString()}, 1);
        for (const QString& sql : kOldFarmKeyColumns)
            db->ExecSQL(sql);
        // Both keys are filled with any value that is not null, so that missing farm keys play no
        // part in this test.
        db->ExecSQL(QStringLiteral("update FM_GENIN set Hdb_Guid = FM_GENIN_Guid, Farm_Guid = HdbMainDataId"));
        // The template has this column already, so it is dropped to make the file look like one
        // that lacks it.
        db->ExecSQL(QStringLiteral("alter table LV_GENIN drop column TotalHiredLaborExp"));
        db->ExecSQL(QStringLiteral("update Version set CurrentVersion = 188"));
    }
    source.target = 189;
    // The script does not mention LV_GENIN, so if the column is back after opening, the opening
    // code has added it.
    source.scripts = {{188, 189, QStringLiteral("create table After188 (A INTEGER);")}};
    ASSERT_TRUE(open(path, source)) << file.LastOpenError().toStdString();
    file.CloseDatabaseFile();

    auto db = openDirect(path);
    EXPECT_EQ(queryInt(*db, QStringLiteral("select CurrentVersion from Version")), 189);
    const QVariant value = queryValue(*db, QStringLiteral("select TotalHiredLaborExp from LV_GENIN"));
    // A null would also convert to 0.0, so it has to be ruled out before the number is compared.
    ASSERT_TRUE(value.isValid() && !value.isNull());
    EXPECT_EQ(value.toDouble(), 0.0);
}
