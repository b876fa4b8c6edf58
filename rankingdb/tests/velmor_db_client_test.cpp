// The ranking client on a database made from the template: loading and
// saving FileInfo rows, deleting farm-years and files with every row below
// them, the file listing, the farm search, the version row of a new database,
// and which datasets are bound to the server in each edition.
#include <gtest/gtest.h>

#include "core/ldplus_control_ticket_info.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/tests/ranking_db_fixture.h"

namespace {

// Both ids are bound as parameters and also pasted between quotes into SQL further down, so they
// have to stay plain braced GUID text without a quote.
const QString kFileA = QStringLiteral("{A1000000-0000-4000-8000-00000000000A}");
const QString kFileB = QStringLiteral("{A1000000-0000-4000-8000-00000000000B}");

// Seeds two files and three farm-years, two under kFileA and one under kFileB. The tests act
// through the client and then judge the result through a second connection, so they see what is
// stored in the file rather than what the client's datasets still hold.
class VelmorDbClientTest : public OpenRankingDbTest
{
protected:
    // The rows use the tenant member, so this override has to run once the fixture is fully
    // constructed. A call from a base constructor would reach neither the override nor the member.
    void fill(TSqlConnection& db) override
    {
        addFile(db, testGuid('1', 1), kFileA, QStringLiteral("Okafor.LDX"));
        addFile(db, testGuid('1', 2), kFileB, QStringLiteral("Lindqvist.LDX"));
        // The farm-year keys testGuid('9', 1) to testGuid('9', 3) are what DeleteOneItem takes.
        // The tenant and the numbers 27, 53 and 1001 are what the farm search is asked for.
        addFarmYear(db, {kFileA, testGuid('9', 1), 2020, 27, 53, 1001, tenant, QStringLiteral("MB1001-2020")}, 1);
        addFarmYear(db, {kFileA, testGuid('9', 2), 2021, 27, 53, 1001, tenant, QStringLiteral("MB1001-2021")}, 2);
        addFarmYear(db, {kFileB, testGuid('9', 3), 2021, 19, 7, 2002, tenant, QStringLiteral("MB2002-2021")}, 3);
    }

    // The base step comes first because openDirect needs the database that it leaves at path.
    void SetUp() override
    {
        OpenRankingDbTest::SetUp();
        check = openDirect(path);
    }

    int count(const QString& sql) { return queryInt(*check, sql); }

    const QString tenant = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
    // Besides reading results, the tests use this connection to change rows behind the client's
    // back, as when a FileInfo row vanishes between Post and SaveData.
    std::unique_ptr<TSqlConnection> check;
};

} // namespace

TEST_F(VelmorDbClientTest, LoadsAndSavesTheFileInfoRowsOfAFile)
{
    // A file not loaded yet opens empty: the import then appends its row.
    ASSERT_TRUE(client->LoadData(QStringLiteral("{A1000000-0000-4000-8000-0000000000FF}")));
    EXPECT_TRUE(client->cdsFileInfo->Active());
    EXPECT_EQ(client->cdsFileInfo->RecordCount(), 0);
    // The test sets no FileInfo_Guid, yet expects a valid one after Post, so the key has to be
    // filled in on the way.
    client->cdsFileInfo->Append();
    client->cdsFileInfo->FieldByName("FileId")->SetAsString(QStringLiteral("{A1000000-0000-4000-8000-0000000000FF}"));
    // The apostrophe has to reach the table unchanged, which fails if the value is pasted
    // unescaped into a statement.
    client->cdsFileInfo->FieldByName("FileName")->SetAsString(QStringLiteral("O'Neill.LDX"));
    client->cdsFileInfo->Post();
    EXPECT_TRUE(IsGuidText(client->cdsFileInfo->FieldByName("FileInfo_Guid")->AsString()));
    ASSERT_TRUE(client->SaveData());

    // Loading another file reuses the same dataset. A count of 1 shows that the row appended for
    // the previous file is not carried over, which is also why that row had to be saved first.
    ASSERT_TRUE(client->LoadData(kFileA));
    ASSERT_EQ(client->cdsFileInfo->RecordCount(), 1);
    client->cdsFileInfo->Edit();
    client->cdsFileInfo->FieldByName("City")->SetAsString(QStringLiteral("Rochester"));
    client->cdsFileInfo->Post();
    ASSERT_TRUE(client->SaveData());

    // Both saves are read back through the second connection: the inserted row here and the edited
    // row below.
    EXPECT_EQ(
        queryValue(*check, "select FileName from FileInfo where FileId = '{A1000000-0000-4000-8000-0000000000FF}'")
            .toString(),
        QStringLiteral("O'Neill.LDX"));
    EXPECT_EQ(queryValue(*check, "select City from FileInfo where FileId = '" + kFileA + "'").toString(),
              QStringLiteral("Rochester"));
}

