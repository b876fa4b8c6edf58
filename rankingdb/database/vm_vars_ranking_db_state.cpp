/*
 * Answers by asking the referenced TVM_Vars at every call and caches nothing, so that object must
 * outlive this one.
 */
#include "rankingdb/database/vm_vars_ranking_db_state.h"

#include "core/vm_program_settings.h"
#include "core/vm_vars.h"

bool VmVarsRankingDbState::StartedFromLdplus() const
{
    return m_vars.StartedFromLdplus();
}

bool VmVarsRankingDbState::PumpingDataFromLdplus() const
{
    return m_vars.PumpingDataFromLdplus();
}

bool VmVarsRankingDbState::ThisIsVelmor() const
{
    return m_vars.ThisIsVelmor();
}

const TLdplusControlTicketInfo& VmVarsRankingDbState::LdplusControlTicket() const
{
    return m_vars.LdplusControlTicket();
}

QString VmVarsRankingDbState::DBProvider() const
{
    return m_vars.Settings().DBProvider;
}

// Const here doesn't protect the data: callers get a writable reference, and their changes land in
// the shared TVM_Vars state.
TReportControlData& VmVarsRankingDbState::RepControlData() const
{
    return m_vars.RepControlData;
}
