// The connection to one ranking database file and its opening: every
// ranking database the program opens passes through here, with a version
// check that raises an older file to the structure the program expects (by
// the master lists' update scripts, each in its own transaction) and refuses
// a newer one.  The open database file object owns the module and builds the
// ranking database's server module over Connection(); the connection object
// stays the same while files are opened and closed on it.
//
//     TDmDatabaseFileSql file(state);
//     MasterListsUpdateSource scripts(masterListsClient);
//     if (!file.OpenDatabaseFile(path, shortName, JetOleDbProvider, &scripts, true))
//         show(file.LastOpenError());      // the version check shows its own warnings
//
// Every connection runs with foreign keys enforced, so deleting a farm-year
// deletes the rows below it.  While a file is open the module holds its
// shared database lock (platform/sql/database_file_lock.h), so that no other
// program replaces, deletes or repairs it meanwhile; a file another program
// has claimed for such a step does not open.
#pragma once

#include <QString>

#include "platform/dataset/sql_query.h"
#include "platform/sql/database_file_lock.h"
#include "platform/sql/sql_connection.h"

class Exception;
class RankingDbProgramState;
class RankingDbUpdateSource;

class TDmDatabaseFileSql
{
public:
    explicit TDmDatabaseFileSql(const RankingDbProgramState& state);
    ~TDmDatabaseFileSql();
    TDmDatabaseFileSql(const TDmDatabaseFileSql&) = delete;
    TDmDatabaseFileSql& operator=(const TDmDatabaseFileSql&) = delete;

    // Opens the file (closing the one open before) through the provider's
    // driver; with DoCheckFileVersion the version check runs (VmMasterDB
    // must then be given).  False when the file cannot be opened, is
    // read-only, locked, not a ranking database or fails its version check;
    // the file is then closed and LastOpenError says why.
    bool OpenDatabaseFile(const QString& sFullFileName, const QString& sShortFileName, const QString& DBProviderName,
                          RankingDbUpdateSource* VmMasterDB, bool DoCheckFileVersion);
    // Closes the file; never raises.
    void CloseDatabaseFile();

    bool IsFileOpen() const { return FConnection.Connected(); }
    TSqlConnection* GetSQLConnection() { return &FConnection; }
    TSqlConnection& Connection() { return FConnection; }
    const QString& FullDatabaseName() const { return FsFullFileName; }
    const QString& ShortFileName() const { return FsShortFileName; }
    // Why the last OpenDatabaseFile answered False; empty after a success.
    const QString& LastOpenError() const { return FLastOpenError; }
    // The version check has already shown that reason in a warning box.
    bool LastOpenErrorShown() const { return FLastOpenErrorShown; }

    // The version check of the open file (see
    // dm_database_file_sql_version.cpp).  True when the file may be used:
    // in the web edition, at version 0, at the expected version, or raised
    // to it.  A newer file, missing scripts or a failing script answer
    // False after a warning box.
    bool CheckDatabaseVersion(RankingDbUpdateSource& VmMasterDB);

    // How long a statement waits for another program's lock before it
    // fails (milliseconds); applies from the next opening.
    void SetBusyTimeout(int milliseconds) { FBusyTimeout = milliseconds; }

    // General statements and the version query, and the second query of the
    // version update; bound to the connection.
    TSqlQuery qryGeneric;
    TSqlQuery qryHelper;

private:
    // The reason an opening failed in the words of the open dialog's user;
    // the engine's own words follow where they tell what is wrong.
    static QString describeOpenError(const Exception& error, const QString& fileName);
    void openConnection(const QString& fileName, const QString& providerName);
    void checkTables(const QString& fileName);
    bool refuse(const QString& message);

    const RankingDbProgramState& FState;
    // Chosen once: the web edition (when not pulling its data into a local
    // file) opens no file.
    bool FWebEdition;
    TSqlConnection FConnection;
    DatabaseFileLock FFileLock;
    QString FsFullFileName;
    QString FsShortFileName;
    QString FLastOpenError;
    bool FLastOpenErrorShown = false;
    int FBusyTimeout = 5000;
};
