// The client data module of a farm data file's historical (HDB) tables: the
// chosen farm-years in cdsHdbMainData (ordered by year), each with its rows
// of every HDB table in the nested datasets below it, and four general
// datasets for SQL text.  Created over the server module TLdServerDMList
// gives for GetServerInterface() on the farm file's connection; rows
// appended to its datasets get the farm file's defaults.
//
//     TdmHdbClient hdb(nullptr, QString(), 1, nullptr, nullptr, server, server->GetLocalRemoteServer());
//     hdb.LoadData(id2010 + "," + id2011);   // farm-years 2010 and 2011
//     hdb.SetActiveYear(2011);              // cdsCp_Genin now shows the 2011 crops
#pragma once

#include <memory>

#include "core/dm_ld_custom_client.h"

class TdmHdbClient : public TdmLdCustomClient
{
public:
    // The owner is not used; the item lists are not owned and may be
    // nullptr.
    TdmHdbClient(void* AOwner, const QString& CustomerGUID, int FileType, TBaseExpenseList* Expense,
                 TBaseIncomeList* Income, std::shared_ptr<TdmLdCustomServer> SoapServer,
                 TLocalConnection* ARemoteServer);

    static QString GetServerInterface() { return QStringLiteral("IdmLdHdbServer"); }
    bool SetupDataFromScratch() override { return true; }
    QString GetMainTableName() override { return QStringLiteral("HdbMainData"); }
    QString GetDefaultIndexFieldNames(TClientDataSet* DataSet) override;
    QString GetMainTableKeyFieldName() override { return QStringLiteral("HdbMainDataId"); }
    TClientDataSet* GetMainCDS() override { return cdsHdbMainData; }

    // The dataset of a report dataset code; nullptr for other codes.
    TClientDataSet* GetDatasetByCode(int DatasetCode) const;

    int ActiveYear() const { return FActiveYear; }
    // Moves cdsHdbMainData to the farm-year of that year (staying put when
    // none has it) and keeps the year.
    void SetActiveYear(int Value);

    TClientDataSet* cdsHdbMainData = nullptr;
    TClientDataSet* cdsFm_Genin = nullptr;
    TClientDataSet* cdsFm_BegBs = nullptr;
    TClientDataSet* cdsFm_EndBs = nullptr;
    TClientDataSet* cdsFm_FmInc = nullptr;
    TClientDataSet* cdsFm_FmExp = nullptr;
    TClientDataSet* cdsFm_Nf_IE = nullptr;
    TClientDataSet* cdsFm_HHold = nullptr;
    TClientDataSet* cdsFm_CapAd = nullptr;
    TClientDataSet* cdsFm_PrfLq = nullptr;
    TClientDataSet* cdsFm_Stmts = nullptr;
    TClientDataSet* cdsFm_Guide = nullptr;
    TClientDataSet* cdsCp_Genin = nullptr;
    TClientDataSet* cdsCp_DirEx = nullptr;
    TClientDataSet* cdsCp_OvhEx = nullptr;
    TClientDataSet* cdsCp_Direx_Flat = nullptr;
    TClientDataSet* cdsCp_Ovhex_Flat = nullptr;
    TClientDataSet* cdsLv_Genin = nullptr;
    TClientDataSet* cdsLv_DirEx = nullptr;
    TClientDataSet* cdsLv_FdExp = nullptr;
    TClientDataSet* cdsLv_OvhEx = nullptr;
    TClientDataSet* cdsLv_Oth_I = nullptr;
    TClientDataSet* cdsLv_Oth_O = nullptr;
    TClientDataSet* cdsVa_Genin = nullptr;
    TClientDataSet* cdsVa_DirEx = nullptr;
    TClientDataSet* cdsVa_OvhEx = nullptr;
    TClientDataSet* cdsFm_CpTrendInfo = nullptr;
    TClientDataSet* cdsFm_LvTrendInfo = nullptr;
    TClientDataSet* cdsC_N_I_Info = nullptr;
    TClientDataSet* cdsMC_Genin = nullptr;
    TClientDataSet* cdsMC_DirEx = nullptr;
    TClientDataSet* cdsMC_OvhEx = nullptr;
    TClientDataSet* cdsMC_DirEx_Flat = nullptr;
    TClientDataSet* cdsMC_OvhEx_Flat = nullptr;
    TClientDataSet* cdsGeneric = nullptr;
    TClientDataSet* cdsFmGeneric = nullptr;
    TClientDataSet* cdsCpGeneric = nullptr;
    TClientDataSet* cdsLvGeneric = nullptr;

private:
    // The farm file's defaults of a new row, after the generic ones.
    void HdbNewRecord(TDataSet* DataSet);

    int FActiveYear = 0;
};
