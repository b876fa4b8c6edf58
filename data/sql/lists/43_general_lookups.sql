-- General lookup lists: answers, months, business and tax types, balance-sheet
-- valuation methods, planning lists and family-living details.

-- Answers as the farm rows store them (CoverCrop, GrownAfterCoverCrop,
-- OrganicTransition, GmoTechnology): 1 yes, 0 no, -1 not answered.
INSERT INTO NoAnswerYesNo (DisplayOrder, HistoricCode, Description) VALUES
    (10, -1, 'No Answer'),
    (20, 1, 'Yes'),
    (30, 0, 'No');

INSERT INTO YesOrNo (Description, DisplayOrder, YesOrNo, GrainWasForfeited, HistoricCode) VALUES
    ('Yes', 10, 1, 0, 1),
    ('No', 20, 0, 0, 0),
    ('Yes, grain forfeited', 30, 1, 1, 2);

INSERT INTO MonthTable (BegMonth, MonthName, EndMonth) VALUES
    (1, 'January', 12), (2, 'February', 1), (3, 'March', 2), (4, 'April', 3),
    (5, 'May', 4), (6, 'June', 5), (7, 'July', 6), (8, 'August', 7),
    (9, 'September', 8), (10, 'October', 9), (11, 'November', 10), (12, 'December', 11);

INSERT INTO BusinessType (BusinessTypeCode, Description, IndividualTax, PartnershipTax, CorporateTax) VALUES
    (1, 'Sole Proprietorship', 1, 0, 0),
    (2, 'Partnership', 0, 1, 0),
    (3, 'Limited Liability Company', 0, 1, 0),
    (4, 'C Corporation', 0, 0, 1),
    (5, 'S Corporation', 0, 1, 0),
    (6, 'Trust or Estate', 1, 0, 0);

INSERT INTO LoanCalcPaymentFrequency (Description, Frequency) VALUES
    ('Annual', 1),
    ('Semi-annual', 2),
    ('Quarterly', 4),
    ('Monthly', 12);

INSERT INTO TaxAccountingMethod (AccountingMethod, Description) VALUES
    (1, 'Cash'),
    (2, 'Accrual');

INSERT INTO TaxStatementType (TypeCode, DisplayOrder, Description) VALUES
    (1, 10, 'Schedule F'),
    (2, 20, 'Partnership Return'),
    (3, 30, 'Corporate Return'),
    (4, 40, 'S Corporation Return');

INSERT INTO TaxActivityCodes (NAICSCode, Description, TypeOfFarmByIncome) VALUES
    (111100, 'Oilseed and grain farming', 1),
    (111210, 'Vegetable and melon farming', 1),
    (111300, 'Fruit and tree nut farming', 1),
    (111900, 'Other crop farming', 1),
    (112111, 'Beef cattle ranching and farming', 4),
    (112120, 'Dairy cattle and milk production', 2),
    (112210, 'Hog and pig farming', 3),
    (112400, 'Sheep and goat farming', 5),
    (112900, 'Other animal production', 5);

INSERT INTO TaxBusinessActivityCodes (NAICSCode, Description) VALUES
    (115110, 'Support activities for crop production, including cotton ginning and soil preparation'),
    (115210, 'Support activities for animal production'),
    (311500, 'Dairy product manufacturing'),
    (424510, 'Grain and field bean merchant wholesalers'),
    (484220, 'Specialized freight trucking, local');

INSERT INTO LookupBSAssetValueMethod (DisplayOrder, AssetValueMethod, Description) VALUES
    (10, 1, 'Market'),
    (20, 2, 'Cost'),
    (30, 3, 'Cost and Market');

INSERT INTO LookupFLOCOPType (HistoricCode, Description) VALUES
    (0, 'Not Distributed'),
    (1, 'By Acres'),
    (2, 'By Gross Income'),
    (3, 'By Direct Expenses');

-- Code 0 is left out of the plans of commercial files.
INSERT INTO FLOPlanType (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 0, 'Whole Farm Plan', 1),
    (20, 1, 'Annual Cash Flow Plan', 1),
    (30, 2, 'Monthly Cash Flow Plan', 1),
    (40, 3, 'Expansion Plan', 1);

INSERT INTO LdFileContentTypes (ContentType, Description) VALUES
    (1, 'Farm Analysis'),
    (2, 'Commercial Borrower Analysis'),
    (3, 'Balance Sheets Only'),
    (4, 'Plans and Projections');

INSERT INTO FamilyLivingDetail (HistoricCode, DisplayOrder, Description, ShortName, AllowDetail, UseInAN, UseInAP, UseInFLO, UseInLRB) VALUES
    (1010, 10, 'Food and meals', 'Food', 1, 1, 1, 1, 1),
    (1020, 20, 'Medical care', 'Medical', 1, 1, 1, 1, 1),
    (1030, 30, 'Health insurance', 'Health Ins', 1, 1, 1, 1, 1),
    (1040, 40, 'Cash donations', 'Donations', 1, 1, 1, 1, 1),
    (1050, 50, 'Household supplies', 'Hh Supplies', 1, 1, 1, 1, 1),
    (1060, 60, 'Clothing', 'Clothing', 1, 1, 1, 1, 1),
    (1070, 70, 'Personal care', 'Pers Care', 1, 1, 1, 1, 1),
    (1080, 80, 'Child and dependent care', 'Child Care', 1, 1, 1, 1, 1),
    (1090, 90, 'Education', 'Education', 1, 1, 1, 1, 1),
    (1100, 100, 'Recreation', 'Recreation', 1, 1, 1, 1, 1),
    (1110, 110, 'Utilities (household share)', 'Utilities', 1, 1, 1, 1, 1),
    (1120, 120, 'Nonfarm vehicle operating expense', 'Vehicle Exp', 1, 1, 1, 1, 1),
    (1130, 130, 'Household real estate taxes', 'RE Taxes', 0, 1, 0, 1, 1),
    (1140, 140, 'Dwelling rent', 'Rent', 0, 1, 1, 1, 1),
    (1150, 150, 'Life insurance payments', 'Life Ins', 1, 1, 1, 1, 1),
    (1160, 160, 'Miscellaneous', 'Misc', 1, 1, 1, 1, 1);

INSERT INTO ImportFamLivingDet (HistoricCode, Description, ShortName, DisplayOrder, AllowDetail, UseInAN, UseInAP, UseInFLO, UseInLRB) VALUES
    (1010, 'Food and meals', 'Food', 10, 1, 1, 1, 1, 1),
    (1020, 'Medical care', 'Medical', 20, 1, 1, 1, 1, 1),
    (1050, 'Household supplies', 'Hh Supplies', 50, 1, 1, 1, 1, 1),
    (1060, 'Clothing', 'Clothing', 60, 1, 1, 1, 1, 1),
    (1100, 'Recreation', 'Recreation', 100, 1, 1, 1, 1, 1),
    (1130, 'Household real estate taxes', 'RE Taxes', 130, 0, 1, 0, 1, 1),
    (1160, 'Miscellaneous', 'Misc', 160, 1, 1, 1, 1, 1);
