-- Rows are written without their GUID key; this gives each row that has none
-- a stable key made from its table and its row number.

UPDATE AssociationNames SET AssociationNames_Guid = printf('{C0000001-4C00-4000-8000-%012X}', rowid) WHERE AssociationNames_Guid IS NULL;
UPDATE Columns SET Columns_Guid = printf('{C0000002-4C00-4000-8000-%012X}', rowid) WHERE Columns_Guid IS NULL;
UPDATE FarmCategories SET FarmCategories_Guid = printf('{C0000003-4C00-4000-8000-%012X}', rowid) WHERE FarmCategories_Guid IS NULL;
UPDATE CropCategories SET CropCategories_Guid = printf('{C0000004-4C00-4000-8000-%012X}', rowid) WHERE CropCategories_Guid IS NULL;
UPDATE LivestockCategories SET LivestockCategories_Guid = printf('{C0000005-4C00-4000-8000-%012X}', rowid) WHERE LivestockCategories_Guid IS NULL;
UPDATE ValueAddedCategories SET ValueAddedCategories_Guid = printf('{C0000006-4C00-4000-8000-%012X}', rowid) WHERE ValueAddedCategories_Guid IS NULL;
UPDATE FarmReports SET FarmReports_Guid = printf('{C0000007-4C00-4000-8000-%012X}', rowid) WHERE FarmReports_Guid IS NULL;
UPDATE Livestock SET Livestock_Guid = printf('{C0000008-4C00-4000-8000-%012X}', rowid) WHERE Livestock_Guid IS NULL;
