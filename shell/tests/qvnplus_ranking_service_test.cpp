// The web edition's start-up against the file service computed from a
// ranking database over HTTP on 127.0.0.1: the lists hold what the ticket's
// user may see (their organization, the whole tenant, or their own
// farm-years), never another tenant's; the service refuses calls outside the
// ticket; a service that stops answering fails the run with its end code.
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "core/dm_vm_user_roles.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_http.h"
#include "core/qvnp_file_server_wire.h"
#include "core/vm_program_settings.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "rankingdb/vm_vars_ranking_db_state.h"
#include "shell/qvnplus_startup.h"
#include "shell/qvnplus_startup_texts.h"
#include "testing/ranking_file_service.h"

namespace {

const QString kTicket = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000A101}");
const QString kTenant = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000B101}");
const QString kOtherTenant = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000B102}");
const QString kOrg = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000C101}");
const QString kSisterOrg = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000C102}");
const QString kOtherOrg = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000C103}");
const QString kUser = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000D101}");
const QString kColleague = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000D102}");
const QString kStranger = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000D103}");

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
        vars().SetQvnplusStartupFailed(false);
        vars().Settings().UserRoles->ClearUserPermissions();
        vars().LdplusControlTicket() = TLdplusControlTicketInfo();
        vars().LdplusControlTicket().SetLdplusControlTicketGuid(kTicket);
        webDatabase = std::make_unique<TVmLocalDatabaseFile>(webState, &lists(), &setup(), &central(), true);

        // The organization's farm-years: a colleague's and the user's own.
        const QString dairy = farmYear(kTenant, kOrg, kColleague, "Bo Ng", {.year = 2012, .state = 27, .county = 53});
        fixture.addCrop(dairy, {.code = 125});
        fixture.addIncome(dairy, 1010);
        fixture.addFarmExpense(dairy, 5030, 0);
        fixture.addLivestock(dairy, {.code = 2420, .contractCode = 0});
        farmYear(kTenant, kOrg, kUser, "Ann Lee", {.year = 2011, .analysisType = 8, .state = 19, .county = 153});
        // A sister organization of the tenant, and another tenant.
        const QString sister =
            farmYear(kTenant, kSisterOrg, kColleague, "Bo Ng", {.year = 2010, .state = 27, .county = 123});
        fixture.addCrop(sister, {.code = 432, .organic = true});
        const QString other = farmYear(kOtherTenant, kOtherOrg, kStranger, "Di Roe", {.year = 2009, .state = 31});
        fixture.addCrop(other, {.code = 801});
        fixture.close();
    }

    TVM_Vars& vars() { return references->vars; }
    TdmVelmorDbClient& client() { return *webDatabase->VelmorFileTables(); }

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

    void run(const WebTicket& ticket, int stopAfter = -1)
    {
        service = std::make_unique<RankingFileService>(fixture.path(), ticket);
        service->StopAnsweringAfter(stopAfter);
        vars().SetQvnplusFileServerURL(service->Address());
        InstallQvnpHttpTransport();
        TQvnplusStartUp startup(progress, vars(), client(), setup(), lists(), central());
        startup.Execute();
    }

    CodeProgress progress;
    RecordingMessageSink webMessages;
    VmVarsRankingDbState webState{references->vars, webMessages};
    std::unique_ptr<TVmLocalDatabaseFile> webDatabase;
    std::unique_ptr<RankingFileService> service;
};

} // namespace

