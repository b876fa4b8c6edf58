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
    (4360, 'Other farm receipts', 'Oth Receipts'),
    (4500, 'Other farm income', 'Other Inc'),
    (4510, 'Cooperative distributions', 'Coop Dist'),
    (4900, 'Miscellaneous income', 'Misc Inc');

UPDATE Income SET RegionNumber = 0, FarmIncome = 1, Taxable = 1, ModifyName = 0, ModifyParams = 0,
    UseInLrb = 1, UseInFlo = 1, UseInAn = 1, UseInAP = 1, Active = 1, FLOCOP = 0, COPDistType = 0,
    UserDateModified = '2012-10-01 00:00:00.000', ORSELDateModified = '2012-10-01 00:00:00.000';
-- Sales are entered by crop and livestock code, not as an income item, and
-- the statement's gathering lines are no items either.
UPDATE Income SET UseInAn = 0, UseInAP = 0 WHERE HistoricCode IN (4000, 4030, 4090, 4360);
UPDATE Income SET ModifyName = 1, ModifyParams = 1 WHERE HistoricCode IN (4500, 4900);
UPDATE Income SET FLOCOP = 1, COPDistType = 1 WHERE HistoricCode IN (4010, 4020, 4070, 4120);
UPDATE Income SET Taxable = 0 WHERE HistoricCode = 4130;
UPDATE Income SET BudDisplayOrder = (SELECT 2 * COUNT(*) - 1 FROM Income i WHERE i.HistoricCode <= Income.HistoricCode);
UPDATE Income SET LrbDisplayOrder = BudDisplayOrder, FloDisplayOrder = BudDisplayOrder,
    ApDisplayOrder = BudDisplayOrder, AnDisplayOrder = BudDisplayOrder;

INSERT INTO Expense (HistoricCode, Description, ShortDesc) VALUES
    (5030, 'Seed', 'Seed'),
    (5060, 'Fertilizer', 'Fertilizer'),
    (5090, 'Crop chemicals', 'Chemicals'),
    (5100, 'Crop insurance', 'Crop Ins'),
    (5120, 'Drying fuel', 'Drying Fuel'),
    (5210, 'Crop miscellaneous', 'Crop Misc'),
    (5240, 'Purchased feed', 'Feed'),
    (5270, 'Breeding fees', 'Breeding'),
    (5280, 'Veterinary', 'Veterinary'),
    (5290, 'Livestock supplies', 'Lvst Supply'),
    (5300, 'Livestock leases', 'Lvst Lease'),
    (5330, 'Marketing', 'Marketing'),
    (5340, 'Bedding', 'Bedding'),
    (5360, 'Contract production', 'Contract'),
    (5390, 'Livestock insurance', 'Lvst Ins'),
    (5420, 'Irrigation energy', 'Irrig Energy'),
    (5430, 'Packaging and supplies', 'Packaging'),
    (5440, 'Storage', 'Storage'),
    (5540, 'Custom hire', 'Custom Hire'),
    (5570, 'Hired labor', 'Hired Labor'),
    (5600, 'Land rent', 'Land Rent'),
    (5610, 'Fuel and oil', 'Fuel & Oil'),
    (5630, 'Machinery leases', 'Mach Lease'),
    (5640, 'Building leases', 'Bldg Lease'),
    (5650, 'Crop share rent', 'Share Rent'),
    (5670, 'Hauling and trucking', 'Hauling'),
    (5680, 'Utilities', 'Utilities'),
    (5690, 'Farm insurance', 'Farm Ins'),
    (5700, 'Real estate taxes', 'RE Taxes'),
    (5750, 'Personal property taxes', 'Prop Taxes'),
    (5780, 'Machinery repairs', 'Mach Repair'),
    (5790, 'Building repairs', 'Bldg Repair'),
    (5800, 'Vehicle repairs', 'Veh Repair'),
    (5810, 'Small tools', 'Small Tools'),
    (5820, 'Equipment repairs', 'Equip Repair'),
    (5830, 'Fence repairs', 'Fence Repair'),
    (5840, 'Dues and prof. fees', 'Dues & Fees'),
    (5850, 'Accounting and legal', 'Acct & Legal'),
    (5870, 'Conservation', 'Conservation'),
    (5880, 'Crop consulting', 'Consulting'),
    (5900, 'Soil testing', 'Soil Testing'),
    (5910, 'Cover crop seed', 'CC Seed'),
    (5930, 'Manure hauling', 'Manure Haul'),
    (5960, 'Livestock hauling', 'Lvst Haul'),
    (5970, 'Herd testing', 'Herd Testing'),
    (5990, 'Milk hauling', 'Milk Haul'),
    (6020, 'Livestock marketing', 'Lvst Mktg'),
    (6050, 'Livestock drugs', 'Lvst Drugs'),
    (6080, 'Grain hauling', 'Grain Haul'),
    (6100, 'Office expense', 'Office'),
    (6110, 'Telephone and internet', 'Telephone'),
    (6120, 'Advertising', 'Advertising'),
    (6130, 'Training', 'Training'),
    (6140, 'Employee benefits', 'Benefits'),
    (6150, 'Payroll taxes', 'Payroll Tax'),
    (6170, 'Workers compensation', 'Work Comp'),
    (6180, 'Crop storage rent', 'Storage Rent'),
    (6200, 'Pasture rent', 'Pasture Rent'),
    (6210, 'Animal rent', 'Animal Rent'),
    (6220, 'Hedging fees', 'Hedge Fees'),
    (6230, 'Organic certification', 'Organic Cert'),
    (6240, 'Water fees', 'Water Fees'),
    (6250, 'Electricity', 'Electricity'),
    (6260, 'Propane', 'Propane'),
    (6290, 'Miscellaneous', 'Misc'),
    (6320, 'Farm vehicle expense', 'Farm Vehicle'),
    (6340, 'Interest, operating', 'Int Oper'),
    (6350, 'Interest, intermediate', 'Int Intermed'),
    (6360, 'Interest, long-term', 'Int Lgtm'),
    (6450, 'Market booth fees', 'Booth Fees'),
    (6460, 'Delivery expense', 'Delivery'),
    (6470, 'Loan guarantee fees', 'Guarantee'),
    (6480, 'Depreciation', 'Depreciation'),
    (6490, 'Interest', 'Interest'),
    (6500, 'Other expense', 'Other Exp');

