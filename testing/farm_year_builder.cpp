/*
 * Works out a generated farm year as database rows plus the closing state that the next year
 * starts from. A year runs through YearWork, whose steps go from crops and herds to feed,
 * expenses, overheads, income and capital, and end with cash as the balancing item. The steps
 * share the object's fields, the seeded random stream and a closing FarmState that begins as a
 * copy of the opening one. FarmYearBuilder is the entry: openingState makes the first balance
 * sheet, balanceSheetOnlyYear turns a state into rows without an analysis, and buildYear runs the
 * steps. Changing the order of the steps changes both the figures and the draws.
 */
#include "testing/farm_year_builder.h"

#include <QDateTime>
#include <cmath>
#include <stdexcept>

#include "platform/sql/sql_text.h"
#include "testing/farm_enterprises.h"
#include "testing/farm_market.h"
#include "testing/farm_profile.h"
#include "testing/farm_reference_codes.h"
#include "testing/farm_summary_rows.h"
#include "testing/farm_technology.h"
#include "testing/seeded_random.h"

namespace {

// The codes otherFarmIncome takes out of operating cash as interest. shareOverheads posts
// operating and intermediate interest under the first and long-term interest under the second.
constexpr int InterestCodes[] = {FarmExpense::Interest, FarmExpense::LongTermInterest};
// The codes otherFarmIncome counts as depreciation and rows() leaves out of the expense rows. A
// depreciation code missing here would be taken for a cash expense in both places.
constexpr int DepreciationCodes[] = {FarmExpense::MachineryDepreciation, FarmExpense::BuildingDepreciation};

double round1(double value)
{
    return std::round(value * 10) / 10;
}
double round2(double value)
{
    return std::round(value * 100) / 100;
}
// Part over whole, rounded to two decimals: share(450, 600) is 75 as a percentage, and
// share(300000, 400, 1) is 750 as a plain ratio. A zero whole gives 0 instead of a division by
// zero, so a farm without crop acres or labor hours still gets a figure.
double share(double part, double whole, double scale = 100)
{
    return whole == 0 ? 0 : round2(part / whole * scale);
}

QString dateText(const QDate& date)
{
    return SqlDateTimeText(QDateTime(date, QTime(0, 0), Qt::UTC));
}

bool isInterest(int code)
{
    for (int interest : InterestCodes)
        if (code == interest)
            return true;
    return false;
}
bool isDepreciation(int code)
{
    for (int depreciation : DepreciationCodes)
        if (code == depreciation)
            return true;
    return false;
}

// A farm-level draw that stays the same in every year of the farm.
bool farmTrait(const FarmProfile& farm, int trait, double probability)
{
    // The generator is seeded from the farm, the trait number and the farm's first year, not from
    // the running stream. Asking for a trait therefore uses up no draw of the year, and a new
    // trait needs a number of its own or it would repeat the answer of another.
    return SeededRandom(mixSeed(quint64(farm.fbmFarmId), trait, farm.firstYear)).chance(probability);
}

// Everything a year is worked out from.
struct Year
{
    // These are references, so a Year must not outlive the farm, codes, market and random
    // generator it was made from.
    const FarmProfile& farm;
    const FarmReferenceCodes& codes;
    const FarmMarket& market;
    SeededRandom& random;
    int year;
    // The year whose prices, costs and interest rate apply. It is the year itself for a recorded
    // year and the year before for a projected one: a projection of 2021 uses the prices of 2020.
    int priceYear;
    bool projection;

