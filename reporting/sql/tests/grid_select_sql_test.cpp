// Grid selection statements: the text for each kind of row and each
// addition, and the statements run on generated farms, where each returns
// exactly the rows a plain join written independently returns.
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/tests/qt_test_printers.h"
#include "reporting/sql/grid_select_sql.h"
#include "testing/ranking_fixture.h"

namespace {

// The web edition golden text spells out both ids literally, so changing either constant means
// changing that expected statement as well.
const QString kTenant = QStringLiteral("{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}");
const QString kOrg = QStringLiteral("{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}");

// One golden statement: build fills an empty set of parts, and sql is the whole text those parts
// must join into, compared letter for letter.
struct GoldenCase
{
    const char* name;
    std::function<void(GridSelectParts&)> build;
    const char* sql;
};

// The dialect is created on the first call and lives until the program ends, so the returned
// reference stays valid. The builders in kPartsCases call this only when a test runs them, so no
// dialect is needed while the table itself is being initialised.
const SqlDialect& local()
{
    static const SqlDialect dialect = SqlDialect::Local();
    return dialect;
}

// These beginnings are macros because the compiler joins only adjacent string literals; a const
// char* could not be continued by the text after it. This one stops right after WHERE, so each
// crop case goes on with its first condition.
#define CROP_START                                                                                                     \
    "SELECT HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, Cp_Genin.DuplicateCount, Cp_Genin.CP_Genin_Guid, "       \
    "HdbMainData.ClientFirstLastName, HdbMainData.ClientAddrCityState, HdbMainData.AnalystName, "                      \
    "Cp_Genin.GeneralDescription, Cp_Genin.NormalAcres, Cp_Genin.Yield FROM CP_GENIN, HDBMAINDATA WHERE "
// Stops after AnalystName because the next column depends on the divisor argument of the case: 1
// selects PerWeightDivisor, 2 selects PerHeadOrUnitDivisor.
#define LVST_START                                                                                                     \
    "SELECT HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, Lv_Genin.DuplicateCount, Lv_Genin.LV_Genin_Guid, "       \
    "HdbMainData.ClientFirstLastName, HdbMainData.ClientAddrCityState, HdbMainData.AnalystName, "
// Matches the arguments 2020, 2420 and -1 that all livestock cases pass. The EnterpriseAnalysis
// condition is left out, since the LV_Genin cases have it and the detail tables do not.
#define LVST_CONDITION                                                                                                 \
    "(HdbMainData.Year = 2020) AND (LV_Genin.DeleteEnterprise = 0) AND (LV_Genin.LivestockHistoricCode = 2420) AND "   \
    "(LV_Genin.ContractCode = -1)"
// T must be a string literal, as it is pasted between two others. The detail table is tied to its
// enterprise by guid and the enterprise to its farm-year by HdbMainDataId; both links are needed,
// or rows of unrelated farms would be paired.
#define LVST_DETAIL_JOIN(T)                                                                                            \
    " AND (HdbMainData.HdbMainDataId = LV_Genin.HdbMainDataId) AND (LV_Genin.LV_Genin_Guid = " T ".LV_Genin_Guid)"

// Spaces and letter case count, including the two spaces before FROM in the detail statements.
// Code 0 means no filter on the code: the crop case with code 0 also loses the IsOrganic condition
// although it passes true, while code 125 gives IsOrganic <> 0 for true and = 0 for false.
// Enterprise tables of crops and livestock add EnterpriseAnalysis = 1, and a table name in another
// case, such as cp_genin, is still recognised.
const GoldenCase kPartsCases[] = {
    {"farm, local", [](GridSelectParts& p) { BuildGridFarmSqlParts(local(), 2020, p); },
     "SELECT HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, HdbMainData.ClientFirstLastName, "
     "HdbMainData.ClientAddrCityState, HdbMainData.AnalystName FROM HDBMAINDATA WHERE (HdbMainData.Year = 2020) AND "
     "(HdbMainData.DeleteData = 0) ORDER BY HdbMainData.HdbMainDataId"},
    {"farm, web edition", [](GridSelectParts& p) { BuildGridFarmSqlParts(SqlDialect::Server(kTenant, kOrg), 2021, p); },
     "SELECT HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, HdbMainData.ClientFirstLastName, "
     "HdbMainData.ClientAddrCityState, HdbMainData.PrimaryBankerName FROM HDBMAINDATA WHERE (HdbMainData.Year = 2021) "
     "AND (HdbMainData.DeleteData = 0) and HdbMainData.TenantId = '{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}' and "
     "HdbMainData.OrganizationId = '{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}' ORDER BY HdbMainData.HdbMainDataId"},
    {"crop, organic", [](GridSelectParts& p) { BuildGridCropSqlParts(local(), "CP_Genin", 2020, 125, true, p); },
     CROP_START "(HdbMainData.Year = 2020) AND (CP_Genin.DeleteEnterprise = 0) AND (CP_Genin.CropHistoricCode = 125) "
                "AND (CP_Genin.IsOrganic <> 0) AND (CP_Genin.EnterpriseAnalysis = 1) AND (HdbMainData.HdbMainDataId = "
                "Cp_Genin.HdbMainDataId) ORDER BY Cp_Genin.CP_Genin_Guid"},
    {"crop code 0, lower-case table",
     [](GridSelectParts& p) { BuildGridCropSqlParts(local(), "cp_genin", 2020, 0, true, p); },
     CROP_START "(HdbMainData.Year = 2020) AND (CP_Genin.DeleteEnterprise = 0) AND (CP_Genin.EnterpriseAnalysis = 1) "
                "AND (HdbMainData.HdbMainDataId = Cp_Genin.HdbMainDataId) ORDER BY Cp_Genin.CP_Genin_Guid"},
    {"crop expense", [](GridSelectParts& p) { BuildGridCropSqlParts(local(), "CP_DIREX", 2020, 125, false, p); },
     "SELECT CP_DIREX.CP_Genin_Guid, CP_DIREX.ExpenseHistoricCode, CP_DIREX.ExpenseValue  FROM CP_DIREX, CP_GENIN, "
     "HDBMAINDATA WHERE (HdbMainData.Year = 2020) AND (CP_Genin.DeleteEnterprise = 0) AND (CP_Genin.CropHistoricCode = "
     "125) AND (CP_Genin.IsOrganic = 0) AND (HdbMainData.HdbMainDataId = Cp_Genin.HdbMainDataId) AND "
     "(CP_Genin.CP_Genin_Guid = CP_DIREX.CP_Genin_Guid) ORDER BY CP_DIREX.CP_Genin_Guid, CP_DIREX.ExpenseHistoricCode"},
    {"livestock, weight divisor",
     [](GridSelectParts& p) { BuildGridLvstSqlParts(local(), "LV_Genin", 2020, 2420, -1, 1, p); },
     LVST_START "Lv_Genin.PerWeightDivisor, Lv_Genin.CopDivisor FROM LV_GENIN, HDBMAINDATA WHERE " LVST_CONDITION
                " AND (LV_Genin.EnterpriseAnalysis = 1) AND (HdbMainData.HdbMainDataId = Lv_Genin.HdbMainDataId) ORDER "
                "BY Lv_Genin.Lv_Genin_Guid"},
    {"livestock, head divisor, table as given",
     [](GridSelectParts& p) { BuildGridLvstSqlParts(local(), "lv_genin", 2020, 2420, -1, 2, p); },
     LVST_START "Lv_Genin.PerHeadOrUnitDivisor, Lv_Genin.CopDivisor FROM LV_GENIN, HDBMAINDATA WHERE " LVST_CONDITION
                " AND (lv_genin.EnterpriseAnalysis = 1) AND (HdbMainData.HdbMainDataId = Lv_Genin.HdbMainDataId) ORDER "
                "BY Lv_Genin.Lv_Genin_Guid"},
    {"livestock feeds", [](GridSelectParts& p) { BuildGridLvstSqlParts(local(), "LV_Fdexp", 2020, 2420, -1, 1, p); },
     "SELECT LV_Fdexp.LV_Genin_Guid, LV_Fdexp.FeedCode, LV_Fdexp.FeedQuantity, LV_Fdexp.FeedValue  FROM LV_FDEXP, "
     "LV_GENIN, HDBMAINDATA WHERE " LVST_CONDITION LVST_DETAIL_JOIN(
         "LV_Fdexp") " ORDER BY LV_Fdexp.LV_Genin_Guid, LV_Fdexp.FeedCode"},
    {"livestock other output",
     [](GridSelectParts& p) { BuildGridLvstSqlParts(local(), "LV_OTH_O", 2020, 2420, -1, 1, p); },
     "SELECT LV_OTH_O.LV_Genin_Guid, LV_OTH_O.ItemHistoricCode, LV_OTH_O.ItemValue  FROM LV_OTH_O, LV_GENIN, "
     "HDBMAINDATA WHERE " LVST_CONDITION LVST_DETAIL_JOIN(
         "LV_OTH_O") " ORDER BY LV_OTH_O.LV_Genin_Guid, LV_OTH_O.ItemHistoricCode"},
    {"livestock expense", [](GridSelectParts& p) { BuildGridLvstSqlParts(local(), "LV_DIREX", 2020, 2420, -1, 1, p); },
     "SELECT LV_DIREX.LV_Genin_Guid, LV_DIREX.ExpenseHistoricCode, LV_DIREX.ExpenseValue  FROM LV_DIREX, LV_GENIN, "
     "HDBMAINDATA WHERE " LVST_CONDITION LVST_DETAIL_JOIN(
         "LV_DIREX") " ORDER BY LV_DIREX.LV_Genin_Guid, LV_DIREX.ExpenseHistoricCode"},
    {"market channel, all", [](GridSelectParts& p) { BuildGridMcSqlParts(local(), "MC_Genin", 2020, 0, p); },
     "SELECT HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, MC_Genin.DuplicateCount, MC_Genin.MC_Genin_Guid, "
     "HdbMainData.ClientFirstLastName, HdbMainData.ClientAddrCityState, HdbMainData.AnalystName, MC_Genin.Description, "
     "MC_Genin.GrossRetrun / 100 as Per100Div FROM MC_GENIN, HDBMAINDATA WHERE (HdbMainData.Year = 2020) AND "
     "(MC_Genin.DeleteEnterprise = 0) AND (HdbMainData.HdbMainDataId = MC_Genin.HdbMainDataId) ORDER BY "
     "MC_Genin.MC_Genin_Guid"},
    {"market channel expense", [](GridSelectParts& p) { BuildGridMcSqlParts(local(), "MC_DIREX", 2020, 7, p); },
     "SELECT MC_DIREX.MC_Genin_Guid, MC_DIREX.ExpenseHistoricCode, MC_DIREX.ExpenseValue  FROM MC_DIREX, MC_GENIN, "
     "HDBMAINDATA WHERE (HdbMainData.Year = 2020) AND (MC_Genin.DeleteEnterprise = 0) AND (MC_Genin.MktChHistoricCode = "
     "7) AND (HdbMainData.HdbMainDataId = MC_Genin.HdbMainDataId) AND (MC_Genin.MC_Genin_Guid = "
     "MC_DIREX.MC_Genin_Guid) ORDER BY MC_DIREX.MC_Genin_Guid, MC_DIREX.ExpenseHistoricCode"},
    {"value added", [](GridSelectParts& p) { BuildGridVaSqlParts(local(), "va_genin", 2020, 3, p); },
     "SELECT HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, VA_Genin.DuplicateCount, VA_Genin.VA_Genin_Guid, "
     "HdbMainData.ClientFirstLastName, HdbMainData.ClientAddrCityState, HdbMainData.AnalystName, "
     "VA_Genin.GeneralDescription, VA_Genin.GrossRevenue / 100 as Per100Div FROM VA_GENIN, HDBMAINDATA WHERE "
     "(HdbMainData.Year = 2020) AND (VA_Genin.DeleteEnterprise = 0) AND (VA_Genin.VaddHistoricCode = 3) AND "
     "(HdbMainData.HdbMainDataId = VA_Genin.HdbMainDataId) ORDER BY VA_Genin.VA_Genin_Guid"},
    {"value-added expense", [](GridSelectParts& p) { BuildGridVaSqlParts(local(), "VA_OVHEX", 2020, 0, p); },
     "SELECT VA_OVHEX.VA_Genin_Guid, VA_OVHEX.ExpenseHistoricCode, VA_OVHEX.ExpenseValue  FROM VA_OVHEX, VA_GENIN, "
     "HDBMAINDATA WHERE (HdbMainData.Year = 2020) AND (VA_Genin.DeleteEnterprise = 0) AND (HdbMainData.HdbMainDataId "
     "= VA_Genin.HdbMainDataId) AND (VA_Genin.VA_Genin_Guid = VA_OVHEX.VA_Genin_Guid) ORDER BY "
     "VA_OVHEX.VA_Genin_Guid, VA_OVHEX.ExpenseHistoricCode"},
};

// Each builder runs on its own parts and the joined text is compared with the golden statement, so
// a failure may come from the builder or from BuildGridSelectSql.
TEST(GridSelectSql, PartsOfEachKindJoinIntoTheirStatement)
{
    for (const GoldenCase& c : kPartsCases) {
        SCOPED_TRACE(c.name);
        GridSelectParts parts;
        // The builders must replace old join text, not add to it. The farm statement shows this
        // best: it has a single table and no join, so any remainder of this text would turn up in
        // its WHERE part.
        parts.sSelectJoinLogic = QStringLiteral("left over");
        c.build(parts);
        EXPECT_EQ(BuildGridSelectSql(parts).toStdString(), std::string(c.sql));
    }
}

// A criteria list: its rows in order.
struct CriteriaRow
{
    // The entry's label. The lists that have an overall entry name it All and put it first, and
    // the column step looks for it there.
    const char* subCategory;
    bool checked;
    // In a code list this is the code itself, so {"Crop", true, 1} contributes 1 to the IN list.
    // In a range list it is the lower bound, which is exclusive: 500 becomes > 500.
    int left = 0;
    // Upper bound of a range, inclusive: 100 becomes <= 100. Code lists leave it at 0.
    int right = 0;
    // The two flags decide which bounds of a range enter the condition, so a 0 in an unused bound
    // is never taken for a limit. With these defaults a code row needs only its label, tick and
    // code.
    bool useLeft = true;
    bool useRight = false;
    // Says whether the row may supply the column of the condition. A ticked row with false here
    // still contributes its code, as the row named Off does with 5.
    bool whereOk = true;
    const char* column = nullptr; // the list's column when not given
};

// The table name and the range flag belong to the whole list, but the dataset has them as fields,
// so makeCriteria repeats them on every row.
struct CriteriaList
{
    const char* dbTable;
    const char* column;
    bool rangeType;
    std::vector<CriteriaRow> rows;
};

// Builds the in-memory dataset that the criteria functions read, one record per row in list order.
// The order matters: the first record is the one examined as the All row. The caller owns the
// result and passes a plain pointer on.
std::unique_ptr<TClientDataSet> makeCriteria(const CriteriaList& list)
{
    auto cds = std::make_unique<TClientDataSet>();
    for (const char* name : {"SubCategory", "DbTable", "ColumnDesc"})
        cds->FieldDefs().Add(QLatin1String(name), ftString, 60);
    for (const char* name : {"Checked", "WhereOK", "RangeType", "UseLeft", "UseRight"})
        cds->FieldDefs().Add(QLatin1String(name), ftBoolean);
    cds->FieldDefs().Add(QStringLiteral("LeftValue"), ftInteger);
    cds->FieldDefs().Add(QStringLiteral("RightValue"), ftInteger);
    // The fields have to be defined before this call, which creates the dataset from them; rows
    // can be appended only afterwards.
    cds->CreateDataSet();
    for (const CriteriaRow& row : list.rows) {
        cds->Append();
        cds->FieldByName("SubCategory")->SetAsString(QLatin1String(row.subCategory));
        cds->FieldByName("DbTable")->SetAsString(QLatin1String(list.dbTable));
        // A row's own column wins over the list's, which lets one list hold rows on different
        // columns.
        cds->FieldByName("ColumnDesc")->SetAsString(QLatin1String(row.column ? row.column : list.column));
        cds->FieldByName("Checked")->SetAsBoolean(row.checked);
        cds->FieldByName("WhereOK")->SetAsBoolean(row.whereOk);
        cds->FieldByName("RangeType")->SetAsBoolean(list.rangeType);
        cds->FieldByName("UseLeft")->SetAsBoolean(row.useLeft);
        cds->FieldByName("UseRight")->SetAsBoolean(row.useRight);
        cds->FieldByName("LeftValue")->SetAsInteger(row.left);
        cds->FieldByName("RightValue")->SetAsInteger(row.right);
        cds->Post();
    }
    // There is no return to the first record here, so the functions under test have to find the
    // beginning of the list themselves.
    return cds;
}

// Codes 1 and 3 are ticked and 2 is not, so the expected condition is IN (1, 3); a function that
// ignored the ticks would also bring in 2.
const CriteriaList kFarmTypes = {"FM_PrfLq",
                                 "TypeOfFarmByIncome",
                                 false,
                                 {{"All", false}, {"Crop", true, 1}, {"Dairy", false, 2}, {"Hog", true, 3}}};

// A list adds its column when its first row is an unticked All row and it names a table. The table
// and its join come along only if the statement does not list the table yet, since a second
// mention would multiply the rows.
TEST(GridSelectSql, CriteriaColumnAddsTableAndJoinOnce)
{
    struct Case
    {
        const char* name;
        CriteriaList list;
        const char* tables;  // before
        const char* join;    // before
        const char* columns; // added
        const char* tablesAfter;
        const char* joinAfter;
        // Expected value of the counter after the call, starting from 0: 1 when a column was
        // added, otherwise 0.
        int count;
    };
    // Table names are compared whole and without regard to case: Cp_Genin is found in CP_GENIN,
    // but CP_DIREX is not found in CP_DIREX_FLAT and is appended. The table is appended in upper
    // case while column and join keep the spelling of the list. The join text gets a leading AND
    // only if something is there already, so an empty text yields the bare condition and (J) is
    // continued with AND.
    const Case cases[] = {
        {"new table", kFarmTypes, "HDBMAINDATA", "", ", FM_PrfLq.TypeOfFarmByIncome", "HDBMAINDATA, FM_PRFLQ",
         "(HdbMainData.HdbMainDataId = FM_PrfLq.HdbMainDataId)", 1},
        {"table listed in another case",
         {"Cp_Genin", "TillageSystem", false, {{"All", false}, {"No-till", true, 1}}},
         "CP_GENIN, HDBMAINDATA",
         "(J)",
         ", Cp_Genin.TillageSystem",
         "CP_GENIN, HDBMAINDATA",
         "(J)",
         1},
        {"a longer name is another table",
         {"CP_DIREX", "ExpenseValue", false, {{"All", false}}},
         "CP_DIREX_FLAT, HDBMAINDATA",
         "(J)",
         ", CP_DIREX.ExpenseValue",
         "CP_DIREX_FLAT, HDBMAINDATA, CP_DIREX",
         "(J) AND (HdbMainData.HdbMainDataId = CP_DIREX.HdbMainDataId)",
         1},
        {"first row not All", {"FM_PrfLq", "X", false, {{"Crop", false}}}, "HDBMAINDATA", "", "", "HDBMAINDATA", "", 0},
        {"All ticked", {"FM_PrfLq", "X", false, {{"All", true}}}, "HDBMAINDATA", "", "", "HDBMAINDATA", "", 0},
        {"no table", {"", "X", false, {{"All", false}}}, "HDBMAINDATA", "", "", "HDBMAINDATA", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cds = makeCriteria(c.list);
        // The members are filled by position: variables, tables, condition, join logic, then the
        // last text. Starting with V rather than an empty text shows that the column is appended
        // and the earlier columns survive.
        GridSelectParts parts{QStringLiteral("V"), QLatin1String(c.tables), QStringLiteral("C"), QLatin1String(c.join),
                              QStringLiteral("S")};
        int count = 0;
        AddGridCriteriaColumn(cds.get(), parts, count);
        EXPECT_EQ(parts.sSelectVariables, QStringLiteral("V") + QLatin1String(c.columns));
        EXPECT_EQ(parts.sSelectTables, QLatin1String(c.tablesAfter));
        EXPECT_EQ(parts.sSelectJoinLogic, QLatin1String(c.joinAfter));
        EXPECT_EQ(count, c.count);
        // Adding a column must not restrict the rows; the condition is left to
        // AddGridCriteriaWhere.
        EXPECT_EQ(parts.sSelectCondition, "C");
    }
    // A null dataset is accepted and means no criteria: neither the columns nor the counter
    // change.
    GridSelectParts parts{QStringLiteral("V"), QStringLiteral("T"), QStringLiteral("C"), {}, QStringLiteral("S")};
    int count = 0;
    AddGridCriteriaColumn(nullptr, parts, count);
    EXPECT_EQ(parts.sSelectVariables, "V");
    EXPECT_EQ(count, 0);
}

// Covers how ticked rows become one condition, appended with a leading " and " to what is there.
// Codes are gathered into a single IN list; ranges are joined by or inside one outer pair of
// parentheses, without which the or would escape the other conditions of the statement.
TEST(GridSelectSql, CriteriaConditionFromTickedRows)
{
    // Small uses only its upper bound and Large only its lower one, giving <= 100 and > 500.
    // Middle is unticked and must leave no trace, although both its bounds are in use.
    const CriteriaList acres = {"FM_Genin",
                                "TotalCropAcres",
                                true,
                                {{"All", false},
                                 {"Small", true, 0, 100, false, true},
                                 {"Middle", false, 100, 500, true, true},
                                 {"Large", true, 500, 0, true, false}}};
    // With nothing ticked there is no condition at all, rather than an empty pair of parentheses,
    // which would be invalid SQL.
    const CriteriaList unticked = {"FM_Genin", "TotalCropAcres", true, {{"All", false}, {"Small", false, 0, 100}}};
    // The first row is a real entry here, so the list has to be read with allRowSpecial false;
    // otherwise Female, the only ticked row, would be treated as the All row.
    const CriteriaList noAllRow = {"LV_Genin", "GenderType", false, {{"Female", true, 1}, {"Male", false, 2}}};
    // A ticked All row outweighs the other ticks: Crop is ticked too, yet no condition is
    // expected.
    const CriteriaList allTicked = {"FM_PrfLq", "TypeOfFarmByIncome", false, {{"All", true}, {"Crop", true, 1}}};
    // Rows on different columns: the condition is the first WhereOK row's
    // column over every checked row's code, once for the dataset.
    const CriteriaList columns = {"LV_Genin",
                                  "-",
                                  false,
                                  {{"All", false, 0, 0, true, false, true, "AllColumn"},
                                   {"Off", true, 5, 0, true, false, false, "OffColumn"},
                                   {"Female", true, 1, 0, true, false, true, "GenderType"},
                                   {"Male", true, 2, 0, true, false, true, "OtherColumn"}}};
    struct Case
    {
        const char* name;
        CriteriaList list;
        // With true, the first row is the All row: ticked, it cancels the condition; unticked, it
        // is passed over. With false, it is visited like the others and may supply the column.
        bool allRowSpecial;
        const char* added;
    };
    // In the list with different columns, the codes are 5, 1, 2 both times and only the column
    // changes. With the All row passed over, Off is refused by its WhereOK and Female supplies
    // GenderType; with the All row visited, its AllColumn comes first even though it is unticked.
    // In the last case the ticked All row is visited and the result is still no condition, not IN
    // (0).
    const Case cases[] = {
        {"codes", kFarmTypes, true, " and FM_PrfLq.TypeOfFarmByIncome IN (1, 3)"},
        {"ranges", acres, true, " and ((FM_Genin.TotalCropAcres <= 100) or (FM_Genin.TotalCropAcres > 500))"},
        {"All ticked", allTicked, true, ""},
        {"no ticked range", unticked, true, ""},
        {"list without All row", noAllRow, false, " and LV_Genin.GenderType IN (1)"},
        {"All row visited", kFarmTypes, false, " and FM_PrfLq.TypeOfFarmByIncome IN (1, 3)"},
        {"rows on different columns", columns, true, " and LV_Genin.GenderType IN (5, 1, 2)"},
        {"rows on different columns, All row visited", columns, false, " and LV_Genin.AllColumn IN (5, 1, 2)"},
        {"only the All row ticked, All row visited",
         {"LV_Genin", "Shared", false, {{"All", true}, {"Not Shared", false, 0}, {"Shared", false, 1}}},
         false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cds = makeCriteria(c.list);
        GridSelectParts parts{QStringLiteral("V"), QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("J"),
                              QStringLiteral("S")};
        AddGridCriteriaWhere(cds.get(), c.allRowSpecial, parts);
        EXPECT_EQ(parts.sSelectCondition, QStringLiteral("C") + QLatin1String(c.added));
        // The condition names the list's table but this step does not add it to the tables. A
        // statement that lacks the table needs AddGridCriteriaColumn as well, or it would refer to
        // a table it does not select from.
        EXPECT_EQ(parts.sSelectTables, "T");
    }
}

// A report variable names its column by VarName and its table through DatasetCode. Two situations
// matter: the table is already part of the statement, or it has to be brought in with its join.
TEST(GridSelectSql, ReportVariableColumn)
{
    TReportVarRec netReturn;
    // Code 30 leads to Cp_Genin, which the crop statement already selects from, so only the column
    // may be added and tables and joins must equal the copy taken before.
    netReturn.DatasetCode = 30;
    netReturn.VarName = QStringLiteral("NetReturn");
    GridSelectParts crop;
    BuildGridCropSqlParts(local(), "CP_Genin", 2020, 125, false, crop);
    const GridSelectParts before = crop;
    AddGridReportVarColumn(netReturn, crop);
    EXPECT_EQ(crop.sSelectVariables, before.sSelectVariables + ",Cp_Genin.NetReturn");
    EXPECT_EQ(crop.sSelectTables, before.sSelectTables);
    EXPECT_EQ(crop.sSelectJoinLogic, before.sSelectJoinLogic);

    TReportVarRec grossIncome;
    // Code 8 leads to Fm_PrfLq, which the farm statement does not have; the first call therefore
    // adds the table and its join to an empty join text.
    grossIncome.DatasetCode = 8;
    grossIncome.VarName = QStringLiteral("GrossFarmIncomeAccr");
    GridSelectParts farm;
    BuildGridFarmSqlParts(local(), 2020, farm);
    AddGridReportVarColumn(grossIncome, farm);
    // The repeated call shows the difference between columns and tables: the column is listed a
    // second time, while the table and its join still appear once.
    AddGridReportVarColumn(grossIncome, farm);
    EXPECT_TRUE(farm.sSelectVariables.endsWith(",Fm_PrfLq.GrossFarmIncomeAccr,Fm_PrfLq.GrossFarmIncomeAccr"));
    EXPECT_EQ(farm.sSelectTables, "HDBMAINDATA, FM_PRFLQ");
    EXPECT_EQ(farm.sSelectJoinLogic, "(HdbMainData.HdbMainDataId = Fm_PrfLq.HdbMainDataId)");
}

// ---- on generated farms

class GeneratedGridSelectTest : public ::testing::Test
{
protected:
    // Runs once for the suite, and both tests read the same database. The steps depend on each
    // other: the template is copied, made writable and filled with farms before the connection
    // opens, and the rows are marked as deleted only after that. Tests must not change the data,
    // or the outcome would depend on their order.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        path = new QString(folder->filePath(QStringLiteral("Generated.MDB")));
        QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), *path);
        // QFile::copy carries over the permissions of the source, so a read-only template would
        // give a copy that cannot be filled.
        QFile::setPermissions(*path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        WriteGeneratedRankingFarms(*path, 150, 20261219, 2022, QStringLiteral(VM_PROGRAM_DIR));
        db = new TSqlConnection;
        db->Open(*path);
        // A deleted farm-year (its enterprises marked as the program marks
        // them) and a deleted enterprise, which no grid lists.
        db->ExecSQL(QStringLiteral("update HdbMainData set DeleteData = 1 where HdbMainDataId = (select min("
                                   "HdbMainDataId) from HdbMainData where Year = 2022)"));
        // The enterprise statements check DeleteEnterprise and never DeleteData. Marking the
        // farm-year alone would hide it from the farm grid but leave its crops, livestock and
        // value-added rows in theirs.
        for (const char* table : {"CP_GENIN", "LV_GENIN", "VA_GENIN"})
            db->ExecSQL(QStringLiteral("update %1 set DeleteEnterprise = 1 where HdbMainDataId in (select "
                                       "HdbMainDataId from HdbMainData where DeleteData = 1)")
                            .arg(QLatin1String(table)));
        db->ExecSQL(QStringLiteral("update CP_GENIN set DeleteEnterprise = 1 where CP_GENIN_Guid = (select min("
                                   "CP_GENIN_Guid) from CP_GENIN)"));
    }
    // The connection goes first, because the folder's destructor removes the directory with the
    // database file in it, and some platforms refuse to delete a file that is still open.
    static void TearDownTestSuite()
    {
        delete db;
        delete path;
        delete folder;
    }

    // The rows of a statement, each as its first `columns` values joined.
    static QStringList rows(const QString& sql, int columns = 1)
    {
        SqlStatement statement(*db, sql);
        QStringList out;
        while (statement.step()) {
            QStringList values;
            for (int i = 0; i < columns; ++i)
                values << statement.columnText(i);
            // Joining the values makes a row one string, so rows with several columns can be
            // compared as simple lists. An enterprise's detail line becomes its guid, a bar and
            // its code.
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    // An empty result reads as 0: value(0) gives an empty string and toInt turns that into 0.
    static int single(const QString& sql) { return rows(sql).value(0).toInt(); }

    // Held as pointers so that nothing is created during static initialisation; they are set in
    // SetUpTestSuite and are valid until TearDownTestSuite.
    static inline QTemporaryDir* folder = nullptr;
    static inline QString* path = nullptr;
    static inline TSqlConnection* db = nullptr;
};

// Runs each builder's statement and a separately written join over the same data and expects the
// same rows in the same order. The golden texts fix the wording; this shows that the wording
// selects the right rows.
TEST_F(GeneratedGridSelectTest, EachKindReadsTheRowsOfItsYearAndCode)
{
    // The most frequent crop of the year, so that the comparison has rows to work on whatever
    // codes the generator produced.
    const int cropCode = single("select CropHistoricCode from CP_GENIN c join HdbMainData h using (HdbMainDataId) "
                                "where h.Year = 2022 group by CropHistoricCode order by count(*) desc limit 1");
    // Code and contract come from one row of one query, so the pair is known to occur together;
    // picking each separately could give a combination without any rows.
    const QStringList lvst = rows("select LivestockHistoricCode, ContractCode from LV_GENIN l join HdbMainData h using "
                                  "(HdbMainDataId) where h.Year = 2022 group by 1, 2 order by count(*) desc limit 1",
                                  2)
                                 .value(0)
                                 .split(QLatin1Char('|'));
    // With no livestock, value(0) is an empty string and splitting it gives one empty part, so the
    // size is 1. The test has to stop here, before lvst[1] is read.
    ASSERT_EQ(lvst.size(), 2) << "the generated farms hold no livestock";
    const int lvCode = lvst[0].toInt();
    const int contract = lvst[1].toInt();
    // What a row is known by: a farm-year, an enterprise, or an enterprise's
    // detail line (enterprise and code).
    enum Kind { Farm, Enterprise, Detail };
    // One comparison: build makes the statement under test, plain is the independent query, and
    // kind tells which columns identify a row.
    struct Case
    {
        const char* name;
        std::function<void(GridSelectParts&)> build;
        QString plain;
        Kind kind;
    };
    // Relies on the aliases h for the farm-year and e for the enterprise, which each query using
    // it must define. It begins with a space so it can follow where or and directly.
    const QString live = QStringLiteral(" h.Year = 2022 and e.DeleteEnterprise = 0");
    // Each plain query sorts by the same key as its grid statement, because the lists are compared
    // in order. The conditions mirror the builders case by case: crop expenses use code 0 and so
    // have neither a crop nor an organic filter, and the detail queries do not ask for
    // EnterpriseAnalysis.
    const Case cases[] = {
        {"farms", [](GridSelectParts& p) { BuildGridFarmSqlParts(local(), 2022, p); },
         "select HdbMainDataId from HdbMainData where Year = 2022 and DeleteData = 0 order by HdbMainDataId", Farm},
        {"crops", [&](GridSelectParts& p) { BuildGridCropSqlParts(local(), "CP_Genin", 2022, cropCode, false, p); },
         QStringLiteral("select e.CP_GENIN_Guid from CP_GENIN e join HdbMainData h on h.HdbMainDataId = "
                        "e.HdbMainDataId where e.EnterpriseAnalysis = 1 and e.IsOrganic = 0 and e.CropHistoricCode = %1"
                        " and ")
                 .arg(cropCode) +
             live + " order by 1",
         Enterprise},
        {"crop expenses", [&](GridSelectParts& p) { BuildGridCropSqlParts(local(), "CP_DIREX", 2022, 0, false, p); },
         "select x.CP_GENIN_Guid, x.ExpenseHistoricCode from CP_DIREX x join CP_GENIN e on e.CP_GENIN_Guid = "
         "x.CP_GENIN_Guid join HdbMainData h on h.HdbMainDataId = e.HdbMainDataId where" +
             live + " order by 1, 2",
         Detail},
        {"livestock",
         [&](GridSelectParts& p) { BuildGridLvstSqlParts(local(), "LV_Genin", 2022, lvCode, contract, 2, p); },
         QStringLiteral("select e.LV_GENIN_Guid from LV_GENIN e join HdbMainData h on h.HdbMainDataId = "
                        "e.HdbMainDataId where e.EnterpriseAnalysis = 1 and e.LivestockHistoricCode = %1 and "
                        "e.ContractCode = %2 and")
                 .arg(lvCode)
                 .arg(contract) +
             live + " order by 1",
         Enterprise},
        {"feeds", [&](GridSelectParts& p) { BuildGridLvstSqlParts(local(), "LV_FDEXP", 2022, lvCode, contract, 2, p); },
         QStringLiteral("select x.LV_GENIN_Guid, x.FeedCode from LV_FDEXP x join LV_GENIN e on e.LV_GENIN_Guid = "
                        "x.LV_GENIN_Guid join HdbMainData h on h.HdbMainDataId = e.HdbMainDataId where "
                        "e.LivestockHistoricCode = %1 and e.ContractCode = %2 and")
                 .arg(lvCode)
                 .arg(contract) +
             live + " order by 1, 2",
         Detail},
        {"value added", [](GridSelectParts& p) { BuildGridVaSqlParts(local(), "VA_Genin", 2022, 0, p); },
         "select e.VA_GENIN_Guid from VA_GENIN e join HdbMainData h on h.HdbMainDataId = e.HdbMainDataId where" + live +
             " order by 1",
         Enterprise},
        {"market channels", [](GridSelectParts& p) { BuildGridMcSqlParts(local(), "MC_Genin", 2022, 0, p); },
         "select e.MC_GENIN_Guid from MC_GENIN e join HdbMainData h on h.HdbMainDataId = e.HdbMainDataId where" + live +
             " order by 1",
         Enterprise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridSelectParts parts;
        c.build(parts);
        const QStringList expected = rows(c.plain, c.kind == Detail ? 2 : 1);
        // Two empty lists would be equal, so without this check a case lacking data would pass
        // without testing anything.
        EXPECT_FALSE(expected.isEmpty()) << "the generated farms hold no such rows";
        QStringList got;
        SqlStatement statement(*db, BuildGridSelectSql(parts));
        while (statement.step()) {
            // Column numbers start at 0. The farm and enterprise statements begin with FbmFarmId
            // and HdbMainDataId; in the enterprise ones DuplicateCount follows and the guid is
            // column 3. Detail statements begin with the guid and the code. A changed column order
            // in the builders has to be followed here.
            if (c.kind == Farm)
                got << statement.columnText(1);
            else if (c.kind == Enterprise)
                got << statement.columnText(3);
            else
                got << statement.columnText(0) + QLatin1Char('|') + statement.columnText(1);
        }
        EXPECT_EQ(got, expected);
    }
}

// Combines the steps on one farm statement: a criteria column, its condition and two report
// variables from different tables. A table listed twice or without its join would give repeated
// farms or an error, and the comparison with the plain query would fail.
TEST_F(GeneratedGridSelectTest, CriteriaAndReportVariablesNarrowAndWidenTheFarmRows)
{
    const QStringList types =
        rows("select distinct TypeOfFarmByIncome from FM_PRFLQ where TypeOfFarmByIncome is not null order by 1");
    // With a single type the condition would let all typed farms through, and the test could not
    // tell whether it narrows anything.
    ASSERT_GE(types.size(), 2);
    const CriteriaList list = {"FM_PrfLq",
                               "TypeOfFarmByIncome",
                               false,
                               {{"All", false}, {"a", true, int(types[0].toDouble())}, {"b", false, int(types[1].toDouble())}}};
    auto cds = makeCriteria(list);
    GridSelectParts parts;
    BuildGridFarmSqlParts(local(), 2022, parts);
    int count = 0;
    AddGridCriteriaColumn(cds.get(), parts, count);
    // The condition refers to FM_PrfLq, which the column step just above has added with its join.
    AddGridCriteriaWhere(cds.get(), true, parts);
    TReportVarRec income;
    // Same table as the criteria column, spelled Fm_PrfLq by the variable; it must be recognised
    // and not joined again.
    income.DatasetCode = 8;
    income.VarName = QStringLiteral("GrossFarmIncomeAccr");
    AddGridReportVarColumn(income, parts);
    TReportVarRec acres;
    // Code 1 leads to FM_GENIN, so this variable adds a second table and its join behind the one
    // already there.
    acres.DatasetCode = 1;
    acres.VarName = QStringLiteral("TotalCropAcres");
    AddGridReportVarColumn(acres, parts);
    // Only the criteria column is counted; report variables are added without touching the
    // counter.
    EXPECT_EQ(count, 1);

    const QStringList expected = rows(
        QStringLiteral("select h.HdbMainDataId, p.TypeOfFarmByIncome, p.GrossFarmIncomeAccr, g.TotalCropAcres from "
                       "HdbMainData h join FM_PRFLQ p on p.HdbMainDataId = h.HdbMainDataId join FM_GENIN g on "
                       "g.HdbMainDataId = h.HdbMainDataId where h.Year = 2022 and h.DeleteData = 0 and "
                       "p.TypeOfFarmByIncome = %1 order by 1")
            .arg(types[0]),
        4);
    ASSERT_FALSE(expected.isEmpty());
    QStringList got;
    SqlStatement statement(*db, BuildGridSelectSql(parts));
    // Five farm columns, one criteria column and two report variables make 8. The reads below rely
    // on this: column 1 is the farm-year, 5 the criteria column, 6 and 7 the variables in the
    // order they were added.
    ASSERT_EQ(statement.columnCount(), 8);
    while (statement.step()) {
        got << QStringList{statement.columnText(1), statement.columnText(5), statement.columnText(6),
                           statement.columnText(7)}
                   .join(QLatin1Char('|'));
    }
    EXPECT_EQ(got, expected);
}

} // namespace
