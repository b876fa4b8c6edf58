/*
 * Builds the frame of a summary report: which fields it has, how each is described, which database
 * tables feed it, and one empty row for each chosen report column. DefineHDBReportResultsDataSet
 * drives the build: it clears the last report, adds the column fields, turns each definition row
 * into fields, creates cdsReportData from the collected field list and then appends the column
 * rows. AddReportField keeps the field list and the definition rows of cdsReportDef in step, and
 * notes source tables in cdsReportTables. Income and expense lists get their fields from a query
 * of the codes in use, and ListFieldName later finds the field of such a code. InitializeDataSets
 * must have run before any of this, since it creates the data sets that all these steps share.
 */
#include "reports/summary/dm_vm_summ_rep_output.h"

#include <algorithm>
#include <vector>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/hdb_report_vars_helper_class.h"
#include "core/misc_ld_util.h"
#include "core/orsel_cds_util.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "rankingdb/queries/report_query_clauses.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reports/summary/summary_codes.h"
#include "reports/summary/summary_texts.h"

using namespace summary;

namespace {

// The angle brackets keep the two list heading fields apart from the fields of the list items,
// whose names are a code number, with a type suffix for some.
const QString kCheckedField = QStringLiteral("Checked");
const QString kBlankField = QStringLiteral("Blank");
const QString kIncomeListField = QStringLiteral("<IncList>");
const QString kExpenseListField = QStringLiteral("<ExpList>");
const QString kIncomeTable = QStringLiteral("FM_Fminc");
const QString kExpenseTable = QStringLiteral("FM_Fmexp");

// The list rows a summary report does not build, with the name their note
// gives them.
struct UnbuiltList
{
    int code;
    const char* name;
};
// A definition row with one of these codes adds no field for itself; addDefinitionRow puts a
// warning with the name given here in slWarnings.
constexpr UnbuiltList kUnbuiltLists[] = {
    {IncomeQuantityListCode, "cIndWFIncomeQuantity"},
    {PersonalIncomeListCode, "cIndWFPersonalIncomeValues"},
    {CropAllListCode, "cIndCropAll"},
    {CropNameListCode, "cIndCropName"},
    {CropYieldListCode, "cIndCropYield"},
    {CropAcreListCode, "cIndCropAcre"},
    {CropPriceListCode, "cIndCropPrice"},
    {LvstAllListCode, "cIndLvstAll"},
    {LvstNameListCode, "cIndLvstName"},
    {LvstHeadListCode, "cIndLvstHead"},
    {LvstProductionListCode, "cIndLvstProduction"},
    {LvstPriceListCode, "cIndLvstPrice"},
};

// The null result for a code outside the table is what lets addDefinitionRow use this lookup as a
// condition and go on to the ordinary fields.
const char* unbuiltListName(int code)
{
    for (const UnbuiltList& list : kUnbuiltLists) {
        if (list.code == code)
            return list.name;
    }
    return nullptr;
}

// The catalogue's columns, with DBFieldName wide enough for numbered
// duplicates and list fields.
struct DefField
{
    const char* name;
    TFieldType type;
    int size;
};
// appendDefinitionRow and markAsTitleRow write their values by these names, so a renamed entry
// must be renamed there too.
constexpr DefField kReportDefFields[] = {
    {"HDBReportVars_GUID", ftWideString, 38},
    {"DisplayOrder", ftInteger, 0},
    {"ReportType", ftInteger, 0},
    {"HistoricCode", ftInteger, 0},
    {"BSAccountCode", ftInteger, 0},
    {"AssetValueMethod", ftInteger, 0},
    {"LvstProductCode", ftInteger, 0},
    {"DBFieldName", ftWideString, 255},
    {"InputListTitle", ftWideString, 80},
    {"DisplayDescription", ftWideString, 80},
    {"DatasetCode", ftInteger, 0},
    {"VarName", ftWideString, 40},
    {"DecimalPlaces", ftInteger, 0},
    {"IsPercent", ftBoolean, 0},
    {"DataType", ftInteger, 0},
    {"SummaryType", ftInteger, 0},
    {"FormulaVars", ftWideMemo, 0},
    {"FormulaText", ftWideMemo, 0},
    {"ShowZero", ftBoolean, 0},
    {"UseInVelmorGrid", ftBoolean, 0},
    {"SortAscending", ftBoolean, 0},
    {"DefaultItem", ftBoolean, 0},
    {"DivideMe", ftBoolean, 0},
    {"DivisorCode", ftInteger, 0},
    {"UseInHdbGraphs", ftBoolean, 0},
    {"HdbGraphAxisLabel", ftInteger, 0},
    {"ColTitle1", ftWideString, 10},
    {"ColTitle2", ftWideString, 10},
    {"ColTitle3", ftWideString, 10},
    {"IsDollars", ftBoolean, 0},
    {"FontStyle", ftInteger, 0},
    {"InternalUse", ftBoolean, 0},
    {"Calculated", ftBoolean, 0},
};

// The flags a row gets as false when no catalogue variable fills it. InternalUse and Calculated
// are not among them because appendDefinitionRow sets both for every row.
const char* const kFalseFlags[] = {"IsPercent",   "ShowZero", "UseInVelmorGrid", "SortAscending",
                                   "DefaultItem", "DivideMe", "UseInHdbGraphs"};

void setFlagsFalse(TDataSet* def)
{
    for (const char* flag : kFalseFlags)
        def->FieldByName(QLatin1String(flag))->SetAsBoolean(false);
}

// The slash keeps the pairs apart: section 1 with type 12 gives "1/12" and section 11 with type 2
// gives "11/2", which would be the same text without it.
QString userCodeKey(int section, int type)
{
    return QString::number(section) + QLatin1Char('/') + QString::number(type);
}

// The limit above which the codes of a list are user-added; 0: no limit.
int codeLimit(int section, int type)
{
    // One limit holds for the expense section whatever the type, while income has a limit that
    // depends on the sale type.
    if (section == ExpenseSection)
        return kExpenseCodeLimit;
    if (section != IncomeSection)
        return 0;
    switch (type) {
    case 1:
    case 2:
    case 3:
        return kCropCodeLimit;
    case 4:
    case 5:
        return kLvstProductLimit;
    case 6:
        return kIncomeCodeLimit;
    }
    // A sale type outside 1 to 6, such as kSchFSaleType, has no limit, so each of its codes keeps
    // a field of its own.
    return 0;
}

// The definition rows of the current report definition, in DisplayOrder.
struct DefinitionRow
{
    int order;
    int code;
    QString description;
    int style;
};

// Copies the rows into memory before the build uses them, so the cursor of the setup data set is
// not needed while fields are added. A null or closed data set gives an empty list, and the report
// then has the column fields alone.
std::vector<DefinitionRow> definitionRows(TDataSet* rows)
{
    std::vector<DefinitionRow> list;
    if (!rows || !rows->Active())
        return list;
    for (rows->First(); !rows->Eof(); rows->Next())
        list.push_back({rows->FieldByName(QStringLiteral("DisplayOrder"))->AsInteger(),
                        rows->FieldByName(QStringLiteral("HistoricCode"))->AsInteger(),
                        rows->FieldByName(QStringLiteral("DisplayDescription"))->AsString(),
                        rows->FieldByName(QStringLiteral("FontStyle"))->AsInteger()});
    // The sort is stable so that rows with the same DisplayOrder keep the order in which the data
    // set delivered them.
    std::stable_sort(list.begin(), list.end(),
                     [](const DefinitionRow& a, const DefinitionRow& b) { return a.order < b.order; });
    return list;
}

} // namespace

