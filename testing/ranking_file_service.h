// The web edition's remote file service as the web system answers it, served
// over HTTP on 127.0.0.1 from a ranking database: the control ticket, the
// user's permissions, organization and user records, every option list of
// the start-up computed from the farm-years the user may see, the counts of
// commercial borrowers by valuation, report queries, and the report control
// options of the organization and the saved option sets of the ticket's user
// (kept in memory for the service's life; none at first).  It checks every call itself
// as the web system does: the key secrets of the ticket, and a tenant,
// organization or user other than the ticket's (or wider than the user's
// permissions allow) is refused with a service error.
//
//     RankingFileService service(rankingDbPath, ticket);   // ticket: a WebTicket
//     vars.SetQvnplusFileServerURL(service.Address());
//     InstallQvnpHttpTransport();
//     ... start-up ...
//     EXPECT_EQ(service.Refusals(), 0);
//
// Report queries (GetGenericCDSasDataSet) run on a connection where every
// table is a view of the ticket's share of it: HdbMainData shows only the
// ticket's tenant (and organization, unless the user may see the whole
// tenant), the farm-year tables, enterprise details and farm files only the
// rows of those farm-years; only reading statements run, and none reads a
// table round its view.  A report's views (CreateDatabaseView) are
// temporary views of that connection whose query passes the same checks.
// The
// service runs on the thread that made it; a client waiting in a local
// event loop is served meanwhile.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/sql/sql_connection.h"
#include "testing/loopback_http_server.h"

class TClientDataSet;
struct TQvnpAnswer;
struct TQvnpRequest;

struct WebTicket
{
    QString ticketId;
    QString tenantId;
    QString organizationId;
    QString tenantUserId;
    QString firstName = QStringLiteral("Ann");
    QString lastName = QStringLiteral("Lee");
    QString organizationName = QStringLiteral("Zephyr Credit");
    QString localTimeZone = QStringLiteral("Central Standard Time");
    // Permission names as the web system gives them ("CanViewAllOrgReports").
    QStringList permissions;
    int actionType = 1;
    int tenantTypeId = 1;
    // The ticket was taken by another start already.
    bool inUse = false;
    QString shardKeySecret = QStringLiteral("shard-secret");
    QString marbelKeySecret = QStringLiteral("marbel-secret");
    QString storageKeySecret = QStringLiteral("storage-secret");
};

class RankingFileService
{
public:
    // Opens the ranking database read-only; raises Exception when it cannot,
    // or when the ticket's ids are not braced GUIDs.
    RankingFileService(const QString& rankingDbPath, WebTicket ticket, quint16 port = 0);
    ~RankingFileService();

    // "http://127.0.0.1:<port>".
    QString Address() const;
    quint16 Port() const { return m_http.Port(); }
    // After that many more requests every request gets its connection cut.
    void StopAnsweringAfter(int requests) { m_answersLeft = requests; }
    // Calls refused for another tenant, organization or user, or a wrong
    // key secret; the last refusal's reason.
    int Refusals() const { return m_refusals; }
    const QString& LastRefusal() const { return m_lastRefusal; }
    // Methods answered, in order (refused ones included).
    const QStringList& Methods() const { return m_methods; }
    LoopbackHttpServer& Http() { return m_http; }
    // Time spent answering calls (queries and datasets), in nanoseconds.
    qint64 ServeNanoseconds() const { return m_serveNanoseconds; }

    // Gives the farm-years of a ranking database written by the desktop
    // (generated farms) what the web system's database holds besides: each
    // analyst as the farm-year's primary banker, with a user id of their own.
    static void FillWebColumns(const QString& rankingDbPath);
    // A ticket for the organization with the most farm-years (and the
    // analyst with the most farm-years in it as the user), with those
    // permissions; raises Exception when no farm-year has an organization.
    static WebTicket TicketForBusiestOrganization(const QString& rankingDbPath, const QStringList& permissions);

    // Answers one call as the service does; raises Exception with the
    // service's error text.
    TQvnpAnswer Serve(const TQvnpRequest& request);

private:
    LoopbackHttpResponse answer(const LoopbackHttpRequest& request);
    [[noreturn]] void refuse(const QString& reason);
    void checkShardSecret(const QString& secret);
    void checkMarbelSecret(const QString& secret);
    // Refused unless the statement only reads (and passes the authorizer).
    void checkReadOnly(const QString& sql);
    // A report view's name: letters, digits and underscores, not the
    // ticket's own HdbMainData.
    QString checkedViewName(const QString& name);
    void checkTenantAndOrganization(const QString& tenant, const QString& organization);
    // The five standard arguments: the secret and a scope no wider than the
    // ticket's user may see.
    void checkScope(const TQvnpRequest& request);
    bool userMay(const QString& permission) const;
    TQvnpAnswer listAnswer(const TQvnpRequest& request);
    // The kind of saved option set a Get or Put method keeps ("rank",
    // "summ", "errchk"); nullptr for any other method.
    static const char* optionSetOf(const QString& method);
    TQvnpAnswer optionSetAnswer(const TQvnpRequest& request);
    // A data packet sent to be kept (raises when it is none), and one kept
    // as a dataset again (nullptr for none).
    static QByteArray checkedPacket(const QByteArray& packet);
    static std::unique_ptr<TClientDataSet> storedPacket(const QByteArray& packet);
    TQvnpAnswer query(const QString& sql, const TQvnpRequest* scope = nullptr);

    WebTicket m_ticket;
    TSqlConnection m_db;
    LoopbackHttpServer m_http;
    int m_answersLeft = -1;
    int m_refusals = 0;
    QString m_lastRefusal;
    QStringList m_methods;
    qint64 m_serveNanoseconds = 0;
    // Data packets by organization, and by kind and description.
    QHash<QString, QByteArray> m_controlOptions;
    QHash<QString, QByteArray> m_optionSets;
};
