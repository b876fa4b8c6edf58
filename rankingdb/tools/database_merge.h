// Merging ranking databases: the farm-years of each source database are
// copied into a target database, table by table, unless one of them would
// collide with a farm-year already there.  Progress and problems go line by
// line to a results sink (the merge results window).
//
//     DatabaseMergeRun run(context, messages, results);
//     run.Execute(targetName, sourceNames, progDir, databaseDir);
//
// Each source is merged in one transaction of the target: a source whose
// copy fails leaves nothing of itself behind, and the target is claimed for
// the whole run (no other program may have it open meanwhile).  The copy
// covers the farm-year tables, the crop, livestock, value-added and
// market-channel enterprises and their expense tables; FileInfo rows are
// added for files the target does not know yet.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class MessageSink;
class RankingDbProgramState;
class TdmLdSetFileClient;
class TdmVmCentralOptsClient;
class TdmVmMstFileClient;
class TSqlConnection;
class TVmLocalDatabaseFile;

// Where the merge writes its lines.  Both answer whether to go on.
class MergeResultsSink
{
public:
    virtual ~MergeResultsSink() = default;
    // Hides the closing buttons and empties the lines.
    virtual void ClearResults() = 0;
    virtual bool AddResult(const QString& sMsg) = 0;
    virtual bool UpdateStatusBar(int iPosition, int iMax) = 0;
    // Shows the closing buttons again.
    virtual void Finished() = 0;
};

// What opening a ranking database takes: the program state, the reference
// clients (the version check needs the master lists) and the edition.
struct RankingFileContext
{
    const RankingDbProgramState& state;
    TdmVmMstFileClient* masterLists = nullptr;
    TdmLdSetFileClient* setup = nullptr;
    TdmVmCentralOptsClient* centralOpts = nullptr;
    bool thisIsVelmor = true;

    std::unique_ptr<TVmLocalDatabaseFile> MakeDatabaseFile() const;
};

// A table the merge copies and the column its rows hang by.
struct MergeTable
{
    const char* table;
    const char* keyColumn;
};
// In the order they are copied (parents before their children).
const QList<MergeTable>& MergeTables();

// The merge key of a farm-year (HdbMainData columns).
inline const QString kMergeKeyColumns = QStringLiteral("AnalysisType;FbmFarmID;State;County;Year;OrganizationId");

// Merges sources into one open target connection.
class DatabaseMerger
{
public:
    DatabaseMerger(TSqlConnection& target, MergeResultsSink& results);

    // The source's farm-years, when none collides, in one transaction of
    // the target.  Skipped once a copy has failed.
    void MergeOneDatabase(const QString& sourceName, TSqlConnection& source);
    // False once a copy has failed: no further table or source is copied.
    bool OkToContinue() const { return FbOkToContinue; }

    // True when a farm-year of the source is in the target already (one
    // line each); used before anything is copied.
    bool CheckMergeDuplicates(TSqlConnection& source);
    void MergeFileInfo(TSqlConnection& source);
    void CopyMergeTable(TSqlConnection& source, const QString& table);

private:
    bool add(const QString& line) { return FResults.AddResult(line); }

    TSqlConnection& FTarget;
    MergeResultsSink& FResults;
    bool FbOkToContinue = true;
};

// The whole run of the merge dialog: confirming, preparing a new target
// from the template, claiming it, merging each source and the start and end
// lines.
class DatabaseMergeRun
{
public:
    DatabaseMergeRun(const RankingFileContext& context, MessageSink& messages, MergeResultsSink& results);

    // databaseDir becomes the target's folder.  Answers whether the merge
    // ran (False: cancelled, or the target could not be prepared).
    bool Execute(QString targetName, const QStringList& sources, const QString& progDir, QString& databaseDir);

    // A name whose extension is not ".MDB" (any case) gets ".mdb".
    static QString TargetFileName(const QString& typed);

private:
    bool prepareTarget(const QString& targetName, bool isNew, const QString& progDir);
    void mergeSource(DatabaseMerger& merger, const QString& sourceName);

    const RankingFileContext m_context;
    MessageSink& m_messages;
    MergeResultsSink& m_results;
};
