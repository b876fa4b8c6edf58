// The load of one farm data file's farm-years into the open ranking
// database (TVmLocalDatabaseFile::AddFarmToDatabase): it decides which
// farm-years of the file are new or newer than those already loaded, removes
// the outdated ones, writes the file's FileInfo row and each farm-year's
// HdbMainData row and copies the farm-year's historical tables.  Every step
// appends a line to the step log, and the load result tells the farm
// loading tool how it went (LoadResultCode, load_result_code.h).
//
//     int result = lrLoadSuccessful;
//     database.AddFarmToDatabase(folder, "Farm.LDX", fileTime, fileId, 1011, 2010, 2012, result);
//     // lrLoadSuccessful: loaded; lrNoDataToLoad; lrDataIsCurrent; lrLoadFailed ...
//     // database.slAddFarmActivityLog holds the step log
//
// A file is loaded whole or not at all: its changes run in one transaction
// of the ranking database (a savepoint of a FarmImportRun's, when files load
// as a run), which is committed only for lrLoadSuccessful, lrNoDataToLoad and
// lrDataIsCurrent; any other result leaves the database exactly as it was.
// A database that another program keeps busy writing for longer than the
// busy wait is tried again a few times; then the file fails with
// lrLoadFailed (and a run goes on with the next file).  In the benchmark
// edition the file's rows that a new farm-year replaces stay when no new
// farm-year could be loaded.  The farm
// file is read through a FarmFileSource opened read-only and never changed;
// its farm-year values are converted to the types of the farm-file layout
// before they are used.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class FarmFileSource;
class FarmImportRun;
class FarmTableCopy;
class SqlTransaction;
class TClientDataSet;
class TVmLocalDatabaseFile;
class TdmVelmorDbClient;

class FarmImport
{
public:
    // Further tries of a file whose transaction met a busy database.
    static constexpr int kBusyRetries = 2;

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
        // Each value of a column of the farm-file layout as the type and
        // size of its column; raises EConvertError for one that is not.
        void convert();
    };

    void log(const QString& line);
    bool openFarmFile(const QString& sDirectory, const QString& sFileName);
    // Opens the file's transaction (the run's, or one of its own), trying
    // again while the database is busy; False with the result lrLoadFailed
    // when it stays busy.
    bool beginWriting(FarmImportRun* run, std::unique_ptr<SqlTransaction>& own);
    // Commits the file's own transaction when kept; True when committed.
    bool finishOwn(SqlTransaction& own, bool kept);
    // The load of the open farm file in its own transaction; True when its
    // changes were kept.
    bool load(const QString& sFileName, const QDateTime& dtFileDateMod, const QString& sFileId, int iFbmFarmId,
              int FromYear, int ToYear);
    // Reads the farm-years and checks the file's GUID; False (with the
    // result set) when the file cannot be loaded.
    bool prepare(const QString& sFileId, int FromYear, int ToYear);
    void readFarmFile(int FromYear, int ToYear);
    void decideItems(const QString& sFileId);
    // Deletes the outdated rows and loads the new farm-years; False when a
    // deletion failed, which ends the import at once.
    bool replaceItems(const QString& sFileId, const QString& sFileName, const QDateTime& dtFileDateMod, int iFbmFarmId);
    bool deleteOutdated(const QString& sFileId);
    void loadItems(const QString& sFileId, const QString& sFileName, const QDateTime& dtFileDateMod, int iFbmFarmId);
    // The result of a file of which nothing was loaded.
    void settleNothingLoaded(const QString& sFileId, const QDateTime& dtFileDateMod);
    // Commits what the result allows, rolls back the rest; True when
    // committed.
    bool finish(SqlTransaction& transaction);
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
    bool m_endedAtOnce = false;
};
