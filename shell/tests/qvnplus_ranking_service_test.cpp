// The web edition's start-up against the file service computed from a
// ranking database over HTTP on 127.0.0.1: the lists hold what the ticket's
// user may see (their organization, the whole tenant, or their own
// farm-years), never another tenant's, and so do the counts of commercial
// statements by valuation; saved option sets are the ticket's user's; the
// service refuses calls outside the ticket; a service that stops answering
// fails the run with its end code.
#include <QBuffer>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include "core/dm_vm_user_roles.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_http.h"
#include "core/qvnp_file_server_wire.h"
#include "core/vm_program_settings.h"
#include "platform/sql/sql_statement.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/database/vm_vars_ranking_db_state.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "shell/qvnplus_startup.h"
#include "shell/qvnplus_startup_texts.h"
#include "testing/ranking_file_service.h"
#include "testing/ranking_fixture.h"

namespace {

// Runs the web edition's start-up against a service that answers from a small ranking database,
// and checks that each ticket gets its own rows and no others. The fixture writes farm-years of
// two tenants; run() then starts a service for a ticket, gives its address to the program's
// variables, installs the HTTP transport and executes the start-up, which fills the client's
// lists. Other tests call the service's Serve directly, without HTTP, to look at refusals, saved
// option sets and raw queries. The database is closed before a service works on it by its path,
// and the last test uses a larger, generated one.
const QString kTicket = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000A101}");
const QString kTenant = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000B101}");
const QString kOtherTenant = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000B102}");
// The first two organizations belong to kTenant and the third to kOtherTenant. The user and the
// colleague work in kTenant, the stranger in the other.
const QString kOrg = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000C101}");
const QString kSisterOrg = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000C102}");
const QString kOtherOrg = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000C103}");
const QString kUser = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000D101}");
const QString kColleague = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000D102}");
const QString kStranger = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000D103}");

// Keeps what the start-up reports, in order. Status and detail texts share one list and are told
// apart by their prefix, so a failed check can print the whole course of the run; notices are
// dropped.
class CodeProgress : public QvnplusStartupProgress
{
public:
    QList<int> codes;
    QStringList lines;

    void InitLdplusInt(int code) override { codes << code; }
    void InitLdplusStr(const QString& text) override { lines << QStringLiteral("status ") + text; }
    void InitLdplusDetailStr(const QString& text, bool) override { lines << QStringLiteral("detail ") + text; }
    void Notice(const QString&) override { }
};

// Tenant, organization and user are the same for every ticket, so a difference between two runs
// comes from the permissions alone.
WebTicket ticketWith(const QStringList& permissions)
{
    WebTicket ticket;
    ticket.ticketId = kTicket;
    ticket.tenantId = kTenant;
    ticket.organizationId = kOrg;
    ticket.tenantUserId = kUser;
    ticket.permissions = permissions;
    return ticket;
}

class RankingServiceStartupTest : public RunTimeDatasetsTestBase
{
public:
    RankingServiceStartupTest()
    {
        // The failure flag, the permissions and the control ticket are put back to a blank state,
        // so the run starts from this fixture's ticket and from nothing set earlier.
        vars().SetQvnplusStartupFailed(false);
        vars().Settings().UserRoles->ClearUserPermissions();
        vars().LdplusControlTicket() = TLdplusControlTicketInfo();
        vars().LdplusControlTicket().SetLdplusControlTicketGuid(kTicket);
        webDatabase = std::make_unique<TVmLocalDatabaseFile>(webState, &lists(), &setup(), &central(), true);

        // The organization's farm-years: a colleague's and the user's own.
        const QString dairy = farmYear(kTenant, kOrg, kColleague, "Bo Ng", {.year = 2012, .state = 27, .county = 53});
        // These codes are what the first test looks for: crop 125, income 1010 and livestock 2420
        // come from this one farm-year and are seen only by those who may read it.
        fixture.addCrop(dairy, {.code = 125});
        fixture.addIncome(dairy, 1010);
        fixture.addFarmExpense(dairy, 5030, 0);
        fixture.addLivestock(dairy, {.code = 2420, .contractCode = 0});
        // The user's own farm-year has no crop, so a user limited to their own files must get an
        // empty crop list.
        farmYear(kTenant, kOrg, kUser, "Ann Lee", {.year = 2011, .analysisType = 8, .state = 19, .county = 153});
        // A sister organization of the tenant, and another tenant.
        const QString sister =
            farmYear(kTenant, kSisterOrg, kColleague, "Bo Ng", {.year = 2010, .state = 27, .county = 123});
        fixture.addCrop(sister, {.code = 432, .organic = true});
        const QString other = farmYear(kOtherTenant, kOtherOrg, kStranger, "Di Roe", {.year = 2009, .state = 31});
        // Crop 801, year 2009 and state 31 occur only in the other tenant, so any of them in a
        // list would show a row that crossed tenants.
        fixture.addCrop(other, {.code = 801});
        fixture.close();
    }

