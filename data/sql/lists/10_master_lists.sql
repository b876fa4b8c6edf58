-- Release rows of the master lists. The program reads only the newest row
-- (highest Version): the setup database must have exactly VersionSetup, every
-- ranking database is raised to VersionVelmor, farm data files older than
-- VersionLdVelmor are not loaded, and the two addresses are where crash
-- reports and sent databases are uploaded. The addresses point at the local
-- machine; an installation that uploads elsewhere ships its own rows.
-- The older rows stay for the record, as each release adds one.

INSERT INTO LdMasterLists (Version, ErrorFileURL, SendFileURL, VersionSetup, VersionFile, VersionSetupData, VersionFileData, VersionVelmor, VersionLdVelmor, VersionFileComm, VersionFileDataComm, VersionFileConsumer, VersionFiledDataConsumer, VersionLdPlusLocalDb) VALUES
    (40, 'http://127.0.0.1:8086/crashreports/upload', 'http://127.0.0.1:8086/databases/upload', 160, 258, 96, 71, 383, 240, 44, 19, 12, 6, 10),
    (41, 'http://127.0.0.1:8086/crashreports/upload', 'http://127.0.0.1:8086/databases/upload', 161, 260, 97, 72, 384, 240, 45, 20, 12, 6, 11),
    (42, 'http://127.0.0.1:8086/crashreports/upload', 'http://127.0.0.1:8086/databases/upload', 162, 262, 98, 73, 385, 240, 46, 21, 13, 7, 12);
