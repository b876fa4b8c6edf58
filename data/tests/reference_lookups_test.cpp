// The rows behind the program's lookups: codes lie in the ranges the
// lookups assume, what one table names exists in the other, and the forms the
// lookups search for (state and county codes, ZIP codes, tenant GUIDs) are
// the forms stored.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "data/tests/generated_files.h"
#include "data/tests/test_sqlite.h"

namespace {

int count(const TestSqlite& db, const QString& sql, const QVariantList& params = {})
{
    return db.value(sql, params).toInt();
}

} // namespace

TEST(SetupLookups, CodesLieInTheSetupRanges)
{
    TestSqlite setup(setupFile());
    struct Range
    {
        const char* table;
        const char* column;
        int lowest;
        int highest;
    };
    for (const Range& range :
         {Range{"crops", "HistoricCode", 1, 800}, Range{"Income", "HistoricCode", 1, 4900},
          Range{"Expense", "HistoricCode", 1, 6500}, Range{"LvstEnterprise", "HistoricCode", 10, 3500}}) {
        SCOPED_TRACE(range.table);
        EXPECT_GT(count(setup, QStringLiteral("select count(*) from %1").arg(QLatin1String(range.table))), 3);
        EXPECT_EQ(count(setup,
                        QStringLiteral("select count(*) from %1 where %2 < ?1 or %2 > ?2")
                            .arg(QLatin1String(range.table), QLatin1String(range.column)),
                        {range.lowest, range.highest}),
                  0);
        EXPECT_EQ(count(setup,
                        QStringLiteral("select count(*) - count(distinct %2) from %1")
                            .arg(QLatin1String(range.table), QLatin1String(range.column))),
                  0);
    }
    // Enterprises are multiples of 10 and include the dairy enterprise that
    // stands in for combined dairy and replacement heifers.
    EXPECT_EQ(count(setup, QStringLiteral("select count(*) from LvstEnterprise where HistoricCode % 10 <> 0")), 0);
    EXPECT_EQ(count(setup, QStringLiteral("select count(*) from LvstEnterprise where HistoricCode = 2420")), 1);
    EXPECT_EQ(count(setup, QStringLiteral("select count(*) from crops where HistoricCode in (125, 432)")), 2);
}

TEST(SetupLookups, ExpensesCoverTheFlatExpenseColumnsOfTheRankingDatabase)
{
    TestSqlite setup(setupFile());
    TestSqlite ranking(rankingTemplateFile());
    for (const char* table : {"CP_DIREX_Flat", "MC_DIREX_Flat"})
        for (const QString& column : ranking.columns(QLatin1String(table))) {
            bool isCode = false;
            const int code = column.toInt(&isCode);
            if (isCode && code < 6501) {
                EXPECT_EQ(count(setup, QStringLiteral("select count(*) from Expense where HistoricCode = ?1"), {code}),
                          1)
                    << table << " " << code;
            }
        }
}

// The pages and checks read certain items by their code: the items must be
// what they take them for, and the totals of depreciation and interest,
// which the detail items already hold, are offered to no enterprise.
TEST(SetupLookups, ExpenseItemsAreWhatThePagesAndChecksReadThemAs)
{
    TestSqlite setup(setupFile());
    struct Item
    {
        int code;
        const char* description; // a part of it, in any case
        bool enterpriseOverhead;
    };
    for (const Item& item :
         {Item{5210, "seed", false}, Item{5270, "chemical", false}, Item{5290, "cover crop", false},
          Item{5360, "irrigation", false}, Item{5650, "contract production", false}, Item{5850, "owner", true},
          Item{5870, "land rent", true}, Item{5990, "real estate tax", true}, Item{6020, "property tax", true},
          Item{6100, "hauling", true}, Item{6110, "marketing", true}, Item{6150, "organic cert", true},
          Item{6210, "interest", true}, Item{6220, "long-term", true}, Item{6240, "depreciation", true},
          Item{6250, "depreciation", true}, Item{6290, "misc", true}}) {
        SCOPED_TRACE(item.code);
        const QString description =
            setup.value(QStringLiteral("select Description from Expense where HistoricCode = ?1"), {item.code})
                .toString();
        EXPECT_TRUE(description.contains(QLatin1String(item.description), Qt::CaseInsensitive))
            << description.toStdString();
        if (item.enterpriseOverhead) {
            EXPECT_EQ(
                count(setup,
                      QStringLiteral("select AnxCropAllocOvhd + AnxLvstAllocOvhd from Expense where HistoricCode = ?1"),
                      {item.code}),
                2);
        }
    }
    EXPECT_EQ(count(setup,
                    QStringLiteral("select count(*) from Expense where HistoricCode in (6480, 6490) and "
                                   "AnxCropDirect + AnxLvstDirect + AnxCropAllocOvhd + AnxLvstAllocOvhd + "
                                   "AnxMktChAllocOvhd + AnxMktChDirect > 0")),
              0);
}

