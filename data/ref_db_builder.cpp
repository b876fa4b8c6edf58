/*
 * Creates SQLite files from SQL text through three layers. Small helpers own the SQLite handles,
 * run single statements or whole batches, and turn failures into messages.
 * DatabaseUnderConstruction holds the temporary file and its connection, from open() through the
 * SQL work to finish(). The public functions drive it: one runs a list of SQL files in a single
 * transaction, the other also reads update scripts from the master lists and applies them one
 * version step at a time. An early return destroys the construction object, which closes the
 * connection and removes the temporary file.
 */
#include "data/ref_db_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

#include "data/sql_statements.h"

namespace {

// Lets unique_ptr own a connection. sqlite3_close refuses to close while a statement on the
// connection is unfinalized, so a SqliteStatement must be declared after its SqliteDb and is then
// destroyed first.
struct SqliteCloser
{
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;

// Finalizes a statement on every way out of a scope, which early returns in the step loops depend
// on.
struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A caller may pass a null errorMessage when it needs only the boolean result.
void setError(QString* errorMessage, const QString& text)
{
    if (errorMessage)
        *errorMessage = text;
}

// Must be called straight after the failing call, because the next call on the same connection can
// overwrite the message.
QString lastError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

SqliteDb openDatabase(const QString& path, int flags, QString* errorMessage)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails, and that one must be closed
    // too. Taking ownership before rc is tested covers both cases.
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        // raw stays null only when SQLite could not allocate the connection, so the text then
        // comes from the result code instead.
        setError(errorMessage,
                 QStringLiteral("%1: cannot open: %2")
                     .arg(path, raw ? lastError(raw) : QString::fromUtf8(sqlite3_errstr(rc))));
        return nullptr;
    }
    return db;
}

// Runs one statement to its end, ignoring any rows it yields.
bool execStatement(sqlite3* db, const QString& sql, QString* sqliteMessage)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    // The length is given in bytes of the UTF-8 text, not in characters. Only the first statement
    // in the text is compiled, which is why batches go through splitSqlStatements first.
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &raw, nullptr) != SQLITE_OK) {
        *sqliteMessage = lastError(db);
        return false;
    }
    SqliteStatement statement(raw);
    if (!statement)
        return true; // nothing but comments
    int rc;
    // Stepping on past the rows matters: a statement that returns rows has finished its work only
    // when SQLITE_DONE arrives.
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE) {
        *sqliteMessage = lastError(db);
        return false;
    }
    return true;
}

// Runs every statement of a batch; a failure is reported through
// whereFormat, whose %1 is the line of the statement and %2 the message.
bool execBatch(sqlite3* db, const QString& batch, const QString& whereFormat, QString* errorMessage)
{
    for (const SqlBatchStatement& statement : splitSqlStatements(batch)) {
        // execStatement writes its message without testing the pointer, so it gets a local string
        // and not errorMessage, which may be null.
        QString message;
        if (!execStatement(db, statement.text, &message)) {
            setError(errorMessage, whereFormat.arg(statement.line).arg(message));
            return false;
        }
    }
    return true;
}

// For single statements without a line number: the message is prefixed with what, usually a path
// or a script name.
bool execOrFail(sqlite3* db, const QString& sql, const QString& what, QString* errorMessage)
{
    QString message;
    if (execStatement(db, sql, &message))
        return true;
    setError(errorMessage, QStringLiteral("%1: %2").arg(what, message));
    return false;
}

// Opens no transaction itself; both callers wrap it in BEGIN and COMMIT. SQL files therefore must
// not contain their own BEGIN, which SQLite rejects inside an open transaction.
bool runSqlFiles(sqlite3* db, const QStringList& sqlFiles, QString* errorMessage)
{
    for (const QString& path : sqlFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            setError(errorMessage, QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
            return false;
        }
        const QString batch = QString::fromUtf8(file.readAll());
        if (!execBatch(db, batch, QFileInfo(path).fileName() + QStringLiteral(":%1: %2"), errorMessage))
            return false;
    }
    return true;
}