// Without a connection the object can still be made; the report type then keeps its initial value,
// and Client() throws when a database is needed.
TdmVmSummRepOutput::TdmVmSummRepOutput(TVmLocalDatabaseFile* myVmDbConn) : TdmVmCustomOutputClient(myVmDbConn)
{
    if (myVmDbConn)
        iCurrReportType = myVmDbConn->CurrentRepType();
}

// Only the definition and table lists have a fixed layout, so they are created here. cdsReportData
// gets its fields anew for each report, and the average and individual results copy theirs from a
// source data set.
void TdmVmSummRepOutput::InitializeDataSets()
{
    cdsReportDef = CreateClientDataSet(QStringLiteral("cdsReportDef"));
    cdsReportTables = CreateClientDataSet(QStringLiteral("cdsReportTables"));
    cdsReportData = CreateClientDataSet(QStringLiteral("cdsReportData"));
    cdsAvgReportResults = CreateClientDataSet(QStringLiteral("cdsAvgReportResults"));
    cdsIndReportResults = CreateClientDataSet(QStringLiteral("cdsIndReportResults"));
    cdsFinalReportHeadings = CreateClientDataSet(QStringLiteral("cdsFinalReportHeadings"));
    cdsFinalReportResults = CreateClientDataSet(QStringLiteral("cdsFinalReportResults"));
    defineReportDefFields();
    cdsReportTables->FieldDefs().Add(QStringLiteral("HDB_Guid"), ftWideString, 40);
    cdsReportTables->FieldDefs().Add(QStringLiteral("DatasetCode"), ftInteger);
    cdsReportTables->FieldDefs().Add(QStringLiteral("DbTableName"), ftWideString, 40);
    cdsReportTables->FieldDefs().Add(QStringLiteral("DbTableView"), ftWideString, 40);
    cdsReportTables->FieldDefs().Add(QStringLiteral("DbTableSql"), ftWideMemo);
    cdsReportTables->CreateDataSet();
    // With the change log off the set keeps no record of inserts and edits, which working data of
    // this kind does not need.
    cdsReportTables->SetLogChanges(false);
}

void TdmVmSummRepOutput::defineReportDefFields()
{
    for (const DefField& field : kReportDefFields)
        cdsReportDef->FieldDefs().Add(QLatin1String(field.name), field.type, field.size);
    cdsReportDef->CreateDataSet();
    cdsReportDef->SetLogChanges(false);
}

// Only the two copied result sets may be cleared. The report data and its definition belong
// together, and ClearReportDefinition empties both in one go.
bool TdmVmSummRepOutput::CanClearDataSet(TClientDataSet* DataSet)
{
    return DataSet == cdsAvgReportResults || DataSet == cdsIndReportResults;
}

