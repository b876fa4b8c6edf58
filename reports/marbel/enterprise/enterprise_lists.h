// The expense and feed lists of the enterprise pages: one item per code with
// a value per report column, kept in code order, filled by the pages' add
// rules (codes mapped, repairs grouped, feeds of a kind summed together) and
// lumped into a catch-all item before printing so that a page keeps to a
// readable length.  Lumped items keep their place but lose their name, and
// an item without a name is not printed.
//
//     TExpenseLists lists;
//     AddExpenseAmount(lists, TExpensePass::Overhead, 5795, column, amount, groupRepairs, shiftTotals);
//     LumpCropExpenses(lists.Overhead, acresRow, true);
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "reporting/report_types.h"

struct TExpenseItem
{
    int histcode = 0;
    QString desc;
    r_reportarray values{}; // column 1..26 at index 0..25
    bool merged = false;    // lumped into the catch-all item
};

class TExpenseList
{
public:
    // The item of a code, inserted before the first item of a higher code.
    TExpenseItem& FindOrInsert(int histcode);
    TExpenseItem* Find(int histcode);
    // The catch-all item, appended at the end when the list has none.
    TExpenseItem& EnsureAtEnd(int histcode);
    std::vector<TExpenseItem>& Items() { return FItems; }
    const std::vector<TExpenseItem>& Items() const { return FItems; }
    void Clear() { FItems.clear(); }

private:
    std::vector<TExpenseItem> FItems;
};

enum class TExpensePass { Direct, Overhead };

struct TExpenseLists
{
    TExpenseList Direct;
    TExpenseList Overhead;
};

// Where an amount of a code ends up: the list, the code, and whether an
// overhead amount moves to the direct totals (grouped repairs).
struct TExpenseTarget
{
    TExpensePass list = TExpensePass::Direct;
    int histcode = 0;
    bool movesToDirect = false;
};
TExpenseTarget MapExpenseCode(int histcode, TExpensePass pass, bool groupRepairs);

// Adds amount x of code k in column (1..26) by the add rules; a grouped
// overhead repair calls shiftToDirect(column, x) so the page moves it from
// its overhead totals to its direct totals.
void AddExpenseAmount(TExpenseLists& lists, TExpensePass pass, int histcode, int column, double x, bool groupRepairs,
                      const std::function<void(int column, double x)>& shiftToDirect);

// Items 6480, 6490 and 5850 are never printed and never lumped.
// Names every item of both lists: three overhead codes by the pages' own
// names, the others by the setup database's expense name (lookup may be empty
// when there is no setup database); an item left without a name is "Unknown".
void NameExpenseItems(TExpenseLists& lists, const std::function<QString(int)>& lookup);
bool ExpenseNeverPrinted(int histcode);
// Whether the item is printed: it has a name and is not one never printed.
bool ExpenseItemPrinted(const TExpenseItem& item);

// ---- feeds
struct TFeedItem
{
    int histcode = 0;
    bool IsOrganic = false;
    QString desc;
    int unitcode = 0;
    QString unitdesc;
    double unit_wgt = 0;
    double unit_eqv = 0;
    // [column index 0..25][component 0 unused, 1 quantity, 2 value]
    std::array<std::array<double, 3>, 26> values{};
    bool merged = false;
};

// The feed code a feed is summed under.
int MapFeedCode(int histcode);

class TFeedList
{
public:
    // Adds a feed amount by the add rules (an empty list first gets the
    // "other feed stuffs" item; codes mapped; organic and conventional feeds
    // of one code stay apart).
    void Add(int histcode, bool organic, int column, double value, double quantity);
    TFeedItem* FindOther();
    std::vector<TFeedItem>& Items() { return FItems; }
    const std::vector<TFeedItem>& Items() const { return FItems; }
    void Clear() { FItems.clear(); }

private:
    std::vector<TFeedItem> FItems;
};

// ---- lumping
// Crop pages: appends 6290 "Miscellaneous" when missing and lumps into it
// every item (but those never printed) below 0.5 per acre in every column,
// named "Unknown", or, in the overhead list, of code 6100.
void LumpCropExpenses(TExpenseList& list, const r_reportarray& acres, bool overhead, const QString& miscName);

// Livestock pages: thresholds per unit of the reporting unit (divisor[c]).
struct TLvstLumpRules
{
    double feedThreshold = 0;
    double expenseThreshold = 0;
    bool keepDairyItem = false; // 5570 not merged by size (dairy pages)
};
// The thresholds of one pass from the all-farms gross margin per unit.
TLvstLumpRules LvstLumpThresholds(double grossMargin26, double divisor26, double feedFactor, double expenseFactor);
void LumpLvstFeeds(TFeedList& feeds, const r_reportarray& divisor, const TLvstLumpRules& rules);
void LumpLvstExpenses(TExpenseList& list, const r_reportarray& divisor, const TLvstLumpRules& rules, bool overhead);
