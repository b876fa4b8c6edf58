/*
 * Answers the file service's calls over HTTP from a SQLite ranking database, limited to what one
 * ticket may see. answer decodes a POST, Serve picks the branch for its method, and an Exception
 * on the way becomes a 500. The constructor lays temporary views of the ticket's farm-years over
 * the tables, and the check functions refuse arguments outside the ticket. List queries run behind
 * the scope CTE; report queries bring their own SQL and rely on the views and on authorize. Saved
 * options stay in memory, as the database is opened read-only.
 */
#include "testing/ranking_file_service.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <sqlite3.h>

#include "core/qvnp_file_server_wire.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/text/delphi_exception.h"

namespace {

// Treated as no organization or branch of its own: the lists of both leave it out, and so does the
// choice of the busiest organization.
const QString kAllF = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");

// The farm-years a call may see: the ticket's tenant (the connection's
// HdbMainData shows no other) narrowed by the call's organization, branch and
// individual-user restrictions (empty: none).
const QString kScope =
    QStringLiteral("WITH scope AS (SELECT * FROM HdbMainData WHERE coalesce(DeleteData, 0) = 0 AND TenantId = :Tenant "
                   "AND (:Org = '' OR OrganizationId = :Org) AND (:Branch = '' OR BranchId = :Branch) "
                   "AND (:IndUser = '' OR PrimaryBankerUserId = :IndUser)) ");

// The second name serves both as table and as the stem of the join column: CP_DIREX with CP_GENIN
// joins on e.CP_GENIN_Guid = x.CP_GENIN_Guid. The names go into the SQL text, so they must come
// from the fixed table in expenseQueries, not from a request.
QString enterpriseExpenses(const char* expenseTable, const char* enterpriseTable)
{
    return QStringLiteral("SELECT DISTINCT x.ExpenseHistoricCode FROM %1 x JOIN %2 e ON e.%2_Guid = x.%2_Guid "
                          "JOIN scope h ON h.HdbMainDataId = e.HdbMainDataId ORDER BY 1")
        .arg(QLatin1String(expenseTable), QLatin1String(enterpriseTable));
}

// The lists of the five-argument methods (those with a sixth argument are
// answered in listAnswer).
const QHash<QString, QString>& listQueries()
{
    // Each text is run behind kScope, so it has to read from scope or join it; a query that did
    // neither would ignore the call's organization, branch and user. Where IsOrganic is part of a
    // list, the organic entry of a code comes before the other one.
    static const QHash<QString, QString> queries = {
        {"GetDistinctAnalysisType", "SELECT DISTINCT AnalysisType FROM scope ORDER BY AnalysisType"},
        {"GetStateCountyList", "SELECT State, County FROM scope GROUP BY State, County ORDER BY State, County"},
        {"GetListOfAnalysts",
         "SELECT PrimaryBankerUserId, PrimaryBankerName FROM scope WHERE PrimaryBankerName <> '' "
         "GROUP BY PrimaryBankerUserId, PrimaryBankerName ORDER BY PrimaryBankerName"},
        {"GetReportOptionGroups",
         "SELECT DISTINCT OrganizationId FROM scope WHERE OrganizationId <> '" + kAllF + "' ORDER BY OrganizationId"},
        {"GetListOfBranchGuids",
         "SELECT DISTINCT BranchId FROM scope WHERE BranchId IS NOT NULL AND BranchId <> '" + kAllF +
             "' ORDER BY BranchId"},
        {"GetListOfIncomeItems",
         "SELECT DISTINCT i.HistoricCode FROM FM_FMINC i JOIN scope h ON h.HdbMainDataId = i.HdbMainDataId "
         "WHERE i.TypeOfSale = 6 AND h.AnalysisType = 0 ORDER BY 1"},
        {"GetListOfExpenseItems",
         "SELECT DISTINCT e.HistoricCode, e.TypeOfExpense FROM FM_FMEXP e JOIN scope h "
         "ON h.HdbMainDataId = e.HdbMainDataId WHERE h.AnalysisType = 0 ORDER BY e.TypeOfExpense, e.HistoricCode"},
        {"GetListOfCropEnterprises",
         "SELECT e.CropHistoricCode, e.IsOrganic FROM CP_GENIN e JOIN scope h ON h.HdbMainDataId = e.HdbMainDataId "
         "WHERE e.DeleteEnterprise = 0 AND e.EnterpriseAnalysis = 1 GROUP BY e.CropHistoricCode, e.IsOrganic "
         "ORDER BY e.CropHistoricCode, (e.IsOrganic <> 0) DESC"},
        {"GetListOfPreviousCrops",
         "SELECT DISTINCT e.PreviousCrop FROM CP_GENIN e JOIN scope h ON h.HdbMainDataId = e.HdbMainDataId "
         "WHERE e.DeleteEnterprise = 0 AND e.EnterpriseAnalysis = 1 AND e.PreviousCrop > 0 ORDER BY 1"},
        {"GetListOfLvstEnterprises",
         "SELECT e.LivestockHistoricCode, e.ContractCode FROM LV_GENIN e JOIN scope h "
         "ON h.HdbMainDataId = e.HdbMainDataId WHERE e.DeleteEnterprise = 0 AND e.EnterpriseAnalysis = 1 "
         "GROUP BY e.LivestockHistoricCode, e.ContractCode ORDER BY e.LivestockHistoricCode, e.ContractCode"},
        {"GetListOfLvstwithGender",
         "SELECT e.LivestockHistoricCode, e.ContractCode, e.GenderType FROM LV_GENIN e JOIN scope h "
         "ON h.HdbMainDataId = e.HdbMainDataId WHERE e.DeleteEnterprise = 0 AND e.EnterpriseAnalysis = 1 "
         "AND e.GenderType > -1 GROUP BY e.LivestockHistoricCode, e.ContractCode, e.GenderType "
         "ORDER BY e.LivestockHistoricCode, e.ContractCode, e.GenderType"},
        {"GetListOfLvstWithShare",
         "SELECT e.LivestockHistoricCode, e.ContractCode FROM LV_GENIN e JOIN scope h "
         "ON h.HdbMainDataId = e.HdbMainDataId WHERE e.DeleteEnterprise = 0 AND e.EnterpriseAnalysis = 1 "
         "AND e.Shared <> 0 GROUP BY e.LivestockHistoricCode, e.ContractCode "
         "ORDER BY e.LivestockHistoricCode, e.ContractCode"},
        {"GetListOfLvstFeeds",
         "SELECT f.FeedCode, f.IsOrganic FROM LV_FDEXP f JOIN LV_GENIN e ON e.LV_GENIN_Guid = f.LV_GENIN_Guid "
         "JOIN scope h ON h.HdbMainDataId = e.HdbMainDataId GROUP BY f.FeedCode, f.IsOrganic "
         "ORDER BY f.FeedCode, (f.IsOrganic <> 0) DESC"},
        {"GetListOfVaddEnterprises",
         "SELECT DISTINCT e.VaddHistoricCode FROM VA_GENIN e JOIN scope h ON h.HdbMainDataId = e.HdbMainDataId "
         "WHERE e.DeleteEnterprise = 0 ORDER BY 1"},
        {"GetListOfMktChEnterprises",
         "SELECT DISTINCT e.MktChHistoricCode FROM MC_GENIN e JOIN scope h ON h.HdbMainDataId = e.HdbMainDataId "
         "WHERE e.DeleteEnterprise = 0 ORDER BY 1"},
    };
    return queries;
}

// The direct and overhead expense tables of the enterprise kinds.
struct ExpenseTables
{
    const char* direct;
    const char* overhead;
    const char* enterprise;
};

const QHash<QString, ExpenseTables>& expenseQueries()
{
    static const QHash<QString, ExpenseTables> tables = {
        {"GetListOfCropExpenses", {"CP_DIREX", "CP_OVHEX", "CP_GENIN"}},
        {"GetListOfLvstExpenses", {"LV_DIREX", "LV_OVHEX", "LV_GENIN"}},
        {"GetListOfVaddExpenses", {"VA_DIREX", "VA_OVHEX", "VA_GENIN"}},
        {"GetListOfMktChExpenses", {"MC_DIREX", "MC_OVHEX", "MC_GENIN"}},
    };
    return tables;
}

// "0, 1" as "0, 1"; anything but whole numbers and commas is refused, as the
// list goes into the text of the query.
QString analysisTypeList(const QString& text)
{
    // Empty parts are skipped, so "0, 1," gives "0, 1", and an empty text gives an empty list,
    // which GetReportOptYears takes as no restriction. A part such as "1 OR 1" is no number and
    // raises.
    QStringList types;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int type = part.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("Invalid set of data types."));
        types << QString::number(type);
    }
    return types.join(QStringLiteral(", "));
}

