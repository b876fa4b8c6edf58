-- Measures of the benchmark (thermometer) reports.  Columns: the report
-- definition (whole farm, crop) or the livestock code, display order within
-- the section, historic code (the line code), table and column of the
-- ranking database, the printed name, the value kind (whole farm: 0 as is,
-- 1 only when not 0, 100 a fraction shown as a percentage; enterprises: 1
-- direct, 2 overhead expense), section, sort direction (ascending when lower
-- is better), divide by the enterprise size, decimals and the weighting of
-- a highlighted enterprise's value (0 none, 1 by size, 2 by cost-of-production
-- divisor).

-- Financial Standards Measures
INSERT INTO PercentileReportVars (HDBReportMain_GUID, ReportCode, DisplayOrder, HistoricCode, DbTableName, DbVariableName, VariableDescription, VariableType, SectionNumber, SortAscending, DivideItem, DecimalPoints, WgtAveTypeCode) VALUES
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 10, 1702, 'FM_PRFLQ', 'EndCurrentRatio', 'Current ratio', 0, 1, 0, 0, 2, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 20, 1704, 'FM_PRFLQ', 'EndWorkingCapital', 'Working capital', 0, 1, 0, 0, 0, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 30, 1705, 'FM_PRFLQ', 'EndWorkingCapToRev', 'Working capital to gross revenues (%)', 0, 1, 0, 0, 1, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 10, 22560, 'FM_PRFLQ', 'SorvikEndTotalPctInDebt', 'Farm debt to asset ratio (%)', 0, 2, 1, 0, 1, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 20, 1720, 'FM_PRFLQ', 'CostNwChangePct', 'Change in net worth (%)', 0, 2, 0, 0, 1, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 10, 1717, 'FM_PRFLQ', 'CostRateOfRetOnFarmAssets', 'Rate of return on farm assets (%)', 0, 3, 0, 0, 1, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 20, 1719, 'FM_PRFLQ', 'CostRateOfRetOnFarmEquity', 'Rate of return on farm equity (%)', 0, 3, 0, 0, 1, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 30, 1721, 'FM_PRFLQ', 'CostOperatingProfitMargin', 'Operating profit margin (%)', 0, 3, 0, 0, 1, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 40, 29190, 'FM_PRFLQ', 'NetFmIncFromOperations', 'Net farm income from operations', 0, 3, 0, 0, 0, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 10, 22590, 'FM_PRFLQ', 'AccrTermDebtCoverageRatio', 'Term debt coverage ratio', 0, 4, 0, 0, 2, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 20, 22595, 'FM_PRFLQ', 'ReplacementMargin', 'Replacement margin', 0, 4, 0, 0, 0, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 10, 1729, 'FM_PRFLQ', 'CostAssetTurnoverRate', 'Asset turnover rate (%)', 0, 5, 0, 0, 1, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 20, 1733, 'FM_PRFLQ', 'Depreciation', 'Depreciation', 1, 5, 1, 0, 0, 0),
    ('{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}', 0, 30, 1735, 'FM_PRFLQ', 'InterestPaidAccr', 'Interest expense', 1, 5, 1, 0, 0, 0);

