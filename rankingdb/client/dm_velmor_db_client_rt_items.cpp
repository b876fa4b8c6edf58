// The item lists of the open ranking database: the farm income and expense
// codes, the crop, livestock, value-added and market-channel enterprises and
// their direct and overhead expense codes, and the feeds fed.  Report option
// pages offer their rows as report items.  Variable-layout rows mirror a
// report variable of the master lists; enterprise-layout rows name an
// enterprise that can be chosen.
//
// Expense codes are encoded by class: the code itself for whole-farm
// expenses, + 1 for crop-specific and direct expenses, + 2 for
// livestock-specific and overhead expenses; every user-added code becomes one
// item (6510, 6511, 6512; income 4910), and a list ends after it.
#include "rankingdb/client/dm_velmor_db_client.h"

#include <QSet>
#include <functional>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/rt_dataset_fields.h"
#include "rankingdb/tools/database_file_text_routines.h"

namespace {

// Fills both livestock info fields of the rows that appendPlainEnterpriseRow builds. The livestock
// list does not use it; there the ids come from the setup lists.
const QString kNoLivestockInfo = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
// Income codes from here up are user-added. The income list stops at the first one it meets, so
// its query has to return the codes in ascending order.
constexpr int kUserIncome = 4901;
// Expense codes from here up are user-added. In each expense list the first one found stands for
// all of them and takes a fixed item code in place of its own.
constexpr int kUserExpense = 6501;
// The crop, previous-crop and feed lists end after the first row at or above this code. Unlike a
// user-added expense, that row keeps its own code.
constexpr int kOtherCrop = 801;
// The livestock list ends after the first row at or above this code. The row is appended before
// the test, so it is still listed.
constexpr int kUserLivestock = 3501;

// The layout shared by the farm income, expense and feed lists. appendVariableRow sets values by
// field name, so a field renamed here has to be renamed there too.
const std::vector<RtFieldSpec> kVariableFields = {
    RtText("HDBReportVars_GUID", 40),
    RtInt("DisplayOrder"),
    RtInt("ReportType"),
    RtInt("HistoricCode"),
    RtInt("BSAccountCode"),
    RtInt("AssetValueMethod"),
    RtInt("LvstProductCode"),
    RtText("DBFieldName", 50),
    RtText("InputListTitle", 80),
    RtText("DisplayDescription", 80),
    RtInt("DatasetCode"),
    RtText("VarName", 40),
    RtInt("DecimalPlaces"),
    RtBool("IsPercent"),
    RtInt("DataType"),
    RtBool("ShowZero"),
    RtBool("UseInVelmorGrid"),
    RtBool("SortAscending"),
    RtBool("DefaultItem"),
    RtBool("DivideMe"),
    RtInt("DivisorCode"),
    RtText("ColTitle1", 10),
    RtText("ColTitle2", 10),
    RtText("ColTitle3", 10),
    RtBool("bIsOrganic"),
};

// The layout shared by the crop, previous-crop, livestock, value-added and market-channel lists.
// Rows are filled by field name, and markLivestock finds its row by iHistoricCode together with
// iContractCode, so those two names are also used outside the append code.
const std::vector<RtFieldSpec> kEnterpriseFields = {
    RtText("cdsGuid", 40),      RtInt("iHistoricCode"),    RtBool("bIsOrganic"),          RtInt("iContractCode"),
    RtText("sDescription", 40), RtText("sDBUnit", 10),     RtText("sDivisor1", 40),       RtText("sDivisor2", 40),
    RtBool("bDiv1Available"),   RtBool("bDiv2Available"),  RtText("sLvInfoGuidNorm", 40), RtText("sLvInfoGuidCtee", 40),
    RtBool("bLvstHasMales"),    RtBool("bLvstHasFemales"), RtBool("bLvstHasShares"),      RtBool("bAdjTenList"),
    RtInt("iTenureCode"),
};

// What a variable-layout row holds beyond its code and description.
struct VariableItem
{
    // The lists here use 2 for farm items, 3 for crop, 4 for livestock and feeds, 5 for
    // value-added and 101 for market channels.
    int reportType = 0;
    // The crop, livestock, value-added and feed items use 2. The farm and market-channel items
    // show whole numbers.
    int decimalPlaces = 0;
    // Set for feeds alone, where 10, 11 and 12 tell apart the three rows that share one feed code.
    // Other lists leave it 0.
    int dataType = 0;
    // 1 for enterprise expenses and feeds, and 0 for the farm income and expense items.
    int divisorCode = 0;
    // True in every variable-layout list here except farm income, which keeps the default.
    bool sortAscending = false;
    // Stays false for farm items, market-channel expenses and the feed row that is already a value
    // per unit.
    bool divideMe = false;
};

// Appends one report item. The caller supplies the display order and has already encoded the code,
// so nothing here checks for duplicates or adds a class offset.
void appendVariableRow(TClientDataSet* list, int displayOrder, int historicCode, const QString& description,
                       const VariableItem& item)
{
    QString title1, title2, title3;
    // The output arguments are not in column order: the second piece of the split goes to
    // ColTitle3 and the third to ColTitle2. Keep the order when touching this call, or the two
    // headings change places.
    SplitIntoColumnTitles(description, false, title1, title3, title2);
    AppendRtRow(list,
                {{"DisplayOrder", displayOrder},
                 {"ReportType", item.reportType},
                 {"HistoricCode", historicCode},
                 {"DisplayDescription", description},
                 {"BSAccountCode", 0},
                 {"AssetValueMethod", 0},
                 {"LvstProductCode", 0},
                 {"DatasetCode", 0},
                 {"DecimalPlaces", item.decimalPlaces},
                 {"DataType", item.dataType},
                 {"DivisorCode", item.divisorCode},
                 {"DBFieldName", QString()},
                 {"InputListTitle", QString()},
                 {"VarName", QString()},
                 {"UseInVelmorGrid", true},
                 {"IsPercent", false},
                 {"ShowZero", false},
                 {"SortAscending", item.sortAscending},
                 {"DefaultItem", false},
                 {"DivideMe", item.divideMe},
                 {"ColTitle1", title1},
                 {"ColTitle2", title2},
                 {"ColTitle3", title3}});
}

// An enterprise row without livestock information.
void appendPlainEnterpriseRow(TClientDataSet* list, int code, bool organic, const QString& description,
                              const QString& unit)
{
    // Contract code -1 is the value for which the livestock list gives a description without a
    // contract suffix, so a plain enterprise reads as one held without a contract.
    AppendRtRow(list,
                {{"iHistoricCode", code},
                 {"bIsOrganic", organic},
                 {"iContractCode", -1},
                 {"sDescription", description},
                 {"sDBUnit", unit},
                 {"sDivisor1", QString()},
                 {"sDivisor2", QString()},
                 {"bDiv1Available", false},
                 {"bDiv2Available", false},
                 {"sLvInfoGuidNorm", kNoLivestockInfo},
                 {"sLvInfoGuidCtee", kNoLivestockInfo},
                 {"bLvstHasMales", false},
                 {"bLvstHasFemales", false},
                 {"bLvstHasShares", false},
                 {"bAdjTenList", false},
                 {"iTenureCode", 0}});
}

// A code of the first column with the organic flag of the second, if any.
struct CodeRow
{
    int code = 0;
    // Stays false when the query returns a single column.
    bool organic = false;
};

// The rows of the result in order, rows without a code left out; with
// stopAt the walk ends after the first code at or above it.
QList<CodeRow> codeRowsOf(TDataSet& generic, int stopAt = 0)
{
    QList<CodeRow> rows;
    // Single-column queries such as the income codes come through here as well, so the second
    // field is read only when the result has one.
    const bool withFlag = generic.FieldCount() > 1;
    for (generic.First(); !generic.Eof(); generic.Next()) {
        const TField* code = generic.Fields()[0];
        if (code->IsNull())
            continue;
        rows << CodeRow{code->AsInteger(), withFlag && generic.Fields()[1]->AsBoolean()};
        // The test follows the append, so the row that reaches the limit is kept and the rest are
        // not read. This relies on ascending codes. With stopAt 801, the rows (41, organic), (41,
        // not), (801, organic), (801, not) give the first three.
        if (stopAt > 0 && rows.last().code >= stopAt)
            break;
    }
    return rows;
}

// The same walk with the organic flag dropped, for lists that have one row per code. The limit
// works as in codeRowsOf, and 0 means no limit.
QList<int> codesOf(TDataSet& generic, int stopAt = 0)
{
    QList<int> codes;
    for (const CodeRow& row : codeRowsOf(generic, stopAt))
        codes << row.code;
    return codes;
}

// One enterprise row per code of the list's query, described by code.
void appendPlainEnterprises(TClientDataSet* list, TDataSet& generic, int stopAt,
                            const std::function<QString(int)>& describe)
{
    // codesOf finishes its walk before the first description is looked up, so the lookups do not
    // run in the middle of reading the result. The rows get no unit and are never organic.
    for (int code : codesOf(generic, stopAt))
        appendPlainEnterpriseRow(list, code, false, describe(code), QString());
    list->First();
}

// Direct and overhead expense lists of one enterprise kind, from the codes
// recorded in its two tables.
void buildEnterpriseExpenses(TdmVelmorDbClient& client, TdmLdSetFileClient& setup, TClientDataSet* direct,
                             TClientDataSet* overhead, const QString& directTable, const QString& overheadTable,
                             int reportType, int decimalPlaces, bool divideMe)
{
    // Pairs each target list with its table and its class. The table names are references to the
    // parameters, which outlive this array.
    const struct
    {
        TClientDataSet* list;
        const QString& table;
        bool overhead;
    } lists[] = {{direct, directTable, false}, {overhead, overheadTable, true}};
    // The query is a chain of seeks. With codes 6010, 6010 and 6120 it starts at the minimum 6010,
    // moves to the next larger code 6120, then gets NULL, which ends the recursion and is filtered
    // out. An empty table starts with NULL and gives a list without rows.
    for (const auto& kind : lists) {
        // One seek in the code index per distinct code rather than reading
        // every entry: the tables hold millions of rows and a few dozen codes.
        // A NULL code, which the list leaves out anyway, is not returned.
        OpenRtQuery(client.cdsGeneric,
                    QStringLiteral("WITH RECURSIVE c(code) AS (SELECT min(ExpenseHistoricCode) FROM %1 UNION ALL "
                                   "SELECT (SELECT min(ExpenseHistoricCode) FROM %1 where ExpenseHistoricCode > "
                                   "c.code) FROM c where c.code IS NOT NULL) SELECT code AS ExpenseHistoricCode "
                                   "FROM c where code IS NOT NULL order by code")
                        .arg(kind.table));
        // The codes must arrive ascending, as the query orders them, because the fill stops at the
        // first user-added one.
        client.ItemLists().FillRTcdsExpenseListFrom(kind.list, *client.cdsGeneric, setup, reportType, kind.overhead,
                                                    decimalPlaces, divideMe);
        // Both passes share cdsGeneric, so the result is released once its rows are in the list
        // and before the next query opens.
        client.cdsGeneric->Close();
    }
}

} // namespace

