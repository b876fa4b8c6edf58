-- Value-added enterprise report variables (report type 5), columns of
-- VA_GENIN (section 50). Codes 82010 and 83010 stand for the direct and
-- overhead expense items of the enterprises in the database.
-- One row per line; a new variable takes a free code and the next DisplayOrder.

INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, DatasetCode, DBFieldName, DisplayDescription, DecimalPlaces, IsPercent, IsDollars, SortAscending, UseInVelmorGrid, DefaultItem, DivideMe, DivisorCode, ColTitle1, ColTitle2, ColTitle3) VALUES
    (5, 10, 82010, 0, '', 'Direct Expense Items', 2, 0, 1, 1, 1, 0, 1, 1, 'Direct', 'Expense', 'Items'),
    (5, 20, 83010, 0, '', 'Overhead Expense Items', 2, 0, 1, 1, 1, 0, 1, 1, 'Overhead', 'Expense', 'Items'),
    (5, 30, 80010, 50, 'Quantity', 'Quantity', 0, 0, 0, 0, 1, 0, 0, 0, '', '', 'Quantity'),
    (5, 40, 80020, 50, 'GrossRevenue', 'Gross Revenue', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Gross', 'Revenue'),
    (5, 50, 80030, 50, 'CostOfGoodsSold', 'Cost of Goods Sold', 0, 0, 1, 1, 1, 0, 0, 0, '', 'Cost of', 'Goods Sold'),
    (5, 60, 80040, 50, 'GrossMargin', 'Gross Margin', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Gross', 'Margin'),
    (5, 70, 80050, 50, 'TotalExpense', 'Total Expense', 0, 0, 1, 1, 1, 0, 0, 0, '', 'Total', 'Expense'),
    (5, 80, 80060, 50, 'NetIncome', 'Net Income', 0, 0, 1, 0, 1, 1, 0, 0, '', '', 'Net Income'),
    (5, 90, 80070, 50, 'NetIncomeNoLaborMgt', 'Net Income over Labor and Management', 0, 0, 1, 0, 1, 0, 0, 0, 'Net Income', 'over Labor', '& Mgmt'),
    (5, 100, 80080, 50, 'LaborHours', 'Labor Hours', 0, 0, 0, 1, 1, 0, 0, 0, '', 'Labor', 'Hours'),
    (5, 110, 80090, 50, 'TotalInvestment', 'Total Investment', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Total', 'Investment'),
    (5, 120, 80100, 50, 'Roa', 'Return on Assets', 1, 1, 0, 0, 1, 0, 0, 0, '', 'Return on', 'Assets');

UPDATE HDBReportVars SET InputListTitle = DisplayDescription WHERE ReportType = 5 AND InputListTitle IS NULL;
UPDATE HDBReportVars SET VarName = DBFieldName WHERE ReportType = 5 AND VarName IS NULL;
