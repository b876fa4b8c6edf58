// The open ranking database as the main window handles it: opening a file
// (with its version check), closing it, the run-time option datasets built
// after opening and emptied before closing, and preparing a new database.
// The main window owns one object while a database is open (in the web
// edition for the whole run, without a file); RankingDatabaseFactory makes
// them, so tests can give the window databases that refuse or fail.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class TVmLocalDatabaseFile;

class RankingDatabase
{
public:
    virtual ~RankingDatabase() = default;

    // Opens the file, closing the one open before, with the version check
    // when asked.  False on failure: LastOpenError says why, and
    // LastOpenErrorShown whether the user has already been told.
    virtual bool OpenLocalFile(const QString& FileName, const QString& DBProviderName, bool DoCheckFileVersion,
                               bool bSetupDataFromScratch) = 0;
    virtual void CloseLocalFile() = 0;
    virtual bool IsFileOpen() const = 0;
    virtual QString FileName() const = 0;
    // The file name without folder and without its last four characters.
    virtual QString ShortFileName() const = 0;
    virtual QString LastOpenError() const = 0;
    virtual bool LastOpenErrorShown() const = 0;

    // The database's report control options (first row of its options).
    virtual bool LoadRepControlOpts() = 0;
    // Builds and empties the run-time option datasets of the report pages.
    virtual void ScanDatabaseForStuff() = 0;
    virtual void EmptyDatabaseStuff() = 0;
    // Fills a copy of the template: its version and default report control
    // options.  False when that failed.
    virtual bool SetupDataFromScratch() = 0;

    virtual bool MyInternal_ThisIsVelmor() const = 0;
    virtual void SetMyInternal_ThisIsVelmor(bool Value) = 0;

    // The open database file object the farm-data tools work on; nullptr
    // for a database without one (the farm tools are then not offered).
    virtual TVmLocalDatabaseFile* LocalFile() { return nullptr; }
};

// A new database object without an open file.
using RankingDatabaseFactory = std::function<std::unique_ptr<RankingDatabase>()>;