// Builds one direct or overhead list from the codes in the first column of rows. Code 6100 becomes
// item 6101 in a direct list, and 6102 with the "Ovhd - " prefix in an overhead list. If the first
// user-added code is 6503, it becomes 6511 or 6512, and later codes are not read.
void VelmorDbItemLists::FillRTcdsExpenseListFrom(TClientDataSet* list, TDataSet& rows, TdmLdSetFileClient& setup,
                                                 int reportType, bool overhead, int decimalPlaces, bool divideMe)
{
    RecreateRtDataSet(list, kVariableFields);
    VariableItem item;
    item.reportType = reportType;
    item.decimalPlaces = decimalPlaces;
    item.divisorCode = 1;
    item.sortAscending = true;
    item.divideMe = divideMe;
    // The class part of the item code. It is added to ordinary codes and to 6510 alike, so direct
    // and overhead items of one expense never share a number.
    const int offset = overhead ? 2 : 1;
    const QString prefix = overhead ? QStringLiteral("Ovhd - ") : QString();
    int displayOrder = 0;
    for (int code : codesOf(rows, kUserExpense)) {
        // Interest and depreciation are not enterprise report items.
        if (code == 6480 || code == 6490)
            continue;
        // The description is looked up with the recorded code, not the encoded one. The order
        // number rises only for rows that are appended, so skipped codes leave no gaps in it.
        appendVariableRow(list, ++displayOrder, code < kUserExpense ? code + offset : 6510 + offset,
                          prefix + setup.GetExpenseDesc(code), item);
    }
    list->First();
}

