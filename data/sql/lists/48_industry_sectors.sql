-- Industry sectors (the first two digits of a NAICS code; a commercial
-- borrower's business type), industries, and industry ratio rows of one
-- published year for the industries the loan-document tools compare with.

INSERT INTO tSector (Sector, Title, ShortTitle, Abbr) VALUES
    (11, 'Agriculture, Forestry, Fishing and Hunting', 'Agriculture', 'AG'),
    (21, 'Mining, Quarrying, and Oil and Gas Extraction', 'Mining', 'MIN'),
    (22, 'Utilities', 'Utilities', 'UTIL'),
    (23, 'Construction', 'Construction', 'CONST'),
    (31, 'Manufacturing', 'Manufacturing', 'MFG'),
    (42, 'Wholesale Trade', 'Wholesale Trade', 'WHSL'),
    (44, 'Retail Trade', 'Retail Trade', 'RET'),
    (48, 'Transportation and Warehousing', 'Transportation', 'TRANS'),
    (53, 'Real Estate and Rental and Leasing', 'Real Estate', 'RE'),
    (54, 'Professional, Scientific, and Technical Services', 'Professional Services', 'PROF'),
    (72, 'Accommodation and Food Services', 'Food Services', 'FOOD'),
    (81, 'Other Services (except Public Administration)', 'Other Services', 'OTH');

INSERT INTO tIndus (IndCd, Sector, Naics, IndTitle, IndDescr) VALUES
    ('111998', 11, '111998', 'All Other Miscellaneous Crop Farming', 'Farms growing crops not classed elsewhere.'),
    ('112120', 11, '112120', 'Dairy Cattle and Milk Production', 'Farms raising dairy cattle for milk.'),
    ('115210', 11, '115210', 'Support Activities for Animal Production', 'Breeding, boarding and other services to livestock farms.'),
    ('311511', 31, '311511', 'Fluid Milk Manufacturing', 'Plants bottling and packaging fluid milk.'),
    ('424510', 42, '424510', 'Grain and Field Bean Merchant Wholesalers', 'Wholesale buying and selling of grain and field beans.');

-- One summary row (section H, all sizes) per industry; the ratio columns not
-- given here are empty.
INSERT INTO tFRB_G (PubYear, Sector, IndCd, Region, Sectionn, SizeCd, StmtCnt, Cash, Artrade, Inv, Totcurra, Fixeda, Totala, Totcurrl, Ltd, Netwrth, Totallnw, Sales, Grproft, Opproft, Proftbtax, CurrM, QuickM, DebtwrthM, SalestotassM) VALUES
    (2012, 11, '112120', 0, 'H', 5, 86, 4.1, 6.8, 12.5, 27.9, 61.3, 100, 21.4, 38.2, 37.1, 100, 100, 24.6, 6.2, 4.9, 1.3, 0.5, 1.7, 0.6),
    (2012, 11, '111998', 0, 'H', 5, 64, 6.3, 8.9, 18.2, 37.5, 52.0, 100, 24.8, 31.5, 40.2, 100, 100, 27.3, 7.4, 6.1, 1.5, 0.6, 1.4, 0.7),
    (2012, 42, '424510', 0, 'H', 5, 112, 7.9, 22.6, 28.4, 62.3, 30.2, 100, 45.1, 17.8, 33.6, 100, 100, 9.8, 2.3, 1.9, 1.4, 0.7, 1.9, 2.6);