// Copies the rows into a data set that no longer needs the query or its connection. The fields
// have to be defined before CreateDataSet, and the rows can be appended only after it.
std::unique_ptr<TClientDataSet> copyOf(TSqlQuery& rows)
{
    auto data = std::make_unique<TClientDataSet>();
    for (int i = 0; i < rows.FieldCount(); ++i) {
        const TField* field = rows.Fields()[i];
        data->FieldDefs().Add(field->FieldName(), field->DataType(), field->Size());
    }
    data->CreateDataSet();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        data->Append();
        // Fields are matched by position, which holds because the definitions were added in the
        // query's own order.
        for (int i = 0; i < rows.FieldCount(); ++i)
            data->Fields()[i]->SetValue(rows.Fields()[i]->Value());
        data->Post();
    }
    // Appending leaves the cursor at the end; the reader expects to start at the first row.
    data->First();
    return data;
}

// Builds a data set of one row, taking each column's type from its value. A null QVariant made
// with a type still gives its column that type, so the StartLdLoad of a ticket not in use is an
// empty date and not an empty text.
std::unique_ptr<TClientDataSet> rowOf(const QList<std::pair<const char*, QVariant>>& values)
{
    auto data = std::make_unique<TClientDataSet>();
    for (const auto& [name, value] : values) {
        // Whatever is not an int, a bool or a date and time becomes a text column of 255
        // characters.
        TFieldType type = ftWideString;
        if (value.typeId() == QMetaType::Int)
            type = ftInteger;
        else if (value.typeId() == QMetaType::Bool)
            type = ftBoolean;
        else if (value.typeId() == QMetaType::QDateTime)
            type = ftDateTime;
        data->FieldDefs().Add(QLatin1String(name), type, type == ftWideString ? 255 : 0);
    }
    data->CreateDataSet();
    data->Append();
    for (int i = 0; i < values.size(); ++i) {
        // A null is not assigned, so the field stays as Append left it.
        if (!values[i].second.isNull())
            data->Fields()[i]->SetValue(values[i].second);
    }
    data->Post();
    return data;
}