// Adds the field definitions and nothing more: it does not create the dataset or any rows. It
// reads the same table as the lists built here, so both layouts change together.
void VelmorDbItemLists::AddFieldsToVariableRTcds(TClientDataSet* theCDS)
{
    for (const RtFieldSpec& field : kVariableFields)
        theCDS->FieldDefs().Add(QLatin1String(field.name), field.type, field.size);
}

// The enterprise counterpart of AddFieldsToVariableRTcds. It too only appends definitions, so
// calling it twice on one dataset would add each name twice.
void VelmorDbItemLists::AddFieldsToEnterpriseRTcds(TClientDataSet* theCDS)
{
    for (const RtFieldSpec& field : kEnterpriseFields)
        theCDS->FieldDefs().Add(QLatin1String(field.name), field.type, field.size);
}

// Runs the query and leaves the rows to FillRTcdsFarmIncFrom, which needs no more than a dataset
// with ascending codes in its first column. The other lists here are split in the same way.
void VelmorDbItemLists::CreateRTcdsFarmInc(TdmLdSetFileClient* MasterSetupDB)
{
    TdmLdSetFileClient& setup = RequireRtSource(MasterSetupDB, "setup lists");
    // The codes in use, found by one seek in the code index per distinct
    // code, each kept when one of its rows belongs to a farm-year of
    // analysis type 0: a few look-ups per code instead of joining every row.
    // A NULL code, which the list leaves out, is not returned.
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("WITH RECURSIVE c(code) AS (SELECT min(HistoricCode) FROM FM_FMINC UNION ALL "
                               "SELECT (SELECT min(HistoricCode) FROM FM_FMINC where HistoricCode > c.code) FROM c "
                               "where c.code IS NOT NULL) SELECT code AS HistoricCode FROM c where exists "
                               "(SELECT 1 FROM FM_FMINC i, HdbMainData h where i.HistoricCode = c.code and "
                               "i.TypeOfSale = 6 and h.HdbMainDataId = i.HdbMainDataId and h.AnalysisType = 0) "
                               "order by code"));
    FillRTcdsFarmIncFrom(*m_client.cdsGeneric, setup);
}