// A database under construction: a temporary file beside the target that
// replaces the target only when finish() succeeds.
class DatabaseUnderConstruction
{
public:
    explicit DatabaseUnderConstruction(const QString& targetPath)
        : targetPath_(QFileInfo(targetPath).absoluteFilePath())
    { }

    bool open(QString* errorMessage)
    {
        const QFileInfo target(targetPath_);
        if (!QDir().mkpath(target.absolutePath())) {
            setError(errorMessage, QStringLiteral("%1: cannot create the folder").arg(target.absolutePath()));
            return false;
        }
        // The temporary file must share the target's folder, since a rename is a single step only
        // within one file system. A target named LdSetup.MST gives .LdSetup.MST. followed by six
        // generated characters.
        temporary_.setFileTemplate(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                   QStringLiteral(".XXXXXX"));
        if (!temporary_.open()) {
            setError(
                errorMessage,
                QStringLiteral("%1: cannot create a temporary file: %2").arg(targetPath_, temporary_.errorString()));
            return false;
        }
        // Only the name is needed from here on, as SQLite opens the file itself. QTemporaryFile
        // still removes the file in its destructor after close().
        temporary_.close();
        // No create flag is needed: the file exists already, and SQLite takes an empty file as a
        // new, empty database.
        db_ = openDatabase(temporary_.fileName(), SQLITE_OPEN_READWRITE, errorMessage);
        return db_ && execOrFail(db_.get(), QStringLiteral("PRAGMA foreign_keys = ON"), targetPath_, errorMessage);
    }

    sqlite3* db() const { return db_.get(); }

    // Call once, after the last COMMIT. The connection is gone afterwards, so a pointer obtained
    // from db() must not be used any more.
    bool finish(QString* errorMessage)
    {
        // Closing first makes SQLite let go of the file before it is renamed.
        db_.reset();
        const QString temporaryPath = temporary_.fileName();
        // QTemporaryFile creates its file for the owner alone, and a rename keeps the permissions,
        // so read access for others is granted before the file takes its final name.
        QFile::setPermissions(temporaryPath,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther);
        // rename() replaces the target in one step, so readers see the old
        // file or the new one, never a part-built one.
        if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(targetPath_).constData()) !=
            0) {
            setError(errorMessage, QStringLiteral("%1: cannot replace the file").arg(targetPath_));
            return false;
        }
        // The temporary name no longer exists after the rename, so the destructor has nothing left
        // to remove. On the failure path above, auto-removal stays on and clears the file away.
        temporary_.setAutoRemove(false);
        return true;
    }

private:
    QString targetPath_;
    QTemporaryFile temporary_;
    // Declared after temporary_ so that it is destroyed first: the connection closes before the
    // temporary file is deleted.
    SqliteDb db_;
};

// Reads the first column of the first row. The caller tells three outcomes apart: found is true
// with a value; found is false with an empty message when there is no row or the value is NULL;
// found is false with a message when SQLite failed. The returned 0 alone says nothing, as it can
// also be a stored value.
int queryInt(sqlite3* db, const char* sql, bool* found, QString* sqliteMessage)
{
    *found = false;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        *sqliteMessage = lastError(db);
        return 0;
    }
    SqliteStatement statement(raw);
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        *found = sqlite3_column_type(statement.get(), 0) != SQLITE_NULL;
        return sqlite3_column_int(statement.get(), 0);
    }
    if (rc != SQLITE_DONE)
        *sqliteMessage = lastError(db);
    return 0;
}

