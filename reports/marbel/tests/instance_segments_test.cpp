// The enterprise-instance and special-sort-instance reports written to
// HTML: counts by crop and tenure (farms or fields, with and without a
// cross-tab item), the part separators, one line per special sort with the
// farm cells on the first line only, deleted farm-years left out.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "opened_ranking.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/marbel_texts.h"
#include "reports/marbel/vm_mb_oth_enterprise_inst_rep_seg.h"
#include "reports/marbel/vm_mb_oth_sort_code_inst_rep_seg.h"
#include "testing/error_check_farms.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"

namespace {

constexpr int kYear = 2021;

struct HtmlReport : OpenedRanking
{
    using OpenedRanking::OpenedRanking;
    template <class Segment>
    QStringList rows()
    {
        const QStringList lines = runToHtml<Segment>();
        const QString all = lines.join('\n');
        EXPECT_EQ(all.count(QStringLiteral("<table>")), all.count(QStringLiteral("</table>")));
        // Each data row as its cells' texts.
        QStringList rows;
        for (const QString& line : lines) {
            if (!line.contains(marbel_texts::kRowLeftFirst))
                continue;
            EXPECT_TRUE(line.endsWith(QStringLiteral("</tr>"))) << line.toStdString();
            QStringList cells;
            static const QRegularExpression cell(QStringLiteral("<td[^>]*>\\s*(?:<font[^>]*>)?([^<]*)"));
            for (auto it = cell.globalMatch(line); it.hasNext();)
                cells << it.next().captured(1).trimmed();
            rows << cells.join('|');
        }
        return rows;
    }
    TSummRepOpts& options() { return client().RunTimeOptions().CurrSummRepOptions(); }
};

} // namespace

TEST(InstanceSegments, EnterpriseCountsByFarmOrField)
{
    RankingFixture fixture;
    ErrorCheckFarmWriter farms(fixture, kYear);
    const QString fy = farms.addFarmYear();
    // Two fields of cash-rented corn (the second a duplicate of the farm), one organic owned.
    farms.addCrop(fy, {{"CP_GENIN.TillageSystem", 2}});
    farms.addCrop(fy, {{"CP_GENIN.DuplicateCount", 1}, {"CP_GENIN.TillageSystem", 2}});
    farms.addCrop(fy, {{"CP_GENIN.IsOrganic", 1}, {"CP_GENIN.CropTenureCode", 1}, {"CP_GENIN.TillageSystem", 3}});
    farms.addLivestock(fy, {{"LV_GENIN.LivestockHistoricCode", 101}});
    // A deleted farm-year counts nowhere.
    farms.addCrop(farms.addFarmYear({}, true));
    fixture.close();
    HtmlReport report(fixture.path());
    ASSERT_TRUE(report.opened);
    TSummRepOpts& o = report.options();
    o.sYearsList = QString::number(kYear);
    o.bShowAverageCol = true; // crops
    o.bDefaultPrices = true;  // livestock
    o.bGroupTenures = false;
    o.sYearsFarmList = QStringLiteral("False");
    o.iColumnCodeUsed = 0;

    // Organic first (owned), then conventional; crop names read as codes without a setup database.
    o.bSortReports = true; // farms
    EXPECT_EQ(report.rows<TVmMb_Oth_EnterpriseInst_RepSeg>(),
              QStringList({"125|1|0|0|0", "125|0|1|0|0", "Dairy and Replacement Heifers|1"}));
    o.bSortReports = false; // fields
    EXPECT_EQ(report.rows<TVmMb_Oth_EnterpriseInst_RepSeg>(),
              QStringList({"125|1|0|0|0", "125|0|2|0|0", "Dairy and Replacement Heifers|1"}));
    // By tillage, counting farms: the farm-year counts once for its two fields.
    o.iColumnCodeUsed = 2;
    o.bSortReports = true;
    o.bDefaultPrices = false;
    EXPECT_EQ(report.rows<TVmMb_Oth_EnterpriseInst_RepSeg>(), QStringList({"3|1|0|0|0", "2|0|1|0|0"}));
}

