#!/usr/bin/env python3
"""Independent figures of the Marbel whole-farm pages household to operator.

Usage: wholefarm_pages_reference.py <ranking db> <setup db> <page> <options json>
Options: {"columns": {"<year>": <column>}, "profit": n, "solvency": n, "ccc": n,
          "corpBs": bool, "groupRepairs": bool, "showAverage": bool, "minFarms": n}
Prints one JSON object: "<section>|<label>" -> {"<cell>": printed value} for
cells 1 to 26 (26 all farms), each value as the page prints it (a per-farm
average divided by its count, 0 where the count is below the minimum).
Written from the pages' rules with its own SQL, for the pages' test to compare
with what the C++ pages print.
"""
import json
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1])
setup = sqlite3.connect(sys.argv[2])
page = sys.argv[3]
opt = json.loads(sys.argv[4])
COLUMNS = {int(k): v for k, v in opt["columns"].items()}
MIN = opt["minFarms"]
ALL = 26
out = {}


def n(v):
    return 0.0 if v is None else float(v)


def div(a, b):
    return 0.0 if b == 0 else a / b


def cells():
    return [0.0] * 27  # index 1..26


def add(arr, col, value):
    if 1 <= col <= 25:
        arr[col] += value
    arr[ALL] += value


def farms(tables, extra=""):
    """Selected farm-years with their column and one row of each table."""
    joins = "".join(f" join {t} t{i} on t{i}.HdbMainDataId = h.HdbMainDataId" for i, t in enumerate(tables))
    cols = ", ".join(f"t{i}.*" for i in range(len(tables)))
    cur = db.execute(f"select h.Year, {cols} from HdbMainData h {joins} "
                     f"where coalesce(h.DeleteData, 0) = 0 and h.AnalysisType = 0 {extra}")
    names = [d[0] for d in cur.description]
    result = []
    for row in cur.fetchall():
        year = row[0]
        if year not in COLUMNS:
            continue
        # One dict per table: each table's columns start with its key column.
        starts = [names.index(f"{t}_Guid") for t in tables] + [len(names)]
        recs = [{names[j]: row[j] for j in range(starts[i], starts[i + 1])} for i in range(len(tables))]
        result.append((COLUMNS[year], year, recs))
    return result


def emit(section, label, values, divisor=None, visible=None):
    """A printed row: values per cell, divided by divisor when given."""
    printed = {}
    for c in range(1, 27):
        d = divisor[c] if divisor is not None else None
        v = div(values[c], d) if d is not None else values[c]
        if divisor is not None and d < MIN:
            v = 0.0
        printed[str(c)] = v
    out[f"{section}|{label.strip()}"] = printed


def ratio_row(section, label, values, counts):
    """A row printed as formed, 0 where its counts are below the minimum."""
    printed = {}
    for c in range(1, 27):
        printed[str(c)] = values[c] if counts[c] >= MIN else 0.0
    out[f"{section}|{label.strip()}"] = printed


def ccc_adjust(sheet):
    t = opt["ccc"]
    if t == 1:
        return (n(sheet["CccCropsMarketValue"]) - n(sheet["CccCropsMktValueAsTagged"]),
                n(sheet["CccCropsPrinAndInt"]) - n(sheet["CccCropsPrinAndIntAsTagged"]))
    if t == 2:
        return (n(sheet["CccCropsNetValue"]) - n(sheet["CccCropsMktValueAsTagged"]),
                -n(sheet["CccCropsPrinAndIntAsTagged"]))
    return (0.0, 0.0)


def has_cost(m):
    return m in (2, 3)


def has_market(m):
    return m in (1, 3)


HH_ITEMS = ["FoodAndMealsExpense", "Medical", "HealthInsurance", "CashDonations", "HouseholdSupplies", "Clothing",
            "PersonalCare", "ChildAndDependentCare", "AlimonyAndChildSupport", "Gifts", "Education", "Recreation",
            "UtilitiesHouseholdShare", "NonfarmVehiclOperatingExpense", "HouseholdRealEstateTax", "DwellingRent",
            "HouseholdRepairs", "NonfarmInterest", "DisbilityLongtermHealthCareIns", "LifeInsurancePayments",
            "NonfarmPropertyInsurance", "Miscellaneous", "PartneshipWithdrawals"]


