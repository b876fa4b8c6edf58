/*
 * Makes ".DBC" extracts: compacted copies of farm files, stripped of the rows that belong to other
 * analyses than the one of the chosen year. CreateDbcs checks the user's input, RunDbcExtracts
 * walks the ticked rows, and MakeDbcExtract handles one file: it reads the analysis keys from the
 * source, copies the source to a working file, deletes there, and compacts the result into the
 * target. The deletions touch only the working copy. Each file ends in a load result code, which
 * is written back to its row in the list.
 */
#include "rankingdb/farmfiles/dbc_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/general_utilities.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/database_compaction.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/aside_file.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/farm_file_source.h"
#include "rankingdb/farmfiles/farm_table_copy.h"
#include "rankingdb/farmfiles/farm_zip.h"
#include "rankingdb/farmfiles/load_result_code.h"
#include "rankingdb/farmfiles/mdb_farm_file_source.h"
#include "rankingdb/tools/database_file_text_routines.h"

namespace {

// Tables of the file's other modules; an extract carries none of their rows.
const char* const kModuleTables[] = {"DbMain",         "LRBMain", "FLOMain",   "APMain",   "FSALoansMain",
                                     "RiskReportMain", "DocMain", "TaxDBMain", "ENWAMain", "RatioMain"};

// The name matches in any letter case, and only real tables count, not views or indexes.
bool hasTable(TSqlConnection& db, const QString& table)
{
    SqlStatement find(db,
                      QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? "
                                     "collate nocase"));
    find.bind(0, table);
    find.step();
    return find.columnInt64(0) > 0;
}

// Joins each table with its own column list, so a table appears once if it has the column. The
// names are gathered in full before the caller starts deleting.
QStringList tablesWithColumn(TSqlConnection& db, const QString& column)
{
    QStringList tables;
    SqlStatement list(db,
                      QStringLiteral("select m.name from sqlite_master m, pragma_table_info(m.name) c "
                                     "where m.type = 'table' and c.name = ? collate nocase"));
    list.bind(0, column);
    while (list.step())
        tables << list.columnText(0);
    return tables;
}

} // namespace

bool CompactJetDatabase(const QString& FileName, QString* error)
{
    return CompactDatabaseFile(FileName, error);
}

DbcExtractor::DbcExtractor(QString provider, MessageSink& messages)
    : m_provider(std::move(provider)), m_messages(messages)
{ }

// Cuts the last four characters, whatever they are: "Hill.mdb" becomes "Hill.DBC" in the
// destination folder. RunDbcExtracts uses the same function to find the file for the zip, so both
// agree on the path.
QString DbcExtractor::ExtractPath(const QString& destinationFolder, const QString& fileName)
{
    return IncludeTrailingPathDelimiter(destinationFolder) + fileName.left(fileName.size() - 4) +
        QStringLiteral(".DBC");
}

int DbcExtractor::MakeDbcExtract(const QString& folder, const QString& fileName, const QString& destinationFolder,
                                 int year, bool overwrite)
{
    const QString source = IncludeTrailingPathDelimiter(folder) + fileName;
    const QString shortName = fileName.left(fileName.size() - 4);
    Analysis analysis;
    // Nothing is written until the source has proved to hold one released analysis for the year.
    // This also comes before the check for an existing extract, so an unusable file reports its
    // own reason.
    const int found = readAnalysis(source, shortName, year, analysis);
    if (found != lrLoadSuccessful)
        return found;
    const QString target = ExtractPath(destinationFolder, fileName);
    if (QFileInfo::exists(target) && !overwrite) {
        m_messages.information(LdTranslate(target + kDbcExistsText));
        return lrNoResult;
    }
    // The extract grows aside, compacted from a working copy of the same
    // job; only a finished one takes the target's name.  What a run killed
    // half-way left of this extract goes first.
    QDir().mkpath(QFileInfo(target).absolutePath());
    RemoveStaleAsideFiles(target);
    AsideFile extract(target);
    if (!extract.Open())
        return lrNoResult;
    const QString work = extract.Companion(QStringLiteral("work"));
    if (!copySource(source, work))
        return lrNoResult;
    try {
        // The connection lives only inside this block, so it is gone before the working copy is
        // compacted below.
        TSqlConnection db;
        // A copy that cannot be opened is told to the user and gives lrNoResult, while a failed
        // deletion falls to the outer handler and gives lrWillNotLoadData.
        try {
            db.Open(work, TSqlConnection::omReadWrite);
        } catch (const Exception&) {
            // A copy that cannot be emptied would hand on every year.
            m_messages.information(LdTranslate(kDbcNotOpenedText + target));
            return lrNoResult;
        }
        emptyCopy(db, analysis);
    } catch (const Exception&) {
        // The copy could not be emptied; it goes with the clean-up.
        return lrWillNotLoadData;
    }
    // Commit runs only if the compaction succeeded, so a half-written extract never replaces an
    // existing one.
    if (!WriteCompactedCopy(work, extract.FileName()) || !extract.Commit())
        return lrNoResult;
    return lrLoadSuccessful;
}

