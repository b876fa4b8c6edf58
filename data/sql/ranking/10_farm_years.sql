-- Loaded farm data files and their farm-years. A file has one FileInfo row;
-- each farm-year and analysis of it one HdbMainData row, below which hang the
-- rows of every farm table (their foreign keys delete them with it).

CREATE TABLE FileInfo (
    FileInfo_Guid    GUID PRIMARY KEY COLLATE NOCASE,
    FileId           GUID COLLATE NOCASE,
    FbmFarmId        DOUBLE,
    FileName         VARCHAR(50) COLLATE NOCASE,
    FileDateModified DATETIME,
    CustomerID       VARCHAR(30) COLLATE NOCASE,
    FirstName        VARCHAR(255) COLLATE NOCASE,
    LastName         VARCHAR(255) COLLATE NOCASE,
    City             VARCHAR(100) COLLATE NOCASE,
    StateDesc        VARCHAR(50) COLLATE NOCASE
);
CREATE INDEX FileInfo_FileId ON FileInfo (FileId);

CREATE TABLE HdbMainData (
    HdbMainDataId        GUID PRIMARY KEY COLLATE NOCASE,
    FileId               GUID COLLATE NOCASE,
    TenantId             GUID COLLATE NOCASE,
    OrganizationId       GUID COLLATE NOCASE,
    BranchId             GUID COLLATE NOCASE,
    BranchState          INTEGER,
    PrimaryBankerUserId  GUID COLLATE NOCASE,
    PrimaryBankerName    VARCHAR(255) COLLATE NOCASE,
    AnalystName          VARCHAR(255) COLLATE NOCASE,
    FbmFarmId            DOUBLE,
    MarbelId             VARCHAR(25) COLLATE NOCASE,
    MarbelIdYear         VARCHAR(30) COLLATE NOCASE,
    Dataset              VARCHAR(14) COLLATE NOCASE,
    LdSourceId           GUID COLLATE NOCASE,
    LdSourceDateModified DATETIME,
    AnalysisType         INTEGER,
    Year                 INTEGER,
    State                INTEGER,
    County               INTEGER,
    ClientFirstLastName  VARCHAR(255) COLLATE NOCASE,
    ClientAddrCityState  VARCHAR(255) COLLATE NOCASE,
    DeleteData           BOOLEAN DEFAULT 0
);
CREATE INDEX HdbMainData_FileId ON HdbMainData (FileId);

-- A file's farm-years go with its last FileInfo row. FileId is not unique in
-- FileInfo (a file copied in one farm-year at a time gets a row per year),
-- so this cannot be a foreign key; farm-years are only removed once no row of
-- their file is left.
CREATE TRIGGER FileInfo_DeleteFarmYears AFTER DELETE ON FileInfo
WHEN NOT EXISTS (SELECT 1 FROM FileInfo WHERE FileId = OLD.FileId)
BEGIN
    DELETE FROM HdbMainData WHERE FileId = OLD.FileId;
END;

-- Default crop prices by crop code; a report takes a crop's price from here
-- when asked to use the default price.
CREATE TABLE Cp_Price (
    Cp_Price_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode  INTEGER,
    ValuePerUnit  DOUBLE
);

INSERT INTO Cp_Price (Cp_Price_Guid, HistoricCode, ValuePerUnit) VALUES
    ('{3E8A4B10-5C21-4D7E-8F90-1A2B3C4D5E01}',  10,   4.90),  -- barley, per bushel
    ('{3E8A4B10-5C21-4D7E-8F90-1A2B3C4D5E02}', 100,  48.00),  -- corn silage, per ton
    ('{3E8A4B10-5C21-4D7E-8F90-1A2B3C4D5E03}', 125,   4.35),  -- corn, per bushel
    ('{3E8A4B10-5C21-4D7E-8F90-1A2B3C4D5E04}', 200, 185.00),  -- alfalfa hay, per ton
    ('{3E8A4B10-5C21-4D7E-8F90-1A2B3C4D5E05}', 432,  11.25),  -- soybeans, per bushel
    ('{3E8A4B10-5C21-4D7E-8F90-1A2B3C4D5E06}', 510,   6.40);  -- winter wheat, per bushel
