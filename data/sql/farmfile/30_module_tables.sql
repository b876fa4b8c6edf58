-- Main tables of the file's other modules (budgets, loan documents, tax and
-- risk reports, ...). This system reads none of their content; a one-year
-- extract empties them. Each row is one saved document of its module.

CREATE TABLE DbMain (
    DbMain_Guid  GUID PRIMARY KEY COLLATE NOCASE,
    Description  VARCHAR(50) COLLATE NOCASE,
    DateModified DATETIME
);

CREATE TABLE LRBMain (
    LRBMain_Guid GUID PRIMARY KEY COLLATE NOCASE,
    Description  VARCHAR(50) COLLATE NOCASE,
    DateModified DATETIME
);

CREATE TABLE FLOMain (
    FLOMain_Guid GUID PRIMARY KEY COLLATE NOCASE,
    Description  VARCHAR(50) COLLATE NOCASE,
    DateModified DATETIME
);

CREATE TABLE APMain (
    APMain_Guid  GUID PRIMARY KEY COLLATE NOCASE,
    Description  VARCHAR(50) COLLATE NOCASE,
    DateModified DATETIME
);

CREATE TABLE FSALoansMain (
    FSALoansMain_Guid GUID PRIMARY KEY COLLATE NOCASE,
    Description       VARCHAR(50) COLLATE NOCASE,
    DateModified      DATETIME
);

CREATE TABLE RiskReportMain (
    RiskReportMain_Guid GUID PRIMARY KEY COLLATE NOCASE,
    Description         VARCHAR(50) COLLATE NOCASE,
    DateModified        DATETIME
);

CREATE TABLE DocMain (
    DocMain_Guid GUID PRIMARY KEY COLLATE NOCASE,
    Description  VARCHAR(50) COLLATE NOCASE,
    DateModified DATETIME
);

CREATE TABLE TaxDBMain (
    TaxDBMain_Guid GUID PRIMARY KEY COLLATE NOCASE,
    Description    VARCHAR(50) COLLATE NOCASE,
    DateModified   DATETIME
);

CREATE TABLE ENWAMain (
    ENWAMain_Guid GUID PRIMARY KEY COLLATE NOCASE,
    Description   VARCHAR(50) COLLATE NOCASE,
    DateModified  DATETIME
);

CREATE TABLE RatioMain (
    RatioMain_Guid GUID PRIMARY KEY COLLATE NOCASE,
    Description    VARCHAR(50) COLLATE NOCASE,
    DateModified   DATETIME
);
