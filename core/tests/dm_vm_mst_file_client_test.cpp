// The master-lists client on master lists built from the reference SQL:
// the newest row supplies versions and addresses, update scripts are given
// only as a chain from the current to the target version, and the lookups
// answer from the lists in memory with their fallbacks.
#include <gtest/gtest.h>

#include <QVariantList>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/tests/reference_pair.h"
#include "platform/dataset/client_data_set.h"
#include "testing/reference_fixture.h"

namespace {

using MasterLists = ReferencePair<TdmLdMSTFileServer, TdmVmMstFileClient>;

// Release rows out of order, the newest in the middle.
const ReferenceFileChange releaseRows{
    ReferenceFile::MasterLists,
    QStringLiteral("DELETE FROM LdMasterLists;"
                   "INSERT INTO LdMasterLists (Version, ErrorFileURL, SendFileURL, VersionSetup, VersionVelmor, "
                   "VersionLdVelmor, VersionLdPlusLocalDb) VALUES "
                   "(5, 'http://old.test/errors', 'http://old.test/send', 150, 385, 200, 5), "
                   "(9, 'http://new.test/errors', 'http://new.test/send', 162, 385, 236, 9), "
                   "(7, 'http://mid.test/errors', 'http://mid.test/send', 155, 385, 220, 7);")};

// Steps below the shipped chain: a two-step chain 240 -> 250 with steps
// that straddle its ends, a chain with a gap and one with an overlap, and a
// step of the web edition's local database.
const ReferenceFileChange scriptRows{
    ReferenceFile::MasterLists,
    QStringLiteral("INSERT INTO UpdateScripts (ScriptType, VersionBegin, VersionEnd, ScriptOrder, Script) VALUES "
                   "(2, 244, 250, 102, 'second'), (2, 240, 244, 101, 'first'), (2, 238, 241, 100, 'before'), "
                   "(2, 249, 251, 103, 'after'), (3, 242, 248, 104, 'local'), "
                   "(2, 300, 305, 200, 'gap 1'), (2, 306, 310, 201, 'gap 2'), "
                   "(2, 400, 405, 300, 'overlap 1'), (2, 403, 410, 301, 'overlap 2');")};

QStringList selectedSteps(TClientDataSet* scripts)
{
    QStringList steps;
    if (!scripts->Active())
        return steps;
    for (scripts->First(); !scripts->Eof(); scripts->Next())
        steps << QStringLiteral("%1-%2")
                     .arg(scripts->FieldByName("VersionBegin")->AsInteger())
                     .arg(scripts->FieldByName("VersionEnd")->AsInteger());
    return steps;
}

} // namespace

TEST(MasterListsClient, TheNewestRowSuppliesVersionsAndAddresses)
{
    ReferenceFixture fixture({releaseRows});
    MasterLists lists(fixture.path(ReferenceFile::MasterLists));
    ASSERT_TRUE(lists.client->LoadData(QString())) << lists.client->LoadDataErrMsg.toStdString();

    TClientDataSet* rows = lists.client->cdsLdMasterLists;
    EXPECT_EQ(rows->FieldByName("Version")->AsInteger(), 9);
    EXPECT_EQ(rows->FieldByName("VersionSetup")->AsInteger(), 162);
    EXPECT_EQ(rows->FieldByName("ErrorFileURL")->AsString(), "http://new.test/errors");
    EXPECT_EQ(rows->FieldByName("SendFileURL")->AsString(), "http://new.test/send");
    EXPECT_EQ(lists.client->RequiredLdFileVer(), 236);

    // Lookups in other lists leave the newest row current.
    lists.client->GetTillageSystemDesc(3);
    lists.client->GetSpecialSortName(201);
    EXPECT_EQ(rows->FieldByName("Version")->AsInteger(), 9);
    EXPECT_EQ(rows->RecordCount(), 3);
}

