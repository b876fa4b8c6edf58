-- Stored-data report definitions: a header (HDBReportMain) and its rows in
-- DisplayOrder, each naming a report variable of the master lists' catalogue
-- by historic code (0 is a blank line). Summary reports offer the active
-- definitions of report type 2 (agriculture) and 10 (commercial); the
-- balance-sheet trend definitions of type 1 are named by LdGeneral.
-- FontStyle bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
-- One row per line; rows name their report by its key.

INSERT INTO HDBReportMain (HDBReportMain_GUID, ReportType, Description, Active, IsUserDefined, DateCreated, UserDateModified, ORSELDateModified, DisplayOrder, UseInLindero, UseInVelmor, UseInQvn) VALUES
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}', 1, 'Balance Sheet Trend', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 10, 1, 0, 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C02}', 1, 'Commercial Balance Sheet Trend', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 20, 1, 0, 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 2, 'Financial Summary', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 10, 0, 1, 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 2, 'Profitability and Efficiency', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 20, 0, 1, 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 2, 'Liquidity and Solvency', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 30, 0, 1, 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 10, 'Commercial Borrower Summary', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 10, 0, 0, 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C07}', 2, 'Farm Summary (retired)', 0, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 40, 0, 1, 1);

INSERT INTO HDBReportRows (HDBReportMain_GUID, DisplayOrder, HistoricCode, DisplayDescription, FontStyle) VALUES
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}', 1, 961, 'Cash and checking', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}', 3, 962, 'Total farm assets', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}', 5, 963, 'Total farm liabilities', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}', 7, 964, 'Net worth', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}', 9, 0, '', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}', 11, 901, 'Breeding livestock', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}', 13, 907, 'Machinery and equipment', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}', 15, 925, 'Farm land', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C02}', 1, 60090, 'Total assets', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C02}', 3, 60270, 'Total liabilities', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C02}', 5, 60280, 'Net worth', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 1, 91, 'PROFITABILITY', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 3, 29010, 'Gross farm income', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 5, 107, 'Net farm income', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 7, 1015, 'Value of farm production', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 9, 30240, 'Rate of return on assets (cost)', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 11, 30250, 'Rate of return on assets (market)', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 13, 0, '', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 15, 92, 'LIQUIDITY', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 17, 1702, 'Current ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 19, 1704, 'Working capital', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 21, 20520, 'Working capital to gross revenue', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 23, 0, '', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 25, 93, 'SOLVENCY', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 27, 22560, 'Farm debt to asset ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 29, 22690, 'Farm debt to equity ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 31, 22830, 'Ending net worth', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 33, 0, '', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}', 35, 180, 'Analysis source', 2),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 1, 91, 'PROFITABILITY', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 3, 107, 'Net farm income', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 5, 30300, 'Net farm income (cost)', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 7, 30310, 'Net farm income (market)', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 9, 30260, 'Rate of return on equity (cost)', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 11, 30270, 'Rate of return on equity (market)', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 13, 30280, 'Operating profit margin (cost)', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 15, 30290, 'Operating profit margin (market)', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 17, 30500, 'Net farm income per operator', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 19, 0, '', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 21, 94, 'FINANCIAL EFFICIENCY', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 23, 30360, 'Asset turnover rate (cost)', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 25, 30370, 'Asset turnover rate (market)', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 27, 30380, 'Operating expense ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 29, 30390, 'Depreciation expense ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 31, 30400, 'Interest expense ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C04}', 33, 30410, 'Net farm income ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 1, 92, 'LIQUIDITY', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 3, 1702, 'Current ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 5, 1704, 'Working capital', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 7, 30670, 'Working capital to gross revenue', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 9, 30320, 'Term debt coverage ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 11, 30340, 'Capital debt repayment margin', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 13, 0, '', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 15, 93, 'SOLVENCY', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 17, 22560, 'Farm debt to asset ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 19, 31000, 'Change in net worth', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 21, 809, 'Receivables, hedging, growing crops and other', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 23, 817, 'Accrued interest and accounts payable', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C05}', 25, 1805, 'Family living less dividends', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 1, 60300, 'Net sales', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 3, 60310, 'Cost of goods sold', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 5, 60320, 'Gross profit', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 7, 60340, 'Operating profit', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 9, 60360, 'Profit before taxes', 1),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 11, 60530, 'EBITDA', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 13, 0, '', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 15, 60390, 'Current ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 17, 60400, 'Quick ratio', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 19, 60450, 'Debt to equity', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 21, 60460, 'Debt to EBITDA', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C06}', 23, 60500, 'Return on assets', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C07}', 1, 29010, 'Gross farm income', 0),
    ('{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C07}', 3, 107, 'Net farm income', 1);

-- Titles of output lines by file type (1 farm, 2 commercial borrower) and
-- business type (0 any, else a BusinessType code of the master lists).
INSERT INTO OutputTitles (FileType, BusinessType, HistoricCode, Description, Abbreviation) VALUES
    (1, 0, 107, 'Net farm income', 'NFI'),
    (1, 0, 1015, 'Value of farm production', 'VFP'),
    (1, 0, 1702, 'Current ratio', 'CR'),
    (1, 0, 22560, 'Farm debt to asset ratio', 'D/A'),
    (1, 0, 29010, 'Gross farm income', 'GFI'),
    (1, 4, 107, 'Net income before taxes', 'NIBT'),
    (1, 4, 22830, 'Stockholders equity', 'Equity'),
    (2, 0, 60280, 'Net worth', 'NW'),
    (2, 0, 60300, 'Net sales', 'Sales'),
    (2, 0, 60360, 'Profit before taxes', 'PBT'),
    (2, 4, 60280, 'Shareholders equity', 'Equity');

-- Benchmark (thermometer) report definitions: type 22 whole farm, 23 crop
-- enterprise, 24 livestock enterprise.  Their measures are the master
-- lists' PercentileReportVars, not report rows; the multiple-benchmark batch
-- names these five by key.
INSERT INTO HDBReportMain (HDBReportMain_GUID, ReportType, Description, Active, IsUserDefined, DateCreated, UserDateModified, ORSELDateModified, DisplayOrder, UseInLindero, UseInVelmor, UseInQvn) VALUES
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 22, 'Financial Standards Measures', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 10, 0, 1, 1),
    ('{E3E9C8E3-E49B-4717-A54C-393F36926608}', 22, 'Financial Summary', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 20, 0, 1, 1),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 22, 'Financial Summary - Detail', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 30, 0, 1, 1),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 23, 'Crop Enterprise', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 10, 0, 1, 1),
    ('{457D418E-2BA0-45C5-967A-530A1184F7E2}', 24, 'Livestock Enterprise', 1, 0, '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', '2012-10-01 00:00:00.000', 10, 0, 1, 1);
