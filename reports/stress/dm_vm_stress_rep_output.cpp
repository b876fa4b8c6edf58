/*
 * Builds the structure of the stress report at run time, before anything is calculated.
 * DefineStressReportResultsDataSet drives it: it clears the old structure, collects field
 * definitions, opens each data dataset and appends the column records. Fields and their definition
 * rows are made together in AddReportField, so the three add... steps differ just in where their
 * lists come from: a fixed table, the opened report's rows, or the working fields of the report
 * type. Field definitions have to be complete before CreateDataSet, and InitializeDataSets must
 * have run first, because the other methods use the datasets it creates.
 */
#include "reports/stress/dm_vm_stress_rep_output.h"

#include <cmath>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/hdb_report_vars_helper_class.h"
#include "core/orsel_cds_util.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/stress/stress_codes.h"
#include "reports/stress/stress_texts.h"
#include "reports/stress/stress_working_fields.h"

namespace {

// Report rows whose figures a stress run cannot give (lists of the farm's
// own items, crops and livestock): they get no field.
constexpr int kItemListCodes[] = {StressCode::IncomeValuesList,   StressCode::ExpensesList,
                                  StressCode::IncomeQuantityList, StressCode::PersonalIncomeValuesList,
                                  StressCode::CropAllList,        StressCode::CropNameList,
                                  StressCode::CropYieldList,      StressCode::CropAcreList,
                                  StressCode::CropPriceList,      StressCode::LvstAllList,
                                  StressCode::LvstNameList,       StressCode::LvstHeadList,
                                  StressCode::LvstProductionList, StressCode::LvstPriceList};

// addReportRowFields gives these codes an empty field name, which sends them down the same warning
// path as a code that has no database field.
bool isItemListCode(int code)
{
    return std::find(std::begin(kItemListCodes), std::end(kItemListCodes), code) != std::end(kItemListCodes);
}

// The dataset must already be in Append or Edit state, and the value is kept only once the caller
// posts.
void setField(TDataSet* ds, const char* name, const QVariant& value)
{
    ds->FieldByName(QLatin1String(name))->SetValue(value);
}

// One fixed column of cdsReportData that does not come from the report's own rows.
struct ControlField
{
    const char* Name;
    TFieldType Type;
    // Length for string fields; the numeric and boolean entries carry 0.
    int Size;
    // Ends up in both InputListTitle and DisplayDescription of the definition row.
    const char* Description;
};
const ControlField kControlFields[] = {
    {"ColumnCode", ftInteger, 0, ""},  {"ColumnDesc1", ftString, 40, ""},
    {"ColumnDesc2", ftString, 40, ""}, {"FarmCount", ftInteger, 0, "Number of Farms"},
    {"EntCount", ftInteger, 0, ""},    {"HeadOrAcres", ftFloat, 0, ""},
    {"CwtDivisor", ftFloat, 0, ""},    {"CopDivisor", ftFloat, 0, ""},
    {"AltCount1", ftInteger, 0, ""},   {"AltCount2", ftInteger, 0, ""},
    {"AltCount3", ftInteger, 0, ""},   {"DetailExists", ftBoolean, 0, ""},
};

} // namespace

// Fills in the field definitions only; the caller still has to call CreateDataSet. The old
// definitions are cleared first, so a second call does not add the names twice.
void DefineStressDefinitionFields(TClientDataSet* DefCds, int DBFieldNameSize)
{
    TFieldDefs& defs = DefCds->FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("HDBReportVars_GUID"), ftString, 40);
    for (const char* name :
         {"DisplayOrder", "ReportType", "HistoricCode", "BSAccountCode", "AssetValueMethod", "LvstProductCode"})
        defs.Add(QLatin1String(name), ftInteger);
    // The one size that differs between the two users: 255 for cdsReportDef, 50 for cdsFarmerDef,
    // whose field names are just code numbers.
    defs.Add(QStringLiteral("DBFieldName"), ftString, DBFieldNameSize);
    defs.Add(QStringLiteral("InputListTitle"), ftString, 80);
    defs.Add(QStringLiteral("DisplayDescription"), ftString, 80);
    defs.Add(QStringLiteral("DatasetCode"), ftInteger);
    defs.Add(QStringLiteral("VarName"), ftString, 40);
    defs.Add(QStringLiteral("DecimalPlaces"), ftInteger);
    defs.Add(QStringLiteral("IsPercent"), ftBoolean);
    defs.Add(QStringLiteral("DataType"), ftInteger);
    defs.Add(QStringLiteral("SummaryType"), ftInteger);
    defs.Add(QStringLiteral("FormulaVars"), ftMemo);
    defs.Add(QStringLiteral("FormulaText"), ftMemo);
    for (const char* name : {"ShowZero", "UseInVelmorGrid", "SortAscending", "DefaultItem", "DivideMe"})
        defs.Add(QLatin1String(name), ftBoolean);
    defs.Add(QStringLiteral("DivisorCode"), ftInteger);
    defs.Add(QStringLiteral("UseInHdbGraphs"), ftBoolean);
    defs.Add(QStringLiteral("HdbGraphAxisLabel"), ftInteger);
    for (const char* name : {"ColTitle1", "ColTitle2", "ColTitle3"})
        defs.Add(QLatin1String(name), ftString, 10);
    defs.Add(QStringLiteral("IsDollars"), ftBoolean);
    defs.Add(QStringLiteral("FontStyle"), ftInteger);
    defs.Add(QStringLiteral("InternalUse"), ftBoolean);
    defs.Add(QStringLiteral("Calculated"), ftBoolean);
}

