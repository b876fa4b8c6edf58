-- Special sorts: marks an analyst puts on a farm, a crop or a livestock
-- enterprise (Category "FARM", "CROP" or "LIVESTOCK") so reports can include
-- or exclude the marked ones. Include is a working flag of the program and
-- is stored 0. Inactive sorts stay listed for old farm data.
INSERT INTO AnSpecialSorts (Category, DisplayOrder, HistoricCode, FullName, ShortName, Active, Include) VALUES
    ('FARM', 10, 101, 'Beginning Farmer', 'Beg Farmer', 1, 0),
    ('FARM', 20, 102, 'Certified Organic Farm', 'Organic', 1, 0),
    ('FARM', 30, 103, 'Irrigated Farm', 'Irrigated', 1, 0),
    ('FARM', 40, 104, 'Veteran Farmer', 'Veteran', 1, 0),
    ('FARM', 50, 105, 'Direct Marketing', 'Direct Mkt', 1, 0),
    ('FARM', 60, 106, 'Grazing Based Operation', 'Grazing', 1, 0),
    ('FARM', 70, 107, 'Conservation Plan on File', 'Conserv Plan', 1, 0),
    ('FARM', 80, 108, 'Transition Program', 'Transition', 0, 0),
    ('CROP', 110, 201, 'No-till Field', 'No-till', 1, 0),
    ('CROP', 120, 202, 'Seed Contract', 'Seed Contr', 1, 0),
    ('CROP', 130, 203, 'Variable Rate Fertilizer', 'Var Rate', 1, 0),
    ('CROP', 140, 204, 'Strip Till Field', 'Strip Till', 1, 0),
    ('CROP', 150, 205, 'Precision Planting', 'Precision', 1, 0),
    ('CROP', 160, 206, 'Drainage Tile Installed', 'Tiled', 1, 0),
    ('LIVESTOCK', 210, 301, 'Robotic Milking', 'Robotic', 1, 0),
    ('LIVESTOCK', 220, 302, 'Grass Fed', 'Grass Fed', 1, 0),
    ('LIVESTOCK', 230, 303, 'Tie Stall Barn', 'Tie Stall', 1, 0),
    ('LIVESTOCK', 240, 304, 'Free Stall Barn', 'Free Stall', 1, 0),
    ('LIVESTOCK', 250, 305, 'Seasonal Calving', 'Seasonal', 1, 0),
    ('LIVESTOCK', 260, 306, 'Rotational Grazing', 'Rotational', 1, 0);

-- Benchmark groups: the group a web-edition tenant and organization belong
-- to. The same tenant and organization identify the association in the
-- central options, whose AssociationCode is GroupCode here.
INSERT INTO Marbel_Groups (DisplayOrder, GroupCode, Description, Active, Ldplus_TenantId, Ldplus_OrganizationId) VALUES
    (10, 11, 'North Valley Farm Business Association', 1, '{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}', '{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}'),
    (20, 12, 'Prairie Lakes Farm Management Group', 1, '{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}', '{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A12}'),
    (30, 21, 'River Bend Agricultural Credit', 1, '{8E27C5B1-96D4-4F03-A7C2-5D1E03B98F21}', '{1F6B9A3C-D842-4E17-B5A0-9C3E2F81D621}'),
    (40, 22, 'Hill Country Dairy Benchmark Group', 1, '{8E27C5B1-96D4-4F03-A7C2-5D1E03B98F21}', '{1F6B9A3C-D842-4E17-B5A0-9C3E2F81D622}'),
    (50, 31, 'Eastern Plains Lending (closed)', 0, '{E4F1A07D-2C39-4B58-86D1-7A0B5C92E331}', '{6D2C8B45-A1F0-4C97-9E36-B84F10A2C731}');
