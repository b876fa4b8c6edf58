// The program's client of the central options "VmCentralOpts.MST":
// association names, report columns, the criteria categories of farms,
// crops, livestock and value-added enterprises, the Marbel whole-farm report
// catalogue and the livestock size groups, all read-only; and three run-time
// lists of Marbel reports (farm, crop, livestock) in which the Marbel report
// options tick the reports to print.
//
//     TdmVmCentralOptsClient opts(server->GetLocalRemoteServer(), server);
//     if (!opts.LoadData(QString())) ... opts.LoadDataErrMsg ...
//     opts.Fill_MarbelFarmRepCds();
//     opts.FilterCropCategories(204);
#pragma once

#include <memory>

#include "core/reference_list_client.h"

class TdmVmCentralOptsClient : public ReferenceListClient
{
public:
    TdmVmCentralOptsClient(TLocalConnection* ARemoteServer, std::shared_ptr<TdmLdCustomServer> SoapServer);

    static QString GetServerInterface() { return QStringLiteral("IdmVmCentralOptsServer"); }
    bool IsProviderDataSet(TClientDataSet* DataSet) override;
    // Opens the eight lists and creates the three run-time report lists
    // empty; False with the reason in LoadDataErrMsg when a list cannot be
    // opened.
    bool LoadData(const QString& sUniqueID) override;

    // Rebuilds the farm report list from the catalogue's reports available
    // for summary, none of them ticked.
    void Fill_MarbelFarmRepCds();
    // Shows only the rows of one category and goes to the first of them.
    void FilterFarmCategories(int iCategoryCode);
    void FilterCropCategories(int iCategoryCode);
    void FilterLvstCategories(int iCategoryCode);
    void FilterVaddCategories(int iCategoryCode);
    // Closes every dataset and lets go of it; the message of an error that
    // stopped it, else empty.
    QString SpecialClose();

    TClientDataSet* cdsAssociationNames = nullptr;
    TClientDataSet* cdsColumns = nullptr;
    TClientDataSet* cdsCropCategories = nullptr;
    TClientDataSet* cdsFarmCategories = nullptr;
    TClientDataSet* cdsFarmReports = nullptr;
    TClientDataSet* cdsLivestockCategories = nullptr;
    TClientDataSet* cdsValueAddedCategories = nullptr;
    TClientDataSet* cdsLvstEntSizes = nullptr;
    TClientDataSet* cdsMarbelUserQuery = nullptr;
    TClientDataSet* cdsThermoChartResults = nullptr;
    TClientDataSet* cdsGeneric = nullptr;
    TClientDataSet* RTcdsMarbelFarmReps = nullptr;
    TClientDataSet* RTcdsMarbelCropReps = nullptr;
    TClientDataSet* RTcdsMarbelLvstReps = nullptr;

private:
    void createReportList(TClientDataSet* DataSet, bool withOrganicFlag);
    void filterCategories(TClientDataSet* DataSet, int iCategoryCode);
};
