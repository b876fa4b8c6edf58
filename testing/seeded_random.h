// A random source that gives the same numbers for the same seed on every
// machine and compiler: the engine is the fully specified mt19937_64 and the
// distributions are our own (the standard library's distributions may differ
// between implementations). Fixture generators take all their randomness,
// GUIDs included, from one of these, so a seed stands for the whole output.
//
//     SeededRandom random(42);
//     double yield = random.normal(170, 15);
//     QString key = random.sequentialGuid(modifiedAt);
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <random>

class SeededRandom
{
public:
    explicit SeededRandom(quint64 seed) : m_engine(seed) { }

    // A seed for a separate source, so that one part of the output does not
    // shift when another part draws more or fewer numbers.
    quint64 nextSeed() { return m_engine(); }

    // Uniform in [0, 1).
    double uniform();
    // Uniform in [low, high).
    double uniform(double low, double high) { return low + (high - low) * uniform(); }
    // Uniform whole number in [low, high].
    int integer(int low, int high);
    bool chance(double probability) { return uniform() < probability; }
    // Normally distributed (Box-Muller).
    double normal(double mean, double deviation);
    // Normal, kept within [low, high].
    double normal(double mean, double deviation, double low, double high);

    template <typename T>
    const T& pick(const QList<T>& items)
    {
        return items.at(integer(0, int(items.size()) - 1));
    }
    // An index chosen with the given weights (all >= 0, at least one > 0).
    int weighted(const QList<double>& weights);

    // A random version-4 UUID.
    QUuid uuid();
    // A row key as the system makes it (braced, upper case, the last group
    // from the moment given), with the random part from this source.
    QString sequentialGuid(const QDateTime& moment);

private:
    std::mt19937_64 m_engine;
};
