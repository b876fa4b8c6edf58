// Writes a change log to the database by generated SQL for a provider
// (internal to the dataset layer; the rules are those of
// data_set_provider.h).  One resolver serves one ApplyUpdates call and keeps
// its prepared statements for that call only.
#pragma once

#include <QHash>
#include <memory>
#include <vector>

#include "platform/dataset/data_set_provider.h"

class SqlStatement;

class SqlResolver
{
public:
    SqlResolver(TSqlConnection& connection, TProviderOptions options, TUpdateMode mode,
                const TDataSetProvider::ReconcileHandler& onError);
    ~SqlResolver();

    TApplyResult apply(const TDelta& delta, int maxErrors);

private:
    struct Statement
    {
        QString sql;
        std::vector<QVariant> values;
    };

    enum class RowStatement { Ready, NothingToWrite, NoKey };

    void applyDelta(const TDelta& delta, bool cascaded);
    bool applyRecord(const TDelta& delta, const TDeltaRecord& record);
    // The INSERT, UPDATE or DELETE of one row.
    RowStatement rowStatement(const TDelta& delta, const TDeltaRecord& record, Statement& st) const;
    // What follows a master row into its detail tables: the deletion of its
    // details, or their new link values.
    std::vector<Statement> cascadeStatements(const TDelta& delta, const TDeltaRecord& record) const;
    // Runs a row's statements as one; raises ESqlError with the database
    // unchanged by the row, context naming the statement that failed.
    void writeRow(const TDeltaRecord& record, const Statement& main, const std::vector<Statement>& cascades,
                  QString& context);
    TRowOutcome appliedOutcome(const TDelta& delta, const TDeltaRecord& record);
    void markApplied(const TDelta& delta);
    bool findRow(const TDelta& delta, const RowValues& keyValues, bool byRowId, qint64 rowId, RowValues& out,
                 const RowValues& fallback);
    bool whereClause(const TDelta& delta, const RowValues& values, bool keyOnly, Statement& st) const;
    int run(const Statement& st);
    int run(const QString& sql);
    SqlStatement& prepared(const QString& sql);
    void refuse(const TDelta& delta, const TDeltaRecord& record, const QString& message, const QString& context,
                int code);

    TSqlConnection& m_connection;
    TProviderOptions m_options;
    TUpdateMode m_mode;
    const TDataSetProvider::ReconcileHandler& m_onError;
    int m_maxErrors = 0;
    bool m_stop = false;
    TApplyResult m_result;
    QHash<QString, std::shared_ptr<SqlStatement>> m_statements;
};
