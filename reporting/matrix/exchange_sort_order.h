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

#include <vector>

// Positions after the exchange sort: result[k] is the index in values of
// the value that ends at position k.  NaN must not occur in values.
std::vector<int> ExchangeSortOrder(const std::vector<double>& values, bool ascending);