-- Every item is a farm expense used in whole-farm analysis and plans; the
-- groups below say which enterprises take it as a direct or overhead cost.
UPDATE Expense SET RegionNumber = 0, FarmExpense = 1, Taxable = 1, ModifyName = 0, ModifyParams = 0,
    PlanLrbRoe = 1, PlanFloRoe = 1, AnWholeFarmRoe = 1, APRelOp = 1, Active = 1, FLOCOP = 0, COPDistType = 0,
    UserDateModified = '2012-10-01 00:00:00.000', ORSELDateModified = '2012-10-01 00:00:00.000';
-- Crop direct costs.
UPDATE Expense SET PlanCropBud = 1, AnWholeFarmCrop = 1, AnxCropDirect = 1, AnxCropAllocDirect = 1, APCrop = 1,
    FLOCOP = 1, COPDistType = 1
    WHERE HistoricCode IN (5030, 5060, 5090, 5100, 5120, 5210, 5420, 5540, 5600, 5650, 5880, 5900, 5910, 6080, 6180);
-- Livestock direct costs.
UPDATE Expense SET PlanBreedBud = 1, PlanFinishBud = 1, AnWholeFarmLvst = 1, AnxLvstDirect = 1, AnxLvstAllocDirect = 1,
    APLvst = 1, FLOCOP = 1, COPDistType = 2
    WHERE HistoricCode IN (5240, 5270, 5280, 5290, 5300, 5340, 5360, 5390, 5930, 5960, 5970, 5990, 6020, 6050, 6200, 6210);
-- Costs that fall on crops and livestock alike.
UPDATE Expense SET PlanCropBud = 1, PlanBreedBud = 1, PlanFinishBud = 1, AnWholeFarmCrop = 1, AnWholeFarmLvst = 1,
    AnxCropDirect = 1, AnxLvstDirect = 1, AnxCropAllocOvhd = 1, AnxLvstAllocOvhd = 1, APCrop = 1, APLvst = 1
    WHERE HistoricCode IN (5330, 5440, 5570, 5610, 5670, 5780, 5790, 5800, 5820, 5830, 6220, 6230, 6240, 6250, 6260);
-- Overheads allocated to every kind of enterprise.
UPDATE Expense SET AnxCropAllocOvhd = 1, AnxLvstAllocOvhd = 1, AnxMktChAllocOvhd = 1, AnWholeFarmMktCh = 1
    WHERE HistoricCode IN (5630, 5640, 5680, 5690, 5700, 5750, 5810, 5840, 5850, 5870, 6100, 6110, 6120, 6130,
                           6140, 6150, 6170, 6290, 6320, 6340, 6350, 6360, 6470, 6480, 6490, 6500);
-- Market channels.
UPDATE Expense SET AnWholeFarmMktCh = 1, AnxMktChDirect = 1, AnxMktChAllocDirect = 1
    WHERE HistoricCode IN (5330, 5430, 5570, 5670, 6120, 6450, 6460);
UPDATE Expense SET ModifyName = 1, ModifyParams = 1 WHERE HistoricCode IN (5210, 6290, 6500);
-- Depreciation and interest are figured apart from the operating expenses.
UPDATE Expense SET Taxable = 1, PlanLrbRoe = 0, PlanFloRoe = 0, FLOCOP = 0 WHERE HistoricCode IN (6480, 6490);
UPDATE Expense SET BudDisplayOrder = (SELECT 2 * COUNT(*) - 1 FROM Expense e WHERE e.HistoricCode <= Expense.HistoricCode);
UPDATE Expense SET LrbDisplayOrder = BudDisplayOrder, FloDisplayOrder = BudDisplayOrder,
    ApDisplayOrder = BudDisplayOrder, AnDisplayOrder = BudDisplayOrder;
