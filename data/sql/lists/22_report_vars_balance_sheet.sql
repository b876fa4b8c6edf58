-- Balance-sheet report variables (report type 1). Variables with DatasetCode
-- 0 are computed by historic code from the beginning or ending balance sheet
-- of the farm-year (market or cost figures by the balance sheet's own
-- valuation method). Variables that name only a balance-sheet account and an
-- asset value method (1 market, 2 cost) take their titles from that account
-- of the setup database's analysis balance sheet (BSType 3), with " - Market"
-- or " - Cost" after them.
-- One row per line; a new variable takes a free code and the next DisplayOrder.

INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, BSAccountCode, AssetValueMethod, DatasetCode, DBFieldName, DisplayDescription, DecimalPlaces, IsDollars) VALUES
    (1, 10, 809, 0, 0, 0, 'EndOthCurrAssets', 'Receivables, Hedging, Growing Crops and Other (End)', 0, 1),
    (1, 20, 810, 0, 0, 0, 'BegOthCurrAssets', 'Receivables, Hedging, Growing Crops and Other (Beg)', 0, 1),
    (1, 30, 817, 0, 0, 0, 'EndAccrIntAndPayables', 'Accrued Interest and Accounts Payable (End)', 0, 1),
    (1, 40, 818, 0, 0, 0, 'BegAccrIntAndPayables', 'Accrued Interest and Accounts Payable (Beg)', 0, 1),
    (1, 50, 901, 2010, 0, 0, 'EndBreedingLvst', 'Breeding Livestock (End)', 0, 1),
    (1, 60, 904, 2020, 0, 0, 'BegMachAndEquip', 'Machinery and Equipment (Beg)', 0, 1),
    (1, 70, 907, 2020, 0, 0, 'EndMachAndEquip', 'Machinery and Equipment (End)', 0, 1),
    (1, 80, 910, 2020, 0, 0, 'BegMachEquipInvest', 'Beginning Machinery Investment', 0, 1),
    (1, 90, 913, 3020, 0, 0, 'EndBuildings', 'Buildings and Improvements (End)', 0, 1),
    (1, 100, 916, 3020, 0, 0, 'BegBuildings', 'Buildings and Improvements (Beg)', 0, 1),
    (1, 110, 919, 2040, 0, 0, 'BegOthIntmAndLtAssets', 'Other Intermediate and Long-term Assets (Beg)', 0, 1),
    (1, 120, 920, 0, 0, 0, 'SoldOthIntmAndLtAssets', 'Other Intermediate and Long-term Assets Sold', 0, 1),
    (1, 130, 922, 2040, 0, 0, 'EndOthIntmAndLtAssets', 'Other Intermediate and Long-term Assets (End)', 0, 1),
    (1, 140, 923, 0, 0, 0, 'PurchOthIntmAndLtAssets', 'Other Intermediate and Long-term Assets Purchased', 0, 1),
    (1, 150, 925, 3010, 0, 0, 'EndFarmLand', 'Farm Land (End)', 0, 1),
    (1, 160, 928, 3010, 0, 0, 'BegFarmLand', 'Farm Land (Beg)', 0, 1),
    (1, 170, 9001, 2030, 0, 0, 'EndTitledVehicles', 'Titled Vehicles (End)', 0, 1),
    (1, 180, 9003, 2030, 0, 0, 'BegTitledVehicles', 'Titled Vehicles (Beg)', 0, 1),
    (1, 190, 960, 0, 0, 21, 'CashAndChecking', 'Cash and Checking (Beg)', 0, 1),
    (1, 200, 961, 0, 0, 22, 'CashAndChecking', 'Cash and Checking (End)', 0, 1),
    (1, 210, 962, 0, 0, 22, 'MktTotalFarmAssets', 'Total Farm Assets, Market (End)', 0, 1),
    (1, 220, 963, 0, 0, 22, 'FarmTotalLiab', 'Total Farm Liabilities (End)', 0, 1),
    (1, 230, 964, 0, 0, 22, 'NetWorthWithDef', 'Net Worth, Market (End)', 0, 1);

INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, BSAccountCode, AssetValueMethod, DecimalPlaces, IsDollars) VALUES
    (1, 300, 950, 2020, 1, 0, 1),
    (1, 310, 951, 2020, 2, 0, 1),
    (1, 320, 952, 3010, 1, 0, 1),
    (1, 330, 953, 3010, 2, 0, 1),
    (1, 340, 954, 2010, 1, 0, 1),
    (1, 350, 955, 2010, 2, 0, 1);

UPDATE HDBReportVars SET InputListTitle = DisplayDescription WHERE ReportType = 1 AND InputListTitle IS NULL;
UPDATE HDBReportVars SET VarName = DBFieldName WHERE ReportType = 1 AND VarName IS NULL;
