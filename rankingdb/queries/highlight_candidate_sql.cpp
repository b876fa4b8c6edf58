/*
 * Builds the SELECT texts that list highlight candidates, without running them. A CandidateQuery
 * gathers the columns, tables, conditions and joins. Each criteria dataset then passes through
 * criteriaStep, special sorts are added last, and sql() puts the parts together. The joins are
 * written as further AND conditions, so the WHERE text must exist before a join or criterion can
 * follow it. The feeds list takes no criteria and is written out directly.
 */
#include "rankingdb/queries/highlight_candidate_sql.h"

#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/report_query_clauses.h"
#include "rankingdb/queries/report_query_criteria.h"

namespace {

// The four parts of a candidate list as it is assembled.
struct CandidateQuery
{
    QString select;
    QStringList fromTables;
    QString where;
    QString join;
    QString connector = QStringLiteral(" and");
    // The list's own table and the table AddCriteriaWhereFromCds gets.
    QString listTable;
    QString defaultTable;
    // The join of a criterion's table, "%1" standing for the table.
    QString joinTemplate;
    // A criterion on the list's own table needs it in the FROM list.
    bool needsListTable = false;

    QString sql(const QString& orderBy) const
    {
        // The join text begins with "and", so it only makes sense behind a WHERE that already
        // holds a condition. orderBy has to bring its own leading space.
        QString text =
            select + QStringLiteral(" FROM ") + fromTables.join(QStringLiteral(", ")) + QLatin1Char(' ') + where;
        if (!join.isEmpty())
            text += QLatin1Char(' ') + join;
        return text + orderBy;
    }
};

void criteriaStep(CandidateQuery& q, TDataSet* DataSet, bool evenWithoutTicks = false)
{
    // A criterion with nothing ticked restricts nothing and must not pull its table into the
    // query, unless the caller asks for it.
    if (!evenWithoutTicks && !SomeItemsChecked(DataSet))
        return;
    const CriteriaRowValues first = FirstCriteriaRow(DataSet);
    const QString table = first.DbTable;
    // A foreign table is added once. A second criterion on the same table adds its condition but
    // no further column or join, so the first one decides which description column is selected.
    if (!table.isEmpty() && table.compare(q.listTable, Qt::CaseInsensitive) != 0 &&
        !q.fromTables.contains(table, Qt::CaseInsensitive)) {
        q.select += QStringLiteral(", ") + table + QLatin1Char('.') + first.ColumnDesc;
        // The upper-case spelling does no harm to the duplicate check, which ignores letter case.
        q.fromTables << table.toUpper();
        q.join += q.joinTemplate.arg(table);
    }
    // The growth of the WHERE text shows whether the criterion really added a condition. Only then
    // does a criterion on the list's own table require that table in FROM.
    const qsizetype before = q.where.size();
    AddCriteriaWhereFromCds(DataSet, q.defaultTable, q.connector, q.where);
    if (q.where.size() != before && (table.isEmpty() || table.compare(q.listTable, Qt::CaseInsensitive) == 0) &&
        !q.fromTables.contains(q.listTable, Qt::CaseInsensitive))
        q.needsListTable = true;
}

// The include and exclude conditions, each after " AND "; whether there was one.
bool addSpecialSorts(CandidateQuery& q, const QString& table, TDataSet* sorts)
{
    // The result tells the farm list whether its own table is now referred to; the enterprise
    // lists can ignore it.
    bool any = false;
    for (bool include : {true, false}) {
        const QString sort = MakeSpecialSortWhere(table, include, sorts);
        if (!sort.isEmpty()) {
            q.where += QStringLiteral(" AND ") + sort;
            any = true;
        }
    }
    return any;
}

QString tenantCondition(const SqlDialect& Dialect)
{
    // Without a tenant condition the result is empty rather than a dangling AND, so callers can
    // append it as it is.
    const QString tenant = TenantCondition(Dialect);
    return tenant.isEmpty() ? QString() : QStringLiteral(" AND ") + tenant;
}

// An enterprise list over `table` ("Cp_Genin", "Lv_Genin"): its rows with
// their farm-year, criteria tables joined by the enterprise's key, and the
// year's analysed enterprises not deleted.
CandidateQuery enterpriseQuery(const QString& table, const QString& listTable, const QString& joinTemplate, int iYear,
                               const QString& conditions)
{
    CandidateQuery q;
    // arg() replaces each occurrence of %1, so "%1.%1_Guid" becomes "Cp_Genin.Cp_Genin_Guid" for
    // crops.
    q.select = QStringLiteral("Select HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, "
                              "HdbMainData.ClientFirstLastName, %1.DuplicateCount, %1.%1_Guid, %1.GeneralDescription")
                   .arg(table);
    q.fromTables << table << QStringLiteral("HdbMainData");
    q.join = QStringLiteral(" AND (%1.HdbMainDataId = HdbMainData.HdbMainDataId)").arg(table);
    q.listTable = listTable;
    q.defaultTable = table;
    // Its %1 stays unfilled until criteriaStep puts in the table of a criterion.
    q.joinTemplate = joinTemplate;
    // The arg(table) call belongs to the last literal alone, so the caller's conditions pass
    // through unchanged. They must start with " AND", because they follow the year directly.
    q.where = QStringLiteral("WHERE HdbMainData.Year = ") + QString::number(iYear) + conditions +
        QStringLiteral(" AND HdbMainData.DeleteData = 0 AND %1.EnterpriseAnalysis = 1 AND %1.DeleteEnterprise = 0")
            .arg(table);
    return q;
}

} // namespace

