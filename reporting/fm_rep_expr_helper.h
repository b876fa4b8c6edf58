// The formula object of one report calculation run: evaluates the formulas of
// report variables over the current record of a report dataset.  Every
// identifier of a formula is a field of that record (looked up without regard
// to case; a name that is no field is 0), "Divide(a, b)" is a division that
// gives 0 for b = 0, and four functions of no argument adjust balance-sheet
// values for crops under CCC loans according to the report control's
// treatment.  The stress and the summary calculations share it.
//
//     VmStressFmRepExprHelper helper(mstFile->HDBReportVarsInfo.get(), vars.RepControlData);
//     helper.SetDataForCalc(&cdsColumn);      // positioned on the record
//     if (auto value = helper.Evaluate(formulaText))
//         field->SetAsFloat(*value);          // else the field keeps its value
#pragma once

#include "platform/expr/expression_evaluator.h"

#include <QString>
#include <optional>

class TDataSet;
class THDBReportVarsHelperClass;
struct TReportControlData;

// Historic codes of the balance-sheet items of crops under CCC loans:
// beginning and ending market values of the crops under loan, the values of
// the same crops as tagged in the balance sheet, the loans' principal and
// interest and the same as tagged, and the items treatment 2 puts in place of
// the market values.
enum CccItemCode {
    CccBegReplacement = 30050,
    CccBegMarketValue = 30060,
    CccBegTaggedValue = 30070,
    CccBegLoan = 30080,
    CccBegTaggedLoan = 30090,
    CccEndReplacement = 30100,
    CccEndMarketValue = 30110,
    CccEndTaggedValue = 30120,
    CccEndLoan = 30130,
    CccEndTaggedLoan = 30140,
};

class VmStressFmRepExprHelper
{
public:
    // The catalogue gives the column names of the CCC items (none: the
    // adjustments are 0); the control record is read at every call, so a
    // treatment changed during the run counts.  Neither is owned.
    VmStressFmRepExprHelper(THDBReportVarsHelperClass* catalogue, const TReportControlData& control);

    // The record the formulas read: the dataset's current record.  Only a
    // reference; may change between evaluations of one run.
    void SetDataForCalc(TDataSet* data) { cdsDataForCalc = data; }
    TDataSet* DataForCalc() const { return cdsDataForCalc; }

    // Sets the formula and evaluates it: its value, or nothing when it cannot
    // be parsed or computed (the reason in Expr().lastError() and
    // errorMessage()).
    std::optional<double> Evaluate(const QString& formula);
    ExpressionEvaluator& Expr() { return FExpr; }

    // The value of an identifier: its field of the current record, else 0.
    double GetExprIdent(const QString& name) const;

    // Treatment 1 and 2 of crops under CCC loans; 0 for any other treatment
    // and when an item cannot be read.
    double Func_CccAdjustAssetBeg() const;
    double Func_CccAdjustAssetEnd() const;
    double Func_CccAdjustLiabBeg() const;
    double Func_CccAdjustLiabEnd() const;

private:
    struct Adjustment;
    double adjust(const Adjustment& items) const;
    std::optional<double> itemValue(int historicCode) const;

    ExpressionEvaluator FExpr;
    THDBReportVarsHelperClass* FCatalogue;
    const TReportControlData& FControl;
    TDataSet* cdsDataForCalc = nullptr;
};