TEST(SetupLookups, LivestockProductsAndUnitsFitTogether)
{
    TestSqlite setup(setupFile());
    // Every product hangs below the enterprise of its code, one to five above
    // it, and every enterprise's primary product is one of its products.
    EXPECT_EQ(
        count(
            setup,
            QStringLiteral(
                "select count(*) from LvstProducts p left join LvstEnterprise e on e.LvstEnterprise_Guid = "
                "p.LvstEnterprise_Guid where e.HistoricCode is null or p.HistoricCode - e.HistoricCode not between 1 and 5")),
        0);
    EXPECT_EQ(count(setup,
                    QStringLiteral(
                        "select count(*) from LvstEnterprise e where not exists (select 1 from LvstProducts p where "
                        "p.LvstEnterprise_Guid = e.LvstEnterprise_Guid and p.HistoricCode = e.PrimaryProductCode)")),
              0);
    // Unit 4 is the product's own unit; every other unit is a unit of this
    // country, and the template units pound (2) and hundredweight (3) exist.
    for (const char* column : {"PurchaseUnit", "PurchasePriceUnit", "SaleUnit", "SalePriceUnit"}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(count(setup,
                        QStringLiteral("select count(*) from LvstProducts p where %1 not in (0, 4) and not exists "
                                       "(select 1 from LivestockUnits u where u.UnitCode = p.%1 and u.CountryCode = 0)")
                            .arg(QLatin1String(column))),
                  0);
        EXPECT_EQ(
            count(setup,
                  QStringLiteral("select count(*) from LvstProducts where %1 = 4 and coalesce(OtherUnitDesc, '') = ''")
                      .arg(QLatin1String(column))),
            0);
    }
    EXPECT_EQ(count(setup,
                    QStringLiteral("select count(*) from LivestockUnits where CountryCode = 0 and UnitCode in (2, 3)")),
              2);
    EXPECT_GT(count(setup, QStringLiteral("select count(*) from LivestockUnits where CountryCode <> 0")), 0);
    // Crops name known units; 16 is the unit of unknown crops.
    EXPECT_EQ(count(setup,
                    QStringLiteral("select count(*) from crops c where not exists "
                                   "(select 1 from CropUnits u where u.UnitCode = c.UnitCode)")),
              0);
    EXPECT_EQ(count(setup, QStringLiteral("select count(*) from CropUnits where UnitCode = 16")), 1);
    // The other-information lists the enterprises name exist.
    for (const char* column : {"LvstAnOtherInfo_Guid", "LvstAnOtherInfoContractee_Guid"})
        EXPECT_EQ(
            count(setup,
                  QStringLiteral("select count(*) from LvstEnterprise e where %1 is not null and not exists "
                                 "(select 1 from LvstAnOthOutput o where o.LvstAnOtherInfo_Guid = e.%1) "
                                 "and not exists (select 1 from LvstAnOthInput i where i.LvstAnOtherInfo_Guid = e.%1)")
                      .arg(QLatin1String(column))),
            0)
            << column;
}

