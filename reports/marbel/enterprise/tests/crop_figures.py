#!/usr/bin/env python3
"""Crop enterprise page figures worked out straight from a ranking database,
apart from the program: for one crop (not organic, not combined with a cover
crop), per year and over all the years given, the farm-years and rows
counted, the average acres per farm-year and the per-acre and per-unit
figures the page prints, each a ratio of sums over the crop rows.

Usage: crop_figures.py <ranking database> <crop code> <year>...
Prints JSON: {"<year>" or "all": {"<figure>": value, ...}, ...}
"""
import json
import sqlite3
import sys
from collections import defaultdict


def main():
    db = sqlite3.connect(sys.argv[1])
    crop = int(sys.argv[2])
    years = [int(y) for y in sys.argv[3:]]
    marks = ",".join("?" * len(years))
    rows = db.execute(
        "SELECT h.HdbMainDataId, h.Year, c.NormalAcres, c.Yield, c.ShareOfProduction, c.GrossReturn, "
        "c.TotalDirectExpenses, c.TotalOverheadExpenses, c.NetReturn, c.TotalExpenses, c.CP_GENIN_Guid "
        "FROM HdbMainData h JOIN CP_GENIN c ON c.HdbMainDataId = h.HdbMainDataId "
        "WHERE c.CropHistoricCode = ? AND c.IsOrganic = 0 AND c.EnterpriseAnalysis = 1 AND c.DeleteEnterprise = 0 "
        "AND c.CombinedWithCoverCrop = 0 AND h.Year IN (" + marks + ")", [crop] + years).fetchall()
    sums = defaultdict(lambda: defaultdict(float))
    farms = defaultdict(set)
    for key, year, acres, yld, share, gross, direct, overhead, net, total, guid in rows:
        acres = acres or 0
        production = (yld or 0) * acres
        operator = (share or 0) / 100 * production
        for column in (str(year), "all"):
            s = sums[column]
            farms[column].add(key)
            s["rows"] += 1
            s["acres"] += acres
            s["production"] += production
            s["operator"] += operator
            s["gross"] += (gross or 0) * acres
            s["direct"] += (direct or 0) * acres
            s["overhead"] += (overhead or 0) * acres
            s["net"] += (net or 0) * acres
            s["total"] += (total or 0) * acres

    def ratio(a, b):
        return a / b if b else 0.0

    out = {}
    for column, s in sums.items():
        out[column] = {
            "farms": len(farms[column]),
            "rows": s["rows"],
            "Acres": ratio(s["acres"], len(farms[column])),
            "Gross return per acre": ratio(s["gross"], s["acres"]),
            "Total direct expenses per acre": ratio(s["direct"], s["acres"]),
            "Total overhead expenses per acre": ratio(s["overhead"], s["acres"]),
            "Net return per acre": ratio(s["net"], s["acres"]),
            "Yield": ratio(s["production"], s["acres"]),
            "CopTotal": ratio(s["total"], s["operator"]),
        }
    print(json.dumps(out))


if __name__ == "__main__":
    main()
