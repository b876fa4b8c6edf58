-- Rows are written without their GUID key; this gives each row that has none
-- a stable key made from its table and its row number. A row that other rows
-- name by GUID is written with its key instead. Products are then linked to
-- their enterprise, whose code is the product code with its last digit 0.

UPDATE crops SET Crops_Guid = printf('{5E000001-4C00-4000-8000-%012X}', rowid) WHERE Crops_Guid IS NULL;
UPDATE FeedEquivalents SET FeedEquivalents_Guid = printf('{5E000002-4C00-4000-8000-%012X}', rowid) WHERE FeedEquivalents_Guid IS NULL;
UPDATE Income SET Income_Guid = printf('{5E000003-4C00-4000-8000-%012X}', rowid) WHERE Income_Guid IS NULL;
UPDATE Expense SET Expense_Guid = printf('{5E000004-4C00-4000-8000-%012X}', rowid) WHERE Expense_Guid IS NULL;
UPDATE LvstEnterprise SET LvstEnterprise_Guid = printf('{5E000005-4C00-4000-8000-%012X}', rowid) WHERE LvstEnterprise_Guid IS NULL;
UPDATE LvstProducts SET LvstProducts_Guid = printf('{5E000006-4C00-4000-8000-%012X}', rowid) WHERE LvstProducts_Guid IS NULL;
UPDATE LdGeneral SET LdGeneral_GUID = printf('{5E000007-4C00-4000-8000-%012X}', rowid) WHERE LdGeneral_GUID IS NULL;
UPDATE CropUnits SET CropUnits_Guid = printf('{5E000008-4C00-4000-8000-%012X}', rowid) WHERE CropUnits_Guid IS NULL;
UPDATE LivestockUnits SET LivestockUnits_Guid = printf('{5E000009-4C00-4000-8000-%012X}', rowid) WHERE LivestockUnits_Guid IS NULL;
UPDATE StateInfo SET StateInfo_Guid = printf('{5E00000A-4C00-4000-8000-%012X}', rowid) WHERE StateInfo_Guid IS NULL;
UPDATE LookupBSType SET LookupBSType_Guid = printf('{5E00000B-4C00-4000-8000-%012X}', rowid) WHERE LookupBSType_Guid IS NULL;
UPDATE BSAccounts SET BSAccounts_Guid = printf('{5E00000C-4C00-4000-8000-%012X}', rowid) WHERE BSAccounts_Guid IS NULL;
UPDATE HDBReportMain SET HDBReportMain_GUID = printf('{5E00000D-4C00-4000-8000-%012X}', rowid) WHERE HDBReportMain_GUID IS NULL;
UPDATE HDBReportRows SET HDBReportRows_GUID = printf('{5E00000E-4C00-4000-8000-%012X}', rowid) WHERE HDBReportRows_GUID IS NULL;
UPDATE OutputTitles SET OutputTitles_Guid = printf('{5E00000F-4C00-4000-8000-%012X}', rowid) WHERE OutputTitles_Guid IS NULL;
UPDATE CountyInfo SET CountyInfo_Guid = printf('{5E000010-4C00-4000-8000-%012X}', rowid) WHERE CountyInfo_Guid IS NULL;
UPDATE ScorecardRanges SET ScorecardRanges_Guid = printf('{5E000011-4C00-4000-8000-%012X}', rowid) WHERE ScorecardRanges_Guid IS NULL;
UPDATE ScorecardYearData SET ScorecardYearData_Guid = printf('{5E000012-4C00-4000-8000-%012X}', rowid) WHERE ScorecardYearData_Guid IS NULL;
UPDATE LvstAnOthInput SET LvstAnOthInput_Guid = printf('{5E000013-4C00-4000-8000-%012X}', rowid) WHERE LvstAnOthInput_Guid IS NULL;
UPDATE LvstAnOthOutput SET LvstAnOthOutput_Guid = printf('{5E000014-4C00-4000-8000-%012X}', rowid) WHERE LvstAnOthOutput_Guid IS NULL;

UPDATE LvstProducts SET LvstEnterprise_Guid =
    (SELECT e.LvstEnterprise_Guid FROM LvstEnterprise e WHERE e.HistoricCode = LvstProducts.HistoricCode / 10 * 10);
