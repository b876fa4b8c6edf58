-- Crop enterprises of a farm-year and their direct and overhead expenses,
-- both as one row per expense code and flat (one column per expense code).
-- Deleting an enterprise deletes its expense rows.

CREATE TABLE CP_GENIN (
    CP_GENIN_Guid               GUID PRIMARY KEY COLLATE NOCASE,
    HdbMainDataId               GUID COLLATE NOCASE REFERENCES HdbMainData (HdbMainDataId) ON DELETE CASCADE,
    DeleteEnterprise            INTEGER DEFAULT 0,
    CropHistoricCode            INTEGER,
    CropTenureCode              INTEGER,
    CropType                    INTEGER,
    DuplicateCount              INTEGER,
    EnterpriseAnalysis          INTEGER,
    CropUnitCode                INTEGER,
    ShareOfProduction           INTEGER,
    RenterOrLandlord            INTEGER,
    ShareOfOtherProduction      INTEGER,
    ShareOfMiscIncome           INTEGER,
    PreviousCrop                INTEGER,
    TillageSystem               INTEGER,
    RowWidth                    INTEGER,
    OrganicTransition           INTEGER,
    Manure                      INTEGER,
    GmoTechnology               INTEGER,
    IsOrganic                   BOOLEAN DEFAULT 0,
    GeneralDescription          VARCHAR(12) COLLATE NOCASE,
    NormalAcres                 DOUBLE,
    Yield                       DOUBLE,
    SetAsideAcres               DOUBLE,
    ValuePerUnit                DOUBLE,
    MainProductValue            DOUBLE,
    OtherProductValue           DOUBLE,
    HedgeAcctIncome             DOUBLE,
    CropInsIncome               DOUBLE,
    LdpIncome                   DOUBLE,
    OtherIncome                 DOUBLE,
    TotalMiscCropIncome         DOUBLE,
    GrossReturn                 DOUBLE,
    TotalDirectExpenses         DOUBLE,
    ReturnOverDirectExp         DOUBLE,
    TotalOverheadExpenses       DOUBLE,
    TotalExpenses               DOUBLE,
    NetReturn                   DOUBLE,
    NetValuePerUnit             DOUBLE,
    DirectExpensePerUnit        DOUBLE,
    TotalExpensePerUnit         DOUBLE,
    NetReturnPerUnit            DOUBLE,
    BreakEvenYieldPerAcre       DOUBLE,
    EstLaborHoursPerAcre        DOUBLE,
    NetReturnWithGovt           DOUBLE,
    LbrMgtChargePerAcre         DOUBLE,
    GovtSupportPerAcre          DOUBLE,
    CostWithLbrMgtPerUnit       DOUBLE,
    CostWithLbrMgtOthPerUnit    DOUBLE,
    NetRetWithGovtLessLbrMgt    DOUBLE,
    CopWithGovtAndOthIncPerUnit DOUBLE,
    MachineryCostPerAcre        DOUBLE,
    SpecialSortList             TEXT COLLATE NOCASE
);
CREATE INDEX CP_GENIN_HdbMainDataId ON CP_GENIN (HdbMainDataId);

CREATE TABLE CP_DIREX (
    CP_DIREX_Guid          GUID PRIMARY KEY COLLATE NOCASE,
    CP_GENIN_Guid          GUID COLLATE NOCASE REFERENCES CP_GENIN (CP_GENIN_Guid) ON DELETE CASCADE,
    ExpenseHistoricCode    INTEGER,
    ExpenseSharePercentage INTEGER,
    ExpenseValue           DOUBLE
);
CREATE INDEX CP_DIREX_CP_GENIN_Guid ON CP_DIREX (CP_GENIN_Guid);

CREATE TABLE CP_OVHEX (
    CP_OVHEX_Guid       GUID PRIMARY KEY COLLATE NOCASE,
    CP_GENIN_Guid       GUID COLLATE NOCASE REFERENCES CP_GENIN (CP_GENIN_Guid) ON DELETE CASCADE,
    ExpenseHistoricCode INTEGER,
    ExpenseValue        DOUBLE
);
CREATE INDEX CP_OVHEX_CP_GENIN_Guid ON CP_OVHEX (CP_GENIN_Guid);

CREATE TABLE CP_DIREX_Flat (
    Cp_Direx_Flat_Guid GUID PRIMARY KEY COLLATE NOCASE,
    CP_GENIN_Guid GUID COLLATE NOCASE REFERENCES CP_GENIN (CP_GENIN_Guid) ON DELETE CASCADE,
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
    "6340" DOUBLE, "6350" DOUBLE, "6360" DOUBLE, "6470" DOUBLE, "6480" DOUBLE, "6490" DOUBLE,
    "6500" DOUBLE, "6510" DOUBLE
);
CREATE INDEX CP_DIREX_Flat_CP_GENIN_Guid ON CP_DIREX_Flat (CP_GENIN_Guid);

CREATE TABLE CP_OVHEX_Flat (
    Cp_Ovhex_Flat_Guid GUID PRIMARY KEY COLLATE NOCASE,
    CP_GENIN_Guid GUID COLLATE NOCASE REFERENCES CP_GENIN (CP_GENIN_Guid) ON DELETE CASCADE,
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
    "6340" DOUBLE, "6350" DOUBLE, "6360" DOUBLE, "6470" DOUBLE, "6480" DOUBLE, "6490" DOUBLE,
    "6500" DOUBLE, "6510" DOUBLE
);
CREATE INDEX CP_OVHEX_Flat_CP_GENIN_Guid ON CP_OVHEX_Flat (CP_GENIN_Guid);
