-- Tables of the central options: association names, report columns, the
-- criteria categories of farms, crops, livestock and value-added
-- enterprises, the whole-farm report catalogue of the Marbel reports,
-- livestock size groups, a stored query and thermometer chart results.
-- Rows come from the 1x-5x files.

-- Associations (benchmark groups) by the web-edition tenant and
-- organization; AssociationCode is the group code of the master lists.
CREATE TABLE AssociationNames (
    AssociationNames_Guid GUID PRIMARY KEY COLLATE NOCASE,
    ID                    INTEGER,
    AssociationCode       INTEGER,
    AssociationName       VARCHAR(150) COLLATE NOCASE,
    LdPlus_TenantId       GUID COLLATE NOCASE,
    LdPlus_OrganizationId GUID COLLATE NOCASE
);

-- Criteria that can become the columns of a report, with the report kinds
-- (Farm, Crop, Lvst) and editions that offer them.
CREATE TABLE Columns (
    Columns_Guid GUID PRIMARY KEY COLLATE NOCASE,
    CategoryID   INTEGER,
    CategoryDesc VARCHAR(30) COLLATE NOCASE,
    Farm         BOOLEAN NOT NULL DEFAULT 0,
    Crop         BOOLEAN NOT NULL DEFAULT 0,
    Lvst         BOOLEAN NOT NULL DEFAULT 0,
    UseInVelmor  BOOLEAN NOT NULL DEFAULT 0,
    UseInQvn     BOOLEAN NOT NULL DEFAULT 0
);

-- Criteria categories: the rows of one CategoryId make one criterion of the
-- report option pages, the row with SubCategoryID 0 being its "All" row.
-- A row tests ColumnDesc of DbTable: within LeftValue (exclusive) and
-- RightValue (inclusive) when RangeType, else equal to LeftValue. The second
-- row of a net-return category is the pattern of the net-return groups.
CREATE TABLE FarmCategories (
    FarmCategories_Guid GUID PRIMARY KEY COLLATE NOCASE,
    CategoryId       INTEGER,
    Category         VARCHAR(40) COLLATE NOCASE,
    SubCategoryID    INTEGER,
    SubCategory      VARCHAR(50) COLLATE NOCASE,
    SubCategoryCode  INTEGER,
    ColumnDesc       VARCHAR(100) COLLATE NOCASE,
    OrderDesc        VARCHAR(100) COLLATE NOCASE,
    SortValueIsCalc  BOOLEAN NOT NULL DEFAULT 0,
    OnlyIncludeIf    BOOLEAN NOT NULL DEFAULT 0,
    IncludeWhereStr  VARCHAR(50) COLLATE NOCASE,
    IncludeWhereTbl  VARCHAR(50) COLLATE NOCASE,
    AutoSort         BOOLEAN NOT NULL DEFAULT 0,
    SortReverse      BOOLEAN NOT NULL DEFAULT 0,
    DbTable          VARCHAR(40) COLLATE NOCASE,
    PosInTable       INTEGER DEFAULT 0,
    DataType         INTEGER DEFAULT 0,
    WhereOk          BOOLEAN NOT NULL DEFAULT 0,
    UseRecPos        BOOLEAN NOT NULL DEFAULT 0,
    SubCategoryDesc1 VARCHAR(40) COLLATE NOCASE,
    SubCategoryDesc2 VARCHAR(40) COLLATE NOCASE,
    RangeType        BOOLEAN NOT NULL DEFAULT 0,
    UseLeft          BOOLEAN NOT NULL DEFAULT 0,
    LeftValue        INTEGER,
    UseRight         BOOLEAN NOT NULL DEFAULT 0,
    RightValue       INTEGER
);

CREATE TABLE CropCategories (
    CropCategories_Guid GUID PRIMARY KEY COLLATE NOCASE,
    CategoryId       INTEGER,
    Category         VARCHAR(40) COLLATE NOCASE,
    SubCategoryID    INTEGER,
    SubCategory      VARCHAR(50) COLLATE NOCASE,
    SubCategoryCode  INTEGER,
    ColumnDesc       VARCHAR(100) COLLATE NOCASE,
    OrderDesc        VARCHAR(100) COLLATE NOCASE,
    SortValueIsCalc  BOOLEAN NOT NULL DEFAULT 0,
    OnlyIncludeIf    BOOLEAN NOT NULL DEFAULT 0,
    IncludeWhereStr  VARCHAR(50) COLLATE NOCASE,
    IncludeWhereTbl  VARCHAR(50) COLLATE NOCASE,
    AutoSort         BOOLEAN NOT NULL DEFAULT 0,
    SortReverse      BOOLEAN NOT NULL DEFAULT 0,
    DbTable          VARCHAR(40) COLLATE NOCASE,
    PosInTable       INTEGER DEFAULT 0,
    DataType         INTEGER DEFAULT 0,
    WhereOk          BOOLEAN NOT NULL DEFAULT 0,
    UseRecPos        BOOLEAN NOT NULL DEFAULT 0,
    SubCategoryDesc1 VARCHAR(40) COLLATE NOCASE,
    SubCategoryDesc2 VARCHAR(40) COLLATE NOCASE,
    RangeType        BOOLEAN NOT NULL DEFAULT 0,
    UseLeft          BOOLEAN NOT NULL DEFAULT 0,
    LeftValue        INTEGER,
    UseRight         BOOLEAN NOT NULL DEFAULT 0,
    RightValue       INTEGER
);