// No rows, one text column.
std::unique_ptr<TClientDataSet> emptyOf(const char* column)
{
    auto data = std::make_unique<TClientDataSet>();
    data->FieldDefs().Add(QLatin1String(column), ftWideString, 255);
    data->CreateDataSet();
    return data;
}

// Report queries read the database's tables only through the ticket's views
// of them (the schema and the pragma functions that describe it are no
// one's data), and may not attach other files.
int authorize(void*, int action, const char* table, const char*, const char* database, const char* view)
{
    // SQLite counts ATTACH and DETACH as read-only statements, so checkReadOnly alone would let
    // them through.
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH)
        return SQLITE_DENY;
    // SQLite names the view a read comes from, or passes null when the query names the table
    // itself. So "SELECT * FROM main.HdbMainData" is denied, while "SELECT * FROM HdbMainData"
    // finds the temporary view first and the read of the main table inside it is allowed.
    if (action == SQLITE_READ && !view && database && qstricmp(database, "main") == 0 && table &&
        qstricmp(table, "sqlite_master") != 0 && qstricmp(table, "sqlite_schema") != 0 &&
        qstrnicmp(table, "pragma_", 7) != 0)
        return SQLITE_DENY;
    return SQLITE_OK;
}

// Tables that hold no tenant's data: the same for every ticket.
const QStringList kSharedTables = {QStringLiteral("Cp_Price"), QStringLiteral("Version")};

// Which rows of each table a ticket sees: HdbMainData those of its tenant
// (and organization); a table with HdbMainDataId the rows of those
// farm-years; an enterprise's detail table (a column named after a farm-year
// table's key, "CP_GENIN_Guid") the rows of those enterprises; FileInfo the
// files of those farm-years.  A table no rule reaches (the desktop's saved
// option sets among them) shows no row at all: nothing is served that the
// ticket's scope does not cover.
QStringList scopedViews(TSqlConnection& db, const QString& farmYearsWhere)
{
    QMap<QString, QStringList> columns; // by table, in the database's spelling
    {
        SqlStatement tables(db,
                            QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) "
                                           "p WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%'"));
        while (tables.step())
            columns[tables.columnText(0)] << tables.columnText(1);
    }
    const auto has = [&](const QString& table, const QString& column) {
        return columns.value(table).contains(column, Qt::CaseInsensitive);
    };
    // Collected in a pass of its own because a detail table can come before its parent in the
    // map's order: CP_DIREX sorts before CP_GENIN, yet needs to find it in this list.
    QStringList farmYearTables;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (it.key().compare(QLatin1String("HdbMainData"), Qt::CaseInsensitive) != 0 &&
            has(it.key(), QStringLiteral("HdbMainDataId")))
            farmYearTables << it.key();
    }
    QStringList views;
    // A temporary view hides the main table of the same name from queries that do not name the
    // database. The view itself has to say main, or it would refer to itself.
    const auto view = [&views](const QString& table, const QString& where) {
        views << QStringLiteral("CREATE TEMP VIEW \"%1\" AS SELECT * FROM main.\"%1\" WHERE %2").arg(table, where);
    };
    // HdbMainData first: every other view reads it.
    view(QStringLiteral("HdbMainData"), farmYearsWhere);
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QString& table = it.key();
        if (table.compare(QLatin1String("HdbMainData"), Qt::CaseInsensitive) == 0)
            continue;
        if (kSharedTables.contains(table, Qt::CaseInsensitive)) {
            // The condition 1 holds for every row, so the whole table is shown.
            view(table, QStringLiteral("1"));
        } else if (farmYearTables.contains(table)) {
            view(table, QStringLiteral("HdbMainDataId IN (SELECT HdbMainDataId FROM temp.HdbMainData)"));
        } else if (table.compare(QLatin1String("FileInfo"), Qt::CaseInsensitive) == 0 &&
                   has(table, QStringLiteral("FileId"))) {
            // FileInfo has no farm-year column of its own. The link runs the other way, through
            // the FileId of the farm-years the ticket sees.
            view(table, QStringLiteral("FileId IN (SELECT FileId FROM temp.HdbMainData)"));
        } else {
            // The condition 0 holds for no row and stays in place unless a parent is found below.
            // A table added to the database later is therefore hidden until a rule covers it.
            QString where = QStringLiteral("0");
            for (const QString& parent : std::as_const(farmYearTables)) {
                // For CP_DIREX the parent CP_GENIN gives the key CP_GENIN_Guid, and the view keeps
                // the rows whose key is in temp.CP_GENIN. That view is itself narrowed to the
                // visible farm-years, so the limit is passed down. Both tables must have the
                // column, and the first parent that fits is used.
                const QString key = parent + QStringLiteral("_Guid");
                if (has(table, key) && has(parent, key)) {
                    where = QStringLiteral("\"%1\" IN (SELECT \"%1\" FROM temp.\"%2\")").arg(key, parent);
                    break;
                }
            }
            view(table, where);
        }
    }
    return views;
}

} // namespace