// Farm income codes carry no class offset. The codes 4100, 4903 and 4907 give two items: 4100 as
// it is, and 4910 with the description of 4903. The walk ends there, so 4907 adds nothing.
void VelmorDbItemLists::FillRTcdsFarmIncFrom(TDataSet& rows, TdmLdSetFileClient& setup)
{
    RecreateRtDataSet(m_RTcdsFarmInc, kVariableFields);
    VariableItem item;
    item.reportType = 2;
    int displayOrder = 0;
    for (int code : codesOf(rows, kUserIncome))
        appendVariableRow(m_RTcdsFarmInc, ++displayOrder, code < kUserIncome ? code : 4910, setup.GetIncomeDesc(code),
                          item);
    m_RTcdsFarmInc->First();
}

// Runs the farm expense query and passes its code and class columns, in that order, to
// FillRTcdsFarmExpFrom. For a code 6100 recorded in classes 0 and 1, the pairs part yields (6100,
// 0), (6100, 1) and (6100, NULL). The NULL ends the recursion for that code and is filtered out.
void VelmorDbItemLists::CreateRTcdsFarmExp(TdmLdSetFileClient* MasterSetupDB)
{
    TdmLdSetFileClient& setup = RequireRtSource(MasterSetupDB, "setup lists");
    // The (code, class) pairs in use found by seeks in the code index, the
    // next code after each code and the next class within it, each kept when
    // one of its rows belongs to a farm-year of analysis type 0.  Pairs with
    // a NULL, which the list leaves out, are not returned.
    OpenRtQuery(
        m_client.cdsGeneric,
        QStringLiteral("WITH RECURSIVE codes(code) AS (SELECT min(HistoricCode) FROM FM_FMEXP UNION ALL "
                       "SELECT (SELECT min(HistoricCode) FROM FM_FMEXP where HistoricCode > codes.code) FROM codes "
                       "where codes.code IS NOT NULL), "
                       "pairs(code, type) AS (SELECT code, (SELECT min(TypeOfExpense) FROM FM_FMEXP where "
                       "HistoricCode = codes.code) FROM codes where code IS NOT NULL UNION ALL "
                       "SELECT code, (SELECT min(TypeOfExpense) FROM FM_FMEXP where HistoricCode = pairs.code and "
                       "TypeOfExpense > pairs.type) FROM pairs where type IS NOT NULL) "
                       "SELECT code AS HistoricCode, type AS TypeOfExpense FROM pairs where type IS NOT NULL and "
                       "exists (SELECT 1 FROM FM_FMEXP e, HdbMainData h where e.HistoricCode = pairs.code and "
                       "e.TypeOfExpense = pairs.type and h.HdbMainDataId = e.HdbMainDataId and h.AnalysisType = 0) "
                       "order by TypeOfExpense, HistoricCode"));
    FillRTcdsFarmExpFrom(*m_client.cdsGeneric, setup);
}

