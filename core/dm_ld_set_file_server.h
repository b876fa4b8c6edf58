// The server data module of the setup database "LdSetup.MST": the queries
// and providers of the setup lists that the setup client and the report
// definitions client bind to, and the setup database's in-use lock, a row
// state in the file that coordinates every program using the same file.
//
// The file is opened writable, but the connection accepts only the changes
// the program makes: the two lock columns of LdGeneral and the stored report
// definitions (HDBReportMain, HDBReportRows).  Anything else is refused by
// the database engine.
#pragma once

#include "core/reference_database_server.h"

// The calls of the setup module that its clients reach through the server.
class IdmLdSetFileServer : public virtual IdmLdCustomServer
{
public:
    // 0 when the lock was taken, 1 when this description and machine already
    // held it, 2 when someone else holds it, -1 on a database error.
    virtual int LockSetupDB(const QString& InUseByDesc, int InUseByMachineID) = 0;
    // Releases the lock this module took; a lock held by anyone else stays.
    virtual void UnlockSetupDB() = 0;
    // True while anyone holds the lock, and when the lock cannot be read.
    virtual bool SetupDBIsLocked() = 0;
};

class TdmLdSetFileServer : public ReferenceDatabaseServer, public virtual IdmLdSetFileServer
{
public:
    TdmLdSetFileServer();

    TLocalConnection* GetLocalRemoteServer() override { return ReferenceDatabaseServer::GetLocalRemoteServer(); }

    int LockSetupDB(const QString& InUseByDesc, int InUseByMachineID) override;
    void UnlockSetupDB() override;
    bool SetupDBIsLocked() override;

protected:
    void AfterConnect() override;

private:
    // Runs a lock statement with the holder's description and machine;
    // answers the rows it changed.
    int execLockStatement(const QString& sql, const QString& InUseByDesc, int InUseByMachineID);

    TSqlQuery* sdsExecuteOnly = nullptr;
    TSqlQuery* sdsLvstUnits = nullptr;
    // The holder this module claimed the lock for; empty while it holds none.
    QString m_lockedByDesc;
    int m_lockedByMachineID = 0;
};
