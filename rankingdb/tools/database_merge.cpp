/*
 * Runs a merge in two layers: the run asks, prepares and claims the target, then opens one
 * connection to it that a single merger writes through for the sources in turn. For a source the
 * merger first compares farm-years in memory and writes nothing when one collides. Otherwise it
 * opens a transaction, copies FileInfo and then the tables of the merge list, and commits or rolls
 * back. One flag in the merger links the steps: a failed copy, or a sink that answers false to a
 * table's line, clears it; nothing sets it again, and later tables and sources are passed over.
 */
#include "rankingdb/tools/database_merge.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "core/general_utilities.h"
#include "platform/sql/database_file_lock.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/database_provider.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/table_row_copy.h"

namespace {

const QString kRankingTemplateFile = QStringLiteral("VelmorDB.MST");

// Without an AM/PM mark "hh" counts 24 hours, so five past two in the afternoon reads 14:05:00.
QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}

// A farm-year of HdbMainData as the duplicate check compares it.
struct FarmYearKeys
{
    // The ids are held in upper case and mergeKey in lower case, so comparing them ignores letter
    // case; the fields below keep the stored spelling for the messages.
    QString id;
    QString fileId;
    QString mergeKey;
    QString farmId, state, county, year, clientName;
};

// A value as the old field texts showed it: whole numbers without a point.
QString valueText(const SqlStatement& row, int column)
{
    // A missing column (index -1) and a null both read as empty text, so they compare as equal.
    if (column < 0 || row.columnIsNull(column))
        return QString();
    const QVariant value = row.columnValue(column);
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // A year stored as 2020.0 in one database and as the integer 2020 in another gives "2020"
        // both times, so their merge keys match; 2.5 fails this test and keeps its fraction.
        if (number == double(qint64(number)))
            return QString::number(qint64(number));
    }
    return value.toString();
}

// Columns are found by lower-cased name, not by position, so the two databases may order or spell
// them differently.
QList<FarmYearKeys> readFarmYears(TSqlConnection& connection)
{
    SqlStatement rows(connection, QStringLiteral("SELECT * from HdbMainData"));
    QHash<QString, int> at;
    for (int i = 0; i < rows.columnCount(); ++i)
        at.insert(rows.columnName(i).toLower(), i);
    const auto col = [&](const QString& name) { return at.value(name.toLower(), -1); };
    const QStringList keyColumns = kMergeKeyColumns.split(QLatin1Char(';'));
    QList<FarmYearKeys> farmYears;
    while (rows.step()) {
        FarmYearKeys keys;
        keys.id = valueText(rows, col(QStringLiteral("HdbMainDataId"))).toUpper();
        keys.fileId = valueText(rows, col(QStringLiteral("FileId"))).toUpper();
        QStringList parts;
        for (const QString& column : keyColumns)
            parts << valueText(rows, col(column)).toLower();
        // The unit separator keeps neighbouring columns apart: "1" and "23" must not give the same
        // key as "12" and "3".
        keys.mergeKey = parts.join(QChar(0x1f));
        keys.farmId = valueText(rows, col(QStringLiteral("FbmFarmId")));
        keys.state = valueText(rows, col(QStringLiteral("State")));
        keys.county = valueText(rows, col(QStringLiteral("County")));
        keys.year = valueText(rows, col(QStringLiteral("Year")));
        keys.clientName = valueText(rows, col(QStringLiteral("ClientFirstLastName")));
        farmYears << keys;
    }
    return farmYears;
}

} // namespace

// Each call makes a new object that the caller owns. The context owns none of the clients it hands
// on, so they must outlive it.
std::unique_ptr<TVmLocalDatabaseFile> RankingFileContext::MakeDatabaseFile() const
{
    return std::make_unique<TVmLocalDatabaseFile>(state, masterLists, setup, centralOpts, thisIsVelmor);
}

