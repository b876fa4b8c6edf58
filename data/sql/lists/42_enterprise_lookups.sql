-- Value-added and market-channel enterprises, their kinds, and the labor
-- categories of market channels (MC_GENIN keeps the hours of each category in
-- a column Labor_ followed by its code).

INSERT INTO ValueAddedEnt (DisplayOrder, HistoricCode, Description, ShortDesc, Category, Active) VALUES
    (10, 10, 'Ethanol Plant Investment', 'Ethanol', 1, 1),
    (20, 20, 'Biodiesel Plant Share', 'Biodiesel', 1, 1),
    (30, 30, 'On-farm Cheese Making', 'Cheese', 2, 1),
    (40, 40, 'Farmstead Bottled Milk', 'Bottled Milk', 2, 1),
    (50, 50, 'Meat Processing', 'Meat Proc.', 2, 1),
    (60, 60, 'Custom Grain Drying', 'Grain Drying', 3, 1),
    (70, 70, 'Agritourism', 'Agritourism', 3, 1),
    (80, 80, 'Sugar Cooperative Shares', 'Sugar Coop', 1, 0);

INSERT INTO MktCh_EntType (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 1, 'Direct to Consumer', 1),
    (20, 2, 'Direct to Retail or Restaurant', 1),
    (30, 3, 'Wholesale or Intermediate', 1);

INSERT INTO MktCh_Enterprise (DisplayOrder, HistoricCode, Description, ShortDesc, EnterpriseType, Active) VALUES
    (10, 10, 'Farmers Market', 'Farm Market', 1, 1),
    (20, 20, 'Community Supported Ag', 'CSA', 1, 1),
    (30, 30, 'On-farm Store', 'Farm Store', 1, 1),
    (40, 40, 'Online Sales', 'Online', 1, 1),
    (50, 50, 'Restaurant Sales', 'Restaurant', 2, 1),
    (60, 60, 'Grocery Store Sales', 'Grocery', 2, 1),
    (70, 70, 'Food Hub', 'Food Hub', 3, 1),
    (80, 80, 'Produce Auction', 'Auction', 3, 1),
    (90, 90, 'Roadside Stand (old code)', 'Roadside', 1, 0);

INSERT INTO LaborCategory (DisplayOrder, HistoricCode, Description, ShortDesc, UseInSorvik, UseInMktChannel) VALUES
    (10, 603010, 'Production', 'Production', 1, 1),
    (20, 603020, 'Harvesting', 'Harvesting', 1, 1),
    (30, 603030, 'Washing and Processing', 'Processing', 0, 1),
    (40, 603040, 'Packing', 'Packing', 0, 1),
    (50, 603050, 'Selling and Marketing', 'Marketing', 0, 1),
    (60, 603060, 'Delivery', 'Delivery', 0, 1),
    (70, 603070, 'Management and Administration', 'Management', 1, 1);

INSERT INTO MktCh_OvhdExpAllocOpt (DisplayOrder, HistoricCode, Description, Active) VALUES
    (10, 1, 'In proportion to gross sales', 1),
    (20, 2, 'In proportion to labor hours', 1),
    (30, 3, 'In proportion to direct expenses', 1),
    (40, 4, 'Not allocated', 1);
