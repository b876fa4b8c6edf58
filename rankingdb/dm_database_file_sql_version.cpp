// The version check and update of an opened ranking database.
//
// The stored version climbs script by script: each update script runs with
// the writing of its end version in one transaction, so a script either
// lands whole, version included, or leaves the file as it was.  The first
// script that fails stops the update and the file does not open; the next
// opening resumes from the last version written.
//
// Two programs may open an older file at the same time and both set out to
// update it.  Each step therefore reads the stored version again inside its
// transaction (which holds the write lock from its start): a step the other
// program has already made is passed over, and a version is written only
// over the one the step was meant for.
#include "rankingdb/dm_database_file_sql.h"

#include "core/crash_reporter_settings.h"
#include "core/general_utilities.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/ranking_db_sql.h"
#include "rankingdb/ranking_db_texts.h"
#include "rankingdb/ranking_db_update_source.h"

namespace {

// Old databases below this version may lack the farm keys of FM_GENIN; the
// scripts beginning inside the range repair them, and only they.
bool inGuidRepairRange(int versionBegin)
{
    return versionBegin > 241 && versionBegin < 262;
}

QString unableToUpdate(int from, int to)
{
    return Format(LdTranslate(kUnableToUpdateText), {from, to});
}

} // namespace

bool TDmDatabaseFileSql::refuse(const QString& message)
{
    m_state.Messages().warning(message);
    m_lastOpenError = message;
    m_lastOpenErrorShown = true;
    return false;
}

bool TDmDatabaseFileSql::CheckDatabaseVersion(RankingDbUpdateSource& VmMasterDB)
{
    if (m_state.StartedFromLdplus())
        return true;
    try {
        const int current = readCurrentVersion();
        const int target = VmMasterDB.VersionVelmor();
        if (current == 188)
            repairVersion188();
        if (current == 0 || current == target) {
            qryGeneric.Close();
            return true;
        }
        if (target < current)
            return refuse(LdTranslate(kNewerVersionText));

        QList<RankingUpdateScript> scripts;
        if (!VmMasterDB.GetUpdateScripts(kRankingDbUpdateScriptType, current, target, scripts))
            return refuse(unableToUpdate(current, target));
        const bool repairKeys = guidRepairNeeded(current);
        qryGeneric.Close();

        int reached = current;
        for (const RankingUpdateScript& script : scripts) {
            try {
                reached = runUpdateScript(script, reached, repairKeys);
            } catch (const Exception& e) {
                NotifyCurrentException();
                return refuse(unableToUpdate(script.VersionBegin, script.VersionEnd) + QStringLiteral("\n\n") +
                              LdTranslate(kUpdateFailedText) + QLatin1Char('\n') + e.Message());
            }
        }
        // Scripts that stop short of the expected version would leave a file
        // the program cannot read as it expects.
        if (reached != target)
            return refuse(unableToUpdate(reached, target));
        return true;
    } catch (const Exception& e) {
        NotifyCurrentException();
        qryGeneric.Close();
        qryHelper.Close();
        m_lastOpenError = describeOpenError(e, FsFullFileName);
        return false;
    }
}

int TDmDatabaseFileSql::readCurrentVersion()
{
    qryGeneric.Close();
    qryGeneric.SetSQL(kSelectCurrentVersionSql);
    qryGeneric.Open();
    return qryGeneric.IsEmpty() ? 0 : qryGeneric.FieldByName(QStringLiteral("CurrentVersion"))->AsInteger();
}

int TDmDatabaseFileSql::storedVersion()
{
    SqlStatement version(m_connection, kSelectCurrentVersionSql);
    return version.step() ? int(version.columnInt64(0)) : 0;
}

// Databases of version 188 were released without this livestock column.
void TDmDatabaseFileSql::repairVersion188()
{
    try {
        // Looked at inside the transaction: another program opening the file
        // now may have added the column a moment ago.
        SqlTransaction transaction(m_connection);
        bool hasColumn = false;
        {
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
        NotifyCurrentException();
    }
}

bool TDmDatabaseFileSql::guidRepairNeeded(int currentVersion)
{
    if (currentVersion >= 262)
        return false;
    qryHelper.Close();
    qryHelper.SetSQL(kGuidRepairCheckSql);
    qryHelper.Open();
    const bool needed = !qryHelper.IsEmpty();
    qryHelper.Close();
    return needed;
}

int TDmDatabaseFileSql::runUpdateScript(const RankingUpdateScript& script, int expected, bool guidRepairNeeded)
{
    const int begin = script.VersionBegin;
    if (inGuidRepairRange(begin) && !guidRepairNeeded)
        return expected;
    SqlTransaction transaction(m_connection);
    const int stored = storedVersion();
    if (stored >= script.VersionEnd)
        return stored; // made by another program meanwhile
    if (stored != expected)
        throw Exception(Format(LdTranslate(kVersionMovedText), {expected, stored}));
    if (begin == 244)
        runGuidRepair(script.Script, QStringLiteral("Farm_Guid"), QStringLiteral("primarymarbelid"),
                      QStringLiteral("MaxYear"));
    else if (begin == 247)
        runGuidRepair(script.Script, QStringLiteral("Hdb_Guid"), QStringLiteral("marbelid"), QStringLiteral("year"));
    else
        RunSqlBatch(m_connection, script.Script);
    m_connection.ExecSQL(SetCurrentVersionFromSql(script.VersionEnd, expected));
    transaction.Commit();
    return script.VersionEnd;
}

// The script selects the farm-years that lack a key; each gets a new one.
void TDmDatabaseFileSql::runGuidRepair(const QString& selectSql, const QString& column, const QString& marbelIdField,
                                       const QString& yearField)
{
    qryHelper.Close();
    qryHelper.SetSQL(selectSql);
    qryHelper.Open();
    for (qryHelper.First(); !qryHelper.Eof(); qryHelper.Next()) {
        qryGeneric.SetSQL(GuidRepairSql(column, NewSequentialGuid(), qryHelper.FieldByName(marbelIdField)->AsString(),
                                        qryHelper.FieldByName(yearField)->AsString()));
        qryGeneric.ExecSQL();
    }
    qryHelper.Close();
}