// Creates the six datasets, but opens just the three with a fixed structure. The two data datasets
// and the average record get their fields later, since those depend on the report being run.
void TdmVmStressRepOutput::InitializeDataSets()
{
    // Clear visits them in this order; only the average record is cleared.
    cdsReportDef = CreateClientDataSet(QStringLiteral("cdsReportDef"));
    cdsReportData = CreateClientDataSet(QStringLiteral("cdsReportData"));
    cdsFarmerDef = CreateClientDataSet(QStringLiteral("cdsFarmerDef"));
    cdsFarmerData = CreateClientDataSet(QStringLiteral("cdsFarmerData"));
    cdsAvgReportResults = CreateClientDataSet(QStringLiteral("cdsAvgReportResults"));
    cdsReportTables = CreateClientDataSet(QStringLiteral("cdsReportTables"));

    DefineStressDefinitionFields(cdsReportDef, 255);
    cdsReportDef->CreateDataSet();
    DefineStressDefinitionFields(cdsFarmerDef, 50);
    cdsFarmerDef->CreateDataSet();
    TFieldDefs& tables = cdsReportTables->FieldDefs();
    tables.Add(QStringLiteral("HDB_Guid"), ftString, 40);
    tables.Add(QStringLiteral("DatasetCode"), ftInteger);
    tables.Add(QStringLiteral("DbTableName"), ftString, 40);
    tables.Add(QStringLiteral("DbTableView"), ftString, 40);
    tables.Add(QStringLiteral("DbTableSql"), ftMemo);
    cdsReportTables->CreateDataSet();
    // The change log can be switched off here for these three because they are open now; the data
    // datasets get the same setting right after their own CreateDataSet.
    for (TClientDataSet* ds : {cdsReportDef, cdsFarmerDef, cdsReportTables})
        ds->SetLogChanges(false);
}

// Compares the pointer itself, so it holds only after InitializeDataSets. The definitions, the
// data and the table list are emptied by ClearReportDefinition instead.
bool TdmVmStressRepOutput::CanClearDataSet(TClientDataSet* DataSet)
{
    return DataSet == cdsAvgReportResults;
}

// The two kinds of dataset are reset differently: the data datasets lose their whole field list,
// because the next report may have other rows, while the definition datasets keep their structure
// and lose just their records.
void TdmVmStressRepOutput::ClearReportDefinition()
{
    for (TClientDataSet* ds : {cdsReportData, cdsFarmerData}) {
        if (ds->Active())
            ds->Close();
        // An index left from the last run could name a field that the next structure does not
        // have.
        ds->SetIndexFieldNames(QString());
        ds->FieldDefs().Clear();
    }
    DeleteAllRecords(cdsReportDef);
    DeleteAllRecords(cdsFarmerDef);
    DeleteAllRecords(cdsReportTables);
}

// Makes a definition row from the arguments alone, for codes the catalogue does not supply.
// Whatever has no argument here, such as DecimalPlaces or DivisorCode, stays at its neutral value.
void TdmVmStressRepOutput::appendDefinitionRow(TClientDataSet* DefCds, int HistoricCode, const QString& FieldName,
                                               const QString& Description, int DataType, int SummaryType, int FontStyle,
                                               bool InternalUse)
{
    DefCds->Append();
    // Every field gets a value first, so readers of the row find 0, false or an empty text rather
    // than null.
    for (int i = 0; i < DefCds->FieldCount(); ++i) {
        TField* field = DefCds->Fields()[i];
        switch (field->DataType()) {
        case ftInteger:
            field->SetAsInteger(0);
            break;
        case ftBoolean:
            field->SetAsBoolean(false);
            break;
        // Takes the string and memo fields, the only other types in the definition structure.
        default:
            field->SetAsString(QString());
        }
    }
    setField(DefCds, "HistoricCode", HistoricCode);
    setField(DefCds, "DBFieldName", FieldName);
    setField(DefCds, "InputListTitle", Description);
    setField(DefCds, "DisplayDescription", Description);
    setField(DefCds, "DataType", DataType);
    setField(DefCds, "SummaryType", SummaryType);
    setField(DefCds, "FontStyle", FontStyle);
    setField(DefCds, "InternalUse", InternalUse);
    DefCds->Post();
}