def household():
    labels = [("Food and meals expense", "FoodAndMealsExpense"), ("Medical care", "Medical"),
              ("Health insurance", "HealthInsurance"), ("Cash donations", "CashDonations"),
              ("Household supplies", "HouseholdSupplies"), ("Clothing", "Clothing"), ("Personal care", "PersonalCare"),
              ("Child / Dependent care", "ChildAndDependentCare"),
              ("Alimony and child support", "AlimonyAndChildSupport"), ("Gifts", "Gifts"),
              ("Education", "Education"), ("Recreation", "Recreation"),
              ("Utilities (household share)", "UtilitiesHouseholdShare"),
              ("Personal vehicle operating exp", "NonfarmVehiclOperatingExpense"),
              ("Household real estate taxes", "HouseholdRealEstateTax"), ("Dwelling rent", "DwellingRent"),
              ("Household repairs", "HouseholdRepairs"), ("Personal interest", "NonfarmInterest"),
              ("Disability / Long term care ins", "DisbilityLongtermHealthCareIns"),
              ("Life insurance payments", "LifeInsurancePayments"),
              ("Personal property insurance", "NonfarmPropertyInsurance"), ("Miscellaneous", "Miscellaneous")]
    sums = {}
    count = cells()
    family = cells()
    for col, _, (g, h) in farms(["FM_GENIN", "FM_HHOLD"]):
        cash = n(h["TotalCashFamilyExpense"])
        if int(n(g["TypeOfBusiness"])) != 1 or int(n(h["ExpenseDetailExists"])) != 1:
            continue
        if n(h["NumberOfFamilyMembers"]) <= 0 or n(h["FoodAndMealsExpense"]) <= 0 or cash <= 0:
            continue
        if n(h["Discrepancy"]) / cash >= 0.2 or any(n(h[c]) >= cash / 2 for _, c in labels):
            continue
        add(count, col, 1)
        add(family, col, n(h["NumberOfFamilyMembers"]))
        drawn = n(h["PartneshipWithdrawals"]) + n(h["CorporateDividends"])
        values = {c: n(h[c]) for _, c in labels}
        values["FamilyLivingFromFarm"] = n(h["FamilyLivingFromFarm"])
        values["cash"] = cash - drawn
        values["total"] = n(h["TotalFamilyLiving"]) - drawn
        values["nonfarm"] = n(h["TotalNonfarmExpenditures"]) - drawn
        other = ["IncomeAndSocialSecurityTaxes", "FurnitureAndAppliancePurchases", "NonfarmVehiclePurchases",
                 "NonfarmRealEstatePurchases", "OtherNonfarmPurchases", "NonfarmSavingsAndInvestments"]
        for c in other:
            values[c] = n(h[c])
        values["other"] = sum(n(h[c]) for c in other)
        for k, v in values.items():
            add(sums.setdefault(k, cells()), col, v)
    get = lambda k: sums.get(k, cells())
    emit("", "Average family size", family, count)
    for label, c in labels:
        emit("Family Living Expenses", label, get(c), count)
    emit("Family Living Expenses", "Total cash family living expense", get("cash"), count)
    emit("Family Living Expenses", "Family living from the farm", get("FamilyLivingFromFarm"), count)
    emit("Family Living Expenses", "Total family living", get("total"), count)
    for label, c in [("Income taxes", "IncomeAndSocialSecurityTaxes"),
                     ("Furnishing & appliance purchases", "FurnitureAndAppliancePurchases"),
                     ("Nonfarm vehicle purchases", "NonfarmVehiclePurchases"),
                     ("Nonfarm real estate purchases", "NonfarmRealEstatePurchases"),
                     ("Other nonfarm capital purchases", "OtherNonfarmPurchases"),
                     ("Nonfarm savings & investments", "NonfarmSavingsAndInvestments")]:
        emit("Other Nonfarm Expenditures", label, get(c), count)
    emit("Other Nonfarm Expenditures", "Total other nonfarm expenditures", get("other"), count)
    emit("Total cash family living", "investment & nonfarm capital purch", get("nonfarm"), count)


def owner_equity():
    rows = {}
    count = cells()
    for col, _, (s, p) in farms(["FM_STMTS", "FM_PRFLQ"]):
        ow = n(p["OwnersWages"])
        nnfi = n(s["NetNonfarmIncome"])
        v = {
            "Beginning net worth": n(s["BeginningNetWorth"]),
            "Net farm income": n(s["NetFarmIncome"]) + ow,
            "Personal income": nnfi - ow if nnfi >= ow else nnfi,
            "Family living/owner withdrawals": -(n(s["FamilyLivingExpenseReported"]) + (ow if nnfi < ow else 0)),
            "Discrepancy": -n(s["EquityDiscrepancy"]),
            "Dividends paid": -n(s["DividendsPaid"]),
            "Income taxes (accrued)": -n(p["IncomeTax"]),
            "Change in personal assets": n(s["ChangeInNonfarmAssets"]),
            "Change in nonfarm accounts payable": n(s["ChangeInNonfarmAcctsPayable"]),
            "Other cash flows": n(s["OtherCashFlows"]),
            "Total change in retained earnings": n(s["TotalChangeInRetainedEarnings"]),
            "Captial contributions": n(s["CapitalContributions"]),
            "Gifts and inheritances received": n(s["CashGiftsAndInheritances"]),
            "Debts forgiven": n(s["DebtsForgiven"]),
            "Capital loss on repossessions": n(s["CapitalLossOnRepossessions"]),
            "Gifts given": -n(s["GiftsGiven"]),
            "Capital distributions": -n(s["CapitalDistributions"]),
            "Total change in contributed capital": n(s["TotalChangeInContributedCap"]),
            "Chg in mkt value of capital assets": n(s["ChangeInMktValueOfCapAssets"]),
            "Change in deferred liabilities (-)": -n(s["ChangeInDeferredLiabilities"]),
            "Total change in market valuation": n(s["TotalChangeInMarketValue"]),
            "Total change in net worth": n(p["ChangeInNetWorth"]),
            "Ending net worth": n(s["EndingNetWorthReported"]),
        }
        add(count, col, 1)
        for k, x in v.items():
            add(rows.setdefault(k, cells()), col, x)
    for k, arr in rows.items():
        if k in ("Other cash flows", "Capital loss on repossessions") and arr[ALL] == 0:
            continue
        emit("", k, arr, count)


