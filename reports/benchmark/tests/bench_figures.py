#!/usr/bin/python3
"""Benchmark figures computed apart from the program, over the same ranking
database: for each measure the farm-years of one year (analysed, not
deleted) that have a row in every measure table, the measure's values by its
value kind, the group count, average and median, the ten deciles (decile 1
at the far end of the measure's order, the odd farms going to deciles
6, 5, 7, 4, 8, 3, 9, 2, 10 in that order), and where the highlighted
farm-year stands.

Input (JSON on stdin): {"db", "year", "highlight", "measures": [{"table",
"column", "type", "ascending"}]}.  Output (JSON): one object per measure."""
import json
import sqlite3
import statistics
import sys

REMAINDER_ORDER = [6, 5, 7, 4, 8, 3, 9, 2, 10]


def take(kind, value):
    if value is None:
        return None
    if kind == 0:
        return value
    if kind == 1:
        return value if value != 0 else None
    if kind == 100:
        return value * 100.0
    return None


def deciles(ordered):
    n = len(ordered)
    if n <= 9:
        return [], []
    counts = {d: n // 10 for d in range(1, 11)}
    for d in REMAINDER_ORDER[: n % 10]:
        counts[d] += 1
    groups, end = [], n
    for d in range(1, 11):
        groups.append(ordered[end - counts[d]:end])
        end -= counts[d]
    return groups, counts


def main():
    spec = json.load(sys.stdin)
    db = sqlite3.connect(spec["db"])
    tables = []
    for m in spec["measures"]:
        if m["table"].upper() not in [t.upper() for t in tables]:
            tables.append(m["table"])
    columns = ", ".join("%s.%s" % (m["table"], m["column"]) for m in spec["measures"])
    joins = " ".join("and %s.HdbMainDataId = h.HdbMainDataId" % t for t in tables)
    rows = db.execute(
        "select h.HdbMainDataId, %s from HdbMainData h, %s where h.Year = ? and h.DeleteData = 0 "
        "and h.AnalysisType = 0 %s" % (columns, ", ".join(tables), joins),
        (spec["year"],),
    ).fetchall()
    result = []
    for k, m in enumerate(spec["measures"]):
        values = []
        farm = None
        for row in rows:
            v = take(m["type"], row[k + 1])
            if v is None:
                continue
            values.append(v)
            if row[0].upper() == spec["highlight"].upper():
                farm = v
        ordered = sorted(values, reverse=not m["ascending"])
        groups, _ = deciles(ordered)
        out = {
            "count": len(values),
            "average": sum(values) / len(values) if values else 0.0,
            "median": statistics.median(values) if len(values) > 9 else 0.0,
            "total": sum(values),
            "deciles": [sum(g) / len(g) for g in groups],
            "decileMedians": [statistics.median(g) for g in groups],
            "farmValue": farm if farm is not None else 0.0,
            "farmDeciles": [],
        }
        if farm is not None and groups:
            for d, g in enumerate(groups, start=1):
                if any(abs(v - farm) < 1e-9 for v in g):
                    out["farmDeciles"].append(d)
        result.append(out)
    json.dump(result, sys.stdout)


main()
