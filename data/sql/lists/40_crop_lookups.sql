-- Lookup lists of crop enterprises. The codes are those a farm's crop
-- enterprise stores (CP_GENIN: CropType, CropTenureCode, TillageSystem,
-- RowWidth, Manure, ...); the crop criteria of the central options use the
-- same codes. Lists read with "Active <> 0" keep retired entries inactive.

-- Crop practices: bits that add up in CP_GENIN.CropType.
INSERT INTO CropType (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 8, 'Normal', 1),
    (20, 1, 'Established', 1),
    (30, 2, 'Double Crop', 1),
    (40, 4, 'Irrigated', 1);

INSERT INTO LandTenure (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 1, 'Owned', 1),
    (20, 2, 'Cash Rented', 1),
    (30, 3, 'Share Rented', 1),
    (40, 4, 'Rented Out', 1),
    (50, 12, 'Multiple', 1),
    (60, 13, 'Custom Farmed', 0);

INSERT INTO TillageSystem (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 1, 'Conventional Tillage', 1),
    (20, 2, 'Reduced Tillage', 1),
    (30, 3, 'Mulch Till', 1),
    (40, 4, 'Strip Till', 1),
    (50, 5, 'Ridge Till', 1),
    (60, 6, 'No-till', 1),
    (70, 7, 'Chisel Plow (old code)', 0);

INSERT INTO RowWidth (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 1, 'Drilled (10 in or less)', 1),
    (20, 2, '15 inch rows', 1),
    (30, 3, '20 inch rows', 1),
    (40, 4, '22 inch rows', 1),
    (50, 5, '30 inch rows', 1),
    (60, 6, '36 inch rows or wider', 1),
    (70, 7, '38 inch rows (old code)', 0);

INSERT INTO RoundupReady (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 0, 'No Answer', 1),
    (20, 1, 'Herbicide Tolerant', 1),
    (30, 2, 'Not Herbicide Tolerant', 1);

INSERT INTO Bt (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 0, 'No Answer', 1),
    (20, 1, 'Insect Resistant', 1),
    (30, 2, 'Not Insect Resistant', 1);

INSERT INTO OrganicSystem (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 1, 'Conventional', 1),
    (20, 2, 'Certified Organic', 1),
    (30, 3, 'Transitional', 1);

INSERT INTO Manure (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 1, 'No Manure', 1),
    (20, 2, 'Solid Manure', 1),
    (30, 3, 'Liquid Manure', 1),
    (40, 4, 'Compost', 1),
    (50, 5, 'Manure, Unknown Form', 0);

INSERT INTO RenterLandlord (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 1, 'Renter (Operator)', 1),
    (20, 2, 'Landlord', 1);

INSERT INTO GovtCropLoanOrIncome (LoanOrIncome, Description) VALUES
    (1, 'Treated as a Loan'),
    (2, 'Treated as Income');

INSERT INTO GovtCropLoanLiqOptions (LiquidationOption, FullName, ShortName, Active) VALUES
    (1, 'Repaid Loan', 'Repaid', 1),
    (2, 'Forfeited', 'Forfeited', 1),
    (3, 'Cert. Used', 'Certif.', 1),
    (4, 'Rolled Over', 'Rolled', 0);

-- Feed grain equivalents: bushels of corn per unit, or barley where the
-- barley equivalent is used.
INSERT INTO CornBarley (Description, BarleyEquivalent, ConvFactor, UnitCode, UnitName, UnitWeight) VALUES
    ('Corn', 0, 1.0, 6, 'bu', 56),
    ('Barley', 1, 1.0, 6, 'bu', 48),
    ('Oats', 0, 0.57, 6, 'bu', 32),
    ('Grain Sorghum', 0, 0.95, 2, 'cwt', 100),
    ('Wheat', 0, 1.07, 6, 'bu', 60);