    double price(PriceGroup group) const { return market.priceIndex(group, priceYear); }
    double costIndex() const { return price(PriceGroup::Inputs); }
    // A projected year gets exactly 1.0 and makes no draw, so planned figures carry no scatter. In
    // a recorded year each call takes one step of the random stream, so adding or removing a call
    // shifts the draws after it.
    double noise(double deviation) { return projection ? 1.0 : random.normal(1.0, deviation, 0.5, 1.5); }
    double feedPrice(int code) const
    {
        // A feed the farm could grow is priced like the crop, from its base price and the index of
        // its price group. Codes without a crop entry fall through to the flat price: 380 at an
        // index of 1.0, 418 at 1.1.
        if (const CropTechnology* tech = cropTechnology(code))
            return tech->price * price(tech->group);
        // Soybean meal and other bought feeds, per ton.
        return 380 * price(PriceGroup::Oilseed);
    }
};

// One crop enterprise before its figures are worked out.
struct CropSlot
{
    // Points into the farm's crop list, so the list must stay unchanged while slots are in use.
    // Null for pasture and cover crops, which have no plan; cropEnterprise then leaves the plan's
    // settings at their defaults.
    const CropPlan* plan = nullptr;
    int code = 0;
    double acres = 0;
    // 1 for owned land, 2 for rented land, 12 for an enterprise that lies on both.
    int tenure = 1;
    // The part of the acres that pays rent, from 0 to 1; cropEnterprise charges land rent on acres
    // times this share.
    double rentedShare = 0;
    // 1 on the cover crop itself. Later steps use the mark to keep its acres and output out of the
    // farm's crop totals.
    int coverCrop = 0;
    int grownAfter = 0;
    // Shared by a cover crop and the crop grown after it, which is how combineEnterprises finds
    // the pair. Empty for a slot that belongs to no combination.
    QString groupGuid;
};

// Judges the previous crop from the acres on the opening state. Corn and soybeans are taken to
// follow each other when the other one was grown, even if the crop itself was grown too; otherwise
// a crop follows itself. With no acres to go by the answer is -1.
int previousCrop(const FarmState& begin, int code)
{
    const auto grew = [&](int crop) { return begin.cropAcres.value(crop) > 0; };
    if (code == FarmCode::Corn && grew(FarmCode::Soybeans))
        return FarmCode::Soybeans;
    if (code == FarmCode::Soybeans && grew(FarmCode::Corn))
        return FarmCode::Corn;
    return grew(code) ? code : -1;
}

// Divides the crop acres by the plans' shares, each shifted by up to a tenth in a recorded year,
// then splits by tenure and adds pasture and cover crops. The order of the slots matters: it sets
// the order of the draws in cropEnterprise and the duplicate numbers given in buildEnterprises.
QList<CropSlot> cropSlots(Year& y, const FarmState& begin)
{
    const FarmProfile& farm = y.farm;
    QList<CropSlot> slots;
    // Owned land is spread evenly over crops and pasture: 400 acres owned on a farm of 700 crop
    // and 100 pasture acres give 0.5. The floor of one acre prevents a division by zero, and the
    // bounds hold the share at 1 when more land is owned than used.
    const double ownedShare = qBound(0.0, begin.ownedAcres / qMax(1.0, farm.cropAcres + farm.pastureAcres), 1.0);
    QList<double> weights;
    double total = 0;
    for (const CropPlan& plan : farm.crops) {
        weights << plan.share * (y.projection ? 1.0 : y.random.uniform(0.9, 1.1));
        total += weights.last();
    }
    double left = farm.cropAcres;
    for (int i = 0; i < farm.crops.size(); ++i) {
        const CropPlan& plan = farm.crops.at(i);
        // The last crop takes what is left, so rounding neither loses nor adds an acre: 1000 acres
        // over three equal weights become 333, 333 and 334.
        const double acres = i == farm.crops.size() - 1 ? left : std::round(farm.cropAcres * weights.at(i) / total);
        left -= acres;
        if (acres <= 0)
            continue;
        // Splitting makes an owned and a rented enterprise of the same crop. With 500 acres and an
        // owned share of 0.6 that is 300 acres without rent and 200 with rent on all of them. Near
        // 0 or 1 the split is skipped, as one side would be only a sliver.
        if (plan.splitByTenure && ownedShare > 0.05 && ownedShare < 0.95) {
            const double owned = std::round(acres * ownedShare);
            slots << CropSlot{&plan, plan.code, owned, 1, 0.0, 0, 0, QString()};
            slots << CropSlot{&plan, plan.code, acres - owned, 2, 1.0, 0, 0, QString()};
        } else {
            // An unsplit crop counts as owned above 0.8 and as rented below 0.2, with no rent or
            // full rent to match. Between them it is mixed: an owned share of 0.35 gives tenure 12
            // and rent on 0.65 of the acres.
            const int tenure = ownedShare > 0.8 ? 1 : (ownedShare < 0.2 ? 2 : 12);
            slots << CropSlot{
                &plan, plan.code, acres,    tenure, tenure == 1 ? 0.0 : 1 - (tenure == 2 ? 0 : ownedShare),
                0,     0,         QString()};
        }
    }
    if (farm.pastureAcres > 0)
        slots << CropSlot{nullptr, 300, farm.pastureAcres, ownedShare > 0.5 ? 1 : 2, ownedShare > 0.5 ? 0.0 : 1.0,
                          0,       0,   QString()};

    // Cover crops ahead of soybeans (or corn): the cover crop, the crop grown
    // after it on the same acres, and later their combined enterprise; on
    // some farms also a cover crop on other acres that is combined with
    // nothing. A cover crop shares its acres with the crop before it.
    if (farm.coverCropsFrom != 0 && y.year >= farm.coverCropsFrom) {
        // Finds the slot with the most acres of a crop, leaving out fields under 40 acres; on a
        // tie the first one wins, and -1 means none. It returns an index because the list grows
        // afterwards, which could invalidate a pointer or reference into it.
        const auto largest = [&](int code) {
            int found = -1;
            for (int i = 0; i < slots.size(); ++i)
                if (slots.at(i).code == code && slots.at(i).acres >= 40 &&
                    (found < 0 || slots.at(i).acres > slots.at(found).acres))
                    found = i;
            return found;
        };
        int base = largest(FarmCode::Soybeans);
        if (base < 0)
            base = largest(FarmCode::Corn);
        if (base >= 0) {
            // Part of the base field moves to a slot of its own. With 200 acres and a draw of 0.4,
            // 120 acres stay and 80 go to the crop grown after the cover crop, so the crop's total
            // is unchanged.
            const double coverAcres = std::round(slots.at(base).acres * y.random.uniform(0.25, 0.6));
            // Copied before the acres are reduced, so the new slot inherits the plan, tenure and
            // rented share of its field.
            CropSlot after = slots.at(base);
            slots[base].acres -= coverAcres;
            after.acres = coverAcres;
            after.grownAfter = 1;
            // Drawn once and given to both slots below; two separate GUIDs would leave
            // combineEnterprises without a pair.
            after.groupGuid = y.random.sequentialGuid(QDateTime(QDate(y.year, 4, 15), QTime(9, 0), Qt::UTC));
            slots << after;
            // The rented share is 0 because the crop that follows already pays the rent of these
            // acres.
            slots << CropSlot{nullptr, FarmCode::CoverCrop, coverAcres, after.tenure, 0.0, 1, 0, after.groupGuid};
        }
        const int other = largest(FarmCode::Corn);
        // The cover crop that stands alone lies on 30 percent of a corn field whose own acres are
        // not reduced. Its empty group GUID keeps it out of the combined enterprises.
        if (farm.coverCropAlone && other >= 0 && other != base)
            slots << CropSlot{nullptr,
                              FarmCode::CoverCrop,
                              std::round(slots.at(other).acres * 0.3),
                              slots.at(other).tenure,
                              0.0,
                              1,
                              0,
                              QString()};
    }
    return slots;
}

// Turns a slot into figures. Yield and price come first, because the product value, the insurance
// payment and later the gross return are worked out from them. The random draws depend on the
// order of the statements.
CropEnterprise cropEnterprise(Year& y, const FarmState& begin, const CropSlot& slot, double rentPerAcre)
{
    // The code must be in the crop table, as the result is used without a check. The reference
    // entry on the next line may be missing; then unit and weight are 0 and the description is
    // empty.
    const CropTechnology& tech = *cropTechnology(slot.code);
    const CropCode* code = y.codes.crop(slot.code);
    CropEnterprise crop;
    crop.code = slot.code;
    crop.tenure = slot.tenure;
    crop.unitCode = code ? code->unitCode : 0;
    crop.unitWeight = code ? code->unitWeight : 0;
    crop.description = code ? code->shortDesc : QString();
    crop.acres = slot.acres;
    crop.previousCrop = previousCrop(begin, slot.code);
    crop.coverCrop = slot.coverCrop;
    crop.grownAfterCoverCrop = slot.grownAfter;
    crop.combinedGroupGuid = slot.groupGuid;
    if (slot.plan) {
        crop.organic = slot.plan->organic;
        crop.practice = slot.plan->practice;
        crop.tillage = slot.plan->tillage;
        crop.rowWidth = slot.plan->rowWidth;
        crop.manure = slot.plan->manure;
        crop.gmo = slot.plan->gmo;
        crop.organicTransition = slot.plan->organicTransition;
        crop.specialSorts = slot.plan->specialSorts;
    }
    // Skill is the whole factor in a projected year. A recorded year multiplies it by the yield
    // factor of the state and year and by a draw of the field's own.
    double factor = y.farm.skill;
    if (!y.projection)
        factor *= y.market.yieldFactor(y.farm.county.state, y.year) * y.random.normal(1.0, 0.04, 0.8, 1.2);
    // Halves the distance between good and bad years and lifts the middle a little: a factor of
    // 0.6 becomes 0.85, 1.0 becomes 1.05 and 1.2 becomes 1.15.
    if (crop.practice == 4)
        factor = 0.5 * factor + 0.55; // irrigation evens out the weather
    if (crop.organic)
        factor *= 0.8;
    crop.yield = round1(tech.yield * factor);
    // Organic crops sell at 1.6 times the price, against the fifth of the yield taken off above.
    crop.price = round2(tech.price * y.price(tech.group) * y.noise(0.03) * (crop.organic ? 1.6 : 1.0));
    // These four codes bring in a second product worth 6 percent of the main one. It can only be
    // set now, since mainValue needs the acres, yield and price.
    const bool smallGrain = slot.code == 10 || slot.code == 250 || slot.code == 500 || slot.code == 510;
    if (smallGrain)
        crop.otherProductValue = dollars(0.06 * crop.mainValue());
    const bool field = tech.group != PriceGroup::Specialty && slot.code != FarmCode::CoverCrop;
    // Pays when the yield factor falls under 85 percent of the farm's skill. The guarantee is 85
    // percent of the skill-adjusted table yield and the shortfall is paid at 70 percent of the
    // price: a table yield of 180 at skill 1 guarantees 153, so a yield of 130 at a price of 5
    // pays 23 * 5 * 0.7 = 80.50 per acre.
    if (field && !y.projection && factor < 0.85 * y.farm.skill)
        crop.cropInsurance =
            dollars(qMax(0.0, crop.acres * (0.85 * tech.yield * y.farm.skill - crop.yield) * crop.price * 0.7));
    if (field)
        crop.government = dollars(crop.acres * 14 * y.noise(0.15));
    // Costs scale with acres, the cost index and one draw each. Organic crops leave out code 5270
    // and carry half of 5060; the skip comes before the draw, so an organic crop may use fewer
    // draws than a conventional one.
    for (const CodeAmount& cost : tech.directCosts) {
        double amount = cost.amount;
        if (crop.organic && cost.code == 5270)
            continue;
        if (crop.organic && cost.code == 5060)
            amount *= 0.5;
        // Worked out before the irrigation test, so a dry field takes the same draws as an
        // irrigated one and the practice does not shift the rest of the year.
        const double value = dollars(amount * crop.acres * y.costIndex() * y.noise(0.06));
        // Only an irrigated field pays for its water.
        if (cost.code != FarmExpense::Irrigation || crop.practice == 4)
            crop.direct[cost.code] += value;
    }
    // Rent is added to whatever the cost table already put under the code. Cover crops are left
    // out so that the acres do not pay twice.
    if (slot.rentedShare > 0 && slot.code != FarmCode::CoverCrop)
        crop.direct[FarmExpense::LandRent] += dollars(crop.acres * slot.rentedShare * rentPerAcre);
    crop.laborHours = std::round(crop.acres * tech.laborHours);
    return crop;
}

// The index selects the same herd in the farm's livestock plans and in the per-herd lists of the
// state, so those lists must keep one common order.
LivestockEnterprise livestockEnterprise(Year& y, const FarmState& begin, int index, double endUnits)
{
    const LivestockPlan& plan = y.farm.livestock.at(index);
    const LivestockTechnology& tech = *livestockTechnology(plan.code);
    const LivestockCode* code = y.codes.livestock(plan.code);
    LivestockEnterprise lvst;
    lvst.code = plan.code;
    lvst.genderType = plan.genderType;
    lvst.contractCode = plan.contractCode;
    lvst.shared = plan.shared;
    lvst.breeding = tech.breedingValue > 0;
    lvst.description = code ? code->shortDesc : QString();
    lvst.productUnit = code ? code->productUnit : QString();
    lvst.specialSorts = plan.specialSorts;
    lvst.saleProduct = tech.saleProduct;
    lvst.cullProduct = tech.cullProduct;
    lvst.mainProduct = tech.mainProduct;
    // Sales, feed and costs follow the average herd of the year: 100 units at the start and 106 at
    // the end give 103.
    const double units = std::round((begin.herdUnits.at(index) + endUnits) / 2);
    lvst.units = units;
    // Contract code 1 is a grower who keeps someone else's animals. Sales, culls, purchases, feed
    // and animals held for sale are then skipped and the contract payment takes their place.
    const bool grower = plan.contractCode == 1;
    // The animals of a milk enterprise are priced with cattle while its product follows milk, so a
    // dairy's cull and herd values do not move with the milk price.
    const double animalIndex = y.price(tech.group == PriceGroup::Milk ? PriceGroup::Cattle : tech.group);
    const double productIndex = y.price(tech.group);

    // The opening numbers are taken over from the state unchanged, so last year's closing herd is
    // this year's opening herd.
    lvst.begBreedingNumber = begin.breedingNumber.at(index);
    lvst.begBreedingValue = begin.breedingValue.at(index);
    lvst.begHeldNumber = begin.heldNumber.at(index);
    lvst.begHeldPounds = begin.heldPounds.at(index);
    lvst.begHeldValue = begin.heldValue.at(index);

    // Drawn for growers as well, since the deaths below are worked out from the number that went
    // through the barn.
    const double sold = std::round(tech.salesPerUnit * units * y.noise(0.03));
    if (!grower) {
        lvst.salesNumber = sold;
        lvst.salesPounds = std::round(sold * tech.saleWeight * y.noise(0.02));
        lvst.salesValue = dollars(lvst.salesPounds * tech.salePrice * animalIndex);
        lvst.cullNumber = std::round(tech.cullsPerUnit * units * y.noise(0.05));
        lvst.cullPounds = std::round(lvst.cullNumber * tech.cullWeight);
        lvst.cullValue = dollars(lvst.cullPounds * tech.cullPrice * animalIndex);
        lvst.purchaseNumber = std::round(tech.purchasesPerUnit * units);
        lvst.purchasePounds = std::round(lvst.purchaseNumber * tech.purchaseWeight);
        lvst.purchaseValue = dollars(lvst.purchasePounds * tech.purchasePrice * animalIndex);
        for (const CodeAmount& feed : tech.feeds) {
            // The reference creates the entry for the feed code. Quantity has to be set first
            // because the value is priced from it; balanceFeed later decides how much of it is
            // bought.
            FeedUse& use = lvst.feeds[feed.code];
            use.quantity = round1(feed.amount * units * y.noise(0.04));
            use.value = dollars(use.quantity * y.feedPrice(feed.code));
        }
    } else
        lvst.contractIncome = dollars(tech.contractIncome * units * y.costIndex());
    if (tech.mainProduct != 0) {
        // The square root softens the effect of skill on output: a skill of 1.21 raises it by 10
        // percent, not 21.
        lvst.productQuantity = std::round(tech.productPerUnit * units * y.noise(0.03) * std::sqrt(y.farm.skill));
        lvst.productPounds = std::round(lvst.productQuantity * tech.productWeight);
        lvst.productValue = dollars(lvst.productQuantity * tech.productPrice * productIndex * y.noise(0.02));
    }
    // A breeding herd bears 0.05 animals per unit more than the table says it sells.
    lvst.bornNumber = lvst.breeding ? std::round(units * (tech.salesPerUnit + 0.05)) : 0;
    // Three percent of the herd for a breeding enterprise, otherwise of the larger of animals sold
    // and animals bought.
    lvst.diedNumber = std::round((lvst.breeding ? units : qMax(sold, lvst.purchaseNumber)) * 0.03);
    if (lvst.breeding) {
        lvst.endBreedingNumber = endUnits;
        lvst.endBreedingValue = dollars(endUnits * tech.breedingValue * animalIndex);
    }
    if (!grower) {
        // Animals on hand are valued as unfinished: at 60 percent of the sale weight and 90
        // percent of the sale price. With 1000 sold, a held share of 0.2 and a sale weight of 500
        // that is 200 head and 60000 pounds. openingState uses the same factors, so the first
        // year's inventory change is not distorted by a different valuation.
        lvst.endHeldNumber = std::round(tech.heldForSaleShare * sold);
        lvst.endHeldPounds = std::round(lvst.endHeldNumber * tech.saleWeight * 0.6);
        lvst.endHeldValue = dollars(lvst.endHeldPounds * tech.salePrice * animalIndex * 0.9);
    }
    for (const CodeAmount& cost : tech.directCosts)
        lvst.direct[cost.code] += dollars(cost.amount * units * y.costIndex() * y.noise(0.06));
    lvst.laborHours = std::round(tech.laborHours * units);
    // Selects the set of extra inputs this enterprise reports. A contract grower uses the
    // contractee set when the reference entry has one; without a reference entry the GUID is
    // empty.
    const QString info = code
        ? (grower && !code->contracteeInfoGuid.isEmpty() ? code->contracteeInfoGuid : code->otherInfoGuid)
        : QString();
    // The other inputs by what they count; the outputs are worked out from
    // the enterprise row by their formulas.
    for (int item : y.codes.otherInputs.value(info)) {
        // The number of units stands for items without a case of their own.
        double value = units;
        switch (item) {
        case 2100: // sows farrowed
            value = std::round(units * 2.2);
            break;
        case 2110: // pigs born alive
            // 2.2 litters a year of 12.5 pigs each: 100 sows give 2750 pigs.
            value = std::round(units * 2.2 * 12.5);
            break;
        case 2160: // pigs placed
            value = std::round(units * 2.7);
            break;
        case 2210: // days on feed
            // Drawn only when the item is in the enterprise's set, so a change to the reference
            // list of inputs can shift the draws that follow.
            value = std::round(y.random.uniform(150, 200));
            break;
        case 2300: // sold on a carcass basis
            // Stored as a number because the inputs are item and value pairs: 1 for yes, 0 for no.
            value = y.random.chance(0.3) ? 1 : 0;
            break;
        case 2430: // cows milked
            value = std::round(units * 0.85);
            break;
        default: // pig spaces, cows exposed
            break;
        }
        lvst.otherInputs.append({item, value});
    }
    lvst.otherInfoGuid = info;
    return lvst;
}

// Shares each overhead among the enterprises that may carry it, by their
// gross returns.
void allocateOverheads(const QMap<int, double>& pool, const FarmReferenceCodes& codes, QList<CropEnterprise>& crops,
                       QList<LivestockEnterprise>& livestock)
{
    // The base is the gross return of crops and livestock together, also for an overhead that only
    // one side may carry. With 600000 from crops and 400000 from livestock, a crop-only overhead
    // of 10000 puts 6000 on the crops and leaves 4000 unshared. Negative returns count as 0,
    // matching the tests below.
    double total = 0;
    for (const CropEnterprise& crop : crops)
        total += qMax(0.0, crop.gross());
    for (const LivestockEnterprise& lvst : livestock)
        total += qMax(0.0, lvst.gross());
    // Without a positive return there is nothing to share by, and the division below would fail;
    // the overheads then stay with the farm alone.
    if (total <= 0)
        return;
    for (auto it = pool.constBegin(); it != pool.constEnd(); ++it) {
        const ExpenseCode* expense = codes.expense(it.key());
        // A code the reference files lack has no flags to say who may carry it, so it is left
        // unshared.
        if (!expense)
            continue;
        if (expense->cropOverhead)
            for (CropEnterprise& crop : crops)
                if (crop.gross() > 0)
                    crop.overhead[it.key()] += dollars(it.value() * crop.gross() / total);
        if (expense->livestockOverhead)
            for (LivestockEnterprise& lvst : livestock)
                if (lvst.gross() > 0)
                    lvst.overhead[it.key()] += dollars(it.value() * lvst.gross() / total);
    }
}

// One year worked out step by step, in the order its random draws are
// made: each step reads what the earlier ones found and leaves its own
// results for the later ones.  The same seed gives the same year only while
// that order holds.
class YearWork
{
public:
    // The object keeps references to its arguments and must not outlive them. The price year is
    // settled here, once, so that every step sees the same price level.
    YearWork(const FarmProfile& farm, const FarmReferenceCodes& codes, const FarmMarket& market, const FarmState& begin,
             int year, bool projection, SeededRandom& random)
        : farm(farm),
          m_codes(codes),
          m_market(market),
          begin(begin),
          year(year),
          projection(projection),
          random(random),
          y{farm, codes, market, random, year, projection ? year - 1 : year, projection}
    { }

