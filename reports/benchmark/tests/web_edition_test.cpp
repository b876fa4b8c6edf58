// The whole-farm benchmark of the web edition: its statements (the farm
// selection ordered by net income for the net-return group, and the farm
// selection left-joined with the measure tables) answered by the remote file
// service over HTTP give the figures that the local statements give over the
// same farm-years.
#include <gtest/gtest.h>

#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_client.h"
#include "core/qvnp_file_server_http.h"
#include "platform/sql/sql_statement.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/tests/bench_test_support.h"
#include "testing/ranking_file_service.h"

namespace {

const std::vector<MeasureSpec> kMeasures = {
    {"FM_PRFLQ", "GrossFarmIncomeAccr", 1001, 0, false, "Gross farm income"},
    {"FM_PRFLQ", "Depreciation", 1003, 1, true, "Depreciation", 2},
    {"FM_PRFLQ", "CostOperatingProfitMargin", 1004, 100, false, "Operating profit margin", 2},
};

struct LineFigures
{
    int count = 0;
    double groupValue = 0.0;
    std::vector<double> deciles;
    double farmValue = 0.0;
    int farmDecile = 0;
};

class WebEditionWholeFarm : public BenchTestBase
{
protected:
    // A farm-year of the organization in the year.
    QString farmYearOf(const QString& organization)
    {
        SqlStatement q(fixture.db(),
                       QStringLiteral("select HdbMainDataId from HdbMainData where Year = ?1 and "
                                      "OrganizationId = ?2 and DeleteData = 0 and AnalysisType = 0 "
                                      "order by FbmFarmId limit 1 offset 3"));
        q.bind(0, kBenchYear);
        q.bind(1, organization);
        EXPECT_TRUE(q.step());
        const QString key = q.columnValue(0).toString();
        fixture.close();
        return key;
    }

    // The farm-years between the 10th and the 90th percentile of net income.
    std::vector<LineFigures> run(const QString& farm)
    {
        tickGroup(client->RTcdsRepOptFmNetRet, 10, 90);
        for (const MeasureSpec& m : kMeasures)
            addMeasure(m);
        highlight(farm);
        EXPECT_TRUE(calculate()) << messages.texts().join('\n').toStdString();
        std::vector<LineFigures> figures;
        for (int n = 1; n <= lines().iTotalLines(); ++n) {
            const TOneThermoLine& l = *lines().Line(n);
            figures.push_back({l.iGroupCount, l.dGroupValue,
                               std::vector<double>(l.aDecileLine.begin() + 1, l.aDecileLine.begin() + 11), l.dFarmValue,
                               l.iFarmDecile});
        }
        return figures;
    }
};

TEST_F(WebEditionWholeFarm, TheRemoteStatementGivesTheLocalFigures)
{
    writeGeneratedFarms(800);
    RankingFileService::FillWebColumns(fixture.path());
    const WebTicket ticket =
        RankingFileService::TicketForBusiestOrganization(fixture.path(), {QStringLiteral("CanViewAllOrgReports")});
    const QString farm = farmYearOf(ticket.organizationId);

    std::vector<LineFigures> remote;
    {
        RankingFileService service(fixture.path(), ticket);
        references->vars.SetQvnplusFileServerURL(service.Address());
        auto previous = TdmQvnp_FileServerClient::InstallProxyFactory({});
        InstallQvnpHttpTransport();
        auto restore = qScopeGuard([&] { TdmQvnp_FileServerClient::InstallProxyFactory(std::move(previous)); });
        openBench(BenchCode::WholeFarm);
        state.webEdition = true;
        state.ticket = std::make_unique<TLdplusControlTicketInfo>();
        state.ticket->SetTenantId(ticket.tenantId);
        state.ticket->SetOrganizationId(ticket.organizationId);
        state.ticket->SetMarbelKeySecret(ticket.marbelKeySecret);
        remote = run(farm);
        EXPECT_TRUE(service.Methods().contains(QStringLiteral("GetGenericCDSasDataSet")));
        EXPECT_EQ(service.Refusals(), 0) << service.LastRefusal().toStdString();
    }

    // The local statement over the organization's farm-years alone.
    state.webEdition = false;
    calculations.reset();
    output.reset();
    database.reset();
    fixture.exec(QStringLiteral("delete from HdbMainData where OrganizationId <> ?"), {ticket.organizationId});
    openBench(BenchCode::WholeFarm);
    const std::vector<LineFigures> local = run(farm);

    ASSERT_EQ(remote.size(), kMeasures.size());
    ASSERT_EQ(local.size(), remote.size());
    for (size_t k = 0; k < local.size(); ++k) {
        SCOPED_TRACE(kMeasures[k].column);
        EXPECT_GT(local[k].count, 9);
        EXPECT_EQ(remote[k].count, local[k].count);
        EXPECT_NEAR(remote[k].groupValue, local[k].groupValue, 1e-6);
        for (size_t d = 0; d < 10; ++d)
            EXPECT_NEAR(remote[k].deciles[d], local[k].deciles[d], 1e-6) << "decile " << d + 1;
        EXPECT_NEAR(remote[k].farmValue, local[k].farmValue, 1e-6);
        EXPECT_EQ(remote[k].farmDecile, local[k].farmDecile);
    }
}

} // namespace
