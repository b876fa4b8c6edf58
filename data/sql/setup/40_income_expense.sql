-- Setup income codes (below 4901) and expense codes (below 6501); higher codes
-- are items a user added in a farm file. Income 4030, 4090 and 4360 name the
-- lines of the income statement that gather the crops too small for a line of
-- their own, all livestock sales and every other farm income. A code ending in 1 or 2 is the
-- crop- or livestock-specific form of the item ending in 0. The flags say in
-- which plans and analyses an item is offered; they are set by group below
-- the rows. Display orders follow the codes (1, 3, 5, ...).
-- One row per line.

INSERT INTO Income (HistoricCode, Description, ShortDesc) VALUES
    (4000, 'Crop and livestock sales', 'Sales'),
    (4010, 'Government payments', 'Govt Pay'),
    (4020, 'Crop insurance proceeds', 'Crop Ins'),
    (4030, 'Other crop sales', 'Other Crops'),
    (4040, 'Custom work income', 'Custom Work'),
    (4050, 'Patronage dividends', 'Patronage'),
    (4060, 'Cash rent received', 'Rent Rec''d'),
    (4070, 'Conservation payments', 'Conservation'),
    (4080, 'Hedging gains', 'Hedging'),
    (4090, 'Livestock sales', 'Lvst Sales'),
    (4100, 'Livestock contract income', 'Lvst Contr'),
    (4110, 'Crop contract income', 'Crop Contr'),
    (4120, 'Disaster payments', 'Disaster'),
    (4130, 'Fuel tax refunds', 'Fuel Refund'),
    (4140, 'Market channel sales', 'Mkt Channel'),
    (4150, 'Livestock ins. proceeds', 'Lvst Ins'),
    (4160, 'Breeding fees received', 'Breeding Fee'),
    (4270, 'Property ins. proceeds', 'Prop Ins'),
    (4360, 'Other farm receipts', 'Oth Receipts'),
    (4500, 'Other farm income', 'Other Inc'),
    (4510, 'Cooperative distributions', 'Coop Dist'),
    (4900, 'Miscellaneous income', 'Misc Inc');
-- The household's income items of the nonfarm section, after the farm's so
-- that the rows above keep their keys.
INSERT INTO Income (HistoricCode, Description, ShortDesc) VALUES
    (4420, 'Nonfarm business income', 'Nf Business'),
    (4570, 'Other nonfarm income', 'Oth Nf Inc'),
    (4630, 'Gifts and inheritances', 'Gifts/Inher'),
    (4640, 'Nonfarm loan proceeds', 'Nf Loans');

UPDATE Income SET RegionNumber = 0, FarmIncome = 1, Taxable = 1, ModifyName = 0, ModifyParams = 0,
    UseInLrb = 1, UseInFlo = 1, UseInAn = 1, UseInAP = 1, Active = 1, FLOCOP = 0, COPDistType = 0,
    UserDateModified = '2012-10-01 00:00:00.000', ORSELDateModified = '2012-10-01 00:00:00.000';
-- Sales are entered by crop and livestock code, not as an income item, and
-- the statement's gathering lines are no items either.
UPDATE Income SET UseInAn = 0, UseInAP = 0 WHERE HistoricCode IN (4000, 4030, 4090, 4360);
UPDATE Income SET ModifyName = 1, ModifyParams = 1 WHERE HistoricCode IN (4500, 4900);
-- The nonfarm items are no farm income; gifts and loans are no income of the
-- year at all (the nonfarm page shows gifts apart and leaves loans out).
UPDATE Income SET FarmIncome = 0, UseInLrb = 0, UseInFlo = 0, UseInAP = 0
    WHERE HistoricCode IN (4420, 4570, 4630, 4640);
UPDATE Income SET Taxable = 0 WHERE HistoricCode IN (4630, 4640);
UPDATE Income SET FLOCOP = 1, COPDistType = 1 WHERE HistoricCode IN (4010, 4020, 4070, 4120);
UPDATE Income SET Taxable = 0 WHERE HistoricCode = 4130;
UPDATE Income SET BudDisplayOrder = (SELECT 2 * COUNT(*) - 1 FROM Income i WHERE i.HistoricCode <= Income.HistoricCode);
UPDATE Income SET LrbDisplayOrder = BudDisplayOrder, FloDisplayOrder = BudDisplayOrder,
    ApDisplayOrder = BudDisplayOrder, AnDisplayOrder = BudDisplayOrder;

