/*
 * Answers the names in livestock formulas and evaluates a formula for one report column.
 * EvaluateFormula stores the column in FiCurrCol, and the evaluator then calls back into
 * GetExprIdent, which reads that column from the copied sums and farm counts. Sold and purchased
 * quantities switch between head and weight by the price unit of the product code found in the
 * same column. FiCurrCol is shared state: the quantity methods answer for whichever column was set
 * last.
 */
#include "reports/marbel/enterprise/vm_lvst_expr_helper.h"

#include "core/dm_ld_set_file_client.h"
#include "core/general_utilities.h"
#include "reports/marbel/enterprise/enterprise_codes.h"

#include <cmath>

namespace {

TLvstPriceUnits SetupPriceUnits(TdmLdSetFileClient* setup)
{
    // Both lookups keep the raw pointer, so the setup client must outlive the helper. A null
    // client answers 0, the same as an unknown product.
    TLvstPriceUnits units;
    units.SalePriceUnit = [setup](int code) { return setup ? setup->GetLvstProdSalePriceUnit(code) : 0; };
    units.PurchasePriceUnit = [setup](int code) { return setup ? setup->GetLvstProdPurchasePriceUnit(code) : 0; };
    return units;
}

// Quantity sold of one product, by the unit its price is quoted in.
double QuantityByPriceUnit(int priceUnit, double number, double weight)
{
    switch (priceUnit) {
    case kPriceUnitHead:
    case kPriceUnitOther:
        return number;
    case kPriceUnitWeight:
        return weight;
    case kPriceUnitHundredweight:
        // A weight of 2500 becomes 25, to match a price quoted per hundred.
        return weight / 100.0;
    default:
        return 0.0;
    }
}

} // namespace

VmLvstExprHelper::VmLvstExprHelper(TdmLdSetFileClient* setup, const i_reportarray& numFarms, const oid_array& data)
    : VmLvstExprHelper(SetupPriceUnits(setup), numFarms, data)
{ }

VmLvstExprHelper::VmLvstExprHelper(TLvstPriceUnits units, const i_reportarray& numFarms, const oid_array& data)
    : FUnits(std::move(units)), FOthInfoData(data), FNumFarms(numFarms)
{
    // The handler captures this, so the helper must stay at its address. A name GetExprIdent
    // doesn't know counts as 0.0.
    FExpr.setIdentifierHandler([this](const QString& name) { return GetExprIdent(name, 0.0); });
}

int VmLvstExprHelper::ProductCode(int row) const
{
    return static_cast<int>(std::trunc(Cell(row)));
}

double VmLvstExprHelper::GetSalesQuantity(const QString& identifier) const
{
    static const struct
    {
        const char* name;
        int code, number, weight;
    } products[] = {
        {"salesquantity1", oirProductCode1, oirNumberSold1, oirWeightSold1},
        {"salesquantity2", oirProductCode2, oirNumberSold2, oirWeightSold2},
        {"salesquantity3", oirProductCode3, oirNumberSold3, oirWeightSold3},
    };
    const QString key = identifier.toLower();
    for (const auto& p : products) {
        if (key == QLatin1String(p.name))
            return QuantityByPriceUnit(FUnits.SalePriceUnit(ProductCode(p.code)), Cell(p.number), Cell(p.weight));
    }
    return 0.0;
}

double VmLvstExprHelper::GetPurchaseQuantity() const
{
    switch (FUnits.PurchasePriceUnit(ProductCode(oirProductCode1))) {
    case kPriceUnitHead:
        return Cell(oirLvstPurchased);
    case kPriceUnitWeight:
        return Cell(oirWeightPurchased);
    case kPriceUnitHundredweight:
        return Cell(oirWeightPurchased) / 100.0;
    default:
        return 0.0;
    }
}

double VmLvstExprHelper::GetStandardWeightSold() const
{
    const double standard = Cell(oirTotalWeightSold) - Cell(oirWeightSubstandard);
    // The unit of product 1 decides for the whole weight: 52000 sold less 2000 substandard gives
    // 50000, or 500 by hundredweight.
    if (FUnits.SalePriceUnit(ProductCode(oirProductCode1)) == kPriceUnitHundredweight)
        return standard / 100.0;
    return standard;
}

double VmLvstExprHelper::GetExprIdent(const QString& identifier, double value) const
{
    // FiCurrCol starts at 0, so before a column is set every name keeps `value`; the check also
    // keeps the farm count index in range.
    if (FiCurrCol < 1 || FiCurrCol > kAllFarmsColumn + 1)
        return value;
    const QString key = identifier.toLower();
    // The prefix has 13 letters, so length 14 allows one digit: "salesquantity4" and
    // "salesquantity12" keep `value`.
    if (key.startsWith(QLatin1String("salesquantity")))
        return key.size() == 14 && key.back() >= u'1' && key.back() <= u'3' ? GetSalesQuantity(key) : value;
    // Columns count from 1 but the array from 0.
    if (key == QLatin1String("numfarmsincol"))
        return FNumFarms[FiCurrCol - 1];
    if (key == QLatin1String("purchquantity"))
        return GetPurchaseQuantity();
    if (key == QLatin1String("standardweightsold"))
        return GetStandardWeightSold();
    if (const int row = OtherInfoRowOf(key))
        return Cell(row);
    return value;
}

QString VmLvstExprHelper::FormulaForColumn(const QString& formula)
{
    // Names are case-blind in formulas, so is the test: "divide(a, b)" is a
    // division already and must not be divided by the farm count again.
    if (formula.contains(QLatin1String("Divide"), Qt::CaseInsensitive) || formula.contains(u'/'))
        return formula;
    // "a + b" becomes "Divide(a + b, NumFarmsInCol)".
    return QStringLiteral("Divide(") + formula + QStringLiteral(", NumFarmsInCol)");
}

std::optional<double> VmLvstExprHelper::EvaluateFormula(const QString& formula, int column)
{
    if (column < 1 || column > kAllFarmsColumn + 1)
        return std::nullopt;
    FiCurrCol = column;
    // Names stand for other values in each column, so those of the previous evaluation are dropped
    // first.
    FExpr.clearIdentifiers();
    FExpr.addFunction2(QStringLiteral("Divide"), [](double a, double b) { return SafeDivide(a, b); });
    FExpr.setExpression(FormulaForColumn(formula));
    const double v = FExpr.analyzeExpression();
    if (FExpr.lastError() != ExpressionError::None)
        return std::nullopt;
    return v;
}
