#!/usr/bin/python3
"""Whole-farm grid figures computed straight from a ranking database, for the
grid tests to compare the program's matrix with.

usage: grid_expected.py <database> <request as JSON>

The request names the year, the columns ({"kind": "field", "table", "column"},
{"kind": "income", "code"}, {"kind": "expense", "code"}, {"kind": "repairs"},
each with "asc") and the split percentage.  The answer holds, per column,
the farm ids and values from top to bottom (each column ranked on its own by
the matrix's exchange sort from the farms' key order; a farm without a row
for the column ranks as 0 and has no value), the median and the average of
the values, and the number of rows at each end of a split."""
import json
import sqlite3
import statistics
import sys

REPAIRS = {5780, 5790, 5800, 5820, 5830}


def main():
    db = sqlite3.connect(sys.argv[1])
    request = json.loads(sys.argv[2])
    year = request["year"]
    farms = db.execute(
        "select HdbMainDataId, FbmFarmId from HdbMainData where Year = ? and DeleteData = 0 and AnalysisType = 0",
        (year,)).fetchall()
    ids = {key: str(int(farm_id)) for key, farm_id in farms}
    columns = []
    for spec in request["columns"]:
        values = {}
        if spec["kind"] == "field":
            sql = "select t.HdbMainDataId, t.%s from %s t" % (spec["column"], spec["table"])
            for key, value in db.execute(sql):
                if key in ids:
                    values[key] = value or 0.0
        elif spec["kind"] == "income":
            for key, code, value in db.execute(
                    "select HdbMainDataId, HistoricCode, Value from FM_FMINC where TypeOfSale = 6"):
                code = 4910 if code > 4900 else code
                if key in ids and code == spec["code"]:
                    values[key] = values.get(key, 0.0) + (value or 0.0)
        else:
            for key, code, kind, value in db.execute(
                    "select HdbMainDataId, HistoricCode, TypeOfExpense, Value from FM_FMEXP"):
                code = 6510 if code > 6500 else code
                if key not in ids:
                    continue
                hit = (code in REPAIRS) if spec["kind"] == "repairs" else (code + kind == spec["code"])
                if hit:
                    values[key] = values.get(key, 0.0) + (value or 0.0)
        cells = [(k, values.get(k)) for k in sorted(ids)]
        ranked = [0.0 if v is None else v for _, v in cells]
        for i in range(len(cells) - 1):
            for j in range(i + 1, len(cells)):
                if (ranked[i] > ranked[j]) if spec["asc"] else (ranked[i] < ranked[j]):
                    cells[i], cells[j] = cells[j], cells[i]
                    ranked[i], ranked[j] = ranked[j], ranked[i]
        rows = [[ids[k], None if v is None else round(v, 2)] for k, v in cells]
        numbers = [v for v in values.values()]
        columns.append({
            "rows": rows,
            "median": statistics.median(numbers) if numbers else 0.0,
            "average": statistics.fmean(numbers) if numbers else 0.0,
        })
    split = round(len(ids) * request.get("split", 0) / 100)
    print(json.dumps({"columns": columns, "rowCount": len(ids), "splitCount": split}))


main()
