/*
 * Loads the farm-years of one farm data file into the ranking database and undoes its changes when
 * the load fails. Run opens the file and a write transaction; load then reads the farm-years into
 * memory, compares them with the loaded ones by key and modification date, deletes the outdated,
 * writes the new and lets finish decide whether the changes stay. The steps share the caller's
 * result code through m_result: a failed row write is stored there and not raised, so later steps
 * test it before they write. The transactions nest, and an outer one can still undo what an inner
 * one committed.
 */
#include "rankingdb/farmfiles/farm_import.h"

#include <QScopeGuard>
#include <functional>

#include "core/dm_vm_mst_file_client.h"
#include "core/general_utilities.h"
#include <sqlite3.h>

#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_text.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/farm_file_source.h"
#include "rankingdb/farmfiles/farm_import_run.h"
#include "rankingdb/farmfiles/farm_table_copy.h"
#include "rankingdb/farmfiles/load_result_code.h"

namespace {

// Stands for "no GUID": writeHdbMainData stores it where a tenant or organization is missing, and
// the statement below uses it as a key to open the table just for its columns.
const QString kNoGuid = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
const QString kRankingFarmYearsSql = QStringLiteral("select * from HdbMainData where FileId = :FileId");
const QString kEmptyHdbMainDataSql =
    QStringLiteral("select * from HdbMainData where HdbMainDataId = ") + SqlQuote(kNoGuid);

// Lines of the step log: the first and last indented by 6 blanks, the
// steps by 30.
QString outerLine(const QString& text)
{
    return QString(6, QLatin1Char(' ')) + text;
}

QString stepLine(const QString& text)
{
    return QString(30, QLatin1Char(' ')) + text;
}

// A stored date-time as its storage text, so values read from the farm
// file and from the ranking database compare by their clock fields; empty
// (earlier than any date) for none.
QString dateText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // The two databases may hand over the same moment as a date-time or as a text; both go through
    // SqlDateTimeText, so equal moments give equal texts.
    if (value.typeId() == QMetaType::QDateTime)
        return SqlDateTimeText(value.toDateTime());
    // A text that is no date is compared as it stands, so two identical unreadable dates still
    // count as the same.
    const QDateTime parsed = ParseSqlDateTime(value.toString());
    return parsed.isValid() ? SqlDateTimeText(parsed) : value.toString();
}

int integerOf(const QVariant& value)
{
    // A missing value and a text that is no number both give 0, which the callers treat as "not
    // given", or as analysis type 0.
    return value.isValid() ? value.toInt() : 0;
}

// Applies a dataset's changes at once.  The rows the database refuses are
// reported here, with the engine's message, in place of the reconcile
// dialog: the import shows its own message for them.
void applyNow(TClientDataSet* dataSet)
{
    QString refusal;
    // The dataset belongs to the client and outlives this call, while the handler refers to the
    // local refusal; the guard puts the former handler back on every way out, an exception
    // included.
    const auto restore =
        qScopeGuard([dataSet, previous = dataSet->OnReconcileError] { dataSet->OnReconcileError = previous; });
    dataSet->OnReconcileError = [&refusal](TClientDataSet*, const EReconcileError& E, TUpdateKind, TReconcileRecord&,
                                           TReconcileAction& Action) {
        // The first refusal is kept, since later ones may only follow from it.
        if (refusal.isEmpty())
            refusal = E.Message();
        Action = raAbort;
    };
    // Zero tolerated errors: a single refused row makes the call raise, and the callers turn that
    // into a load failure.
    if (dataSet->ApplyUpdates(0) != 0)
        throw Exception(refusal.isEmpty() ? QStringLiteral("The row was refused.") : refusal);
}

} // namespace

