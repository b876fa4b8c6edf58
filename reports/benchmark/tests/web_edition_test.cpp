// The web edition's benchmarks against the remote file service over HTTP:
// the whole farm's statements (the farm selection ordered by net income for
// the net-return group, the farm selection left-joined with the measure
// tables) and a crop's (views made by the service, its net-return group)
// give the figures that the local statements give over the same farm-years;
// and the option window of a whole-farm benchmark opens, runs and keeps its
// options through the service without a message box.
#include <gtest/gtest.h>
#include <map>

#include "core/dm_vm_user_roles.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_client.h"
#include "core/qvnp_file_server_http.h"
#include "core/vm_program_settings.h"
#include "dataentry/guide_list.h"
#include "platform/sql/sql_statement.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_option_rules.h"
#include "reports/benchmark/bench_rep_de_control.h"
#include "reports/benchmark/tests/bench_test_support.h"
#include "testing/ranking_file_service.h"
#include "testing/recording_message_sink.h"

namespace {

// The order counts: run() adds the measures in this order, and the test compares the remote and
// local lines by position and names them by the title at that position.
const std::vector<MeasureSpec> kMeasures = {
    {"FM_PRFLQ", "GrossFarmIncomeAccr", 1001, 0, false, "Gross farm income"},
    {"FM_PRFLQ", "Depreciation", 1003, 1, true, "Depreciation", 2},
    {"FM_PRFLQ", "CostOperatingProfitMargin", 1004, 100, false, "Operating profit margin", 2},
};

constexpr int kCrop = 125;
// The three measures come from three crop tables, so the crop run draws on more than one table.
const std::vector<MeasureSpec> kCropMeasures = {
    {"CP_GENIN", "NetReturn", 41030, 0, false, "Net return"},
    {"CP_DIREX", "", 5211, 1, true, "Seed", 2},
    {"CP_OVHEX", "", 6212, 2, true, "Interest", 3},
};

// Plain copies of one report line. The remote figures must outlive output and database, which the
// test resets before the local run starts.
struct LineFigures
{
    int count = 0;
    double groupValue = 0.0;
    // Ten values once filled, with element 0 for decile 1.
    std::vector<double> deciles;
    double farmValue = 0.0;
    int farmDecile = 0;
};

// Gives both tests a farm-year to highlight, and runs a calculation the same way whether the
// statements go to the service or to the local database.
class WebEditionWholeFarm : public BenchTestBase
{
protected:
    // A farm-year of the organization in the year.
    QString farmYearOf(const QString& organization)
    {
        // Ordering by FbmFarmId makes the choice repeatable. The offset takes the fourth
        // farm-year, so the organization needs at least four in the year.
        SqlStatement q(fixture.db(),
                       QStringLiteral("select HdbMainDataId from HdbMainData where Year = ?1 and "
                                      "OrganizationId = ?2 and DeleteData = 0 and AnalysisType = 0 "
                                      "order by FbmFarmId limit 1 offset 3"));
        // Binding counts from 0 while the placeholders count from 1, so index 0 fills ?1.
        q.bind(0, kBenchYear);
        q.bind(1, organization);
        // EXPECT rather than ASSERT, since googletest allows ASSERT only in functions returning
        // void.
        EXPECT_TRUE(q.step());
        const QString key = q.columnValue(0).toString();
        fixture.close();
        return key;
    }

