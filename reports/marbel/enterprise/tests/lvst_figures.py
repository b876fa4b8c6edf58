#!/usr/bin/env python3
"""Livestock enterprise page figures worked out straight from a ranking
database and the setup database, apart from the program.  Each figure is a
ratio of sums over the enterprise rows of a column: one column per year
given, and "all" over every year given.

Usage: lvst_figures.py <ranking database> <setup database> <enterprise code> <contract code>
                       <reporting unit 1 or 2> <year>...
Prints JSON: {"<year>" or "all": {"farms": n, "rows": n, "<figure>": value or [quantity, value], ...}, ...}
"""
import json
import sqlite3
import sys
from collections import defaultdict


def ratio(a, b):
    return a / b if b else 0.0


class Columns:
    """Sums and farm-years per column: every row adds to its year's column
    and to "all"."""

    def __init__(self):
        self.sums = defaultdict(lambda: defaultdict(float))
        self.farms = defaultdict(set)

    def add(self, farm_year, year, values):
        for column in (str(year), "all"):
            self.farms[column].add(farm_year)
            s = self.sums[column]
            s["rows"] += 1
            for key, value in values.items():
                s[key] += value

    def figures(self, make):
        """make(sums, farm count) gives a column's figures."""
        out = {}
        for column, s in self.sums.items():
            farms = len(self.farms[column])
            out[column] = dict(make(s, farms), farms=farms, rows=int(s["rows"]))
        return out


def enterprise_rows(db, table, names, where, args, years):
    """(farm-year id, year, {column: value, 0 for NULL}) of the analysed,
    not deleted enterprise rows of the years."""
    marks = ",".join("?" * len(years))
    rows = db.execute(
        "SELECT h.HdbMainDataId, h.Year, " + ", ".join("e." + c for c in names) + " FROM HdbMainData h JOIN " +
        table + " e ON e.HdbMainDataId = h.HdbMainDataId WHERE e.EnterpriseAnalysis = 1 AND e.DeleteEnterprise = 0 "
        "AND " + where + " AND h.Year IN (" + marks + ")", list(args) + years).fetchall()
    return [(key, year, {c: v or 0 for c, v in zip(names, values)}) for key, year, *values in rows]


# Livestock figures per unit of the reporting unit: (label, LV_GENIN column).
LVST_PER_UNIT = [
    ("Gross margin", "GrossMargin"),
    ("Total direct expenses", "TotalDirectExpenses"),
    ("Return over direct expense", "ReturnOverDirectExpenses"),
    ("Total overhead expenses", "TotalOverheadExpenses"),
    ("Total dir & ovhd expenses", "TotalExpenses"),
    ("Net return", "NetReturnForEnterprise"),
    ("Labor & management charge", "LaborAndManagementCharge"),
    ("Net return over lbr & mgt", "NetReturnOverLaborAndMgt"),
    ("Est. labor hours per unit", "TotalLaborHours"),
]
# Quantity-and-value rows: (label, number column, pounds column, value column).
LVST_QUANTITY_ROWS = [
    ("Cull sales", "CullSalesNumber", "CullSalesPounds", "CullSalesValue"),
    ("Purchased", "PurchasedNumber", "PurchasedPounds", "PurchaseValue"),
    ("Inventory change", "TotalInvChangeNumber", "TotalInvChangePounds", "TotalInvChangeValue"),
]
LVST_OTHER = ["PerWeightDivisor", "PerHeadOrUnitDivisor", "CopDivisor", "TotCostWithOtherRev", "TotCostWithLabAndOthRev",
              "ButcheredValue", "TransferredInValue", "HedgeAcctIncome", "MiscLvstIncome", "LvstInsIncome",
              "LvstGovtPayments"]


def livestock(db, setup, code, contract, unit, years):
    guid, breed_finish, category, grower_category = setup.execute(
        "SELECT LvstEnterprise_Guid, BreedFinish, EntCategory, EntCategoryContractee FROM LvstEnterprise "
        "WHERE HistoricCode = ?", [code]).fetchone()
    if contract == 1:
        category = grower_category
    pig_spaces = contract == 1 and category == 60
    # Quantities in head when the first offspring product is sold by the head, else in pounds.
    sale_unit = setup.execute(
        "SELECT SaleUnit FROM LvstProducts WHERE LvstEnterprise_Guid = ? AND ProductType IN (0, 1) "
        "ORDER BY DisplayOrder LIMIT 1", [guid]).fetchone()
    by_head = sale_unit is not None and sale_unit[0] == 1
    names = sorted({c for _, c in LVST_PER_UNIT} | {c for row in LVST_QUANTITY_ROWS for c in row[1:]} |
                   set(LVST_OTHER))
    cols = Columns()
    where = "e.LivestockHistoricCode = ? AND e.ContractCode = ?"
    for key, year, r in enterprise_rows(db, "LV_GENIN", names, where, [code, contract], years):
        r["D"] = r["PerWeightDivisor"] if unit == 1 else r["PerHeadOrUnitDivisor"]
        r["Cop"] = r["PerHeadOrUnitDivisor"] if pig_spaces else r["CopDivisor"]
        cols.add(key, year, r)

    def figures(s, farms):
        out = {label: ratio(s[c], s["D"]) for label, c in LVST_PER_UNIT}
        for label, number, pounds, value in LVST_QUANTITY_ROWS:
            out[label] = [ratio(s[number if by_head else pounds], s["D"]), ratio(s[value], s["D"])]
        direct, total, labor = s["TotalDirectExpenses"], s["TotalExpenses"], s["LaborAndManagementCharge"]
        if breed_finish == 1:
            cop = [direct, total, s["TotCostWithOtherRev"], s["TotCostWithLabAndOthRev"]]
        else:
            # Finished animals: what was bought in, moved in or built up is not produced here.
            a = -(s["CullSalesValue"] + s["ButcheredValue"] + s["PurchaseValue"] + s["TransferredInValue"] +
                  s["TotalInvChangeValue"])
            o = s["HedgeAcctIncome"] + s["MiscLvstIncome"] + s["LvstInsIncome"] + s["LvstGovtPayments"]
            cop = [a + direct, a + total, a + total - o, a + total + labor - o]
        labels = ["Total direct expense per unit", "Total dir& ovhd expense per unit",
                  "With other revenue adjustments", "With labor and management"]
        for label, value in list(zip(labels, cop))[:2 if pig_spaces else 4]:
            out[label] = ratio(value, s["Cop"])
        return out

    return cols.figures(figures)


def main():
    out = livestock(sqlite3.connect(sys.argv[1]), sqlite3.connect(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]),
                    int(sys.argv[5]), [int(y) for y in sys.argv[6:]])
    print(json.dumps(out))


if __name__ == "__main__":
    main()
