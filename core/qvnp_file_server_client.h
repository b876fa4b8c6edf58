// The web edition's remote file service: the methods the program calls on it
// and the client through which one operation reaches them.
//
// The service lies outside this program.  TdmQvnp_FileServerMethods is its
// method proxy as the program sees it: every method puts its arguments into
// one request (qvnp_file_server_wire.h) and hands it to Execute, which a
// transport implements: the application shell's talks HTTP(S) to the
// service, tests install a fake.  A caller makes one client per operation
// and lets it go when the operation ends:
//
//     TdmQvnp_FileServerClient client;
//     TClientDataSet* rows = client.dmQvnp_FileServerMethods()->GetGenericCDSasDataSet(secret, sql);
//     ... copy what is kept: rows belong to the proxy ...
//
// Every failure (no transport installed, the service unreachable, an error
// the service reports) raises Exception, which the callers count as a failed
// attempt.
#pragma once

#include <QJsonValue>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "core/qvnp_file_server_wire.h"

class QIODevice;
class TClientDataSet;

// The remote methods, parameters in the service's order.  A dataset or
// stream a method returns belongs to the proxy: it stays valid until the
// same method runs again or the proxy is freed; nullptr when the service
// answered no dataset.  Streams passed in are only read during the call.
class TdmQvnp_FileServerMethods
{
public:
    virtual ~TdmQvnp_FileServerMethods();

    // ---- the server module's events and its data connection's error
    // handler; objects travel in their JSON form, null for none.
    // AException goes as given and comes back as the handler left it (null:
    // no exception any more).
    void DSServerModuleCreate(const QJsonValue& Sender);
    void DSServerModuleDestroy(const QJsonValue& Sender);
    void fdMarbelConnectionError(const QJsonValue& ASender, const QJsonValue& AInitiator, QJsonValue& AException);

    // ---- connection tests, the service's version and the user's network
    // folder.  The TestConnectTo methods name a key secret the service
    // looks up and answer whether its database opens with it.
    QString EchoString(const QString& Value);
    QString ReverseString(const QString& Value);
    QString GetVersionInfo();
    bool TestConnectToDb(const QString& sSecret, bool bLogActivity);
    bool TestConnectToShardDb(const QString& sSecret, bool bLogActivity);
    bool TestConnectToMarbelDb(const QString& sSecret, bool bLogActivity);
    QString GetUserFolderLinderoPath();
    QString GetUserFolderQvnPath();
    QString GetUserFolderHostName(const QString& StorageAcctName);
    QString GetUserFolderUserName(const QString& StorageAcctName);
    // Answers a password: it goes to the network-share connection and
    // nowhere else.
    QString GetUserFolderPassword(const QString& StorageAcctKeySecret);

    // ---- the control ticket and who the user is
    TClientDataSet* GetQvnControlTicketData(const QString& sTicketId);
    TClientDataSet* GetUserPermissions(const QString& sShardSecret, const QString& sTenantUserId);
    TClientDataSet* GetListOfBranchNames(const QString& sShardSecret, const QString& sOrganizationId);
    TClientDataSet* GetListOfOrgNames(const QString& sShardSecret, const QString& sTenantId);
    TClientDataSet* GetListOfOrgUsers(const QString& sShardSecret, const QString& sTenantId,
                                      const QString& sOrganizationId, const QString& sBranchId);
    TClientDataSet* GetOrganizationData(const QString& sShardSecret, const QString& sOrganizationId);
    TClientDataSet* GetUserData(const QString& sShardSecret, const QString& sUserId);
    // The organization's logo from the storage account (an empty stream
    // when the service sent no bytes).
    QIODevice* GetUserLogoStream(const QString& sStorageAcctName, const QString& sStorageAcctKeySecret,
                                 const QString& sAzureBlobLogoName);
    // Marks the ticket with a status; answers the service's reply text.
    QString SetControlTicketQvnStatusCode(const QString& sTicketId, int iStatusCode, const QString& sDescription);
    // The service's own WHERE text restricting sMainTable to the
    // restrictions given (empty: none at that level).
    QString StartWhereWithTenantOrgIds(const QString& sTenantId, const QString& sOrganizationId,
                                       const QString& sBranchId, const QString& sIndUserId,
                                       const QString& sMainTable);