CREATE TABLE LivestockCategories (
    LivestockCategories_Guid GUID PRIMARY KEY COLLATE NOCASE,
    CategoryId       INTEGER,
    Category         VARCHAR(40) COLLATE NOCASE,
    SubCategoryID    INTEGER,
    SubCategory      VARCHAR(50) COLLATE NOCASE,
    SubCategoryCode  INTEGER,
    ColumnDesc       VARCHAR(100) COLLATE NOCASE,
    OrderDesc        VARCHAR(100) COLLATE NOCASE,
    SortValueIsCalc  BOOLEAN NOT NULL DEFAULT 0,
    OnlyIncludeIf    BOOLEAN NOT NULL DEFAULT 0,
    IncludeWhereStr  VARCHAR(50) COLLATE NOCASE,
    IncludeWhereTbl  VARCHAR(50) COLLATE NOCASE,
    AutoSort         BOOLEAN NOT NULL DEFAULT 0,
    SortReverse      BOOLEAN NOT NULL DEFAULT 0,
    DbTable          VARCHAR(40) COLLATE NOCASE,
    PosInTable       INTEGER DEFAULT 0,
    DataType         INTEGER DEFAULT 0,
    WhereOk          BOOLEAN NOT NULL DEFAULT 0,
    UseRecPos        BOOLEAN NOT NULL DEFAULT 0,
    SubCategoryDesc1 VARCHAR(40) COLLATE NOCASE,
    SubCategoryDesc2 VARCHAR(40) COLLATE NOCASE,
    RangeType        BOOLEAN NOT NULL DEFAULT 0,
    UseLeft          BOOLEAN NOT NULL DEFAULT 0,
    LeftValue        INTEGER,
    UseRight         BOOLEAN NOT NULL DEFAULT 0,
    RightValue       INTEGER
);

CREATE TABLE ValueAddedCategories (
    ValueAddedCategories_Guid GUID PRIMARY KEY COLLATE NOCASE,
    CategoryId       INTEGER,
    Category         VARCHAR(40) COLLATE NOCASE,
    SubCategoryID    INTEGER,
    SubCategory      VARCHAR(50) COLLATE NOCASE,
    SubCategoryCode  INTEGER,
    ColumnDesc       VARCHAR(100) COLLATE NOCASE,
    OrderDesc        VARCHAR(100) COLLATE NOCASE,
    SortValueIsCalc  BOOLEAN NOT NULL DEFAULT 0,
    OnlyIncludeIf    BOOLEAN NOT NULL DEFAULT 0,
    IncludeWhereStr  VARCHAR(50) COLLATE NOCASE,
    IncludeWhereTbl  VARCHAR(50) COLLATE NOCASE,
    AutoSort         BOOLEAN NOT NULL DEFAULT 0,
    SortReverse      BOOLEAN NOT NULL DEFAULT 0,
    DbTable          VARCHAR(40) COLLATE NOCASE,
    PosInTable       INTEGER DEFAULT 0,
    DataType         INTEGER DEFAULT 0,
    WhereOk          BOOLEAN NOT NULL DEFAULT 0,
    UseRecPos        BOOLEAN NOT NULL DEFAULT 0,
    SubCategoryDesc1 VARCHAR(40) COLLATE NOCASE,
    SubCategoryDesc2 VARCHAR(40) COLLATE NOCASE,
    RangeType        BOOLEAN NOT NULL DEFAULT 0,
    UseLeft          BOOLEAN NOT NULL DEFAULT 0,
    LeftValue        INTEGER,
    UseRight         BOOLEAN NOT NULL DEFAULT 0,
    RightValue       INTEGER
);

-- The whole-farm sections of the Marbel reports; ReportId is the section
-- code, and only sections available for summary are offered.
CREATE TABLE FarmReports (
    FarmReports_Guid    GUID PRIMARY KEY COLLATE NOCASE,
    ID                  INTEGER,
    ReportId            INTEGER,
    ReportDesc          VARCHAR(50) COLLATE NOCASE,
    AvailableForSummary BOOLEAN NOT NULL DEFAULT 0
);

-- Size groups of livestock enterprises: the upper bounds of the first four
-- of five groups, in the enterprise's units.
CREATE TABLE Livestock (
    Livestock_Guid GUID PRIMARY KEY COLLATE NOCASE,
    HistoricCode   INTEGER,
    Description    VARCHAR(40) COLLATE NOCASE,
    Range1         INTEGER,
    Range2         INTEGER,
    Range3         INTEGER,
    Range4         INTEGER
);

-- Queries kept for the Marbel reports, by id.
CREATE TABLE MarbelUserQuery (
    id          INTEGER PRIMARY KEY,
    Description VARCHAR(50) COLLATE NOCASE,
    QueryText   TEXT COLLATE NOCASE
);

-- Results of thermometer charts kept for later comparison.
CREATE TABLE ThermoChartResults (
    ID            INTEGER PRIMARY KEY,
    HdbMainDataId GUID COLLATE NOCASE,
    ReportType    INTEGER,
    ReportYear    INTEGER,
    HistoricCode  INTEGER,
    FarmValue     DOUBLE,
    GroupValue    DOUBLE,
    FarmDecile    INTEGER
);
