-- Kinds of balance sheet and their accounts. AccountType 1 is an asset and 2
-- a liability; SectionCode 1-4 are current, intermediate, long-term and
-- nonfarm assets, 5-7 current, intermediate and long-term liabilities.
-- SummaryFieldName is the column of the farm-year's balance sheet tables
-- (FM_BEGBS, FM_ENDBS) that sums the account, without its Mkt/Cost prefix
-- where it has one. Stored-data report variables of balance-sheet accounts
-- take their titles from the analysis balance sheet (BSType 3).
-- One row per line.

INSERT INTO LookupBSType (BSType, Description) VALUES
    (1, 'Detailed Farm Balance Sheet'),
    (2, 'Commercial Balance Sheet'),
    (3, 'Analysis Balance Sheet');

INSERT INTO BSAccounts (BSType, AccountType, SectionCode, BSAccountCode, DisplayOrder, InputTitle, OutputTitle, OutputAbbr, InputListTitle, SummaryFieldName, AssetValueMethod, UseInCollateral, UseInDepreciation, DefaultCollateralPct, DefaultDepreciationPct) VALUES
    (3, 1, 1, 1010, 1, 'Cash and checking balance', 'Cash and checking', 'Cash', 'Cash and Checking', 'CashAndChecking', 3, 1, 0, 100, 0),
    (3, 1, 1, 1020, 3, 'Prepaid expenses and supplies', 'Prepaid expenses', 'Prepaids', 'Prepaid Expenses', 'PrepaidExpenses', 3, 1, 0, 75, 0),
    (3, 1, 1, 1030, 5, 'Growing crops', 'Growing crops', 'Grow Crops', 'Growing Crops', 'GrowingCrops', 3, 1, 0, 50, 0),
    (3, 1, 1, 1040, 7, 'Accounts receivable', 'Accounts receivable', 'Accts Rec', 'Accounts Receivable', 'AccountsReceivable', 3, 1, 0, 75, 0),
    (3, 1, 1, 1050, 9, 'Hedging account balances', 'Hedging accounts', 'Hedging', 'Hedging Accounts', 'HedgingAccounts', 3, 1, 0, 80, 0),
    (3, 1, 1, 1060, 11, 'Crops and feed held for sale or feed', 'Crops and feed', 'Crops/Feed', 'Crops and Feed', 'CropsAndFeed', 3, 1, 0, 75, 0),
    (3, 1, 1, 1070, 13, 'Market livestock', 'Market livestock', 'Mkt Lvst', 'Market Livestock', 'MarketLivestock', 3, 1, 0, 70, 0),
    (3, 1, 1, 1080, 15, 'Other current assets', 'Other current assets', 'Oth Curr', 'Other Current Assets', 'OtherCurrentAssets', 3, 1, 0, 50, 0),
    (3, 1, 2, 2010, 17, 'Breeding livestock', 'Breeding livestock', 'Brd Lvst', 'Breeding Livestock', 'BreedingLivestock', 3, 1, 1, 65, 14),
    (3, 1, 2, 2020, 19, 'Machinery and equipment', 'Machinery and equipment', 'Machinery', 'Machinery and Equipment', 'MachAndEquipment', 3, 1, 1, 60, 14),
    (3, 1, 2, 2030, 21, 'Titled vehicles', 'Titled vehicles', 'Vehicles', 'Titled Vehicles', 'TitledVehicles', 3, 1, 1, 60, 20),
    (3, 1, 2, 2040, 23, 'Other intermediate assets', 'Other intermediate assets', 'Oth Intm', 'Other Intermediate Assets', 'OtherIntermediateAssets', 3, 1, 0, 50, 0),
    (3, 1, 3, 3010, 25, 'Farm land', 'Farm land', 'Land', 'Farm Land', 'FarmLand', 3, 1, 0, 75, 0),
    (3, 1, 3, 3020, 27, 'Buildings and improvements', 'Buildings and improvements', 'Buildings', 'Buildings and Improvements', 'Buildings', 3, 1, 1, 60, 5),
    (3, 1, 3, 3030, 29, 'Other long-term assets', 'Other long-term assets', 'Oth Lgtm', 'Other Long-term Assets', 'OtherLongtermAssets', 3, 1, 0, 50, 0),
    (3, 1, 4, 4010, 31, 'Nonfarm savings and investments', 'Nonfarm savings', 'Nf Savings', 'Nonfarm Savings', 'NfSavings', 3, 0, 0, 0, 0),
    (3, 1, 4, 4020, 33, 'Nonfarm real estate', 'Nonfarm real estate', 'Nf Real Est', 'Nonfarm Real Estate', 'NfRealEstate', 3, 0, 0, 0, 0),
    (3, 2, 5, 5010, 35, 'Accrued interest', 'Accrued interest', 'Accr Int', 'Accrued Interest', 'FarmAccruedIntWithCcc', 0, 0, 0, 0, 0),
    (3, 2, 5, 5020, 37, 'Accounts payable', 'Accounts payable', 'Accts Pay', 'Accounts Payable', 'FarmAccountsPayable', 0, 0, 0, 0, 0),
    (3, 2, 5, 5030, 39, 'Current notes', 'Current notes', 'Curr Notes', 'Current Notes', 'FarmCurrentNotes', 0, 0, 0, 0, 0),
    (3, 2, 5, 5040, 41, 'Principal due within a year on term debt', 'Principal due on term debt', 'Prin Due', 'Principal Due on Term Debt', 'FarmPrinDueOnTermDebt', 0, 0, 0, 0, 0),
    (3, 2, 6, 6010, 43, 'Intermediate liabilities', 'Intermediate liabilities', 'Intm Liab', 'Intermediate Liabilities', 'FarmTotalIntmLiab', 0, 0, 0, 0, 0),
    (3, 2, 7, 7010, 45, 'Long-term liabilities', 'Long-term liabilities', 'Lgtm Liab', 'Long-term Liabilities', 'FarmTotalLongtermLiab', 0, 0, 0, 0, 0),
    (1, 1, 1, 1010, 1, 'Cash, checking and savings', 'Cash and checking', 'Cash', 'Cash and Checking', 'CashAndChecking', 3, 1, 0, 100, 0),
    (1, 1, 1, 1060, 3, 'Crops and feed (detail schedule)', 'Crops and feed', 'Crops/Feed', 'Crops and Feed', 'CropsAndFeed', 3, 1, 0, 75, 0),
    (1, 1, 2, 2020, 5, 'Machinery and equipment (detail schedule)', 'Machinery and equipment', 'Machinery', 'Machinery and Equipment', 'MachAndEquipment', 3, 1, 1, 60, 14),
    (1, 1, 3, 3010, 7, 'Farm land (detail schedule)', 'Farm land', 'Land', 'Farm Land', 'FarmLand', 3, 1, 0, 75, 0),
    (1, 2, 5, 5030, 9, 'Current notes (detail schedule)', 'Current notes', 'Curr Notes', 'Current Notes', 'FarmCurrentNotes', 0, 0, 0, 0, 0),
    (2, 1, 1, 1010, 1, 'Cash and equivalents', 'Cash and equivalents', 'Cash', 'Cash and Equivalents', 'CashAndEquiv', 3, 1, 0, 100, 0),
    (2, 1, 1, 1040, 3, 'Trade receivables, net', 'Trade receivables', 'Trade Rec', 'Trade Receivables', 'NetTradeRec', 3, 1, 0, 75, 0),
    (2, 1, 1, 1060, 5, 'Inventory', 'Inventory', 'Inventory', 'Inventory', 'Inventory', 3, 1, 0, 50, 0),
    (2, 1, 2, 2020, 7, 'Fixed assets, net', 'Fixed assets', 'Fixed', 'Fixed Assets', 'NetFixedAssets', 3, 1, 1, 50, 10),
    (2, 2, 5, 5030, 9, 'Notes payable', 'Notes payable', 'Notes Pay', 'Notes Payable', 'NotesPayable', 0, 0, 0, 0, 0),
    (2, 2, 7, 7010, 11, 'Long-term debt', 'Long-term debt', 'LTD', 'Long-term Debt', 'LongtermDebt', 0, 0, 0, 0, 0);

UPDATE BSAccounts SET UseInBS = 1, FrontPageDetail = 0, InvChangeIncomeItem = 0, InvChangeExpenseItem = 0,
    UseInLRBDepreciation = UseInDepreciation, ShowInAPFLODepreciation = UseInDepreciation,
    EditInAPFLODepreciation = 0, UseInAn = 1, UseInDeferredLiabilities = 0,
    UserDateModified = '2012-10-01 00:00:00.000', ORSELDateModified = '2012-10-01 00:00:00.000';