TEST(MasterListsClient, UpdateScriptsAreGivenOnlyAsAChainFromTheCurrentToTheTargetVersion)
{
    ReferenceFixture fixture({scriptRows});
    MasterLists lists(fixture.path(ReferenceFile::MasterLists));
    ASSERT_TRUE(lists.client->LoadData(QString()));
    TdmVmMstFileClient& client = *lists.client;

    struct Case
    {
        int type, begin, end;
        bool result;
        QStringList steps;
        const char* breakAt; // where the message says the chain breaks
    };
    const QList<Case> cases = {
        {2, 240, 250, true, {"240-244", "244-250"}, nullptr},
        {2, 380, 385, true, {"380-381", "381-382", "382-383", "383-384", "384-385"}, nullptr},
        {3, 242, 248, true, {"242-248"}, nullptr},
        {2, 385, 385, true, {}, nullptr},
        {2, 250, 240, true, {}, nullptr},
        {2, 240, 249, false, {}, "244"}, // the step to 250 overshoots the target
        {2, 239, 250, false, {}, "239"}, // no step begins at the current version
        {2, 300, 310, false, {}, "305"}, // gap between 305 and 306
        {2, 400, 410, false, {}, "405"}, // the second step begins inside the first
        {3, 240, 250, false, {}, "240"},
        {2, 251, 260, false, {}, "251"}, // nothing to run where something is needed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1, %2 to %3").arg(c.type).arg(c.begin).arg(c.end).toStdString());
        EXPECT_EQ(client.GetUpdateScripts(c.type, c.begin, c.end), c.result);
        EXPECT_EQ(selectedSteps(client.cdsUpdateScripts), c.steps);
        if (c.result) {
            EXPECT_TRUE(client.UpdateScriptsErrMsg.isEmpty());
        } else {
            EXPECT_FALSE(client.cdsUpdateScripts->Active());
            EXPECT_EQ(client.UpdateScriptsErrMsg,
                      QStringLiteral("The update scripts do not lead from version %1 to version %2: no step begins "
                                     "at version %3.")
                          .arg(c.begin)
                          .arg(c.end)
                          .arg(QLatin1String(c.breakAt)));
        }
    }
    // A chain that is given starts on its first step.
    ASSERT_TRUE(client.GetUpdateScripts(2, 240, 250));
    EXPECT_EQ(client.cdsUpdateScripts->FieldByName("Script")->AsString(), "first");

    // A database that cannot be read gives no scripts.
    lists.server->CloseConnection();
    EXPECT_FALSE(client.GetUpdateScripts(2, 240, 250));
    EXPECT_FALSE(client.cdsUpdateScripts->Active());
    EXPECT_FALSE(client.UpdateScriptsErrMsg.isEmpty());
}

TEST(MasterListsClient, LookupsByCodeAndTheirFallbacks)
{
    ReferenceFixture fixture;
    MasterLists lists(fixture.path(ReferenceFile::MasterLists));
    ASSERT_TRUE(lists.client->LoadData(QString()));
    TdmVmMstFileClient& c = *lists.client;

    struct Case
    {
        const char* lookup;
        QString result;
        QString expected;
    };
    const QList<Case> cases = {
        {"tillage", c.GetTillageSystemDesc(6), "No-till"},
        {"tillage not listed", c.GetTillageSystemDesc(77), "77"},
        {"tillage retired (inactive)", c.GetTillageSystemDesc(7), "7"},
        {"row width", c.GetRowWidthDesc(5), "30 inch rows"},
        {"manure retired (inactive)", c.GetManureDesc(5), "5"},
        {"manure", c.GetManureDesc(3), "Liquid Manure"},
        {"no answer", c.GetNoAnswerYesNoDesc(-1), "No Answer"},
        {"answered no", c.GetNoAnswerYesNoDesc(0), "No"},
        {"no answer not listed", c.GetNoAnswerYesNoDesc(9), "9"},
        {"value added", c.GetVaddEntDesc(60), "Custom Grain Drying"},
        {"value added retired (inactive)", c.GetVaddEntDesc(80), "80"},
        {"market channel", c.GetMktChEntDesc(20), "Community Supported Ag"},
        {"market channel not listed", c.GetMktChEntDesc(25), "25"},
        {"sector", c.GetRmaSectorDesc(22), "Utilities"},
        {"sector not listed", c.GetRmaSectorDesc(99), "Other"},
        {"report type", c.GetHDBReportTypeName(2), "Whole Farm"},
        {"report type not listed", c.GetHDBReportTypeName(99), ""},
        {"special sort 0", c.GetSpecialSortName(0), ""},
        {"special sort not listed", c.GetSpecialSortName(17), "Code = 17"},
        {"special sort before any category", c.GetSpecialSortName(301), "Robotic Milking"},
    };
    for (const Case& lookup : cases) {
        SCOPED_TRACE(lookup.lookup);
        EXPECT_EQ(lookup.result, lookup.expected);
    }

    // GUIDs in another letter case find their group; an inactive group, or
    // a tenant with another tenant's organization, finds none.
    EXPECT_EQ(c.GetMarbelGroupCodeWithTenantOrgIds("{5b0d6e2a-41c7-4a9e-9f3b-2c8e71d04a11}",
                                                   "{c3a4f1e0-7b25-4d6a-8e91-0f2b6d7c3a12}"),
              12);
    EXPECT_EQ(c.GetMarbelGroupCodeWithTenantOrgIds("{E4F1A07D-2C39-4B58-86D1-7A0B5C92E331}",
                                                   "{6D2C8B45-A1F0-4C97-9E36-B84F10A2C731}"),
              0);
    EXPECT_EQ(c.GetMarbelGroupCodeWithTenantOrgIds("{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}",
                                                   "{1F6B9A3C-D842-4E17-B5A0-9C3E2F81D621}"),
              0);

    // ZIP codes: the first five characters; an unknown one gives county 1.
    EXPECT_FALSE(c.cdsZipCodes->Active());
    EXPECT_EQ(c.GetCountyFIPSCodeByZip("55060-4412"), 147);
    EXPECT_TRUE(c.cdsZipCodes->Active());
    EXPECT_EQ(c.GetCountyFIPSCodeByZip("72042"), 1);
    EXPECT_EQ(c.GetCountyFIPSCodeByZip("99999"), 1);
}