// Applies one script and its new version number as a unit, so the Version table never records a
// step whose statements did not all succeed. The script must not hold its own BEGIN, because a
// transaction is already open.
bool applyUpdateScript(sqlite3* db, const UpdateScript& script, QString* errorMessage)
{
    const QString name = QStringLiteral("update script %1 (version %2 to %3)")
                             .arg(script.scriptOrder)
                             .arg(script.versionBegin)
                             .arg(script.versionEnd);
    if (!execOrFail(db, QStringLiteral("BEGIN"), name, errorMessage))
        return false;
    // The && chain stops at the first failure, so COMMIT is reached only after the batch and the
    // version update have both succeeded.
    if (execBatch(db, script.script, name + QStringLiteral(", line %1: %2"), errorMessage) &&
        execOrFail(db, QStringLiteral("update Version set CurrentVersion = %1").arg(script.versionEnd), name,
                   errorMessage) &&
        execOrFail(db, QStringLiteral("COMMIT"), name, errorMessage))
        return true;
    // The rollback's own message is dropped so that errorMessage keeps the cause of the failure.
    QString ignored;
    execStatement(db, QStringLiteral("ROLLBACK"), &ignored);
    return false;
}

} // namespace

// Sorting compares names as text, so 10_data.sql comes before 2_data.sql; numbered files need
// leading zeros to run in numeric order.
QStringList sqlFilesInFolder(const QString& folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

bool buildDatabaseFromSql(const QString& targetPath, const QStringList& sqlFiles, QString* errorMessage)
{
    // Each early return below destroys this object, which closes the connection, discards the open
    // transaction and deletes the temporary file.
    DatabaseUnderConstruction build(targetPath);
    if (!build.open(errorMessage))
        return false;
    if (!execOrFail(build.db(), QStringLiteral("BEGIN"), targetPath, errorMessage))
        return false;
    if (!runSqlFiles(build.db(), sqlFiles, errorMessage))
        return false;
    return execOrFail(build.db(), QStringLiteral("COMMIT"), targetPath, errorMessage) && build.finish(errorMessage);
}

bool readUpdateScripts(const QString& masterListsPath, int scriptType, int versionBegin, int versionEnd,
                       QList<UpdateScript>* scripts, QString* errorMessage)
{
    // Clearing first means old entries never mix with new ones. After a failure in the middle of
    // reading, the list can hold the rows read so far, so use it only when the result is true.
    scripts->clear();
    SqliteDb db = openDatabase(masterListsPath, SQLITE_OPEN_READONLY, errorMessage);
    if (!db)
        return false;
    sqlite3_stmt* raw = nullptr;
    // Both ends of a script's step must lie in the range. For 5 to 8, the steps 5 to 6 and 7 to 8
    // are selected, while 4 to 6 and 8 to 9 are not. Gaps are not noticed here;
    // buildRankingDatabase checks the chain.
    const char* sql = "select ScriptOrder, VersionBegin, VersionEnd, Script from UpdateScripts "
                      "where (ScriptType = ?1) and (VersionBegin >= ?2) and (VersionEnd <= ?3) order by ScriptOrder";
    if (sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        setError(errorMessage, QStringLiteral("%1: %2").arg(masterListsPath, lastError(db.get())));
        return false;
    }
    SqliteStatement statement(raw);
    sqlite3_bind_int(statement.get(), 1, scriptType);
    sqlite3_bind_int(statement.get(), 2, versionBegin);
    sqlite3_bind_int(statement.get(), 3, versionEnd);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        UpdateScript script;
        script.scriptOrder = sqlite3_column_int(statement.get(), 0);
        script.versionBegin = sqlite3_column_int(statement.get(), 1);
        script.versionEnd = sqlite3_column_int(statement.get(), 2);
        // SQLite's text pointer is valid only until the next step, so the script is copied into a
        // QString within the loop.
        script.script = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 3)));
        scripts->append(script);
    }
    if (rc != SQLITE_DONE) {
        setError(errorMessage, QStringLiteral("%1: %2").arg(masterListsPath, lastError(db.get())));
        return false;
    }
    return true;
}

