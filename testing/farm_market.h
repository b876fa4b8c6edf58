// The market the generated farms share: price levels of each commodity
// group, crop-growing weather by state, land values and interest rates, year
// by year. Every value comes from the seed and the year alone (not from the
// order in which they are asked for), so all farms of one generated set see
// the same good and bad years.
#pragma once

#include <QHash>
#include <QtGlobal>

#include "testing/farm_technology.h"

class FarmMarket
{
public:
    FarmMarket(quint64 seed, int baseYear) : m_seed(seed), m_baseYear(baseYear) { }

    int baseYear() const { return m_baseYear; }
    // Price level of a group in a year; 1 is the level of the technology tables.
    double priceIndex(PriceGroup group, int year) const;
    // Yield in a state and year as a share of the normal yield.
    double yieldFactor(int state, int year) const;
    // Market value of cropland per acre.
    double landValue(int state, int year) const;
    // Operating loan rate; term loans run a little lower.
    double interestRate(int year) const;

private:
    double walk(int stream, int year, double trend, double deviation) const;

    quint64 m_seed;
    int m_baseYear;
    mutable QHash<qint64, double> m_walks; // by stream and year
};

// A seed made from a base seed and a few numbers, for values that must not
// depend on what else was drawn before them.
quint64 mixSeed(quint64 seed, qint64 a, qint64 b = 0, qint64 c = 0);