    // The variables come from the base class and the tables from the web database, so the tests
    // look at what the start-up filled and not at the rows in the fixture's file.
    TVM_Vars& vars() { return references->vars; }
    TdmVelmorDbClient& client() { return *webDatabase->VelmorFileTables(); }

    // Adds a farm-year and returns its key, to which crops, income and the like are attached. The
    // year is taken by value, so setting its organization does not touch the caller's copy. Tenant
    // and banker are written by a separate update once the row exists.
    QString farmYear(const QString& tenant, const QString& organization, const QString& banker, const char* name,
                     FixtureFarmYear year)
    {
        year.organizationId = organization;
        const QString key = fixture.addFarmYear(year);
        fixture.exec("update HdbMainData set TenantId = ?, PrimaryBankerUserId = ?, PrimaryBankerName = ? "
                     "where HdbMainDataId = ?",
                     {tenant, banker, QString::fromUtf8(name), key});
        return key;
    }

    // Starts a service for the ticket and runs the whole start-up against it. The default of -1
    // lets the service answer to the end; a positive number makes it fall silent after that many
    // answers. The failure flag and the permissions are not reset here, so a test that runs it
    // repeatedly must do that itself.
    void run(const WebTicket& ticket, int stopAfter = -1)
    {
        service = std::make_unique<RankingFileService>(fixture.path(), ticket);
        service->StopAnsweringAfter(stopAfter);
        // The address differs with each service, so it has to be set again before every start-up.
        vars().SetQvnplusFileServerURL(service->Address());
        InstallQvnpHttpTransport();
        TQvnplusStartUp startup(progress, vars(), client(), setup(), lists(), central());
        startup.Execute();
    }

    CodeProgress progress;
    RecordingMessageSink webMessages;
    // It is given the message sink declared just above, and the web database is built on it, so
    // the order of these members matters both in building and in destroying them.
    VmVarsRankingDbState webState{references->vars, webMessages};
    std::unique_ptr<TVmLocalDatabaseFile> webDatabase;
    std::unique_ptr<RankingFileService> service;
};

} // namespace

