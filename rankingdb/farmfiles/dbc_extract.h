// One-year extracts of farm data files (".DBC"): a copy of a farm file that
// keeps only the chosen year's loadable analysis, its two balance sheets and
// the farm-years made from that analysis with their historical rows; the
// other modules' tables are emptied and the file compacted.  An extract is
// always written in the SQLite form, also from a genuine Access file (the
// system cannot write Access files).
//
//     DbcExtractor extractor(provider, messages);
//     int result = extractor.MakeDbcExtract(folder, "Farm.LDX", destination, 2012, overwrite);
//     // lrLoadSuccessful: destination/Farm.DBC is made; lrNoSorvikForYear,
//     // lrMoreThanOneSorvikForYear, lrAnalysisNotChecked: the source does not
//     // qualify; lrWillNotLoadData: it could not be emptied; lrNoResult:
//     // nothing made
//
// An extract is made under a temporary name and put in place only when it
// is complete; whatever fails on the way leaves no file behind, and an
// extract of the same name made before stays unless overwriting is asked
// for.  A file is never handed on as an extract while it still holds more
// than the one year.
#pragma once

#include <QString>
#include <functional>

class MessageSink;
class TClientDataSet;
class TSqlConnection;

// Compacts a database file of the SQLite form in place through the SQL
// layer's CompactDatabaseFile: the compacted copy is written beside it and
// renamed over it in one step, so the original stays whole until the copy
// is.  False (the file unchanged) on failure, with the reason in error when
// given.
bool CompactJetDatabase(const QString& FileName, QString* error = nullptr);

class DbcExtractor
{
public:
    DbcExtractor(QString provider, MessageSink& messages);

    // The extract of a farm file: the destination folder, the file name
    // without its last four characters and ".DBC".
    static QString ExtractPath(const QString& destinationFolder, const QString& fileName);

    // Makes the extract of folder + fileName for the year; answers its
    // result (a LoadResultCode).  Messages: an existing extract without
    // overwrite, an extract that cannot be opened.
    int MakeDbcExtract(const QString& folder, const QString& fileName, const QString& destinationFolder, int year,
                       bool overwrite);

private:
    struct Analysis
    {
        QString key, begBsGuid, endBsGuid;
    };
    int readAnalysis(const QString& path, const QString& shortName, int year, Analysis& analysis);
    bool copySource(const QString& source, const QString& target);
    static void emptyCopy(TSqlConnection& db, const Analysis& analysis);

    QString m_provider;
    MessageSink& m_messages;
};

// What the extract run shows while it works.
class DbcRunView
{
public:
    virtual ~DbcRunView() = default;
    virtual void StepProgress() = 0;
};

// The "Create DBCs" run over the selected rows of the farm-file list: one
// extract per row, its result written into the row (LoadResults and
// LoadResultsDesc), and, when zipPath is given, the extracts made into one
// ZIP archive.  An archive of that path made before is replaced only when
// the user agrees.  Answers False when the run did not start.
bool RunDbcExtracts(TClientDataSet& list, DbcExtractor& extractor, const QString& destinationFolder, int year,
                    bool overwrite, const QString& zipPath, MessageSink& messages, bool velmor, DbcRunView* view);

// "Create DBCs" with the dialog's checks: an empty destination, and an empty
// archive name when the extracts go into an archive, are told and end the
// run (answer False).  The archive's folder is the destination when its
// name has none.
bool CreateDbcs(TClientDataSet& list, DbcExtractor& extractor, const QString& destinationFolder, int year,
                bool overwrite, bool makeZip, const QString& zipName, MessageSink& messages, bool velmor,
                DbcRunView* view);
