-- Kinds of report variables and of stored-data report definitions.
INSERT INTO LookupHDBReportType (ReportType, Description) VALUES
    (1, 'Balance Sheet'),
    (2, 'Whole Farm'),
    (3, 'Crop Enterprise'),
    (4, 'Livestock Enterprise'),
    (5, 'Value Added Enterprise'),
    (10, 'Commercial Borrower'),
    (101, 'Market Channel Enterprise');
