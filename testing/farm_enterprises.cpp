/*
 * Turns the figures of crop, livestock, market-channel and value-added enterprises into FarmRow
 * trees: a main row with its totals and ratios, and child rows for expenses, feeds and other
 * items. The totals come from the enterprise's maps of expense code to money, so a main row and
 * its children agree because both read the same maps. Enterprises can be merged beforehand, either
 * with add or with combineCoverCrop, and are then written like the others. Livestock rows also
 * evaluate formulas over their own columns, which works only once those columns are set. trendRows
 * condenses the same enterprises into short rows per crop or livestock enterprise.
 */
#include "testing/farm_enterprises.h"

#include "testing/farm_reference_codes.h"
#include "testing/farm_technology.h"

double dollars(double value)
{
    return std::round(value);
}

namespace {

// An empty map gives 0, so an enterprise without expenses needs no special case in the totals
// below.
double sum(const QMap<int, double>& values)
{
    double total = 0;
    for (double value : values)
        total += value;
    return total;
}

// value / divisor, 0 when there is nothing to divide by, to the given decimals.
double ratio(double value, double divisor, int decimals = 2)
{
    // Without this test a farm with no acres, pounds or hours would put infinity or NaN into a
    // column.
    if (divisor == 0)
        return 0;
    const double scale = std::pow(10.0, decimals);
    // Scaling before the rounding keeps the wanted decimals: 1000 / 150 is 6.666..., times 100 and
    // rounded is 667, which gives 6.67; with decimals = 1 it gives 6.7.
    return std::round(value / divisor * scale) / scale;
}

// Adds one child row per expense code, in ascending code order because QMap is sorted. An empty
// map adds no rows, unlike addFlatRow.
void addExpenseRows(FarmRow& parent, const QString& table, const QMap<int, double>& values, bool withShare = false)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        FarmRow& row = parent.addChild(table);
        row.set("ExpenseHistoricCode", it.key());
        if (withShare)
            row.set("ExpenseSharePercentage", 100);
        row.set("ExpenseValue", it.value());
    }
}

// Puts a whole map into a single child row whose column names are the expense codes themselves:
// {5610: 300, 5780: 120} becomes one row with column "5610" = 300 and column "5780" = 120. An
// empty map still adds a row, with no code columns.
void addFlatRow(FarmRow& parent, const QString& table, const QMap<int, double>& values)
{
    FarmRow& row = parent.addChild(table);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        row.set(QString::number(it.key()), it.value());
}

