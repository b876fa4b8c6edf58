/*
 * Lists one year's clients from the web edition's data and copies the selected ones into a new
 * local database file. Each read goes through the fill routine into a PulledRows, whose columns
 * are then matched by name with those of the target table. CreateDatabase makes the file from the
 * template, opens it under a program state that reports pumping, and runs copyClient for each
 * selected client: first the main row, then the tables of PullTables in order, and a commit only
 * at the end. The client rows from BuildClientList carry the key and the state abbreviation that
 * the copying needs.
 */
#include "rankingdb/tools/web_data_pull.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>

#include "core/dm_ld_set_file_client.h"
#include "core/general_utilities.h"
#include "platform/sql/database_file_lock.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/database_provider.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/table_row_copy.h"
#include "rankingdb/tools/database_merge.h"

namespace {

// The %s is replaced by the quoted client key in copyMainRow, which accepts exactly one row as the
// answer.
const QString kMainSql = QStringLiteral("select * from hdbmaindata Where hdbmaindata.hdbmaindataid = %s");

// Query of a table that carries HdbMainDataId itself. The arg call fills every %1 with the table
// name and leaves the %s for PullTableSql.
QString wholeFarmSql(const QString& table)
{
    return QStringLiteral("select %1.* from hdbmaindata Inner Join %1 ON HdbMainData.HdbMainDataId = "
                          "%1.HdbMainDataId where hdbmaindata.HdbMainDataId = %s")
        .arg(table);
}

// Query of an enterprise table, joined to the main row by HdbMainDataId. Both names mean the same
// table and differ only in letter case.
QString enterpriseSql(const QString& genin, const QString& joinName)
{
    return QStringLiteral("select %1.* from hdbmaindata Inner Join %2 ON HdbMainData.HdbMainDataId = "
                          "%2.HdbMainDataId where hdbmaindata.HdbMainDataId = %s")
        .arg(genin, joinName);
}

// Query of a table that hangs on an enterprise row and not on the client. The inner select A finds
// the client's enterprise rows, and the outer join takes the rows that share their key. For
// Cp_DirEx the join ends as "A ON A.Cp_genin_guid = cp_direx.cp_genin_guid".
QString expenseSql(const QString& table, const QString& genin, const QString& joinName, const QString& keyColumn)
{
    return QStringLiteral("select %1.* from %1 Inner Join (select %2.* from hdbmaindata Inner Join %3 ON "
                          "HdbMainData.HdbMainDataId = %3.HdbMainDataId where hdbmaindata.HdbMainDataId = %s) A ON "
                          "A.%4 = %1.%5")
        .arg(table, genin, joinName, keyColumn, keyColumn.toLower());
}

// A row of the web edition's data in the target table, columns matched by
// name (any letter case).
void insertRow(TSqlConnection& target, const QString& table, const QStringList& targetColumns, const PulledRows& rows,
               int row)
{
    QStringList names;
    QStringList markers;
    QVariantList values;
    for (const QString& column : targetColumns) {
        const int from = rows.ColumnOf(column);
        // A target column missing from the answer is left out of the insert, so the database gives
        // it its default. The three lists grow together, which keeps each marker in line with its
        // value.
        if (from < 0)
            continue;
        names << SqlQuoteName(column);
        markers << QStringLiteral("?");
        values << rows.rows[row][from];
    }
    target.ExecSQL(QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(SqlQuoteName(table), names.join(QLatin1Char(',')), markers.join(QLatin1Char(','))),
                   values);
}

// A new random key in braces and capital letters.
QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// The program's state as the new local file sees it: the web edition
// pulling its data into a local database, so the file takes the local
// paths (and the version check of a local file); everything else is the
// program's.
class PumpingState : public RankingDbProgramState
{
public:
    explicit PumpingState(const RankingDbProgramState& base) : m_base(base) { }
    bool StartedFromLdplus() const override { return m_base.StartedFromLdplus(); }
    // The one answer that is not passed on to the program's state.
    bool PumpingDataFromLdplus() const override { return true; }
    bool ThisIsVelmor() const override { return m_base.ThisIsVelmor(); }
    const TLdplusControlTicketInfo& LdplusControlTicket() const override { return m_base.LdplusControlTicket(); }
    QString DBProvider() const override { return m_base.DBProvider(); }
    MessageSink& Messages() const override { return m_base.Messages(); }
    TReportControlData& RepControlData() const override { return m_base.RepControlData(); }

private:
    // Held by reference, so the program's state must outlive this object.
    const RankingDbProgramState& m_base;
};

} // namespace

