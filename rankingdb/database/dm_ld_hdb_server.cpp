/*
 * Builds a three-level tree of queries in the constructor: farm-years, the tables below them, and
 * the expense and item tables below the enterprises. Two static tables describe the lower levels,
 * and one provider on HdbLocalConn serves the tree from its root. The nested queries get no
 * provider of their own, so they are reached only through their master.
 */
#include "rankingdb/database/dm_ld_hdb_server.h"

#include "core/server_module_registry.h"
#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/sql_query.h"

namespace {

// The tables of a farm-year, in the order their nested fields follow the
// farm-year's columns: the query name and the table.
const struct
{
    const char* dataSet;
    const char* table;
} FarmYearDetails[] = {
    {"sdsC_N_I_Info", "C_N_I_Info"},
    {"sdsFm_LvTrendInfo", "FM_LvTrendInfo"},
    {"sdsFm_CpTrendInfo", "FM_CpTrendInfo"},
    {"sdsVa_Genin", "VA_GENIN"},
    {"sdsLv_Genin", "LV_GENIN"},
    {"sdsCp_Genin", "CP_GENIN"},
    {"sdsFm_Guide", "FM_GUIDE"},
    {"sdsFm_Stmts", "FM_STMTS"},
    {"sdsFm_PrfLq", "FM_PRFLQ"},
    {"sdsFm_CapAd", "FM_CAPAD"},
    {"sdsFm_HHold", "FM_HHOLD"},
    {"sdsFm_Nf_IE", "FM_NF_IE"},
    {"sdsFm_FmExp", "FM_FMEXP"},
    {"sdsFm_FmInc", "FM_FMINC"},
    {"sdsFm_EndBs", "FM_ENDBS"},
    {"sdsFm_BegBs", "FM_BEGBS"},
    {"sdsFm_Genin", "FM_GENIN"},
    {"sdsMC_Genin", "MC_GENIN"},
};

// The expense and item tables of each kind of enterprise.
const struct
{
    // Must name a dataSet of FarmYearDetails, because the constructor looks the master query up by
    // it.
    const char* enterprise;
    // Serves as both the column and the parameter name, so the enterprise's table and the detail
    // table must both have a column of this name.
    const char* key;
    const char* dataSet;
    const char* table;
} EnterpriseDetails[] = {
    {"sdsCp_Genin", "Cp_Genin_Guid", "sdsCp_OvhEx", "CP_OVHEX"},
    {"sdsCp_Genin", "Cp_Genin_Guid", "sdsCp_DirEx", "CP_DIREX"},
    {"sdsCp_Genin", "Cp_Genin_Guid", "sdsCp_OvhEx_Flat", "CP_OVHEX_Flat"},
    {"sdsCp_Genin", "Cp_Genin_Guid", "sdsCp_Direx_Flat", "CP_DIREX_Flat"},
    {"sdsLv_Genin", "Lv_Genin_Guid", "sdsLv_DirEx", "LV_DIREX"},
    {"sdsLv_Genin", "Lv_Genin_Guid", "sdsLv_FdExp", "LV_FDEXP"},
    {"sdsLv_Genin", "Lv_Genin_Guid", "sdsLv_OvhEx", "LV_OVHEX"},
    {"sdsLv_Genin", "Lv_Genin_Guid", "sdsLv_Oth_I", "LV_OTH_I"},
    {"sdsLv_Genin", "Lv_Genin_Guid", "sdsLv_Oth_O", "LV_OTH_O"},
    {"sdsVa_Genin", "Va_Genin_Guid", "sdsVa_OvhEx", "VA_OVHEX"},
    {"sdsVa_Genin", "Va_Genin_Guid", "sdsVa_DirEx", "VA_DIREX"},
    {"sdsMC_Genin", "MC_Genin_Guid", "sdsMC_OvhEx", "MC_OVHEX"},
    {"sdsMC_Genin", "MC_Genin_Guid", "sdsMC_OvhEx_Flat", "MC_OVHEX_Flat"},
    {"sdsMC_Genin", "MC_Genin_Guid", "sdsMC_DirEx_Flat", "MC_DIREX_Flat"},
    {"sdsMC_Genin", "MC_Genin_Guid", "sdsMC_DirEx", "MC_DIREX"},
};

} // namespace

TdmLdHdbServer::TdmLdHdbServer()
{
    const TProviderOptions general = poAllowMultiRecordUpdates | poAllowCommandText;
    TSqlQuery* sdsHdbMainData = CreateQuery(
        QStringLiteral("sdsHdbMainData"),
        QStringLiteral("select * from HdbMainData where HdbMainDataId = :HdbMainDataId order by Year desc"));
    // The provider updates by key only, so this field alone identifies the row to change.
    sdsHdbMainData->SetKeyFields(QStringLiteral("HdbMainDataId"));
    HdbLocalConn.AddProvider(CreateProvider(QStringLiteral("dspHdbMainData"), sdsHdbMainData,
                                            general | poCascadeDeletes | poCascadeUpdates, upWhereKeyOnly));
    for (const auto& detail : FarmYearDetails) {
        const QString table = QLatin1String(detail.table);
        CreateQuery(QLatin1String(detail.dataSet),
                    QStringLiteral("select * from %1 where HdbMainDataId = :HdbMainDataId").arg(table))
            ->SetMasterSource(sdsHdbMainData);
    }
    // Runs after the loop above, which creates the enterprise queries that FindDataSet has to find
    // here.
    for (const auto& detail : EnterpriseDetails) {
        const QString key = QLatin1String(detail.key);
        // Both %2 marks take the key: sdsCp_DirEx gets "select * from CP_DIREX where Cp_Genin_Guid
        // = :Cp_Genin_Guid".
        CreateQuery(QLatin1String(detail.dataSet),
                    QStringLiteral("select * from %1 where %2 = :%2").arg(QLatin1String(detail.table), key))
            ->SetMasterSource(FindDataSet(QLatin1String(detail.enterprise)));
    }
    // These queries start without text; poAllowCommandText in the general options lets the client
    // supply it. "FmGeneric" gives the query sdsFmGeneric and the provider dspFmGeneric.
    for (const char* name : {"Generic", "FmGeneric", "CpGeneric", "LvGeneric"}) {
        TSqlQuery* query = CreateQuery(QStringLiteral("sds") + QLatin1String(name), QString());
        HdbLocalConn.AddProvider(CreateProvider(QStringLiteral("dsp") + QLatin1String(name), query, general));
    }
}

void RegisterLdHdbServerModule(ServerModuleRegistry& registry)
{
    registry.Register(QStringLiteral("IdmLdHdbServer"), [] { return std::make_shared<TdmLdHdbServer>(); });
}
