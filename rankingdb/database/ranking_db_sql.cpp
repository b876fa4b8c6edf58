/*
 * Assembles SQL texts by joining strings and runs none of them. Only GuidRepairSql quotes its text
 * values; column names, view names and view queries go in exactly as given, so callers must pass
 * names they have already checked.
 */
#include "rankingdb/database/ranking_db_sql.h"

#include <QRegularExpression>

#include "platform/sql/sql_text.h"

QString SetCurrentVersionSql(int version)
{
    return QStringLiteral("update Version set CurrentVersion = ") + QString::number(version);
}

QString SetCurrentVersionFromSql(int version, int expected)
{
    return SetCurrentVersionSql(version) + QStringLiteral(" where CurrentVersion = ") + QString::number(expected);
}

QString GuidRepairSql(const QString& column, const QString& guid, const QString& marbelId, const QString& year)
{
    bool isNumber = false;
    // The text " 2015 " is written as 2015, while "2015a" or an empty year fails the parse and is
    // quoted unchanged.
    const qint64 yearNumber = year.trimmed().toLongLong(&isNumber);
    return QStringLiteral("Update Fm_Genin set ") + column + QStringLiteral(" = ") + SqlQuote(guid) +
        QStringLiteral(" Where marbelid = ") + SqlQuote(marbelId) + QStringLiteral(" and [year] = ") +
        (isNumber ? QString::number(yearNumber) : SqlQuote(year));
}

QString FarmSearchSql(int iState, int iCounty, int iFbmFarmId)
{
    // Only the three integers are filled in here; :TenantId stays in the text and must be bound
    // before the statement runs.
    return QStringLiteral("select * from HdbMainData where TenantId = :TenantId and State = %1 and County = %2 "
                          "and FbmFarmId = %3")
        .arg(iState)
        .arg(iCounty)
        .arg(iFbmFarmId);
}

QString CreateViewSql(const QString& viewName, const QString& sql)
{
    return QStringLiteral("Create temp view ") + viewName + QStringLiteral(" as ") + sql;
}

QString DropViewSql(const QString& viewName)
{
    return QStringLiteral("Drop view ") + viewName;
}

bool IsPlainSqlName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}