// Works in two passes. The first reads all pairs into memory, because whether a code needs a
// prefix depends on rows that may come later. The second writes the items class by class.
void VelmorDbItemLists::FillRTcdsFarmExpFrom(TDataSet& generic, TdmLdSetFileClient& setup)
{
    RecreateRtDataSet(m_RTcdsFarmExp, kVariableFields);
    // Which classes each code was recorded in, for the "Crop "/"Lvst " prefix
    // of a code recorded in more than one.
    QList<std::pair<int, int>> rows;
    // Holds each pair as one number, code * 16 + class, so 6100 in class 1 is 97601. The numbers
    // stay distinct as long as classes lie between 0 and 15.
    QSet<qint64> recorded;
    for (generic.First(); !generic.Eof(); generic.Next()) {
        const TField* code = generic.Fields()[0];
        const TField* type = generic.Fields()[1];
        // A pair needs both parts: without a code there is no item, and without a class no section
        // could claim it.
        if (code->IsNull() || type->IsNull())
            continue;
        rows << std::make_pair(code->AsInteger(), type->AsInteger());
        recorded.insert(qint64(code->AsInteger()) * 16 + type->AsInteger());
    }
    // Takes the recorded code, so it has to be asked before any offset is added.
    const auto recordedAs = [&](int code, int type) { return recorded.contains(qint64(code) * 16 + type); };

    // The order of the entries is the display order: crop-specific, livestock-specific, then
    // whole-farm. The other types name the two classes that make a code shared. The -1 of the
    // whole-farm entry switches that test off, so whole-farm items never get a prefix.
    const struct
    {
        int type;
        int offset;
        int userCode;
        int otherTypeA;
        int otherTypeB;
        const char* prefix;
    } sections[] = {{1, 1, 6511, 0, 2, "Crop "}, {2, 2, 6512, 0, 1, "Lvst "}, {0, 0, 6510, -1, -1, ""}};
    VariableItem item;
    item.reportType = 2;
    item.sortAscending = true;
    int displayOrder = 0;
    for (const auto& section : sections) {
        for (const auto& [code, type] : rows) {
            // The pairs are scanned once per section, and a class other than 0, 1 or 2 matches
            // none and gets no item.
            if (type != section.type)
                continue;
            // If code 6100 was recorded in classes 0 and 1, the crop section lists it as 6101 with
            // "Crop " before its description, and the whole-farm section lists it as 6100 without
            // a prefix. Recorded in class 1 alone, it gets no prefix there either.
            const bool shared = section.otherTypeA >= 0 &&
                (recordedAs(code, section.otherTypeA) || recordedAs(code, section.otherTypeB));
            appendVariableRow(m_RTcdsFarmExp, ++displayOrder,
                              code < kUserExpense ? code + section.offset : section.userCode,
                              (shared ? QLatin1String(section.prefix) : QString()) + setup.GetExpenseDesc(code), item);
            // Leaves the inner loop only, so each class can have its own user-added item. It needs
            // codes that ascend within a class, which the ordering by class and then code
            // provides.
            if (code >= kUserExpense)
                break;
        }
    }
    m_RTcdsFarmExp->First();
}

void VelmorDbItemLists::CreateRTcdsCrops(TdmLdSetFileClient* MasterSetupDB)
{
    TdmLdSetFileClient& setup = RequireRtSource(MasterSetupDB, "setup lists");
    // The organic row of a crop first, whatever number stores True.  The
    // enterprise lists read their table straight through: walking the code
    // index instead looks up every wide row by it and still sorts.
    OpenRtQuery(
        m_client.cdsGeneric,
        QStringLiteral("SELECT CropHistoricCode, IsOrganic FROM CP_GENIN NOT INDEXED where DeleteEnterprise = 0 AND "
                       "EnterpriseAnalysis = 1 group by CropHistoricCode, IsOrganic order by CropHistoricCode, "
                       "(IsOrganic <> 0) DESC"));
    FillRTcdsCropsFrom(*m_client.cdsGeneric, setup);
}

// Lists organic and conventional rows of a crop separately, in the order of the query. The name
// depends on the organic flag, while the unit is found from the code alone, so both rows show the
// same unit.
void VelmorDbItemLists::FillRTcdsCropsFrom(TDataSet& rows, TdmLdSetFileClient& setup)
{
    RecreateRtDataSet(m_RTcdsCrops, kEnterpriseFields);
    // The limit counts rows, not codes: if 801 is present both organic and conventional, only the
    // row that comes first, the organic one, is listed.
    for (const CodeRow& crop : codeRowsOf(rows, kOtherCrop))
        appendPlainEnterpriseRow(m_RTcdsCrops, crop.code, crop.organic,
                                 setup.CropNameFromHistCode(crop.code, crop.organic, 0),
                                 setup.GetCropUnitName(setup.GetCropEntUnitCode(crop.code)));
    m_RTcdsCrops->First();
}

// The condition PreviousCrop > 0 leaves out zeros and also NULLs, since a comparison with NULL is
// not true in SQL.
void VelmorDbItemLists::CreateRTcdsPrevCrops(TdmLdSetFileClient* MasterSetupDB)
{
    TdmLdSetFileClient& setup = RequireRtSource(MasterSetupDB, "setup lists");
    OpenRtQuery(
        m_client.cdsGeneric,
        QStringLiteral("SELECT PreviousCrop FROM CP_GENIN where DeleteEnterprise = 0 AND EnterpriseAnalysis = 1 "
                       "AND PreviousCrop > 0 group by PreviousCrop order by PreviousCrop"));
    FillRTcdsPrevCropsFrom(*m_client.cdsGeneric, setup);
}

