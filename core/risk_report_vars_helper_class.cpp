/*
 * Finds a variable's row in the attached dataset and reads a single column of it. The getters go
 * through findVariable, most by way of integerOf or textOf, and fall back to a fixed value when no
 * row is found. SetDataSet has to come first, and a lookup by code can leave the shared cursor on
 * another row.
 */
#include "core/risk_report_vars_helper_class.h"

#include "core/hdb_report_vars_helper_class.h"
#include "platform/dataset/client_data_set.h"

// The const covers only the pointer: a search still moves the dataset's cursor. For -1, a closed
// or empty dataset counts as not found.
bool TRiskReportVarsHelperClass::findVariable(int HistoricCode) const
{
    if (HistoricCode == -1)
        return FDataSet->Active() && !FDataSet->IsEmpty();
    return LocateReportVariable(FDataSet, HistoricCode);
}

int TRiskReportVarsHelperClass::integerOf(int HistoricCode, const char* column, int notFound)
{
    if (!findVariable(HistoricCode))
        return notFound;
    return FDataSet->FieldByName(QLatin1String(column))->AsInteger();
}

QString TRiskReportVarsHelperClass::textOf(int HistoricCode, const char* column)
{
    if (!findVariable(HistoricCode))
        return QString();
    return FDataSet->FieldByName(QLatin1String(column))->AsString();
}

QString TRiskReportVarsHelperClass::GetAbbreviation(int HistoricCode)
{
    return textOf(HistoricCode, "Abbreviation");
}

int TRiskReportVarsHelperClass::GetAssetValueMethod(int HistoricCode)
{
    return integerOf(HistoricCode, "AssetValueMethod", 0);
}

int TRiskReportVarsHelperClass::GetAvgType(int HistoricCode)
{
    return integerOf(HistoricCode, "AvgType", 0);
}

int TRiskReportVarsHelperClass::GetBSAccountCode(int HistoricCode)
{
    return integerOf(HistoricCode, "BSAccountCode", 0);
}

// Falls back to -1, because 0 is a usable number of decimal places; the other numeric getters fall
// back to 0.
int TRiskReportVarsHelperClass::GetDecimalPlaces(int HistoricCode)
{
    return integerOf(HistoricCode, "DecimalPlaces", -1);
}

QString TRiskReportVarsHelperClass::GetDescription(int HistoricCode)
{
    return textOf(HistoricCode, "DisplayDescription");
}

int TRiskReportVarsHelperClass::GetFileType(int HistoricCode)
{
    return integerOf(HistoricCode, "FileType", 0);
}

QString TRiskReportVarsHelperClass::GetInputListTitle(int HistoricCode)
{
    return textOf(HistoricCode, "InputListTitle");
}

QString TRiskReportVarsHelperClass::GetInputVarName(int HistoricCode)
{
    return textOf(HistoricCode, "VarName");
}

bool TRiskReportVarsHelperClass::GetIsIncreasing(int HistoricCode)
{
    if (!findVariable(HistoricCode))
        return false;
    return FDataSet->FieldByName(QStringLiteral("IsIncreasing"))->AsBoolean();
}

int TRiskReportVarsHelperClass::GetRatioSource(int HistoricCode)
{
    return integerOf(HistoricCode, "RatioSource", 0);
}

// Each getter repeats the lookup, but once the first has moved the cursor the others match on the
// current row. An unknown code yields 0, 0, an empty name and 0.
void TRiskReportVarsHelperClass::GetRRVarInfo(int HistoricCode, int& bsAC, int& AVM, QString& FName, int& AvgType)
{
    bsAC = GetBSAccountCode(HistoricCode);
    AVM = GetAssetValueMethod(HistoricCode);
    FName = GetInputVarName(HistoricCode);
    AvgType = GetAvgType(HistoricCode);
}

bool TRiskReportVarsHelperClass::FindRecordByAbbreviation(const QString& Abbr)
{
    const QString field = QStringLiteral("Abbreviation");
    // IsEmpty is tested before the field is read. A match here keeps the cursor in place even when
    // an earlier row has the same abbreviation.
    if (!FDataSet->IsEmpty() && FDataSet->FieldByName(field)->AsString().compare(Abbr, Qt::CaseInsensitive) == 0)
        return true;
    return FDataSet->Locate(field, Abbr, loCaseInsensitive);
}
