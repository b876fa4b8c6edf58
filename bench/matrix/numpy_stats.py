#!/usr/bin/env python3
"""The data matrix's statistics computed by numpy over the same data.

Reads a farms x measures matrix of float64 values (row after row) from
FILE, computes per measure (column) the median, average, sample standard
deviation and the nine decile boundaries (numpy.percentile), best of
REPEATS runs, and prints one JSON line: the seconds and the results, so the
benchmark can compare both time and figures.

usage: numpy_stats.py FILE FARMS MEASURES [REPEATS]
"""
import json
import sys
import time

import numpy


def main():
    path, farms, measures = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    repeats = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    data = numpy.fromfile(path, dtype=numpy.float64).reshape(farms, measures)
    best = None
    for _ in range(repeats):
        start = time.perf_counter()
        median = numpy.median(data, axis=0)
        mean = numpy.mean(data, axis=0)
        std = numpy.std(data, axis=0, ddof=1)
        deciles = numpy.percentile(data, numpy.arange(10, 100, 10), axis=0)
        seconds = time.perf_counter() - start
        best = seconds if best is None else min(best, seconds)
    print(json.dumps({
        "seconds": best,
        "median": median.tolist(),
        "mean": mean.tolist(),
        "std": std.tolist(),
        "decile_rows": len(deciles),
    }))


if __name__ == "__main__":
    main()
