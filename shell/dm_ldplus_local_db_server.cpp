/*
 * Declares the queries over the local web database's tables and raises an opened file to the
 * version the master lists ask for. The constructor only sets up queries, so OpenConnection has to
 * succeed before CheckAndUpdateFileVersion is called. The check reads the stored version, compares
 * it with the target and runs the update scripts between the two, all on the base class's one
 * connection. Errors on that path travel as exceptions up to CheckAndUpdateFileVersion, which
 * turns them into False.
 */
#include "shell/dm_ldplus_local_db_server.h"

#include "core/crash_reporter_settings.h"
#include "core/dm_mst_file_client.h"
#include "core/general_utilities.h"
#include "core/misc_ld_util.h"
#include "core/server_module_registry.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/ranking_db_sql.h"
#include "shell/shell_texts.h"

namespace {

// The script type of the update scripts that raise a local web database.
constexpr int kLdPlusLocalDbScriptType = 3;

// Sorted downwards so that the first row holds the highest version: with rows 3, 7 and 5,
// storedVersion reads 7 and ignores the rest.
const QString kSelectVersionSql = QStringLiteral("select * from Version order by CurrentVersion desc");

} // namespace

// A ticket's record with its detail rows, the file versions and contents of
// a credit analysis, a borrower's locations, an organization's document
// types, the version rows and two queries for any text.
TdmLdPlusLocalDbServer::TdmLdPlusLocalDbServer() : ReferenceDatabaseServer(TSqlConnection::omReadWrite)
{
    // The five entries that end in "LdFileActionPlus" are details of the first one: they carry no
    // provider name and select by LdFileActionId. The first selects by CreditAnalysisId, so one
    // analysis id leads to the ticket and its detail rows.
    AddQueries({
        {"dspLdFileActionPlus", "LdFileActionPlus",
         "select * from LdFileActionPlus where CreditAnalysisId = :CreditAnalysisId", cascade, upWhereKeyOnly},
        {nullptr, "LocalPermissions", "select * from LocalPermissions where LdFileActionId = :LdFileActionId",
         noClientText, upWhereKeyOnly, "LdFileActionPlus"},
        {nullptr, "LocalBorrower", "select * from LocalBorrower where LdFileActionId = :LdFileActionId", noClientText,
         upWhereKeyOnly, "LdFileActionPlus"},
        {nullptr, "LocalOrganization", "select * from LocalOrganization where LdFileActionId = :LdFileActionId",
         noClientText, upWhereKeyOnly, "LdFileActionPlus"},
        {nullptr, "LocalLdUser", "select * from LocalLdUser where LdFileActionId = :LdFileActionId", noClientText,
         upWhereKeyOnly, "LdFileActionPlus"},
        {nullptr, "CreditAnalysis", "select * from CreditAnalysis where LdFileActionId = :LdFileActionId", noClientText,
         upWhereKeyOnly, "LdFileActionPlus"},
        {"dspVersion", "sdsVersion", "select * from Version order by CurrentVersion desc", clientText, upWhereKeyOnly},
        {"dspGeneric", "sdsGeneric", "select * from Version", clientText, upWhereKeyOnly},
        {"dspGeneric2", "sdsGeneric2", "select * from Version", clientText, upWhereKeyOnly},
    });
    // This query and the next form a chain: an analysis id gives the file versions, and the id of
    // one of those gives its contents.
    CreateQuery(QStringLiteral("FileVersions"),
                QStringLiteral("select * from FileVersions where CreditAnalysisId = :CreditAnalysisId"));
    CreateQuery(QStringLiteral("FileContents"),
                QStringLiteral("select * from FileContents where FileVersionsId = :FileVersionsId"));
    CreateQuery(QStringLiteral("LocalLocation"),
                QStringLiteral("select * from LocalLocation where LocalBorrowerId = :LocalBorrowerId"));
    CreateQuery(
        QStringLiteral("LocalDocumentTypeLookup"),
        QStringLiteral("select * from LocalDocumentTypeLookup where LocalOrganizationId = :LocalOrganizationId"));
}

bool TdmLdPlusLocalDbServer::OpenConnection(const QString& sFileName, const QString& ProviderName)
{
    // The mode comes from the constructor's omReadWrite; this form fixes the base method's third
    // argument, so callers cannot choose it.
    return ReferenceDatabaseServer::OpenConnection(sFileName, ProviderName, false);
}

void TdmLdPlusLocalDbServer::SetSqlServerParams(const QString& sHostName, const QString& sProvider,
                                                const QString& sDatabase, const QString& sUser_Name,
                                                const QString& sPassword)
{
    FsSqlHostName = sHostName;
    FsSqlProvider = sProvider;
    FsSqlDatabase = sDatabase;
    FsSqlUserName = sUser_Name;
    FsSqlPassword = sPassword;
}

