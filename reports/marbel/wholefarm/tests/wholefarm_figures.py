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


HOUSEHOLD_CATEGORIES = ["FoodAndMealsExpense", "Medical", "HealthInsurance", "CashDonations", "HouseholdSupplies",
                        "Clothing", "PersonalCare", "ChildAndDependentCare", "AlimonyAndChildSupport", "Gifts",
                        "Education", "Recreation", "UtilitiesHouseholdShare", "NonfarmVehiclOperatingExpense",
                        "HouseholdRealEstateTax", "DwellingRent", "HouseholdRepairs", "NonfarmInterest",
                        "DisbilityLongtermHealthCareIns", "LifeInsurancePayments", "NonfarmPropertyInsurance",
                        "Miscellaneous"]


def household_ok(h):
    cash = num(h, "TotalCashFamilyExpense")
    if num(h, "ExpenseDetailExists") != 1 or num(h, "NumberOfFamilyMembers") <= 0 or \
            num(h, "FoodAndMealsExpense") <= 0 or cash <= 0:
        return False
    if num(h, "Discrepancy") / cash >= 0.2:
        return False
    return all(num(h, c) < cash / 2 for c in HOUSEHOLD_CATEGORIES)


def ccc_adjustment(sheet, treatment):
    tagged_mv, tagged_pi = num(sheet, "CccCropsMktValueAsTagged"), num(sheet, "CccCropsPrinAndIntAsTagged")
    if treatment == 1:
        return num(sheet, "CccCropsMarketValue") - tagged_mv, num(sheet, "CccCropsPrinAndInt") - tagged_pi
    if treatment == 2:
        return num(sheet, "CccCropsNetValue") - tagged_mv, -tagged_pi
    return 0.0, 0.0


