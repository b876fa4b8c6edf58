#include "rankingdb/farmfiles/dm_farm_file_sql.h"

#include <QFileInfo>

#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/sql_farm_file_rows.h"

namespace {

// A file whose owner may not write it counts as read-only, also for a user
// whom the system would let write it anyway.
bool hasReadOnlyAttribute(const QString& fileName)
{
    const QFileInfo file(fileName);
    return !file.isWritable() || !file.permissions().testFlag(QFileDevice::WriteOwner);
}

// The first of the farm tables the database lacks; empty when it has them.
QString missingFarmTable(const TSqlConnection& db)
{
    SqlStatement table(db,
                       QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? "
                                      "collate nocase"));
    for (const QString& name : RequiredFarmTables()) {
        table.reset();
        table.bind(0, name);
        table.step();
        if (table.columnInt64(0) == 0)
            return name;
    }
    return QString();
}

} // namespace

QString HdbMainDataYearsSql(int FromYear, int ToYear)
{
    QString sql = QStringLiteral("select * from HdbMainData");
    // Without a bound the statement would end in a bare "Where".
    if (FromYear == 0 && ToYear == 0)
        return sql;
    sql += QStringLiteral(" Where");
    if (FromYear != 0)
        sql += QStringLiteral(" Year >= ") + QString::number(FromYear);
    if (FromYear != 0 && ToYear != 0)
        sql += QStringLiteral(" AND");
    if (ToYear != 0)
        sql += QStringLiteral(" Year <= ") + QString::number(ToYear);
    return sql;
}

TDmFarmFileSql::TDmFarmFileSql() : sdsGeneric(QStringLiteral("sdsGeneric"))
{
    sdsGeneric.SetConnection(&sqlconFarmFile);
    FLockStatus = -1;
    CloseDataFile(false);
}

TDmFarmFileSql::~TDmFarmFileSql()
{
    CloseDataFile(false);
}

bool TDmFarmFileSql::OpenDataFile(const QString& sFullFileName, const QString& sShortFileName,
                                  const QString& DBProviderName, bool bOpenQuiet, bool bSkipPassword, bool,
                                  bool bReadOnly, bool)
{
    FLockStatus = -1;
    if (IsFileOpen())
        CloseDataFile(false);
    FOpenError.clear();
    try {
        if (SqlDriverForProvider(DBProviderName).isEmpty() || !QFileInfo(sFullFileName).isFile()) {
            FOpenError = kFarmFileNotFoundText;
            CloseDataFile(false);
            return false;
        }
        const bool readOnly = bReadOnly || hasReadOnlyAttribute(sFullFileName);
        sqlconFarmFile.Open(sFullFileName, readOnly ? TSqlConnection::omReadOnly : TSqlConnection::omReadWrite);
        // The engine reads the file only now: a file that is no database
        // fails here and not in the middle of a load.
        const QString missing = missingFarmTable(sqlconFarmFile);
        if (!missing.isEmpty()) {
            FOpenError = kNoFarmTablesText + missing + QLatin1Char('.');
            CloseDataFile(false);
            return false;
        }
        FsFullFileName = sFullFileName;
        FsShortFileName = sShortFileName;
        FbOpenQuiet = bOpenQuiet;
        FbReadOnly = readOnly;
        FbSkipPassword = bSkipPassword;
    } catch (const Exception& e) {
        FOpenError = e.Message();
        CloseDataFile(false);
        return false;
    }
    return IsFileOpen();
}

void TDmFarmFileSql::CloseDataFile(bool)
{
    FFarmYearStatements.clear();
    StopMonitor();
    try {
        sdsGeneric.Close();
    } catch (const Exception&) {
        // Closing runs from the destructor and after a failed open, whose own
        // error is the one to report; the file closes below whatever the
        // query's listeners did, so it is not left open.
    }
    sqlconFarmFile.Close();
    FsFullFileName.clear();
    FsShortFileName.clear();
    FbOpenQuiet = false;
    FbReadOnly = false;
}

void TDmFarmFileSql::TryFileLock()
{
    FLockStatus = 2;
    FbReadOnly = true;
}

std::unique_ptr<FarmFileRows> TDmFarmFileSql::OpenQuery(const QString& sql)
{
    sqlconFarmFile.CheckConnected();
    return std::make_unique<SqlFarmFileRows>(std::make_shared<SqlStatement>(sqlconFarmFile, sql));
}

std::unique_ptr<FarmFileRows> TDmFarmFileSql::OpenHdbMainData(int FromYear, int ToYear)
{
    return OpenQuery(HdbMainDataYearsSql(FromYear, ToYear));
}

std::unique_ptr<FarmFileRows> TDmFarmFileSql::OpenFarmYearTable(const HdbTableRead& read, const QString& hdbMainDataId)
{
    sqlconFarmFile.CheckConnected();
    // The same statements run for every farm-year of the file: preparing
    // them once saves most of the reading time.
    std::shared_ptr<SqlStatement>& statement = FFarmYearStatements[read.sql];
    if (!statement)
        statement = std::make_shared<SqlStatement>(sqlconFarmFile, read.sql);
    statement->reset();
    const int key = statement->paramIndex(QStringLiteral("HdbMainDataId"));
    if (key >= 0)
        statement->bind(key, hdbMainDataId);
    return std::make_unique<SqlFarmFileRows>(statement);
}
