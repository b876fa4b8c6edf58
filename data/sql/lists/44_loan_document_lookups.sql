-- Lists of the loan-document and government loan-form tools.

INSERT INTO FSAOperationType (HistoricCode, Description) VALUES
    (1, 'Crop Production'),
    (2, 'Livestock Production'),
    (3, 'Dairy'),
    (4, 'Mixed Crop and Livestock'),
    (5, 'Specialty Crops');

INSERT INTO FSAMaritalStatus (HistoricCode, Description) VALUES
    (1, 'Married'),
    (2, 'Unmarried'),
    (3, 'Separated');

INSERT INTO FSALoanType (HistoricCode, Description) VALUES
    (1, 'Operating'),
    (2, 'Ownership'),
    (3, 'Emergency');

INSERT INTO FSAIntRateType (HistoricCode, Description) VALUES
    (1, 'Fixed'),
    (2, 'Variable'),
    (3, 'Limited');

INSERT INTO DocSection (SectionCode, Description, Active) VALUES
    (1, 'Loan Request', 1),
    (2, 'Borrower Background', 1),
    (3, 'Financial Analysis', 1),
    (4, 'Collateral', 1),
    (5, 'Risk Rating', 1),
    (6, 'Recommendation', 1),
    (7, 'Guarantee Conditions', 0);

INSERT INTO DocLoanRequestColumn (ColumnType, Description, SectionCode, DBFieldName) VALUES
    (1, 'Loan Purpose', 1, 'LoanPurpose'),
    (2, 'Amount Requested', 1, 'AmountRequested'),
    (3, 'Interest Rate', 1, 'InterestRate'),
    (4, 'Term (Years)', 1, 'TermYears'),
    (5, 'Collateral Value', 4, 'CollateralValue'),
    (6, 'Loan to Value', 4, 'LoanToValue');

INSERT INTO DocLoanRequestJustify (Alignment, Description) VALUES
    (0, 'Left'),
    (1, 'Right'),
    (2, 'Center');

INSERT INTO DocAttachmentSection (SectionCode, Description) VALUES
    (1, 'Balance Sheets'),
    (2, 'Income Statements'),
    (3, 'Cash Flow Projections'),
    (4, 'Appraisals'),
    (5, 'Tax Returns');
