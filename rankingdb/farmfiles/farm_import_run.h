// Several farm data files loaded one after another as one run, as the farm
// loading tool loads the files selected in its list.  Each file still loads
// whole or not at all, with the load results of a single load; what the run
// changes is how the work reaches the disk:
//   - the files share one transaction of the ranking database, each file in
//     a savepoint of its own, and the run commits after every few files (and
//     at least every two seconds, so another program waiting to write is not
//     kept out longer than its wait), instead of once per file: a commit
//     writes every page the file touched, and the random keys of the farm
//     tables spread each file over pages all through the database;
//   - what the table copy learns of the ranking tables, and the statements it
//     prepares, serve every file of the run;
//   - the connection gets a page cache that holds the database and what the
//     run adds (the previous size comes back when the run ends).
//
//     FarmImportRun run(database);
//     for (const File& file : selected)
//         database.AddFarmToDatabase(..., result);   // as without a run
//     if (!run.Finish())
//         ... run.LastError(); run.UndoneFiles() were not kept after all ...
//
// A commit that fails loses the files loaded since the one before: the file
// being loaded then gets the load result lrLoadFailed, and Finish answers
// False naming the others (their results had already been given).  The same
// happens when the engine ends the transaction itself on the way.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <memory>

class FarmTableTargets;
class SqlTransaction;
class TSqlConnection;
class TVmLocalDatabaseFile;

class FarmImportRun
{
public:
    static constexpr int kFilesPerCommit = 50;
    static constexpr int kMillisecondsPerCommit = 2000;

    // Starts a run on the open database; raises Exception when none is open.
    explicit FarmImportRun(TVmLocalDatabaseFile& database, int filesPerCommit = kFilesPerCommit);
    // Ends the run as Finish does, when it was not finished.
    ~FarmImportRun();
    FarmImportRun(const FarmImportRun&) = delete;
    FarmImportRun& operator=(const FarmImportRun&) = delete;

    // Commits what the files since the last commit loaded and ends the run;
    // False when that failed (see UndoneFiles).
    bool Finish();
    // Why files were not kept; empty while nothing failed.
    const QString& LastError() const { return m_lastError; }
    // The files whose loads a failed commit undid, as the import named them
    // (folder and file name); the file being loaded then is among them.
    const QStringList& UndoneFiles() const { return m_undone; }

    // ---- for the farm import (farm_import.cpp)
    // Before a file's own transaction: opens the run's transaction.
    void beginFile();
    // After a file's own transaction ended, kept (released into the run's)
    // or not: commits when it is time.  False when the file's load was lost
    // after all (its result must become lrLoadFailed).
    bool endFile(const QString& file, bool kept);
    const std::shared_ptr<FarmTableTargets>& targets() const { return m_targets; }

private:
    // Commits the files since the last commit; False when they were lost.
    bool commit();
    void lose(const QString& why);

    TVmLocalDatabaseFile& m_database;
    TSqlConnection& m_connection;
    int m_filesPerCommit;
    std::unique_ptr<SqlTransaction> m_transaction;
    QElapsedTimer m_transactionAge;
    QStringList m_pending; // files kept since the last commit
    QStringList m_undone;
    QString m_lastError;
    std::shared_ptr<FarmTableTargets> m_targets;
    qint64 m_previousCacheSize = 0;
    bool m_finished = false;
};
