// The server data module of the central options "VmCentralOpts.MST": the
// associations, report columns, criteria categories, the Marbel report
// catalogue and the livestock size groups.  The file is opened read-only.
#pragma once

#include "core/reference_database_server.h"

// The central options' module has no calls of its own.
class IdmVmCentralOptsServer : public virtual IdmLdCustomServer
{ };

class TdmVmCentralOptsServer : public ReferenceDatabaseServer, public virtual IdmVmCentralOptsServer
{
public:
    TdmVmCentralOptsServer();

    TLocalConnection* GetLocalRemoteServer() override { return ReferenceDatabaseServer::GetLocalRemoteServer(); }
};