// Uses the plain enterprise row without an organic flag, so a previous crop appears once whatever
// kind it was. The list ends after the first code at or above 801.
void VelmorDbItemLists::FillRTcdsPrevCropsFrom(TDataSet& rows, TdmLdSetFileClient& setup)
{
    RecreateRtDataSet(m_RTcdsPrevCrops, kEnterpriseFields);
    appendPlainEnterprises(m_RTcdsPrevCrops, rows, kOtherCrop,
                           [&setup](int code) { return setup.GetCropEntDesc(code); });
}

// Fills the direct and the overhead list in one call. The last three arguments are report type 3,
// two decimal places and division of the values switched on.
void VelmorDbItemLists::CreateRTcdsCropXxxExp(TdmLdSetFileClient* MasterSetupDB)
{
    buildEnterpriseExpenses(m_client, RequireRtSource(MasterSetupDB, "setup lists"), m_RTcdsCropDirExp,
                            m_RTcdsCropOvhExp, QStringLiteral("CP_DIREX"), QStringLiteral("CP_OVHEX"), 3, 2, true);
}

// Same construction as the crop expenses, with the livestock tables and report type 4.
void VelmorDbItemLists::CreateRTcdsLvstXxxExp(TdmLdSetFileClient* MasterSetupDB)
{
    buildEnterpriseExpenses(m_client, RequireRtSource(MasterSetupDB, "setup lists"), m_RTcdsLvstDirExp,
                            m_RTcdsLvstOvhExp, QStringLiteral("LV_DIREX"), QStringLiteral("LV_OVHEX"), 4, 2, true);
}

// Same construction again, with the value-added tables and report type 5.
void VelmorDbItemLists::CreateRTcdsVaddXxxExp(TdmLdSetFileClient* MasterSetupDB)
{
    buildEnterpriseExpenses(m_client, RequireRtSource(MasterSetupDB, "setup lists"), m_RTcdsVaddDirExp,
                            m_RTcdsVaddOvhExp, QStringLiteral("VA_DIREX"), QStringLiteral("VA_OVHEX"), 5, 2, true);
}

// Differs from the other three in more than its tables and report type 101: it uses no decimal
// places and leaves division off.
void VelmorDbItemLists::CreateRTcdsMktChXxxExp(TdmLdSetFileClient* MasterSetupDB)
{
    buildEnterpriseExpenses(m_client, RequireRtSource(MasterSetupDB, "setup lists"), m_RTcdsMktChDirExp,
                            m_RTcdsMktChOvhExp, QStringLiteral("MC_DIREX"), QStringLiteral("MC_OVHEX"), 101, 0, false);
}

// Three queries fill one list, and the order matters. The first recreates the list with all gender
// and share flags false, and the next two look up its rows to set flags. Run after them, the fill
// would wipe the flags out.
void VelmorDbItemLists::CreateRTcdsLvstEnt(TdmLdSetFileClient* MasterSetupDB)
{
    TdmLdSetFileClient& setup = RequireRtSource(MasterSetupDB, "setup lists");
    OpenRtQuery(
        m_client.cdsGeneric,
        QStringLiteral(
            "SELECT LivestockHistoricCode, ContractCode FROM LV_GENIN NOT INDEXED where DeleteEnterprise = 0 AND "
            "EnterpriseAnalysis = 1 group by LivestockHistoricCode, ContractCode order by "
            "LivestockHistoricCode, ContractCode"));
    // The rows have to be consumed here, because the next OpenRtQuery reuses the same dataset.
    FillRTcdsLvstEntFrom(*m_client.cdsGeneric, setup);
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("SELECT LivestockHistoricCode, Contractcode, GenderType FROM LV_GENIN NOT INDEXED where "
                               "DeleteEnterprise = 0 AND EnterpriseAnalysis = 1 AND GenderType > -1 group by "
                               "LivestockHistoricCode,Contractcode,  GenderType order by LivestockHistoricCode, "
                               "Contractcode, GenderType"));
    // The query returned one row per code, contract and gender. GenderType > -1 has already
    // dropped -1 and NULL.
    MarkRTcdsLvstEntGenders(*m_client.cdsGeneric);
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("SELECT LivestockHistoricCode, Contractcode, Shared FROM LV_GENIN NOT INDEXED where "
                               "DeleteEnterprise = 0 AND EnterpriseAnalysis = 1 AND Shared <> 0 group by "
                               "LivestockHistoricCode,Contractcode,  Shared order by "
                               "LivestockHistoricCode, Contractcode, Shared"));
    // Every row of this result has a nonzero Shared value, which is why the marking step does not
    // look at the column.
    MarkRTcdsLvstEntShares(*m_client.cdsGeneric);
    m_RTcdsLvstEnt->First();
}

