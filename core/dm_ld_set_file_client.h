// The program's client of the setup database "LdSetup.MST": crops,
// livestock enterprises with their products, units, income and expense
// codes, states and counties, feed equivalents, balance-sheet accounts,
// scorecard ranges and the stored-data report definitions.  The farm import,
// the ranking database's run-time lists and every report kind turn historic
// codes into names, units and weights through it.  Nothing is written back
// except through the report-definitions client and the in-use lock.
//
//     TdmLdSetFileClient setup(server->GetLocalRemoteServer(), server);
//     if (!setup.LoadData(QString(), versionSetup)) ... setup.LoadDataErrMsg ...
//     QString crop = setup.CropNameFromHistCode(125, true, 12);
//
// Every lookup searches a list in memory and leaves its cursor on the row
// found; codes outside the setup ranges and codes not in a list give the
// fallback named at each lookup.  Finding a livestock enterprise moves
// cdsLvstEnt and with it cdsLvstProd, which always holds the products of the
// current enterprise.
#pragma once

#include <QString>
#include <memory>

#include "core/reference_list_client.h"
#include "core/vm_decl.h"

class TdmVMHDBReportsSetupClient;

class TdmLdSetFileClient : public ReferenceListClient
{
public:
    TdmLdSetFileClient(TLocalConnection* ARemoteServer, std::shared_ptr<TdmLdCustomServer> SoapServer);
    ~TdmLdSetFileClient() override;

    static QString GetServerInterface() { return QStringLiteral("IdmLdSetFileServer"); }
    using TdmLdCustomClient::LoadData;
    // Opens the setup lists when the database has exactly VersionSetup;
    // False with the reason in LoadDataErrMsg otherwise.
    bool LoadData(const QString& sUniqueID, int VersionSetup);

    // The in-use lock of the server module; -1, False and nothing when the
    // server module has no lock.
    int LockSetupDB(const QString& InUseByDesc, int InUseByMachineID);
    bool SetupDBIsLocked();
    void UnlockSetupDB();

    // The stored-report definitions client, created on first use over this
    // module's server; kept until ReleaseOneHDBReport.
    TdmVMHDBReportsSetupClient& HDBReports();
    void ReleaseOneHDBReport();
    void ReOpenHDBReports();
    QString GetHDBReportDesc(const QString& UniqueID);
    // cdsGeneric closed with the command text set; the caller opens it.
    TClientDataSet* GetGenericCDS(const QString& sCommand);
    // The master lists' report variables of one report type in cdsResult;
    // balance-sheet variables (type 1) get their titles from the accounts.
    void BuildHDBVarDataSet(TClientDataSet* cdsMaster, TClientDataSet* cdsResult, int ReportType);
    // The crop's name, for an organic crop with "Organic" or "Org" added
    // and shortened to fit iMaxLength (0: no limit).
    QString CropNameFromHistCode(int HistCode, bool bOrganic, int iMaxLength);
    void SpecialClose(QString& sErrorMsg);

    // ---- crops, units, income and expense, states and counties
    QString GetCropEntDesc(int HistCode);
    QString GetCropEntShortDesc(int HistCode);
    int GetCropEntUnitCode(int HistCode);
    double GetCropEntUnitWgt(int HistCode);
    double GetCropEntBuWgt(int HistCode);
    QString GetCropUnitDescription(int UnitCode);
    QString GetCropUnitName(int iUnitCode);
    double GetCropUnitWeight(int UnitCode);
    QString GetLvstUnitDescription(int UnitCode);
    QString GetLvstUnitName(int UnitCode);
    double GetLvstUnitWeight(int UnitCode);
    QString GetIncomeDesc(int HistCode);
    QString GetExpenseDesc(int HistCode);
    QString GetStateAbbr(int iStateCode);
    QString GetCountyName(int iStateCode, int iCountyCode);

    // ---- livestock enterprises (codes above 3500 were added in a farm file)
    bool LvstEntExists(int iHistoricCode);
    QString GetLvstEntDesc(int iHistoricCode);
    QString GetLvstEntShortDesc(int iHistoricCode);
    int GetLvstBreedFinish(int iHistoricCode);
    int GetLvstEntCategory(int iHistoricCode, bool bContractee);
    QString GetLvstEntBudgetUnitDesc(int iHistoricCode);
    QString GetLvstEntFemaleUnitDesc(int iHistoricCode);
    QString GetLvstEntPrimeProdDesc(int iHistoricCode);
    QString GetLvstEntFinishFemaleDesc(int iHistoricCode);
    QString GetLvstEntFinishCastMaleDesc(int iHistoricCode);
    QString GetLvstEntOthInfoGuid(int iHistoricCode);
    QString GetLvstEntContracteeGuid(int iHistoricCode);
    int GetLvstEntPrimaryProductCode(int iHistoricCode);
    // The first product (enterprise + 1 to + 5, in display order) of types 2
    // or 3, respectively 0 or 1; 0 when there is none.
    int GetLvstEntFirstNonOffspringProdCode(int iHistoricCode);
    int GetLvstEntFirstOffspringProdCode(int iHistoricCode);