    // ---- what the data of the user's restrictions holds: each takes the
    // key secret and the tenant, organization, branch and individual-user
    // restrictions (empty: none at that level).
    TClientDataSet* GetDistinctAnalysisType(const QString& sMarbelKeySecret, const QString& sTenantId,
                                            const QString& sOrganizationId, const QString& sBranchId,
                                            const QString& sIndUserId);
    // sSetOfTypeOfData empty: every year; else analysis types ("0, 1").
    TClientDataSet* GetReportOptYears(const QString& sMarbelKeySecret, const QString& sTenantId,
                                      const QString& sOrganizationId, const QString& sBranchId,
                                      const QString& sIndUserId, const QString& sSetOfTypeOfData);
    TClientDataSet* GetStateCountyList(const QString& sMarbelKeySecret, const QString& sTenantId,
                                       const QString& sOrganizationId, const QString& sBranchId,
                                       const QString& sIndUserId);
    TClientDataSet* GetListOfAnalysts(const QString& sMarbelKeySecret, const QString& sTenantId,
                                      const QString& sOrganizationId, const QString& sBranchId,
                                      const QString& sIndUserId);
    // iCostMarketValue 1: market-valued count, 2: cost-valued count of the
    // commercial borrowers of iYear; the first row's FinalCount holds it.
    TClientDataSet* GetCostMarketCountForCnI(const QString& sMarbelKeySecret, const QString& sTenantId,
                                             const QString& sOrganizationId, const QString& sBranchId,
                                             const QString& sIndUserId, int iCostMarketValue, int iYear);
    TClientDataSet* GetReportOptionGroups(const QString& sMarbelKeySecret, const QString& sTenantId,
                                          const QString& sOrganizationId, const QString& sBranchId,
                                          const QString& sIndUserId);
    TClientDataSet* GetListOfBranchGuids(const QString& sMarbelKeySecret, const QString& sTenantId,
                                         const QString& sOrganizationId, const QString& sBranchId,
                                         const QString& sIndUserId);
    TClientDataSet* GetListOfIncomeItems(const QString& sMarbelKeySecret, const QString& sTenantId,
                                         const QString& sOrganizationId, const QString& sBranchId,
                                         const QString& sIndUserId);
    TClientDataSet* GetListOfExpenseItems(const QString& sMarbelKeySecret, const QString& sTenantId,
                                          const QString& sOrganizationId, const QString& sBranchId,
                                          const QString& sIndUserId);
    TClientDataSet* GetListOfCropEnterprises(const QString& sMarbelKeySecret, const QString& sTenantId,
                                             const QString& sOrganizationId, const QString& sBranchId,
                                             const QString& sIndUserId);
    TClientDataSet* GetListOfPreviousCrops(const QString& sMarbelKeySecret, const QString& sTenantId,
                                           const QString& sOrganizationId, const QString& sBranchId,
                                           const QString& sIndUserId);
    TClientDataSet* GetListOfCropExpenses(const QString& sMarbelKeySecret, const QString& sTenantId,
                                          const QString& sOrganizationId, const QString& sBranchId,
                                          const QString& sIndUserId, bool bDirectExpense);
    TClientDataSet* GetListOfLvstEnterprises(const QString& sMarbelKeySecret, const QString& sTenantId,
                                             const QString& sOrganizationId, const QString& sBranchId,
                                             const QString& sIndUserId);
    TClientDataSet* GetListOfLvstwithGender(const QString& sMarbelKeySecret, const QString& sTenantId,
                                            const QString& sOrganizationId, const QString& sBranchId,
                                            const QString& sIndUserId);
    TClientDataSet* GetListOfLvstWithShare(const QString& sMarbelKeySecret, const QString& sTenantId,
                                           const QString& sOrganizationId, const QString& sBranchId,
                                           const QString& sIndUserId);
    TClientDataSet* GetListOfLvstExpenses(const QString& sMarbelKeySecret, const QString& sTenantId,
                                          const QString& sOrganizationId, const QString& sBranchId,
                                          const QString& sIndUserId, bool bDirectExpense);
    TClientDataSet* GetListOfLvstFeeds(const QString& sMarbelKeySecret, const QString& sTenantId,
                                       const QString& sOrganizationId, const QString& sBranchId,
                                       const QString& sIndUserId);
    TClientDataSet* GetListOfVaddEnterprises(const QString& sMarbelKeySecret, const QString& sTenantId,
                                             const QString& sOrganizationId, const QString& sBranchId,
                                             const QString& sIndUserId);
    TClientDataSet* GetListOfVaddExpenses(const QString& sMarbelKeySecret, const QString& sTenantId,
                                          const QString& sOrganizationId, const QString& sBranchId,
                                          const QString& sIndUserId, bool bDirectExpense);
    TClientDataSet* GetListOfMktChEnterprises(const QString& sMarbelKeySecret, const QString& sTenantId,
                                              const QString& sOrganizationId, const QString& sBranchId,
                                              const QString& sIndUserId);
    TClientDataSet* GetListOfMktChExpenses(const QString& sMarbelKeySecret, const QString& sTenantId,
                                           const QString& sOrganizationId, const QString& sBranchId,
                                           const QString& sIndUserId, bool bDirectExpense);