// Keeps one row per table name, ignoring case. If several fields share a table, the DatasetCode of
// the first one stands. The scan moves the cursor of cdsReportTables.
void TdmVmStressRepOutput::registerTable(const QString& TableName, int DatasetCode)
{
    for (cdsReportTables->First(); !cdsReportTables->Eof(); cdsReportTables->Next()) {
        if (cdsReportTables->FieldByName(QStringLiteral("DbTableName"))
                ->AsString()
                .compare(TableName, Qt::CaseInsensitive) == 0)
            return;
    }
    cdsReportTables->Append();
    setField(cdsReportTables, "DatasetCode", DatasetCode);
    setField(cdsReportTables, "DbTableName", TableName);
    cdsReportTables->Post();
}

// Works in two branches. A new name gets a field, a definition row and, if asked, an entry in the
// table list. A name already in use first refreshes the stored description and style, then either
// answers the same name or adds a numbered field. Only FieldDefs are extended, so call it before
// DataCds is created.
QString TdmVmStressRepOutput::AddReportField(TClientDataSet* DataCds, TClientDataSet* DefCds, int HistoricCode,
                                             int FontStyle, int SummaryType, const QString& FieldName,
                                             const QString& TableName, int DatasetCode, int DataType,
                                             const QString& Description, bool InternalUse, bool NumberDuplicates,
                                             bool RegisterTable, TFieldType FieldType, int FieldSize)
{
    TClientDataSet* catalogue = VmDbConn()->MasterFileTables()->cdsHdbReportVars;
    // A row of the code: a copy of the catalogue row where there is one.
    const auto addRow = [&](const QString& name, bool newRowWhenMissing) {
        // Code 0 and codes above kFirstDerivedCode are never looked up. The lookup comes last in
        // the condition because it also positions the catalogue on the row that is copied below.
        const bool fromCatalogue =
            HistoricCode > 0 && HistoricCode <= kFirstDerivedCode && LocateReportVariable(catalogue, HistoricCode);
        if (!fromCatalogue) {
            if (newRowWhenMissing)
                appendDefinitionRow(DefCds, HistoricCode, name, Description, DataType, SummaryType, FontStyle,
                                    InternalUse);
            return;
        }
        // Settings that are not overwritten below, such as DecimalPlaces, ShowZero and IsPercent,
        // come from the catalogue. The DataType argument is not applied to a copied row either.
        CopyCurrentRecord(catalogue, DefCds, QString(), 0);
        DefCds->Edit();
        setField(DefCds, "DBFieldName", name);
        setField(DefCds, "InputListTitle", Description);
        setField(DefCds, "DisplayDescription", Description);
        setField(DefCds, "FontStyle", FontStyle);
        setField(DefCds, "InternalUse", InternalUse);
        setField(DefCds, "Calculated", false);
        setField(DefCds, "SummaryType", SummaryType);
        DefCds->Post();
    };

    // The field list of DataCds decides whether a name is new, not the definition rows.
    if (DataCds->FieldDefs().IndexOf(FieldName) < 0) {
        DataCds->FieldDefs().Add(FieldName, FieldType, FieldSize, false);
        addRow(FieldName, true);
        // Working fields ask for registration; control fields and report rows do not, so they add
        // nothing to cdsReportTables.
        if (!TableName.isEmpty() && RegisterTable)
            registerTable(TableName, DatasetCode);
        return FieldName;
    }

    if (DefCds->Locate(QStringLiteral("HistoricCode"), HistoricCode)) {
        const QString current = DefCds->FieldByName(QStringLiteral("DisplayDescription"))->AsString();
        const int currentStyle = DefCds->FieldByName(QStringLiteral("FontStyle"))->AsInteger();
        // An empty description or a zero style counts as not given and leaves the stored value
        // alone. The title row keeps its description in any case.
        const bool newDescription = current != Description && HistoricCode != kTitleCode && !Description.isEmpty();
        const bool newStyle = currentStyle != FontStyle && FontStyle != 0;
        if (newDescription || newStyle) {
            DefCds->Edit();
            if (newDescription)
                setField(DefCds, "DisplayDescription", Description);
            if (newStyle)
                setField(DefCds, "FontStyle", FontStyle);
            DefCds->Post();
        }
    }
    if (!NumberDuplicates)
        return FieldName;
    // Finds the first free number from 1 up: with "Blank" and "Blank1" taken, "Blank1" is found at
    // n = 1, "Blank2" is free, and the new field is "Blank2".
    int n = 1;
    while (DataCds->FieldDefs().IndexOf(FieldName + QString::number(n)) >= 0)
        ++n;
    const QString name = FieldName + QString::number(n);
    DataCds->FieldDefs().Add(name, FieldType, FieldSize, false);
    // A repeat with code 0 gets a fresh definition row. For any other code the row comes from the
    // catalogue or is not added.
    addRow(name, HistoricCode == 0);
    return name;
}

