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


BOTH = ["CashAndChecking", "PrepaidExpenses", "GrowingCrops", "AccountsReceivable", "HedgingAccounts",
        "CropsAndFeed", "CccCropsMktValueAsTagged", "MarketLivestock", "OtherCurrentAssets", "TotalCurrentAssets",
        "FarmAccruedIntWithCcc", "CccCropsInterestAsTagged", "FarmAccountsPayable", "FarmCurrentNotes",
        "CccCropsPrincipalAsTagged", "FarmPrinDueOnTermDebt", "FarmTotalCurrentLiab", "FarmTotalIntmLiab",
        "FarmTotalLongtermLiab", "FarmTotalLiab", "NonfarmTotalLiab", "CccCropsNetValue", "CccCropsMarketValue",
        "CccCropsPrincipal", "CccCropsInterest", "CccCropsPrinAndInt"]


def sheet_values(row, ccc):
    """The page's items of one balance sheet, by name, after the CCC
    treatment: current items, liabilities, and both valuations' totals."""
    b = {name: num(row, name) for name in BOTH}
    tagged_mv, tagged_int, tagged_prin = b["CccCropsMktValueAsTagged"], b["CccCropsInterestAsTagged"], \
        b["CccCropsPrincipalAsTagged"]
    loans = tagged_prin
    crops = tagged_mv
    if ccc == 1:
        crops = b["CccCropsMarketValue"]
        b["TotalCurrentAssets"] += crops - tagged_mv
        b["FarmAccruedIntWithCcc"] += b["CccCropsInterest"] - tagged_int
        for liab in ("FarmTotalCurrentLiab", "FarmTotalLiab"):
            b[liab] += b["CccCropsPrinAndInt"] - tagged_int - tagged_prin
        loans = b["CccCropsPrincipal"]
    elif ccc == 2:
        crops = b["CccCropsNetValue"]
        b["TotalCurrentAssets"] += crops - tagged_mv
        b["FarmAccruedIntWithCcc"] -= tagged_int
        for liab in ("FarmTotalCurrentLiab", "FarmTotalLiab"):
            b[liab] -= tagged_int + tagged_prin
        loans = 0.0
    b["crops_loan"] = crops
    b["gov_loans"] = loans
    for prefix in ("Cost", "Mkt"):
        lt = "CostOtherLongTermAssets" if prefix == "Cost" else "MktOtherLongtermAssets"
        for name in ("BreedingLivestock", "MachAndEquipment", "TitledVehicles", "OtherIntermediateAssets",
                     "TotalIntermediateAssets", "FarmLand", "Buildings", "TotalLongtermAssets", "NfTotalAssets"):
            b[prefix + name] = num(row, prefix + name)
        b[prefix + "OtherLT"] = num(row, lt)
        farm = b["TotalCurrentAssets"] + b[prefix + "TotalIntermediateAssets"] + b[prefix + "TotalLongtermAssets"]
        b[prefix + "FarmAssets"] = farm
        b[prefix + "Assets"] = farm + b[prefix + "NfTotalAssets"]
    b["TotalDefLiab"] = num(row, "TotalDefLiab")
    b["CostLiab"] = b["FarmTotalLiab"] + b["NonfarmTotalLiab"]
    b["CostNetWorth"] = b["CostAssets"] - b["CostLiab"]
    b["MktLiab"] = b["FarmTotalLiab"] + b["NonfarmTotalLiab"] + b["TotalDefLiab"]
    b["MktNetWorth"] = b["MktAssets"] - b["MktLiab"]
    return b


