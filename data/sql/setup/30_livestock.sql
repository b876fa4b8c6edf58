-- Setup livestock enterprises (codes up to 3500, in steps of 10) with their
-- products (the enterprise code plus 1 to 5) and their lists of other inputs
-- and outputs. EntCategory decides the captions of an enterprise's two output
-- divisors: 10 a product per budget unit, 21/22/30 offspring producers, 40
-- finishing, 50-52 per head or per day; EntCategoryContractee 60 is a
-- contract finisher paid per pig space. Product types: 0 and 1 offspring,
-- 2 and 3 other products. Unit codes are LivestockUnits codes; 4 means the
-- product's own unit (OtherUnitDesc).
-- One row per line; products find their enterprise through their code.

INSERT INTO LvstEnterprise (HistoricCode, RegionNumber, Description, ShortDesc, BreedFinish, EntCategory, EntCategoryContractee, BudgetUnitDesc, FemaleUnitDesc, PrimeProdDesc, MonthsCoveredByBudget, MonthsToAI, FinishFemaleDesc, FinishCastMaleDesc, Active, LvstAnOtherInfo_Guid, LvstAnOtherInfoContractee_Guid, PrimaryProductCode) VALUES
    (2100, 0, 'Hogs, Farrow to Finish', 'Farrow-Fin', 1, 21, 0, 'Litter', 'Sow', 'Cwt', 12, 0, '', '', 1, '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F101}', NULL, 2101),
    (2120, 0, 'Hogs, Farrow to Wean', 'Farrow-Wean', 1, 21, 0, 'Litter', 'Sow', 'Head', 12, 0, '', '', 1, '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F101}', NULL, 2121),
    (2140, 0, 'Hogs, Wean to Finish', 'Wean-Finish', 2, 40, 60, 'Head', '', 'Cwt', 12, 0, 'Gilts', 'Barrows', 1, '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F102}', '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F103}', 2141),
    (2160, 0, 'Hogs, Feeder to Finish', 'Feeder-Fin', 2, 40, 60, 'Head', '', 'Cwt', 12, 0, 'Gilts', 'Barrows', 1, '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F102}', '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F103}', 2161),
    (2180, 0, 'Beef Cow-Calf', 'Cow-Calf', 1, 22, 0, 'Cow', 'Cow', 'Cwt', 12, 0, '', '', 1, '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F104}', NULL, 2181),
    (2200, 0, 'Beef Backgrounding', 'Backgrnd', 2, 50, 0, 'Head', '', 'Head', 6, 0, 'Heifers', 'Steers', 1, '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F105}', NULL, 2201),
    (2220, 0, 'Beef Finishing', 'Beef Finish', 2, 40, 0, 'Head', '', 'Cwt', 12, 0, 'Heifers', 'Steers', 1, '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F105}', NULL, 2221),
    (2240, 0, 'Sheep, Ewes and Lambs', 'Ewe-Lamb', 1, 30, 0, 'Ewe', 'Ewe', 'Cwt', 12, 0, '', '', 1, NULL, NULL, 2241),
    (2260, 0, 'Sheep, Feeder Lambs', 'Fdr Lambs', 2, 40, 0, 'Head', '', 'Cwt', 6, 0, 'Ewe Lambs', 'Wethers', 1, NULL, NULL, 2261),
    (2280, 0, 'Turkeys', 'Turkeys', 2, 51, 0, 'Bird', '', 'Lb', 5, 0, 'Hens', 'Toms', 1, NULL, NULL, 2281),
    (2300, 0, 'Broilers', 'Broilers', 2, 51, 0, 'Bird', '', 'Lb', 2, 0, '', '', 1, NULL, NULL, 2301),
    (2320, 0, 'Laying Hens', 'Layers', 1, 10, 0, 'Hen', 'Hen', 'Doz', 12, 0, '', '', 1, NULL, NULL, 2321),
    (2400, 0, 'Dairy Replacement Heifers', 'Dairy Hfrs', 2, 52, 0, 'Head', '', 'Head', 24, 15, 'Heifers', '', 1, '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F106}', NULL, 2401),
    (2420, 0, 'Dairy', 'Dairy', 1, 10, 0, 'Cow', 'Cow', 'Cwt', 12, 0, '', '', 1, '{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F106}', NULL, 2421),
    (2500, 0, 'Dairy Goats', 'Dairy Goats', 1, 10, 0, 'Doe', 'Doe', 'Lb', 12, 0, '', '', 1, NULL, NULL, 2501),
    (2600, 0, 'Horses', 'Horses', 1, 50, 0, 'Head', 'Mare', 'Head', 12, 0, '', '', 1, NULL, NULL, 2601),
    (3000, 0, 'Honey Bees', 'Bees', 1, 10, 0, 'Hive', '', 'Lb', 12, 0, '', '', 1, NULL, NULL, 3001),
    (3500, 0, 'Other Livestock', 'Other Lvst', 1, 50, 0, 'Head', '', 'Unit', 12, 0, '', '', 1, NULL, NULL, 3501);