TEST(SetupLookups, StatesCountiesAndZipCodesAreStoredAsTheyAreSearched)
{
    TestSqlite setup(setupFile());
    TestSqlite lists(masterListsFile());
    // States by their two-digit code, counties by unpadded codes; both lookups
    // find Arkansas (5) and its first county.
    EXPECT_EQ(setup.value(QStringLiteral("select Abbreviation from StateInfo where StateFIPSCode = '05'")).toString(),
              QStringLiteral("AR"));
    EXPECT_EQ(
        setup.value(QStringLiteral("select Name from CountyInfo where StateFIPSCode = '5' and CountyFIPSCode = '1'"))
            .toString(),
        QStringLiteral("Arkansas"));
    EXPECT_EQ(count(setup, QStringLiteral("select count(*) from StateInfo where length(StateFIPSCode) <> 2")), 0);
    EXPECT_EQ(count(setup,
                    QStringLiteral("select count(*) from CountyInfo where StateFIPSCode like '0%' or "
                                   "CountyFIPSCode like '0%'")),
              0);
    // Every county's state exists under its padded code and abbreviation.
    EXPECT_EQ(count(setup,
                    QStringLiteral("select count(*) from CountyInfo c where not exists (select 1 from StateInfo s "
                                   "where s.StateFIPSCode = substr('0' || c.StateFIPSCode, -2) and "
                                   "s.Abbreviation = c.StateAbbreviation)")),
              0);
    // Every ZIP code is five digits and lies in a county of the setup database.
    for (const auto& zip :
         lists.rows(QStringLiteral("select ZipCode, StateAbbreviation, CountyFipsCode from ZipCodes"))) {
        SCOPED_TRACE(zip[0].toString().toStdString());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{5}$")).match(zip[0].toString()).hasMatch());
        EXPECT_EQ(count(setup,
                        QStringLiteral("select count(*) from CountyInfo where StateAbbreviation = ?1 and "
                                       "CountyFIPSCode = ?2"),
                        {zip[1].toString(), QString::number(zip[2].toInt())}),
                  1);
    }
}

TEST(MasterListLookups, ListsHoldActiveAndRetiredRowsAndKnownCategories)
{
    TestSqlite lists(masterListsFile());
    // The lists read with "Active <> 0" keep a retired row to leave out.
    for (const char* table : {"TillageSystem", "RowWidth", "Manure", "ValueAddedEnt", "LandTenure"}) {
        SCOPED_TRACE(table);
        EXPECT_GT(count(lists, QStringLiteral("select count(*) from %1 where Active <> 0").arg(QLatin1String(table))),
                  2);
        EXPECT_GT(count(lists, QStringLiteral("select count(*) from %1 where Active = 0").arg(QLatin1String(table))),
                  0);
    }
    EXPECT_EQ(count(lists,
                    QStringLiteral("select count(*) from AnSpecialSorts where Category not in "
                                   "('FARM', 'CROP', 'LIVESTOCK') or Include <> 0 or HistoricCode = 0")),
              0);
    for (const char* category : {"FARM", "CROP", "LIVESTOCK"})
        EXPECT_GT(count(lists, QStringLiteral("select count(*) from AnSpecialSorts where Category = ?1"), {category}),
                  2);
    // Genders 0 and 1 are the female and male rows the program replaces.
    EXPECT_EQ(count(lists, QStringLiteral("select count(*) from LivestockGender where HistoricCode in (0, 1)")), 2);
    // Most of the lists the shared client opens have rows.
    int empty = 0;
    for (const QString& table : lists.tables())
        empty += count(lists, QStringLiteral("select count(*) = 0 from \"%1\"").arg(table));
    EXPECT_LE(empty, 3); // update data, government forms
}

