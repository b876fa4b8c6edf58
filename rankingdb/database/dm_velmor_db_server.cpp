/*
 * Creates the queries of the ranking database and pairs them with providers on VmDbLocalConn,
 * partly from static name tables and partly one by one. Fixed datasets get their text here, those
 * of farm tables from FarmTableSql, while the report twins and general queries start empty and
 * wait for the client's text. One further query, adqExecuteOnly, has no provider and serves
 * DropStoredQuery. The constructor needs no connection; SetSQLConnection supplies it afterwards
 * and must have run before a query is executed.
 */
#include "rankingdb/database/dm_velmor_db_server.h"

#include "core/server_module_registry.h"
#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/sql_query.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/database/dm_bs_sum_edit_server.h"
#include "rankingdb/database/ranking_db_layout.h"
#include "rankingdb/database/ranking_db_sql.h"

namespace {

// The farm tables served by farm-year or farm file: the table as the query
// names it and the part of the dataset and provider names after "adods" and
// "dsp".
const struct
{
    // Goes into the query text as spelled here and is also the name FarmTableSql looks up in the
    // table layout.
    const char* table;
    // Equals provider except in one row, CP_DirEx_Flat against Cp_DirEx_Flat, so merging the two
    // columns would rename a query or a provider.
    const char* dataSet;
    const char* provider;
} FarmTableDataSets[] = {
    {"FM_GENIN", "Fm_Genin", "Fm_Genin"},
    {"FM_BEGBS", "Fm_BegBs", "Fm_BegBs"},
    {"FM_ENDBS", "Fm_EndBs", "Fm_EndBs"},
    {"FM_FMINC", "Fm_FmInc", "Fm_FmInc"},
    {"FM_FMEXP", "Fm_FmExp", "Fm_FmExp"},
    {"FM_NF_IE", "Fm_Nf_IE", "Fm_Nf_IE"},
    {"FM_HHOLD", "Fm_HHold", "Fm_HHold"},
    {"FM_CAPAD", "Fm_CapAd", "Fm_CapAd"},
    {"FM_PRFLQ", "Fm_PrfLq", "Fm_PrfLq"},
    {"FM_STMTS", "Fm_Stmts", "Fm_Stmts"},
    {"FM_GUIDE", "Fm_Guide", "Fm_Guide"},
    {"C_N_I_Info", "C_N_I_Info", "C_N_I_Info"},
    {"CP_GENIN", "Cp_Genin", "Cp_Genin"},
    {"CP_DIREX", "Cp_DirEx", "Cp_DirEx"},
    {"CP_OVHEX", "Cp_OvhEx", "Cp_OvhEx"},
    {"Cp_Direx_Flat", "CP_DirEx_Flat", "Cp_DirEx_Flat"},
    {"Cp_Ovhex_Flat", "Cp_OvhEx_Flat", "Cp_OvhEx_Flat"},
    {"LV_GENIN", "Lv_Genin", "Lv_Genin"},
    {"LV_DIREX", "Lv_DirEx", "Lv_DirEx"},
    {"LV_FDEXP", "Lv_FdExp", "Lv_FdExp"},
    {"LV_OVHEX", "Lv_OvhEx", "Lv_OvhEx"},
    {"LV_OTH_I", "Lv_Oth_I", "Lv_Oth_I"},
    {"LV_OTH_O", "Lv_Oth_O", "Lv_Oth_O"},
    {"VA_GENIN", "Va_Genin", "Va_Genin"},
    {"VA_DIREX", "Va_DirEx", "Va_DirEx"},
    {"VA_OVHEX", "Va_OvhEx", "Va_OvhEx"},
    {"MC_GENIN", "Mc_Genin", "Mc_Genin"},
    {"MC_DIREX", "Mc_DirEx", "Mc_DirEx"},
    {"MC_OVHEX", "Mc_OvhEx", "Mc_OvhEx"},
    {"MC_Direx_Flat", "Mc_DirEx_Flat", "Mc_DirEx_Flat"},
    {"MC_Ovhex_Flat", "Mc_OvhEx_Flat", "Mc_OvhEx_Flat"},
};

// Query twins whose text the client sends: the part after "adq", and the
// provider's name.
const struct
{
    const char* dataSet;
    // The whole name, unlike the farm tables above: Fm_Nf_IE is served by qdspFm_nf_IE, with a
    // small n, so it cannot be derived from dataSet.
    const char* provider;
} ReportQueryDataSets[] = {
    {"HdbMainData", "qdspHdbMainData"}, {"Fm_Genin", "qdspFm_Genin"}, {"Fm_BegBs", "qdspFm_BegBs"},
    {"Fm_EndBs", "qdspFm_EndBs"},       {"Fm_FmInc", "qdspFm_FmInc"}, {"Fm_FmExp", "qdspFm_FmExp"},
    {"Fm_Nf_IE", "qdspFm_nf_IE"},       {"Fm_HHold", "qdspFm_HHold"}, {"Fm_CapAd", "qdspFm_CapAd"},
    {"Fm_PrfLq", "qdspFm_PrfLq"},       {"Fm_Stmts", "qdspFm_Stmts"}, {"Fm_Guide", "qdspFm_Guide"},
    {"C_N_I_Info", "qdspC_N_I_Info"},
};

// Both option sets allow command text, which the providers over empty queries depend on.
const TProviderOptions NoCascade = poAllowMultiRecordUpdates | poAllowCommandText;
const TProviderOptions Cascade = NoCascade | poCascadeDeletes | poCascadeUpdates;

} // namespace

