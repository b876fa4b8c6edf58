-- ZIP codes with the county they lie in (CountyFipsCode: the county's number
-- within its state, as in the setup database's CountyInfo).
-- One row per line.
INSERT INTO ZipCodes (ZipCode, City, StateAbbreviation, CountyFipsCode) VALUES
    ('55060', 'Owatonna', 'MN', 147),
    ('55401', 'Minneapolis', 'MN', 53),
    ('55901', 'Rochester', 'MN', 109),
    ('56001', 'Mankato', 'MN', 13),
    ('56093', 'Waseca', 'MN', 161),
    ('56301', 'St. Cloud', 'MN', 145),
    ('56601', 'Bemidji', 'MN', 7),
    ('53703', 'Madison', 'WI', 25),
    ('54220', 'Manitowoc', 'WI', 71),
    ('50010', 'Ames', 'IA', 169),
    ('58102', 'Fargo', 'ND', 17),
    ('57006', 'Brookings', 'SD', 11),
    ('72042', 'De Witt', 'AR', 1),
    ('61701', 'Bloomington', 'IL', 113),
    ('68508', 'Lincoln', 'NE', 109);
