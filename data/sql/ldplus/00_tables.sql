-- The web edition's local database "LdPlus.SET" at structure version 10, the
-- oldest the master lists know: the web system's ticket (file action) records
-- and local copies of the rows that belong to a ticket. The type-3 update
-- scripts of the master lists raise it to VersionLdPlusLocalDb. Nothing in the
-- program folder is built from this folder; it is the base the update scripts
-- start from.

CREATE TABLE LdFileActionPlus (
    LdFileActionId    GUID PRIMARY KEY COLLATE NOCASE,
    CreditAnalysisId  GUID COLLATE NOCASE,
    TenantId          GUID COLLATE NOCASE,
    TenantUserId      GUID COLLATE NOCASE,
    OrganizationId    GUID COLLATE NOCASE,
    BorrowerId        GUID COLLATE NOCASE,
    FileVersionsId    GUID COLLATE NOCASE,
    LdSetupVersionsId GUID COLLATE NOCASE,
    ActionType        INTEGER,
    CreatedOn         DATETIME,
    StartLdLoad       DATETIME
);
CREATE INDEX LdFileActionPlus_CreditAnalysisId ON LdFileActionPlus (CreditAnalysisId);

CREATE TABLE LocalPermissions (
    LocalPermissionsId GUID PRIMARY KEY COLLATE NOCASE,
    LdFileActionId     GUID COLLATE NOCASE REFERENCES LdFileActionPlus (LdFileActionId) ON DELETE CASCADE,
    Action             VARCHAR(100) COLLATE NOCASE
);

CREATE TABLE LocalBorrower (
    LocalBorrowerId GUID PRIMARY KEY COLLATE NOCASE,
    LdFileActionId  GUID COLLATE NOCASE REFERENCES LdFileActionPlus (LdFileActionId) ON DELETE CASCADE,
    BorrowerId      GUID COLLATE NOCASE,
    BorrowerName    VARCHAR(255) COLLATE NOCASE,
    CustomerID      VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE LocalOrganization (
    LocalOrganizationId GUID PRIMARY KEY COLLATE NOCASE,
    LdFileActionId      GUID COLLATE NOCASE REFERENCES LdFileActionPlus (LdFileActionId) ON DELETE CASCADE,
    OrganizationId      GUID COLLATE NOCASE,
    OrganizationName    VARCHAR(255) COLLATE NOCASE,
    LocalTimeZone       VARCHAR(100) COLLATE NOCASE
);

CREATE TABLE LocalLdUser (
    LocalLdUserId  GUID PRIMARY KEY COLLATE NOCASE,
    LdFileActionId GUID COLLATE NOCASE REFERENCES LdFileActionPlus (LdFileActionId) ON DELETE CASCADE,
    UserId         GUID COLLATE NOCASE,
    FirstName      VARCHAR(100) COLLATE NOCASE,
    LastName       VARCHAR(100) COLLATE NOCASE
);

CREATE TABLE CreditAnalysis (
    CreditAnalysisId GUID PRIMARY KEY COLLATE NOCASE,
    LdFileActionId   GUID COLLATE NOCASE REFERENCES LdFileActionPlus (LdFileActionId) ON DELETE CASCADE,
    BorrowerId       GUID COLLATE NOCASE,
    Description      VARCHAR(255) COLLATE NOCASE,
    AnalysisYear     INTEGER
);

CREATE TABLE FileVersions (
    FileVersionsId   GUID PRIMARY KEY COLLATE NOCASE,
    CreditAnalysisId GUID COLLATE NOCASE,
    VersionNumber    INTEGER,
    CreatedOn        DATETIME
);
CREATE INDEX FileVersions_CreditAnalysisId ON FileVersions (CreditAnalysisId);

CREATE TABLE FileContents (
    FileContentsId GUID PRIMARY KEY COLLATE NOCASE,
    FileVersionsId GUID COLLATE NOCASE REFERENCES FileVersions (FileVersionsId) ON DELETE CASCADE,
    ContentType    INTEGER,
    Contents       BLOB
);
CREATE INDEX FileContents_FileVersionsId ON FileContents (FileVersionsId);

CREATE TABLE Version (
    Version_Guid   GUID PRIMARY KEY COLLATE NOCASE,
    CurrentVersion INTEGER,
    DateCreated    DATETIME,
    ChangesMade    TEXT COLLATE NOCASE
);
INSERT INTO Version (Version_Guid, CurrentVersion, DateCreated, ChangesMade)
    VALUES ('{1D000100-4C00-4000-8000-000000000001}', 10, '2020-01-06 00:00:00', 'Base structure');
