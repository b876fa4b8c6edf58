-- Saved report options: the report control options (one row) and one row per
-- saved option set of each report kind, looked up by ReportDescription. The
-- columns are the fields of the option rows the program keeps in memory,
-- matched by name.

CREATE TABLE ReportControlOptions (
    ReportControlOptions_Guid GUID PRIMARY KEY COLLATE NOCASE,
    FarmNetVariableCode       INTEGER,
    EntNetVariableCode        INTEGER,
    NumSubGroups              INTEGER,
    MinimumFarms              INTEGER,
    ProfitValueMethodCode     INTEGER,
    SolvencyValueMethodCode   INTEGER,
    BScccTreatmentCode        INTEGER,
    IncludeCorpBS             BOOLEAN DEFAULT 0,
    ReportTitle1              VARCHAR(100) COLLATE NOCASE,
    ReportTitle2              VARCHAR(100) COLLATE NOCASE,
    GroupRepairs              BOOLEAN DEFAULT 0,
    FooterText                VARCHAR(100) COLLATE NOCASE,
    UseOurCopyright           BOOLEAN DEFAULT 0,
    CopyrightText             VARCHAR(100) COLLATE NOCASE,
    StatusBarContentCode      INTEGER,
    ShowNameInPopUpBox        BOOLEAN DEFAULT 0,
    HighlightAllEntAsOne      BOOLEAN DEFAULT 0,
    UseCropAveForThermo       BOOLEAN DEFAULT 0,
    RankReportTitle           VARCHAR(100) COLLATE NOCASE,
    RankReportDataSource      VARCHAR(100) COLLATE NOCASE,
    ShowMedianNotAverage      BOOLEAN DEFAULT 0,
    CoverPage                 TEXT COLLATE NOCASE
);

CREATE TABLE RankOpts (
    RankOpts_Guid         GUID PRIMARY KEY COLLATE NOCASE,
    ReportDescription     VARCHAR(50) COLLATE NOCASE,
    ReportType            INTEGER,
    ReportYear            INTEGER,
    EnterpriseCode        INTEGER,
    IsOrganic             BOOLEAN DEFAULT 0,
    TenureIndex           INTEGER,
    NormalField           BOOLEAN DEFAULT 0,
    EstablishedField      BOOLEAN DEFAULT 0,
    IrrigatedField        BOOLEAN DEFAULT 0,
    DoubleCropField       BOOLEAN DEFAULT 0,
    LvstDividerIndex      INTEGER,
    LvstContractCode      INTEGER,
    LvstGenderCode        INTEGER,
    LvstShareCode         INTEGER,
    SortMethod            INTEGER,
    SortItemCode          INTEGER,
    HighlightCode         INTEGER,
    HighlightMarbelIdYear VARCHAR(40) COLLATE NOCASE,
    HighlightMarbelId     VARCHAR(40) COLLATE NOCASE,
    ShowIDs               BOOLEAN DEFAULT 0,
    ShowHighLow           BOOLEAN DEFAULT 0,
    HighLowPercent        INTEGER,
    UseDefaultPrice       BOOLEAN DEFAULT 0,
    ReportItems           TEXT COLLATE NOCASE,
    OrganicNoAnswer       BOOLEAN DEFAULT 0,
    OrganicYes            BOOLEAN DEFAULT 0,
    OrganicNo             BOOLEAN DEFAULT 0,
    DropZeroCols          BOOLEAN DEFAULT 0,
    ShowAllExpenses       BOOLEAN DEFAULT 0
);

