/*
 * Evaluates report formulas by giving an expression evaluator callbacks into this object:
 * identifiers read fields of the current record, and four functions compute loan adjustments. The
 * callbacks read the dataset when they run, so SetDataForCalc has to come before Evaluate for
 * fields to count. Each adjustment function passes item codes to adjust, which picks a pair by
 * treatment and reads both items through the catalogue's column names.
 */
#include "reporting/fm_rep_expr_helper.h"

#include "core/general_utilities.h"
#include "core/hdb_report_vars_helper_class.h"
#include "core/vm_decl.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_exception.h"

// The historic codes of the balance-sheet items of crops under CCC loans, per
// treatment: the value is plus - minus, an item 0 counting as nothing.
struct VmStressFmRepExprHelper::Adjustment
{
    int plus1, minus1; // treatment 1
    int plus2, minus2; // treatment 2
};

VmStressFmRepExprHelper::VmStressFmRepExprHelper(THDBReportVarsHelperClass* catalogue,
                                                 const TReportControlData& control)
    : FCatalogue(catalogue), FControl(control)
{
    // The callbacks capture this, so they work on the object that registered them and must not
    // outlive it.
    FExpr.setIdentifierHandler([this](const QString& name) { return GetExprIdent(name); });
    FExpr.addFunction0(QStringLiteral("Func_CccAdjustAssetBeg"), [this] { return Func_CccAdjustAssetBeg(); });
    FExpr.addFunction0(QStringLiteral("Func_CccAdjustAssetEnd"), [this] { return Func_CccAdjustAssetEnd(); });
    FExpr.addFunction0(QStringLiteral("Func_CccAdjustLiabBeg"), [this] { return Func_CccAdjustLiabBeg(); });
    FExpr.addFunction0(QStringLiteral("Func_CccAdjustLiabEnd"), [this] { return Func_CccAdjustLiabEnd(); });
    FExpr.addFunction2(QStringLiteral("Divide"), [](double a, double b) { return SafeDivide(a, b); });
}

std::optional<double> VmStressFmRepExprHelper::Evaluate(const QString& formula)
{
    FExpr.setExpression(formula);
    const double value = FExpr.analyzeExpression();
    // A failed formula gives no value, so a caller can tell it from one that computes to 0.
    if (FExpr.lastError() != ExpressionError::None)
        return std::nullopt;
    return value;
}

double VmStressFmRepExprHelper::GetExprIdent(const QString& name) const
{
    if (!cdsDataForCalc)
        return 0;
    const TField* field = cdsDataForCalc->FindField(name);
    return field ? field->AsFloat() : 0;
}

std::optional<double> VmStressFmRepExprHelper::itemValue(int historicCode) const
{
    if (!FCatalogue || !cdsDataForCalc)
        return std::nullopt;
    const QString column = FCatalogue->GetDBFieldName(historicCode);
    // An empty column name skips the lookup and gives no value, unlike GetExprIdent, where a
    // missing field counts as 0.
    const TField* field = column.isEmpty() ? nullptr : cdsDataForCalc->FindField(column);
    if (!field)
        return std::nullopt;
    return field->AsFloat();
}

double VmStressFmRepExprHelper::adjust(const Adjustment& items) const
{
    int plus = 0;
    int minus = 0;
    switch (FControl.iBScccTreatment) {
    case 1:
        plus = items.plus1;
        minus = items.minus1;
        break;
    case 2:
        plus = items.plus2;
        minus = items.minus2;
        break;
    default:
        return 0;
    }
    try {
        const auto a = itemValue(plus);
        // Only the minus code may be 0 and then subtracts nothing. Both items must be readable:
        // with plus 500 and an unreadable minus the result is 0, not 500.
        const auto b = minus ? itemValue(minus) : std::optional<double>(0);
        return a && b ? *a - *b : 0;
    } catch (const Exception&) {
        // A catalogue or record that cannot be read adjusts nothing.
        return 0;
    }
}

double VmStressFmRepExprHelper::Func_CccAdjustAssetBeg() const
{
    // With market value 500, tagged value 420 and replacement 450, treatment 1 gives 80 and
    // treatment 2 gives 30.
    return adjust({CccBegMarketValue, CccBegTaggedValue, CccBegReplacement, CccBegTaggedValue});
}

double VmStressFmRepExprHelper::Func_CccAdjustAssetEnd() const
{
    return adjust({CccEndMarketValue, CccEndTaggedValue, CccEndReplacement, CccEndTaggedValue});
}

double VmStressFmRepExprHelper::Func_CccAdjustLiabBeg() const
{
    // For a loan of 900 tagged as 300, treatment 1 gives 600 and treatment 2 the tagged 300 alone.
    return adjust({CccBegLoan, CccBegTaggedLoan, CccBegTaggedLoan, 0});
}

double VmStressFmRepExprHelper::Func_CccAdjustLiabEnd() const
{
    return adjust({CccEndLoan, CccEndTaggedLoan, CccEndTaggedLoan, 0});
}