    // ---- livestock products (the enterprise is the code with its last digit 0)
    QString GetLvstProdProductName(int iHistoricCode);
    int GetLvstProdProductType(int iHistoricCode);
    int GetLvstProdPurchaseUnit(int iHistoricCode);
    int GetLvstProdPurchasePriceUnit(int iHistoricCode);
    int GetLvstProdSaleUnit(int iHistoricCode);
    int GetLvstProdSalePriceUnit(int iHistoricCode);
    QString GetLvstProdOtherUnitDesc(int iHistoricCode);
    QString GetLvstProdSaleUnitName(int iHistoricCode);
    QString GetLvstProdPurchasePriceUnitName(int iHistoricCode);
    QString GetLvstProdSalePriceUnitName(int iHistoricCode);

    // ---- other inputs and outputs of an enterprise, captions and templates
    TClientDataSet* GetLvstAnOtherInput(const QString& AnOtherGuid);
    QString GetLvstAnOtherInputDesc(const QString& AnOtherGuid, int HistCode);
    TClientDataSet* GetLvstAnOtherOutput(const QString& AnOtherGuid);
    // The two parts of the captions of an enterprise's two output divisors.
    void GetOutputDivisorLabels(int iEnterpriseCode, int iContractCode, bool bUseCarcass, QString& sDiv1DescA,
                                QString& sDiv1DescB, QString& sDiv2DescA, QString& sDiv2DescB);
    // Expands an output-description template ("!" followed by text with
    // *pn*, *sp*, *pp*, *su*, *lb*, *cwt*) for product iPrdNum of the three.
    QString MakeAnOutDesc(const QString& sBaseDesc, int iPrdNum, int iProd1, int iProd2, int iProd3);
    // Replaces the trailing other-output variables of a benchmark variable
    // list by the grid outputs of one enterprise's other-information set.
    void ReplaceLvstGridOtherItems(int iEnterpriseCode, const QString& sOtherInfoGuid, TRankRepOpts& RankRepOptions);

    TClientDataSet* cdsCrops = nullptr;
    TClientDataSet* cdsLvstEnt = nullptr;
    TClientDataSet* cdsLvstProd = nullptr;
    TClientDataSet* cdsIncome = nullptr;
    TClientDataSet* cdsExpense = nullptr;
    TClientDataSet* cdsFeedEq = nullptr;
    TClientDataSet* cdsLdGeneral = nullptr;
    TClientDataSet* cdsCropUnits = nullptr;
    TClientDataSet* cdsLvstUnits = nullptr;
    TClientDataSet* cdsStates = nullptr;
    TClientDataSet* cdsCountyInfo = nullptr;
    TClientDataSet* cdsFileType = nullptr;
    TClientDataSet* cdsOutputTitles = nullptr;
    TClientDataSet* cdsGeneric = nullptr;
    TClientDataSet* cdsLvst_Oth_I = nullptr;
    TClientDataSet* cdsLvst_Oth_O = nullptr;
    TClientDataSet* cdsAllHDBReports = nullptr;
    TClientDataSet* cdsAllBSAccounts = nullptr;
    TClientDataSet* cdsScorecardRanges = nullptr;

private:
    // Positions the product's enterprise, then the product among its rows.
    bool findEnterpriseOfProduct(int iHistoricCode);
    bool findProduct(int iHistoricCode);
    int productInteger(int iHistoricCode, const char* column);
    QString priceUnitName(int iHistoricCode, const char* unitColumn);
    int firstProductOfTypes(int iHistoricCode, int typeA, int typeB);
    QString enterpriseText(int iHistoricCode, const char* column, const QString& userAdded);
    TClientDataSet* reopenOtherInfo(TClientDataSet* DataSet, const QString& AnOtherGuid);

    std::unique_ptr<TdmVMHDBReportsSetupClient> FdmHDBReports;
};
