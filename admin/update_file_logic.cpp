/*
 * Raises a ranking database to the master lists' version, or sets its version number by hand, for
 * a dialog that it reaches only through a view. Both jobs pass the same gate: the named file must
 * exist, be claimed exclusively and be readable by the engine. An update then hands the connection
 * to the version updater, whose steps come back through a log adapter as result lines; the version
 * change asks for a number and answers with messages. Claim and connection are locals, so nothing
 * stays held between jobs. Without a prior SetScripts, an update only logs its start and end.
 */
#include "admin/update_file_logic.h"

#include <QFileInfo>

#include "admin/admin_texts.h"
#include "platform/sql/database_file_lock.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/ini_file.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/file_dialogs.h"
#include "rankingdb/database/ranking_db_sql.h"
#include "rankingdb/tools/ranking_db_version_update.h"

namespace {

// The results memo's lines for the updater's steps.
class ResultsLog : public RankingDbUpdateLog
{
public:
    explicit ResultsLog(UpdateFileView& view) : m_view(view) { }

    void Versions(int fileVersion, int targetVersion) override
    {
        m_view.AddResult(Format(kFileVersionLine, {fileVersion, targetVersion}));
    }
    void StepDone(const RankingUpdateScript& script) override
    {
        m_view.AddResult(Format(kUpdatedToVersion, {script.VersionEnd}));
    }
    // The reason is shown only when the failure ends the run. A failed step from 382 to 383 that
    // is driven past gives just the version, 383.
    void StepFailed(const RankingUpdateScript& script, const QString& reason, bool drivenOn) override
    {
        m_view.AddResult(drivenOn ? Format(kUpdateFailedDrivingOn, {script.VersionEnd})
                                  : Format(kUpdateFailedException, {script.VersionEnd, reason}));
    }

private:
    UpdateFileView& m_view;
};

// Opens the file as the program opens a ranking database; False when the
// engine cannot read it.
bool openDatabase(TSqlConnection& database, const QString& fileName)
{
    try {
        database.Open(fileName, TSqlConnection::omReadWrite);
        // SQLite keeps this setting per connection and has it off by default, so it must be set
        // after each opening.
        database.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
        // The engine reads the file only now.
        SqlStatement catalogue(database, QStringLiteral("select count(*) from sqlite_master"));
        // The count itself is not used. Stepping makes the engine read the file's header, so a
        // text file fails here and not in the middle of an update.
        catalogue.step();
        return true;
    } catch (const ESqlError&) {
        database.Close();
        return false;
    }
}

enum class FileAccess { Missing, InUse, NoDatabase, Open };

// Claims the named file for the step (held while the claim lives) and opens
// it; what stood in the way otherwise.
FileAccess claimAndOpen(const QString& fileName, DatabaseFileLock& claim, TSqlConnection& database)
{
    if (!QFileInfo(fileName).isFile())
        return FileAccess::Missing;
    // Claimed before opening, so no other program can take the file in between. The claim belongs
    // to the caller and lasts beyond this function.
    if (!claim.ClaimExclusive(fileName))
        return FileAccess::InUse;
    return openDatabase(database, fileName) ? FileAccess::Open : FileAccess::NoDatabase;
}

} // namespace

UpdateFileLogic::UpdateFileLogic(UpdateFileView& view, MessageSink& messages, FileDialogs& dialogs)
    : m_view(view), m_messages(messages), m_dialogs(dialogs)
{ }

void UpdateFileLogic::Browse()
{
    FileDialogRequest request;
    request.title = kUpdateBrowseTitle;
    request.folder = QFileInfo(m_view.FileName()).absolutePath();
    request.filter = kDatabaseFilter;
    request.defaultExtension = kDatabaseExtension;
    request.fileMustExist = true;
    const QString chosen = m_dialogs.getOpenFileName(request);
    // An empty answer leaves the name in the box as it was.
    if (!chosen.isEmpty())
        m_view.SetFileName(chosen);
}

void UpdateFileLogic::DoUpdates()
{
    const QString fileName = m_view.FileName();
    // Declared before the connection, so it is destroyed after it: the file stays claimed until
    // the connection is gone.
    DatabaseFileLock claim;
    TSqlConnection database;
    switch (claimAndOpen(fileName, claim, database)) {
    case FileAccess::Missing:
        return;
    case FileAccess::InUse:
        m_view.AddResult(Format(kUpdateInUse, {fileName}));
        return;
    case FileAccess::NoDatabase:
        m_view.AddResult(Format(kUnableToOpenUpdateFile, {fileName}));
        return;
    case FileAccess::Open:
        break;
    }
    // Cleared only now, so a file that was refused leaves the earlier run's lines standing and
    // adds its own below them.
    m_view.ClearResults();
    m_view.AddResult(Format(kStartingUpdate, {fileName}));
    runScripts(database);
    database.Close();
    // Marks the end of the run, not its success: it also follows a failed step or a file that is
    // too new.
    m_view.AddResult(kUpdateDone);
}

void UpdateFileLogic::runScripts(TSqlConnection& database)
{
    if (!m_scripts)
        return;
    try {
        RankingDbVersionUpdate update(database, *m_scripts);
        // The box says when to stop and the updater asks when to go on, hence the negation.
        update.SetDriveOnAfterFailure(!m_view.StopOnErrors());
        ResultsLog log(m_view);
        const RankingDbUpdateRun run = update.Run(log);
        // Finished and failed steps were logged as they happened; only the two outcomes in which
        // no step is tried still need a line. A file at 390 against lists at 384 is the newer
        // case.
        if (run.outcome == RankingDbUpdateRun::Newer)
            m_view.AddResult(kFileVersionNewer);
        else if (run.outcome == RankingDbUpdateRun::ScriptsUnavailable)
            m_view.AddResult(Format(kGetUpdateScriptsFailed, {run.fileVersion, run.targetVersion}));
    } catch (const Exception& e) {
        // No version to read (not a ranking database), or a failed step's
        // version that could not be written: the log says so and the run
        // ends like any other.
        m_view.AddResult(e.Message());
    }
}

void UpdateFileLogic::SetVersion()
{
    const QString fileName = m_view.FileName();
    DatabaseFileLock claim;
    TSqlConnection database;
    const FileAccess access = claimAndOpen(fileName, claim, database);
    // Only a file in use is reported; a missing or unreadable one ends without a word.
    if (access == FileAccess::InUse)
        m_messages.warning(Format(kUpdateInUse, {fileName}));
    if (access != FileAccess::Open)
        return;
    try {
        int current = 0;
        {
            // The block ends the query before the question is asked, so no read stays open while
            // the administrator types or when the new version is written.
            SqlStatement version(database, kSelectCurrentVersionSql);
            if (version.step())
                current = int(version.columnInt64(0));
        }
        const QString answer = m_view.AskText(kSetVersionCaption, Format(kSetVersionPrompt, {current}));
        // A cancelled or unreadable answer counts as the current version and so changes nothing.
        // Hexadecimal is accepted: "$17E" is 256 + 112 + 14 = 382.
        const int wanted = IniFile::parseInteger(answer).value_or(current);
        if (wanted == current)
            return;
        // The statement is built from the parsed number, not from the typed text. It changes the
        // number alone; no update script is run.
        database.ExecSQL(SetCurrentVersionSql(wanted));
        m_messages.information(kVersionUpdatedTo + QString::number(wanted));
    } catch (const Exception& e) {
        m_messages.error(e.Message());
    }
}