def guide(scorecard):
    H = {h: {} for h in (1, 2)}

    def acc(h, row, col, v):
        add(H[h].setdefault(row, cells()), col, v)

    counts = {k: cells() for k in ("all", "c", "m", "bs")}
    for col, _, (g, p, b, e, gd) in farms(["FM_GENIN", "FM_PRFLQ", "FM_BEGBS", "FM_ENDBS", "FM_GUIDE"]):
        vm = int(n(g["SorvikBsValuationMethod"]))
        cost, mkt = has_cost(vm), has_market(vm)
        add(counts["all"], col, 1)
        if cost:
            add(counts["c"], col, 1)
        if mkt:
            add(counts["m"], col, 1)
        ow = n(p["OwnersWages"])
        if cost and has_cost(opt["profit"]):
            for r, c in [(21, "CostReturnOnFarmAssets"), (22, "CostAverageFarmAssets"), (23, "CostReturnOnFarmEquity"),
                         (24, "CostAverageFarmNetWorth"), (25, "ValueOfFarmProduction")]:
                acc(1, r, col, n(p[c]))
        if mkt and has_market(opt["profit"]):
            for r, c in [(21, "MktReturnOnFarmAssets"), (22, "MktAverageFarmAssets"), (23, "MktReturnOnFarmEquity"),
                         (24, "MktAverageFarmNetWorth"), (25, "ValueOfFarmProduction")]:
                acc(2, r, col, n(p[c]))
        both = {26: n(p["AccrMoneyAvailForTermDebt" if scorecard else "AccrCapRepayCapacityFmPers"]),
                27: n(p["ScheduledTermPymtsFmOnly" if scorecard else "ScheduledTermPymtsFmPers"]),
                28: n(p["GrossFarmIncomeAccr"]), 36: n(p["InterestPaidAccr"]),
                38: n(p["NetFmIncFromOperations"]) + ow, 43: n(p["DCRDebtPayments"]),
                44: n(p["CashCapitalReplacement"])}
        for r, v in both.items():
            acc(1, r, col, v)
            acc(2, r, col, v)
        for h in ((1,) if scorecard else (1, 2)):
            acc(h, 29, col, n(p["OperatingExpenseAccr"]) - ow)
            acc(h, 30, col, n(p["Depreciation"]))
        acc(2, 40, col, n(p["DCRRepaymentCapacity"]))
        if scorecard:
            acc(2, 41, col, n(p["DCRRepaymentMargin"]))
            acc(2, 42, col, n(p["DCRReplacementMargin"]))
            acc(1, 32, col, n(p["NetFmIncBeforeExtraordinaryItems"]) + ow)
            if cost:
                acc(1, 8, col, n(gd["NetFarmIncomeCost"]) + ow)
            if mkt:
                acc(2, 8, col, n(gd["NetFarmIncomeMkt"]) + ow)
        if int(n(g["TypeOfBusiness"])) == 1 or opt["corpBs"]:
            add(counts["bs"], col, 1)
            for h, sheet in ((1, b), (2, e)):
                a, l = ccc_adjust(sheet)
                ca, cl = n(sheet["TotalCurrentAssets"]) + a, n(sheet["FarmTotalCurrentLiab"]) + l
                acc(h, 16, col, ca)
                acc(h, 17, col, cl)
                acc(h, 1, col, ca - cl)
                if mkt:
                    acc(h, 33, col, n(sheet["MktTotalFarmAssets"]) + a)
                    acc(h, 34, col, n(sheet["FarmTotalLiab"]) + n(sheet["FarmShareOfDefLiab"]) + l)
                if cost:
                    acc(h, 19, col, n(sheet["CostTotalFarmAssets"]) + a)
                    acc(h, 20, col, n(sheet["FarmTotalLiab"]) + l)
                acc(h, 46, col, n(p["GrossFarmIncomeAccr"]))

    def v(h, r, c):
        return H[h].get(r, cells())[c]

    def formed(h, fn):
        arr = cells()
        for c in range(1, 27):
            arr[c] = fn(lambda r: v(h, r, c), c)
        return arr

    market_solv = has_market(opt["solvency"])
    da = lambda h: formed(h, lambda x, c: div(x(34), x(33)) * 100 if market_solv else div(x(20), x(19)) * 100)
    sc = counts["m"] if market_solv else counts["c"]
    opex = lambda c: v(1, 29, c) + v(1, 30, c)
    e2 = formed(2, lambda x, c: 100 - da(2)[c])
    sections = []
    liq = [("Current ratio", formed(2, lambda x, c: div(x(16), x(17))), counts["all"])]
    if scorecard:
        liq.append(("Working capital", None, None))
    liq += [("Working capital to gross revenue", formed(2, lambda x, c: div(x(1), x(46)) * 100), counts["all"]),
            ("Working capital to oper expense", formed(2, lambda x, c: div(x(1), opex(c)) * 100), counts["all"])]
    for label, arr, cnt in liq:
        if arr is None:
            emit("Liquidity", label, H[2].get(1, cells()), counts["bs"])
        else:
            ratio_row("Liquidity", label, arr, cnt)
    solv = "Solvency (market)" if (scorecard or market_solv) else "Solvency (cost)"
    ratio_row(solv, "Farm debt to asset ratio", da(2), sc)
    ratio_row(solv, "Farm equity to asset ratio", e2, sc)
    ratio_row(solv, "Farm debt to equity ratio", formed(2, lambda x, c: div(da(2)[c], e2[c])), sc)
    prof = lambda h: {
        "roa": formed(h, lambda x, c: div(x(21), x(22)) * 100),
        "roe": formed(h, lambda x, c: div(x(23), x(24)) * 100),
        "opm": formed(h, lambda x, c: div(x(21), x(25)) * 100),
        "atr": formed(h, lambda x, c: div(x(25), x(22)) * 100)}
    if scorecard:
        s = "Profitability (cost)"
        pc, pm = prof(1), prof(2)
        ratio_row(s, "Rate of ret on fm assets - mkt", pm["roa"], counts["m"])
        ratio_row(s, "Rate of ret on fm assets - cst", pc["roa"], counts["c"])
        ratio_row(s, "Rate of ret on fm equity - mkt", pm["roe"], counts["m"])
        ratio_row(s, "Rate of ret on fm equity - cst", pc["roe"], counts["c"])
        ratio_row(s, "Operating profit margin - mkt", pm["opm"], counts["m"])
        ratio_row(s, "Operating profit margin - cst", pc["opm"], counts["c"])
        ratio_row(s, "Asset turnover rate (cost)", pc["atr"], counts["c"])
        ratio_row(s, "Asset turnover rate (market)", pm["atr"], counts["m"])
        emit(s, "Net farm income - mkt", H[2].get(8, cells()), counts["m"])
        emit(s, "Net farm income - cst", H[1].get(8, cells()), counts["c"])
        ebitda = formed(1, lambda x, c: x(38) + x(36) + x(30))
        emit(s, "EBITDA - cst", ebitda, counts["c"])
    else:
        at_cost = has_cost(opt["profit"])
        h, cnt = (1, counts["c"]) if at_cost else (2, counts["m"])
        s = "Profitability (cost)" if at_cost else "Profitability (market)"
        pr = prof(h)
        for label, k in [("Rate of return on farm assets", "roa"), ("Rate of return on farm equity", "roe"),
                         ("Operating profit margin", "opm"), ("Asset turnover rate", "atr")]:
            ratio_row(s, label, pr[k], cnt)
    s = "Repayment Capacity"
    if scorecard:
        emit(s, "Debt repayment capacity", H[2].get(40, cells()), counts["all"])
        emit(s, "Repayment margin", H[2].get(41, cells()), counts["all"])
        emit(s, "Replacement margin", H[2].get(42, cells()), counts["all"])
    ratio_row(s, "Debt coverage ratio", formed(2, lambda x, c: div(x(40), x(43))), counts["all"])
    ratio_row(s, "Term debt coverage ratio", formed(2, lambda x, c: div(x(26), x(27))), counts["all"])
    ratio_row(s, "Replacement coverage ratio", formed(2, lambda x, c: div(x(40), x(43) + x(44))), counts["all"])
    s = "Efficiency"
    ratio_row(s, "Operating expense ratio", formed(1, lambda x, c: div(x(29) + x(30), x(28)) * 100), counts["all"])
    ratio_row(s, "Depreciation expense ratio", formed(1, lambda x, c: div(x(30), x(28)) * 100), counts["all"])
    ratio_row(s, "Interest expense ratio", formed(1, lambda x, c: div(x(36), x(28)) * 100), counts["all"])
    nfi = 32 if scorecard else 38
    ratio_row(s, "Net farm income ratio", formed(1, lambda x, c: div(x(nfi), x(28)) * 100), counts["all"])