TEST(MasterListsClient, SpecialSortCategoriesNarrowTheNameLookup)
{
    ReferenceFixture fixture;
    MasterLists lists(fixture.path(ReferenceFile::MasterLists));
    ASSERT_TRUE(lists.client->LoadData(QString()));
    TdmVmMstFileClient& c = *lists.client;

    TClientDataSet* crops = c.CropSpecialSorts();
    EXPECT_EQ(crops->RecordCount(), 6);
    EXPECT_EQ(c.GetSpecialSortName(201), "No-till Field");
    EXPECT_EQ(c.GetSpecialSortName(101), "Code = 101");

    // Asking for the same category again keeps the cursor.
    crops->First();
    crops->Next();
    c.CropSpecialSorts();
    EXPECT_EQ(crops->RecNo(), 2);

    EXPECT_EQ(c.FarmSpecialSorts()->RecordCount(), 8); // the inactive sort is listed too
    EXPECT_EQ(c.GetSpecialSortName(108), "Transition Program");
    EXPECT_EQ(c.GetSpecialSortName(301), "Code = 301");
    EXPECT_EQ(c.LvstSpecialSorts()->RecordCount(), 6);
    EXPECT_EQ(c.GetSpecialSortName(301), "Robotic Milking");
}

TEST(MasterListsClient, ReportVariableListByTypeAndGridUse)
{
    ReferenceFixture fixture;
    MasterLists lists(fixture.path(ReferenceFile::MasterLists));
    ASSERT_TRUE(lists.client->LoadData(QString()));
    TdmVmMstFileClient& c = *lists.client;
    TClientDataSet* vars = c.cdsHdbReportVars;
    const int all = vars->RecordCount();

    struct Case
    {
        int reportType;
        bool gridOnly;
        int rows; // counted in the catalogue's SQL
    };
    for (const Case& k : {Case{2, false, 90}, Case{2, true, 59}, Case{1, true, 0}, Case{10, false, 22},
                          Case{0, true, all}, Case{0, false, all}}) {
        SCOPED_TRACE(QStringLiteral("type %1, grid %2").arg(k.reportType).arg(k.gridOnly).toStdString());
        c.FilterHdbVariableList(k.reportType, k.gridOnly);
        EXPECT_EQ(vars->RecordCount(), k.rows);
        for (vars->First(); k.reportType != 0 && !vars->Eof(); vars->Next()) {
            EXPECT_EQ(vars->FieldByName("ReportType")->AsInteger(), k.reportType);
            if (k.gridOnly) {
                EXPECT_TRUE(vars->FieldByName("UseInVelmorGrid")->AsBoolean());
            }
        }
    }
    // The helper answers from the catalogue it points at.
    c.FilterHdbVariableList(2, false);
    EXPECT_EQ(c.HDBReportVarsInfo->GetDBFieldName(180), "AnalysisType");
    EXPECT_EQ(c.HDBReportVarsInfo->GetDBTableName(180), "HdbMainData");
}

TEST(MasterListsClient, SpecialCloseLetsGoOfEveryList)
{
    ReferenceFixture fixture;
    MasterLists lists(fixture.path(ReferenceFile::MasterLists));
    ASSERT_TRUE(lists.client->LoadData(QString()));
    TdmVmMstFileClient& c = *lists.client;

    QString message = "left over";
    c.SpecialClose(message);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(c.cdsLdMasterLists, nullptr);
    EXPECT_EQ(c.cdsMarbel_Groups, nullptr);
    EXPECT_EQ(c.HDBReportVarsInfo, nullptr);
    // Lookups after closing give their fallbacks.
    EXPECT_EQ(c.GetTillageSystemDesc(6), "6");
    EXPECT_EQ(c.GetMarbelGroupCodeWithTenantOrgIds("{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}",
                                                   "{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}"),
              0);
}
