// The web edition's control ticket: the GUID the web system starts the
// program with ("qvnplus:" on the command line) and, after the web start-up
// has read the ticket record from the remote service, who the user is, which
// tenant and organization the run works for and the key secrets the remote
// calls need.  A plain holder: the program state owns the one instance,
// the start-up fills it and everything that talks to the service reads it.
//
// The three key secrets live only in this object's memory: they are never
// written to a setting, a file or a log, and nothing shows them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class TLdplusControlTicketInfo
{
public:
    // Every text empty, every number 0, no creation date, no access flag.
    TLdplusControlTicketInfo() = default;

    // Looks the command-line parameters (without the program name) up for an
    // item that begins with sProtocolHandler and keeps the rest of it as the
    // ticket's GUID (empty when there is none).  True when an item was found.
    bool ReadControlTicketFromCmdLine(const QString& sProtocolHandler, const QStringList& params);
    // The same on the program's own command line.
    bool ReadControlTicketFromCmdLine(const QString& sProtocolHandler);

    const QString& LdplusControlTicketGuid() const { return FsLdplusControlTicketGuid; }
    void SetLdplusControlTicketGuid(const QString& v) { FsLdplusControlTicketGuid = v; }
    const QString& TenantUserId() const { return FsTenantUserId; }
    void SetTenantUserId(const QString& v) { FsTenantUserId = v; }
    const QString& TenantId() const { return FsTenantId; }
    void SetTenantId(const QString& v) { FsTenantId = v; }
    int TenantType() const { return FsTenantType; }
    void SetTenantType(int v) { FsTenantType = v; }
    const QString& OrganizationId() const { return FsOrganizationId; }
    void SetOrganizationId(const QString& v) { FsOrganizationId = v; }
    const QString& BranchId() const { return FsBranchId; }
    void SetBranchId(const QString& v) { FsBranchId = v; }
    const QString& BorrowerId() const { return FsBorrowerId; }
    void SetBorrowerId(const QString& v) { FsBorrowerId = v; }
    const QString& CreditAnalysisId() const { return FsCreditAnalysisId; }
    void SetCreditAnalysisId(const QString& v) { FsCreditAnalysisId = v; }
    // Null until the ticket record is read.
    const QDateTime& CreatedOn() const { return FdtCreatedOn; }
    void SetCreatedOn(const QDateTime& v) { FdtCreatedOn = v; }
    int ActionType() const { return FiActionType; }
    void SetActionType(int v) { FiActionType = v; }
    const QString& FileVersionsId() const { return FsFileVersionsId; }
    void SetFileVersionsId(const QString& v) { FsFileVersionsId = v; }
    const QString& LdSetupVersionsId() const { return FsLdSetupVersionsId; }
    void SetLdSetupVersionsId(const QString& v) { FsLdSetupVersionsId = v; }
    int LdSetupVersionNumber() const { return FiLdSetupVersionNumber; }
    void SetLdSetupVersionNumber(int v) { FiLdSetupVersionNumber = v; }
    const QString& LdSetupReadOnlyFileName() const { return FsLdSetupReadOnlyFileName; }
    void SetLdSetupReadOnlyFileName(const QString& v) { FsLdSetupReadOnlyFileName = v; }
    const QString& LdSetupEditFileName() const { return FsLdSetupEditFileName; }
    void SetLdSetupEditFileName(const QString& v) { FsLdSetupEditFileName = v; }
    const QString& ShardKeyPrefix() const { return FsShardKeyPrefix; }
    void SetShardKeyPrefix(const QString& v) { FsShardKeyPrefix = v; }
    const QString& AzureStorageAccountName() const { return FsAzureStorageAccountName; }
    void SetAzureStorageAccountName(const QString& v) { FsAzureStorageAccountName = v; }
    bool LinderoCommercialAccess() const { return FbLinderoCommercialAccess; }
    void SetLinderoCommercialAccess(bool v) { FbLinderoCommercialAccess = v; }
    bool LinderoAgAccess() const { return FbLinderoAgAccess; }
    void SetLinderoAgAccess(bool v) { FbLinderoAgAccess = v; }
    bool LinderoRmaAccess() const { return FbLinderoRmaAccess; }
    void SetLinderoRmaAccess(bool v) { FbLinderoRmaAccess = v; }
    const QString& TenantKeyPrefix() const { return FsTenantKeyPrefix; }
    void SetTenantKeyPrefix(const QString& v) { FsTenantKeyPrefix = v; }
    const QString& ShardKeySecret() const { return FsShardKeySecret; }
    void SetShardKeySecret(const QString& v) { FsShardKeySecret = v; }
    const QString& MarbelKeySecret() const { return FsMarbelKeySecret; }
    void SetMarbelKeySecret(const QString& v) { FsMarbelKeySecret = v; }
    const QString& StorageKeySecret() const { return FsStorageKeySecret; }
    void SetStorageKeySecret(const QString& v) { FsStorageKeySecret = v; }

private:
    QString FsLdplusControlTicketGuid;
    QString FsTenantUserId;
    QString FsTenantId;
    int FsTenantType = 0; // an integer, whatever the name says
    QString FsOrganizationId;
    QString FsBranchId;
    QString FsBorrowerId;
    QString FsCreditAnalysisId;
    QDateTime FdtCreatedOn;
    int FiActionType = 0;
    QString FsFileVersionsId;
    QString FsLdSetupVersionsId;
    int FiLdSetupVersionNumber = 0;
    QString FsLdSetupReadOnlyFileName;
    QString FsLdSetupEditFileName;
    QString FsShardKeyPrefix;
    QString FsAzureStorageAccountName;
    bool FbLinderoCommercialAccess = false;
    bool FbLinderoAgAccess = false;
    bool FbLinderoRmaAccess = false;
    QString FsTenantKeyPrefix;
    QString FsShardKeySecret;
    QString FsMarbelKeySecret;
    QString FsStorageKeySecret;
};
