// The web edition's start-up run against a scripted file service: the steps
// and their codes, the ticket, permissions and restrictions it takes, the
// lists it fills, retries, and each way it can fail.
#include <QDateTime>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <memory>

#include "core/dm_vm_user_roles.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_http.h"
#include "core/vm_program_settings.h"
#include "rankingdb/database/vm_vars_ranking_db_state.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "shell/qvnplus_startup.h"
#include "shell/qvnplus_startup_texts.h"
#include "testing/fake_file_server.h"
#include "testing/loopback_file_service.h"

namespace {

// Each test queues replies on a FakeFileServer under the names of the service methods, runs a
// TQvnplusStartUp over them, and checks what it left behind: the lines and codes in
// RecordingProgress, the ticket, roles and settings in the shared vars, and the client's run-time
// datasets. Replies for one method are used up in the order they were queued, so a script has to
// follow the order of the run's calls. scriptService queues the replies for a complete run;
// failure tests put errors ahead of it or script just the first calls. resetService allows a
// second run in the same test, but the ticket, roles and database carry over. The last test puts
// loopback HTTP between the run and the same fake.
const QString kTicket = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000A001}");
const QString kTenant = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000B001}");
const QString kOrg = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000C001}");
// The ticket names kOrg; this one appears just in the user list and the report groups. Its name,
// "Acme Farm Credit", sorts before "Zephyr Credit" although it is scripted second, which lets the
// group check tell sorting from arrival order.
const QString kOtherOrg = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000C002}");
const QString kUser = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000D001}");
const QString kColleague = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000D002}");
const QString kBranch = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000E001}");

// The name is held as a bare pointer, so it must outlive the call that uses it; the scripts pass
// string literals.
struct Column
{
    const char* name;
    TFieldType type;
};

// A dataset of those columns and rows.
std::unique_ptr<TClientDataSet> rowsOf(std::initializer_list<Column> columns, std::initializer_list<QVariantList> rows)
{
    auto data = std::make_unique<TClientDataSet>();
    // Wide strings get a width of 80, enough for the 38-character ids in braces, which are the
    // longest values scripted here. Other types take no size.
    for (const Column& column : columns)
        data->FieldDefs().Add(QLatin1String(column.name), column.type, column.type == ftWideString ? 80 : 0);
    data->CreateDataSet();
    for (const QVariantList& row : rows) {
        data->Append();
        // Values go to fields by position, so a row must list them in column order and may not
        // hold more values than there are columns. With no rows at all the result is an empty
        // dataset that still has its columns, which is a different reply from queueNoDataSet.
        for (int i = 0; i < row.size(); ++i)
            data->Fields()[i]->SetValue(row[i]);
        data->Post();
    }
    return data;
}

// What the progress display was told, one line each: "code 201",
// "status ...", "detail ...".
class RecordingProgress : public QvnplusStartupProgress
{
public:
    // Codes are stored here too, as text, so that a test can check where a code falls among the
    // status and detail lines. Notices are kept apart and never show up in this list.
    QStringList lines;
    QList<int> codes;
    QStringList notices;

    void InitLdplusInt(int code) override
    {
        codes << code;
        lines << QStringLiteral("code %1").arg(code);
    }
    void InitLdplusStr(const QString& text) override { lines << QStringLiteral("status ") + text; }
    void InitLdplusDetailStr(const QString& text, bool) override { lines << QStringLiteral("detail ") + text; }
    void Notice(const QString& text) override { notices << text; }
};

// The members are public because the failure scripts reach them through a QvnplusStartupTest
// reference, and a derived test class could not use protected members that way.
class QvnplusStartupTest : public RunTimeDatasetsTestBase
{
public:
    QvnplusStartupTest()
    {
        references->vars.SetQvnplusStartupFailed(false);
        references->vars.Settings().UserRoles->ClearUserPermissions();
        // The whole ticket is replaced before its id is set; in the other order the id would be
        // lost. The id is the same kTicket that ticketRow returns as LdFileActionId.
        references->vars.LdplusControlTicket() = TLdplusControlTicketInfo();
        references->vars.LdplusControlTicket().SetLdplusControlTicketGuid(kTicket);
        webDatabase = std::make_unique<TVmLocalDatabaseFile>(webState, &lists(), &setup(), &central(), true);
    }

