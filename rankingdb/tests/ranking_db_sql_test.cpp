// The statements of the ranking-database modules to the letter, and the ones
// built from values: quoted, or refused when a name is not a plain name.  The
// other tests run each of them on a database made from the template.
#include <gtest/gtest.h>

#include "rankingdb/ranking_db_layout.h"
#include "rankingdb/ranking_db_sql.h"
#include "rankingdb/tests/ranking_db_fixture.h"

TEST(RankingDbSql, StatementsReadAsTheyMust)
{
    const struct
    {
        QString actual;
        const char* expected;
    } cases[] = {
        {kSelectCurrentVersionSql, "select CurrentVersion from Version"},
        {kSelectLvGeninSql, "select * from LV_GENIN"},
        {kAddTotalHiredLaborExpSql, "ALTER TABLE LV_GENIN  Add Column [TotalHiredLaborExp] FLOAT"},
        {kZeroTotalHiredLaborExpSql, "UPDATE LV_GENIN  set TotalHiredLaborExp = 0"},
        {kGuidRepairCheckSql, "Select * from FM_GENIN where Hdb_Guid IS NULL OR Farm_Guid IS NULL"},
        {SetCurrentVersionSql(385), "update Version set CurrentVersion = 385"},
        {GuidRepairSql(QStringLiteral("Farm_Guid"), QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000001}"),
                       QStringLiteral("O'Brien-4"), QStringLiteral("2020")),
         "Update Fm_Genin set Farm_Guid = '{0A1B2C3D-0000-4000-8000-000000000001}' Where marbelid = 'O''Brien-4' "
         "and [year] = 2020"},
        {GuidRepairSql(QStringLiteral("Hdb_Guid"), QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000002}"),
                       QStringLiteral("MB7"), QStringLiteral("2020 or 1=1")),
         "Update Fm_Genin set Hdb_Guid = '{0A1B2C3D-0000-4000-8000-000000000002}' Where marbelid = 'MB7' "
         "and [year] = '2020 or 1=1'"},
        {kFarmCountSql, "Select FileInfo_Guid from FileInfo"},
        {kAllFileInfoSql, "Select * from FileInfo"},
        {FarmSearchSql(27, 53, 1001),
         "select * from HdbMainData where TenantId = :TenantId and State = 27 and County = 53 and FbmFarmId = 1001"},
        {CreateViewSql(QStringLiteral("Pd_LvstInfo_"), QStringLiteral("select 1")),
         "Create temp view Pd_LvstInfo_ as select 1"},
        {DropViewSql(QStringLiteral("Pd_LvstInfo_")), "Drop view Pd_LvstInfo_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, QLatin1String(c.expected));
}

TEST(RankingDbSql, OnlyPlainNamesPassAsViewNames)
{
    for (const char* name : {"Pd_FM_genin_", "Pd_TheFarms_4F2A_77B0", "_x1"})
        EXPECT_TRUE(IsPlainSqlName(QLatin1String(name))) << name;
    for (const char* name : {"", "1View", "V;drop table FileInfo", "V as select 1", "[V]", "\"V\"", "V-1"})
        EXPECT_FALSE(IsPlainSqlName(QLatin1String(name))) << name;
}

TEST(RankingDbLayout, TheTemplateHoldsEveryTableAndAFileLackingOneIsNamed)
{
    RankingDbFolder folder;
    auto db = openDirect(folder.copyOfTemplate());
    EXPECT_TRUE(MissingRankingTables(*db).isEmpty());
    EXPECT_EQ(RankingFarmTables().size(), 31u);
    for (const RankingTable& table : RankingFarmTables()) {
        SCOPED_TRACE(table.name.toStdString());
        EXPECT_EQ(queryInt(*db,
                           QStringLiteral("select count(*) from pragma_table_info('%1') where name in ('%2', '%3')")
                               .arg(table.name, table.keyColumn, table.parentColumn)),
                  2);
    }
    db->ExecSQL(QStringLiteral("drop table MC_OVHEX_Flat"));
    EXPECT_EQ(MissingRankingTables(*db), QStringList({QStringLiteral("MC_OVHEX_Flat")}));
}