    // The builder is needed only at the end, for the general information row; the steps before it
    // pass their results on through the fields.
    FarmYearResult build(const FarmYearBuilder& builder)
    {
        startYear();
        buildEnterprises();
        balanceFeed();
        buildChannels();
        buildVentures();
        gatherExpenses();
        shareOverheads();
        combineEnterprises();
        cropIncome();
        livestockIncome();
        otherFarmIncome();
        capitalChanges();
        closingAssets();
        household();
        netFarmIncome();
        settleCash();
        finishFigures();
        return rows(builder);
    }

private:
    void startYear();
    void buildEnterprises();
    void balanceFeed();
    void buildChannels();
    void buildVentures();
    void gatherExpenses();
    void shareOverheads();
    void combineEnterprises();
    void cropIncome();
    void livestockIncome();
    void otherFarmIncome();
    void capitalChanges();
    void closingAssets();
    void household();
    void netFarmIncome();
    void settleCash();
    void finishFigures();
    FarmYearResult rows(const FarmYearBuilder& builder);

    const FarmProfile& farm;
    const FarmReferenceCodes& m_codes;
    const FarmMarket& m_market;
    const FarmState& begin;
    const int year;
    const bool projection;
    SeededRandom& random;
    // The same inputs bundled for the helper functions outside the class. It shares the random
    // generator with the steps, so draws made through either come from one stream.
    Year y;