// Throwing here lets callers take a reference without testing for a missing connection or missing
// tables themselves.
TdmVelmorDbClient& TdmVmSummRepOutput::Client() const
{
    TdmVelmorDbClient* client = VmDbConn() ? VmDbConn()->VelmorFileTables() : nullptr;
    if (!client)
        throw Exception(QStringLiteral("No ranking database is open for this report."));
    return *client;
}

// The choice must match the key field made by addColumnFields. Both follow FiColumnCodeUsed, which
// DefineHDBReportResultsDataSet reads from the run-time options, so the answer fits the report
// defined last.
QString TdmVmSummRepOutput::ColumnKeyField() const
{
    return FiColumnCodeUsed == ColBranches ? QStringLiteral("ColumnGuid") : QStringLiteral("ColumnCode");
}

// ---- fields and definition rows

int TdmVmSummRepOutput::NextFormulaVarCode(QString& sFormulaVars)
{
    // Takes the first code off the front of the list, together with its comma. From "101,205," the
    // calls give 101, then 205, then 0 for the end. A code counts only when a comma follows it, so
    // the list has to end with one.
    const int comma = sFormulaVars.indexOf(QLatin1Char(','));
    if (comma < 0)
        return 0;
    bool ok = false;
    const int code = sFormulaVars.left(comma).trimmed().toInt(&ok);
    sFormulaVars.remove(0, comma + 1);
    // Text that is not a number gives 0 as well, which callers read as the end of the list.
    return ok ? code : 0;
}

// With FromCatalogue set, the catalogue cursor must already stand on the variable to copy.
// AddReportField sees to that by calling LocateReportVariable just before.
void TdmVmSummRepOutput::appendDefinitionRow(int HistoricCode, const QString& FieldName, const QString& Description,
                                             int FontStyle, bool InternalUse, int SummaryType, bool FromCatalogue)
{
    TClientDataSet* catalogue = VmDbConn()->MasterFileTables()->cdsHdbReportVars;
    cdsReportDef->Append();
    // The copy comes first so that the values set below replace those of the catalogue; the
    // report's own field name, texts and style have to win.
    if (FromCatalogue)
        CopyFieldValues(catalogue, cdsReportDef, 0);
    else
        setFlagsFalse(cdsReportDef);
    cdsReportDef->FieldByName(QStringLiteral("HistoricCode"))->SetAsInteger(HistoricCode);
    cdsReportDef->FieldByName(QStringLiteral("DBFieldName"))->SetAsString(FieldName);
    cdsReportDef->FieldByName(QStringLiteral("InputListTitle"))->SetAsString(Description);
    cdsReportDef->FieldByName(QStringLiteral("DisplayDescription"))->SetAsString(Description);
    cdsReportDef->FieldByName(QStringLiteral("FontStyle"))->SetAsInteger(FontStyle);
    cdsReportDef->FieldByName(QStringLiteral("InternalUse"))->SetAsBoolean(InternalUse);
    cdsReportDef->FieldByName(QStringLiteral("Calculated"))->SetAsBoolean(false);
    cdsReportDef->FieldByName(QStringLiteral("SummaryType"))->SetAsInteger(SummaryType);
    cdsReportDef->Post();
}

// Lists a table once, however many fields come from it; the lookup ignores case. An empty name, as
// the column fields have, adds nothing.
void TdmVmSummRepOutput::addTableRow(const QString& TableName, int DatasetCode)
{
    if (TableName.isEmpty() || cdsReportTables->Locate(QStringLiteral("DbTableName"), TableName, loCaseInsensitive))
        return;
    cdsReportTables->Append();
    cdsReportTables->FieldByName(QStringLiteral("DatasetCode"))->SetAsInteger(DatasetCode);
    cdsReportTables->FieldByName(QStringLiteral("DbTableName"))->SetAsString(TableName);
    cdsReportTables->Post();
}