// The first column of that name in any letter case, or -1, which is also the answer when the query
// came back without columns.
int PulledRows::ColumnOf(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// An unknown column gives an invalid QVariant, which reads as empty text or 0. The row number is
// not checked and must be in range.
QVariant PulledRows::Value(int row, const QString& column) const
{
    const int at = ColumnOf(column);
    return at < 0 ? QVariant() : rows[row][at];
}

// Built on the first call and kept from then on. Each enterprise table stands before the tables
// that refer to its key, so rows are inserted after the ones they belong to.
const QList<PullTable>& PullTables()
{
    static const QList<PullTable> tables = [] {
        QList<PullTable> list;
        const QString hdb = QStringLiteral("HdbMainDataId");
        for (const char* table : {"C_N_I_Info", "Fm_Genin", "Fm_BegBs", "Fm_EndBs", "Fm_CapAd", "Fm_FmExp", "Fm_FmInc",
                                  "Fm_Guide", "Fm_HHold", "Fm_NF_IE", "Fm_PrfLq", "Fm_Stmts"})
            list.append({QLatin1String(table), hdb, wholeFarmSql(QLatin1String(table))});
        list.append(
            {QStringLiteral("Cp_Genin"), hdb, enterpriseSql(QStringLiteral("cp_genin"), QStringLiteral("CP_Genin"))});
        // The query uses the name in lower case, while the list entry keeps the given spelling for
        // the target table and the messages.
        for (const char* table : {"Cp_DirEx", "Cp_DirEx_Flat", "Cp_OvhEx", "Cp_OvhEx_Flat"})
            list.append({QLatin1String(table), QStringLiteral("Cp_GENIN_Guid"),
                         expenseSql(QString::fromLatin1(table).toLower(), QStringLiteral("cp_genin"),
                                    QStringLiteral("CP_Genin"), QStringLiteral("Cp_genin_guid"))});
        list.append(
            {QStringLiteral("Lv_Genin"), hdb, enterpriseSql(QStringLiteral("lv_genin"), QStringLiteral("LV_Genin"))});
        for (const char* table : {"Lv_DirEx", "Lv_OvhEx", "Lv_FdExp", "Lv_Oth_I", "Lv_Oth_O"})
            list.append({QLatin1String(table), QStringLiteral("Lv_GENIN_Guid"),
                         expenseSql(QLatin1String(table), QStringLiteral("lv_genin"), QStringLiteral("LV_Genin"),
                                    QStringLiteral("Lv_genin_guid"))});
        list.append(
            {QStringLiteral("Va_Genin"), hdb, enterpriseSql(QStringLiteral("va_genin"), QStringLiteral("va_Genin"))});
        for (const char* table : {"Va_DirEx", "Va_OvhEx"})
            list.append({QLatin1String(table), QStringLiteral("Va_GENIN_Guid"),
                         expenseSql(QString::fromLatin1(table).toLower(), QStringLiteral("va_genin"),
                                    QStringLiteral("va_Genin"), QStringLiteral("va_genin_guid"))});
        list.append(
            {QStringLiteral("MC_Genin"), hdb, enterpriseSql(QStringLiteral("mc_genin"), QStringLiteral("MC_Genin"))});
        for (const char* table : {"MC_DirEx", "MC_DirEx_Flat", "MC_OvhEx", "MC_OvhEx_Flat"})
            list.append({QLatin1String(table), QStringLiteral("MC_GENIN_Guid"),
                         expenseSql(QString::fromLatin1(table).toLower(), QStringLiteral("mc_genin"),
                                    QStringLiteral("MC_Genin"), QStringLiteral("Mc_genin_guid"))});
        return list;
    }();
    return tables;
}

// The year is a parsed number and needs no quoting. The clause must bring its own leading blank,
// as none is added after "and": 2011 with " State = 27" ends as "Year = 2011 and State = 27". A
// clause of blanks alone counts as none.
QString PullClientListSql(int year, const QString& tenantClause)
{
    QString sql = QStringLiteral(
        "Select HdbMainData.[HdbMainDataID], HdbMainData.[FileId], HdbMainData.[PrimaryBankerName], "
        "HdbMainData.[AnalystName], HdbMainData.[FbmFarmId], HdbMainData.[AnalysisType], HdbMainData.[Year], "
        "HdbMainData.[State], HdbMainData.[County], HdbMainData.[ClientFirstLastName], "
        "HdbMainData.[ClientAddrCityState] From HdbMaindata Where AnalysisType = 0 and Year = ");
    sql += QString::number(year);
    // One tenant's session lists that tenant's clients only.
    if (!tenantClause.trimmed().isEmpty())
        sql += QStringLiteral(" and") + tenantClause;
    return sql;
}

QString PullTableSql(const PullTable& table, const QString& hdbMainDataId)
{
    // Works on a copy, because replace changes the string in place and the table list is shared.
    QString sql = table.sql;
    return sql.replace(QStringLiteral("%s"), SqlQuote(hdbMainDataId));
}

// The folder may come with or without its closing delimiter; the year text is used as given, so
// "2011" makes "2011_Data.MDB".
QString PullTargetFile(const QString& databaseDir, const QString& yearText)
{
    return IncludeTrailingPathDelimiter(databaseDir) + yearText + QStringLiteral("_Data.MDB");
}

// The message sink and the setup client are not owned and must outlive this object. The setup
// client may be null; the lists then lack county names and state abbreviations.
WebDataPull::WebDataPull(PullFill fill, MessageSink& messages, TdmLdSetFileClient* setup, bool thisIsVelmor)
    : m_fill(std::move(fill)), m_messages(messages), m_setup(setup), m_velmor(thisIsVelmor)
{ }

bool WebDataPull::read(const QString& sql, const QString& table, PulledRows& rows)
{
    QString error;
    // Emptied first, so a reused object cannot show rows of an earlier query.
    rows = PulledRows();
    if (m_fill(sql, rows, &error))
        return true;
    // The table name serves only this message; the fill routine's reason follows in brackets on a
    // second line.
    m_messages.error(Format(LdTranslate(kPullReadFailed), {table}) + QStringLiteral("\n[") + error +
                     QStringLiteral("]"));
    return false;
}

QList<PullClientRow> WebDataPull::BuildClientList(const QString& yearText, const QString& tenantClause)
{
    bool isNumber = false;
    const int year = yearText.trimmed().toInt(&isNumber);
    QList<PullClientRow> clients;
    PulledRows rows;
    // Text that is not a whole number gives an empty list without a query and without a message.
    if (!isNumber || !read(PullClientListSql(year, tenantClause), QStringLiteral("HdbMainData"), rows))
        return clients;
    for (int r = 0; r < rows.rows.size(); ++r) {
        // Both helpers read the current row by column name and turn a missing column into empty
        // text or 0.
        const auto text = [&](const char* column) { return rows.Value(r, QLatin1String(column)).toString(); };
        const auto number = [&](const char* column) { return rows.Value(r, QLatin1String(column)).toInt(); };
        PullClientRow client;
        client.HdbMainDataID = text("HdbMainDataID");
        client.FileId = text("FileId");
        client.PrimaryBankerName = text("PrimaryBankerName");
        client.AnalysisType = number("AnalysisType");
        client.Year = number("Year");
        client.State = number("State");
        client.County = number("County");
        const QVariant farmId = rows.Value(r, QStringLiteral("FbmFarmId"));
        // A farm number that arrives as a floating-point value is written as a whole number when
        // it has no fraction, so 12345.0 becomes "12345". Other values keep their own text form.
        client.FbmFarmId =
            farmId.typeId() == QMetaType::Double && farmId.toDouble() == double(qint64(farmId.toDouble()))
            ? QString::number(qint64(farmId.toDouble()))
            : farmId.toString();
        client.ClientFirstLastName = text("ClientFirstLastName");
        client.ClientAddrCityState = text("ClientAddrCityState");
        // StateAbbr is not only for display: copyMainRow writes it as the StateDesc of the
        // FileInfo row.
        if (m_setup) {
            client.CountyName = m_setup->GetCountyName(client.State, client.County);
            client.StateAbbr = m_setup->GetStateAbbr(client.State);
        }
        // When the flag is not set, the banker's name stands in for the analyst's.
        client.AnalystName = m_velmor ? text("AnalystName") : client.PrimaryBankerName;
        clients << client;
    }
    return clients;
}

bool WebDataPull::copyMainRow(TSqlConnection& target, const PullClientRow& client)
{
    PulledRows rows;
    if (!read(QString(kMainSql).replace(QStringLiteral("%s"), SqlQuote(client.HdbMainDataID)),
              QStringLiteral("HdbMainData"), rows))
        return false;
    const QStringList targetColumns = TableColumnNames(target, QStringLiteral("HdbMainData"));
    // The row count is checked before the columns, since an empty answer may have no columns and
    // would otherwise be reported as a field mismatch.
    if (rows.rows.size() != 1) {
        m_messages.error(Format(LdTranslate(kPullRecordCount), {int(rows.rows.size())}));
        return false;
    }
    if (rows.columns.size() != targetColumns.size()) {
        m_messages.error(
            Format(LdTranslate(kPullFieldCountMismatchMain), {int(rows.columns.size()), int(targetColumns.size())}));
        return false;
    }
    // The FileInfo row is not pulled but put together here, with a new key, from the main row and
    // the state abbreviation found while listing.
    target.ExecSQL(QStringLiteral("insert into FileInfo (FileInfo_Guid, FileId, FbmFarmId, FileDateModified, LastName, "
                                  "City, StateDesc) values (?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList{newKey(), rows.Value(0, QStringLiteral("FileId")),
                                rows.Value(0, QStringLiteral("FbmFarmId")),
                                rows.Value(0, QStringLiteral("LdSourceDateModified")),
                                rows.Value(0, QStringLiteral("ClientFirstLastName")),
                                rows.Value(0, QStringLiteral("ClientAddrCityState")), client.StateAbbr});
    insertRow(target, QStringLiteral("HdbMainData"), targetColumns, rows, 0);
    return true;
}

bool WebDataPull::copyTable(TSqlConnection& target, const PullTable& table, const QString& id)
{
    PulledRows rows;
    if (!read(PullTableSql(table, id), table.table, rows))
        return false;
    // Nothing found: the service answers without columns.
    if (rows.columns.isEmpty())
        return true;
    const QStringList targetColumns = TableColumnNames(target, table.table);
    // Only the number of columns is compared; the matching by name happens in insertRow. The check
    // also applies to an answer that has columns but no rows.
    if (rows.columns.size() != targetColumns.size()) {
        m_messages.error(Format(LdTranslate(kPullFieldCountMismatch),
                                {table.table, int(rows.columns.size()), int(targetColumns.size())}));
        return false;
    }
    for (int r = 0; r < rows.rows.size(); ++r)
        insertRow(target, table.table, targetColumns, rows, r);
    return true;
}

bool WebDataPull::copyClient(TSqlConnection& target, const PullClientRow& client)
{
    // Stands outside the try blocks so that it spans the main row and all the tables. Each early
    // return leaves without a Commit, which drops whatever this client had written so far.
    SqlTransaction transaction(target);
    try {
        // An error raised here gets its own message, while a False from copyMainRow has already
        // been reported there.
        if (!copyMainRow(target, client))
            return false;
    } catch (const Exception& error) {
        m_messages.error(LdTranslate(kPullMainCopyError) + QStringLiteral("\n[") + error.Message() +
                         QStringLiteral("]"));
        return false;
    }
    // Starts only after the main row is in, as the rows copied here belong to it.
    for (const PullTable& table : PullTables()) {
        try {
            if (!copyTable(target, table, client.HdbMainDataID))
                return false;
        } catch (const Exception& error) {
            m_messages.error(LdTranslate(kPullCopyError) + table.table + QStringLiteral("\n[") + error.Message() +
                             QStringLiteral("]"));
            return false;
        }
    }
    transaction.Commit();
    return true;
}

bool WebDataPull::CreateDatabase(const QString& targetFile, const QString& templateFile,
                                 const QList<PullClientRow>& clients, const RankingFileContext& context,
                                 const std::function<void()>& stepProgress)
{
    // Checked before the file is touched, so an existing file of that name stays as it is when
    // nothing is selected.
    if (std::none_of(clients.begin(), clients.end(), [](const PullClientRow& c) { return c.Selected; })) {
        m_messages.information(LdTranslate(kPullNoClients));
        return false;
    }
    {
        // Held while the file is replaced, so that no other program has it
        // open meanwhile; the database file object then holds it open.
        DatabaseFileLock claim;
        if (!claim.ClaimExclusive(targetFile)) {
            m_messages.error(Format(LdTranslate(kMergeTargetInUse), {targetFile}));
            return false;
        }
        QFile::remove(targetFile);
        if (!CopyFileSafe(templateFile, targetFile, true))
            return false;
        // Adds the owner's write permission to those the copy has, since a read-only copy could
        // not take the new rows.
        QFile::setPermissions(targetFile, QFile::permissions(targetFile) | QFileDevice::WriteOwner);
    }
    // This state and the context below are declared before the database file object, so they are
    // destroyed after it and stay valid while it uses them.
    const PumpingState local(context.state);
    const RankingFileContext localContext{local, context.masterLists, context.setup, context.centralOpts,
                                          context.thisIsVelmor};
    std::unique_ptr<TVmLocalDatabaseFile> file = localContext.MakeDatabaseFile();
    if (!file->OpenLocalFile(targetFile, JetOleDbProvider, true)) {
        // The message is given here only when the opening has not already shown it, so the user
        // does not see it twice.
        if (!file->LastOpenErrorShown())
            m_messages.error(file->LastOpenError());
        return false;
    }
    TSqlConnection& target = file->DatabaseConnection().Connection();
    bool copied = true;
    for (const PullClientRow& client : clients) {
        if (!client.Selected)
            continue;
        // Leaves the loop instead of returning, so that the file is still closed below. If the
        // second of three selected clients fails, the first stays in the file, progress has been
        // reported once, and the result is False.
        if (!copyClient(target, client)) {
            copied = false;
            break;
        }
        // The callback may be empty; it runs only after a client has been committed.
        if (stepProgress)
            stepProgress();
    }
    file->CloseLocalFile();
    return copied;
}
