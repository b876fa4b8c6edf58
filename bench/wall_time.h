// The wall-clock time of a piece of work, for benchmarks that time their
// own runs and the plain way of doing the same work.
#pragma once

#include <chrono>
#include <functional>

using BenchClock = std::chrono::steady_clock;

// Seconds the work took.
inline double secondsOf(const std::function<void()>& work)
{
    const auto start = BenchClock::now();
    work();
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}