def inventory():
    sums = {}
    count = cells()

    def a(k, col, v):
        add(sums.setdefault(k, cells()), col, v)

    for col, _, (p, b, e, k) in farms(["FM_PRFLQ", "FM_BEGBS", "FM_ENDBS", "FM_CAPAD"]):
        add(count, col, 1)
        ow = n(p["OwnersWages"])
        a("net", col, n(p["NetCashFarmIncome"]) + ow)
        a("nop", col, n(p["NetOperatingProfit"]) + ow)
        for key, col_name, ch in [("crops", "CropsAndFeed", "InvChangeCropsAndFeed"),
                                  ("mlv", "MarketLivestock", "InvChangeMarketLvst"),
                                  ("ar", "AccountsReceivable", "InvChangeAccountsRec"),
                                  ("pre", "PrepaidExpenses", "InvChangePrepaidExp"),
                                  ("ap", "FarmAccountsPayable", "InvChangeAccountsPay"),
                                  ("ai", "FarmAccruedIntWithCcc", "InvChangeAccruedInt")]:
            a(key + "E", col, n(e[col_name]))
            a(key + "B", col, n(b[col_name]))
            a(key + "C", col, n(p[ch]))
        a("hedgeE", col, n(e["HedgingAccounts"]))
        a("hedgeB", col, n(b["HedgingAccounts"]))
        a("hedgeW", col, n(p["HedgingWithdrawals"]))
        a("hedgeD", col, n(p["HedgingDeposits"]))
        a("hedgeC", col, n(p["InvChangeHedging"]))
        a("ocE", col, n(e["OtherCurrentAssets"]) + n(e["GrowingCrops"]))
        a("ocB", col, n(b["OtherCurrentAssets"]) + n(b["GrowingCrops"]))
        a("ocC", col, n(p["InvChangeOtherCurrent"]) + n(p["InvChangeGrowingCrops"]))
        for key, cost, mkt, sold, repo, purch, ch in [
                ("blv", "CostBreedingLivestock", "MktBreedingLivestock", "BsValBreedingLivestock",
                 "RepoBreedingLvst", "PurchBreedingLvst", "InvChangeBreedingLvst"),
                ("oth", "CostTotalOthIntmAndOthLgtmA", "MktTotalOthIntmAndOthLgtmA", "BsValTotalOthIntmAndOthLgtm",
                 "RepoOtherFarmAssets", "PurchTotalOthIntmAndOthLgtm", "InvChangeOtherCap")]:
            for sheet, suffix in ((e, "E"), (b, "B")):
                a(key + suffix, col, n(sheet[cost]) if has_cost(int(n(sheet["BsValuationMethod"]))) else n(sheet[mkt]))
            a(key + "S", col, n(k[sold]) + n(k[repo]))
            a(key + "P", col, n(k[purch]))
            a(key + "C", col, n(p[ch]))
        a("total", col, n(p["TotalInventoryChange"]))
    g = lambda k: sums.get(k, cells())
    for c in range(1, 27):
        d = g("cropsC")[c] - (g("cropsE")[c] - g("cropsB")[c])
        if abs(d) > 1:
            sums["cropsE"][c] += d / 2
            sums["cropsB"][c] -= d / 2
        d = g("apC")[c] - (g("apB")[c] - g("apE")[c])
        if abs(d) > 1:
            sums["apE"][c] -= d / 2
            sums["apB"][c] += d / 2
    emit("", "Net cash farm income", g("net"), count)
    for sec, key in [("Crops and Feed", "crops"), ("Market Livestock", "mlv"), ("Accts Receivable", "ar"),
                     ("Prepaid Expenses and Supplies", "pre"), ("Accounts Payable", "ap"),
                     ("Accrued Interest", "ai"), ("Other Current Assets", "oc")]:
        emit(sec, "Ending inventory", g(key + "E"), count)
        emit(sec, "Beginning inventory", g(key + "B"), count)
        emit(sec, "Inventory change", g(key + "C"), count)
    sec = "Hedging Activities"
    for label, key in [("Ending inventory", "hedgeE"), ("Withdrawals", "hedgeW"), ("Beginning inventory", "hedgeB"),
                       ("Deposits", "hedgeD"), ("Gain or loss", "hedgeC")]:
        emit(sec, label, g(key), count)
    for sec, key in [("Breeding Livestock", "blv"), ("Other Capital Assets", "oth")]:
        for label, s in [("Ending inventory", "E"), ("Capital sales", "S"), ("Beginning inventory", "B"),
                         ("Capital purchases", "P"), ("Depreciation, capital adjust", "C")]:
            emit(sec, label, g(key + s), count)
    emit("Accrued Interest", "Total inventory change", g("total"), count)
    emit("Accrued Interest", "Net operating profit", g("nop"), count)


def crop_name(code, organic):
    row = setup.execute("select Description from crops where HistoricCode = ?", (code,)).fetchone()
    name = "User Added Crop" if code > 800 else (row[0] if row else str(code))
    return name + ", Organic" if organic else name


def unit_name(unit):
    fixed = {0: "unit", 6: "bushel", 11: "cwt", 16: "lb", 21: "ton"}
    if unit in fixed:
        return fixed[unit]
    row = setup.execute("select UnitName from CropUnits where UnitCode = ?", (unit,)).fetchone()
    return row[0] if row else ""


