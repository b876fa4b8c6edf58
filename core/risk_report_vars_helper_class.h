// Typed answers about one risk-rating variable, named by its historic code,
// from one of the master lists' risk-rating variable lists (risk rating,
// loan documents, scorecard).  The shared master-lists client owns one per
// list.  A code of -1 answers from the dataset's current row without a
// search; otherwise the variable is searched among the visible rows (the
// current row first) and the cursor moves to it.
#pragma once

#include <QString>

class TClientDataSet;

class TRiskReportVarsHelperClass
{
public:
    TClientDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TClientDataSet* Value) { FDataSet = Value; }

    QString GetAbbreviation(int HistoricCode);
    int GetAssetValueMethod(int HistoricCode);
    int GetAvgType(int HistoricCode);
    int GetBSAccountCode(int HistoricCode);
    int GetDecimalPlaces(int HistoricCode);
    QString GetDescription(int HistoricCode);
    int GetFileType(int HistoricCode);
    QString GetInputListTitle(int HistoricCode);
    QString GetInputVarName(int HistoricCode);
    bool GetIsIncreasing(int HistoricCode);
    int GetRatioSource(int HistoricCode);
    void GetRRVarInfo(int HistoricCode, int& bsAC, int& AVM, QString& FName, int& AvgType);
    // True when the current row has the abbreviation (letter case ignored),
    // else the result of a search for it, which moves the cursor.
    bool FindRecordByAbbreviation(const QString& Abbr);

private:
    bool findVariable(int HistoricCode) const;
    int integerOf(int HistoricCode, const char* column, int notFound);
    QString textOf(int HistoricCode, const char* column);

    TClientDataSet* FDataSet = nullptr;
};
