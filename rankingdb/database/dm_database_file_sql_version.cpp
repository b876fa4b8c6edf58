// The version check of an opened ranking database: the shared updater
// (ranking_db_version_update.h) raises an older file; here its outcome
// becomes the warning box and the refusal of the opening.  A file at
// version 0 is never updated.
#include "rankingdb/database/dm_database_file_sql.h"

#include "core/crash_reporter_settings.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/tools/ranking_db_update_source.h"
#include "rankingdb/tools/ranking_db_version_update.h"

namespace {

QString unableToUpdate(int from, int to)
{
    return Format(LdTranslate(kUnableToUpdateText), {from, to});
}

// Keeps the failing step's reason for the warning and hands the error to the
// crash reporter while it is still the current one.
class OpeningUpdateLog : public RankingDbUpdateLog
{
public:
    void StepFailed(const RankingUpdateScript& script, const QString& reason, bool) override
    {
        NotifyCurrentException();
        failure = unableToUpdate(script.VersionBegin, script.VersionEnd) + QStringLiteral("\n\n") +
            LdTranslate(kUpdateFailedText) + QLatin1Char('\n') + reason;
    }

    QString failure;
};

} // namespace

bool TDmDatabaseFileSql::refuse(const QString& message)
{
    FState.Messages().warning(message);
    FLastOpenError = message;
    FLastOpenErrorShown = true;
    return false;
}

bool TDmDatabaseFileSql::CheckDatabaseVersion(RankingDbUpdateSource& VmMasterDB)
{
    // A local file the web edition pulls its data into is checked like
    // any other: only the web edition's own database is not.
    if (FWebEdition)
        return true;
    try {
        RankingDbVersionUpdate update(FConnection, VmMasterDB);
        update.SetVersionZeroIsFinal(true);
        OpeningUpdateLog log;
        const RankingDbUpdateRun run = update.Run(log);
        switch (run.outcome) {
        case RankingDbUpdateRun::UpToDate:
            return true;
        case RankingDbUpdateRun::Newer:
            return refuse(LdTranslate(kNewerVersionText));
        case RankingDbUpdateRun::ScriptsUnavailable:
            return refuse(unableToUpdate(run.fileVersion, run.targetVersion));
        case RankingDbUpdateRun::Failed:
            return refuse(log.failure);
        case RankingDbUpdateRun::Updated:
            break;
        }
        // Scripts that stop short of the expected version would leave a file
        // the program cannot read as it expects.
        if (run.reached != run.targetVersion)
            return refuse(unableToUpdate(run.reached, run.targetVersion));
        return true;
    } catch (const Exception& e) {
        NotifyCurrentException();
        FLastOpenError = describeOpenError(e, FsFullFileName);
        return false;
    }
}
