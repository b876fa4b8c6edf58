-- Type-2 update scripts: the steps that raise a ranking database from the
-- base schema under data/sql/ranking to VersionVelmor. The program runs the
-- steps of a database's version range in ScriptOrder, each as one batch in a
-- transaction, and writes the step's VersionEnd into the Version table after
-- it; the build makes the template VelmorDB.MST the same way, so every step
-- runs at every build.
--
-- Script is one SQL batch. Its statements end with a semicolon, as SQLite
-- reads them: a semicolon inside a quoted text, a comment or a trigger body
-- does not end a statement. Single quotes inside the batch are doubled, since
-- the batch itself is a quoted text here.
--
-- A new step: append an INSERT with the next ScriptOrder, VersionBegin = the
-- last VersionEnd, and raise VersionVelmor in LdMasterLists to its VersionEnd.

-- 1: Market-channel enterprises: their tables and the farm total of their income.
INSERT INTO UpdateScripts (ScriptType, VersionBegin, VersionEnd, ScriptOrder, Script) VALUES (2, 380, 381, 1, '
CREATE TABLE MC_GENIN (
    MC_GENIN_Guid              GUID PRIMARY KEY COLLATE NOCASE,
    HdbMainDataId              GUID COLLATE NOCASE REFERENCES HdbMainData (HdbMainDataId) ON DELETE CASCADE,
    DeleteEnterprise           INTEGER DEFAULT 0,
    MktChHistoricCode          INTEGER,
    DuplicateCount             INTEGER,
    EnterpriseAnalysis         INTEGER,
    Description                VARCHAR(40) COLLATE NOCASE,
    TotalSalesIncome           DOUBLE,
    TotalSalesWeight           DOUBLE,
    TotalOtherIncome           DOUBLE,
    GrossRetrun                DOUBLE,
    GrossReturnPer100Div       DOUBLE,
    TotalDirectExpenses        DOUBLE,
    ReturnOverDirectExp        DOUBLE,
    TotalOverheadExpenses      DOUBLE,
    TotalExpenses              DOUBLE,
    NetReturn                  DOUBLE,
    LbrMgtCharge               DOUBLE,
    NetAfterLbrMgt             DOUBLE,
    CopDirectExp               DOUBLE,
    CopDirAndOvhdExp           DOUBLE,
    CopAfterLbrMgt             DOUBLE,
    MarketLaborHrs             DOUBLE,
    GrossMktRevPerHr           DOUBLE,
    NetMktRevPerHr             DOUBLE,
    NetRetAfterLbrMgtPerLabHr  DOUBLE,
    NetRetAfterLbrMgtPerUnpdHr DOUBLE,
    AveHourlyWage              DOUBLE,
    MarketLaborHrsPerLb        DOUBLE,
    LaborCostPerGross          DOUBLE,
    LaborCostPerTotalExp       DOUBLE,
    TotalExpPerGross           DOUBLE,
    Labor_603010               DOUBLE,
    Labor_603020               DOUBLE,
    Labor_603030               DOUBLE,
    Labor_603040               DOUBLE,
    Labor_603050               DOUBLE,
    Labor_603060               DOUBLE,
    Labor_603070               DOUBLE
);
CREATE INDEX MC_GENIN_HdbMainDataId ON MC_GENIN (HdbMainDataId);

CREATE TABLE MC_DIREX (
    MC_DIREX_Guid       GUID PRIMARY KEY COLLATE NOCASE,
    MC_GENIN_Guid       GUID COLLATE NOCASE REFERENCES MC_GENIN (MC_GENIN_Guid) ON DELETE CASCADE,
    ExpenseHistoricCode INTEGER,
    ExpenseValue        DOUBLE
);
CREATE INDEX MC_DIREX_MC_GENIN_Guid ON MC_DIREX (MC_GENIN_Guid);

CREATE TABLE MC_OVHEX (
    MC_OVHEX_Guid       GUID PRIMARY KEY COLLATE NOCASE,
    MC_GENIN_Guid       GUID COLLATE NOCASE REFERENCES MC_GENIN (MC_GENIN_Guid) ON DELETE CASCADE,
    ExpenseHistoricCode INTEGER,
    ExpenseValue        DOUBLE
);
CREATE INDEX MC_OVHEX_MC_GENIN_Guid ON MC_OVHEX (MC_GENIN_Guid);

CREATE TABLE MC_DIREX_Flat (
    MC_Direx_Flat_Guid GUID PRIMARY KEY COLLATE NOCASE,
    MC_GENIN_Guid GUID COLLATE NOCASE REFERENCES MC_GENIN (MC_GENIN_Guid) ON DELETE CASCADE,
    "5030" DOUBLE, "5060" DOUBLE, "5090" DOUBLE, "5100" DOUBLE, "5120" DOUBLE, "5210" DOUBLE,
    "5240" DOUBLE, "5270" DOUBLE, "5280" DOUBLE, "5290" DOUBLE, "5300" DOUBLE, "5330" DOUBLE,
    "5340" DOUBLE, "5360" DOUBLE, "5390" DOUBLE, "5420" DOUBLE, "5430" DOUBLE, "5440" DOUBLE,
    "5540" DOUBLE, "5570" DOUBLE, "5600" DOUBLE, "5610" DOUBLE, "5630" DOUBLE, "5640" DOUBLE,
    "5650" DOUBLE, "5670" DOUBLE, "5680" DOUBLE, "5690" DOUBLE, "5700" DOUBLE, "5750" DOUBLE,
    "5780" DOUBLE, "5790" DOUBLE, "5800" DOUBLE, "5810" DOUBLE, "5820" DOUBLE, "5830" DOUBLE,
    "5840" DOUBLE, "5850" DOUBLE, "5870" DOUBLE, "5880" DOUBLE, "5900" DOUBLE, "5910" DOUBLE,
    "5930" DOUBLE, "5960" DOUBLE, "5970" DOUBLE, "5990" DOUBLE, "6020" DOUBLE, "6050" DOUBLE,
    "6080" DOUBLE, "6100" DOUBLE, "6110" DOUBLE, "6120" DOUBLE, "6130" DOUBLE, "6140" DOUBLE,
    "6150" DOUBLE, "6170" DOUBLE, "6180" DOUBLE, "6200" DOUBLE, "6210" DOUBLE, "6220" DOUBLE,
    "6230" DOUBLE, "6240" DOUBLE, "6250" DOUBLE, "6260" DOUBLE, "6290" DOUBLE, "6320" DOUBLE,
    "6340" DOUBLE, "6350" DOUBLE, "6360" DOUBLE, "6450" DOUBLE, "6460" DOUBLE, "6470" DOUBLE,
    "6480" DOUBLE, "6490" DOUBLE, "6500" DOUBLE, "6510" DOUBLE
);
CREATE INDEX MC_DIREX_Flat_MC_GENIN_Guid ON MC_DIREX_Flat (MC_GENIN_Guid);

CREATE TABLE MC_OVHEX_Flat (
    MC_Ovhex_Flat_Guid GUID PRIMARY KEY COLLATE NOCASE,
    MC_GENIN_Guid GUID COLLATE NOCASE REFERENCES MC_GENIN (MC_GENIN_Guid) ON DELETE CASCADE,
    "5030" DOUBLE, "5060" DOUBLE, "5090" DOUBLE, "5100" DOUBLE, "5120" DOUBLE, "5210" DOUBLE,
    "5240" DOUBLE, "5270" DOUBLE, "5280" DOUBLE, "5290" DOUBLE, "5300" DOUBLE, "5330" DOUBLE,
    "5340" DOUBLE, "5360" DOUBLE, "5390" DOUBLE, "5420" DOUBLE, "5430" DOUBLE, "5440" DOUBLE,
    "5540" DOUBLE, "5570" DOUBLE, "5600" DOUBLE, "5610" DOUBLE, "5630" DOUBLE, "5640" DOUBLE,
    "5650" DOUBLE, "5670" DOUBLE, "5680" DOUBLE, "5690" DOUBLE, "5700" DOUBLE, "5750" DOUBLE,
    "5780" DOUBLE, "5790" DOUBLE, "5800" DOUBLE, "5810" DOUBLE, "5820" DOUBLE, "5830" DOUBLE,
    "5840" DOUBLE, "5850" DOUBLE, "5870" DOUBLE, "5880" DOUBLE, "5900" DOUBLE, "5910" DOUBLE,
    "5930" DOUBLE, "5960" DOUBLE, "5970" DOUBLE, "5990" DOUBLE, "6020" DOUBLE, "6050" DOUBLE,
    "6080" DOUBLE, "6100" DOUBLE, "6110" DOUBLE, "6120" DOUBLE, "6130" DOUBLE, "6140" DOUBLE,
    "6150" DOUBLE, "6170" DOUBLE, "6180" DOUBLE, "6200" DOUBLE, "6210" DOUBLE, "6220" DOUBLE,
    "6230" DOUBLE, "6240" DOUBLE, "6250" DOUBLE, "6260" DOUBLE, "6290" DOUBLE, "6320" DOUBLE,
    "6340" DOUBLE, "6350" DOUBLE, "6360" DOUBLE, "6450" DOUBLE, "6460" DOUBLE, "6470" DOUBLE,
    "6480" DOUBLE, "6490" DOUBLE, "6500" DOUBLE, "6510" DOUBLE
);
CREATE INDEX MC_OVHEX_Flat_MC_GENIN_Guid ON MC_OVHEX_Flat (MC_GENIN_Guid);

ALTER TABLE FM_PRFLQ ADD COLUMN TotalMktChIncome DOUBLE;
');

-- 2: Cover crops: how a crop enterprise takes part in a cover-crop combination.
INSERT INTO UpdateScripts (ScriptType, VersionBegin, VersionEnd, ScriptOrder, Script) VALUES (2, 381, 382, 2, '
ALTER TABLE CP_GENIN ADD COLUMN CoverCrop INTEGER DEFAULT 0;
ALTER TABLE CP_GENIN ADD COLUMN GrownAfterCoverCrop INTEGER DEFAULT 0;
ALTER TABLE CP_GENIN ADD COLUMN CombinedWithCoverCrop INTEGER DEFAULT 0;
ALTER TABLE CP_GENIN ADD COLUMN CoverCropFieldId VARCHAR(20) COLLATE NOCASE;
ALTER TABLE CP_GENIN ADD COLUMN CombinedGroupGuid GUID COLLATE NOCASE;
');

-- 3: Debt coverage: the debt coverage ratio and its parts, and working capital to expenses.
INSERT INTO UpdateScripts (ScriptType, VersionBegin, VersionEnd, ScriptOrder, Script) VALUES (2, 382, 383, 3, '
ALTER TABLE FM_PRFLQ ADD COLUMN DCRInterestAccr DOUBLE;
ALTER TABLE FM_PRFLQ ADD COLUMN DCRDebtPayments DOUBLE;
ALTER TABLE FM_PRFLQ ADD COLUMN DCRRepaymentCapacity DOUBLE;
ALTER TABLE FM_PRFLQ ADD COLUMN DCRRepaymentMargin DOUBLE;
ALTER TABLE FM_PRFLQ ADD COLUMN DebtCoverageRatioAccr DOUBLE;
ALTER TABLE FM_PRFLQ ADD COLUMN DCRReplacementMargin DOUBLE;
ALTER TABLE FM_PRFLQ ADD COLUMN DCRReplacementRatio DOUBLE;
ALTER TABLE FM_GUIDE ADD COLUMN TermDebtToEbitda DOUBLE;
ALTER TABLE FM_GUIDE ADD COLUMN WorkingCapToExpBeg DOUBLE;
ALTER TABLE FM_GUIDE ADD COLUMN WorkingCapToExpEnd DOUBLE;
ALTER TABLE FM_GUIDE ADD COLUMN DebtCoverageRatioAccr DOUBLE;
');

-- 4: Dairy components and contract income of livestock enterprises.
INSERT INTO UpdateScripts (ScriptType, VersionBegin, VersionEnd, ScriptOrder, Script) VALUES (2, 383, 384, 4, '
ALTER TABLE LV_GENIN ADD COLUMN LbsProteinSold DOUBLE;
ALTER TABLE LV_GENIN ADD COLUMN LbsFatSold DOUBLE;
ALTER TABLE LV_GENIN ADD COLUMN MilkerUnits DOUBLE;
ALTER TABLE LV_GENIN ADD COLUMN LvstBegInvBr DOUBLE;
ALTER TABLE LV_GENIN ADD COLUMN InventoryBalance DOUBLE;
ALTER TABLE LV_GENIN ADD COLUMN LvstContractIncome DOUBLE;
');

-- 5: Indexes for the report queries, which select farm-years by year and analysis type and enterprises by code,
-- and for the lists of codes in use that the program builds after opening a database: the whole-farm income and
-- expense code indexes hold what those lists ask of a row, so the lists are read from the indexes alone.
INSERT INTO UpdateScripts (ScriptType, VersionBegin, VersionEnd, ScriptOrder, Script) VALUES (2, 384, 385, 5, '
CREATE INDEX HdbMainData_Year ON HdbMainData (Year);
CREATE INDEX HdbMainData_AnalysisType ON HdbMainData (AnalysisType);
CREATE INDEX FM_FMINC_HistoricCode ON FM_FMINC (HistoricCode, TypeOfSale, HdbMainDataId);
CREATE INDEX FM_FMEXP_HistoricCode ON FM_FMEXP (HistoricCode, TypeOfExpense, HdbMainDataId);
CREATE INDEX CP_GENIN_CropHistoricCode ON CP_GENIN (CropHistoricCode);
CREATE INDEX LV_GENIN_LivestockHistoricCode ON LV_GENIN (LivestockHistoricCode);
CREATE INDEX CP_DIREX_ExpenseHistoricCode ON CP_DIREX (ExpenseHistoricCode);
CREATE INDEX CP_OVHEX_ExpenseHistoricCode ON CP_OVHEX (ExpenseHistoricCode);
CREATE INDEX LV_DIREX_ExpenseHistoricCode ON LV_DIREX (ExpenseHistoricCode);
CREATE INDEX LV_OVHEX_ExpenseHistoricCode ON LV_OVHEX (ExpenseHistoricCode);
CREATE INDEX VA_DIREX_ExpenseHistoricCode ON VA_DIREX (ExpenseHistoricCode);
CREATE INDEX VA_OVHEX_ExpenseHistoricCode ON VA_OVHEX (ExpenseHistoricCode);
CREATE INDEX MC_DIREX_ExpenseHistoricCode ON MC_DIREX (ExpenseHistoricCode);
CREATE INDEX MC_OVHEX_ExpenseHistoricCode ON MC_OVHEX (ExpenseHistoricCode);
CREATE INDEX LV_FDEXP_FeedCode ON LV_FDEXP (FeedCode, IsOrganic);
');

-- Type-3 update scripts: the steps that raise the web edition's local
-- database "LdPlus.SET" from its base structure under data/sql/ldplus to
-- VersionLdPlusLocalDb. They are written and run as the type-2 steps are
-- (one batch per step, in a transaction with the step's VersionEnd); their
-- ScriptOrder counts within type 3. A new step: append an INSERT with the
-- next type-3 ScriptOrder and raise VersionLdPlusLocalDb to its VersionEnd.

-- 1: Borrower locations and the organization's document types.
INSERT INTO UpdateScripts (ScriptType, VersionBegin, VersionEnd, ScriptOrder, Script) VALUES (3, 10, 11, 1, '
CREATE TABLE LocalLocation (
    LocalLocationId GUID PRIMARY KEY COLLATE NOCASE,
    LocalBorrowerId GUID COLLATE NOCASE REFERENCES LocalBorrower (LocalBorrowerId) ON DELETE CASCADE,
    Address         VARCHAR(255) COLLATE NOCASE,
    City            VARCHAR(100) COLLATE NOCASE,
    State           INTEGER,
    County          INTEGER,
    ZipCode         VARCHAR(10) COLLATE NOCASE
);
CREATE INDEX LocalLocation_LocalBorrowerId ON LocalLocation (LocalBorrowerId);
CREATE TABLE LocalDocumentTypeLookup (
    LocalDocumentTypeLookupId GUID PRIMARY KEY COLLATE NOCASE,
    LocalOrganizationId       GUID COLLATE NOCASE REFERENCES LocalOrganization (LocalOrganizationId) ON DELETE CASCADE,
    DocumentType              INTEGER,
    Description               VARCHAR(100) COLLATE NOCASE
);
CREATE INDEX LocalDocumentTypeLookup_LocalOrganizationId ON LocalDocumentTypeLookup (LocalOrganizationId);
');

-- 2: What later tickets add: the tenant type, the access the tenant bought,
-- the organization''s logo, and the keys the detail queries select by.
INSERT INTO UpdateScripts (ScriptType, VersionBegin, VersionEnd, ScriptOrder, Script) VALUES (3, 11, 12, 2, '
ALTER TABLE LdFileActionPlus ADD COLUMN TenantTypeId INTEGER DEFAULT 0;
ALTER TABLE LdFileActionPlus ADD COLUMN HasLinderoCommercialAccess BOOLEAN DEFAULT 0;
ALTER TABLE LdFileActionPlus ADD COLUMN HasLinderoAgAccess BOOLEAN DEFAULT 0;
ALTER TABLE LdFileActionPlus ADD COLUMN HasRMAAddOns BOOLEAN DEFAULT 0;
ALTER TABLE LocalOrganization ADD COLUMN AzureBlobLogoName VARCHAR(255) COLLATE NOCASE;
CREATE INDEX LocalPermissions_LdFileActionId ON LocalPermissions (LdFileActionId);
CREATE INDEX LocalBorrower_LdFileActionId ON LocalBorrower (LdFileActionId);
CREATE INDEX LocalOrganization_LdFileActionId ON LocalOrganization (LdFileActionId);
CREATE INDEX LocalLdUser_LdFileActionId ON LocalLdUser (LdFileActionId);
CREATE INDEX CreditAnalysis_LdFileActionId ON CreditAnalysis (LdFileActionId);
');
