// The shared master-lists client on master lists built from the reference
// SQL: every list loads, update scripts and data, lookups, crop tenure
// texts, stored forms, ZIP codes by query, XML transforms, and the
// special-sort and livestock-gender lists it edits in memory.
#include <gtest/gtest.h>

#include <QBuffer>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_mst_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/database_provider.h"
#include "testing/reference_fixture.h"

namespace {

// Stored forms for one and for three loans.
const ReferenceFileChange forms{
    ReferenceFile::MasterLists,
    QStringLiteral("INSERT INTO FSAForms (FSAForms_GUID, FormName, Description, FormData) VALUES "
                   "('{00000000-0000-4000-8000-0000000F0001}', 'Plan', 'one loan', X'01'),"
                   "('{00000000-0000-4000-8000-0000000F0003}', 'Plan_03', 'three loans', X'0303');"
                   "UPDATE LdMasterLists SET FLO_MW = X'0A0B', FLO_MW_COMM = X'0C' WHERE Version = 42;")};

// Google Test builds a new object of this class for each test, so sorts ticked or gender rows
// rewritten by one test never reach the next.
class SharedMasterListsTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes Google Test skip the test body, so no test runs on lists that did
    // not load.
    void SetUp() override
    {
        ASSERT_TRUE(server->OpenConnection(fixture.path(ReferenceFile::MasterLists), JetOleDbProvider, true));
        ASSERT_TRUE(lists.LoadData(QString())) << lists.LoadDataErrMsg.toStdString();
    }

    // Marks the special sorts of these codes as used.
    std::unique_ptr<TClientDataSet> usedSorts(const QList<int>& codes)
    {
        // The field must be defined before CreateDataSet, which builds the in-memory columns from
        // the definitions. The caller owns the result.
        auto used = std::make_unique<TClientDataSet>();
        used->FieldDefs().Add("HistoricCode", ftInteger);
        used->CreateDataSet();
        for (int code : codes) {
            used->Append();
            used->FieldByName("HistoricCode")->SetAsInteger(code);
            used->Post();
        }
        return used;
    }

    // Members are built in this order and destroyed in reverse: the server opens a file of the
    // fixture, and the client is constructed from the server. Moving a member up would hand it
    // something not yet built.
    ReferenceFixture fixture{{forms}};
    std::shared_ptr<TdmLdMSTFileServer> server = std::make_shared<TdmLdMSTFileServer>();
    TdmMSTFileClient lists{server->GetLocalRemoteServer(), server, nullptr, nullptr, 0, QString()};
};

} // namespace

