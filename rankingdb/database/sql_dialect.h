// The texts in which report SQL differs between the two databases it runs
// on: the open ranking file (the embedded engine) and the web edition's
// database behind the remote file service.  The report query builder takes
// one of these and never looks at the program's edition itself, so a test
// can build and run both forms side by side.
//
//     const SqlDialect dialect = SqlDialect::ForProgram(state);
//     QString sql = BuildFarmTableReportSql(dialect, source, ...);
//
// The web edition's queries are restricted to the control ticket's tenant
// and organization; both ids are checked as braced GUIDs when the dialect is
// made, so no ticket text reaches SQL unchecked.
#pragma once

#include <QString>

class RankingDbProgramState;

class SqlDialect
{
public:
    // The open ranking file.  Booleans are stored 0/1 in both databases, so
    // both compare them with "<> 0" and "= 0".
    static SqlDialect Local(const QString& analystColumn = QStringLiteral("AnalystName"));
    // The web edition's database for that tenant and organization; raises
    // Exception unless both are braced GUIDs and the analyst column is a
    // plain name.
    static SqlDialect Server(const QString& tenantId, const QString& organizationId,
                             const QString& analystColumn = QStringLiteral("PrimaryBankerName"));
    // The web edition's form with the control ticket's ids while the
    // program reaches its data through the remote file service, else the
    // local form (the text is for the database it runs on); the analyst
    // column follows the edition as the program state sets it.
    static SqlDialect ForProgram(const RankingDbProgramState& state);

    bool IsServer() const { return m_server; }
    // The column that holds a farm-year's analyst.
    const QString& AnalystColumn() const { return m_analystColumn; }

    // "<> 0" for True, "= 0" for False.
    QString BoolCompareText(bool value) const;
    // A per-unit value times 1000 as a whole number: locally Int, which
    // takes the next lower whole number, on the server the nearest one.
    QString ScaledByThousand(const QString& expression) const;
    // The condition (with its leading blank) of crops grown after a cover
    // crop they were combined with.
    QString GrownAfterCoverCropText() const;
    // The start of the whole-farm table select, up to the table's ".*".
    QString WholeFarmSelectStart() const;
    // " HdbMainData.TenantId = '<tenant>' and HdbMainData.OrganizationId =
    // '<organization>'" on the server (with its leading blank); empty locally.
    QString TenantClause() const;

private:
    SqlDialect(bool server, const QString& analystColumn) : m_server(server), m_analystColumn(analystColumn) { }

    bool m_server = false;
    QString m_analystColumn;
    QString m_tenantId;
    QString m_organizationId;
};
