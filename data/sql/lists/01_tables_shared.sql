-- The other tables of the master lists: loan, tax, family-living, document,
-- import, commercial-real-estate, market-channel and risk-rating lists and the
-- industry ratio tables, which the shared master-lists client opens.

CREATE TABLE LoanCalcPaymentFrequency (
    LoanCalcPaymentFrequency_GUID GUID PRIMARY KEY COLLATE NOCASE,
    Description                   VARCHAR(255) COLLATE NOCASE,
    Frequency                     INTEGER
);

CREATE TABLE GovtCropLoanOrIncome (
    GovtCropLoanOrIncome_Guid GUID PRIMARY KEY COLLATE NOCASE,
    LoanOrIncome              INTEGER,
    Description               VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE MonthTable (
    MonthTable_Guid GUID PRIMARY KEY COLLATE NOCASE,
    BegMonth        INTEGER,
    MonthName       VARCHAR(30) COLLATE NOCASE,
    EndMonth        INTEGER
);

CREATE TABLE GovtCropLoanLiqOptions (
    GovtCropLoanLiqOptions_GUID GUID PRIMARY KEY COLLATE NOCASE,
    LiquidationOption           INTEGER,
    FullName                    VARCHAR(12) COLLATE NOCASE,
    ShortName                   VARCHAR(10) COLLATE NOCASE,
    Active                      BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE RiskRatingVars (
    RiskRatingVars_GUID GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode        INTEGER,
    BSAccountCode       INTEGER,
    AssetValueMethod    INTEGER,
    VarName             VARCHAR(40) COLLATE NOCASE,
    InputListTitle      VARCHAR(50) COLLATE NOCASE,
    DisplayDescription  VARCHAR(50) COLLATE NOCASE,
    RatioSource         INTEGER,
    IsIncreasing        BOOLEAN NOT NULL DEFAULT 0,
    DecimalPlaces       INTEGER,
    Abbreviation        VARCHAR(50) COLLATE NOCASE,
    UseInRiskRating     BOOLEAN NOT NULL DEFAULT 0,
    UseInLoanDoc        BOOLEAN NOT NULL DEFAULT 0,
    FileType            INTEGER,
    UseInScorecard      BOOLEAN NOT NULL DEFAULT 0,
    AvgType             INTEGER
);

CREATE TABLE YesOrNo (
    YesOrNo_Guid      GUID PRIMARY KEY COLLATE NOCASE,
    Description       VARCHAR(255) COLLATE NOCASE,
    DisplayOrder      INTEGER,
    YesOrNo           BOOLEAN NOT NULL DEFAULT 0,
    GrainWasForfeited BOOLEAN NOT NULL DEFAULT 0,
    HistoricCode      INTEGER
);

CREATE TABLE BusinessType (
    BusinessType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    BusinessTypeCode  INTEGER,
    Description       VARCHAR(25) COLLATE NOCASE,
    IndividualTax     BOOLEAN NOT NULL DEFAULT 0,
    PartnershipTax    BOOLEAN NOT NULL DEFAULT 0,
    CorporateTax      BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE FamilyLivingDetail (
    FamilyLivingDetail_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode            INTEGER,
    DisplayOrder            INTEGER,
    Description             VARCHAR(40) COLLATE NOCASE,
    ShortName               VARCHAR(12) COLLATE NOCASE,
    AllowDetail             BOOLEAN NOT NULL DEFAULT 0,
    UseInAN                 BOOLEAN NOT NULL DEFAULT 0,
    UseInAP                 BOOLEAN NOT NULL DEFAULT 0,
    UseInFLO                BOOLEAN NOT NULL DEFAULT 0,
    UseInLRB                BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE BreedFinish (
    BreedFinish_Guid GUID PRIMARY KEY COLLATE NOCASE,
    BreedFinishFlag  INTEGER,
    Description      VARCHAR(25) COLLATE NOCASE
);

CREATE TABLE TaxAccountingMethod (
    TaxAccountingMethod_Guid GUID PRIMARY KEY COLLATE NOCASE,
    AccountingMethod         INTEGER,
    Description              VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE CornBarley (
    CornBarley_Guid  GUID PRIMARY KEY COLLATE NOCASE,
    Description      VARCHAR(25) COLLATE NOCASE,
    BarleyEquivalent BOOLEAN NOT NULL DEFAULT 0,
    ConvFactor       DOUBLE,
    UnitCode         INTEGER,
    UnitName         VARCHAR(6) COLLATE NOCASE,
    UnitWeight       DOUBLE
);

CREATE TABLE RiskRatingVarSource (
    RiskRatingVarSource_Guid GUID PRIMARY KEY COLLATE NOCASE,
    RatioSource              INTEGER,
    RatioSourceDescription   VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE CropType (
    CropType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder  INTEGER,
    HistoricCode  INTEGER,
    Description   VARCHAR(25) COLLATE NOCASE,
    Active        BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE LandTenure (
    LandTenure_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder    INTEGER,
    HistoricCode    INTEGER,
    Description     VARCHAR(25) COLLATE NOCASE,
    Active          BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE RoundupReady (
    RoundupReady_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder      INTEGER,
    HistoricCode      INTEGER,
    Description       VARCHAR(25) COLLATE NOCASE,
    Active            BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Bt (
    Bt_Guid      GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder INTEGER,
    HistoricCode INTEGER,
    Description  VARCHAR(25) COLLATE NOCASE,
    Active       BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE OrganicSystem (
    OrganicSystem_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder       INTEGER,
    HistoricCode       INTEGER,
    Description        VARCHAR(25) COLLATE NOCASE,
    Active             BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE RenterLandlord (
    RenterLandlord_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder        INTEGER,
    HistoricCode        INTEGER,
    Description         VARCHAR(25) COLLATE NOCASE,
    Active              BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE LivestockGender (
    LivestockGender_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder         INTEGER,
    HistoricCode         INTEGER,
    Description          VARCHAR(25) COLLATE NOCASE,
    Active               BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE ContractLivestock (
    ContractLivestock_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder           INTEGER,
    HistoricCode           INTEGER,
    Description            VARCHAR(25) COLLATE NOCASE,
    Active                 BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE FSAOperationType (
    FSAOperationType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode          INTEGER,
    Description           VARCHAR(25) COLLATE NOCASE
);

CREATE TABLE FSAMaritalStatus (
    FSAMaritalStatus_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode          INTEGER,
    Description           VARCHAR(15) COLLATE NOCASE
);

CREATE TABLE FSALoanType (
    FSALoanType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode     INTEGER,
    Description      VARCHAR(10) COLLATE NOCASE
);

CREATE TABLE FSAIntRateType (
    FSAIntRateType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode        INTEGER,
    Description         VARCHAR(12) COLLATE NOCASE
);

-- Active: the list shows only active sections.
CREATE TABLE DocSection (
    DocSection_Guid GUID PRIMARY KEY COLLATE NOCASE,
    SectionCode     INTEGER,
    Description     VARCHAR(45) COLLATE NOCASE,
    Active          BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE DocLoanRequestColumn (
    DocLoanRequestColumn_Guid GUID PRIMARY KEY COLLATE NOCASE,
    ColumnType                INTEGER,
    Description               VARCHAR(255) COLLATE NOCASE,
    SectionCode               INTEGER,
    DBFieldName               VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE DocLoanRequestJustify (
    DocLoanRequestJustify_Guid GUID PRIMARY KEY COLLATE NOCASE,
    Alignment                  INTEGER,
    Description                VARCHAR(15) COLLATE NOCASE
);

CREATE TABLE DocAttachmentSection (
    DocAttachmentSection_Guid GUID PRIMARY KEY COLLATE NOCASE,
    SectionCode               INTEGER,
    Description               VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE tFRB_G (
    PubYear         INTEGER,
    Sector          INTEGER,
    IndCd           VARCHAR(7) COLLATE NOCASE,
    Region          INTEGER,
    Sectionn        VARCHAR(1) COLLATE NOCASE,
    SizeCd          INTEGER,
    StmtCnt         INTEGER,
    Unqualified     INTEGER,
    Reviewed        INTEGER,
    Compiled        INTEGER,
    TaxRtrn         INTEGER,
    Other           INTEGER,
    Cash            DOUBLE,
    Artrade         DOUBLE,
    Inv             DOUBLE,
    Aocurra         DOUBLE,
    Totcurra        DOUBLE,
    Fixeda          DOUBLE,
    Intang          DOUBLE,
    Aononcurra      DOUBLE,
    Totala          DOUBLE,
    Notespy         DOUBLE,
    Currmat         DOUBLE,
    Aptrade         DOUBLE,
    Aptax           DOUBLE,
    Aocurrl         DOUBLE,
    Totcurrl        DOUBLE,
    Ltd             DOUBLE,
    Deftax          DOUBLE,
    Aononcurrl      DOUBLE,
    Netwrth         DOUBLE,
    Totallnw        DOUBLE,
    Sales           DOUBLE,
    Grproft         DOUBLE,
    Opexp           DOUBLE,
    Opproft         DOUBLE,
    Aoexp           DOUBLE,
    Proftbtax       DOUBLE,
    CurrH           DOUBLE,
    CurrM           DOUBLE,
    CurrL           DOUBLE,
    QuickH          DOUBLE,
    QuickM          DOUBLE,
    QuickL          DOUBLE,
    SalesarH        DOUBLE,
    SalesarM        DOUBLE,
    SalesarL        DOUBLE,
    CosinvH         DOUBLE,
    CosinvM         DOUBLE,
    CosinvL         DOUBLE,
    CosapH          DOUBLE,
    CosapM          DOUBLE,
    CosapL          DOUBLE,
    SaleswcapH      DOUBLE,
    SaleswcapM      DOUBLE,
    SaleswcapL      DOUBLE,
    EbitintH        DOUBLE,
    EbitintM        DOUBLE,
    EbitintL        DOUBLE,
    CflowcdebtH     DOUBLE,
    CflowcdebtM     DOUBLE,
    CflowcdebtL     DOUBLE,
    FixedwrthH      DOUBLE,
    FixedwrthM      DOUBLE,
    FixedwrthL      DOUBLE,
    DebtwrthH       DOUBLE,
    DebtwrthM       DOUBLE,
    DebtwrthL       DOUBLE,
    PbttnwH         DOUBLE,
    PbttnwM         DOUBLE,
    PbttnwL         DOUBLE,
    PbttotassH      DOUBLE,
    PbttotassM      DOUBLE,
    PbttotassL      DOUBLE,
    SalesfixedH     DOUBLE,
    SalesfixedM     DOUBLE,
    SalesfixedL     DOUBLE,
    SalestotassH    DOUBLE,
    SalestotassM    DOUBLE,
    SalestotassL    DOUBLE,
    DdasalesH       DOUBLE,
    DdasalesM       DOUBLE,
    DdasalesL       DOUBLE,
    OffcompsalesH   DOUBLE,
    OffcompsalesM   DOUBLE,
    OffcompsalesL   DOUBLE,
    SalesarDH       INTEGER,
    SalesarDM       INTEGER,
    SalesarDL       INTEGER,
    CosinvDH        INTEGER,
    CosinvDM        INTEGER,
    CosinvDL        INTEGER,
    CosapDH         INTEGER,
    CosapDM         INTEGER,
    CosapDL         INTEGER,
    QuickCnt        INTEGER,
    EbitintCnt      INTEGER,
    CflowcdebtCnt   INTEGER,
    PbttnwCnt       INTEGER,
    DdasalesCnt     INTEGER,
    OffcompsalesCnt INTEGER,
    DllrSales       INTEGER,
    DllrAssets      INTEGER
);

CREATE TABLE tIndus (
    IndCd    VARCHAR(7) COLLATE NOCASE,
    Sector   INTEGER,
    Naics    VARCHAR(6) COLLATE NOCASE,
    IndTitle VARCHAR(120) COLLATE NOCASE,
    IndDescr TEXT COLLATE NOCASE
);

CREATE TABLE FSAForms (
    FSAForms_GUID GUID PRIMARY KEY COLLATE NOCASE,
    FormName      VARCHAR(255) COLLATE NOCASE,
    Description   VARCHAR(50) COLLATE NOCASE,
    FormData      BLOB
);

CREATE TABLE LivestockProductType (
    LivestockProductType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode              INTEGER,
    Description               VARCHAR(15) COLLATE NOCASE
);

CREATE TABLE XMLTransforms (
    XMLTransforms_Guid GUID PRIMARY KEY COLLATE NOCASE,
    Description        VARCHAR(25) COLLATE NOCASE,
    Version            INTEGER,
    XMLTransformData   TEXT COLLATE NOCASE,
    XMLSchema          TEXT COLLATE NOCASE
);

CREATE TABLE XMLFieldMaps (
    XMLFieldMaps_Guid  GUID PRIMARY KEY COLLATE NOCASE,
    XMLTransforms_Guid GUID COLLATE NOCASE,
    XMLDatasetName     VARCHAR(50) COLLATE NOCASE,
    XMLFieldName       VARCHAR(50) COLLATE NOCASE,
    DBFieldName        VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE LookupFLOCOPType (
    LookupFLOCOPType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode          INTEGER,
    Description           VARCHAR(25) COLLATE NOCASE
);

CREATE TABLE ImportCategories (
    ImportCategories_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode          INTEGER,
    Description           VARCHAR(40) COLLATE NOCASE,
    Active                BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE ImportPurchSaleCodes (
    ImportPurchSaleCodes_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode              INTEGER,
    Description               VARCHAR(40) COLLATE NOCASE,
    Active                    BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE ImportFamLivingDet (
    FamilyLivingDetail_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode            INTEGER,
    Description             VARCHAR(40) COLLATE NOCASE,
    ShortName               VARCHAR(12) COLLATE NOCASE,
    DisplayOrder            INTEGER,
    AllowDetail             BOOLEAN NOT NULL DEFAULT 0,
    UseInAN                 BOOLEAN NOT NULL DEFAULT 0,
    UseInAP                 BOOLEAN NOT NULL DEFAULT 0,
    UseInFLO                BOOLEAN NOT NULL DEFAULT 0,
    UseInLRB                BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE Q_CategoryTypes (
    Q_CaterotyTypes_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder         INTEGER,
    HistoricCode         INTEGER,
    Description          VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE Q_ClassActionTypes (
    Q_ClassActionTypes_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder            INTEGER,
    HistoricCode            INTEGER,
    Description             VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE Q_MemoUsageList (
    Q_MemoUsageList_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder         INTEGER,
    HistoricCode         INTEGER,
    Description          VARCHAR(40) COLLATE NOCASE
);

-- Default matches of imported bookkeeping account names to a category
-- (Q_CategoryTypes) and an income or expense code.
CREATE TABLE Q_DefAcctMatchData (
    Q_DefAcctMatchData_Guid GUID PRIMARY KEY COLLATE NOCASE,
    AccountDesc             VARCHAR(60) COLLATE NOCASE,
    CategoryCode            INTEGER,
    HistoricCode            INTEGER
);

CREATE TABLE TaxStatementType (
    TaxStatementType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    TypeCode              INTEGER,
    DisplayOrder          INTEGER,
    Description           VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE TaxActivityCodes (
    TaxActivityCodes_Guid GUID PRIMARY KEY COLLATE NOCASE,
    NAICSCode             INTEGER,
    Description           VARCHAR(40) COLLATE NOCASE,
    TypeOfFarmByIncome    INTEGER
);

CREATE TABLE LookupBSAssetValueMethod (
    LookupBSAssetValueMethod_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder                  INTEGER,
    AssetValueMethod              INTEGER,
    Description                   VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE TaxBusinessActivityCodes (
    TaxBusinessActivityCodes_Guid GUID PRIMARY KEY COLLATE NOCASE,
    NAICSCode                     INTEGER,
    Description                   VARCHAR(120) COLLATE NOCASE
);

CREATE TABLE CREPropertyType (
    CREPropertyType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder         INTEGER,
    HistoricCode         INTEGER,
    Description          VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE CRERentStatus (
    CRERentStatus_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder       INTEGER,
    HistoricCode       INTEGER,
    Description        VARCHAR(25) COLLATE NOCASE
);

CREATE TABLE CRERentUnit (
    CRERentUnit_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder     INTEGER,
    HistoricCode     INTEGER,
    Description      VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE ScorecardApproval (
    ScorecardApproval_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder           INTEGER,
    HistoricCode           INTEGER,
    Description            VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE LdFileContentTypes (
    LdFileContentTypes_Guid GUID PRIMARY KEY COLLATE NOCASE,
    ContentType             INTEGER,
    Description             VARCHAR(40) COLLATE NOCASE
);

CREATE TABLE FLOPlanType (
    FLOPlanType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder     INTEGER,
    HistoricCode     INTEGER,
    Description      VARCHAR(40) COLLATE NOCASE,
    Active           BOOLEAN DEFAULT 0
);

CREATE TABLE ImportLoanAction (
    ImportLoanAction_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode          INTEGER,
    Description           VARCHAR(25) COLLATE NOCASE
);

CREATE TABLE MktCh_EntType (
    MktCh_EntType_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder       INTEGER,
    HistoricCode       INTEGER,
    Description        VARCHAR(40) COLLATE NOCASE,
    Active             BOOLEAN DEFAULT 0
);

CREATE TABLE LaborCategory (
    LaborCategory_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder       INTEGER,
    HistoricCode       INTEGER,
    Description        VARCHAR(35) COLLATE NOCASE,
    ShortDesc          VARCHAR(12) COLLATE NOCASE,
    UseInSorvik        BOOLEAN DEFAULT 0,
    UseInMktChannel    BOOLEAN DEFAULT 0
);

CREATE TABLE MktCh_OvhdExpAllocOpt (
    MktCh_OvhdExpAllocOpt_Guid GUID PRIMARY KEY COLLATE NOCASE,
    DisplayOrder               INTEGER,
    HistoricCode               INTEGER,
    Description                VARCHAR(40) COLLATE NOCASE,
    Active                     BOOLEAN DEFAULT 0
);