// Builds one row per livestock code and contract code. The replaced lookup code serves the setup
// lists only: the row for code 101 still stores 101, so the marking steps, which search with the
// code from the table, can find it.
void VelmorDbItemLists::FillRTcdsLvstEntFrom(TDataSet& rows, TdmLdSetFileClient& setup)
{
    RecreateRtDataSet(m_RTcdsLvstEnt, kEnterpriseFields);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* codeField = rows.Fields()[0];
        const TField* contractField = rows.Fields()[1];
        if (codeField->IsNull() || contractField->IsNull())
            continue;
        const int code = codeField->AsInteger();
        const int contract = contractField->AsInteger();
        // The dairy herd with its replacements is described as the dairy
        // enterprise 2420.
        const int lookup = code == 101 ? 2420 : code;
        QString description;
        // -1 gives the plain name, 0 adds "Contractor" and any other value adds "Contract Grower".
        // Code 101 has its fixed name only with -1; with 0 it becomes the description of 2420
        // followed by " - Contractor".
        if (contract == -1)
            description = code == 101 ? QStringLiteral("Dairy and Replacement Heifers") : setup.GetLvstEntDesc(lookup);
        else if (contract == 0)
            description = setup.GetLvstEntDesc(lookup) + QStringLiteral(" - Contractor");
        else
            description = setup.GetLvstEntDesc(lookup) + QStringLiteral(" - Contract Grower");

        const QString otherInfo = setup.GetLvstEntOthInfoGuid(lookup);
        const QString contracteeInfo = setup.GetLvstEntContracteeGuid(lookup);
        // Contract 1 checks the contractee information and all other contracts the normal one.
        // Both ids are stored in the row whichever is checked.
        const QString carcassInfo = contract == 1 ? contracteeInfo : otherInfo;
        // The id is tested first, so no description is looked up with an empty id. The result only
        // influences the divisor labels below.
        const bool carcass = !carcassInfo.isEmpty() && !setup.GetLvstAnOtherInputDesc(carcassInfo, 2300).isEmpty();
        QString div1A, div1B, div2A, div2B;
        // Returns each of two divisors as a pair of label parts. The row joins them with a space
        // and trims, so a missing part leaves no stray blank. A divisor counts as available when
        // at least one of its parts has text.
        setup.GetOutputDivisorLabels(lookup, contract, carcass, div1A, div1B, div2A, div2B);

        AppendRtRow(m_RTcdsLvstEnt,
                    {{"iHistoricCode", code},
                     {"bIsOrganic", false},
                     {"iContractCode", contract},
                     {"sDescription", description},
                     {"sDBUnit", setup.GetLvstEntBudgetUnitDesc(lookup)},
                     {"sDivisor1", (div1A + QLatin1Char(' ') + div1B).trimmed()},
                     {"sDivisor2", (div2A + QLatin1Char(' ') + div2B).trimmed()},
                     {"bDiv1Available", !(div1A + div1B).isEmpty()},
                     {"bDiv2Available", !(div2A + div2B).isEmpty()},
                     {"sLvInfoGuidNorm", otherInfo},
                     {"sLvInfoGuidCtee", contracteeInfo},
                     {"bLvstHasMales", false},
                     {"bLvstHasFemales", false},
                     {"bLvstHasShares", false},
                     {"bAdjTenList", false},
                     {"iTenureCode", 0}});
        // Tested after the append, so one user-added row is listed. As contracts ascend within a
        // code, a first user-added code held under -1 and 0 appears with -1 only.
        if (code >= kUserLivestock)
            break;
    }

    m_RTcdsLvstEnt->First();
}

// Sets one flag per result row on the matching livestock row. It never clears a flag, so results
// can be applied one after another, and two rows for the same code and contract can set two
// different flags.
void VelmorDbItemLists::markLivestock(TDataSet& rows, const std::function<const char*(TDataSet&)>& flagOf)
{
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* code = rows.Fields()[0];
        const TField* contract = rows.Fields()[1];
        const char* flag = flagOf(rows);
        // Besides testing for a match, Locate moves the list to the row edited below, so it has to
        // come last in the condition. Codes that the fill cut off at the user-added limit find no
        // row and are skipped.
        if (!flag || code->IsNull() || contract->IsNull() ||
            !m_RTcdsLvstEnt->Locate(QStringLiteral("iHistoricCode;iContractCode"),
                                    QVariantList{code->AsInteger(), contract->AsInteger()}))
            continue;
        m_RTcdsLvstEnt->Edit();
        m_RTcdsLvstEnt->FieldByName(QLatin1String(flag))->SetAsBoolean(true);
        m_RTcdsLvstEnt->Post();
    }
    m_RTcdsLvstEnt->First();
}

