/*
 * Turns raw engine draws into numbers, choices and row keys. Each draw advances the one engine.
 * Adding, dropping or reordering calls therefore changes what later calls get.
 */
#include "testing/seeded_random.h"

#include <cmath>

#include "core/general_utilities.h"

double SeededRandom::uniform()
{
    // The top 53 bits make every double of [0, 1) with that spacing.
    return double(m_engine() >> 11) * (1.0 / 9007199254740992.0);
}

int SeededRandom::integer(int low, int high)
{
    if (high <= low)
        return low;
    // Widened first, since the size of the full int range overflows an int. From 3 to 7 the span
    // is 5, so a draw of 13 gives 6.
    const quint64 span = quint64(qint64(high) - qint64(low) + 1);
    return int(qint64(low) + qint64(m_engine() % span));
}

double SeededRandom::normal(double mean, double deviation)
{
    // The logarithm of 0 is minus infinity, so a zero is drawn again.
    double u1 = uniform();
    while (u1 <= 0.0)
        u1 = uniform();
    const double u2 = uniform();
    return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}

double SeededRandom::normal(double mean, double deviation, double low, double high)
{
    const double value = normal(mean, deviation);
    return value < low ? low : (value > high ? high : value);
}

int SeededRandom::weighted(const QList<double>& weights)
{
    double total = 0;
    for (double weight : weights)
        total += weight;
    // With weights 1 and 3, a draw of 0.5 gives 2, which passes the first weight, leaves 1 and
    // picks index 1.
    double point = uniform() * total;
    for (int i = 0; i < weights.size(); ++i) {
        if (point < weights.at(i))
            return i;
        point -= weights.at(i);
    }
    // Rounding can leave the point past the end; an empty list gives -1.
    return int(weights.size()) - 1;
}

QUuid SeededRandom::uuid()
{
    const quint64 high = m_engine();
    const quint64 low = m_engine();
    QUuid value(uint(high >> 32), ushort(high >> 16), ushort(high), uchar(low >> 56), uchar(low >> 48),
                uchar(low >> 40), uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
    value.data3 = ushort((value.data3 & 0x0FFF) | 0x4000);
    value.data4[0] = uchar((value.data4[0] & 0x3F) | 0x80);
    return value;
}

QString SeededRandom::sequentialGuid(const QDateTime& moment)
{
    ClockSource clock;
    clock.now = [moment] { return moment; };
    clock.newUuid = [this] { return uuid(); };
    return NewSequentialGuid(clock);
}
