// The load of one farm data file's farm-years into the open ranking
// database (TVmLocalDatabaseFile::AddFarmToDatabase): it decides which
// farm-years of the file are new or newer than those already loaded, removes
// the outdated ones, writes the file's FileInfo row and each farm-year's
// HdbMainData row and copies the farm-year's historical tables.  Every step
// appends a line to the step log, and the load result tells the farm
// loading tool how it went (codes of LoadResultText).
//
//     int result = 1;
//     database.AddFarmToDatabase(folder, "Farm.LDX", fileTime, fileId, 1011, 2010, 2012, result);
//     // result 1: loaded; 6: nothing to load; 14: already current; 2: failed ...
//     // database.slAddFarmActivityLog holds the step log
//
// A file is loaded whole or not at all: its changes run in one transaction
// of the ranking database, which is committed only for the results 1, 6 and
// 14; any other result leaves the database exactly as it was.  The farm file
// is read through a FarmFileSource opened read-only and never changed.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class FarmFileSource;
class FarmTableCopy;
class TClientDataSet;
class TVmLocalDatabaseFile;
class TdmVelmorDbClient;

class FarmImport
{
public:
    explicit FarmImport(TVmLocalDatabaseFile& database);
    ~FarmImport();
    FarmImport(const FarmImport&) = delete;
    FarmImport& operator=(const FarmImport&) = delete;

    // The steps of AddFarmToDatabase, with its parameters.  Raises
    // Exception when no ranking database is open.
    void Run(const QString& sDirectory, const QString& sFileName, const QDateTime& dtFileDateMod,
             const QString& sFileId, int iFbmFarmId, int FromYear, int ToYear, int& iLoadResult);

private:
    struct Customer
    {
        QString CustomerID, FirstName, LastName, City, State;
    };
    // The farm-years the file holds within the years asked for.
    struct FarmYears
    {
        QStringList columns;
        std::vector<std::vector<QVariant>> rows;
        int column(const QString& name) const;
        QVariant value(int row, const QString& name) const;
        int find(const QString& hdbMainDataId) const;
    };

    void log(const QString& line);
    void readFarmFile(int FromYear, int ToYear);
    void decideItems(const QString& sFileId);
    bool deleteOutdated(const QString& sFileId);
    void loadItems(const QString& sFileId, const QString& sFileName, const QDateTime& dtFileDateMod, int iFbmFarmId);
    bool checkIdentifiers(int row, QString& marbelId, QString& marbelIdYear);
    void writeFileInfo(const QString& sFileId, const QString& sFileName, const QDateTime& dtFileDateMod,
                       int iFbmFarmId);
    void writeHdbMainData(int row, const QString& marbelId, const QString& marbelIdYear);
    void markCurrent(const QString& sFileId, const QDateTime& dtFileDateMod);
    void updateFileInfo(const std::function<void(TClientDataSet*)>& setFields);
    bool loadable(int analysisType) const;
    void failWith(const QString& message, int result);

    TVmLocalDatabaseFile& m_database;
    TdmVelmorDbClient& m_client;
    QStringList& m_log;
    bool m_velmor;
    int* m_result = nullptr;
    std::unique_ptr<FarmFileSource> m_farmFile;
    std::unique_ptr<FarmTableCopy> m_copy;
    Customer m_customer;
    FarmYears m_farmYears;
    QStringList ItemsToDelete;
    QStringList ItemsToLoad;
    bool SameDateFound = false;
    bool m_loaded = false;
};
