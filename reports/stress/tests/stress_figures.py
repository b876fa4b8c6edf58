#!/usr/bin/env python3
"""Stress report columns computed straight from a ranking database.

Usage: stress_figures.py <database> <report type 42|46> <year> <shocks>
shocks: "type:percent:checked:combine,..." in list order (after filtering).
Prints one line per report column: the column code, then "code=value" for
every stored ratio of the report type, the value being its recomputed
("New") value over the averaged farm-years or borrower-years.
"""
import sqlite3
import sys

FARM_SOURCES = {
    'FM_PrfLq': {107: 'NetFmIncBeforeExtraordinaryItems', 1010: 'ValueOfOperatorsLaborAndMgmt',
                 1015: 'ValueOfFarmProduction', 1208: 'NetNonfarmIncome', 29000: 'OperatingExpenseAccr',
                 29010: 'GrossFarmIncomeAccr', 29070: 'InterestPaidAccr', 29080: 'Depreciation',
                 29150: 'GainOrLossOnCapitalSales', 29160: 'OwnerWithdraws_AdjFamLiv', 29170: 'IncomeTax',
                 29200: 'CashCapitalReplacement', 29230: 'TermDebtInterest', 29470: 'DepreciationAsExpense',
                 29620: 'DCRInterestAccr', 29630: 'DCRDebtPayments'},
    'FM_Stmts': {1830: 'CashFlowDiscrepancy'},
    'FM_BegBs': {21100: 'TotalCurrentAssets', 21120: 'FarmTotalCurrentLiab', 22850: 'NetWorthNoDef',
                 24150: 'FarmAccruedIntWithCcc', 24160: 'FarmCurrentNotes', 24170: 'FarmPrinDueOnTermDebt',
                 24190: 'FarmTotalIntmLiab', 24211: 'FarmTotalLongtermLiab', 24260: 'MktNfTotalAssets',
                 24300: 'MktTotalIntermediateAssets', 24310: 'MktTotalLongtermAssets', 24340: 'NonfarmTotalLiab',
                 30060: 'CccCropsMarketValue', 30070: 'CccCropsMktValueAsTagged', 30080: 'CccCropsPrinAndInt',
                 30090: 'CccCropsPrinAndIntAsTagged'},
    'FM_EndBs': {21110: 'TotalCurrentAssets', 21130: 'FarmTotalCurrentLiab', 22830: 'NetWorthNoDef',
                 25150: 'FarmAccruedIntWithCcc', 25160: 'FarmCurrentNotes', 25170: 'FarmPrinDueOnTermDebt',
                 25190: 'FarmTotalIntmLiab', 25210: 'FarmTotalLongtermLiab', 25280: 'MktNfTotalAssets',
                 25320: 'MktTotalIntermediateAssets', 25340: 'MktTotalLongtermAssets', 25370: 'NonfarmTotalLiab',
                 30110: 'CccCropsMarketValue', 30120: 'CccCropsMktValueAsTagged', 30130: 'CccCropsPrinAndInt',
                 30140: 'CccCropsPrinAndIntAsTagged'},
}
BORROWER_COLUMNS = {60010: 'CashAndEquiv', 60020: 'NetTradeRec', 60050: 'TotalCurrentAssets',
                    60100: 'NetFixedA_Cst', 60110: 'NetIntang_Cst', 60120: 'OthNoncurrentA_Cst',
                    60140: 'NetFixedA_Mkt', 60150: 'NetIntang_Mkt', 60160: 'OthNoncurrentA_Mkt',
                    60190: 'CurrentMaturitiesLTD', 60230: 'TotalCurrentLiab', 60270: 'TotalLiab',
                    60300: 'NetSales', 60310: 'CostOfGoodsSold', 60330: 'OperatingExpense',
                    60340: 'OperatingProfit', 60350: 'OtherExpense', 60370: 'InterestExpense',
                    60380: 'Depreciation'}
FARM_RATIOS = [1702, 20520, 22590, 22710, 1718, 1720, 1721, 1723, 29610, 29670, 1730, 1731, 1426]
BORROWER_RATIOS = [60390, 60400, 60410, 60420, 60430, 60440, 60450, 60460, 60470, 60480, 60490, 60500,
                   60510, 60520]


def div(a, b):
    return 0.0 if b == 0 else a / b


