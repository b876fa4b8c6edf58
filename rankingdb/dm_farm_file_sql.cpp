#include "rankingdb/dm_farm_file_sql.h"

#include <QFileInfo>

#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"

namespace {

// A file whose owner may not write it counts as read-only, also for a user
// whom the system would let write it anyway.
bool hasReadOnlyAttribute(const QString& fileName)
{
    const QFileInfo file(fileName);
    return !file.isWritable() || !file.permissions().testFlag(QFileDevice::WriteOwner);
}

class SqlFarmFileRows : public FarmFileRows
{
public:
    SqlFarmFileRows(const TSqlConnection& connection, const QString& sql)
        : m_statement(connection, sql)
    {
    }

    SqlStatement& statement() { return m_statement; }
    int ColumnCount() const override { return m_statement.columnCount(); }
    // The engine renames a column of a join that another joined table
    // also has ("CP_GENIN_Guid:1"); the table's own name is what the copy
    // matches on.
    QString ColumnName(int column) const override
    {
        const QString origin = m_statement.columnOriginName(column);
        return origin.isEmpty() ? m_statement.columnName(column) : origin;
    }
    bool Next() override { return m_statement.step(); }
    QVariant Value(int column) const override { return m_statement.columnValue(column); }

private:
    SqlStatement m_statement;
};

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

TDmFarmFileSql::TDmFarmFileSql()
    : sdsGeneric(QStringLiteral("sdsGeneric"))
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
    try {
        if (SqlDriverForProvider(DBProviderName).isEmpty() || !QFileInfo(sFullFileName).isFile()) {
            CloseDataFile(false);
            return false;
        }
        const bool readOnly = bReadOnly || hasReadOnlyAttribute(sFullFileName);
        sqlconFarmFile.Open(sFullFileName, readOnly ? TSqlConnection::omReadOnly : TSqlConnection::omReadWrite);
        // The engine reads the file only now: a file that is no database
        // fails here and not in the middle of a load.
        SqlStatement catalogue(sqlconFarmFile, QStringLiteral("select count(*) from sqlite_master"));
        catalogue.step();
        FsFullFileName = sFullFileName;
        FsShortFileName = sShortFileName;
        FbOpenQuiet = bOpenQuiet;
        FbReadOnly = readOnly;
        FbSkipPassword = bSkipPassword;
    } catch (const Exception&) {
        CloseDataFile(false);
        return false;
    }
    return IsFileOpen();
}

void TDmFarmFileSql::CloseDataFile(bool)
{
    try {
        StopMonitor();
        sdsGeneric.Close();
        sqlconFarmFile.Close();
    } catch (...) {
    }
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
    return std::make_unique<SqlFarmFileRows>(sqlconFarmFile, sql);
}

std::unique_ptr<FarmFileRows> TDmFarmFileSql::OpenHdbMainData(int FromYear, int ToYear)
{
    return OpenQuery(HdbMainDataYearsSql(FromYear, ToYear));
}

std::unique_ptr<FarmFileRows> TDmFarmFileSql::OpenFarmYearTable(const HdbTableRead& read,
                                                                const QString& hdbMainDataId)
{
    sqlconFarmFile.CheckConnected();
    auto rows = std::make_unique<SqlFarmFileRows>(sqlconFarmFile, read.sql);
    const int key = rows->statement().paramIndex(QStringLiteral("HdbMainDataId"));
    if (key >= 0)
        rows->statement().bind(key, hdbMainDataId);
    return rows;
}