-- Financial Summary
INSERT INTO PercentileReportVars (HDBReportMain_GUID, ReportCode, DisplayOrder, HistoricCode, DbTableName, DbVariableName, VariableDescription, VariableType, SectionNumber, SortAscending, DivideItem, DecimalPoints, WgtAveTypeCode) VALUES
    ('{E3E9C8E3-E49B-4717-A54C-393F36926608}', 0, 10, 29010, 'FM_PRFLQ', 'GrossFarmIncomeAccr', 'Gross farm income', 0, 1, 0, 0, 0, 0),
    ('{E3E9C8E3-E49B-4717-A54C-393F36926608}', 0, 20, 29020, 'FM_PRFLQ', 'TotalExpenseAccr', 'Total farm expense', 0, 1, 1, 0, 0, 0),
    ('{E3E9C8E3-E49B-4717-A54C-393F36926608}', 0, 30, 29190, 'FM_PRFLQ', 'NetFmIncFromOperations', 'Net farm income from operations', 0, 1, 0, 0, 0, 0),
    ('{E3E9C8E3-E49B-4717-A54C-393F36926608}', 0, 40, 29200, 'FM_PRFLQ', 'NetFmIncBeforeExtraordinaryItems', 'Net farm income', 0, 1, 0, 0, 0, 0),
    ('{E3E9C8E3-E49B-4717-A54C-393F36926608}', 0, 10, 20300, 'FM_GENIN', 'TotalCropAcres', 'Total crop acres', 0, 2, 0, 0, 0, 0),
    ('{E3E9C8E3-E49B-4717-A54C-393F36926608}', 0, 20, 20310, 'FM_GENIN', 'NetFmIncPerUnpaidLaborHour', 'Net farm income per unpaid labor hour', 1, 2, 0, 0, 2, 0),
    ('{E3E9C8E3-E49B-4717-A54C-393F36926608}', 0, 30, 20320, 'FM_GENIN', 'ValueOfFarmProductionPerHour', 'Value of farm production per hour', 1, 2, 0, 0, 2, 0);

-- Financial Summary - Detail
INSERT INTO PercentileReportVars (HDBReportMain_GUID, ReportCode, DisplayOrder, HistoricCode, DbTableName, DbVariableName, VariableDescription, VariableType, SectionNumber, SortAscending, DivideItem, DecimalPoints, WgtAveTypeCode) VALUES
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 10, 29001, 'FM_PRFLQ', 'GrossCropIncome', 'Gross crop income', 1, 1, 0, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 20, 29002, 'FM_PRFLQ', 'GrossLvstIncome', 'Gross livestock income', 1, 1, 0, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 30, 29003, 'FM_PRFLQ', 'GrossOtherIncome', 'Gross other income', 1, 1, 0, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 40, 29010, 'FM_PRFLQ', 'GrossFarmIncomeAccr', 'Gross farm income', 0, 1, 0, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 10, 29011, 'FM_PRFLQ', 'OperatingExpenseAccr', 'Operating expense', 0, 2, 1, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 20, 29012, 'FM_PRFLQ', 'InterestPaidAccr', 'Interest', 1, 2, 1, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 30, 29013, 'FM_PRFLQ', 'Depreciation', 'Depreciation', 1, 2, 1, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 40, 29020, 'FM_PRFLQ', 'TotalExpenseAccr', 'Total farm expense', 0, 2, 1, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 10, 29100, 'FM_PRFLQ', 'NetCashFarmIncome', 'Net cash farm income', 0, 3, 0, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 20, 29110, 'FM_PRFLQ', 'TotalInventoryChange', 'Total inventory change', 0, 3, 0, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 30, 29190, 'FM_PRFLQ', 'NetFmIncFromOperations', 'Net farm income from operations', 0, 3, 0, 0, 0, 0),
    ('{79D867B6-A9BF-4B61-97AC-2EFF26064B69}', 0, 40, 29210, 'FM_PRFLQ', 'OwnersWages', 'Owner withdrawals for wages', 1, 3, 1, 0, 0, 0);