def farm_values(base, prod_value, f):
    """The recomputed farm ratios for factors f (g, o, i, ca, na)."""
    g, o, i, ca, na = f['g'], f['o'], f['i'], f['ca'], f['na']
    b = lambda c: base.get(c, 0.0)
    cur_end = b(30110) + (b(21110) - b(30120))
    ca_end = cur_end * ca
    cl_end = b(30130) + (b(21130) - b(30140))
    tot_liab_end = b(25210) + b(25190) + cl_end
    interest = b(29070) + tot_liab_end * i
    gross = b(29010) * g
    opex = b(29000) * o
    nfi_ops = gross - opex - interest
    nfi = b(29150) + nfi_ops
    beg_cur = b(30060) + (b(21100) - b(30070))
    beg_farm_assets = b(24310) + b(24300) + beg_cur
    end_farm_assets = b(25340) * na + b(25320) * na + ca_end
    beg_cl = b(30080) + (b(21120) - b(30090))
    beg_liab = b(24211) + b(24190) + beg_cl
    nw_change = (b(22830) - b(22850)) - (b(107) - nfi)
    roa_num = interest + nfi_ops - b(1010)
    value_prod = gross - prod_value * o
    avg_assets = (end_farm_assets + beg_farm_assets) / 2
    avg_nw = avg_assets - (tot_liab_end + beg_liab) / 2
    capacity = b(29620) + b(29470) + b(1208) + nfi_ops - b(29170) - b(29160) - b(1830)
    debt_pay = b(29630)
    return {
        1702: div(ca_end, cl_end),
        20520: div(ca_end - cl_end, gross) * 100,
        22590: div(tot_liab_end, end_farm_assets) * 100,
        22710: div(tot_liab_end, end_farm_assets - tot_liab_end),
        1718: div(roa_num, avg_assets) * 100,
        1720: div(nfi_ops - b(1010), avg_nw) * 100,
        1721: div(roa_num, value_prod) * 100,
        1723: nfi,
        29610: div(capacity, debt_pay),
        29670: div(capacity, b(29200) + debt_pay),
        1730: div(value_prod, avg_assets) * 100,
        1731: div(b(29080) + opex, gross) * 100,
        1426: div(nw_change, b(22850)) * 100,
    }


def borrower_values(base, f):
    b = lambda c: base.get(c, 0.0)
    ca, na, s, k, o, i = f['ca'], f['na'], f['s'], f['k'], f['o'], f['i']
    # Market valuation: current assets and the market non-current items.
    total_assets = b(60050) * ca + (b(60140) + b(60150) + b(60160)) * na
    liab = b(60270)
    net_worth = total_assets - liab
    sales = b(60300) * s
    gross_profit = sales - b(60310) * k
    oper_profit = gross_profit - b(60330) * o
    interest = b(60370) * (1 + i)
    other = interest + (b(60350) - b(60370))
    pbt = oper_profit - other
    cur_assets = b(60050) * ca
    return {
        60390: div(cur_assets, b(60230)),
        60400: div(b(60020) * ca + b(60010) * ca, b(60230)),
        60410: div(sales, cur_assets - b(60230)),
        60420: div(b(60340), interest),
        60430: div(b(60380) + pbt, b(60190)),
        60440: div(b(60380) + interest + pbt, interest + b(60190)),
        60450: div(liab, net_worth),
        60460: div(liab, b(60380) + interest + pbt),
        60470: div(gross_profit, sales) * 100,
        60480: div(oper_profit, sales) * 100,
        60490: div(pbt, sales) * 100,
        60500: div(pbt, total_assets) * 100,
        60510: div(pbt, net_worth) * 100,
        60520: div(sales, total_assets),
    }


def averages(con, report_type, year):
    if report_type == 42:
        codes, cols, joins = [], [], []
        for table, columns in FARM_SOURCES.items():
            joins.append(f"join {table} on {table}.HdbMainDataId = h.HdbMainDataId")
            for code, column in columns.items():
                codes.append(code)
                cols.append(f"{table}.{column}")
        sql = (f"select {', '.join(cols)} from HdbMainData h join FM_Guide on FM_Guide.HdbMainDataId = "
               f"h.HdbMainDataId {' '.join(joins)} where h.Year = ? and h.AnalysisType = 0 and h.DeleteData = 0")
    else:
        codes = list(BORROWER_COLUMNS)
        cols = [f"c.{BORROWER_COLUMNS[code]}" for code in codes]
        sql = (f"select {', '.join(cols)} from HdbMainData h join C_N_I_Info c on c.HdbMainDataId = "
               f"h.HdbMainDataId where h.Year = ? and h.AnalysisType = 8 and h.DeleteData = 0 "
               f"and c.RatioValutationMethod = 1")
    rows = con.execute(sql, (year,)).fetchall()
    if not rows:
        return {}, 0
    sums = [0.0] * len(codes)
    for row in rows:
        for n, value in enumerate(row):
            sums[n] += float(value or 0)
    return {code: sums[n] / len(rows) for n, code in enumerate(codes)}, len(rows)


def main():
    path, report_type, year, shocks = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    con = sqlite3.connect(path)
    base, count = averages(con, report_type, year)
    neutral = {'g': 1.0, 'o': 1.0, 'i': 0.0, 'ca': 1.0, 'na': 1.0, 's': 1.0, 'k': 1.0}
    keys = {1: 'g', 10: 'o', 100: 'i', 1000: 'ca', 10000: 'na', 100000: 's', 1000000: 'k'}
    columns = [(0, dict(neutral))]
    combined, marked = dict(neutral), 0
    for item in filter(None, shocks.split(',')):
        code, percent, checked, combine = (int(x) for x in item.split(':'))
        value = percent / 100 if code == 100 else 1 + percent / 100
        if combine:
            marked += 1
            combined[keys[code]] = value
        if checked:
            factors = dict(neutral)
            factors[keys[code]] = value
            columns.append((code, factors))
    if marked > 1:
        columns.append((1111111, combined))
    # The farm production expense is taken once, at the load, unshocked.
    production = base.get(29010, 0.0) - base.get(1015, 0.0)
    print(f"count {count}")
    for code, factors in columns:
        values = farm_values(base, production, factors) if report_type == 42 else borrower_values(base, factors)
        print(code, ' '.join(f"{c}={v!r}" for c, v in values.items()))


main()
