-- Structure version of the ranking database. This base schema is the oldest
-- structure the master lists' type-2 update scripts start from; building the
-- template runs every one of them on it and writes each end version here, as
-- the program does when it opens an older database.

CREATE TABLE Version (
    Version_Guid   GUID PRIMARY KEY COLLATE NOCASE,
    CurrentVersion INTEGER,
    DateCreated    DATETIME
);

INSERT INTO Version (Version_Guid, CurrentVersion, DateCreated)
VALUES ('{7C1D0E52-3A86-4F0B-9D21-6B5E0A4C8F13}', 380, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'));
