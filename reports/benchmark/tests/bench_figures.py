#!/usr/bin/python3
"""Benchmark figures computed apart from the program, over the same ranking
database: for each measure the values of the group, the group count, average
and median, the ten deciles (decile 1 at the far end of the measure's order,
the odd farms going to deciles 6, 5, 7, 4, 8, 3, 9, 2, 10 in that order), and
where the highlighted farm-year stands.

Whole farm (the default kind): the farm-years of one year (analysed, not
deleted) that have a row in every measure table, each value taken by its
value kind.

Crop and livestock ("kind": "crop" / "livestock", "code"): the enterprises of
that code in the year (analysed, not deleted; crops not organic and not
combined with a cover crop; livestock of "contract", "divisor" 1 = per
weight, else per head).  With "sizeGroups" or "netGroups" only the farm-years
whose total size of the code (acres above 0, or head) lies in a size group
and whose overall net (return over direct expenses per acre or per head,
x 1000 as an integer) lies in a net group take part; net groups are
percentages of the farm-years ordered by that net.  With "netColumn": "cost"
the crop's cost of production per unit (of the enterprises with a yield)
ranks them instead, from the highest cost down, and a group holds the costs
below its lower and at or above its upper value.  A measure reads the
enterprise's "column" (phase "enterprise"), columns "codes" of the crop's
flat form of "table" (phase "expense", zeros left out), or livestock rows of
"table" (phase "feed" of "code", value or quantity by "type"; "expense" of
"codes", several codes summed per enterprise; "other" of "code").  The
highlighted farm-year's value is the sum of its values that are not 0 over
their weights: 1 each, livestock feed and expenses the head count (or
weight); its decile the one holding the plain average of its values.  A crop
enterprise measure may name its "weighting" (1 by the acres, 2 by the
yield, 0 none) and "divide" (the value per acre): the farm-year's value is
then its enterprises' weighted value, and its decile the one holding that.

Input (JSON on stdin): {"db", "year", "highlight", "measures": [{"table",
"column", "type", "ascending", ...}], ...}.  Output (JSON): one object per
measure."""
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


def whole_farm(db, request):
    """(key, highlight key, value) triples of every measure."""
    tables = []
    for m in request["measures"]:
        if m["table"].upper() not in [t.upper() for t in tables]:
            tables.append(m["table"])
    columns = ", ".join("%s.%s" % (m["table"], m["column"]) for m in request["measures"])
    joins = " ".join("and %s.HdbMainDataId = h.HdbMainDataId" % t for t in tables)
    rows = db.execute(
        "select h.HdbMainDataId, %s from HdbMainData h, %s where h.Year = ? and h.DeleteData = 0 "
        "and h.AnalysisType = 0 %s" % (columns, ", ".join(tables), joins),
        (request["year"],),
    ).fetchall()
    result = []
    for k, m in enumerate(request["measures"]):
        taken = [(row[0], take(m["type"], row[k + 1])) for row in rows]
        result.append([(key, v, 1.0) for key, v in taken if v is not None])
    return result


def in_range(value, group, reverse=False):
    use_left, left, use_right, right = group
    if reverse:
        return (not use_left or value < left) and (not use_right or value >= right)
    return (not use_left or value > left) and (not use_right or value <= right)


def percentile_bounds(nets, groups):
    """Net groups of percentages turned into nets of the ordered farm-years:
    a bound of p% is the net of the last farm-year whose position (rounded
    percentage of the count, plus a half) is still within p."""
    n = len(nets)
    start = 0
    out = []
    for use_left, left, use_right, right in groups:
        values = []
        for pct in (left, right):
            if pct == 0:
                values.append(pct)
                continue
            i = start
            while i < n - 1 and round((i + 1) / n * 100 + 0.5) <= pct:
                i += 1
            taken = i - 1 if i > 0 else 0
            values.append(nets[taken])
            start = taken
        out.append((use_left, values[0], use_right, values[1]))
    return out


def enterprises(db, request):
    """The enterprises of the code: (farm-year, enterprise key, row) with
    the row as a dict of the enterprise table's columns."""
    crop = request["kind"] == "crop"
    if crop:
        sql = ("select h.HdbMainDataId, e.CP_GENIN_Guid, e.* from HdbMainData h join CP_GENIN e "
               "on e.HdbMainDataId = h.HdbMainDataId where h.Year = ? and h.DeleteData = 0 "
               "and e.EnterpriseAnalysis = 1 and e.DeleteEnterprise = 0 and e.CropHistoricCode = ? "
               "and e.IsOrganic = 0 and e.CombinedWithCoverCrop = 0")
        args = (request["year"], request["code"])
    else:
        sql = ("select h.HdbMainDataId, e.LV_GENIN_Guid, e.* from HdbMainData h join LV_GENIN e "
               "on e.HdbMainDataId = h.HdbMainDataId where h.Year = ? and h.DeleteData = 0 "
               "and e.EnterpriseAnalysis = 1 and e.DeleteEnterprise = 0 and e.LivestockHistoricCode = ? "
               "and e.ContractCode = ?")
        args = (request["year"], request["code"], request["contract"])
    cursor = db.execute(sql, args)
    names = [d[0] for d in cursor.description]
    return [(r[0], r[1], dict(zip(names[2:], r[2:]))) for r in cursor.fetchall()]