// The value of an other-output formula ("NumberWeaned / LittersWeaned",
// "TotalFeedCost / (TotalAllProductionPounds / 100)") over the columns of
// the row; 0 when a column is missing or a divisor is 0.
class RowFormula
{
public:
    // Evaluates by recursive descent: sum calls product, product calls factor, and factor calls
    // sum again for parentheses, which gives * and / precedence over + and -. The row is held by
    // reference and must outlive the object.
    RowFormula(const FarmRow& row, const QString& text) : m_row(row), m_text(text) { }
    // Parses from the current position, so an object serves for one evaluation only. With
    // TotalFeedCost 5000 and TotalAllProductionPounds 40000, "TotalFeedCost /
    // (TotalAllProductionPounds / 100)" gives 5000 / 400 = 12.5.
    double value()
    {
        const double result = sum();
        // Text left over after a complete expression, such as a stray closing parenthesis, also
        // makes the result 0. Trailing spaces do no harm, because the last failed take has already
        // moved past them.
        return m_ok && m_at == m_text.size() ? result : 0;
    }

private:
    void skip()
    {
        while (m_at < m_text.size() && m_text.at(m_at).isSpace())
            ++m_at;
    }
    // Consumes c only when it is the next character after spaces. The spaces stay consumed even
    // when c is not found, which the end test in value relies on.
    bool take(QChar c)
    {
        skip();
        if (m_at < m_text.size() && m_text.at(m_at) == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Works from left to right, so "12 - 4 - 3" is 5. Within this class the name sum means this
    // method, not the function that adds up a map.
    double sum()
    {
        double result = product();
        for (;;) {
            if (take(QLatin1Char('+')))
                result += product();
            else if (take(QLatin1Char('-')))
                result -= product();
            else
                return result;
        }
    }
    // Also works from left to right: "12 / 4 * 3" is 9, not 1.
    double product()
    {
        double result = factor();
        for (;;) {
            if (take(QLatin1Char('*'))) {
                result *= factor();
            } else if (take(QLatin1Char('/'))) {
                const double divisor = factor();
                // A zero divisor only marks the formula as failed and carries on with 0, so the
                // rest of the text is still parsed without infinities; value then returns 0 for
                // the whole formula, not just for this term.
                m_ok = m_ok && divisor != 0;
                result = divisor != 0 ? result / divisor : 0;
            } else {
                return result;
            }
        }
    }
    double factor()
    {
        if (take(QLatin1Char('('))) {
            const double result = sum();
            // A missing closing parenthesis fails the formula in the same way as a missing column.
            m_ok = m_ok && take(QLatin1Char(')'));
            return result;
        }
        skip();
        const int start = m_at;
        // A point belongs to a word so that decimals such as 0.5 are read in one piece.
        while (m_at < m_text.size() &&
               (m_text.at(m_at).isLetterOrNumber() || m_text.at(m_at) == QLatin1Char('_') ||
                m_text.at(m_at) == QLatin1Char('.')))
            ++m_at;
        const QString word = m_text.mid(start, m_at - start);
        bool number = false;
        // The number test comes before the column lookup, so a column whose name reads as a
        // number, like those addFlatRow writes, cannot be used in a formula.
        const double constant = word.toDouble(&number);
        if (number)
            return constant;
        const QVariant column = m_row.value(word);
        m_ok = m_ok && column.isValid();
        return column.toDouble();
    }

    const FarmRow& m_row;
    const QString m_text;
    int m_at = 0;
    bool m_ok = true;
};

// A code without a formula arrives here as an empty text and gives 0 without being parsed.
double rowFormula(const FarmRow& row, const QString& text)
{
    return text.trimmed().isEmpty() ? 0 : RowFormula(row, text).value();
}

QString shortText(const QString& text, int length)
{
    return text.left(length);
}

} // namespace

double CropEnterprise::directTotal() const
{
    return sum(direct);
}
double CropEnterprise::overheadTotal() const
{
    return sum(overhead);
}

// Feeds are kept apart from the direct map because they carry a quantity as well as a value. A
// feed cost entered in both places would be counted twice by directTotal.
double LivestockEnterprise::feedTotal() const
{
    double total = 0;
    for (const FeedUse& feed : feeds)
        total += feed.value;
    return total;
}

// Includes the feeds, so the direct map alone is less than the direct expenses whenever feed was
// used.
double LivestockEnterprise::directTotal() const
{
    return feedTotal() + sum(direct);
}
double LivestockEnterprise::overheadTotal() const
{
    return sum(overhead);
}

// Adds the counts, pounds, money, hours, feeds and expenses of another enterprise to this one. The
// codes, flags, description, otherInputs and units keep this enterprise's values; since
// livestockRow and trendRows use units as the head count, it has to be settled apart from this
// call.
void LivestockEnterprise::add(const LivestockEnterprise& other)
{
    begBreedingNumber += other.begBreedingNumber;
    begBreedingValue += other.begBreedingValue;
    begHeldNumber += other.begHeldNumber;
    begHeldPounds += other.begHeldPounds;
    begHeldValue += other.begHeldValue;
    endBreedingNumber += other.endBreedingNumber;
    endBreedingValue += other.endBreedingValue;
    endHeldNumber += other.endHeldNumber;
    endHeldPounds += other.endHeldPounds;
    endHeldValue += other.endHeldValue;
    bornNumber += other.bornNumber;
    salesNumber += other.salesNumber;
    salesPounds += other.salesPounds;
    salesValue += other.salesValue;
    cullNumber += other.cullNumber;
    cullPounds += other.cullPounds;
    cullValue += other.cullValue;
    productQuantity += other.productQuantity;
    productPounds += other.productPounds;
    productValue += other.productValue;
    purchaseNumber += other.purchaseNumber;
    purchasePounds += other.purchasePounds;
    purchaseValue += other.purchaseValue;
    diedNumber += other.diedNumber;
    contractIncome += other.contractIncome;
    laborHours += other.laborHours;
    for (auto it = other.feeds.constBegin(); it != other.feeds.constEnd(); ++it) {
        feeds[it.key()].quantity += it->quantity;
        feeds[it.key()].value += it->value;
    }
    // operator[] starts a code that this enterprise lacks at 0, so an expense found in only one of
    // the two is kept whole: {5610: 200} and {5610: 50, 5780: 30} give {5610: 250, 5780: 30}.
    for (auto it = other.direct.constBegin(); it != other.direct.constEnd(); ++it)
        direct[it.key()] += it.value();
    for (auto it = other.overhead.constBegin(); it != other.overhead.constEnd(); ++it)
        overhead[it.key()] += it.value();
}

double MarketChannelEnterprise::directTotal() const
{
    return sum(direct);
}
double MarketChannelEnterprise::overheadTotal() const
{
    return sum(overhead);
}
// Cost of goods sold is already part of this total, so valueAddedRow must not subtract it a second
// time when it works out the net.
double ValueAddedEnterprise::expenseTotal() const
{
    return costOfGoodsSold + sum(direct) + sum(overhead);
}

// Acres, yield and price come from grownAfter alone; the cover crop adds its other income, hours
// and expenses. Both inputs must cover the same acres, because cropRow divides the merged totals
// by the one acreage: 3000 of cover-crop costs and 50000 of costs for the following crop on 100
// acres become 530 per acre.
CropEnterprise combineCoverCrop(const CropEnterprise& coverCrop, const CropEnterprise& grownAfter, int duplicateCount)
{
    // The combined enterprise is the crop grown after the cover crop, on the
    // same acres, carrying the cover crop's costs as well.
    CropEnterprise combined = grownAfter;
    // The copy starts with the number of grownAfter; the caller's number replaces it so that the
    // two enterprises can be told apart.
    combined.duplicateCount = duplicateCount;
    // It is still the crop grown after the cover crop: the cover-crop page
    // finds the combinations by both marks.
    combined.coverCrop = 0;
    combined.grownAfterCoverCrop = 1;
    combined.combinedWithCoverCrop = 1;
    combined.otherProductValue += coverCrop.otherProductValue;
    combined.cropInsurance += coverCrop.cropInsurance;
    combined.government += coverCrop.government;
    combined.laborHours += coverCrop.laborHours;
    for (auto it = coverCrop.direct.constBegin(); it != coverCrop.direct.constEnd(); ++it)
        combined.direct[it.key()] += it.value();
    for (auto it = coverCrop.overhead.constBegin(); it != coverCrop.overhead.constEnd(); ++it)
        combined.overhead[it.key()] += it.value();
    // The prefix takes three of the twelve characters, so nine remain for the crop's own
    // description: "Corn North Field" becomes "CC+Corn Nort".
    combined.description = shortText(QStringLiteral("CC+") + grownAfter.description, 12);
    return combined;
}

// Builds the CP_GENIN row and its expense children. Money is worked out for the whole enterprise
// first and divided only when a column is set, so rounding does not build up from one figure to
// the next.
FarmRow cropRow(const CropEnterprise& crop)
{
    const double production = crop.production();
    const double direct = crop.directTotal();
    const double overhead = crop.overheadTotal();
    const double total = direct + overhead;
    const double gross = crop.gross();
    const double net = gross - total;
    // The same 25 per acre is written as LbrMgtChargePerAcre below; the two must change together.
    // The charge is not part of the total expenses and enters only the columns that name it.
    const double laborCharge = dollars(25 * crop.acres);
    // These costs are already in direct or overhead, so the sum is only reported and never added
    // to the total. value() gives 0 for a code the crop lacks and does not insert it.
    const double machinery =
        crop.direct.value(5610) + crop.direct.value(5780) + crop.direct.value(5540) +
        crop.overhead.value(FarmExpense::MachineryDepreciation);
    // The enterprise row holds its money per acre (the expense rows below it
    // hold the enterprise's totals); the per-unit figures are per unit of
    // production.
    const auto perAcre = [&](double value) { return ratio(value, crop.acres); };
    FarmRow row(QStringLiteral("CP_GENIN"));
    // With 100 acres, 15000 units produced, a price of 4, a gross of 60000 and expenses of 50000,
    // GrossReturn is 600, TotalExpenses 500, NetReturn 100, TotalExpensePerUnit 3.33 and
    // BreakEvenYieldPerAcre 50000 / (100 * 4) = 125. Yield and ValuePerUnit are rounded for
    // display, while the money is computed from the unrounded figures. Government payments are
    // added to the net only in the columns that name them, so NetReturn stays without them.
    row.set("DeleteEnterprise", 0)
        .set("CropHistoricCode", crop.code)
        .set("CropTenureCode", crop.tenure)
        .set("CropType", crop.practice)
        .set("DuplicateCount", crop.duplicateCount)
        .set("EnterpriseAnalysis", 1)
        .set("CropUnitCode", crop.unitCode)
        .set("ShareOfProduction", 100)
        .set("RenterOrLandlord", crop.tenure == 1 ? 0 : 1)
        .set("ShareOfOtherProduction", 100)
        .set("ShareOfMiscIncome", 100)
        .set("PreviousCrop", crop.previousCrop)
        .set("TillageSystem", crop.tillage)
        .set("RowWidth", crop.rowWidth)
        .set("OrganicTransition", crop.organicTransition)
        .set("Manure", crop.manure)
        .set("GmoTechnology", crop.gmo)
        .set("IsOrganic", crop.organic)
        .set("GeneralDescription", shortText(crop.description, 12))
        .set("NormalAcres", crop.acres)
        .set("Yield", std::round(crop.yield * 10) / 10)
        .set("SetAsideAcres", 0.0)
        .set("ValuePerUnit", std::round(crop.price * 100) / 100)
        .set("MainProductValue", perAcre(crop.mainValue()))
        .set("OtherProductValue", perAcre(crop.otherProductValue))
        .set("CropInsIncome", perAcre(crop.cropInsurance))
        .set("OtherIncome", 0.0)
        .set("TotalMiscCropIncome", perAcre(crop.cropInsurance))
        .set("GrossReturn", perAcre(gross))
        .set("TotalDirectExpenses", perAcre(direct))
        .set("ReturnOverDirectExp", perAcre(gross - direct))
        .set("TotalOverheadExpenses", perAcre(overhead))
        .set("TotalExpenses", perAcre(total))
        .set("NetReturn", perAcre(net))
        .set("NetValuePerUnit", ratio(gross, production))
        .set("DirectExpensePerUnit", ratio(direct, production))
        .set("TotalExpensePerUnit", ratio(total, production))
        .set("NetReturnPerUnit", ratio(net, production))
        .set("BreakEvenYieldPerAcre", ratio(total, crop.acres * crop.price, 1))
        .set("EstLaborHoursPerAcre", ratio(crop.laborHours, crop.acres, 1))
        .set("NetReturnWithGovt", perAcre(net + crop.government))
        .set("LbrMgtChargePerAcre", 25.0)
        .set("GovtSupportPerAcre", perAcre(crop.government))
        .set("CostWithLbrMgtPerUnit", ratio(total + laborCharge, production))
        .set("CostWithLbrMgtOthPerUnit",
             ratio(total + laborCharge - crop.otherProductValue - crop.cropInsurance - crop.government, production))
        .set("NetRetWithGovtLessLbrMgt", perAcre(net + crop.government - laborCharge))
        .set("CopWithGovtAndOthIncPerUnit",
             ratio(total - crop.government - crop.otherProductValue - crop.cropInsurance, production))
        .set("MachineryCostPerAcre", perAcre(machinery))
        .set("SpecialSortList", crop.specialSorts)
        .set("CoverCrop", crop.coverCrop)
        .set("GrownAfterCoverCrop", crop.grownAfterCoverCrop)
        .set("CombinedWithCoverCrop", crop.combinedWithCoverCrop)
        .set("CombinedGroupGuid", crop.combinedGroupGuid.isEmpty() ? QVariant() : QVariant(crop.combinedGroupGuid));
    // The label skips the first character of the group GUID and takes the next four, so a text
    // starting with {3f2a9c gives "Field 3f2a". Crops of one group share the GUID and therefore
    // the label.
    if (!crop.combinedGroupGuid.isEmpty())
        row.set("CoverCropFieldId", QStringLiteral("Field %1").arg(crop.combinedGroupGuid.mid(1, 4)));
    // Only the direct expenses of crops carry a share column. The _Flat rows further down repeat
    // the same two maps, so a change to the expenses must reach both forms.
    addExpenseRows(row, QStringLiteral("CP_DIREX"), crop.direct, true);
    addExpenseRows(row, QStringLiteral("CP_OVHEX"), crop.overhead);
    addFlatRow(row, QStringLiteral("CP_DIREX_Flat"), crop.direct);
    addFlatRow(row, QStringLiteral("CP_OVHEX_Flat"), crop.overhead);
    return row;
}

// Builds the LV_GENIN row and its children. Unlike cropRow, it writes money as enterprise totals,
// with separate columns for the costs per unit. The reference codes supply feed weights, product
// types and the other-output formulas.
FarmRow livestockRow(const LivestockEnterprise& lvst, const FarmReferenceCodes& codes)
{
    const double feed = lvst.feedTotal();
    const double direct = lvst.directTotal();
    const double overhead = lvst.overheadTotal();
    const double total = direct + overhead;
    const double gross = lvst.gross();
    const double net = gross - total;
    // Labor is charged at 15 an hour, as for market channels and value-added ventures, whereas
    // crops are charged by the acre.
    const double laborCharge = dollars(lvst.laborHours * 15);
    // Weight gained on the farm: what left or is still held, less what was there at the start or
    // bought. With 60000 pounds sold, 5000 culled, 10000 held at the end, 8000 at the beginning
    // and 12000 purchased, 55000 pounds were produced. Breeding animals in inventory have no
    // weight here.
    const double producedPounds = lvst.salesPounds + lvst.cullPounds + lvst.endHeldPounds - lvst.begHeldPounds -
        lvst.purchasePounds + lvst.productPounds;
    // Costs per unit produced: per hundredweight, or per unit of the main
    // product when the enterprise has one.
    const double divisor = lvst.mainProduct != 0 ? lvst.productQuantity : std::round(producedPounds / 100);
    double feedPounds = 0;
    double grainPounds = 0;
    for (auto it = lvst.feeds.constBegin(); it != lvst.feeds.constEnd(); ++it) {
        const CropCode* crop = codes.crop(it.key());
        // A feed that is not among the crop codes is taken to be measured in pounds already.
        // Otherwise the quantity is converted: 1000 units with a unitWeight of 56 count as 56000
        // pounds.
        const double pounds = it->quantity * (crop ? crop->unitWeight : 1);
        feedPounds += pounds;
        // Only feeds with this unit code count towards the concentrate and grain columns; the
        // others enter the total feed weight alone.
        if (crop && crop->unitCode == 6)
            grainPounds += pounds;
    }
    const LivestockProduct* sale = codes.product(lvst.saleProduct);
    // The sold product goes to either the offspring or the non-offspring column according to its
    // type. A code that is not found counts as non-offspring.
    const bool offspring = sale && sale->productType <= 1;
    // Decided by the unit of the main product and not by the livestock code, so an enterprise
    // whose main product is sold in Cwt gets the milk columns.
    const bool dairy =
        lvst.mainProduct != 0 && lvst.productUnit.compare(QLatin1String("Cwt"), Qt::CaseInsensitive) == 0;

    FarmRow row(QStringLiteral("LV_GENIN"));
    // Cull sales are treated as other revenue that lowers the cost: expenses of 50000, culls of
    // 5000, a labor charge of 3000 and a divisor of 500 give costs per unit of 100, 106 with
    // labor, 90 after culls and 96 with both. Deaths in a breeding herd are split 40 to 60 by
    // rounding one part and subtracting it, so 7 become 3 and 4 and still add up. Several figures
    // appear under two column names, for example AnimalSalesNumber and NumberSold1, and have to
    // stay equal.
    row.set("DeleteEnterprise", 0)
        .set("LivestockHistoricCode", lvst.code)
        .set("DuplicateCount", lvst.duplicateCount)
        .set("GenderType", lvst.genderType)
        .set("ContractCode", lvst.contractCode)
        .set("Combined", lvst.combined)
        .set("EnterpriseAnalysis", 1)
        .set("NonOffspringHistoricCode", lvst.mainProduct != 0 ? lvst.mainProduct : (offspring ? 0 : lvst.saleProduct))
        .set("MainOffspringHistoricCode", offspring ? lvst.saleProduct : 0)
        .set("ProductCode1", lvst.mainProduct != 0 ? lvst.mainProduct : lvst.saleProduct)
        .set("ProductCode2", lvst.mainProduct != 0 ? lvst.saleProduct : lvst.cullProduct)
        .set("ProductCode3", lvst.mainProduct != 0 ? lvst.cullProduct : 0)
        .set("ProductHistCode", lvst.mainProduct != 0 ? lvst.mainProduct : lvst.saleProduct)
        .set("Shared", lvst.shared)
        .set("GeneralDescription", shortText(lvst.description, 12))
        .set("PerWeightDivisor", divisor)
        .set("PerHeadOrUnitDivisor", lvst.units)
        .set("BegInvBreedingNumber", lvst.begBreedingNumber)
        .set("BegInvBreedingValue", lvst.begBreedingValue)
        .set("BegInvHeldForSaleNumber", lvst.begHeldNumber)
        .set("BegInvHeldForSalePounds", lvst.begHeldPounds)
        .set("BegInvHeldForSaleValue", lvst.begHeldValue)
        .set("BornNumber", lvst.bornNumber)
        .set("PurchasedNumber", lvst.purchaseNumber)
        .set("PurchasedPounds", lvst.purchasePounds)
        .set("PurchaseValue", lvst.purchaseValue)
        .set("AnimalSalesNumber", lvst.salesNumber)
        .set("AnimalSalesPounds", lvst.salesPounds)
        .set("AnimalSalesValue", lvst.salesValue)
        .set("CullSalesNumber", lvst.cullNumber)
        .set("CullSalesPounds", lvst.cullPounds)
        .set("CullSalesValue", lvst.cullValue)
        .set("DiedBreedingLvstNumber", lvst.breeding ? std::round(lvst.diedNumber * 0.4) : 0.0)
        .set("DiedHeldForSaleNumber",
             lvst.breeding ? lvst.diedNumber - std::round(lvst.diedNumber * 0.4) : lvst.diedNumber)
        .set("EndInvBreedingNumber", lvst.endBreedingNumber)
        .set("EndInvBreedingValue", lvst.endBreedingValue)
        .set("EndInvHeldForSaleNumber", lvst.endHeldNumber)
        .set("EndInvHeldForSalePounds", lvst.endHeldPounds)
        .set("EndInvHeldForSaleValue", lvst.endHeldValue)
        .set("TotalInvChangeNumber",
             lvst.endBreedingNumber + lvst.endHeldNumber - lvst.begBreedingNumber - lvst.begHeldNumber)
        .set("TotalInvChangePounds", lvst.endHeldPounds - lvst.begHeldPounds)
        .set("TotalInvChangeValue", lvst.inventoryChange())
        .set("TotalAllProductionPounds", producedPounds)
        .set("TotalAllProductionValue", gross - lvst.contractIncome)
        .set("ProductsSoldQuantity", lvst.productQuantity)
        .set("ProductsSoldValue", lvst.productValue)
        .set("MiscLvstIncome", 0.0)
        .set("GrossReturn", gross)
        .set("GrossMargin", gross - feed)
        .set("TotalDirectExpenses", direct)
        .set("ReturnOverDirectExpenses", gross - direct)
        .set("TotalOverheadExpenses", overhead)
        .set("TotalExpenses", total)
        .set("NetReturnForEnterprise", net)
        .set("TotalLaborHours", lvst.laborHours)
        .set("LaborAndManagementCharge", laborCharge)
        .set("NetReturnOverLaborAndMgt", net - laborCharge)
        .set("TotalFeedFedQuantity", std::round(feedPounds))
        .set("TotalFeedFedValue", feed)
        .set("TotalLbsOfConcentrate", std::round(grainPounds))
        .set("TotCostWithLabor", total + laborCharge)
        .set("TotCostWithOtherRev", total - lvst.cullValue)
        .set("TotCostWithLabAndOthRev", total + laborCharge - lvst.cullValue)
        .set("TotDirectCostPerUnit", ratio(direct, divisor))
        .set("TotCostPerUnit", ratio(total, divisor))
        .set("TotCostWithLaborPerUnit", ratio(total + laborCharge, divisor))
        .set("TotCostWithOthRevPerUnit", ratio(total - lvst.cullValue, divisor))
        .set("TotCostWithLabAndOthRevPU", ratio(total + laborCharge - lvst.cullValue, divisor))
        .set("AverageNumberOfHead", lvst.units)
        .set("CopDivisor", divisor)
        .set("NumberHead", lvst.units)
        .set("LvstBorn", lvst.bornNumber)
        .set("LvstPurchased", lvst.purchaseNumber)
        .set("LvstBegInvHS", lvst.begHeldNumber)
        .set("LvstSold", lvst.salesNumber)
        .set("LvstCullSales", lvst.cullNumber)
        .set("LvstDiedHeldForSale", lvst.diedNumber)
        .set("TotalFeedWeight", std::round(feedPounds))
        .set("TotalGrainWeight", std::round(grainPounds))
        .set("TotalFeedCost", feed)
        .set("TotalWeightSold", lvst.salesPounds + lvst.cullPounds)
        .set("TotalValueSold", lvst.salesValue + lvst.cullValue + lvst.productValue)
        .set("TotalExpense", total)
        .set("TotalCostOfProd", total - lvst.cullValue)
        .set("NumberSold1", lvst.salesNumber)
        .set("WeightSold1", lvst.salesPounds)
        .set("ValueSold1", lvst.salesValue)
        .set("NumberSold2", lvst.cullNumber)
        .set("WeightSold2", lvst.cullPounds)
        .set("ValueSold2", lvst.cullValue)
        .set("ProductProduced", lvst.productQuantity)
        .set("ProductSold", lvst.productQuantity)
        .set("ProductIncome", lvst.productValue)
        .set("WeightPurchased", lvst.purchasePounds)
        .set("PurchCost", lvst.purchaseValue)
        .set("NetReturn", net)
        .set("TotalWeightGain", producedPounds)
        .set("LaborHours", lvst.laborHours)
        .set("TotalHiredLaborExp", lvst.direct.value(5570))
        .set("LvstBegInvBr", lvst.begBreedingNumber)
        .set("InventoryBalance", 0.0)
        .set("LvstContractIncome", lvst.contractIncome)
        .set("SpecialSortList", lvst.specialSorts);
    // Breeding figures are estimated from the number of females: 100 give 92 pregnant, 90 birthing
    // and, for pigs, 220 litters. Where a column stays unset, as LittersWeaned does for other
    // animals, a formula that names it yields 0. LvstDiedBreeding uses the same 40 percent as
    // DiedBreedingLvstNumber and must follow it.
    if (lvst.breeding) {
        const double females = lvst.units;
        // The upper bound is exclusive, so codes 2100 to 2179 count as pigs.
        const bool pigs = lvst.code >= 2100 && lvst.code < 2180;
        if (pigs)
            row.set("LittersWeaned", std::round(females * 2.2));
        row.set("WeightWeaned", std::round(lvst.bornNumber * (pigs ? 13 : 550)));
        row.set("NumberExposed", females)
            .set("NumberPregnant", std::round(females * 0.92))
            .set("NumberBirthing", std::round(females * 0.9))
            .set("NumberWeaned", lvst.bornNumber)
            .set("LvstDiedBreeding", std::round(lvst.diedNumber * 0.4));
    }
    if (lvst.contractCode == 1)
        row.set("BarnCapacity", lvst.units).set("BarnSizeSqFt", std::round(lvst.units * 8));
    // qMax keeps the division defined when there are no head. Protein and fat are fixed shares of
    // the pounds sold: 1000000 pounds give 31000 and 38000. The remaining herd figures are
    // constants except MilkerUnits, one per 12 head.
    if (dairy)
        row.set("SomaticCellCount", std::round(lvst.productQuantity / qMax(1.0, lvst.units) * 1000))
            .set("DaysInMilk", 190.0)
            .set("AgeAtFirstCalf", 24.5)
            .set("PregnancyRate", 21.0)
            .set("CalvingInterval", 13.2)
            .set("LbsProteinSold", std::round(lvst.productPounds * 0.031))
            .set("LbsFatSold", std::round(lvst.productPounds * 0.038))
            .set("MilkerUnits", std::round(lvst.units / 12));

    // Feeds go to LV_FDEXP instead, so the LV_DIREX rows add up to TotalDirectExpenses less
    // TotalFeedFedValue.
    for (auto it = lvst.direct.constBegin(); it != lvst.direct.constEnd(); ++it)
        row.addChild(QStringLiteral("LV_DIREX")).set("ExpenseHistoricCode", it.key()).set("ExpenseValue", it.value());
    for (auto it = lvst.feeds.constBegin(); it != lvst.feeds.constEnd(); ++it)
        row.addChild(QStringLiteral("LV_FDEXP"))
            .set("FeedCode", it.key())
            .set("IsOrganic", false)
            .set("FeedQuantity", it->quantity)
            .set("FeedValue", it->value);
    addExpenseRows(row, QStringLiteral("LV_OVHEX"), lvst.overhead);
    for (const auto& [code, value] : lvst.otherInputs)
        row.addChild(QStringLiteral("LV_OTH_I")).set("ItemHistoricCode", code).set("ItemValue", value);
    // The same choice as for ProductHistCode above, so that the other outputs refer to the product
    // the main row names.
    const int productCode = lvst.mainProduct != 0 ? lvst.mainProduct : lvst.saleProduct;
    const LivestockProduct* product = codes.product(productCode);
    const QHash<int, QString> formulas = codes.otherOutputFormulas.value(lvst.otherInfoGuid);
    // This must come after the columns are set, because the formulas read them from the row. The 1
    // passed to ratio is the divisor, not the number of decimals, so the value is only rounded to
    // two places: 2000 weaned from 220 litters gives 9.09.
    for (int code : codes.otherOutputs.value(lvst.otherInfoGuid))
        row.addChild(QStringLiteral("LV_OTH_O"))
            .set("ItemHistoricCode", code)
            .set("ProductCode", productCode)
            .set("SalesUnitCode", product ? product->saleUnit : 0)
            .set("ItemValue", ratio(rowFormula(row, formulas.value(code)), 1));
    return row;
}

// Builds the MC_GENIN row with totals for the channel, returns and costs per hundredweight sold,
// and returns per hour of labor. A channel without weight or hours gets 0 in the matching ratios.
FarmRow marketChannelRow(const MarketChannelEnterprise& channel)
{
    const double direct = channel.directTotal();
    const double overhead = channel.overheadTotal();
    const double total = direct + overhead;
    const double gross = channel.gross();
    const double net = gross - total;
    // Converts the hired labor expense into hours, which are taken off the total to find the
    // unpaid ones: 2900 of hired labor is 200 hours, so 500 hours in all leave 300 unpaid. It is
    // separate from the 15 an hour used for the labor charge.
    const double wage = 14.5;
    const double laborCharge = dollars(channel.laborHours * 15);
    const double hired = channel.direct.value(5570);
    const double cwt = channel.pounds / 100;
    FarmRow row(QStringLiteral("MC_GENIN"));
    // The last three ratios are percentages, hence the factor 100. Hours per pound need four
    // decimals, since 500 hours for 40000 pounds is only 0.0125.
    row.set("DeleteEnterprise", 0)
        .set("MktChHistoricCode", channel.code)
        .set("DuplicateCount", channel.duplicateCount)
        .set("EnterpriseAnalysis", 1)
        .set("Description", channel.description.left(40))
        .set("TotalSalesIncome", channel.sales)
        .set("TotalSalesWeight", channel.pounds)
        .set("TotalOtherIncome", channel.otherIncome)
        .set("GrossRetrun", gross)
        .set("GrossReturnPer100Div", ratio(gross, cwt))
        .set("TotalDirectExpenses", direct)
        .set("ReturnOverDirectExp", gross - direct)
        .set("TotalOverheadExpenses", overhead)
        .set("TotalExpenses", total)
        .set("NetReturn", net)
        .set("LbrMgtCharge", laborCharge)
        .set("NetAfterLbrMgt", net - laborCharge)
        .set("CopDirectExp", ratio(direct, cwt))
        .set("CopDirAndOvhdExp", ratio(total, cwt))
        .set("CopAfterLbrMgt", ratio(total + laborCharge, cwt))
        .set("MarketLaborHrs", channel.laborHours)
        .set("GrossMktRevPerHr", ratio(gross, channel.laborHours))
        .set("NetMktRevPerHr", ratio(net, channel.laborHours))
        .set("NetRetAfterLbrMgtPerLabHr", ratio(net - laborCharge, channel.laborHours))
        .set("NetRetAfterLbrMgtPerUnpdHr", ratio(net - laborCharge, channel.laborHours - hired / wage))
        .set("AveHourlyWage", wage)
        .set("MarketLaborHrsPerLb", ratio(channel.laborHours, channel.pounds, 4))
        .set("LaborCostPerGross", ratio(hired * 100, gross))
        .set("LaborCostPerTotalExp", ratio(hired * 100, total))
        .set("TotalExpPerGross", ratio(total * 100, gross));
    // Hours by labor category: production, harvest, processing, packing,
    // selling, delivery and management.
    static const double shares[] = {0.1, 0.1, 0.15, 0.15, 0.3, 0.1, 0.1};
    // Runs parallel to shares: entry i names the column for share i, and both must keep the length
    // of 7 that the loop uses.
    static const char* columns[] = {"Labor_603010", "Labor_603020", "Labor_603030", "Labor_603040",
                                    "Labor_603050", "Labor_603060", "Labor_603070"};
    double assigned = 0;
    for (int i = 0; i < 7; ++i) {
        // The last category takes what is left, so the seven columns always add up to the labor
        // hours. For 33 hours the first six get 3, 3, 5, 5, 10 and 3, and the last gets 4.
        const double hours = i == 6 ? channel.laborHours - assigned : std::round(channel.laborHours * shares[i]);
        assigned += hours;
        row.set(columns[i], hours);
    }
    addExpenseRows(row, QStringLiteral("MC_DIREX"), channel.direct);
    addExpenseRows(row, QStringLiteral("MC_OVHEX"), channel.overhead);
    addFlatRow(row, QStringLiteral("MC_DIREX_Flat"), channel.direct);
    addFlatRow(row, QStringLiteral("MC_OVHEX_Flat"), channel.overhead);
    return row;
}

// Builds the VA_GENIN row. With a gross of 50000, goods costing 20000, other expenses of 18000 and
// 200 hours of labor, GrossMargin is 30000, NetIncomeNoLaborMgt 12000 and NetIncome 9000.
// NetIncome is thus after the labor charge, while NetReturn in the other enterprise rows is before
// it.
FarmRow valueAddedRow(const ValueAddedEnterprise& venture)
{
    const double gross = venture.grossRevenue();
    const double expenses = venture.expenseTotal();
    const double net = gross - expenses;
    const double laborCharge = dollars(venture.laborHours * 15);
    // Added back to the net for Roa, so that the return does not depend on how the investment was
    // financed: a net of 8000 plus 2000 interest on 100000 invested is 10.0 percent.
    const double interest = venture.overhead.value(FarmExpense::Interest);
    FarmRow row(QStringLiteral("VA_GENIN"));
    row.set("DeleteEnterprise", 0)
        .set("VaddHistoricCode", venture.code)
        .set("DuplicateCount", 0)
        .set("CropEntHistoricCode", venture.cropCode)
        .set("LvstEntHistoricCode", venture.livestockCode)
        .set("GeneralDescription", shortText(venture.description, 12))
        .set("UnitDescription", venture.unit.left(20))
        .set("Quantity", venture.quantity)
        .set("CropEntQuantity", venture.cropQuantity)
        .set("CropEntPremium", venture.cropPremium)
        .set("LvstEntQuantity", venture.livestockQuantity)
        .set("LvstEntPremium", venture.livestockPremium)
        .set("DividendIncome", venture.dividends)
        .set("DirectIncome", venture.directIncome)
        .set("CostOfGoodsSold", venture.costOfGoodsSold)
        .set("TotalInvestment", venture.investment)
        .set("GrossRevenue", gross)
        .set("GrossMargin", gross - venture.costOfGoodsSold)
        .set("TotalExpense", expenses)
        .set("NetIncome", net - laborCharge)
        .set("LaborAndMgtCharge", laborCharge)
        .set("NetIncomeNoLaborMgt", net)
        .set("LaborHours", venture.laborHours)
        .set("InterestExpense", interest)
        .set("Roa", ratio((net + interest) * 100, venture.investment, 1));
    addExpenseRows(row, QStringLiteral("VA_DIREX"), venture.direct);
    addExpenseRows(row, QStringLiteral("VA_OVHEX"), venture.overhead);
    return row;
}

// Crops with the same code and organic flag are merged into one row, while each livestock
// enterprise gets its own. The acres of every crop passed in are counted, so a list holding both a
// combined crop and the crop it was made from counts those acres twice.
QList<FarmRow> trendRows(const QList<CropEnterprise>& crops, const QList<LivestockEnterprise>& livestock,
                         const FarmReferenceCodes& codes)
{
    QList<FarmRow> rows;
    QMap<std::pair<int, bool>, std::pair<double, double>> cropTrend; // acres, production
    // Points into the caller's list, which stays unchanged for the length of this function, so
    // nothing is copied.
    QMap<std::pair<int, bool>, const CropEnterprise*> cropSample;
    for (const CropEnterprise& crop : crops) {
        auto& trend = cropTrend[{crop.code, crop.organic}];
        trend.first += crop.acres;
        trend.second += crop.production();
        // A later crop with the same key replaces the earlier one, so the unit, practice and price
        // of the trend row are those of the last crop and not averages.
        cropSample[{crop.code, crop.organic}] = &crop;
    }
    for (auto it = cropTrend.constBegin(); it != cropTrend.constEnd(); ++it) {
        // The pointer cannot be null, because the loop above fills both maps with the same keys.
        // The yield is weighted by acres: 15000 units from 100 acres and 9000 from 50 acres give
        // 24000 / 150 = 160, not the 165 of a plain average.
        const CropEnterprise& sample = *cropSample.value(it.key());
        rows << FarmRow(QStringLiteral("FM_CpTrendInfo"))
                    .set("HistoricCode", it.key().first)
                    .set("CropUnitCode", sample.unitCode)
                    .set("CropType", sample.practice)
                    .set("IsOrganic", it.key().second)
                    .set("TotalAcres", it->first)
                    .set("YieldPerAcre", ratio(it->second, it->first, 1))
                    .set("SalePricePerUnit", sample.price);
    }
    for (const LivestockEnterprise& lvst : livestock) {
        // Measured in the main product when there is one, otherwise in animals sold without the
        // culls. For 200 head, 40000 units worth 800000 give 200 units per head at a price of 20.
        const double unitsSold = lvst.mainProduct != 0 ? lvst.productQuantity : lvst.salesNumber;
        const double valueSold = lvst.mainProduct != 0 ? lvst.productValue : lvst.salesValue;
        // May be null for a code that is not in the reference data; the price description is then
        // left empty.
        const LivestockCode* code = codes.livestock(lvst.code);
        rows << FarmRow(QStringLiteral("FM_LvTrendInfo"))
                    .set("HistoricCode", lvst.code)
                    .set("GenderType", lvst.genderType)
                    .set("ContractCode", lvst.contractCode)
                    .set("BreedingEnterprise", lvst.breeding)
                    .set("Shared", lvst.shared)
                    .set("AverageNumHead", lvst.units)
                    .set("UnitsSoldPerHead", ratio(unitsSold, lvst.units, 1))
                    .set("PricePerUnitSold", ratio(valueSold, unitsSold, 2))
                    .set("SaleUnitDesc", (lvst.mainProduct != 0 ? lvst.productUnit : QStringLiteral("Head")).left(6))
                    .set("UnitPriceDesc", (code ? code->productUnit : QString()).left(6));
    }
    return rows;
}