// These come first, so they lead both the field list and the definition rows. Code 0 keeps them
// away from the catalogue, and InternalUse marks them as not being report rows; the title line is
// not marked so.
void TdmVmStressRepOutput::addControlFields()
{
    for (const ControlField& c : kControlFields)
        AddReportField(cdsReportData, cdsReportDef, 0, 0, -1, QLatin1String(c.Name), QString(), 0, kDataFigure,
                       QLatin1String(c.Description), true, false, false, c.Type, c.Size);
    // The title line: the catalogue's row of code 80 when there is one, with no description.
    AddReportField(cdsReportData, cdsReportDef, kTitleCode, kFontBold, -1, QStringLiteral("Title"), QString(), 0,
                   kDataTextLine, QString(), false, false, false, ftString, 20);
}

// Turns each row of the opened report into one field, in the order of the rows. If the report rows
// are not open, the structure is left with the control fields alone.
void TdmVmStressRepOutput::addReportRowFields()
{
    THDBReportVarsHelperClass& info = *VmDbConn()->MasterFileTables()->HDBReportVarsInfo;
    TClientDataSet* rows = VmDbConn()->MasterSetupTables()->HDBReports().cdsHDBReportRows;
    if (!rows->Active())
        return;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int code = rows->FieldByName(QStringLiteral("HistoricCode"))->AsInteger();
        const QString description = rows->FieldByName(QStringLiteral("DisplayDescription"))->AsString();
        const int fontStyle = rows->FieldByName(QStringLiteral("FontStyle"))->AsInteger();
        // Code 0 is a spacer or text line. All of them ask for the name "Blank", so the second
        // becomes "Blank1" and the third "Blank2".
        if (code == 0) {
            AddReportField(cdsReportData, cdsReportDef, 0, fontStyle, -1, QStringLiteral("Blank"), QString(), 0,
                           kDataTextLine, description, false, true, false, ftString, 20);
            continue;
        }
        const QString fieldName = isItemListCode(code) ? QString() : info.GetDBFieldName(code);
        const int dataType = info.GetDataType(code);
        // Both tests are needed: a name without a usable data type could not be given a field type
        // below.
        if (fieldName.isEmpty() || dataType < kDataFigure || dataType > kDataTextLine) {
            // A row without a field of its own cannot be shown; the run goes on without it.
            slWarnings << Format(kRowNotAvailable, {code, description});
            continue;
        }
        const int summaryType = info.GetSummaryType(code);
        // Figures become floats, which need no length; the other accepted types become texts of 80
        // characters.
        const bool figure = dataType == kDataFigure;
        AddReportField(cdsReportData, cdsReportDef, code, fontStyle, summaryType, fieldName, info.GetDBTableName(code),
                       info.GetDBTableCode(code), dataType, description, false, true, false,
                       figure ? ftFloat : ftString, figure ? 0 : 80);
    }
}

// Joins the common fields with those of the report type. For a type that is neither agriculture
// nor commercial, the own list is empty and just the common fields are defined.
void TdmVmStressRepOutput::addWorkingFields(int ReportType)
{
    std::vector<StressWorkingField> fields = StressCommonFields();
    // The last arm is a temporary, so the whole expression yields one, and the reference keeps it
    // alive until the method ends.
    const auto& own = ReportType == kStressAgriculture ? StressFarmFields()
        : ReportType == kStressCommercial              ? StressBorrowerFields()
                                                       : std::vector<StressWorkingField>();
    // Taken before the insert, because it marks where the common fields end and the figures begin.
    const size_t common = fields.size();
    fields.insert(fields.end(), own.begin(), own.end());
    for (size_t i = 0; i < fields.size(); ++i) {
        const StressWorkingField& f = fields[i];
        // The common fields (the record key "0" among them) are texts.
        const int dataType = i < common ? kDataText : kDataFigure;
        // The code written as text is the field name; the detail window finds its score columns by
        // the same rule. An entry without a table passes an empty name and so registers none.
        AddReportField(cdsFarmerData, cdsFarmerDef, f.Code, 0, 0, QString::number(f.Code),
                       f.Table ? QLatin1String(f.Table) : QString(), f.DatasetCode, dataType,
                       QLatin1String(f.Description), false, true, true, f.Type, f.Size);
    }
}

