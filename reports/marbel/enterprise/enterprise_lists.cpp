/*
 * Sums expense and feed amounts into one item per code, then folds the small items into a
 * catch-all so that fewer lines print. An amount has its code mapped first, then its item is found
 * or inserted in code order, and column 1..26 is added at index 0..25. Expense items must be named
 * before they are lumped: lumping tests the name for "Unknown" and clears the name of a merged
 * item, and naming afterwards would give it a name again. Merging moves amounts and zeroes the
 * source, so a list's column sums do not change.
 */
#include "reports/marbel/enterprise/enterprise_lists.h"

#include "core/general_utilities.h"
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/enterprise_texts.h"

#include <algorithm>

namespace {

constexpr double kLumpCap = 10000.0;
constexpr double kCropLumpPerAcre = 0.5;
const QString kUnknownName = QStringLiteral("Unknown");

bool Contains(const auto& codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void MergeInto(TExpenseItem& target, TExpenseItem& item)
{
    // Zeroing the source as it is added keeps later sums over the list from counting the amount
    // twice.
    for (int c = 0; c < 26; ++c) {
        target.values[c] += item.values[c];
        item.values[c] = 0;
    }
    // The empty name keeps ExpenseItemPrinted from printing the item, and the flag keeps a second
    // lumping pass from visiting it.
    item.desc.clear();
    item.merged = true;
}

template <typename Item, typename Value>
bool AtMostInEveryColumn(const Item& item, const r_reportarray& divisor, double limit, Value value)
{
    // One column above the limit keeps the item. A value equal to the limit still counts as small,
    // unlike the crop test, which needs less than its limit.
    for (int c = 0; c < 26; ++c) {
        if (SafeDivide(value(item, c), divisor[c]) > limit)
            return false;
    }
    return true;
}

} // namespace

TExpenseItem* TExpenseList::Find(int histcode)
{
    auto it = std::find_if(FItems.begin(), FItems.end(), [&](const TExpenseItem& i) { return i.histcode == histcode; });
    return it == FItems.end() ? nullptr : &*it;
}

TExpenseItem& TExpenseList::FindOrInsert(int histcode)
{
    if (TExpenseItem* found = Find(histcode))
        return *found;
    // Searching for the first higher code keeps the list sorted; with no higher code the item goes
    // to the end. The insert may move the vector's storage, so references to items taken earlier
    // must not be used after it.
    auto pos = std::find_if(FItems.begin(), FItems.end(), [&](const TExpenseItem& i) { return i.histcode > histcode; });
    TExpenseItem item;
    item.histcode = histcode;
    return *FItems.insert(pos, item);
}

TExpenseItem& TExpenseList::EnsureAtEnd(int histcode)
{
    if (TExpenseItem* found = Find(histcode))
        return *found;
    TExpenseItem item;
    item.histcode = histcode;
    FItems.push_back(item);
    return FItems.back();
}

TExpenseTarget MapExpenseCode(int histcode, TExpensePass pass, bool groupRepairs)
{
    TExpenseTarget t{pass, histcode, false};
    // Runs before the repair test, so a code past the last described one is judged as
    // miscellaneous from here on.
    if (t.histcode > kExpLastDescribed)
        t.histcode = kExpMiscellaneous;
    // Integer division drops the last digit, so 5795 is looked up as 5790 and a whole block of ten
    // codes is covered by one entry.
    if (groupRepairs && Contains(kExpRepairTens, t.histcode / 10 * 10)) {
        t.movesToDirect = pass == TExpensePass::Overhead;
        t.list = TExpensePass::Direct;
        t.histcode = kExpRepairsGroup;
        return t;
    }
    if (t.histcode == kExpPropertyTaxesAlt)
        t.histcode = kExpPropertyTaxes;
    else if (t.histcode == kExpInterestAlt)
        t.histcode = kExpInterest;
    else if (t.histcode == kExpDepreciationAlt)
        t.histcode = kExpDepreciation;
    return t;
}

void AddExpenseAmount(TExpenseLists& lists, TExpensePass pass, int histcode, int column, double x, bool groupRepairs,
                      const std::function<void(int, double)>& shiftToDirect)
{
    const TExpenseTarget t = MapExpenseCode(histcode, pass, groupRepairs);
    // The callback moves only the page's totals; the amount itself goes into the direct list
    // below, whether or not a callback was given.
    if (t.movesToDirect && shiftToDirect)
        shiftToDirect(column, x);
    TExpenseList& list = t.list == TExpensePass::Direct ? lists.Direct : lists.Overhead;
    list.FindOrInsert(t.histcode).values[column - 1] += x;
}

bool ExpenseNeverPrinted(int histcode)
{
    return Contains(kExpNeverPrinted, histcode);
}

bool ExpenseItemPrinted(const TExpenseItem& item)
{
    return !item.desc.trimmed().isEmpty() && !ExpenseNeverPrinted(item.histcode);
}

int MapFeedCode(int k)
{
    // Code 242 lies between the two ranges and keeps its own code, while 241 and 243 both become
    // 231.
    if ((k >= 211 && k <= 241) || (k >= 243 && k <= 255) || (k >= 517 && k <= 522))
        return 231;
    if (k == 258)
        return 257;
    if ((k >= 482 && k <= 489) || k == 496)
        return 488;
    if (k == 312 || k == 313)
        return 311;
    if (k > 800)
        return kFeedOther;
    return k;
}

void TFeedList::Add(int histcode, bool organic, int column, double value, double quantity)
{
    // Seeding the catch-all first gives lumping a target on a list that has had at least one feed
    // added.
    if (FItems.empty()) {
        TFeedItem other;
        other.histcode = kFeedOther;
        FItems.push_back(other);
    }
    const int k = MapFeedCode(histcode);
    auto it = std::find_if(FItems.begin(), FItems.end(),
                           [&](const TFeedItem& i) { return i.histcode == k && i.IsOrganic == organic; });
    if (it == FItems.end()) {
        // An organic feed mapped to kFeedOther lands behind the seeded conventional item, so
        // FindOther still returns the seeded one.
        auto pos = std::find_if(FItems.begin(), FItems.end(), [&](const TFeedItem& i) { return i.histcode > k; });
        TFeedItem item;
        item.histcode = k;
        item.IsOrganic = organic;
        it = FItems.insert(pos, item);
    }
    it->values[column - 1][1] += quantity;
    it->values[column - 1][2] += value;
}

TFeedItem* TFeedList::FindOther()
{
    auto it = std::find_if(FItems.begin(), FItems.end(), [](const TFeedItem& i) { return i.histcode == kFeedOther; });
    return it == FItems.end() ? nullptr : &*it;
}

void LumpCropExpenses(TExpenseList& list, const r_reportarray& acres, bool overhead, const QString& miscName)
{
    // The catch-all has to exist before the loop, because appending to the vector while iterating
    // would invalidate the loop's references.
    if (!list.Find(kExpMiscellaneous))
        list.EnsureAtEnd(kExpMiscellaneous).desc = miscName;
    for (TExpenseItem& item : list.Items()) {
        if (item.histcode == kExpMiscellaneous || item.merged || ExpenseNeverPrinted(item.histcode))
            continue;
        bool below = true;
        // The comparison is signed, so a negative amount counts as below. With 100 acres, 40 gives
        // 0.4 and is small, while 50 gives 0.5 and keeps the item.
        for (int c = 0; c < 26 && below; ++c)
            below = SafeDivide(item.values[c], acres[c]) < kCropLumpPerAcre;
        if (below || item.desc == kUnknownName || (overhead && item.histcode == kExpCropOverheadAlwaysLumped))
            MergeInto(*list.Find(kExpMiscellaneous), item);
    }
}

// A margin of 50000 over 100 units is 500 per unit, and a factor of 0.01 makes the threshold 5. A
// zero or negative result takes the cap of 10000 instead, which lumps nearly everything.
// keepDairyItem stays false here, so a caller that wants it sets it afterwards.
TLvstLumpRules LvstLumpThresholds(double grossMargin26, double divisor26, double feedFactor, double expenseFactor)
{
    const double perUnit = SafeDivide(grossMargin26, divisor26);
    auto threshold = [&](double factor) {
        const double t = perUnit * factor;
        return t > 0 ? std::min(kLumpCap, t) : kLumpCap;
    };
    TLvstLumpRules rules;
    rules.feedThreshold = threshold(feedFactor);
    rules.expenseThreshold = threshold(expenseFactor);
    return rules;
}

void LumpLvstFeeds(TFeedList& feeds, const r_reportarray& divisor, const TLvstLumpRules& rules)
{
    TFeedItem* other = feeds.FindOther();
    if (!other)
        return;
    // The index stays valid through the loop because merging only marks feeds and never inserts or
    // erases them.
    const int otherIndex = int(other - feeds.Items().data());
    for (int i = 0; i < int(feeds.Items().size()); ++i) {
        TFeedItem& item = feeds.Items()[i];
        if (i == otherIndex || item.merged)
            continue;
        // Only the value, component 2, decides the size; the merge below moves the quantity along
        // with it.
        const bool small = AtMostInEveryColumn(item, divisor, rules.feedThreshold,
                                               [](const TFeedItem& f, int c) { return f.values[c][2]; });
        if (!small && item.desc != kUnknownName)
            continue;
        TFeedItem& target = feeds.Items()[otherIndex];
        for (int c = 0; c < 26; ++c) {
            for (int k = 0; k < 3; ++k) {
                target.values[c][k] += item.values[c][k];
                item.values[c][k] = 0;
            }
        }
        item.desc.clear();
        item.merged = true;
    }
}

void LumpLvstExpenses(TExpenseList& list, const r_reportarray& divisor, const TLvstLumpRules& rules, bool overhead)
{
    // Unlike the crop pages, nothing is appended here: without a miscellaneous item the list stays
    // unlumped.
    if (!list.Find(kExpMiscellaneous))
        return;
    for (TExpenseItem& item : list.Items()) {
        if (item.histcode == kExpMiscellaneous || item.merged || ExpenseNeverPrinted(item.histcode))
            continue;
        bool merge = item.desc == kUnknownName || (overhead && Contains(kExpLvstOverheadAlwaysMerged, item.histcode));
        // The dairy exception covers only the size test in the direct list; an item named
        // "Unknown" is merged all the same.
        const bool bySize = overhead || !rules.keepDairyItem || item.histcode != kExpDairyKeptBySize;
        if (!merge && bySize)
            merge = AtMostInEveryColumn(item, divisor, rules.expenseThreshold,
                                        [](const TExpenseItem& e, int c) { return e.values[c]; });
        if (merge)
            MergeInto(*list.Find(kExpMiscellaneous), item);
    }
}

void NameExpenseItems(TExpenseLists& lists, const std::function<QString(int)>& lookup)
{
    auto name = [&](TExpenseItem& item, bool overhead) {
        QString desc;
        if (overhead && item.histcode == kExpPropertyTaxes)
            desc = QString::fromLatin1(kExpNamePropertyTaxes);
        else if (overhead && item.histcode == kExpInterest)
            desc = QString::fromLatin1(kExpNameInterest);
        else if (overhead && item.histcode == kExpDepreciation)
            desc = QString::fromLatin1(kExpNameDepreciation);
        else if (lookup)
            desc = lookup(item.histcode);
        // An empty lookup result and a missing lookup both end as "Unknown", which lumping then
        // merges whatever the item's size.
        item.desc = desc.isEmpty() ? QString::fromLatin1(kExpNameUnknown) : desc;
    };
    for (TExpenseItem& item : lists.Direct.Items())
        name(item, false);
    for (TExpenseItem& item : lists.Overhead.Items())
        name(item, true);
}