TEST(CentralOptions, GroupsCategoriesAndReportsFitTheirReaders)
{
    TestSqlite central(centralOptionsFile());
    TestSqlite lists(masterListsFile());
    // An association is the benchmark group of the same tenant and organization.
    for (const auto& row : central.rows(
             QStringLiteral("select AssociationCode, LdPlus_TenantId, LdPlus_OrganizationId from AssociationNames")))
        EXPECT_EQ(count(lists,
                        QStringLiteral("select count(*) from Marbel_Groups where GroupCode = ?1 and Active <> 0 "
                                       "and Ldplus_TenantId = ?2 and Ldplus_OrganizationId = ?3"),
                        {row[0].toInt(), row[1].toString(), row[2].toString()}),
                  1)
            << row[0].toInt();

    // Each criterion starts with its "All" row; the net-return categories have
    // the pattern row after it, and the livestock size criterion five groups.
    struct Criterion
    {
        const char* table;
        int category;
        int leastRows;
    };
    const QList<Criterion> criteria = {
        {"FarmCategories", 103, 3},      {"FarmCategories", 104, 3},      {"FarmCategories", 105, 3},
        {"FarmCategories", 106, 2},      {"FarmCategories", 107, 3},      {"FarmCategories", 108, 3},
        {"FarmCategories", 109, 3},      {"FarmCategories", 110, 3},      {"FarmCategories", 111, 3},
        {"CropCategories", 204, 3},      {"CropCategories", 205, 2},      {"CropCategories", 206, 3},
        {"CropCategories", 207, 5},      {"CropCategories", 208, 3},      {"CropCategories", 209, 3},
        {"CropCategories", 210, 3},      {"CropCategories", 211, 3},      {"CropCategories", 212, 3},
        {"CropCategories", 213, 3},      {"CropCategories", 214, 3},      {"LivestockCategories", 303, 2},
        {"LivestockCategories", 304, 6}, {"LivestockCategories", 305, 4}, {"LivestockCategories", 306, 3},
        {"ValueAddedCategories", 403, 2}};
    for (const Criterion& criterion : criteria) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(criterion.table)).arg(criterion.category).toStdString());
        const auto rows = central.rows(QStringLiteral("select SubCategoryID, SubCategory, WhereOk from %1 "
                                                      "where CategoryId = ?1 order by CategoryId, SubCategoryId")
                                           .arg(QLatin1String(criterion.table)),
                                       {criterion.category});
        ASSERT_GE(int(rows.size()), criterion.leastRows);
        EXPECT_EQ(rows.front()[0].toInt(), 0);
        EXPECT_EQ(rows.front()[1].toString(), QStringLiteral("All"));
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_NE(rows[i][0].toInt(), 0);
    }
    // The crop practice codes add up to at most 15.
    EXPECT_EQ(count(central,
                    QStringLiteral("select sum(LeftValue) from CropCategories where CategoryId = 207 and "
                                   "SubCategoryID <> 0")),
              15);
    // Report columns of every report kind, with the first-year column 1.
    for (const char* kind : {"Farm", "Crop", "Lvst"})
        EXPECT_EQ(count(central,
                        QStringLiteral("select count(*) from Columns where CategoryID = 1 and %1 <> 0")
                            .arg(QLatin1String(kind))),
                  1)
            << kind;
    // Report sections are unique and partly offered for summaries.
    EXPECT_EQ(count(central, QStringLiteral("select count(*) - count(distinct ReportId) from FarmReports")), 0);
    EXPECT_GT(count(central, QStringLiteral("select count(*) from FarmReports where AvailableForSummary <> 0")), 5);
    EXPECT_GT(count(central, QStringLiteral("select count(*) from FarmReports where AvailableForSummary = 0")), 0);
    // Size groups belong to setup enterprises and rise.
    TestSqlite setup(setupFile());
    for (const auto& row :
         central.rows(QStringLiteral("select HistoricCode, Range1, Range2, Range3, Range4 from Livestock"))) {
        SCOPED_TRACE(row[0].toInt());
        EXPECT_EQ(count(setup, QStringLiteral("select count(*) from LvstEnterprise where HistoricCode = ?1"),
                        {row[0].toInt()}),
                  1);
        EXPECT_TRUE(row[1].toInt() < row[2].toInt() && row[2].toInt() < row[3].toInt() &&
                    row[3].toInt() < row[4].toInt());
    }
    EXPECT_EQ(count(central, QStringLiteral("select count(*) from MarbelUserQuery where id = 12000")), 1);
}