def median(values):
    values = sorted(values)
    n = len(values)
    if n == 0:
        return 0.0
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def financial_summary(db, opts, page):
    deferred = opts["code"] == 14
    profit, solvency = opts["profitValMethod"], opts["solvencyValMethod"]
    corp = opts.get("includeCorpBS", False)
    nfi = defaultdict(list)
    for year, r in farm_rows(db, ["FM_GENIN", "FM_PRFLQ", "FM_BEGBS", "FM_ENDBS", "FM_HHOLD", "FM_GUIDE"]):
        g, p, b, e, h, gd = (r[t] for t in ("FM_GENIN", "FM_PRFLQ", "FM_BEGBS", "FM_ENDBS", "FM_HHOLD", "FM_GUIDE"))
        method = int(num(g, "SorvikBsValuationMethod"))
        sole = int(num(g, "TypeOfBusiness")) == 1
        bs = corp or sole
        ow = num(p, "OwnersWages")
        add = lambda name, v: page.add(year, name, v)  # noqa: E731
        page.count(year, "farms")
        if bs:
            page.count(year, "bs")
        prof_c = has_cost(method) and has_cost(profit)
        prof_m = has_market(method) and has_market(profit)
        if prof_c:
            page.count(year, "profc")
        if prof_m:
            page.count(year, "profm")
        if has_cost(method):
            page.count(year, "c")
        if has_market(method):
            page.count(year, "m")
        a, li = ccc_adjustment(e, opts.get("cccTreatment", 0))
        add("gross", num(p, "GrossFarmIncomeCash"))
        add("cashexp", num(p, "OperatingExpenseCash") - ow)
        add("netcash", num(p, "NetCashFarmIncome") + ow)
        add("inv", num(p, "TotalInventoryChange"))
        add("depr", num(p, "Depreciation"))
        add("nfo", num(p, "NetFmIncFromOperations") + ow)
        add("gain", num(p, "GainOrLossOnCapitalSales"))
        net = num(p, "NetFmIncBeforeExtraordinaryItems") + ow
        add("nfi", net)
        nfi[str(year)].append(net)
        nfi["all"].append(net)
        if bs and has_cost(method) and has_cost(solvency):
            page.count(year, "solvc")
            add("c_assets", num(e, "CostTotalAssets") + a)
            add("c_farmassets", num(e, "CostTotalFarmAssets") + a)
            add("c_farmliab", num(e, "FarmTotalLiab") + li)
            add("c_liab", num(e, "TotalLiabNoDef") + li)
            add("c_nw", num(e, "CostTotalAssets") - num(e, "TotalLiabNoDef"))
            add("c_begnw", num(b, "CostTotalAssets") - num(b, "TotalLiabNoDef"))
        if bs and has_market(method) and has_market(solvency):
            page.count(year, "solvm")
            add("m_assets", num(e, "MktTotalAssets") + a)
            add("m_farmassets", num(e, "MktTotalFarmAssets") + a)
            add("m_farmliab", num(e, "FarmTotalLiab") + li + (num(e, "FarmShareOfDefLiab") if deferred else 0))
            add("m_liab", num(e, "TotalLiabNoDef") + li + (num(e, "TotalDefLiab") if deferred else 0))
            add("m_nw", num(e, "NetWorthWithDef" if deferred else "NetWorthNoDef"))
            add("m_begnw", num(b, "NetWorthWithDef" if deferred else "NetWorthNoDef"))
        if sole and household_ok(h):
            page.count(year, "living")
            withdrawn = num(h, "PartneshipWithdrawals") + num(h, "CorporateDividends")
            add("famliving", num(h, "TotalFamilyLiving") - withdrawn)
            add("nonfexp", num(h, "TotalNonfarmExpenditures") - withdrawn)
        nonfarm = num(p, "NetNonfarmIncome")
        add("nonfarm", nonfarm - ow if ow <= nonfarm else nonfarm)
        for name in ("TotalCropAcres", "TotalOwnedAcres", "TotalCashRentedAcres", "TotalShareRentedAcres"):
            add(name, num(g, name))
        if prof_c:
            for name in ("CostReturnOnFarmAssets", "CostAverageFarmAssets", "CostReturnOnFarmEquity",
                         "CostAverageFarmNetWorth"):
                add(name, num(p, name))
            add("vfp_c", num(p, "ValueOfFarmProduction"))
        if prof_m:
            for name in ("MktReturnOnFarmAssets", "MktAverageFarmAssets", "MktReturnOnFarmEquity"):
                add(name, num(p, name))
            add("m_avenw", num(p, "MktAverageFarmNetWorth") if deferred else
                ((num(b, "MktTotalFarmAssets") - num(b, "TotalLiabNoDef")) +
                 (num(e, "MktTotalFarmAssets") - num(e, "TotalLiabNoDef"))) / 2)
            add("vfp_m", num(p, "ValueOfFarmProduction"))
        add("repay", num(p, "AccrCapRepayCapacityFmPers"))
        add("sched", num(p, "ScheduledTermPymtsFmPers"))
        if bs:
            add("ca", num(e, "TotalCurrentAssets") + a)
            add("cl", num(e, "FarmTotalCurrentLiab") + li)
            add("grossaccr", num(p, "GrossFarmIncomeAccr"))
            add("chgwc", num(p, "ChangeInWorkingCapital"))
            add("opex_bs", num(p, "OperatingExpenseAccr") - ow + num(p, "Depreciation"))
        add("capreplace", num(p, "CashCapitalReplacement"))
        if prof_c or prof_m:
            add("ebitda", num(gd, "EBITDACost" if prof_c else "EBITDAMkt") + ow)
            add("termdebt", num(b, "FarmTotalIntmLiab") + num(b, "FarmTotalLongtermLiab"))
        add("machvalue", num(g, "TotalCropAcres") *
            num(g, "MachInvestPerAcreMkt" if prof_m else "MachInvestPerAcreCost"))
        add("dcrcap", num(p, "DCRRepaymentCapacity"))
        add("dcrpay", num(p, "DCRDebtPayments"))
    s = page.sums
    keys = page.keys

    def of(f):
        return {k: f(k) for k in keys}

    def pct(n, d):
        return of(lambda k: 100 * safe_divide(s[n][k], s[d][k]))

    def div(n, d):
        return of(lambda k: safe_divide(s[n][k], s[d][k]))

    wc = of(lambda k: s["ca"][k] - s["cl"][k])
    s["wc"] = wc
    page.item("Gross cash farm income", s["gross"], "farms", True)
    page.item("Total cash farm expense", s["cashexp"], "farms", True)
    page.item("Net cash farm income", s["netcash"], "farms", True)
    page.item("Inventory change", s["inv"], "farms", True)
    page.item("Depreciation", s["depr"], "farms", True)
    page.item("Net farm income from operations", s["nfo"], "farms", True)
    page.item("Gain or loss on capital sales", s["gain"], "farms", True)
    page.item("Average net farm income", s["nfi"], "farms", True)
    page.item("Median net farm income", of(lambda k: median(nfi[k])), "farms", False)
    for cost in (True, False):
        if not (has_cost(profit) if cost else has_market(profit)):
            continue
        pre = "Cost" if cost else "Mkt"
        vfp = "vfp_c" if cost else "vfp_m"
        eq = "CostAverageFarmNetWorth" if cost else "m_avenw"
        cnt = "c" if cost else "m"
        page.item("Rate of return on assets", pct(pre + "ReturnOnFarmAssets", pre + "AverageFarmAssets"), cnt, False)
        page.item("Rate of return on equity", pct(pre + "ReturnOnFarmEquity", eq), cnt, False)
        page.item("Operating profit margin", pct(pre + "ReturnOnFarmAssets", vfp), cnt, False)
        page.item("Asset turnover rate", pct(vfp, pre + "AverageFarmAssets"), cnt, False)
    page.item("Current assets", s["ca"], "bs", True)
    page.item("Current liabilities", s["cl"], "bs", True)
    page.item("Current ratio", div("ca", "cl"), "farms", False)
    page.item("Working capital", wc, "bs", True)
    page.item("Change in working capital", s["chgwc"], "bs", True)
    page.item("Working capital to gross revenue", pct("wc", "grossaccr"), "farms", False)
    page.item("Working capital to oper expense", pct("wc", "opex_bs"), "farms", False)
    page.item("Debt coverage ratio", div("dcrcap", "dcrpay"), "farms", False)
    page.item("Term debt coverage ratio", div("repay", "sched"), "farms", False)
    page.item("Replacement coverage ratio",
              of(lambda k: safe_divide(s["dcrcap"][k], s["dcrpay"][k] + s["capreplace"][k])), "farms", False)
    page.item("Term debt to EBITDA", div("termdebt", "ebitda"), "farms", False)
    farms_label = "Number of farms" if corp else "Number of sole proprietors"
    for cost in (True, False):
        if not (has_cost(solvency) if cost else has_market(solvency)):
            continue
        x = "c_" if cost else "m_"
        cnt = "solvc" if cost else "solvm"
        s[x + "nwchg"] = of(lambda k: s[x + "nw"][k] - s[x + "begnw"][k])
        page.item(farms_label, {k: float(page.counts[cnt][k]) for k in keys}, "farms", False)
        page.item("Total assets", s[x + "assets"], cnt, True)
        page.item("Total liabilities", s[x + "liab"], cnt, True)
        page.item("Net worth", s[x + "nw"], cnt, True)
        page.item("Net worth change" if cost else "Total net worth change", s[x + "nwchg"], cnt, True)
        page.item("Farm debt to asset ratio", pct(x + "farmliab", x + "farmassets"), cnt, False)
        page.item("Total debt to asset ratio", pct(x + "liab", x + "assets"), cnt, False)
        page.item("Change in earned net worth %" if cost else "Change in total net worth %",
                  pct(x + "nwchg", x + "begnw"), cnt, False)
    page.item("Net nonfarm income", s["nonfarm"], "farms", True)
    if page.any_reaches("living"):
        page.item("Farms reporting living expenses", {k: float(page.counts["living"][k]) for k in keys}, "farms",
                  False)
        page.item("Total family living expense", s["famliving"], "living", True)
        page.item("Total living, invest, cap. purch", s["nonfexp"], "living", True)
    page.item("Total crop acres", s["TotalCropAcres"], "farms", True)
    page.item("Total crop acres owned", s["TotalOwnedAcres"], "farms", True)
    page.item("Total crop acres cash rented", s["TotalCashRentedAcres"], "farms", True)
    page.item("Total crop acres share rented", s["TotalShareRentedAcres"], "farms", True)
    page.item("Machinery value per crop acre", div("machvalue", "TotalCropAcres"), "farms", False)


