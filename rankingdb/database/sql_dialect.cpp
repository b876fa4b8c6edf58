/*
 * Produces the pieces of report SQL that differ between the local database and the server. An
 * instance is made through Local, Server or ForProgram, which check the ids and the column name
 * before storing them; the text methods then branch on m_server. The results are fragments, so
 * callers must supply the joining keywords and the rest of the statement.
 */
#include "rankingdb/database/sql_dialect.h"

#include "core/ldplus_control_ticket_info.h"
#include "platform/sql/sql_text.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_db_sql.h"
#include "rankingdb/database/ranking_db_texts.h"

namespace {

void requirePlainName(const QString& name)
{
    if (!IsPlainSqlName(name))
        throw Exception(Format(LdTranslate(kBadQueryNameText), {QStringLiteral("column"), name}));
}

} // namespace

SqlDialect SqlDialect::Local(const QString& analystColumn)
{
    requirePlainName(analystColumn);
    return SqlDialect(false, analystColumn);
}

SqlDialect SqlDialect::Server(const QString& tenantId, const QString& organizationId, const QString& analystColumn)
{
    // Both ids end up inside SQL text in TenantClause, so anything that is not a GUID is refused
    // here with an exception.
    if (!IsGuidText(tenantId))
        throw Exception(Format(LdTranslate(kBadTenantIdText), {tenantId}));
    if (!IsGuidText(organizationId))
        throw Exception(Format(LdTranslate(kBadOrganizationIdText), {organizationId}));
    requirePlainName(analystColumn);
    SqlDialect dialect(true, analystColumn);
    dialect.m_tenantId = tenantId;
    dialect.m_organizationId = organizationId;
    return dialect;
}

SqlDialect SqlDialect::ForProgram(const RankingDbProgramState& state)
{
    // While the web edition pumps data into a local file, UsesRemoteData is false and the local
    // dialect is chosen.
    if (!state.UsesRemoteData())
        return Local();
    const TLdplusControlTicketInfo& ticket = state.LdplusControlTicket();
    return Server(ticket.TenantId(), ticket.OrganizationId());
}

QString SqlDialect::BoolCompareText(bool value) const
{
    // True is tested as nonzero rather than as 1, so a stored -1 also counts. A NULL matches
    // neither form.
    return value ? QStringLiteral("<> 0") : QStringLiteral("= 0");
}

QString SqlDialect::ScaledByThousand(const QString& expression) const
{
    // The inner parentheses keep a compound expression whole: a + b is scaled as (a + b) * 1000,
    // not as a + b * 1000. On the server 1.2346 becomes 1235, because 1234.6 is rounded.
    if (m_server)
        return QStringLiteral("round((") + expression + QStringLiteral(") * 1000, 0)");
    return QStringLiteral("int((") + expression + QStringLiteral(") * 1000)");
}

QString SqlDialect::GrownAfterCoverCropText() const
{
    // The server form tests the group GUID for NULL, the local one compares it with an empty text.
    // A NULL fails that comparison as well, so ungrouped rows drop out either way.
    if (m_server)
        return QStringLiteral(" GrownAfterCoverCrop = 1 and CombinedWithCoverCrop = 1 and "
                              "(NOT (CombinedGroupGuid IS NULL))");
    return QStringLiteral(" GrownAfterCoverCrop = 1 and CombinedWithCoverCrop = 1 and CombinedGroupGuid <> ''");
}

QString SqlDialect::WholeFarmSelectStart() const
{
    // Both forms end in a comma, so the caller must append at least one more column.
    if (m_server)
        return QStringLiteral("Select HdbMainData.TenantId, HdbMainData.OrganizationId, HdbMainData.BranchId, "
                              "HdbMainData.Year, ");
    return QStringLiteral("Select HdbMainData.OrganizationId, HdbMainData.Year, ");
}

QString SqlDialect::TenantClause() const
{
    // The local dialect has no tenant condition; callers must add "where" or "and" only when the
    // result is not empty.
    if (!m_server)
        return QString();
    return QStringLiteral(" HdbMainData.TenantId = ") + SqlQuote(m_tenantId) +
        QStringLiteral(" and HdbMainData.OrganizationId = ") + SqlQuote(m_organizationId);
}