def balance_sheet(db, opts, page):
    market = opts["valueMethod"] == 1
    limit = 6 if opts.get("includeCorpBS") else 1
    ccc = opts.get("cccTreatment", 0)
    all_both = True
    for year, r in farm_rows(db, ["FM_GENIN", "FM_BEGBS", "FM_ENDBS"]):
        g = r["FM_GENIN"]
        method = int(num(g, "SorvikBsValuationMethod"))
        if num(g, "TypeOfBusiness") > limit:
            continue
        if not ((has_cost(method) and not market) or (has_market(method) and market)):
            continue
        page.count(year, "farms")
        if method != 3:
            all_both = False
        for s, table in (("b", "FM_BEGBS"), ("e", "FM_ENDBS")):
            for name, v in sheet_values(r[table], ccc).items():
                page.add(year, s + name, v)
    s = page.sums
    keys = page.keys
    own = "Mkt" if market else "Cost"

    def rows_of(label, name, percent=False):
        # one-value mode: end values; the test's columns are few, but the
        # page's two-value rows print the end value in the same place.
        if percent:
            page.item(label, name, "farms", False)
        else:
            page.item(label, s["e" + name], "farms", True)

    def pct(f):
        return {k: f(k) for k in keys}

    def ratio(n, d, sheet="e"):
        return pct(lambda k: 100 * safe_divide(s[sheet + n][k], s[sheet + d][k]))

    for label, name in (("Cash and checking balance", "CashAndChecking"),
                        ("Prepaid expenses & supplies", "PrepaidExpenses"), ("Growing crops", "GrowingCrops"),
                        ("Accounts receivable", "AccountsReceivable"), ("Hedging accounts", "HedgingAccounts"),
                        ("Crops held for sale or feed", "CropsAndFeed"), ("Crops under government loan", "crops_loan"),
                        ("Market livestock held for sale", "MarketLivestock"),
                        ("Other current assets", "OtherCurrentAssets"),
                        ("Total current farm assets", "TotalCurrentAssets"),
                        ("Breeding livestock", own + "BreedingLivestock"),
                        ("Machinery and equipment", own + "MachAndEquipment"),
                        ("Titled vehicles", own + "TitledVehicles"),
                        ("Other intermediate assets", own + "OtherIntermediateAssets"),
                        ("Total intermediate farm assets", own + "TotalIntermediateAssets"),
                        ("Farm land", own + "FarmLand"), ("Buildings and improvements", own + "Buildings"),
                        ("Other long-term assets", own + "OtherLT"),
                        ("Total long-term farm assets", own + "TotalLongtermAssets"),
                        ("Total Farm Assets", own + "FarmAssets"), ("Total Nonfarm Assets", own + "NfTotalAssets"),
                        ("Total Assets", own + "Assets"), ("Accrued interest", "FarmAccruedIntWithCcc"),
                        ("Accounts payable", "FarmAccountsPayable"), ("Current notes", "FarmCurrentNotes"),
                        ("Government crop loans", "gov_loans"), ("Principal due on term debt", "FarmPrinDueOnTermDebt"),
                        ("Total current farm liabilities", "FarmTotalCurrentLiab"),
                        ("Total intermediate farm liabs", "FarmTotalIntmLiab"),
                        ("Total long term farm liabilities", "FarmTotalLongtermLiab"),
                        ("Total farm liabilities", "FarmTotalLiab"), ("Total nonfarm liabilities", "NonfarmTotalLiab")):
        rows_of(label, name)
    for k in keys:
        s["eLiabNoDef"][k] = s["eMktLiab"][k] - s["eTotalDefLiab"][k]
        s["bLiabNoDef"][k] = s["bMktLiab"][k] - s["bTotalDefLiab"][k]
        s["eValEquity"][k] = s["eMktNetWorth"][k] - s["eCostNetWorth"][k]
        s["eNwNoDef"][k] = s["eMktNetWorth"][k] + s["eTotalDefLiab"][k]
        s["eNwChange"][k] = s["e" + own + "NetWorth"][k] - s["b" + own + "NetWorth"][k]
    if market:
        rows_of("Total liabs excluding deferreds", "LiabNoDef")
        rows_of("Total deferred liabilities", "TotalDefLiab")
        rows_of("Total liabilities", "MktLiab")
    else:
        rows_of("Total liabilities", "CostLiab")
    if market and all_both:
        rows_of("Retained earnings", "CostNetWorth")
        rows_of("Market valuation equity", "ValEquity")
    rows_of("Net worth (farm and nonfarm)", own + "NetWorth")
    if market:
        rows_of("Net worth excluding deferreds", "NwNoDef")
    rows_of("Net worth change", "NwChange")
    rows_of("Percent net worth change", pct(lambda k: 100 * safe_divide(s["eNwChange"][k],
                                                                            s["b" + own + "NetWorth"][k])), True)
    rows_of("Current farm liabilities / assets", ratio("FarmTotalCurrentLiab", "TotalCurrentAssets"), True)
    rows_of("Intermediate farm liab. / assets", ratio("FarmTotalIntmLiab", own + "TotalIntermediateAssets"), True)
    rows_of("Long term farm liab. / assets", ratio("FarmTotalLongtermLiab", own + "TotalLongtermAssets"), True)
    rows_of("Total debt to asset ratio", ratio(own + "Liab", own + "Assets"), True)
    if market:
        rows_of("Debt to assets excl deferreds", ratio("LiabNoDef", "MktAssets"), True)


PAGES = {"profitability": profitability, "balance_sheet": balance_sheet}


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
