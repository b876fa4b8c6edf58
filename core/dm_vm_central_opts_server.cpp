/*
 * Opens its database read-only and hands the base class a table of queries, one entry for each
 * provider that the central options client names. The client reaches the data through these
 * provider names alone, so the two sides have to change together.
 */
#include "core/dm_vm_central_opts_server.h"

TdmVmCentralOptsServer::TdmVmCentralOptsServer() : ReferenceDatabaseServer(TSqlConnection::omReadOnly)
{
    // The first name in each entry must equal the one the client passes to CreateClientDataSet.
    // Sorting the category tables by CategoryId and then SubCategoryId means that the rows left by
    // the client's filter on one category appear in subcategory order.
    AddQueries({
        {"dspAssociationNames", "adsAssociationNames", "select * from AssociationNames order by ID", clientText,
         upWhereKeyOnly},
        {"dspColumns", "adsColumns", "select * from Columns order by CategoryId", clientText, upWhereKeyOnly},
        {"dspCropCategories", "adsCropCategories", "select * from CropCategories order by CategoryId, SubCategoryId",
         clientText, upWhereKeyOnly},
        {"dspFarmCategories", "adsFarmCategories", "select * from FarmCategories order by CategoryId, SubCategoryId",
         clientText, upWhereKeyOnly},
        {"dspFarmReports", "adsFarmReports", "select * from FarmReports order by ID", clientText, upWhereKeyOnly},
        {"dspLivestockCategories", "adsLivestockCategories",
         "select * from LivestockCategories order by CategoryId, SubCategoryId", clientText, upWhereKeyOnly},
        {"dspValueAddedCategories", "adsValueAddedCategories",
         "select * from ValueAddedCategories order by CategoryId, SubCategoryId", clientText, upWhereKeyOnly},
        {"dspLvstEntSizes", "adsLvstEntSizes", "select * from Livestock order by HistoricCode", clientText,
         upWhereKeyOnly},
        {"dspMarbelUserQuery", "adsMarbelUserQuery", "select * from marbeluserquery where id = 12000", clientText,
         upWhereKeyOnly},
        {"dspThermoChartResults", "adsThermoChartResults", "select * from ThermoChartResults", multiRecord, upWhereAll},
        {"dspGeneric", "adsGeneric", "", multiRecord, upWhereAll},
    });
}
