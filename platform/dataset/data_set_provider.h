// A provider: serves the rows of a query to client datasets and writes
// their change logs back by generated SQL.
//
//     TDataSetProvider dspCrop("dspCrop", &sdsCrop);
//     dspCrop.SetOptions(poCascadeDeletes | poCascadeUpdates | poAllowCommandText);
//     dspCrop.SetUpdateMode(upWhereKeyOnly);
//     localConnection.AddProvider(&dspCrop);
//
// Rows are served with the query's detail queries nested in each row.
// Client command text replaces the query's text only with
// poAllowCommandText.  Changes are written to the update table in one
// transaction (a savepoint inside a caller's transaction): an update or
// delete finds its row by the key fields (upWhereKeyOnly) or by every
// field's old value (upWhereAll; memo and BLOB fields excepted); every value
// is bound as a parameter.  A statement that finds no row, or several rows
// without poAllowMultiRecordUpdates, refuses the row.  Deleting a master row
// deletes its detail rows (all of them by the link fields with
// poCascadeDeletes, otherwise those the client read); with poCascadeUpdates
// a changed master link value is carried to the detail rows.
#pragma once

#include <functional>

#include "platform/dataset/database_error.h"
#include "platform/dataset/delta.h"
#include "platform/dataset/param.h"

class TSqlQuery;
class TSqlConnection;

// What became of one row of an applied change log.
struct TRowOutcome
{
    quint64 RowId = 0;
    bool Applied = false;
    TReconcileAction Action = raSkip; // for a refused row
    bool CurrentFound = false;        // the database row was found after the refusal
    RowValues Current;                // its values (all fields)
    RowValues Values;                 // applied: values read back; raCorrect: corrected values
    std::vector<bool> ValuesAssigned; // raCorrect: fields with a value in Values
    bool Refreshed = false;           // applied: Values holds the row as stored
};

struct TApplyResult
{
    bool Committed = false;
    int ErrorCount = 0;
    std::vector<TRowOutcome> Outcomes;
};

class TDataSetProvider
{
public:
    using ReconcileHandler =
        std::function<TReconcileAction(const TDelta& delta, const EReconcileError& error, TReconcileRecord& record)>;

    TDataSetProvider(const QString& name, TSqlQuery* dataSet);

    const QString& Name() const { return m_name; }
    TSqlQuery* DataSet() const { return m_dataSet; }
    TProviderOptions Options() const { return m_options; }
    void SetOptions(TProviderOptions options) { m_options = options; }
    TUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(TUpdateMode mode) { m_updateMode = mode; }

    // Client requests.  Each raises EDatabaseError with the database's
    // message on failure.
    std::shared_ptr<DataStore> GetRecords(const TParams& params, const QString& commandText);
    TParams GetParams(const QString& commandText) const;
    int Execute(const QString& commandText, const TParams& params);
    TApplyResult ApplyUpdates(const TDelta& delta, int maxErrors, const ReconcileHandler& onError);

private:
    QString effectiveSql(const QString& commandText) const;
    TSqlConnection& connection() const;

    QString m_name;
    TSqlQuery* m_dataSet;
    TProviderOptions m_options;
    TUpdateMode m_updateMode = upWhereAll;
};
