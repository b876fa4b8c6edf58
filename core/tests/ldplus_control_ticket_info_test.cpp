/*
 * Checks the control ticket in two states: freshly built, when its texts, numbers, date and access
 * flags are blank, and after a search of command-line parameters for the GUID behind a switch. The
 * search cases sit in a table and each runs on its own ticket, so no case can pass on a value left
 * by another.
 */
#include <gtest/gtest.h>

#include "core/ldplus_control_ticket_info.h"

TEST(ControlTicketTest, StartsEmpty)
{
    const TLdplusControlTicketInfo ticket;
    for (const QString& text :
         {ticket.LdplusControlTicketGuid(), ticket.TenantUserId(), ticket.TenantId(), ticket.OrganizationId(),
          ticket.BranchId(), ticket.BorrowerId(), ticket.CreditAnalysisId(), ticket.FileVersionsId(),
          ticket.LdSetupVersionsId(), ticket.LdSetupReadOnlyFileName(), ticket.LdSetupEditFileName(),
          ticket.ShardKeyPrefix(), ticket.AzureStorageAccountName(), ticket.TenantKeyPrefix(), ticket.ShardKeySecret(),
          ticket.MarbelKeySecret(), ticket.StorageKeySecret()})
        EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(ticket.TenantType(), 0);
    EXPECT_EQ(ticket.ActionType(), 0);
    EXPECT_EQ(ticket.LdSetupVersionNumber(), 0);
    EXPECT_TRUE(ticket.CreatedOn().isNull());
    EXPECT_FALSE(ticket.LinderoCommercialAccess() || ticket.LinderoAgAccess() || ticket.LinderoRmaAccess());
}

TEST(ControlTicketTest, ReadsTheGuidThatFollowsTheSwitch)
{
    const QString guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    struct Case
    {
        const char* name;
        QStringList params;
        bool found;
        QString expected;
    };
    // The switch is matched in either case and need not come first, as the row with /x shows. In
    // the encoded row %3A is the colon and %7B and %7D are the braces, so it gives the same GUID
    // as the plain row.
    const Case cases[] = {
        {"no parameters", {}, false, ""},
        {"the switch with a GUID in braces", {"qvnplus:" + guid}, true, guid},
        {"the switch in capitals", {"/x", "QVNPLUS:" + guid}, true, guid},
        {"colon and braces percent-encoded", {"qvnplus%3A%7B6F9619FF-8B86-D011-B42D-00C04FC964FF%7D"}, true, guid},
        {"another switch only", {"qvnfsurl:https://files.example"}, false, ""},
        // The first item counts: a later one cannot replace the ticket.
        {"two items", {"qvnplus:" + guid, "qvnplus:{00000000-0000-0000-0000-000000000000}"}, true, guid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLdplusControlTicketInfo ticket;
        // With an old value in place, the rows that expect an empty text prove that a failed
        // search clears the GUID.
        ticket.SetLdplusControlTicketGuid("stale");
        EXPECT_EQ(ticket.ReadControlTicketFromCmdLine("qvnplus:", c.params), c.found);
        EXPECT_EQ(ticket.LdplusControlTicketGuid(), c.expected);
    }
}