// The answers of a cross-tab by GMO technology or organic transition read
// as the crop rows store them: 1 yes, 0 no, -1 no answer. (The cross-tabs
// by cover crop and by grown after a cover crop count the "yes" rows only.)
TEST(InstanceSegments, CrossTabAnswersNamedAsTheCropRowsStoreThem)
{
    RankingFixture fixture;
    ErrorCheckFarmWriter farms(fixture, kYear);
    for (int answer : {1, 0, -1})
        farms.addCrop(farms.addFarmYear(),
                      {{"CP_GENIN.GmoTechnology", answer}, {"CP_GENIN.OrganicTransition", answer}});
    fixture.close();
    auto server = std::make_shared<TdmLdMSTFileServer>();
    ASSERT_TRUE(server->OpenConnection(QStringLiteral(VM_PROGRAM_DIR "/LdLists.MST"), JetOleDbProvider, true));
    TdmVmMstFileClient lists(server->GetLocalRemoteServer(), server);
    ASSERT_TRUE(lists.LoadData(QString()));
    HtmlReport report(fixture.path(), &lists);
    ASSERT_TRUE(report.opened);
    TSummRepOpts& o = report.options();
    o.sYearsList = QString::number(kYear);
    o.bShowAverageCol = true; // crops only
    o.bDefaultPrices = false;
    o.bGroupTenures = false;
    o.sYearsFarmList = QStringLiteral("False");
    o.bSortReports = true;
    const struct
    {
        int item;
        const char* rows;
    } cases[] = {
        {4, "&lt;No Answer&gt;|0|1|0|0 GMO Tech - No|0|1|0|0 GMO Tech - Yes|0|1|0|0"},
        {5, "&lt;No Answer&gt;|0|1|0|0 Organic - No|0|1|0|0 Organic - Yes|0|1|0|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        o.iColumnCodeUsed = c.item;
        // The answer rows, each below the row of its crop.
        QStringList answers;
        for (const QString& row : report.rows<TVmMb_Oth_EnterpriseInst_RepSeg>())
            if (!row.startsWith(QStringLiteral("125|")))
                answers << row;
        EXPECT_EQ(answers.join(' ').toStdString(), c.rows);
    }
}

TEST(InstanceSegments, SpecialSortLines)
{
    RankingFixture fixture;
    ErrorCheckFarmWriter farms(fixture, kYear);
    farms.addFarmYear({{"FM_GENIN.SpecialSortList", "100;130;"}});
    const int first = farms.farmId();
    farms.addFarmYear({{"FM_GENIN.SpecialSortList", ";"}});
    const QString third = farms.addFarmYear({{"FM_GENIN.SpecialSortList", "17;abc;"}});
    farms.addLivestock(third, {{"LV_GENIN.SpecialSortList", "670;"}, {"LV_GENIN.LivestockHistoricCode", 101}});
    farms.addFarmYear({{"FM_GENIN.SpecialSortList", "5;"}}, true);
    fixture.close();
    HtmlReport report(fixture.path());
    ASSERT_TRUE(report.opened);
    TSummRepOpts& o = report.options();
    o.sYearsList = QString::number(kYear);
    o.bShowAverageCol = true; // whole farm
    o.bDefaultPrices = false;
    o.bGroupTenures = true; // livestock
    o.bSortReports = true;  // names
    const QString id1 = QString::number(first);
    const QString id3 = QString::number(first + 2);
    EXPECT_EQ(
        report.rows<TVmMb_Oth_SpecialSortInst_RepSeg>(),
        QStringList({id1 + "|Client " + id1 + "|Code = 100", "||Code = 130", id3 + "|Client " + id3 + "|Code = 17",
                     "||", id3 + "|Client " + id3 + "|Dairy and Repl Hfrs|Herd|Code = 670"}));
}