// A new field gets its definition row (and its table a row of the table
// list).  A field that exists already updates the definition row it has and,
// with duplicates allowed, is added again as FieldName followed by the
// smallest free number; a duplicate is defined only by a catalogue variable.
QString TdmVmSummRepOutput::AddReportField(int HistoricCode, int FontStyle, int SummaryType, const QString& FieldName,
                                           const QString& TableName, int DatasetCode, const QString& Description,
                                           bool bSkipCatalogue, bool bInternalUse, bool bAllowDuplicate,
                                           TFieldType DataType, int Size)
{
    TClientDataSet* catalogue = VmDbConn()->MasterFileTables()->cdsHdbReportVars;
    TFieldDefs& fields = cdsReportData->FieldDefs();
    if (fields.IndexOf(FieldName) < 0) {
        fields.Add(FieldName, DataType, Size);
        // The order of the tests matters: the catalogue is searched only for a real code that may
        // use it, and a successful search leaves the cursor on the row that appendDefinitionRow
        // copies.
        const bool fromCatalogue =
            HistoricCode != 0 && !bSkipCatalogue && LocateReportVariable(catalogue, HistoricCode);
        appendDefinitionRow(HistoricCode, FieldName, Description, FontStyle, bInternalUse, SummaryType, fromCatalogue);
        if (HistoricCode != 0)
            addTableRow(TableName, DatasetCode);
        return FieldName;
    }

    // The row of this field: looked up by its field name as well as its
    // code, so that a list row whose code equals another row's code (a crop
    // of code 78 sold under type 2 has definition code 80, the title's)
    // cannot change the other row.
    const QVariantList key{HistoricCode, FieldName};
    if (cdsReportDef->Locate(QStringLiteral("HistoricCode;DBFieldName"), QVariant(key), loCaseInsensitive)) {
        cdsReportDef->Edit();
        TField* display = cdsReportDef->FieldByName(QStringLiteral("DisplayDescription"));
        // An empty description leaves the present text alone, so loading a field for a formula
        // cannot blank the label of a visible row. The title row keeps its text in any case.
        if (display->AsString() != Description && HistoricCode != TitleCode && !Description.isEmpty())
            display->SetAsString(Description);
        TField* style = cdsReportDef->FieldByName(QStringLiteral("FontStyle"));
        // Style 0 means no wish, so it does not take away a style that an earlier call gave the
        // row.
        if (style->AsInteger() != FontStyle && FontStyle != 0)
            style->SetAsInteger(FontStyle);
        if (cdsReportDef->FieldByName(QStringLiteral("InternalUse"))->AsBoolean() != bInternalUse && !bInternalUse)
            display->SetAsString(Description);
        cdsReportDef->Post();
    }
    // Callers that do not want duplicates get the existing field back. This is how list items and
    // formula variables share one field when the same name comes up twice.
    if (!bAllowDuplicate)
        return FieldName;

    QString used;
    // Numbering starts at 1 and takes the first name not in use: with Blank and Blank1 present,
    // the next blank row becomes Blank2.
    for (int n = 1;; ++n) {
        used = FieldName + QString::number(n);
        if (fields.IndexOf(used) < 0)
            break;
    }
    fields.Add(used, DataType, Size);
    // Code 0 stands for no catalogue variable, so a repeated blank row gets a plain definition row
    // with the numbered field name.
    if (HistoricCode == 0)
        appendDefinitionRow(0, used, Description, FontStyle, bInternalUse, SummaryType, false);
    else if (LocateReportVariable(catalogue, HistoricCode))
        appendDefinitionRow(HistoricCode, used, Description, FontStyle, bInternalUse, SummaryType, true);
    return used;
}

// Adds the variables a formula needs, then those that their own formulas need. The list is passed
// by value because NextFormulaVarCode eats it up, and each level of the recursion must keep the
// rest of its own list.
void TdmVmSummRepOutput::LoadVarsForCalculation(int iLevel, QString sCurrFormulaVars)
{
    TdmVmMstFileClient& lists = *VmDbConn()->MasterFileTables();
    THDBReportVarsHelperClass& info = *lists.HDBReportVarsInfo;
    for (int code = NextFormulaVarCode(sCurrFormulaVars); code != 0; code = NextFormulaVarCode(sCurrFormulaVars)) {
        const QString field = info.GetDBFieldName(code);
        // This test also ends the recursion. A field is added before its own formula is followed,
        // so two formulas that refer to each other find the field present on the way back and
        // stop.
        if (field.isEmpty() || cdsReportData->FieldDefs().IndexOf(field) >= 0)
            continue;
        const int section = info.GetDBTableCode(code);
        const QString formulaVars = info.GetFormulaVars(code);
        // Added as internal and without a description, since the report asked for the formula's
        // result and not for this input. Duplicates are off because one field serves every formula
        // that uses it.
        AddReportField(code, 0, info.GetSummaryType(code), field, LdTableNameBySection(section), section, QString(),
                       false, true, false, ftFloat, 0);
        if (!formulaVars.isEmpty())
            LoadVarsForCalculation(iLevel + 1, formulaVars);
    }
}

// Must run before fields are added for a new report. Names left from the last one would make
// AddReportField number the new fields as duplicates.
void TdmVmSummRepOutput::ClearReportDefinition()
{
    // The sets are emptied and closed before their field lists are cleared, because the list
    // describes an open data set and may change only while it is closed.
    for (TClientDataSet* table : {cdsReportData, cdsFinalReportResults}) {
        if (table->Active()) {
            table->EmptyDataSet();
            table->Close();
        }
        table->FieldDefs().Clear();
    }
    DeleteAllRecords(cdsReportDef);
    // The shared fields of user-added codes belong to the report just cleared; a name kept here
    // would send figures to a field the next report may not have.
    FUserCodeFields.clear();
}

// Runs right after ClearReportDefinition, on an empty field list, so each field gets exactly the
// name asked for although duplicates are allowed. AddReportRecordsForColumnData relies on those
// plain names.
void TdmVmSummRepOutput::addColumnFields()
{
    const auto column = [&](const char* name, TFieldType type, int size) {
        AddReportField(0, 0, kNotSummed, QLatin1String(name), QString(), 0, QString(), false, true, true, type, size);
    };
    // Branches are told apart by a text identifier and the other column kinds by an integer;
    // ColumnKeyField makes the same choice.
    if (FiColumnCodeUsed == ColBranches)
        column("ColumnGuid", ftWideString, 40);
    else
        column("ColumnCode", ftInteger, 0);
    column("ColumnDesc1", ftWideString, 40);
    column("ColumnDesc2", ftWideString, 40);
    AddReportField(0, 0, kNotSummed, QStringLiteral("FarmCount"), QString(), 0, kNumberOfFarms, false, true, true,
                   ftInteger, 0);
    column("EntCount", ftInteger, 0);
    column("HeadOrAcres", ftFloat, 0);
    column("CwtDivisor", ftFloat, 0);
    column("CopDivisor", ftFloat, 0);
    column("AltCount1", ftInteger, 0);
    column("AltCount2", ftInteger, 0);
    column("AltCount3", ftInteger, 0);
    AddReportField(TitleCode, 1, kNotSummed, QStringLiteral("Title"), QString(), 0, QString(), false, false, true,
                   ftWideString, 20);
}

