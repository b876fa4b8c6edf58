#!/usr/bin/env python3
"""Crop enterprise page figures worked out straight from a ranking database,
apart from the program: for one crop (not organic), per report column, the
farm-years and rows counted, the average acres per farm-year and the
per-acre and per-unit figures the page prints, each a ratio of sums over the
crop rows.

Usage: crop_figures.py <ranking database> <crop code> <year>...
           the crop page: rows not combined with a cover crop, one column
           per year given and "all" over them;
       crop_figures.py <ranking database> <crop code> --cover
           the cover-crop page: columns "1" (the crop neither a cover crop
           nor grown after one), "2" (grown after a cover crop, of the combined
           groups), "3" (the groups' other crops) and "4" (the crop combined
           with its cover crop); production only in columns 1 and 2, the
           cost of production per unit of the operator's production.
Prints JSON: {"<column>": {"<figure>": value, ...}, ...}
"""
import json
import sqlite3
import sys
from collections import defaultdict

ROW_COLUMNS = ("c.HdbMainDataId, h.Year, c.NormalAcres, c.Yield, c.ShareOfProduction, c.GrossReturn, "
               "c.TotalDirectExpenses, c.TotalOverheadExpenses, c.NetReturn, c.TotalExpenses")
LISTED = "c.EnterpriseAnalysis = 1 AND c.DeleteEnterprise = 0"


def crop_rows(db, crop, years):
    marks = ",".join("?" * len(years))
    rows = db.execute(
        "SELECT " + ROW_COLUMNS + " FROM HdbMainData h JOIN CP_GENIN c ON c.HdbMainDataId = h.HdbMainDataId "
        "WHERE c.CropHistoricCode = ? AND c.IsOrganic = 0 AND " + LISTED + " "
        "AND c.CombinedWithCoverCrop = 0 AND h.Year IN (" + marks + ")", [crop] + years).fetchall()
    return [(column, row) for row in rows for column in (str(row[1]), "all")]


def cover_rows(db, crop):
    def select(where, args):
        return db.execute("SELECT " + ROW_COLUMNS + " FROM HdbMainData h JOIN CP_GENIN c "
                          "ON c.HdbMainDataId = h.HdbMainDataId WHERE " + where, args).fetchall()
    crop_listed = "c.CropHistoricCode = ? AND c.IsOrganic = 0 AND " + LISTED
    combined = ("SELECT m.CropHistoricCode, m.CombinedGroupGuid FROM CP_GENIN m WHERE m.CropHistoricCode = ? "
                "AND m.IsOrganic = 0 AND m.EnterpriseAnalysis = 1 AND m.DeleteEnterprise = 0 "
                "AND m.GrownAfterCoverCrop = 1 AND m.CombinedWithCoverCrop = 1 AND m.CombinedGroupGuid <> ''")
    columns = {
        "4": select(crop_listed + " AND c.GrownAfterCoverCrop = 1 AND c.CombinedWithCoverCrop = 1 "
                    "AND c.CombinedGroupGuid <> ''", [crop]),
        # One row for every combined row of the group it belongs to.
        "2": select("c.GrownAfterCoverCrop = 1 AND c.CombinedWithCoverCrop = 0 AND EXISTS (SELECT 1 FROM (" +
                    combined + ") g WHERE g.CropHistoricCode = c.CropHistoricCode "
                    "AND g.CombinedGroupGuid = c.CombinedGroupGuid)", [crop]),
        "3": select("EXISTS (SELECT 1 FROM (" + combined + ") g WHERE g.CropHistoricCode <> c.CropHistoricCode "
                    "AND g.CombinedGroupGuid = c.CombinedGroupGuid)", [crop]),
        "1": select(crop_listed + " AND c.CombinedWithCoverCrop = 0 AND c.CoverCrop IN (0, -1) "
                    "AND c.GrownAfterCoverCrop IN (0, -1)", [crop]),
    }
    return [(column, row) for column, rows in columns.items() for row in rows]


def figures(placed, cover):
    sums = defaultdict(lambda: defaultdict(float))
    farms = defaultdict(set)
    for column, (key, year, acres, yld, share, gross, direct, overhead, net, total) in placed:
        acres = acres or 0
        production = (yld or 0) * acres
        s = sums[column]
        farms[column].add(key)
        s["rows"] += 1
        s["acres"] += acres
        s["production"] += production
        s["operator"] += (share or 0) / 100 * production
        s["gross"] += (gross or 0) * acres
        s["direct"] += (direct or 0) * acres
        s["overhead"] += (overhead or 0) * acres
        s["net"] += (net or 0) * acres
        s["total"] += (total or 0) * acres

    def ratio(a, b):
        return a / b if b else 0.0

    out = {}
    for column, s in sums.items():
        printed_production = not cover or column in ("1", "2")
        costed_production = not cover or column != "3"
        out[column] = {
            "farms": len(farms[column]),
            "rows": s["rows"],
            "Acres": ratio(s["acres"], len(farms[column])),
            "Gross return per acre": ratio(s["gross"], s["acres"]),
            "Total direct expenses per acre": ratio(s["direct"], s["acres"]),
            "Total overhead expenses per acre": ratio(s["overhead"], s["acres"]),
            "Net return per acre": ratio(s["net"], s["acres"]),
            "Yield": ratio(s["production"], s["acres"]) if printed_production else 0.0,
            "CopTotal": ratio(s["total"], s["operator"]) if costed_production else 0.0,
        }
    return out


def main():
    db = sqlite3.connect(sys.argv[1])
    crop = int(sys.argv[2])
    if sys.argv[3:] == ["--cover"]:
        print(json.dumps(figures(cover_rows(db, crop), True)))
    else:
        print(json.dumps(figures(crop_rows(db, crop, [int(y) for y in sys.argv[3:]]), False)))


if __name__ == "__main__":
    main()
