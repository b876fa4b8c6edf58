// Works out one year of a generated farm from its profile, the shared market
// and the balance sheet the year begins with: the crop, livestock,
// market-channel and value-added enterprises, the whole-farm income and
// expense rows, the profitability, liquidity, capital and household tables
// and the ending balance sheet, which becomes the next year's beginning one.
//
// The ending cash balance is what the year leaves over: retained earnings
// grow by net farm income, nonfarm income, family living and taxes, and cash
// is the one asset that follows from the others (an operating loan covers a
// shortfall), so every balance sheet balances on both bases.
#pragma once

#include <QList>

#include "testing/farm_balance_sheet.h"
#include "testing/farm_row.h"

class FarmMarket;
class FarmReferenceCodes;
class SeededRandom;
struct FarmProfile;

struct FarmYearResult
{
    QList<FarmRow> rows; // first-level rows of the farm-year, below its HdbMainData row
    FarmState end;
};

class FarmYearBuilder
{
public:
    FarmYearBuilder(const FarmReferenceCodes& codes, const FarmMarket& market) : m_codes(codes), m_market(market) { }

    // The farm's balance sheet at the end of year, before its first analysis.
    FarmState openingState(const FarmProfile& farm, int year, SeededRandom& random) const;
    // One analysed year (or, with projection, a year planned at normal yields
    // and the prices of the year before).
    FarmYearResult buildYear(const FarmProfile& farm, const FarmState& begin, int year, bool projection,
                             SeededRandom& random) const;
    // The rows of a year that has only its ending balance sheet.
    QList<FarmRow> balanceSheetOnlyYear(const FarmProfile& farm, const FarmState& state, int year) const;
    // The general row of a farm-year (FM_GENIN) without its labor and acreage figures.
    FarmRow generalRow(const FarmProfile& farm, const FarmState& begin, const FarmState& end, int year) const;

private:
    const FarmReferenceCodes& m_codes;
    const FarmMarket& m_market;
};
