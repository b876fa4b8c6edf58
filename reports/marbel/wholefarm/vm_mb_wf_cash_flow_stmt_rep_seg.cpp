/*
 * Builds the cash flow statement page from 35 items per farm plus the owners' wages. ReadFarm
 * loads one farm, AddFarm shifts the wages between items on a copy and adds the result to alldata,
 * Derive turns the outflows negative, and PageRows lists the items in print order. Items are
 * numbered from 1 throughout, while the arrays start at 0, hence the many "- 1" steps. Derive has
 * to come once, after the last AddFarm and before PageRows.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_cash_flow_stmt_rep_seg.h"

#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_texts;

namespace {

// The position of a column fixes its item number: the first is item 1, the last item 35.
// kOutflows, the enum below and the labels in PageRows all rely on these numbers, so inserting a
// column in the middle means renumbering them.
const char* const kItemColumns[TVmMb_Wf_CashFlowStmt_RepSeg::kItems] = {
    "BegCashBalanceFarmAndNonfarm",
    "GrossCashFarmIncome",
    "TotalCashFarmExpense",
    "NetCashFromHedging",
    "CashFromOperations",
    "SaleOfBreedingLvst",
    "SaleOfMachAndEquip",
    "SaleOfTitledVehicles",
    "SaleOfFarmLand",
    "SaleOfFarmBuildings",
    "SaleOfOtherFarmAssets",
    "SaleOfNonfarmAssets",
    "PurchaseOfBreedingLvst",
    "PurchaseOfMachAndEquip",
    "PurchaseOfTitledVehicles",
    "PurchaseOfFarmLand",
    "PurchaseOfFarmBuildings",
    "PurchaseOfOtherFarmAssets",
    "PurchaseOfNonfarmAssets",
    "CashFromInvestingActivities",
    "MoneyBorrowed",
    "PrincipalPayments",
    "NetNonfarmIncome",
    "FamilyLivingExpenseReported",
    "IncomeAndSocSecTax",
    "CapitalContributions",
    "CapitalDistributions",
    "DividendsPaid",
    "CashGiftsAndInheritances",
    "GiftsGiven",
    "CashFromFinancingActivities",
    "NetChangeInCashBalance",
    "EndingCashBalanceReported",
    "OtherCashFlows",
    "CashFlowDiscrepancy",
};

// Items paid out, printed negative.
constexpr int kOutflows[] = {3, 13, 14, 15, 16, 17, 18, 19, 22, 24, 25, 27, 28, 30};

// Item numbers of the figures that the owners' wages move between, counted from 1 like the columns
// above.
enum : int {
    kCashExpense = 3,
    kCashFromOperations = 5,
    kPersonalIncome = 23,
    kFamilyLiving = 24,
    kCashFromFinancing = 31,
};

struct PrintedItem
{
    const char* label;
    int item;
};

} // namespace

QStringList TVmMb_Wf_CashFlowStmt_RepSeg::Tables() const
{
    // ReadFarm takes the 35 items from table 0 and the owners' wages from table 1, so the order
    // matters.
    return {QStringLiteral("FM_Stmts"), QStringLiteral("FM_Prflq")};
}

QString TVmMb_Wf_CashFlowStmt_RepSeg::PageTitle() const
{
    return kCashFlowTitle;
}

void TVmMb_Wf_CashFlowStmt_RepSeg::ZeroSums()
{
    alldata = {};
}

bool TVmMb_Wf_CashFlowStmt_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    // Cleared first so that a failed read leaves no figures of the farm before. Items read ahead
    // of the failing column do remain, and the false return tells the caller not to use them.
    the_data = {};
    dOwnersWages = 0;
    for (size_t i = 0; i < the_data.size(); ++i) {
        if (!MbReadNumber(rows.Table(0), kItemColumns[i], the_data[i])) {
            *failedColumn = QLatin1String(kItemColumns[i]);
            return false;
        }
    }
    if (!MbReadNumber(rows.Table(1), "OwnersWages", dOwnersWages)) {
        *failedColumn = QStringLiteral("OwnersWages");
        return false;
    }
    return true;
}

void TVmMb_Wf_CashFlowStmt_RepSeg::AddFarm(int column)
{
    // Works on a copy, so the_data stays as read and adding the same farm to another column does
    // not shift the wages twice.
    onefarmarray farm = the_data;
    const auto item = [&](int i) -> double& { return farm[size_t(i - 1)]; };
    const double wages = dOwnersWages;
    item(kCashExpense) -= wages;
    // Wages taken out of the expense raise cash from operations, and financing falls by the same
    // amount below, so the net change in cash stays as read. With wages of 20, operations of 50
    // and financing of -30 become 70 and -50, still 20 together.
    item(kCashFromOperations) += wages;
    // Takes the personal income as read and returns both its new value and the part of the wages
    // that goes to family living instead.
    const TMbWfOwnerWageShift shift = ShiftOwnerWages(item(kPersonalIncome), wages);
    item(kPersonalIncome) = shift.nonfarmIncome;
    item(kFamilyLiving) += shift.familyLivingAdded;
    item(kCashFromFinancing) -= wages;
    for (size_t i = 0; i < farm.size(); ++i)
        MbAdd(alldata[i], column, farm[i]);
}

// The signs change only here because AddFarm works with outflows as positive amounts. An expense
// sum of 80 becomes -80; running this twice would turn it back, and a farm added afterwards would
// be summed with the wrong sign.
void TVmMb_Wf_CashFlowStmt_RepSeg::Derive()
{
    for (const int i : kOutflows) {
        for (double& cell : alldata[size_t(i - 1)])
            cell = -cell;
    }
}

std::vector<TMbPageRow> TVmMb_Wf_CashFlowStmt_RepSeg::PageRows() const
{
    std::vector<TMbPageRow> rows;
    // Labels carry the item number, so a row can be moved without touching the data; item 34, for
    // one, is printed among the financing rows ahead of their total, item 31.
    const auto value = [&](const PrintedItem& p) {
        rows.push_back(MbItem(QLatin1String(p.label), alldata[size_t(p.item - 1)], numfarms, numfarms, 0, true));
    };
    const auto values = [&](std::initializer_list<PrintedItem> items) {
        for (const PrintedItem& p : items)
            value(p);
    };
    value({"Beginning cash (farm & nonfarm)         ", 1});
    rows.push_back(MbSpacer());
    rows.push_back(MbSection(kCfOperating));
    values({{"Gross cash farm income                  ", 2},
            {"Total cash farm expense                 ", 3},
            {"Net cash from hedging transactions      ", 4},
            {"Cash provided by operating              ", 5}});
    rows.push_back(MbSpacer());
    rows.push_back(MbSection(kCfInvesting));
    values({{"Sale of breeding livestock              ", 6},
            {"Sale of machinery & equipment           ", 7},
            {"Sale of titled vehicles                 ", 8},
            {"Sale of farm land                       ", 9},
            {"Sale of farm buildings                  ", 10},
            {"Sale of other farm assets               ", 11},
            {"Sale of nonfarm assets                  ", 12},
            {"Purchase of breeding livestock          ", 13},
            {"Purchase of machinery & equip.          ", 14},
            {"Purchase of titled vehicles             ", 15},
            {"Purchase of farm land                   ", 16},
            {"Purchase of farm buildings              ", 17},
            {"Purchase of other farm assets           ", 18},
            {"Purchase of nonfarm assets              ", 19},
            {"Cash provided by investing              ", 20}});
    rows.push_back(MbSpacer());
    rows.push_back(MbSection(kCfFinancing));
    values({{"Money borrowed                          ", 21},
            {"Principal payments                      ", 22},
            {"Personal income                         ", 23},
            {"Family living/owner withdrawals         ", 24},
            {"Income and social security tax          ", 25},
            {"Capital contributions                   ", 26},
            {"Capital distributions                   ", 27},
            {"Dividends paid                          ", 28},
            {"Cash gifts and inheritances             ", 29},
            {"Gifts given                             ", 30},
            {"Other cash flows                        ", 34},
            {"Cash provided by financing              ", 31}});
    rows.push_back(MbSpacer());
    values({{"Net change in cash balance              ", 32},
            {"Ending cash (farm & nonfarm)            ", 33},
            {"Discrepancy                             ", 35}});
    return rows;
}