    // The farm-years between the 10th and the 90th percentile of net income.
    std::vector<LineFigures> run(const QString& farm, int kind = BenchCode::WholeFarm)
    {
        // Each kind ticks the net-return group of its own data set. A crop run also has to name
        // the crop in the run-time options before it calculates.
        if (kind == BenchCode::Crop) {
            client->RunTimeOptions().CurrRankRepOptions().iEntHistCode = kCrop;
            tickGroup(client->RunTimeOptions().RTcdsRepOptCpNetRet(), 10, 90);
            for (const MeasureSpec& m : kCropMeasures)
                addMeasure(m);
        } else {
            tickGroup(client->RunTimeOptions().RTcdsRepOptFmNetRet(), 10, 90);
            for (const MeasureSpec& m : kMeasures)
                addMeasure(m);
        }
        highlight(farm);
        // A failed calculation does not stop the run. The lines are read regardless, and the size
        // check in the test then reports a shortfall.
        EXPECT_TRUE(calculate()) << messages.texts().join('\n').toStdString();
        std::vector<LineFigures> figures;
        // Report lines are numbered from 1, so the last one is iTotalLines() itself.
        for (int n = 1; n <= lines().iTotalLines(); ++n) {
            const TOneThermoLine& l = *lines().Line(n);
            // aDecileLine is used from element 1 to 10. Copying from +1 up to, but not including,
            // +11 leaves element 0 out.
            figures.push_back({l.iGroupCount, l.dGroupValue,
                               std::vector<double>(l.aDecileLine.begin() + 1, l.aDecileLine.begin() + 11), l.dFarmValue,
                               l.iFarmDecile});
        }
        return figures;
    }
};

// The remote pass runs first, while the database still holds the farm-years of all organizations.
// The local pass runs after the others are deleted, so equal figures also show that the service
// kept to the ticket's organization.
TEST_F(WebEditionWholeFarm, TheRemoteStatementsGiveTheLocalFigures)
{
    writeGeneratedFarms(800);
    RankingFileService::FillWebColumns(fixture.path());
    const WebTicket ticket =
        RankingFileService::TicketForBusiestOrganization(fixture.path(), {QStringLiteral("CanViewAllOrgReports")});
    // Taken from the ticket's own organization, so that the highlighted farm is there in both
    // passes.
    const QString farm = farmYearOf(ticket.organizationId);

    // Whole farm, and a crop whose views the service keeps for the run.
    const int kinds[] = {BenchCode::WholeFarm, BenchCode::Crop};
    std::map<int, std::vector<LineFigures>> remote;
    {
        // The service lives only in this block. It is gone before the rows of other organizations
        // are deleted and the local statements run.
        RankingFileService service(fixture.path(), ticket);
        references->vars.SetQvnplusFileServerURL(service.Address());
        // Installing an empty factory hands back the earlier one, which the guard below puts back.
        auto previous = TdmQvnp_FileServerClient::InstallProxyFactory({});
        InstallQvnpHttpTransport();
        // Locals are destroyed in reverse order, so the earlier factory returns before the service
        // goes away.
        auto restore = qScopeGuard([&] { TdmQvnp_FileServerClient::InstallProxyFactory(std::move(previous)); });
        for (int kind : kinds) {
            SCOPED_TRACE(kind);
            openBench(kind);
            // Must be set alike in the local pass below, or the two passes would calculate under
            // different options.
            setControl("UseCropAveForThermo", true);
            state.webEdition = true;
            state.ticket = std::make_unique<TLdplusControlTicketInfo>();
            state.ticket->SetTenantId(ticket.tenantId);
            state.ticket->SetOrganizationId(ticket.organizationId);
            // The service's calls take this key as their first argument, as the Serve calls below
            // show.
            state.ticket->SetMarbelKeySecret(ticket.marbelKeySecret);
            remote[kind] = run(farm, kind);
            // Switched off again so that the next openBench, and later the local pass, start as
            // the desktop edition.
            state.webEdition = false;
            calculations.reset();
            output.reset();
            database.reset();
        }
        // Equal figures alone would not prove that the service was used. These two checks show
        // that data sets and views did go through it.
        EXPECT_TRUE(service.Methods().contains(QStringLiteral("GetGenericCDSasDataSet")));
        EXPECT_TRUE(service.Methods().contains(QStringLiteral("CreateDatabaseView")));
        // Has to come before the calls below, which are meant to be refused.
        EXPECT_EQ(service.Refusals(), 0) << service.LastRefusal().toStdString();
        // A view cannot read round the ticket's farm-years, nor take the
        // place of its HdbMainData.
        const QString key = ticket.marbelKeySecret;
        EXPECT_THROW(service.Serve({"CreateDatabaseView", {key, "AllFarms", "select * from main.HdbMainData"}}),
                     Exception);
        EXPECT_THROW(service.Serve({"CreateDatabaseView", {key, "HdbMainData", "select 1"}}), Exception);
        EXPECT_THROW(service.Serve({"CreateDatabaseView", {key, "x; drop view y", "select 1"}}), Exception);
        // An ordinary name and statement: the key alone is the reason for this refusal, while the
        // three calls above carry the right key.
        EXPECT_THROW(service.Serve({"CreateDatabaseView", {"guess", "Mine", "select 1"}}), Exception);
    }

    // The local statements over the organization's farm-years alone.
    fixture.exec(QStringLiteral("delete from HdbMainData where OrganizationId <> ?"), {ticket.organizationId});
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        openBench(kind);
        setControl("UseCropAveForThermo", true);
        const std::vector<LineFigures> local = run(farm, kind);
        const std::vector<MeasureSpec>& measures = kind == BenchCode::Crop ? kCropMeasures : kMeasures;
        // The loop below indexes remote, local and measures by the same k, so the test stops here
        // if the sizes differ.
        ASSERT_EQ(remote[kind].size(), measures.size());
        ASSERT_EQ(local.size(), remote[kind].size());
        for (size_t k = 0; k < local.size(); ++k) {
            SCOPED_TRACE(measures[k].title);
            const LineFigures& r = remote[kind][k];
            // More than nine farms are needed for ten deciles. The check also keeps two empty
            // results from passing as equal.
            EXPECT_GT(local[k].count, 9);
            EXPECT_EQ(r.count, local[k].count);
            // Averages are compared within 1e-6, as floating-point sums can differ in the last
            // digits with the order of the rows. Counts and decile numbers must agree exactly.
            EXPECT_NEAR(r.groupValue, local[k].groupValue, 1e-6);
            for (size_t d = 0; d < 10; ++d)
                EXPECT_NEAR(r.deciles[d], local[k].deciles[d], 1e-6) << "decile " << d + 1;
            EXPECT_NEAR(r.farmValue, local[k].farmValue, 1e-6);
            EXPECT_EQ(r.farmDecile, local[k].farmDecile);
        }
        calculations.reset();
        output.reset();
        database.reset();
    }
}

