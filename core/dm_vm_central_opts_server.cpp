#include "core/dm_vm_central_opts_server.h"

TdmVmCentralOptsServer::TdmVmCentralOptsServer()
    : ReferenceDatabaseServer(TSqlConnection::omReadOnly)
{
    const TProviderOptions byKey = poAllowCommandText;
    const TProviderOptions multiRecord = poAllowCommandText | poAllowMultiRecordUpdates;
    AddProvider(QStringLiteral("dspAssociationNames"), QStringLiteral("adsAssociationNames"),
                QStringLiteral("select * from AssociationNames order by ID"), byKey, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspColumns"), QStringLiteral("adsColumns"),
                QStringLiteral("select * from Columns order by CategoryId"), byKey, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspCropCategories"), QStringLiteral("adsCropCategories"),
                QStringLiteral("select * from CropCategories order by CategoryId, SubCategoryId"), byKey,
                upWhereKeyOnly);
    AddProvider(QStringLiteral("dspFarmCategories"), QStringLiteral("adsFarmCategories"),
                QStringLiteral("select * from FarmCategories order by CategoryId, SubCategoryId"), byKey,
                upWhereKeyOnly);
    AddProvider(QStringLiteral("dspFarmReports"), QStringLiteral("adsFarmReports"),
                QStringLiteral("select * from FarmReports order by ID"), byKey, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspLivestockCategories"), QStringLiteral("adsLivestockCategories"),
                QStringLiteral("select * from LivestockCategories order by CategoryId, SubCategoryId"), byKey,
                upWhereKeyOnly);
    AddProvider(QStringLiteral("dspValueAddedCategories"), QStringLiteral("adsValueAddedCategories"),
                QStringLiteral("select * from ValueAddedCategories order by CategoryId, SubCategoryId"), byKey,
                upWhereKeyOnly);
    AddProvider(QStringLiteral("dspLvstEntSizes"), QStringLiteral("adsLvstEntSizes"),
                QStringLiteral("select * from Livestock order by HistoricCode"), byKey, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspMarbelUserQuery"), QStringLiteral("adsMarbelUserQuery"),
                QStringLiteral("select * from marbeluserquery where id = 12000"), byKey, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspThermoChartResults"), QStringLiteral("adsThermoChartResults"),
                QStringLiteral("select * from ThermoChartResults"), multiRecord, upWhereAll);
    AddProvider(QStringLiteral("dspGeneric"), QStringLiteral("adsGeneric"), QString(), multiRecord, upWhereAll);
}