    TVM_Vars& vars() { return references->vars; }
    TdmVelmorDbClient& client() { return *webDatabase->VelmorFileTables(); }

    // The dataset is destroyed when this returns, so queueDataSet has to take what it needs from
    // it during the call.
    void queue(const char* method, std::unique_ptr<TClientDataSet> rows) { server->queueDataSet(method, *rows); }

    // A service with nothing scripted; the one before stops serving first.
    void resetService()
    {
        // Assigning the new server directly would construct it while the old one still existed,
        // because make_unique runs before the old pointer is released.
        server.reset();
        server = std::make_unique<FakeFileServer>();
        // The flag lives in vars, not in the server, so a failed run would otherwise still show as
        // failed after the next one. Note that noYears and actionType keep their values.
        vars().SetQvnplusStartupFailed(false);
        progress = RecordingProgress();
    }

    // A service that answers every call of a start-up of a user who may
    // view the organization's reports.
    void scriptService(const QString& permission = QStringLiteral("CanViewAllOrgReports"))
    {
        // The run counts the connection as good when this exact text comes back; any other answer
        // ends it before code 1.
        server->queueText("EchoString", TQvnplusStartUp::kEchoText);
        queue("GetQvnControlTicketData", ticketRow(QVariant()));
        queue("GetUserPermissions", rowsOf({{"Action", ftWideString}}, {{permission}}));
        // This list is also the lookup for later replies: groups, analysts and branches are named
        // or dropped according to what it holds. The second user has no branch, which leaves "Main
        // Street" as the one branch name.
        queue(
            "GetListOfOrgUsers",
            rowsOf({{"tenantid", ftWideString},
                    {"tenantname", ftWideString},
                    {"organizationid", ftWideString},
                    {"organizationname", ftWideString},
                    {"BranchId", ftWideString},
                    {"branchname", ftWideString},
                    {"UserId", ftWideString},
                    {"userfirstname", ftWideString},
                    {"userlastname", ftWideString}},
                   {{kTenant, "Tenant", kOrg, "Zephyr Credit", kBranch, "Main Street", kUser, "Ann", "Lee"},
                    {kTenant, "Tenant", kOtherOrg, "Acme Farm Credit", QString(), QString(), kColleague, "Bo", "Ng"}}));
        const Column year{"Year", ftInteger};
        // Without years the run stops at code 201, so nothing after this reply needs to be
        // scripted.
        if (noYears) {
            queue("GetReportOptYears", rowsOf({year}, {}));
            return;
        }
        // The first reply gives the years to list, and the four after it say which years hold each
        // kind of data. The second reply has just 2022, which sets HasAnalysisData for that year;
        // the fifth has just 2021, which sets HasCnI_Data. The two between are empty but must be
        // queued to keep the fifth in its place.
        queue("GetReportOptYears", rowsOf({year}, {{2022}, {2021}}));
        queue("GetReportOptYears", rowsOf({year}, {{2022}}));
        queue("GetReportOptYears", rowsOf({year}, {}));
        queue("GetReportOptYears", rowsOf({year}, {}));
        queue("GetReportOptYears", rowsOf({year}, {{2021}}));
        // Type 1 is there to show that not every type becomes a data source: 8, 1, 0 comes out as
        // 8, 0.
        queue("GetDistinctAnalysisType", rowsOf({{"AnalysisType", ftInteger}}, {{8}, {1}, {0}}));
        queue("GetStateCountyList",
              rowsOf({{"State", ftInteger}, {"County", ftInteger}}, {{27, 53}, {27, 123}, {19, 153}}));
        const Column org{"OrganizationId", ftWideString};
        // The third id is missing from the user list, so it must not turn into a group.
        queue("GetReportOptionGroups", rowsOf({org}, {{kOrg}, {kOtherOrg}, {QStringLiteral("{unknown}")}}));
        // The colleague is in the user list and stays; the stranger is not and is dropped.
        queue("GetListOfAnalysts",
              rowsOf({{"PrimaryBankerUserId", ftWideString}, {"PrimaryBankerName", ftWideString}},
                     {{kColleague, "Bo Ng"}, {QStringLiteral("{stranger}"), "Someone Else"}}));
        queue("GetListOfBranchGuids", rowsOf({{"BranchId", ftWideString}}, {{kBranch}}));
        queue("GetOrganizationData",
              rowsOf({{"AzureBlobLogoName", ftWideString},
                      {"LocalTimeZone", ftWideString},
                      {"OrganizationName", ftWideString}},
                     {{QVariant(), "Central Standard Time", "Zephyr Credit"}}));
        queue("GetUserData", rowsOf({{"FirstName", ftWideString}, {"LastName", ftWideString}}, {{"Ann", "Lee"}}));
        const Column code{"HistoricCode", ftInteger};
        // 4905 and 4950 must merge into a single row, so two of them are needed to show that the
        // first one's text wins.
        queue("GetListOfIncomeItems", rowsOf({code}, {{1010}, {4905}, {4950}}));
        queue("GetListOfExpenseItems", rowsOf({code, {"TypeOfExpense", ftInteger}}, {{5030, 0}, {5030, 1}}));
        queue("GetListOfCropEnterprises",
              rowsOf({{"CropHistoricCode", ftInteger}, {"IsOrganic", ftBoolean}}, {{125, false}}));
        queue("GetListOfPreviousCrops", rowsOf({{"PreviousCrop", ftInteger}}, {{125}}));
        const Column expense{"ExpenseHistoricCode", ftInteger};
        // Each method is asked twice: the first reply is for direct expenses and the second for
        // overhead. 5030 comes out as 5031 and 5780 as 5782, while 6480 is the interest code that
        // has to disappear.
        for (const char* method :
             {"GetListOfCropExpenses", "GetListOfLvstExpenses", "GetListOfVaddExpenses", "GetListOfMktChExpenses"}) {
            queue(method, rowsOf({expense}, {{5030}, {6480}}));
            queue(method, rowsOf({expense}, {{5780}}));
        }
        const Column livestock{"LivestockHistoricCode", ftInteger};
        const Column contract{"ContractCode", ftInteger};
        queue("GetListOfLvstEnterprises", rowsOf({livestock, contract}, {{101, -1}, {2420, 0}}));
        queue("GetListOfLvstwithGender", rowsOf({livestock, contract, {"GenderType", ftInteger}}, {{101, -1, 0}}));
        queue("GetListOfLvstWithShare", rowsOf({livestock, contract}, {{2420, 0}}));
        queue("GetListOfLvstFeeds", rowsOf({{"FeedCode", ftInteger}, {"IsOrganic", ftBoolean}}, {{125, true}}));
        queue("GetListOfVaddEnterprises", rowsOf({{"VaddHistoricCode", ftInteger}}, {{10}}));
        queue("GetListOfMktChEnterprises", rowsOf({{"MktChHistoricCode", ftInteger}}, {{10}}));
        // A missing dataset is acceptable for this call and the run still succeeds, whereas the
        // same answer for the ticket ends it.
        server->queueNoDataSet("GetRepControlOpts");
    }

