// Expense and feed totals over a per-farm enterprise view, for one report
// column or for the total column.
#include <QRegularExpression>

#include "platform/dataset/data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/ranking_db_texts.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_clauses.h"

namespace {

// Brackets each comparison so that it can be joined with others. Column FarmNet, operator ">" and
// value 100 give "(FarmNet > 100)".
QString bounded(const QString& column, const char* op, int value)
{
    return QLatin1Char('(') + column + QLatin1Char(' ') + QLatin1String(op) + QLatin1Char(' ') +
        QString::number(value) + QLatin1Char(')');
}

// The report column's range: above LeftValue up to RightValue, or for a
// column sorted from high to low below LeftValue down to RightValue.
QString rangeCondition(const QString& column, bool SortReverse, int LeftValue, int RightValue, bool UseLeft,
                       bool UseRight)
{
    // The left bound is excluded and the right one included, so a value on the border of two
    // neighbouring columns falls into one of them. Bounds 0 and 100 give > 0 and <= 100; reversed
    // bounds 100 and 0 give < 100 and >= 0. In the reversed case lower therefore holds the larger
    // number.
    const QString lower = bounded(column, SortReverse ? "<" : ">", LeftValue);
    const QString upper = bounded(column, SortReverse ? ">=" : "<=", RightValue);
    if (UseLeft && UseRight)
        return lower + QStringLiteral(" and ") + upper;
    if (UseLeft)
        return lower;
    if (UseRight)
        return upper;
    // With neither bound in use there is no condition, and the callers then write no where for it.
    return QString();
}

// The net-return groups of every row, joined by OR.
QString netGroupsCondition(TDataSet* NetGroupsCds)
{
    // A missing or closed dataset means no restriction by net return.
    if (!NetGroupsCds || !NetGroupsCds->Active())
        return QString();
    QStringList groups;
    // Walks the whole dataset and leaves its cursor at the end. A row with neither bound in use
    // adds nothing, so it does not widen the filter to all rows. Rows "up to 0" and "0 to 50" give
    // overallnet <= 0 OR (overallnet > 0 AND overallnet <= 50).
    for (NetGroupsCds->First(); !NetGroupsCds->Eof(); NetGroupsCds->Next()) {
        const bool useLeft = NetGroupsCds->FieldByName(QStringLiteral("UseLeft"))->AsBoolean();
        const bool useRight = NetGroupsCds->FieldByName(QStringLiteral("UseRight"))->AsBoolean();
        const QString left = QString::number(NetGroupsCds->FieldByName(QStringLiteral("LeftValue"))->AsInteger());
        const QString right = QString::number(NetGroupsCds->FieldByName(QStringLiteral("RightValue"))->AsInteger());
        if (useLeft && useRight)
            groups << QStringLiteral("((overallnet >  ") + left + QStringLiteral(") AND  (overallnet <= ") + right +
                    QStringLiteral("))");
        else if (useLeft)
            groups << QStringLiteral("(overallnet > ") + left + QLatin1Char(')');
        else if (useRight)
            groups << QStringLiteral("(overallnet <= ") + right + QLatin1Char(')');
    }
    return groups.join(QStringLiteral(" OR "));
}

void addNetGroups(TDataSet* NetGroupsCds, const QString& connector, QString& sql)
{
    const QString groups = netGroupsCondition(NetGroupsCds);
    if (groups.isEmpty())
        return;
    // The outer brackets are needed because AND binds tighter than OR; without them, only the
    // first group would be combined with the column condition. An empty connector means that no
    // where has been written yet.
    sql +=
        (connector.isEmpty() ? QStringLiteral(" where") : connector) + QStringLiteral(" (") + groups + QLatin1Char(')');
}

const QString& checkedCodeList(const QString& list)
{
    // Accepts a bracketed list of whole numbers with optional minus signs and blanks. "(101, -2)"
    // passes, while "()", "101, 102" and "(101,)" do not.
    static const QRegularExpression codes(QStringLiteral("^\\(\\s*-?\\d+(\\s*,\\s*-?\\d+)*\\s*\\)$"));
    // An empty list is allowed and means that there is none; other text that does not match raises
    // an exception before it can reach a statement.
    if (!list.isEmpty() && !codes.match(list).hasMatch())
        throw Exception(Format(LdTranslate(kBadQueryNameText), {QStringLiteral("code list"), list}));
    return list;
}

} // namespace

