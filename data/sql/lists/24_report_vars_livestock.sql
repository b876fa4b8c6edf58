-- Livestock enterprise report variables (report type 4), columns of LV_GENIN
-- (section 40). Enterprise totals are divided by the enterprise's divisor
-- (DivideMe, DivisorCode 1: per head or unit); figures that are already per
-- unit are not. Codes 52010, 52030 and 53010 stand for the feeds, direct and
-- overhead expense items of the enterprises in the database.
-- One row per line; a new variable takes a free code and the next DisplayOrder.

INSERT INTO HDBReportVars (ReportType, DisplayOrder, HistoricCode, DatasetCode, DBFieldName, DisplayDescription, DecimalPlaces, IsPercent, IsDollars, SortAscending, UseInVelmorGrid, DefaultItem, DivideMe, DivisorCode, ColTitle1, ColTitle2, ColTitle3) VALUES
    (4, 10, 52010, 0, '', 'Feed Items', 2, 0, 1, 1, 1, 0, 1, 1, '', 'Feed', 'Items'),
    (4, 20, 52030, 0, '', 'Direct Expense Items', 2, 0, 1, 1, 1, 0, 1, 1, 'Direct', 'Expense', 'Items'),
    (4, 30, 53010, 0, '', 'Overhead Expense Items', 2, 0, 1, 1, 1, 0, 1, 1, 'Overhead', 'Expense', 'Items'),
    (4, 40, 50010, 40, 'AverageNumberOfHead', 'Average Number of Head', 0, 0, 0, 0, 1, 0, 0, 0, 'Average', 'Number of', 'Head'),
    (4, 50, 50020, 40, 'TotalAllProductionValue', 'Value of Production', 2, 0, 1, 0, 1, 0, 1, 1, '', 'Value of', 'Production'),
    (4, 60, 50030, 40, 'GrossMargin', 'Gross Margin', 2, 0, 1, 0, 1, 0, 1, 1, '', 'Gross', 'Margin'),
    (4, 70, 50040, 40, 'TotalDirectExpenses', 'Total Direct Expenses', 2, 0, 1, 1, 1, 0, 1, 1, 'Total', 'Direct', 'Expenses'),
    (4, 80, 50050, 40, 'ReturnOverDirectExpenses', 'Return over Direct Expenses', 2, 0, 1, 0, 1, 0, 1, 1, 'Return', 'over', 'Direct'),
    (4, 90, 50060, 40, 'TotalOverheadExpenses', 'Total Overhead Expenses', 2, 0, 1, 1, 1, 0, 1, 1, 'Total', 'Overhead', 'Expenses'),
    (4, 100, 50070, 40, 'TotalExpenses', 'Total Expenses', 2, 0, 1, 1, 1, 0, 1, 1, '', 'Total', 'Expenses'),
    (4, 110, 50080, 40, 'NetReturnForEnterprise', 'Net Return', 2, 0, 1, 0, 1, 1, 1, 1, '', '', 'Net Return'),
    (4, 120, 50090, 40, 'NetReturnOverLaborAndMgt', 'Net Return over Labor and Management', 2, 0, 1, 0, 1, 0, 1, 1, 'Return', 'over Labor', '& Mgmt'),
    (4, 130, 50100, 40, 'TotalFeedFedValue', 'Total Feed Cost', 2, 0, 1, 1, 1, 0, 1, 1, '', 'Total Feed', 'Cost'),
    (4, 140, 50110, 40, 'TotalLaborHours', 'Labor Hours', 2, 0, 0, 1, 1, 0, 1, 1, '', 'Labor', 'Hours'),
    (4, 150, 50120, 40, 'TotCostPerUnit', 'Total Cost per Unit', 2, 0, 1, 1, 1, 1, 0, 0, '', 'Total Cost', 'per Unit'),
    (4, 160, 50130, 40, 'TotDirectCostPerUnit', 'Direct Cost per Unit', 2, 0, 1, 1, 1, 0, 0, 0, 'Direct', 'Cost per', 'Unit'),
    (4, 170, 50140, 40, 'TotCostWithLaborPerUnit', 'Cost with Labor per Unit', 2, 0, 1, 1, 1, 0, 0, 0, 'Cost with', 'Labor per', 'Unit'),
    (4, 180, 50150, 40, 'LittersWeaned', 'Litters Weaned', 0, 0, 0, 0, 1, 0, 0, 0, '', 'Litters', 'Weaned'),
    (4, 190, 50160, 40, 'NumberWeaned', 'Number Weaned', 0, 0, 0, 0, 1, 0, 0, 0, '', 'Number', 'Weaned'),
    (4, 200, 50170, 40, 'SomaticCellCount', 'Somatic Cell Count', 0, 0, 0, 1, 1, 0, 0, 0, '', 'Somatic', 'Cell Count'),
    (4, 210, 50180, 40, 'DaysInMilk', 'Days in Milk', 0, 0, 0, 0, 1, 0, 0, 0, '', 'Days in', 'Milk'),
    (4, 220, 50190, 40, 'PregnancyRate', 'Pregnancy Rate', 1, 1, 0, 0, 1, 0, 0, 0, '', 'Pregnancy', 'Rate'),
    (4, 230, 50200, 40, 'CalvingInterval', 'Calving Interval (Months)', 1, 0, 0, 1, 1, 0, 0, 0, 'Calving', 'Interval', 'Months'),
    (4, 240, 50210, 40, 'AgeAtFirstCalf', 'Age at First Calf (Months)', 1, 0, 0, 1, 1, 0, 0, 0, 'Age at', 'First Calf', 'Months'),
    (4, 250, 50220, 40, 'TotalWeightGain', 'Total Weight Gain', 0, 0, 0, 0, 1, 0, 0, 0, 'Total', 'Weight', 'Gain'),
    (4, 260, 50230, 40, 'LbsProteinSold', 'Pounds of Protein Sold', 0, 0, 0, 0, 1, 0, 1, 1, 'Pounds of', 'Protein', 'Sold'),
    (4, 270, 50240, 40, 'LbsFatSold', 'Pounds of Butterfat Sold', 0, 0, 0, 0, 1, 0, 1, 1, 'Pounds of', 'Butterfat', 'Sold'),
    (4, 280, 50250, 40, 'MilkerUnits', 'Milker Units', 0, 0, 0, 0, 1, 0, 0, 0, '', 'Milker', 'Units'),
    (4, 290, 50260, 40, 'LvstContractIncome', 'Contract Income', 2, 0, 1, 0, 1, 0, 1, 1, '', 'Contract', 'Income');

UPDATE HDBReportVars SET InputListTitle = DisplayDescription WHERE ReportType = 4 AND InputListTitle IS NULL;
UPDATE HDBReportVars SET VarName = DBFieldName WHERE ReportType = 4 AND VarName IS NULL;