TEST_F(SharedMasterListsTest, ListsScriptsAndLookups)
{
    for (const char* name : {"cdsLdMasterLists", "cdsRRVars", "cdsDocAttachmentSections", "cdsMktChOvhdExpAllocOpt"})
        EXPECT_TRUE(lists.DataSetByName(name)->Active()) << name;
    // These lists stay closed after LoadData and open only when a call asks for them.
    for (TClientDataSet* onDemand :
         {lists.cdsUpdateScripts, lists.cdsZipCodes, lists.cdsXMLTransforms, lists.cdsFSAForms})
        EXPECT_FALSE(onDemand->Active()) << onDemand->Name().toStdString();

    // Two steps cover the range, 383 to 384 and 384 to 385, hence two records.
    EXPECT_TRUE(lists.GetUpdateScripts(2, 383, 385));
    EXPECT_EQ(lists.cdsUpdateScripts->RecordCount(), 2);
    // Steps exist from 380 on, but none leads from 379, so the request is refused as a whole
    // instead of giving a partial chain.
    EXPECT_FALSE(lists.GetUpdateScripts(2, 379, 385));
    EXPECT_TRUE(lists.GetUpdateData(2, 0, 1000));
    EXPECT_TRUE(lists.cdsUpdateData->Active());
    EXPECT_EQ(lists.RiskReportVarsInfo->GetDescription(1702), "Current Ratio");

    struct Case
    {
        const char* lookup;
        QString result;
        QString expected;
    };
    QString tenant, organization;
    // This must run before the table is built, because the table copies tenant and organization at
    // that moment; later it would hold two empty texts.
    const bool groupFound = lists.GetTenantOrgIdsWithMarbelGroupCode(21, tenant, organization);
    // Every lookup runs while the table is built, before the first comparison. Fallbacks differ by
    // lookup: an unlisted labor category gives its code as text, 999 giving "999", while unlisted
    // tenures, value-added codes and report types give an empty text. Industry code 111150 is
    // reduced to its leading two digits, 11.
    const QList<Case> cases = {
        {"tenure 9", lists.GetCropTenureDescription(9), "Cash/RentOut"},
        {"tenure 10", lists.GetCropTenureDescription(10), "Cash/RentOut"},
        {"tenure 12", lists.GetCropTenureDescription(12), "Multiple"},
        {"tenure 13", lists.GetCropTenureDescription(13), ""},
        {"tenure 0", lists.GetCropTenureDescription(0), ""},
        {"value added short name is the long one", lists.GetVaddShortDesc(60), "Custom Grain Drying"},
        {"value added, not listed", lists.GetVaddDescription(65), ""},
        {"market channel short", lists.GetMktChEntDesc(20, true), "CSA"},
        {"market channel", lists.GetMktChEntDesc(20, false), "Community Supported Ag"},
        {"labor category, not listed", lists.GetLaborCatDesc(999), "999"},
        {"crop type", lists.GetCropTypeDescription(4), "Irrigated"},
        {"report type, not listed", lists.GetHDBReportTypeName(99), ""},
        {"file content type, not listed", lists.GetFileContentTypeDesc(999), ""},
        {"industry sector", QString::number(lists.GetIndustrySector(111150)), "11"},
        {"group tenant", tenant, "{8E27C5B1-96D4-4F03-A7C2-5D1E03B98F21}"},
        {"group organization", organization, "{1F6B9A3C-D842-4E17-B5A0-9C3E2F81D621}"},
    };
    EXPECT_TRUE(groupFound);
    for (const Case& lookup : cases) {
        SCOPED_TRACE(lookup.lookup);
        EXPECT_EQ(lookup.result, lookup.expected);
    }
    // Both texts still hold the ids of group 21, so finding them empty afterwards shows that a
    // failed lookup clears its outputs and leaves no stale ids.
    EXPECT_FALSE(lists.GetTenantOrgIdsWithMarbelGroupCode(99, tenant, organization));
    EXPECT_TRUE(tenant.isEmpty() && organization.isEmpty());
    // The same ids as group 21 above but in lower case: the match must ignore letter case.
    EXPECT_EQ(lists.GetMarbelGroupCodeWithTenantOrgIds("{8e27c5b1-96d4-4f03-a7c2-5d1e03b98f21}",
                                                       "{1f6b9a3c-d842-4e17-b5a0-9c3e2f81d621}"),
              21);

    // ZIP codes are searched as plain values; none found gives 0.
    EXPECT_EQ(lists.GetCountyFIPSCodeByZip("55060-1234"), 147);
    EXPECT_EQ(lists.GetCountyFIPSCodeByZip("   "), 0);
    EXPECT_EQ(lists.GetCountyFIPSCodeByZip("55'0' OR 1=1"), 0);
    // An unknown ZIP code gives 0 here, whereas TdmVmMstFileClient answers county 1 for the same
    // input. Callers cannot swap the two clients without handling this.
    EXPECT_EQ(lists.GetCountyFIPSCodeByZip("99999"), 0);
}

TEST_F(SharedMasterListsTest, StoredFormsTemplatesAndTransforms)
{
    QBuffer form;
    // The loan count picks the stored form: one loan reads "Plan" itself, three loans read
    // "Plan_03".
    lists.GetFSAFormData("Plan", 1, form);
    EXPECT_EQ(form.data(), QByteArray("\x01"));
    // The buffer still holds the one-loan form. Getting exactly two bytes shows that the old
    // content is replaced, not appended to, and position 0 lets a caller read from the start
    // without seeking.
    lists.GetFSAFormData("Plan", 3, form);
    EXPECT_EQ(form.data(), QByteArray("\x03\x03"));
    EXPECT_EQ(form.pos(), 0);
    lists.GetFSAFormData("Plan", 10, form);
    EXPECT_TRUE(form.data().isEmpty());
    // No form is stored for two loans. The result is an emptied buffer, not a fall back to the
    // one-loan form "Plan".
    lists.GetFSAFormData("Plan", 2, form);
    EXPECT_TRUE(form.data().isEmpty());

    QBuffer planning;
    // Template 1 comes from FLO_MW and template 2 from FLO_MW_COMM. The second is shorter, so a
    // leftover 0x0B byte would show up in the comparison.
    lists.GetTrenvoMWTemplate(planning, 1);
    EXPECT_EQ(planning.data(), QByteArray("\x0A\x0B"));
    lists.GetTrenvoMWTemplate(planning, 2);
    EXPECT_EQ(planning.data(), QByteArray("\x0C"));

    EXPECT_EQ(lists.GetXMLTransformVersion("bookkeeping EXPORT"), 3);
    // Field names are matched with their letter case: "Account" maps to "AccountDesc", while
    // "account" finds nothing and gives an empty text.
    EXPECT_EQ(lists.GetXMLFieldMap("Transaction", "Account"), "AccountDesc");
    EXPECT_EQ(lists.GetXMLFieldMap("Transaction", "account"), "");
    EXPECT_EQ(lists.GetXMLTransformVersion("Unknown"), 0);
    EXPECT_EQ(lists.GetXMLSchema("Unknown"), "");

    lists.SetFLOPlanTypeFilter(2);
    EXPECT_EQ(lists.cdsFLOPlanType->RecordCount(), 3);
    // The new filter replaces the former one. Had the two been combined, the count could not rise
    // from 3 to 4.
    lists.SetFLOPlanTypeFilter(1);
    EXPECT_EQ(lists.cdsFLOPlanType->RecordCount(), 4);
    lists.SetDocLoanRequestColumnFilter(4);
    EXPECT_EQ(lists.cdsDocLoanRequestColumn->RecordCount(), 2);
}

