/*
 * Builds the empty farm file from two sources of SQL text: CREATE statements read back from the
 * ranking template and the SQL files of the source tree. The template's statements go through a
 * temporary file, so that one buildDatabaseFromSql call can run both sets in order. Failures
 * return false with a message, so errorMessage must point to a string.
 */
#include "testing/farm_file_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "data/ref_db_builder.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"

QStringList farmFileRankingTables()
{
    // rankingTableDefinitions queries these names one by one, so the list order is the order of
    // creation. SQLite compares tbl_name case-sensitively here, so each name must match the
    // template's spelling exactly.
    return {QStringLiteral("FM_GENIN"),      QStringLiteral("FM_BEGBS"),      QStringLiteral("FM_ENDBS"),
            QStringLiteral("FM_FMINC"),      QStringLiteral("FM_FMEXP"),      QStringLiteral("FM_NF_IE"),
            QStringLiteral("FM_HHOLD"),      QStringLiteral("FM_CAPAD"),      QStringLiteral("FM_PRFLQ"),
            QStringLiteral("FM_STMTS"),      QStringLiteral("FM_GUIDE"),      QStringLiteral("C_N_I_Info"),
            QStringLiteral("CP_GENIN"),      QStringLiteral("CP_DIREX"),      QStringLiteral("CP_OVHEX"),
            QStringLiteral("CP_DIREX_Flat"), QStringLiteral("CP_OVHEX_Flat"), QStringLiteral("LV_GENIN"),
            QStringLiteral("LV_DIREX"),      QStringLiteral("LV_FDEXP"),      QStringLiteral("LV_OVHEX"),
            QStringLiteral("LV_OTH_I"),      QStringLiteral("LV_OTH_O"),      QStringLiteral("VA_GENIN"),
            QStringLiteral("VA_DIREX"),      QStringLiteral("VA_OVHEX"),      QStringLiteral("MC_GENIN"),
            QStringLiteral("MC_DIREX"),      QStringLiteral("MC_OVHEX"),      QStringLiteral("MC_DIREX_Flat"),
            QStringLiteral("MC_OVHEX_Flat")};
}

QString farmFileSqlFolder()
{
    // The folder is fixed at compile time by VM_SOURCE_DIR, which must be a string literal.
    return QStringLiteral(VM_SOURCE_DIR) + QStringLiteral("/data/sql/farmfile");
}

QString rankingTemplateIn(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("VelmorDB.MST"));
}

namespace {

// The CREATE statements of the shared tables and their indexes, as SQL text.
bool rankingTableDefinitions(const QString& rankingTemplatePath, QString* sql, QString* errorMessage)
{
    if (!QFileInfo::exists(rankingTemplatePath)) {
        *errorMessage = QStringLiteral("%1: the ranking template does not exist").arg(rankingTemplatePath);
        return false;
    }
    try {
        TSqlConnection db;
        db.Open(rankingTemplatePath, TSqlConnection::omReadOnly);
        // Gathered apart so that every CREATE TABLE comes before the first CREATE INDEX.
        QString tables;
        QString indexes;
        for (const QString& table : farmFileRankingTables()) {
            // The indexes SQLite makes itself for PRIMARY KEY and UNIQUE have null sql. They are
            // left out because the CREATE TABLE statement brings them back.
            SqlStatement query(db,
                               QStringLiteral("select type, sql from sqlite_master where tbl_name = ? "
                                              "and type in ('table', 'index') and sql is not null "
                                              "order by rowid"));
            query.bind(0, table);
            bool found = false;
            while (query.step()) {
                // sqlite_master stores statements without their closing semicolon, so one is added
                // to keep them apart in the script.
                const QString statement = query.columnText(1) + QStringLiteral(";\n\n");
                if (query.columnText(0) == QLatin1String("table")) {
                    found = true;
                    tables += statement;
                } else
                    indexes += statement;
            }
            // Indexes alone do not count: without its CREATE TABLE row a listed name fails the
            // whole build, and *sql stays untouched.
            if (!found) {
                *errorMessage =
                    QStringLiteral("%1: the ranking template has no table %2").arg(rankingTemplatePath, table);
                return false;
            }
        }
        *sql = QStringLiteral("-- Tables shared with the ranking database, as ") + rankingTemplatePath +
            QStringLiteral(" defines them.\n\n") + tables + indexes;
        return true;
    } catch (const ESqlError& error) {
        *errorMessage = QStringLiteral("%1: %2").arg(rankingTemplatePath, error.Message());
        return false;
    }
}

} // namespace

bool buildFarmFileTemplate(const QString& targetPath, const QString& rankingTemplatePath, QString* errorMessage)
{
    QString sharedSql;
    if (!rankingTableDefinitions(rankingTemplatePath, &sharedSql, errorMessage))
        return false;
    const QStringList ownFiles = sqlFilesInFolder(farmFileSqlFolder());
    if (ownFiles.isEmpty()) {
        *errorMessage = QStringLiteral("%1: no SQL files").arg(farmFileSqlFolder());
        return false;
    }
    // Deletes the folder and the script in it on leaving the function, so it must live until
    // buildDatabaseFromSql has returned.
    QTemporaryDir folder;
    const QString sharedFile = folder.filePath(QStringLiteral("ranking_tables.sql"));
    QFile file(sharedFile);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(sharedSql.toUtf8()) < 0) {
        *errorMessage = QStringLiteral("%1: cannot write: %2").arg(sharedFile, file.errorString());
        return false;
    }
    // Closing flushes buffered text to disk; otherwise the build, which opens the script by path,
    // could read an incomplete one.
    file.close();
    // The farm file's own tables first: the shared tables' foreign keys name
    // its HdbMainData.
    return buildDatabaseFromSql(targetPath, ownFiles + QStringList{sharedFile}, errorMessage);
}