-- Crop enterprise benchmark: enterprise measures, then the expense blocks.
INSERT INTO PercentileReportVars (HDBReportMain_GUID, ReportCode, DisplayOrder, HistoricCode, DbTableName, DbVariableName, VariableDescription, VariableType, SectionNumber, SortAscending, DivideItem, DecimalPoints, WgtAveTypeCode) VALUES
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 10, 41010, 'CP_GENIN', 'NormalAcres', 'Acres', 0, 1, 0, 0, 0, 0),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 20, 41020, 'CP_GENIN', 'Yield', 'Yield per acre', 0, 1, 0, 0, 1, 1),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 30, 41030, 'CP_GENIN', 'ValuePerUnit', 'Value per unit', 0, 1, 0, 0, 2, 2),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 40, 41040, 'CP_GENIN', 'GrossReturn', 'Gross return per acre', 0, 1, 0, 1, 2, 1),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 50, 41050, 'CP_GENIN', 'TotalDirectExpenses', 'Direct expenses per acre', 0, 1, 1, 1, 2, 1),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 60, 41060, 'CP_GENIN', 'ReturnOverDirectExp', 'Return over direct expenses per acre', 0, 1, 0, 1, 2, 1),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 70, 41070, 'CP_GENIN', 'TotalOverheadExpenses', 'Overhead expenses per acre', 0, 1, 1, 1, 2, 1),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 80, 41080, 'CP_GENIN', 'NetReturn', 'Net return per acre', 0, 1, 0, 1, 2, 1),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 90, 41090, 'CP_GENIN', 'NetReturnPerUnit', 'Net return per unit', 0, 1, 0, 0, 2, 2),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 100, 41100, 'CP_GENIN', 'BreakEvenYieldPerAcre', 'Break-even yield per acre', 0, 1, 1, 0, 1, 1),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 10, 0, 'CP_DIREX', '', 'LoadDirectExpenseVars', 1, 2, 1, 1, 2, 1),
    ('{1FAC573E-9356-427B-A7DF-672B1B2184BA}', 0, 10, 0, 'CP_OVHEX', '', 'LoadOverheadExpenseVars', 2, 3, 1, 1, 2, 1);

-- Livestock enterprise benchmark of dairy (2420; code 101 reads these too):
-- enterprise measures, feeds, direct and overhead expenses and the other
-- outputs' block (section 7, one row standing for all of them).
INSERT INTO PercentileReportVars (HDBReportMain_GUID, ReportCode, DisplayOrder, HistoricCode, DbTableName, DbVariableName, VariableDescription, VariableType, SectionNumber, SortAscending, DivideItem, DecimalPoints, WgtAveTypeCode) VALUES
    (NULL, 2420, 10, 51050, 'LV_GENIN', 'AverageNumberOfHead', 'Average number of head', 0, 1, 0, 0, 0, 0),
    (NULL, 2420, 20, 51010, 'LV_GENIN', 'NetReturnForEnterprise', 'Net return', 0, 1, 0, 1, 2, 1),
    (NULL, 2420, 30, 51020, 'LV_GENIN', 'ReturnOverDirectExpenses', 'Return over direct expenses', 0, 1, 0, 1, 2, 1),
    (NULL, 2420, 40, 51040, 'LV_GENIN', 'TotCostPerUnit', 'Total cost per unit', 0, 1, 1, 0, 2, 2),
    (NULL, 2420, 10, 5280, 'LV_DIREX', '', 'Veterinary', 1, 2, 1, 1, 2, 1),
    (NULL, 2420, 20, 5780, 'LV_DIREX', '', 'Machinery repairs', 1, 2, 1, 1, 2, 1),
    (NULL, 2420, 30, 6350, 'LV_DIREX', '', 'Electricity', 1, 2, 1, 1, 2, 1),
    (NULL, 2420, 10, 5690, 'LV_OVHEX', '', 'Farm insurance', 2, 3, 1, 1, 2, 1),
    (NULL, 2420, 20, 6220, 'LV_OVHEX', '', 'Long-term interest', 2, 3, 1, 1, 2, 1),
    (NULL, 2420, 10, 100, 'LV_FDEXP', '', 'Corn silage (value)', 1, 4, 1, 1, 2, 1),
    (NULL, 2420, 20, 200, 'LV_FDEXP', '', 'Alfalfa hay (value)', 1, 4, 1, 1, 2, 1),
    (NULL, 2420, 10, 57000, 'LV_Oth_O', '', 'Other outputs', 0, 7, 0, 0, 2, 0);