// Opens the window, calculates, saves, forgets the highlight in memory and opens the window anew.
// The highlight can then come back only from the set that was saved.
TEST_F(WebEditionWholeFarm, TheOptionWindowOpensRunsAndKeepsItsOptionsWithoutABox)
{
    writeGeneratedFarms(400);
    RankingFileService::FillWebColumns(fixture.path());
    const WebTicket ticket =
        RankingFileService::TicketForBusiestOrganization(fixture.path(), {QStringLiteral("CanViewAllOrgReports")});
    const QString farm = farmYearOf(ticket.organizationId);
    RankingFileService service(fixture.path(), ticket);
    references->vars.SetQvnplusFileServerURL(service.Address());
    auto previous = TdmQvnp_FileServerClient::InstallProxyFactory({});
    InstallQvnpHttpTransport();
    auto restore = qScopeGuard([&] { TdmQvnp_FileServerClient::InstallProxyFactory(std::move(previous)); });

    client = &open();
    state.webEdition = true;
    state.ticket = std::make_unique<TLdplusControlTicketInfo>();
    state.ticket->SetTenantId(ticket.tenantId);
    state.ticket->SetOrganizationId(ticket.organizationId);
    state.ticket->SetTenantUserId(ticket.tenantUserId);
    state.ticket->SetMarbelKeySecret(ticket.marbelKeySecret);
    // The user's permissions and restrictions, as the start-up sets them.
    TdmVMUserRoles& roles = *references->vars.Settings().UserRoles;
    // Cleared first, so that the user holds just the one permission added next.
    roles.ClearUserPermissions();
    roles.AddUserPermission(QStringLiteral("CanViewAllOrgReports"));
    roles.SetRestrictionsFromTicket(*state.ticket);
    // The roles belong to the shared settings. The guard empties them and applies a blank ticket,
    // so nothing of this user stays behind.
    auto noRoles = qScopeGuard([&] {
        roles.ClearUserPermissions();
        roles.SetRestrictionsFromTicket(TLdplusControlTicketInfo());
    });
    // Loaded only now, with the web edition and its ticket in place.
    client->SavedOptions().LoadRepControlOpts();
    database->SetCurrentRepType(BenchCode::WholeFarm);
    QWidget mainWindow;
    // The window reports to this sink and the calculation to the fixture's messages. Both must
    // stay empty at the end.
    RecordingMessageSink hostMessages;
    const QString definition = QStringLiteral("{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}");
    // Builds a new window each time and visits every page of its guide, so a page that raises a
    // message on being shown is caught as well.
    const auto openWindow = [&] {
        auto host = std::make_unique<TBenchRepDEControl>(&mainWindow, 620, 900, database.get());
        host->SetMessageSink(&hostMessages);
        host->SetCurrentRepType(BenchCode::WholeFarm);
        EXPECT_TRUE(host->Execute(definition, nullptr, 0));
        for (int page = 0; page < host->Guide()->AllCount(); ++page)
            host->MoveToFormInGuide(page);
        return host;
    };

    // First opening: no saved set yet, the defaults.
    auto host = openWindow();
    // The reference belongs to the client's run-time options and not to the window, so it stays
    // usable after host.reset().
    TRankRepOpts& rank = client->RunTimeOptions().CurrRankRepOptions();
    EXPECT_EQ(rank.sReportDesc, BenchOptionSetDescription(BenchCode::WholeFarm));
    EXPECT_EQ(rank.iYear, kBenchYear);
    // A first opening may leave no list of measures, and the measures added below need one.
    if (!rank.tlThermoVarList)
        rank.CreateThermoVarList();
    for (const MeasureSpec& m : kMeasures)
        addMeasure(m);
    highlight(farm);
    EXPECT_TRUE(calculate()) << messages.texts().join('\n').toStdString();
    EXPECT_GT(lines().iTotalLines(), 0);
    // Without a saved set the second opening would have nothing to bring back, so a failure ends
    // the test.
    ASSERT_TRUE(host->InternalSaveData());
    host.reset();

    // Opened again: the set the service kept.
    rank.sHLightMarbelID.clear();
    // With code and farm both wiped, values left in memory cannot satisfy the checks after the
    // second opening.
    rank.iHLightCode = 0;
    host = openWindow();
    // The code that goes with the farm highlighted before saving.
    EXPECT_EQ(rank.iHLightCode, 2);
    EXPECT_EQ(rank.sHLightMarbelID, farm);
    host.reset();

    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(hostMessages.shown().isEmpty()) << hostMessages.texts().join('\n').toStdString();
    EXPECT_EQ(service.Refusals(), 0) << service.LastRefusal().toStdString();
    // Shows that the options were both fetched from and stored in the service, and not merely kept
    // in memory.
    for (const char* method : {"GetRankRepOptions", "PutRankRepOptions", "GetSummRepOptions", "PutSummRepOptions",
                               "GetCostMarketCountForCnI"})
        EXPECT_TRUE(service.Methods().contains(QLatin1String(method))) << method;
    state.webEdition = false;
}

} // namespace
