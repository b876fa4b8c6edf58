-- Tables of the master lists that the program's own master-lists client
-- reads: versions and addresses, update scripts, the report-variable
-- catalogue and the lookup lists it opens. Rows come from the 1x-4x files.

CREATE TABLE LdMasterLists (
    LdMasterLists_GUID       GUID PRIMARY KEY COLLATE NOCASE,
    Version                  INTEGER,
    ErrorFileURL             VARCHAR(100) COLLATE NOCASE,
    SendFileURL              VARCHAR(100) COLLATE NOCASE,
    VersionSetup             INTEGER,
    VersionFile              INTEGER,
    VersionSetupData         INTEGER,
    VersionFileData          INTEGER,
    VersionVelmor            INTEGER,
    VersionLdVelmor          INTEGER,
    VersionFileComm          INTEGER,
    VersionFileDataComm      INTEGER,
    VersionFileConsumer      INTEGER,
    VersionFiledDataConsumer INTEGER,
    VersionLdPlusLocalDb     INTEGER,
    FLO_MW                   BLOB,
    FLO_MW_COMM              BLOB
);

CREATE TABLE UpdateScripts (
    UpdateScripts_Guid GUID PRIMARY KEY COLLATE NOCASE,
    ScriptType         INTEGER,
    VersionBegin       INTEGER,
    VersionEnd         INTEGER,
    ScriptOrder        INTEGER,
    Script             TEXT COLLATE NOCASE
);

CREATE TABLE UpdateData (
    UpdateData_Guid        GUID PRIMARY KEY COLLATE NOCASE,
    ScriptType             INTEGER,
    VersionBegin           INTEGER,
    VersionEnd             INTEGER,
    UpdateOrder            INTEGER,
    TableName              VARCHAR(100) COLLATE NOCASE,
    EmptyTable             BOOLEAN NOT NULL DEFAULT 0,
    ReplaceExistingRecords BOOLEAN NOT NULL DEFAULT 0,
    LookupFieldName        VARCHAR(50) COLLATE NOCASE,
    CSVData                TEXT COLLATE NOCASE
);

CREATE TABLE HDBReportVars (
    HDBReportVars_GUID GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder       INTEGER DEFAULT 0,
    ReportType         INTEGER DEFAULT 0,
    HistoricCode       INTEGER,
    BSAccountCode      INTEGER DEFAULT 0,
    AssetValueMethod   INTEGER DEFAULT 0,
    LvstProductCode    INTEGER DEFAULT 0,
    DBFieldName        VARCHAR(50) COLLATE NOCASE,
    InputListTitle     VARCHAR(80) COLLATE NOCASE,
    DisplayDescription VARCHAR(80) COLLATE NOCASE,
    DatasetCode        INTEGER DEFAULT 0,
    VarName            VARCHAR(40) COLLATE NOCASE,
    DecimalPlaces      INTEGER DEFAULT 0,
    IsPercent          BOOLEAN NOT NULL DEFAULT 0,
    DataType           INTEGER DEFAULT 0,
    SummaryType        INTEGER DEFAULT 0,
    FormulaVars        TEXT COLLATE NOCASE,
    FormulaText        TEXT COLLATE NOCASE,
    ShowZero           BOOLEAN NOT NULL DEFAULT 0,
    UseInVelmorGrid    BOOLEAN NOT NULL DEFAULT 0,
    SortAscending      BOOLEAN NOT NULL DEFAULT 0,
    DefaultItem        BOOLEAN NOT NULL DEFAULT 0,
    DivideMe           BOOLEAN NOT NULL DEFAULT 0,
    DivisorCode        INTEGER DEFAULT 0,
    UseInHdbGraphs     BOOLEAN NOT NULL DEFAULT 0,
    HdbGraphAxisLabel  INTEGER DEFAULT 0,
    ColTitle1          VARCHAR(10) COLLATE NOCASE,
    ColTitle2          VARCHAR(10) COLLATE NOCASE,
    ColTitle3          VARCHAR(10) COLLATE NOCASE,
    IsDollars          BOOLEAN DEFAULT 0
);

