// The setup client on a setup database built from the reference SQL: the
// version check, the lookups of crops, units, income, expense, states and
// counties with their ranges and fallbacks, crop names for organic crops,
// the report-variable dataset, the lock calls and the report-definitions
// client it hands out.
#include <gtest/gtest.h>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_ld_set_file_client.h"
#include "core/dm_ld_set_file_server.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "core/tests/reference_pair.h"
#include "platform/dataset/client_data_set.h"
#include "testing/reference_fixture.h"

namespace {

using SetupPair = ReferencePair<TdmLdSetFileServer, TdmLdSetFileClient>;

// A crop whose short name is shorter than its name.
const ReferenceFileChange shortOats{ReferenceFile::Setup,
                                    QStringLiteral("UPDATE crops SET ShortDesc = 'Oat' WHERE HistoricCode = 250;")};

} // namespace

TEST(SetupClient, TheSetupDatabaseMustHaveExactlyTheVersionAsked)
{
    ReferenceFixture fixture;
    // One version below and one above the 162 of the database: a newer one is refused just like an
    // older one.
    for (int expected : {161, 163}) {
        SCOPED_TRACE(expected);
        // Each version gets a new pair, so the datasets checked below were opened by this load and
        // not by an earlier one.
        SetupPair setup(fixture.path(ReferenceFile::Setup));
        EXPECT_FALSE(setup.client->LoadData(QString(), expected));
        EXPECT_EQ(setup.client->LoadDataErrMsg,
                  QStringLiteral("The Lindero setup database is a different version than expected (Found version "
                                 "162, expected version %1). The software may need to be re-installed.")
                      .arg(expected));
        // The general dataset is opened before the version is compared and stays open after a
        // refusal. The load stops there, so the crops are not opened. A caller that ignores the
        // False would find closed datasets.
        EXPECT_TRUE(setup.client->cdsLdGeneral->Active());
        EXPECT_FALSE(setup.client->cdsCrops->Active());
    }
    SetupPair setup(fixture.path(ReferenceFile::Setup));
    EXPECT_TRUE(setup.client->LoadData(QString(), 162));
    EXPECT_TRUE(setup.client->cdsAllBSAccounts->Active());
    EXPECT_TRUE(setup.client->cdsLvstProd->Active());
    // Even a successful load leaves this dataset closed, so code that reads it cannot count on
    // LoadData having opened it.
    EXPECT_FALSE(setup.client->cdsOutputTitles->Active());
}

TEST(SetupClient, LookupsByCodeWithTheirRangesAndFallbacks)
{
    ReferenceFixture fixture;
    SetupPair setup(fixture.path(ReferenceFile::Setup));
    ASSERT_TRUE(setup.client->LoadData(QString(), 162));
    TdmLdSetFileClient& c = *setup.client;

    struct Case
    {
        const char* lookup;
        QString result;
        QString expected;
    };
    // Turns weights into text for the common table; whole values come out without decimals, as 48.
    const auto number = [](double value) { return QString::number(value); };
    // The values in braces are evaluated from left to right. In the rows for income 4900 and
    // expense 6500 the lookup first moves the cursor, and the expected text is then read from that
    // row. Up to the last setup code (800 for crops) an unlisted code gives its own number, and
    // the code after it, 801, gives the user-added text. Unlisted states are padded to two digits,
    // 3 to 03.
    const QList<Case> cases = {
        {"crop, last setup code", c.GetCropEntDesc(800), "Other Crop"},
        {"crop, user added", c.GetCropEntDesc(801), "User Added Crop"},
        {"crop, not listed", c.GetCropEntDesc(799), "799"},
        {"crop short name", c.GetCropEntShortDesc(125), "Corn"},
        {"crop short name, user added", c.GetCropEntShortDesc(801), "User Added"},
        {"crop short name, not listed", c.GetCropEntShortDesc(799), "799"},
        {"crop unit", QString::number(c.GetCropEntUnitCode(780)), "2"},
        {"crop unit, user added", QString::number(c.GetCropEntUnitCode(801)), "16"},
        {"crop unit, not listed", QString::number(c.GetCropEntUnitCode(799)), "16"},
        {"crop unit weight, bushels use the bushel weight", number(c.GetCropEntUnitWgt(10)), "48"},
        {"crop unit weight", number(c.GetCropEntUnitWgt(780)), "100"},
        {"crop unit weight, user added", number(c.GetCropEntUnitWgt(801)), "1"},
        {"crop unit weight, not listed", number(c.GetCropEntUnitWgt(799)), "1"},
        {"crop bushel weight", number(c.GetCropEntBuWgt(20)), "48"},
        {"crop bushel weight, not listed", number(c.GetCropEntBuWgt(799)), "1"},
        {"crop unit description", c.GetCropUnitDescription(6), "bu"},
        {"crop unit description, not listed", c.GetCropUnitDescription(99), ""},
        {"crop unit name, not listed", c.GetCropUnitName(99), "99"},
        {"crop unit weight by unit", number(c.GetCropUnitWeight(3)), "2000"},
        {"crop unit weight by unit, not listed", number(c.GetCropUnitWeight(99)), "0"},
        {"livestock unit", c.GetLvstUnitName(3), "cwt"},
        {"livestock unit of another country", c.GetLvstUnitDescription(10), "10"},
        {"livestock unit weight, not listed", number(c.GetLvstUnitWeight(99)), "0"},
        {"income, last setup code", c.GetIncomeDesc(4900), c.cdsIncome->FieldByName("Description")->AsString()},
        {"income, user added", c.GetIncomeDesc(4901), "User Added Income"},
        {"income, not listed", c.GetIncomeDesc(3), "3"},
        {"expense, last setup code", c.GetExpenseDesc(6500), c.cdsExpense->FieldByName("Description")->AsString()},
        {"expense, user added", c.GetExpenseDesc(6501), "User Added Expense"},
        {"expense, not listed", c.GetExpenseDesc(3), "3"},
        {"state below 10", c.GetStateAbbr(5), "AR"},
        {"state", c.GetStateAbbr(27), "MN"},
        {"state, not listed", c.GetStateAbbr(3), "03"},
        {"county", c.GetCountyName(19, 153), "Polk"},
        {"county 1", c.GetCountyName(5, 1), "Arkansas"},
        {"county, not listed", c.GetCountyName(19, 999), "999"},
    };
    for (const Case& lookup : cases) {
        SCOPED_TRACE(lookup.lookup);
        EXPECT_EQ(lookup.result, lookup.expected);
    }
    // The last setup codes were found (the cursor is on them), not given
    // their fallback.
    c.GetExpenseDesc(6500);
    // In the table above the expected text came from whatever row was current, so that comparison
    // alone could pass on the wrong row.
    EXPECT_EQ(c.cdsExpense->FieldByName("HistoricCode")->AsInteger(), 6500);
    c.GetIncomeDesc(4900);
    EXPECT_EQ(c.cdsIncome->FieldByName("HistoricCode")->AsInteger(), 4900);
}

