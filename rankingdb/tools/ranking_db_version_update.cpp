/*
 * Raises a ranking database to the structure version its script source expects, one script and one
 * transaction at a time. Run reads both versions, mends a file at version 188, fetches the scripts
 * and hands them in order to runStep; after a failure, markDone may write the end version instead.
 * The `reached` value passed between them is the version the file should hold, and a new version
 * is written only while the stored one still equals it.
 */
#include "rankingdb/tools/ranking_db_version_update.h"

#include <QList>
#include <utility>

#include "core/crash_reporter_settings.h"
#include "core/general_utilities.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_transaction.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/ranking_db_sql.h"
#include "rankingdb/database/ranking_db_texts.h"

namespace {

// Old databases below this version may lack the farm keys of FM_GENIN; the
// scripts beginning inside the range repair them, and only they.
bool inFarmKeyRepairRange(int versionBegin)
{
    return versionBegin > 241 && versionBegin < 262;
}

int columnIndex(const SqlStatement& statement, const QString& name)
{
    for (int i = 0; i < statement.columnCount(); ++i) {
        if (statement.columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw Exception(QStringLiteral("Field '%1' not found").arg(name));
}

} // namespace

RankingDbVersionUpdate::RankingDbVersionUpdate(TSqlConnection& connection, RankingDbUpdateSource& scripts)
    : m_connection(connection), m_scripts(scripts)
{ }

RankingDbUpdateRun RankingDbVersionUpdate::Run(RankingDbUpdateLog& log)
{
    RankingDbUpdateRun run;
    run.fileVersion = storedVersion();
    run.targetVersion = m_scripts.VersionVelmor();
    run.reached = run.fileVersion;
    log.Versions(run.fileVersion, run.targetVersion);
    // Comes before the versions are compared, so a file at 188 gets its column even when no script
    // follows.
    if (run.fileVersion == 188)
        repairVersion188();
    if ((run.fileVersion == 0 && m_versionZeroIsFinal) || run.fileVersion == run.targetVersion)
        return run;
    if (run.targetVersion < run.fileVersion) {
        run.outcome = RankingDbUpdateRun::Newer;
        return run;
    }
    QList<RankingUpdateScript> scripts;
    if (!m_scripts.GetUpdateScripts(kRankingDbUpdateScriptType, run.fileVersion, run.targetVersion, scripts)) {
        run.outcome = RankingDbUpdateRun::ScriptsUnavailable;
        return run;
    }
    // Asked once for the whole run, so a repair script that fills in keys does not change the
    // answer for those after it.
    const bool repairKeys = farmKeysMissing(run.fileVersion);
    for (const RankingUpdateScript& script : std::as_const(scripts)) {
        try {
            if (runStep(script, run.reached, repairKeys))
                log.StepDone(script);
        } catch (const Exception& e) {
            if (!m_driveOn) {
                log.StepFailed(script, e.Message(), false);
                run.outcome = RankingDbUpdateRun::Failed;
                return run;
            }
            // The failed step's transaction ended when the exception left runStep, so markDone can
            // open its own. StepFailed is told of driving on only once the version is written; if
            // markDone raises, that exception leaves Run.
            markDone(script, run.reached);
            log.StepFailed(script, e.Message(), true);
        }
    }
    run.outcome = RankingDbUpdateRun::Updated;
    return run;
}

int RankingDbVersionUpdate::storedVersion()
{
    SqlStatement version(m_connection, kSelectCurrentVersionSql);
    return version.step() ? int(version.columnInt64(0)) : 0;
}

// Databases of version 188 were released without this livestock column.
void RankingDbVersionUpdate::repairVersion188()
{
    try {
        // Looked at inside the transaction: another program opening the file
        // now may have added the column a moment ago.
        SqlTransaction transaction(m_connection);
        bool hasColumn = false;
        {
            // Only the column names are needed, so no row is read and an empty table can be judged
            // too.
            SqlStatement lvGenin(m_connection, kSelectLvGeninSql);
            for (int i = 0; i < lvGenin.columnCount(); ++i)
                hasColumn |=
                    lvGenin.columnName(i).compare(QLatin1String("TotalHiredLaborExp"), Qt::CaseInsensitive) == 0;
        }
        if (hasColumn)
            return;
        m_connection.ExecSQL(kAddTotalHiredLaborExpSql);
        m_connection.ExecSQL(kZeroTotalHiredLaborExpSql);
        transaction.Commit();
    } catch (const Exception&) {
        // The update goes on without the column; the crash report tells
        // support why a later script may miss it.
        NotifyCurrentException();
    }
}

bool RankingDbVersionUpdate::farmKeysMissing(int currentVersion)
{
    if (currentVersion >= 262)
        return false;
    SqlStatement check(m_connection, kGuidRepairCheckSql);
    return check.step();
}

bool RankingDbVersionUpdate::runStep(const RankingUpdateScript& script, int& reached, bool farmKeysMissing)
{
    const int begin = script.VersionBegin;
    if (inFarmKeyRepairRange(begin) && !farmKeysMissing)
        return false;
    SqlTransaction transaction(m_connection);
    const int stored = storedVersion();
    // With a script from 262 to 265 and a stored version of 270, reached becomes 270, and later
    // scripts ending at 270 or below are passed over the same way.
    if (stored >= script.VersionEnd) {
        reached = stored; // made by another program meanwhile
        return true;
    }
    // Compared with reached, not with VersionBegin, because a farm-key script passed over above
    // leaves the stored version behind. If scripts 244 to 247 and 247 to 262 are both passed over,
    // the file still holds 244 when the script from 262 runs.
    if (stored != reached)
        throw Exception(Format(LdTranslate(kVersionMovedText), {reached, stored}));
    // For these two versions the script is only a query that finds rows; the keys are written from
    // here.
    if (begin == 244)
        runFarmKeyRepair(script.Script, QStringLiteral("Farm_Guid"), QStringLiteral("primarymarbelid"),
                         QStringLiteral("MaxYear"));
    else if (begin == 247)
        runFarmKeyRepair(script.Script, QStringLiteral("Hdb_Guid"), QStringLiteral("marbelid"), QStringLiteral("year"));
    else
        RunSqlBatch(m_connection, script.Script);
    m_connection.ExecSQL(SetCurrentVersionFromSql(script.VersionEnd, reached));
    transaction.Commit();
    // Moved on only after the commit, so a failed commit leaves reached at the version the file
    // still holds.
    reached = script.VersionEnd;
    return true;
}

// The script selects the farm-years that lack a key; each gets a new one.
void RankingDbVersionUpdate::runFarmKeyRepair(const QString& selectSql, const QString& column,
                                              const QString& marbelIdField, const QString& yearField)
{
    // Read whole before the first update, which changes the rows selected.
    QList<std::pair<QString, QString>> farmYears;
    {
        SqlStatement select(m_connection, selectSql);
        // Found by name, since the script decides the column order; a missing field raises before
        // any key is written.
        const int marbelId = columnIndex(select, marbelIdField);
        const int year = columnIndex(select, yearField);
        while (select.step())
            farmYears.append({select.columnText(marbelId), select.columnText(year)});
    }
    for (const auto& [marbelId, year] : std::as_const(farmYears))
        m_connection.ExecSQL(GuidRepairSql(column, NewSequentialGuid(), marbelId, year));
}

// Makes the same check as runStep, so a step that failed because another program moved the version
// raises again here instead of overwriting that version.
void RankingDbVersionUpdate::markDone(const RankingUpdateScript& script, int& reached)
{
    SqlTransaction transaction(m_connection);
    const int stored = storedVersion();
    if (stored != reached)
        throw Exception(Format(LdTranslate(kVersionMovedText), {reached, stored}));
    m_connection.ExecSQL(SetCurrentVersionFromSql(script.VersionEnd, reached));
    transaction.Commit();
    reached = script.VersionEnd;
}
