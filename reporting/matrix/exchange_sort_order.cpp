#include "reporting/matrix/exchange_sort_order.h"

#include <algorithm>
#include <utility>

namespace {

// Counts per slot with prefix sums and the search for the k-th counted slot.
class FenwickTree
{
public:
    explicit FenwickTree(int size) : m_tree(size_t(size) + 1, 0) { }

    void reset(int size) { m_tree.assign(size_t(size) + 1, 0); }
    int size() const { return int(m_tree.size()) - 1; }

    void add(int slot, int amount)
    {
        for (int i = slot + 1; i <= size(); i += i & -i)
            m_tree[size_t(i)] += amount;
    }
    // The sum of the slots before slot.
    int prefix(int slot) const
    {
        int sum = 0;
        for (int i = slot; i > 0; i -= i & -i)
            sum += m_tree[size_t(i)];
        return sum;
    }
    // The slot at which the prefix sum first exceeds k (k from 0).
    int findKth(int k) const
    {
        int pos = 0;
        int step = 1;
        while (step * 2 <= size())
            step *= 2;
        for (; step > 0; step /= 2) {
            const int next = pos + step;
            if (next <= size() && m_tree[size_t(next)] <= k) {
                pos = next;
                k -= m_tree[size_t(next)];
            }
        }
        return pos;
    }

private:
    std::vector<int> m_tree;
};

} // namespace

std::vector<int> ExchangeSortOrder(const std::vector<double>& values, bool ascending)
{
    const size_t count = values.size();
    const int n = int(count);
    // Sorted by value; the pairs sit together in memory, which sorts far
    // faster than indices into values.
    std::vector<std::pair<double, int>> byValue(count);
    for (int i = 0; i < n; ++i)
        byValue[size_t(i)] = {values[size_t(i)], i};
    if (ascending)
        std::sort(byValue.begin(), byValue.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::sort(byValue.begin(), byValue.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> sorted(count);
    for (int k = 0; k < n; ++k)
        sorted[size_t(k)] = byValue[size_t(k)].second;

    // Ranks of the distinct values in sort order; group sizes and starts.
    std::vector<int> rank(count);
    std::vector<int> groupStart;
    for (int k = 0; k < n; ++k) {
        if (k == 0 || byValue[size_t(k - 1)].first != byValue[size_t(k)].first)
            groupStart.push_back(k);
        rank[size_t(sorted[size_t(k)])] = int(groupStart.size()) - 1;
    }
    const int groups = int(groupStart.size());
    if (groups == n) // no equal values: nothing but the sorted order
        return sorted;
    groupStart.push_back(n);

    // Each value joins the back of its group, whose front index has moved on
    // by the turns since the group's last arrival.  joinPos is the value's
    // insert position in the group's list as it stood then.
    FenwickTree arrived(groups);
    std::vector<int> groupSize(size_t(groups), 0);
    std::vector<int> front(size_t(groups), 0);
    std::vector<int> turnsSeen(size_t(groups), 0);
    std::vector<int> joinPos(count);
    std::vector<int> members(count); // the group's values in arrival order
    for (int i = 0; i < n; ++i) {
        const int g = rank[size_t(i)];
        const int size = groupSize[size_t(g)];
        const int turns = arrived.prefix(g);
        int f = 0;
        if (size > 0)
            f = int((front[size_t(g)] + (turns - turnsSeen[size_t(g)]) % size) % size);
        joinPos[size_t(i)] = f;
        front[size_t(g)] = (f + 1) % (size + 1);
        turnsSeen[size_t(g)] = turns;
        members[size_t(groupStart[size_t(g)] + size)] = i;
        groupSize[size_t(g)] = size + 1;
        arrived.add(g, 1);
    }

    // Rebuild each group: the last to join took its join position among the
    // places still free, counting back; then the list turns to its front.
    std::vector<int> result(count);
    FenwickTree freeSlots(0);
    std::vector<int> linear;
    for (int g = 0; g < groups; ++g) {
        const int start = groupStart[size_t(g)];
        const int size = groupSize[size_t(g)];
        const int turns = arrived.prefix(g);
        const int f = int((front[size_t(g)] + (turns - turnsSeen[size_t(g)]) % size) % size);
        if (size == 1) {
            result[size_t(start)] = members[size_t(start)];
            continue;
        }
        freeSlots.reset(size);
        for (int s = 0; s < size; ++s)
            freeSlots.add(s, 1);
        linear.assign(size_t(size), 0);
        for (int m = size - 1; m >= 0; --m) {
            const int value = members[size_t(start + m)];
            const int slot = freeSlots.findKth(joinPos[size_t(value)]);
            linear[size_t(slot)] = value;
            freeSlots.add(slot, -1);
        }
        for (int s = 0; s < size; ++s)
            result[size_t(start + s)] = linear[size_t((f + s) % size)];
    }
    return result;
}