def summary_income_statement(db, opts, page):
    rows = [
        ("Crop sales", lambda p: num(p, "TotalCropIncome"), 0),
        ("Crop inventory change", lambda p: num(p, "InvChangeCropsAndFeed"), 0),
        ("Gross crop income", lambda p: num(p, "GrossCropIncome"), 0),
        ("Livestock sales", lambda p: num(p, "GrossLvstIncome") - num(p, "InvChangeMarketLvst"), 0),
        ("Livestock inventory change", lambda p: num(p, "InvChangeMarketLvst"), 0),
        ("Gross livestock income", lambda p: num(p, "GrossLvstIncome"), 0),
        ("Market channel income", lambda p: num(p, "TotalMktChIncome"), 0),
        ("Government payments", lambda p: num(p, "TotalGovtIncome"), 0),
        ("Other cash farm income", lambda p: num(p, "GrossOtherIncome") - num(p, "TotalGovtIncome"), 0),
        ("Change in accounts receivable", lambda p: num(p, "InvChangeAccountsRec"), 0),
        ("Gain or loss on hedging accounts", lambda p: num(p, "InvChangeHedging"), 0),
        ("Change in other assets", lambda p: num(p, "InvChangeOtherCurrent") + num(p, "InvChangeOtherCap"), 0),
        ("Gain or loss on breeding lvst", lambda p: num(p, "InvChangeBreedingLvst"), 0),
        ("Gross farm income", lambda p: num(p, "GrossFarmIncomeAccr"), 0),
        ("Cash operating expenses", lambda p: num(p, "OperatingExpenseCash") - num(p, "InterestPaidCash"), -1),
        ("Change in prepaids and supplies", lambda p: -num(p, "InvChangePrepaidExp"), 0),
        ("Change in growing crops", lambda p: -num(p, "InvChangeGrowingCrops"), 0),
        ("Change in accounts payable", lambda p: -num(p, "InvChangeAccountsPay"), 0),
        ("Depreciation", lambda p: -num(p, "Depreciation"), 0),
        ("Total operating expense", lambda p: num(p, "OperatingExpenseAccr"), -1),
        ("Interest paid", lambda p: num(p, "InterestPaidCash"), 0),
        ("Change in accrued interest", lambda p: -num(p, "InvChangeAccruedInt"), 0),
        ("Total interest expense", lambda p: num(p, "InterestPaidAccr"), 0),
        ("Total expenses", lambda p: num(p, "TotalExpenseAccr"), -1),
        ("Net farm income from operations", lambda p: num(p, "NetFmIncFromOperations"), 1),
        ("Gain or loss on capital sales", lambda p: num(p, "GainOrLossOnCapitalSales"), 0),
        ("Net farm income", lambda p: num(p, "NetFmIncBeforeExtraordinaryItems"), 1),
    ]
    for year, r in farm_rows(db, ["FM_PRFLQ"]):
        p = r["FM_PRFLQ"]
        page.count(year, "farms")
        for label, value, wages in rows:
            page.add(year, label, value(p) + wages * num(p, "OwnersWages"))
    for label, _, _ in rows:
        page.item(label, page.sums[label], "farms", True)


