#include "platform/sql/sql_transaction.h"

#include <QAtomicInteger>

#include "platform/sql/sql_connection.h"

SqlTransaction::SqlTransaction(TSqlConnection& connection) : m_connection(connection)
{
    if (connection.InTransaction()) {
        static QAtomicInteger<quint64> counter;
        m_savepoint = QStringLiteral("vm_sp_%1").arg(++counter);
        connection.ExecSQL(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        connection.BeginTrans();
    }
}

SqlTransaction::~SqlTransaction()
{
    if (m_open) {
        try {
            Rollback();
        } catch (...) {
            // A destructor must not throw; the engine ends the transaction
            // itself when the connection closes.
        }
    }
}

void SqlTransaction::Commit()
{
    if (!m_open)
        return;
    if (m_savepoint.isEmpty())
        m_connection.CommitTrans();
    else
        m_connection.ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    m_open = false;
}

void SqlTransaction::Rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_savepoint.isEmpty()) {
        if (m_connection.InTransaction())
            m_connection.RollbackTrans();
    } else if (m_connection.InTransaction()) {
        // A savepoint has nothing left to undo once the engine has rolled
        // the whole transaction back by itself.
        m_connection.ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        m_connection.ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
}
