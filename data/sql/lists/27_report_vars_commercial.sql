-- Commercial and industrial borrower report variables (report type 10),
-- columns of C_N_I_Info (section 25), for the commercial summary reports.
-- One row per line; a new variable takes a free code and the next DisplayOrder.

INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, DatasetCode, DBFieldName, DisplayDescription, DecimalPlaces, IsPercent, IsDollars, SortAscending, UseInVelmorGrid, DefaultItem, DivideMe, DivisorCode, ColTitle1, ColTitle2, ColTitle3) VALUES
    (10, 10, 60300, 25, 'NetSales', 'Net Sales', 0, 0, 1, 0, 0, 0, 0, 0, '', '', 'Net Sales'),
    (10, 20, 60310, 25, 'CostOfGoodsSold', 'Cost of Goods Sold', 0, 0, 1, 0, 0, 0, 0, 0, '', 'Cost of', 'Goods Sold'),
    (10, 30, 60320, 25, 'GrossProfit', 'Gross Profit', 0, 0, 1, 0, 0, 0, 0, 0, '', 'Gross', 'Profit'),
    (10, 40, 60330, 25, 'OperatingExpense', 'Operating Expense', 0, 0, 1, 0, 0, 0, 0, 0, '', 'Operating', 'Expense'),
    (10, 50, 60340, 25, 'OperatingProfit', 'Operating Profit', 0, 0, 1, 0, 0, 0, 0, 0, '', 'Operating', 'Profit'),
    (10, 60, 60360, 25, 'ProfitBeforeTax', 'Profit before Taxes', 0, 0, 1, 0, 0, 0, 0, 0, 'Profit', 'before', 'Taxes'),
    (10, 70, 60530, 25, 'EBITDA', 'EBITDA', 0, 0, 1, 0, 0, 0, 0, 0, '', '', 'EBITDA'),
    (10, 80, 60390, 25, 'CurrentRatio', 'Current Ratio', 2, 0, 0, 0, 0, 0, 0, 0, '', 'Current', 'Ratio'),
    (10, 90, 60400, 25, 'QuickRatio', 'Quick Ratio', 2, 0, 0, 0, 0, 0, 0, 0, '', 'Quick', 'Ratio'),
    (10, 100, 60450, 25, 'DebtToEquity', 'Debt to Equity', 2, 0, 0, 0, 0, 0, 0, 0, '', 'Debt to', 'Equity'),
    (10, 110, 60460, 25, 'DebtToEbitda', 'Debt to EBITDA', 2, 0, 0, 0, 0, 0, 0, 0, '', 'Debt to', 'EBITDA'),
    (10, 120, 60540, 25, 'WorkingCapital', 'Working Capital', 0, 0, 1, 0, 0, 0, 0, 0, '', 'Working', 'Capital'),
    (10, 130, 60500, 25, 'ROA', 'Return on Assets', 1, 1, 0, 0, 0, 0, 0, 0, '', 'Return on', 'Assets'),
    (10, 140, 60510, 25, 'ROE', 'Return on Equity', 1, 1, 0, 0, 0, 0, 0, 0, '', 'Return on', 'Equity'),
    (10, 150, 60470, 25, 'GrossMargin', 'Gross Margin', 1, 1, 0, 0, 0, 0, 0, 0, '', 'Gross', 'Margin'),
    (10, 160, 60480, 25, 'OperMargin', 'Operating Margin', 1, 1, 0, 0, 0, 0, 0, 0, '', 'Operating', 'Margin'),
    (10, 170, 60550, 25, 'DaysRecv', 'Days Receivable', 0, 0, 0, 0, 0, 0, 0, 0, '', 'Days', 'Receivable'),
    (10, 180, 60560, 25, 'DaysInv', 'Days Inventory', 0, 0, 0, 0, 0, 0, 0, 0, '', 'Days', 'Inventory'),
    (10, 190, 60570, 25, 'DaysPayable', 'Days Payable', 0, 0, 0, 0, 0, 0, 0, 0, '', 'Days', 'Payable'),
    (10, 200, 60090, 25, 'TotalAssets', 'Total Assets', 0, 0, 1, 0, 0, 0, 0, 0, '', 'Total', 'Assets'),
    (10, 210, 60270, 25, 'TotalLiab', 'Total Liabilities', 0, 0, 1, 0, 0, 0, 0, 0, '', 'Total', 'Liab.'),
    (10, 220, 60280, 25, 'NetWorth', 'Net Worth', 0, 0, 1, 0, 0, 0, 0, 0, '', '', 'Net Worth');

UPDATE HDBReportVars SET InputListTitle = DisplayDescription WHERE ReportType = 10 AND InputListTitle IS NULL;
UPDATE HDBReportVars SET VarName = DBFieldName WHERE ReportType = 10 AND VarName IS NULL;
