/*
 * Checks TdmVMUserRoles from two sides: permissions granted by action text, with the ticket
 * restrictions that follow from them, and roles found through the groups that an INI file lists.
 * The objects share a temporary directory and a fake group membership that records each question,
 * so the tests can check when a lookup is made as well as its answer. Order matters throughout:
 * permissions are added before SetRestrictionsFromTicket, ReadAllUserGroups runs before the role
 * questions, and SetActiveUser fixes a role that later role tests answer from.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/dm_vm_user_roles.h"
#include "core/ldplus_control_ticket_info.h"
#include "platform/dataset/client_data_set.h"
#include "testing/fake_group_membership.h"

namespace {

class UserRolesTest : public ::testing::Test
{
protected:
    // The local QFile closes when the function returns, so the content is flushed before a caller
    // hands the path to TdmVMUserRoles. WriteOnly truncates, so a second call within one test
    // would replace the first content.
    QString usersFile(const QByteArray& content)
    {
        const QString path = dir.filePath("LdUSERS.INI");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    // Removed with its contents when the test ends. googletest builds a new fixture for each test,
    // so neither files nor recorded group questions carry over.
    QTemporaryDir dir;
    FakeGroupMembership groups;
};

} // namespace

TEST_F(UserRolesTest, ActionTextsGrantPermissionsWhateverTheirCase)
{
    // No test creates none.ini; permissions come from the calls below and need no users file.
    TdmVMUserRoles roles(dir.filePath("none.ini"), groups);
    EXPECT_FALSE(roles.UsePermissions());
    EXPECT_FALSE(roles.CanViewBranchReports());
    EXPECT_FALSE(roles.CanViewAllOrgReports());
    EXPECT_FALSE(roles.CanViewAllTenantReports());
    EXPECT_FALSE(roles.CanViewMyFilesOnly());
    EXPECT_EQ(roles.VmPlusPermissionListForDebug(), "[]");

    // An unknown action is dropped without an error and does not switch permissions on, so
    // UsePermissions stays false.
    roles.AddUserPermission("NoSuchAction");
    EXPECT_FALSE(roles.UsePermissions());

    roles.AddUserPermission("read");
    roles.AddUserPermission("Create");
    EXPECT_TRUE(roles.UsePermissions());
    EXPECT_TRUE(roles.UserHasPermission(upREAD));
    EXPECT_TRUE(roles.UserHasPermission(upCREATE));
    EXPECT_FALSE(roles.UserHasPermission(upUPDATE));
    EXPECT_FALSE(roles.CanViewBranchReports());
    // This was false while no permission was set. READ and CREATE put permissions in use without
    // any wider view, which leaves the user with only their own files.
    EXPECT_TRUE(roles.CanViewMyFilesOnly());
    // An unknown action after valid ones must not undo what they granted.
    roles.AddUserPermission("unknown");
    EXPECT_TRUE(roles.UsePermissions());

    struct Case
    {
        // Spelled in varying case on purpose; the match must ignore it.
        const char* action;
        VMplusPermissions permission;
        // The text shown for the permission, which can differ from the action: upMyFiles is shown
        // as MyFiles, without its prefix.
        const char* desc;
    };
    const Case table[] = {
        {"archive", upARCHIVE, "ARCHIVE"},
        {"Update", upUPDATE, "UPDATE"},
        {"CanViewAllBranchReports", upCanViewBranchReports, "CanViewAllBranchReports"},
        {"canviewallorgreports", upCanViewAllOrgReports, "CanViewAllOrgReports"},
        {"CANVIEWALLTENANTREPORTS", upCanViewAllTenantReports, "CanViewAllTenantReports"},
        {"upMyFiles", upMyFiles, "MyFiles"},
        {"UpMyBranch", upMyBranch, "MyBranch"},
        {"upmyorganization", upMyOrganization, "MyOrganization"},
        {"UPMYTENANT", upMyTenant, "MyTenant"},
    };
    for (const Case& c : table) {
        // A new object for each row, because permissions accumulate and the list below must show
        // exactly one.
        TdmVMUserRoles one(dir.filePath("none.ini"), groups);
        one.AddUserPermission(c.action);
        EXPECT_TRUE(one.UserHasPermission(c.permission)) << c.action;
        // Each name is followed by a comma and a blank, the last one too, so "archive" gives
        // "[ARCHIVE, ]".
        EXPECT_EQ(one.VmPlusPermissionListForDebug(), QString("[%1, ]").arg(c.desc)) << c.action;
        EXPECT_EQ(TdmVMUserRoles::VmPlusPermissionDesc(c.permission), c.desc);
    }
    // Names of the service itself are not actions ("MyFiles" lacks its "UP").
    TdmVMUserRoles other(dir.filePath("none.ini"), groups);
    other.AddUserPermission("MyFiles");
    // The enumerator is upCanViewBranchReports, but the accepted action text has "All" in it, so
    // this spelling grants nothing.
    other.AddUserPermission("CanViewBranchReports");
    EXPECT_FALSE(other.UsePermissions());
    // One below the first value and one past the last: both give an empty text.
    EXPECT_EQ(TdmVMUserRoles::VmPlusPermissionDesc(-1), "");
    EXPECT_EQ(TdmVMUserRoles::VmPlusPermissionDesc(VMplusPermissionCount), "");

    roles.ClearUserPermissions();
    EXPECT_FALSE(roles.UsePermissions());
    EXPECT_FALSE(roles.UserHasPermission(upREAD));
}

TEST_F(UserRolesTest, PermissionRowsReplaceThePermissionsAndAClosedDatasetGrantsNone)
{
    // Holds two known actions and one unknown; the unknown row is skipped without stopping the
    // read.
    TClientDataSet rows;
    rows.FieldDefs().Add("Action", ftWideString, 40);
    rows.CreateDataSet();
    for (const char* action : {"read", "Create", "NoSuchAction"}) {
        rows.Append();
        rows.FieldByName("Action")->SetAsString(action);
        rows.Post();
    }

    TdmVMUserRoles roles(dir.filePath("none.ini"), groups);
    // Set beforehand to show that reading rows starts from an empty set: the tenant permission is
    // gone from the list afterwards. CREATE comes before READ although the "read" row is first, so
    // the list does not follow row order.
    roles.AddUserPermission("CANVIEWALLTENANTREPORTS");
    roles.AddUserPermissionsFromCDS(rows, "Action");
    EXPECT_EQ(roles.VmPlusPermissionListForDebug(), "[CREATE, READ, ]");

    // A closed dataset still clears the old permissions. Keeping them would leave CREATE and READ
    // from the previous read in force.
    rows.Close();
    roles.AddUserPermissionsFromCDS(rows, "Action");
    EXPECT_FALSE(roles.UsePermissions());
    EXPECT_FALSE(roles.UserHasPermission(upREAD));
    EXPECT_EQ(roles.VmPlusPermissionListForDebug(), "[]");
}

TEST_F(UserRolesTest, DebugListNamesPermissionsInOrderEachWithItsSeparator)
{
    // Added as organization, archive, branch but listed as archive, branch, organization: the
    // order is that of the permissions, not of the calls.
    TdmVMUserRoles roles(dir.filePath("none.ini"), groups);
    roles.AddUserPermission("CANVIEWALLORGREPORTS");
    roles.AddUserPermission("ARCHIVE");
    roles.AddUserPermission("CANVIEWALLBRANCHREPORTS");
    EXPECT_EQ(roles.VmPlusPermissionListForDebug(), "[ARCHIVE, CanViewAllBranchReports, CanViewAllOrgReports, ]");
}

TEST_F(UserRolesTest, RestrictionsFollowTheWidestViewPermission)
{
    // All four ids are filled, so an empty restriction in the cases below comes from the
    // permissions and not from a gap in the ticket.
    TLdplusControlTicketInfo ticket;
    ticket.SetTenantId("{T}");
    ticket.SetOrganizationId("{O}");
    ticket.SetBranchId("{B}");
    ticket.SetTenantUserId("{U}");

    struct Case
    {
        const char* name;
        QStringList actions;
        // The expected restrictions; an empty text means no limit at that level.
        const char *tenant, *org, *branch, *user;
    };
    // The widest view wins: the organization viewer also holds the branch permission, yet the
    // branch stays empty. The tenant is set in each case, and a user without permissions is held
    // to their own files just like one with UPMYFILES.
    const Case cases[] = {
        {"tenant viewer", {"CANVIEWALLTENANTREPORTS", "CANVIEWALLORGREPORTS", "READ"}, "{T}", "", "", ""},
        {"organization viewer", {"CANVIEWALLORGREPORTS", "CANVIEWALLBRANCHREPORTS"}, "{T}", "{O}", "", ""},
        {"branch viewer", {"CANVIEWALLBRANCHREPORTS", "UPMYBRANCH"}, "{T}", "{O}", "{B}", ""},
        {"own files only", {"READ", "UPMYFILES"}, "{T}", "", "", "{U}"},
        {"no permissions at all", {}, "{T}", "", "", "{U}"},
    };
    TdmVMUserRoles roles(dir.filePath("none.ini"), groups);
    // One object for all cases: each call must replace what the last one set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AddUserPermission only adds, so without this the tenant permission of the first case
        // would decide all the later ones.
        roles.ClearUserPermissions();
        for (const QString& action : c.actions)
            roles.AddUserPermission(action);
        roles.SetRestrictionsFromTicket(ticket);
        EXPECT_EQ(roles.MyTenantIdRestriction(), c.tenant);
        EXPECT_EQ(roles.MyOrgIdRestriction(), c.org);
        EXPECT_EQ(roles.MyBranchIdRestriction(), c.branch);
        EXPECT_EQ(roles.MyUserIdRestriction(), c.user);
    }
    // A branch viewer whose ticket names no branch sees only their own data.
    ticket.SetBranchId(QString());
    roles.ClearUserPermissions();
    roles.AddUserPermission("CANVIEWALLBRANCHREPORTS");
    // The organization is still set, but an empty branch id cannot narrow anything, so the user id
    // is filled in as the limit.
    roles.SetRestrictionsFromTicket(ticket);
    EXPECT_EQ(roles.MyOrgIdRestriction(), QStringLiteral("{O}"));
    EXPECT_TRUE(roles.MyBranchIdRestriction().isEmpty());
    EXPECT_EQ(roles.MyUserIdRestriction(), QStringLiteral("{U}"));
}

TEST_F(UserRolesTest, WithoutAUsersFileEveryoneIsALoanOfficer)
{
    TdmVMUserRoles roles(dir.filePath("missing.ini"), groups);
    roles.ReadAllUserGroups();
    EXPECT_TRUE(roles.cdsDomainGroups().isEmpty());
    EXPECT_FALSE(roles.IsUserAdmin("pat"));
    EXPECT_FALSE(roles.IsUserAnalyst("pat"));
    EXPECT_FALSE(roles.IsUserReviewer("pat"));
    // With no groups read at all, the loan officer test is true for everyone. Once groups exist,
    // it is false for a user who is in none of the loan officers' groups, as the next test shows.
    EXPECT_TRUE(roles.IsUserLoanOfficer("pat"));
    roles.SetActiveUser("pat");
    EXPECT_EQ(roles.ActiveUserRole(), RoleLoanOfficer);
    EXPECT_EQ(roles.GetActiveUser(), "pat");
    EXPECT_EQ(roles.UserRoleAsString("pat"), "Loan Officer; ");
    // With no groups to check, no membership question may be sent.
    EXPECT_TRUE(groups.asked().isEmpty());
}

TEST_F(UserRolesTest, RolesComeFromTheGroupsListedForThem)
{
    // The counts in [Main] say how many numbered sections to read for each role, starting at 1.
    // Reviewer profile 3 is still found although 2 is missing, so a gap does not end the read.
    const QString file = usersFile("[Main]\nAdminProfileCount=2\nAnalystProfileCount=1\nLoanOfficerProfileCount=x\n"
                                   "ReviewerProfileCount=3\n"
                                   "[LinderoAdminProfile1]\nDomain=CORP\nGroup=Gone\n"
                                   "[LinderoAdminProfile2]\nDomain=CORP\nGroup=Admins\n"
                                   "[LinderoAnalystProfile1]\nDomain=CORP\nGroup=Analysts\n"
                                   "[LinderoLoanOfficerProfile1]\nDomain=CORP\nGroup=Officers\n"
                                   "[LinderoReviewerProfile1]\nDomain=CORP\nGroup=\n"
                                   "[LinderoReviewerProfile3]\nDomain=CORP\nGroup=Reviewers\n");
    groups.setUnreachable("Gone");
    groups.addMember("Admins", "ann");
    groups.addMember("Analysts", "al");
    groups.addMember("Reviewers", "rev");

    TdmVMUserRoles roles(file, groups);
    roles.ReadAllUserGroups();
    QStringList read;
    // Joins id, domain and group into one text per row, so a single comparison checks content and
    // order together.
    for (const auto& group : roles.cdsDomainGroups())
        read.append(QString("%1 %2/%3").arg(group.GroupID).arg(group.DomainName, group.GroupName));
    // The loan officers' count is no number, a reviewer group has no name and
    // reviewer profile 2 is missing: none of them gives a row.
    EXPECT_EQ(read, QStringList({"101 CORP/Gone", "101 CORP/Admins", "102 CORP/Analysts", "104 CORP/Reviewers"}));

    // The unreachable group is asked once, then marked and passed over.
    EXPECT_TRUE(roles.IsUserAdmin("ann"));
    EXPECT_FALSE(roles.cdsDomainGroups()[0].IsValid);
    EXPECT_FALSE(roles.IsUserAdmin("al"));
    // The question about ann goes to Gone, then Admins; the one about al goes to Admins only. A
    // second CORP/Gone here would mean the invalid mark was ignored.
    EXPECT_EQ(groups.asked(), QStringList({"CORP/Gone", "CORP/Admins", "CORP/Admins"}));

    struct Case
    {
        const char* user;
        int role;
        const char* text;
    };
    const Case cases[] = {
        {"ann", RoleAdministrator, "Administrator; "},
        {"al", RoleAnalyst, "Analyst; "},
        {"rev", RoleReviewer, "Reviewer; "},
        {"nobody", RoleLoanOfficer, "Loan Officer; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // A new object has no active user, so these answers come from the groups and not from a
        // role set in an earlier turn.
        TdmVMUserRoles fresh(file, groups);
        fresh.ReadAllUserGroups();
        EXPECT_EQ(fresh.UserRoleAsString(c.user), c.text);
        // False even for "nobody", whose role text is still "Loan Officer; ": that role is the
        // fallback when no group matches, not a membership.
        EXPECT_FALSE(fresh.IsUserLoanOfficer(c.user)); // groups exist, none for loan officers
        // The same object takes each user in turn: the role is that user's own.
        roles.SetActiveUser(c.user);
        EXPECT_EQ(roles.ActiveUserRole(), c.role);
        // Once a role is set, the role tests answer from it without asking.
        const int asked = groups.asked().size();
        // "anyone" belongs to no group, so a true answer in ann's turn can only come from the
        // stored role; the name passed in plays no part.
        EXPECT_EQ(roles.IsUserAdmin("anyone"), c.role == RoleAdministrator);
        EXPECT_EQ(groups.asked().size(), asked);
    }
}