TEST_F(RankingServiceStartupTest, TheListsHoldWhatTheUserMaySee)
{
    // Each case names the permission and what must be visible with it. The last field is the
    // progress code that tells whether the list of the organization's users was filled or skipped.
    struct Case
    {
        const char* name;
        QStringList permissions;
        QStringList years;
        QList<int> crops;
        QList<int> combinedCodes;
        int userListCode;
    };
    // A combined code is the state times 1000 plus the county, with 0 in the county's place for
    // the state as a whole: state 27 and county 53 give 27053, beside 27000. The tenant viewer
    // also gets 2010, crop 432 and 27123 from the sister organization; the user limited to their
    // own files keeps 2011 and state 19.
    const QList<Case> cases = {
        {"organization viewer",
         {"CanViewAllOrgReports"},
         {"All", "2012", "2011"},
         {125},
         {0, 19000, 19153, 27000, 27053},
         scFillOrgUserList},
        {"tenant viewer",
         {"CanViewAllTenantReports"},
         {"All", "2012", "2011", "2010"},
         {125, 432},
         {0, 19000, 19153, 27000, 27053, 27123},
         scFillOrgUserList},
        {"own files only", {"MyFiles"}, {"All", "2011"}, {}, {0, 19000, 19153}, scSkipOrgUserList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs on the same variables, so the failure flag and the permissions of the
        // case before have to go first.
        vars().SetQvnplusStartupFailed(false);
        vars().Settings().UserRoles->ClearUserPermissions();
        progress = CodeProgress();
        run(ticketWith(c.permissions));
        ASSERT_FALSE(vars().QvnplusStartupFailed()) << progress.lines.join('\n').toStdString();
        // No refusal means that the start-up itself asked for nothing beyond the ticket, rather
        // than asking and being turned down.
        EXPECT_EQ(service->Refusals(), 0) << service->LastRefusal().toStdString();
        // Only the first and the last code have a fixed place; the codes checked below may come
        // anywhere between them.
        EXPECT_EQ(progress.codes.first(), scTestServerConnection);
        EXPECT_EQ(progress.codes.last(), scStartupEnd);
        EXPECT_TRUE(progress.codes.contains(c.userListCode));
        EXPECT_TRUE(progress.codes.contains(scSetupOptionControlSets));

        // Within this block the name hides the base class's lists() and means the tables filled
        // from the service.
        TdmVelmorDbClient& lists = client();
        EXPECT_EQ(columnOf(lists.RunTimeOptions().RTcdsRepOptYears(), "Description"), c.years);
        EXPECT_EQ(intsOf(lists.ItemLists().RTcdsCrops(), "iHistoricCode"), c.crops);
        EXPECT_EQ(intsOf(lists.RunTimeOptions().RTcdsRepOptStCnty(), "CombinedCode"), c.combinedCodes);
        // The name is not in the ticket; it has to come from the record of the ticket's user.
        EXPECT_EQ(vars().Settings().UserName, QStringLiteral("Ann Lee"));
    }
    // The organization's lists, in full, for its viewer.
    vars().SetQvnplusStartupFailed(false);
    vars().Settings().UserRoles->ClearUserPermissions();
    // The loop ended with the user's own files only, so the organization's view is fetched once
    // more.
    run(ticketWith({"CanViewAllOrgReports"}));
    TdmVelmorDbClient& lists = client();
    EXPECT_EQ(intsOf(lists.RunTimeOptions().RTcdsRepOptDataSources(), "AnalysisTypeCode"), QList<int>({0, 8}));
    // The names are sorted and appear once each, and Di Roe of the other tenant is missing.
    EXPECT_EQ(columnOf(lists.RunTimeOptions().RTcdsRepOptAnalysts(), "AnalystName"),
              QStringList({"All", "Ann Lee", "Bo Ng"}));
    EXPECT_EQ(columnOf(lists.RunTimeOptions().RTcdsRepOptGroups(), "Description"),
              QStringList({"All", "Zephyr Credit"}));
    EXPECT_EQ(intsOf(lists.ItemLists().RTcdsFarmInc(), "HistoricCode"), QList<int>({1010}));
    EXPECT_EQ(intsOf(lists.ItemLists().RTcdsLvstEnt(), "iHistoricCode"), QList<int>({2420}));
}

TEST_F(RankingServiceStartupTest, CommercialCountsAndSavedSetsAreTheTicketUsers)
{
    // Commercial statements of 2011: the user's valued at market, a
    // colleague's at cost, and one of the sister organization at market.
    fixture.exec("insert into C_N_I_Info (C_N_I_Info_Guid, HdbMainDataId, RatioValutationMethod) "
                 "select '{0A1B2C3D-0000-4000-8000-00000000E101}', HdbMainDataId, 1 from HdbMainData "
                 "where AnalysisType = 8 and PrimaryBankerUserId = ?",
                 {kUser});
    // Method 1 is a valuation at market and 2 at cost. The user's 2011 farm-year already exists
    // from the fixture, which is why its statement is attached by the query above and only the
    // other two need new farm-years.
    fixture.addCommercial(
        farmYear(kTenant, kOrg, kColleague, "Bo Ng", {.year = 2011, .analysisType = 8, .state = 27, .county = 53}), 2);
    fixture.addCommercial(
        farmYear(kTenant, kSisterOrg, kColleague, "Bo Ng", {.year = 2011, .analysisType = 8, .state = 27}), 1);
    fixture.close();
    // The organization's viewer counts the user's one at market and the colleague's one at cost.
    // The user's own files hold only the first, giving 1 and 0, and the tenant's viewer adds the
    // sister organization's at market, giving 2 and 1.
    const struct
    {
        const char* permission;
        int market;
        int cost;
    } cases[] = {{"CanViewAllOrgReports", 1, 1}, {"MyFiles", 1, 0}, {"CanViewAllTenantReports", 2, 1}};
    vars().SetStartedFromLdplus(true);
    // The guard puts the flag back even when an ASSERT in the loop leaves the test early.
    const auto desktop = qScopeGuard([this] { vars().SetStartedFromLdplus(false); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permission);
        vars().SetQvnplusStartupFailed(false);
        vars().Settings().UserRoles->ClearUserPermissions();
        run(ticketWith({QLatin1String(c.permission)}));
        ASSERT_FALSE(vars().QvnplusStartupFailed()) << progress.lines.join('\n').toStdString();
        // Clears what the start-up may have shown, so the check below concerns the count alone.
        webMessages.clear();
        // The count is taken for one year and is asked for after the start-up, with the
        // permissions the ticket brought.
        client().RunTimeOptions().FillRTcdsRepOptCostMktCount(2011, *vars().Settings().UserRoles);
        EXPECT_EQ(columnOf(client().RunTimeOptions().RTcdsRepOptCostMktCount(), "Description"),
                  QStringList({"Market", "Cost"}));
        // Market comes before Cost, also when a count is zero: the row stays in the list with 0.
        EXPECT_EQ(intsOf(client().RunTimeOptions().RTcdsRepOptCostMktCount(), "Count"), QList<int>({c.market, c.cost}));
        EXPECT_TRUE(webMessages.shown().isEmpty()) << webMessages.texts().join('\n').toStdString();
        EXPECT_EQ(service->Refusals(), 0) << service->LastRefusal().toStdString();
    }

    // A saved set comes back as it was put, by kind and description.
    RankingFileService direct(fixture.path(), ticketWith({"CanViewAllOrgReports"}));
    const QString key = QStringLiteral("marbel-secret");
    // Builds a data set of one row in memory. The fields are read by position below, in the order
    // of their definitions, and the row must be posted before the data set is saved.
    TClientDataSet row;
    row.FieldDefs().Add(QStringLiteral("RankOpts_Guid"), ftWideString, 38);
    row.FieldDefs().Add(QStringLiteral("ReportYear"), ftInteger, 0);
    row.CreateDataSet();
    row.Append();
    row.Fields()[0]->SetAsString(QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000F101}"));
    row.Fields()[1]->SetAsInteger(2012);
    row.Post();
    QBuffer packet;
    packet.open(QIODevice::ReadWrite);
    row.SaveToStream(packet);
    // A stored set is known by tenant, organization, user and description, and the saved bytes
    // come last. The text 0 is the answer to a successful put.
    EXPECT_EQ(direct.Serve({"PutRankRepOptions", {key, kTenant, kOrg, kUser, "Benchmarks", packet.data()}}).Value,
              QVariant(QStringLiteral("0")));
    const TQvnpAnswer kept = direct.Serve({"GetRankRepOptions", {key, kTenant, kOrg, kUser, "Benchmarks"}});
    ASSERT_TRUE(kept.DataSet);
    EXPECT_EQ(kept.DataSet->RecordCount(), 1);
    EXPECT_EQ(kept.DataSet->FieldByName(QStringLiteral("ReportYear"))->AsInteger(), 2012);
    // An unknown description gives an answer without a data set, not an error. The next call does
    // the same for a known description under the other kind, so the two kinds are kept apart.
    EXPECT_FALSE(direct.Serve({"GetRankRepOptions", {key, kTenant, kOrg, kUser, "Other"}}).DataSet);
    EXPECT_FALSE(direct.Serve({"GetSummRepOptions", {key, kTenant, kOrg, kUser, "Benchmarks"}}).DataSet);
    // Bytes that are not a saved data set must fail when they are put, and not later when someone
    // reads them.
    EXPECT_THROW(direct.Serve({"PutSummRepOptions", {key, kTenant, kOrg, kUser, "Benchmarks", QByteArray("junk")}}),
                 Exception);
    // Refusals count only calls outside the ticket; a missing set or unreadable bytes are not
    // among them.
    EXPECT_EQ(direct.Refusals(), 0);
    // A method the service does not offer says so.
    try {
        direct.Serve({"GetListOfOrgNames", {key, kTenant, kOrg, "", ""}});
        // Reached only when the call was answered after all, which would otherwise pass unnoticed.
        ADD_FAILURE() << "answered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Method GetListOfOrgNames is not served here."));
    }
}

