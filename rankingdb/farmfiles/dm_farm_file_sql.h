// The farm data file in its SQLite form: the connection to one file and a
// general query on it.  The farm import, the farm-file scan and the extract
// tool create one per file, open it (read-only unless they write), read it
// and free it; the server module of the file's historical tables
// (TdmLdHdbServer) is bound to its connection through TLdServerDMList.
//
//     TDmFarmFileSql farmFile;
//     if (farmFile.OpenDataFile(path, name, JetOleDbProvider, true, true, false, true, false)) {
//         farmFile.sdsGeneric.SetSQL("select * from CustomerInfo");
//         farmFile.sdsGeneric.Open();
//         ...
//         farmFile.CloseDataFile();
//     }
//
// Nothing takes a lock on the file: another program may have it open too.
#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_connection.h"
#include "rankingdb/farmfiles/farm_file_source.h"

class SqlStatement;

class TDmFarmFileSql : public FarmFileSource
{
public:
    TDmFarmFileSql();
    ~TDmFarmFileSql() override;
    TDmFarmFileSql(const TDmFarmFileSql&) = delete;
    TDmFarmFileSql& operator=(const TDmFarmFileSql&) = delete;

    // Opens through the provider's driver, read-only when asked or when the
    // file may not be written.  False when the provider is unknown, the
    // file is missing, is no database or lacks the farm tables;
    // bUpdateFile and bAttemptLock are not consulted.
    bool OpenDataFile(const QString& sFullFileName, const QString& sShortFileName, const QString& DBProviderName,
                      bool bOpenQuiet, bool bSkipPassword, bool bUpdateFile, bool bReadOnly,
                      bool bAttemptLock) override;
    void CloseDataFile(bool ClearLock = false) override;
    bool IsFileOpen() const override { return sqlconFarmFile.Connected(); }
    bool ReadOnly() const override { return FbReadOnly; }
    QString LastOpenError() const override { return FOpenError; }

    std::unique_ptr<FarmFileRows> OpenQuery(const QString& sql) override;
    std::unique_ptr<FarmFileRows> OpenHdbMainData(int FromYear, int ToYear) override;
    std::unique_ptr<FarmFileRows> OpenFarmYearTable(const HdbTableRead& read, const QString& hdbMainDataId) override;

    // Kept for callers that trace SQL; nothing reads the flag.
    void StartMonitor() { FDoSQLMonitor = true; }
    void StopMonitor() { FDoSQLMonitor = false; }
    // Marks the file as locked and read-only without locking anything.
    void TryFileLock();

    TSqlConnection* GetSQLConnection() { return &sqlconFarmFile; }
    const QString& FullFileName() const { return FsFullFileName; }
    const QString& ShortFileName() const { return FsShortFileName; }
    bool OpenQuiet() const { return FbOpenQuiet; }
    bool SkipPassword() const { return FbSkipPassword; }
    int LockStatus() const { return FLockStatus; }

    // The general query, bound to the connection; callers set its SQL.
    TSqlQuery sdsGeneric;

private:
    TSqlConnection sqlconFarmFile;
    QString FsFullFileName;
    QString FsShortFileName;
    bool FbOpenQuiet = false;
    bool FbReadOnly = false;
    bool FbSkipPassword = false;
    int FLockStatus = -1;
    bool FDoSQLMonitor = false;
    QString FOpenError;
    // The farm-year reads prepared so far, by statement; dropped when the
    // file closes.
    QHash<QString, std::shared_ptr<SqlStatement>> FFarmYearStatements;
};

// The farm-years of a farm file within the years (0: no bound):
// "select * from HdbMainData Where Year >= <from> AND Year <= <to>".
QString HdbMainDataYearsSql(int FromYear, int ToYear);
