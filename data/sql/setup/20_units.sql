-- Crop and livestock units and feed equivalents. A crop whose unit is 6
-- (bushels) takes its weight from its own bushel weight; other units weigh
-- UnitWeight pounds. Unit 16 is the unit of crops the setup does not know.
-- Livestock unit 2 is the pound and 3 the hundredweight; unit 4 in a product
-- means the product's own unit and is not a row here.

INSERT INTO CropUnits (UnitCode, UnitName, UnitWeight, Active) VALUES
    (1, 'lb', 1, 1),
    (2, 'cwt', 100, 1),
    (3, 'ton', 2000, 1),
    (4, 'bale', 55, 1),
    (5, 'box', 40, 1),
    (6, 'bu', 1, 1),
    (7, 'acre', 0, 1),
    (8, 'AUM', 0, 1),
    (9, 'crate', 25, 1),
    (10, 'sack', 100, 1),
    (11, 'tonDM', 2000, 1),
    (12, 'rdbale', 1100, 1),
    (13, 'gal', 8.6, 1),
    (14, 'carton', 30, 1),
    (15, 'flat', 12, 1),
    (16, 'unit', 1, 1),
    (17, 'peck', 12, 0);

INSERT INTO LivestockUnits (UnitCode, UnitName, UnitWeight, Active, CountryCode) VALUES
    (1, 'head', 0, 1, 0),
    (2, 'lb', 1, 1, 0),
    (3, 'cwt', 100, 1, 0),
    (5, 'doz', 1.5, 1, 0),
    (6, 'ton', 2000, 1, 0),
    (7, 'day', 0, 1, 0),
    (8, 'litter', 0, 1, 0),
    (9, 'space', 0, 1, 0),
    (10, 'kg', 2.2046, 1, 1),
    (11, 'hl', 0, 1, 1);

INSERT INTO FeedEquivalents (RegionNumber, HistoricCode, EquivalentName, UnitCode, UnitName, UnitWeight, BarleyEquivalent, Active, ModifyName, ModifyParams) VALUES
    (0, 1, 'Grain', 6, 'bu', 56, 0, 1, 0, 0),
    (0, 2, 'Hay', 3, 'ton', 2000, 0, 1, 0, 0),
    (0, 3, 'Silage', 3, 'ton', 2000, 0, 1, 0, 0),
    (0, 4, 'Pasture', 8, 'AUM', 0, 0, 1, 0, 0),
    (0, 5, 'Protein', 2, 'cwt', 100, 0, 1, 1, 1),
    (0, 6, 'Other', 1, 'lb', 1, 0, 1, 1, 1);
