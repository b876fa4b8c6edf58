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
// undoes what was written.  The copy keeps its prepared statements for the
// life of the object (one farm file).
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "rankingdb/farm_file_source.h"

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

class FarmTableCopy
{
public:
    FarmTableCopy(FarmFileSource& source, TSqlConnection& ranking, MessageSink& messages, int& loadResult);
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
    // The insert of a target table for one list of source columns: which
    // source column goes to which parameter, as which target column.
    struct Insert
    {
        struct Field
        {
            int source;
            int parameter;
            FarmFileColumn column;
        };
        std::unique_ptr<SqlStatement> statement;
        std::vector<Field> mapping;
        QString unmatched; // the first source column the target lacks
    };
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
    QHash<QString, std::shared_ptr<Target>> m_targets;
};