// Serve is called directly here, so the exception and the refusal count belong to exactly one
// call.
TEST_F(RankingServiceStartupTest, CallsOutsideTheTicketAreRefused)
{
    RankingFileService direct(fixture.path(), ticketWith({"CanViewAllOrgReports"}));
    const QString key = QStringLiteral("marbel-secret");
    struct Case
    {
        const char* name;
        TQvnpRequest request;
        bool refused;
    };
    // Each refused call differs from a permitted one in a single respect, such as the tenant, the
    // organization, the user or the key. An empty organization asks for the whole tenant, which a
    // viewer of one organization may not have. The saved sets of a colleague stay closed as well,
    // although this ticket may read all of its organization's reports.
    const QList<Case> cases = {
        {"own organization", {"GetReportOptYears", {key, kTenant, kOrg, "", "", ""}}, false},
        {"another tenant", {"GetReportOptYears", {key, kOtherTenant, kOtherOrg, "", "", ""}}, true},
        {"a sister organization", {"GetStateCountyList", {key, kTenant, kSisterOrg, "", ""}}, true},
        {"the whole tenant", {"GetStateCountyList", {key, kTenant, "", "", ""}}, true},
        {"another user's farms", {"GetListOfAnalysts", {key, kTenant, kOrg, "", kColleague}}, true},
        {"a wrong key", {"GetDistinctAnalysisType", {"guess", kTenant, kOrg, "", ""}}, true},
        {"another user's record", {"GetUserData", {"shard-secret", kColleague}}, true},
        {"another organization's record", {"GetOrganizationData", {"shard-secret", kOtherOrg}}, true},
        {"a change", {"GetGenericCDSasDataSet", {key, "update main.Version set CurrentVersion = 1"}}, true},
        {"own saved set", {"GetRankRepOptions", {key, kTenant, kOrg, kUser, "Benchmarks"}}, false},
        {"another user's saved set", {"GetRankRepOptions", {key, kTenant, kOrg, kColleague, "Benchmarks"}}, true},
        {"a saved set of another organization",
         {"PutSummRepOptions", {key, kTenant, kSisterOrg, kUser, "B", ""}},
         true},
        {"another tenant's counts",
         {"GetCostMarketCountForCnI", {key, kOtherTenant, kOtherOrg, "", "", 1, 2011}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = direct.Refusals();
        if (c.refused) {
            EXPECT_THROW(direct.Serve(c.request), Exception);
            // One refusal for each refused call, so the exception came from the check of the
            // ticket and not from some other failure.
            EXPECT_EQ(direct.Refusals(), before + 1);
        } else {
            EXPECT_NO_THROW(direct.Serve(c.request));
        }
    }
    // Report queries see the ticket's organization only, and cannot go
    // round it.
    TQvnpAnswer count = direct.Serve({"GetGenericCDSasDataSet", {key, "select count(*) from HdbMainData"}});
    ASSERT_TRUE(count.DataSet);
    // The table holds four farm-years, but only those of 2012 and 2011 belong to the ticket's
    // organization.
    EXPECT_EQ(count.DataSet->Fields()[0]->AsInteger(), 2);
    // Naming the schema would reach the table itself and skip the limit to the organization, so it
    // must throw.
    EXPECT_THROW(direct.Serve({"GetGenericCDSasDataSet", {key, "select count(*) from main.HdbMainData"}}), Exception);
    // The last argument becomes part of a condition; this text would close its bracket early and
    // make the condition true for every row.
    EXPECT_THROW(direct.Serve({"GetReportOptYears", {key, kTenant, kOrg, "", "", "0) or (1 = 1"}}), Exception);
}

TEST_F(RankingServiceStartupTest, AServiceThatStopsAnsweringFailsTheRunWithItsEndCode)
{
    // Six answers get the start-up past its connection test, so the failure is reported as missing
    // initial information and not as a failed connection.
    run(ticketWith({"CanViewAllOrgReports"}), 6);
    EXPECT_TRUE(vars().QvnplusStartupFailed());
    EXPECT_EQ(progress.codes.last(), scStartupEnd);
    // The end code comes exactly once on failure too, so whoever waits for it is neither left
    // waiting nor told twice.
    EXPECT_EQ(progress.codes.count(scStartupEnd), 1);
    EXPECT_TRUE(progress.lines.contains("status " + kUnableInitialInfo)) << progress.lines.join('\n').toStdString();
    EXPECT_EQ(service->Refusals(), 0);
}

namespace {

// The first column (each table's key) of every row a query answers.
QSet<QString> keysOf(RankingFileService& service, const QString& key, const QString& table)
{
    // The table name is quoted so that it is always read as an identifier.
    const TQvnpAnswer rows =
        service.Serve({"GetGenericCDSasDataSet", {key, QStringLiteral("select * from \"%1\"").arg(table)}});
    QSet<QString> keys;
    // An answer without a data set counts as no rows.
    if (!rows.DataSet)
        return keys;
    for (rows.DataSet->First(); !rows.DataSet->Eof(); rows.DataSet->Next())
        keys.insert(rows.DataSet->Fields()[0]->AsString());
    return keys;
}

} // namespace

// Every table the service serves holds rows of one tenant and organization
// each: a ticket of one organization reads none of the other's, whatever the
// table, and the tenant's viewer reads both and no other tenant's.
TEST(RankingServiceScopeTest, ATicketOfOneOrganizationReadsNoRowOfAnotherFromAnyTable)
{
    RankingFixture fixture;
    fixture.close();
    const QString path = fixture.path();
    // The generator opens the file by its path, which is why the fixture is closed just before.
    WriteGeneratedRankingFarms(path, 90, 7, 2012, QStringLiteral(VM_PROGRAM_DIR "/"));
    // Has to follow the generation, as it fills the web columns of farms that must already exist;
    // the queries below group by them.
    RankingFileService::FillWebColumns(path);
    // The generated farms have value-added enterprises, market channels,
    // commercial statements and family-living details rarely: one of each
    // in every organization, so that every table of farm data has rows on
    // each side.
    QStringList firstFarmYears;
    {
        // The smallest key stands for each organization, which gives one farm-year for each. The
        // block ends the statement before the inserts below begin.
        SqlStatement first(fixture.db(),
                           QStringLiteral("select min(HdbMainDataId) from HdbMainData "
                                          "group by OrganizationId"));
        while (first.step())
            firstFarmYears << first.columnText(0);
    }
    for (const QString& farmYear : std::as_const(firstFarmYears)) {
        const QString valueAdded = fixture.addValueAdded(farmYear, 7010);
        // Each parent row gets one expense with the flag off and one with it on, so both kinds of
        // expense have rows in every organization.
        fixture.addValueAddedExpense(valueAdded, 5031, false);
        fixture.addValueAddedExpense(valueAdded, 6102, true);
        fixture.addCommercial(farmYear, 1);
        const QString channel = fixture.addMarketChannel(farmYear, 10);
        fixture.addMarketChannelExpense(channel, 5330, false);
        fixture.addMarketChannelExpense(channel, 6100, true);
        fixture.exec(QStringLiteral("insert into FM_NF_IE (FM_NF_IE_Guid, HdbMainDataId, HistoricCode, "
                                    "IncomeOrExpense, Value) values (?, ?, 1010, 2, 100)"),
                     {QUuid::createUuid().toString(QUuid::WithBraces).toUpper(), farmYear});
        // The key column is named after its table, so one %1 fills in both. The column 5330 must
        // be quoted, since without quotes SQL reads it as a number.
        for (const char* flat : {"MC_Direx_Flat", "MC_Ovhex_Flat"})
            fixture.exec(QStringLiteral("insert into %1 (%1_Guid, MC_GENIN_Guid, \"5330\") values (?, ?, 25)")
                             .arg(QLatin1String(flat)),
                         {QUuid::createUuid().toString(QUuid::WithBraces).toUpper(), channel});
    }
    QStringList tables;
    {
        // Only real tables are listed, not views, and they are read from the file itself, so a
        // table added later is covered without changing this test.
        SqlStatement names(fixture.db(), QStringLiteral("select name from sqlite_master where type = 'table'"));
        while (names.step())
            tables << names.columnText(0);
    }
    fixture.close();
    QStringList organizations;
    QString otherTenantOrganization;
    // This ticket fixes the tenant whose organizations are compared; the others are made from it.
    const WebTicket busiest =
        RankingFileService::TicketForBusiestOrganization(path, {QStringLiteral("CanViewAllOrgReports")});
    {
        TSqlConnection db;
        db.Open(path, TSqlConnection::omReadOnly);
        // The second column is 1 for organizations of the ticket's tenant and 0 for others, which
        // sorts them into the two variables. Binding counts from 0, so index 0 fills ?1.
        SqlStatement orgs(db,
                          QStringLiteral("select distinct OrganizationId, TenantId = ?1 from HdbMainData "
                                         "order by 1"));
        orgs.bind(0, busiest.tenantId);
        while (orgs.step()) {
            if (orgs.columnInt64(1))
                organizations << orgs.columnText(0);
            else
                otherTenantOrganization = orgs.columnText(0);
        }
    }
    // The services below use exactly these two, and the union checked at the end would be
    // incomplete with a third.
    ASSERT_EQ(organizations.size(), 2);
    ASSERT_FALSE(otherTenantOrganization.isEmpty());

    // Copies the first ticket, so the tenant and the key stay the same and only organization and
    // permission change.
    const auto ticketOf = [&](const QString& organization, const QString& permission) {
        WebTicket ticket = busiest;
        ticket.organizationId = organization;
        ticket.permissions = QStringList{permission};
        return ticket;
    };
    RankingFileService first(path, ticketOf(organizations[0], "CanViewAllOrgReports"));
    RankingFileService second(path, ticketOf(organizations[1], "CanViewAllOrgReports"));
    RankingFileService tenant(path, ticketOf(organizations[0], "CanViewAllTenantReports"));
    // The copied ticket still names the first tenant, so the stranger's own has to be looked up by
    // organization before the service is built.
    WebTicket strangerTicket = ticketOf(otherTenantOrganization, "CanViewAllTenantReports");
    {
        TSqlConnection db;
        db.Open(path, TSqlConnection::omReadOnly);
        SqlStatement other(db, QStringLiteral("select TenantId from HdbMainData where OrganizationId = ?1"));
        other.bind(0, otherTenantOrganization);
        ASSERT_TRUE(other.step());
        strangerTicket.tenantId = other.columnText(0);
    }
    RankingFileService stranger(path, strangerTicket);
    const QString key = busiest.marbelKeySecret;
    // These tables hold nothing that belongs to a tenant, so both organizations must read the same
    // rows, and at least one.
    const QStringList shared = {"Cp_Price", "Version"};
    const QStringList optionSets = {"ErrorCheckOpts", "RankOpts", "ReportControlOptions", "SummOpts"};
    for (const QString& table : std::as_const(tables)) {
        SCOPED_TRACE(table.toStdString());
        // Four views of the same table: one organization, the other, their whole tenant, and
        // another tenant.
        const QSet<QString> a = keysOf(first, key, table);
        const QSet<QString> b = keysOf(second, key, table);
        const QSet<QString> all = keysOf(tenant, key, table);
        const QSet<QString> other = keysOf(stranger, key, table);
        if (shared.contains(table)) {
            EXPECT_FALSE(a.isEmpty());
            EXPECT_EQ(a, b);
            continue;
        }
        if (optionSets.contains(table)) {
            // The desktop's own saved sets are no ticket's.
            EXPECT_TRUE(a.isEmpty() && b.isEmpty() && all.isEmpty());
            continue;
        }
        // Both sides must have rows, because two empty sets would pass the comparison below
        // without proving anything.
        EXPECT_FALSE(a.isEmpty());
        EXPECT_FALSE(b.isEmpty());
        EXPECT_FALSE(a.intersects(b));
        // The tenant's viewer gets exactly the two organizations' rows together: none is lost, and
        // none comes from elsewhere.
        EXPECT_EQ(a + b, all);
        EXPECT_FALSE(all.intersects(other));
    }
    // No table can be read round its view.
    for (const char* sql : {"select count(*) from main.FileInfo", "select count(*) from main.CP_GENIN",
                            "select count(*) from main.RankOpts"})
        EXPECT_THROW(first.Serve({"GetGenericCDSasDataSet", {key, sql}}), Exception) << sql;
}