// Looks up the year's farm-year first, then the analysis it names, and fills in the keys that
// emptyCopy keeps. Both records must carry their release flag. The caller may use the analysis
// only when the result is lrLoadSuccessful.
int DbcExtractor::readAnalysis(const QString& path, const QString& shortName, int year, Analysis& analysis)
{
    std::unique_ptr<FarmFileSource> file = CreateFarmFileSource(m_provider);
    if (!file->OpenDataFile(path, shortName, m_provider, true, true, false, true, false))
        return lrNoResult;
    // Declared before the row readers, so these are destroyed first and the file is closed after
    // them, also on an early return.
    const auto close = qScopeGuard([&file] { file->CloseDataFile(); });
    try {
        std::unique_ptr<FarmFileRows> years =
            file->OpenQuery(QStringLiteral("Select * from HdbMainData Where Year = %1 and AnalysisType = 0").arg(year));
        if (!years->Next())
            return lrNoSorvikForYear;
        // The values are taken before the next call of Next, which moves off the row. A missing
        // flag column counts as not released.
        const int released = years->ColumnIndex(QStringLiteral("LoadInVelmorQvn"));
        const int sourceId = years->ColumnIndex(QStringLiteral("LdSourceId"));
        const bool loadable = released >= 0 && years->Value(released).toLongLong() != 0;
        analysis.key = sourceId >= 0 ? years->Value(sourceId).toString() : QString();
        // The second row is looked for before the flag is judged: two analyses for 2023 give
        // lrMoreThanOneSorvikForYear even if the first is not released.
        if (years->Next())
            return lrMoreThanOneSorvikForYear;
        if (!loadable)
            return lrAnalysisNotChecked;
        // Ends the first query before the second begins, since an Access file allows one reader at
        // a time.
        years.reset();
        // The analysis key comes from the file: it is checked, never pasted.
        if (!IsGuidText(analysis.key))
            return lrNoSorvikForYear;
        std::unique_ptr<FarmFileRows> main =
            file->OpenQuery(QStringLiteral("Select * from AnMainData Where Sorvik_Guid = ") + SqlQuote(analysis.key));
        if (!main->Next())
            return lrNoSorvikForYear;
        // A missing column reads as an invalid QVariant, which becomes 0 or empty text. A file
        // without the ReadyToLoadInVelmorQvn column is therefore refused as not checked.
        const auto value = [&main](const char* column) {
            const int i = main->ColumnIndex(QLatin1String(column));
            return i < 0 ? QVariant() : main->Value(i);
        };
        if (value("ReadyToLoadInVelmorQvn").toLongLong() == 0)
            return lrAnalysisNotChecked;
        analysis.begBsGuid = value("BegBsGuid").toString();
        analysis.endBsGuid = value("EndBsGuid").toString();
    } catch (const Exception&) {
        // A file whose analysis cannot be read makes no extract.
        return lrNoResult;
    }
    return lrLoadSuccessful;
}

// A SQLite source is copied as a file; an Access source is exported table by table into a new
// database, so emptyCopy can work on either with the same statements.
bool DbcExtractor::copySource(const QString& source, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (FarmFileFormOf(source) == FarmFileForm::Sqlite)
        return CopyFileSafe(source, target, true);
    MdbFarmFileSource access;
    if (!access.OpenDataFile(source, QString(), m_provider, true, true, false, true, false))
        return false;
    try {
        access.ExportCopy(target);
    } catch (const Exception&) {
        // The export removed what it had begun; no extract is made.
        return false;
    }
    return true;
}

