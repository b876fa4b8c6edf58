-- Setup crops, codes 1 to 800 (higher codes are crops a user added in a farm
-- file). UnitCode is a CropUnits code; BuWeight is the weight of a bushel of
-- the crop, used when the unit is bushels (6). The equivalent values convert
-- a unit of feed crop into units of the feed equivalents.
-- One row per line.

INSERT INTO crops (HistoricCode, RegionNumber, Description, ShortDesc, UnitCode, EquivalentType, EquivalentValue, UnitWeight, BuWeight, PastureCrop, Active, FeedFlag, GrainEquivValue, HayEquivValue, SilageEquivValue, PastureEquivValue, OtherEquiv1Value, OtherEquiv2Value, FeedWgtConvFact, ANOutputUnitCode, IsModifiable) VALUES
    (10, 0, 'Barley', 'Barley', 6, 1, 0.86, 48, 48, 0, 1, 1, 0.86, 0, 0, 0, 0, 0, 1, 6, 0),
    (20, 0, 'Buckwheat', 'Buckwheat', 6, 0, 0, 48, 48, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 6, 0),
    (30, 0, 'Canola', 'Canola', 1, 0, 0, 1, 50, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0),
    (40, 0, 'Dry Edible Beans', 'Dry Beans', 2, 0, 0, 100, 60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0),
    (50, 0, 'Flax', 'Flax', 6, 0, 0, 56, 56, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 6, 0),
    (100, 0, 'Corn Silage', 'Corn Silage', 3, 3, 1, 2000, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 3, 0),
    (110, 0, 'Earlage', 'Earlage', 3, 3, 1.4, 2000, 0, 0, 1, 1, 0, 0, 1.4, 0, 0, 0, 1, 3, 0),
    (115, 0, 'High Moisture Corn', 'HM Corn', 6, 1, 0.78, 72, 72, 0, 1, 1, 0.78, 0, 0, 0, 0, 0, 1, 6, 0),
    (125, 0, 'Corn', 'Corn', 6, 1, 1, 56, 56, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 6, 0),
    (130, 0, 'Sweet Corn', 'Sweet Corn', 3, 0, 0, 2000, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 3, 0),
    (140, 0, 'Seed Corn', 'Seed Corn', 6, 0, 0, 56, 56, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 6, 0),
    (200, 0, 'Alfalfa Hay', 'Alfalfa Hay', 3, 2, 1, 2000, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 3, 0),
    (205, 0, 'Alfalfa Haylage', 'Alf Haylage', 3, 3, 1, 2000, 0, 0, 1, 1, 0, 0.5, 1, 0, 0, 0, 1, 3, 0),
    (210, 0, 'Grass Hay', 'Grass Hay', 3, 2, 0.9, 2000, 0, 0, 1, 1, 0, 0.9, 0, 0, 0, 0, 1, 3, 0),
    (215, 0, 'Mixed Hay', 'Mixed Hay', 3, 2, 0.95, 2000, 0, 0, 1, 1, 0, 0.95, 0, 0, 0, 0, 1, 3, 0),
    (220, 0, 'Alfalfa, New Seeding', 'New Alfalfa', 3, 2, 1, 2000, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 3, 0),
    (250, 0, 'Oats', 'Oats', 6, 1, 0.57, 32, 32, 0, 1, 1, 0.57, 0, 0, 0, 0, 0, 1, 6, 0),
    (255, 0, 'Oatlage', 'Oatlage', 3, 3, 0.8, 2000, 0, 0, 1, 1, 0, 0, 0.8, 0, 0, 0, 1, 3, 0),
    (300, 0, 'Pasture', 'Pasture', 8, 4, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1, 8, 0),
    (310, 0, 'Rotational Pasture', 'Rot Pasture', 8, 4, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1, 8, 0),
    (320, 0, 'Conservation Reserve', 'CRP', 7, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 7, 0),
    (350, 0, 'Rye', 'Rye', 6, 1, 1, 56, 56, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 6, 0),
    (360, 0, 'Grain Sorghum', 'Sorghum', 2, 1, 1.7, 100, 56, 0, 1, 1, 1.7, 0, 0, 0, 0, 0, 1, 2, 0),
    (400, 0, 'Sugar Beets', 'Sugar Beets', 3, 0, 0, 2000, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 3, 0),
    (432, 0, 'Soybeans', 'Soybeans', 6, 0, 0, 60, 60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 6, 0),
    (440, 0, 'Sunflowers', 'Sunflowers', 1, 0, 0, 1, 28, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0),
    (450, 0, 'Soybean Meal', 'Soy Meal', 3, 5, 20, 2000, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 3, 0),
    (500, 0, 'Spring Wheat', 'Spring Wht', 6, 1, 1.07, 60, 60, 0, 1, 0, 1.07, 0, 0, 0, 0, 0, 1, 6, 0),
    (510, 0, 'Winter Wheat', 'Winter Wht', 6, 1, 1.07, 60, 60, 0, 1, 0, 1.07, 0, 0, 0, 0, 0, 1, 6, 0),
    (520, 0, 'Durum Wheat', 'Durum', 6, 0, 0, 60, 60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 6, 0),
    (550, 0, 'Field Peas', 'Field Peas', 6, 0, 0, 60, 60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 6, 0),
    (600, 0, 'Potatoes', 'Potatoes', 2, 0, 0, 100, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0),
    (650, 0, 'Apples', 'Apples', 9, 0, 0, 25, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 9, 0),
    (700, 0, 'Mixed Vegetables', 'Vegetables', 16, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 16, 0),
    (750, 0, 'Cover Crop', 'Cover Crop', 7, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 7, 0),
    (780, 0, 'Wild Rice', 'Wild Rice', 2, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0),
    (800, 0, 'Other Crop', 'Other Crop', 16, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 16, 0);

UPDATE crops SET UserDateModified = '2012-10-01 00:00:00.000', ORSELDateModified = '2012-10-01 00:00:00.000';
