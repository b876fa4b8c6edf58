#include "reports/grid/grid_measure_kinds.h"

#include <QString>

#include "core/vm_decl.h"
#include "rankingdb/report_option_codes.h"

namespace {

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
        if (code >= 4000 && code <= 4999)
            return GridMeasureKind::Income;
        if ((code >= 5000 && code <= 6512) || isRepairsTotal(code))
            return GridMeasureKind::Expense;
        return GridMeasureKind::Main;
    case ReportTypeCode::GridCrop:
        if (code >= 40000 && code <= 61999)
            return GridMeasureKind::Main;
        return expenseKind(Var);
    case ReportTypeCode::GridLivestock:
        if (code >= 50000 && code <= 55009)
            return GridMeasureKind::Main;
        if (code < 5000)
            return GridMeasureKind::Feed;
        if ((code >= 5000 && code <= 49999) || isRepairsTotal(code))
            return expenseKind(Var);
        // 55010 is the column of the items coded 0 to 9, so it counts too.
        return GridMeasureKind::OtherItem;
    case ReportTypeCode::GridValueAdded:
    case ReportTypeCode::GridMarketChannel:
        if (code >= 70000)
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
    return Code > 4900 ? 4910 : Code;
}

int FoldExpenseCode(int Code)
{
    return Code > 6500 ? 6510 : Code;
}

int FoldItemCode(int Code)
{
    return Code > 800 ? 801 : Code;
}

bool IsRepairCode(int Code)
{
    return Code == 5780 || Code == 5790 || Code == 5800 || Code == 5820 || Code == 5830;
}

int OtherItemColumnCode(int ItemCode)
{
    return 55010 + (ItemCode / 10) * 10;
}
