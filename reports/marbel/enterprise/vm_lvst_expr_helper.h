// The formulas of the livestock page's "Other Information" rows.  Each row
// of an enterprise's other-output list in the setup database carries a
// formula over the identifiers of lvst_other_info.h plus a few derived
// quantities (SalesQuantity1..3, PurchQuantity, StandardWeightSold,
// NumFarmsInCol); the helper answers them from a snapshot of the page's
// per-column sums and evaluates a formula for one report column at a time
// on the system's one evaluator.
//
//     VmLvstExprHelper helper(setup, numfarms, OtherInfoData);
//     if (auto v = helper.EvaluateFormula(row.AnxFormula, column)) cell = *v;
//
// A formula that divides nothing (no "Divide" and no "/") stands for a sum
// and is turned into its per-farm average.  Formulas come from a database,
// so the evaluator only does arithmetic; a formula it cannot evaluate gives
// no value (the page keeps 0).
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/expr/expression_evaluator.h"
#include "reports/marbel/enterprise/lvst_other_info.h"

class TdmLdSetFileClient;

// The price units of a livestock product code (0 for an unknown product).
struct TLvstPriceUnits
{
    std::function<int(int)> SalePriceUnit;
    std::function<int(int)> PurchasePriceUnit;
};

class VmLvstExprHelper
{
public:
    // The price units come from the setup database.  The counts and sums are
    // copied: later changes to the page's arrays are not seen.
    VmLvstExprHelper(TdmLdSetFileClient* setup, const i_reportarray& numFarms, const oid_array& data);
    VmLvstExprHelper(TLvstPriceUnits units, const i_reportarray& numFarms, const oid_array& data);
    VmLvstExprHelper(const VmLvstExprHelper&) = delete;
    VmLvstExprHelper& operator=(const VmLvstExprHelper&) = delete;

    // The value of an identifier for the current column FiCurrCol (1..26);
    // an identifier of none of the helper's names keeps `value`.
    double GetExprIdent(const QString& identifier, double value) const;
    // SalesQuantity1..3: number or weight sold of product 1..3, by its sale
    // price unit.
    double GetSalesQuantity(const QString& identifier) const;
    double GetPurchaseQuantity() const;
    double GetStandardWeightSold() const;

    // The formula as evaluated: wrapped into a per-farm average when it
    // divides nothing.
    static QString FormulaForColumn(const QString& formula);
    // Evaluates a formula row for one column (1..26); nothing when the
    // evaluator reports an error or the column is out of range.
    std::optional<double> EvaluateFormula(const QString& formula, int column);

    int FiCurrCol = 0;

private:
    double Cell(int row) const { return OtherInfoValue(FOthInfoData, row, FiCurrCol); }
    int ProductCode(int row) const;

    TLvstPriceUnits FUnits;
    oid_array FOthInfoData{};
    i_reportarray FNumFarms{};
    ExpressionEvaluator FExpr;
};