// The order matters: HdbMainData is reduced first, because the later deletions compare with the
// rows left in it. All deletions share one transaction, committed at the very end.
void DbcExtractor::emptyCopy(TSqlConnection& db, const Analysis& analysis)
{
    SqlTransaction transaction(db);
    db.ExecSQL(QStringLiteral("Delete from AnMainData where Sorvik_Guid <> ?"), {analysis.key});
    // The two conditions are joined by AND so that a sheet matching either key stays. With keys A
    // and B, sheet A fails the first test and is kept, while sheet C passes both and goes; OR
    // would delete A and B as well.
    db.ExecSQL(QStringLiteral("Delete from BalanceSheet where BalanceSheet_Guid <> ? AND BalanceSheet_Guid <> ?"),
               {analysis.begBsGuid, analysis.endBsGuid});
    // A farm-year of no analysis is not the analysis kept either.
    db.ExecSQL(QStringLiteral("Delete from HdbMainData where LdSourceId is null or LdSourceId <> ?"), {analysis.key});
    for (const char* table : kModuleTables) {
        // A file need not have every module's table, and a delete from a missing one would fail
        // the whole extract.
        if (hasTable(db, QLatin1String(table)))
            db.ExecSQL(QStringLiteral("Delete from ") + QLatin1String(table));
    }
    // The historical rows of the farm-years removed go too, whether or not
    // the file's tables cascade deletions (a copy of an Access file has no
    // such rules): first the rows of a farm-year, then the rows of their
    // enterprises.
    for (const QString& table : tablesWithColumn(db, QStringLiteral("HdbMainDataId"))) {
        // HdbMainData has the column too, but its own rows were already reduced above.
        if (table.compare(QLatin1String("HdbMainData"), Qt::CaseInsensitive) == 0)
            continue;
        // If only farm-year 7 is left, rows with 7 stay and rows with 8 go. Null is tested by
        // itself, because comparing null with the list gives null rather than true and would keep
        // the row.
        db.ExecSQL(QStringLiteral("Delete from %1 where HdbMainDataId is null or HdbMainDataId not in "
                                  "(select HdbMainDataId from HdbMainData)")
                       .arg(SqlQuoteName(table)));
    }
    // These rows hang on an enterprise rather than directly on a farm-year, so they can be judged
    // only after the loop above has removed the enterprises. Entries without an enterprise table,
    // or whose tables the file lacks, are skipped.
    for (const HdbCopyTable& table : HdbCopyTables()) {
        const HdbTableRead& read = table.read;
        if (read.enterpriseTable.isEmpty() || !hasTable(db, read.table) || !hasTable(db, read.enterpriseTable))
            continue;
        db.ExecSQL(
            QStringLiteral("Delete from %1 where %2 is null or %2 not in (select %2 from %3)")
                .arg(SqlQuoteName(read.table), SqlQuoteName(read.enterpriseKey), SqlQuoteName(read.enterpriseTable)));
    }
    transaction.Commit();
}

// False means only that the user declined to replace the zip. A file that fails does not stop the
// run; its reason goes into its row and the next one follows.
bool RunDbcExtracts(TClientDataSet& list, DbcExtractor& extractor, const QString& destinationFolder, int year,
                    bool overwrite, const QString& zipPath, MessageSink& messages, bool velmor, DbcRunView* view)
{
    std::unique_ptr<FarmZipArchive> archive;
    if (!zipPath.isEmpty()) {
        // Asked before any extract is made, so a refusal leaves everything as it was.
        if (QFileInfo::exists(zipPath) &&
            messages.question(Format(LdTranslate(kReplaceZipQuestionText), {zipPath})) != MessageButton::Yes)
            return false;
        archive = std::make_unique<FarmZipArchive>(zipPath);
    }
    for (list.First(); !list.Eof(); list.Next()) {
        if (!list.FieldByName(QStringLiteral("Selected"))->AsBoolean())
            continue;
        const QString fileName = list.FieldByName(QStringLiteral("FileName"))->AsString();
        const int result = extractor.MakeDbcExtract(list.FieldByName(QStringLiteral("FilePath"))->AsString(), fileName,
                                                    destinationFolder, year, overwrite);
        // Only extracts made in this run go into the zip; one that already existed and was not
        // overwritten has another result and stays out.
        if (archive && result == lrLoadSuccessful)
            archive->AddFile(DbcExtractor::ExtractPath(destinationFolder, fileName));
        list.Edit();
        list.FieldByName(QStringLiteral("LoadResults"))->SetAsInteger(result);
        // Success gets its own text, since here it means that an extract was made, not that data
        // was loaded.
        list.FieldByName(QStringLiteral("LoadResultsDesc"))
            ->SetAsString(result == lrLoadSuccessful ? kDbcFileCreatedText : LoadResultText(result, velmor));
        list.Post();
        // Rows that are not ticked take no step, so the progress counts selected files.
        if (view)
            view->StepProgress();
    }
    if (archive)
        archive->Close();
    return true;
}

// Checks the input before anything is asked or written. True means that the run took place, not
// that each file gave an extract.
bool CreateDbcs(TClientDataSet& list, DbcExtractor& extractor, const QString& destinationFolder, int year,
                bool overwrite, bool makeZip, const QString& zipName, MessageSink& messages, bool velmor,
                DbcRunView* view)
{
    if (destinationFolder.trimmed().isEmpty()) {
        messages.information(LdTranslate(kNoDbcFolderText));
        return false;
    }
    if (makeZip && zipName.trimmed().isEmpty()) {
        messages.information(LdTranslate(kNoZipNameText));
        return false;
    }
    // An empty path tells RunDbcExtracts to make no zip.
    const QString zipPath = makeZip ? ZipArchivePath(zipName, destinationFolder) : QString();
    return RunDbcExtracts(list, extractor, destinationFolder, year, overwrite, zipPath, messages, velmor, view);
}
