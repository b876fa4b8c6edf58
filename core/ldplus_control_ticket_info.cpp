/*
 * Reads the ticket's GUID from the command line, passing the handler as both the prefix that
 * selects decoding and the key cut off.
 */
#include "core/ldplus_control_ticket_info.h"

#include "core/misc_ld_util.h"

bool TLdplusControlTicketInfo::ReadControlTicketFromCmdLine(const QString& sProtocolHandler, const QStringList& params)
{
    return GetCommandLineValue(params, sProtocolHandler, sProtocolHandler, FsLdplusControlTicketGuid);
}

bool TLdplusControlTicketInfo::ReadControlTicketFromCmdLine(const QString& sProtocolHandler)
{
    return GetCommandLineValue(sProtocolHandler, sProtocolHandler, FsLdplusControlTicketGuid);
}
