/*
 * Puts the convertible crop units on one scale, pounds, so a conversion between two of them is the
 * ratio of their weights. Rows are first counted by unit code, then the check walks those counts
 * to settle whether one unit can serve the page. The practice prefix is a separate table lookup.
 */
#include "reports/marbel/enterprise/crop_units.h"

#include "reports/marbel/enterprise/enterprise_codes.h"

const std::array<const char*, 15> CropPracticeNames = {
    "Establish   ", "Double Crop ", "DC, Estab   ", "Irrigated   ", "Irrig, Estab",
    "Irrig, DC   ", "Irr, DC, Est", "Normal      ", "Norm, Estab ", "Norm, DC    ",
    "Nm, DC, Est ", "Norm, Irrig ", "Nm, Irr, Est", "Nm, Irr, DC ", "Nm Ir DC Est",
};

std::optional<double> CropUnitWeight(int unit, double bushelWeight)
{
    switch (unit) {
    case kUnitPound:
        return 1.0;
    case kUnitHundredweight:
        return 100.0;
    case kUnitTon:
        return 2000.0;
    case kUnitBushel:
        if (bushelWeight > 1.0)
            return bushelWeight;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool CropUnitConvertible(int unit, double bushelWeight)
{
    return CropUnitWeight(unit, bushelWeight).has_value();
}

std::optional<TCropUnitFactors> CropUnitConversion(int from, int to, double bushelWeight)
{
    const auto wFrom = CropUnitWeight(from, bushelWeight);
    const auto wTo = CropUnitWeight(to, bushelWeight);
    if (!wFrom || !wTo)
        return std::nullopt;
    // The two factors are reciprocals, so quantity times price keeps its value: hundredweight to
    // ton gives 100 / 2000 = 0.05 for the quantity and 20 for the price.
    return TCropUnitFactors{*wFrom / *wTo, *wTo / *wFrom};
}

void CountCropUnit(unit_ary& units, int unit)
{
    if (unit < 1 || unit > kCropUnitSlots)
        return;
    units[2 * (unit - 1)] = 1;
    ++units[2 * (unit - 1) + 1];
}

TCropUnitCheck CheckCropUnits(const unit_ary& units, int baseUnit, double bushelWeight)
{
    TCropUnitCheck check;
    const bool baseConverts = CropUnitConvertible(baseUnit, bushelWeight);
    int best = 0;
    int unitsSeen = 0;
    for (int u = 1; u <= kCropUnitSlots; ++u) {
        const int rows = units[2 * (u - 1) + 1];
        if (units[2 * (u - 1)] == 0)
            continue;
        ++unitsSeen;
        check.multipleUnits = baseConverts ? !CropUnitConvertible(u, bushelWeight) : unitsSeen > 1;
        if (rows > best) {
            best = rows;
            check.predominant = u;
        }
        // The flag is worked out anew for each counted unit, so going on could let a later
        // convertible unit set it back to false.
        if (check.multipleUnits)
            break;
    }
    return check;
}

QString CropPracticePrefix(int mask)
{
    if (mask <= 0 || mask > 15 || mask == 8)
        return QString();
    // Mask 5 (1 + 4) reads index 4, "Irrig, Estab".
    return QString::fromLatin1(CropPracticeNames[mask - 1]).trimmed() + u' ';
}