// The order is fixed: the column choice is read before anything depends on it, old fields go
// before new ones come, and the data set is created only when the field list is complete.
void TdmVmSummRepOutput::DefineHDBReportResultsDataSet(int CurrentRepType)
{
    TdmVmMstFileClient& lists = *VmDbConn()->MasterFileTables();
    TdmLdSetFileClient& setup = *VmDbConn()->MasterSetupTables();
    TdmVelmorDbClient& client = Client();
    // Read first because addColumnFields, ColumnKeyField and addColumnRows all decide by it.
    FiColumnCodeUsed = client.RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed;
    ClearReportDefinition();
    lists.FilterHdbVariableList(CurrentRepType, false);
    // The catalogue shows every report type again however the build ends.
    struct FilterReset
    {
        TdmVmMstFileClient& lists;
        ~FilterReset() { lists.FilterHdbVariableList(0, false); }
    } reset{lists};

    addColumnFields();
    for (const DefinitionRow& row : definitionRows(setup.HDBReports().cdsHDBReportRows))
        addDefinitionRow(row.code, row.description, row.style);

    // The data set is built from the field definitions as they stand now, so a field added after
    // this would not be in it. It also has to be open before addColumnRows can append.
    cdsReportData->CreateDataSet();
    cdsReportData->SetLogChanges(false);
    addColumnRows();
}

// Sorts a definition row by its code. Blank rows, page breaks, lists and lists that are not built
// are recognised by code alone; only what remains needs a field name and a data type from the
// catalogue.
void TdmVmSummRepOutput::addDefinitionRow(int HistoricCode, const QString& Description, int FontStyle)
{
    THDBReportVarsHelperClass& info = *VmDbConn()->MasterFileTables()->HDBReportVarsInfo;
    if (HistoricCode == BlankRowCode) {
        // A blank row prints as its label alone: it holds no figure that
        // could decide whether it is dropped.
        markAsTitleRow(AddReportField(0, 0, kNotSummed, kBlankField, QString(), 0, Description, false, false, true,
                                      ftWideString, 20));
        return;
    }
    if (HistoricCode == PageBreakCode) {
        addPageBreakRow(Description);
        return;
    }
    const int dataType = info.GetDataType(HistoricCode);
    const QString field = info.GetDBFieldName(HistoricCode);
    // Only numbers can be summed or averaged, so text and title rows are marked as not summed
    // whatever the catalogue says.
    const int summaryType = dataType == NumberData ? info.GetSummaryType(HistoricCode) : kNotSummed;
    const QString formulaVars = info.GetFormulaVars(HistoricCode);
    const int section = info.GetDBTableCode(HistoricCode);
    const QString table = LdTableNameBySection(section);

    if (HistoricCode == IncomeListCode) {
        buildIncomeList(HistoricCode, Description, FontStyle, summaryType);
    } else if (HistoricCode == ExpenseListCode) {
        buildExpenseList(HistoricCode, Description, FontStyle, summaryType);
    } else if (const char* name = unbuiltListName(HistoricCode)) {
        slWarnings << Format(LdTranslate(kUnbuiltListRow), {QLatin1String(name)});
    } else if (field.isEmpty()) {
        // A code the catalogue does not know names no field.
        return;
    } else if (dataType == NumberData) {
        AddReportField(HistoricCode, FontStyle, summaryType, field, table, section, Description, false, false, true,
                       ftFloat, 0);
    } else if (dataType == TextData || dataType == TitleData) {
        AddReportField(HistoricCode, FontStyle, summaryType, field, table, section, Description, false, false, true,
                       ftWideString, 80);
    }
    // The formula's variables come after the row itself, so a variable that is also this row's
    // field is found present and not added a second time.
    if (!formulaVars.isEmpty() && summaryType != 0)
        LoadVarsForCalculation(1, formulaVars);
}

// Looks the row up by field name because the name is unique, while many rows share code 0 or the
// page-break code. When no row has the name, nothing changes.
void TdmVmSummRepOutput::markAsTitleRow(const QString& FieldName)
{
    if (!cdsReportDef->Locate(QStringLiteral("DBFieldName"), FieldName, loCaseInsensitive))
        return;
    cdsReportDef->Edit();
    cdsReportDef->FieldByName(QStringLiteral("DataType"))->SetAsInteger(TitleData);
    cdsReportDef->Post();
}

