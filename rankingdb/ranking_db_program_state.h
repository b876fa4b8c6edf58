// What the ranking-database modules read from the program state on every
// call: which edition runs (the web edition reaches its data through the
// remote file service instead of a local file), the control ticket those
// remote calls identify themselves with, the settings' database provider and
// where message boxes go.  The program state answers it; tests pass a plain
// object with the flags they need.
#pragma once

#include <QString>

class MessageSink;
class TLdplusControlTicketInfo;

class RankingDbProgramState
{
public:
    virtual ~RankingDbProgramState() = default;

    // Started by the web edition: no local ranking database, remote calls.
    virtual bool StartedFromLdplus() const = 0;
    // The web edition is pulling its data into a local ranking database:
    // database code takes its local paths meanwhile.
    virtual bool PumpingDataFromLdplus() const = 0;
    // The benchmark edition (False: the lender's edition).
    virtual bool ThisIsVelmor() const = 0;
    virtual const TLdplusControlTicketInfo& LdplusControlTicket() const = 0;
    // The settings' provider for farm data files.
    virtual QString DBProvider() const = 0;
    virtual MessageSink& Messages() const = 0;

    // The web edition's remote paths are taken.
    bool UsesRemoteData() const { return StartedFromLdplus() && !PumpingDataFromLdplus(); }
};
