-- Whole-farm report variables (report type 2): the grid report ranks farms by
-- the variables marked for the grid; summary report rows name any of them by
-- historic code. DatasetCode is the section number of the farm table that
-- holds DBFieldName. Codes 20010 and 20030 stand for the farm's own income and
-- expense items, which the program lists in their place.
--
-- The summary variables below the grid ones have DatasetCode 0: the program
-- computes them from the farm-year's tables by historic code, choosing cost
-- or market figures by the farm's valuation method.
-- One row per line; a new variable takes a free code and the next DisplayOrder.

INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, DatasetCode, DBFieldName, DisplayDescription, DecimalPlaces, IsPercent, IsDollars, SortAscending, UseInVelmorGrid, DefaultItem, DivideMe, DivisorCode, ColTitle1, ColTitle2, ColTitle3) VALUES
    (2, 10, 20010, 0, '', 'Farm Income Items', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Income', 'Items'),
    (2, 20, 20030, 0, '', 'Farm Expense Items', 0, 0, 1, 1, 1, 0, 0, 0, '', 'Expense', 'Items'),
    (2, 30, 29010, 8, 'GrossFarmIncomeAccr', 'Gross Farm Income', 0, 0, 1, 0, 1, 1, 0, 0, '', 'Gross Farm', 'Income'),
    (2, 40, 107, 8, 'NetFmIncBeforeExtraordinaryItems', 'Net Farm Income', 0, 0, 1, 0, 1, 1, 0, 0, '', 'Net Farm', 'Income'),
    (2, 50, 20110, 8, 'TotalCropIncome', 'Total Crop Income', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Total Crop', 'Income'),
    (2, 60, 20120, 8, 'TotalLvstIncome', 'Total Livestock Income', 0, 0, 1, 0, 1, 0, 0, 0, 'Total', 'Livestock', 'Income'),
    (2, 70, 20130, 8, 'TotalGovtIncome', 'Government Payments', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Government', 'Payments'),
    (2, 80, 20160, 8, 'TotalMktChIncome', 'Market Channel Income', 0, 0, 1, 0, 1, 0, 0, 0, 'Market', 'Channel', 'Income'),
    (2, 90, 29000, 8, 'OperatingExpenseAccr', 'Total Operating Expense', 0, 0, 1, 1, 1, 0, 0, 0, 'Total', 'Operating', 'Expense'),
    (2, 100, 29070, 8, 'InterestPaidAccr', 'Farm Interest', 0, 0, 1, 1, 1, 0, 0, 0, '', 'Farm', 'Interest'),
    (2, 110, 29080, 8, 'Depreciation', 'Depreciation', 0, 0, 1, 1, 1, 0, 0, 0, '', 'Deprec-', 'iation'),
    (2, 120, 1015, 8, 'ValueOfFarmProduction', 'Value of Farm Production', 0, 0, 1, 0, 1, 0, 0, 0, 'Value of', 'Farm', 'Production'),
    (2, 130, 1010, 8, 'ValueOfOperatorsLaborAndMgmt', 'Value of Operator Labor and Management', 0, 0, 1, 0, 1, 0, 0, 0, 'Operator', 'Labor &', 'Mgmt'),
    (2, 140, 20140, 8, 'NetCashFarmIncome', 'Net Cash Farm Income', 0, 0, 1, 0, 1, 0, 0, 0, 'Net Cash', 'Farm', 'Income'),
    (2, 150, 20150, 8, 'TotalInventoryChange', 'Inventory Change', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Inventory', 'Change'),
    (2, 160, 1208, 8, 'NetNonfarmIncome', 'Net Nonfarm Income', 0, 0, 1, 0, 1, 0, 0, 0, 'Net', 'Nonfarm', 'Income'),
    (2, 170, 1426, 8, 'MktNwChangePct', 'Change in Net Worth (Mkt)', 1, 1, 0, 0, 1, 0, 0, 0, 'Change in', 'Net Worth', '(Mkt)'),
    (2, 180, 1726, 8, 'AccrTermDebtCoverageRatio', 'Term Debt Coverage Ratio', 2, 0, 0, 0, 1, 1, 0, 0, 'Term Debt', 'Coverage', 'Ratio'),
    (2, 190, 29610, 8, 'DebtCoverageRatioAccr', 'Debt Coverage Ratio', 2, 0, 0, 0, 1, 0, 0, 0, 'Debt', 'Coverage', 'Ratio'),
    (2, 200, 20300, 1, 'TotalCropAcres', 'Total Crop Acres', 0, 0, 0, 0, 1, 0, 0, 0, '', 'Total Crop', 'Acres'),
    (2, 210, 20310, 1, 'TotalOwnedAcres', 'Owned Acres', 0, 0, 0, 0, 1, 0, 0, 0, '', 'Owned', 'Acres'),
    (2, 220, 20320, 1, 'TotalCashRentedAcres', 'Cash Rented Acres', 0, 0, 0, 0, 1, 0, 0, 0, 'Cash', 'Rented', 'Acres'),
    (2, 230, 20330, 1, 'PercentCropAcresOwned', 'Percent of Crop Acres Owned', 1, 1, 0, 0, 1, 0, 0, 0, 'Pct Crop', 'Acres', 'Owned'),
    (2, 240, 20340, 1, 'NumberOfOperators', 'Number of Operators', 1, 0, 0, 0, 1, 0, 0, 0, '', 'Number of', 'Operators'),
    (2, 250, 20350, 1, 'TotalFarmLaborHours', 'Total Labor Hours', 0, 0, 0, 0, 1, 0, 0, 0, 'Total', 'Labor', 'Hours'),
    (2, 260, 20360, 1, 'AgeOfOperator1', 'Age of Operator', 0, 0, 0, 0, 1, 0, 0, 0, '', 'Age of', 'Operator'),
    (2, 270, 20370, 1, 'YearsFarmedOperator1', 'Years Farming', 0, 0, 0, 0, 1, 0, 0, 0, '', 'Years', 'Farming'),
    (2, 280, 20380, 1, 'ValueOfFarmProductionPerHour', 'Value of Farm Production per Hour', 2, 0, 1, 0, 1, 0, 0, 0, '', 'Value Prod', 'per Hour'),
    (2, 290, 20390, 1, 'MachInvestPerAcreMkt', 'Machinery Investment per Acre (Mkt)', 2, 0, 1, 1, 1, 0, 0, 0, 'Mach Inv', 'per Acre', '(Mkt)'),
    (2, 300, 1702, 17, 'CurrentRatioEnd', 'Current Ratio', 2, 0, 0, 0, 1, 1, 0, 0, '', 'Current', 'Ratio'),
    (2, 310, 1704, 17, 'WorkingCapitalEnd', 'Working Capital', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Working', 'Capital'),
    (2, 320, 20520, 17, 'WorkingCapToRevEnd', 'Working Capital to Gross Revenue', 1, 1, 0, 0, 1, 0, 0, 0, 'Working', 'Capital to', 'Revenue'),
    (2, 330, 22560, 17, 'EndMktFarmDebtToAssetRatio', 'Farm Debt to Asset Ratio (Mkt)', 1, 1, 0, 1, 1, 1, 0, 0, 'Debt to', 'Asset', '(Mkt)'),
    (2, 340, 20400, 17, 'EndMktFarmEquityToAssetRatio', 'Farm Equity to Asset Ratio (Mkt)', 1, 1, 0, 0, 1, 0, 0, 0, 'Equity to', 'Asset', '(Mkt)'),
    (2, 350, 22690, 17, 'EndMktFarmDebtToEquityRatio', 'Farm Debt to Equity Ratio (Mkt)', 2, 0, 0, 1, 1, 0, 0, 0, 'Debt to', 'Equity', '(Mkt)'),
    (2, 360, 1718, 17, 'RateOfRetOnFarmAssetsMkt', 'Rate of Return on Farm Assets (Mkt)', 1, 1, 0, 0, 1, 1, 0, 0, 'Return on', 'Assets', '(Mkt)'),
    (2, 370, 1720, 17, 'RateOfRetOnFarmEquityMkt', 'Rate of Return on Farm Equity (Mkt)', 1, 1, 0, 0, 1, 0, 0, 0, 'Return on', 'Equity', '(Mkt)'),
    (2, 380, 1721, 17, 'OperatingProfitMarginCost', 'Operating Profit Margin (Cost)', 1, 1, 0, 0, 1, 0, 0, 0, 'Operating', 'Profit Mgn', '(Cost)'),
    (2, 390, 1723, 17, 'NetFarmIncomeCost', 'Net Farm Income (Cost)', 0, 0, 1, 0, 1, 0, 0, 0, 'Net Farm', 'Income', 'Cost'),
    (2, 400, 20410, 17, 'EbitdaMkt', 'EBITDA (Mkt)', 0, 0, 1, 0, 1, 0, 0, 0, '', '', 'EBITDA Mkt'),
    (2, 410, 20420, 17, 'CapitalRepaymentMargin', 'Capital Debt Repayment Margin', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Repayment', 'Margin'),
    (2, 420, 20430, 17, 'ReplacementMargin', 'Replacement Margin', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Replaceme.', 'Margin'),
    (2, 430, 1730, 17, 'AssetTurnoverRateMkt', 'Asset Turnover Rate (Mkt)', 1, 1, 0, 0, 1, 0, 0, 0, 'Asset', 'Turnover', 'Rate Mkt'),
    (2, 440, 1731, 17, 'OperatingExpenseRatio', 'Operating Expense Ratio', 1, 1, 0, 1, 1, 0, 0, 0, 'Operating', 'Expense', 'Ratio'),
    (2, 450, 20440, 17, 'DepreciationExpenseRatio', 'Depreciation Expense Ratio', 1, 1, 0, 1, 1, 0, 0, 0, 'Deprec.', 'Expense', 'Ratio'),
    (2, 460, 20450, 17, 'InterestExpenseRatio', 'Interest Expense Ratio', 1, 1, 0, 1, 1, 0, 0, 0, 'Interest', 'Expense', 'Ratio'),
    (2, 470, 20460, 17, 'NetFarmIncomeRatio', 'Net Farm Income Ratio', 1, 1, 0, 0, 1, 0, 0, 0, 'Net Farm', 'Income', 'Ratio'),
    (2, 480, 20470, 17, 'TermDebtToEbitda', 'Term Debt to EBITDA', 2, 0, 0, 1, 1, 0, 0, 0, '', 'Term Debt', 'to EBITDA'),
    (2, 490, 21110, 22, 'TotalCurrentAssets', 'Total Current Assets (End)', 0, 0, 1, 0, 1, 0, 0, 0, 'Total', 'Current', 'Assets End'),
    (2, 500, 21130, 22, 'FarmTotalCurrentLiab', 'Total Current Liabilities (End)', 0, 0, 1, 1, 1, 0, 0, 0, 'Current', 'Liab.', '(End)'),
    (2, 510, 20600, 22, 'MktTotalFarmAssets', 'Total Farm Assets (Mkt)', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Total Farm', 'Assets Mkt'),
    (2, 520, 20610, 22, 'FarmTotalLiab', 'Total Farm Liabilities', 0, 0, 1, 1, 1, 0, 0, 0, '', 'Total Farm', 'Liab.'),
    (2, 530, 20620, 22, 'MktTotalAssets', 'Total Assets (Mkt)', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Total', 'Assets Mkt'),
    (2, 540, 22830, 22, 'NetWorthNoDef', 'Net Worth (Mkt)', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Net Worth', 'Mkt'),
    (2, 550, 20640, 19, 'TotalFamilyLiving', 'Total Family Living', 0, 0, 1, 1, 1, 0, 0, 0, 'Total', 'Family', 'Living'),
    (2, 560, 20650, 19, 'NumberOfFamilyMembers', 'Family Members', 1, 0, 0, 0, 1, 0, 0, 0, '', 'Family', 'Members'),
    (2, 570, 21030, 16, 'FamilyLivingExpenseApparent', 'Apparent Family Living Expense', 0, 0, 1, 1, 1, 0, 0, 0, 'Apparent', 'Family', 'Living'),
    (2, 580, 20670, 2, 'PurchTotalFarm', 'Farm Capital Purchases', 0, 0, 1, 0, 1, 0, 0, 0, 'Farm', 'Capital', 'Purchases'),
    (2, 590, 20680, 2, 'SoldTotalFarm', 'Farm Capital Sales', 0, 0, 1, 0, 1, 0, 0, 0, 'Farm', 'Capital', 'Sales');

INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, DatasetCode, DBFieldName, DisplayDescription, DecimalPlaces, IsPercent, IsDollars) VALUES
    (2, 1000, 30240, 0, 'RRFarmAssetsCost', 'Rate of Return on Farm Assets (Cost)', 1, 1, 0),
    (2, 1010, 30250, 0, 'RRFarmAssetsMkt', 'Rate of Return on Farm Assets (Mkt)', 1, 1, 0),
    (2, 1020, 30260, 0, 'RRFarmEquityCost', 'Rate of Return on Farm Equity (Cost)', 1, 1, 0),
    (2, 1030, 30270, 0, 'RRFarmEquityMkt', 'Rate of Return on Farm Equity (Mkt)', 1, 1, 0),
    (2, 1040, 30280, 0, 'OPMarginCost', 'Operating Profit Margin (Cost)', 1, 1, 0),
    (2, 1050, 30290, 0, 'OPMarginMkt', 'Operating Profit Margin (Mkt)', 1, 1, 0),
    (2, 1060, 30300, 0, 'NFICost', 'Net Farm Income (Cost)', 0, 0, 1),
    (2, 1070, 30310, 0, 'NFIMkt', 'Net Farm Income (Mkt)', 0, 0, 1),
    (2, 1080, 30320, 0, 'TDCRatio', 'Term Debt Coverage Ratio', 2, 0, 0),
    (2, 1090, 30330, 0, 'TDCRatioAccr', 'Term Debt Coverage Ratio (Accrual)', 2, 0, 0),
    (2, 1100, 30340, 0, 'CapRepayMargin', 'Capital Debt Repayment Margin', 0, 0, 1),
    (2, 1110, 30350, 0, 'CapRepayMarginAccr', 'Capital Debt Repayment Margin (Accrual)', 0, 0, 1),
    (2, 1120, 30360, 0, 'ATRCost', 'Asset Turnover Rate (Cost)', 1, 1, 0),
    (2, 1130, 30370, 0, 'ATRMkt', 'Asset Turnover Rate (Mkt)', 1, 1, 0),
    (2, 1140, 30380, 0, 'OpExpRatio', 'Operating Expense Ratio', 1, 1, 0),
    (2, 1150, 30390, 0, 'DeprExpRatio', 'Depreciation Expense Ratio', 1, 1, 0),
    (2, 1160, 30400, 0, 'IntExpRatio', 'Interest Expense Ratio', 1, 1, 0),
    (2, 1170, 30410, 0, 'NFIRatio', 'Net Farm Income Ratio', 1, 1, 0),
    (2, 1180, 30420, 0, 'NetNonfarmInc', 'Net Nonfarm Income', 0, 0, 1),
    (2, 1190, 30430, 0, 'FamLivingExp', 'Family Living Expense', 0, 0, 1),
    (2, 1200, 30670, 0, 'WorkCapToRev', 'Working Capital to Gross Revenue', 1, 1, 0),
    (2, 1210, 30990, 0, 'NetOpProfit', 'Net Operating Profit', 0, 0, 1),
    (2, 1220, 31000, 0, 'ChgInNetWorth', 'Change in Net Worth', 0, 0, 1),
    (2, 1230, 1805, 0, 'FamLivingLessDiv', 'Family Living less Dividends Paid', 0, 0, 1);

-- Analysis source of the farm-year, printed as a text ("Sorvik", "Sch F").
INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, DatasetCode, DBFieldName, DisplayDescription, DataType) VALUES
    (2, 1500, 180, 60, 'AnalysisType', 'Analysis Source', 1);

-- Section headings of summary reports: text rows without a value.
INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, DatasetCode, DBFieldName, DisplayDescription, DataType) VALUES
    (2, 1510, 91, 0, 'TitleProfitability', 'PROFITABILITY', 2),
    (2, 1520, 92, 0, 'TitleLiquidity', 'LIQUIDITY', 2),
    (2, 1530, 93, 0, 'TitleSolvency', 'SOLVENCY', 2),
    (2, 1540, 94, 0, 'TitleEfficiency', 'FINANCIAL EFFICIENCY', 2);

-- Variables computed by formula over other variables: FormulaVars lists the
-- historic codes the formula reads, each followed by a comma; FormulaText
-- names their DBFieldName columns.
INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, DatasetCode, DBFieldName, DisplayDescription, DecimalPlaces, IsDollars, FormulaVars, FormulaText) VALUES
    (2, 1600, 30500, 0, 'NetFmIncPerOperator', 'Net Farm Income per Operator', 0, 1, '107,20340,', 'Divide(NetFmIncBeforeExtraordinaryItems, NumberOfOperators)'),
    (2, 1610, 30510, 0, 'GrossIncomePerCropAcre', 'Gross Farm Income per Crop Acre', 2, 1, '29010,20300,', 'Divide(GrossFarmIncomeAccr, TotalCropAcres)');

-- Both are ratios of the column's sums (summary type 1): computed once the
-- sums are in, and not divided by the column's farm count afterwards.
UPDATE HDBReportVars SET SummaryType = 1 WHERE ReportType = 2 AND HistoricCode IN (30500, 30510);

UPDATE HDBReportVars SET InputListTitle = DisplayDescription WHERE ReportType = 2 AND InputListTitle IS NULL;
UPDATE HDBReportVars SET VarName = DBFieldName WHERE ReportType = 2 AND VarName IS NULL;
