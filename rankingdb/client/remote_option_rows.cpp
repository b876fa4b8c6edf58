/*
 * Carries one option row between the remote file service and local datasets. A read fetches a
 * dataset, tells a failed call from an empty answer, and passes the first row to the caller's
 * callback through an OptionRowReader; a write streams the row to the service and checks its
 * reply. The callbacks supply the service method and the columns, so these routines hold only the
 * shared steps.
 */
#include "rankingdb/client/remote_option_rows.h"

#include <QBuffer>

#include "core/general_utilities.h"
#include "core/qvnp_file_server_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/option_row_values.h"
#include "rankingdb/database/ranking_sql_access.h"

RemoteReadOutcome ReadRemoteOptionRow(const std::function<TClientDataSet*(TdmQvnp_FileServerMethods&)>& get,
                                      const std::function<void(OptionRowReader&)>& read, QStringList* unreadable,
                                      QString* failure)
{
    TdmQvnp_FileServerClient client;
    bool answered = false;
    QString lastError;
    TClientDataSet* rows = ReadRemoteDataSet(
        client,
        [&](TdmQvnp_FileServerMethods& methods) {
            TClientDataSet* answer = get(methods);
            // Reached only when get returns without raising, so a null answer still counts as
            // answered and ends as NotFound, not Failed.
            answered = true;
            return answer;
        },
        &lastError);
    if (!answered) {
        if (failure)
            *failure = lastError;
        return RemoteReadOutcome::Failed;
    }
    if (!rows || !rows->Active() || rows->IsEmpty())
        return RemoteReadOutcome::NotFound;
    rows->First();
    OptionRowReader reader(rows);
    read(reader);
    // Copied after read has run, because the reader gathers the names while columns are being
    // asked for.
    if (unreadable)
        *unreadable = reader.Unreadable();
    return RemoteReadOutcome::Found;
}

bool PutRemoteOptionRow(TClientDataSet* Row, const std::function<QString(TdmQvnp_FileServerMethods&, QIODevice&)>& put,
                        QString* failure)
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    Row->First();
    Row->SaveToStream(stream);
    // Saving leaves the position at the end of the buffer; without the rewind, put would find
    // nothing to read.
    stream.seek(0);
    try {
        TdmQvnp_FileServerClient client;
        const QString answer = put(*client.dmQvnp_FileServerMethods(), stream);
        if (answer == QLatin1String("0"))
            return true;
        if (failure)
            *failure = answer;
    } catch (const Exception& e) {
        if (failure)
            *failure = e.Message();
    }
    return false;
}

void MirrorIntoOptionRow(TClientDataSet* Row, const char* keyColumn, const std::function<void(TDataSet*)>& write)
{
    Row->First();
    if (Row->IsEmpty())
        Row->Append();
    else
        Row->Edit();
    // An edited row gets a new key as well, so the key changes with every call. It is set before
    // write runs, so write has the last word on any column it sets.
    Row->FieldByName(QLatin1String(keyColumn))->SetAsString(NewSequentialGuid());
    write(Row);
    Row->Post();
}

QString RemoteFailureText(const QString& text, const QString& failure)
{
    // Only text is translated; failure is appended as it came.
    return LdTranslate(text) + QStringLiteral(". ") + failure;
}