    // Builds the single ticket record. A null startLdLoad means the ticket is unused, and a time
    // in it makes the run refuse the ticket as in use. The 21 values match the 21 columns by
    // position, so a change to one list needs the same change in the other. There is no BranchId
    // column, so the ticket's branch stays empty. All three key values contain "secret", the word
    // the HTTP test searches request paths for.
    std::unique_ptr<TClientDataSet> ticketRow(const QVariant& startLdLoad)
    {
        return rowsOf({{"StartLdLoad", ftDateTime},
                       {"LdFileActionId", ftWideString},
                       {"TenantUserId", ftWideString},
                       {"OrganizationId", ftWideString},
                       {"BorrowerId", ftWideString},
                       {"CreditAnalysisId", ftWideString},
                       {"CreatedOn", ftDateTime},
                       {"ActionType", ftInteger},
                       {"FileVersionsId", ftWideString},
                       {"LdSetupVersionsId", ftWideString},
                       {"ShardKeyPrefix", ftWideString},
                       {"TenantId", ftWideString},
                       {"TenantTypeId", ftInteger},
                       {"AzureStorageAccountName", ftWideString},
                       {"HasLinderoCommercialAccess", ftBoolean},
                       {"HasLinderoAgAccess", ftBoolean},
                       {"HasRMAAddOns", ftBoolean},
                       {"TenantKeyPrefix", ftWideString},
                       {"ShardKeySecret", ftWideString},
                       {"MarbelKeySecret", ftWideString},
                       {"StorageKeySecret", ftWideString}},
                      {{startLdLoad,
                        kTicket,
                        kUser,
                        kOrg,
                        "",
                        "",
                        QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC),
                        actionType,
                        "",
                        "",
                        "sk",
                        kTenant,
                        1,
                        "acct",
                        true,
                        true,
                        false,
                        "tk",
                        "shard-secret",
                        "marbel-secret",
                        "storage-secret"}});
    }

    // A fresh start-up object is made for each run, but it works on the same vars and datasets as
    // the run before.
    void run()
    {
        TQvnplusStartUp startup(progress, vars(), client(), setup(), lists(), central());
        startup.Execute();
    }

    std::unique_ptr<FakeFileServer> server = std::make_unique<FakeFileServer>();
    RecordingProgress progress;
    RecordingMessageSink webMessages;
    // Declared after webMessages, which it refers to, and before webDatabase, which is built on
    // it, so that destruction happens in the reverse order.
    VmVarsRankingDbState webState{references->vars, webMessages};
    std::unique_ptr<TVmLocalDatabaseFile> webDatabase;
    int actionType = 1;
    bool noYears = false;
};