def crop_marketing():
    count = cells()
    acre = {k: cells() for k in range(9)}
    for col, _, (g,) in farms(["FM_GENIN"]):
        add(count, col, 1)
        crop = n(g["TotalCropAcres"])
        for r, c in enumerate(["TotalAcreageOwned", "TotalCropAcres", "TotalOwnedAcres", "TotalCashRentedAcres",
                               "TotalShareRentedAcres", "TotalPastureAcres"]):
            add(acre[r], col, n(g[c]))
        add(acre[7], col, n(g["MachInvestPerAcreCost"]) * crop)
        add(acre[8], col, n(g["MachInvestPerAcreMkt"]) * crop)
    s = "Acreage Summary"
    for r, label in enumerate(["Total acres owned", "Total crop acres", "Crop acres owned", "Crop acres cash rented",
                               "Crop acres share rented", "Total pasture acres"]):
        emit(s, label, acre[r], count)
    ratio_row(s, "Percent crop acres owned", [div(acre[2][c], acre[1][c]) * 100 for c in range(27)], count)
    if opt["solvency"] > 1:
        ratio_row(s, "Mach invest/crop acre cost", [div(acre[7][c], acre[1][c]) for c in range(27)], count)
    if opt["solvency"] != 2:
        ratio_row(s, "Mach invest/crop acre market", [div(acre[8][c], acre[1][c]) for c in range(27)], count)
    pounds = {11: 100, 16: 1, 21: 2000}

    def collect(rows, section, fmt, yields):
        nodes = {}
        order = []
        for col, code, organic, unit, amount, value in rows:
            if yields:
                if code > 1000:
                    code -= 1000
                if code > 800 or value <= 0:
                    continue
            elif amount <= 0 or code > 800:
                continue
            key = (code, organic)
            if key not in nodes:
                if yields and unit == 0:
                    continue
                nodes[key] = {"unit": unit, "data": cells(), "div": cells(), "n": cells()}
                order.append(key)
            node = nodes[key]
            if unit != node["unit"]:
                if unit not in pounds or node["unit"] not in pounds:
                    continue
                factor = pounds[unit] / pounds[node["unit"]]
                if yields:
                    value *= factor
                else:
                    amount *= factor
            add(node["data"], col, value * amount if yields else value)
            add(node["div"], col, amount)
            add(node["n"], col, 1)
        for key, node in nodes.items():
            code, organic = key
            if code in (0, 136, 339, 499, 500, 613, 650):
                continue
            printable = (opt["showAverage"] and node["n"][ALL] >= MIN) or any(node["n"][c] >= MIN for c in range(1, 26))
            if not printable:
                continue
            label = fmt(crop_name(code, organic), unit_name(node["unit"]))
            ratio_row(section, label, [div(node["data"][c], node["div"][c]) for c in range(27)], node["n"])

    def rows_of(sql):
        result = []
        for year, code, organic, unit, amount, value in db.execute(
                "select h.Year, " + sql + " and coalesce(h.DeleteData, 0) = 0 and h.AnalysisType = 0"):
            if year in COLUMNS:
                result.append((COLUMNS[year], int(n(code)), bool(organic), int(n(unit)), n(amount), n(value)))
        return result

    sales = rows_of("i.HistoricCode, i.IsOrganic, i.SaleUnitCode, i.Quantity, i.Value from FM_FMINC i join "
                    "HdbMainData h on h.HdbMainDataId = i.HdbMainDataId where i.TypeOfSale = 1 and "
                    "i.HistoricCode <> 499 and i.HistoricCode < 800")
    collect(sales, "Average Price Received (Cash Sales Only)", lambda c, u: f"{c} per {u}", False)
    grown = rows_of("c.CropHistoricCode, c.IsOrganic, c.CropUnitCode, c.NormalAcres, c.Yield from CP_GENIN c join "
                    "HdbMainData h on h.HdbMainDataId = c.HdbMainDataId where c.DeleteEnterprise = 0 and "
                    "c.EnterpriseAnalysis = 1")
    collect(grown, "Average Yield Per Acre", lambda c, u: f"{c} ({u})", True)