const QList<MergeTable>& MergeTables()
{
    // The order matters once foreign keys are enforced, as Execute does on the target: a row whose
    // parent is not there yet would be refused where the schema declares the link. A new table
    // therefore goes after the one whose key it carries, as Cp_DirEx comes after Cp_Genin.
    static const QList<MergeTable> tables = {
        {"HdbMainData", "HdbMainDataId"},
        {"C_N_I_Info", "HdbMainDataId"},
        {"Fm_Genin", "HdbMainDataId"},
        {"Fm_BegBs", "HdbMainDataId"},
        {"Fm_EndBs", "HdbMainDataId"},
        {"Fm_CapAd", "HdbMainDataId"},
        {"Fm_FmExp", "HdbMainDataId"},
        {"Fm_FmInc", "HdbMainDataId"},
        {"Fm_Guide", "HdbMainDataId"},
        {"Fm_HHold", "HdbMainDataId"},
        {"Fm_NF_IE", "HdbMainDataId"},
        {"Fm_PrfLq", "HdbMainDataId"},
        {"Fm_Stmts", "HdbMainDataId"},
        {"Cp_Genin", "HdbMainDataId"},
        {"Cp_DirEx", "Cp_GENIN_Guid"},
        {"Cp_DirEx_Flat", "Cp_GENIN_Guid"},
        {"Cp_OvhEx", "Cp_GENIN_Guid"},
        {"Cp_OvhEx_Flat", "Cp_GENIN_Guid"},
        {"Lv_Genin", "HdbMainDataId"},
        {"Lv_FdExp", "Lv_GENIN_Guid"},
        {"Lv_DirEx", "Lv_GENIN_Guid"},
        {"Lv_OvhEx", "Lv_GENIN_Guid"},
        {"Lv_Oth_I", "Lv_GENIN_Guid"},
        {"Lv_Oth_O", "Lv_GENIN_Guid"},
        {"Va_Genin", "HdbMainDataId"},
        {"Va_DirEx", "Va_GENIN_Guid"},
        {"Va_OvhEx", "Va_GENIN_Guid"},
        // The market-channel enterprises belong to the farm-year as much as
        // the others do; a merge without them would drop them silently.
        {"MC_Genin", "HdbMainDataId"},
        {"MC_DirEx", "MC_GENIN_Guid"},
        {"MC_DirEx_Flat", "MC_GENIN_Guid"},
        {"MC_OvhEx", "MC_GENIN_Guid"},
        {"MC_OvhEx_Flat", "MC_GENIN_Guid"},
    };
    return tables;
}

// ---- DatabaseMerger

DatabaseMerger::DatabaseMerger(TSqlConnection& target, MergeResultsSink& results) : FTarget(target), FResults(results)
{ }

// Looks up each source row first by merge key, then by id, and writes one line for a collision. It
// reads on after the first hit, so the results name the colliding rows together.
bool DatabaseMerger::CheckMergeDuplicates(TSqlConnection& source)
{
    bool found = false;
    try {
        const QList<FarmYearKeys> target = readFarmYears(FTarget);
        // An empty target cannot collide, so the source is not read.
        if (target.isEmpty())
            return false;
        // Both maps point into the target list, which must stay alive and unchanged while they are
        // used.
        QHash<QString, const FarmYearKeys*> byKey;
        QHash<QString, const FarmYearKeys*> byId;
        for (const FarmYearKeys& row : target) {
            // The first target row of a key is the one a search finds and
            // the message names.
            if (!byKey.contains(row.mergeKey))
                byKey.insert(row.mergeKey, &row);
            byId.insert(row.id, &row);
        }
        for (const FarmYearKeys& row : readFarmYears(source)) {
            if (const FarmYearKeys* there = byKey.value(row.mergeKey)) {
                found = true;
                // The farm-year is there under this key; the ids tell which case it is. Different
                // ids: the key belongs to another row. Same id but another FileId: it came in from
                // a different file. Both the same: this very row is there already.
                if (there->id != row.id)
                    add(Format(kMergeIdInUse, {there->farmId, there->state, there->county, there->year}));
                else if (there->fileId != row.fileId)
                    add(Format(kMergeFromOtherFile,
                               {row.clientName, there->farmId, there->state, there->county, there->year}));
                else
                    add(Format(kMergeAlreadyThere,
                               {there->clientName, there->farmId, there->state, there->county, there->year}));
            } else if (byId.contains(row.id)) {
                // Another farm-year under the same key would fail half way
                // through the copy.
                found = true;
                // The key is new to the target but the id is taken, so the line names the source's
                // farm-year, not the target's.
                add(Format(kMergeKeyInUse, {row.farmId, row.state, row.county, row.year}));
            }
        }
    } catch (const Exception& error) {
        add(kMergeDuplicateCheckError + error.Message());
    }
    return found;
}

