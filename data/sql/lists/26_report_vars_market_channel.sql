-- Market-channel enterprise report variables (report type 101), columns of
-- MC_GENIN (section 70). Codes 72010 and 73010 stand for the direct and
-- overhead expense items of the enterprises in the database.
-- One row per line; a new variable takes a free code and the next DisplayOrder.

INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, DatasetCode, DBFieldName, DisplayDescription, DecimalPlaces, IsPercent, IsDollars, SortAscending, UseInVelmorGrid, DefaultItem, DivideMe, DivisorCode, ColTitle1, ColTitle2, ColTitle3) VALUES
    (101, 10, 72010, 0, '', 'Direct Expense Items', 0, 0, 1, 1, 1, 0, 0, 1, 'Direct', 'Expense', 'Items'),
    (101, 20, 73010, 0, '', 'Overhead Expense Items', 0, 0, 1, 1, 1, 0, 0, 1, 'Overhead', 'Expense', 'Items'),
    (101, 30, 70010, 70, 'TotalSalesIncome', 'Total Sales', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Total', 'Sales'),
    (101, 40, 70020, 70, 'TotalSalesWeight', 'Pounds Sold', 0, 0, 0, 0, 1, 0, 0, 0, '', 'Pounds', 'Sold'),
    (101, 50, 70030, 70, 'GrossRetrun', 'Gross Return', 0, 0, 1, 0, 1, 0, 0, 0, '', 'Gross', 'Return'),
    (101, 60, 70040, 70, 'TotalDirectExpenses', 'Total Direct Expenses', 0, 0, 1, 1, 1, 0, 0, 0, 'Total', 'Direct', 'Expenses'),
    (101, 70, 70050, 70, 'TotalOverheadExpenses', 'Total Overhead Expenses', 0, 0, 1, 1, 1, 0, 0, 0, 'Total', 'Overhead', 'Expenses'),
    (101, 80, 70060, 70, 'TotalExpenses', 'Total Expenses', 0, 0, 1, 1, 1, 0, 0, 0, '', 'Total', 'Expenses'),
    (101, 90, 70070, 70, 'NetReturn', 'Net Return', 0, 0, 1, 0, 1, 1, 0, 0, '', '', 'Net Return'),
    (101, 100, 70080, 70, 'NetAfterLbrMgt', 'Net Return over Labor and Management', 0, 0, 1, 0, 1, 0, 0, 0, 'Return', 'over Labor', '& Mgmt'),
    (101, 110, 70090, 70, 'MarketLaborHrs', 'Market Labor Hours', 0, 0, 0, 1, 1, 0, 0, 0, 'Market', 'Labor', 'Hours'),
    (101, 120, 70100, 70, 'GrossMktRevPerHr', 'Gross Revenue per Labor Hour', 2, 0, 1, 0, 1, 0, 0, 0, 'Gross Rev.', 'per Labor', 'Hour'),
    (101, 130, 70110, 70, 'NetMktRevPerHr', 'Net Revenue per Labor Hour', 2, 0, 1, 0, 1, 0, 0, 0, 'Net Rev.', 'per Labor', 'Hour'),
    (101, 140, 70120, 70, 'LaborCostPerGross', 'Labor Cost to Gross Revenue', 1, 1, 0, 1, 1, 0, 0, 0, 'Labor Cost', 'to Gross', 'Revenue'),
    (101, 150, 70130, 70, 'TotalExpPerGross', 'Total Expense to Gross Revenue', 1, 1, 0, 1, 1, 0, 0, 0, 'Expense', 'to Gross', 'Revenue'),
    (101, 160, 70140, 70, 'CopDirAndOvhdExp', 'Cost of Production per Pound', 2, 0, 1, 1, 1, 0, 0, 0, 'Cost of', 'Production', 'per Pound');

UPDATE HDBReportVars SET InputListTitle = DisplayDescription WHERE ReportType = 101 AND InputListTitle IS NULL;
UPDATE HDBReportVars SET VarName = DBFieldName WHERE ReportType = 101 AND VarName IS NULL;
