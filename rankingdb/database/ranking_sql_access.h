// The SQL access every report kind uses: fill a client dataset from a query
// text, on the open ranking database or, in the web edition, on the remote
// file service's database.  The form is chosen on every call from the
// program state, since the web edition's pull into a local file switches
// paths while the program runs.  (Views are made and dropped through
// TdmVelmorDbClient::CreateView and DropView.)
//
//     QString error;
//     if (!OpenGenericCds(state, client.cdsGeneric2, sql, &error))
//         messages.error(error);     // a failure, never an empty result
//
// Remote reads are tried up to three times, at once, while the service
// raises; writes and view commands are tried once.  Each remote call makes
// its own client of the service and frees it when it ends.
#pragma once

#include <QChar>
#include <QString>
#include <functional>

class RankingDbProgramState;
class TClientDataSet;
class TdmQvnp_FileServerClient;
class TdmQvnp_FileServerMethods;
class TLdplusControlTicketInfo;

inline constexpr int kRemoteReadAttempts = 3;

// The quote of SQL string literals in option-set lookups.  The single quote
// in both forms: the local engine reads double-quoted text as a column name
// when one of that name exists.
QChar SqlQuoteChar();

// Opens DataSet on the rows of Sql.  True when the query ran: locally the
// dataset is then open (maybe empty); remotely it is open on the rows, or
// closed without field definitions when the service found none.  False
// when the query failed (SQL the database refuses, no file open, the
// service failing three times or answering with nothing, a row that cannot
// be copied): the dataset is closed and *errorMessage says why.
bool OpenGenericCds(const RankingDbProgramState& state, TClientDataSet* DataSet, const QString& Sql,
                    QString* errorMessage = nullptr);
bool OpenGenericCdsLocal(TClientDataSet* DataSet, const QString& Sql, QString* errorMessage = nullptr);
bool OpenGenericCdsRemote(const TLdplusControlTicketInfo& ticket, TClientDataSet* DataSet, const QString& Sql,
                          QString* errorMessage = nullptr);

// Views of the web edition's database, one attempt each; service errors
// raise.
bool CreateDatabaseViewRemote(const TLdplusControlTicketInfo& ticket, const QString& ViewName, const QString& Sql);
void DropDatabaseViewRemote(const TLdplusControlTicketInfo& ticket, const QString& ViewName);

// A remote read: up to three calls while the service raises Exception
// (other errors go to the caller).  Answers the dataset of the first call
// that returns (owned by the client's proxy, maybe nullptr), or nullptr
// after three failures with the last failure's message in *lastError.
TClientDataSet* ReadRemoteDataSet(TdmQvnp_FileServerClient& client,
                                  const std::function<TClientDataSet*(TdmQvnp_FileServerMethods&)>& read,
                                  QString* lastError = nullptr);
