// The main function of a benchmark program that needs a Qt application (widgets,
// PDF writing, the program's data modules): windows go to the offscreen
// platform unless the caller chose one, then the benchmarks run.
//
//     VM_QT_BENCHMARK_MAIN();
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#define VM_QT_BENCHMARK_MAIN()                                                                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QApplication app(argc, argv);                                                                                  \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }                                                                                                                  \
    static_assert(true, "")