    // ---- report control options of the organization; Put answers "0"
    // when stored, otherwise what went wrong.
    TClientDataSet* GetRepControlOpts(const QString& sMarbelKeySecret, const QString& sTenantId,
                                      const QString& sOrganizationId);
    QString PutRepControlOpts(const QString& sMarbelKeySecret, const QString& sTenantId, const QString& sOrganizationId,
                              QIODevice& tsOptionStream);

    // ---- saved option sets of a user by description; Put answers "0" when
    // stored.
    TClientDataSet* GetRankRepOptions(const QString& sMarbelKeySecret, const QString& sTenantId,
                                      const QString& sOrganizationId, const QString& sTenantUserId,
                                      const QString& sReportDesc);
    QString PutRankRepOptions(const QString& sMarbelKeySecret, const QString& sTenantId, const QString& sOrganizationId,
                              const QString& sTenantUserId, const QString& sReportDesc, QIODevice& tsOptionStream);
    TClientDataSet* GetSummRepOptions(const QString& sMarbelKeySecret, const QString& sTenantId,
                                      const QString& sOrganizationId, const QString& sTenantUserId,
                                      const QString& sReportDesc);
    QString PutSummRepOptions(const QString& sMarbelKeySecret, const QString& sTenantId, const QString& sOrganizationId,
                              const QString& sTenantUserId, const QString& sReportDesc, QIODevice& tsOptionStream);
    TClientDataSet* GetErrorChkOptions(const QString& sMarbelKeySecret, const QString& sTenantId,
                                       const QString& sOrganizationId, const QString& sTenantUserId,
                                       const QString& sReportDesc);
    QString PutErrorChkOptions(const QString& sMarbelKeySecret, const QString& sTenantId,
                               const QString& sOrganizationId, const QString& sTenantUserId, const QString& sReportDesc,
                               QIODevice& tsOptionStream);

    // ---- report calculations done by the service from the client datasets
    // sent (each stream a data packet); the summary answers its rows as a
    // data packet, the average row last.
    QIODevice* CalculateQvnFarmSummaryReport(const QString& sMarbelKeySecret, int iColumnCodeUsed, bool bUseNetList,
                                             QIODevice& tsrmSortByItems, QIODevice& tsrmUsedNetList,
                                             QIODevice& tsrmReportTables, QIODevice& tsrmReportDef,
                                             QIODevice& tsrmReportData);
    TClientDataSet* CalculateQvnStressReportData(const QString& sMarbelKeySecret, bool bUseNetList,
                                                 bool bThisIsACNIReport, int iCnI_MarketOrCost,
                                                 QIODevice& tsrmUsedNetList, QIODevice& tsrmReportTables,
                                                 QIODevice& tsrmFarmerDef, QIODevice& tsrmReportData);

