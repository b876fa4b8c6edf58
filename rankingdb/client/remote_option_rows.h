// The web edition's stored option rows (saved report options and report
// control options) as the remote file service keeps them: read by up to
// three calls, written by one call with the row sent as a data packet, and
// mirrored into the client module's one-row datasets.
//
//     QString failure;
//     switch (ReadRemoteOptionRow(get, read, &unreadable, &failure)) { ... }
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class OptionRowReader;
class QIODevice;
class TClientDataSet;
class TDataSet;
class TdmQvnp_FileServerMethods;

enum class RemoteReadOutcome {
    Found,    // a row came back and was read
    NotFound, // the service answered with no dataset or no row
    Failed,   // every call failed; *failure holds the last error
};

// Calls get until it answers (at most three times while the service raises
// Exception) and reads the first row of its answer with read; the columns
// read could not read go to *unreadable.
RemoteReadOutcome ReadRemoteOptionRow(const std::function<TClientDataSet*(TdmQvnp_FileServerMethods&)>& get,
                                      const std::function<void(OptionRowReader&)>& read, QStringList* unreadable,
                                      QString* failure);

// Sends Row as a data packet through put, once.  True when the service
// answered "0"; otherwise *failure holds its answer or the error's message.
bool PutRemoteOptionRow(TClientDataSet* Row, const std::function<QString(TdmQvnp_FileServerMethods&, QIODevice&)>& put,
                        QString* failure);

// Edits the first row of Row (appending one when it has none), gives it a
// new key in keyColumn, lets write set the values, and posts.
void MirrorIntoOptionRow(TClientDataSet* Row, const char* keyColumn, const std::function<void(TDataSet*)>& write);

// The message of a failed remote read or write: the text, ". " and what
// went wrong.
QString RemoteFailureText(const QString& text, const QString& failure);
