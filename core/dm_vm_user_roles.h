// Who the person using the program is allowed to be.
//
// Web edition: the set of actions the central service grants the user
// (filled at start-up from the service's permission rows) and the tenant,
// organization, branch and user restrictions that report and list queries
// pass on to the service.
//
// Desktop: the user's role (Administrator, Analyst, Loan Officer, Reviewer)
// from the directory groups that "LdUSERS.INI" in the program folder lists
// for each role.  Group membership is asked of a GroupMembership service;
// a group that cannot be asked is marked not valid and not asked again.
//
// The settings object owns the one instance (its UserRoles field).
#pragma once

#include <QList>
#include <QString>
#include <bitset>
#include <memory>

class GroupMembership;
class TDataSet;
class TLdplusControlTicketInfo;

enum VMplusPermissions {
    upARCHIVE,
    upCREATE,
    upREAD,
    upUPDATE,
    upCanViewBranchReports,
    upCanViewAllOrgReports,
    upCanViewAllTenantReports,
    upMyFiles,
    upMyBranch,
    upMyOrganization,
    upMyTenant,
};
constexpr int VMplusPermissionCount = upMyTenant + 1;

// Role codes of the desktop roles.
constexpr int RoleAdministrator = 101;
constexpr int RoleAnalyst = 102;
constexpr int RoleLoanOfficer = 103;
constexpr int RoleReviewer = 104;

class TdmVMUserRoles
{
public:
    // One directory group of a role, as listed in the user-groups file.
    struct DomainGroup
    {
        int GroupID = 0; // the role code
        QString DomainName;
        QString GroupName;
        bool IsValid = true;
    };

    // The user-groups file in the executable's folder; the computer's groups.
    TdmVMUserRoles();
    // Another user-groups file and directory (groups must outlive this object).
    TdmVMUserRoles(const QString& usersFileName, GroupMembership& groups);
    ~TdmVMUserRoles();
    TdmVMUserRoles(const TdmVMUserRoles&) = delete;
    TdmVMUserRoles& operator=(const TdmVMUserRoles&) = delete;

    // Web-edition permissions.
    void AddUserPermission(const QString& sVmPlusAction);
    void ClearUserPermissions();
    // Replaces the permissions with the action texts of column sColName of
    // every row.  A closed dataset grants nothing: the permissions could not
    // be read, and a failed read must not open the program up.
    void AddUserPermissionsFromCDS(TDataSet& cdsPermissions, const QString& sColName);
    bool UserHasPermission(VMplusPermissions upAction) const;
    bool CanViewBranchReports() const;
    bool CanViewAllOrgReports() const;
    bool CanViewAllTenantReports() const;
    bool CanViewMyFilesOnly() const;
    bool UsePermissions() const { return FHavePermissions; }
    static QString VmPlusPermissionDesc(int value);
    QString VmPlusPermissionListForDebug() const;

    // Restrictions (empty: no restriction at that level).
    const QString& MyTenantIdRestriction() const { return strMyTenantIdRestriction; }
    void SetMyTenantIdRestriction(const QString& value) { strMyTenantIdRestriction = value; }
    const QString& MyOrgIdRestriction() const { return strMyOrgIdRestriction; }
    void SetMyOrgIdRestriction(const QString& value) { strMyOrgIdRestriction = value; }
    const QString& MyBranchIdRestriction() const { return strMyBranchIdRestriction; }
    void SetMyBranchIdRestriction(const QString& value) { strMyBranchIdRestriction = value; }
    const QString& MyUserIdRestriction() const { return strMyUserIdRestriction; }
    void SetMyUserIdRestriction(const QString& value) { strMyUserIdRestriction = value; }
    // The restrictions the user's view permissions call for, from the ids of
    // the control ticket: the tenant always; then nothing more for a viewer
    // of all tenant reports, the organization for a viewer of all
    // organization reports, organization and branch for a branch viewer (and
    // the user as well when the ticket names no branch), and
    // the user alone for everyone else.
    void SetRestrictionsFromTicket(const TLdplusControlTicketInfo& ticket);

    // Desktop roles.
    void ReadAllUserGroups();
    bool IsUserAdmin(const QString& UserName);
    bool IsUserAnalyst(const QString& UserName);
    bool IsUserLoanOfficer(const QString& UserName);
    bool IsUserReviewer(const QString& UserName);
    void SetActiveUser(const QString& UserName);
    const QString& GetActiveUser() const { return FActiveUserName; }
    int ActiveUserRole() const { return FActiveUserRole; }
    QString UserRoleAsString(const QString& UserName);

    const QList<DomainGroup>& cdsDomainGroups() const { return FDomainGroups; }
    const QString& UsersFileName() const { return FUsersFileName; }

private:
    bool IsUserInRole(int roleCode, const QString& UserName);
    bool GroupLookup(int roleCode, const QString& UserName);

    std::unique_ptr<GroupMembership> FOwnedGroups;
    GroupMembership* FGroups;
    // The role groups; private to this module, so a plain list serves.
    QList<DomainGroup> FDomainGroups;
    QString FUsersFileName;
    QString FActiveUserName;
    int FActiveUserRole = -1;
    std::bitset<VMplusPermissionCount> FUserPermissions;
    bool FHavePermissions = false;
    QString strMyTenantIdRestriction;
    QString strMyOrgIdRestriction;
    QString strMyBranchIdRestriction;
    QString strMyUserIdRestriction;
};
