// Percentile ranges turned into values of the ranked column.
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "reporting/sql/percentile_values.h"

namespace {

// The ranking: rows with the values of two columns, already sorted.
void fillRanking(TClientDataSet& ranking, const std::vector<std::pair<double, double>>& rows)
{
    ranking.FieldDefs().Add(QStringLiteral("NetReturn"), ftFloat);
    ranking.FieldDefs().Add(QStringLiteral("Other"), ftFloat);
    ranking.CreateDataSet();
    for (const auto& [net, other] : rows) {
        ranking.Append();
        ranking.FieldByName("NetReturn")->SetAsFloat(net);
        ranking.FieldByName("Other")->SetAsFloat(other);
        ranking.Post();
    }
}

// One range as percentiles, 0 meaning no bound on that side. The column matters only when convert
// gets an empty valueColumn.
struct Group
{
    int left;
    int right;
    const char* column;
};

// Builds both datasets, converts the groups in place and reads them back in their original order,
// so each result pair lines up with the group it came from.
std::vector<std::pair<int, int>> convert(const std::vector<std::pair<double, double>>& ranked,
                                         const std::vector<Group>& groups, const QString& valueColumn)
{
    TClientDataSet ranking;
    fillRanking(ranking, ranked);
    TClientDataSet table;
    table.FieldDefs().Add(QStringLiteral("LeftValue"), ftInteger);
    table.FieldDefs().Add(QStringLiteral("RightValue"), ftInteger);
    table.FieldDefs().Add(QStringLiteral("ColumnDesc"), ftString, 40);
    table.CreateDataSet();
    for (const Group& g : groups) {
        table.Append();
        table.FieldByName("LeftValue")->SetAsInteger(g.left);
        table.FieldByName("RightValue")->SetAsInteger(g.right);
        table.FieldByName("ColumnDesc")->SetAsString(QLatin1String(g.column));
        table.Post();
    }
    ConvertPercentilesToValues(&ranking, valueColumn, &table);
    std::vector<std::pair<int, int>> out;
    for (table.First(); !table.Eof(); table.Next())
        out.emplace_back(table.FieldByName("LeftValue")->AsInteger(), table.FieldByName("RightValue")->AsInteger());
    return out;
}

// Row i holds 10i and -i, so a result reveals both the row and the column it was taken from: 30 is
// row 3 of NetReturn, -3 is row 3 of Other.
std::vector<std::pair<double, double>> ranks(int n)
{
    std::vector<std::pair<double, double>> rows;
    for (int i = 1; i <= n; ++i)
        rows.emplace_back(10.0 * i, -1.0 * i);
    return rows;
}

} // namespace

// round(RecNo / N x 100 + 0.5), halves to even, in exact arithmetic: 7 of
// 25 is 28 (in binary floating point it would come out 29).
TEST(PercentileValues, PositionPercentages)
{
    // Halves decide most of these: 1 of 4 is 25.5 and goes to 26, 2 of 4 is 50.5 and goes to 50.
    // For 1 of 200 the sum is exactly 1, and the last row gives 100.5, hence 100.
    const struct
    {
        int recNo, n, percent;
    } cases[] = {{1, 4, 26}, {2, 4, 50}, {3, 4, 76}, {4, 4, 100}, {7, 25, 28}, {1, 3, 34}, {1, 1, 100}, {1, 200, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PercentilePosition(c.recNo, c.n), c.percent) << c.recNo << " of " << c.n;
}

TEST(PercentileValues, WalkThroughTheRanking)
{
    // In the first case percentile 25 lies below row 1's 26, and the first row's 10 is still the
    // answer. Percentile 50 stops at row 2, giving 20, and the next group's 50 finds the same row
    // again; 100 reaches the last row, 40. The non-zero percentiles never fall from one group to
    // the next, which suits a walk that passes through the ranking once.
    const struct
    {
        const char* name;
        int rows;
        std::vector<Group> groups;
        QString column;
        std::vector<std::pair<int, int>> values;
    } cases[] = {
        // Row percentages of 4 rows: 26, 50, 76, 100.
        {"two ranges", 4, {{25, 50, ""}, {50, 100, ""}}, "NetReturn", {{10, 20}, {20, 40}}},
        {"no bound stays 0", 4, {{0, 50, ""}, {76, 0, ""}}, "NetReturn", {{0, 20}, {30, 0}}},
        {"top farm included", 4, {{0, 100, ""}}, "NetReturn", {{0, 40}}},
        {"7 of 25 is within 28", 25, {{28, 0, ""}}, "NetReturn", {{70, 0}}},
        {"each group's own column", 4, {{25, 50, "NetReturn"}, {50, 76, "Other"}}, "", {{10, 20}, {-2, -3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(convert(ranks(c.rows), c.groups, c.column), c.values);
    }
}
