-- Value-added enterprises of a farm-year and their expenses.

CREATE TABLE VA_GENIN (
    VA_GENIN_Guid       GUID PRIMARY KEY COLLATE NOCASE,
    HdbMainDataId       GUID COLLATE NOCASE REFERENCES HdbMainData (HdbMainDataId) ON DELETE CASCADE,
    DeleteEnterprise    INTEGER DEFAULT 0,
    VaddHistoricCode    INTEGER,
    DuplicateCount      INTEGER,
    CropEntHistoricCode INTEGER,
    LvstEntHistoricCode INTEGER,
    GeneralDescription  VARCHAR(12) COLLATE NOCASE,
    UnitDescription     VARCHAR(20) COLLATE NOCASE,
    Quantity            DOUBLE,
    CropEntQuantity     DOUBLE,
    CropEntPremium      DOUBLE,
    LvstEntQuantity     DOUBLE,
    LvstEntPremium      DOUBLE,
    DividendIncome      DOUBLE,
    DirectIncome        DOUBLE,
    CostOfGoodsSold     DOUBLE,
    TotalInvestment     DOUBLE,
    GrossRevenue        DOUBLE,
    GrossMargin         DOUBLE,
    TotalExpense        DOUBLE,
    NetIncome           DOUBLE,
    LaborAndMgtCharge   DOUBLE,
    NetIncomeNoLaborMgt DOUBLE,
    LaborHours          DOUBLE,
    InterestExpense     DOUBLE,
    Roa                 DOUBLE
);
CREATE INDEX VA_GENIN_HdbMainDataId ON VA_GENIN (HdbMainDataId);

CREATE TABLE VA_DIREX (
    VA_DIREX_Guid       GUID PRIMARY KEY COLLATE NOCASE,
    VA_GENIN_Guid       GUID COLLATE NOCASE REFERENCES VA_GENIN (VA_GENIN_Guid) ON DELETE CASCADE,
    ExpenseHistoricCode INTEGER,
    ExpenseValue        DOUBLE
);
CREATE INDEX VA_DIREX_VA_GENIN_Guid ON VA_DIREX (VA_GENIN_Guid);

CREATE TABLE VA_OVHEX (
    VA_OVHEX_Guid       GUID PRIMARY KEY COLLATE NOCASE,
    VA_GENIN_Guid       GUID COLLATE NOCASE REFERENCES VA_GENIN (VA_GENIN_Guid) ON DELETE CASCADE,
    ExpenseHistoricCode INTEGER,
    ExpenseValue        DOUBLE
);
CREATE INDEX VA_OVHEX_VA_GENIN_Guid ON VA_OVHEX (VA_GENIN_Guid);
