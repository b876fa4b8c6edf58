/*
 * Turns method calls on the remote file service into requests of a method name and an argument
 * list, and the answers into texts, flags, numbers, data sets or streams. The client settles the
 * service address once, when it is built, and makes the proxy on first use through the installed
 * factory. Each proxy method passes its own name and its arguments in declared order to call,
 * which hands them to Execute. Data sets and streams stay owned by the proxy, one per method name.
 * A bad port is kept as a text and raised only when the proxy is asked for.
 */
#include "core/qvnp_file_server_client.h"

#include <QBuffer>
#include <QIODevice>
#include <QRegularExpression>

#include "core/misc_ld_util.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"

namespace {

// Holds the one factory that all clients share. As a local static it is built on the first call,
// so code that runs while other statics are still being set up finds it ready. It returns a
// reference because InstallProxyFactory replaces the content through it.
TdmQvnp_FileServerClient::ProxyFactory& installedFactory()
{
    static TdmQvnp_FileServerClient::ProxyFactory factory;
    return factory;
}

// A stream argument as the bytes sent.
QByteArray bytesOf(QIODevice& stream)
{
    // Rewinds first, so the whole content is sent wherever the caller left the position.
    // Afterwards the stream stands at its end.
    stream.seek(0);
    return stream.readAll();
}

// "host[:port]" of a URI's authority, without user information.
void readAuthority(const QString& address, TQvnpConnectionParams& params)
{
    QString authority = address.mid(address.indexOf(QLatin1String("://")) + 3);
    const qsizetype end = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0)
        authority.truncate(end);
    // Without an "@" lastIndexOf gives -1, so the text is taken from 0 and stays whole.
    authority = authority.mid(authority.lastIndexOf(QLatin1Char('@')) + 1);
    QString host = authority;
    QString port;
    if (authority.startsWith(QLatin1Char('['))) {
        // An IPv6 address in brackets, maybe followed by ":port".
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        // In "[::1]:8080" the closing bracket is at 4, so the host is the 3 characters "::1" and
        // the port "8080". The bracket form is tested before the plain one because its first colon
        // belongs to the address. Without a closing bracket the length -1 takes all the rest as
        // the host.
        host = authority.mid(1, close > 0 ? close - 1 : -1);
        if (close > 0 && authority.mid(close + 1).startsWith(QLatin1Char(':')))
            port = authority.mid(close + 2);
    } else if (const qsizetype colon = authority.indexOf(QLatin1Char(':')); colon >= 0) {
        host = authority.left(colon);
        port = authority.mid(colon + 1);
    }
    // An address without a port, or with a bare colon as in "files:", leaves the Port that params
    // came with.
    if (!port.trimmed().isEmpty())
        params.Port = port.trimmed();
    params.HostName = host;
}

// A port written in the address must name a TCP port: a text that is no
// number, or a number outside 1-65535, would otherwise send the calls
// (and the ticket's secrets) to the scheme's default port or nowhere.
void checkPort(TQvnpConnectionParams& params)
{
    const QString port = params.Port.trimmed();
    bool numeric = !port.isEmpty();
    // Only the digits 0 to 9 pass. toInt alone would also take a sign, as in "+80".
    for (const QChar c : port)
        numeric = numeric && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // A row of digits too long for an int makes toInt give 0, which the range test rejects just as
    // it does a port of "0" or "70000".
    const int number = numeric ? port.toInt() : 0;
    if (numeric && number >= 1 && number <= 65535) {
        // Stores the trimmed text, so " 8080 " goes on as "8080".
        params.Port = port;
        return;
    }
    // The host and port only: an address may carry user information.
    params.Error = LdTranslate(QStringLiteral("The file service address names the port \"%1\" on \"%2\", which is not "
                                              "a port number from 1 to 65535."))
                       .arg(params.Port, params.HostName);
}

} // namespace

// ---- the proxy