TEST(SetupClient, OrganicCropNamesShortenToFit)
{
    // The short name is made to differ from the name, so that the results show which of the two
    // was used.
    ReferenceFixture fixture({shortOats});
    SetupPair setup(fixture.path(ReferenceFile::Setup));
    ASSERT_TRUE(setup.client->LoadData(QString(), 162));

    struct Case
    {
        int code;
        bool organic;
        int maxLength;
        QString expected;
    };
    // A length of 0 means no limit. "Oats, Organic" has 13 characters and fits 13. At 12 the word
    // is cut to Org, which gives 9 characters. At 8 the short name is taken, "Oat, Org". At 6 that
    // no longer fits either, so Org goes to the front and the name is cut: "Org Oa". The
    // user-added crop at 7 is abbreviated to UAC instead of being cut.
    for (const Case& c :
         {Case{250, false, 6, "Oats"}, Case{250, true, 0, "Oats, Organic"}, Case{250, true, 13, "Oats, Organic"},
          Case{250, true, 12, "Oats, Org"}, Case{250, true, 9, "Oats, Org"}, Case{250, true, 8, "Oat, Org"},
          Case{250, true, 6, "Org Oa"}, Case{801, true, 0, "User Added Crop, Organic"}, Case{801, true, 7, "Org UAC"},
          Case{799, true, 9, "799, Org"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.code).arg(c.organic).arg(c.maxLength).toStdString());
        EXPECT_EQ(setup.client->CropNameFromHistCode(c.code, c.organic, c.maxLength), c.expected);
    }
}

