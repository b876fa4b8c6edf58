// A Marbel whole-farm report in the web edition against the remote file
// service over HTTP: its option window opens, keeps its report selection in
// the service and opens with it again, and the profitability page computed
// through the service prints what the local statements print over the same
// farm-years, without a message box on the way.
#include <QListWidget>
#include <QScopeGuard>
#include <QWidget>

#include "core/dm_vm_user_roles.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_client.h"
#include "core/qvnp_file_server_http.h"
#include "core/vm_program_settings.h"
#include "dataentry/guide_list.h"
#include "platform/sql/sql_statement.h"
#include "reports/marbel/frm_marbel_rep_opts.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_rep_de_control.h"
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/vm_mb_wf_profitability_rep_seg.h"
#include "testing/ranking_file_service.h"

namespace {

using Profitability = TVmMb_Wf_Profitability_RepSeg;

class WholeFarmWebTest : public WholeFarmTestBase
{
protected:
    // The window as the section opens it: every page shown once; its
    // options saved when asked.
    void openWindow(bool save)
    {
        database->SetCurrentRepType(mrtWholeFarm);
        TMarbelRepDEControl host(&mainWindow, 620, 900, database.get());
        host.SetMessageSink(&hostMessages);
        host.SetCurrentRepType(mrtWholeFarm);
        EXPECT_TRUE(host.Execute(QString(), nullptr, 0));
        for (int page = 0; page < host.Guide()->AllCount(); ++page)
            host.MoveToFormInGuide(page);
        if (!save)
            return;
        // Two reports of the selection chosen.
        host.MoveToFormInGuide(0);
        auto* reports = qobject_cast<TfrmMarbelRepOpts_Reports*>(host.ActiveChildForm());
        ASSERT_TRUE(reports);
        ASSERT_GE(reports->chklstReports->count(), 2);
        reports->chklstReports->item(0)->setCheckState(Qt::Checked);
        reports->chklstReports->item(1)->setCheckState(Qt::Checked);
        host.MoveToFormInGuide(host.Guide()->AllCount() - 1);
        EXPECT_TRUE(host.InternalSaveData());
    }

    // The page's value rows: label and printed cells.
    std::vector<std::pair<QString, std::vector<TMbPrintedCell>>> runPage()
    {
        controls.iMinimumFarms = 2;
        RecordingPageSink sink;
        auto page = run<Profitability>(sink);
        EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(u'\n').toStdString();
        std::vector<std::pair<QString, std::vector<TMbPrintedCell>>> rows;
        for (const TMbPageRow& row : sink.rows) {
            if (row.kind == TMbPageRow::Item)
                rows.emplace_back(row.label.trimmed(), MbPrintedCells(row, sink.minimumFarms, sink.showAverage));
        }
        return rows;
    }

    QWidget mainWindow;
    RecordingMessageSink hostMessages;
};

} // namespace

TEST_F(WholeFarmWebTest, TheWindowAndAPageRunThroughTheServiceWithoutABox)
{
    // Enough farm-years that the busiest organization has more analyses in
    // the newest year than the page's two farms (120 left it with one).
    generateFarms(240, 4242);
    RankingFileService::FillWebColumns(fixture.path());
    fixture.close();
    const WebTicket ticket =
        RankingFileService::TicketForBusiestOrganization(fixture.path(), {QStringLiteral("CanViewAllOrgReports")});

    std::vector<std::pair<QString, std::vector<TMbPrintedCell>>> remote;
    QString savedCodes;
    {
        RankingFileService service(fixture.path(), ticket);
        references->vars.SetQvnplusFileServerURL(service.Address());
        auto previous = TdmQvnp_FileServerClient::InstallProxyFactory({});
        InstallQvnpHttpTransport();
        auto restore = qScopeGuard([&] { TdmQvnp_FileServerClient::InstallProxyFactory(std::move(previous)); });

        open();
        state.webEdition = true;
        state.ticket = std::make_unique<TLdplusControlTicketInfo>();
        state.ticket->SetTenantId(ticket.tenantId);
        state.ticket->SetOrganizationId(ticket.organizationId);
        state.ticket->SetTenantUserId(ticket.tenantUserId);
        state.ticket->SetMarbelKeySecret(ticket.marbelKeySecret);
        // The user's permissions and restrictions, as the start-up sets them.
        TdmVMUserRoles& roles = *references->vars.Settings().UserRoles;
        roles.ClearUserPermissions();
        roles.AddUserPermission(QStringLiteral("CanViewAllOrgReports"));
        roles.SetRestrictionsFromTicket(*state.ticket);
        auto noRoles = qScopeGuard([&] {
            roles.ClearUserPermissions();
            roles.SetRestrictionsFromTicket(TLdplusControlTicketInfo());
            state.webEdition = false;
        });
        client().SavedOptions().LoadRepControlOpts();

        // Opened for the first time, saved; opened again with what was saved.
        openWindow(true);
        savedCodes = client().RunTimeOptions().CurrSummRepOptions().sReportCodes;
        client().RunTimeOptions().CurrSummRepOptions().sReportCodes.clear();
        openWindow(false);
        EXPECT_FALSE(savedCodes.isEmpty());
        EXPECT_EQ(client().RunTimeOptions().CurrSummRepOptions().sReportCodes, savedCodes);
        // The page's statements go to the service.
        const qsizetype queriesBefore = service.Methods().count(QStringLiteral("GetGenericCDSasDataSet"));
        remote = runPage();
        EXPECT_GT(service.Methods().count(QStringLiteral("GetGenericCDSasDataSet")), queriesBefore);

        EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
        EXPECT_TRUE(hostMessages.shown().isEmpty()) << hostMessages.texts().join('\n').toStdString();
        EXPECT_EQ(service.Refusals(), 0) << service.LastRefusal().toStdString();
        for (const char* method : {"GetRankRepOptions", "PutRankRepOptions", "GetSummRepOptions", "PutSummRepOptions",
                                   "GetGenericCDSasDataSet"})
            EXPECT_TRUE(service.Methods().contains(QLatin1String(method))) << method;
        engine.reset();
        reporter.reset();
        database.reset();
    }
    ASSERT_FALSE(remote.empty());

    // The local statements over the organization's farm-years alone.
    fixture.exec(QStringLiteral("delete from HdbMainData where OrganizationId <> ?"), {ticket.organizationId});
    fixture.close();
    open();
    openWindow(false);
    const auto local = runPage();
    ASSERT_EQ(local.size(), remote.size());
    for (size_t i = 0; i < local.size(); ++i) {
        SCOPED_TRACE(local[i].first.toStdString());
        EXPECT_EQ(remote[i].first, local[i].first);
        ASSERT_EQ(remote[i].second.size(), local[i].second.size());
        for (size_t c = 0; c < local[i].second.size(); ++c) {
            EXPECT_EQ(remote[i].second[c].cell, local[i].second[c].cell);
            EXPECT_NEAR(remote[i].second[c].value, local[i].second[c].value,
                        1e-6 * std::max(1.0, std::abs(local[i].second[c].value)));
        }
    }
}