def farm_years_in_groups(request, rows):
    """The farm-years that pass the size and net groups (None: no filter)."""
    size_groups = request.get("sizeGroups")
    net_groups = request.get("netGroups")
    if not size_groups and not net_groups:
        return None
    crop = request["kind"] == "crop"
    cost = request.get("netColumn") == "cost"
    sums = {}
    for farm, _, e in rows:
        size = e["NormalAcres"] if crop else e["PerHeadOrUnitDivisor"]
        if crop and not (size or 0) > 0:
            continue
        if cost and not (e["Yield"] or 0) > 0:
            continue
        total, net, weight = sums.get(farm, (0.0, 0.0, 0.0))
        if cost:
            value, units = (e["TotalExpensePerUnit"] or 0) * e["Yield"] * size, e["Yield"] * size
        elif crop:
            value, units = (e["ReturnOverDirectExp"] or 0) * size, size
        else:
            value, units = e["ReturnOverDirectExpenses"] or 0, size or 0
        sums[farm] = (total + (size or 0), net + value, weight + units)
    farms = {}
    for farm, (total, net, weight) in sums.items():
        if size_groups and not any(in_range(total, g) for g in size_groups):
            continue
        farms[farm] = int(net / weight * 1000) if weight else 0
    if net_groups:
        # A cost ranks from the highest down.
        bounds = percentile_bounds(sorted(farms.values(), reverse=cost), net_groups)
        farms = {f: v for f, v in farms.items() if any(in_range(v, g, cost) for g in bounds)}
    return set(farms)


def enterprise_values(db, request):
    rows = enterprises(db, request)
    passing = farm_years_in_groups(request, rows)
    if passing is not None:
        rows = [r for r in rows if r[0] in passing]
    crop = request["kind"] == "crop"
    detail = {}

    def detail_rows(table):
        if table not in detail:
            link = "CP_GENIN_Guid" if crop else "LV_GENIN_Guid"
            cursor = db.execute("select * from %s" % table)
            names = [d[0] for d in cursor.description]
            by_enterprise = {}
            for r in cursor.fetchall():
                row = dict(zip(names, r))
                by_enterprise.setdefault(row[link].upper(), []).append(row)
            detail[table] = by_enterprise
        return detail[table]

    result = []
    for m in request["measures"]:
        values = []
        for farm, key, e in rows:
            phase = m["phase"]
            head = None if crop else e["PerWeightDivisor" if request.get("divisor") == 1 else "PerHeadOrUnitDivisor"]
            if phase == "enterprise":
                v = e[m["column"]] or 0.0
                if m.get("nonZero") and v == 0:
                    continue
                if crop and "weighting" in m:
                    acres = e["NormalAcres"] or 0.0
                    if m.get("divide") and acres:
                        v /= acres
                    divisor = {1: acres, 2: e["Yield"] or 0.0}.get(m["weighting"], 0.0)
                    # A weight of 0 counts the value once.
                    values.append((farm, v, divisor or 1.0, v * (divisor or 1.0)))
                else:
                    values.append((farm, v, 1.0))
            elif crop:
                for flat in detail_rows(m["table"] + "_FLAT").get(key.upper(), []):
                    v = sum(flat[str(c)] or 0.0 for c in m["codes"])
                    if v != 0:
                        values.append((farm, v, 1.0))
            else:
                items = detail_rows(m["table"]).get(key.upper(), [])
                if phase == "feed":
                    column = "FeedValue" if m["type"] == 1 else "FeedQuantity"
                    values += [(farm, i[column], head) for i in items if i["FeedCode"] == m["code"]]
                elif phase == "other":
                    values += [(farm, i["ItemValue"], 1.0) for i in items if i["ItemHistoricCode"] == m["code"]]
                else:
                    spent = [i["ExpenseValue"] for i in items if i["ExpenseHistoricCode"] in m["codes"]]
                    # One code: a value per row; several (repairs): their sum.
                    if len(m["codes"]) == 1:
                        values += [(farm, v, head) for v in spent]
                    elif spent:
                        values.append((farm, sum(spent), head))
        result.append(values)
    return result


def main():
    request = json.load(sys.stdin)
    db = sqlite3.connect(request["db"])
    kind = request.get("kind", "wholefarm")
    per_measure = whole_farm(db, request) if kind == "wholefarm" else enterprise_values(db, request)
    result = []
    for k, m in enumerate(request["measures"]):
        values = [t[1] for t in per_measure[k]]
        ours = [t for t in per_measure[k] if t[0].upper() == request["highlight"].upper()]
        mine = [t[1] for t in ours]
        farm = None
        if ours:
            # A farm-year's enterprises: the values that are not 0 over their
            # weights (1, or the head count of livestock feed and expenses).
            weight = sum(t[2] for t in ours if t[1] != 0)
            total = sum(t[3] if len(t) > 3 else t[1] for t in ours if t[1] != 0)
            farm = total / weight if weight else 0.0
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
            "farmYears": sorted({t[0].upper() for t in per_measure[k]}),
        }
        if mine and groups:
            # Its decile: the one whose range (or the gap next to it) holds
            # the plain average of its values; ties allow each neighbour.
            average = farm if "weighting" in m else sum(mine) / len(mine)
            spans = [(min(g), max(g)) for g in groups]
            for d, (low, high) in enumerate(spans, start=1):
                inside = low - 1e-9 <= average <= high + 1e-9
                for other in (d - 1, d + 1):
                    if 1 <= other <= 10:
                        o_low, o_high = spans[other - 1]
                        inside = inside or min(high, o_high) - 1e-9 <= average <= max(low, o_low) + 1e-9
                if inside:
                    out["farmDeciles"].append(d)
        result.append(out)
    json.dump(result, sys.stdout)


main()