TEST_F(VelmorDbClientTest, ALoadOrSaveThatFailsAnswersFalseWithTheReason)
{
    // With no database open, a load has to answer false and fill LoadDataErrMsg instead of letting
    // an exception out.
    database->CloseLocalFile();
    EXPECT_FALSE(client->LoadData(kFileA));
    EXPECT_FALSE(client->LoadDataErrMsg.isEmpty());

    ASSERT_TRUE(database->OpenLocalFile(path, JetOleDbProvider, false));
    ASSERT_TRUE(client->LoadData(kFileA));
    client->cdsFileInfo->Edit();
    client->cdsFileInfo->FieldByName("City")->SetAsString(QStringLiteral("Ames"));
    client->cdsFileInfo->Post();
    // The row is removed after the edit was posted but before it is saved, so the save has nothing
    // left to update.
    check->ExecSQL(QStringLiteral("delete from FileInfo where FileId = ?"), {kFileA});
    EXPECT_FALSE(client->SaveData()); // the row is gone: refused, not reported as saved
}

TEST_F(VelmorDbClientTest, DeletingAFarmYearDeletesTheRowsBelowIt)
{
    // Each seeded farm-year brings five counted rows, so three of them give 15, and deleting one
    // leaves 10.
    ASSERT_EQ(farmRowCount(*check), 15);
    // Any letters in the key arrive in lower case, so finding the farm-year must not depend on how
    // the key was written.
    ASSERT_TRUE(client->DeleteOneItem(testGuid('9', 1).toLower()));
    EXPECT_EQ(count("select count(*) from HdbMainData"), 2);
    EXPECT_EQ(farmRowCount(*check), 10);
    // The file row stays, since kFileA still has its 2021 farm-year.
    EXPECT_EQ(count("select count(*) from FileInfo"), 2);
}

TEST_F(VelmorDbClientTest, DeletingAFileDeletesItsRowAndItsFarmYearsOnly)
{
    // Two of the three farm-years belong to kFileA, so 15 counted rows shrink by 2 x 5 to 5. The
    // query by kFileB proves that the farm-year left is the right one.
    ASSERT_TRUE(client->DeleteTheFile(kFileA));
    EXPECT_EQ(count("select count(*) from FileInfo"), 1);
    EXPECT_EQ(count("select count(*) from HdbMainData"), 1);
    EXPECT_EQ(count("select count(*) from HdbMainData where FileId = '" + kFileB + "'"), 1);
    EXPECT_EQ(farmRowCount(*check), 5);
}

TEST_F(VelmorDbClientTest, AFileIsDeletedWholeOrNotAtAll)
{
    // A farm row that cannot go stops the deletion of its file.
    check->ExecSQL(QStringLiteral("create trigger KeepCrops before delete on CP_DIREX "
                                  "begin select raise(abort, 'crop expenses are kept'); end"));
    // The trigger fires when a crop expense row of this file is deleted, possibly after other rows
    // have gone. The failure comes out as an exception, and the unchanged counts 2, 3 and 15 show
    // that earlier deletions were undone.
    EXPECT_THROW(client->DeleteTheFile(kFileA), Exception);
    EXPECT_EQ(count("select count(*) from FileInfo"), 2);
    EXPECT_EQ(count("select count(*) from HdbMainData"), 3);
    EXPECT_EQ(farmRowCount(*check), 15);
}

TEST_F(VelmorDbClientTest, DeletionsRefuseKeysThatAreNoGuidAndDoNothingInTheWebEdition)
{
    // Pasted into a quoted comparison, this key would turn the condition into one that is true for
    // every row. It has to be refused before any statement runs, as does the empty key below.
    EXPECT_THROW(client->DeleteOneItem(QStringLiteral("x' or '1'='1")), Exception);
    EXPECT_THROW(client->DeleteTheFile(QString()), Exception);
    EXPECT_EQ(count("select count(*) from HdbMainData"), 3);

    TestProgramState web;
    web.webEdition = true;
    TVmLocalDatabaseFile webDatabase(web, nullptr, nullptr, nullptr, true);
    // Both keys are well formed, so the false answers come from the edition and not from the key
    // check.
    EXPECT_FALSE(webDatabase.VelmorFileTables()->DeleteOneItem(testGuid('9', 1)));
    EXPECT_FALSE(webDatabase.VelmorFileTables()->DeleteTheFile(kFileA));
}

