/*
 * Answers two separate questions: which actions and report scopes the granted permissions allow,
 * and which desktop role the directory groups give a user name. Permission rows set bits in one
 * bitset, the view questions test those bits, and SetRestrictionsFromTicket turns the answers into
 * id restrictions, so the permissions must be loaded before it is called. On the desktop side
 * ReadAllUserGroups has to fill the group list before SetActiveUser, which tries the roles in turn
 * and keeps the result, so that later role questions need no group lookup.
 */
#include "core/dm_vm_user_roles.h"

#include "core/ldplus_control_ticket_info.h"
#include "platform/dataset/data_set.h"
#include "platform/system/group_membership.h"
#include "platform/system/ini_file.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"

namespace {
// An entry's position is both its VMplusPermissions value and its bit in FUserPermissions, so
// table and enum must change together. "UPMYFILES", for example, stands at index 7, sets bit 7 and
// is shown as "MyFiles".
struct PermissionName
{
    const char* action; // as the service sends it, upper case
    const char* desc;   // as the permission list shows it
};

// In the order of VMplusPermissions.
constexpr PermissionName permissionNames[VMplusPermissionCount] = {
    {"ARCHIVE", "ARCHIVE"},
    {"CREATE", "CREATE"},
    {"READ", "READ"},
    {"UPDATE", "UPDATE"},
    {"CANVIEWALLBRANCHREPORTS", "CanViewAllBranchReports"},
    {"CANVIEWALLORGREPORTS", "CanViewAllOrgReports"},
    {"CANVIEWALLTENANTREPORTS", "CanViewAllTenantReports"},
    {"UPMYFILES", "MyFiles"},
    {"UPMYBRANCH", "MyBranch"},
    {"UPMYORGANIZATION", "MyOrganization"},
    {"UPMYTENANT", "MyTenant"},
};

// How the users file spells one role: section Main holds a count under countKey, and each group
// has a section named sectionPrefix plus a number from 1.
struct RoleSource
{
    const char* countKey;
    const char* sectionPrefix;
    int code;
};

constexpr RoleSource roleSources[] = {
    {"AdminProfileCount", "LinderoAdminProfile", RoleAdministrator},
    {"AnalystProfileCount", "LinderoAnalystProfile", RoleAnalyst},
    {"LoanOfficerProfileCount", "LinderoLoanOfficerProfile", RoleLoanOfficer},
    {"ReviewerProfileCount", "LinderoReviewerProfile", RoleReviewer},
};
} // namespace

// FGroups can take its pointer from FOwnedGroups only because FOwnedGroups is declared first in
// the class: members are initialized in declaration order.
TdmVMUserRoles::TdmVMUserRoles()
    : FOwnedGroups(std::make_unique<LocalGroupMembership>()),
      FGroups(FOwnedGroups.get()),
      FUsersFileName(ExecutableFolder() + QStringLiteral("LdUSERS.INI"))
{ }

// FOwnedGroups stays null here, so destroying this object leaves the caller's groups alone.
TdmVMUserRoles::TdmVMUserRoles(const QString& usersFileName, GroupMembership& groups)
    : FGroups(&groups), FUsersFileName(usersFileName)
{ }

// Defined here because unique_ptr needs the complete GroupMembership type to delete it, and the
// header only forward-declares that class.
TdmVMUserRoles::~TdmVMUserRoles() = default;

// Text that matches no table entry is ignored, and a repeated action just sets the same bit again.
// FHavePermissions therefore turns true with the first recognized action, not with an unknown one.
void TdmVMUserRoles::AddUserPermission(const QString& sVmPlusAction)
{
    const QString action = sVmPlusAction.toUpper();
    for (int i = 0; i < VMplusPermissionCount; ++i) {
        if (action == QLatin1String(permissionNames[i].action)) {
            FUserPermissions.set(size_t(i));
            break;
        }
    }
    FHavePermissions = FUserPermissions.any();
}

void TdmVMUserRoles::ClearUserPermissions()
{
    FUserPermissions.reset();
    FHavePermissions = false;
}

// Leaves the dataset's cursor behind the last row. The old bits go before the Active check, so a
// closed or empty dataset also makes UsePermissions false.
void TdmVMUserRoles::AddUserPermissionsFromCDS(TDataSet& cdsPermissions, const QString& sColName)
{
    ClearUserPermissions();
    if (!cdsPermissions.Active())
        return;
    cdsPermissions.First();
    while (!cdsPermissions.Eof()) {
        AddUserPermission(cdsPermissions.FieldByName(sColName)->AsString());
        cdsPermissions.Next();
    }
}

// The range check must come before the cast: a negative value would become a huge size_t, and
// bitset::test raises out_of_range for an index past the end.
bool TdmVMUserRoles::UserHasPermission(VMplusPermissions upAction) const
{
    return FHavePermissions && upAction >= 0 && upAction < VMplusPermissionCount &&
        FUserPermissions.test(size_t(upAction));
}

bool TdmVMUserRoles::CanViewBranchReports() const
{
    return UserHasPermission(upCanViewBranchReports);
}

bool TdmVMUserRoles::CanViewAllOrgReports() const
{
    return UserHasPermission(upCanViewAllOrgReports);
}

bool TdmVMUserRoles::CanViewAllTenantReports() const
{
    return UserHasPermission(upCanViewAllTenantReports);
}

// False as well for a user without any recognized permission, so it is not simply the opposite of
// the three wider views.
bool TdmVMUserRoles::CanViewMyFilesOnly() const
{
    return FHavePermissions && !CanViewBranchReports() && !CanViewAllOrgReports() && !CanViewAllTenantReports();
}

QString TdmVMUserRoles::VmPlusPermissionDesc(int value)
{
    if (value < 0 || value >= VMplusPermissionCount)
        return QString();
    return QString::fromLatin1(permissionNames[value].desc);
}

