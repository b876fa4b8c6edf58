/*
 * Decides which farms, crops and livestock enterprises the error checks list, and supplies some of
 * the texts shown for them. The farm and crop rules are tables whose entries pair a title with a
 * test; a test sees nothing but the row it is given, so the caller must have filled that row
 * first. The livestock functions take plain numbers and codes, because those checks select most of
 * their rows in SQL and come here for the final decision or wording. The tables and code sets are
 * built on first use and stay in memory, so the references handed out remain valid.
 */
#include "reports/marbel/error_check_rules.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/general_utilities.h"
#include "core/ld_const.h"
#include "reports/marbel/error_check_codes.h"

using namespace ErrorCheckCode;

namespace {

// Codes and inclusive ranges of codes.
struct CodeRange
{
    int from;
    int to;
};

// Both ends belong to a range, so {31, 67} adds 37 codes and {125, 125} adds one. A range whose
// start lies above its end adds nothing.
QSet<int> codeSet(std::initializer_list<CodeRange> ranges)
{
    QSet<int> codes;
    for (const CodeRange& r : ranges)
        for (int c = r.from; c <= r.to; ++c)
            codes.insert(c);
    return codes;
}

// Takes plain codes; a code listed twice is stored once.
QSet<int> codeSet(std::initializer_list<int> codes)
{
    return QSet<int>(codes.begin(), codes.end());
}

bool among(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The named constants are std::array objects, which do not convert to an initializer list, so they
// need this overload. The size is deduced, and a constant can grow without a change here.
template <size_t N>
bool among(int value, const std::array<int, N>& values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Short names of the crop type bits for the checks' sets of types.
constexpr int Est = CropEstablishment;
// Combined with Est and Irr these give whole sums: DC | Est is 3, Irr | DC is 6 and Irr | DC | Est
// is 7. The rules compare a crop's type with such sums and do not test single bits, so a type that
// also carries CropNormal matches none of them.
constexpr int DC = CropDoubleCrop;
constexpr int Irr = CropIrrigated;

bool outsideTenCents(double value)
{
    // Small amounts of either sign are let through: 0.05 passes, while 0.50 and -0.50 are both
    // outside.
    return value < -0.1 || value > 0.1;
}

} // namespace

bool IsNonProgramCrop(int code)
{
    static const QSet<int> codes =
        codeSet({6,   21,  34,  39,  40,  43,  44,  45,  49,  54,  56,  57,  61,  77,  84,  96,
                 103, 134, 136, 137, 147, 161, 275, 308, 339, 340, 342, 343, 344, 351, 357, 369,
                 387, 391, 397, 405, 414, 419, 437, 446, 452, 463, 468, 500, 613, 614, 618, 624});
    return codes.contains(code);
}

// Code 387 is on this list and on the 600 list. machineryCostOutOfRange asks here first, so its
// limit is 450.
bool IsMachCost450Crop(int code)
{
    static const QSet<int> codes = codeSet({26,  40,  44,  45,  49,  50,  51,  54,  57,  83,  125, 128, 130, 224, 231,
                                            232, 235, 245, 257, 258, 310, 311, 351, 357, 387, 391, 417, 418, 429, 430,
                                            432, 433, 450, 451, 452, 488, 489, 570, 590, 612, 631, 669, 686, 690, 701});
    return codes.contains(code);
}

bool IsMachCost600Crop(int code)
{
    static const QSet<int> codes = codeSet({127, 210, 256, 387, 448});
    return codes.contains(code);
}

// Lists the codes that are not cover crops, so a code in a gap, such as 68 or 69 between 67 and
// 70, gives false. So does a code that is unknown altogether.
bool IsNotCoverCrop(int code)
{
    static const QSet<int> codes =
        codeSet({CodeRange{2, 2}, {27, 27},   {31, 67},   {70, 72},   {89, 91},   {117, 119}, {125, 125}, {127, 128},
                 {130, 130},      {136, 136}, {147, 147}, {180, 205}, {210, 258}, {339, 339}, {351, 366}, {387, 394},
                 {425, 425},      {428, 433}, {443, 445}, {448, 448}, {450, 454}, {498, 500}, {517, 522}, {535, 535},
                 {541, 543},      {569, 569}, {572, 574}, {577, 578}, {580, 581}, {584, 585}, {589, 591}, {610, 610},
                 {612, 612},      {614, 615}, {621, 621}, {624, 624}, {630, 632}, {669, 670}, {672, 673}, {686, 687},
                 {697, 697},      {701, 701}, {703, 703}});
    return codes.contains(code);
}

// An unknown tenure gives an empty text, which leaves the cell blank.
QString CropTenureText(int tenureCode)
{
    switch (tenureCode) {
    case TenureOwned:
        return QStringLiteral("Owned");
    case TenureCashRented:
        return QStringLiteral("Cash Rented");
    case TenureShareRented:
        return QStringLiteral("Share Rented");
    case TenureRentedOut:
        return QStringLiteral("Rented Out");
    default:
        return QString();
    }
}

// known may be null. When it is given, it tells a code outside 0 to 15 from a valid one, since the
// empty text alone does not say why it is empty.
QString CropTypeText(int cropType, bool* known)
{
    const bool ok = cropType >= 0 && cropType <= LastCropType;
    if (known)
        *known = ok;
    if (!ok)
        return QString();
    // Type 0 is changed to 8 before the lookup, so a crop without a type gets the same label as a
    // normal one.
    return CropPracticeLabelForType(cropType == 0 ? CropNormal : cropType);
}

// Compares whole entries and ignores blanks around them: "670; 980;" has 670 and 980 but not 67.
bool SpecialSortListHas(const QString& list, int code)
{
    const QStringList parts = list.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        bool ok = false;
        // toInt returns 0 for text that is not a number, including the empty piece after a closing
        // semicolon. Without ok such a piece would match a search for code 0. The conversion
        // stands on the left so that ok is set before it is read.
        if (part.trimmed().toInt(&ok) == code && ok)
            return true;
    }
    return false;
}

bool HasOrganicFarmSpecialSort(const QString& specialSortList)
{
    // One of the listed sorts is enough.
    return std::any_of(OrganicFarmSpecialSorts.begin(), OrganicFarmSpecialSorts.end(),
                       [&](int sort) { return SpecialSortListHas(specialSortList, sort); });
}

// ---- farm checks

const std::vector<FarmCheckSpec>& FarmChecks()
{
    // A discrepancy counts when it exceeds 1% of gross income or reaches $5000.
    const auto discrepancy = [](double amount, double gross) {
        // At a gross of 200000 the first limit is 2000, so 2500 counts. Above a gross of 500000
        // the fixed 5000 is reached first. With a gross of 0 any amount other than 0 counts.
        return std::fabs(amount) > 0.01 * std::fabs(gross) || std::fabs(amount) >= 5000;
    };
    // An entry holds the check's number, its title, two flags and the test. The first flag is true
    // for exactly those tests that set v, so a new test that fills v needs it too. The number is
    // not a position in the vector: the last entry is 15 but stands fourteenth.
    static const std::vector<FarmCheckSpec> checks = {
        {1, QStringLiteral("Farms with Total Depreciation greater than 0."), true, false,
         [](const FarmCheckRow& r, double& v) {
             v = r.Depreciation;
             return r.Depreciation > 0;
         }},
        {2, QStringLiteral("Farms with Cash Discrepancy over 1% of gross or $5000."), true, false,
         [discrepancy](const FarmCheckRow& r, double& v) {
             // v receives the size of the discrepancy without its sign, and it is set whether or
             // not the farm is flagged.
             v = std::fabs(r.CashFlowDiscrepancy);
             return discrepancy(r.CashFlowDiscrepancy, r.GrossFarmIncomeAccr);
         }},
        {3, QStringLiteral("Farms with NW Discrepancy over 1% of gross or $5000."), true, false,
         [discrepancy](const FarmCheckRow& r, double& v) {
             v = std::fabs(r.EquityDiscrepancy);
             return discrepancy(r.EquityDiscrepancy, r.GrossFarmIncomeAccr);
         }},
        {4, QStringLiteral("Farms with Liabilities Discrepancy over $300."), true, false,
         [](const FarmCheckRow& r, double& v) {
             v = std::fabs(r.SorvikEndLiabDiscrepancy);
             return v > 300;
         }},
        {5, QStringLiteral("Farms with no Labor Hours."), false, false,
         [](const FarmCheckRow& r, double&) { return r.TotalFarmLaborHours <= 0; }},
        {6, QStringLiteral("Farms with Hourly Hired Labor Rate outside the range of $5-75."), true, false,
         [](const FarmCheckRow& r, double& v) {
             v = r.HiredLaborAverageHourlyWage;
             // The hours are tested first, because without hired hours there is no rate to judge
             // and a rate of 0 would count as below 5.
             return r.TotalHiredLaborHours > 0 && (v < 5 || v > 75);
         }},
        {7, QStringLiteral("Farms that have negative accrued interest."), true, false,
         [](const FarmCheckRow& r, double& v) {
             v = r.InterestPaidAccr;
             return v < 0;
         }},
        {8, QStringLiteral("Farms with no Owners Wages/Value of Oper Labor & Management."), false, false,
         [](const FarmCheckRow& r, double&) { return r.OwnWagePlusValOfOpLabMgmt <= 0; }},
        {9, QStringLiteral("Farms that do not have both Cost and Market balance sheets."), false, false,
         [](const FarmCheckRow& r, double&) { return r.SorvikBsValuationMethod != CostAndMarketValues; }},
        {10, QStringLiteral("Farms that do not have any Gross Farm Income Cash or Cash Farm Expense."), false, false,
         [](const FarmCheckRow& r, double&) { return r.GrossFarmIncomeCash <= 0 || r.OperatingExpenseCash <= 0; }},
        {11, QStringLiteral("Farms that do not have a positive Gross Farm Income Accrual."), false, false,
         [](const FarmCheckRow& r, double&) { return r.GrossFarmIncomeAccr <= 0; }},
        {12, QStringLiteral("Farms that do not have a positive Operating Expense Accrual."), false, false,
         [](const FarmCheckRow& r, double&) { return r.OperatingExpenseAccr <= 0; }},
        {13, QStringLiteral("Farms where crop acres owned are greater than the reported number of owned acres."), false,
         false, [](const FarmCheckRow& r, double&) { return r.TotalOwnedAcres > r.TotalAcreageOwned; }},
        {15, QStringLiteral("Sole Proprietor farms that do not have Deferred Liabilities."), false, true,
         [](const FarmCheckRow& r, double&) {
             // Deferred liabilities must be present at both ends of the year; a zero at either end
             // is enough to list the farm.
             return r.TypeOfBusiness == SoleProprietor && (r.BegDefLiab == 0 || r.EndDefLiab == 0);
         }},
    };
    return checks;
}

// ---- crop checks

bool NegativeCropExpense(const std::vector<double>& values, double acres)
{
    // The limit is one cent per acre. On 100 acres an amount of -0.50 is -0.005 an acre and
    // passes, while -5 is -0.05 and is flagged. With 0 acres the amount itself is compared, so
    // there -0.50 is flagged.
    return std::any_of(values.begin(), values.end(),
                       [acres](double v) { return (acres == 0 ? v : SafeDivide(v, acres)) < -0.01; });
}

namespace {

// The direct-expense checks whose rule takes more than a line.

bool missingLabor(const CropCheckRow& r)
{
    // The exempt crops are sorted out first. The type is compared as a whole, so 2, 3 and 7 are
    // passed over here. These lists differ from rule to rule, and a change to one does not carry
    // over to the others.
    if (among(r.code, DollarValueCrops) || among(r.code, NoLaborCrops) ||
        among(r.cropType, {DC, DC | Est, Irr | DC | Est}) || r.coverCrop == Tagged || r.tenure == TenureRentedOut)
        return false;
    // Either amount being 0 is enough, although the title names both.
    return r.laborHoursPerAcre == 0 || r.lbrMgtChargePerAcre == 0;
}

bool missingYieldOrValue(const CropCheckRow& r)
{
    // The four types are the establishment bit with and without double crop and irrigation: 1, 3,
    // 5 and 7. A crop being established is thus not expected to show a yield, while a purely
    // irrigated crop, type 4, is still checked.
    if (among(r.cropType, {Est, DC | Est, Irr | Est, Irr | DC | Est}) || r.coverCrop >= Tagged ||
        among(r.code, DollarValueCrops) || among(r.code, NoLaborCrops) || among(r.code, NoYieldCrops))
        return false;
    return r.yield == 0 || r.valuePerUnit == 0;
}

bool missingLandRent(const CropCheckRow& r)
{
    if (r.code == NoLandCostCrop || r.coverCrop >= Tagged ||
        among(r.cropType, {DC, DC | Est, Irr | DC, Irr | DC | Est}))
        return false;
    // Rent is demanded of cash rented crops alone, and a negative amount counts as missing too.
    // The column is the one from the direct expense table.
    return r.tenure == TenureCashRented && r.column(ExpLandRent) < 0.01;
}

// A code on neither list is never flagged, whatever its cost. On a listed crop a cost of 0 is
// flagged, as it lies below 30. At 500 an acre code 125 is flagged against 450, while code 127
// passes because its limit is 600.
bool machineryCostOutOfRange(const CropCheckRow& r)
{
    if (r.coverCrop >= Tagged || among(r.cropType, {DC, DC | Est, Irr | DC, Irr | DC | Est}))
        return false;
    const double cost = r.machineryCostPerAcre;
    // A code on both lists takes the first list's limit.
    if (IsMachCost450Crop(r.code))
        return cost < 30 || cost > 450;
    if (IsMachCost600Crop(r.code))
        return cost < 30 || cost > 600;
    return false;
}

// The overhead names exist on rows of the direct query alone, where readCropRow adds them, so this
// rule belongs in the direct table. Any amount other than 0 counts, negative ones included.
bool coverCropWithLandCosts(const CropCheckRow& r)
{
    return r.coverCrop == Tagged &&
        (r.column(ExpLandRent) != 0 || r.column(OverheadRentColumn) != 0 ||
         r.column(OverheadRealEstateTaxColumn) != 0 || r.column(OverheadLongTermInterestColumn) != 0);
}

// The cover crop expense may have been entered as direct or as overhead, so both places are
// searched.
bool grownAfterCoverCropWithItsExpense(const CropCheckRow& r)
{
    return r.grownAfterCoverCrop == Tagged && (r.column(ExpCoverCrop) != 0 || r.column(OverheadCoverCropColumn) != 0);
}

} // namespace

// One table of checks, in report order.
const std::vector<CropCheckSpec>& CropDirectChecks()
{
    using O = TErrorCheckOpts;
    // The second member points to the option that switches the check on. Several checks can hang
    // on one option: 6 to 8 share CropSpecificExp and 10 to 14 share CropCoverCropInfo, so those
    // are turned on and off together.
    static const std::vector<CropCheckSpec> checks = {
        {0, &O::FarmCpLvLaborAndLabMgt, QStringLiteral("No Labor hours or Labor and management allocated to crops."),
         missingLabor},
        {1, &O::CropNoYieldOrValue, QStringLiteral("No Yield or Value Per Unit."), missingYieldOrValue},
        {2, &O::CropDollarValueOnCrpEtc,
         QStringLiteral("Value per unit not equal to $1 on CRP, Rented Out, Prevented Plant."),
         [](const CropCheckRow& r) { return among(r.code, DollarValueCrops) && r.valuePerUnit != 1; }},
        {3, &O::CropBadGovtPymt, QStringLiteral("Government payments reported on select nonprogram crops."),
         [](const CropCheckRow& r) { return IsNonProgramCrop(r.code) && outsideTenCents(r.govtSupportPerAcre); }},
        {4, &O::CropRent, QStringLiteral("Land rent expense missing on cash rented acres."), missingLandRent},
        {5, &O::CropExcessiveMachCostPerAcre,
         QStringLiteral("Machinery Cost/Acre outside $30 - $450 ($600 on Corn Silage, Sugarbeets, Alfalfa Hay)."),
         machineryCostOutOfRange},
        {6, &O::CropSpecificExp, QStringLiteral("Irrigation expense on non-irrigated crops."),
         [](const CropCheckRow& r) {
             // 0 is listed beside CropNormal because a crop without a type counts as normal and so
             // as not irrigated.
             return among(r.cropType, {0, Est, DC, DC | Est, CropNormal}) && r.column(ExpIrrigation) > 0.01;
         }},
        {7, &O::CropSpecificExp, QStringLiteral("No organic certification expense."),
         [](const CropCheckRow& r) { return r.organic && r.column(ExpOrganicCertification) == 0; }},
        {8, &O::CropSpecificExp, QStringLiteral("No seed or chemical expense."),
         [](const CropCheckRow& r) {
             if (!among(r.code, SeedAndChemicalCrops))
                 return false;
             // Seed is required in any case, but chemicals are waived for crops that are organic
             // or in transition. Code 125 with seed of 60, no chemicals and organicTransition 1
             // therefore passes; without the transition tag and not organic it is flagged.
             return r.column(ExpSeed) == 0 ||
                 (r.column(ExpChemicals) == 0 && r.organicTransition != Tagged && !r.organic);
         }},
        {9, &O::CropNegativeExp, QStringLiteral("Negative values in the crop direct expenses."),
         [](const CropCheckRow& r) { return NegativeCropExpense(r.scanned, r.acres); }},
        {10, &O::CropCoverCropInfo, QStringLiteral("Crops tagged as \"Cover Crop\" that are not normal cover crops."),
         [](const CropCheckRow& r) { return r.coverCrop == Tagged && IsNotCoverCrop(r.code); }},
        {11, &O::CropCoverCropInfo, QStringLiteral("Crops tagged as \"Cover Crop\" with government payments."),
         [](const CropCheckRow& r) { return r.coverCrop == Tagged && outsideTenCents(r.govtSupportPerAcre); }},
        {12, &O::CropCoverCropInfo,
         QStringLiteral("Crops tagged as \"Cover Crop\" with Land Rent, RE Taxes, Longterm Interest."),
         coverCropWithLandCosts},
        {13, &O::CropCoverCropInfo,
         QStringLiteral("Crops tagged as \"Grown After Cover Crop\" and combined with a \"Cover Crop\" that have no "
                        "Field ID entry."),
         [](const CropCheckRow& r) {
             // Both ids arrive trimmed from readCropRow, so a plain test for empty is sufficient.
             return r.grownAfterCoverCrop == Tagged && !r.combinedGroupGuid.isEmpty() && r.coverCropFieldId.isEmpty();
         }},
        {14, &O::CropCoverCropInfo,
         QStringLiteral("Crops tagged as \"Grown After Cover Crop\" with Cover Crop expenses."),
         grownAfterCoverCropWithItsExpense},
    };
    return checks;
}

const std::vector<CropCheckSpec>& CropOverheadChecks()
{
    using O = TErrorCheckOpts;
    // The numbers start again at 1, separately from the direct checks. Rules here may use the
    // code, organic flag, tenure, type, acres and expense columns; yields, charges and cover crop
    // tags are not read for overhead rows.
    static const std::vector<CropCheckSpec> checks = {
        {1, &O::CropRealEstateTaxes, QStringLiteral("Real estate taxes missing on owned acres."),
         [](const CropCheckRow& r) {
             if (r.code == NoLandCostCrop || among(r.cropType, {DC, DC | Est, Irr | DC}))
                 return false;
             // On these rows the column holds the overhead amount, since the overhead table is the
             // one queried. As with land rent, a negative amount counts as missing.
             return r.tenure == TenureOwned && r.column(ExpRealEstateTaxes) < 0.01;
         }},
        {2, &O::CropNegativeExp, QStringLiteral("Negative values in the crop overhead expenses."),
         [](const CropCheckRow& r) { return NegativeCropExpense(r.scanned, r.acres); }},
    };
    return checks;
}

// ---- livestock checks

QString LivestockLaborItem(double hours, double charge)
{
    // Expects at least one of the two to be 0, which the calling query ensures. With neither at 0
    // the last text would be returned all the same.
    if (hours == 0 && charge == 0)
        return QStringLiteral("No labor hrs/No Mgmt");
    if (hours == 0)
        return QStringLiteral("No labor hours");
    return QStringLiteral("No management charge");
}

bool DairySccFlagged(double somaticCellCount, double divisor)
{
    // A count of 0 means nothing was reported, and it is not flagged. The count is divided before
    // the comparison: 90000 over a divisor of 100 is 900 and flagged, 150000 is 1500 and passes.
    // Testing the divisor first keeps the division from meeting a zero.
    return somaticCellCount > 0 && divisor != 0 && somaticCellCount / divisor < 1000;
}

bool DairyFatProteinFlagged(double fat, double protein, double divisor)
{
    // Fat and protein are judged together: 25000 and 20000 over a divisor of 100 give 450, which
    // is flagged. When their sum is 0 nothing was reported and the dairy is passed over.
    return divisor != 0 && fat + protein != 0 && (fat + protein) / divisor < 500;
}

bool NegativeLivestockExpense(double value, double divisor)
{
    // The limit applies to the amount per unit. An expense of -120 over a divisor of 100 is -1.2
    // and flagged, while -90 is -0.9 and passes.
    return SafeDivide(value, divisor) < -1.01;
}

QString BeefCalfItem(int itemCode)
{
    // Covers the same three outputs that the beef cow-calf query selects. An output added to that
    // query needs a text here as well, or its report row would have an empty item.
    switch (itemCode) {
    case OutputCalves:
        return QStringLiteral("Calves");
    case OutputSteerCalves:
        return QStringLiteral("Str Calves");
    case OutputHeiferCalves:
        return QStringLiteral("Hfr Calves");
    default:
        return QString();
    }
}
