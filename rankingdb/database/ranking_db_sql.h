// The fixed SQL texts of the ranking-database modules and the builders of the
// few statements that take a value, so each text is written once and tests
// can hold them to the letter.
#pragma once

#include <QString>

class TSqlConnection;

// Version check and update.
inline const QString kSelectCurrentVersionSql = QStringLiteral("select CurrentVersion from Version");
inline const QString kSelectLvGeninSql = QStringLiteral("select * from LV_GENIN");
inline const QString kAddTotalHiredLaborExpSql =
    QStringLiteral("ALTER TABLE LV_GENIN  Add Column [TotalHiredLaborExp] FLOAT");
inline const QString kZeroTotalHiredLaborExpSql = QStringLiteral("UPDATE LV_GENIN  set TotalHiredLaborExp = 0");
inline const QString kGuidRepairCheckSql =
    QStringLiteral("Select * from FM_GENIN where Hdb_Guid IS NULL OR Farm_Guid IS NULL");
// "update Version set CurrentVersion = <version>".
QString SetCurrentVersionSql(int version);
// The same, "where CurrentVersion = <expected>": a step moves the version
// only from the one it was written for.
QString SetCurrentVersionFromSql(int version, int expected);
// "Update Fm_Genin set <column> = '<guid>' Where marbelid = '<marbelId>' and
// [year] = <year>": texts quoted, a whole-number year written as a number
// (anything else quoted).
QString GuidRepairSql(const QString& column, const QString& guid, const QString& marbelId, const QString& year);

// Runs every statement of a batch (statements ending with ";", as SQLite
// reads them) in order; a failure raises Exception naming the line of the
// statement within the batch.
void RunSqlBatch(TSqlConnection& connection, const QString& batch);

// The open database and its client.
// The number of loaded files, counted by the engine rather than by reading
// every key.
inline const QString kFarmCountSql = QStringLiteral("Select count(*) from FileInfo");
inline const QString kAllFileInfoSql = QStringLiteral("Select * from FileInfo");
inline const QString kDeleteFarmYearSql =
    QStringLiteral("delete from HdbMainData where HdbMainDataId = :HdbMainDataId");
inline const QString kDeleteFileInfoSql = QStringLiteral("delete from FileInfo where FileId = :FileId");
inline const QString kDeleteFileFarmYearsSql = QStringLiteral("delete from HdbMainData where FileId = :FileId");
// The farm-years of one farm number in a county of a state for a tenant:
// the tenant bound as :TenantId, the numbers written as decimal integers.
QString FarmSearchSql(int iState, int iCounty, int iFbmFarmId);

// Views.  The local views live as long as the connection (temporary views);
// the name must already be checked (IsPlainSqlName).
QString CreateViewSql(const QString& viewName, const QString& sql);
QString DropViewSql(const QString& viewName);
// Letters, digits and underscores, not starting with a digit.
bool IsPlainSqlName(const QString& name);