TdmQvnp_FileServerMethods::~TdmQvnp_FileServerMethods() = default;

// All remote methods below meet here, so Execute alone sees the name and the arguments. The list
// carries no argument names, only positions, so the order in each caller is part of the protocol.
TQvnpAnswer TdmQvnp_FileServerMethods::call(const char* method, QVariantList args)
{
    return Execute(TQvnpRequest{QLatin1String(method), std::move(args)});
}

// A Value that cannot be read as text gives an empty string, not an error.
QString TdmQvnp_FileServerMethods::textCall(const char* method, QVariantList args)
{
    return call(method, std::move(args)).Value.toString();
}

// The data set moves out of the temporary answer into m_dataSets, and the caller gets a plain
// pointer that it must not delete. The remote call finishes before the slot is touched, so when
// Execute raises, the result of the method's previous call is still there.
TClientDataSet* TdmQvnp_FileServerMethods::dataSetCall(const char* method, QVariantList args)
{
    return keepResult(QLatin1String(method), call(method, std::move(args)).DataSet);
}

// Wraps the answer's bytes in a read-only buffer that the proxy owns. An answer without bytes
// gives an empty stream, not a null pointer.
QIODevice* TdmQvnp_FileServerMethods::streamCall(const char* method, QVariantList args)
{
    TQvnpAnswer answer = call(method, std::move(args));
    auto buffer = std::make_unique<QBuffer>();
    // The data must be set before the buffer is opened, because QBuffer ignores setData while it
    // is open. Opening leaves the position at 0, ready to read.
    buffer->setData(answer.Value.toByteArray());
    buffer->open(QIODevice::ReadOnly);
    return keepResult(QLatin1String(method), std::unique_ptr<QIODevice>(std::move(buffer)));
}

// Each method name has one slot, and storing a result frees the one before. A pointer from
// GetUserData therefore lasts until the next GetUserData call, even one for another user, while
// calls of other methods leave it alone. A caller that needs two results of the same method must
// copy the first. A null result is stored as well and comes back as null.
TClientDataSet* TdmQvnp_FileServerMethods::keepResult(const QString& method, std::unique_ptr<TClientDataSet> result)
{
    std::unique_ptr<TClientDataSet>& slot = m_dataSets[method];
    slot = std::move(result);
    return slot.get();
}

// The same rule for streams, in a map of their own: the next call of the method frees the stream
// returned before.
QIODevice* TdmQvnp_FileServerMethods::keepResult(const QString& method, std::unique_ptr<QIODevice> result)
{
    std::unique_ptr<QIODevice>& slot = m_streams[method];
    slot = std::move(result);
    return slot.get();
}

// The answer is dropped, so the caller learns of a failure only through an exception.
// DSServerModuleDestroy works the same way.
void TdmQvnp_FileServerMethods::DSServerModuleCreate(const QJsonValue& Sender)
{
    call("DSServerModuleCreate", {QVariant::fromValue(Sender)});
}

void TdmQvnp_FileServerMethods::DSServerModuleDestroy(const QJsonValue& Sender)
{
    call("DSServerModuleDestroy", {QVariant::fromValue(Sender)});
}

void TdmQvnp_FileServerMethods::fdMarbelConnectionError(const QJsonValue& ASender, const QJsonValue& AInitiator,
                                                        QJsonValue& AException)
{
    // AException goes both ways: its present value is sent as the third argument, and the answer
    // then overwrites it. If the answer holds nothing that converts to a QJsonValue, it becomes a
    // JSON null. When the call raises, it keeps its old value.
    AException = call("fdMarbelConnectionError",
                      {QVariant::fromValue(ASender), QVariant::fromValue(AInitiator), QVariant::fromValue(AException)})
                     .Value.value<QJsonValue>();
}

QString TdmQvnp_FileServerMethods::EchoString(const QString& Value)
{
    return textCall("EchoString", {Value});
}

