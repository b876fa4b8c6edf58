// The SQL of the highlight candidate lists: the farms, crop enterprises,
// livestock enterprises or fed livestock enterprises of a year that pass a
// report's current criteria, from which a benchmark or grid report's option
// page lets the user pick the one to highlight.  TdmVelmorDbClient's
// Load...ForGridHighLightSelection methods run them into cdsGeneric.
//
// The web edition's lists read only the control ticket's tenant and
// organization.
#pragma once

#include <QString>

class SqlDialect;
class TdmVelmorDbClient;

// Farm-years of the year and data source, ordered by farm number.
// AnalysisOnly: the edition flag passed to MakeAnalysisTypeWhere.
QString HighlightFarmsSql(const SqlDialect& Dialect, const TdmVelmorDbClient& Client, int iYear, int iAnalysisType,
                          bool AnalysisOnly);
// Crop enterprises of the crop; OnlyFirstOfDuplicates keeps one row of
// enterprises entered several times (DuplicateCount 0).
QString HighlightCropsSql(const SqlDialect& Dialect, const TdmVelmorDbClient& Client, int iYear, int iCropHistCode,
                          bool bOrganic, bool OnlyFirstOfDuplicates);
QString HighlightLivestockSql(const SqlDialect& Dialect, const TdmVelmorDbClient& Client, int iYear, int iLvstHistCode,
                              int iContractCode);
// Livestock enterprises that fed something in the year; no criteria.
QString HighlightFeedsSql(const SqlDialect& Dialect, int iYear);