INSERT INTO Expense (HistoricCode, Description, ShortDesc) VALUES
    (5030, 'Crop miscellaneous', 'Crop Misc'),
    (5060, 'Fertilizer', 'Fertilizer'),
    (5090, 'Crop supplies', 'Crop Supply'),
    (5100, 'Crop insurance', 'Crop Ins'),
    (5120, 'Drying fuel', 'Drying Fuel'),
    (5210, 'Seed', 'Seed'),
    (5240, 'Purchased feed', 'Feed'),
    (5270, 'Crop chemicals', 'Chemicals'),
    (5280, 'Veterinary', 'Veterinary'),
    (5290, 'Cover crop expense', 'Cover Crop'),
    (5300, 'Livestock leases', 'Lvst Lease'),
    (5330, 'Breeding fees', 'Breeding'),
    (5340, 'Bedding', 'Bedding'),
    (5360, 'Irrigation', 'Irrigation'),
    (5390, 'Livestock insurance', 'Lvst Ins'),
    (5420, 'Livestock supplies', 'Lvst Supply'),
    (5430, 'Packaging and supplies', 'Packaging'),
    (5440, 'Storage', 'Storage'),
    (5540, 'Custom hire', 'Custom Hire'),
    (5570, 'Hired labor', 'Hired Labor'),
    (5600, 'Crop share rent', 'Share Rent'),
    (5610, 'Fuel and oil', 'Fuel & Oil'),
    (5630, 'Machinery leases', 'Mach Lease'),
    (5640, 'Building leases', 'Bldg Lease'),
    (5650, 'Contract production', 'Contract'),
    (5670, 'Water fees', 'Water Fees'),
    (5680, 'Utilities', 'Utilities'),
    (5690, 'Farm insurance', 'Farm Ins'),
    (5700, 'Office expense', 'Office'),
    (5750, 'Telephone and internet', 'Telephone'),
    (5780, 'Machinery repairs', 'Mach Repair'),
    (5790, 'Building repairs', 'Bldg Repair'),
    (5800, 'Vehicle repairs', 'Veh Repair'),
    (5810, 'Small tools', 'Small Tools'),
    (5820, 'Equipment repairs', 'Equip Repair'),
    (5830, 'Fence repairs', 'Fence Repair'),
    (5840, 'Dues and prof. fees', 'Dues & Fees'),
    (5850, 'Owner wages', 'Owner Wages'),
    (5870, 'Land rent', 'Land Rent'),
    (5880, 'Crop consulting', 'Consulting'),
    (5900, 'Soil testing', 'Soil Testing'),
    (5910, 'Accounting and legal', 'Acct & Legal'),
    (5930, 'Manure hauling', 'Manure Haul'),
    (5960, 'Conservation', 'Conservation'),
    (5970, 'Herd testing', 'Herd Testing'),
    (5990, 'Real estate taxes', 'RE Taxes'),
    (6020, 'Personal property taxes', 'Prop Taxes'),
    (6050, 'Livestock drugs', 'Lvst Drugs'),
    (6080, 'Hedging fees', 'Hedge Fees'),
    (6100, 'Hauling and trucking', 'Hauling'),
    (6110, 'Marketing', 'Marketing'),
    (6120, 'Advertising', 'Advertising'),
    (6130, 'Training', 'Training'),
    (6140, 'Employee benefits', 'Benefits'),
    (6150, 'Organic certification', 'Organic Cert'),
    (6170, 'Workers compensation', 'Work Comp'),
    (6180, 'Crop storage rent', 'Storage Rent'),
    (6200, 'Pasture rent', 'Pasture Rent'),
    (6210, 'Interest', 'Interest'),
    (6220, 'Interest, long-term', 'Int Lgtm'),
    (6230, 'Payroll taxes', 'Payroll Tax'),
    (6240, 'Machinery depreciation', 'Mach Depr'),
    (6250, 'Building depreciation', 'Bldg Depr'),
    (6260, 'Propane', 'Propane'),
    (6290, 'Miscellaneous', 'Misc'),
    (6320, 'Farm vehicle expense', 'Farm Vehicle'),
    (6340, 'Animal rent', 'Animal Rent'),
    (6350, 'Electricity', 'Electricity'),
    (6360, 'Licenses and permits', 'Licenses'),
    (6450, 'Market booth fees', 'Booth Fees'),
    (6460, 'Delivery expense', 'Delivery'),
    (6470, 'Loan guarantee fees', 'Guarantee'),
    (6480, 'Total depreciation', 'Tot Depr'),
    (6490, 'Total interest', 'Tot Interest'),
    (6500, 'Other expense', 'Other Exp');

