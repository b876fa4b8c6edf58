// Copies the historical tables of one farm-year from a farm data file into
// the open ranking database, after the farm import has written the
// farm-year's HdbMainData row.  Each table's rows are read from the farm
// file, a few columns are adjusted on the way (nothing is written back to
// the file), and the rows are inserted with every column that both tables
// have, matched by name, so keys and parent keys arrive as they were.
//
//     FarmTableCopy copy(farmFile, rankingConnection, messages, loadResult);
//     copy.CopyFarmYear(hdbMainDataId, analysisType);   // while loadResult is 1
//     if (loadResult != 1) ... copy.LastError() ...
//
// The two tables must have as many columns, and every column of the farm
// file's table must be found in the ranking database's.  Each value is
// converted to the type and size its column declares (FarmFileValue): a
// text in a number column that is no number stops the copy, a text longer
// than its column is cut to it.
//
// A failure shows its message, sets the load result to lrLoadFailed and
// leaves the rest of the farm-year uncopied; the caller's transaction
// undoes what was written.  What the copy learns of the ranking database's
// tables (their columns, the prepared insert for each list of farm-file
// columns) lives in a FarmTableTargets that the copies of several files may
// share (a run of the farm import, farm_import_run.h); without one it lasts
// as long as the copy (one farm file).
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "rankingdb/farmfiles/farm_file_source.h"

class MessageSink;
class SqlStatement;
class TSqlConnection;

struct HdbCopyTable
{
    HdbTableRead read;    // read.table is the table's name in both files
    QString keyFieldName; // the column the empty target read is keyed on
    bool analysisOnly;    // copied only for farm-years of analysis type 0
};

// The tables in the order they are copied.  The two trend tables of the
// farm file are not among them.
const std::vector<HdbCopyTable>& HdbCopyTables();

// The ranking database's tables as the copy writes them, for the copies of
// one connection while its file stays open.
class FarmTableTargets;
std::shared_ptr<FarmTableTargets> NewFarmTableTargets();

class FarmTableCopy
{
public:
    FarmTableCopy(FarmFileSource& source, TSqlConnection& ranking, MessageSink& messages, int& loadResult,
                  std::shared_ptr<FarmTableTargets> targets = nullptr);
    ~FarmTableCopy();
    FarmTableCopy(const FarmTableCopy&) = delete;
    FarmTableCopy& operator=(const FarmTableCopy&) = delete;

    // Copies the tables of the farm-year that its analysis type calls for,
    // each only while the load result is lrLoadSuccessful.
    void CopyFarmYear(const QString& hdbMainDataId, int analysisType);
    // Copies one table's rows of the farm-year; nothing is done when the
    // farm file has none.
    void AddOneHdbTable(const HdbCopyTable& table, const QString& hdbMainDataId);

    // The message of the last failure (empty while none).
    const QString& LastError() const { return m_lastError; }

private:
    friend class FarmTableTargets;
    struct Insert;
    struct Target;
    Target& targetFor(const HdbCopyTable& table);
    Insert& insertFor(Target& target, const FarmFileRows& rows);
    // Runs a read of the farm file; False (the failure reported) when it
    // raises, else what the read answers.
    bool readFarmFile(const QString& table, const std::function<bool()>& read);
    bool transferRow(Insert& insert, const std::vector<QVariant>& row);
    bool postRow(Insert& insert, const QString& table);
    void fail(const QString& message);

    FarmFileSource& m_source;
    TSqlConnection& m_ranking;
    MessageSink& m_messages;
    int& m_loadResult;
    QString m_lastError;
    std::shared_ptr<FarmTableTargets> m_targets;
};
