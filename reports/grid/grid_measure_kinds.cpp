/*
 * Sorts a measure into its kind by comparing its historic code with the ranges of the given report
 * type, and folds item codes into the column codes they are counted under. The same code can mean
 * different kinds in different report types, so the type is switched on first. Nothing is stored;
 * each result depends on the arguments alone.
 */
#include "reports/grid/grid_measure_kinds.h"

#include <QString>
#include <algorithm>

#include "core/vm_decl.h"
#include "rankingdb/client/report_option_codes.h"

namespace {

bool inRange(int code, int first, int last)
{
    return code >= first && code <= last;
}

bool isRepairsTotal(int code)
{
    return code >= kRepairsTotalCode && code <= kOverheadRepairsTotalCode;
}

GridMeasureKind expenseKind(const TReportVarRec& var)
{
    // The overhead items are told apart by their description only; the test
    // is case-sensitive, as the catalogue writes "Ovhd".
    return var.DisplayDescription.contains(QLatin1String("Ovhd"), Qt::CaseSensitive) ? GridMeasureKind::OverheadExpense
                                                                                     : GridMeasureKind::DirectExpense;
}

} // namespace

GridMeasureKind GridMeasureKindOf(int ReportType, const TReportVarRec& Var)
{
    const int code = Var.HistoricCode;
    switch (ReportType) {
    case ReportTypeCode::GridFarm:
        if (inRange(code, kFirstIncomeCode, kLastIncomeCode))
            return GridMeasureKind::Income;
        // The upper bound is 6512, which takes in the user-added expense 6510 and the two columns
        // after it. The repairs totals, 62000 to 62002, lie far above and need their own test.
        if (inRange(code, kFirstExpenseCode, kLastFarmExpenseCode) || isRepairsTotal(code))
            return GridMeasureKind::Expense;
        return GridMeasureKind::Main;
    case ReportTypeCode::GridCrop:
        // The main range ends at 61999, just below the repairs totals, so those fall through to
        // the expense kinds.
        if (inRange(code, kFirstCropMeasureCode, kLastCropMeasureCode))
            return GridMeasureKind::Main;
        return expenseKind(Var);
    case ReportTypeCode::GridLivestock:
        // The order of these tests matters: what reaches the end is an other item, so the repairs
        // totals, which lie above 55010, must be caught before that.
        if (inRange(code, kFirstLvstMeasureCode, kLastLvstMeasureCode))
            return GridMeasureKind::Main;
        if (code < kFirstExpenseCode)
            return GridMeasureKind::Feed;
        if (inRange(code, kFirstExpenseCode, kLastLvstExpenseCode) || isRepairsTotal(code))
            return expenseKind(Var);
        // The first other-item column holds the items coded 0 to 9, so it counts too.
        return GridMeasureKind::OtherItem;
    case ReportTypeCode::GridValueAdded:
    case ReportTypeCode::GridMarketChannel:
        // Everything below 70000 is an expense here, the repairs totals included.
        if (code >= kFirstValueAddedMeasureCode)
            return GridMeasureKind::Main;
        return expenseKind(Var);
    case ReportTypeCode::GridCropPrices:
    case ReportTypeCode::GridFeedFed:
        return GridMeasureKind::Price;
    default:
        return GridMeasureKind::None;
    }
}

int FoldIncomeCode(int Code)
{
    // The limit itself is kept: 4900 stays 4900, while 4901 becomes 4910.
    return Code > kLastSetupIncomeCode ? kUserAddedIncomeCode : Code;
}

int FoldExpenseCode(int Code)
{
    return Code > kLastSetupExpenseCode ? kUserAddedExpenseCode : Code;
}

int FoldItemCode(int Code)
{
    return Code > kLastSetupItemCode ? kUserAddedItemCode : Code;
}

bool IsRepairCode(int Code)
{
    return std::find(kRepairExpenseCodes.begin(), kRepairExpenseCodes.end(), Code) != kRepairExpenseCodes.end();
}

int OtherItemColumnCode(int ItemCode)
{
    // Integer division drops the last digit: item 27 gives block 2 and column 55030, and item 30
    // starts column 55040.
    return kFirstOtherItemColumn + (ItemCode / kOtherItemBlock) * kOtherItemBlock;
}
