// Builds the system's SQLite database files from SQL text: the reference files
// of the program folder (master lists, setup database, central options) and
// ranking databases made from their base schema and the master lists' type-2
// update scripts. A file is built under a temporary name beside the target and
// renamed over it only when every statement succeeded, so a failed build leaves
// whatever file was there before untouched.
//
// Every function answers false on failure and puts a message naming the file
// (or update script) and line of the failing statement into *errorMessage.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Script type of the update scripts that raise a ranking database.
inline constexpr int RankingDbScriptType = 2;

struct UpdateScript
{
    int scriptOrder = 0;
    int versionBegin = 0;
    int versionEnd = 0;
    QString script; // one batch of statements, see splitSqlStatements
};

// The *.sql files of a folder in the order they are run: by file name.
QStringList sqlFilesInFolder(const QString& folder);

// Builds targetPath from the SQL files, run in the given order inside one
// transaction with foreign keys enforced.
bool buildDatabaseFromSql(const QString& targetPath, const QStringList& sqlFiles, QString* errorMessage);

// The update scripts of one type whose whole step lies in versionBegin ..
// versionEnd, in ScriptOrder: the selection the program itself makes.
bool readUpdateScripts(const QString& masterListsPath, int scriptType, int versionBegin, int versionEnd,
                       QList<UpdateScript>* scripts, QString* errorMessage);

// VersionVelmor of the newest LdMasterLists row; -1 when it cannot be read.
int readVersionVelmor(const QString& masterListsPath, QString* errorMessage);

// Builds a ranking database: the base schema files, then the master lists'
// type-2 update scripts from the base version up to targetVersion (a negative
// target means the master lists' VersionVelmor), each script in its own
// transaction followed by writing its end version into the Version table.
// Fails when the scripts do not lead step by step to the target.
bool buildRankingDatabase(const QString& targetPath, const QStringList& baseSchemaFiles, const QString& masterListsPath,
                          int targetVersion, QString* errorMessage);
