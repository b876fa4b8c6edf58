/*
 * Creates views and remembers the names that succeeded, so the destructor drops just those, newest
 * first, before any view they were built on.
 */
#include "reports/benchmark/bench_run_views.h"

#include "rankingdb/client/dm_velmor_db_client.h"

BenchRunViews::~BenchRunViews()
{
    for (auto v = m_made.crbegin(); v != m_made.crend(); ++v)
        m_client.Views().DropView(*v);
}

bool BenchRunViews::Make(const QString& name, const QString& sql)
{
    QString error;
    if (!m_client.Views().CreateView(name, sql, &error)) {
        m_error = error;
        return false;
    }
    m_made << name;
    return true;
}

// With S, acres and B it gives "select S.acres, S.overallnet, B.* from S, B where S.HdbMainDataId
// = B.HdbMainDataId"; rows without a partner drop out.
QString BenchSummedJoinSql(const QString& summed, const QString& sizeColumn, const QString& base, bool bracketKeys)
{
    const QString key = bracketKeys ? QStringLiteral(".[HdbMainDataId]") : QStringLiteral(".HdbMainDataId");
    return QStringLiteral("select ") + summed + QLatin1Char('.') + sizeColumn + QStringLiteral(", ") + summed +
        QStringLiteral(".overallnet, ") + base + QStringLiteral(".* from ") + summed + QStringLiteral(", ") + base +
        QStringLiteral(" where ") + summed + key + QStringLiteral(" = ") + base + key;
}