def nonfarm():
    count = cells()
    market_opt = has_market(opt["solvency"])
    assets = ["Checking & savings", "Stocks & bonds", "Other current assets", "Furniture & appliances",
              "Nonfarm vehicles", "Cash value of life ins.", "Retirement accounts", "Other intermediate assets",
              "Nonfarm real estate", "Personal bus. investment", "Other long term assets", "Total nonfarm assets"]
    cols = ["NfSavings", "NfStocksAndBonds", "NfOtherCurrentAssets", "NfFurnitureAndAppl", "NfVehicles",
            "NfLifeInsuranceCash", "NfRetireAccounts", "NfOtherIntmAssets", "NfRealEstate", "NfPersBusInvest",
            "NfOtherLgtmAssets", "NfTotalAssets"]
    asum = [cells() for _ in cols]
    lsum = {k: cells() for k in range(1, 9)}
    wages = cells()
    for col, _, (e, p) in farms(["FM_ENDBS", "FM_PRFLQ"]):
        add(count, col, 1)
        m = int(n(e["BsValuationMethod"]))
        mkt = market_opt
        if mkt and not has_market(m) and has_cost(m):
            mkt = False
        elif not mkt and not has_cost(m) and has_market(m):
            mkt = True
        for i, c in enumerate(cols):
            add(asum[i], col, n(e[("Mkt" if mkt else "Cost") + c]))
        for r, c in [(1, "NonfarmAccruedInterest"), (3, "NonfarmCurrentNotes"), (4, "NonfarmPrinDueOnTermDebt"),
                     (6, "NonfarmTotalIntmLiab"), (7, "NonfarmTotalLongtermLiab"), (8, "NonfarmTotalLiab")]:
            add(lsum[r], col, n(e[c]))
        add(lsum[2], col, n(e["NonfarmAccountsPayable"]) + n(e["NonfarmIncomeTaxesPayable"]))
        if n(p["OwnersWages"]) <= n(p["NetNonfarmIncome"]):
            add(wages, col, n(p["OwnersWages"]))
    items = {}
    gifts = cells()
    for year, code, kind, value in db.execute(
            "select h.Year, i.HistoricCode, i.IncomeOrExpense, i.Value from FM_NF_IE i join HdbMainData h on "
            "h.HdbMainDataId = i.HdbMainDataId where coalesce(h.DeleteData, 0) = 0 and h.AnalysisType = 0"):
        if year not in COLUMNS:
            continue
        col, code, value = COLUMNS[year], int(n(code)), n(value)
        if int(n(kind)) != 1 and code != 6340:
            continue
        if code == 6340:
            code, value = 4420, -value
        if code > 4900:
            code = 4570
        if code == 4640:
            continue
        if code == 4630:
            add(gifts, col, value)
        else:
            add(items.setdefault(code, cells()), col, value)
    s = "Nonfarm Income"
    total = cells()
    for code, arr in items.items():
        for c in range(27):
            total[c] += arr[c]
        if code == 4570:
            continue
        if code == 4420:
            label = "Net nonfarm business income"
        else:
            row = setup.execute("select Description from Income where HistoricCode = ?", (code,)).fetchone()
            label = "User Added Income" if code >= 4901 else (row[0] if row else str(code))
        emit(s, label, arr, count)
    if 4570 in items:
        emit(s, "Other nonfarm income", items[4570], count)
    if items:
        if wages[ALL] != 0:
            emit(s, "Less owner wages", [-w for w in wages], count)
        total = [total[c] - wages[c] for c in range(27)]
    emit(s, "Total nonfarm income", total, count)
    emit(s, "Gifts and inheritances", gifts, count)
    s = "Nonfarm Assets (market)" if market_opt else "Nonfarm Assets (cost)"
    for i, label in enumerate(assets):
        emit(s, label, asum[i], count)
    s = "Nonfarm Liabilities"
    lsum[5] = [lsum[8][c] - lsum[7][c] - lsum[6][c] for c in range(27)]
    for r, label in enumerate(["Accrued interest", "Accounts payable", "Current notes", "Princ due on term debt",
                               "Total current liabilities", "Intermediate liabilities", "Long term liabilities",
                               "Total nonfarm liabilities"], start=1):
        emit(s, label, lsum[r], count)
    emit(s, "Nonfarm net worth", [asum[11][c] - lsum[8][c] for c in range(27)], count)
    ratio_row(s, "Nonfarm debt to asset ratio", [100 * div(lsum[8][c], asum[11][c]) for c in range(27)], count)


def operator():
    at_market = has_market(opt["solvency"])
    z = lambda: cells()
    S = {k: z() for k in ("numopers", "numoprbs", "opage", "opyears", "agediv", "yeardiv", "cura", "curl", "tota",
                          "totl", "defd", "gross", "texp", "netinc", "nnonfm", "flivtx", "numparts", "numpwdwl",
                          "partwdwl", "npartopr", "noprwdwl", "numcorps", "ncorpopr", "numflbr", "count")}
    acres = [z() for _ in range(6)]
    lbr = {r: z() for r in (1, 2, 3, 4, 9, 10, 11, 12, 13)}
    for col, year, (g, p, e, h) in farms(["FM_GENIN", "FM_PRFLQ", "FM_ENDBS", "FM_HHOLD"]):
        a = lambda k, v: add(S[k], col, v)
        ops = n(g["NumberOfOperators"])
        a("count", 1)
        a("numopers", ops)
        for i in range(1, 6):
            born, started = n(g[f"YearBornOperator{i}"]), n(g[f"YearStartedFarmingOper{i}"])
            if born > 0:
                a("opage", year - born)
                a("agediv", 1)
            if started > 0:
                a("opyears", year - started)
                a("yeardiv", 1)
        for i, c in enumerate(["TotalAcreageOwned", "TotalCropAcres", "TotalOwnedAcres", "TotalCashRentedAcres",
                               "TotalShareRentedAcres", "TotalPastureAcres"]):
            add(acres[i], col, n(g[c]))
        unpaid = n(g["UnpaidOperatorLaborHours"])
        hired = n(g["FullTimeHiredLaborHours"]) + n(g["OtherHiredLaborHours"])
        ow = n(p["OwnersWages"])
        for r, v in ((1, unpaid), (2, hired), (3, unpaid + hired), (4, unpaid)):
            add(lbr[r], col, v)
        if unpaid + hired > 0:
            a("numflbr", 1)
            add(lbr[9], col, n(p["ValueOfFarmProduction"]))
            add(lbr[10], col, n(p["NetFmIncFromOperations"]) + ow)
            add(lbr[11], col, ops)
            wage = n(g["HiredLaborAverageHourlyWage"])
            if hired > 0 and wage != 0:
                add(lbr[12], col, hired * wage)
                add(lbr[13], col, hired)
        vm = int(n(g["SorvikBsValuationMethod"]))
        if (at_market and has_market(vm)) or (not at_market and has_cost(vm)):
            ca, cl = ccc_adjust(e)
            a("cura", n(e["TotalCurrentAssets"]) + ca)
            a("curl", n(e["FarmTotalCurrentLiab"]) + cl)
            a("tota", n(e["MktTotalAssets" if at_market else "CostTotalAssets"]) + ca)
            a("totl", n(e["TotalLiabilities" if at_market else "TotalLiabNoDef"]) + cl)
            if at_market:
                a("defd", n(e["TotalDefLiab"]))
            a("numoprbs", ops)
        nnfi = n(p["NetNonfarmIncome"])
        a("gross", n(p["GrossFarmIncomeAccr"]))
        a("texp", n(p["TotalExpenseAccr"]) - ow)
        a("netinc", n(p["NetFmIncFromOperations"]) + ow)
        a("nnonfm", nnfi - ow if nnfi >= ow else nnfi)
        a("flivtx", n(p["OwnerWithdraws_AdjFamLiv"]) + n(p["IncomeTax"]) + (0 if nnfi >= ow else ow))
        bt = int(n(g["TypeOfBusiness"]))
        if bt in (2, 4):
            a("npartopr", ops)
            a("numparts", 1)
            cash = n(h["TotalCashFamilyExpense"])
            if int(n(h["ExpenseDetailExists"])) == 1 and cash > 0 and n(h["Discrepancy"]) / cash < 0.2:
                a("numpwdwl", 1)
                a("noprwdwl", ops)
                a("partwdwl", sum(n(h[c]) for c in HH_ITEMS))
        elif bt == 3:
            a("ncorpopr", ops)
            a("numcorps", 1)
    cnt = S["count"]
    per = lambda arr, d: [div(arr[c], d[c]) for c in range(27)]
    s = "Operator Information"
    emit(s, "Average number of operators", S["numopers"], cnt)
    emit(s, "Average age of operators", S["opage"], S["agediv"])
    emit(s, "Average number of years farming", S["opyears"], S["yeardiv"])
    s = "Results Per Operator"
    ob = S["numoprbs"]
    ratio_row(s, "Working capital", [div(S["cura"][c] - S["curl"][c], ob[c]) for c in range(27)], cnt)
    ratio_row(s, "Total assets (market)" if at_market else "Total assets (cost)", per(S["tota"], ob), cnt)
    ratio_row(s, "Total liabilities", per(S["totl"], ob), cnt)
    ratio_row(s, "Net worth (market)" if at_market else "Net worth (cost)",
              [div(S["tota"][c] - S["totl"][c], ob[c]) for c in range(27)], cnt)
    if at_market:
        ratio_row(s, "Net worth excl deferred liabs",
                  [div(S["tota"][c] - S["totl"][c] + S["defd"][c], ob[c]) for c in range(27)], cnt)
    for label, k in [("Gross farm income", "gross"), ("Total farm expense", "texp"),
                     ("Net farm income from operations", "netinc"), ("Net nonfarm income", "nnonfm"),
                     ("Family living & tax withdrawals", "flivtx")]:
        ratio_row(s, label, per(S[k], S["numopers"]), cnt)
    for i, label in enumerate(["Total acres owned", "Total crop acres", "Crop acres owned", "Crop acres cash rented",
                               "Crop acres share rented", "Total pasture acres"]):
        ratio_row(s, label, per(acres[i], S["numopers"]), cnt)
    s = "Labor Analysis"
    fl = S["numflbr"]
    emit(s, "Total unpaid labor hours", lbr[1], fl)
    emit(s, "Total hired labor hours", lbr[2], fl)
    emit(s, "Total labor hours per farm", lbr[3], fl)
    ratio_row(s, "Unpaid hours per operator", per(lbr[4], lbr[11]), fl)
    ratio_row(s, "Value of farm production / hour", per(lbr[9], lbr[3]), fl)
    ratio_row(s, "Net farm income / unpaid hour", per(lbr[10], lbr[1]), fl)
    ratio_row(s, "Average hourly hired labor wage", per(lbr[12], lbr[13]), fl)
    if any(S["numparts"][c] >= MIN for c in range(1, 27)):
        s = "Partnerships & LLCs"
        emit(s, "Number of operators", S["npartopr"], S["numparts"])
        emit(s, "Owner withdrawals per farm", S["partwdwl"], S["numpwdwl"])
        ratio_row(s, "Withdrawals per operator", per(S["partwdwl"], S["noprwdwl"]), S["numpwdwl"])
    if any(S["numcorps"][c] >= MIN for c in range(1, 27)):
        emit("Corporations", "Number of operators", S["ncorpopr"], S["numcorps"])