    double costIndex = 0, rate = 0, landValue = 0;
    // The closing state, filled in step by step. Until settleCash has run, its cash and debts are
    // not final.
    FarmState end;
    // Enterprises.
    QList<CropEnterprise> crops;
    // The next duplicate number for each crop code, counted across single and combined crop
    // enterprises.
    QMap<int, int> duplicates;
    QList<LivestockEnterprise> livestock;
    QList<MarketChannelEnterprise> channels;
    // Main value of the specialty crops, except code 400; the base for the sales of the market
    // channels.
    double specialtySales = 0;
    QList<ValueAddedEnterprise> ventures;
    QList<CropEnterprise> combinedCrops;
    QList<LivestockEnterprise> combinedLivestock;
    // Feed.
    QMap<int, double> production, cropPrice;
    QMap<int, double> fedValue; // farm-grown feed by crop code
    // Cost of the feed the farm could not grow, at 5 percent over the market price.
    double purchasedFeed = 0;
    // Whole-farm expenses by code and type (0 farm, 1 crop, 2 livestock).
    QMap<std::pair<int, int>, double> expenses;
    // The hired labor found in the enterprises' own costs. It sets the payroll overheads and,
    // divided by the wage, the hired hours.
    double hiredLabor = 0;
    // Farm overheads by expense code, before they are shared among the enterprises.
    QMap<int, double> pool;
    double machineryDepreciation = 0, vehicleDepreciation = 0, buildingDepreciation = 0;
    double operatingInterest = 0, intermediateInterest = 0, longtermInterest = 0;
    // Income.
    QList<FarmRow> incomeRows;
    double cropSales = 0, cropInsurance = 0, government = 0;
    double livestockSales = 0, livestockPurchases = 0, contractIncome = 0;
    double dairyIncome = 0, hogIncome = 0, beefIncome = 0, sheepIncome = 0, otherLivestockIncome = 0;
    // Other cash income without government payments, crop insurance and contract income, which are
    // kept in fields of their own.
    double otherIncomeOnly = 0;
    double operatingCash = 0, interestCash = 0, depreciation = 0;
    // Capital.
    double machineryPurchase = 0, tradeIn = 0, vehiclePurchase = 0, buildingPurchase = 0, landPurchase = 0;
    double principalIntermediate = 0, principalLongterm = 0, borrowedIntermediate = 0, borrowedLongterm = 0;
    // Household.
    double retirementSaving = 0, nonfarmVehicle = 0, nonfarmPrincipal = 0, familyLiving = 0, nonfarmIncome = 0;
    // Handed to summaryRows at the end; filled by netFarmIncome, settleCash and finishFigures in
    // that order.
    FarmYearFigures f;
};

void YearWork::startYear()
{
    costIndex = y.costIndex();
    rate = m_market.interestRate(y.priceYear);
    // Dollars per acre for this farm: the state's value times the land quality drawn once in
    // openingState. It sets both the rent and the price of land bought.
    landValue = m_market.landValue(farm.county.state, y.priceYear) * begin.landQuality;
    // Starting from a copy carries forward what no later step touches, such as other current
    // assets, household furniture and contributed capital. A later step that fails to set its item
    // leaves last year's figure standing.
    end = begin;
    end.date = QDate(year, 12, 31);
    // A projected year ends on a planned balance sheet, not a recorded one.
    end.modified = QDateTime(end.date.addDays(random.integer(15, 60)),
                             QTime(random.integer(7, 18), random.integer(0, 59), random.integer(0, 59)), Qt::UTC);
    end.balanceSheetGuid = projection ? QString() : random.sequentialGuid(end.modified);
}

void YearWork::buildEnterprises()
{
    // Crops, with the cover-crop combinations summed after the overheads are shared.
    for (const CropSlot& slot : cropSlots(y, begin)) {
        // Rent is 3.2 percent of the land value: 5000 an acre gives 160.
        CropEnterprise crop = cropEnterprise(y, begin, slot, dollars(landValue * 0.032));
        // The first enterprise of a code gets 0, the next 1, and so on, which tells apart the
        // owned and rented parts of a split crop.
        crop.duplicateCount = duplicates[crop.code]++;
        crops << crop;
    }
    // Livestock.
    for (int i = 0; i < farm.livestock.size(); ++i) {
        const LivestockTechnology& tech = *livestockTechnology(farm.livestock.at(i).code);
        // A projected herd stays as it is. A recorded one shrinks by up to 4 or grows by up to 7
        // percent, held between 0.8 of the enterprise's minimum and 1.2 of its maximum, so that
        // many years of growth cannot carry it out of its size class.
        const double endUnits = projection
            ? begin.herdUnits.at(i)
            : qBound(tech.minUnits * 0.8, std::round(begin.herdUnits.at(i) * random.uniform(0.96, 1.07)),
                     tech.maxUnits * 1.2);
        livestock << livestockEnterprise(y, begin, i, endUnits);
        end.herdUnits[i] = endUnits;
    }
}

// Feed: farm-grown where the farm grows it, bought otherwise.
void YearWork::balanceFeed()
{
    for (const CropEnterprise& crop : crops)
        if (crop.coverCrop == 0) {
            // Summed by code, so the parts of a split crop feed the herds as one supply. Cover
            // crops yield no feed.
            production[crop.code] += crop.production();
            cropPrice[crop.code] = crop.price;
        }
    QMap<int, double> needs;
    for (const LivestockEnterprise& lvst : livestock)
        for (auto it = lvst.feeds.constBegin(); it != lvst.feeds.constEnd(); ++it)
            needs[it.key()] += it->quantity;
    for (auto it = needs.constBegin(); it != needs.constEnd(); ++it) {
        // What the herds need is met from the farm's harvest first. A need of 20000 with 15000
        // grown feeds 15000 at the farm's own price and buys 5000; a crop not grown has production
        // 0, so the whole need is bought.
        const double fed = qMin(it.value(), production.value(it.key()));
        fedValue[it.key()] = dollars(fed * cropPrice.value(it.key()));
        purchasedFeed += dollars((it.value() - fed) * y.feedPrice(it.key()) * 1.05);
    }
}

// Market channels sell part of the specialty crops.
void YearWork::buildChannels()
{
    // Runs before the channels because their sales are shares of this sum. Code 400 is left out
    // although the loop would otherwise take it when its group is specialty.
    for (const CropEnterprise& crop : crops)
        if (cropTechnology(crop.code)->group == PriceGroup::Specialty && crop.code != 400)
            specialtySales += crop.mainValue();
    for (const MarketChannelPlan& plan : farm.channels) {
        MarketChannelEnterprise channel;
        channel.code = plan.code;
        channel.description = plan.description.isEmpty() ? QString() : plan.description + QStringLiteral(" market");
        channel.sales = dollars(specialtySales * plan.share * y.noise(0.05));
        // Pounds and hours follow from the sales at 1.80 dollars a pound and 45 dollars an hour:
        // 9000 dollars are 5000 pounds and 200 hours.
        channel.pounds = std::round(channel.sales / 1.8);
        channel.laborHours = std::round(channel.sales / 45);
        // Cost code 6450 is charged only to channel code 10; other channels skip it and the draw
        // that goes with it.
        for (const CodeAmount& cost : marketChannelCostRates())
            if (cost.code != 6450 || plan.code == 10)
                channel.direct[cost.code] += dollars(channel.sales * cost.amount * y.noise(0.1));
        channels << channel;
    }
}

// Value-added ventures.
void YearWork::buildVentures()
{
    for (const ValueAddedPlan& plan : farm.valueAdded) {
        ValueAddedEnterprise venture;
        venture.code = plan.code;
        venture.cropCode = plan.cropCode;
        venture.livestockCode = plan.livestockCode;
        venture.unit = plan.unit;
        // An investment only holds shares: it pays a dividend and a premium on crops delivered and
        // has no sales or costs of its own. Shares of 20000 give a quantity of 20, deliveries of
        // 10000 and a premium of 500.
        if (plan.investment) {
            venture.description = QStringLiteral("Plant shares");
            venture.investment = plan.size;
            venture.quantity = std::round(plan.size / 1000);
            venture.dividends = dollars(plan.size * random.uniform(0.02, 0.14) * std::sqrt(y.price(PriceGroup::Grain)));
            venture.cropQuantity = std::round(plan.size * 0.5);
            venture.cropPremium = dollars(venture.cropQuantity * 0.05);
        } else {
            venture.description = QStringLiteral("Processing");
            venture.directIncome = dollars(plan.size * costIndex * y.noise(0.08));
            // The processing figures all hang on the sales drawn above. Sales of 90000 mean goods
            // costing 40500, 15000 units and 1500 hours of labor, and 2250 units of livestock if
            // the plan names a livestock code.
            venture.costOfGoodsSold = dollars(venture.directIncome * 0.45);
            venture.investment = dollars(plan.size * 0.8);
            venture.quantity = std::round(venture.directIncome / 6);
            if (plan.livestockCode != 0)
                venture.livestockQuantity = std::round(venture.costOfGoodsSold / 18);
            venture.laborHours = std::round(venture.directIncome / 60);
            for (const CodeAmount& cost : valueAddedCostRates())
                venture.direct[cost.code] += dollars(venture.directIncome * cost.amount * y.noise(0.1));
            // Set here because allocateOverheads shares only among crops and livestock.
            // gatherExpenses adds both amounts to the farm's expenses, so they count beside the
            // depreciation and interest of the farm itself.
            venture.overhead[FarmExpense::MachineryDepreciation] = dollars(venture.directIncome * 0.04);
            venture.overhead[FarmExpense::Interest] = dollars(venture.directIncome * 0.015);
        }
        ventures << venture;
    }
}

// The enterprises' own expenses as whole-farm expenses.
void YearWork::gatherExpenses()
{
    // Adds up by type and code, so equal codes of several enterprises end in one expense row per
    // type.
    const auto addExpenses = [&](int type, const QMap<int, double>& values) {
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            expenses[{type, it.key()}] += it.value();
    };
    for (const CropEnterprise& crop : crops)
        addExpenses(1, crop.direct);
    for (const LivestockEnterprise& lvst : livestock)
        addExpenses(2, lvst.direct);
    // Bought feed is added here as livestock expense, since the enterprises hold their feed apart
    // from their direct costs and would not bring it in.
    if (purchasedFeed > 0)
        expenses[{2, FarmExpense::PurchasedFeed}] += purchasedFeed;
    for (const MarketChannelEnterprise& channel : channels)
        addExpenses(0, channel.direct);
    for (const ValueAddedEnterprise& venture : ventures) {
        addExpenses(0, venture.direct);
        addExpenses(0, venture.overhead);
        // Goods processed have no expense code in the venture's own maps, so their cost goes under
        // other expense.
        if (venture.costOfGoodsSold > 0)
            expenses[{0, FarmExpense::OtherExpense}] += venture.costOfGoodsSold;
    }
    // Must be complete before shareOverheads, which bases benefits, payroll taxes and workers
    // compensation on it. The code is matched under all three types.
    for (auto it = expenses.constBegin(); it != expenses.constEnd(); ++it)
        if (it.key().second == FarmExpense::HiredLabor)
            hiredLabor += it.value();
}

// Overheads of the whole farm, shared among the enterprises.
void YearWork::shareOverheads()
{
    // The overhead rates are shares of this gross return, so enterprises with a negative return do
    // not lower the overheads.
    double enterpriseGross = 0;
    for (const CropEnterprise& crop : crops)
        enterpriseGross += qMax(0.0, crop.gross());
    for (const LivestockEnterprise& lvst : livestock)
        enterpriseGross += qMax(0.0, lvst.gross());
    // About three farms in ten carry code 5630. As a farm trait it stays the same from year to
    // year, so the expense does not come and go.
    const bool leases = farmTrait(farm, 1, 0.3);
    for (const OverheadRate& overhead : overheadRates())
        if (overhead.code != 5630 || leases)
            pool[overhead.code] += dollars(enterpriseGross * overhead.shareOfGross * y.noise(0.15));
    // Nine dollars an acre at the cost index plus 0.4 percent of the buildings' market value: 400
    // acres and buildings of 200000 at an index of 1.0 give 4400.
    pool[FarmExpense::RealEstateTaxes] += dollars(begin.ownedAcres * 9 * costIndex + begin.buildingsMarket * 0.004);
    // Small amounts of hired labor bring no payroll costs. At 50000 they are 3000 for benefits,
    // 3825 for payroll taxes and 1500 for workers compensation.
    if (hiredLabor > 20000) {
        pool[FarmExpense::Benefits] += dollars(hiredLabor * 0.06);
        pool[FarmExpense::PayrollTaxes] += dollars(hiredLabor * 0.0765);
        pool[FarmExpense::WorkersCompensation] += dollars(hiredLabor * 0.03);
    }
    // Interest runs on the opening debts, so loans taken out this year cost nothing until the
    // next. At a rate of 8 percent, notes pay 8, intermediate debt 7.5 and long-term debt 7
    // percent.
    operatingInterest = dollars(begin.currentNotes * rate);
    intermediateInterest = dollars(begin.intermediateDebt * (rate - 0.005));
    longtermInterest = dollars(begin.longtermDebt * (rate - 0.01));
    pool[FarmExpense::Interest] += operatingInterest + intermediateInterest;
    pool[FarmExpense::LongTermInterest] += longtermInterest;
    // Depreciation is a fixed share of the opening cost value. The three amounts are also kept
    // apart because capitalChanges takes each one off its own asset.
    machineryDepreciation = dollars(begin.machineryCost * 0.12);
    vehicleDepreciation = dollars(begin.vehiclesCost * 0.15);
    buildingDepreciation = dollars(begin.buildingsCost * 0.05);
    pool[FarmExpense::MachineryDepreciation] += machineryDepreciation + vehicleDepreciation;
    pool[FarmExpense::BuildingDepreciation] += buildingDepreciation;
    // The farm's expenses receive the pool once, here. The shares handed out next exist only in
    // the enterprises, so they must not be added to the expenses again.
    for (auto it = pool.constBegin(); it != pool.constEnd(); ++it)
        if (it.value() != 0)
            expenses[{0, it.key()}] += it.value();
    allocateOverheads(pool, m_codes, crops, livestock);
    double specialtyOverhead = 0;
    for (const CropEnterprise& crop : crops)
        if (cropTechnology(crop.code)->group == PriceGroup::Specialty)
            specialtyOverhead += crop.overheadTotal();
    for (MarketChannelEnterprise& channel : channels)
        for (auto it = pool.constBegin(); it != pool.constEnd(); ++it) {
            const ExpenseCode* expense = m_codes.expense(it.key());
            // Without enterprise returns or specialty sales the formula would divide by zero, so
            // the channels then carry no overheads.
            if (expense && expense->marketChannelOverhead && enterpriseGross > 0 && specialtySales > 0)
                channel.overhead[it.key()] =
                    dollars(it.value() * specialtyOverhead / enterpriseGross * channel.sales / specialtySales);
        }
}

// Combined enterprises: summed from their members, left out of the farm's totals.
void YearWork::combineEnterprises()
{
    // Pairs a cover crop with the crop of the same group GUID; the test for an empty GUID keeps
    // out the one that stands alone. The duplicate number continues that of the following crop:
    // with soybean enterprises 0 and 1, the combined one becomes 2.
    for (const CropEnterprise& cover : crops)
        if (cover.coverCrop == 1 && !cover.combinedGroupGuid.isEmpty())
            for (const CropEnterprise& after : crops)
                if (after.grownAfterCoverCrop == 1 && after.combinedGroupGuid == cover.combinedGroupGuid)
                    combinedCrops << combineCoverCrop(cover, after, duplicates[after.code]++);
    if (!farm.combinedLivestock)
        return;
    // Returns the first enterprise of a code as a pointer into the livestock list. It stays valid
    // here because this step adds only to the combined list.
    const auto find = [&](int code) -> const LivestockEnterprise* {
        for (const LivestockEnterprise& lvst : livestock)
            if (lvst.code == code)
                return &lvst;
        return nullptr;
    };
    const LivestockEnterprise* dairy = find(FarmCode::Dairy);
    const LivestockEnterprise* heifers = find(FarmCode::DairyHeifers);
    const LivestockEnterprise* sows = find(FarmCode::FarrowToWean);
    const LivestockEnterprise* finishing = find(FarmCode::WeanToFinish);
    if (dairy && heifers) {
        // Works on a copy, so the two members keep their own figures and are still reported
        // separately.
        LivestockEnterprise combined = *dairy;
        combined.add(*heifers);
        combined.combined = 4;
        combined.description = QStringLiteral("Dairy+Hfrs");
        combinedLivestock << combined;
        if (farm.combinedHerdRow) {
            // The herd row repeats the same sums under mark 5 in place of 4.
            combined.combined = 5;
            combined.description = QStringLiteral("Dairy Herd");
            combinedLivestock << combined;
        }
    }
    if (sows && finishing) {
        LivestockEnterprise combined = *sows;
        combined.add(*finishing);
        // The combination takes the code of a farm that does both stages itself, not that of its
        // sows.
        combined.code = FarmCode::FarrowToFinish;
        combined.combined = 4;
        combined.description = QStringLiteral("Farrow-Fin");
        combinedLivestock << combined;
    }
}

// Income: crops sold (what was not fed nor kept).
void YearWork::cropIncome()
{
    // Keyed by code and organic, so organic and conventional crops get income rows of their own
    // while split fields of one kind merge.
    QMap<std::pair<int, bool>, double> cropValue;
    double notFed = 0;
    double storable = 0; // what may be kept: fresh produce is sold, much of it through the market channels
    for (const CropEnterprise& crop : crops) {
        cropInsurance += crop.cropInsurance;
        government += crop.government;
        // Skipped only after its insurance and payments are counted; a cover crop has no harvest
        // to sell.
        if (crop.coverCrop == 1)
            continue;
        double value = crop.mainValue() + crop.otherProductValue;
        // Feed is taken off by value, field by field, and the remainder is carried to the next
        // enterprise of the code. With 50000 fed and fields worth 30000 and 40000, the first sells
        // nothing and the second 20000.
        const double fed = qMin(value, fedValue.value(crop.code));
        fedValue[crop.code] -= fed;
        value -= fed;
        cropValue[{crop.code, crop.organic}] += value;
        notFed += value;
        if (cropTechnology(crop.code)->group != PriceGroup::Specialty)
            storable += value;
    }
    const double keptShare = projection ? 0.3 : random.uniform(0.2, 0.45);
    end.cropInventory = dollars(qMin(keptShare * storable, begin.cropInventory + storable));
    // A larger inventory means less sold. With 500000 not fed and the inventory rising from 100000
    // to 120000, cash sales are 480000.
    cropSales = notFed - (end.cropInventory - begin.cropInventory);

    double left = cropSales;
    int remaining = int(cropValue.size());
    for (auto it = cropValue.constBegin(); it != cropValue.constEnd(); ++it) {
        // Cash sales are spread by each crop's value, and the last row takes what is left, so the
        // rows add up to cropSales exactly despite rounding.
        const double value = --remaining == 0 ? left : dollars(notFed > 0 ? cropSales * it.value() / notFed : 0);
        left -= value;
        const CropCode* code = m_codes.crop(it.key().first);
        const double unitPrice = cropPrice.value(it.key().first);
        // The quantity is worked back from the money so that it fits the price; without a price it
        // is 0.
        const double quantity = unitPrice > 0 ? round1(value / unitPrice) : 0;
        FarmRow row(QStringLiteral("FM_FMINC"));
        row.set("HistoricCode", it.key().first)
            .set("TypeOfSale", 1)
            .set("SaleUnitCode", code ? code->unitCode : 0)
            .set("IsOrganic", it.key().second)
            .set("Quantity", quantity)
            .set("Pounds", std::round(quantity * (code ? code->unitWeight : 0)))
            .set("Value", value);
        incomeRows << row;
    }
}

// Income: livestock and their products sold, by product.
void YearWork::livestockIncome()
{
    struct ProductSale
    {
        double quantity = 0, pounds = 0, value = 0;
    };
    QMap<int, ProductSale> productSales;
    for (const LivestockEnterprise& lvst : livestock) {
        // Books a product under its code and adds its value to livestockSales at the same time, so
        // the sales rows and the total agree. Product code 0 and values of 0 leave no row.
        const auto add = [&](int product, double quantity, double pounds, double value) {
            if (product == 0 || value == 0)
                return;
            ProductSale& sale = productSales[product];
            sale.quantity += quantity;
            sale.pounds += pounds;
            sale.value += value;
            livestockSales += value;
        };
        add(lvst.saleProduct, lvst.salesNumber, lvst.salesPounds, lvst.salesValue);
        add(lvst.cullProduct, lvst.cullNumber, lvst.cullPounds, lvst.cullValue);
        add(lvst.mainProduct, lvst.productQuantity, lvst.productPounds, lvst.productValue);
        livestockPurchases += lvst.purchaseValue;
        contractIncome += lvst.contractIncome;
        const double gross = lvst.gross();
        // Gross returns by kind of herd, told by code: dairy and its heifers first, then 2100 to
        // 2179 hogs, 2180 to 2239 beef and 2240 to 2279 sheep. Codes outside these ranges count as
        // other livestock.
        if (lvst.code == FarmCode::Dairy || lvst.code == FarmCode::DairyHeifers)
            dairyIncome += gross;
        else if (lvst.code >= 2100 && lvst.code < 2180)
            hogIncome += gross;
        else if (lvst.code >= 2180 && lvst.code < 2240)
            beefIncome += gross;
        else if (lvst.code >= 2240 && lvst.code < 2280)
            sheepIncome += gross;
        else
            otherLivestockIncome += gross;
    }
    // Animals bought are income given back: rows of their own (type of sale
    // 4) under the product code, so that the income rows add up to the gross
    // cash farm income, which is net of them.
    QMap<int, ProductSale> productPurchases;
    for (const LivestockEnterprise& lvst : livestock) {
        // A purchase has no product code of its own. It goes under the animal sold, or else the
        // main product, or else the cull.
        const int code = lvst.saleProduct != 0 ? lvst.saleProduct
            : lvst.mainProduct != 0            ? lvst.mainProduct
                                               : lvst.cullProduct;
        if (lvst.purchaseValue == 0 || code == 0)
            continue;
        ProductSale& purchase = productPurchases[code];
        purchase.quantity += lvst.purchaseNumber;
        purchase.pounds += lvst.purchasePounds;
        // Subtracted, so the row carries a negative value with positive quantity and pounds.
        purchase.value -= lvst.purchaseValue;
    }
    for (auto it = productPurchases.constBegin(); it != productPurchases.constEnd(); ++it) {
        const LivestockProduct* product = m_codes.product(it.key());
        incomeRows << FarmRow(QStringLiteral("FM_FMINC"))
                          .set("HistoricCode", it.key())
                          .set("TypeOfSale", 4)
                          .set("SaleUnitCode", product ? product->saleUnit : 0)
                          .set("IsOrganic", false)
                          .set("Quantity", it->quantity)
                          .set("Pounds", it->pounds)
                          .set("Value", it->value);
    }
    for (auto it = productSales.constBegin(); it != productSales.constEnd(); ++it) {
        const LivestockProduct* product = m_codes.product(it.key());
        FarmRow row(QStringLiteral("FM_FMINC"));
        row.set("HistoricCode", it.key())
            .set("TypeOfSale", 5)
            .set("SaleUnitCode", product ? product->saleUnit : 0)
            .set("IsOrganic", false)
            .set("Quantity", it->quantity)
            .set("Pounds", it->pounds)
            .set("Value", it->value);
        incomeRows << row;
    }
}

// Income: payments, insurance, contracts and the other farm income; then the
// cash expenses by kind.
void YearWork::otherFarmIncome()
{
    QMap<int, double> otherIncome;
    otherIncome[FarmIncome::GovernmentPayments] += government;
    otherIncome[FarmIncome::CropInsurance] += cropInsurance;
    otherIncome[FarmIncome::LivestockContract] += contractIncome;
    // About one farm in five does custom work, and does it every year; only the amount is drawn
    // anew.
    if (farmTrait(farm, 2, 0.2))
        otherIncome[FarmIncome::CustomWork] += dollars(random.uniform(5000, 40000) * costIndex);
    // Sales can turn negative when the inventory grows by more than was left to sell, and the
    // floor keeps the dividend from going negative with them. Sales of 400000 bring 1600.
    otherIncome[FarmIncome::PatronageDividends] += dollars(0.004 * qMax(0.0, cropSales));
    for (const ValueAddedEnterprise& venture : ventures) {
        otherIncome[FarmIncome::CooperativeDistributions] += venture.dividends;
        otherIncome[FarmIncome::OtherFarmIncome] += venture.directIncome;
    }
    double otherCashIncome = 0;
    for (auto it = otherIncome.constBegin(); it != otherIncome.constEnd(); ++it) {
        if (it.value() == 0)
            continue;
        otherCashIncome += it.value();
        incomeRows << FarmRow(QStringLiteral("FM_FMINC"))
                          .set("HistoricCode", it.key())
                          .set("TypeOfSale", 6)
                          .set("IsOrganic", false)
                          .set("Value", it.value());
    }
    // netFarmIncome adds the three subtracted items by name, so leaving them in would count them
    // twice.
    otherIncomeOnly = otherCashIncome - government - cropInsurance - contractIncome;

    // Splits the expenses into interest, depreciation and the rest. This needs the overheads
    // already booked by shareOverheads, as both interest and depreciation reach the farm's
    // expenses there.
    for (auto it = expenses.constBegin(); it != expenses.constEnd(); ++it) {
        if (isInterest(it.key().second))
            interestCash += it.value();
        else if (isDepreciation(it.key().second))
            depreciation += it.value();
        else
            operatingCash += it.value();
    }
}

// Capital assets bought and sold, term debt borrowed and repaid.
void YearWork::capitalChanges()
{
    // A projected year buys nothing. The test stands before each chance, so no draw is made for a
    // purchase that cannot happen.
    const bool capital = !projection;
    machineryPurchase = capital && random.chance(0.6) ? dollars(begin.machineryMarket * random.uniform(0.05, 0.25)) : 0;
    // The trade-in is 30 percent of the purchase, but at most 30 percent of what is left of the
    // old machines at cost. With a purchase of 100000 and 60000 left it is 18000, so the cost
    // value cannot fall below zero through it.
    tradeIn = dollars(qMin(machineryPurchase * 0.3, (begin.machineryCost - machineryDepreciation) * 0.3));
    vehiclePurchase = capital && random.chance(0.15) ? dollars(random.uniform(30000, 70000) * costIndex) : 0;
    buildingPurchase = capital && random.chance(0.08) ? dollars(random.uniform(40000, 300000) * costIndex) : 0;
    double landAcresBought = 0;
    if (capital && farm.kind != FarmKind::Specialty && random.chance(0.07)) {
        landAcresBought = std::round(random.uniform(40, 160));
        landPurchase = dollars(landAcresBought * landValue);
    }
    end.machineryCost = begin.machineryCost - machineryDepreciation - tradeIn + machineryPurchase;
    // The market value is held at or above the cost value, so machinery shows no loss on the
    // balance sheet.
    end.machineryMarket =
        qMax(end.machineryCost,
             dollars(begin.machineryMarket * random.uniform(0.88, 0.95) + machineryPurchase - tradeIn * 1.2));
    end.vehiclesCost = begin.vehiclesCost - vehicleDepreciation + vehiclePurchase;
    end.vehiclesMarket = qMax(end.vehiclesCost, dollars(begin.vehiclesMarket * 0.85 + vehiclePurchase));
    end.buildingsCost = begin.buildingsCost - buildingDepreciation + buildingPurchase;
    end.buildingsMarket = dollars(begin.buildingsMarket * random.uniform(0.98, 1.04) + buildingPurchase);
    end.ownedAcres = begin.ownedAcres + landAcresBought;
    end.landCost = begin.landCost + landPurchase;
    // Land is valued again from the market of the year itself, not the price year, and covers the
    // acres bought. The cost value above grows only by the purchase price.
    end.landMarket = dollars(end.ownedAcres * m_market.landValue(farm.county.state, year) * begin.landQuality);
    end.otherLongtermMarket = dollars(begin.otherLongtermMarket * (projection ? 1.0 : random.uniform(0.95, 1.1)));
    principalIntermediate = dollars(begin.intermediateDebt * 0.2);
    principalLongterm = dollars(begin.longtermDebt * 0.05);
    // Loans cover half of the machinery after trade-in, 30 percent of a vehicle, 80 percent of
    // land and 70 percent of a building. The rest is paid from cash, which settleCash finds as the
    // remainder.
    borrowedIntermediate = dollars(0.5 * (machineryPurchase - tradeIn) + 0.3 * vehiclePurchase);
    borrowedLongterm = dollars(0.8 * landPurchase + 0.7 * buildingPurchase);
    end.intermediateDebt = begin.intermediateDebt - principalIntermediate + borrowedIntermediate;
    end.longtermDebt = begin.longtermDebt - principalLongterm + borrowedLongterm;
    // Interest owed at year end is 15 percent of a year's interest on the closing term debt.
    end.accruedInterest = dollars(0.15 * (end.intermediateDebt + end.longtermDebt) * rate);
}

// Livestock, crops and current assets on hand at the end of the year.
void YearWork::closingAssets()
{
    // Livestock enterprises were built in the order of the farm's plans, so the index fits the
    // lists copied from the opening state.
    for (int i = 0; i < livestock.size(); ++i) {
        end.breedingNumber[i] = livestock.at(i).endBreedingNumber;
        end.breedingValue[i] = livestock.at(i).endBreedingValue;
        end.heldNumber[i] = livestock.at(i).endHeldNumber;
        end.heldPounds[i] = livestock.at(i).endHeldPounds;
        end.heldValue[i] = livestock.at(i).endHeldValue;
    }
    double directCropCosts = 0;
    double winterWheat = 0;
    // The copy still holds last year's acres, and adding to them would show crops no longer grown.
    // Next year's previousCrop reads this map.
    end.cropAcres.clear();
    for (const CropEnterprise& crop : crops) {
        directCropCosts += crop.directTotal();
        if (crop.code == FarmCode::WinterWheat)
            winterWheat += crop.acres;
        if (crop.coverCrop == 0)
            end.cropAcres[crop.code] += crop.acres;
    }
    end.prepaid = projection ? begin.prepaid : (random.chance(0.5) ? dollars(0.05 * directCropCosts) : 0);
    end.growingCrops = dollars(winterWheat * 100 * costIndex);
    end.receivables = dollars(0.04 * livestockSales + 0.02 * qMax(0.0, cropSales));
    // Payables follow operating cash, so this step has to come after otherFarmIncome has split the
    // expenses.
    end.accountsPayable = dollars(0.03 * operatingCash);
}

// Nonfarm assets and household.
void YearWork::household()
{
    retirementSaving = projection ? 0 : dollars(random.uniform(0, 8000));
    nonfarmVehicle = !projection && random.chance(0.1) ? dollars(25000 * costIndex) : 0;
    end.nfSavings = dollars(begin.nfSavings * (projection ? 1.0 : random.uniform(0.9, 1.12)));
    end.nfStocks = dollars(begin.nfStocks * (projection ? 1.0 : random.uniform(0.9, 1.15)));
    end.nfVehicles = dollars(begin.nfVehicles * 0.9) + nonfarmVehicle;
    end.nfLifeInsurance = dollars(begin.nfLifeInsurance * 1.03);
    // The cost value of retirement savings grows only by what is paid in, the market value also by
    // its return.
    end.nfRetirementCost = begin.nfRetirementCost + retirementSaving;
    end.nfRetirement =
        dollars(begin.nfRetirement * (projection ? 1.04 : random.uniform(0.95, 1.12)) + retirementSaving);
    end.nfRealEstate = dollars(begin.nfRealEstate * (projection ? 1.0 : random.uniform(0.99, 1.05)));
    // Eight percent of the debt is repaid. The payment is taken as a difference, so payment and
    // remaining debt add up to the opening debt.
    nonfarmPrincipal = begin.nfLongtermDebt - dollars(begin.nfLongtermDebt * 0.92);
    end.nfLongtermDebt = begin.nfLongtermDebt - nonfarmPrincipal;
    familyLiving = dollars(farm.familyLiving * costIndex * y.noise(0.05));
    nonfarmIncome = dollars(farm.nonfarmIncome * costIndex * y.noise(0.05));
}

// Net farm income on the accrual basis.
void YearWork::netFarmIncome()
{
    f.begin = begin;
    f.beginTotals = balanceSheetTotals(begin);
    f.operators = int(farm.yearsBorn.size());
    f.costIndex = costIndex;
    f.cropSales = cropSales;
    f.government = government;
    f.cropInsurance = cropInsurance;
    f.livestockSales = livestockSales;
    f.contractIncome = contractIncome;
    f.livestockPurchases = livestockPurchases;
    f.grossCash =
        cropSales + government + cropInsurance + livestockSales + contractIncome - livestockPurchases + otherIncomeOnly;
    for (int i = 0; i < livestock.size(); ++i)
        f.marketLivestockChange += end.heldValue.at(i) - begin.heldValue.at(i);
    // Cash is still unknown; last year's amount, copied with the opening state, must not stand in
    // for it. settleCash relies on this zero.
    end.cash = 0;
    f.breedingChange = balanceSheetTotals(end).costBreeding - f.beginTotals.costBreeding;
    f.cropInventoryChange = end.cropInventory - begin.cropInventory;
    // Growing crops are costs carried into the next year, as prepaid
    // expenses are.
    f.incomeItemsChange =
        f.cropInventoryChange + f.marketLivestockChange + f.breedingChange + (end.receivables - begin.receivables);
    // More prepaid expenses or growing crops lower the year's expense, more payables raise it:
    // rises of 2000, 1000 and 500 give -2500.
    f.expenseItemsChange = -(end.prepaid - begin.prepaid) - (end.growingCrops - begin.growingCrops) +
        (end.accountsPayable - begin.accountsPayable);
    f.operatingCash = operatingCash;
    f.interestCash = interestCash;
    f.depreciation = depreciation;
    f.end = end;
    // Has to follow the cash and inventory figures above and come before the taxes, which need the
    // net farm income.
    settleAccruals(f);
    f.nonfarmIncome = nonfarmIncome;
    f.familyLiving = familyLiving;
    // Twenty percent of farm and nonfarm income over 20000: 50000 and 30000 give 12000. A loss is
    // taxed at 0. A tenth stays owed at year end.
    f.taxes = dollars(qMax(0.0, f.netFarmIncome + nonfarmIncome - 20000) * 0.2);
    end.nfTaxesPayable = dollars(f.taxes * 0.1);
    // Income that is neither lived on nor taxed adds to equity; settleCash then finds the cash
    // that makes the balance sheet agree with it.
    end.retainedEarnings = begin.retainedEarnings + f.netFarmIncome + nonfarmIncome - familyLiving - f.taxes;
}

// Cash is what is left; an operating loan keeps a working balance.
void YearWork::settleCash()
{
    // With cash at 0 the net worth covers everything else, so the difference to the equity
    // accounts is the cash. Equity of 900000 against 880000 leaves 20000. An asset or debt changed
    // after this line, without an equal change in cash, breaks the balance.
    end.cash = end.contributedCapital + end.retainedEarnings - balanceSheetTotals(end).costNetWorth;
    const double floor = dollars(qMax(5000.0, 0.02 * f.grossCash));
    // A shortage is borrowed: cash of 3000 with a floor of 10000 adds 7000 to the notes. Asset and
    // debt rise together, so net worth stays the same.
    if (end.cash < floor) {
        end.currentNotes += floor - end.cash;
        end.cash = floor;
    }
    // Spare cash pays the operating loan down, then term debt ahead of time.
    const double cap = dollars(0.15 * qMax(0.0, f.grossCash) + 25000);
    // Pays one debt from the cash above the cap and returns the amount. With cash of 130000, a cap
    // of 100000 and notes of 20000, the notes are cleared and 10000 is left for the next debt. The
    // cap lies above the floor, so money just borrowed is not paid straight back.
    const auto payDown = [&](double& debt) {
        const double payment = end.cash > cap && debt > 0 ? qMin(debt, end.cash - cap) : 0.0;
        debt -= payment;
        end.cash -= payment;
        return payment;
    };
    payDown(end.currentNotes);
    // Repayment reported for the year is the scheduled principal plus what was paid ahead of time.
    f.paidIntermediate = principalIntermediate + payDown(end.intermediateDebt);
    f.paidLongterm = principalLongterm + payDown(end.longtermDebt);
    // The copy made in netFarmIncome lacks the cash, the taxes owed and the debts paid down, so it
    // is taken again.
    f.end = end;
    f.endTotals = balanceSheetTotals(end);
    // The comparison is exact, which works because the state's amounts go through dollars() and
    // are then only added and subtracted. A new item stored with a fraction could set this off.
    if (f.endTotals.costNetWorth != end.contributedCapital + end.retainedEarnings)
        throw std::logic_error("generated balance sheet does not balance");
}

// The figures the summary tables are made from.
void YearWork::finishFigures()
{
    // Gross farm income is net of the livestock bought already.
    f.valueOfProduction = f.grossAccrual - purchasedFeed;
    f.dairyIncome = dairyIncome;
    f.hogIncome = hogIncome;
    f.beefIncome = beefIncome;
    f.sheepIncome = sheepIncome;
    f.otherLivestockIncome = otherLivestockIncome;
    for (const MarketChannelEnterprise& channel : channels)
        f.marketChannelIncome += channel.sales;
    // The processing equipment of the value-added ventures is machinery.
    f.machineryDepreciation = depreciation - vehicleDepreciation - buildingDepreciation;
    f.vehicleDepreciation = vehicleDepreciation;
    f.buildingDepreciation = buildingDepreciation;
    f.operatingInterest = operatingInterest;
    f.intermediateInterest = intermediateInterest;
    f.longtermInterest = longtermInterest;
    f.retirementSaving = retirementSaving;
    f.nonfarmVehicle = nonfarmVehicle;
    f.nonfarmPrincipal = nonfarmPrincipal;
    f.machineryPurchase = machineryPurchase;
    f.vehiclePurchase = vehiclePurchase;
    f.buildingPurchase = buildingPurchase;
    f.landPurchase = landPurchase;
    f.tradeIn = tradeIn;
    f.borrowedIntermediate = borrowedIntermediate;
    f.borrowedLongterm = borrowedLongterm;
    f.familyDetail = farmTrait(farm, 3, 0.7);
    // Drawn from a generator of its own, so the family keeps its size in every year and the year's
    // stream is not moved.
    f.familyMembers = SeededRandom(mixSeed(quint64(farm.fbmFarmId), 4)).integer(1, 6);
    // The code wanted for the kind of farm, used only if the reference files list it.
    const int naics = farm.kind == FarmKind::Dairy ? 112120 : 111998;
    f.naicsCode = 111900; // a farm's code until an industry of the reference files fits
    for (const IndustryCode& industry : m_codes.industries)
        if (industry.naics == naics)
            f.naicsCode = naics;
}

FarmYearResult YearWork::rows(const FarmYearBuilder& builder)
{
    FarmYearResult result;
    FarmRow general = builder.generalRow(farm, begin, end, year);
    // Pasture (code 300) has its own field, and a cover crop shares its acres with another crop;
    // counting either would overstate the crop land.
    double cropAcres = 0;
    for (const CropEnterprise& crop : crops)
        if (crop.coverCrop == 0 && crop.code != 300)
            cropAcres += crop.acres;
    // Hours are not recorded anywhere, so they are worked back from the hired labor cost at 12.50
    // dollars an hour times the cost index.
    const double wage = round2(12.5 * costIndex);
    const double hiredHours = std::round(hiredLabor / wage);
    // Hours per operator, fewer when the household has nonfarm income: two operators give 4000 or
    // 5200.
    const double unpaidHours = farm.yearsBorn.size() * (farm.nonfarmIncome > 0 ? 2000 : 2600);
    // The crop acres owned and rented add up to the crop acres; the land
    // owned lies under crops and pasture alike.
    const double ownedCropAcres =
        std::round(cropAcres * qMin(1.0, end.ownedAcres / qMax(1.0, cropAcres + farm.pastureAcres)));
    general.set("TotalCropAcres", cropAcres)
        .set("TotalOwnedAcres", ownedCropAcres)
        .set("TotalCashRentedAcres", cropAcres - ownedCropAcres)
        .set("TotalShareRentedAcres", 0.0)
        .set("TotalPastureAcres", farm.pastureAcres)
        .set("PercentCropAcresOwned", share(ownedCropAcres, cropAcres))
        .set("UnpaidOperatorLaborHours", unpaidHours)
        .set("FullTimeHiredLaborHours", std::round(hiredHours * 0.75))
        .set("OtherHiredLaborHours", hiredHours - std::round(hiredHours * 0.75))
        .set("TotalHiredLaborHours", hiredHours)
        .set("TotalFarmLaborHours", unpaidHours + hiredHours)
        .set("ValueOfFarmProductionPerHour", share(f.valueOfProduction, unpaidHours + hiredHours, 1))
        .set("NetFmIncPerUnpaidLaborHour", share(f.netFarmIncome, unpaidHours, 1))
        .set("HiredLaborAverageHourlyWage", hiredHours > 0 ? wage : 0.0);
    result.rows << general;
    result.rows << balanceSheetRow(begin, QStringLiteral("FM_BEGBS"), farm.valuationMethod);
    result.rows << balanceSheetRow(end, QStringLiteral("FM_ENDBS"), farm.valuationMethod);
    result.rows << incomeRows;
    // The expense rows are the cash expenses: depreciation is no cash item.
    for (auto it = expenses.constBegin(); it != expenses.constEnd(); ++it)
        if (it.value() != 0 && !isDepreciation(it.key().second))
            result.rows << FarmRow(QStringLiteral("FM_FMEXP"))
                               .set("HistoricCode", it.key().second)
                               .set("TypeOfExpense", it.key().first)
                               .set("Value", it.value());

    result.rows << summaryRows(f, m_codes);

    for (const CropEnterprise& crop : crops)
        result.rows << cropRow(crop);
    for (const CropEnterprise& crop : combinedCrops)
        result.rows << cropRow(crop);
    for (const LivestockEnterprise& lvst : livestock)
        result.rows << livestockRow(lvst, m_codes);
    for (const LivestockEnterprise& lvst : combinedLivestock)
        result.rows << livestockRow(lvst, m_codes);
    for (const ValueAddedEnterprise& venture : ventures)
        result.rows << valueAddedRow(venture);
    for (const MarketChannelEnterprise& channel : channels)
        result.rows << marketChannelRow(channel);

    // Receives the single enterprises only; the combined ones would count their members a second
    // time.
    result.rows << trendRows(crops, livestock, m_codes);
    // The caller passes this state as the opening state of the next year.
    result.end = end;
    return result;
}

} // namespace