CASH_FLOW_ITEMS = [
    "BegCashBalanceFarmAndNonfarm", "GrossCashFarmIncome", "TotalCashFarmExpense", "NetCashFromHedging",
    "CashFromOperations", "SaleOfBreedingLvst", "SaleOfMachAndEquip", "SaleOfTitledVehicles", "SaleOfFarmLand",
    "SaleOfFarmBuildings", "SaleOfOtherFarmAssets", "SaleOfNonfarmAssets", "PurchaseOfBreedingLvst",
    "PurchaseOfMachAndEquip", "PurchaseOfTitledVehicles", "PurchaseOfFarmLand", "PurchaseOfFarmBuildings",
    "PurchaseOfOtherFarmAssets", "PurchaseOfNonfarmAssets", "CashFromInvestingActivities", "MoneyBorrowed",
    "PrincipalPayments", "NetNonfarmIncome", "FamilyLivingExpenseReported", "IncomeAndSocSecTax",
    "CapitalContributions", "CapitalDistributions", "DividendsPaid", "CashGiftsAndInheritances", "GiftsGiven",
    "CashFromFinancingActivities", "NetChangeInCashBalance", "EndingCashBalanceReported", "OtherCashFlows",
    "CashFlowDiscrepancy"]
CASH_FLOW_ROWS = [
    ("Beginning cash (farm & nonfarm)", 1), ("Gross cash farm income", 2), ("Total cash farm expense", 3),
    ("Net cash from hedging transactions", 4), ("Cash provided by operating", 5),
    ("Sale of breeding livestock", 6), ("Sale of machinery & equipment", 7), ("Sale of titled vehicles", 8),
    ("Sale of farm land", 9), ("Sale of farm buildings", 10), ("Sale of other farm assets", 11),
    ("Sale of nonfarm assets", 12), ("Purchase of breeding livestock", 13), ("Purchase of machinery & equip.", 14),
    ("Purchase of titled vehicles", 15), ("Purchase of farm land", 16), ("Purchase of farm buildings", 17),
    ("Purchase of other farm assets", 18), ("Purchase of nonfarm assets", 19), ("Cash provided by investing", 20),
    ("Money borrowed", 21), ("Principal payments", 22), ("Personal income", 23),
    ("Family living/owner withdrawals", 24), ("Income and social security tax", 25),
    ("Capital contributions", 26), ("Capital distributions", 27), ("Dividends paid", 28),
    ("Cash gifts and inheritances", 29), ("Gifts given", 30), ("Other cash flows", 34),
    ("Cash provided by financing", 31), ("Net change in cash balance", 32), ("Ending cash (farm & nonfarm)", 33),
    ("Discrepancy", 35)]
