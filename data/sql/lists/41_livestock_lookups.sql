-- Lookup lists of livestock enterprises. LivestockGender codes are the
-- GenderType of LV_GENIN (0 female, 1 male); the program replaces both names
-- with an enterprise's own when it lists them. ContractLivestock codes are the
-- ContractCode of LV_GENIN (-1 not under contract).

INSERT INTO LivestockGender (DisplayOrder, HistoricCode, Description, Active) VALUES
    (1, 0, 'Female', 1),
    (2, 1, 'Male', 1);

INSERT INTO ContractLivestock (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, -1, 'Not Under Contract', 1),
    (20, 0, 'Contractor', 1),
    (30, 1, 'Contract Grower', 1);

INSERT INTO BreedFinish (BreedFinishFlag, Description) VALUES
    (1, 'Breeding'),
    (2, 'Finishing');

INSERT INTO LivestockProductType (HistoricCode, Description) VALUES
    (0, 'Offspring'),
    (1, 'Offspring Sold'),
    (2, 'Main Product'),
    (3, 'Other Product');