FarmRow FarmYearBuilder::generalRow(const FarmProfile& farm, const FarmState& begin, const FarmState& end,
                                    int year) const
{
    FarmRow row(QStringLiteral("FM_GENIN"));
    row.set("EnterpriseAnalysis", 1)
        .set("AnalysisCccTreatment", 0)
        .set("SorvikBsValuationMethod", farm.valuationMethod)
        .set("BegBsValuationMethod", farm.valuationMethod)
        .set("EndBsValuationMethod", farm.valuationMethod)
        .set("TypeOfBusiness", farm.businessType)
        .set("AgeOfOperator1", year - farm.yearsBorn.value(0))
        .set("YearsFarmedOperator1", qMax(0, year - farm.yearsStarted.value(0)));
    // The row has room for five operators. The lists may be shorter, and value() then gives 0
    // where at() would fail.
    for (int i = 0; i < 5; ++i) {
        row.set(QStringLiteral("YearBornOperator%1").arg(i + 1), farm.yearsBorn.value(i));
        row.set(QStringLiteral("YearStartedFarmingOper%1").arg(i + 1), farm.yearsStarted.value(i));
    }
    // There is no opening date when balanceSheetOnlyYear passes an empty state; the field is then
    // left unset.
    if (begin.date.isValid())
        row.set("BegBalanceSheetDate", dateText(begin.date));
    row.set("EndBalanceSheetDate", dateText(end.date))
        .set("TotalAcreageOwned", end.ownedAcres)
        .set("NumberOfOperators", double(farm.yearsBorn.size()))
        .set("MachInvestPerAcreCost", share(end.machineryCost, farm.cropAcres, 1))
        .set("MachInvestPerAcreMkt", share(end.machineryMarket, farm.cropAcres, 1))
        .set("SpecialSortList", farm.farmSorts);
    return row;
}