// The catalogue has no variable for a page break: every page-break row gets
// a field and a definition row of its own, which the printer knows by its
// code.
void TdmVmSummRepOutput::addPageBreakRow(const QString& Description)
{
    const QString base = QStringLiteral("PageBreak");
    // The first page break is PageBreak, the second PageBreak1, the third PageBreak2. The loop
    // looks for a free name itself because this row does not pass through AddReportField.
    QString field = base;
    for (int n = 1; cdsReportData->FieldDefs().IndexOf(field) >= 0; ++n)
        field = base + QString::number(n);
    cdsReportData->FieldDefs().Add(field, ftWideString, 20);
    appendDefinitionRow(PageBreakCode, field, Description, 0, false, kNotSummed, false);
    markAsTitleRow(field);
}

// ---- income and expense lists

TDataSet* TdmVmSummRepOutput::openCodeList(const QString& Table, const QString& TypeColumn, int Type, bool WithOrganic)
{
    // Gives the distinct codes of one type that farms of the current data source use. The result
    // is the client's shared cdsGeneric, so the next call replaces it and a caller must finish its
    // loop first.
    TdmVelmorDbClient& client = Client();
    const RankingDbProgramState& state = client.ProgramState();
    const QString upper = Table.toUpper();
    QString sql = QStringLiteral("SELECT HistoricCode") + (WithOrganic ? QStringLiteral(", IsOrganic") : QString()) +
        QStringLiteral(" FROM HdbMainData, ") + upper + QStringLiteral(" where ") + TypeColumn + QStringLiteral(" = ") +
        QString::number(Type) + QStringLiteral(" and ") +
        MakeAnalysisTypeWhere(client.FCurrRepDataSource, state.ThisIsVelmor()) +
        QStringLiteral(" AND HdbMainData.HdbMainDataId = ") + upper + QStringLiteral(".HdbMainDataId");
    // The codes in use reveal nothing of other tenants' farms, nor of
    // farm-years marked deleted.
    const QString tenant = TenantCondition(SqlDialect::ForProgram(state));
    if (!tenant.isEmpty())
        sql += QStringLiteral(" AND ") + tenant;
    sql += QStringLiteral(" AND HdbMainData.DeleteData = 0");
    // Ascending codes are more than tidiness: the list builders stop at the first code above the
    // limit, which is right only when all later codes are above it too.
    sql += WithOrganic ? QStringLiteral(" group by HistoricCode, IsOrganic order by HistoricCode, IsOrganic DESC")
                       : QStringLiteral(" group by HistoricCode order by HistoricCode");
    QString error;
    // A failed query ends the whole build with the database's own message. The catalogue filter is
    // still reset, as DefineHDBReportResultsDataSet does that on leaving its scope.
    if (!OpenGenericCds(state, client.cdsGeneric, sql, &error))
        throw Exception(error);
    return client.cdsGeneric;
}

void TdmVmSummRepOutput::buildIncomeList(int HistoricCode, const QString& Description, int FontStyle, int SummaryType)
{
    // The heading may occur twice, the second time as the numbered duplicate of its name, but the
    // items below it are added without duplicates and so exist once.
    AddReportField(HistoricCode, FontStyle, SummaryType, kIncomeListField, kIncomeTable, IncomeSection, Description,
                   false, true, true, ftFloat, 0);
    // The item rows are appended to the definition in this order, which is why type 5 stands
    // before type 4 and type 6 comes last.
    for (const int saleType : {1, 2, 3, 5, 4, int(kSchFSaleType), 6}) {
        if (saleType == kSchFSaleType && Client().FCurrRepDataSource != kAnalysisDataSource)
            continue;
        addIncomeSaleType(saleType, FontStyle, SummaryType);
    }
}

// Adds one field for each code in use under this sale type, and one shared field for all codes
// above the limit. The names made here must be those that ListFieldName gives for the same code
// and type.
void TdmVmSummRepOutput::addIncomeSaleType(int SaleType, int FontStyle, int SummaryType)
{
    TdmLdSetFileClient& setup = *VmDbConn()->MasterSetupTables();
    const bool crops = SaleType >= 1 && SaleType <= 3;
    const int limit = codeLimit(IncomeSection, SaleType);
    TDataSet* codes = openCodeList(kIncomeTable, QStringLiteral("TypeOfSale"), SaleType, crops);
    for (codes->First(); !codes->Eof(); codes->Next()) {
        const int code = codes->FieldByName(QStringLiteral("HistoricCode"))->AsInteger();
        const bool userAdded = limit != 0 && code > limit;
        int defCode = code;
        QString field = QString::number(code);
        QString description;
        if (crops) {
            // The sale type is added to the definition code but appended to the field name. Crop
            // 40 under type 3, if not above the limit, has definition code 43 and field 40_3,
            // while crop 43 under type 1 has the same code 43 and field 43. Only the name tells
            // them apart.
            defCode = (userAdded ? kCropUserCode : code) + (SaleType == 1 ? 0 : SaleType);
            if (SaleType != 1)
                field += QLatin1Char('_') + QString::number(SaleType);
            // When a crop has an organic and a conventional row, the later one finds the field
            // present and puts its own description, if not empty, in the definition row.
            description =
                setup.CropNameFromHistCode(code, codes->FieldByName(QStringLiteral("IsOrganic"))->AsBoolean(), 0);
        } else if (SaleType == 4 || SaleType == 5) {
            defCode = userAdded ? kLvstProductUserCode : code;
            description = setup.GetLvstProdProductName(code);
        } else if (SaleType == kSchFSaleType) {
            description = Format(kSchFLine, {code});
        } else {
            defCode = userAdded ? kIncomeUserCode : code;
            description = setup.GetIncomeDesc(code);
        }
        // List fields are keyed by their code: a second row of one code (the
        // organic and the conventional crop) is the same field, never a
        // numbered one that a later code could collide with.
        AddReportField(defCode, FontStyle, SummaryType, field, kIncomeTable, IncomeSection, description, true, false,
                       false, ftFloat, 0);
        if (userAdded) {
            // The first code above the limit names the field for all of them. With a limit of 100
            // and codes 101 and 105 in use, both end up in field 101, so the loop can stop here.
            FUserCodeFields.insert(userCodeKey(IncomeSection, SaleType), field);
            break;
        }
    }
}