// A separator follows each name, so READ and UPDATE give "[READ, UPDATE, ]" and no permissions
// give "[]".
QString TdmVMUserRoles::VmPlusPermissionListForDebug() const
{
    QString list = QStringLiteral("[");
    for (int i = 0; i < VMplusPermissionCount; ++i) {
        if (FUserPermissions.test(size_t(i)))
            list += VmPlusPermissionDesc(i) + QStringLiteral(", ");
    }
    return list + QStringLiteral("]");
}

void TdmVMUserRoles::SetRestrictionsFromTicket(const TLdplusControlTicketInfo& ticket)
{
    strMyTenantIdRestriction = ticket.TenantId();
    // Cleared up front so that no id from an earlier ticket survives a branch below that does not
    // set it. The widest view is tested first: a user with both organization and branch views is
    // held to the organization alone.
    strMyOrgIdRestriction.clear();
    strMyBranchIdRestriction.clear();
    strMyUserIdRestriction.clear();
    if (CanViewAllTenantReports())
        return;
    if (CanViewAllOrgReports()) {
        strMyOrgIdRestriction = ticket.OrganizationId();
    } else if (CanViewBranchReports()) {
        strMyOrgIdRestriction = ticket.OrganizationId();
        strMyBranchIdRestriction = ticket.BranchId();
        // Without a branch an empty restriction would open the whole
        // organization to a branch viewer: see only one's own data instead.
        if (strMyBranchIdRestriction.isEmpty())
            strMyUserIdRestriction = ticket.TenantUserId();
    } else {
        strMyUserIdRestriction = ticket.TenantUserId();
    }
}

// Builds the list anew, which gives groups marked not valid another chance. FActiveUserRole is not
// touched, so a role already settled stays until the next SetActiveUser.
void TdmVMUserRoles::ReadAllUserGroups()
{
    FDomainGroups.clear();
    const IniFile users(FUsersFileName);
    for (const RoleSource& role : roleSources) {
        const int count = users.readInteger(QStringLiteral("Main"), QString::fromLatin1(role.countKey), 0);
        for (int i = 1; i <= count; ++i) {
            const QString section = QString::fromLatin1(role.sectionPrefix) + QString::number(i);
            // A gap in the numbering does not end the role: with a count of 3 and no section 2,
            // sections 1 and 3 are still read.
            if (!users.sectionExists(section))
                continue;
            DomainGroup group;
            group.GroupID = role.code;
            group.DomainName = users.readString(section, QStringLiteral("Domain"), QString());
            group.GroupName = users.readString(section, QStringLiteral("Group"), QString());
            if (!group.DomainName.isEmpty() && !group.GroupName.isEmpty())
                FDomainGroups.append(group);
        }
    }
}

bool TdmVMUserRoles::GroupLookup(int roleCode, const QString& UserName)
{
    if (FDomainGroups.isEmpty())
        return false;
    if (UserName.isEmpty() && roleCode == FActiveUserRole)
        return true;
    bool found = false;
    for (DomainGroup& group : FDomainGroups) {
        if (found)
            break;
        if (group.GroupID != roleCode || !group.IsValid)
            continue;
        // One failing group does not end the search; the role's remaining groups are still asked.
        try {
            found = FGroups->isMember(group.DomainName, group.GroupName, UserName);
        } catch (const std::exception&) {
            // Not asked again in this run: an unreachable group would slow
            // every later question down just the same.
            group.IsValid = false;
        }
    }
    return found;
}

// -1 means that no role is settled yet, and only then are the groups asked about UserName.
// Afterwards the stored role alone gives the answer.
bool TdmVMUserRoles::IsUserInRole(int roleCode, const QString& UserName)
{
    if (FActiveUserRole == roleCode)
        return true;
    if (FActiveUserRole == -1)
        return GroupLookup(roleCode, UserName);
    return false;
}

bool TdmVMUserRoles::IsUserAdmin(const QString& UserName)
{
    return IsUserInRole(RoleAdministrator, UserName);
}

bool TdmVMUserRoles::IsUserAnalyst(const QString& UserName)
{
    return IsUserInRole(RoleAnalyst, UserName);
}

bool TdmVMUserRoles::IsUserReviewer(const QString& UserName)
{
    return IsUserInRole(RoleReviewer, UserName);
}

bool TdmVMUserRoles::IsUserLoanOfficer(const QString& UserName)
{
    if (FDomainGroups.isEmpty())
        return true;
    return IsUserInRole(RoleLoanOfficer, UserName);
}

// The first match wins, so a member of both an administrator and an analyst group becomes 101.
// Whoever matches none of the three looked-up roles, or has no group that can be asked, ends as
// loan officer.
void TdmVMUserRoles::SetActiveUser(const QString& UserName)
{
    FActiveUserName = UserName;
    // The role is the named user's own, not one left from an earlier user.
    FActiveUserRole = -1;
    if (IsUserAdmin(UserName))
        FActiveUserRole = RoleAdministrator;
    else if (IsUserAnalyst(UserName))
        FActiveUserRole = RoleAnalyst;
    else if (IsUserReviewer(UserName))
        FActiveUserRole = RoleReviewer;
    else
        FActiveUserRole = RoleLoanOfficer;
}

QString TdmVMUserRoles::UserRoleAsString(const QString& UserName)
{
    if (IsUserAdmin(UserName))
        return LdTranslate(QStringLiteral("Administrator; "));
    if (IsUserAnalyst(UserName))
        return LdTranslate(QStringLiteral("Analyst; "));
    if (IsUserReviewer(UserName))
        return LdTranslate(QStringLiteral("Reviewer; "));
    return LdTranslate(QStringLiteral("Loan Officer; "));
}