// Gives the closing balance sheet of a state with its general row, without income, expense or
// enterprise rows. The empty opening state stands for a year with no beginning balance sheet.
QList<FarmRow> FarmYearBuilder::balanceSheetOnlyYear(const FarmProfile& farm, const FarmState& state, int year) const
{
    return {generalRow(farm, FarmState(), state, year),
            balanceSheetRow(state, QStringLiteral("FM_ENDBS"), farm.valuationMethod)};
}

// Builds the first balance sheet from the plans alone: inventories from expected output, assets
// from acres and herds, then debts from the assets, and equity as the remainder. Yields here carry
// no skill or weather.
FarmState FarmYearBuilder::openingState(const FarmProfile& farm, int year, SeededRandom& random) const
{
    FarmState s;
    s.date = QDate(year, 12, 31);
    s.modified = QDateTime(s.date.addDays(random.integer(15, 60)),
                           QTime(random.integer(7, 18), random.integer(0, 59), random.integer(0, 59)), Qt::UTC);
    s.balanceSheetGuid = random.sequentialGuid(s.modified);
    // Drawn once for the farm; later years copy it with the state, so the land keeps its quality.
    s.landQuality = random.uniform(0.85, 1.15);
    double grossEstimate = 0;
    double cropGross = 0;
    double storableGross = 0;
    double cropCosts = 0;
    for (const CropPlan& plan : farm.crops) {
        const CropTechnology* tech = cropTechnology(plan.code);
        const double acres = plan.share * farm.cropAcres;
        const double gross = acres * tech->yield * tech->price * m_market.priceIndex(tech->group, year);
        cropGross += gross;
        if (tech->group != PriceGroup::Specialty)
            storableGross += gross;
        for (const CodeAmount& cost : tech->directCosts)
            cropCosts += cost.amount * acres;
        if (plan.code == FarmCode::WinterWheat)
            s.growingCrops = dollars(acres * 100);
    }
    for (const LivestockPlan& plan : farm.livestock) {
        const LivestockTechnology& tech = *livestockTechnology(plan.code);
        const PriceGroup animals = tech.group == PriceGroup::Milk ? PriceGroup::Cattle : tech.group;
        const double index = m_market.priceIndex(animals, year);
        const bool grower = plan.contractCode == 1;
        // The per-herd lists are filled in the order of the plans. livestockEnterprise and
        // closingAssets reach them by that index, so each plan must add one entry to every list.
        s.herdUnits << plan.units;
        s.breedingNumber << (tech.breedingValue > 0 ? plan.units : 0);
        s.breedingValue << dollars(tech.breedingValue > 0 ? plan.units * tech.breedingValue * index : 0);
        const double held = grower ? 0 : std::round(tech.heldForSaleShare * tech.salesPerUnit * plan.units);
        const double pounds = std::round(held * tech.saleWeight * 0.6);
        s.heldNumber << held;
        s.heldPounds << pounds;
        s.heldValue << dollars(pounds * tech.salePrice * index * 0.9);
        // Gross return at base prices, used only to size receivables and payables.
        grossEstimate += plan.units *
            (tech.salesPerUnit * tech.saleWeight * tech.salePrice + tech.productPerUnit * tech.productPrice +
             tech.contractIncome);
    }
    grossEstimate += cropGross;
    s.cropInventory = dollars(0.3 * storableGross);
    s.prepaid = random.chance(0.5) ? dollars(0.05 * cropCosts) : 0;
    s.receivables = dollars(0.03 * grossEstimate);
    s.otherCurrent = dollars(random.chance(0.3) ? random.uniform(1000, 15000) : 0);
    s.cash = dollars(random.uniform(10000, 60000));

    const double landValue = m_market.landValue(farm.county.state, year) * s.landQuality;
    s.ownedAcres = std::round((farm.cropAcres + farm.pastureAcres) * farm.ownedShare);
    s.landMarket = dollars(s.ownedAcres * landValue);
    s.landCost = dollars(s.landMarket * random.uniform(0.35, 0.8));
    // Buildings start from 40000 and 60 an acre, so 500 acres give 70000 before the herds are
    // added.
    double buildings = 40000 + 60 * farm.cropAcres;
    double machinery = (farm.kind == FarmKind::Specialty ? 3000 : 350) * farm.cropAcres;
    for (const LivestockPlan& plan : farm.livestock) {
        const LivestockTechnology& tech = *livestockTechnology(plan.code);
        // Housing per unit is 1.2 times the breeding value, or a fifth of the sale value of an
        // animal where there is no breeding herd. Machinery adds 30 percent of that.
        const double perUnit =
            tech.breedingValue > 0 ? tech.breedingValue * 1.2 : tech.salePrice * tech.saleWeight * 0.2;
        buildings += plan.units * perUnit;
        machinery += plan.units * perUnit * 0.3;
    }
    s.buildingsMarket = dollars(buildings * random.uniform(0.7, 1.3));
    s.buildingsCost = dollars(s.buildingsMarket * random.uniform(0.5, 0.8));
    s.machineryMarket = dollars(machinery * random.uniform(0.6, 1.4));
    s.machineryCost = dollars(s.machineryMarket * random.uniform(0.6, 0.85));
    s.vehiclesMarket = dollars(random.uniform(30000, 90000));
    s.vehiclesCost = dollars(s.vehiclesMarket * 0.8);
    s.otherIntermediate = dollars(random.chance(0.4) ? random.uniform(2000, 20000) : 0);
    for (const ValueAddedPlan& venture : farm.valueAdded)
        if (venture.investment) {
            s.otherLongtermCost += venture.size;
            s.otherLongtermMarket += dollars(venture.size * 1.1);
        }

    s.nfSavings = dollars(random.uniform(5000, 80000));
    s.nfStocks = dollars(random.chance(0.3) ? random.uniform(5000, 100000) : 0);
    s.nfFurniture = dollars(random.uniform(10000, 40000));
    s.nfVehicles = dollars(random.uniform(8000, 40000));
    s.nfLifeInsurance = dollars(random.chance(0.5) ? random.uniform(2000, 30000) : 0);
    s.nfRetirement = dollars(random.chance(0.6) ? random.uniform(10000, 300000) : 0);
    s.nfRetirementCost = dollars(s.nfRetirement * 0.7);
    if (random.chance(0.2)) {
        s.nfRealEstate = dollars(random.uniform(50000, 250000));
        s.nfRealEstateCost = dollars(s.nfRealEstate * 0.6);
        s.nfLongtermDebt = dollars(s.nfRealEstate * random.uniform(0, 0.6));
    }
    s.nfAccountsPayable = dollars(random.uniform(500, 5000));
    s.nfTaxesPayable = dollars(random.uniform(0, 4000));

    // Debts to the chosen debt-to-asset ratio of the farm assets.
    const BalanceSheetTotals before = balanceSheetTotals(s);
    // The ratio applies to the farm assets at market value, so it has to be read after the assets
    // are set and before the debts.
    const double debt = before.marketFarmAssets * farm.debtToAssets;
    s.currentNotes = dollars(debt * 0.2);
    s.intermediateDebt = dollars(debt * 0.3);
    // Farms that own land owe more in the long term. Assets of 1000000 at a ratio of 0.4 give
    // notes of 80000, intermediate debt of 120000 and long-term debt of 180000, or 40000 without
    // owned land.
    s.longtermDebt = dollars(debt * (s.ownedAcres > 0 ? 0.45 : 0.1));
    s.accountsPayable = dollars(0.02 * grossEstimate);
    s.accruedInterest = dollars(0.15 * (s.intermediateDebt + s.longtermDebt) * m_market.interestRate(year));
    // Totals are taken again because the debts now lower the net worth that is split below.
    const BalanceSheetTotals totals = balanceSheetTotals(s);
    s.contributedCapital = qMax(0.0, dollars(totals.costNetWorth * random.uniform(0.05, 0.25)));
    // The remainder of net worth, so contributed capital and retained earnings add up to it.
    // settleCash carries this equality into each later year; retained earnings can be negative.
    s.retainedEarnings = totals.costNetWorth - s.contributedCapital;
    // Gives the first analysed year acres from which previousCrop can tell the rotation.
    for (const CropPlan& plan : farm.crops)
        s.cropAcres[plan.code] += std::round(plan.share * farm.cropAcres);
    return s;
}

FarmYearResult FarmYearBuilder::buildYear(const FarmProfile& farm, const FarmState& begin, int year, bool projection,
                                          SeededRandom& random) const
{
    // The work object lives only for this call, so no field is carried from one year to the next;
    // what continues is the returned state and the position of the random stream.
    return YearWork(farm, m_codes, m_market, begin, year, projection, random).build(*this);
}