// Selects the farm-years in a subquery and wraps the table's own select around it. The two halves
// of the OR are independent: a parameter left null matches no row in its half, so a client can
// choose by benchmark identifier or by farm file by setting just one of them.
QString TdmVelmorDbServer::FarmTableSql(const QString& tableName)
{
    // The farm tables carry neither a benchmark identifier nor the farm's
    // key: a farm-year is reached through HdbMainData, an enterprise's
    // details through their enterprise.
    const QString farmYears = QStringLiteral(
        "select HdbMainDataId from HdbMainData where MarbelIdYear = :MarbelIdYear OR FileId = :Farm_Guid");
    // A table the layout does not know gives null and is treated like a direct child of
    // HdbMainData, so it must have a HdbMainDataId column.
    const RankingTable* table = FindRankingTable(tableName);
    QString sql;
    if (table && table->parentTable.compare(QLatin1String("HdbMainData"), Qt::CaseInsensitive) != 0) {
        // Climbs exactly one level, so the parent table must itself carry HdbMainDataId. For a
        // table T with parent P and link column C this reads: rows of T whose C is among the C of
        // those rows of P that belong to the chosen farm-years.
        sql = QStringLiteral("SELECT * FROM %1 where %2 in (select %2 from %3 where HdbMainDataId in (%4))")
                  .arg(tableName, table->parentColumn, table->parentTable, farmYears);
    } else {
        sql = QStringLiteral("SELECT * FROM %1 where HdbMainDataId in (%2)").arg(tableName, farmYears);
    }
    // Kept as the module always had it.
    if (tableName == QLatin1String("FM_PRFLQ"))
        sql += QLatin1Char(' ');
    return sql;
}