QString HighlightFarmsSql(const SqlDialect& Dialect, const TdmVelmorDbClient& Client, int iYear, int iAnalysisType,
                          bool AnalysisOnly)
{
    CandidateQuery q;
    q.select =
        QStringLiteral("Select HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, HdbMainData.ClientFirstLastName");
    q.fromTables << QStringLiteral("HdbMainData");
    q.listTable = QStringLiteral("FM_Genin");
    q.defaultTable = QStringLiteral("FM_GENIN");
    q.joinTemplate = QStringLiteral(" and (HdbMainData.HdbMainDataId = %1.HdbMainDataId)");
    const QString tenant = TenantCondition(Dialect);
    // The tenant condition comes first here, so it is followed by "and" instead of being preceded
    // by it as in the enterprise lists.
    q.where = tenant.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("WHERE ") + tenant + QStringLiteral(" and ");
    // The analysis type condition stands between two ANDs, so an empty text from
    // MakeAnalysisTypeWhere would break the statement.
    q.where += QStringLiteral("HdbMainData.Year = ") + QString::number(iYear) + QStringLiteral(" AND ") +
        MakeAnalysisTypeWhere(iAnalysisType, AnalysisOnly) + QStringLiteral(" AND HdbMainData.DeleteData = 0");
    for (TDataSet* criterion :
         {Client.RunTimeOptions().RTcdsRepOptFmType(), Client.RunTimeOptions().RTcdsRepOptFmAcres(),
          Client.RunTimeOptions().RTcdsRepOptFmGross(), Client.RunTimeOptions().RTcdsRepOptFmAsset(),
          Client.RunTimeOptions().RTcdsRepOptFmDtoA(), Client.RunTimeOptions().RTcdsRepOptFmAge(),
          Client.RunTimeOptions().RTcdsRepOptFmYrsFm(), Client.RunTimeOptions().RTcdsRepOptFmBusType()})
        criteriaStep(q, criterion);
    // FM_Genin joins once, for the special sorts and for criteria on its
    // own columns alike.
    if (addSpecialSorts(q, QStringLiteral("Fm_Genin"), Client.RunTimeOptions().RTcdsRepOptFmSpSorts()) ||
        q.needsListTable) {
        // In the test above, addSpecialSorts has to stand before needsListTable: with the operands
        // swapped, || would skip the call and lose the sort conditions whenever a criterion had
        // already set the flag. criteriaStep does not add the list's own table to FROM, so
        // Fm_Genin cannot appear twice.
        q.fromTables << QStringLiteral("Fm_Genin");
        q.where += QStringLiteral(" AND HdbMainData.HdbMainDataId = Fm_Genin.HdbMainDataId");
    }
    return q.sql(QStringLiteral(" ORDER BY HdbMainData.FbmFarmId"));
}