QString TdmQvnp_FileServerMethods::ReverseString(const QString& Value)
{
    return textCall("ReverseString", {Value});
}

QString TdmQvnp_FileServerMethods::GetVersionInfo()
{
    return textCall("GetVersionInfo", {});
}

// A Value that holds nothing reads as false, so false means either a negative answer or an empty
// one. The other methods that return bool read their answers the same way.
bool TdmQvnp_FileServerMethods::TestConnectToDb(const QString& sSecret, bool bLogActivity)
{
    return call("TestConnectToDb", {sSecret, bLogActivity}).Value.toBool();
}

bool TdmQvnp_FileServerMethods::TestConnectToShardDb(const QString& sSecret, bool bLogActivity)
{
    return call("TestConnectToShardDb", {sSecret, bLogActivity}).Value.toBool();
}

bool TdmQvnp_FileServerMethods::TestConnectToMarbelDb(const QString& sSecret, bool bLogActivity)
{
    return call("TestConnectToMarbelDb", {sSecret, bLogActivity}).Value.toBool();
}

QString TdmQvnp_FileServerMethods::GetUserFolderLinderoPath()
{
    return textCall("GetUserFolderLinderoPath", {});
}

QString TdmQvnp_FileServerMethods::GetUserFolderQvnPath()
{
    return textCall("GetUserFolderQvnPath", {});
}

QString TdmQvnp_FileServerMethods::GetUserFolderHostName(const QString& StorageAcctName)
{
    return textCall("GetUserFolderHostName", {StorageAcctName});
}

QString TdmQvnp_FileServerMethods::GetUserFolderUserName(const QString& StorageAcctName)
{
    return textCall("GetUserFolderUserName", {StorageAcctName});
}

QString TdmQvnp_FileServerMethods::GetUserFolderPassword(const QString& StorageAcctKeySecret)
{
    return textCall("GetUserFolderPassword", {StorageAcctKeySecret});
}

TClientDataSet* TdmQvnp_FileServerMethods::GetQvnControlTicketData(const QString& sTicketId)
{
    return dataSetCall("GetQvnControlTicketData", {sTicketId});
}

TClientDataSet* TdmQvnp_FileServerMethods::GetUserPermissions(const QString& sShardSecret, const QString& sTenantUserId)
{
    return dataSetCall("GetUserPermissions", {sShardSecret, sTenantUserId});
}

TClientDataSet* TdmQvnp_FileServerMethods::GetListOfBranchNames(const QString& sShardSecret,
                                                                const QString& sOrganizationId)
{
    return dataSetCall("GetListOfBranchNames", {sShardSecret, sOrganizationId});
}

TClientDataSet* TdmQvnp_FileServerMethods::GetListOfOrgNames(const QString& sShardSecret, const QString& sTenantId)
{
    return dataSetCall("GetListOfOrgNames", {sShardSecret, sTenantId});
}

// All four texts are sent even when some are empty. Leaving one out would shift those after it,
// since the other side gets them by position.
TClientDataSet* TdmQvnp_FileServerMethods::GetListOfOrgUsers(const QString& sShardSecret, const QString& sTenantId,
                                                             const QString& sOrganizationId, const QString& sBranchId)
{
    return dataSetCall("GetListOfOrgUsers", {sShardSecret, sTenantId, sOrganizationId, sBranchId});
}

TClientDataSet* TdmQvnp_FileServerMethods::GetOrganizationData(const QString& sShardSecret,
                                                               const QString& sOrganizationId)
{
    return dataSetCall("GetOrganizationData", {sShardSecret, sOrganizationId});
}

TClientDataSet* TdmQvnp_FileServerMethods::GetUserData(const QString& sShardSecret, const QString& sUserId)
{
    return dataSetCall("GetUserData", {sShardSecret, sUserId});
}

