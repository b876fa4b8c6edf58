-- Farm-years of the file and the analyses and balance sheets they come from.
--
-- HdbMainData differs from the ranking database's table of the same name:
-- it has no benchmark identifiers, branch or deletion mark, but names the
-- commercial statement of a year (C_N_I_YearId) and whether the farm-year is
-- released for loading (LoadInVelmorQvn). LdSourceId is the analysis the
-- farm-year was made from (AnMainData.Sorvik_Guid for an analysis) and
-- LdSourceDateModified when that analysis was last changed.
CREATE TABLE HdbMainData (
    HdbMainDataId        GUID PRIMARY KEY COLLATE NOCASE,
    FileId               GUID COLLATE NOCASE,
    TenantId             GUID COLLATE NOCASE,
    OrganizationId       GUID COLLATE NOCASE,
    LdSourceId           GUID COLLATE NOCASE,
    C_N_I_YearId         GUID COLLATE NOCASE,
    AnalystName          VARCHAR(255) COLLATE NOCASE,
    ClientFirstLastName  VARCHAR(255) COLLATE NOCASE,
    ClientAddrCityState  VARCHAR(255) COLLATE NOCASE,
    FbmFarmId            DOUBLE,
    LdSourceDateModified DATETIME,
    AnalysisType         INTEGER,
    Year                 INTEGER,
    State                INTEGER,
    County               INTEGER,
    LoadInVelmorQvn      BOOLEAN DEFAULT 0
);
CREATE INDEX HdbMainData_Year ON HdbMainData (Year);

-- Balance sheets of the farm, one per date. The ending balance sheet of one
-- year is the beginning balance sheet of the next.
CREATE TABLE BalanceSheet (
    BalanceSheet_Guid GUID PRIMARY KEY COLLATE NOCASE,
    BalanceSheetDate  DATETIME,
    DateModified      DATETIME
);

-- Year-end analyses. ReadyToLoadInVelmorQvn is the analyst's mark that the
-- analysis is complete; BegBsGuid and EndBsGuid name its two balance sheets.
CREATE TABLE AnMainData (
    Sorvik_Guid            GUID PRIMARY KEY COLLATE NOCASE,
    Year                   INTEGER,
    DateModified           DATETIME,
    ReadyToLoadInVelmorQvn BOOLEAN DEFAULT 0,
    BegBsGuid              GUID COLLATE NOCASE REFERENCES BalanceSheet (BalanceSheet_Guid),
    EndBsGuid              GUID COLLATE NOCASE REFERENCES BalanceSheet (BalanceSheet_Guid)
);
