/*
 * Builds the list of clients in a ranking database, blanks their names, and runs the rules behind
 * the review window. BuildClientList reads the FileInfo rows first and then completes them from a
 * second query over the farm-years, matched by FileId. ClientReviewLogic keeps the result in
 * FRows, which selecting and deleting change in place before the view is told to read it again. A
 * deletion also sets bDeletedAFile, which Closing reads to decide whether the database must be
 * scanned again.
 */
#include "rankingdb/client/client_review.h"

#include <QHash>
#include <QScopeGuard>
#include <algorithm>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/vm_local_database_file.h"

namespace {

const QString kAllFileInfoSql = QStringLiteral("select * from FileInfo");

// Each file's whole-farm rows, from its latest year per analyst down.
const QString kLatestYearSql = QStringLiteral(
    "Select A.*, B.AnalystName from (Select Fm_Genin.*, HdbMainData.FileId, HdbMainData.Year, HdbMainData.State, "
    "HdbMainData.County, HdbMainData.ClientFirstLastName, HdbMainData.ClientAddrCityState from Fm_Genin, HdbMainData "
    "Where Fm_Genin.HdbMainDataId = HdbMainData.HdbMainDataId) A Inner Join (SELECT fileid, analystname, MAX(year) as "
    "MaxDataYear FROM HdbMainData GROUP BY fileid, analystname) B on A.FileId = B.FileId and A.Year = B.MaxDataYear "
    "order by A.FileId, A.Year Desc");

const QString kClearFarmYearNamesSql =
    QStringLiteral("update HdbMainData set ClientFirstLastName = '', ClientAddrCityState = '', AnalystName = '', "
                   "PrimaryBankerName = ''");
const QString kClearFileInfoNamesSql =
    QStringLiteral("update FileInfo set FileName = '', FirstName = '', LastName = '', City = '', StateDesc = ''");

// Column positions of a result by name (any letter case).
class Columns
{
public:
    explicit Columns(const SqlStatement& statement)
    {
        // If two result columns share a name, the later position replaces the earlier one.
        for (int i = 0; i < statement.columnCount(); ++i)
            m_index.insert(statement.columnName(i).toLower(), i);
    }
    // A column the result lacks gives -1, which textOf and intOf turn into an empty text or 0
    // instead of an error.
    int operator[](const char* name) const { return m_index.value(QString::fromLatin1(name).toLower(), -1); }

private:
    QHash<QString, int> m_index;
};

QString textOf(const SqlStatement& row, int column)
{
    return column < 0 || row.columnIsNull(column) ? QString() : row.columnText(column);
}

int intOf(const SqlStatement& row, int column)
{
    return column < 0 || row.columnIsNull(column) ? 0 : int(row.columnInt64(column));
}

ClientListRow fileInfoRow(const SqlStatement& row, const Columns& c)
{
    ClientListRow client;
    client.FileInfo_Guid = textOf(row, c["FileInfo_Guid"]);
    client.FileId = textOf(row, c["FileId"]);
    // intOf would cut the number to a whole one, so it is read as a double with the same checks
    // for a missing column and null.
    client.FbmFarmId = c["FbmFarmId"] < 0 || row.columnIsNull(c["FbmFarmId"]) ? 0 : row.columnDouble(c["FbmFarmId"]);
    client.FileName = textOf(row, c["FileName"]);
    client.FileDateModified = textOf(row, c["FileDateModified"]);
    client.CustomerID = textOf(row, c["CustomerID"]);
    client.FirstName = textOf(row, c["FirstName"]);
    client.LastName = textOf(row, c["LastName"]);
    client.City = textOf(row, c["City"]);
    client.StateDesc = textOf(row, c["StateDesc"]);
    return client;
}

void fillFromFarmYear(ClientListRow& client, const SqlStatement& row, const Columns& c)
{
    client.FirstLastName = textOf(row, c["ClientFirstLastName"]);
    // The fallback uses names from the FileInfo row, so fileInfoRow must have filled the client
    // before.
    if (client.FirstLastName.isEmpty())
        client.FirstLastName = client.FirstName + QLatin1Char(' ') + client.LastName;
    client.Year = intOf(row, c["Year"]);
    client.Address = textOf(row, c["ClientAddrCityState"]);
    client.County = intOf(row, c["County"]);
    client.State = intOf(row, c["State"]);
    client.AgeOfOperator1 = intOf(row, c["AgeOfOperator1"]);
    client.TypeOfBusiness = intOf(row, c["TypeOfBusiness"]);
    client.EnterpriseAnalysis = intOf(row, c["EnterpriseAnalysis"]);
    client.AnalystName = textOf(row, c["AnalystName"]);
}

} // namespace