def income_expense():
    count = cells()
    stmt = {}
    fields = ["GrossFarmIncomeCash", "OperatingExpenseCash", "NetCashFarmIncome", "InvChangeAccountsRec",
              "InvChangePrepaidExp", "InvChangeHedging", "InvChangeCropsAndFeed", "InvChangeMarketLvst",
              "InvChangeBreedingLvst", "InvChangeOtherCap", "InvChangeAccountsPay", "InvChangeAccruedInt",
              "TotalInventoryChange", "NetOperatingProfit", "DeprMachAndEquip", "DeprTitledVehicles",
              "DeprBldgsAndImprov", "Depreciation", "NetFmIncFromOperations", "GainOrLossOnCapitalSales",
              "NetFmIncBeforeExtraordinaryItems"]
    for col, _, (p,) in farms(["FM_PRFLQ"]):
        add(count, col, 1)
        ow = n(p["OwnersWages"])
        for f in fields:
            v = n(p[f])
            if f == "OperatingExpenseCash":
                v -= ow
            if f in ("NetCashFarmIncome", "NetOperatingProfit", "NetFmIncFromOperations",
                     "NetFmIncBeforeExtraordinaryItems"):
                v += ow
            add(stmt.setdefault(f, cells()), col, v)
        add(stmt.setdefault("other", cells()), col, n(p["InvChangeOtherCurrent"]) + n(p["InvChangeGrowingCrops"]))
    show = opt["showAverage"]
    tested = lambda arr: arr[ALL] if show else sum(arr[1:26])
    small = lambda arr: all(div(arr[c], count[c]) < 100 for c in range(1, 27) if arr[c] > 0)

    def fold(src, dst):
        for c in range(1, 27):
            dst[c] += src[c]
            src[c] = 0.0

    # Income lines by (code, organic); the catch-alls by code.
    lines = {}
    live = "coalesce(h.DeleteData, 0) = 0 and h.AnalysisType = 0"
    rows = db.execute(f"select h.Year, i.HistoricCode, i.IsOrganic, i.Value from FM_FMINC i join HdbMainData h on "
                      f"h.HdbMainDataId = i.HdbMainDataId join FM_PRFLQ p on p.HdbMainDataId = h.HdbMainDataId "
                      f"where {live}").fetchall()
    catch = {4030: None, 4090: None, 4360: None, 21000: None}
    if rows:
        for k in catch:
            catch[k] = lines.setdefault((k, False), cells())
    for year, code, organic, value in rows:
        if year not in COLUMNS:
            continue
        code = int(n(code))
        if 801 <= code <= 999 or 1801 <= code <= 1999:
            code = 801
        elif 3501 <= code <= 3999:
            code = 4090
        key = (code, False) if code in catch else (code, bool(organic))
        add(lines.setdefault(key, cells()), COLUMNS[year], n(value))
    for (code, org), arr in lines.items():
        if code in catch:
            continue
        if code < 1 or code > 1000 or small(arr):
            target = 4030 if code < 2000 else 4090 if 2001 <= code <= 3999 else 21000 if 20001 <= code <= 20999 \
                else 4360
            fold(arr, catch[target])
    pairs = [(128, 125), (581, 125), (593, 125), (594, 127), (631, 127), (433, 432), (588, 432), (589, 432),
             (590, 432), (27, 26), (592, 26), (224, 669), (231, 669), (235, 669), (236, 669), (595, 210), (256, 210),
             (451, 450), (584, 450), (601, 450), (598, 351), (606, 150), (138, 137), (391, 387), (467, 464),
             (688, 701), (602, 488), (444, 4030), (611, 4030), (443, 4030), (801, 4030)]
    for a, b in pairs:
        for org in (False, True):
            if (a, org) in lines:
                dst = lines.get((b, org)) or lines.get((b, not org))
                if dst is not None:
                    fold(lines[(a, org)], dst)
    s = "Cash Farm Income"
    written_other = False
    for (code, org) in sorted(lines, key=lambda k: k[0]):
        arr = lines[(code, org)]
        if tested(arr) == 0:
            continue
        if code < 2000:
            emit(s, crop_name(code, org), arr, count)
            continue
        if not written_other:
            written_other = True
            if any(catch[4030][c] > 0 for c in range(1, 27)):
                emit(s, income_desc(4030), catch[4030], count)
        if code == 21000:
            if any(arr[c] > 0 for c in range(1, 27)):
                emit(s, "Other market channel sales", arr, count)
        elif 4000 < code < 20000 and code not in (4030, 4360):
            emit(s, income_desc(code), arr, count)
    if catch[4360] is not None and catch[4360][ALL] != 0:
        emit(s, income_desc(4360), catch[4360], count)
    emit(s, "Gross Cash Farm Income", stmt["GrossFarmIncomeCash"], count)

    # Expense lines: crop parts, livestock parts, then the whole farm, in the setup's order.
    setup_rows = setup.execute("select HistoricCode, Description from Expense order by HistoricCode").fetchall()
    exp = [[code + part, desc, cells()] for part in (1, 2, 0) for code, desc in setup_rows]
    if not any(e[0] == 6290 for e in exp):
        exp.append([6290, "Miscellaneous", cells()])
    first6290 = next(e for e in exp if e[0] == 6290)
    for year, code, kind, value in db.execute(
            f"select h.Year, x.HistoricCode, x.TypeOfExpense, x.Value from FM_FMEXP x join HdbMainData h on "
            f"h.HdbMainDataId = x.HdbMainDataId join FM_PRFLQ p on p.HdbMainDataId = h.HdbMainDataId where {live}"):
        if year not in COLUMNS:
            continue
        code = int(n(code))
        if code == 5850:
            continue
        line = 5780 if opt["groupRepairs"] and code in (5790, 5800, 5820, 5830) else code + int(n(kind))
        target = next((e for e in exp if e[0] == line or (line % 10 and e[0] == line - line % 10)), first6290)
        add(target[2], COLUMNS[year], n(value))
    last6290 = [e for e in exp if e[0] == 6290][-1]
    for e in exp:
        if e is not last6290 and small(e[2]):
            fold(e[2], last6290[2])
    for a, b in [(5612, 5632), (5291, 6291), (5812, 5810), (6101, 6100), (6102, 6100), (6111, 6110), (6112, 6110),
                 (5811, 5810), (5812, 5810), (6292, 5342)]:
        src = next((e for e in exp if e[0] == a), None)
        dst = next((e for e in exp if e[0] == b), None)
        if src and dst:
            fold(src[2], dst[2])
    s = "Cash Farm Expense"
    for e in exp:
        if tested(e[2]) == 0:
            continue
        label, part = e[1], e[0] % 10
        if part in (1, 2) and any(o is not e and o[0] - o[0] % 10 == e[0] - part and tested(o[2]) != 0 for o in exp):
            first = label[:1]
            label = ("Crop " if part == 1 else "Livestock ") + (first.lower() if "A" <= first <= "Z" else first) \
                + label[1:]
        emit(s, label, e[2], count)
    emit(s, "Total cash expense", stmt["OperatingExpenseCash"], count)
    emit(s, "Net cash farm income", stmt["NetCashFarmIncome"], count)
    s = "Inventory Changes"
    for label, f in [("Prepaids and supplies", "InvChangePrepaidExp"), ("Accounts receivable", "InvChangeAccountsRec"),
                     ("Hedging accounts", "InvChangeHedging"), ("Other current assets", "other"),
                     ("Crops and feed", "InvChangeCropsAndFeed"), ("Market livestock", "InvChangeMarketLvst"),
                     ("Breeding livestock", "InvChangeBreedingLvst"), ("Other assets", "InvChangeOtherCap"),
                     ("Accounts payable", "InvChangeAccountsPay"), ("Accrued interest", "InvChangeAccruedInt"),
                     ("Total inventory change", "TotalInventoryChange"), ("Net operating profit", "NetOperatingProfit")]:
        emit(s, label, stmt[f], count)
    s = "Depreciation"
    for label, f in [("Machinery and equipment", "DeprMachAndEquip"), ("Titled vehicles", "DeprTitledVehicles"),
                     ("Buildings and improvements", "DeprBldgsAndImprov"), ("Total depreciation", "Depreciation"),
                     ("Net farm income from operations", "NetFmIncFromOperations"),
                     ("Gain or loss on capital sales", "GainOrLossOnCapitalSales"),
                     ("Net farm income", "NetFmIncBeforeExtraordinaryItems")]:
        emit(s, label, stmt[f], count)


def income_desc(code):
    if code >= 4901:
        return "User Added Income"
    row = setup.execute("select Description from Income where HistoricCode = ?", (code,)).fetchone()
    return row[0] if row else str(code)


PAGES = {"incomeExpense": income_expense, "household": household, "ownerEquity": owner_equity, "guidelines": lambda: guide(False),
         "scorecard": lambda: guide(True), "cropMarketing": crop_marketing, "inventory": inventory,
         "nonfarm": nonfarm, "operator": operator}
PAGES[page]()
print(json.dumps(out))
