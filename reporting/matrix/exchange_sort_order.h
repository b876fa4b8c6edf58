// The order in which the matrix's exchange sort leaves a column, worked out
// in O(n log n) instead of by the sort itself.
//
// The exchange sort compares each position i with every later position j
// and swaps the two when they are out of order (value(i) > value(j)
// ascending, value(i) < value(j) descending); equal values are never
// swapped.  The values end sorted; which of several equal values ends
// first depends on the whole swap history, and reports rely on it: it
// decides the decile of a highlighted farm whose value ties with others at
// a decile boundary, and the order of tied rows in a rank matrix.  The sort
// itself takes n²/2 comparisons, far too many for tens of thousands of
// farms, so the order it leaves is computed here instead:
//
//     const std::vector<int> order = ExchangeSortOrder(values, true);
//     // values[order[0]] is the value the sort leaves first, and so on.
//
// Why this gives the same order: exchanging loops commute, so the sort can
// be run position by position: each incoming value passes the values
// already placed (which stay sorted), taking the place of the first one
// that is out of order with it; the displaced value moves on to the next
// greater one, and so on.  Within a group of equal values this only ever
// moves the group's front value to its back.  So every value joins the back
// of its group, and every group of later-ranked values turns once for each
// earlier-ranked value that arrives after it.  The turns are counted with a
// Fenwick tree over the ranks, and each group's final order is rebuilt from
// the positions its values joined at.
#pragma once

#include <cstdint>
#include <vector>

// Positions after the exchange sort: result[k] is the index in values of
// the value that ends at position k.  NaN must not occur in values.
std::vector<int> ExchangeSortOrder(const std::vector<double>& values, bool ascending);

// The same with working memory kept from call to call, for callers that
// sort many columns (a column of 50,000 farms needs a few megabytes, which
// would otherwise be fetched from the system and cleared every time).
class ExchangeSortOrderer
{
public:
    // Valid until the next call.
    const std::vector<int>& Order(const std::vector<double>& values, bool ascending);
    // The values' order without the exchange sort's order of equal values
    // (those stay in the order of their indices), for callers that read
    // only the values in order: equal values are the same number, so their
    // order cannot show, and working it out is most of the time of Order.
    // 0 and -0 are equal but not the same number: with a -0 among the
    // values this is Order.  Valid until the next call.
    const std::vector<int>& ValueOrder(const std::vector<double>& values, bool ascending);

private:
    struct KeyedIndex
    {
        std::uint64_t key;
        int index;
    };
    void sortByKey();
    // m_keyed and m_sorted for the values in order, equal values by index.
    void sortValues(const std::vector<double>& values, bool ascending);

    std::vector<KeyedIndex> m_keyed;
    std::vector<KeyedIndex> m_keyedOther;
    std::vector<int> m_sorted;
    std::vector<int> m_rank;
    std::vector<int> m_groupStart;
    std::vector<int> m_groupSize;
    std::vector<int> m_front;
    std::vector<int> m_turnsSeen;
    std::vector<int> m_joinPos;
    std::vector<int> m_members;
    std::vector<int> m_linear;
    std::vector<int> m_arrived;
    std::vector<int> m_freeSlots;
    std::vector<int> m_result;
};