    // ---- report queries and the views of a report run
    // The rows of the query text on the web edition's database (maybe none).
    TClientDataSet* GetGenericCDSasDataSet(const QString& sMarbelKeySecret, const QString& sSqlStatement);
    // ---- the tenants' data updates, signed by the caller
    TClientDataSet* QvnPlusGetTenantUpdateList(const QString& AuthHeader, const QString& AuthSignature);
    // Answers how many farm-years the service updated.
    int UpdateQvnPlusHdbMainData(const QString& sTenantKeyPrefix, const QString& sTenantId);

    bool CreateDatabaseView(const QString& sMarbelKeySecret, const QString& sViewName, const QString& sSqlStatement);
    bool DropDatabaseView(const QString& sMarbelKeySecret, const QString& sViewName);

protected:
    // Runs one call on the service and answers what it returned, of the
    // kind the method's table entry gives.  Raises Exception when the call
    // failed.
    virtual TQvnpAnswer Execute(const TQvnpRequest& request) = 0;

private:
    TQvnpAnswer call(const char* method, QVariantList args);
    QString textCall(const char* method, QVariantList args);
    TClientDataSet* dataSetCall(const char* method, QVariantList args);
    QIODevice* streamCall(const char* method, QVariantList args);
    // Keeps a result as the method's latest, freeing the one before, and
    // hands it back.
    TClientDataSet* keepResult(const QString& method, std::unique_ptr<TClientDataSet> result);
    QIODevice* keepResult(const QString& method, std::unique_ptr<QIODevice> result);

    std::map<QString, std::unique_ptr<TClientDataSet>> m_dataSets;
    std::map<QString, std::unique_ptr<QIODevice>> m_streams;
};

// Where the service is: host, port and whether the connection is secured.
struct TQvnpConnectionParams
{
    QString HostName = QStringLiteral("localhost");
    QString Port = QStringLiteral("53760");
    // "https://" in the address: HTTPS with the server's certificate checked.
    bool Secure = false;
    // Why the address names no service (a port that is not a number from 1
    // to 65535); empty when it does.  Using such an address fails with
    // this text rather than reaching some other port.
    QString Error;
};

// The host and port of a service address (the "qvnfsurl:" value of the
// command line): empty or "LOCALHOSTQVNP" in any letter case is this
// machine on port 53760; an address with "://" is read as a URI (its port
// when it names one); "host:port" takes at most five characters of port;
// anything else is a host name.  A port that is not a number from 1 to
// 65535 leaves Error set.
TQvnpConnectionParams SetupTCPIPConnection(const QString& address);

// One operation's link to the remote file service.  Created unconnected;
// the first call of dmQvnp_FileServerMethods connects and makes the proxy,
// later calls give the same proxy; freeing the client frees the proxy with
// every result it still holds.
class TdmQvnp_FileServerClient
{
public:
    // Makes the proxy for a service; raises Exception when the service
    // cannot be reached.
    using ProxyFactory = std::function<std::unique_ptr<TdmQvnp_FileServerMethods>(const TQvnpConnectionParams&)>;

    // Takes the service address of the program state (from the command
    // line); does not connect.
    TdmQvnp_FileServerClient();
    ~TdmQvnp_FileServerClient();
    TdmQvnp_FileServerClient(const TdmQvnp_FileServerClient&) = delete;
    TdmQvnp_FileServerClient& operator=(const TdmQvnp_FileServerClient&) = delete;

    const QString& ServiceAddress() const { return m_address; }
    const TQvnpConnectionParams& ConnectionParams() const { return m_params; }
    // The proxy, made on first use.  Raises Exception "Not connected to the
    // remote file service." when no transport is installed; a failed
    // connection keeps no proxy, so the next use tries again.
    TdmQvnp_FileServerMethods* dmQvnp_FileServerMethods();
    TdmQvnp_FileServerMethods* GetdmQvnp_FileServerMethods() { return dmQvnp_FileServerMethods(); }
    // The service's EchoString, the connection test.
    QString EchoString(const QString& str);

    // The program-wide transport; an empty factory uninstalls it.  The
    // previous factory is answered so a test can put it back.
    static ProxyFactory InstallProxyFactory(ProxyFactory factory);
    static bool TransportInstalled();

private:
    QString m_address;
    TQvnpConnectionParams m_params;
    std::unique_ptr<TdmQvnp_FileServerMethods> m_methods;
};