TEST_F(VelmorDbClientTest, TheFileListIsOpenedOnceAndReopenedAfterOtherUse)
{
    TClientDataSet* files = client->GetAllFileInfo();
    // The list lives in cdsGeneric, a dataset shared with other statements. A caller must not
    // count on its rows after further calls to the client.
    ASSERT_EQ(files, client->cdsGeneric);
    EXPECT_EQ(files->RecordCount(), 2);
    addFile(*check, testGuid('1', 3), QStringLiteral("{A1000000-0000-4000-8000-00000000000C}"), "Ng.LDX");
    EXPECT_EQ(client->GetAllFileInfo()->RecordCount(), 2); // the same rows, not read again

    // This deletion takes cdsGeneric away from the list, so the next request reads again. It finds
    // three files: the one just added and also kFileB, whose row outlives its last farm-year.
    client->DeleteOneItem(testGuid('9', 3)); // cdsGeneric serves other statements meanwhile
    EXPECT_EQ(client->GetAllFileInfo()->RecordCount(), 3);
}

TEST_F(VelmorDbClientTest, TheFarmSearchMatchesTenantStateCountyAndFarmInAnyYear)
{
    // No year is passed to the search, so the first case is met by both the 2020 and the 2021
    // farm-year. The cases for another tenant, county or farm change one value each, so that a
    // dropped condition shows up.
    const struct
    {
        const char* name;
        QString tenant;
        int state, county, farm;
        bool found;
    } cases[] = {
        {"same farm, other years", tenant, 27, 53, 1001, true},
        {"tenant in other letter case", tenant.toLower(), 19, 7, 2002, true},
        {"other tenant", QStringLiteral("{7E000000-0000-4000-8000-000000000002}"), 27, 53, 1001, false},
        {"other county", tenant, 27, 54, 1001, false},
        {"other farm", tenant, 27, 53, 1002, false},
        {"quote in the tenant", QStringLiteral("x' or '1'='1"), 27, 53, 1001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(client->ThisFileExistsInTheDb(c.tenant, c.state, c.county, c.farm), c.found);
    }
}

TEST_F(VelmorDbClientTest, ANewDatabaseKeepsOneVersionRow)
{
    ASSERT_EQ(count("select count(*) from Version"), 1);
    // The template already has its version row, so this call has to change that row. After the
    // delete below, the same call has to insert one, and the count must be 1 both times.
    ASSERT_TRUE(client->WriteNewDatabaseVersion(385));
    EXPECT_EQ(count("select count(*) from Version"), 1);
    EXPECT_EQ(count("select CurrentVersion from Version"), 385);

    check->ExecSQL(QStringLiteral("delete from Version"));
    ASSERT_TRUE(client->WriteNewDatabaseVersion(386));
    EXPECT_EQ(count("select count(*) from Version"), 1);
    EXPECT_EQ(count("select CurrentVersion from Version"), 386);
    EXPECT_TRUE(ParseSqlDateTime(queryValue(*check, "select DateCreated from Version").toString()).isValid());

    // Without an open file the answer is false, not an exception.
    database->CloseLocalFile();
    EXPECT_FALSE(client->WriteNewDatabaseVersion(387));
}

TEST_F(VelmorDbClientTest, OnlyTheDesktopEditionBindsDatasetsToTheServer)
{
    EXPECT_TRUE(client->IsProviderDataSet(client->cdsFileInfo));
    EXPECT_TRUE(client->IsProviderDataSet(client->cdsGeneric6));
    // The option and list datasets are filled without the server, so they must not be taken for
    // provider datasets even in the desktop edition.
    EXPECT_FALSE(client->IsProviderDataSet(client->SavedOptions().cdsRankRepOpts()));
    EXPECT_FALSE(client->IsProviderDataSet(client->RunTimeOptions().RTcdsRepOptYears()));
    EXPECT_FALSE(client->IsProviderDataSet(client->RunTimeOptions().RTcdsVMplusOrgUserList()));
    EXPECT_NE(client->cdsGeneric->RemoteServer(), nullptr);
    EXPECT_EQ(client->ItemLists().RTcdsFarmInc()->RemoteServer(), nullptr);

    TestProgramState web;
    web.webEdition = true;
    TVmLocalDatabaseFile webDatabase(web, nullptr, nullptr, nullptr, true);
    TdmVelmorDbClient* webClient = webDatabase.VelmorFileTables();
    EXPECT_FALSE(webClient->IsProviderDataSet(webClient->cdsFileInfo));
    EXPECT_EQ(webClient->cdsFileInfo->RemoteServer(), nullptr);
    EXPECT_EQ(webClient->cdsGeneric->RemoteServer(), nullptr);

    // Pulling the web edition's data into a local file takes the local paths.
    web.pumping = true;
    // The flag is set after the client was created, so the answer has to follow the current
    // program state rather than one noted at construction.
    EXPECT_TRUE(webClient->IsProviderDataSet(webClient->cdsFileInfo));
}