// The order matters: the catalogue is filtered before any code is looked up, and each data dataset
// is created only when its last field has been added.
void TdmVmStressRepOutput::DefineStressReportResultsDataSet()
{
    ClearReportDefinition();
    const int reportType = VmDbConn()->CurrentRepType();
    TdmVmMstFileClient& lists = *VmDbConn()->MasterFileTables();
    if (reportType == kStressAgriculture)
        lists.FilterHdbVariableList(kCatalogueFarmReportType, false);
    else if (reportType == kStressCommercial)
        lists.FilterHdbVariableList(kCatalogueCommercialReportType, false);

    addControlFields();
    addReportRowFields();
    cdsReportData->CreateDataSet();
    cdsReportData->SetLogChanges(false);
    // Needs cdsReportData open, so it comes after CreateDataSet.
    AddReportRecordsForColumnData();

    addWorkingFields(reportType);
    cdsFarmerData->CreateDataSet();
    cdsFarmerData->SetLogChanges(false);
    // Done last, since the steps above still look codes up in the filtered lists.
    lists.HDBReportVarsInfo->SetReportTypeFilter(-1);
}

// Records are appended in the order the columns are shown: the average, the checked shocks in list
// order, then the combined column. The shock list is filtered to the current data source before it
// is read.
void TdmVmStressRepOutput::AddReportRecordsForColumnData()
{
    TdmVelmorDbClient& client = *VmDbConn()->VelmorFileTables();
    TClientDataSet* shocks = client.RunTimeOptions().RTcdsRepOptStressRepCol();
    client.RunTimeOptions().FilterRTcdsRepOptStressRepColCds(client.FCurrRepDataSource);
    int combined = 0;
    for (shocks->First(); !shocks->Eof(); shocks->Next())
        combined += shocks->FieldByName(QStringLiteral("Combine"))->AsBoolean() ? 1 : 0;

    // Both counts start at 0 rather than null; the figure fields are left unset at this stage.
    const auto append = [&](int code, const QString& desc1, const QString& desc2) {
        cdsReportData->Append();
        setField(cdsReportData, "DetailExists", true);
        setField(cdsReportData, "ColumnCode", code);
        setField(cdsReportData, "ColumnDesc1", desc1);
        setField(cdsReportData, "ColumnDesc2", desc2);
        setField(cdsReportData, "FarmCount", 0);
        setField(cdsReportData, "EntCount", 0);
        cdsReportData->Post();
    };
    const int year = client.RunTimeOptions().CurrSummRepOptions().iOneYearValue;
    append(kAverageColumnCode, QString::number(year), kHeadingAverage);
    for (shocks->First(); !shocks->Eof(); shocks->Next()) {
        if (!shocks->FieldByName(QStringLiteral("Checked"))->AsBoolean())
            continue;
        const int percent = shocks->FieldByName(QStringLiteral("PercentChange"))->AsInteger();
        // The sign goes into the wording: -10 gives "10" followed by kHeadingDecrease, 5 gives "5"
        // followed by kHeadingIncrease. A change of 0 is worded as an increase.
        const QString desc1 = percent < 0 ? QString::number(std::abs(percent)) + kHeadingDecrease
                                          : QString::number(percent) + kHeadingIncrease;
        QString desc2 = shocks->FieldByName(QStringLiteral("Description"))->AsString();
        if (shocks->FieldByName(QStringLiteral("Combine"))->AsBoolean())
            desc2 += kHeadingCombineMark;
        append(shocks->FieldByName(QStringLiteral("ColumnTypeCode"))->AsInteger(), desc1, desc2);
    }
    // Combining takes at least two marked shocks; with a single one the column would only repeat
    // that shock.
    if (combined > 1)
        append(kCombinedColumnCode, kHeadingCombined1, kHeadingCombined2);
}

// Copies the structure as it stands, so call it after the field list of Source has been rebuilt;
// for cdsFarmerData that is after DefineStressReportResultsDataSet.
void TdmVmStressRepOutput::CreateAverageCDS(TClientDataSet* Source)
{
    CopyFieldDefs(Source, cdsAvgReportResults, true);
    cdsAvgReportResults->SetLogChanges(false);
}