void VelmorDbItemLists::MarkRTcdsLvstEntGenders(TDataSet& rows)
{
    markLivestock(rows, [](TDataSet& row) -> const char* {
        // The column count is checked before the third field is read, so a result without a gender
        // column marks nothing.
        const TField* gender = row.FieldCount() > 2 ? row.Fields()[2] : nullptr;
        if (!gender || gender->IsNull())
            return nullptr;
        // 0 marks females and 1 marks males; other values mark nothing. A herd with rows for both
        // 0 and 1 ends up with both flags.
        return gender->AsInteger() == 0 ? "bLvstHasFemales" : gender->AsInteger() == 1 ? "bLvstHasMales" : nullptr;
    });
}

void VelmorDbItemLists::MarkRTcdsLvstEntShares(TDataSet& rows)
{
    // Flags whatever rows it is given, so the caller has to restrict them to shared enterprises
    // first.
    markLivestock(rows, [](TDataSet&) -> const char* { return "bLvstHasShares"; });
}

void VelmorDbItemLists::CreateRTcdsFeed(TdmLdSetFileClient* MasterSetupDB)
{
    TdmLdSetFileClient& setup = RequireRtSource(MasterSetupDB, "setup lists");
    // The organic row of a feed first, whatever number stores True.
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("SELECT FeedCode, IsOrganic FROM LV_FDEXP group by FeedCode, IsOrganic order by "
                               "FeedCode, (IsOrganic <> 0) DESC"));
    FillRTcdsFeedFrom(*m_client.cdsGeneric, setup);
}

// Each feed gives three items with the same code: value, quantity and value per unit. The first
// feed takes display orders 1 to 3, the second 4 to 6, and the data type tells the three apart.
void VelmorDbItemLists::FillRTcdsFeedFrom(TDataSet& generic, TdmLdSetFileClient& setup)
{
    RecreateRtDataSet(m_RTcdsFeeds, kVariableFields);
    const struct
    {
        const char* suffix;
        int dataType;
        bool divideMe;
    } rows[] = {{" Fed (Val)", 10, true}, {" Fed (Qnty)", 11, true}, {" Fed (Val/Unit)", 12, false}};
    int k = 0;
    // Feed codes are treated as crop codes: they are named through the crop lookup and end at the
    // same limit. An organic and a conventional row of one feed each get their own three items.
    for (const CodeRow& feed : codeRowsOf(generic, kOtherCrop)) {
        const QString name = setup.CropNameFromHistCode(feed.code, feed.organic, 0);
        for (const auto& row : rows) {
            VariableItem item;
            item.reportType = 4;
            item.decimalPlaces = 2;
            item.divisorCode = 1;
            item.sortAscending = true;
            item.dataType = row.dataType;
            item.divideMe = row.divideMe;
            appendVariableRow(m_RTcdsFeeds, ++k, feed.code, name + QLatin1String(row.suffix), item);
        }
    }
    m_RTcdsFeeds->First();
}

// Takes its descriptions from the master lists, not the setup lists used above. Its query leaves
// out deleted enterprises but does not test EnterpriseAnalysis.
void VelmorDbItemLists::CreateRTcdsVaddEnt(TdmVmMstFileClient* MasterListsDB)
{
    TdmVmMstFileClient& lists = RequireRtSource(MasterListsDB, "master lists");
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("SELECT VaddHistoricCode FROM VA_GENIN where DeleteEnterprise = 0 group by "
                               "VaddHistoricCode order by VaddHistoricCode"));
    FillRTcdsVaddEntFrom(*m_client.cdsGeneric, lists);
}

void VelmorDbItemLists::FillRTcdsVaddEntFrom(TDataSet& rows, TdmVmMstFileClient& lists)
{
    RecreateRtDataSet(m_RTcdsVaddEnt, kEnterpriseFields);
    // A limit of 0 switches the early stop off, so every code in the result is listed under its
    // own number.
    appendPlainEnterprises(m_RTcdsVaddEnt, rows, 0, [&lists](int code) { return lists.GetVaddEntDesc(code); });
}

// The market-channel twin of the value-added list, with the same deleted-enterprise test and the
// same source for descriptions.
void VelmorDbItemLists::CreateRTcdsMKtChEnt(TdmVmMstFileClient* MasterListsDB)
{
    TdmVmMstFileClient& lists = RequireRtSource(MasterListsDB, "master lists");
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("SELECT MktChHistoricCode FROM MC_GENIN where DeleteEnterprise = 0 group by "
                               "MktChHistoricCode order by MktChHistoricCode"));
    FillRTcdsMktChEntFrom(*m_client.cdsGeneric, lists);
}

void VelmorDbItemLists::FillRTcdsMktChEntFrom(TDataSet& rows, TdmVmMstFileClient& lists)
{
    RecreateRtDataSet(m_RTcdsMktChEnt, kEnterpriseFields);
    // No early stop here either; codes are listed to the end of the result.
    appendPlainEnterprises(m_RTcdsMktChEnt, rows, 0, [&lists](int code) { return lists.GetMktChEntDesc(code); });
}
