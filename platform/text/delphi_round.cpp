#include "platform/text/delphi_text.h"

#include <cmath>

int64_t Round(double value)
{
    // std::nearbyint follows the current rounding mode, which is to-nearest,
    // ties-to-even unless someone changed it; do it explicitly instead.
    double whole = std::floor(value);
    double frac = value - whole;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<int64_t>(whole);
}

int64_t Trunc(double value)
{
    return static_cast<int64_t>(std::trunc(value));
}
