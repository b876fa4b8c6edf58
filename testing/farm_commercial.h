// Yearly statements of a generated commercial and industrial borrower (a
// business that is not a farm, analysed from its own statements): one
// C_N_I_Info row per year, whose balance sheet balances and whose net worth
// carries over from year to year.
#pragma once

#include "testing/farm_row.h"

class SeededRandom;
struct IndustryCode;

struct CommercialState
{
    double sales = 0;
    double netWorth = 0;
    double longtermDebt = 0;
};

// The opening position of a business with about the given yearly sales.
CommercialState openingCommercialState(SeededRandom& random, double sales);
// The statement row of one year; state moves on to the year's end.
FarmRow commercialYearRow(SeededRandom& random, CommercialState& state, int year, const IndustryCode& industry);
