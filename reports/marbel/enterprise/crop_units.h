// Crop units on the crop pages: which units convert by weight (bushel,
// hundredweight, pound, ton), the conversion of a row's production and
// price, the count of units met, the units check that picks the unit a page
// prints in, and the practice prefix of a crop page's title.
//
// A bushel converts only when the crop has a real bushel weight (above one
// pound): without one a bushel row cannot be put into pounds, and counting
// it as a unit of its own makes the page say that the units differ instead
// of adding bushels to pounds.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "reporting/report_types.h"

// Weight in pounds of one unit; nothing for a unit that does not convert.
std::optional<double> CropUnitWeight(int unit, double bushelWeight);
bool CropUnitConvertible(int unit, double bushelWeight);

// Factors turning a quantity and a price per unit `from` into unit `to`;
// nothing when the pair does not convert.
struct TCropUnitFactors
{
    double quantity = 1.0; // multiply production by it
    double price = 1.0;    // multiply the value per unit by it
};
std::optional<TCropUnitFactors> CropUnitConversion(int from, int to, double bushelWeight);

// Per crop unit code u (1..99) a pair: [2(u-1)] is 1 once a row with unit u
// was met, [2(u-1)+1] counts those rows.
using unit_ary = std::array<int, 200>;
void CountCropUnit(unit_ary& units, int unit);

struct TCropUnitCheck
{
    bool multipleUnits = false;
    int predominant = 0; // 0: no unit counted
};
// Walks the counted units in code order: a convertible base unit is spoilt
// by a counted unit that does not convert, any other base unit by a second
// counted unit; the walk stops at the unit that spoils it.  The predominant
// unit is the one with most rows among those walked (the lowest on a tie).
TCropUnitCheck CheckCropUnits(const unit_ary& units, int baseUnit, double bushelWeight);

// The title prefix of a crop page for a practice bitmask (1 establishment,
// 2 double crop, 4 irrigated, 8 normal): the trimmed practice name and a
// blank; empty for 0 and for "normal" alone.
QString CropPracticePrefix(int mask);
// The practice names, 12 characters each, index 1..15 at [mask - 1].
extern const std::array<const char*, 15> CropPracticeNames;
