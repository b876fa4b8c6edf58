-- Associations, named by the tenant and organization of their farm-years;
-- their codes and identifiers are those of the master lists' benchmark
-- groups. Farm-years of an organization not listed here form no group.
INSERT INTO AssociationNames (ID, AssociationCode, AssociationName, LdPlus_TenantId, LdPlus_OrganizationId) VALUES
    (1, 11, 'North Valley Farm Business Association', '{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}', '{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}'),
    (2, 12, 'Prairie Lakes Farm Management Group', '{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}', '{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A12}'),
    (3, 21, 'River Bend Agricultural Credit', '{8E27C5B1-96D4-4F03-A7C2-5D1E03B98F21}', '{1F6B9A3C-D842-4E17-B5A0-9C3E2F81D621}'),
    (4, 22, 'Hill Country Dairy Benchmark Group', '{8E27C5B1-96D4-4F03-A7C2-5D1E03B98F21}', '{1F6B9A3C-D842-4E17-B5A0-9C3E2F81D622}');

-- Report columns: CategoryID is the criterion whose rows become the columns
-- (1 years, 20 states and counties, 60 branches, then the categories).
-- Categories 203 and 309 (the enterprise itself) are never offered. Crop
-- column 214 turns each crop page into the page of the crops grown after a
-- cover crop; 215 makes the columns of the most frequent previous crops.
INSERT INTO Columns (CategoryID, CategoryDesc, Farm, Crop, Lvst, UseInVelmor, UseInQvn) VALUES
    (1, 'Year', 1, 1, 1, 1, 1),
    (20, 'State and County', 1, 1, 1, 1, 1),
    (60, 'Branch', 1, 0, 0, 0, 1),
    (103, 'Farm Type', 1, 0, 0, 1, 1),
    (104, 'Total Crop Acres', 1, 0, 0, 1, 0),
    (105, 'Gross Farm Income', 1, 0, 0, 1, 1),
    (106, 'Net Farm Income', 1, 0, 0, 1, 1),
    (107, 'Total Farm Assets', 1, 0, 0, 1, 1),
    (108, 'Debt to Asset Ratio', 1, 0, 0, 1, 1),
    (109, 'Age of Operator', 1, 0, 0, 1, 0),
    (110, 'Years Farming', 1, 0, 0, 1, 0),
    (111, 'Business Type', 1, 0, 0, 1, 1),
    (203, 'Crop', 0, 1, 0, 1, 1),
    (204, 'Tenure', 0, 1, 0, 1, 1),
    (205, 'Net Return', 0, 1, 0, 1, 1),
    (206, 'Enterprise Size', 0, 1, 0, 1, 1),
    (207, 'Practice', 0, 1, 0, 1, 0),
    (208, 'Tillage System', 0, 1, 0, 1, 0),
    (209, 'Row Width', 0, 1, 0, 1, 0),
    (210, 'GMO Technology', 0, 1, 0, 1, 0),
    (211, 'Organic Transition', 0, 1, 0, 1, 0),
    (212, 'Manure', 0, 1, 0, 1, 0),
    (213, 'Cover Crop', 0, 1, 0, 1, 0),
    (214, 'Grown after Cover Crop', 0, 1, 0, 1, 0),
    (215, 'Previous Crop', 0, 1, 0, 1, 0),
    (303, 'Net Return', 0, 0, 1, 1, 1),
    (304, 'Enterprise Size', 0, 0, 1, 1, 1),
    (305, 'Gender', 0, 0, 1, 1, 0),
    (306, 'Shared', 0, 0, 1, 1, 0),
    (309, 'Livestock Enterprise', 0, 0, 1, 1, 1);