bool TdmLdPlusLocalDbServer::CheckAndUpdateFileVersion(TdmMSTFileClient& MasterDB, MessageSink& messages)
{
    // False covers both a refused update and a failed one. Only the refusals have put a warning
    // before the user; a failure goes to the exception notification alone.
    try {
        return checkAndUpdate(MasterDB, messages);
    } catch (const Exception&) {
        // A file without a readable Version table, or a step that failed.
        NotifyCurrentException();
        return false;
    }
}

// With the file at 3 and the target at 5, the scripts from 3 to 5 run; at 5 and 5 nothing is
// touched; at 6 and 5 the call refuses, since no step leads downwards.
bool TdmLdPlusLocalDbServer::checkAndUpdate(TdmMSTFileClient& MasterDB, MessageSink& messages)
{
    const TField* target = MasterDB.cdsLdMasterLists->FindField(QStringLiteral("VersionLdPlusLocalDb"));
    // Without the field the target counts as 0, so a file at any higher version is then reported
    // as newer.
    const int targetVersion = target ? target->AsInteger() : 0;
    const int fileVersion = storedVersion();
    // A missing row is not treated as an old file: no script runs, and the target version is
    // simply recorded.
    if (fileVersion < 0) {
        insertVersionRow(targetVersion);
        return true;
    }
    if (fileVersion == targetVersion)
        return true;
    if (targetVersion < fileVersion) {
        messages.warning(LdTranslate(kLdPlusFileNewer));
        return false;
    }
    // Nothing in the file has changed up to here, so a refusal leaves it as it was.
    if (!MasterDB.GetUpdateScripts(kLdPlusLocalDbScriptType, fileVersion, targetVersion)) {
        messages.warning(Format(LdTranslate(kLdPlusUnableToUpdate), {fileVersion, targetVersion}));
        return false;
    }
    // Copied first: the scripts' dataset is the master lists' to reuse.
    QList<std::pair<QString, int>> steps;
    TClientDataSet* scripts = MasterDB.cdsUpdateScripts;
    for (scripts->First(); !scripts->Eof(); scripts->Next())
        steps.append({scripts->FieldByName(QStringLiteral("Script"))->AsString(),
                      scripts->FieldByName(QStringLiteral("VersionEnd"))->AsInteger()});
    // Steps run in dataset order and each commits by itself. If 3 to 4 succeeds and 4 to 5 fails,
    // the exception ends the loop, the file stays at 4, and the next check starts from there.
    for (const auto& [script, versionEnd] : std::as_const(steps))
        runStep(script, versionEnd);
    return true;
}

int TdmLdPlusLocalDbServer::storedVersion()
{
    SqlStatement version(Connection(), kSelectVersionSql);
    if (!version.step())
        return -1;
    // The column is looked up by name, in any letter case, because "select *" promises no fixed
    // position.
    for (int i = 0; i < version.columnCount(); ++i) {
        if (version.columnName(i).compare(QLatin1String("CurrentVersion"), Qt::CaseInsensitive) == 0)
            return int(version.columnInt64(i));
    }
    // Raised rather than answered with -1, which would make the caller insert a version row into a
    // table of unexpected shape.
    throw Exception(QStringLiteral("Field 'CurrentVersion' not found"));
}

void TdmLdPlusLocalDbServer::insertVersionRow(int version)
{
    Connection().ExecSQL(QStringLiteral("insert into Version (Version_Guid, CurrentVersion, DateCreated, ChangesMade) "
                                        "values (?, ?, ?, ?)"),
                         {NewSequentialGuid(), version, NowUTC(), kLdPlusNewFileChanges});
}

void TdmLdPlusLocalDbServer::runStep(const QString& script, int versionEnd)
{
    // Opened before the script, so that the script's changes and the new version number are
    // committed together by the last line. An exception in between skips the Commit.
    SqlTransaction transaction(Connection());
    RunSqlBatch(Connection(), script);
    // Without a where clause this sets every Version row, so the highest one, which storedVersion
    // reads, is sure to equal the end version.
    Connection().ExecSQL(QStringLiteral("update Version set CurrentVersion = ?"), {versionEnd});
    transaction.Commit();
}

void RegisterLdPlusLocalDbServerModule(ServerModuleRegistry& registry)
{
    // Only the factory is stored here; a module is built each time it is called, with shared
    // ownership.
    registry.Register(QStringLiteral("IdmLdPlusLocalDbServer"),
                      [] { return std::make_shared<TdmLdPlusLocalDbServer>(); });
}