CREATE TABLE SummOpts (
    SummOpts_Guid         GUID PRIMARY KEY COLLATE NOCASE,
    ReportDescription     VARCHAR(50) COLLATE NOCASE,
    ReportType            INTEGER,
    SortReports           BOOLEAN DEFAULT 0,
    MinID                 INTEGER,
    MaxID                 INTEGER,
    ColumnNumber          INTEGER,
    ShowAverage           BOOLEAN DEFAULT 0,
    UseDefaultPrice       BOOLEAN DEFAULT 0,
    GroupTenures          BOOLEAN DEFAULT 0,
    ReportList            TEXT COLLATE NOCASE,
    AnalystNames          TEXT COLLATE NOCASE,
    GroupOrgGuids         TEXT COLLATE NOCASE,
    BranchGuids           TEXT COLLATE NOCASE,
    LocationList          TEXT COLLATE NOCASE,
    YearList              TEXT COLLATE NOCASE,
    TypeList              TEXT COLLATE NOCASE,
    SizeList              TEXT COLLATE NOCASE,
    NetList               TEXT COLLATE NOCASE,
    GrossList             TEXT COLLATE NOCASE,
    AssetList             TEXT COLLATE NOCASE,
    RatioList             TEXT COLLATE NOCASE,
    AgeList               TEXT COLLATE NOCASE,
    YrsFarmingList        TEXT COLLATE NOCASE,
    FmBusTypeList         TEXT COLLATE NOCASE,
    SpecialSortsToInclude TEXT COLLATE NOCASE,
    SpecialSortsToExclude TEXT COLLATE NOCASE,
    PracticeList          TEXT COLLATE NOCASE,
    TillagePracticeList   TEXT COLLATE NOCASE,
    RowWidthList          TEXT COLLATE NOCASE,
    GMOtechList           TEXT COLLATE NOCASE,
    OrganicTransList      TEXT COLLATE NOCASE,
    ManureList            TEXT COLLATE NOCASE,
    CoverCropList         TEXT COLLATE NOCASE,
    GrownAfterCcList      TEXT COLLATE NOCASE,
    PreviousCropCode      INTEGER,
    LvstGenderList        TEXT COLLATE NOCASE,
    LvstShareList         TEXT COLLATE NOCASE,
    ShockColCodes         TEXT COLLATE NOCASE,
    CurrRepDataSource     INTEGER,
    CnI_MarketOrCost      INTEGER
);

CREATE TABLE ErrorCheckOpts (
    ErrorCheckOpts_Guid           GUID PRIMARY KEY COLLATE NOCASE,
    ReportDescription             VARCHAR(50) COLLATE NOCASE,
    ReportType                    INTEGER,
    Farm_General                  BOOLEAN DEFAULT 0,
    Farm_DeferredLiab             BOOLEAN DEFAULT 0,
    Farm_LaborAndLaborManagement  BOOLEAN DEFAULT 0,
    Crop_NoYieldOrValue           BOOLEAN DEFAULT 0,
    Crop_DollarValueOnCrpEtc      BOOLEAN DEFAULT 0,
    Crop_GovtPymtOnNonProgCrops   BOOLEAN DEFAULT 0,
    Crop_Rent                     BOOLEAN DEFAULT 0,
    Crop_RealEstateTaxes          BOOLEAN DEFAULT 0,
    Crop_ExcessiveMachCostPerAcre BOOLEAN DEFAULT 0,
    Crop_SpecificExp              BOOLEAN DEFAULT 0,
    Crop_NegativeExp              BOOLEAN DEFAULT 0,
    Crop_CoverCropInfo            BOOLEAN DEFAULT 0,
    Lvst_DairyHfrPurchSaleWgts    BOOLEAN DEFAULT 0,
    Lvst_DairySpecificItems       BOOLEAN DEFAULT 0,
    Lvst_BeefCowCalfSaleWgts      BOOLEAN DEFAULT 0,
    Lvst_OrganicCertification     BOOLEAN DEFAULT 0,
    Lvst_FeedQuantities           BOOLEAN DEFAULT 0,
    Lvst_NegativeExp              BOOLEAN DEFAULT 0
);

-- One stored set per description and report kind, and one row of report
-- control options: the program looks a set up by its description (letter
-- case ignored) and takes it only when exactly one row matches, while a save
-- edits the first match, so a second row would make the options impossible
-- to load again.
CREATE UNIQUE INDEX RankOpts_ReportDescription ON RankOpts (ReportDescription);
CREATE UNIQUE INDEX SummOpts_ReportDescription ON SummOpts (ReportDescription);
CREATE UNIQUE INDEX ErrorCheckOpts_ReportDescription ON ErrorCheckOpts (ReportDescription);

CREATE TRIGGER ReportControlOptions_OneRow BEFORE INSERT ON ReportControlOptions
WHEN EXISTS (SELECT 1 FROM ReportControlOptions)
BEGIN
    SELECT RAISE(ABORT, 'The report control options are stored in one row.');
END;
