// The program state object as the ranking-database modules read it: the
// edition flags, the control ticket, the settings' provider and the report
// control data of TVM_Vars, and the program's message sink.
#pragma once

#include "rankingdb/database/ranking_db_program_state.h"

class TVM_Vars;

class VmVarsRankingDbState : public RankingDbProgramState
{
public:
    VmVarsRankingDbState(TVM_Vars& vars, MessageSink& messages) : m_vars(vars), m_messages(messages) { }

    bool StartedFromLdplus() const override;
    bool PumpingDataFromLdplus() const override;
    bool ThisIsVelmor() const override;
    const TLdplusControlTicketInfo& LdplusControlTicket() const override;
    QString DBProvider() const override;
    MessageSink& Messages() const override { return m_messages; }
    TReportControlData& RepControlData() const override;

private:
    TVM_Vars& m_vars;
    MessageSink& m_messages;
};