// Checks the ticket, opens the database, creates the views and only then sets the handler, so no
// request can be answered before the rows are limited. Raises when an id is malformed.
RankingFileService::RankingFileService(const QString& rankingDbPath, WebTicket ticket, quint16 port)
    : m_ticket(std::move(ticket)), m_http(port)
{
    for (const QString* id : {&m_ticket.tenantId, &m_ticket.organizationId, &m_ticket.tenantUserId})
        if (!IsGuidText(*id))
            throw Exception(QStringLiteral("The ticket's ids must be braced GUIDs."));
    // Read-only applies to the file. Temporary views can still be created, as SQLite keeps them in
    // a separate temp database of this connection.
    m_db.Open(rankingDbPath, TSqlConnection::omReadOnly);
    QString farmYears = QStringLiteral("TenantId = ") + SqlQuote(m_ticket.tenantId);
    // With the tenant-wide permission the views show all organizations of the tenant. Otherwise
    // they stop at the ticket's organization, whatever a report query asks for.
    if (!userMay(QStringLiteral("CanViewAllTenantReports")))
        farmYears += QStringLiteral(" AND OrganizationId = ") + SqlQuote(m_ticket.organizationId);
    for (const QString& view : scopedViews(m_db, farmYears))
        m_db.ExecSQL(view);
    // SQLite asks the authorizer while it prepares a statement, so it covers every statement
    // prepared on this connection from here on.
    sqlite3_set_authorizer(m_db.Handle(), authorize, nullptr);
    m_http.SetHandler([this](const LoopbackHttpRequest& request) { return answer(request); });
}

RankingFileService::~RankingFileService() = default;

QString RankingFileService::Address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_http.Port());
}

LoopbackHttpResponse RankingFileService::answer(const LoopbackHttpRequest& request)
{
    // Tested before the path is looked at, so requests for unknown methods use up the allowance as
    // well. A negative count sets no limit.
    if (m_answersLeft == 0) {
        LoopbackHttpResponse cut;
        cut.body = QByteArray(64, ' ');
        cut.cutAfter = 0;
        return cut;
    }
    if (m_answersLeft > 0)
        --m_answersLeft;
    const TQvnpMethodInfo* method = FindQvnpMethod(QvnpMethodFromPath(QString::fromUtf8(request.path)));
    if (request.method != "POST" || !method)
        return LoopbackHttpResponse::Status(404, "Not Found");
    LoopbackHttpResponse response;
    response.headers << qMakePair(QByteArray("Content-Type"), QByteArray("application/json"));
    try {
        // A refusal raised by a check inside Serve arrives here as an Exception and leaves as a
        // 500 with its message, so the client gets an error answer and not a broken connection.
        response.body = QvnpEncodeAnswer(*method, Serve(QvnpDecodeRequest(*method, request.body)));
    } catch (const Exception& error) {
        response.status = 500;
        response.reason = "Internal Server Error";
        response.body = QvnpEncodeError(error.Message());
    }
    return response;
}

// Does not return, and the checks rely on that: the code after a check runs only when it passed.
// The count and the reason are stored before the throw, so they outlast the exception that answer
// catches.
void RankingFileService::refuse(const QString& reason)
{
    ++m_refusals;
    m_lastRefusal = reason;
    throw Exception(QStringLiteral("Access denied: ") + reason);
}

bool RankingFileService::userMay(const QString& permission) const
{
    return m_ticket.permissions.contains(permission, Qt::CaseInsensitive);
}

void RankingFileService::checkShardSecret(const QString& secret)
{
    // Secrets are compared exactly, unlike the ids, which are GUID texts and match in upper or
    // lower case. This key goes with the calls about users and organizations, the other one with
    // those about ranking data and options.
    if (secret != m_ticket.shardKeySecret)
        refuse(QStringLiteral("wrong shard key."));
}

void RankingFileService::checkMarbelSecret(const QString& secret)
{
    if (secret != m_ticket.marbelKeySecret)
        refuse(QStringLiteral("wrong data key."));
}

