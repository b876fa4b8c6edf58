/*
 * Creates client datasets over the providers of the central options server, opens eight of them in
 * one go and builds three in-memory report lists beside them. LoadData has to succeed before
 * Fill_MarbelFarmRepCds, which empties a list that LoadData creates and copies rows from one that
 * LoadData opens. The category filters act on the shared datasets themselves, so everyone using
 * such a list sees the filter set last. SpecialClose nulls the members that the other methods use
 * directly, so it belongs at the end of the object's use.
 */
#include "core/dm_vm_central_opts_client.h"

#include "core/general_utilities.h"
#include "platform/dataset/client_data_set.h"

TdmVmCentralOptsClient::TdmVmCentralOptsClient(TLocalConnection* ARemoteServer,
                                               std::shared_ptr<TdmLdCustomServer> SoapServer)
    : ReferenceListClient(ARemoteServer, std::move(SoapServer), nullptr, nullptr, 0, QString())
{
    cdsAssociationNames =
        CreateClientDataSet(QStringLiteral("cdsAssociationNames"), QStringLiteral("dspAssociationNames"));
    cdsColumns = CreateClientDataSet(QStringLiteral("cdsColumns"), QStringLiteral("dspColumns"));
    cdsCropCategories = CreateClientDataSet(QStringLiteral("cdsCropCategories"), QStringLiteral("dspCropCategories"));
    cdsFarmCategories = CreateClientDataSet(QStringLiteral("cdsFarmCategories"), QStringLiteral("dspFarmCategories"));
    cdsFarmReports = CreateClientDataSet(QStringLiteral("cdsFarmReports"), QStringLiteral("dspFarmReports"));
    cdsLivestockCategories =
        CreateClientDataSet(QStringLiteral("cdsLivestockCategories"), QStringLiteral("dspLivestockCategories"));
    cdsValueAddedCategories =
        CreateClientDataSet(QStringLiteral("cdsValueAddedCategories"), QStringLiteral("dspValueAddedCategories"));
    cdsLvstEntSizes = CreateClientDataSet(QStringLiteral("cdsLvstEntSizes"), QStringLiteral("dspLvstEntSizes"));
    cdsMarbelUserQuery =
        CreateClientDataSet(QStringLiteral("cdsMarbelUserQuery"), QStringLiteral("dspMarbelUserQuery"));
    cdsThermoChartResults =
        CreateClientDataSet(QStringLiteral("cdsThermoChartResults"), QStringLiteral("dspThermoChartResults"));
    cdsGeneric = CreateClientDataSet(QStringLiteral("cdsGeneric"), QStringLiteral("dspGeneric"));
    // The same dataset under a second pointer, not another one; SpecialClose has to clear both.
    FGenericCDS = cdsGeneric;
    // Created without a provider name: the columns come from createReportList and the rows from
    // code, not from the server.
    RTcdsMarbelFarmReps = CreateClientDataSet(QStringLiteral("RTcdsMarbelFarmReps"));
    RTcdsMarbelCropReps = CreateClientDataSet(QStringLiteral("RTcdsMarbelCropReps"));
    RTcdsMarbelLvstReps = CreateClientDataSet(QStringLiteral("RTcdsMarbelLvstReps"));

    // Their first column is no GUID key.
    for (TClientDataSet* cds : {cdsGeneric, cdsThermoChartResults, cdsMarbelUserQuery})
        ClearEventHandlers(cds, ehtOnNewRecord);
}

bool TdmVmCentralOptsClient::IsProviderDataSet(TClientDataSet* DataSet)
{
    // Decided by the dataset's name alone: "cdsColumns" answers true, "RTcdsMarbelCropReps" false.
    // A further in-memory list needs the "RTcds" prefix in exactly this letter case.
    return !DataSet->Name().startsWith(QStringLiteral("RTcds"));
}

bool TdmVmCentralOptsClient::LoadData(const QString&)
{
    try {
        // The user query, thermo chart and generic datasets stay closed here. When one Open
        // throws, the lists opened before it stay open and the report lists below are not created.
        for (TClientDataSet* cds : {cdsAssociationNames, cdsColumns, cdsCropCategories, cdsFarmCategories,
                                    cdsFarmReports, cdsLivestockCategories, cdsValueAddedCategories, cdsLvstEntSizes})
            cds->Open();
        // Only the crop list gets the IsOrganic column.
        createReportList(RTcdsMarbelFarmReps, false);
        createReportList(RTcdsMarbelCropReps, true);
        createReportList(RTcdsMarbelLvstReps, false);
        return true;
    } catch (const Exception& e) {
        LoadDataErrMsg = e.Message();
        return false;
    }
}

