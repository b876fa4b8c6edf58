// What the ranking-database modules read from the program state on every
// call: which edition runs (the web edition reaches its data through the
// remote file service instead of a local file), the control ticket those
// remote calls identify themselves with, the settings' database provider, the
// report control data and where message boxes go.  The program state answers
// it; tests pass a plain object with the flags they need
// (FixedRankingDbProgramState).
#pragma once

#include <QString>
#include <memory>

#include "core/vm_decl.h"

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
    // The report control data of the program, which every report reads and
    // the report control options fill.
    virtual TReportControlData& RepControlData() const = 0;

    // The web edition's remote paths are taken.
    bool UsesRemoteData() const { return StartedFromLdplus() && !PumpingDataFromLdplus(); }
};

// A program state of fixed values, for tools and tests that run without the
// program state object: the desktop edition of Velmor unless told otherwise.
class FixedRankingDbProgramState : public RankingDbProgramState
{
public:
    explicit FixedRankingDbProgramState(MessageSink& messages);
    ~FixedRankingDbProgramState() override;

    bool StartedFromLdplus() const override { return webEdition; }
    bool PumpingDataFromLdplus() const override { return pumping; }
    bool ThisIsVelmor() const override { return velmor; }
    const TLdplusControlTicketInfo& LdplusControlTicket() const override { return *ticket; }
    QString DBProvider() const override { return provider; }
    MessageSink& Messages() const override { return m_messages; }
    TReportControlData& RepControlData() const override { return repControlData; }

    bool webEdition = false;
    bool pumping = false;
    bool velmor = true;
    std::unique_ptr<TLdplusControlTicketInfo> ticket;
    QString provider;
    mutable TReportControlData repControlData;

private:
    MessageSink& m_messages;
};