// Uses -1 as the failure value, which buildRankingDatabase relies on when it tests for a negative
// version.
int readVersionVelmor(const QString& masterListsPath, QString* errorMessage)
{
    SqliteDb db = openDatabase(masterListsPath, SQLITE_OPEN_READONLY, errorMessage);
    if (!db)
        return -1;
    bool found = false;
    QString message;
    const int version =
        queryInt(db.get(), "select VersionVelmor from LdMasterLists order by Version desc limit 1", &found, &message);
    if (!found) {
        // The message is empty when the table has no row or the value is NULL; only a real SQLite
        // error adds its text after a colon.
        setError(errorMessage,
                 QStringLiteral("%1: no VersionVelmor in LdMasterLists%2")
                     .arg(masterListsPath, message.isEmpty() ? QString() : QStringLiteral(": ") + message));
        return -1;
    }
    return version;
}

bool buildRankingDatabase(const QString& targetPath, const QStringList& baseSchemaFiles, const QString& masterListsPath,
                          int targetVersion, QString* errorMessage)
{
    // Resolved before the build object exists, so unreadable master lists fail without a temporary
    // file being created.
    if (targetVersion < 0) {
        targetVersion = readVersionVelmor(masterListsPath, errorMessage);
        if (targetVersion < 0)
            return false;
    }
    DatabaseUnderConstruction build(targetPath);
    if (!build.open(errorMessage))
        return false;
    sqlite3* db = build.db();
    // The base schema is committed on its own because each update script opens its own
    // transaction, and SQLite does not nest BEGIN.
    if (!execOrFail(db, QStringLiteral("BEGIN"), targetPath, errorMessage) ||
        !runSqlFiles(db, baseSchemaFiles, errorMessage) ||
        !execOrFail(db, QStringLiteral("COMMIT"), targetPath, errorMessage))
        return false;

    bool found = false;
    QString message;
    // The base files themselves must insert the Version row; its number is where the chain of
    // scripts starts.
    int version = queryInt(db, "select CurrentVersion from Version", &found, &message);
    if (!found) {
        setError(errorMessage,
                 QStringLiteral("%1: the base schema sets no Version row%2")
                     .arg(targetPath, message.isEmpty() ? QString() : QStringLiteral(": ") + message));
        return false;
    }
    // Scripts only lead upwards, so a lower target cannot be reached. An equal target passes and
    // needs no script.
    if (targetVersion < version) {
        setError(errorMessage,
                 QStringLiteral("%1: the base schema is at version %2, above the target %3")
                     .arg(targetPath)
                     .arg(version)
                     .arg(targetVersion));
        return false;
    }

    QList<UpdateScript> scripts;
    if (!readUpdateScripts(masterListsPath, RankingDbScriptType, version, targetVersion, &scripts, errorMessage))
        return false;
    for (const UpdateScript& script : scripts) {
        // Each script must start exactly where the previous one ended and must raise the version.
        // From version 3, the scripts 3 to 4 and 4 to 6 are accepted, but a second script starting
        // at 3 is refused, since the database is at 4 by then.
        if (script.versionBegin != version || script.versionEnd <= script.versionBegin) {
            setError(errorMessage,
                     QStringLiteral("update script %1 goes from version %2 to %3, but the database is at version %4")
                         .arg(script.scriptOrder)
                         .arg(script.versionBegin)
                         .arg(script.versionEnd)
                         .arg(version));
            return false;
        }
        if (!applyUpdateScript(db, script, errorMessage))
            return false;
        // Mirrors the value applyUpdateScript has just written to the Version table, so the table
        // need not be read again.
        version = script.versionEnd;
    }
    // Catches a chain that ends too early, including an empty script list: with a target of 8 and
    // a last script ending at 7, the unfinished database is dropped and the target file stays as
    // it was.
    if (version != targetVersion) {
        setError(
            errorMessage,
            QStringLiteral("no update script leads from version %1 to the target %2").arg(version).arg(targetVersion));
        return false;
    }
    return build.finish(errorMessage);
}
