/*
 * Derives each market figure from a hash of the seed, a stream number and the year or state, so no
 * shared random sequence exists whose position could matter. Prices and land values follow walk,
 * which chains yearly changes; yields and interest rates are drawn afresh for each year.
 */
#include "testing/farm_market.h"

#include <cmath>

#include "testing/seeded_random.h"

quint64 mixSeed(quint64 seed, qint64 a, qint64 b, qint64 c)
{
    // splitmix64 steps over the seed and each number.
    quint64 x = seed;
    for (quint64 part : {quint64(a), quint64(b), quint64(c)}) {
        // Each part is mixed into the previous result, so swapping two numbers gives another seed.
        // Unsigned overflow wraps by definition.
        x += 0x9E3779B97F4A7C15ULL + part;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        x ^= x >> 31;
    }
    return x;
}

double FarmMarket::walk(int stream, int year, double trend, double deviation) const
{
    // Stream 103 in 2015 gives 10302015. Trend and deviation are not in the key, so a stream must
    // keep the same pair.
    const qint64 key = qint64(stream) * 100000 + year;
    if (const auto it = m_walks.constFind(key); it != m_walks.constEnd())
        return *it;
    // A random walk in the logarithm, anchored at 1 in the base year.
    double logIndex = 0;
    const int step = year >= m_baseYear ? 1 : -1;
    for (int y = m_baseYear; y != year; y += step) {
        // A change is seeded by the later of its two years, so both directions use one series.
        // From base 2010, 2012 adds the changes of 2011 and 2012, while 2008 subtracts those of
        // 2010 and 2009.
        SeededRandom random(mixSeed(m_seed, stream, step > 0 ? y + 1 : y));
        const double change = random.normal(trend, deviation);
        logIndex += step > 0 ? change : -change;
    }
    const double index = std::exp(logIndex);
    m_walks.insert(key, index);
    return index;
}

double FarmMarket::priceIndex(PriceGroup group, int year) const
{
    // Both tables are indexed by PriceGroup, so a new group needs an entry in each.
    static const double trends[] = {0.06, 0.05, 0.05, 0.04, 0.03, 0.03, 0.03, 0.05, 0.03, 0.03, 0.035};
    static const double deviations[] = {0.14, 0.12, 0.13, 0.08, 0.05, 0.10, 0.09, 0.07, 0.06, 0.08, 0.03};
    const int g = int(group);
    return walk(100 + g, year, trends[g], deviations[g]);
}

double FarmMarket::yieldFactor(int state, int year) const
{
    SeededRandom random(mixSeed(m_seed, 200, state, year));
    // One year in twelve is a drought year for a state.
    if (random.chance(1.0 / 12))
        return random.uniform(0.55, 0.8);
    return random.normal(1.0, 0.07, 0.8, 1.15);
}

double FarmMarket::landValue(int state, int year) const
{
    double base;
    switch (state) {
    case 19:
        base = 6700;
        break; // IA
    case 17:
        base = 7000;
        break; // IL
    case 18:
        base = 5800;
        break; // IN
    case 39:
        base = 5000;
        break; // OH
    case 42:
        base = 5000;
        break; // PA
    case 27:
        base = 4500;
        break; // MN
    case 55:
        base = 4200;
        break; // WI
    case 31:
        base = 4000;
        break; // NE
    case 26:
        base = 3700;
        break; // MI
    case 29:
        base = 3200;
        break; // MO
    case 46:
        base = 2800;
        break; // SD
    case 36:
        base = 2800;
        break; // NY
    case 53:
        base = 2600;
        break; // WA
    case 5:
        base = 2500;
        break; // AR
    case 20:
        base = 2200;
        break; // KS
    case 38:
        base = 2000;
        break; // ND
    case 6:
        base = 9000;
        break; // CA
    case 30:
        base = 900;
        break; // MT
    default:
        base = 2000;
        break;
    }
    // One stream serves every state, so land values rise and fall together. A base of 6700 at
    // index 1.083 gives 7256.1, rounded to 7260.
    return std::round(base * walk(300, year, 0.08, 0.03) / 10) * 10;
}

double FarmMarket::interestRate(int year) const
{
    SeededRandom random(mixSeed(m_seed, 400, year));
    // Rounds to four decimals: 0.05478 becomes 0.0548.
    return std::round(random.normal(0.055, 0.008, 0.035, 0.08) * 10000) / 10000;
}
