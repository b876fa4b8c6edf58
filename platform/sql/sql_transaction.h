// A transaction that is rolled back unless committed: begun as a plain
// transaction, or as a savepoint inside one that is already open, so code
// that applies changes "in one transaction" also works inside a caller's
// larger transaction (an import, a script run).
//
//     SqlTransaction tx(connection);
//     ... statements ...
//     tx.Commit();          // leaving the scope without this rolls back
#pragma once

#include <QString>

class TSqlConnection;

class SqlTransaction
{
public:
    explicit SqlTransaction(TSqlConnection& connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void Commit();
    void Rollback();
    bool IsSavepoint() const { return !m_savepoint.isEmpty(); }

private:
    TSqlConnection& m_connection;
    QString m_savepoint;
    bool m_open = true;
};
