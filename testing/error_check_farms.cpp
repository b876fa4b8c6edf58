/*
 * Writes complete farm-years into a ranking fixture with values that break no plausibility rule,
 * except where the caller overrides a column. Callers start with addFarmYear and pass the key it
 * returns to addCrop or addLivestock, whose own key in turn goes to addLivestockRow and addFeed.
 * The parent row is inserted first on each of these paths, and the rows below it carry its key. A
 * running key counter and the current farm ID are shared by the methods, and only addFarmYear
 * moves the farm ID on.
 */
#include "testing/error_check_farms.h"

#include <QStringList>

#include "testing/ranking_fixture.h"

namespace {

using Columns = ErrorCheckFarmWriter::Columns;

// The values of one table: the sound ones with the caller's changes for it.
Columns rowOf(const QString& table, Columns sound, const Columns& changes)
{
    // Changes for the other tables are passed over, so one map can serve several tables. The table
    // name matches in either case, but the column name is a case-sensitive map key:
    // "FM_PRFLQ.Depreciation" replaces the sound value, while a different spelling would stand
    // beside it as a second entry. A column without a sound value is simply added.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        const qsizetype dot = it.key().indexOf(QLatin1Char('.'));
        if (it.key().left(dot).compare(table, Qt::CaseInsensitive) == 0)
            sound.insert(it.key().mid(dot + 1), it.value());
    }
    return sound;
}

// Stands in for tenant, organization and branch alike, so the farm-years written here do not
// differ in any of the three.
const QString kAllF = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");

} // namespace

// The farm ID starts one below the first because addFarmYear counts up before it writes. The key
// prefix is the ID's last four digits, so 90001 gives 0001.
ErrorCheckFarmWriter::ErrorCheckFarmWriter(RankingFixture& fixture, int year, int firstFarmId)
    : m_fixture(fixture), m_year(year), m_farmId(firstFarmId - 1), m_keyPrefix(firstFarmId % 10000)
{ }

// Each call uses up a number, so a key needed in several rows must be kept in a variable. With a
// first farm ID of 90001 the first key is {E7C40001-0000-4000-8000-000000000001}. The numbers are
// padded in decimal, whose digits are also valid hexadecimal ones.
QString ErrorCheckFarmWriter::key()
{
    // Writers with different first farm IDs never share a key.
    return QStringLiteral("{E7C4%1-0000-4000-8000-%2}")
        .arg(m_keyPrefix, 4, 10, QLatin1Char('0'))
        .arg(++m_keys, 12, 10, QLatin1Char('0'));
}

// Makes the row's key itself and does not return it, so it suits rows that no other row refers to.
// Rows with children are written by their own statements in addCrop and addLivestock.
void ErrorCheckFarmWriter::insert(const QString& table, const QString& keyColumn, const Columns& values)
{
    QStringList names{keyColumn};
    QStringList marks{QStringLiteral("?")};
    QVariantList bound{key()};
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // The quotes are needed for the flat expense tables, whose columns are named by numbers: a
        // bare 5210 would be read as a literal and not as a column.
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        bound << it.value();
    }
    m_fixture.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')),
                   bound);
}

QString ErrorCheckFarmWriter::addFarmYear(const Columns& columns, bool deleted)
{
    // From here on farmId() names this farm-year, and it keeps doing so while crops and livestock
    // are added to it.
    ++m_farmId;
    const QString farmYear = key();
    m_fixture.exec(QStringLiteral("insert into HdbMainData (HdbMainDataId, FileId, TenantId, OrganizationId, BranchId, "
                                  "AnalystName, ClientFirstLastName, FbmFarmId, AnalysisType, Year, State, County, "
                                  "MarbelIdYear, DeleteData) values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 27, 53, ?, ?)"),
                   {farmYear, key(), kAllF, kAllF, kAllF, QStringLiteral("Analyst %1").arg(m_farmId),
                    QStringLiteral("Client %1").arg(m_farmId), m_farmId, m_year,
                    QStringLiteral("0000270530%1%2").arg(m_farmId, 10, 10, QLatin1Char('0')).arg(m_year),
                    deleted ? 1 : 0});
    // The farm-year's key goes in after the caller's changes, so an override can't detach the row
    // from its farm-year. The key column's name is derived from the table, as in FM_GENIN_Guid.
    const auto add = [&](const char* table, const Columns& sound) {
        Columns row = rowOf(QLatin1String(table), sound, columns);
        row.insert(QStringLiteral("HdbMainDataId"), farmYear);
        insert(QLatin1String(table), QLatin1String(table) + QStringLiteral("_Guid"), row);
    };
    // Both owned-acreage figures are 100 and have to agree; a test that changes one of them
    // creates a mismatch.
    add("FM_GENIN",
        {{"TypeOfBusiness", 1},
         {"SorvikBsValuationMethod", 3},
         {"TotalFarmLaborHours", 2000},
         {"TotalHiredLaborHours", 500},
         {"HiredLaborAverageHourlyWage", 15},
         {"TotalAcreageOwned", 100},
         {"TotalOwnedAcres", 100},
         {"SpecialSortList", ";"}});
    add("FM_BEGBS", {{"TotalDefLiab", 1000}});
    add("FM_ENDBS", {{"TotalDefLiab", 1200}});
    add("FM_PRFLQ",
        {{"Depreciation", 0},
         {"InterestPaidAccr", 100},
         {"GrossFarmIncomeAccr", 1000000},
         {"GrossFarmIncomeCash", 900000},
         {"OperatingExpenseCash", 700000},
         {"OperatingExpenseAccr", 720000},
         {"SorvikEndLiabDiscrepancy", 0},
         {"OwnWagePlusValOfOpLabMgmt", 30000}});
    add("FM_STMTS", {{"CashFlowDiscrepancy", 0}, {"EquityDiscrepancy", 0}});
    return farmYear;
}