// Works like the income list, with two differences: one limit serves every type, and organic codes
// play no part.
void TdmVmSummRepOutput::buildExpenseList(int HistoricCode, const QString& Description, int FontStyle, int SummaryType)
{
    TdmLdSetFileClient& setup = *VmDbConn()->MasterSetupTables();
    AddReportField(HistoricCode, FontStyle, SummaryType, kExpenseListField, kExpenseTable, ExpenseSection, Description,
                   false, true, true, ftFloat, 0);
    for (const int expenseType : {1, 2, 0}) {
        TDataSet* codes = openCodeList(kExpenseTable, QStringLiteral("TypeOfExpense"), expenseType, false);
        for (codes->First(); !codes->Eof(); codes->Next()) {
            const int code = codes->FieldByName(QStringLiteral("HistoricCode"))->AsInteger();
            const bool userAdded = code > kExpenseCodeLimit;
            // Type 0 uses the bare code and the other types add a suffix: code 12 gives field 12
            // for type 0 and 12_2 for type 2, the latter with definition code 14 if 12 is not
            // above the limit.
            const QString field = QString::number(code) +
                (expenseType == 0 ? QString() : QLatin1Char('_') + QString::number(expenseType));
            AddReportField((userAdded ? kExpenseUserCode : code) + expenseType, FontStyle, SummaryType, field,
                           kExpenseTable, ExpenseSection, setup.GetExpenseDesc(code), true, false, false, ftFloat, 0);
            if (userAdded) {
                FUserCodeFields.insert(userCodeKey(ExpenseSection, expenseType), field);
                break;
            }
        }
    }
}

// Finds the field for a code read from the data, so it has to follow the naming of
// addIncomeSaleType and buildExpenseList. A change of names on one side needs the same change on
// the other.
QString TdmVmSummRepOutput::ListFieldName(int Section, int HistoricCode, int ItemType) const
{
    const int limit = codeLimit(Section, ItemType);
    // A user-added code goes to the field its section and type share. If the current report
    // recorded none, the name is formed from the code itself, and the report may have no such
    // field.
    if (limit != 0 && HistoricCode > limit) {
        const QString shared = FUserCodeFields.value(userCodeKey(Section, ItemType));
        if (!shared.isEmpty())
            return shared;
    }
    const QString code = QString::number(HistoricCode);
    switch (Section) {
    case IncomeSection:
        switch (ItemType) {
        case 1:
        case 4:
        case 5:
        case 6:
        case kSchFSaleType:
            return code;
        case 2:
        case 3:
            return code + QLatin1Char('_') + QString::number(ItemType);
        }
        // An unknown sale type has no field; the empty name tells the caller so, as it does for an
        // unknown section.
        return QString();
    case ExpenseSection:
        return ItemType > 0 ? code + QLatin1Char('_') + QString::number(ItemType) : code;
    case NonfarmSection:
        return code;
    }
    return QString();
}

// ---- column rows and copies

void TdmVmSummRepOutput::addColumnRows()
{
    // Picks the option list behind the chosen kind of column. A kind not listed here leaves the
    // list null and the report without column rows.
    TdmVelmorDbClient& c = Client();
    TClientDataSet* list = nullptr;
    QString codeField = QStringLiteral("SubCategoryId");
    switch (FiColumnCodeUsed) {
    case ColYears:
        list = c.RunTimeOptions().RTcdsRepOptYears();
        break;
    // This case adds its rows and returns at once, because the reversed copy is a local data set
    // that is gone when the block ends.
    case ColYearsReversed: {
        // The columns in the order, and with the numbers, that the
        // calculations' reversed copy gives the farms.
        TClientDataSet reversed;
        CopyCdsReversed(c.RunTimeOptions().RTcdsRepOptYears(), &reversed);
        AddReportRecordsForColumnData(&reversed, true, codeField, QString());
        return;
    }
    case ColStateCounty:
        list = c.RunTimeOptions().RTcdsRepOptStCnty();
        break;
    case ColBranches:
        list = c.RunTimeOptions().RTcdsRepOptBranchInfo();
        codeField = QStringLiteral("LdPlusBranchId");
        break;
    case ColFarmType:
        list = c.RunTimeOptions().RTcdsRepOptFmType();
        break;
    case ColCropAcres:
        list = c.RunTimeOptions().RTcdsRepOptFmAcres();
        break;
    case ColGrossIncome:
        list = c.RunTimeOptions().RTcdsRepOptFmGross();
        break;
    case ColNetIncome:
        list = c.RunTimeOptions().RTcdsRepOptFmNetRet();
        break;
    case ColFarmAssets:
        list = c.RunTimeOptions().RTcdsRepOptFmAsset();
        break;
    case ColDebtToAsset:
        list = c.RunTimeOptions().RTcdsRepOptFmDtoA();
        break;
    case ColOperatorAge:
        list = c.RunTimeOptions().RTcdsRepOptFmAge();
        break;
    case ColYearsFarming:
        list = c.RunTimeOptions().RTcdsRepOptFmYrsFm();
        break;
    case ColBusinessType:
        list = c.RunTimeOptions().RTcdsRepOptFmBusType();
        break;
    }
    if (list)
        AddReportRecordsForColumnData(list, true, codeField, QString());
}