QList<ClientListRow> BuildClientList(TSqlConnection& connection)
{
    QList<ClientListRow> rows;
    {
        SqlStatement files(connection, kAllFileInfoSql);
        const Columns columns(files);
        while (files.step())
            rows << fileInfoRow(files, columns);
    }
    SqlStatement years(connection, kLatestYearSql);
    const Columns columns(years);
    while (years.step()) {
        const QString fileId = textOf(years, columns["FileId"]);
        // The first row of the file (exact match, as the list is searched).
        for (ClientListRow& client : rows) {
            if (client.FileId != fileId)
                continue;
            // Rows of a file come latest year first: if one analyst ends in 2012 and another in
            // 2010, the 2012 row fills the client and the 2010 row is skipped. Had the 2012 row no
            // analyst name, the 2010 row would replace all the farm-year fields, not just the
            // analyst.
            if (client.AnalystName.isEmpty())
                fillFromFarmYear(client, years, columns);
            break;
        }
    }
    return rows;
}

void ClearClientNames(TSqlConnection& connection)
{
    // The names go from the file's pages as well, not only from the rows:
    // the database is cleared to be shared, and freed space keeps old text.
    connection.ExecSQL(QStringLiteral("PRAGMA secure_delete = ON"));
    SqlTransaction transaction(connection);
    connection.ExecSQL(kClearFarmYearNamesSql);
    connection.ExecSQL(kClearFileInfoNamesSql);
    transaction.Commit();
}

int SelectedClientCount(const QList<ClientListRow>& rows)
{
    return int(std::count_if(rows.begin(), rows.end(), [](const ClientListRow& row) { return row.Selected; }));
}

// ---- ClientReviewLogic

ClientReviewLogic::ClientReviewLogic(ClientReviewView& view, MessageSink& messages, TVmLocalDatabaseFile& database,
                                     bool thisIsVelmor)
    : FView(view), FMessages(messages), FVmDbConn(database), FVelmor(thisIsVelmor)
{ }

void ClientReviewLogic::BuildList()
{
    // New rows start unticked, so a rebuild drops the current selection. If the read raises, FRows
    // keeps the old list.
    FRows = BuildClientList(FVmDbConn.DatabaseConnection().Connection());
    FView.ListChanged();
}

void ClientReviewLogic::SelectAll(bool selected)
{
    FView.SetControlsEnabled(false);
    for (ClientListRow& row : FRows)
        row.Selected = selected;
    FView.ListChanged();
    FView.SetControlsEnabled(true);
}

void ClientReviewLogic::DeleteSelectedClicked()
{
    if (FMessages.question(LdTranslate(kDeleteClientsQuestion)) != MessageButton::Yes)
        return;
    FView.SetControlsEnabled(false);
    // Runs on every way out from here, including a null client and an exception, so the window
    // does not stay disabled.
    const auto done = qScopeGuard([this] {
        FView.ListChanged();
        FView.SetControlsEnabled(true);
    });
    TdmVelmorDbClient* client = FVmDbConn.VelmorFileTables();
    if (!client)
        return;
    // Counted per client: one that was deleted before an error stays deleted.
    for (auto row = FRows.begin(); row != FRows.end();) {
        if (!row->Selected) {
            ++row;
            continue;
        }
        // The row leaves the list only after DeleteTheFile returns, so a client whose deletion
        // raises stays listed and ticked. erase answers the next row, so the iterator is not
        // advanced here: with A and B ticked, erasing A leaves it at B.
        client->DeleteTheFile(row->FileId);
        row = FRows.erase(row);
        bDeletedAFile = true;
    }
}

void ClientReviewLogic::ClearAllNamesClicked()
{
    // The dialog's answer is not used; the list is read again whether or not the clearing ran.
    FView.RunNameClearing();
    BuildList();
}

void ClientReviewLogic::PrintListClicked()
{
    FView.SetControlsEnabled(false);
    const auto done = qScopeGuard([this] { FView.SetControlsEnabled(true); });
    FView.RunClientListPrint();
}

void ClientReviewLogic::Closing()
{
    // The flag is set after each deleted client, so a walk that ended in an error still leads to
    // the scan below.
    if (!bDeletedAFile)
        return;
    if (!FVelmor)
        FView.RunFarmFileScan();
    FVmDbConn.ScanDatabaseForStuff();
}

bool RunClientNameClearing(TSqlConnection& connection, MessageSink& messages)
{
    try {
        ClearClientNames(connection);
        return true;
    } catch (const Exception&) {
        // Only Exception and classes derived from it become a message and false; other types pass
        // on to the caller.
        messages.error(LdTranslate(kClearNamesFailed));
        return false;
    }
}
