-- Scorecard ranges: a ratio (by the historic code of the report-variable
-- catalogue) rates Strong up to GreenLimit, Vulnerable beyond RedLimit and
-- Caution between; IsIncreasing means a higher value is better. A GreenLimit
-- of 0 rates nothing. ScorecardYearData holds the benchmark value of past
-- years. Ranges are written with their keys so their year rows can name them.
-- One row per line.

INSERT INTO ScorecardRanges (ScorecardRanges_Guid, DisplayOrder, HistoricCode, Description, IsIncreasing, IsPercent, Active, GreenLimit, RedLimit, RegionNumber, AssetValueMethod, MinValue, MaxValue, CountryCode, FileType) VALUES
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D01}', 1, 1702, 'Current Ratio', 1, 0, 1, 1.5, 1.1, 0, 0, 0, 10, 0, 1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D02}', 3, 20520, 'Working Capital to Gross Revenue', 1, 1, 1, 30, 10, 0, 0, -100, 200, 0, 1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D03}', 5, 22560, 'Debt to Asset Ratio', 0, 1, 1, 30, 60, 0, 1, 0, 100, 0, 1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D04}', 7, 1718, 'Rate of Return on Farm Assets', 1, 1, 1, 8, 4, 0, 1, -50, 50, 0, 1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D05}', 9, 1720, 'Rate of Return on Farm Equity', 1, 1, 1, 10, 4, 0, 1, -100, 100, 0, 1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D06}', 11, 1721, 'Operating Profit Margin', 1, 1, 1, 25, 15, 0, 2, -100, 100, 0, 1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D07}', 13, 1726, 'Term Debt Coverage Ratio', 1, 0, 1, 1.5, 1.25, 0, 0, -10, 20, 0, 1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D08}', 15, 1731, 'Operating Expense Ratio', 0, 1, 1, 65, 80, 0, 0, 0, 150, 0, 1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D09}', 17, 1730, 'Asset Turnover Rate', 1, 1, 1, 45, 30, 0, 1, 0, 200, 0, 1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D10}', 19, 22690, 'Debt to Equity Ratio', 0, 0, 0, 0, 0, 0, 1, 0, 20, 0, 1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D11}', 21, 60390, 'Current Ratio (C&I)', 1, 0, 1, 1.6, 1.2, 0, 0, 0, 10, 0, 2),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D12}', 23, 60450, 'Debt to Equity (C&I)', 0, 0, 1, 2, 4, 0, 0, 0, 20, 0, 2),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D13}', 25, 60460, 'Debt to EBITDA (C&I)', 0, 0, 1, 3, 5, 0, 0, 0, 20, 0, 2);

UPDATE ScorecardRanges SET UserDateModified = '2012-10-01 00:00:00.000', ORSELDateModified = '2012-10-01 00:00:00.000';

INSERT INTO ScorecardYearData (ScorecardRanges_Guid, Year, Value) VALUES
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D01}', 2010, 2.05),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D01}', 2011, 2.21),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D01}', 2012, 2.34),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D03}', 2010, 41.8),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D03}', 2011, 40.2),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D03}', 2012, 38.9),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D04}', 2010, 6.1),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D04}', 2011, 8.4),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D04}', 2012, 7.7),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D07}', 2010, 2.2),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D07}', 2011, 2.6),
    ('{4B7E2C91-0D35-4A68-9F12-3C5A8E6B7D07}', 2012, 2.4);