TEST_F(QvnplusStartupTest, ACleanRunTakesTheTicketAndFillsEveryListInStepOrder)
{
    scriptService();
    run();
    ASSERT_FALSE(vars().QvnplusStartupFailed()) << progress.lines.join('\n').toStdString();
    // 14 belongs to fetching the user list and is replaced by 999 for an individual user. 13
    // closes every run, failed or not, so success has to be read from the flag and not from the
    // last code.
    EXPECT_EQ(progress.codes, QList<int>({0,   1,   4,   14,  201, 203, 205, 207, 209, 211, 213, 5,   6,   215,
                                          217, 219, 221, 223, 225, 227, 229, 231, 233, 235, 237, 239, 241, 13}));
    EXPECT_EQ(progress.lines.mid(0, 2), QStringList({"code 0", "detail " + kConnectionSucceeded}));
    EXPECT_TRUE(progress.notices.isEmpty());

    // The ticket record, the secrets only in memory, the restrictions of an
    // organization viewer.
    const TLdplusControlTicketInfo& ticket = vars().LdplusControlTicket();
    EXPECT_EQ(ticket.TenantId(), kTenant);
    EXPECT_EQ(ticket.MarbelKeySecret(), QStringLiteral("marbel-secret"));
    EXPECT_TRUE(ticket.BranchId().isEmpty());
    EXPECT_EQ(vars().Settings().VersionType, 1);
    const TdmVMUserRoles& roles = *vars().Settings().UserRoles;
    EXPECT_EQ(roles.MyTenantIdRestriction(), kTenant);
    EXPECT_EQ(roles.MyOrgIdRestriction(), kOrg);
    EXPECT_TRUE(roles.MyUserIdRestriction().isEmpty());
    EXPECT_EQ(vars().Settings().UserName, QStringLiteral("Ann Lee"));
    EXPECT_EQ(vars().Settings().Business, QStringLiteral("Zephyr Credit"));
    // List calls carry the key secret and the four restrictions.
    for (const FakeFileServer::Call& call : server->calls()) {
        // The method is one sample of the list calls. The two empty strings are restrictions that
        // do not apply to someone who may view the whole organization.
        if (call.method == QLatin1String("GetStateCountyList")) {
            EXPECT_EQ(call.args, QStringList({"marbel-secret", kTenant, kOrg, "", ""}));
        }
    }

    TdmVelmorDbClient& c = client();
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptYears(), "Description"), QStringList({"All", "2022", "2021"}));
    // rowWith leaves the dataset on the row it finds, and the flag, text and integer helpers read
    // the current row. A failed search would make the following checks read some other row, hence
    // ASSERT.
    ASSERT_TRUE(rowWith(c.RunTimeOptions().RTcdsRepOptYears(), "Year", 2021));
    EXPECT_FALSE(flag(c.RunTimeOptions().RTcdsRepOptYears(), "HasAnalysisData"));
    EXPECT_TRUE(flag(c.RunTimeOptions().RTcdsRepOptYears(), "HasCnI_Data"));
    ASSERT_TRUE(rowWith(c.RunTimeOptions().RTcdsRepOptYears(), "Year", 2022));
    EXPECT_TRUE(flag(c.RunTimeOptions().RTcdsRepOptYears(), "HasAnalysisData"));
    EXPECT_FALSE(flag(c.RunTimeOptions().RTcdsRepOptYears(), "HasCnI_Data"));
    // Data sources in the order their types arrive, flags by code.
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptDataSources(), "AnalysisTypeCode"), QList<int>({8, 0}));
    EXPECT_TRUE(c.DbHasAnalysis);
    EXPECT_TRUE(c.DbHasCommercial);
    EXPECT_FALSE(c.DbHasCashFlows);
    // One state row before the counties of each state.
    EXPECT_EQ(intsOf(c.RunTimeOptions().RTcdsRepOptStCnty(), "CombinedCode"),
              QList<int>({0, 27000, 27053, 27123, 19000, 19153}));
    ASSERT_TRUE(rowWith(c.RunTimeOptions().RTcdsRepOptStCnty(), "CombinedCode", 27000));
    EXPECT_EQ(text(c.RunTimeOptions().RTcdsRepOptStCnty(), "ColumnDesc"), QStringLiteral("(1000 * [state])"));
    EXPECT_EQ(text(c.RunTimeOptions().RTcdsRepOptStCnty(), "Description"), setup().GetStateAbbr(27));
    // Groups by name after "All"; only organizations of the user list.
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptGroups(), "Description"),
              QStringList({"All", "Acme Farm Credit", "Zephyr Credit"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName"), QStringList({"All", "Bo Ng"}));
    EXPECT_EQ(columnOf(c.RunTimeOptions().RTcdsRepOptBranchInfo(), "Description"), QStringList({"All", "Main Street"}));

    // Income past the user codes collapses into 4910 with the first one's text.
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsFarmInc(), "HistoricCode"), QList<int>({1010, 4910}));
    // The merged row 4910 is the last of the two, so the cursor is moved there before its text is
    // read.
    c.ItemLists().RTcdsFarmInc()->Last();
    EXPECT_EQ(text(c.ItemLists().RTcdsFarmInc(), "DisplayDescription"), setup().GetIncomeDesc(4905));
    // A crop expense that is also a whole-farm expense carries the prefix.
    c.ItemLists().RTcdsFarmExp()->First();
    // The scripted 5030 is stored as 5030 + 1. It was also queued as a direct crop expense, which
    // is what brings the prefix in the next check.
    EXPECT_EQ(integer(c.ItemLists().RTcdsFarmExp(), "HistoricCode"), 5031);
    EXPECT_EQ(text(c.ItemLists().RTcdsFarmExp(), "DisplayDescription"), "Crop " + setup().GetExpenseDesc(5030));
    // Enterprise expenses skip interest; overhead codes + 2.
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsMktChDirExp(), "HistoricCode"), QList<int>({5031}));
    EXPECT_EQ(intsOf(c.ItemLists().RTcdsMktChOvhExp(), "HistoricCode"), QList<int>({5782}));
    EXPECT_EQ(integer(c.ItemLists().RTcdsMktChOvhExp(), "ReportType"), 101);
    EXPECT_EQ(integer(c.ItemLists().RTcdsMktChOvhExp(), "DecimalPlaces"), 2);
    // The dairy herd with its replacements, described by its own name.
    ASSERT_TRUE(rowWith(c.ItemLists().RTcdsLvstEnt(), "iHistoricCode", 101));
    EXPECT_EQ(text(c.ItemLists().RTcdsLvstEnt(), "sDescription"), QStringLiteral("Dairy and Replacement Heifers"));
    // Code 101 takes its unit from 2420, although its name is its own.
    EXPECT_EQ(text(c.ItemLists().RTcdsLvstEnt(), "sDBUnit"), setup().GetLvstEntBudgetUnitDesc(2420));
    // Set because 101 is in the GetListOfLvstwithGender reply; in the same way the
    // GetListOfLvstWithShare reply sets the share flag of 2420.
    EXPECT_TRUE(flag(c.ItemLists().RTcdsLvstEnt(), "bLvstHasFemales"));
    ASSERT_TRUE(rowWith(c.ItemLists().RTcdsLvstEnt(), "iHistoricCode", 2420));
    EXPECT_TRUE(flag(c.ItemLists().RTcdsLvstEnt(), "bLvstHasShares"));
    EXPECT_EQ(c.ItemLists().RTcdsFeeds()->RecordCount(), 3);
    EXPECT_FALSE(c.RunTimeOptions().RTcdsRepOptFmType()->IsEmpty());
    EXPECT_EQ(text(c.RunTimeOptions().RTcdsRepOptCNI_NetRet(), "DbTable"), QStringLiteral("C_N_I_Info"));
}