CREATE TABLE LookupHDBReportType (
    LookupHDBReportType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    ReportType               INTEGER,
    Description              VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE NoAnswerYesNo (
    NoAnswerYesNo_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder       INTEGER,
    HistoricCode       INTEGER,
    Description        VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE TillageSystem (
    TillageSystem_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder       INTEGER,
    HistoricCode       INTEGER,
    Description        VARCHAR(25) COLLATE NOCASE,
    Active             BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE RowWidth (
    RowWidth_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder  INTEGER,
    HistoricCode  INTEGER,
    Description   VARCHAR(25) COLLATE NOCASE,
    Active        BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Manure (
    Manure_Guid  GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder INTEGER,
    HistoricCode INTEGER,
    Description  VARCHAR(25) COLLATE NOCASE,
    Active       BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE ValueAddedEnt (
    ValueAddedEnt_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder       INTEGER,
    HistoricCode       INTEGER,
    Description        VARCHAR(25) COLLATE NOCASE,
    ShortDesc          VARCHAR(12) COLLATE NOCASE,
    Category           INTEGER,
    Active             BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE AnSpecialSorts (
    ANSpecialSorts_GUID GUID PRIMARY KEY COLLATE NOCASE,
    Category            VARCHAR(10) COLLATE NOCASE,
    DisplayOrder        INTEGER,
    HistoricCode        INTEGER,
    FullName            VARCHAR(25) COLLATE NOCASE,
    ShortName           VARCHAR(12) COLLATE NOCASE,
    Active              BOOLEAN NOT NULL DEFAULT 0,
    Include             BOOLEAN NOT NULL DEFAULT 0
);

-- The county of a ZIP code: CountyFipsCode is the county's number within its
-- state, as farm-years store it in County.
CREATE TABLE ZipCodes (
    ZipCodes_Guid     GUID PRIMARY KEY COLLATE NOCASE,
    ZipCode           VARCHAR(10) COLLATE NOCASE,
    City              VARCHAR(40) COLLATE NOCASE,
    StateAbbreviation VARCHAR(5) COLLATE NOCASE,
    CountyFipsCode    INTEGER
);

CREATE TABLE tSector (
    Sector     INTEGER,
    Title      VARCHAR(90) COLLATE NOCASE,
    ShortTitle VARCHAR(36) COLLATE NOCASE,
    Abbr       VARCHAR(10) COLLATE NOCASE
);

CREATE TABLE Marbel_Groups (
    Marbel_Groups_Guid    GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder          INTEGER,
    GroupCode             INTEGER,
    Description           VARCHAR(150) COLLATE NOCASE,
    Active                BOOLEAN DEFAULT 0,
    Ldplus_TenantId       GUID COLLATE NOCASE,
    Ldplus_OrganizationId GUID COLLATE NOCASE
);

CREATE TABLE MktCh_Enterprise (
    MktCh_Enterprise_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder          INTEGER,
    HistoricCode          INTEGER,
    Description           VARCHAR(25) COLLATE NOCASE,
    ShortDesc             VARCHAR(12) COLLATE NOCASE,
    EnterpriseType        INTEGER,
    Active                BOOLEAN DEFAULT 0
);

-- The measures of the benchmark (thermometer) reports: whole-farm rows name
-- their report definition (HDBReportMain_GUID of the setup database), crop
-- rows the crop definition, livestock rows the livestock code (ReportCode).
-- Crop rows "LoadDirectExpenseVars" / "LoadOverheadExpenseVars" stand for
-- one measure per expense code found in the ranking database.
CREATE TABLE PercentileReportVars (
    PercentileReportVars_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HDBReportMain_GUID        GUID COLLATE NOCASE,
    ReportCode                INTEGER,
    DisplayOrder              INTEGER,
    HistoricCode              INTEGER,
    DbTableName               VARCHAR(40) COLLATE NOCASE,
    DbVariableName            VARCHAR(60) COLLATE NOCASE,
    VariableDescription       VARCHAR(80) COLLATE NOCASE,
    VariableType              INTEGER,
    SectionNumber             INTEGER,
    SortAscending             BOOLEAN NOT NULL DEFAULT 0,
    DivideItem                BOOLEAN NOT NULL DEFAULT 0,
    DecimalPoints             INTEGER,
    WgtAveTypeCode            INTEGER
);
CREATE INDEX PercentileReportVars_Report ON PercentileReportVars (HDBReportMain_GUID);
CREATE INDEX PercentileReportVars_Code ON PercentileReportVars (ReportCode);