TEST_F(SharedMasterListsTest, SpecialSortsIncludedAndTheirText)
{
    // The temporary data set lives only until the end of this statement, so the call must finish
    // reading it before returning. Code 201 is a crop sort and is ignored under "FARM"; the codes
    // come as 102, 101, yet the text follows the order of the list.
    lists.SetAnSpSortIncludesFromCds("FARM", usedSorts({102, 101, 201}).get());
    EXPECT_EQ(lists.cdsAnSpecialSorts->RecordCount(), 7); // active farm sorts only
    EXPECT_EQ(lists.AnSpSortSelectedString(), "Beg Farmer, Organic");

    // The category already in the filter: neither filter nor flags change.
    lists.SetAnSpecialSortFilter("FARM", false);
    EXPECT_EQ(lists.AnSpSortSelectedString(), "Beg Farmer, Organic");
    // With true the category is set up afresh even though it is unchanged, which clears the ticks;
    // with no sort ticked the text is "None".
    lists.SetAnSpecialSortFilter("FARM", true);
    EXPECT_EQ(lists.AnSpSortSelectedString(), "None");

    lists.SetAnSpSortIncludesFromCds("FARM", usedSorts({101, 102, 103, 104, 105, 106, 107}).get());
    const QString all = lists.AnSpSortSelectedString();
    // The text is cut at 40 characters without regard to words: here it ends with the comma after
    // "Veteran", at position 40, and the last three names are lost.
    EXPECT_EQ(all, QString("Beg Farmer, Organic, Irrigated, Veteran, Direct Mkt, Grazing, Conserv Plan").left(40));

    // The code is sought within the given category, even though "FARM" was the last filter. Farm
    // sort 101 therefore has no name under "CROP".
    EXPECT_EQ(lists.GetAnSpecialSortName("CROP", 201, "ShortName"), "No-till");
    EXPECT_EQ(lists.GetAnSpecialSortName("CROP", 101, "FullName"), "");
    // An empty category shows every sort again.
    lists.SetAnSpecialSortFilter("", false);
    EXPECT_FALSE(lists.cdsAnSpecialSorts->Filtered());
    // All 20 are the 8 farm, 6 crop and 6 livestock sorts, inactive ones included.
    EXPECT_EQ(lists.cdsAnSpecialSorts->RecordCount(), 20);
}

TEST_F(SharedMasterListsTest, LivestockGenderRowsNamedForTheEnterprise)
{
    // The rows are sorted so that the comparison does not depend on their order in the list. The
    // walk leaves the cursor at the end.
    const auto genders = [this] {
        QStringList rows;
        for (lists.cdsLvstGender->First(); !lists.cdsLvstGender->Eof(); lists.cdsLvstGender->Next())
            rows << QStringLiteral("%1 %2")
                        .arg(lists.cdsLvstGender->FieldByName("HistoricCode")->AsInteger())
                        .arg(lists.cdsLvstGender->FieldByName("Description")->AsString());
        rows.sort();
        return rows;
    };
    lists.SetupLvstGenderList("Heifers", "Steers");
    EXPECT_EQ(genders(), QStringList({"0 Heifers", "1 Steers"}));
    // An empty name leaves its gender out, and the row from the earlier call is gone too. "Bulls"
    // keeps code 1 although it is now the only row.
    lists.SetupLvstGenderList("", "Bulls");
    EXPECT_EQ(genders(), QStringList({"1 Bulls"}));
    // genders() left the cursor past the last row, so the row must be found again before its
    // fields are read.
    ASSERT_TRUE(lists.cdsLvstGender->Locate("HistoricCode", 1));
    // The display order belongs to the gender, not to the position: it stays 2 with no first row.
    EXPECT_EQ(lists.cdsLvstGender->FieldByName("DisplayOrder")->AsInteger(), 2);
    EXPECT_TRUE(lists.cdsLvstGender->FieldByName("Active")->AsBoolean());
}
