// The structure update of a ranking database: raises the version stored in
// its Version table to the master lists' version with their update scripts,
// step by step.  One updater serves both places that update a database: the
// version check of every opening (TDmDatabaseFileSql::CheckDatabaseVersion)
// and the administration program's update dialog; each tells its user about
// the steps in its own words through a RankingDbUpdateLog.
//
//     RankingDbVersionUpdate update(connection, scripts);
//     const RankingDbUpdateRun run = update.Run(log);   // raises when the
//     if (run.outcome == RankingDbUpdateRun::Failed) ... // version cannot be read
//
// Each step runs its script with the writing of its end version in one
// transaction, so a script either lands whole, version included, or leaves
// the file as it was.  A failing step ends the run; the file keeps the last
// version written and a later run resumes from there.  Only an administrator
// may choose to drive on past a failing step: its end version is then
// written without its changes, and the run goes on.
//
// Two programs may set out to update the same file at once.  Each step
// therefore reads the stored version again inside its transaction (which
// holds the write lock from its start): a step the other program has already
// made is passed over, and a version is written only over the one the step
// was meant for.
//
// Old files get their repairs on the way: a file at version 188 its missing
// livestock column, and the farm-key scripts (those beginning above 241 and
// below 262) run only where farm-years lack their keys.
#pragma once

#include <QString>

#include "rankingdb/tools/ranking_db_update_source.h"

class TSqlConnection;

struct RankingDbUpdateRun
{
    enum Outcome {
        UpToDate,           // nothing to do
        Newer,              // the file is newer than the master lists
        ScriptsUnavailable, // the master lists cannot give the scripts
        Updated,            // every script ran (or was passed over)
        Failed,             // a step failed and the run stopped there
    };
    Outcome outcome = UpToDate;
    int fileVersion = 0;   // stored when the run began
    int targetVersion = 0; // the master lists' version
    int reached = 0;       // stored when the run ended
};

// What a run tells as it goes.  Every call has a default that ignores it.
class RankingDbUpdateLog
{
public:
    virtual ~RankingDbUpdateLog() = default;
    // Before anything is done.
    virtual void Versions(int fileVersion, int targetVersion) { }
    // The file stands at the script's end version.
    virtual void StepDone(const RankingUpdateScript& script) { }
    // Called while the step's error is being handled (so the current
    // exception can be passed on); drivenOn: its end version was written all
    // the same and the run goes on.
    virtual void StepFailed(const RankingUpdateScript& script, const QString& reason, bool drivenOn) { }
};

class RankingDbVersionUpdate
{
public:
    RankingDbVersionUpdate(TSqlConnection& connection, RankingDbUpdateSource& scripts);

    // A file at version 0 counts as up to date (as the opening treats it).
    void SetVersionZeroIsFinal(bool value) { m_versionZeroIsFinal = value; }
    // A failing step writes its end version all the same and the run goes
    // on, instead of ending the run.
    void SetDriveOnAfterFailure(bool value) { m_driveOn = value; }

    // Raises Exception when the stored version cannot be read (no ranking
    // database) or a repair's version cannot be written while driving on.
    RankingDbUpdateRun Run(RankingDbUpdateLog& log);

private:
    int storedVersion();
    void repairVersion188();
    bool farmKeysMissing(int currentVersion);
    // Runs the step that leads on from the version `reached`; False when it
    // was passed over.
    bool runStep(const RankingUpdateScript& script, int& reached, bool farmKeysMissing);
    void runFarmKeyRepair(const QString& selectSql, const QString& column, const QString& marbelIdField,
                          const QString& yearField);
    // Writes the step's end version over `reached` without its script.
    void markDone(const RankingUpdateScript& script, int& reached);

    TSqlConnection& m_connection;
    RankingDbUpdateSource& m_scripts;
    bool m_versionZeroIsFinal = false;
    bool m_driveOn = false;
};
