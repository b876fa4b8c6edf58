#include "rankingdb/database/dm_database_file_sql.h"

#include <QFileInfo>
#include <sqlite3.h>

#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/ranking_db_layout.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_texts.h"

namespace {

// A file whose owner may not write it is read-only, also for a user whom the
// system would let write it anyway.
bool isReadOnlyFile(const QFileInfo& file)
{
    return file.isFile() && (!file.isWritable() || !file.permissions().testFlag(QFileDevice::WriteOwner));
}

} // namespace

QString TDmDatabaseFileSql::describeOpenError(const Exception& error, const QString& fileName)
{
    const auto* engine = dynamic_cast<const ESqlError*>(&error);
    if (!engine)
        return error.Message();
    switch (engine->ErrorCode() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Format(LdTranslate(kLockedFileText), {fileName});
    case SQLITE_NOTADB:
        return Format(LdTranslate(kNotADatabaseText), {fileName, engine->Message()});
    case SQLITE_CORRUPT:
        return Format(LdTranslate(kDamagedDatabaseText), {fileName, engine->Message()});
    case SQLITE_READONLY:
        return Format(LdTranslate(kReadOnlyFileText), {fileName});
    default:
        return Format(LdTranslate(kCannotOpenText), {fileName, engine->Message()});
    }
}

TDmDatabaseFileSql::TDmDatabaseFileSql(const RankingDbProgramState& state)
    : qryGeneric(QStringLiteral("qryGeneric")),
      qryHelper(QStringLiteral("qryHelper")),
      FState(state),
      FWebEdition(state.UsesRemoteData())
{
    qryGeneric.SetConnection(&FConnection);
    qryHelper.SetConnection(&FConnection);
    CloseDatabaseFile();
}

TDmDatabaseFileSql::~TDmDatabaseFileSql()
{
    CloseDatabaseFile();
}

bool TDmDatabaseFileSql::OpenDatabaseFile(const QString& sFullFileName, const QString& sShortFileName,
                                          const QString& DBProviderName, RankingDbUpdateSource* VmMasterDB,
                                          bool DoCheckFileVersion)
{
    FLastOpenError.clear();
    FLastOpenErrorShown = false;
    try {
        if (IsFileOpen())
            CloseDatabaseFile();
        if (FWebEdition)
            throw Exception(LdTranslate(kNoLocalFileInWebEditionText));
        openConnection(sFullFileName, DBProviderName);
        FsFullFileName = sFullFileName;
        FsShortFileName = sShortFileName;
        if (DoCheckFileVersion) {
            if (!VmMasterDB)
                throw Exception(QStringLiteral("The version check needs the master lists."));
            if (!CheckDatabaseVersion(*VmMasterDB)) {
                const QString reason = FLastOpenError;
                const bool shown = FLastOpenErrorShown;
                CloseDatabaseFile();
                FLastOpenError = reason;
                FLastOpenErrorShown = shown;
                return false;
            }
        }
        checkTables(sFullFileName);
    } catch (const Exception& e) {
        CloseDatabaseFile();
        FLastOpenError = describeOpenError(e, sFullFileName);
        return false;
    }
    return IsFileOpen();
}

void TDmDatabaseFileSql::openConnection(const QString& fileName, const QString& providerName)
{
    if (SqlDriverForProvider(providerName).isEmpty())
        throw Exception(Format(LdTranslate(kUnknownProviderText), {providerName}));
    if (isReadOnlyFile(QFileInfo(fileName)))
        throw Exception(Format(LdTranslate(kReadOnlyFileText), {fileName}));
    if (!FFileLock.Share(fileName))
        throw Exception(Format(LdTranslate(kLockedFileText), {fileName}));
    try {
        FConnection.Open(fileName, TSqlConnection::omReadWrite);
        FConnection.SetBusyTimeout(FBusyTimeout);
        // Another program loading into the same file gets its turn between
        // our commits, and we between its.
        FConnection.TakeWriteTurns(fileName);
        // The farm tables delete their rows with their farm-year only when
        // the connection enforces foreign keys.
        FConnection.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
        // The engine reads the file only now: a file that is no database or
        // that another program has locked fails here.
        SqlStatement catalogue(FConnection, QStringLiteral("select count(*) from sqlite_master"));
        catalogue.step();
    } catch (const ESqlError& e) {
        throw Exception(describeOpenError(e, fileName));
    }
    // A farm file or any other database: no use telling which of the
    // ranking tables it lacks.
    if (MissingRankingTables(FConnection).contains(QStringLiteral("Version")))
        throw Exception(Format(LdTranslate(kNotADatabaseText), {fileName, LdTranslate(kNoVersionTableText)}));
}

void TDmDatabaseFileSql::checkTables(const QString& fileName)
{
    const QStringList missing = MissingRankingTables(FConnection);
    if (!missing.isEmpty())
        throw Exception(Format(LdTranslate(kMissingTablesText), {fileName, missing.join(QStringLiteral(", "))}));
}

void TDmDatabaseFileSql::CloseDatabaseFile()
{
    try {
        qryGeneric.Close();
        qryHelper.Close();
    } catch (...) {
        // Closing runs from the destructor and from a failed open, where the
        // open's own error is the one to report; the connection closes below
        // whatever a query did, so nothing is left half open.
    }
    FConnection.Close();
    FFileLock.Release();
    FsFullFileName.clear();
    FsShortFileName.clear();
}