void TdmVmCentralOptsClient::createReportList(TClientDataSet* DataSet, bool withOrganicFlag)
{
    // Closing and clearing first lets LoadData run again: the fields would otherwise be defined a
    // second time under the same names.
    DataSet->Close();
    DataSet->FieldDefs().Clear();
    DataSet->FieldDefs().Add(QStringLiteral("cdsGuid"), ftWideString, 40);
    DataSet->FieldDefs().Add(QStringLiteral("Checked"), ftBoolean);
    DataSet->FieldDefs().Add(QStringLiteral("ReportId"), ftInteger);
    if (withOrganicFlag)
        DataSet->FieldDefs().Add(QStringLiteral("IsOrganic"), ftBoolean);
    DataSet->FieldDefs().Add(QStringLiteral("ContractCode"), ftInteger);
    DataSet->FieldDefs().Add(QStringLiteral("Description"), ftWideString, 50);
    DataSet->FieldDefs().Add(QStringLiteral("ReportOrder"), ftInteger);
    DataSet->CreateDataSet();
    // With the change log off, edits go straight into the data and no delta piles up; these lists
    // have no provider to apply one to.
    DataSet->SetLogChanges(false);
}

void TdmVmCentralOptsClient::Fill_MarbelFarmRepCds()
{
    // Emptying first keeps a second call from doubling the rows; ticks set since the last fill are
    // lost with them.
    RTcdsMarbelFarmReps->EmptyDataSet();
    // Walks the catalogue's own cursor and leaves it at the end, so a caller relying on the
    // current row of cdsFarmReports must position it again.
    for (cdsFarmReports->First(); !cdsFarmReports->Eof(); cdsFarmReports->Next()) {
        if (!cdsFarmReports->FieldByName(QStringLiteral("AvailableForSummary"))->AsBoolean())
            continue;
        const int reportId = cdsFarmReports->FieldByName(QStringLiteral("ReportId"))->AsInteger();
        RTcdsMarbelFarmReps->Append();
        RTcdsMarbelFarmReps->FieldByName(QStringLiteral("cdsGuid"))->SetAsString(NewSequentialGuid());
        RTcdsMarbelFarmReps->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
        RTcdsMarbelFarmReps->FieldByName(QStringLiteral("ReportId"))->SetAsInteger(reportId);
        RTcdsMarbelFarmReps->FieldByName(QStringLiteral("ContractCode"))->SetAsInteger(-1);
        RTcdsMarbelFarmReps->FieldByName(QStringLiteral("Description"))
            ->SetAsString(cdsFarmReports->FieldByName(QStringLiteral("ReportDesc"))->AsString());
        // The order is the report's id, not its place in the catalogue: reports 3 and 7 get the
        // orders 3 and 7 even if 7 is read first.
        RTcdsMarbelFarmReps->FieldByName(QStringLiteral("ReportOrder"))->SetAsInteger(reportId);
        RTcdsMarbelFarmReps->Post();
    }
}

void TdmVmCentralOptsClient::filterCategories(TClientDataSet* DataSet, int iCategoryCode)
{
    // Filtering is off while the text changes, so the list is narrowed only once, by the new
    // condition. Code 204 gives "CategoryId = 204", which replaces the former filter instead of
    // adding to it; a code without rows leaves the list looking empty.
    DataSet->SetFiltered(false);
    DataSet->SetFilter(QStringLiteral("CategoryId = ") + QString::number(iCategoryCode));
    DataSet->SetFiltered(true);
    DataSet->First();
}

void TdmVmCentralOptsClient::FilterFarmCategories(int iCategoryCode)
{
    filterCategories(cdsFarmCategories, iCategoryCode);
}

void TdmVmCentralOptsClient::FilterCropCategories(int iCategoryCode)
{
    filterCategories(cdsCropCategories, iCategoryCode);
}

void TdmVmCentralOptsClient::FilterLvstCategories(int iCategoryCode)
{
    filterCategories(cdsLivestockCategories, iCategoryCode);
}

void TdmVmCentralOptsClient::FilterVaddCategories(int iCategoryCode)
{
    filterCategories(cdsValueAddedCategories, iCategoryCode);
}

QString TdmVmCentralOptsClient::SpecialClose()
{
    try {
        // Goes through the addresses of the members so that each can be nulled right after its
        // dataset is closed. Members already null are skipped, which allows a second call. If a
        // Close throws, that member and the ones after it keep their pointers, and so does
        // FGenericCDS.
        for (TClientDataSet** cds :
             {&cdsAssociationNames, &cdsColumns, &cdsCropCategories, &cdsFarmCategories, &cdsFarmReports,
              &cdsLivestockCategories, &cdsValueAddedCategories, &cdsLvstEntSizes, &cdsMarbelUserQuery,
              &cdsThermoChartResults, &cdsGeneric, &RTcdsMarbelFarmReps, &RTcdsMarbelCropReps, &RTcdsMarbelLvstReps}) {
            if (*cds)
                (*cds)->Close();
            *cds = nullptr;
        }
        FGenericCDS = nullptr;
        return QString();
    } catch (const Exception& e) {
        return e.Message();
    }
}