QString BuildExpenseTotalsSql(const QString& View, const QString& FilterColumn, bool UseFilter,
                              const QString& NotInList, TDataSet* NetGroupsCds, bool SortReverse, bool RangeType,
                              int LeftValue, int RightValue, bool UseLeft, bool UseRight)
{
    CheckedQueryName(View, "view");
    // Checked even when UseFilter is false, because a non-empty NotInList also puts the column
    // into the text.
    CheckedQueryName(FilterColumn, "column");
    checkedCodeList(NotInList);
    QString sql = QStringLiteral("select ExpenseHistoricCode, sum(ExpenseValue) as totexpvalue from ") + View;
    QString connector;
    if (UseFilter) {
        // A range takes precedence. Otherwise LeftValue 1000 together with a list selects what the
        // list leaves over: with "(1,2)" the codes other than 0, 1 and 2. Without a list, 1000 is
        // compared like any other code.
        QString condition;
        if (RangeType)
            condition = rangeCondition(FilterColumn, SortReverse, LeftValue, RightValue, UseLeft, UseRight);
        else if (LeftValue == 1000 && !NotInList.isEmpty())
            condition = QLatin1Char('(') + FilterColumn + QStringLiteral(" <> 0) AND (") + FilterColumn +
                QStringLiteral(" NOT IN ") + NotInList + QLatin1Char(')');
        else
            condition = FilterColumn + QStringLiteral(" = ") + QString::number(LeftValue);
        // A range without bounds gives an empty condition. The connector then stays empty too, and
        // addNetGroups begins the where clause itself.
        if (!condition.isEmpty()) {
            sql += QStringLiteral(" where ") + condition;
            connector = QStringLiteral(" and");
        }
    } else if (!NotInList.isEmpty()) {
        // Without the filter, the list's contents are not used; its presence alone excludes rows
        // whose column is 0.
        sql += QStringLiteral(" where (") + FilterColumn + QStringLiteral(" <> 0)");
        connector = QStringLiteral(" and");
    }
    addNetGroups(NetGroupsCds, connector, sql);
    return sql + QStringLiteral(" group by ExpenseHistoricCode order by ExpenseHistoricCode");
}

// The right value and flag precede the left ones here, the reverse of BuildExpenseTotalsSql. The
// types match, so arguments in the wrong order compile unnoticed.
QString BuildFeedOrExpenseTotalsSql(bool Feeds, const QString& View, const QString& FilterColumn,
                                    TDataSet* NetGroupsCds, bool SortReverse, bool RangeType, int RightValue,
                                    int LeftValue, bool UseRight, bool UseLeft, bool UseFilter)
{
    CheckedQueryName(View, "view");
    CheckedQueryName(FilterColumn, "column");
    QString sql = Feeds ? QStringLiteral("select FeedCode, IsOrganic, sum(FeedQuantity) as feed_qnt, sum(FeedValue) as "
                                         "feed_val from ")
                        : QStringLiteral("select ExpenseHistoricCode, sum(ExpenseValue) as totexpvalue from ");
    sql += View;
    QString connector;
    const QString condition = !UseFilter ? QString()
        : RangeType ? rangeCondition(FilterColumn, SortReverse, LeftValue, RightValue, UseLeft, UseRight)
                    : FilterColumn + QStringLiteral(" = ") + QString::number(LeftValue);
    if (!condition.isEmpty()) {
        sql += QStringLiteral(" where ") + condition;
        connector = QStringLiteral(" and");
    }
    addNetGroups(NetGroupsCds, connector, sql);
    // Feeds are also grouped by IsOrganic, so one feed code can return several rows.
    if (Feeds)
        return sql + QStringLiteral(" group by FeedCode, IsORganic order by FeedCode, IsORganic DESC");
    return sql + QStringLiteral(" group by ExpenseHistoricCode order by ExpenseHistoricCode");
}