QString HighlightCropsSql(const SqlDialect& Dialect, const TdmVelmorDbClient& Client, int iYear, int iCropHistCode,
                          bool bOrganic, bool OnlyFirstOfDuplicates)
{
    // BoolCompareText supplies the comparison as well as the value, which is why no operator
    // follows IsOrganic.
    CandidateQuery q =
        enterpriseQuery(QStringLiteral("Cp_Genin"), QStringLiteral("CP_Genin"),
                        QStringLiteral(" and (Cp_Genin.CP_Genin_Guid = %1.CP_Genin_Guid)"), iYear,
                        QStringLiteral(" AND Cp_Genin.CropHistoricCode = ") + QString::number(iCropHistCode) +
                            QStringLiteral(" AND Cp_Genin.IsOrganic ") + Dialect.BoolCompareText(bOrganic));
    q.where += tenantCondition(Dialect);
    if (OnlyFirstOfDuplicates)
        q.where += QStringLiteral(" AND (Cp_Genin.DuplicateCount = 0)");
    criteriaStep(q, Client.RunTimeOptions().RTcdsRepOptCpTenure());
    // Practices bypass criteriaStep and only extend the WHERE text, so they bring in no extra
    // table or column.
    AddSummedCodeWhere(Client.RunTimeOptions().RTcdsRepOptCpPractice(), q.connector, q.where);
    for (TDataSet* criterion :
         {Client.RunTimeOptions().RTcdsRepOptCpTillage(), Client.RunTimeOptions().RTcdsRepOptCpRowWidth(),
          Client.RunTimeOptions().RTcdsRepOptCpGMOtech(), Client.RunTimeOptions().RTcdsRepOptCpOrgTran(),
          Client.RunTimeOptions().RTcdsRepOptCpManure(), Client.RunTimeOptions().RTcdsRepOptCpCoverCrop(),
          Client.RunTimeOptions().RTcdsRepOptCpGrownAfterCC()})
        criteriaStep(q, criterion);
    addSpecialSorts(q, QStringLiteral("Cp_Genin"), Client.RunTimeOptions().RTcdsRepOptCpSpSorts());
    return q.sql(QStringLiteral(" ORDER BY Cp_Genin.Cp_Genin_Guid"));
}

QString HighlightLivestockSql(const SqlDialect& Dialect, const TdmVelmorDbClient& Client, int iYear, int iLvstHistCode,
                              int iContractCode)
{
    // For year 2021, livestock code 7 and contract code 1 the text starts "WHERE HdbMainData.Year
    // = 2021 AND Lv_Genin.LivestockHistoricCode = 7 AND Lv_Genin.ContractCode = 1", followed by
    // the fixed conditions.
    CandidateQuery q =
        enterpriseQuery(QStringLiteral("Lv_Genin"), QStringLiteral("LV_Genin"),
                        QStringLiteral(" and Lv_Genin.Lv_Genin_Guid = %1.Lv_Genin_Guid"), iYear,
                        QStringLiteral(" AND Lv_Genin.LivestockHistoricCode = ") + QString::number(iLvstHistCode) +
                            QStringLiteral(" AND Lv_Genin.ContractCode = ") + QString::number(iContractCode));
    q.where += tenantCondition(Dialect);
    criteriaStep(q, Client.RunTimeOptions().RTcdsRepOptLvGender());
    // The true makes this criterion take part even when nothing is ticked, so its table can be
    // joined and its description column selected regardless.
    criteriaStep(q, Client.RunTimeOptions().RTcdsRepOptLvShared(), true);
    addSpecialSorts(q, QStringLiteral("Lv_Genin"), Client.RunTimeOptions().RTcdsRepOptLvSpSorts());
    return q.sql(QStringLiteral(" ORDER BY Lv_Genin.Lv_Genin_Guid"));
}

QString HighlightFeedsSql(const SqlDialect& Dialect, int iYear)
{
    // DISTINCT covers the whole column list despite the parentheses. An enterprise with five feed
    // rows therefore appears once, as the selected columns are the same in all five; adding a
    // column that varies by feed row would bring the repeats back.
    return QStringLiteral("Select Distinct (LV_FdExp.[Lv_Genin_Guid]), HdbMainData.FbmFarmId, "
                          "HdbMainData.HdbMainDataId, HdbMainData.ClientFirstLastName, Lv_Genin.Lv_Genin_Guid, "
                          "Lv_Genin.GeneralDescription, Lv_Genin.[LivestockHistoricCode] FROM LV_FdExp, Lv_Genin, "
                          "HdbMainData WHERE HdbMainData.Year = ") +
        QString::number(iYear) +
        QStringLiteral(" AND Lv_Genin.HdbMainDataId = HdbMainData.HdbMainDataId AND Lv_Genin.Lv_Genin_Guid = "
                       "Lv_FdExp.Lv_Genin_Guid") +
        tenantCondition(Dialect);
}