UPDATE LvstEnterprise SET UserDateModified = '2012-10-01 00:00:00.000', ORSELDateModified = '2012-10-01 00:00:00.000';

INSERT INTO LvstProducts (HistoricCode, DisplayOrder, ProductName, ProductionAct, ProductType, SumProductionTo, PurchaseUnit, PurchasePriceUnit, SaleUnit, SalePriceUnit, OtherUnitDesc, MonthsOnFarm) VALUES
    (2101, 1, 'Market Hogs', 'Raised', 1, 0, 1, 3, 1, 3, '', 6),
    (2102, 3, 'Feeder Pigs', 'Raised', 0, 2101, 1, 1, 1, 1, '', 2),
    (2103, 5, 'Cull Sows', 'Culled', 3, 0, 1, 3, 1, 3, '', 0),
    (2121, 1, 'Weaned Pigs', 'Weaned', 1, 0, 1, 1, 1, 1, '', 1),
    (2122, 3, 'Cull Sows', 'Culled', 3, 0, 1, 3, 1, 3, '', 0),
    (2141, 1, 'Market Hogs', 'Finished', 2, 0, 1, 1, 1, 3, '', 4),
    (2161, 1, 'Market Hogs', 'Finished', 2, 0, 1, 3, 1, 3, '', 4),
    (2181, 1, 'Calves', 'Weaned', 1, 0, 1, 3, 1, 3, '', 7),
    (2182, 3, 'Cull Cows', 'Culled', 3, 0, 1, 3, 1, 3, '', 0),
    (2183, 5, 'Bred Heifers', 'Raised', 3, 0, 1, 1, 1, 1, '', 0),
    (2201, 1, 'Feeders', 'Grown', 2, 0, 1, 3, 1, 3, '', 5),
    (2221, 1, 'Fed Cattle', 'Finished', 2, 0, 1, 3, 1, 3, '', 8),
    (2241, 1, 'Lambs', 'Weaned', 1, 0, 1, 3, 1, 3, '', 5),
    (2242, 3, 'Wool', 'Shorn', 3, 0, 2, 2, 2, 2, '', 0),
    (2243, 5, 'Cull Ewes', 'Culled', 3, 0, 1, 1, 1, 1, '', 0),
    (2261, 1, 'Market Lambs', 'Finished', 2, 0, 1, 3, 1, 3, '', 3),
    (2281, 1, 'Turkeys', 'Grown', 2, 0, 1, 2, 1, 2, '', 5),
    (2301, 1, 'Broilers', 'Grown', 2, 0, 1, 2, 1, 2, '', 2),
    (2321, 1, 'Eggs', 'Laid', 2, 0, 5, 5, 5, 5, '', 0),
    (2322, 3, 'Spent Hens', 'Culled', 3, 0, 1, 1, 1, 1, '', 0),
    (2401, 1, 'Bred Heifers', 'Raised', 2, 0, 1, 1, 1, 1, '', 24),
    (2421, 1, 'Milk', 'Produced', 2, 0, 3, 3, 3, 3, '', 0),
    (2422, 3, 'Bull Calves', 'Born', 0, 0, 1, 1, 1, 1, '', 0),
    (2423, 5, 'Hfr Calves', 'Born', 1, 0, 1, 1, 1, 1, '', 0),
    (2424, 7, 'Cull Cows', 'Culled', 3, 0, 1, 3, 1, 3, '', 0),
    (2501, 1, 'Goat Milk', 'Produced', 2, 0, 2, 2, 2, 2, '', 0),
    (2502, 3, 'Kids', 'Born', 0, 0, 1, 1, 1, 1, '', 0),
    (2601, 1, 'Horses', 'Raised', 2, 0, 1, 1, 1, 1, '', 0),
    (3001, 1, 'Honey', 'Harvested', 2, 0, 2, 2, 2, 2, '', 0),
    (3002, 3, 'Beeswax', 'Harvested', 3, 0, 4, 4, 4, 4, 'cake', 0),
    (3501, 1, 'Product', 'Produced', 2, 0, 4, 4, 4, 4, 'unit', 0);