// Appends a row to cdsReportData for each chosen option, in the order of the list. The data set
// must be open, and a null or closed option list adds nothing, not even the average column.
void TdmVmSummRepOutput::AddReportRecordsForColumnData(TClientDataSet* theCds, bool bHasAllOpt,
                                                       const QString& sCodeFieldName, const QString& sAltToChecked)
{
    if (!theCds || !theCds->Active())
        return;
    const QString flagField = sAltToChecked.isEmpty() ? kCheckedField : sAltToChecked;
    // The option pages' own cursor stays where it is.
    TClientDataSet rows;
    rows.CloneCursor(theCds, true);
    rows.First();
    bool allFlagged = false;
    // With bHasAllOpt the first row is the choice of all options and does not become a column
    // itself. In a list of four rows whose first is flagged, the other three all become columns,
    // whatever their own flags say.
    if (bHasAllOpt && !rows.Eof()) {
        allFlagged = rows.FieldByName(flagField)->AsBoolean();
        rows.Next();
    }
    const bool branches = FiColumnCodeUsed == ColBranches;
    for (; !rows.Eof(); rows.Next()) {
        if (!allFlagged && !rows.FieldByName(flagField)->AsBoolean())
            continue;
        cdsReportData->Append();
        if (branches) {
            QString line1;
            QString line2;
            // A branch has a single name, which is split over the two heading lines; the other
            // lists already bring a text for each line.
            SplitTitleIntoTwoLines(rows.FieldByName(QStringLiteral("SubCategoryDesc1"))->AsString(), line1, line2);
            cdsReportData->FieldByName(QStringLiteral("ColumnGuid"))
                ->SetAsString(rows.FieldByName(sCodeFieldName)->AsString());
            cdsReportData->FieldByName(QStringLiteral("ColumnDesc1"))->SetAsString(line1);
            cdsReportData->FieldByName(QStringLiteral("ColumnDesc2"))->SetAsString(line2);
        } else {
            cdsReportData->FieldByName(QStringLiteral("ColumnCode"))
                ->SetAsInteger(rows.FieldByName(sCodeFieldName)->AsInteger());
            cdsReportData->FieldByName(QStringLiteral("ColumnDesc1"))
                ->SetAsString(rows.FieldByName(QStringLiteral("SubCategoryDesc1"))->AsString());
            cdsReportData->FieldByName(QStringLiteral("ColumnDesc2"))
                ->SetAsString(rows.FieldByName(QStringLiteral("SubCategoryDesc2"))->AsString());
        }
        // The counts start at 0, so a column that no farm falls into holds a number and not null.
        cdsReportData->FieldByName(QStringLiteral("FarmCount"))->SetAsInteger(0);
        cdsReportData->FieldByName(QStringLiteral("EntCount"))->SetAsInteger(0);
        cdsReportData->Post();
    }
    // Only remote data has an average column. It comes after the chosen ones and has a reserved
    // key in the same key field, as text for branches and as a number otherwise.
    if (!Client().ProgramState().UsesRemoteData())
        return;
    cdsReportData->Append();
    if (branches)
        cdsReportData->FieldByName(QStringLiteral("ColumnGuid"))->SetAsString(kAverageColumnGuid);
    else
        cdsReportData->FieldByName(QStringLiteral("ColumnCode"))->SetAsInteger(kAverageColumnCode);
    cdsReportData->FieldByName(QStringLiteral("ColumnDesc1"))->SetAsString(kAverageData);
    cdsReportData->FieldByName(QStringLiteral("ColumnDesc2"))->SetAsString(kAverageData);
    cdsReportData->FieldByName(QStringLiteral("FarmCount"))->SetAsInteger(0);
    cdsReportData->FieldByName(QStringLiteral("EntCount"))->SetAsInteger(0);
    cdsReportData->Post();
}

// Takes its layout from cdsSource, so it has to be called once that set's field list is complete;
// after a new report definition the copy must be made again to match.
void TdmVmSummRepOutput::CreateAverageCDS(TClientDataSet* cdsSource)
{
    CopyFieldDefs(cdsSource, cdsAvgReportResults, true);
    cdsAvgReportResults->SetLogChanges(false);
}

// The counterpart of CreateAverageCDS for the results of single farms, under the same condition on
// the source.
void TdmVmSummRepOutput::CreateIndividualCDS(TClientDataSet* cdsSource)
{
    CopyFieldDefs(cdsSource, cdsIndReportResults, true);
    cdsIndReportResults->SetLogChanges(false);
}
