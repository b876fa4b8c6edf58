#include "reporting/matrix/exchange_sort_order.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>

namespace {

// Counts per slot with prefix sums and the search for the k-th counted
// slot, kept in a vector the caller owns.
class FenwickTree
{
public:
    // size slots, each counting 0, or (allOnes) each counting 1.
    FenwickTree(std::vector<int>& tree, int size, bool allOnes) : m_tree(tree), m_size(size)
    {
        m_tree.assign(size_t(size) + 1, 0);
        if (allOnes) {
            for (int i = 1; i <= size; ++i)
                m_tree[size_t(i)] = i & -i;
        }
        m_topStep = size > 0 ? int(std::bit_floor(unsigned(size))) : 0;
    }

    void add(int slot, int amount)
    {
        for (int i = slot + 1; i <= m_size; i += i & -i)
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
        for (int step = m_topStep; step > 0; step /= 2) {
            const int next = pos + step;
            if (next <= m_size && m_tree[size_t(next)] <= k) {
                pos = next;
                k -= m_tree[size_t(next)];
            }
        }
        return pos;
    }

private:
    std::vector<int>& m_tree;
    int m_size;
    int m_topStep = 0;
};

// A key whose unsigned order is the values' order in the sort's direction;
// equal values (0 and -0 too) get equal keys.
std::uint64_t orderKey(double value, bool ascending)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value);
    const std::uint64_t key = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t(1) << 63);
    return ascending ? key : ~key;
}

} // namespace

std::vector<int> ExchangeSortOrder(const std::vector<double>& values, bool ascending)
{
    ExchangeSortOrderer orderer;
    return orderer.Order(values, ascending);
}

// Least-significant-digit radix sort by key, 11 bits at a time (six passes
// where bytes took eight; the counts still fit the first-level cache);
// digits that all keys share are passed over.
void ExchangeSortOrderer::sortByKey()
{
    constexpr int kBits = 11;
    constexpr int kDigits = (64 + kBits - 1) / kBits;
    constexpr std::uint64_t kMask = (std::uint64_t(1) << kBits) - 1;
    const size_t n = m_keyed.size();
    std::array<std::array<std::uint32_t, size_t(1) << kBits>, kDigits> counts{};
    for (const KeyedIndex& item : m_keyed) {
        for (int b = 0; b < kDigits; ++b)
            ++counts[size_t(b)][(item.key >> (kBits * b)) & kMask];
    }
    m_keyedOther.resize(n);
    for (int b = 0; b < kDigits; ++b) {
        auto& count = counts[size_t(b)];
        if (n == 0 || count[(m_keyed[0].key >> (kBits * b)) & kMask] == n)
            continue;
        std::uint32_t start = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t here = c;
            c = start;
            start += here;
        }
        for (const KeyedIndex& item : m_keyed)
            m_keyedOther[count[(item.key >> (kBits * b)) & kMask]++] = item;
        m_keyed.swap(m_keyedOther);
    }
}

void ExchangeSortOrderer::sortValues(const std::vector<double>& values, bool ascending)
{
    const size_t count = values.size();
    m_keyed.resize(count);
    for (size_t i = 0; i < count; ++i)
        m_keyed[i] = {orderKey(values[i], ascending), int(i)};
    sortByKey();
    m_sorted.resize(count);
    for (size_t k = 0; k < count; ++k)
        m_sorted[k] = m_keyed[k].index;
}

const std::vector<int>& ExchangeSortOrderer::ValueOrder(const std::vector<double>& values, bool ascending)
{
    for (const double v : values) {
        if (v == 0.0 && std::signbit(v))
            return Order(values, ascending);
    }
    sortValues(values, ascending);
    return m_sorted;
}

const std::vector<int>& ExchangeSortOrderer::Order(const std::vector<double>& values, bool ascending)
{
    const size_t count = values.size();
    const int n = int(count);
    sortValues(values, ascending);

    // Ranks of the distinct values in sort order; group starts.
    m_rank.resize(count);
    m_groupStart.clear();
    for (int k = 0; k < n; ++k) {
        if (k == 0 || m_keyed[size_t(k - 1)].key != m_keyed[size_t(k)].key)
            m_groupStart.push_back(k);
        m_rank[size_t(m_keyed[size_t(k)].index)] = int(m_groupStart.size()) - 1;
    }
    const int groups = int(m_groupStart.size());
    if (groups == n) // no equal values: nothing but the sorted order
        return m_sorted;
    m_groupStart.push_back(n);

    // Each value joins the back of its group, whose front index has moved on
    // by the turns since the group's last arrival.  m_joinPos is the value's
    // insert position in the group's list as it stood then.  A group of one
    // value has no order to keep: only its arrival is counted.
    FenwickTree arrived(m_arrived, groups, false);
    m_groupSize.assign(size_t(groups), 0);
    m_front.assign(size_t(groups), 0);
    m_turnsSeen.assign(size_t(groups), 0);
    m_joinPos.resize(count);
    m_members.resize(count); // each group's values in arrival order
    for (int i = 0; i < n; ++i) {
        const int g = m_rank[size_t(i)];
        const int start = m_groupStart[size_t(g)];
        if (m_groupStart[size_t(g) + 1] - start > 1) {
            const int size = m_groupSize[size_t(g)];
            const int turns = arrived.prefix(g);
            int f = 0;
            if (size > 0)
                f = (m_front[size_t(g)] + (turns - m_turnsSeen[size_t(g)]) % size) % size;
            m_joinPos[size_t(i)] = f;
            m_front[size_t(g)] = (f + 1) % (size + 1);
            m_turnsSeen[size_t(g)] = turns;
            m_members[size_t(start + size)] = i;
            m_groupSize[size_t(g)] = size + 1;
        } else {
            m_members[size_t(start)] = i;
            m_groupSize[size_t(g)] = 1;
        }
        arrived.add(g, 1);
    }

    // Rebuild each group: the last to join took its join position among the
    // places still free, counting back; then the list turns to its front.
    m_result.resize(count);
    for (int g = 0; g < groups; ++g) {
        const int start = m_groupStart[size_t(g)];
        const int size = m_groupSize[size_t(g)];
        if (size == 1) {
            m_result[size_t(start)] = m_members[size_t(start)];
            continue;
        }
        const int turns = arrived.prefix(g);
        const int f = (m_front[size_t(g)] + (turns - m_turnsSeen[size_t(g)]) % size) % size;
        FenwickTree freeSlots(m_freeSlots, size, true);
        m_linear.resize(size_t(size));
        for (int m = size - 1; m >= 0; --m) {
            const int value = m_members[size_t(start + m)];
            const int slot = freeSlots.findKth(m_joinPos[size_t(value)]);
            m_linear[size_t(slot)] = value;
            freeSlots.add(slot, -1);
        }
        for (int s = 0; s < size; ++s)
            m_result[size_t(start + s)] = m_linear[size_t((f + s) % size)];
    }
    return m_result;
}