QString ErrorCheckFarmWriter::addCrop(const QString& farmYear, const Columns& columns)
{
    // Taken before anything is written because three rows share it: the crop's own row and its two
    // flat expense rows.
    const QString crop = key();
    Columns genin = rowOf(QStringLiteral("CP_GENIN"),
                          {{"CropHistoricCode", 125},
                           {"IsOrganic", 0},
                           {"CropTenureCode", 2},
                           {"CropType", 8},
                           {"DuplicateCount", 0},
                           {"EnterpriseAnalysis", 1},
                           {"DeleteEnterprise", 0},
                           {"NormalAcres", 100},
                           {"Yield", 150},
                           {"ValuePerUnit", 4},
                           {"EstLaborHoursPerAcre", 2},
                           {"LbrMgtChargePerAcre", 20},
                           {"GovtSupportPerAcre", 0},
                           {"MachineryCostPerAcre", 100},
                           {"OrganicTransition", 0},
                           {"CoverCrop", 0},
                           {"GrownAfterCoverCrop", 0},
                           {"CombinedWithCoverCrop", 0},
                           {"SpecialSortList", ";"}},
                          columns);
    genin.insert(QStringLiteral("HdbMainDataId"), farmYear);
    QStringList names{QStringLiteral("CP_GENIN_Guid")};
    QStringList marks{QStringLiteral("?")};
    QVariantList bound{crop};
    for (auto it = genin.constBegin(); it != genin.constEnd(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        bound << it.value();
    }
    m_fixture.exec(QStringLiteral("insert into CP_GENIN (%1) values (%2)").arg(names.join(u','), marks.join(u',')),
                   bound);
    // The same changes are filtered again for this table, so a single call can alter the crop and
    // its expenses. An expense code that is not listed here, such as 5360, becomes an extra column
    // of the row.
    Columns direct = rowOf(QStringLiteral("CP_DIREX_Flat"), {{"5210", 80}, {"5270", 40}, {"5870", 120}}, columns);
    direct.insert(QStringLiteral("CP_GENIN_Guid"), crop);
    insert(QStringLiteral("CP_DIREX_Flat"), QStringLiteral("Cp_Direx_Flat_Guid"), direct);
    Columns overhead = rowOf(QStringLiteral("CP_OVHEX_Flat"), {{"5990", 20}}, columns);
    overhead.insert(QStringLiteral("CP_GENIN_Guid"), crop);
    insert(QStringLiteral("CP_OVHEX_Flat"), QStringLiteral("Cp_Ovhex_Flat_Guid"), overhead);
    return crop;
}

QString ErrorCheckFarmWriter::addLivestock(const QString& farmYear, const Columns& columns, bool withDairyExpenses)
{
    const QString livestock = key();
    Columns genin = rowOf(QStringLiteral("LV_GENIN"),
                          {{"LivestockHistoricCode", 2420},
                           {"GeneralDescription", "Herd"},
                           {"ContractCode", -1},
                           {"DuplicateCount", 0},
                           {"EnterpriseAnalysis", 1},
                           {"DeleteEnterprise", 0},
                           {"PerHeadOrUnitDivisor", 200},
                           {"TotalLaborHours", 1000},
                           {"LaborAndManagementCharge", 500},
                           {"SomaticCellCount", 300000},
                           {"LbsFatSold", 60000},
                           {"LbsProteinSold", 60000},
                           {"SpecialSortList", ";"}},
                          columns);
    genin.insert(QStringLiteral("HdbMainDataId"), farmYear);
    // The key travels in the column map here, so one loop covers every column. Only changes for
    // LV_GENIN have an effect in this method; other rows are added through addLivestockRow and
    // addFeed.
    genin.insert(QStringLiteral("LV_GENIN_Guid"), livestock);
    QStringList names;
    QStringList marks;
    QVariantList bound;
    for (auto it = genin.constBegin(); it != genin.constEnd(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        bound << it.value();
    }
    m_fixture.exec(QStringLiteral("insert into LV_GENIN (%1) values (%2)").arg(names.join(u','), marks.join(u',')),
                   bound);
    // A caller that needs one of the two expenses to be absent passes false and adds the other one
    // itself.
    if (withDairyExpenses) {
        addLivestockRow("LV_DIREX", livestock, 6100, 500);
        addLivestockRow("LV_DIREX", livestock, 6110, 500);
    }
    return livestock;
}

void ErrorCheckFarmWriter::addLivestockRow(const char* table, const QString& livestock, int code, double value)
{
    const QString t = QLatin1String(table);
    // LV_OTH_O names its code and value columns after items, the other tables given here after
    // expenses.
    const bool output = t.compare(QStringLiteral("LV_OTH_O"), Qt::CaseInsensitive) == 0;
    insert(t, t + QStringLiteral("_Guid"),
           {{"LV_GENIN_Guid", livestock},
            {output ? "ItemHistoricCode" : "ExpenseHistoricCode", code},
            {output ? "ItemValue" : "ExpenseValue", value}});
}

void ErrorCheckFarmWriter::addFeed(const QString& livestock, int feedCode, double quantity)
{
    // The value is fixed at 300 whatever the quantity, so a quantity of 0 gives feed that has a
    // value but no amount.
    insert(QStringLiteral("LV_FDEXP"), QStringLiteral("LV_FDEXP_Guid"),
           {{"LV_GENIN_Guid", livestock},
            {"FeedCode", feedCode},
            {"IsOrganic", 0},
            {"FeedQuantity", quantity},
            {"FeedValue", 300}});
}
