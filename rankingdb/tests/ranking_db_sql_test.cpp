// The statements of the ranking-database modules built from values: quoted,
// or refused when a name is not a plain name; and the ranking layout against
// the template.
#include <gtest/gtest.h>

#include "rankingdb/database/ranking_db_layout.h"
#include "rankingdb/database/ranking_db_sql.h"
#include "rankingdb/tests/ranking_db_fixture.h"

// The statements built from values; the fixed ones are run by the tests of
// the routines that use them.
TEST(RankingDbSql, BuiltStatementsQuoteTheirValues)
{
    const struct
    {
        QString actual;
        const char* expected;
    } cases[] = {
        {SetCurrentVersionSql(385), "update Version set CurrentVersion = 385"},
        {GuidRepairSql(QStringLiteral("Farm_Guid"), QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000001}"),
                       QStringLiteral("O'Brien-4"), QStringLiteral("2020")),
         "Update Fm_Genin set Farm_Guid = '{0A1B2C3D-0000-4000-8000-000000000001}' Where marbelid = 'O''Brien-4' "
         "and [year] = 2020"},
        {GuidRepairSql(QStringLiteral("Hdb_Guid"), QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000002}"),
                       QStringLiteral("MB7"), QStringLiteral("2020 or 1=1")),
         "Update Fm_Genin set Hdb_Guid = '{0A1B2C3D-0000-4000-8000-000000000002}' Where marbelid = 'MB7' "
         "and [year] = '2020 or 1=1'"},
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
    db->ExecSQL(QStringLiteral("drop table MC_OVHEX_Flat"));
    EXPECT_EQ(MissingRankingTables(*db), QStringList({QStringLiteral("MC_OVHEX_Flat")}));
}

// The farm tables are the tables whose rows hang below a farm-year, as the
// template's foreign keys say, each after its parent and with its own key.
TEST(RankingDbLayout, TheFarmTablesAreTheTemplatesTablesBelowAFarmYear)
{
    RankingDbFolder folder;
    auto db = openDirect(folder.copyOfTemplate());
    QStringList inTemplate;
    SqlStatement links(*db,
                       QStringLiteral("select m.name, p.\"table\", p.\"from\" from sqlite_master m,"
                                      " pragma_foreign_key_list(m.name) p where m.type = 'table'"));
    while (links.step())
        inTemplate << QStringLiteral("%1 below %2 by %3")
                          .arg(links.columnText(0), links.columnText(1), links.columnText(2))
                          .toLower();
    QStringList inLayout;
    QStringList seen{QStringLiteral("hdbmaindata")};
    for (const RankingTable& table : RankingFarmTables()) {
        SCOPED_TRACE(table.name.toStdString());
        inLayout
            << QStringLiteral("%1 below %2 by %3").arg(table.name, table.parentTable, table.parentColumn).toLower();
        EXPECT_TRUE(seen.contains(table.parentTable.toLower()));
        seen << table.name.toLower();
        EXPECT_EQ(queryInt(*db,
                           QStringLiteral("select count(*) from pragma_table_info('%1') where name = '%2'")
                               .arg(table.name, table.keyColumn)),
                  1);
    }
    inTemplate.sort();
    inLayout.sort();
    EXPECT_EQ(inLayout.join(QLatin1Char('\n')).toStdString(), inTemplate.join(QLatin1Char('\n')).toStdString());
}
