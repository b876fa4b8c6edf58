/*
 * Fills a caller's dataset from a query, either by opening it directly or by copying rows fetched
 * from the remote service. Failures in the OpenGenericCds functions come back as false plus a
 * message, with the dataset closed, whereas the two remote view functions let exceptions through.
 * On the remote path ReadRemoteDataSet does the retrying, copyRemoteRows moves the rows, and
 * closeWithoutFields clears whatever a failed or empty answer would leave behind.
 */
#include "rankingdb/database/ranking_sql_access.h"

#include "core/ldplus_control_ticket_info.h"
#include "core/orsel_cds_util.h"
#include "core/qvnp_file_server_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_texts.h"

namespace {

// Lets a failing path store its message and return false in one statement; a null errorMessage
// means the caller does not want the text.
bool fail(QString* errorMessage, const QString& message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

void closeWithoutFields(TClientDataSet* DataSet)
{
    // Closing alone would keep the old field definitions, and a later reader could take them for
    // the layout of this answer.
    DataSet->Close();
    DataSet->FieldDefs().Clear();
}

// Copies every row of the service's answer into DataSet, which takes the
// answer's fields.  A row with a value that cannot be set ends the copy.
bool copyRemoteRows(TClientDataSet* rows, TClientDataSet* DataSet)
{
    CopyFieldDefs(rows, DataSet, true);
    // With the change log off, the copied rows do not count as pending edits of the dataset.
    DataSet->SetLogChanges(false);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        DataSet->Append();
        if (!CopyFieldValues(rows, DataSet, 0)) {
            // The half-filled row must be cancelled, since the dataset is still in insert mode
            // after Append.
            DataSet->Cancel();
            return false;
        }
        DataSet->Post();
    }
    DataSet->First();
    return true;
}

} // namespace

QChar SqlQuoteChar()
{
    return QLatin1Char('\'');
}

bool OpenGenericCds(const RankingDbProgramState& state, TClientDataSet* DataSet, const QString& Sql,
                    QString* errorMessage)
{
    if (state.StartedFromLdplus())
        return OpenGenericCdsRemote(state.LdplusControlTicket(), DataSet, Sql, errorMessage);
    return OpenGenericCdsLocal(DataSet, Sql, errorMessage);
}

bool OpenGenericCdsLocal(TClientDataSet* DataSet, const QString& Sql, QString* errorMessage)
{
    try {
        DataSet->Close();
        DataSet->SetCommandText(Sql);
        DataSet->Open();
        return true;
    } catch (const Exception& e) {
        // Leaves the dataset closed even if Open failed partway, as the false result promises.
        DataSet->Close();
        return fail(errorMessage, e.Message());
    }
}

TClientDataSet* ReadRemoteDataSet(TdmQvnp_FileServerClient& client,
                                  const std::function<TClientDataSet*(TdmQvnp_FileServerMethods&)>& read,
                                  QString* lastError)
{
    for (int attempt = 1; attempt <= kRemoteReadAttempts; ++attempt) {
        try {
            // Any return ends the loop, even a nullptr; only a raised Exception leads to another
            // attempt, which follows without a pause.
            return read(*client.dmQvnp_FileServerMethods());
        } catch (const Exception& e) {
            if (lastError)
                *lastError = e.Message();
        }
    }
    return nullptr;
}

bool OpenGenericCdsRemote(const TLdplusControlTicketInfo& ticket, TClientDataSet* DataSet, const QString& Sql,
                          QString* errorMessage)
{
    // The client owns the dataset that rows points to, so it has to live until the copy is done.
    TdmQvnp_FileServerClient client;
    QString lastError;
    TClientDataSet* rows = ReadRemoteDataSet(
        client,
        [&](TdmQvnp_FileServerMethods& methods) {
            return methods.GetGenericCDSasDataSet(ticket.MarbelKeySecret(), Sql);
        },
        &lastError);
    // The general text is used when no attempt left a message; otherwise the last exception's text
    // is reported.
    if (!rows) {
        closeWithoutFields(DataSet);
        return fail(errorMessage, lastError.isEmpty() ? LdTranslate(kNoRemoteDataText) : lastError);
    }
    // An empty answer is a success, but DataSet ends up closed, so callers must check that it is
    // active before reading rows.
    if (!rows->Active() || rows->IsEmpty()) {
        closeWithoutFields(DataSet);
        return true;
    }
    QString copyError;
    try {
        if (copyRemoteRows(rows, DataSet))
            return true;
        copyError = LdTranslate(kRemoteRowNotCopiedText);
    } catch (const Exception& e) {
        copyError = e.Message();
    }
    // Rows copied before the failure are dropped too, so the caller does not mistake a partial
    // result for a whole one.
    closeWithoutFields(DataSet);
    return fail(errorMessage, copyError);
}

bool CreateDatabaseViewRemote(const TLdplusControlTicketInfo& ticket, const QString& ViewName, const QString& Sql)
{
    TdmQvnp_FileServerClient client;
    return client.dmQvnp_FileServerMethods()->CreateDatabaseView(ticket.MarbelKeySecret(), ViewName, Sql);
}

void DropDatabaseViewRemote(const TLdplusControlTicketInfo& ticket, const QString& ViewName)
{
    TdmQvnp_FileServerClient client;
    client.dmQvnp_FileServerMethods()->DropDatabaseView(ticket.MarbelKeySecret(), ViewName);
}
