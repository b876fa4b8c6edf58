#!/usr/bin/env python3
"""Independent reading of the error-check rules over a ranking database.

Usage: error_check_reference.py <database> <year>
Prints one line per check, "<check>: <farm ids in listing order, comma separated>",
computed straight from the tables with its own SQL and Python, for the
report's test to compare with what the report lists.
"""
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1])
year = int(sys.argv[2])
out = {}


def rows(sql, *args):
    return db.execute(sql, args).fetchall()


def n(v):
    return 0.0 if v is None else float(v)


def codes(text):
    found = set()
    for part in (text or "").split(";"):
        try:
            found.add(int(part.strip()))
        except ValueError:
            pass
    return found


live = "h.Year = ? and coalesce(h.DeleteData, 0) = 0"

farms = rows(f"""select h.FbmFarmId, g.TypeOfBusiness, g.SorvikBsValuationMethod, g.TotalFarmLaborHours,
    g.TotalHiredLaborHours, g.TotalAcreageOwned, g.TotalOwnedAcres, g.HiredLaborAverageHourlyWage,
    b.TotalDefLiab, e.TotalDefLiab, p.Depreciation, p.InterestPaidAccr, p.GrossFarmIncomeAccr,
    p.GrossFarmIncomeCash, p.OperatingExpenseCash, p.OperatingExpenseAccr, p.SorvikEndLiabDiscrepancy,
    p.OwnWagePlusValOfOpLabMgmt, s.CashFlowDiscrepancy, s.EquityDiscrepancy
    from HdbMainData h join FM_GENIN g on g.HdbMainDataId = h.HdbMainDataId
    join FM_BEGBS b on b.HdbMainDataId = h.HdbMainDataId join FM_ENDBS e on e.HdbMainDataId = h.HdbMainDataId
    join FM_PRFLQ p on p.HdbMainDataId = h.HdbMainDataId join FM_STMTS s on s.HdbMainDataId = h.HdbMainDataId
    where {live} order by h.FbmFarmId""", year)
tests = {
    1: lambda f: n(f[10]) > 0,
    2: lambda f: abs(n(f[18])) > 0.01 * abs(n(f[12])) or abs(n(f[18])) >= 5000,
    3: lambda f: abs(n(f[19])) > 0.01 * abs(n(f[12])) or abs(n(f[19])) >= 5000,
    4: lambda f: abs(n(f[16])) > 300,
    5: lambda f: n(f[3]) <= 0,
    6: lambda f: n(f[4]) > 0 and not (5 <= n(f[7]) <= 75),
    7: lambda f: n(f[11]) < 0,
    8: lambda f: n(f[17]) <= 0,
    9: lambda f: int(n(f[2])) != 3,
    10: lambda f: n(f[13]) <= 0 or n(f[14]) <= 0,
    11: lambda f: n(f[12]) <= 0,
    12: lambda f: n(f[15]) <= 0,
    13: lambda f: n(f[6]) > n(f[5]),
    15: lambda f: int(n(f[1])) == 1 and (n(f[8]) == 0 or n(f[9]) == 0),
}
for number, test in tests.items():
    out[f"farm {number}"] = [int(f[0]) for f in farms if test(f)]
organic = []
for farm_id, sorts, hdb in rows(f"""select h.FbmFarmId, g.SpecialSortList, h.HdbMainDataId from HdbMainData h
        join FM_GENIN g on g.HdbMainDataId = h.HdbMainDataId where {live} order by h.FbmFarmId""", year):
    if not codes(sorts) & {100, 110, 130}:
        continue
    values = [n(v) for (v,) in rows("select Value from FM_FMEXP where HdbMainDataId = ? and HistoricCode = 6150", hdb)]
    organic += [int(farm_id) for v in (values or [0.0]) if v == 0]
out["farm 14"] = organic
out["insurance"] = [int(r[0]) for r in rows(f"""select h.FbmFarmId from HdbMainData h join FM_FMINC i
    on i.HdbMainDataId = h.HdbMainDataId where {live} and i.HistoricCode = 4270 and i.Value > 20000
    order by h.FbmFarmId""", year)]

