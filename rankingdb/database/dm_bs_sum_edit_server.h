// Server data module over the balance sheets of a farm data file and the
// summary row of each: the provider "dspBSSummaryEdit" serves each balance
// sheet of a farm with its summary rows nested.  Registered with the other
// ranking-database modules under "IdmBsSumEditServer"; bound like them to the
// connection TLdServerDMList is given.
#pragma once

#include "core/dm_ld_custom_server.h"
#include "platform/dataset/local_connection.h"

class IdmBsSumEditServer : public virtual IdmLdCustomServer
{ };

class TdmBsSumEditServer : public TdmLdCustomServer, public virtual IdmBsSumEditServer
{
public:
    TdmBsSumEditServer();

    TLocalConnection* GetLocalRemoteServer() override { return &LocalConn; }

private:
    TLocalConnection LocalConn;
};
