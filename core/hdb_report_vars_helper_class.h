// Typed answers about one stored-data report variable, named by its historic
// code, from the master lists' report-variable catalogue: the database field
// and table that hold it, its data and summary types, formula variables,
// decimals and display flags.  The master-lists client owns one over its
// catalogue dataset; report code asks it while building queries.
//
//     THDBReportVarsHelperClass info;
//     info.SetDataSet(cdsHdbReportVars);
//     info.SetReportTypeFilter(2);
//     QString column = info.GetDBFieldName(107);
//
// A variable is searched among the rows the dataset's filter lets through;
// when the current row already has the code it answers from that row, so a
// code listed under several report types answers from the row the caller is
// on.  Every search moves the dataset's cursor.
#pragma once

#include <QString>

class MessageSink;
class TClientDataSet;

class THDBReportVarsHelperClass
{
public:
    TClientDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TClientDataSet* Value) { FDataSet = Value; }
    // Where the out-of-date warning of GetSummaryType goes; none: not shown.
    void SetMessageSink(MessageSink* Value) { FMessages = Value; }

    int GetAssetValueMethod(int HistoricCode);
    int GetBSAccountCode(int HistoricCode);
    QString GetInputVarName(int HistoricCode);
    int GetDataType(int HistoricCode);
    // SummaryType of a variable of data type 0; -1 for other data types, for
    // a code not found, and (after a warning) for a catalogue without the
    // column.
    int GetSummaryType(int HistoricCode);
    QString GetFormulaVars(int HistoricCode);
    QString GetDBFieldName(int HistoricCode);
    QString GetDBTableName(int HistoricCode);
    int GetDBTableCode(int HistoricCode);
    int GetDecimalPlaces(int HistoricCode);
    bool GetIsDollars(int HistoricCode);
    bool GetIsPercent(int HistoricCode);
    bool GetShowZero(int HistoricCode);
    int GetLvstProductCode(int HistoricCode);

    // -1 shows every row again; any other number only that report type.
    void SetReportTypeFilter(int ReportType);

private:
    bool findVariable(int HistoricCode) const;
    int integerOf(int HistoricCode, const char* column, int notFound);
    QString textOf(int HistoricCode, const char* column);
    bool booleanOf(int HistoricCode, const char* column);

    TClientDataSet* FDataSet = nullptr;
    MessageSink* FMessages = nullptr;
};

// Positions a catalogue dataset on a variable: the current row when it has
// the code, else the first visible row with it.  False when there is none
// (or no open dataset).
bool LocateReportVariable(TClientDataSet* DataSet, int HistoricCode);
