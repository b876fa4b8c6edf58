-- Crop and livestock trend lines of a farm-year: one row per crop or
-- livestock kind. They stay in the farm file; the farm import does not copy
-- them into a ranking database.

CREATE TABLE FM_CpTrendInfo (
    FM_CpTrendInfo_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HdbMainDataId       GUID COLLATE NOCASE REFERENCES HdbMainData (HdbMainDataId) ON DELETE CASCADE,
    HistoricCode        INTEGER,
    CropUnitCode        INTEGER,
    CropType            INTEGER,
    IsOrganic           BOOLEAN DEFAULT 0,
    TotalAcres          DOUBLE,
    YieldPerAcre        DOUBLE,
    SalePricePerUnit    DOUBLE
);
CREATE INDEX FM_CpTrendInfo_HdbMainDataId ON FM_CpTrendInfo (HdbMainDataId);

CREATE TABLE FM_LvTrendInfo (
    FM_LvTrendInfo_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HdbMainDataId       GUID COLLATE NOCASE REFERENCES HdbMainData (HdbMainDataId) ON DELETE CASCADE,
    HistoricCode        INTEGER,
    GenderType          INTEGER,
    ContractCode        INTEGER,
    BreedingEnterprise  BOOLEAN DEFAULT 0,
    Shared              BOOLEAN DEFAULT 0,
    AverageNumHead      DOUBLE,
    UnitsSoldPerHead    DOUBLE,
    PricePerUnitSold    DOUBLE,
    SaleUnitDesc        VARCHAR(6) COLLATE NOCASE,
    UnitPriceDesc       VARCHAR(6) COLLATE NOCASE
);
CREATE INDEX FM_LvTrendInfo_HdbMainDataId ON FM_LvTrendInfo (HdbMainDataId);