-- Lists of other inputs and outputs, named by the GUIDs the enterprises give.
INSERT INTO LvstAnOthInput (LvstAnOtherInfo_Guid, DisplayOrder, HistoricCode, Description) VALUES
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F101}', 1, 2100, 'Sows farrowed'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F101}', 3, 2110, 'Pigs born alive'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F102}', 1, 2150, 'Pig spaces'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F102}', 3, 2300, 'Sold on a carcass basis'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F103}', 1, 2150, 'Pig spaces'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F103}', 3, 2160, 'Pigs placed'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F104}', 1, 2190, 'Cows exposed'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F105}', 1, 2210, 'Days on feed'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F105}', 3, 2300, 'Sold on a carcass basis'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F106}', 1, 2430, 'Cows milked');

INSERT INTO LvstAnOthOutput (LvstAnOtherInfo_Guid, DisplayOrder, HistoricCode, Description, AvailableInVelmorGrid, UsageCode, AnxFormula, DecimalPoints, VelmorSortAscending, DefaultVelmorGridItem, VelmorTitle1, VelmorTitle2, VelmorTitle3) VALUES
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F101}', 1, 10, '!Pigs weaned per litter', 1, 0, 'NumberWeaned / LittersWeaned', 1, 0, 1, 'Pigs', 'Weaned per', 'Litter'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F101}', 3, 20, '!*pn* sold per sow', 1, 2, 'ProductsSoldQuantity / AverageNumberOfHead', 1, 0, 0, '', 'Sold', 'per Sow'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F101}', 5, 30, '!Feed cost per *cwt* produced', 1, 0, 'TotalFeedCost / (TotalAllProductionPounds / 100)', 2, 1, 0, 'Feed Cost', 'per Cwt', 'Produced'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F101}', 7, 35, '!Death loss percent', 1, 0, 'LvstDiedHeldForSale / NumberWeaned * 100', 1, 1, 0, 'Death', 'Loss', 'Pct'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F102}', 1, 10, '!Average daily gain, *lb*', 1, 0, 'TotalWeightGain / NumberHead / 120', 2, 0, 1, '', 'Daily', 'Gain'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F102}', 3, 20, '!Feed per *lb* of gain', 1, 0, 'TotalFeedWeight / TotalWeightGain', 2, 1, 0, '', 'Feed per', 'Lb Gain'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F103}', 1, 10, '!Income per pig space', 1, 2, 'LvstContractIncome / BarnCapacity', 2, 0, 1, '', 'Income per', 'Pig Space'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F104}', 1, 10, '!Calves weaned per cow exposed', 1, 0, 'NumberWeaned / NumberExposed * 100', 1, 0, 1, 'Weaned per', 'Cow', 'Exposed'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F104}', 3, 20, '!Weaning weight, *lb*', 1, 0, 'WeightWeaned / NumberWeaned', 0, 0, 0, '', 'Weaning', 'Weight'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F104}', 5, 30, '!Pregnancy percent', 1, 1, 'NumberPregnant / NumberExposed * 100', 1, 0, 0, '', 'Pregnancy', 'Pct'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F105}', 1, 10, '!Average daily gain, *lb*', 1, 0, 'TotalWeightGain / NumberHead / 180', 2, 0, 1, '', 'Daily', 'Gain'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F105}', 3, 20, '!Feed cost per *cwt* of gain', 1, 0, 'TotalFeedCost / (TotalWeightGain / 100)', 2, 1, 0, 'Feed Cost', 'per Cwt', 'Gain'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F106}', 1, 10, '!*pn* sold per cow', 1, 0, 'ProductsSoldQuantity / AverageNumberOfHead', 0, 0, 1, '', 'Sold per', 'Cow'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F106}', 3, 20, '!*pn* price per *sp*', 1, 2, 'ProductsSoldValue / ProductsSoldQuantity', 2, 0, 0, '', 'Price', 'per Unit'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F106}', 5, 30, '!Feed cost per *cwt* of milk', 1, 0, 'TotalFeedCost / ProductProduced', 2, 1, 0, 'Feed Cost', 'per Cwt', 'Milk'),
    ('{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F106}', 7, 40, '!Somatic cell count', 0, 0, 'SomaticCellCount', 0, 1, 0, 'Somatic', 'Cell', 'Count');
