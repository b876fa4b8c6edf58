/*
 * Draws one invented farm from a shared seeded random source. makeFarmProfile settles kind,
 * county, people and business first, then plans livestock and crops, works out the acres, and only
 * then adds crop details, marketing and finances, because the later steps read what the earlier
 * ones stored in the FarmProfile. The helpers take their draws from the same SeededRandom, so
 * adding, removing or moving a draw changes the values drawn after it. Many conditions test the
 * reference data before they draw, so a missing code also uses up no draw. The showcase settings
 * come last and overwrite drawn values.
 */
#include "testing/farm_profile.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "testing/farm_market.h"
#include "testing/farm_technology.h"
#include "testing/seeded_random.h"

namespace {

// Plainly invented names: nobody is called this.
const QList<QString> firstNames = {
    QStringLiteral("Alden"), QStringLiteral("Brooke"), QStringLiteral("Carmen"), QStringLiteral("Dale"),
    QStringLiteral("Elin"),  QStringLiteral("Ford"),   QStringLiteral("Greta"),  QStringLiteral("Hal"),
    QStringLiteral("Iris"),  QStringLiteral("Joel"),   QStringLiteral("Kara"),   QStringLiteral("Lyle"),
    QStringLiteral("Mavis"), QStringLiteral("Nils"),   QStringLiteral("Opal"),   QStringLiteral("Pete"),
    QStringLiteral("Rhea"),  QStringLiteral("Sven"),   QStringLiteral("Tess"),   QStringLiteral("Vern")};
const QList<QString> lastNames = {
    QStringLiteral("Sampleton"),  QStringLiteral("Demoberg"),  QStringLiteral("Fictenberg"),
    QStringLiteral("Placeholm"),  QStringLiteral("Testwick"),  QStringLiteral("Mockridge"),
    QStringLiteral("Exampleson"), QStringLiteral("Nulldorf"),  QStringLiteral("Stubbfield"),
    QStringLiteral("Fixturman"),  QStringLiteral("Loremsen"),  QStringLiteral("Ipsumquist"),
    QStringLiteral("Dolorud"),    QStringLiteral("Ametgaard"), QStringLiteral("Vectorsen"),
    QStringLiteral("Bytefield"),  QStringLiteral("Pixelberg"), QStringLiteral("Mockenthal")};
// Analysts, among them names that need quoting in SQL text.
const QList<QString> analystNames = {QStringLiteral("Robin Testfield"), QStringLiteral("Dana O'Example"),
                                     QStringLiteral("Sampleton, Pat"),  QStringLiteral("Chris Demoanalyst"),
                                     QStringLiteral("Lee Placeholder"), QStringLiteral("Jo Fictional"),
                                     QStringLiteral("Morgan Mockwell"), QStringLiteral("Kim Stubbins")};

// Builds a list of sort codes as text, each followed by a semicolon, in ascending order. Repeated
// picks are dropped, so the list can be shorter than the number drawn: with most = 2, picks of 7
// and 3 give "3;7;", while 7 and 7 give "7;". The result is empty when there are no codes or the
// chance fails.
QString sortList(SeededRandom& random, const QList<int>& codes, double chanceOfAny, int most)
{
    // The empty test comes first: it keeps pick away from an empty list and takes no draw.
    if (codes.isEmpty() || !random.chance(chanceOfAny))
        return QString();
    QList<int> chosen;
    const int count = random.integer(1, most);
    for (int i = 0; i < count; ++i) {
        const int code = random.pick(codes);
        if (!chosen.contains(code))
            chosen << code;
    }
    std::sort(chosen.begin(), chosen.end());
    QString list;
    for (int code : chosen)
        list += QString::number(code) + QLatin1Char(';');
    return list;
}

// Multiplies the median by e to a normal draw around 0, so half the raw values lie below the
// median and large values stretch further than small ones. With median 180 and spread 0.5, a draw
// of 0.5 gives 180 * 1.6487 = 296.8, rounded to 297. The value is limited to low and high before
// it is rounded, so whole-number limits hold exactly.
double logNormal(SeededRandom& random, double median, double spread, double low, double high)
{
    const double value = median * std::exp(random.normal(0, spread));
    return std::round(value < low ? low : (value > high ? high : value));
}

// Lets an attribute fall back to a fixed value, here mostly -1 for "not given", when the reference
// data holds no codes for it. No draw is taken in that case.
int pickOr(SeededRandom& random, const QList<int>& codes, int fallback)
{
    return codes.isEmpty() ? fallback : random.pick(codes);
}

// Adds a crop or enlarges the share of one already planned, so that a code stands in the list
// once. A share of zero or less, or a code without crop technology, is refused silently; callers
// may therefore pass a remainder without testing it, and planCrops evens out the shares
// afterwards.
void addCrop(QList<CropPlan>& crops, int code, double share)
{
    if (share <= 0 || !cropTechnology(code))
        return;
    for (CropPlan& crop : crops)
        if (crop.code == code) {
            crop.share += share;
            return;
        }
    CropPlan crop;
    crop.code = code;
    crop.share = share;
    crops << crop;
}

// Chooses the crops and their shares from the farm's kind and state, so both must be set before.
// The shares added in the cases are only weights: they need not sum to 1, because the end of the
// method divides each by their total.
void planCrops(SeededRandom& random, FarmProfile& farm)
{
    const int state = farm.county.state;
    QList<CropPlan>& crops = farm.crops;
    switch (farm.kind) {
    case FarmKind::Crop:
    case FarmKind::Hog:
    case FarmKind::Mixed: {
        double corn = random.uniform(0.4, 0.55);
        addCrop(crops, FarmCode::Corn, corn);
        // Soybeans get what the other crops leave over. Each optional crop below must be
        // subtracted here by the share it is added with, whether or not addCrop accepts it.
        double soybeans = 1 - corn;
        // States are FIPS numbers, as read from CountyInfo: 38 and 46 are the Dakotas, 27 is
        // Minnesota. Only Minnesota takes a draw in this condition, since the Dakotas satisfy it
        // before chance is reached.
        if (state == 38 || state == 46 || (state == 27 && random.chance(0.3))) {
            const double wheat = random.uniform(0.1, 0.25);
            addCrop(crops, 500, wheat);
            soybeans -= wheat;
        }
        if ((state == 38 || state == 27) && random.chance(0.25)) {
            addCrop(crops, 400, 0.1);
            soybeans -= 0.1;
        }
        if (state == 38 && random.chance(0.4)) {
            addCrop(crops, random.chance(0.5) ? 440 : 30, 0.08);
            soybeans -= 0.08;
        }
        // None of these states occurs in the conditions above, so the two groups of deductions
        // never add up on one farm. Here at most 0.3 is taken off, plus 0.08 on a mixed farm,
        // which leaves soybeans about 0.07 even with corn at 0.55.
        if ((state == 20 || state == 31 || state == 40 || state == 48 || state == 53 || state == 30) &&
            random.chance(0.8)) {
            addCrop(crops, FarmCode::WinterWheat, 0.2);
            soybeans -= 0.2;
            if (state == 20 || state == 48) {
                addCrop(crops, 360, 0.1);
                soybeans -= 0.1;
            }
        }
        if (farm.kind == FarmKind::Mixed) {
            addCrop(crops, random.chance(0.5) ? 250 : 200, 0.08);
            soybeans -= 0.08;
        }
        // The remainder can fall below zero. A mixed farm in state 38 with corn 0.54, wheat 0.24
        // and the extras of 0.1, 0.08 and 0.08 leaves -0.04; addCrop then refuses soybeans, and
        // the other shares, which sum to 1.04, are scaled back below.
        addCrop(crops, FarmCode::Soybeans, soybeans);
        break;
    }
    // The fixed shares come to 0.85 and the optional ones bring them to at most 1.02. With
    // soybeans alone added the total is 0.97, so their 0.12 ends up as about 0.124 of the acres.
    case FarmKind::Dairy:
        addCrop(crops, 100, 0.25);
        addCrop(crops, random.chance(0.4) ? 205 : 200, 0.3);
        addCrop(crops, FarmCode::Corn, 0.3);
        if (random.chance(0.5))
            addCrop(crops, FarmCode::Soybeans, 0.12);
        if (random.chance(0.2))
            addCrop(crops, 250, 0.05);
        break;
    case FarmKind::Beef:
    case FarmKind::OtherLivestock:
        addCrop(crops, 210, random.uniform(0.25, 0.4));
        addCrop(crops, FarmCode::Corn, random.uniform(0.3, 0.45));
        addCrop(crops, random.chance(0.5) ? FarmCode::Soybeans : 100, 0.2);
        break;
    // The first crop's weight matters only against the optional ones: 0.4 with one extra of 0.2
    // becomes two thirds and one third, while without extras it becomes the whole farm.
    case FarmKind::Specialty:
        addCrop(crops, 700, random.uniform(0.4, 0.8));
        if (random.chance(0.35))
            addCrop(crops, 650, 0.2);
        if (random.chance(0.2))
            addCrop(crops, 600, 0.2);
        break;
    }
    // addCrop lets only positive shares in, so the total is above zero whenever there is a crop to
    // divide; with an empty list the second loop does nothing.
    double total = 0;
    for (const CropPlan& crop : crops)
        total += crop.share;
    for (CropPlan& crop : crops)
        crop.share /= total;
}

// Fills in the growing details of the crops that planCrops has listed, and leaves their codes and
// shares alone. An attribute of -1 means that the farm gives no answer, which also happens when
// the reference list for it is empty.
void decorateCrops(SeededRandom& random, const FarmReferenceCodes& codes, FarmProfile& farm, bool organicFarm)
{
    // One tillage system is drawn for the whole farm. In the loop a crop uses it in 0.8 * 0.7 =
    // 56% of cases, draws its own in 24%, and has none in 20%.
    const int tillage = pickOr(random, codes.tillageSystems, -1);
    for (CropPlan& crop : farm.crops) {
        // Only these crops can get a row width or a GMO technology below.
        const bool rowCrop = crop.code == FarmCode::Corn || crop.code == FarmCode::Soybeans || crop.code == 360 ||
            crop.code == 440 || crop.code == 400 || crop.code == 100;
        // Must be set before the GMO technology, which is withheld from organic crops. On an
        // organic farm every crop is organic and no draw is taken.
        crop.organic = organicFarm || (crop.code == FarmCode::Soybeans && random.chance(0.05));
        // Analyses keep a crop on owned and on rented land as two
        // enterprises; a few farms lump their tenures together.
        crop.splitByTenure = farm.kind != FarmKind::Specialty && random.chance(0.85);
        crop.tillage =
            random.chance(0.8) ? (random.chance(0.7) ? tillage : pickOr(random, codes.tillageSystems, -1)) : -1;
        crop.rowWidth = rowCrop && random.chance(0.75) ? pickOr(random, codes.rowWidths, -1) : -1;
        // Dairy and hog farms always pick a manure code if there are any, while on other farms one
        // crop in five gets one.
        crop.manure = farm.kind == FarmKind::Dairy || farm.kind == FarmKind::Hog || random.chance(0.2)
            ? pickOr(random, codes.manureCodes, -1)
            : -1;
        crop.gmo = rowCrop && !crop.organic && random.chance(0.6) ? pickOr(random, codes.gmoTechnologies, -1) : -1;
        // Most analyses leave the transition question unanswered or say no;
        // a few fields are on their way to organic.
        const double transition = random.uniform();
        const int inTransition = 1, notInTransition = 0;
        // A single draw decides among three answers: 0.02 gives 1, 0.2 gives 0 and 0.7 gives -1.
        // If the reference list lacks 1, a draw below 0.03 falls through to the second test and
        // can still give 0.
        crop.organicTransition = transition < 0.03 && codes.organicTransitions.contains(inTransition) ? inTransition
            : transition < 0.3 && codes.organicTransitions.contains(notInTransition)                  ? notInTransition
                                                                                                      : -1;
        // Normal (8), sometimes irrigated (4) in the dry states.
        crop.practice = 8;
        // Specialty farms take this chance in any state; the other kinds only in states 31, 20 and
        // 48.
        if ((farm.county.state == 31 || farm.county.state == 20 || farm.county.state == 48 ||
             farm.kind == FarmKind::Specialty) &&
            random.chance(0.4))
            crop.practice = 4;
        // The key must be in capitals, since readLists stores the categories that way. An unknown
        // key yields an empty list and so an empty text.
        crop.specialSorts = sortList(random, codes.specialSorts.value(QStringLiteral("CROP")), 0.4, 2);
    }
}

// Makes one livestock enterprise with a whole number of units. The technology entry decides which
// optional answers make sense; without an entry, genderType and contractCode keep their -1.
LivestockPlan livestockPlan(SeededRandom& random, const FarmReferenceCodes& codes, int code, double units)
{
    const LivestockTechnology* tech = livestockTechnology(code);
    LivestockPlan plan;
    plan.code = code;
    plan.units = std::round(units);
    if (tech && tech->breedingValue == 0 && random.chance(0.35))
        plan.genderType = random.integer(0, 1);
    // An enterprise with contract income and no breeding value gets contract code 1 in 40% of
    // cases and 0 in 0.6 * 0.05 = 3%; the other 57% stay at -1.
    if (tech && tech->contractIncome > 0 && random.chance(0.4))
        plan.contractCode = 1;
    else if (tech && tech->breedingValue == 0 && random.chance(0.05))
        plan.contractCode = 0;
    plan.shared = random.chance(0.08);
    plan.specialSorts = sortList(random, codes.specialSorts.value(QStringLiteral("LIVESTOCK")), 0.35, 2);
    return plan;
}

// Draws a herd size around the median within the limits of the enterprise's technology, or within
// 10 to 1000 when the code has none.
double unitsFor(SeededRandom& random, int code, double median)
{
    const LivestockTechnology* tech = livestockTechnology(code);
    return logNormal(random, median, 0.5, tech ? tech->minUnits : 10, tech ? tech->maxUnits : 1000);
}

// Fills the herd, the pasture acres and, for dairy and hogs, the combined flag. The main
// enterprise has to be added first: makeFarmProfile derives a dairy's crop acres from the first
// entry, and planMarketing ties a beef farm's venture to it.
void planLivestock(SeededRandom& random, const FarmReferenceCodes& codes, FarmProfile& farm)
{
    QList<LivestockPlan>& herd = farm.livestock;
    const auto add = [&](int code, double units) { herd << livestockPlan(random, codes, code, units); };
    switch (farm.kind) {
    case FarmKind::Dairy: {
        const double cows = unitsFor(random, FarmCode::Dairy, 180);
        add(FarmCode::Dairy, cows);
        if (random.chance(0.95)) {
            // Heifers follow the cows instead of being drawn on their own, so the two stay in
            // proportion: 200 cows at 0.8 give 160.
            add(FarmCode::DairyHeifers, cows * random.uniform(0.7, 0.9));
            // Most dairies are analysed with their heifers as one herd too.
            farm.combinedLivestock = random.chance(0.95);
        }
        break;
    }
    case FarmKind::Hog: {
        // One draw is split into bands of 65%, 25% and 10%, so the three kinds of hog farm exclude
        // each other.
        const double pick = random.uniform();
        if (pick < 0.65)
            add(FarmCode::FarrowToFinish, unitsFor(random, FarmCode::FarrowToFinish, 250));
        else if (pick < 0.9) {
            const double sows = unitsFor(random, FarmCode::FarrowToWean, 800);
            add(FarmCode::FarrowToWean, sows);
            // The finishing units follow from the sows: 800 sows at 20 each give 16000. This count
            // does not pass through unitsFor, so the limits of the finishing enterprise do not
            // apply to it.
            add(FarmCode::WeanToFinish, sows * random.uniform(18, 22));
            farm.combinedLivestock = random.chance(0.5);
        } else
            add(random.chance(0.5) ? FarmCode::WeanToFinish : 2160, unitsFor(random, 2160, 3500));
        break;
    }
    case FarmKind::Beef:
        if (random.chance(0.65)) {
            const double cows = unitsFor(random, 2180, 150);
            add(2180, cows);
            if (random.chance(0.3))
                add(2200, cows * 0.8);
            // Pasture is sized by the cows, for example 150 cows at 3 acres give 450. The other
            // beef branch keeps the default of no pasture.
            farm.pastureAcres = std::round(cows * random.uniform(2.5, 4));
        } else
            add(2220, unitsFor(random, 2220, 900));
        break;
    case FarmKind::OtherLivestock: {
        const int code = random.pick(QList<int>{2240, 2280, 2300, 2320, 2500, 2600, 3000});
        // Each code in the list needs a technology entry, because the pointer is used without a
        // test. The entry's minimum sets the scale: a minimum of 100 gives a median of 300.
        add(code, unitsFor(random, code, livestockTechnology(code)->minUnits * 3));
        if (code == 2240 && random.chance(0.3))
            add(2260, unitsFor(random, 2260, 600));
        if (code == 2240)
            farm.pastureAcres = std::round(herd.first().units * random.uniform(0.3, 0.6));
        break;
    }
    case FarmKind::Mixed: {
        // The weights belong to the codes by position, so both lists must be changed together. As
        // above, each code needs a technology entry.
        const int code =
            QList<int>{FarmCode::FarrowToFinish, 2180, 2220, 2240}.at(random.weighted({0.45, 0.3, 0.15, 0.1}));
        add(code, unitsFor(random, code, livestockTechnology(code)->minUnits * 2.5));
        if (code == 2180 || code == 2240)
            farm.pastureAcres = std::round(herd.first().units * random.uniform(0.5, 3));
        break;
    }
    case FarmKind::Crop:
    case FarmKind::Specialty:
        break;
    }
}

// Plans the market channels of specialty farms, then the value-added ventures of the other kinds
// and of specialty farms alike. It has to run after planLivestock, since a beef venture refers to
// the first herd.
void planMarketing(SeededRandom& random, const FarmReferenceCodes& codes, FarmProfile& farm)
{
    if (farm.kind == FarmKind::Specialty) {
        static const QList<std::pair<int, double>> channels = {{10, 0.8},  {20, 0.5}, {30, 0.4}, {40, 0.2},
                                                               {50, 0.35}, {60, 0.3}, {70, 0.3}, {80, 0.15}};
        // Each channel is drawn independently, so a farm can have several or none. A code missing
        // from the reference data is passed over without a draw.
        for (const auto& [code, chance] : channels)
            if (codes.marketChannelCodes.contains(code) && random.chance(chance))
                farm.channels << MarketChannelPlan{code, random.uniform(0.5, 1.5), QString()};
        // Gives a farm that drew no channel a single one, as long as the reference data has any.
        if (farm.channels.isEmpty() && !codes.marketChannelCodes.isEmpty())
            farm.channels << MarketChannelPlan{codes.marketChannelCodes.first(), 1, QString()};
        // Two markets of the same kind are two enterprises with one code.
        if (!farm.channels.isEmpty() && random.chance(0.5)) {
            // The first channel is named and a second with the same code is put right behind it,
            // so only the descriptions tell the two apart.
            farm.channels.first().description = QStringLiteral("Saturday");
            farm.channels.insert(
                1,
                MarketChannelPlan{farm.channels.first().code, random.uniform(0.3, 0.8), QStringLiteral("Wednesday")});
        }
        // Turns the raw weights into shares that sum to the tracked part, not to 1. Weights of 1.2
        // and 0.8 with 0.8 tracked become 0.48 and 0.32, and the remaining 20% of sales belongs to
        // no channel. Without channels nothing is divided.
        double total = 0;
        for (const MarketChannelPlan& channel : farm.channels)
            total += channel.share;
        const double tracked = random.uniform(0.6, 0.95);
        for (MarketChannelPlan& channel : farm.channels)
            channel.share = channel.share / total * tracked;
    }
    // One possible venture for a kind of farm, with the chance of having it. The crop or livestock
    // code names the enterprise it is tied to, 0 meaning none, and investment decides how its size
    // is drawn.
    struct Candidate
    {
        int code;
        double chance;
        int crop;
        int livestock;
        bool investment;
        const char* unit;
    };
    QList<Candidate> candidates;
    switch (farm.kind) {
    case FarmKind::Crop:
    case FarmKind::Hog:
    case FarmKind::Mixed:
        candidates = {{10, 0.25, FarmCode::Corn, 0, true, "shares"},
                      {20, 0.08, FarmCode::Soybeans, 0, true, "shares"},
                      {60, 0.1, FarmCode::Corn, 0, false, "bu"}};
        break;
    case FarmKind::Dairy:
        candidates = {{30, 0.1, 0, FarmCode::Dairy, false, "lb"}, {40, 0.06, 0, FarmCode::Dairy, false, "gal"}};
        break;
    case FarmKind::Beef:
        // The venture is tied to whichever enterprise the beef farm keeps first, and to none if
        // the herd is empty.
        candidates = {{50, 0.1, 0, farm.livestock.isEmpty() ? 0 : farm.livestock.first().code, false, "lb"}};
        break;
    case FarmKind::Specialty:
        candidates = {{70, 0.3, 0, 0, false, "visitors"}};
        break;
    case FarmKind::OtherLivestock:
        break;
    }
    // Every candidate is drawn on its own, so a farm can have more than one venture.
    for (const Candidate& candidate : candidates)
        if (codes.valueAddedCodes.contains(candidate.code) && random.chance(candidate.chance)) {
            ValueAddedPlan plan;
            plan.code = candidate.code;
            plan.cropCode = candidate.crop;
            plan.livestockCode = candidate.livestock;
            plan.investment = candidate.investment;
            // Rounded to whole thousands: 57.3 gives 57000. Investments run from 20000 to 200000,
            // yearly revenues from 30000 to 250000.
            plan.size = candidate.investment ? std::round(random.uniform(20, 200)) * 1000
                                             : std::round(random.uniform(30, 250)) * 1000;
            plan.unit = QLatin1String(candidate.unit);
            farm.valueAdded << plan;
        }
}

// Forces the rare features onto showcase farms 1 to 4 and leaves all others as drawn. The cases
// rely on makeFarmProfile having fixed the matching kind by the same number; case 1, for instance,
// reads the first herd, which a dairy surely has.
void showcaseFeatures(SeededRandom& random, const FarmReferenceCodes& codes, FarmProfile& farm, int showcase)
{
    switch (showcase) {
    case 1:
        // A dairy that drew no heifers gets them here at 0.8 of its cows, as the combined herd
        // needs both.
        if (farm.livestock.size() < 2)
            farm.livestock << livestockPlan(random, codes, FarmCode::DairyHeifers, farm.livestock.first().units * 0.8);
        farm.combinedLivestock = true;
        farm.combinedHerdRow = true;
        farm.lastYearReleased = false;
        // This name contains an apostrophe; the one in the next case contains a comma.
        farm.analyst = analystNames.at(1);
        break;
    case 2:
        // Skipped when the first two channels already share a code. Prepending puts Wednesday in
        // first and Saturday before it, so the order matches the one planMarketing makes.
        if (!codes.marketChannelCodes.isEmpty() &&
            (farm.channels.size() < 2 || farm.channels.at(0).code != farm.channels.at(1).code)) {
            const int code = codes.marketChannelCodes.first();
            farm.channels.prepend(MarketChannelPlan{code, 0.15, QStringLiteral("Wednesday")});
            farm.channels.prepend(MarketChannelPlan{code, 0.25, QStringLiteral("Saturday")});
        }
        // A venture of its own, with its costs.
        if (codes.valueAddedCodes.contains(70) &&
            std::none_of(farm.valueAdded.begin(), farm.valueAdded.end(),
                         [](const ValueAddedPlan& v) { return !v.investment; })) {
            ValueAddedPlan plan;
            plan.code = 70;
            plan.size = 60000;
            plan.unit = QStringLiteral("visitors");
            farm.valueAdded << plan;
        }
        farm.analyst = analystNames.at(2);
        break;
    case 3:
        // Starting in the first year makes cover crops appear in every year of the file.
        farm.coverCropsFrom = farm.firstYear;
        farm.coverCropAlone = true;
        farm.projectionType = 3;
        break;
    case 4:
        // Replaces whatever hog enterprises were drawn. A hog farm's acres and ventures do not
        // depend on its herd, so nothing worked out earlier goes stale. The 12000 finishing units
        // are 20 for each of the 600 sows, within the 18 to 22 used in planLivestock.
        farm.livestock.clear();
        farm.livestock << livestockPlan(random, codes, FarmCode::FarrowToWean, 600);
        farm.livestock << livestockPlan(random, codes, FarmCode::WeanToFinish, 12000);
        // livestockPlan may have drawn a contract code, so it is cleared for the farm's own pigs
        // and set for the contract barns below, to make the two differ for certain.
        farm.livestock.last().contractCode = -1;
        // Finishing barns that grow other owners' pigs for a fee.
        farm.livestock << livestockPlan(random, codes, 2160, 4000);
        farm.livestock.last().contractCode = 1;
        farm.combinedLivestock = true;
        farm.projectionType = 5;
        farm.balanceSheetOnlyFirst = true;
        break;
    default:
        break;
    }
}

} // namespace

