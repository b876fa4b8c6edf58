#!/usr/bin/env python3
"""Figures of the Marbel whole-farm pages worked out straight from a ranking
database, apart from the program: the farm-years of analyses (analysis type
0, not deleted) in one report column per year and the all-farms column, each
page's sums by its own rules, and the numbers each printed row shows.

Usage: wholefarm_figures.py <ranking database> <page> '<options JSON>'
Options: minimumFarms, profitValMethod, solvencyValMethod, ...
Prints JSON: {"farms": {"<year>" or "all": n}, "rows": [{"label": text,
"cells": {"<year>" or "all": printed value}}, ...]} with the rows in print
order (value rows only).
"""
import json
import sqlite3
import sys
from collections import defaultdict

SELECTED = "h.AnalysisType = 0 AND h.DeleteData = 0"


def safe_divide(n, d):
    return 0.0 if d == 0 else n / d


def has_cost(method):
    return method in (2, 3)


def has_market(method):
    return method in (1, 3)


class Page:
    """Sums per column key (year text and "all"), counts per named group,
    and the printed rows."""

    def __init__(self, opts, keys):
        self.opts = opts
        self.keys = keys
        self.minimum = opts.get("minimumFarms", 1)
        self.sums = defaultdict(lambda: defaultdict(float))
        self.counts = defaultdict(lambda: defaultdict(int))
        self.rows = []

    def add(self, year, name, value):
        for key in (str(year), "all"):
            self.sums[name][key] += value or 0.0

    def count(self, year, name):
        for key in (str(year), "all"):
            self.counts[name][key] += 1

    def visible(self):
        return [k for k in self.keys if self.counts["farms"][k] >= self.minimum]

    def item(self, label, values, divisor, divide):
        """values: {key: number}; divisor: count name."""
        cells = {}
        for key in self.visible():
            v = values.get(key, 0.0)
            d = self.counts[divisor][key]
            if divide:
                v = safe_divide(v, d)
            if d < self.minimum:
                v = 0.0
            cells[key] = v
        self.rows.append({"label": label.strip(), "cells": cells})

    def any_reaches(self, name):
        return any(self.counts[name][k] >= self.minimum for k in self.keys)


def farm_rows(db, tables):
    """The selected farm-years with their rows of the given tables (one
    each), keyed by table name, in HdbMainDataId order."""
    db.row_factory = sqlite3.Row
    farms = []
    for h in db.execute("SELECT h.HdbMainDataId, h.Year FROM HdbMainData h WHERE " + SELECTED +
                        " ORDER BY h.HdbMainDataId"):
        rows = {}
        for t in tables:
            r = db.execute("SELECT * FROM " + t + " WHERE HdbMainDataId = ?", (h["HdbMainDataId"],)).fetchall()
            if len(r) != 1:
                break
            rows[t] = {k.lower(): r[0][k] for k in r[0].keys()}
        else:
            farms.append((h["Year"], rows))
    return farms


def num(row, name):
    v = row.get(name.lower())
    return float(v) if v is not None else 0.0


def profitability(db, opts, page):
    method = opts["profitValMethod"]
    for year, r in farm_rows(db, ["FM_GENIN", "FM_PRFLQ"]):
        g, p = r["FM_GENIN"], r["FM_PRFLQ"]
        page.count(year, "farms")
        bs = int(num(g, "SorvikBsValuationMethod"))
        for sec, wanted, prefix in (("c", has_cost, "Cost"), ("m", has_market, "Mkt")):
            if not (wanted(bs) and wanted(method)):
                continue
            page.count(year, sec)
            wages = num(p, "OwnersWages")
            page.add(year, sec + "nfi", num(p, prefix + "NetFarmIncome") + wages)
            page.add(year, sec + "int", num(p, "FarmInterest"))
            page.add(year, sec + "lbr", num(p, "ValueOfOperatorsLaborAndMgmt") + wages)
            page.add(year, sec + "rfa", num(p, prefix + "ReturnOnFarmAssets"))
            page.add(year, sec + "afa", num(p, prefix + "AverageFarmAssets"))
            page.add(year, sec + "rfe", num(p, prefix + "ReturnOnFarmEquity"))
            page.add(year, sec + "afe", num(p, prefix + "AverageFarmNetWorth"))
            page.add(year, sec + "vfp", num(p, "ValueOfFarmProduction"))
    for sec, wanted in (("c", has_cost), ("m", has_market)):
        if not wanted(method) or not page.any_reaches(sec):
            continue
        s = page.sums
        keys = page.keys

        def ratio(a, b):
            return {k: safe_divide(s[sec + a][k], s[sec + b][k]) * 100 for k in keys}
        page.item("Net farm income from operations", s[sec + "nfi"], sec, True)
        page.item("Rate of return on assets", ratio("rfa", "afa"), sec, False)
        page.item("Rate of return on equity", ratio("rfe", "afe"), sec, False)
        page.item("Operating profit margin", ratio("rfa", "vfp"), sec, False)
        page.item("Asset turnover rate", ratio("vfp", "afa"), sec, False)
        for label, name in (("Farm interest expense", "int"), ("Value of operator lbr and mgmt.", "lbr"),
                            ("Return on farm assets", "rfa"), ("Average farm assets", "afa"),
                            ("Return on farm equity", "rfe"), ("Average farm equity", "afe"),
                            ("Value of farm production", "vfp")):
            page.item(label, s[sec + name], sec, True)


PAGES = {"profitability": profitability}


def main():
    db = sqlite3.connect(sys.argv[1])
    opts = json.loads(sys.argv[3]) if len(sys.argv) > 3 else {}
    years = [str(y) for (y,) in db.execute(
        "SELECT DISTINCT h.Year FROM HdbMainData h WHERE " + SELECTED + " ORDER BY h.Year")]
    page = Page(opts, years + ["all"])
    PAGES[sys.argv[2]](db, opts, page)
    print(json.dumps({"farms": dict(page.counts["farms"]), "rows": page.rows}))


if __name__ == "__main__":
    main()
