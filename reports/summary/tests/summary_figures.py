#!/usr/bin/env python3
"""Figures of the "Summary Fixture" report worked out straight from a ranking
database, apart from the program: per year and over all farm-years of
analyses (kinds 0 and 1, not deleted), the average per farm of the summed
rows, the formula rows by their own rules, and the farm income and expense
items by the fields the report gives them.

Usage: summary_figures.py <ranking database>
Prints JSON: {"<year>" or "all": {"<field>": value, ...}, ...}
"""
import json
import sqlite3
import sys
from collections import defaultdict

SELECTED = "h.AnalysisType IN (0, 1) AND h.DeleteData = 0"


def income_limit(sale_type):
    return {1: 800, 2: 800, 3: 800, 4: 3500, 5: 3500, 6: 4900}.get(sale_type)


def main():
    db = sqlite3.connect(sys.argv[1])
    farms = db.execute(
        "SELECT h.HdbMainDataId, h.Year, g.TotalCropAcres, g.PercentCropAcresOwned, p.GrossFarmIncomeAccr, "
        "p.NetFmIncBeforeExtraordinaryItems, p.OperatingExpenseAccr, p.Depreciation "
        "FROM HdbMainData h JOIN FM_GENIN g ON g.HdbMainDataId = h.HdbMainDataId "
        "JOIN FM_PRFLQ p ON p.HdbMainDataId = h.HdbMainDataId WHERE " + SELECTED).fetchall()
    year_of = {}
    sums = defaultdict(lambda: defaultdict(float))
    for key, year, acres, pct, gross, net, opex, depreciation in farms:
        year_of[key] = year
        for column in (str(year), "all"):
            s = sums[column]
            s["FarmCount"] += 1
            s["acres"] += acres or 0
            s["pct"] += pct or 0
            s["gross"] += gross or 0
            s["net"] += net or 0
            s["opex"] += opex or 0
            s["depreciation"] += depreciation or 0

    # The first user-added code of each list names the field of them all.
    def first_user_code(table, type_column, item_type, limit):
        codes = [c for (c,) in db.execute(
            "SELECT DISTINCT x.HistoricCode FROM HdbMainData h, " + table + " x WHERE x." + type_column + " = ? AND "
            "h.HdbMainDataId = x.HdbMainDataId AND " + SELECTED + " ORDER BY x.HistoricCode", (item_type,))]
        above = [c for c in codes if c > limit]
        return above[0] if above else None

    items = defaultdict(lambda: defaultdict(float))
    for key, code, sale_type, value in db.execute(
            "SELECT x.HdbMainDataId, x.HistoricCode, x.TypeOfSale, x.Value FROM FM_FMINC x"):
        if key not in year_of:
            continue
        limit = income_limit(sale_type)
        if limit is not None and code > limit:
            code = first_user_code("FM_FMINC", "TypeOfSale", sale_type, limit)
        field = str(code) + ("_" + str(sale_type) if sale_type in (2, 3) else "")
        for column in (str(year_of[key]), "all"):
            items[column][field] += value or 0
    for key, code, expense_type, value in db.execute(
            "SELECT x.HdbMainDataId, x.HistoricCode, x.TypeOfExpense, x.Value FROM FM_FMEXP x"):
        if key not in year_of:
            continue
        if code > 6500:
            code = first_user_code("FM_FMEXP", "TypeOfExpense", expense_type, 6500)
        field = str(code) + ("_" + str(expense_type) if expense_type > 0 else "")
        for column in (str(year_of[key]), "all"):
            items[column][field] += value or 0

    figures = {}
    for column, s in sums.items():
        n = s["FarmCount"]
        per_acre = s["gross"] / s["acres"] if s["acres"] else 0.0
        f = {
            "FarmCount": n,
            "GrossFarmIncomeAccr": s["gross"] / n,
            "NetFmIncBeforeExtraordinaryItems": s["net"] / n,
            "PercentCropAcresOwned": s["pct"] / n,
            "GrossPerAcre": per_acre,
            "GrossLessOpex": (s["gross"] - s["opex"]) / n,
            "GrossPerAcreTwice": per_acre * 2,
            "BrokenFormula": s["gross"] / n,
            "NetIncomeSum": s["net"],
            "Depreciation": s["depreciation"] / n,
        }
        for field, total in items[column].items():
            f[field] = total / n
        figures[column] = f
    json.dump(figures, sys.stdout)


if __name__ == "__main__":
    main()
