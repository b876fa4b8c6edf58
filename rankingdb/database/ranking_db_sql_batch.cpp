/*
 * Runs a batch statement by statement and stops at the first failure; earlier statements are not
 * undone here, so all-or-nothing needs a transaction held by the caller.
 */
#include "data/sql_statements.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_error.h"
#include "rankingdb/database/ranking_db_sql.h"

void RunSqlBatch(TSqlConnection& connection, const QString& batch)
{
    for (const SqlBatchStatement& statement : splitSqlStatements(batch)) {
        try {
            connection.ExecSQL(statement.text);
        } catch (const ESqlError& e) {
            throw Exception(QStringLiteral("line %1: %2").arg(statement.line).arg(e.Message()));
        }
    }
}
