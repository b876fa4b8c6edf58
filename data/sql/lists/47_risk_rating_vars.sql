-- Variables of risk ratings, loan documents and scorecards, by the historic
-- codes of the report-variable catalogue. FileType 1 is a farm, 2 a
-- commercial borrower; IsIncreasing: a higher value is better. The setup
-- database's scorecard ranges give the limits of the scorecard variables.
-- One row per line.

INSERT INTO RiskRatingVarSource (RatioSource, RatioSourceDescription) VALUES
    (1, 'Balance Sheet'),
    (2, 'Income Statement'),
    (3, 'Financial Ratios'),
    (4, 'Commercial Statement');

INSERT INTO RiskRatingVars (HistoricCode, BSAccountCode, AssetValueMethod, VarName, InputListTitle, DisplayDescription, RatioSource, IsIncreasing, DecimalPlaces, Abbreviation, UseInRiskRating, UseInLoanDoc, FileType, UseInScorecard, AvgType) VALUES
    (1702, 0, 0, 'CurrentRatioEnd', 'Current Ratio', 'Current Ratio', 3, 1, 2, 'CR', 1, 1, 1, 1, 0),
    (1704, 0, 0, 'WorkingCapitalEnd', 'Working Capital', 'Working Capital', 3, 1, 0, 'WC', 1, 1, 1, 0, 0),
    (20520, 0, 0, 'WorkingCapToRevEnd', 'Working Capital to Gross Revenue', 'Working Capital to Gross Revenue', 3, 1, 1, 'WC/GR', 1, 1, 1, 1, 1),
    (22560, 0, 1, 'EndMktFarmDebtToAssetRatio', 'Debt to Asset Ratio (Mkt)', 'Farm Debt to Asset Ratio', 3, 0, 1, 'D/A', 1, 1, 1, 1, 1),
    (22690, 0, 1, 'EndMktFarmDebtToEquityRatio', 'Debt to Equity Ratio (Mkt)', 'Farm Debt to Equity Ratio', 3, 0, 2, 'D/E', 1, 0, 1, 0, 1),
    (1718, 0, 1, 'RateOfRetOnFarmAssetsMkt', 'Rate of Return on Assets (Mkt)', 'Rate of Return on Farm Assets', 3, 1, 1, 'ROA', 1, 1, 1, 1, 1),
    (1720, 0, 1, 'RateOfRetOnFarmEquityMkt', 'Rate of Return on Equity (Mkt)', 'Rate of Return on Farm Equity', 3, 1, 1, 'ROE', 1, 0, 1, 1, 1),
    (1721, 0, 2, 'OperatingProfitMarginCost', 'Operating Profit Margin (Cost)', 'Operating Profit Margin', 3, 1, 1, 'OPM', 1, 0, 1, 1, 1),
    (1726, 0, 0, 'AccrTermDebtCoverageRatio', 'Term Debt Coverage Ratio', 'Term Debt Coverage Ratio', 3, 1, 2, 'TDCR', 1, 1, 1, 1, 1),
    (1731, 0, 0, 'OperatingExpenseRatio', 'Operating Expense Ratio', 'Operating Expense Ratio', 3, 0, 1, 'OER', 1, 0, 1, 1, 1),
    (1730, 0, 1, 'AssetTurnoverRateMkt', 'Asset Turnover Rate (Mkt)', 'Asset Turnover Rate', 3, 1, 1, 'ATR', 1, 0, 1, 1, 1),
    (107, 0, 0, 'NetFmIncBeforeExtraordinaryItems', 'Net Farm Income', 'Net Farm Income', 2, 1, 0, 'NFI', 1, 1, 1, 0, 0),
    (2010, 2010, 1, 'BreedingLivestock', 'Breeding Livestock (Mkt)', 'Breeding Livestock', 1, 1, 0, 'BrdLvst', 0, 1, 1, 0, 0),
    (60390, 0, 0, 'CurrentRatio', 'Current Ratio (C&I)', 'Current Ratio', 4, 1, 2, 'CI-CR', 1, 1, 2, 1, 1),
    (60450, 0, 0, 'DebtToEquity', 'Debt to Equity (C&I)', 'Debt to Equity', 4, 0, 2, 'CI-D/E', 1, 1, 2, 1, 1),
    (60460, 0, 0, 'DebtToEbitda', 'Debt to EBITDA (C&I)', 'Debt to EBITDA', 4, 0, 2, 'CI-D/EBITDA', 1, 0, 2, 1, 1),
    (60500, 0, 0, 'ROA', 'Return on Assets (C&I)', 'Return on Assets', 4, 1, 1, 'CI-ROA', 1, 0, 2, 0, 1);
