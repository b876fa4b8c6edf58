-- Lists of the data imports from bookkeeping files: categories, purchase and
-- sale codes, loan actions, account categories and default account matches,
-- and the XML import transform with its field map.

INSERT INTO ImportCategories (HistoricCode, Description, Active) VALUES
    (1, 'Farm Income', 1),
    (2, 'Farm Expense', 1),
    (3, 'Capital Purchase', 1),
    (4, 'Capital Sale', 1),
    (5, 'Loan Received', 1),
    (6, 'Loan Payment', 1),
    (7, 'Family Living', 1),
    (8, 'Nonfarm Income', 1),
    (9, 'Transfer (old code)', 0);

INSERT INTO ImportPurchSaleCodes (HistoricCode, Description, Active) VALUES
    (1, 'Breeding Livestock', 1),
    (2, 'Machinery and Equipment', 1),
    (3, 'Titled Vehicles', 1),
    (4, 'Farm Land', 1),
    (5, 'Buildings and Improvements', 1),
    (6, 'Other Farm Capital Assets', 1);

INSERT INTO ImportLoanAction (HistoricCode, Description) VALUES
    (1, 'New Loan'),
    (2, 'Principal Payment'),
    (3, 'Interest Payment'),
    (4, 'Loan Refinanced');

INSERT INTO Q_CategoryTypes (DisplayOrder, HistoricCode, Description) VALUES
    (10, 1, 'Income'),
    (20, 2, 'Expense'),
    (30, 3, 'Asset'),
    (40, 4, 'Liability'),
    (50, 5, 'Equity');

INSERT INTO Q_ClassActionTypes (DisplayOrder, HistoricCode, Description) VALUES
    (10, 1, 'Import as Farm Item'),
    (20, 2, 'Import as Personal Item'),
    (30, 3, 'Ignore');

INSERT INTO Q_MemoUsageList (DisplayOrder, HistoricCode, Description) VALUES
    (10, 0, 'Do not use the memo'),
    (20, 1, 'Use the memo as description'),
    (30, 2, 'Append the memo to the description');

INSERT INTO Q_DefAcctMatchData (AccountDesc, CategoryCode, HistoricCode) VALUES
    ('Crop Sales', 1, 4000),
    ('Custom Hire Income', 1, 4040),
    ('Feed Purchased', 2, 5240),
    ('Fertilizer', 2, 5060),
    ('Fuel and Oil', 2, 5610),
    ('Repairs', 2, 5780),
    ('Seed', 2, 5210);

INSERT INTO XMLTransforms (XMLTransforms_Guid, Description, Version, XMLTransformData, XMLSchema) VALUES
    ('{2D7F5A90-3C41-4E8B-A6D2-91B0C5E7F401}', 'Bookkeeping Export', 3,
     '<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"><xsl:template match="/"><xsl:copy-of select="."/></xsl:template></xsl:stylesheet>',
     '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="Transactions"/></xs:schema>');

INSERT INTO XMLFieldMaps (XMLTransforms_Guid, XMLDatasetName, XMLFieldName, DBFieldName) VALUES
    ('{2D7F5A90-3C41-4E8B-A6D2-91B0C5E7F401}', 'Transaction', 'Date', 'TransDate'),
    ('{2D7F5A90-3C41-4E8B-A6D2-91B0C5E7F401}', 'Transaction', 'Amount', 'Amount'),
    ('{2D7F5A90-3C41-4E8B-A6D2-91B0C5E7F401}', 'Transaction', 'Account', 'AccountDesc'),
    ('{2D7F5A90-3C41-4E8B-A6D2-91B0C5E7F401}', 'Transaction', 'Memo', 'Memo');
