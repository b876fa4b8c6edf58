// The server data module of the master lists "LdLists.MST": one query and
// one provider for every list of the file, which the master-lists clients
// bind their client datasets to by provider name.  The file is opened
// read-only: nothing the program does can change the master lists.
#pragma once

#include "core/reference_database_server.h"

// The master lists' module has no calls of its own.
class IdmLdMSTFileServer : public virtual IdmLdCustomServer
{ };

class TdmLdMSTFileServer : public ReferenceDatabaseServer, public virtual IdmLdMSTFileServer
{
public:
    TdmLdMSTFileServer();

    TLocalConnection* GetLocalRemoteServer() override { return ReferenceDatabaseServer::GetLocalRemoteServer(); }
};
