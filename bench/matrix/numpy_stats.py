#!/usr/bin/env python3
"""The data matrix's statistics computed by numpy over the same data.

Reads a farms x measures matrix of float64 values (row after row) from
FILE, computes per measure (column) the median, average, sample standard
deviation and the nine decile boundaries, best of REPEATS runs, and prints
one JSON line: the seconds and the results, so the benchmark can compare
both time and figures.

MODE "sort" does what the matrix does: every column put in order by a full
stable sort (ascending for even columns, descending for odd ones, as the
benchmark's matrix sorts them), its rows carried along (argsort and take),
the medians and deciles read from the sorted columns.  MODE "partition"
uses numpy's own partition-based median and percentile, which sort nothing.

The clock is the one the benchmark times with: the thread's CPU time when
BENCH_CLOCK=cpu, else the wall clock.

usage: numpy_stats.py FILE FARMS MEASURES [REPEATS] [MODE]
"""
import json
import os
import sys
import time

import numpy


def clock():
    if os.environ.get("BENCH_CLOCK") == "cpu":
        return time.thread_time()
    return time.perf_counter()


def by_sorting(data):
    # Descending columns sorted as their negation: a stable descending
    # order, ties kept in row order.
    keys = data.copy()
    keys[:, 1::2] *= -1.0
    order = numpy.argsort(keys, axis=0, kind="stable")
    ordered = numpy.take_along_axis(data, order, axis=0)
    # The middle values of a column in order, either direction.
    n = ordered.shape[0]
    if n % 2:
        median = ordered[n // 2]
    else:
        median = (ordered[n // 2 - 1] + ordered[n // 2]) / 2.0
    deciles = ordered[[n * d // 10 for d in range(1, 10)]]
    return median, deciles


def by_partition(data):
    median = numpy.median(data, axis=0)
    deciles = numpy.percentile(data, numpy.arange(10, 100, 10), axis=0)
    return median, deciles


def main():
    path, farms, measures = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    repeats = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    mode = sys.argv[5] if len(sys.argv) > 5 else "partition"
    work = by_sorting if mode == "sort" else by_partition
    data = numpy.fromfile(path, dtype=numpy.float64).reshape(farms, measures)
    best = None
    for _ in range(repeats):
        start = clock()
        median, deciles = work(data)
        mean = numpy.mean(data, axis=0)
        std = numpy.std(data, axis=0, ddof=1)
        seconds = clock() - start
        best = seconds if best is None else min(best, seconds)
    print(json.dumps({
        "seconds": best,
        "mode": mode,
        "median": median.tolist(),
        "mean": mean.tolist(),
        "std": std.tolist(),
        "decile_rows": len(deciles),
    }))


if __name__ == "__main__":
    main()
