-- Whole-farm sections of the Marbel reports, in catalogue order; ReportId is
-- the section code the report module prints. Sections not available for
-- summary are kept for their codes but not offered.
INSERT INTO FarmReports (ID, ReportId, ReportDesc, AvailableForSummary) VALUES
    (1, 0, 'Income Statement', 1),
    (2, 1, 'Inventory Changes', 1),
    (3, 2, 'Depreciation', 1),
    (4, 3, 'Profitability Measures', 1),
    (5, 4, 'Liquidity Measures', 1),
    (6, 5, 'Balance Sheet at Market Values', 1),
    (7, 6, 'Balance Sheet at Cost Values', 1),
    (8, 7, 'Statement of Cash Flows', 1),
    (9, 8, 'Financial Guidelines', 1),
    (10, 9, 'Crop Production and Marketing', 1),
    (11, 10, 'Livestock Production and Marketing', 0),
    (12, 11, 'Household and Personal Expenses', 1),
    (13, 12, 'Operator and Labor Information', 1),
    (14, 13, 'Nonfarm Summary', 1),
    (15, 14, 'Financial Summary', 1),
    (16, 15, 'Summary Income Statement', 1),
    (17, 16, 'Statement of Owner Equity', 1),
    (18, 20, 'Scorecard Items', 1),
    (19, 114, 'Financial Summary, Market Values', 0);

-- Size groups of livestock enterprises by enterprise code.
INSERT INTO Livestock (HistoricCode, Description, Range1, Range2, Range3, Range4) VALUES
    (2100, 'Hogs, Farrow to Finish (litters)', 100, 250, 500, 1000),
    (2120, 'Hogs, Farrow to Wean (litters)', 250, 500, 1000, 2500),
    (2140, 'Hogs, Wean to Finish (head)', 1000, 2500, 5000, 10000),
    (2160, 'Hogs, Feeder to Finish (head)', 1000, 2500, 5000, 10000),
    (2180, 'Beef Cow-Calf (cows)', 50, 100, 200, 400),
    (2200, 'Beef Backgrounding (head)', 100, 250, 500, 1000),
    (2220, 'Beef Finishing (head)', 100, 500, 1000, 5000),
    (2240, 'Sheep, Ewes and Lambs (ewes)', 50, 150, 300, 600),
    (2400, 'Dairy Replacement Heifers (head)', 50, 100, 250, 500),
    (2420, 'Dairy (cows)', 50, 100, 250, 500);

-- Stored queries of the Marbel reports.
INSERT INTO MarbelUserQuery (id, Description, QueryText) VALUES
    (12000, 'Farm-years by state and county', 'select State, County, count(*) as FarmYears from HdbMainData where DeleteData = 0 group by State, County');
