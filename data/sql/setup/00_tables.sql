-- Tables of the setup database: crops, livestock enterprises and products,
-- units, income and expense codes, balance-sheet accounts, states and
-- counties, scorecard ranges, output titles and the stored-data report
-- definitions. Rows come from the 1x-8x files.

CREATE TABLE crops (
    Crops_Guid        GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode      INTEGER,
    RegionNumber      INTEGER,
    UserDateModified  DATETIME,
    ORSELDateModified DATETIME,
    Description       VARCHAR(25) COLLATE NOCASE,
    ShortDesc         VARCHAR(12) COLLATE NOCASE,
    UnitCode          INTEGER,
    EquivalentType    INTEGER,
    EquivalentValue   DOUBLE,
    UnitWeight        DOUBLE,
    BuWeight          DOUBLE,
    PastureCrop       BOOLEAN NOT NULL DEFAULT 0,
    Active            BOOLEAN NOT NULL DEFAULT 0,
    FeedFlag          BOOLEAN NOT NULL DEFAULT 0,
    GrainEquivValue   DOUBLE,
    HayEquivValue     DOUBLE,
    SilageEquivValue  DOUBLE,
    PastureEquivValue DOUBLE,
    OtherEquiv1Value  DOUBLE,
    OtherEquiv2Value  DOUBLE,
    FeedWgtConvFact   DOUBLE,
    ANOutputUnitCode  INTEGER,
    IsModifiable      BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE FeedEquivalents (
    FeedEquivalents_Guid GUID PRIMARY KEY COLLATE NOCASE,
    RegionNumber         INTEGER,
    HistoricCode         INTEGER,
    EquivalentName       VARCHAR(12) COLLATE NOCASE,
    UnitCode             INTEGER,
    UnitName             VARCHAR(6) COLLATE NOCASE,
    UnitWeight           DOUBLE,
    BarleyEquivalent     BOOLEAN NOT NULL DEFAULT 0,
    Active               BOOLEAN NOT NULL DEFAULT 0,
    ModifyName           BOOLEAN NOT NULL DEFAULT 0,
    ModifyParams         BOOLEAN NOT NULL DEFAULT 0,
    UserDateModified     DATETIME,
    ORSELDateModified    DATETIME
);

CREATE TABLE Income (
    Income_Guid       GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode      INTEGER,
    RegionNumber      INTEGER,
    UserDateModified  DATETIME,
    ORSELDateModified DATETIME,
    BudDisplayOrder   INTEGER,
    LrbDisplayOrder   INTEGER,
    FloDisplayOrder   INTEGER,
    ApDisplayOrder    INTEGER,
    AnDisplayOrder    INTEGER,
    Description       VARCHAR(25) COLLATE NOCASE,
    ShortDesc         VARCHAR(12) COLLATE NOCASE,
    FarmIncome        BOOLEAN NOT NULL DEFAULT 0,
    Taxable           BOOLEAN NOT NULL DEFAULT 0,
    ModifyName        BOOLEAN NOT NULL DEFAULT 0,
    ModifyParams      BOOLEAN NOT NULL DEFAULT 0,
    UseInLrb          BOOLEAN NOT NULL DEFAULT 0,
    UseInFlo          BOOLEAN NOT NULL DEFAULT 0,
    UseInAn           BOOLEAN NOT NULL DEFAULT 0,
    UseInAP           BOOLEAN NOT NULL DEFAULT 0,
    Active            BOOLEAN NOT NULL DEFAULT 0,
    FLOCOP            BOOLEAN NOT NULL DEFAULT 0,
    COPDistType       INTEGER
);

CREATE TABLE Expense (
    Expense_Guid        GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode        INTEGER,
    RegionNumber        INTEGER,
    UserDateModified    DATETIME,
    ORSELDateModified   DATETIME,
    BudDisplayOrder     INTEGER,
    LrbDisplayOrder     INTEGER,
    FloDisplayOrder     INTEGER,
    ApDisplayOrder      INTEGER,
    AnDisplayOrder      INTEGER,
    Description         VARCHAR(25) COLLATE NOCASE,
    ShortDesc           VARCHAR(12) COLLATE NOCASE,
    FarmExpense         BOOLEAN NOT NULL DEFAULT 0,
    Taxable             BOOLEAN NOT NULL DEFAULT 0,
    ModifyName          BOOLEAN NOT NULL DEFAULT 0,
    ModifyParams        BOOLEAN NOT NULL DEFAULT 0,
    PlanCropBud         BOOLEAN NOT NULL DEFAULT 0,
    PlanFinishBud       BOOLEAN NOT NULL DEFAULT 0,
    PlanBreedBud        BOOLEAN NOT NULL DEFAULT 0,
    PlanLrbRoe          BOOLEAN NOT NULL DEFAULT 0,
    PlanFloRoe          BOOLEAN NOT NULL DEFAULT 0,
    AnWholeFarmCrop     BOOLEAN NOT NULL DEFAULT 0,
    AnWholeFarmLvst     BOOLEAN NOT NULL DEFAULT 0,
    AnWholeFarmMktCh    BOOLEAN DEFAULT 0,
    AnWholeFarmRoe      BOOLEAN NOT NULL DEFAULT 0,
    AnxCropDirect       BOOLEAN NOT NULL DEFAULT 0,
    AnxCropAllocDirect  BOOLEAN NOT NULL DEFAULT 0,
    AnxCropAllocOvhd    BOOLEAN NOT NULL DEFAULT 0,
    AnxLvstDirect       BOOLEAN NOT NULL DEFAULT 0,
    AnxLvstAllocDirect  BOOLEAN NOT NULL DEFAULT 0,
    AnxLvstAllocOvhd    BOOLEAN NOT NULL DEFAULT 0,
    AnxMktChDirect      BOOLEAN DEFAULT 0,
    AnxMktChAllocDirect BOOLEAN DEFAULT 0,
    AnxMktChAllocOvhd   BOOLEAN DEFAULT 0,
    APCrop              BOOLEAN NOT NULL DEFAULT 0,
    APLvst              BOOLEAN NOT NULL DEFAULT 0,
    APRelOp             BOOLEAN NOT NULL DEFAULT 0,
    Active              BOOLEAN NOT NULL DEFAULT 0,
    FLOCOP              BOOLEAN NOT NULL DEFAULT 0,
    COPDistType         INTEGER
);

CREATE TABLE LvstEnterprise (
    LvstEnterprise_Guid            GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode                   INTEGER,
    RegionNumber                   INTEGER,
    UserDateModified               DATETIME,
    ORSELDateModified              DATETIME,
    Description                    VARCHAR(25) COLLATE NOCASE,
    ShortDesc                      VARCHAR(12) COLLATE NOCASE,
    BreedFinish                    INTEGER,
    EntCategory                    INTEGER,
    EntCategoryContractee          INTEGER,
    BudgetUnitDesc                 VARCHAR(6) COLLATE NOCASE,
    FemaleUnitDesc                 VARCHAR(8) COLLATE NOCASE,
    PrimeProdDesc                  VARCHAR(6) COLLATE NOCASE,
    MonthsCoveredByBudget          INTEGER,
    MonthsToAI                     INTEGER,
    FinishFemaleDesc               VARCHAR(12) COLLATE NOCASE,
    FinishCastMaleDesc             VARCHAR(12) COLLATE NOCASE,
    LvstDist_Guid                  GUID COLLATE NOCASE,
    Active                         BOOLEAN NOT NULL DEFAULT 0,
    LvstAnOtherInfo_Guid           GUID COLLATE NOCASE,
    LvstAnOtherInfoContractee_Guid GUID COLLATE NOCASE,
    PrimaryProductCode             INTEGER
);

CREATE TABLE LvstProducts (
    LvstProducts_Guid   GUID PRIMARY KEY COLLATE NOCASE,
    LvstEnterprise_Guid GUID COLLATE NOCASE,
    DisplayOrder        INTEGER,
    HistoricCode        INTEGER,
    ProductName         VARCHAR(12) COLLATE NOCASE,
    ProductionAct       VARCHAR(12) COLLATE NOCASE,
    ProductType         INTEGER,
    SumProductionTo     INTEGER,
    PurchaseUnit        INTEGER,
    PurchasePriceUnit   INTEGER,
    SaleUnit            INTEGER,
    SalePriceUnit       INTEGER,
    OtherUnitDesc       VARCHAR(6) COLLATE NOCASE,
    MonthsOnFarm        INTEGER
);

-- One row: the setup database's version and settings, and the in-use lock
-- (InUseByDesc empty or null and InUseByMachineID 0 while no one holds it).
CREATE TABLE LdGeneral (
    LdGeneral_GUID               GUID PRIMARY KEY COLLATE NOCASE,
    Version                      INTEGER,
    DataVersion                  INTEGER,
    Password                     VARCHAR(255) COLLATE NOCASE,
    InstalledStateFIPSCode       VARCHAR(4) COLLATE NOCASE,
    NWIntRate                    DOUBLE,
    LaborValuePerHour            DOUBLE,
    MaxLaborHours                DOUBLE,
    MgtValuePctProduction        DOUBLE,
    CustomSignaturePage          TEXT COLLATE NOCASE,
    CoverPage                    TEXT COLLATE NOCASE,
    BSCOAVersion                 INTEGER,
    TaxCOAVersion                INTEGER,
    InUseByDesc                  VARCHAR(80) COLLATE NOCASE,
    InUseByMachineID             INTEGER,
    APFLOIncShock                DOUBLE,
    APFLOExpShock                DOUBLE,
    APFLOIntRateShock            DOUBLE,
    LRBIncShock                  DOUBLE,
    LRBExpShock                  DOUBLE,
    LRBIntRateShock              DOUBLE,
    UseCropAlloc                 BOOLEAN NOT NULL DEFAULT 0,
    UseLvstAlloc                 BOOLEAN NOT NULL DEFAULT 0,
    CountryCode                  INTEGER,
    AccuAccountIsActive          BOOLEAN NOT NULL DEFAULT 0,
    AccuAccountURL               VARCHAR(100) COLLATE NOCASE,
    SorvikIncludeCashDiscrepancy BOOLEAN DEFAULT 0,
    VaultIsActive                BOOLEAN DEFAULT 0,
    VaultURL                     VARCHAR(100) COLLATE NOCASE,
    InstalledUniformRegion       INTEGER,
    LdP_AgBSTrendRpt             GUID COLLATE NOCASE,
    LdP_AgBSTrendAvg             BOOLEAN DEFAULT 0,
    LdP_AgBSTrendDesc            VARCHAR(40) COLLATE NOCASE,
    LdP_CommBSTrendRpt           GUID COLLATE NOCASE,
    LdP_CommBSTrendAvg           BOOLEAN DEFAULT 0,
    LdP_CommBSTrendDesc          VARCHAR(40) COLLATE NOCASE
);

CREATE TABLE CropUnits (
    CropUnits_Guid GUID PRIMARY KEY COLLATE NOCASE,
    UnitCode       INTEGER,
    UnitName       VARCHAR(6) COLLATE NOCASE,
    UnitWeight     DOUBLE,
    Active         BOOLEAN NOT NULL DEFAULT 0
);

-- CountryCode: 0 for the units of this country; the program lists only those.
CREATE TABLE LivestockUnits (
    LivestockUnits_Guid GUID PRIMARY KEY COLLATE NOCASE,
    UnitCode            INTEGER,
    UnitName            VARCHAR(6) COLLATE NOCASE,
    UnitWeight          DOUBLE,
    Active              BOOLEAN NOT NULL DEFAULT 0,
    CountryCode         INTEGER
);

-- StateFIPSCode is two digits with a leading zero ("05"); CountyInfo keeps
-- both codes without leading zeros ("5", "7"), as the county lookup searches.
CREATE TABLE StateInfo (
    StateInfo_Guid GUID PRIMARY KEY COLLATE NOCASE,
    StateFIPSCode  VARCHAR(4) COLLATE NOCASE,
    Name           VARCHAR(30) COLLATE NOCASE,
    Abbreviation   VARCHAR(5) COLLATE NOCASE,
    RegionNumber   INTEGER,
    CountryCode    INTEGER
);

-- Kinds of balance sheet (BSAccounts.BSType).
CREATE TABLE LookupBSType (
    LookupBSType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    BSType            INTEGER,
    Description       VARCHAR(40) COLLATE NOCASE
);

CREATE TABLE BSAccounts (
    BSAccounts_Guid          GUID PRIMARY KEY COLLATE NOCASE,
    BSType                   INTEGER,
    AccountType              INTEGER,
    SectionCode              INTEGER,
    BSAccountCode            INTEGER,
    DisplayOrder             INTEGER,
    InputTitle               VARCHAR(80) COLLATE NOCASE,
    OutputTitle              VARCHAR(80) COLLATE NOCASE,
    OutputAbbr               VARCHAR(40) COLLATE NOCASE,
    InputListTitle           VARCHAR(40) COLLATE NOCASE,
    UseInBS                  BOOLEAN NOT NULL DEFAULT 0,
    RMAFieldName             VARCHAR(30) COLLATE NOCASE,
    SummaryFieldName         VARCHAR(30) COLLATE NOCASE,
    FrontPageDetail          BOOLEAN NOT NULL DEFAULT 0,
    DetailScheduleLetter     VARCHAR(5) COLLATE NOCASE,
    AssetValueMethod         INTEGER,
    InvChangeCategory        INTEGER,
    InvChangeIncomeItem      BOOLEAN NOT NULL DEFAULT 0,
    InvChangeExpenseItem     BOOLEAN NOT NULL DEFAULT 0,
    DepreciationCategory     INTEGER,
    DetailTypeCode           INTEGER,
    UseInCollateral          BOOLEAN NOT NULL DEFAULT 0,
    UseInDepreciation        BOOLEAN NOT NULL DEFAULT 0,
    UseInLRBDepreciation     BOOLEAN NOT NULL DEFAULT 0,
    ShowInAPFLODepreciation  BOOLEAN NOT NULL DEFAULT 0,
    EditInAPFLODepreciation  BOOLEAN NOT NULL DEFAULT 0,
    UseInAn                  BOOLEAN NOT NULL DEFAULT 0,
    UseInDeferredLiabilities BOOLEAN NOT NULL DEFAULT 0,
    DefaultCollateralPct     DOUBLE,
    DefaultDepreciationPct   DOUBLE,
    UserDateModified         DATETIME,
    ORSELDateModified        DATETIME
);

CREATE TABLE HDBReportMain (
    HDBReportMain_GUID GUID PRIMARY KEY COLLATE NOCASE,
    ReportType         INTEGER,
    Description        VARCHAR(40) COLLATE NOCASE,
    Active             BOOLEAN NOT NULL DEFAULT 0,
    IsUserDefined      BOOLEAN NOT NULL DEFAULT 0,
    DateCreated        DATETIME,
    UserDateModified   DATETIME,
    ORSELDateModified  DATETIME,
    DisplayOrder       INTEGER,
    UseInLindero       BOOLEAN DEFAULT 0,
    UseInVelmor        BOOLEAN DEFAULT 0,
    UseInQvn           BOOLEAN DEFAULT 0
);

CREATE TABLE HDBReportRows (
    HDBReportRows_GUID GUID PRIMARY KEY COLLATE NOCASE,
    HDBReportMain_GUID GUID COLLATE NOCASE,
    DisplayOrder       INTEGER,
    HistoricCode       INTEGER,
    DisplayDescription VARCHAR(80) COLLATE NOCASE,
    FontStyle          INTEGER
);

CREATE TABLE OutputTitles (
    OutputTitles_Guid GUID PRIMARY KEY COLLATE NOCASE,
    FileType          INTEGER,
    BusinessType      INTEGER,
    HistoricCode      INTEGER,
    Description       VARCHAR(80) COLLATE NOCASE,
    Abbreviation      VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE CountyInfo (
    CountyInfo_Guid   GUID PRIMARY KEY COLLATE NOCASE,
    StateFIPSCode     VARCHAR(4) COLLATE NOCASE,
    StateAbbreviation VARCHAR(5) COLLATE NOCASE,
    CountyFIPSCode    VARCHAR(3) COLLATE NOCASE,
    Name              VARCHAR(40) COLLATE NOCASE,
    StateCountyDesc   VARCHAR(46) COLLATE NOCASE
);

CREATE TABLE ScorecardRanges (
    ScorecardRanges_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder         INTEGER,
    HistoricCode         INTEGER,
    Description          VARCHAR(40) COLLATE NOCASE,
    IsIncreasing         BOOLEAN NOT NULL DEFAULT 0,
    IsPercent            BOOLEAN NOT NULL DEFAULT 0,
    Active               BOOLEAN NOT NULL DEFAULT 0,
    GreenLimit           DOUBLE,
    RedLimit             DOUBLE,
    UserDateModified     DATETIME,
    ORSELDateModified    DATETIME,
    RegionNumber         INTEGER,
    AssetValueMethod     INTEGER,
    MinValue             DOUBLE,
    MaxValue             DOUBLE,
    CountryCode          INTEGER,
    FileType             INTEGER
);

CREATE TABLE ScorecardYearData (
    ScorecardYearData_Guid GUID PRIMARY KEY COLLATE NOCASE,
    ScorecardRanges_Guid   GUID COLLATE NOCASE,
    Year                   INTEGER,
    Value                  DOUBLE
);

-- Other inputs and outputs of livestock enterprises, in lists named by
-- LvstAnOtherInfo_Guid (LvstEnterprise names the lists of an owner and of a
-- contractee). Other input 2300 marks an enterprise whose animals may be sold
-- on a carcass basis. Outputs with AvailableInVelmorGrid, UsageCode 0 or 2 and
-- a code ending in 0 become grid report variables: AnxFormula is the formula
-- over LV_GENIN columns, Description a template ("!" followed by text with
-- *pn*, *sp*, *pp*, *su*, *lb* and *cwt* placeholders).
CREATE TABLE LvstAnOthInput (
    LvstAnOthInput_Guid  GUID PRIMARY KEY COLLATE NOCASE,
    LvstAnOtherInfo_Guid GUID COLLATE NOCASE,
    DisplayOrder         INTEGER,
    HistoricCode         INTEGER,
    Description          VARCHAR(40) COLLATE NOCASE
);

CREATE TABLE LvstAnOthOutput (
    LvstAnOthOutput_Guid  GUID PRIMARY KEY COLLATE NOCASE,
    LvstAnOtherInfo_Guid  GUID COLLATE NOCASE,
    DisplayOrder          INTEGER,
    HistoricCode          INTEGER,
    Description           VARCHAR(80) COLLATE NOCASE,
    AvailableInVelmorGrid BOOLEAN NOT NULL DEFAULT 0,
    UsageCode             INTEGER,
    AnxFormula            VARCHAR(50) COLLATE NOCASE,
    DecimalPoints         INTEGER,
    VelmorSortAscending   BOOLEAN NOT NULL DEFAULT 0,
    DefaultVelmorGridItem BOOLEAN NOT NULL DEFAULT 0,
    VelmorTitle1          VARCHAR(10) COLLATE NOCASE,
    VelmorTitle2          VARCHAR(10) COLLATE NOCASE,
    VelmorTitle3          VARCHAR(10) COLLATE NOCASE
);