// Adds the source's file rows by FileId; one the target knows is reported and left as the target
// has it, which does not count as a failure.
void DatabaseMerger::MergeFileInfo(TSqlConnection& source)
{
    try {
        QHash<QString, QString> targetFiles;
        {
            // The inner block ends this read of the target before rows are written to it.
            SqlStatement rows(FTarget, QStringLiteral("SELECT FileId, FileName from FileInfo"));
            while (rows.step())
                targetFiles.insert(rows.columnText(0).toUpper(), rows.columnText(1));
        }
        TableRowCopy copy(source, FTarget, QStringLiteral("FileInfo"));
        SqlStatement rows(source, QStringLiteral("SELECT * from FileInfo"));
        const int fileIdColumn = copy.SourceColumn(QStringLiteral("FileId"));
        while (rows.step()) {
            // In a source without a FileId column the id is empty, and the row is copied unless
            // the target holds an empty id too.
            const QString fileId = fileIdColumn < 0 ? QString() : rows.columnText(fileIdColumn).toUpper();
            const auto there = targetFiles.constFind(fileId);
            if (there != targetFiles.constEnd())
                add(Format(kMergeFileInfoExists, {there.value()}));
            else
                copy.CopyRow(rows);
        }
    } catch (const Exception& error) {
        add(kMergeFileInfoError + error.Message());
        // Farm-years without their file row would be left behind otherwise.
        FbOkToContinue = false;
    }
}

void DatabaseMerger::CopyMergeTable(TSqlConnection& source, const QString& table)
{
    if (!FbOkToContinue)
        return;
    // When the sink answers false, this table is still copied but the next call returns at once,
    // and MergeOneDatabase then rolls the whole source back, this table included.
    FbOkToContinue = add(kMergeCopyingTable + table);
    try {
        TableRowCopy copy(source, FTarget, table);
        // Tables of different width are not copied in part: with 40 columns against 42 the line
        // names both counts and the source is given up. The test covers the number of columns, not
        // their names.
        if (copy.SourceColumnCount() != copy.TargetColumnCount()) {
            add(Format(kMergeFieldCountMismatch, {table, copy.SourceColumnCount(), copy.TargetColumnCount()}));
            FbOkToContinue = false;
            return;
        }
        SqlStatement rows(source, QStringLiteral("SELECT * FROM ") + SqlQuoteName(table));
        while (rows.step())
            copy.CopyRow(rows);
    } catch (const Exception& error) {
        // Two lines: the table that failed, then the indented reason.
        add(kMergeCopyError + table);
        add(QStringLiteral("      ") + error.Message());
        FbOkToContinue = false;
    }
}

void DatabaseMerger::MergeOneDatabase(const QString& sourceName, TSqlConnection& source)
{
    if (!FbOkToContinue)
        return;
    add(QStringLiteral("*** ") + sourceName + QStringLiteral(" ***"));
    add(kMergeSearching);
    // One collision leaves out the whole source. The flag stays set, so the next source still gets
    // its turn, and no transaction has been opened that would need undoing.
    if (CheckMergeDuplicates(source)) {
        add(kMergeDuplicatesFound);
        return;
    }
    SqlTransaction transaction(FTarget);
    // File rows go before the farm-years that carry their FileId. The result needs no test here,
    // because CopyMergeTable returns at once when the flag is cleared.
    MergeFileInfo(source);
    for (const MergeTable& table : MergeTables())
        CopyMergeTable(source, QString::fromLatin1(table.table));
    if (FbOkToContinue) {
        transaction.Commit();
    } else {
        transaction.Rollback();
        add(kMergeSourceUndone);
    }
}

// ---- DatabaseMergeRun

DatabaseMergeRun::DatabaseMergeRun(const RankingFileContext& context, MessageSink& messages, MergeResultsSink& results)
    : m_context(context), m_messages(messages), m_results(results)
{ }

// Replaces the last extension: "Farms.accdb" has 11 characters, less 5 for the suffix and 1 for
// the point leaves "Farms", so "Farms.mdb". "Farms" just gains the extension, and "Farms.MDB"
// stays as typed.
QString DatabaseMergeRun::TargetFileName(const QString& typed)
{
    if (QFileInfo(typed).suffix().compare(QLatin1String("MDB"), Qt::CaseInsensitive) == 0)
        return typed;
    const QFileInfo info(typed);
    const QString base = info.suffix().isEmpty() ? typed : typed.left(typed.size() - info.suffix().size() - 1);
    return base + QStringLiteral(".mdb");
}