// Needs loaded reference codes with at least one county, since one is picked without a test.
// Groups, business types and the other lists may be empty; the profile then keeps its defaults. A
// file of a single year, with firstYear equal to lastYear, works too.
FarmProfile makeFarmProfile(SeededRandom& random, const FarmReferenceCodes& codes, int fbmFarmId, int firstYear,
                            int lastYear, int showcase)
{
    FarmProfile farm;
    // Livestock farms often enough that a set of a hundred farms has ten or
    // more of the common livestock enterprises in a year.
    farm.kind = FarmKind(random.weighted({0.2, 0.28, 0.18, 0.14, 0.04, 0.1, 0.06}));
    static const FarmKind showcaseKinds[] = {FarmKind::Dairy, FarmKind::Specialty, FarmKind::Crop, FarmKind::Hog};
    // The kind has been drawn already, so a showcase farm uses up the same draw as any other
    // before its kind is replaced.
    if (showcase >= 1 && showcase <= 4)
        farm.kind = showcaseKinds[showcase - 1];
    farm.fbmFarmId = fbmFarmId;
    farm.firstYear = firstYear;
    farm.lastYear = lastYear;
    farm.fileId = random.sequentialGuid(QDateTime(QDate(firstYear, 1, random.integer(5, 28)),
                                                  QTime(random.integer(8, 16), random.integer(0, 59)), Qt::UTC));

    QList<CountyCode> counties = codes.counties;
    // Six dairies in ten come from states 55 and 27, Wisconsin and Minnesota by FIPS number; the
    // rest are picked from all counties. If the reference data has no county there, the full list
    // stays in use.
    if (farm.kind == FarmKind::Dairy && random.chance(0.6)) {
        QList<CountyCode> dairyStates;
        for (const CountyCode& county : counties)
            if (county.state == 55 || county.state == 27)
                dairyStates << county;
        if (!dairyStates.isEmpty())
            counties = dairyStates;
    }
    farm.county = random.pick(counties);
    if (!codes.groups.isEmpty())
        farm.group = random.pick(codes.groups);

    farm.firstName = random.pick(firstNames);
    farm.lastName = random.pick(lastNames);
    // Needs the group drawn above: group 12 and farm 345 give "12-345".
    farm.customerId = QStringLiteral("%1-%2").arg(farm.group.groupCode).arg(fbmFarmId);
    if (random.chance(0.55)) {
        static const QList<QString> crop = {QStringLiteral("Family Farms"), QStringLiteral("Grain Farms"),
                                            QStringLiteral("Acres")};
        static const QList<QString> livestock = {QStringLiteral("Farms Inc."), QStringLiteral("Livestock LLC"),
                                                 QStringLiteral("Ranch")};
        const QString suffix = farm.kind == FarmKind::Dairy ? QStringLiteral("Dairy")
            : farm.kind == FarmKind::Specialty              ? QStringLiteral("Gardens")
            : farm.kind == FarmKind::Crop                   ? random.pick(crop)
                                                            : random.pick(livestock);
        farm.businessName = farm.lastName + QLatin1Char(' ') + suffix;
    }
    farm.analyst = random.pick(analystNames);
    // A change of analyst needs a second year. For 2018 to 2022 it falls from 2019 on, so the
    // first analyst always has the first year.
    if (random.chance(0.3) && lastYear > firstYear) {
        farm.laterAnalyst = random.pick(analystNames);
        farm.analystChangeYear = random.integer(firstYear + 1, lastYear);
    }
    const int operators = random.weighted({0.6, 0.3, 0.1}) + 1;
    // Operators of 25 to 70 in the first year analysed, whatever years the set covers.
    const int oldest = random.integer(firstYear - 70, firstYear - 25);
    for (int i = 0; i < operators; ++i) {
        // Further operators are born around the first one's year but are at least 20 in the first
        // year analysed. With a first year of 2020, a birth year drawn as 2015 becomes 2000. In
        // the same way nobody starts farming after the first year.
        const int born = i == 0 ? oldest : qMin(firstYear - 20, oldest + random.integer(-5, 30));
        farm.yearsBorn << born;
        farm.yearsStarted << qMin(firstYear, born + random.integer(18, 30));
    }
    // The weights fit only a list of exactly six types in code order, as the reference data
    // delivers them; with another number every type is equally likely.
    if (!codes.businessTypes.isEmpty())
        farm.businessType = codes.businessTypes.size() == 6
            ? codes.businessTypes.at(random.weighted({0.55, 0.15, 0.15, 0.03, 0.1, 0.02}))
            : random.pick(codes.businessTypes);

    // Livestock must be planned before the acres, because a dairy's crop acres come from its cows:
    // 180 cows at 2.5 acres give 450.
    planLivestock(random, codes, farm);
    planCrops(random, farm);
    switch (farm.kind) {
    case FarmKind::Crop:
        farm.cropAcres = logNormal(random, 900, 0.6, 150, 6000);
        break;
    case FarmKind::Dairy:
        farm.cropAcres = std::round(farm.livestock.first().units * random.uniform(2, 3.5));
        break;
    case FarmKind::Hog:
        farm.cropAcres = logNormal(random, 700, 0.5, 200, 2500);
        break;
    case FarmKind::Beef:
        farm.cropAcres = logNormal(random, 500, 0.5, 120, 2500);
        break;
    case FarmKind::OtherLivestock:
        farm.cropAcres = logNormal(random, 250, 0.5, 60, 900);
        break;
    case FarmKind::Mixed:
        farm.cropAcres = logNormal(random, 700, 0.5, 200, 2500);
        break;
    case FarmKind::Specialty:
        farm.cropAcres = logNormal(random, 40, 0.6, 8, 200);
        break;
    }
    farm.ownedShare = farm.kind == FarmKind::Specialty ? random.uniform(0.6, 1.0) : random.uniform(0.2, 0.8);
    const bool organicFarm = random.chance(farm.kind == FarmKind::Specialty ? 0.4 : 0.04);
    decorateCrops(random, codes, farm, organicFarm);
    planMarketing(random, codes, farm);
    // Cover crops on many grain and dairy farms, most of them from an early
    // year on, so that a year holds enough combinations for the cover-crop page.
    if ((farm.kind == FarmKind::Crop || farm.kind == FarmKind::Mixed || farm.kind == FarmKind::Dairy) &&
        random.chance(0.6)) {
        // The start lies in the first half of the file: for 2018 to 2022 the latest is (2018 +
        // 2022 + 1) / 2 = 2020. With a single year it is that year. Farms that fail the chance
        // keep 0, meaning never.
        farm.coverCropsFrom = random.integer(firstYear, (firstYear + lastYear + 1) / 2);
        farm.coverCropAlone = random.chance(0.3);
    }
    // The combined herd is mostly reported as the dairy with its heifers too.
    farm.combinedHerdRow = farm.combinedLivestock && random.chance(0.95);

    farm.skill = random.normal(1.0, 0.08, 0.8, 1.2);
    farm.familyLiving = std::round(random.uniform(40, 80)) * 1000;
    farm.nonfarmIncome = random.chance(0.5) ? std::round(random.uniform(5, 60)) * 1000 : 0;
    farm.debtToAssets = random.uniform(0.1, 0.6);
    farm.farmSorts = sortList(random, codes.specialSorts.value(QStringLiteral("FARM")), 0.5, 2);

    // Most analyses value the balance sheets both ways; some at market
    // values only, a few at cost only.
    farm.valuationMethod = 1 + SeededRandom(mixSeed(quint64(fbmFarmId), 5, firstYear)).weighted({0.15, 0.05, 0.8});
    farm.balanceSheetOnlyFirst = random.chance(0.1);
    farm.lastYearReleased = random.chance(0.92);
    const double projection = random.uniform();
    // One draw again: 20% get type 5, 10% type 3 and 70% no projection.
    farm.projectionType = projection < 0.2 ? 5 : (projection < 0.3 ? 3 : 0);
    // The loop stops before the last year, which therefore is never marked as lacking an analyst.
    for (int year = firstYear; year < lastYear; ++year)
        if (random.chance(0.03))
            farm.yearsWithoutAnalyst.insert(year);
    // Has to stay last, or the draws above would overwrite the forced analyst, projection and
    // release flags.
    showcaseFeatures(random, codes, farm, showcase);
    return farm;
}
