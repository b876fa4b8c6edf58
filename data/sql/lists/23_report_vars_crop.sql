-- Crop enterprise report variables (report type 3), columns of CP_GENIN
-- (section 30), whose money figures are per acre. Codes 42010 and 43010 stand
-- for the direct and overhead expense items of the crops in the database.
-- One row per line; a new variable takes a free code and the next DisplayOrder.

INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, DatasetCode, DBFieldName, DisplayDescription, DecimalPlaces, IsPercent, IsDollars, SortAscending, UseInVelmorGrid, DefaultItem, DivideMe, DivisorCode, ColTitle1, ColTitle2, ColTitle3) VALUES
    (3, 10, 42010, 0, '', 'Direct Expense Items', 2, 0, 1, 1, 1, 0, 1, 1, 'Direct', 'Expense', 'Items'),
    (3, 20, 43010, 0, '', 'Overhead Expense Items', 2, 0, 1, 1, 1, 0, 1, 1, 'Overhead', 'Expense', 'Items'),
    (3, 30, 40010, 30, 'NormalAcres', 'Acres', 0, 0, 0, 0, 1, 0, 0, 0, '', '', 'Acres'),
    (3, 40, 40020, 30, 'Yield', 'Yield per Acre', 1, 0, 0, 0, 1, 1, 0, 0, '', 'Yield per', 'Acre'),
    (3, 50, 40030, 30, 'ValuePerUnit', 'Value per Unit', 2, 0, 1, 0, 1, 0, 0, 0, '', 'Value per', 'Unit'),
    (3, 60, 40040, 30, 'GrossReturn', 'Gross Return per Acre', 2, 0, 1, 0, 1, 0, 0, 0, 'Gross', 'Return per', 'Acre'),
    (3, 70, 40050, 30, 'TotalDirectExpenses', 'Direct Expenses per Acre', 2, 0, 1, 1, 1, 0, 0, 0, 'Direct', 'Expenses', 'per Acre'),
    (3, 80, 40060, 30, 'ReturnOverDirectExp', 'Return over Direct Expense per Acre', 2, 0, 1, 0, 1, 0, 0, 0, 'Return', 'over Dir.', 'per Acre'),
    (3, 90, 40070, 30, 'TotalOverheadExpenses', 'Overhead Expenses per Acre', 2, 0, 1, 1, 1, 0, 0, 0, 'Overhead', 'Expense', 'per Acre'),
    (3, 100, 40080, 30, 'TotalExpenses', 'Total Expenses per Acre', 2, 0, 1, 1, 1, 0, 0, 0, 'Total', 'Expenses', 'per Acre'),
    (3, 110, 40090, 30, 'NetReturn', 'Net Return per Acre', 2, 0, 1, 0, 1, 1, 0, 0, '', 'Net Return', 'per Acre'),
    (3, 120, 40100, 30, 'DirectExpensePerUnit', 'Direct Expense per Unit', 2, 0, 1, 1, 1, 0, 0, 0, 'Direct', 'Expense', 'per Unit'),
    (3, 130, 40110, 30, 'TotalExpensePerUnit', 'Cost of Production per Unit', 2, 0, 1, 1, 1, 1, 0, 0, 'Cost of', 'Production', 'per Unit'),
    (3, 140, 40120, 30, 'NetReturnPerUnit', 'Net Return per Unit', 2, 0, 1, 0, 1, 0, 0, 0, '', 'Net Return', 'per Unit'),
    (3, 150, 40130, 30, 'BreakEvenYieldPerAcre', 'Break-even Yield per Acre', 1, 0, 0, 1, 1, 0, 0, 0, 'Break-even', 'Yield per', 'Acre'),
    (3, 160, 40140, 30, 'EstLaborHoursPerAcre', 'Labor Hours per Acre', 2, 0, 0, 1, 1, 0, 0, 0, 'Labor', 'Hours per', 'Acre'),
    (3, 170, 40150, 30, 'NetReturnWithGovt', 'Net Return with Government Payments', 2, 0, 1, 0, 1, 0, 0, 0, 'Net Return', 'with Govt', 'Payments'),
    (3, 180, 40160, 30, 'LbrMgtChargePerAcre', 'Labor and Management Charge per Acre', 2, 0, 1, 1, 1, 0, 0, 0, 'Labor &', 'Mgmt', 'per Acre'),
    (3, 190, 40170, 30, 'NetRetWithGovtLessLbrMgt', 'Return over Labor and Management', 2, 0, 1, 0, 1, 0, 0, 0, 'Return', 'over Labor', '& Mgmt'),
    (3, 200, 40180, 30, 'CostWithLbrMgtPerUnit', 'Cost of Production with Labor and Management', 2, 0, 1, 1, 1, 0, 0, 0, 'Cost with', 'Labor &', 'Mgmt'),
    (3, 210, 40190, 30, 'MachineryCostPerAcre', 'Machinery Cost per Acre', 2, 0, 1, 1, 1, 0, 0, 0, 'Machinery', 'Cost per', 'Acre'),
    (3, 220, 40200, 30, 'GovtSupportPerAcre', 'Government Payments per Acre', 2, 0, 1, 0, 1, 0, 0, 0, 'Govt', 'Payments', 'per Acre'),
    (3, 230, 41080, 30, 'HedgeAcctIncome', 'Hedging Income per Acre', 2, 0, 1, 0, 1, 0, 0, 0, 'Hedging', 'Income', 'per Acre'),
    (3, 240, 41090, 30, 'CropInsIncome', 'Crop Insurance Income per Acre', 2, 0, 1, 0, 1, 0, 0, 0, 'Crop Ins.', 'Income', 'per Acre'),
    (3, 250, 41100, 30, 'LdpIncome', 'Loan Deficiency Payments per Acre', 2, 0, 1, 0, 1, 0, 0, 0, 'LDP', 'Income', 'per Acre'),
    (3, 260, 41110, 30, 'OtherIncome', 'Other Crop Income per Acre', 2, 0, 1, 0, 1, 0, 0, 0, 'Other', 'Income', 'per Acre');

UPDATE HDBReportVars SET InputListTitle = DisplayDescription WHERE ReportType = 3 AND InputListTitle IS NULL;
UPDATE HDBReportVars SET VarName = DBFieldName WHERE ReportType = 3 AND VarName IS NULL;
