// A farm data file in its genuine Access form, read through libmdb
// (AccessDatabaseFile).  The statements of the farm tools run unchanged: a
// table is copied whole into a private in-memory SQLite database the first
// time a statement names it, with its columns under the file's names, and
// the statement runs there.  Text columns compare without regard to letter
// case, as in the file's own engine.
//
//     MdbFarmFileSource file;
//     if (!file.OpenDataFile(path, name, provider, true, true, false, true, false))
//         ... file.LastOpenError() ...
//     std::unique_ptr<FarmFileRows> rows = file.OpenQuery("select * from CustomerInfo");
//
// The file is never written: ReadOnly() is always True.  ExportCopy writes
// every table into a new file of the SQLite form, which is how a one-year
// extract of an Access file is made.
#pragma once

#include <QHash>
#include <QSet>
#include <memory>

#include "platform/sql/sql_connection.h"
#include "rankingdb/farmfiles/access_database_file.h"
#include "rankingdb/farmfiles/farm_file_source.h"

class SqlStatement;

class MdbFarmFileSource : public FarmFileSource
{
public:
    // requiredTables: the tables a file must have to be opened; a reader of
    // other Access files than farm data files may ask for none.
    explicit MdbFarmFileSource(QStringList requiredTables = RequiredFarmTables());
    ~MdbFarmFileSource() override;

    // False, with the reason in LastOpenError, for a file that is no Access
    // database, has a database password, is damaged or lacks the farm
    // tables.  Only the file name is used of the arguments.
    bool OpenDataFile(const QString& sFullFileName, const QString& sShortFileName, const QString& DBProviderName,
                      bool bOpenQuiet, bool bSkipPassword, bool bUpdateFile, bool bReadOnly,
                      bool bAttemptLock) override;
    void CloseDataFile(bool ClearLock = false) override;
    bool IsFileOpen() const override { return m_file.IsOpen(); }
    bool ReadOnly() const override { return true; }
    QString LastOpenError() const override { return m_openError; }

    std::unique_ptr<FarmFileRows> OpenQuery(const QString& sql) override;
    std::unique_ptr<FarmFileRows> OpenHdbMainData(int FromYear, int ToYear) override;
    std::unique_ptr<FarmFileRows> OpenFarmYearTable(const HdbTableRead& read, const QString& hdbMainDataId) override;

    // Writes every table of the file into a new SQLite database at
    // targetPath (which must not exist).  Raises Exception on failure and
    // leaves no file behind.
    void ExportCopy(const QString& targetPath);

private:
    std::shared_ptr<SqlStatement> prepare(const QString& sql);
    // Copies the table into memory unless it is there; False when the file
    // has no such table.
    bool loadTable(const QString& name);
    void copyTable(const QString& table);

    QStringList m_requiredTables;
    AccessDatabaseFile m_file;
    TSqlConnection m_memory;
    QString m_openError;
    QSet<QString> m_loaded; // lower case
    QHash<QString, std::shared_ptr<SqlStatement>> m_farmYearStatements;
};
