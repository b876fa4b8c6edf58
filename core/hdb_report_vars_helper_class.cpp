/*
 * Answers questions about a report variable by moving the shared catalogue dataset to the row of a
 * historic code and then converting a column of that row. Integer, text and boolean getters go
 * through three small readers that supply the result for a code not found; GetSummaryType and
 * GetDBTableName do the lookup themselves because they do more than return one column.
 * SetReportTypeFilter decides which rows the searches can reach, so it has to run before the
 * getters it should affect.
 */
#include "core/hdb_report_vars_helper_class.h"

#include "core/misc_ld_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"

namespace {
const QString historicCodeField = QStringLiteral("HistoricCode");
}

bool LocateReportVariable(TClientDataSet* DataSet, int HistoricCode)
{
    // The order matters: the pointer is tested before it is used, and the field is read only from
    // an open dataset that has a row.
    if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return false;
    if (DataSet->FieldByName(historicCodeField)->AsInteger() == HistoricCode)
        return true;
    return DataSet->Locate(historicCodeField, HistoricCode);
}

bool THDBReportVarsHelperClass::findVariable(int HistoricCode) const
{
    return LocateReportVariable(FDataSet, HistoricCode);
}

// The caller picks the fallback because 0 can be a real value: GetDecimalPlaces passes -1, so a
// missing variable differs from one stored with 0 decimals.
int THDBReportVarsHelperClass::integerOf(int HistoricCode, const char* column, int notFound)
{
    if (!findVariable(HistoricCode))
        return notFound;
    return FDataSet->FieldByName(QLatin1String(column))->AsInteger();
}

QString THDBReportVarsHelperClass::textOf(int HistoricCode, const char* column)
{
    // The null string returned here also passes isEmpty(), so callers testing that way cannot tell
    // a missing variable from an empty column.
    if (!findVariable(HistoricCode))
        return QString();
    return FDataSet->FieldByName(QLatin1String(column))->AsString();
}

bool THDBReportVarsHelperClass::booleanOf(int HistoricCode, const char* column)
{
    if (!findVariable(HistoricCode))
        return false;
    return FDataSet->FieldByName(QLatin1String(column))->AsBoolean();
}

int THDBReportVarsHelperClass::GetAssetValueMethod(int HistoricCode)
{
    return integerOf(HistoricCode, "AssetValueMethod", 0);
}

int THDBReportVarsHelperClass::GetBSAccountCode(int HistoricCode)
{
    return integerOf(HistoricCode, "BSAccountCode", 0);
}

QString THDBReportVarsHelperClass::GetInputVarName(int HistoricCode)
{
    return textOf(HistoricCode, "VarName");
}

int THDBReportVarsHelperClass::GetDataType(int HistoricCode)
{
    return integerOf(HistoricCode, "DataType", 0);
}

int THDBReportVarsHelperClass::GetSummaryType(int HistoricCode)
{
    try {
        if (!findVariable(HistoricCode))
            return -1;
        // Read before the data type is tested, so a catalogue without this column gives the
        // warning for a variable of any data type.
        const int summaryType = FDataSet->FieldByName(QStringLiteral("SummaryType"))->AsInteger();
        if (FDataSet->FieldByName(QStringLiteral("DataType"))->AsInteger() != 0)
            return -1;
        return summaryType;
    } catch (const Exception&) {
        // A master-lists file older than the column; the report goes on.
        if (FMessages)
            FMessages->error(QStringLiteral("ERROR: LdLists.MST appears to be out of date."));
        return -1;
    }
}

QString THDBReportVarsHelperClass::GetFormulaVars(int HistoricCode)
{
    return textOf(HistoricCode, "FormulaVars");
}

QString THDBReportVarsHelperClass::GetDBFieldName(int HistoricCode)
{
    return textOf(HistoricCode, "DBFieldName");
}

QString THDBReportVarsHelperClass::GetDBTableName(int HistoricCode)
{
    if (!findVariable(HistoricCode))
        return QString();
    // The section number becomes a table name here: 30 gives "Cp_Genin", and a number without a
    // table gives an empty string.
    return LdTableNameBySection(FDataSet->FieldByName(QStringLiteral("DatasetCode"))->AsInteger());
}

int THDBReportVarsHelperClass::GetDBTableCode(int HistoricCode)
{
    return integerOf(HistoricCode, "DatasetCode", 0);
}

int THDBReportVarsHelperClass::GetDecimalPlaces(int HistoricCode)
{
    return integerOf(HistoricCode, "DecimalPlaces", -1);
}

bool THDBReportVarsHelperClass::GetIsDollars(int HistoricCode)
{
    return booleanOf(HistoricCode, "IsDollars");
}

bool THDBReportVarsHelperClass::GetIsPercent(int HistoricCode)
{
    return booleanOf(HistoricCode, "IsPercent");
}

bool THDBReportVarsHelperClass::GetShowZero(int HistoricCode)
{
    return booleanOf(HistoricCode, "ShowZero");
}

int THDBReportVarsHelperClass::GetLvstProductCode(int HistoricCode)
{
    return integerOf(HistoricCode, "LvstProductCode", 0);
}

void THDBReportVarsHelperClass::SetReportTypeFilter(int ReportType)
{
    if (!FDataSet)
        return;
    // Filtering stays off while the text changes and comes back on only for a real report type; 2
    // gives the text "ReportType = 2".
    FDataSet->SetFiltered(false);
    if (ReportType == -1) {
        FDataSet->SetFilter(QString());
        return;
    }
    FDataSet->SetFilter(Format(QStringLiteral("%s = %d"), {QStringLiteral("ReportType"), ReportType}));
    FDataSet->SetFiltered(true);
}