int FarmImport::FarmYears::column(const QString& name) const
{
    // Compared without regard to letter case, because the names come from the farm file as it
    // spells them.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant FarmImport::FarmYears::value(int row, const QString& name) const
{
    const int i = column(name);
    // A column the file does not have reads as null, so files with fewer columns need no special
    // case. The row must be a valid index; it is not checked.
    return i < 0 ? QVariant() : rows[size_t(row)][size_t(i)];
}

void FarmImport::FarmYears::convert()
{
    // Walks the layout and not the file's columns: a layout column missing from the file is
    // skipped, and a file column outside the layout keeps its stored value. The first bad value
    // raises and leaves the rest unconverted, so the rows must not be used after that.
    for (const FarmFileColumn& layout : FarmFileHdbMainDataColumns()) {
        const int i = column(layout.name);
        for (size_t row = 0; i >= 0 && row < rows.size(); ++row)
            rows[row][size_t(i)] = FarmFileValue(layout, rows[row][size_t(i)]);
    }
}

int FarmImport::FarmYears::find(const QString& hdbMainDataId) const
{
    const int key = column(QStringLiteral("HdbMainDataId"));
    for (size_t row = 0; key >= 0 && row < rows.size(); ++row) {
        // The texts must agree apart from letter case, so a GUID with braces does not match the
        // same one without. The first matching row is returned.
        if (rows[row][size_t(key)].toString().compare(hdbMainDataId, Qt::CaseInsensitive) == 0)
            return int(row);
    }
    return -1;
}

namespace {

TdmVelmorDbClient& clientOf(TVmLocalDatabaseFile& database)
{
    // Called while FarmImport is being constructed, so without an open ranking database no import
    // object comes into being.
    if (!database.VelmorFileTables() || !database.IsFileOpen())
        throw Exception(QStringLiteral("No ranking database is open to load farm data into."));
    return *database.VelmorFileTables();
}

} // namespace

FarmImport::FarmImport(TVmLocalDatabaseFile& database)
    : m_database(database),
      m_client(clientOf(database)),
      m_log(database.slAddFarmActivityLog),
      m_velmor(database.MyInternal_ThisIsVelmor())
{ }

FarmImport::~FarmImport() = default;

void FarmImport::log(const QString& line)
{
    m_log.append(line);
}

// Logs the failure and sets the result, but does not raise: the caller must leave or test the
// result itself. A later call replaces an earlier result.
void FarmImport::failWith(const QString& message, int result)
{
    log(stepLine(QStringLiteral("X. ") + message));
    *m_result = result;
}

// The benchmark edition takes analysis type 0 alone; otherwise 0, 1, 2, 3, 5 and 8 are taken, so a
// farm-year of type 4 is passed over. A farm-year without a type counts as 0 and is loadable.
bool FarmImport::loadable(int analysisType) const
{
    if (m_velmor)
        return analysisType == 0;
    return analysisType == 0 || analysisType == 1 || analysisType == 2 || analysisType == 3 || analysisType == 5 ||
        analysisType == 8;
}

void FarmImport::Run(const QString& sDirectory, const QString& sFileName, const QDateTime& dtFileDateMod,
                     const QString& sFileId, int iFbmFarmId, int FromYear, int ToYear, int& iLoadResult)
{
    // The result is not set to a starting value here: it must come in as lrLoadSuccessful, because
    // loadItems writes a farm-year only while it has that value.
    m_result = &iLoadResult;
    m_log.clear();
    log(outerLine(QStringLiteral("AddFarm - START")));
    if (!openFarmFile(sDirectory, sFileName)) {
        // With no source for the provider there is no object to ask, and the logged reason is
        // empty.
        const QString reason = m_farmFile ? m_farmFile->LastOpenError() : QString();
        failWith(QStringLiteral("Error reading file, Message = [") + reason + QLatin1Char(']'), lrErrorReadingFile);
    } else {
        FarmImportRun* run = m_database.ImportRun();
        std::unique_ptr<SqlTransaction> own;
        // One of two owners holds the outer transaction: the import run when there is one,
        // otherwise the local one in own. False means that beginWriting has already reported the
        // failure.
        if (beginWriting(run, own)) {
            bool kept = load(sFileName, dtFileDateMod, sFileId, iFbmFarmId, FromYear, ToYear);
            if (own)
                kept = finishOwn(*own, kept);
            // The run hears of the file either way, with kept telling whether its changes should
            // stand. It can still fail to end the file, and then a load that seemed good is
            // reported as failed.
            if (run && !run->endFile(sDirectory + sFileName, kept)) {
                failWith(QStringLiteral("Load failed, Message = [") + run->LastError() + QLatin1Char(']'),
                         lrLoadFailed);
                log(stepLine(QStringLiteral("7.a Something failed, load undone, Velmor database unchanged")));
            }
        }
    }
    m_farmFile.reset();
    // A failed deletion ends the import at once, without its last line.
    if (!m_endedAtOnce)
        log(outerLine(QStringLiteral("AddFarm - END")));
}

// Returns True once a write transaction is open, and False after reporting that the database
// stayed busy. Other database errors go on to the caller.
bool FarmImport::beginWriting(FarmImportRun* run, std::unique_ptr<SqlTransaction>& own)
{
    TSqlConnection& ranking = m_database.DatabaseConnection().Connection();
    for (int attempt = 0;; ++attempt) {
        try {
            if (run)
                run->beginFile();
            else
                own = std::make_unique<SqlTransaction>(ranking);
            return true;
        } catch (const ESqlError& e) {
            // Another program writing into the database for longer than the
            // busy wait: this file tries again, and after that fails alone,
            // so the files after it still load.
            const int code = e.ErrorCode() & 0xff;
            // SQLite keeps the primary code in the low byte and details above it. A busy snapshot,
            // 517, gives 517 & 0xff = 5, which is SQLITE_BUSY, so the detailed forms are retried
            // too.
            if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
                throw;
            // Attempts count from 0, so there is one more attempt than kBusyRetries: with 2
            // retries, attempts 0 and 1 go round again and attempt 2 reports the failure.
            if (attempt >= kBusyRetries) {
                failWith(QStringLiteral("Load failed, Message = [") + e.Message() + QLatin1Char(']'), lrLoadFailed);
                return false;
            }
            log(stepLine(QStringLiteral("0.a The database is busy with another program's changes, trying again")));
        }
    }
}

bool FarmImport::finishOwn(SqlTransaction& own, bool kept)
{
    // A load that was not kept has set its own result and log lines, so only the rollback is left
    // to do.
    if (!kept) {
        own.Rollback();
        return false;
    }
    // Here the changes become final for a file loaded without a run, so a refused commit must
    // still turn a good load into a failed one.
    try {
        own.Commit();
    } catch (const Exception& e) {
        own.Rollback();
        // The client's datasets may hold rows that the rollback has just taken out of the
        // database; closing them keeps those rows from being used again.
        m_client.Close();
        failWith(QStringLiteral("Load failed, Message = [") + e.Message() + QLatin1Char(']'), lrLoadFailed);
        log(stepLine(QStringLiteral("7.a Something failed, load undone, Velmor database unchanged")));
        return false;
    }
    return true;
}

bool FarmImport::load(const QString& sFileName, const QDateTime& dtFileDateMod, const QString& sFileId, int iFbmFarmId,
                      int FromYear, int ToYear)
{
    TSqlConnection& ranking = m_database.DatabaseConnection().Connection();
    // Opened inside the transaction of beginWriting, so one file's changes can be undone here
    // while the outer owner still ends its own transaction.
    SqlTransaction transaction(ranking);
    log(stepLine(QStringLiteral("1. data file is open")));
    const FarmImportRun* run = m_database.ImportRun();
    // The copier reads from the farm file and reports through the same result code, which
    // loadItems tests after each farm-year. It has to exist before loadItems runs.
    m_copy = std::make_unique<FarmTableCopy>(*m_farmFile, ranking, m_client.ProgramState().Messages(), *m_result,
                                             run ? run->targets() : nullptr);
    // A file that prepare refuses skips all writing and goes to the clean-up, where its result
    // makes finish roll back.
    if (prepare(sFileId, FromYear, ToYear)) {
        try {
            decideItems(sFileId);
            // False means a failed deletion. That path does its own rollback and clean-up and
            // leaves without finish; m_endedAtOnce then makes Run leave out the closing log line.
            if (!replaceItems(sFileId, sFileName, dtFileDateMod, iFbmFarmId)) {
                transaction.Rollback();
                m_client.Close();
                m_copy.reset();
                m_farmFile->CloseDataFile();
                m_endedAtOnce = true;
                return false;
            }
            // Settled before the save, because an import that loaded nothing may still write the
            // file's new date through markCurrent.
            settleNothingLoaded(sFileId, dtFileDateMod);
            log(stepLine(QStringLiteral("5. Save to Velmor database")));
            if (!m_client.SaveData() && *m_result == lrLoadSuccessful)
                *m_result = lrLoadFailed;
        } catch (const Exception& e) {
            // Anything raised while deciding, loading or saving ends as a load failure, which
            // finish answers with a rollback.
            failWith(QStringLiteral("Load failed, Message = [") + e.Message() + QLatin1Char(']'), lrLoadFailed);
        }
        log(stepLine(QStringLiteral("6. Clean-up")));
    }
    // The copier was built on the farm file, so it is released before the file closes.
    m_copy.reset();
    m_farmFile->CloseDataFile();
    return finish(transaction);
}

bool FarmImport::openFarmFile(const QString& sDirectory, const QString& sFileName)
{
    try {
        m_farmFile = CreateFarmFileSource(m_database.LdDataFileDbProvider());
    } catch (const Exception&) {
        // An unknown provider is treated as a file that cannot be read, not as an exception for
        // the caller.
        m_farmFile.reset();
    }
    // The directory must end with its separator, since the name is simply appended. The file is
    // opened quietly, without a password question, read-only, and with neither an update nor a
    // lock.
    return m_farmFile &&
        m_farmFile->OpenDataFile(sDirectory + sFileName, sFileName, m_database.LdDataFileDbProvider(), true, true,
                                 false, true, false);
}

// Does the checks that need no writing, in order: the file can be read, its values fit the layout,
// and the file's key is a GUID. False means the result is set and the ranking database is
// untouched.
bool FarmImport::prepare(const QString& sFileId, int FromYear, int ToYear)
{
    try {
        readFarmFile(FromYear, ToYear);
    } catch (const Exception& e) {
        // What cannot be read is no load failure of the database.
        failWith(QStringLiteral("Error reading file, Message = [") + e.Message() + QLatin1Char(']'),
                 lrErrorReadingFile);
        return false;
    }
    // Kept apart from the reading, because a value that does not fit is reported to the user and
    // counts as a load failure, not as an unreadable file.
    try {
        m_farmYears.convert();
    } catch (const EConvertError& e) {
        const QString message = kHdbMainDataAddErrorText + e.Message() + QLatin1Char(']');
        m_client.ProgramState().Messages().error(LdTranslate(message));
        failWith(message, lrLoadFailed);
        return false;
    }
    // The key selects the rows to compare and to delete, so it is checked before either happens.
    if (!IsGuidText(sFileId)) {
        failWith(QStringLiteral("File GUID [") + sFileId + QStringLiteral("] is not a GUID"), lrFileGuidIssue);
        return false;
    }
    return true;
}

// Returns False only for a failed deletion; a failure while loading is left in the result for
// finish.
bool FarmImport::replaceItems(const QString& sFileId, const QString& sFileName, const QDateTime& dtFileDateMod,
                              int iFbmFarmId)
{
    // The benchmark edition removes all of the file's rows before it loads
    // the new farm-years; that removal stands only when one of them loaded.
    SqlTransaction replacement(m_database.DatabaseConnection().Connection());
    if (!deleteOutdated(sFileId))
        return false;
    loadItems(sFileId, sFileName, dtFileDateMod, iFbmFarmId);
    // Take a file whose one new farm-year has LoadInVelmorQvn off: deleteOutdated has removed the
    // old rows and loadItems has skipped the farm-year, so without this rollback the file would
    // end up with no rows at all.
    if (m_velmor && !ItemsToLoad.isEmpty() && !m_loaded && *m_result == lrLoadSuccessful) {
        replacement.Rollback();
        log(stepLine(QStringLiteral("4.d  Nothing loaded, the file's rows are kept")));
    } else {
        // Hands the changes to the transaction of load, where finish can still undo them. Outside
        // the benchmark edition deletions pass on even when nothing was loaded.
        replacement.Commit();
    }
    return true;
}

bool FarmImport::finish(SqlTransaction& transaction)
{
    // Only a finished decision is kept: a load that failed on the way, and
    // a farm-year refused for its identifiers, leave the database as it was
    // before this file.
    const int result = *m_result;
    bool committed = false;
    // Finding nothing to load and finding the data current are finished decisions too; their
    // commit keeps deletions and a new file date.
    if (result == lrLoadSuccessful || result == lrNoDataToLoad || result == lrDataIsCurrent) {
        try {
            transaction.Commit();
            committed = true;
        } catch (const Exception& e) {
            // The failure is stored in the result, so the block below rolls back and logs it like
            // any other failed load.
            failWith(QStringLiteral("Load failed, Message = [") + e.Message() + QLatin1Char(']'), lrLoadFailed);
        }
    }
    if (!committed) {
        transaction.Rollback();
        // Closed after the rollback, so that no dataset goes on showing rows the database no
        // longer has.
        m_client.Close();
        // The other failures come from prepare, before anything was written, so there is no undone
        // load to mention.
        if (*m_result == lrLoadFailed || *m_result == lrOtherDataIssue)
            log(stepLine(QStringLiteral("7.a Something failed, load undone, Velmor database unchanged")));
    }
    return committed;
}

void FarmImport::readFarmFile(int FromYear, int ToYear)
{
    std::unique_ptr<FarmFileRows> customer = m_farmFile->OpenQuery(QStringLiteral("select * from CustomerInfo"));
    // Only the first customer row is used. Without one the customer fields stay empty, and a
    // missing column gives an empty text.
    if (customer->Next()) {
        auto text = [&customer](const char* name) {
            const int column = customer->ColumnIndex(QLatin1String(name));
            return column < 0 ? QString() : customer->Value(column).toString();
        };
        m_customer = {text("CustomerID"), text("FirstName"), text("LastName"), text("City"), text("State")};
    }
    customer.reset();

    log(stepLine(QStringLiteral("2. Create list of items to delete")));
    std::unique_ptr<FarmFileRows> rows = m_farmFile->OpenHdbMainData(FromYear, ToYear);
    for (int i = 0; i < rows->ColumnCount(); ++i)
        m_farmYears.columns << rows->ColumnName(i);
    // Every row is copied into memory with its stored values. The rest of the import works on this
    // copy and goes back to the file only for the detail tables.
    while (rows->Next()) {
        std::vector<QVariant> row(size_t(rows->ColumnCount()));
        for (int i = 0; i < rows->ColumnCount(); ++i)
            row[size_t(i)] = rows->Value(i);
        m_farmYears.rows.push_back(std::move(row));
    }
    log(stepLine(QStringLiteral("2.a Ld has %1 rows").arg(m_farmYears.rows.size())));
}

// Fills two lists. A loaded farm-year that the file's rows lack, or hold with another date, is to
// be deleted; a loadable one that is new or later dated is to be loaded. A farm-year loaded with 5
// January and now dated 1 February enters both lists and is replaced; with equal dates it enters
// neither.
void FarmImport::decideItems(const QString& sFileId)
{
    TClientDataSet* loaded = m_client.cdsGeneric2;
    // The generic dataset is shared, so its old statement and parameters are cleared before new
    // ones are set.
    loaded->Close();
    loaded->Params().Clear();
    loaded->SetCommandText(kRankingFarmYearsSql);
    loaded->Params().CreateParam(ftGuid, QStringLiteral("FileId"))->SetAsString(sFileId);
    loaded->Open();
    log(stepLine(QStringLiteral("2.b Velmor/Qvn has %1 rows").arg(loaded->RecordCount())));

    QStringList loadedIds;
    QStringList loadedDates;
    for (loaded->First(); !loaded->Eof(); loaded->Next()) {
        const QString id = loaded->FieldByName(QStringLiteral("HdbMainDataId"))->AsString();
        const QString date = dateText(loaded->FieldByName(QStringLiteral("LdSourceDateModified"))->Value());
        loadedIds << id;
        loadedDates << date;
        const int row = m_farmYears.find(id);
        // Farm-years outside the asked years were never read and count as absent: with 2010 to
        // 2012 asked for, a loaded 2009 is listed for deletion.
        if (row < 0 || dateText(m_farmYears.value(row, QStringLiteral("LdSourceDateModified"))) != date)
            ItemsToDelete << id;
    }
    loaded->Close();
    log(stepLine(QStringLiteral("2.c There are %1 items to delete").arg(ItemsToDelete.size())));

    for (int row = 0; row < int(m_farmYears.rows.size()); ++row) {
        const QString id = m_farmYears.value(row, QStringLiteral("HdbMainDataId")).toString();
        // Skipped for loading only; the deletion list above is made without regard to the analysis
        // type.
        if (!loadable(integerOf(m_farmYears.value(row, QStringLiteral("AnalysisType")))))
            continue;
        int at = -1;
        for (int i = 0; i < loadedIds.size() && at < 0; ++i) {
            if (loadedIds[i].compare(id, Qt::CaseInsensitive) == 0)
                at = i;
        }
        // Not loaded yet, so the date does not matter.
        if (at < 0) {
            ItemsToLoad << id;
            continue;
        }
        const QString fileDate = dateText(m_farmYears.value(row, QStringLiteral("LdSourceDateModified")));
        if (fileDate != loadedDates[at]) {
            // Only a later date in the file loads again. A missing date is an empty text, which
            // sorts before every date and so never replaces a dated farm-year.
            if (fileDate > loadedDates[at])
                ItemsToLoad << id;
        } else if (m_velmor) {
            // Remembered for settleNothingLoaded, which tells current data from no data by it.
            // Outside the benchmark edition it is not set, so an unchanged file ends as having no
            // data to load.
            SameDateFound = true;
        }
    }
    log(stepLine(QStringLiteral("2.d There are %1 items to load").arg(ItemsToLoad.size())));
}

bool FarmImport::deleteOutdated(const QString& sFileId)
{
    log(stepLine(QStringLiteral("3. Delete items already in Velmor database")));
    try {
        // The benchmark edition does not use ItemsToDelete: with nothing to load it deletes
        // nothing, even when that list has entries.
        if (m_velmor) {
            // The benchmark edition keeps one load of a file: any new
            // farm-year replaces all of the file's rows.
            if (!ItemsToLoad.isEmpty())
                m_client.DeleteTheFile(sFileId);
        } else {
            for (const QString& id : std::as_const(ItemsToDelete))
                m_client.DeleteOneItem(id);
        }
    } catch (const Exception& e) {
        log(stepLine(QStringLiteral("3.a Delete failed, Exception=") + e.Message()));
        *m_result = lrLoadFailed;
        // The result is already set; the caller ends the import on False without trying to load.
        return false;
    }
    return true;
}

void FarmImport::loadItems(const QString& sFileId, const QString& sFileName, const QDateTime& dtFileDateMod,
                           int iFbmFarmId)
{
    log(stepLine(QStringLiteral("4. Get FileInfo rows with data from the Velmor database")));
    // Comes after the deletions, so the FileInfo rows that updateFileInfo finds are those still in
    // the database.
    if (m_client.LoadData(sFileId)) {
        log(stepLine(QStringLiteral("4.a  ItemsToLoad from Lindero file = %1").arg(ItemsToLoad.size())));
        // The farm-years to load were read with the others; a load of no
        // key finds nothing.
        if (!ItemsToLoad.isEmpty()) {
            log(stepLine(QStringLiteral("4.b  Loaded data")));
            for (int i = 1; i <= ItemsToLoad.size(); ++i) {
                // Items are numbered from 1 for the log, while the list counts from 0.
                const QString& id = ItemsToLoad[i - 1];
                log(stepLine(QStringLiteral("4.c  Looking for item # %1, HdbMainDataId=%2").arg(i).arg(id)));
                const int row = m_farmYears.find(id);
                const int analysisType =
                    row < 0 ? 0 : integerOf(m_farmYears.value(row, QStringLiteral("AnalysisType")));
                // A farm-year is loaded only when the file releases it. A missing column or a null
                // flag reads as 0 and so means not released.
                const bool released =
                    row >= 0 && integerOf(m_farmYears.value(row, QStringLiteral("LoadInVelmorQvn"))) != 0;
                if (row < 0 || !loadable(analysisType) || !released) {
                    log(stepLine(QStringLiteral("4.c.x  Unable to locate #%1, or AnalysisType %2 is wrong type, or "
                                                "LoadInVelmorQvn = %3")
                                     .arg(i)
                                     .arg(analysisType)
                                     .arg(released ? QStringLiteral("True") : QStringLiteral("False"))));
                    // Skipping changes neither the result nor m_loaded, so a file with nothing but
                    // skipped farm-years still counts as nothing loaded.
                    continue;
                }
                log(stepLine(QStringLiteral("4.c.1  Found Item # %1").arg(i)));
                QString marbelId;
                QString marbelIdYear;
                if (!checkIdentifiers(row, marbelId, marbelIdYear))
                    *m_result = lrOtherDataIssue;
                // Also stops the farm-years after a failed one: the result stays bad, each later
                // item ends here, and finish undoes the whole file.
                if (*m_result != lrLoadSuccessful)
                    continue;
                log(stepLine(QStringLiteral("4.c.2  Ready to start loading MarbelId = [ %1]  MarbelIdYear = [%2]")
                                 .arg(marbelId, marbelIdYear)));
                // Runs for every farm-year: the first may append the FileInfo row, and the next
                // ones edit that same row. The rows then go in from the top down: file, farm-year,
                // detail tables.
                writeFileInfo(sFileId, sFileName, dtFileDateMod, iFbmFarmId);
                if (*m_result == lrLoadSuccessful)
                    writeHdbMainData(row, marbelId, marbelIdYear);
                if (*m_result == lrLoadSuccessful)
                    m_copy->CopyFarmYear(id, analysisType);
                // The copier's own message is logged here, since it sets the result without going
                // through failWith.
                if (*m_result != lrLoadSuccessful && !m_copy->LastError().isEmpty())
                    log(stepLine(QStringLiteral("X. ") + m_copy->LastError()));
                // Set for a farm-year that failed in writing too; it says that loading was tried,
                // and the result tells how it went.
                m_loaded = true;
            }
        }
    }
}

void FarmImport::settleNothingLoaded(const QString& sFileId, const QDateTime& dtFileDateMod)
{
    // A load that was tried, or a failure already reported, keeps its result.
    if (m_loaded || *m_result != lrLoadSuccessful)
        return;
    if (SameDateFound) {
        *m_result = lrDataIsCurrent;
        // No farm-year changed although the file itself may carry a new date, so only that date is
        // stored.
        if (m_velmor)
            markCurrent(sFileId, dtFileDateMod);
    } else {
        *m_result = lrNoDataToLoad;
    }
}

// Returns False when a farm-year lacks what it needs to be identified. The two Marbel texts are
// filled in the benchmark edition alone; otherwise they stay empty and writeHdbMainData stores
// them as null.
bool FarmImport::checkIdentifiers(int row, QString& marbelId, QString& marbelIdYear)
{
    auto value = [this, row](const char* name) { return m_farmYears.value(row, QLatin1String(name)); };
    // The key goes into the database as the rows below it name it; a key
    // that is no GUID can never be found by reports or deletions.
    const QString id = value("HdbMainDataId").toString();
    if (!IsGuidText(id)) {
        log(stepLine(QStringLiteral("X. HdbMainDataId [") + id + QStringLiteral("] is not a GUID")));
        return false;
    }
    if (!m_velmor)
        return true;
    const QString tenant = value("TenantId").toString();
    const QString organization = value("OrganizationId").toString();
    const int year = integerOf(value("Year"));
    const int farmId = integerOf(value("FbmFarmId"));
    const int state = integerOf(value("State"));
    const int county = integerOf(value("County"));
    // Zero stands for a missing number, as integerOf gives it, so a farm-year with a county of 0
    // is refused just like one without a county.
    if (tenant.isEmpty() || organization.isEmpty() || year == 0 || farmId == 0 || state == 0 || county == 0 ||
        value("AnalystName").toString().isEmpty())
        return false;
    TdmVmMstFileClient* masterLists = m_database.MasterFileTables();
    // Raised and not returned as False: this is no defect of the farm-year, and load reports it as
    // a load failure.
    if (!masterLists)
        throw Exception(QStringLiteral("The master lists are not open."));
    const int group = masterLists->GetMarbelGroupCodeWithTenantOrgIds(tenant, organization);
    const int analysisType = integerOf(value("AnalysisType"));
    // Both texts come from the same values; only the last argument differs.
    marbelId = MakeMarbelId(year, 1, 1, farmId, state, county, group, analysisType, false);
    marbelIdYear = MakeMarbelId(year, 1, 1, farmId, state, county, group, analysisType, true);
    return true;
}

void FarmImport::writeFileInfo(const QString& sFileId, const QString& sFileName, const QDateTime& dtFileDateMod,
                               int iFbmFarmId)
{
    updateFileInfo([&](TClientDataSet* fileInfo) {
        // Empty customer texts are stored as null. CustomerID below is written as it is, even when
        // empty.
        auto setOrNull = [fileInfo](const char* field, const QString& text) {
            fileInfo->FieldByName(QLatin1String(field))->SetValue(text.isEmpty() ? QVariant() : QVariant(text));
        };
        fileInfo->FieldByName(QStringLiteral("FileId"))->SetAsString(sFileId);
        fileInfo->FieldByName(QStringLiteral("FbmFarmId"))->SetAsFloat(iFbmFarmId);
        fileInfo->FieldByName(QStringLiteral("FileName"))->SetAsString(sFileName);
        fileInfo->FieldByName(QStringLiteral("FileDateModified"))->SetAsDateTime(dtFileDateMod);
        fileInfo->FieldByName(QStringLiteral("CustomerID"))->SetAsString(m_customer.CustomerID);
        setOrNull("FirstName", m_customer.FirstName);
        setOrNull("LastName", m_customer.LastName);
        setOrNull("City", m_customer.City);
        setOrNull("StateDesc", m_customer.State);
    });
}

void FarmImport::markCurrent(const QString& sFileId, const QDateTime& dtFileDateMod)
{
    // Without a FileInfo row there is nothing to mark, and going on would make updateFileInfo
    // append a row holding only a date.
    if (!m_client.LoadData(sFileId) || m_client.cdsFileInfo->IsEmpty())
        return;
    updateFileInfo([&](TClientDataSet* fileInfo) {
        fileInfo->FieldByName(QStringLiteral("FileDateModified"))->SetAsDateTime(dtFileDateMod);
    });
}

// Edits the file's first FileInfo row, or appends one when there is none, and lets the caller fill
// in the fields in between. LoadData must have opened the dataset. Failures do not raise; they are
// left in the result.
void FarmImport::updateFileInfo(const std::function<void(TClientDataSet*)>& setFields)
{
    TClientDataSet* fileInfo = m_client.cdsFileInfo;
    try {
        if (fileInfo->IsEmpty()) {
            fileInfo->Append();
        } else {
            fileInfo->First();
            fileInfo->Edit();
        }
        setFields(fileInfo);
        fileInfo->Post();
        // Post only completes the row in the dataset; this sends it to the database, where a
        // refusal becomes an exception for the handler below.
        applyNow(fileInfo);
    } catch (const Exception& e) {
        // Drops a row left half edited, so the dataset does not stay in edit mode after the
        // failure.
        if (fileInfo->Active())
            fileInfo->Cancel();
        const QString message = kFileInfoUpdateErrorText + e.Message() + QLatin1Char(']');
        m_client.ProgramState().Messages().error(LdTranslate(message));
        failWith(message, lrLoadFailed);
    }
}

// Adds one farm-year row from the values in memory. A failure is shown, logged and stored in the
// result, which keeps loadItems from copying the detail tables of a farm-year that has no row.
void FarmImport::writeHdbMainData(int row, const QString& marbelId, const QString& marbelIdYear)
{
    TClientDataSet* target = m_client.cdsGeneric3;
    try {
        target->Close();
        target->Params().Clear();
        target->SetCommandText(kEmptyHdbMainDataSql);
        // Opened with the statement for no GUID: the dataset needs the table's columns for the
        // append, not its rows.
        target->Open();
        target->Append();
        auto value = [this, row](const char* name) { return m_farmYears.value(row, QLatin1String(name)); };
        auto set = [target](const char* field, const QVariant& v) {
            target->FieldByName(QLatin1String(field))->SetValue(v);
        };
        // An empty text and a null are both stored as null.
        auto textOrNull = [](const QVariant& v) {
            return v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
        };
        // Unlike the texts, a missing tenant or organization gets the placeholder GUID instead of
        // null.
        auto guidOrNone = [](const QVariant& v) {
            return v.toString().isEmpty() ? QVariant(kNoGuid) : QVariant(v.toString());
        };
        set("HdbMainDataId", value("HdbMainDataId").toString());
        set("FileId", value("FileId").toString());
        set("TenantId", guidOrNone(value("TenantId")));
        set("OrganizationId", guidOrNone(value("OrganizationId")));
        set("BranchId", kNoGuid);
        set("PrimaryBankerUserId", kNoGuid);
        set("PrimaryBankerName", kNoGuid);
        set("BranchState", 0);
        set("AnalystName", textOrNull(value("AnalystName")));
        set("FbmFarmId", value("FbmFarmId").isValid() ? value("FbmFarmId") : QVariant());
        set("ClientFirstLastName", textOrNull(value("ClientFirstLastName")));
        set("ClientAddrCityState", textOrNull(value("ClientAddrCityState")));
        set("MarbelId", textOrNull(marbelId));
        set("MarbelIdYear", textOrNull(marbelIdYear));
        set("Dataset", QVariant());
        // The source's date means something only together with its key, so without LdSourceId both
        // are stored as null, even when the file gives a date.
        const bool hasSource = !value("LdSourceId").toString().isEmpty();
        set("LdSourceId", hasSource ? value("LdSourceId") : QVariant());
        set("LdSourceDateModified", hasSource ? value("LdSourceDateModified") : QVariant());
        set("AnalysisType", integerOf(value("AnalysisType")));
        set("Year", integerOf(value("Year")));
        set("State", integerOf(value("State")));
        set("County", integerOf(value("County")));
        set("DeleteData", false);
        target->Post();
        applyNow(target);
        target->Close();
    } catch (const Exception& e) {
        // Closing drops the row that was not accepted, so the shared dataset is free for its next
        // use.
        target->Close();
        const QString message = kHdbMainDataAddErrorText + e.Message() + QLatin1Char(']');
        m_client.ProgramState().Messages().error(LdTranslate(message));
        failWith(message, lrLoadFailed);
    }
}

void TVmLocalDatabaseFile::AddFarmToDatabase(const QString& sDirectory, const QString& sFileName,
                                             const QDateTime& dtFileDateMod, const QString& sFileId, int iFbmFarmId,
                                             int FromYear, int ToYear, int& iLoadResult)
{
    // Each file needs a fresh FarmImport: the rows, both item lists and the flags are filled
    // during Run and not cleared at its start.
    FarmImport(*this).Run(sDirectory, sFileName, dtFileDateMod, sFileId, iFbmFarmId, FromYear, ToYear, iLoadResult);
}