crops = rows(f"""select h.FbmFarmId, c.CropHistoricCode, c.CropTenureCode, c.CropType, c.CoverCrop,
    c.EstLaborHoursPerAcre, c.LbrMgtChargePerAcre, c.Yield, c.ValuePerUnit, c.MachineryCostPerAcre,
    d."5870", c.NormalAcres, d.Cp_Direx_Flat_Guid
    from HdbMainData h join CP_GENIN c on c.HdbMainDataId = h.HdbMainDataId
    join CP_DIREX_Flat d on d.CP_GENIN_Guid = c.CP_GENIN_Guid join CP_OVHEX_Flat o on o.CP_GENIN_Guid = c.CP_GENIN_Guid
    where {live} and c.DeleteEnterprise = 0 and c.EnterpriseAnalysis = 1 and coalesce(c.CombinedWithCoverCrop, 0) = 0
    order by h.FbmFarmId, c.CropHistoricCode, c.IsOrganic desc, c.CropTenureCode, c.CropType""", year)
expense_columns = [r[1] for r in rows("pragma table_info(CP_DIREX_Flat)") if r[1].isdigit()]
direct = {}
for guid, *values in rows(f'select Cp_Direx_Flat_Guid, {", ".join(chr(34) + c + chr(34) for c in expense_columns)} '
                          'from CP_DIREX_Flat'):
    direct[guid] = [n(v) for v in values]


def negative(values, acres):
    return any((v if acres == 0 else v / acres) < -0.01 for v in values)


crop_tests = {
    0: lambda c: not (c[1] in (136, 500, 574, 425, 147) or c[3] in (2, 3, 7) or n(c[4]) == 1 or c[2] == 4)
    and (n(c[5]) == 0 or n(c[6]) == 0),
    1: lambda c: not (c[3] in (1, 3, 5, 7) or n(c[4]) >= 1 or c[1] in (136, 500, 574, 425, 499, 715, 716, 147))
    and (n(c[7]) == 0 or n(c[8]) == 0),
    4: lambda c: not (c[1] == 499 or n(c[4]) >= 1 or c[3] in (2, 3, 6, 7)) and c[2] == 2 and n(c[10]) < 0.01,
    9: lambda c: negative(direct[c[12]], n(c[11])),
}
for number, test in crop_tests.items():
    out[f"crop {number}"] = [int(c[0]) for c in crops if test(c)]

stock = rows(f"""select h.FbmFarmId, l.LivestockHistoricCode, l.TotalLaborHours, l.LaborAndManagementCharge,
    l.PerHeadOrUnitDivisor, l.SomaticCellCount, l.LbsFatSold, l.LbsProteinSold, l.LV_GENIN_Guid
    from HdbMainData h join LV_GENIN l on l.HdbMainDataId = h.HdbMainDataId
    where {live} and l.DeleteEnterprise = 0 and l.EnterpriseAnalysis = 1
    order by h.FbmFarmId, l.LivestockHistoricCode, l.GeneralDescription""", year)
out["livestock 1"] = [int(s[0]) for s in stock if n(s[2]) == 0 or n(s[3]) == 0]
dairy = [s for s in stock if s[1] == 2420]
out["livestock 7"] = [int(s[0]) for s in dairy if n(s[5]) > 0 and n(s[4]) != 0 and n(s[5]) / n(s[4]) < 1000]
out["livestock 8"] = [int(s[0]) for s in dairy
                      if n(s[4]) != 0 and n(s[6]) + n(s[7]) != 0 and (n(s[6]) + n(s[7])) / n(s[4]) < 500]
negatives = []
for s in stock:
    for (value,) in rows("select ExpenseValue from LV_DIREX where LV_GENIN_Guid = ? and ExpenseValue < -1.0", s[8]):
        if n(s[4]) != 0 and n(value) / n(s[4]) < -1.01:
            negatives.append(int(s[0]))
out["livestock 11"] = negatives

for key, ids in out.items():
    print(f"{key}: {','.join(str(i) for i in ids)}")