// The returned stream belongs to the proxy and is replaced by the next logo, so read or copy it
// before asking for another.
QIODevice* TdmQvnp_FileServerMethods::GetUserLogoStream(const QString& sStorageAcctName,
                                                        const QString& sStorageAcctKeySecret,
                                                        const QString& sAzureBlobLogoName)
{
    return streamCall("GetUserLogoStream", {sStorageAcctName, sStorageAcctKeySecret, sAzureBlobLogoName});
}

QString TdmQvnp_FileServerMethods::SetControlTicketQvnStatusCode(const QString& sTicketId, int iStatusCode,
                                                                 const QString& sDescription)
{
    // iStatusCode travels as an int inside its QVariant, not as text, while the answer is read as
    // text.
    return textCall("SetControlTicketQvnStatusCode", {sTicketId, iStatusCode, sDescription});
}

QString TdmQvnp_FileServerMethods::StartWhereWithTenantOrgIds(const QString& sTenantId, const QString& sOrganizationId,
                                                              const QString& sBranchId, const QString& sIndUserId,
                                                              const QString& sMainTable)
{
    return textCall("StartWhereWithTenantOrgIds", {sTenantId, sOrganizationId, sBranchId, sIndUserId, sMainTable});
}

// The list methods that take only the key secret and the four restrictions.
#define VM_QVNP_RESTRICTED_LIST(Method)                                                                                \
    TClientDataSet* TdmQvnp_FileServerMethods::Method(const QString& sMarbelKeySecret, const QString& sTenantId,       \
                                                      const QString& sOrganizationId, const QString& sBranchId,        \
                                                      const QString& sIndUserId)                                       \
    {                                                                                                                  \
        return dataSetCall(#Method, {sMarbelKeySecret, sTenantId, sOrganizationId, sBranchId, sIndUserId});            \
    }
// #Method turns the macro's argument into the name that is sent, so the C++ name and the remote
// name cannot drift apart. Renaming a method here or in the class therefore also changes the
// request. Each name keeps its own result slot, so the lists can be held side by side.
VM_QVNP_RESTRICTED_LIST(GetDistinctAnalysisType)
VM_QVNP_RESTRICTED_LIST(GetStateCountyList)
VM_QVNP_RESTRICTED_LIST(GetListOfAnalysts)
VM_QVNP_RESTRICTED_LIST(GetReportOptionGroups)
VM_QVNP_RESTRICTED_LIST(GetListOfBranchGuids)
VM_QVNP_RESTRICTED_LIST(GetListOfIncomeItems)
VM_QVNP_RESTRICTED_LIST(GetListOfExpenseItems)
VM_QVNP_RESTRICTED_LIST(GetListOfCropEnterprises)
VM_QVNP_RESTRICTED_LIST(GetListOfPreviousCrops)
VM_QVNP_RESTRICTED_LIST(GetListOfLvstEnterprises)
VM_QVNP_RESTRICTED_LIST(GetListOfLvstwithGender)
VM_QVNP_RESTRICTED_LIST(GetListOfLvstWithShare)
VM_QVNP_RESTRICTED_LIST(GetListOfLvstFeeds)
VM_QVNP_RESTRICTED_LIST(GetListOfVaddEnterprises)
VM_QVNP_RESTRICTED_LIST(GetListOfMktChEnterprises)
#undef VM_QVNP_RESTRICTED_LIST

// The expense lists, which also take whether the direct expenses are asked for.
#define VM_QVNP_EXPENSE_LIST(Method)                                                                                   \
    TClientDataSet* TdmQvnp_FileServerMethods::Method(const QString& sMarbelKeySecret, const QString& sTenantId,       \
                                                      const QString& sOrganizationId, const QString& sBranchId,        \
                                                      const QString& sIndUserId, bool bDirectExpense)                  \
    {                                                                                                                  \
        return dataSetCall(#Method,                                                                                    \
                           {sMarbelKeySecret, sTenantId, sOrganizationId, sBranchId, sIndUserId, bDirectExpense});     \
    }
VM_QVNP_EXPENSE_LIST(GetListOfCropExpenses)
VM_QVNP_EXPENSE_LIST(GetListOfLvstExpenses)
VM_QVNP_EXPENSE_LIST(GetListOfVaddExpenses)
VM_QVNP_EXPENSE_LIST(GetListOfMktChExpenses)
#undef VM_QVNP_EXPENSE_LIST

TClientDataSet* TdmQvnp_FileServerMethods::GetReportOptYears(const QString& sMarbelKeySecret, const QString& sTenantId,
                                                             const QString& sOrganizationId, const QString& sBranchId,
                                                             const QString& sIndUserId, const QString& sSetOfTypeOfData)
{
    // Written out because it sends a sixth argument, sSetOfTypeOfData, after the five that the
    // restricted lists share.
    return dataSetCall("GetReportOptYears",
                       {sMarbelKeySecret, sTenantId, sOrganizationId, sBranchId, sIndUserId, sSetOfTypeOfData});
}

TClientDataSet* TdmQvnp_FileServerMethods::GetCostMarketCountForCnI(const QString& sMarbelKeySecret,
                                                                    const QString& sTenantId,
                                                                    const QString& sOrganizationId,
                                                                    const QString& sBranchId, const QString& sIndUserId,
                                                                    int iCostMarketValue, int iYear)
{
    // The two numbers follow the five shared texts, the cost or market value before the year. Both
    // are ints, so the compiler would not notice a swap.
    return dataSetCall("GetCostMarketCountForCnI",
                       {sMarbelKeySecret, sTenantId, sOrganizationId, sBranchId, sIndUserId, iCostMarketValue, iYear});
}

TClientDataSet* TdmQvnp_FileServerMethods::GetRepControlOpts(const QString& sMarbelKeySecret, const QString& sTenantId,
                                                             const QString& sOrganizationId)
{
    return dataSetCall("GetRepControlOpts", {sMarbelKeySecret, sTenantId, sOrganizationId});
}

QString TdmQvnp_FileServerMethods::PutRepControlOpts(const QString& sMarbelKeySecret, const QString& sTenantId,
                                                     const QString& sOrganizationId, QIODevice& tsOptionStream)
{
    // The option stream is read completely into a byte array before the call, so the request keeps
    // no link to tsOptionStream and the caller may free it afterwards.
    return textCall("PutRepControlOpts", {sMarbelKeySecret, sTenantId, sOrganizationId, bytesOf(tsOptionStream)});
}

// The saved option sets of a user, got and put the same way for the three kinds.
#define VM_QVNP_OPTION_SET(Get, Put)                                                                                   \
    TClientDataSet* TdmQvnp_FileServerMethods::Get(const QString& sMarbelKeySecret, const QString& sTenantId,          \
                                                   const QString& sOrganizationId, const QString& sTenantUserId,       \
                                                   const QString& sReportDesc)                                         \
    {                                                                                                                  \
        return dataSetCall(#Get, {sMarbelKeySecret, sTenantId, sOrganizationId, sTenantUserId, sReportDesc});          \
    }                                                                                                                  \
    QString TdmQvnp_FileServerMethods::Put(const QString& sMarbelKeySecret, const QString& sTenantId,                  \
                                           const QString& sOrganizationId, const QString& sTenantUserId,               \
                                           const QString& sReportDesc, QIODevice& tsOptionStream)                      \
    {                                                                                                                  \
        return textCall(                                                                                               \
            #Put,                                                                                                      \
            {sMarbelKeySecret, sTenantId, sOrganizationId, sTenantUserId, sReportDesc, bytesOf(tsOptionStream)});      \
    }
// Each line makes a pair. Get and Put name an option set by the same five texts in the same order,
// and Put adds the stream's bytes as a sixth argument. Get returns a data set that the proxy
// keeps; Put returns a text by value.
VM_QVNP_OPTION_SET(GetRankRepOptions, PutRankRepOptions)
VM_QVNP_OPTION_SET(GetSummRepOptions, PutSummRepOptions)
VM_QVNP_OPTION_SET(GetErrorChkOptions, PutErrorChkOptions)
#undef VM_QVNP_OPTION_SET

QIODevice* TdmQvnp_FileServerMethods::CalculateQvnFarmSummaryReport(
    const QString& sMarbelKeySecret, int iColumnCodeUsed, bool bUseNetList, QIODevice& tsrmSortByItems,
    QIODevice& tsrmUsedNetList, QIODevice& tsrmReportTables, QIODevice& tsrmReportDef, QIODevice& tsrmReportData)
{
    // The five streams are read one after another, in the order of the list, before anything is
    // sent. Each is rewound by bytesOf, so it does not matter where its writer stopped. All their
    // contents are in memory together during the call.
    return streamCall("CalculateQvnFarmSummaryReport",
                      {sMarbelKeySecret, iColumnCodeUsed, bUseNetList, bytesOf(tsrmSortByItems),
                       bytesOf(tsrmUsedNetList), bytesOf(tsrmReportTables), bytesOf(tsrmReportDef),
                       bytesOf(tsrmReportData)});
}

TClientDataSet* TdmQvnp_FileServerMethods::CalculateQvnStressReportData(
    const QString& sMarbelKeySecret, bool bUseNetList, bool bThisIsACNIReport, int iCnI_MarketOrCost,
    QIODevice& tsrmUsedNetList, QIODevice& tsrmReportTables, QIODevice& tsrmFarmerDef, QIODevice& tsrmReportData)
{
    // Takes four streams in the same way, but the answer is a data set, so it is kept in
    // m_dataSets under this method's name.
    return dataSetCall("CalculateQvnStressReportData",
                       {sMarbelKeySecret, bUseNetList, bThisIsACNIReport, iCnI_MarketOrCost, bytesOf(tsrmUsedNetList),
                        bytesOf(tsrmReportTables), bytesOf(tsrmFarmerDef), bytesOf(tsrmReportData)});
}

TClientDataSet* TdmQvnp_FileServerMethods::GetGenericCDSasDataSet(const QString& sMarbelKeySecret,
                                                                  const QString& sSqlStatement)
{
    // Different statements share the one slot of this method, so the result of one query is freed
    // as soon as the next is answered.
    return dataSetCall("GetGenericCDSasDataSet", {sMarbelKeySecret, sSqlStatement});
}

TClientDataSet* TdmQvnp_FileServerMethods::QvnPlusGetTenantUpdateList(const QString& AuthHeader,
                                                                      const QString& AuthSignature)
{
    return dataSetCall("QvnPlusGetTenantUpdateList", {AuthHeader, AuthSignature});
}

int TdmQvnp_FileServerMethods::UpdateQvnPlusHdbMainData(const QString& sTenantKeyPrefix, const QString& sTenantId)
{
    // An answer that does not convert to a number gives 0.
    return call("UpdateQvnPlusHdbMainData", {sTenantKeyPrefix, sTenantId}).Value.toInt();
}

bool TdmQvnp_FileServerMethods::CreateDatabaseView(const QString& sMarbelKeySecret, const QString& sViewName,
                                                   const QString& sSqlStatement)
{
    return call("CreateDatabaseView", {sMarbelKeySecret, sViewName, sSqlStatement}).Value.toBool();
}

bool TdmQvnp_FileServerMethods::DropDatabaseView(const QString& sMarbelKeySecret, const QString& sViewName)
{
    return call("DropDatabaseView", {sMarbelKeySecret, sViewName}).Value.toBool();
}

// ---- the client

TQvnpConnectionParams SetupTCPIPConnection(const QString& address)
{
    // Reads an address as a URL, as "host:port" or as a bare host name. A port that fails the
    // check does not raise here but leaves a text in params.Error, so the caller must look at that
    // before it connects.
    TQvnpConnectionParams params;
    // An empty address and "LOCALHOSTQVNP" in any letter case both end as "localhost". That branch
    // returns early with the Port that params came with and without the port check.
    QString url = address.isEmpty() ? QStringLiteral("LOCALHOSTQVNP") : address;
    if (url.toUpper() == QLatin1String("LOCALHOSTQVNP"))
        url = QStringLiteral("localhost");
    if (url.trimmed() == QLatin1String("localhost")) {
        params.HostName = QStringLiteral("localhost");
        return params;
    }
    if (url.contains(QLatin1String("://"))) {
        // Only an https address sets Secure; any other scheme sets it to false.
        params.Secure = url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
        readAuthority(url, params);
    } else if (const qsizetype colon = url.indexOf(QLatin1Char(':')); colon >= 0) {
        // "files:8080" gives the host "files" and the port "8080".
        params.HostName = url.left(colon);
        params.Port = url.mid(colon + 1, 5);
    } else {
        params.HostName = url;
    }
    // Runs after both ways of splitting and after a bare host name, so a Port that the address did
    // not set is checked too.
    checkPort(params);
    return params;
}

// Reads the address once, so the program-state object must exist before the client is built, and a
// later change of the address does not reach this client.
TdmQvnp_FileServerClient::TdmQvnp_FileServerClient()
{
    // The cast gives null when no program-state object lives and also when the living one is not a
    // TVM_Vars; the command line is asked then. If m_address is still empty after that,
    // SetupTCPIPConnection takes it as localhost.
    if (const auto* vars = dynamic_cast<const TVM_Vars*>(CurrentProgramVars))
        m_address = vars->QvnplusFileServerURL();
    else
        GetCommandLineValue(QStringLiteral("qvnplus:"), QStringLiteral("qvnfsurl:"), m_address);
    m_params = SetupTCPIPConnection(m_address);
}

TdmQvnp_FileServerClient::~TdmQvnp_FileServerClient() = default;

// Makes the proxy on the first call and returns the same one afterwards. The client owns it, so
// the pointer must not be deleted. m_methods is set only by a factory that delivers, so a failed
// call can simply be repeated, for instance once a factory has been installed.
TdmQvnp_FileServerMethods* TdmQvnp_FileServerClient::dmQvnp_FileServerMethods()
{
    if (!m_methods) {
        // The stored port error comes before the look at the factory, so no connection is tried
        // with a bad port. It stays in m_params, and every further call raises it again.
        if (!m_params.Error.isEmpty())
            throw Exception(m_params.Error);
        // A copy, so the callable stays alive even if the installed factory is exchanged while it
        // runs.
        const ProxyFactory factory = installedFactory();
        if (!factory)
            throw Exception(LdTranslate(QStringLiteral("Not connected to the remote file service.")));
        m_methods = factory(m_params);
        // A factory may also report failure by returning null, which raises the same message as
        // having no factory.
        if (!m_methods)
            throw Exception(LdTranslate(QStringLiteral("Not connected to the remote file service.")));
    }
    return m_methods.get();
}

QString TdmQvnp_FileServerClient::EchoString(const QString& str)
{
    return dmQvnp_FileServerMethods()->EchoString(str);
}

// Tells only that a factory is installed; no proxy is made and no connection tried.
bool TdmQvnp_FileServerClient::TransportInstalled()
{
    return bool(installedFactory());
}

// Returns the factory that was installed before, so a caller can put it back later. An empty
// factory takes the transport away. Clients that already have their proxy keep it; the change
// reaches those that still have to make one.
TdmQvnp_FileServerClient::ProxyFactory TdmQvnp_FileServerClient::InstallProxyFactory(ProxyFactory factory)
{
    // The old factory is moved out before the new one is assigned, as the assignment would
    // otherwise destroy it.
    ProxyFactory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}
