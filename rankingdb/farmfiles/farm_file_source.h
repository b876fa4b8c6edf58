// How the program reads one farm data file, whatever form the file has: a
// source opens the file, answers plain select statements (the customer row,
// the farm-file scan's statements) and serves the historical tables of the
// file by farm-year, as the farm import copies them.  The farm import and the
// other farm-data tools read a farm file through this interface only, so a
// reader for another file form plugs in by adding a source and naming it in
// CreateFarmFileSource.
//
// A farm data file comes in two forms: the genuine Access database that
// other software writes (read through libmdb, MdbFarmFileSource) and this
// system's SQLite form (TDmFarmFileSql).  The source CreateFarmFileSource
// gives tells them apart by the file's first bytes when it opens a file,
// whatever its extension.
//
//     std::unique_ptr<FarmFileSource> file = CreateFarmFileSource(provider);
//     if (!file->OpenDataFile(path, name, provider, true, true, false, true, false))
//         ... result "Error reading file", file->LastOpenError() says why ...
//     std::unique_ptr<FarmFileRows> rows = file->OpenHdbMainData(2010, 2012);
//     while (rows->Next()) ... rows->Value(column) ...
//
// Reading raises Exception with the reader's message (a missing table, a
// file that is not readable); opening answers False instead.
//
// A file's values come as it stores them, whatever its columns declare;
// FarmFileValue turns each into the type and size of its column in the
// farm-file layout before the program uses it.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/dataset/field_type.h"

// Rows of one read, forward only.  Values are as stored: null as an invalid
// QVariant, numbers as qint64 or double, texts (GUIDs and date-times
// included) as QString.
class FarmFileRows
{
public:
    virtual ~FarmFileRows() = default;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    // Index of a column (any letter case); -1 when there is none.
    int ColumnIndex(const QString& name) const;
    // Moves to the next row (the first on the first call); False at the end.
    virtual bool Next() = 0;
    virtual QVariant Value(int column) const = 0;
};

// The rows of one historical table that belong to one farm-year: rows that
// name the farm-year, or (details of an enterprise) rows whose enterprise
// names it.
struct HdbTableRead
{
    QString table;           // as the import names it, e.g. "Cp_DirEx"
    QString enterpriseTable; // the parent enterprise table; empty for a first-level table
    QString enterpriseKey;   // the column naming the parent enterprise
    // Livestock rows only when uncombined (Combined 0), or of code 2420
    // combined in state 4 or 5 (also for the details of such rows).
    bool livestockFilter = false;
    // The same read as one statement for sources that speak SQL, with the
    // farm-year's key bound to :HdbMainDataId.
    QString sql;
};

class FarmFileSource
{
public:
    virtual ~FarmFileSource() = default;

    // Opens the file (closing the one open before).  False, without a
    // message, when it cannot be opened or is not a farm data file at all
    // (it lacks the tables of RequiredFarmTables); LastOpenError says why.
    virtual bool OpenDataFile(const QString& sFullFileName, const QString& sShortFileName,
                              const QString& DBProviderName, bool bOpenQuiet, bool bSkipPassword, bool bUpdateFile,
                              bool bReadOnly, bool bAttemptLock) = 0;
    // Closes the file; never raises.
    virtual void CloseDataFile(bool ClearLock = false) = 0;
    virtual bool IsFileOpen() const = 0;
    // Opened read-only, asked for or because the file may not be written.
    virtual bool ReadOnly() const = 0;
    // Why the last OpenDataFile failed; empty after one that succeeded.
    virtual QString LastOpenError() const = 0;

    // The rows of a plain select statement.
    virtual std::unique_ptr<FarmFileRows> OpenQuery(const QString& sql) = 0;
    // Every column of the farm-years within the years (0: no bound), in
    // the file's order.
    virtual std::unique_ptr<FarmFileRows> OpenHdbMainData(int FromYear, int ToYear) = 0;
    // Every column of the table's rows of one farm-year.
    virtual std::unique_ptr<FarmFileRows> OpenFarmYearTable(const HdbTableRead& read, const QString& hdbMainDataId) = 0;
};

// A source for the farm data files of that provider, of either form;
// raises Exception for a provider no source reads.
std::unique_ptr<FarmFileSource> CreateFarmFileSource(const QString& DBProviderName);

// The form of a file by its first bytes.
enum class FarmFileForm { Missing, Sqlite, Access, Other };
FarmFileForm FarmFileFormOf(const QString& path);

// The tables every farm data file has, whatever else it holds.
const QStringList& RequiredFarmTables();

// A column of the farm-file layout: the type a value is read as and, for a
// text, the most characters kept.
struct FarmFileColumn
{
    QString name;
    TFieldType type;
    int size; // texts; 0 for no limit
};

// HdbMainData of a farm data file.  Its other tables have the columns of
// the ranking database's tables of the same names.
const std::vector<FarmFileColumn>& FarmFileHdbMainDataColumns();

// The value converted to the column's type, as a field of that type holds
// it: a number read from its text, a text cut to the column's size, a date
// read from its stored form; null stays null.  Raises EConvertError, naming
// the column, for a value that is no value of that type: a text that is no
// number (or date, or Boolean), a whole number outside the column's range,
// a number that is not finite, a GUID text longer than a GUID.
QVariant FarmFileValue(const FarmFileColumn& column, const QVariant& value);