TdmVelmorDbServer::TdmVelmorDbServer()
{
    // Creates a query and its provider together and returns the query, so that a caller can still
    // set key fields on it. Without a mode the provider uses upWhereAll, which finds the row to
    // update by its original column values and needs no key fields.
    auto addProvider = [this](const QString& dataSetName, const QString& sql, const QString& providerName,
                              TProviderOptions options, TUpdateMode mode = upWhereAll) {
        TSqlQuery* query = CreateQuery(dataSetName, sql);
        VmDbLocalConn.AddProvider(CreateProvider(providerName, query, options, mode));
        return query;
    };

    // Updates by key only, hence the key field set on the returned query; the HdbMainData provider
    // below does the same.
    addProvider(QStringLiteral("adodsFileInfo"), QStringLiteral("select * from FileInfo where FileId = :FileId"),
                QStringLiteral("dspFileInfo"), Cascade, upWhereKeyOnly)
        ->SetKeyFields(QStringLiteral("FileInfo_Guid"));
    addProvider(QStringLiteral("adoqHdbMainData"),
                QStringLiteral("select * from HdbMainData where HdbMainDataId = :HdbMainDataId order by Year desc"),
                QStringLiteral("dspHdbMainData"), Cascade, upWhereKeyOnly)
        ->SetKeyFields(QStringLiteral("HdbMainDataId"));
    // The row for CP_DIREX, for example, yields the query adodsCp_DirEx and the provider
    // dspCp_DirEx.
    for (const auto& farmTable : FarmTableDataSets) {
        const QString table = QString::fromLatin1(farmTable.table);
        addProvider(QStringLiteral("adods") + QLatin1String(farmTable.dataSet), FarmTableSql(table),
                    QStringLiteral("dsp") + QLatin1String(farmTable.provider), Cascade);
    }
    // From here to the summary options the queries take no parameters and return their whole
    // table.
    addProvider(QStringLiteral("adodsCp_Price"), QStringLiteral("select * from Cp_Price"),
                QStringLiteral("dspCp_Price"), Cascade);
    addProvider(QStringLiteral("adodsVersion"), QStringLiteral("Select * from Version"), QStringLiteral("dspVersion"),
                NoCascade);
    addProvider(QStringLiteral("adodsRepControlOpts_Depr"), QStringLiteral("select * from ReportControlOptions"),
                QStringLiteral("dspRepControlOpts_Depr"), Cascade);
    addProvider(QStringLiteral("adodsRankRepOpts_Depr"), QStringLiteral("select * from RankOpts"),
                QStringLiteral("dspRankRepOpts_Depr"), Cascade);
    addProvider(QStringLiteral("adodsSummRepOpts_Depr"), QStringLiteral("select * from SummOpts"),
                QStringLiteral("dspSummRepOpts_Depr"), Cascade);
    // The twins share the table part of their names with the datasets above; the prefixes adq and
    // qdsp keep them apart.
    for (const auto& twin : ReportQueryDataSets) {
        addProvider(QStringLiteral("adq") + QLatin1String(twin.dataSet), QString(), QLatin1String(twin.provider),
                    NoCascade);
    }
    addProvider(QStringLiteral("adqGeneric"), QString(), QStringLiteral("dspGeneric"), NoCascade);
    // The numbering starts at 2 because the first general query carries no digit. Numbers 2 to 4
    // do not cascade, while 5 and 6 do, so a client's choice of number also decides how deletes
    // and key changes are treated.
    for (int i = 2; i <= 4; ++i)
        addProvider(QStringLiteral("adqGeneric%1").arg(i), QString(), QStringLiteral("dspGeneric%1").arg(i), NoCascade);
    for (int i = 5; i <= 6; ++i)
        addProvider(QStringLiteral("adqGeneric%1").arg(i), QString(), QStringLiteral("dspGeneric%1").arg(i), Cascade);
    addProvider(QStringLiteral("adqFarmSearch"), QString(), QStringLiteral("dspFarmSearch"), Cascade);
    // Kept out of the provider list, so clients cannot reach it by a provider name; the pointer is
    // kept for DropStoredQuery.
    adqExecuteOnly = CreateQuery(QStringLiteral("adqExecuteOnly"), QString());
}

void TdmVelmorDbServer::SetSQLConnection(TSqlConnection* ASqlConnection)
{
    // Remembered only for SQLConnection(), and not owned; binding the queries is left to the base
    // class.
    m_connection = ASqlConnection;
    TdmLdCustomServer::SetSQLConnection(ASqlConnection);
}

void TdmVelmorDbServer::DropStoredQuery(const QString& sViewName)
{
    // The name goes into the statement as it is, so only a plain name may.
    if (!IsPlainSqlName(sViewName))
        return;
    try {
        // One query object serves each drop in turn, so it is closed before its text is replaced.
        adqExecuteOnly->Close();
        adqExecuteOnly->SetSQL(DropViewSql(sViewName));
        adqExecuteOnly->ExecSQL();
    } catch (const Exception&) {
        // Runs drop their views before making them, so the view is often
        // not there; and the callers are clean-ups (destructors, scope
        // guards) that cannot take an error.  A view that stays is a
        // temporary one and goes with the connection.
    }
}

void RegisterRankingDbServerModules(ServerModuleRegistry& registry)
{
    // The factory makes a new module on each call. The names must match those passed to
    // GetServerDataModule.
    registry.Register(QStringLiteral("IdmVelmorDbServer"), [] { return std::make_shared<TdmVelmorDbServer>(); });
    registry.Register(QStringLiteral("IdmBsSumEditServer"), [] { return std::make_shared<TdmBsSumEditServer>(); });
}