TEST_F(RankingServiceStartupTest, TheListsHoldWhatTheUserMaySee)
{
    struct Case
    {
        const char* name;
        QStringList permissions;
        QStringList years;
        QList<int> crops;
        QList<int> combinedCodes;
        int userListCode;
    };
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
        vars().SetQvnplusStartupFailed(false);
        vars().Settings().UserRoles->ClearUserPermissions();
        progress = CodeProgress();
        run(ticketWith(c.permissions));
        ASSERT_FALSE(vars().QvnplusStartupFailed()) << progress.lines.join('\n').toStdString();
        EXPECT_EQ(service->Refusals(), 0) << service->LastRefusal().toStdString();
        EXPECT_EQ(progress.codes.first(), scTestServerConnection);
        EXPECT_EQ(progress.codes.last(), scStartupEnd);
        EXPECT_TRUE(progress.codes.contains(c.userListCode));
        EXPECT_TRUE(progress.codes.contains(scSetupOptionControlSets));

        TdmVelmorDbClient& lists = client();
        EXPECT_EQ(columnOf(lists.RTcdsRepOptYears, "Description"), c.years);
        EXPECT_EQ(intsOf(lists.RTcdsCrops, "iHistoricCode"), c.crops);
        EXPECT_EQ(intsOf(lists.RTcdsRepOptStCnty, "CombinedCode"), c.combinedCodes);
        EXPECT_EQ(vars().Settings().UserName, QStringLiteral("Ann Lee"));
    }
    // The organization's lists, in full, for its viewer.
    vars().SetQvnplusStartupFailed(false);
    vars().Settings().UserRoles->ClearUserPermissions();
    run(ticketWith({"CanViewAllOrgReports"}));
    TdmVelmorDbClient& lists = client();
    EXPECT_EQ(intsOf(lists.RTcdsRepOptDataSources, "AnalysisTypeCode"), QList<int>({0, 8}));
    EXPECT_EQ(columnOf(lists.RTcdsRepOptAnalysts, "AnalystName"), QStringList({"All", "Ann Lee", "Bo Ng"}));
    EXPECT_EQ(columnOf(lists.RTcdsRepOptGroups, "Description"), QStringList({"All", "Zephyr Credit"}));
    EXPECT_EQ(intsOf(lists.RTcdsFarmInc, "HistoricCode"), QList<int>({1010}));
    EXPECT_EQ(intsOf(lists.RTcdsLvstEnt, "iHistoricCode"), QList<int>({2420}));
}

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
    const QList<Case> cases = {
        {"own organization", {"GetReportOptYears", {key, kTenant, kOrg, "", "", ""}}, false},
        {"another tenant", {"GetReportOptYears", {key, kOtherTenant, kOtherOrg, "", "", ""}}, true},
        {"a sister organization", {"GetStateCountyList", {key, kTenant, kSisterOrg, "", ""}}, true},
        {"the whole tenant", {"GetStateCountyList", {key, kTenant, "", "", ""}}, true},
        {"another user's farms", {"GetListOfAnalysts", {key, kTenant, kOrg, "", kColleague}}, true},
        {"a wrong key", {"GetDistinctAnalysisType", {"guess", kTenant, kOrg, "", ""}}, true},
        {"another user's record", {"GetUserData", {"shard-secret", kColleague}}, true},
        {"another organization's record", {"GetOrganizationData", {"shard-secret", kOtherOrg}}, true},
        {"a change", {"GetGenericCDSasDataSet", {key, "update Version set CurrentVersion = 1"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = direct.Refusals();
        if (c.refused) {
            EXPECT_THROW(direct.Serve(c.request), Exception);
            EXPECT_EQ(direct.Refusals(), before + 1);
        } else {
            EXPECT_NO_THROW(direct.Serve(c.request));
        }
    }
    // Report queries see the ticket's organization only, and cannot go
    // round it.
    TQvnpAnswer count = direct.Serve({"GetGenericCDSasDataSet", {key, "select count(*) from HdbMainData"}});
    ASSERT_TRUE(count.DataSet);
    EXPECT_EQ(count.DataSet->Fields()[0]->AsInteger(), 2);
    EXPECT_THROW(direct.Serve({"GetGenericCDSasDataSet", {key, "select count(*) from main.HdbMainData"}}), Exception);
    EXPECT_THROW(direct.Serve({"GetReportOptYears", {key, kTenant, kOrg, "", "", "0) or (1 = 1"}}), Exception);
}

TEST_F(RankingServiceStartupTest, AServiceThatStopsAnsweringFailsTheRunWithItsEndCode)
{
    run(ticketWith({"CanViewAllOrgReports"}), 6);
    EXPECT_TRUE(vars().QvnplusStartupFailed());
    EXPECT_EQ(progress.codes.last(), scStartupEnd);
    EXPECT_EQ(progress.codes.count(scStartupEnd), 1);
    EXPECT_TRUE(progress.lines.contains("status " + kUnableInitialInfo)) << progress.lines.join('\n').toStdString();
    EXPECT_EQ(service->Refusals(), 0);
}