TEST_F(QvnplusStartupTest, AnIndividualUserGetsOnlyTheAllRowsAndCode999)
{
    scriptService(QStringLiteral("MyFiles"));
    server->queueNoDataSet("GetListOfOrgUsers"); // not called: the list stays empty
    run();
    ASSERT_FALSE(vars().QvnplusStartupFailed()) << progress.lines.join('\n').toStdString();
    EXPECT_TRUE(progress.codes.contains(999));
    EXPECT_FALSE(progress.codes.contains(14));
    EXPECT_EQ(server->callCount("GetListOfOrgUsers"), 0);
    // The id comes from the ticket's TenantUserId, so this user is held to their own records.
    EXPECT_EQ(vars().Settings().UserRoles->MyUserIdRestriction(), kUser);
    // The service still has two known organizations, an analyst and a branch queued, but without a
    // user list there is nothing to match them with.
    EXPECT_EQ(columnOf(client().RunTimeOptions().RTcdsRepOptGroups(), "Description"), QStringList({"All"}));
    EXPECT_EQ(columnOf(client().RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName"), QStringList({"All"}));
    EXPECT_EQ(columnOf(client().RunTimeOptions().RTcdsRepOptBranchInfo(), "Description"), QStringList({"All"}));
}

TEST_F(QvnplusStartupTest, TwoFailedAttemptsAreRetriedAndAThirdEndsTheRun)
{
    const QString retry = QStringLiteral("detail Unable to retrieve user permissions, trying again.");
    // Queued before scriptService so that both errors are used up first and the third attempt gets
    // the real permissions.
    server->queueError("GetUserPermissions", "busy");
    server->queueError("GetUserPermissions", "busy");
    scriptService();
    run();
    EXPECT_FALSE(vars().QvnplusStartupFailed()) << progress.lines.join('\n').toStdString();
    EXPECT_EQ(progress.lines.count(retry), 2);
    EXPECT_EQ(server->callCount("GetUserPermissions"), 3);

    // A new server and progress also restart the call and retry counts, which the checks below
    // depend on.
    resetService();
    server->queueText("EchoString", TQvnplusStartUp::kEchoText);
    queue("GetQvnControlTicketData", ticketRow(QVariant()));
    for (int i = 0; i < 3; ++i)
        server->queueError("GetUserPermissions", "Shard database is offline");
    run();
    EXPECT_TRUE(vars().QvnplusStartupFailed());
    // Three attempts give two "trying again" lines, since the last failure is reported as final
    // instead.
    EXPECT_EQ(progress.lines.count(retry), 2);
    EXPECT_EQ(progress.lines.mid(progress.lines.size() - 3),
              QStringList({"status Unable to retrieve user permissions.",
                           "detail GetPermissions: Shard database is offline", "code 13"}));
}

TEST_F(QvnplusStartupTest, FailuresStopTheRunAndStillEndWithTheEndCode)
{
    struct Case
    {
        const char* name;
        // Receives the fixture when it is called, so t.server is the server that resetService has
        // just made, not the one present when the table was built.
        std::function<void(QvnplusStartupTest&)> script;
        QStringList lastLines; // before "code 13"
        QList<int> codes;
    };
    const Case cases[] = {
        {"the server echoes something else",
         [](QvnplusStartupTest& t) { t.server->queueText("EchoString", "{other}"); },
         {"detail " + kUnableToConnect},
         {0, 13}},
        {"the server cannot be reached",
         [](QvnplusStartupTest& t) { t.server->failConnections(1); },
         {"status " + kUnableToConnect, "detail Null", "detail " + kUnableToConnect},
         {0, 13}},
        {"the ticket is already in use",
         [](QvnplusStartupTest& t) {
             t.server->queueText("EchoString", TQvnplusStartUp::kEchoText);
             t.queue("GetQvnControlTicketData", t.ticketRow(QDateTime::currentDateTimeUtc()));
         },
         {"status " + kUnableInitialInfo, "detail " + kTicketInUse},
         {0, 1, 13}},
        {"no ticket record",
         [](QvnplusStartupTest& t) {
             t.server->queueText("EchoString", TQvnplusStartUp::kEchoText);
             t.server->queueNoDataSet("GetQvnControlTicketData");
         },
         {"status " + kUnableInitialInfo, "detail " + kNoDataRecordsFrom + "GetControlTicketData"},
         {0, 1, 13}},
        {"no years at all",
         [](QvnplusStartupTest& t) {
             // Stays set for the cases after this one; a later case that calls scriptService would
             // have to clear it first.
             t.noYears = true;
             t.scriptService();
         },
         {"status " + kNoDataToAnalyze, "detail "},
         {0, 1, 4, 14, 201, 13}},
        {"a ticket record without its columns",
         [](QvnplusStartupTest& t) {
             t.server->queueText("EchoString", TQvnplusStartUp::kEchoText);
             // The start time is null so that the ticket does not fail as already in use; what
             // remains to go wrong is the absence of the other columns.
             t.queue("GetQvnControlTicketData", rowsOf({{"StartLdLoad", ftDateTime}}, {{QVariant()}}));
         },
         {"status " + kStartupInternalError},
         {0, 1, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the script, because it throws away the server and everything queued on
        // it.
        resetService();
        c.script(*this);
        run();
        EXPECT_EQ(progress.codes.last(), 13);
        EXPECT_TRUE(vars().QvnplusStartupFailed());
        EXPECT_EQ(progress.codes, c.codes);
        // The internal error's detail is the dataset layer's own text.
        const int tail = c.lastLines.size() + (c.lastLines.first() == "status " + kStartupInternalError ? 2 : 1);
        EXPECT_EQ(progress.lines.mid(progress.lines.size() - tail, c.lastLines.size()), c.lastLines);
    }
}

TEST_F(QvnplusStartupTest, OverHttpARunEndsWellAndAServiceThatStopsAnsweringFailsIt)
{
    const auto previous = TdmQvnp_FileServerClient::InstallProxyFactory(nullptr);
    // Declared before the loopback services, so it puts the earlier factory back after they are
    // gone, even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&previous] { TdmQvnp_FileServerClient::InstallProxyFactory(previous); });
    scriptService();
    {
        // The service refers to the fake server, so the enclosing block ends its life before
        // resetService destroys that server.
        LoopbackFileService service(*server);
        vars().SetQvnplusFileServerURL(service.Address());
        InstallQvnpHttpTransport();
        run();
        ASSERT_FALSE(vars().QvnplusStartupFailed()) << progress.lines.join('\n').toStdString();
        EXPECT_EQ(progress.codes.last(), 13);
        EXPECT_EQ(columnOf(client().RunTimeOptions().RTcdsRepOptGroups(), "Description"),
                  QStringList({"All", "Acme Farm Credit", "Zephyr Credit"}));
        // The key secrets travel in request bodies, never in an address.
        for (const LoopbackHttpRequest& request : service.Http().Requests())
            EXPECT_FALSE(request.path.contains("secret")) << request.path.constData();
        // Equal counts show that each call took exactly one request, with none repeated or lost on
        // the way.
        EXPECT_EQ(service.Http().Requests().size(), server->calls().size());
    }

    // The service goes away after the first call for the years.
    resetService();
    scriptService();
    LoopbackFileService stopping(*server);
    // The five answered calls are the echo, the ticket, the permissions, the user list and the
    // first call for the years.
    stopping.StopAnsweringAfter(5);
    vars().SetQvnplusFileServerURL(stopping.Address());
    // Installed again after resetService has built a new fake, so that this run goes through the
    // stopping service too.
    InstallQvnpHttpTransport();
    run();
    EXPECT_TRUE(vars().QvnplusStartupFailed());
    EXPECT_EQ(progress.codes, QList<int>({0, 1, 4, 14, 201, 13}));
    // The four remaining calls for the years each fail three times and announce two retries, so 4
    // * 2 = 8. The run goes through all four before it gives up, which is why 201 is still the
    // last code before 13.
    EXPECT_EQ(progress.lines.count("detail Unable to retrieve initial information, trying again."), 8);
    EXPECT_TRUE(progress.lines.contains("status " + kUnableInitialInfo));
    EXPECT_EQ(progress.lines.filter("detail GetReportOptYears-B: ").size(), 1);
}

} // namespace