void RankingFileService::checkTenantAndOrganization(const QString& tenant, const QString& organization)
{
    if (tenant.compare(m_ticket.tenantId, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("another tenant's data."));
    // An empty organization asks for all of the tenant's and needs the tenant-wide permission. A
    // named one must be the ticket's own, even for a user with that permission.
    if (organization.isEmpty() ? !userMay(QStringLiteral("CanViewAllTenantReports"))
                               : organization.compare(m_ticket.organizationId, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("another organization's data."));
}

// Expects the secret, tenant, organization, branch and user as the first five arguments, the
// layout query binds from. A missing argument reads as empty: that fails for the tenant, and for
// the other three it means no restriction, which needs a wider permission.
void RankingFileService::checkScope(const TQvnpRequest& request)
{
    checkMarbelSecret(request.Args.value(0).toString());
    const QString tenant = request.Args.value(1).toString();
    const QString organization = request.Args.value(2).toString();
    const QString branch = request.Args.value(3).toString();
    const QString user = request.Args.value(4).toString();
    if (tenant.compare(m_ticket.tenantId, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("another tenant's data."));
    if (!organization.isEmpty() && organization.compare(m_ticket.organizationId, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("another organization's data."));
    if (!user.isEmpty()) {
        // One's own farm-years, whatever else narrows them.
        if (user.compare(m_ticket.tenantUserId, Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("another user's data."));
        // A user needs no report permission for their own farm-years, so the permission tests
        // below are passed over.
        return;
    }
    // The permissions include one another: tenant-wide covers organization-wide, and that covers
    // branch-wide.
    const bool tenantWide = userMay(QStringLiteral("CanViewAllTenantReports"));
    const bool organizationWide = tenantWide || userMay(QStringLiteral("CanViewAllOrgReports"));
    const bool branchWide = organizationWide || userMay(QStringLiteral("CanViewAllBranchReports"));
    // The fewer restrictions a call names, the more it needs. With an organization but no branch,
    // CanViewAllOrgReports is enough and CanViewAllBranchReports is not; with both named, any of
    // the three will do.
    if (organization.isEmpty() ? !tenantWide : (branch.isEmpty() ? !organizationWide : !branchWide))
        refuse(QStringLiteral("more data than the user may see."));
}

// Picks the branch by method name, and each branch checks its own arguments before it reads data.
// EchoString and the ticket call ask for no secret, since the ticket's row is what hands the
// secrets to the client.
TQvnpAnswer RankingFileService::Serve(const TQvnpRequest& request)
{
    QElapsedTimer clock;
    clock.start();
    // The guard also runs when a check throws, so refused calls count towards the time served.
    const auto count = qScopeGuard([&] { m_serveNanoseconds += clock.nsecsElapsed(); });
    // Noted before any check, so refused and unknown methods are in the list too.
    m_methods << request.Method;
    const QVariantList& args = request.Args;
    TQvnpAnswer answer;
    if (request.Method == QLatin1String("EchoString")) {
        answer.Value = args.value(0);
    } else if (request.Method == QLatin1String("GetQvnControlTicketData")) {
        // A wrong ticket id is not a refusal: the client gets a data set without rows and the
        // refusal count stays as it was.
        if (args.value(0).toString().compare(m_ticket.ticketId, Qt::CaseInsensitive) != 0) {
            answer.DataSet = emptyOf("LdFileActionId");
            return answer;
        }
        answer.DataSet = rowOf({
            {"StartLdLoad",
             m_ticket.inUse ? QVariant(QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC))
                            : QVariant(QMetaType(QMetaType::QDateTime))},
            {"LdFileActionId", m_ticket.ticketId},
            {"TenantUserId", m_ticket.tenantUserId},
            {"OrganizationId", m_ticket.organizationId},
            {"BorrowerId", QString()},
            {"CreditAnalysisId", QString()},
            {"CreatedOn", QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC)},
            {"ActionType", m_ticket.actionType},
            {"FileVersionsId", QString()},
            {"LdSetupVersionsId", QString()},
            {"ShardKeyPrefix", QStringLiteral("sk")},
            {"TenantId", m_ticket.tenantId},
            {"TenantTypeId", m_ticket.tenantTypeId},
            {"AzureStorageAccountName", QStringLiteral("acct")},
            {"HasLinderoCommercialAccess", true},
            {"HasLinderoAgAccess", true},
            {"HasRMAAddOns", false},
            {"TenantKeyPrefix", QStringLiteral("tk")},
            {"ShardKeySecret", m_ticket.shardKeySecret},
            {"MarbelKeySecret", m_ticket.marbelKeySecret},
            {"StorageKeySecret", m_ticket.storageKeySecret},
        });
    } else if (request.Method == QLatin1String("GetUserPermissions")) {
        checkShardSecret(args.value(0).toString());
        if (args.value(1).toString().compare(m_ticket.tenantUserId, Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("another user's permissions."));
        answer.DataSet = emptyOf("Action");
        for (const QString& permission : std::as_const(m_ticket.permissions)) {
            answer.DataSet->Append();
            answer.DataSet->Fields()[0]->SetAsString(permission);
            answer.DataSet->Post();
        }
    } else if (request.Method == QLatin1String("GetOrganizationData")) {
        checkShardSecret(args.value(0).toString());
        // This call carries no tenant, so the ticket's own is passed and only the organization is
        // really tested.
        checkTenantAndOrganization(m_ticket.tenantId, args.value(1).toString());
        answer.DataSet = rowOf({{"AzureBlobLogoName", QVariant(QMetaType(QMetaType::QString))},
                                {"LocalTimeZone", m_ticket.localTimeZone},
                                {"OrganizationName", m_ticket.organizationName}});
    } else if (request.Method == QLatin1String("GetUserData")) {
        checkShardSecret(args.value(0).toString());
        if (args.value(1).toString().compare(m_ticket.tenantUserId, Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("another user's record."));
        answer.DataSet = rowOf({{"FirstName", m_ticket.firstName}, {"LastName", m_ticket.lastName}});
    } else if (request.Method == QLatin1String("GetListOfOrgUsers")) {
        checkShardSecret(args.value(0).toString());
        checkTenantAndOrganization(args.value(1).toString(), args.value(2).toString());
        // This call has no user argument. The copy adds an empty fifth one so that the arguments
        // lie where query looks for them; the secret was checked above and is left out.
        TQvnpRequest scope{request.Method, {QString(), args.value(1), args.value(2), args.value(3), QString()}};
        // Names are split at the first space: "A B C" gives the first name "A" and the last name
        // "B C", and a name without a space is all first name. An organization other than the
        // ticket's is labelled with the eight characters after its opening brace. The order is by
        // organization name, branch name and first name.
        answer = query(QStringLiteral("SELECT TenantId AS tenantid, 'Tenant' AS tenantname, "
                                      "OrganizationId AS organizationid, CASE WHEN OrganizationId = :Ticketorg THEN "
                                      ":Orgname ELSE 'Organization ' || substr(OrganizationId, 2, 8) END AS "
                                      "organizationname, BranchId, 'Branch ' || substr(BranchId, 2, 8) AS branchname, "
                                      "PrimaryBankerUserId AS UserId, CASE WHEN instr(PrimaryBankerName, ' ') > 0 THEN "
                                      "substr(PrimaryBankerName, 1, instr(PrimaryBankerName, ' ') - 1) ELSE "
                                      "PrimaryBankerName END AS userfirstname, CASE WHEN instr(PrimaryBankerName, ' ') "
                                      "> 0 THEN substr(PrimaryBankerName, instr(PrimaryBankerName, ' ') + 1) ELSE '' "
                                      "END AS userlastname FROM scope WHERE PrimaryBankerUserId IS NOT NULL GROUP BY "
                                      "OrganizationId, BranchId, PrimaryBankerUserId ORDER BY 4, 6, 8"),
                       &scope);
    } else if (request.Method == QLatin1String("GetRepControlOpts")) {
        checkMarbelSecret(args.value(0).toString());
        checkTenantAndOrganization(args.value(1).toString(), args.value(2).toString());
        // The organization's id is put in upper case here and in PutRepControlOpts, so that ids
        // differing only in case find the same options. An organization without stored options is
        // answered with no data set.
        answer.DataSet = storedPacket(m_controlOptions.value(args.value(2).toString().toUpper()));
    } else if (request.Method == QLatin1String("PutRepControlOpts")) {
        checkMarbelSecret(args.value(0).toString());
        checkTenantAndOrganization(args.value(1).toString(), args.value(2).toString());
        // The packet is checked before insert is called, so one that fails to load leaves the
        // options stored earlier in place.
        m_controlOptions.insert(args.value(2).toString().toUpper(), checkedPacket(args.value(3).toByteArray()));
        answer.Value = QStringLiteral("0");
    } else if (optionSetOf(request.Method)) {
        answer = optionSetAnswer(request);
    } else if (request.Method == QLatin1String("GetGenericCDSasDataSet")) {
        checkMarbelSecret(args.value(0).toString());
        checkReadOnly(args.value(1).toString());
        // Runs without a scope, so the text goes to SQLite as it came and the ticket's views alone
        // decide which rows it finds.
        answer = query(args.value(1).toString());
    } else if (request.Method == QLatin1String("CreateDatabaseView")) {
        // A report's views live on this connection only, as temporary
        // views; their query passes the same checks as any report query,
        // so no view reads round the ticket's farm-years.
        checkMarbelSecret(args.value(0).toString());
        const QString name = checkedViewName(args.value(1).toString());
        // The query is prepared by itself first. Inside the new view its reads would carry the
        // view's name, which authorize lets pass, so a direct read of a main table has to be
        // caught here.
        checkReadOnly(args.value(2).toString());
        m_db.ExecSQL(QStringLiteral("CREATE TEMP VIEW ") + name + QStringLiteral(" AS ") + args.value(2).toString());
        answer.Value = true;
    } else if (request.Method == QLatin1String("DropDatabaseView")) {
        checkMarbelSecret(args.value(0).toString());
        // The name goes into the SQL text, hence the same check as on creation; it also keeps the
        // HdbMainData view from being dropped. Dropping a view that does not exist is no error.
        m_db.ExecSQL(QStringLiteral("DROP VIEW IF EXISTS temp.") + checkedViewName(args.value(1).toString()));
        answer.Value = true;
    } else {
        answer = listAnswer(request);
    }
    return answer;
}

// Writes to the database file itself, giving each analyst a banker id made from a running number.
// Farm-years without an analyst name get no id.
void RankingFileService::FillWebColumns(const QString& rankingDbPath)
{
    TSqlConnection db;
    db.Open(rankingDbPath);
    // The rows of the new table are numbered from 1, and that rowid becomes the last twelve digits
    // of the id: the seventh analyst gets "{0B0A0000-0000-4000-8000-000000000007}". The table is
    // temporary and goes when the connection closes.
    db.ExecSQL(QStringLiteral("CREATE TEMP TABLE Bankers AS SELECT DISTINCT AnalystName AS Name FROM HdbMainData "
                              "WHERE AnalystName <> ''"));
    db.ExecSQL(QStringLiteral("UPDATE HdbMainData SET PrimaryBankerName = AnalystName, PrimaryBankerUserId = "
                              "(SELECT printf('{0B0A0000-0000-4000-8000-%012d}', rowid) FROM temp.Bankers "
                              "WHERE Name = HdbMainData.AnalystName)"));
}

// Makes a ticket that is sure to see rows: the organization with the most farm-years, and in it
// the banker with the most. Raises when the database names neither; FillWebColumns supplies banker
// ids where the farm-years have only analyst names.
WebTicket RankingFileService::TicketForBusiestOrganization(const QString& rankingDbPath, const QStringList& permissions)
{
    TSqlConnection db;
    db.Open(rankingDbPath, TSqlConnection::omReadOnly);
    SqlStatement busiest(db,
                         QStringLiteral("SELECT TenantId, OrganizationId FROM HdbMainData WHERE OrganizationId "
                                        "<> '") +
                             kAllF +
                             QStringLiteral("' GROUP BY TenantId, OrganizationId ORDER BY count(*) DESC LIMIT 1"));
    if (!busiest.step())
        throw Exception(QStringLiteral("No farm-year belongs to an organization."));
    WebTicket ticket;
    ticket.ticketId = QStringLiteral("{0A1B2C3D-0000-4000-8000-0000000A0001}");
    ticket.tenantId = busiest.columnText(0);
    ticket.organizationId = busiest.columnText(1);
    ticket.permissions = permissions;
    SqlStatement banker(db,
                        QStringLiteral("SELECT PrimaryBankerUserId, PrimaryBankerName FROM HdbMainData WHERE "
                                       "OrganizationId = ?1 AND PrimaryBankerUserId IS NOT NULL GROUP BY "
                                       "PrimaryBankerUserId ORDER BY count(*) DESC LIMIT 1"));
    // The index counts from 0 here, so 0 fills the parameter ?1.
    banker.bind(0, ticket.organizationId);
    if (!banker.step())
        throw Exception(QStringLiteral("The organization's farm-years name no primary banker."));
    ticket.tenantUserId = banker.columnText(0);
    const QString name = banker.columnText(1);
    // Splits at the first space, as the query of GetListOfOrgUsers does, so that the ticket and
    // the user list show the same names.
    ticket.firstName = name.section(QLatin1Char(' '), 0, 0);
    ticket.lastName = name.section(QLatin1Char(' '), 1);
    return ticket;
}

// Answers the calls that share the five leading arguments of checkScope. The method is looked up
// before the scope is checked, and everything after that check may rely on the arguments being
// within the ticket.
TQvnpAnswer RankingFileService::listAnswer(const TQvnpRequest& request)
{
    const bool known = request.Method == QLatin1String("GetReportOptYears") ||
        request.Method == QLatin1String("GetCostMarketCountForCnI") || expenseQueries().contains(request.Method) ||
        listQueries().contains(request.Method);
    // Said as such, not as a refusal of arguments that mean something else.
    if (!known)
        throw Exception(QStringLiteral("Method %1 is not served here.").arg(request.Method));
    checkScope(request);
    if (request.Method == QLatin1String("GetCostMarketCountForCnI")) {
        // The commercial borrowers of the year whose ratios value the assets
        // at market (1) or at cost (2), as one row.
        return query(QStringLiteral("SELECT count(c.RatioValutationMethod) AS FinalCount FROM C_N_I_Info c JOIN "
                                    "scope h ON h.HdbMainDataId = c.HdbMainDataId WHERE h.Year = %1 AND "
                                    "h.AnalysisType = 8 AND c.RatioValutationMethod = %2")
                         .arg(request.Args.value(6).toInt())
                         .arg(request.Args.value(5).toInt()),
                     &request);
    }
    if (request.Method == QLatin1String("GetReportOptYears")) {
        // The text "0, 1" becomes "WHERE AnalysisType IN (0, 1)", and an empty one leaves the
        // condition out, so the years of all types are listed.
        const QString types = analysisTypeList(request.Args.value(5).toString());
        return query(QStringLiteral("SELECT DISTINCT Year FROM scope ") +
                         (types.isEmpty() ? QString() : QStringLiteral("WHERE AnalysisType IN (%1) ").arg(types)) +
                         QStringLiteral("ORDER BY Year DESC"),
                     &request);
    }
    if (expenseQueries().contains(request.Method)) {
        const ExpenseTables& tables = expenseQueries()[request.Method];
        // Argument 5 chooses the table: true for GetListOfCropExpenses reads CP_DIREX, false reads
        // CP_OVHEX.
        return query(
            enterpriseExpenses(request.Args.value(5).toBool() ? tables.direct : tables.overhead, tables.enterprise),
            &request);
    }
    // The test of known above leaves only methods that are in listQueries, so the lookup finds its
    // entry.
    return query(listQueries()[request.Method], &request);
}

// Returns the kind shared by a Get and its Put, or null for any other method, which Serve uses as
// its test. Sharing the kind is what lets a Get find what the matching Put stored.
const char* RankingFileService::optionSetOf(const QString& method)
{
    static const QHash<QString, const char*> kinds = {
        {QStringLiteral("GetRankRepOptions"), "rank"},    {QStringLiteral("PutRankRepOptions"), "rank"},
        {QStringLiteral("GetSummRepOptions"), "summ"},    {QStringLiteral("PutSummRepOptions"), "summ"},
        {QStringLiteral("GetErrorChkOptions"), "errchk"}, {QStringLiteral("PutErrorChkOptions"), "errchk"},
    };
    return kinds.value(method, nullptr);
}

TQvnpAnswer RankingFileService::optionSetAnswer(const TQvnpRequest& request)
{
    // A user's saved option sets: the secret, the ticket's tenant and
    // organization, the ticket's own user, then the set's description.
    const QVariantList& args = request.Args;
    checkMarbelSecret(args.value(0).toString());
    if (args.value(1).toString().compare(m_ticket.tenantId, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("another tenant's data."));
    if (args.value(2).toString().compare(m_ticket.organizationId, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("another organization's data."));
    if (args.value(3).toString().compare(m_ticket.tenantUserId, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("another user's data."));
    // A set described as "Corn" is kept under "rank|Corn" or "summ|Corn", so equal descriptions of
    // different kinds do not meet. Tenant, organization and user are not in the key because the
    // checks above allow just one of each.
    const QString key = QLatin1String(optionSetOf(request.Method)) + QLatin1Char('|') + args.value(4).toString();
    TQvnpAnswer answer;
    if (request.Method.startsWith(QLatin1String("Put"))) {
        m_optionSets.insert(key, checkedPacket(args.value(5).toByteArray()));
        answer.Value = QStringLiteral("0");
    } else {
        // A description that was never stored gives an empty packet, and so an answer without a
        // data set.
        answer.DataSet = storedPacket(m_optionSets.value(key));
    }
    return answer;
}

QByteArray RankingFileService::checkedPacket(const QByteArray& packet)
{
    // Stored only when it reads back: what is kept is answered later.
    QBuffer stream;
    stream.setData(packet);
    stream.open(QIODevice::ReadOnly);
    TClientDataSet rows;
    // The rows are dropped again and the bytes returned unchanged; the load is done for the
    // exception it raises on a bad packet.
    rows.LoadFromStream(stream);
    return packet;
}

std::unique_ptr<TClientDataSet> RankingFileService::storedPacket(const QByteArray& packet)
{
    if (packet.isEmpty())
        return nullptr;
    QBuffer stream;
    stream.setData(packet);
    stream.open(QIODevice::ReadOnly);
    // Loaded anew for each answer, so the caller owns its data set and can move through it without
    // touching what is stored.
    auto rows = std::make_unique<TClientDataSet>();
    rows->LoadFromStream(stream);
    rows->First();
    return rows;
}

// Prepares the statement without running it. That alone puts its reads before authorize, and
// SQLite then tells whether it would write to the database.
void RankingFileService::checkReadOnly(const QString& sql)
{
    SqlStatement check(m_db, sql);
    if (!sqlite3_stmt_readonly(check.handle()))
        refuse(QStringLiteral("only queries are answered."));
}

QString RankingFileService::checkedViewName(const QString& name)
{
    // A letter or an underscore first, then letters, digits and underscores: "Report_1" passes,
    // "1st" and "a b" do not. The name is put into the SQL without quotes, so nothing else may
    // pass.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // HdbMainData is the view the farm-year views read from, so a report may neither take its name
    // nor drop it.
    if (!plain.match(name).hasMatch() || name.compare(QLatin1String("HdbMainData"), Qt::CaseInsensitive) == 0)
        refuse(QStringLiteral("a view needs a plain name of its own."));
    return name;
}

// With a scope, puts the CTE in front and fills its parameters from the request; without one, runs
// the text unchanged. It checks no arguments itself, so callers have to do that first.
TQvnpAnswer RankingFileService::query(const QString& sql, const TQvnpRequest* scope)
{
    TSqlQuery rows;
    rows.SetConnection(&m_db);
    rows.SetSQL(scope ? kScope + sql : sql);
    if (scope) {
        const char* names[] = {"Tenant", "Org", "Branch", "IndUser"};
        // The names stand in the order of arguments 1 to 4, after the secret at 0. An empty value
        // switches its condition off in the CTE, except for the tenant, which must match.
        for (int i = 0; i < 4; ++i)
            rows.Params().ParamByName(QLatin1String(names[i]))->SetAsString(scope->Args.value(i + 1).toString());
        // Only the query of GetListOfOrgUsers has these two parameters, so they are looked for and
        // may be absent, while the four above are part of every scoped query.
        if (TParam* org = rows.Params().FindParam(QStringLiteral("Ticketorg")))
            org->SetAsString(m_ticket.organizationId);
        if (TParam* name = rows.Params().FindParam(QStringLiteral("Orgname")))
            name->SetAsString(m_ticket.organizationName);
    }
    rows.Open();
    TQvnpAnswer answer;
    // The query object ends with this function, so the rows have to be copied out before it
    // returns.
    answer.DataSet = copyOf(rows);
    return answer;
}