-- Every item is a farm expense used in whole-farm analysis and plans; the
-- groups below say which enterprises take it as a direct or overhead cost.
-- An item has one meaning wherever it is used: the enterprise pages name
-- their overhead taxes, interest and depreciation by 5990, 6210 and 6240
-- and fold 6020, 6220 and 6250 into them, and the error checks read 5290 as
-- the cover-crop expense, 5870 as land rent, 5990 as real estate taxes,
-- 6220 as long-term interest and 6150 as organic certification. 6480 and
-- 6490 are the totals of depreciation and interest, which the detail items
-- already hold, so they are whole-farm items only and no enterprise lists
-- them; 5850, the owners' wages, is taken out of the income statement's
-- cash expense, and no enterprise page prints it.
UPDATE Expense SET RegionNumber = 0, FarmExpense = 1, Taxable = 1, ModifyName = 0, ModifyParams = 0,
    PlanLrbRoe = 1, PlanFloRoe = 1, AnWholeFarmRoe = 1, APRelOp = 1, Active = 1, FLOCOP = 0, COPDistType = 0,
    UserDateModified = '2012-10-01 00:00:00.000', ORSELDateModified = '2012-10-01 00:00:00.000';
-- Crop direct costs.
UPDATE Expense SET PlanCropBud = 1, AnWholeFarmCrop = 1, AnxCropDirect = 1, AnxCropAllocDirect = 1, APCrop = 1,
    FLOCOP = 1, COPDistType = 1
    WHERE HistoricCode IN (5030, 5060, 5090, 5100, 5120, 5210, 5270, 5290, 5360, 5540, 5600, 5880, 5900, 5960, 6180);
-- The cover-crop expense may also be an overhead of a crop.
UPDATE Expense SET AnxCropAllocOvhd = 1 WHERE HistoricCode = 5290;
-- Livestock direct costs.
UPDATE Expense SET PlanBreedBud = 1, PlanFinishBud = 1, AnWholeFarmLvst = 1, AnxLvstDirect = 1, AnxLvstAllocDirect = 1,
    APLvst = 1, FLOCOP = 1, COPDistType = 2
    WHERE HistoricCode IN (5240, 5280, 5300, 5330, 5340, 5390, 5420, 5650, 5930, 5970, 6050, 6200, 6340);
-- Costs that fall on crops and livestock alike.
UPDATE Expense SET PlanCropBud = 1, PlanBreedBud = 1, PlanFinishBud = 1, AnWholeFarmCrop = 1, AnWholeFarmLvst = 1,
    AnxCropDirect = 1, AnxLvstDirect = 1, AnxCropAllocOvhd = 1, AnxLvstAllocOvhd = 1, APCrop = 1, APLvst = 1
    WHERE HistoricCode IN (5440, 5570, 5610, 5670, 5780, 5790, 5800, 5820, 5830, 5870, 6100, 6110, 6150, 6260, 6350);
-- Overheads allocated to every kind of enterprise.
UPDATE Expense SET AnxCropAllocOvhd = 1, AnxLvstAllocOvhd = 1, AnxMktChAllocOvhd = 1, AnWholeFarmMktCh = 1
    WHERE HistoricCode IN (5630, 5640, 5680, 5690, 5700, 5750, 5810, 5840, 5850, 5910, 5990, 6020, 6080, 6120, 6130,
                           6140, 6170, 6210, 6220, 6230, 6240, 6250, 6290, 6320, 6360, 6470, 6500);
-- Market channels.
UPDATE Expense SET AnWholeFarmMktCh = 1, AnxMktChDirect = 1, AnxMktChAllocDirect = 1
    WHERE HistoricCode IN (5430, 5570, 6100, 6110, 6120, 6450, 6460);
UPDATE Expense SET ModifyName = 1, ModifyParams = 1 WHERE HistoricCode IN (5030, 6290, 6500);
-- Depreciation and interest are figured apart from the operating expenses.
UPDATE Expense SET Taxable = 1, PlanLrbRoe = 0, PlanFloRoe = 0, FLOCOP = 0
    WHERE HistoricCode IN (6210, 6220, 6240, 6250, 6480, 6490);
UPDATE Expense SET BudDisplayOrder = (SELECT 2 * COUNT(*) - 1 FROM Expense e WHERE e.HistoricCode <= Expense.HistoricCode);
UPDATE Expense SET LrbDisplayOrder = BudDisplayOrder, FloDisplayOrder = BudDisplayOrder,
    ApDisplayOrder = BudDisplayOrder, AnDisplayOrder = BudDisplayOrder;
