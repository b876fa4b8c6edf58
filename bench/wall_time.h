// The time of a piece of work, for benchmarks that time their own runs and
// the plain way of doing the same work: wall-clock time, or with
// BENCH_CLOCK=cpu the CPU time of the calling thread, which a machine busy
// with other work disturbs far less.  The CPU clock suits only benchmarks
// whose baselines also run in the calling thread (dataset_bench,
// rankingdb_bench, rtdata_bench, the report benchmarks and their bare
// replays, matrix_bench with numpy timed by its own thread's clock), not
// those that wait for another process or for the disk (import_bench's
// shell, its commits).
#pragma once

#include <QByteArray>
#include <chrono>
#include <ctime>
#include <functional>

using BenchClock = std::chrono::steady_clock;

inline bool benchUsesCpuClock()
{
    static const bool cpu = qgetenv("BENCH_CLOCK") == "cpu";
    return cpu;
}

inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Seconds the work took.
inline double secondsOf(const std::function<void()>& work)
{
    if (benchUsesCpuClock()) {
        const double start = threadCpuSeconds();
        work();
        return threadCpuSeconds() - start;
    }
    const auto start = BenchClock::now();
    work();
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}