TEST(SetupClient, ReportVariablesOfOneTypeTakeBalanceSheetTitles)
{
    ReferenceFixture fixture;
    SetupPair setup(fixture.path(ReferenceFile::Setup));
    ASSERT_TRUE(setup.client->LoadData(QString(), 162));

    // The master is built in memory with just the fields this test works on, so its rows do not
    // depend on the reference database.
    TClientDataSet master;
    for (const char* name : {"InputListTitle", "DisplayDescription", "DBFieldName"})
        master.FieldDefs().Add(name, ftWideString, 80);
    for (const char* name : {"ReportType", "HistoricCode", "BSAccountCode", "AssetValueMethod"})
        master.FieldDefs().Add(name, ftInteger);
    master.CreateDataSet();
    struct Row
    {
        int reportType, code, account, valueMethod;
        const char* title;
        const char* field;
        const char* expected; // the title afterwards, for report type 1
    };
    // Account 1010 gives its title to rows without one, and value method 1 adds Market, 2 adds
    // Cost. Account 9999 is not found, so row 3 keeps its own title and still gets the ending,
    // while row 4, with method 0 and no title, stays empty. Row 5, with the field BegCash, is left
    // as it is.
    const Row rows[] = {
        {1, 1, 1010, 1, "", "", "Cash and Checking - Market"},
        {1, 2, 1010, 2, "", "EndCash", "Cash and Checking - Cost"},
        {1, 3, 9999, 1, "Own Title", "", "Own Title - Market"},
        {1, 4, 9999, 0, "", "", ""},
        {1, 5, 1010, 1, "Kept", "BegCash", "Kept"},
        {2, 6, 1010, 1, "", "", ""},
    };
    for (const Row& row : rows) {
        master.Append();
        master.FieldByName("ReportType")->SetAsInteger(row.reportType);
        master.FieldByName("HistoricCode")->SetAsInteger(row.code);
        master.FieldByName("BSAccountCode")->SetAsInteger(row.account);
        master.FieldByName("AssetValueMethod")->SetAsInteger(row.valueMethod);
        // Both title fields start with the same text, since the same result is expected in both
        // afterwards.
        master.FieldByName("InputListTitle")->SetAsString(row.title);
        master.FieldByName("DisplayDescription")->SetAsString(row.title);
        master.FieldByName("DBFieldName")->SetAsString(row.field);
        master.Post();
    }

    TClientDataSet result;
    // The rows are copied into the result, the titles are changed there, and the report type is
    // set as a filter.
    setup.client->BuildHDBVarDataSet(&master, &result, 1);
    EXPECT_EQ(result.Filter(), "ReportType = 1");
    EXPECT_EQ(result.RecordCount(), 5);
    for (const Row& row : rows) {
        // The filter hides the row of the other report type, so Locate could not find it.
        if (row.reportType != 1)
            continue;
        SCOPED_TRACE(row.code);
        ASSERT_TRUE(result.Locate("HistoricCode", row.code));
        EXPECT_EQ(result.FieldByName("InputListTitle")->AsString(), row.expected);
        EXPECT_EQ(result.FieldByName("DisplayDescription")->AsString(), row.expected);
    }

    // Other report types are only filtered.
    setup.client->BuildHDBVarDataSet(&master, &result, 2);
    // The same result dataset is used again. One row means that the second call replaced the
    // earlier content and did not add to it.
    ASSERT_EQ(result.RecordCount(), 1);
    EXPECT_EQ(result.FieldByName("InputListTitle")->AsString(), "");
    // The master's rows stay as they were.
    ASSERT_TRUE(master.Locate("HistoricCode", 1));
    // The first row got a title in the result but is still empty in the master, so one master can
    // serve several calls.
    EXPECT_EQ(master.FieldByName("InputListTitle")->AsString(), "");
}

TEST(SetupClient, ReportDefinitionsAndTheLockGoThroughTheSetupServer)
{
    ReferenceFixture fixture;
    SetupPair setup(fixture.path(ReferenceFile::Setup));
    ASSERT_TRUE(setup.client->LoadData(QString(), 162));
    TdmLdSetFileClient& c = *setup.client;

    EXPECT_EQ(c.GetHDBReportDesc("{9a1c2e47-5b80-4f36-8d24-6e0b3f7a1c03}"), "Financial Summary");
    EXPECT_EQ(c.GetHDBReportDesc("{00000000-0000-0000-0000-000000000000}"), "");
    // The rows of the stored-data reports (the stress reports' rows aside).
    TClientDataSet* generic =
        c.GetGenericCDS("select count(*) as N from HDBReportRows r, HDBReportMain m "
                        "where r.HDBReportMain_GUID = m.HDBReportMain_GUID and m.ReportType < 41");
    // GetGenericCDS sets the statement and hands the dataset out closed; opening it is left to the
    // caller.
    EXPECT_FALSE(generic->Active());
    generic->Open();
    EXPECT_EQ(generic->FieldByName("N")->AsInteger(), 73);

    // The definitions client shares the setup server and lives until
    // released.
    TdmVMHDBReportsSetupClient* reports = &c.HDBReports();
    // Repeated calls return the same object, so its address can be compared while it has not been
    // released.
    EXPECT_EQ(&c.HDBReports(), reports);
    EXPECT_EQ(reports->GetLdSOAPServer(), c.GetLdSOAPServer());
    c.ReleaseOneHDBReport();
    // The release ends the life of the object behind the reports pointer, which may not be used
    // from here on. The next call supplies a client again, on the same server.
    EXPECT_EQ(c.HDBReports().GetLdSOAPServer(), c.GetLdSOAPServer());

    EXPECT_FALSE(c.SetupDBIsLocked());
    // 0 reports that the lock was taken. It is a return code, not a truth value, so it must not be
    // tested as a Boolean.
    EXPECT_EQ(c.LockSetupDB("analyst on office-pc", 99), 0);
    EXPECT_TRUE(c.SetupDBIsLocked());
    c.UnlockSetupDB();
    EXPECT_FALSE(c.SetupDBIsLocked());

    // Over a server without the lock the calls answer -1, False, nothing.
    auto lists = std::make_shared<TdmLdMSTFileServer>();
    // This client sits on a server of another kind. The server is declared first and so outlives
    // the client, which also receives the shared pointer to it.
    TdmLdSetFileClient withoutLock(lists->GetLocalRemoteServer(), lists);
    // -1 differs from the 0 of a lock that was taken, so a caller can see that no lock is held.
    EXPECT_EQ(withoutLock.LockSetupDB("analyst", 1), -1);
    EXPECT_FALSE(withoutLock.SetupDBIsLocked());
    EXPECT_NO_THROW(withoutLock.UnlockSetupDB());
}
