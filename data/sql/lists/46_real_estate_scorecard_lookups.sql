-- Lists of commercial real estate and of scorecard approvals.

INSERT INTO CREPropertyType (DisplayOrder, HistoricCode, Description) VALUES
    (10, 1, 'Office'),
    (20, 2, 'Retail'),
    (30, 3, 'Warehouse or Industrial'),
    (40, 4, 'Multi-family Residential'),
    (50, 5, 'Agricultural Processing');

INSERT INTO CRERentStatus (DisplayOrder, HistoricCode, Description) VALUES
    (10, 1, 'Leased'),
    (20, 2, 'Vacant'),
    (30, 3, 'Owner Occupied');

INSERT INTO CRERentUnit (DisplayOrder, HistoricCode, Description) VALUES
    (10, 1, 'Per Month'),
    (20, 2, 'Per Year'),
    (30, 3, 'Per Square Foot per Year');

INSERT INTO ScorecardApproval (DisplayOrder, HistoricCode, Description) VALUES
    (10, 1, 'Approve'),
    (20, 2, 'Approve with Conditions'),
    (30, 3, 'Refer to Credit Committee'),
    (40, 4, 'Decline');