CASH_FLOW_OUTFLOWS = {3, 13, 14, 15, 16, 17, 18, 19, 22, 24, 25, 27, 28, 30}


def cash_flow(db, opts, page):
    for year, r in farm_rows(db, ["FM_STMTS", "FM_PRFLQ"]):
        st, p = r["FM_STMTS"], r["FM_PRFLQ"]
        page.count(year, "farms")
        items = {i + 1: num(st, name) for i, name in enumerate(CASH_FLOW_ITEMS)}
        w = num(p, "OwnersWages")
        items[3] -= w
        items[5] += w
        if items[23] < w:
            items[24] += w
        else:
            items[23] -= w
        items[31] -= w
        for i, v in items.items():
            page.add(year, i, -v if i in CASH_FLOW_OUTFLOWS else v)
    for label, i in CASH_FLOW_ROWS:
        page.item(label, page.sums[i], "farms", True)


def depreciation(db, opts, page):
    rows = [
        ("Net operating profit", lambda f: num(f["p"], "NetOperatingProfit"), True),
    ]
    for group, cost, mkt, sold, repo, purch, depr in (
            ("mach", "CostMachAndEquipment", "MktMachAndEquipment", "BsValMachAndEquipment", "RepoMachAndEquipment",
             "PurchMachAndEquipment", "DeprMachAndEquip"),
            ("veh", "CostTitledVehicles", "MktTitledVehicles", "BsValTitledVehicles", "RepoTitledVehicles",
             "PurchTitledVehicles", "DeprTitledVehicles"),
            ("bldg", "CostBuildings", "MktBuildings", "BsValBuildings", "RepoBuildings", "PurchBuildings",
             "DeprBldgsAndImprov")):
        def inv(sheet, cost=cost, mkt=mkt):
            return lambda f: num(f[sheet], cost if has_cost(int(num(f["g"], "SorvikBsValuationMethod"))) else mkt)
        rows += [
            ("Ending inventory", inv("e"), False),
            ("Capital sales", lambda f, sold=sold, repo=repo: num(f["c"], sold) + num(f["c"], repo), False),
            ("Beginning inventory", inv("b"), False),
            ("Capital purchases", lambda f, purch=purch: num(f["c"], purch), False),
            ("Depreciation, capital adjust.", lambda f, depr=depr: num(f["p"], depr), False),
        ]
    rows += [
        ("Total depreciation, capital adj.", lambda f: num(f["p"], "Depreciation"), False),
        ("Net farm income from operations", lambda f: num(f["p"], "NetFmIncFromOperations"), True),
        ("Gain or loss on capital sales", lambda f: num(f["p"], "GainOrLossOnCapitalSales"), False),
        ("Net farm income", lambda f: num(f["p"], "NetFmIncBeforeExtraordinaryItems"), True),
    ]
    for year, r in farm_rows(db, ["FM_GENIN", "FM_PRFLQ", "FM_BEGBS", "FM_ENDBS", "FM_CAPAD"]):
        f = {"g": r["FM_GENIN"], "p": r["FM_PRFLQ"], "b": r["FM_BEGBS"], "e": r["FM_ENDBS"], "c": r["FM_CAPAD"]}
        page.count(year, "farms")
        for i, (_, value, wages) in enumerate(rows):
            page.add(year, i, value(f) + (num(f["p"], "OwnersWages") if wages else 0))
    for i, (label, _, _) in enumerate(rows):
        page.item(label, page.sums[i], "farms", True)


