/*
 * Constructor and destructor are defined here, where the ticket type is complete, because the
 * unique_ptr must be able to delete it.
 */
#include "rankingdb/database/ranking_db_program_state.h"

#include "core/ldplus_control_ticket_info.h"
#include "platform/system/database_provider.h"

// The sink is held by reference and must outlive this object.
FixedRankingDbProgramState::FixedRankingDbProgramState(MessageSink& messages)
    : ticket(std::make_unique<TLdplusControlTicketInfo>()), provider(JetOleDbProvider), m_messages(messages)
{ }

FixedRankingDbProgramState::~FixedRankingDbProgramState() = default;
