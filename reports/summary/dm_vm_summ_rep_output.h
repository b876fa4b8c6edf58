// TdmVmSummRepOutput, the output data module of the summary reports.  It
// turns a report definition of the setup database (its rows name report
// variables by historic code) into the tables a summary run fills and
// prints:
//   cdsReportDef     one definition row per data field: the variable's
//                    catalogue row with the report's own label and style;
//   cdsReportData    one row per report column, one field per data field;
//   cdsReportTables  the ranking-database tables the fields come from;
//   cdsAvgReportResults  the all-farm row (same fields as cdsReportData);
//   cdsFinalReportHeadings / cdsFinalReportResults  the print table.
//
//     auto output = TdmVmCustomOutputClient::New<TdmVmSummRepOutput>(&database);
//     setup.HDBReports() ... positioned on the definition ...
//     output->DefineHDBReportResultsDataSet(2);
//     output->CreateAverageCDS(output->cdsReportData);
//
// The definition's rows are read from the setup client's report rows
// (TdmVMHDBReportsSetupClient::cdsHDBReportRows) as the report module left
// them; the column rows come from the ranking client's criteria list of the
// summary options' column kind.  What cannot be built is noted in
// slWarnings, never shown in a box.
#pragma once

#include <QHash>
#include <QString>

#include "platform/dataset/field_type.h"
#include "reporting/framework/dm_vm_custom_output_client.h"

class TClientDataSet;
class TDataSet;
class TdmVelmorDbClient;

class TdmVmSummRepOutput : public TdmVmCustomOutputClient
{
public:
    explicit TdmVmSummRepOutput(TVmLocalDatabaseFile* myVmDbConn);

    void InitializeDataSets() override;
    // True exactly for cdsAvgReportResults and cdsIndReportResults.
    bool CanClearDataSet(TClientDataSet* DataSet) override;

    // Builds cdsReportDef, cdsReportData (fields and column rows) and the
    // table list for report type 2 or 10 from the current definition rows.
    void DefineHDBReportResultsDataSet(int CurrentRepType);
    // Adds the internal working fields of a formula's variables ("107,20340,"),
    // and those of their own formulas.
    void LoadVarsForCalculation(int iLevel, QString sCurrFormulaVars);
    // Appends a column row per flagged row of theCds (every row after a
    // flagged "All" first row with bHasAllOpt).
    void AddReportRecordsForColumnData(TClientDataSet* theCds, bool bHasAllOpt, const QString& sCodeFieldName,
                                       const QString& sAltToChecked);
    void CreateAverageCDS(TClientDataSet* cdsSource);
    void CreateIndividualCDS(TClientDataSet* cdsSource);
    // Adds one data field with its definition row (see the .cpp) and
    // answers the field name used.
    QString AddReportField(int HistoricCode, int FontStyle, int SummaryType, const QString& FieldName,
                           const QString& TableName, int DatasetCode, const QString& Description, bool bSkipCatalogue,
                           bool bInternalUse, bool bAllowDuplicate, TFieldType DataType, int Size);
    void ClearReportDefinition();
    // The next code of a formula variable list, removed from it; 0 when the
    // list holds no comma.
    static int NextFormulaVarCode(QString& sFormulaVars);

    // The data field of a list table row (income: section 10 with its sale
    // type, expenses: 11 with the expense type, nonfarm: 12); empty for a
    // sale type that adds nothing.  User-added codes above a list's limit
    // all name the field of the first of them that the definition listed.
    QString ListFieldName(int Section, int HistoricCode, int ItemType) const;

    // The column kind the definition was built for, and its key field
    // ("ColumnGuid" for branches, else "ColumnCode").
    int ColumnCodeUsed() const { return FiColumnCodeUsed; }
    QString ColumnKeyField() const;

    TClientDataSet* cdsReportDef = nullptr;
    TClientDataSet* cdsReportTables = nullptr;
    TClientDataSet* cdsReportData = nullptr;
    TClientDataSet* cdsAvgReportResults = nullptr;
    TClientDataSet* cdsIndReportResults = nullptr;
    TClientDataSet* cdsFinalReportHeadings = nullptr;
    TClientDataSet* cdsFinalReportResults = nullptr;

    // Printed value columns, the average column included.
    int iFinalReportColCount = 0;
    // Whether this run prints the average column: the options' choice, or
    // on when no other column qualified (the saved options stay as they are).
    bool bPrintAverageCol = false;
    int iCurrReportType = 0;

private:
    TdmVelmorDbClient& Client() const;
    void defineReportDefFields();
    void addColumnFields();
    void addDefinitionRow(int HistoricCode, const QString& Description, int FontStyle);
    void appendDefinitionRow(int HistoricCode, const QString& FieldName, const QString& Description, int FontStyle,
                             bool InternalUse, int SummaryType, bool FromCatalogue);
    void addTableRow(const QString& TableName, int DatasetCode);
    void markAsTitleRow(const QString& FieldName);
    void addPageBreakRow(const QString& Description);
    void buildIncomeList(int HistoricCode, const QString& Description, int FontStyle, int SummaryType);
    void buildExpenseList(int HistoricCode, const QString& Description, int FontStyle, int SummaryType);
    void addIncomeSaleType(int SaleType, int FontStyle, int SummaryType);
    // cdsGeneric open on the codes of one income or expense type.
    TDataSet* openCodeList(const QString& Table, const QString& TypeColumn, int Type, bool WithOrganic);
    void addColumnRows();

    int FiColumnCodeUsed = 0;
    // The field of the user-added codes of a list ("10/1", "11/2" ...).
    QHash<QString, QString> FUserCodeFields;
};