def liquidity(db, opts, page):
    corp = opts.get("includeCorpBS", False)
    for year, r in farm_rows(db, ["FM_GENIN", "FM_GUIDE", "FM_PRFLQ", "FM_STMTS", "FM_BEGBS", "FM_ENDBS"]):
        g, p, st, e = r["FM_GENIN"], r["FM_PRFLQ"], r["FM_STMTS"], r["FM_ENDBS"]
        page.count(year, "farms")
        w = num(p, "OwnersWages")
        add = lambda name, v: page.add(year, name, v)  # noqa: E731
        if corp or int(num(g, "TypeOfBusiness")) == 1:
            page.count(year, "bs")
            a, li = ccc_adjustment(e, opts.get("cccTreatment", 0))
            add("ca", num(e, "TotalCurrentAssets") + a)
            add("cl", num(e, "FarmTotalCurrentLiab") + li)
            add("gross", num(p, "GrossFarmIncomeAccr"))
            add("chgwc", num(p, "ChangeInWorkingCapital"))
            add("opex", num(p, "OperatingExpenseAccr") - w + num(p, "Depreciation"))
        nonfarm = num(p, "NetNonfarmIncome")
        add("nfio", num(p, "NetFmIncFromOperations") + w)
        add("depr", -num(p, "Depreciation"))
        add("personal", nonfarm - w if nonfarm >= w else nonfarm)
        add("living", -num(st, "FamilyLivingExpenseReported") - num(st, "DividendsPaid") - (0 if nonfarm >= w else w))
        add("discrepancy", -num(st, "CashFlowDiscrepancy"))
        add("taxes", -num(p, "IncomeTax"))
        add("interest", num(p, "DCRInterestAccr"))
        add("capacity", num(p, "DCRRepaymentCapacity"))
        add("termcap", num(p, "AccrCapRepayCapacityFmPers"))
        add("sched", num(p, "ScheduledTermPymtsFmPers"))
        add("payments", num(p, "DCRDebtPayments"))
        add("margin", num(p, "DCRRepaymentMargin"))
        add("allowance", -num(p, "CashCapitalReplacement"))
        add("replmargin", num(p, "DCRReplacementMargin"))
    s = page.sums
    keys = page.keys

    def of(f):
        return {k: f(k) for k in keys}

    wc = of(lambda k: s["ca"][k] - s["cl"][k])
    page.item("Current ratio", of(lambda k: safe_divide(s["ca"][k], s["cl"][k])), "farms", False)
    page.item("Working capital", wc, "bs", True)
    page.item("Change in working capital", s["chgwc"], "bs", True)
    page.item("Working capital to gross revenue", of(lambda k: 100 * safe_divide(wc[k], s["gross"][k])), "farms",
              False)
    page.item("Working capital to oper expense", of(lambda k: 100 * safe_divide(wc[k], s["opex"][k])), "farms",
              False)
    page.item("Current assets", s["ca"], "bs", True)
    page.item("Current liabilities", s["cl"], "bs", True)
    page.item("Gross revenues (accrual)", s["gross"], "bs", True)
    page.item("Total operating expenses", s["opex"], "bs", True)
    for label, name in (("Net farm income from operations", "nfio"), ("Depreciation", "depr"),
                        ("Personal income", "personal"), ("Family living/owner withdrawals", "living"),
                        ("Cash discrepancy", "discrepancy"), ("Income taxes", "taxes"),
                        ("Interest expense", "interest"), ("Debt repayment capacity", "capacity"),
                        ("Debt payments", "payments"), ("Repayment margin", "margin"),
                        ("Cash replacement allowance", "allowance"), ("Replacement margin", "replmargin")):
        page.item(label, s[name], "farms", True)
    page.item("Debt coverage ratio", of(lambda k: safe_divide(s["capacity"][k], s["payments"][k])), "farms", False)
    page.item("Term debt coverage ratio", of(lambda k: safe_divide(s["termcap"][k], s["sched"][k])), "farms", False)
    page.item("Replacement coverage ratio",
              of(lambda k: safe_divide(s["capacity"][k], s["payments"][k] - s["allowance"][k])), "farms", False)


PAGES = {"profitability": profitability, "balance_sheet": balance_sheet,
         "financial_summary": financial_summary, "summary_income_statement": summary_income_statement,
         "cash_flow": cash_flow, "depreciation": depreciation, "liquidity": liquidity}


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
