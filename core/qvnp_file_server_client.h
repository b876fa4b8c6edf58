// The web edition's remote file service: the methods the program calls on it
// and the client through which one operation reaches them.
//
// The service lies outside this program.  TdmQvnp_FileServerMethods is its
// method proxy as the program sees it; the transport that really talks to
// the service (HTTP with JSON data packets) is installed by the application
// shell, tests install a fake.  A caller makes one client per operation and
// lets it go when the operation ends:
//
//     TdmQvnp_FileServerClient client;
//     TClientDataSet* rows = client.dmQvnp_FileServerMethods()->GetGenericCDSasDataSet(secret, sql);
//     ... copy what is kept: rows belong to the proxy ...
//
// Every failure (no transport installed, the service unreachable, an error
// the service reports) raises Exception, which the callers count as a failed
// attempt.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

class QIODevice;
class TClientDataSet;

// The remote methods, parameters in the service's order; the key secret of
// the control ticket always comes first.  A dataset or stream a method
// returns belongs to the proxy: it stays valid until the same method runs
// again or the proxy is freed.  Streams passed in are only read during the
// call.
class TdmQvnp_FileServerMethods
{
public:
    virtual ~TdmQvnp_FileServerMethods();

    // The rows of the query text on the web edition's database (maybe none).
    virtual TClientDataSet* GetGenericCDSasDataSet(const QString& sMarbelKeySecret, const QString& sSqlStatement) = 0;
    // iCostMarketValue 1: market-valued count, 2: cost-valued count of the
    // commercial borrowers of iYear; the first row's FinalCount holds it.
    virtual TClientDataSet* GetCostMarketCountForCnI(const QString& sMarbelKeySecret, const QString& sTenantId,
                                                     const QString& sOrganizationId, const QString& sBranchId,
                                                     const QString& sIndUserId, int iCostMarketValue, int iYear) = 0;
    virtual bool CreateDatabaseView(const QString& sMarbelKeySecret, const QString& sViewName,
                                    const QString& sSqlStatement) = 0;
    virtual bool DropDatabaseView(const QString& sMarbelKeySecret, const QString& sViewName) = 0;

    // Report control options of the organization; Put answers "0" when
    // stored, otherwise what went wrong.
    virtual TClientDataSet* GetRepControlOpts(const QString& sMarbelKeySecret, const QString& sTenantId,
                                              const QString& sOrganizationId) = 0;
    virtual QString PutRepControlOpts(const QString& sMarbelKeySecret, const QString& sTenantId,
                                      const QString& sOrganizationId, QIODevice& tsOptionStream) = 0;

    // Saved option sets of a user by description; Put answers "0" when stored.
    virtual TClientDataSet* GetRankRepOptions(const QString& sMarbelKeySecret, const QString& sTenantId,
                                              const QString& sOrganizationId, const QString& sTenantUserId,
                                              const QString& sReportDesc) = 0;
    virtual QString PutRankRepOptions(const QString& sMarbelKeySecret, const QString& sTenantId,
                                      const QString& sOrganizationId, const QString& sTenantUserId,
                                      const QString& sReportDesc, QIODevice& tsOptionStream) = 0;
    virtual TClientDataSet* GetSummRepOptions(const QString& sMarbelKeySecret, const QString& sTenantId,
                                              const QString& sOrganizationId, const QString& sTenantUserId,
                                              const QString& sReportDesc) = 0;
    virtual QString PutSummRepOptions(const QString& sMarbelKeySecret, const QString& sTenantId,
                                      const QString& sOrganizationId, const QString& sTenantUserId,
                                      const QString& sReportDesc, QIODevice& tsOptionStream) = 0;
    virtual TClientDataSet* GetErrorChkOptions(const QString& sMarbelKeySecret, const QString& sTenantId,
                                               const QString& sOrganizationId, const QString& sTenantUserId,
                                               const QString& sReportDesc) = 0;
    virtual QString PutErrorChkOptions(const QString& sMarbelKeySecret, const QString& sTenantId,
                                       const QString& sOrganizationId, const QString& sTenantUserId,
                                       const QString& sReportDesc, QIODevice& tsOptionStream) = 0;

    // Report calculations done by the service from the client datasets sent
    // (each stream a data packet); the summary answers its rows as a data
    // packet, the average row last.
    virtual QIODevice* CalculateQvnFarmSummaryReport(const QString& sMarbelKeySecret, int iColumnCodeUsed,
                                                     bool bUseNetList, QIODevice& tsrmSortByItems,
                                                     QIODevice& tsrmUsedNetList, QIODevice& tsrmReportTables,
                                                     QIODevice& tsrmReportDef, QIODevice& tsrmReportData) = 0;
    virtual TClientDataSet* CalculateQvnStressReportData(const QString& sMarbelKeySecret, bool bUseNetList,
                                                         bool bThisIsACNIReport, int iCnI_MarketOrCost,
                                                         QIODevice& tsrmUsedNetList, QIODevice& tsrmReportTables,
                                                         QIODevice& tsrmFarmerDef, QIODevice& tsrmReportData) = 0;

protected:
    // Keeps a result as the method's latest, freeing the one before, and
    // hands it back.
    TClientDataSet* KeepResult(const QString& method, std::unique_ptr<TClientDataSet> result);
    QIODevice* KeepResult(const QString& method, std::unique_ptr<QIODevice> result);

private:
    std::map<QString, std::unique_ptr<TClientDataSet>> m_dataSets;
    std::map<QString, std::unique_ptr<QIODevice>> m_streams;
};

// One operation's link to the remote file service.  Created unconnected;
// the first call of dmQvnp_FileServerMethods connects and makes the proxy,
// later calls give the same proxy; freeing the client frees the proxy with
// every result it still holds.
class TdmQvnp_FileServerClient
{
public:
    // Makes the proxy for a service address (the "qvnfsurl:" value of the
    // command line, empty meaning this machine); raises Exception when the
    // service cannot be reached.
    using ProxyFactory = std::function<std::unique_ptr<TdmQvnp_FileServerMethods>(const QString& address)>;

    // Reads the service address from the command line; does not connect.
    TdmQvnp_FileServerClient();
    ~TdmQvnp_FileServerClient();
    TdmQvnp_FileServerClient(const TdmQvnp_FileServerClient&) = delete;
    TdmQvnp_FileServerClient& operator=(const TdmQvnp_FileServerClient&) = delete;

    const QString& ServiceAddress() const { return m_address; }
    // The proxy, made on first use.  Raises Exception "Not connected to the
    // remote file service." when no transport is installed.
    TdmQvnp_FileServerMethods* dmQvnp_FileServerMethods();
    TdmQvnp_FileServerMethods* GetdmQvnp_FileServerMethods() { return dmQvnp_FileServerMethods(); }

    // The program-wide transport; an empty factory uninstalls it.  The
    // previous factory is answered so a test can put it back.
    static ProxyFactory InstallProxyFactory(ProxyFactory factory);

private:
    QString m_address;
    std::unique_ptr<TdmQvnp_FileServerMethods> m_methods;
};