// Leaves the target on disk, up to date and closed again, so that Execute can claim the file and
// open its own connection. A failure before the open or in it ends here.
bool DatabaseMergeRun::prepareTarget(const QString& targetName, bool isNew, const QString& progDir)
{
    if (isNew) {
        if (!CopyFileSafe(QDir(progDir).filePath(kRankingTemplateFile), targetName, true))
            return false;
        // Adds the owner's write right to those the copy has, in case the template is kept
        // read-only.
        QFile::setPermissions(targetName, QFile::permissions(targetName) | QFileDevice::WriteOwner);
    }
    // The version check (and its update of an older database) runs as the
    // program opens any database.
    std::unique_ptr<TVmLocalDatabaseFile> target = m_context.MakeDatabaseFile();
    if (!target->OpenLocalFile(targetName, JetOleDbProvider, true)) {
        // An error the open has already shown is not shown a second time.
        if (!target->LastOpenErrorShown())
            m_messages.error(target->LastOpenError());
        return false;
    }
    bool ready = true;
    // Only a file just made from the template gets its starting data; an existing target keeps
    // what it holds.
    if (isNew && target->VelmorFileTables())
        ready = target->VelmorFileTables()->SetupDataFromScratch(m_context.masterLists);
    target->CloseLocalFile();
    return ready;
}

// A source that does not open leaves the merger's flag alone, so the run goes on with the next
// one.
void DatabaseMergeRun::mergeSource(DatabaseMerger& merger, const QString& sourceName)
{
    std::unique_ptr<TVmLocalDatabaseFile> source = m_context.MakeDatabaseFile();
    if (!source->OpenLocalFile(sourceName, JetOleDbProvider, true)) {
        // Said in the results, so that a source left out is not mistaken
        // for one merged.
        m_results.AddResult(QStringLiteral("*** ") + sourceName + QStringLiteral(" ***"));
        m_results.AddResult(Format(kMergeSourceNotOpened, {source->LastOpenError()}));
        return;
    }
    // The merger borrows this connection, so the source may be closed only after it returns.
    merger.MergeOneDatabase(sourceName, source->DatabaseConnection().Connection());
    source->CloseLocalFile();
}

bool DatabaseMergeRun::Execute(QString targetName, const QStringList& sources, const QString& progDir,
                               QString& databaseDir)
{
    if (sources.isEmpty() || targetName.isEmpty())
        return false;
    // The name is completed before the existence test, so the question, the test and the copy
    // concern the same file.
    targetName = TargetFileName(targetName);
    // Must be read before prepareTarget, which creates the file.
    const bool isNew = !QFileInfo::exists(targetName);
    const QString question = (isNew ? kMergeIntoNew : kMergeIntoExisting) + targetName;
    const MessageButton answer =
        m_messages.show(MessageKind::Question, LdTranslate(question), MessageButton::Ok | MessageButton::Cancel);
    // Set before the answer is looked at, so the caller gets the folder after a cancel too.
    databaseDir = QFileInfo(targetName).absolutePath() + QLatin1Char('/');
    if (answer != MessageButton::Ok)
        return false;
    if (!prepareTarget(targetName, isNew, progDir))
        return false;

    // Claimed only after prepareTarget, which opens the file itself. Being declared before the
    // connection, the claim is destroyed after it.
    DatabaseFileLock claim;
    if (!claim.ClaimExclusive(targetName)) {
        m_messages.error(Format(LdTranslate(kMergeTargetInUse), {targetName}));
        return false;
    }
    TSqlConnection target;
    try {
        target.Open(targetName);
        // SQLite keeps this setting per connection and ignores a change inside a transaction, so
        // it has to come before the first source is merged.
        target.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
    } catch (const Exception& error) {
        m_messages.error(error.Message());
        return false;
    }

    // Cleared only once the target is open; a run that fails earlier leaves the lines of the
    // previous one.
    m_results.ClearResults();
    DatabaseMerger merger(target, m_results);
    m_results.AddResult(kMergeStarted + nowText());
    for (const QString& source : sources) {
        if (!merger.OkToContinue())
            break;
        mergeSource(merger, source);
    }
    // Written after an early stop as well. The answer is then still true: it says that the run
    // took place, and the lines tell what became of each source.
    m_results.AddResult(kMergeFinished + nowText());
    target.Close();
    m_results.Finished();
    return true;
}
