// The run-time income, expense and enterprise item lists of the open
// ranking database: the farm incomes and expenses, the crops, previous
// crops, livestock enterprises, feeds, value-added and market-channel
// enterprises with their direct and overhead expense lists.  Part of
// TdmVelmorDbClient, reached through its ItemLists().
//
// Each create operation closes its dataset, defines its fields and rebuilds
// its rows from the open database (through the module's scratch dataset;
// database errors raise and leave the rows appended so far).  A reference
// client that is missing raises.
//
//     client.ItemLists().CreateRTcdsCrops(setup);
//     for (TClientDataSet* crops = client.ItemLists().RTcdsCrops(); !crops->Eof(); crops->Next()) ...
#pragma once

#include <functional>

class TClientDataSet;
class TDataSet;
class TdmLdSetFileClient;
class TdmVelmorDbClient;
class TdmVmMstFileClient;

class VelmorDbItemLists
{
public:
    explicit VelmorDbItemLists(TdmVelmorDbClient& client) : m_client(client) { }
    VelmorDbItemLists(const VelmorDbItemLists&) = delete;
    VelmorDbItemLists& operator=(const VelmorDbItemLists&) = delete;

    TClientDataSet* RTcdsFarmInc() const { return m_RTcdsFarmInc; }
    TClientDataSet* RTcdsFarmExp() const { return m_RTcdsFarmExp; }
    TClientDataSet* RTcdsCrops() const { return m_RTcdsCrops; }
    TClientDataSet* RTcdsPrevCrops() const { return m_RTcdsPrevCrops; }
    TClientDataSet* RTcdsCropDirExp() const { return m_RTcdsCropDirExp; }
    TClientDataSet* RTcdsCropOvhExp() const { return m_RTcdsCropOvhExp; }
    TClientDataSet* RTcdsLvstEnt() const { return m_RTcdsLvstEnt; }
    TClientDataSet* RTcdsLvstDirExp() const { return m_RTcdsLvstDirExp; }
    TClientDataSet* RTcdsLvstOvhExp() const { return m_RTcdsLvstOvhExp; }
    TClientDataSet* RTcdsFeeds() const { return m_RTcdsFeeds; }
    TClientDataSet* RTcdsVaddEnt() const { return m_RTcdsVaddEnt; }
    TClientDataSet* RTcdsVaddDirExp() const { return m_RTcdsVaddDirExp; }
    TClientDataSet* RTcdsVaddOvhExp() const { return m_RTcdsVaddOvhExp; }
    TClientDataSet* RTcdsMktChEnt() const { return m_RTcdsMktChEnt; }
    TClientDataSet* RTcdsMktChDirExp() const { return m_RTcdsMktChDirExp; }
    TClientDataSet* RTcdsMktChOvhExp() const { return m_RTcdsMktChOvhExp; }

    void AddFieldsToVariableRTcds(TClientDataSet* theCDS);
    void AddFieldsToEnterpriseRTcds(TClientDataSet* theCDS);
    void CreateRTcdsFarmInc(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsFarmExp(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsCrops(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsPrevCrops(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsCropXxxExp(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsLvstEnt(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsLvstXxxExp(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsFeed(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsVaddXxxExp(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsMktChXxxExp(TdmLdSetFileClient* MasterSetupDB);
    void CreateRTcdsVaddEnt(TdmVmMstFileClient* MasterListsDB);
    void CreateRTcdsMKtChEnt(TdmVmMstFileClient* MasterListsDB);
    // The same lists from rows read elsewhere (the web edition's service),
    // in the columns and order the database queries above give: the code
    // first, then the organic flag, type of expense, contract code or
    // gender.  The livestock marks go on rows already in RTcdsLvstEnt.
    void FillRTcdsFarmIncFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsFarmExpFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsCropsFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsPrevCropsFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsLvstEntFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void MarkRTcdsLvstEntGenders(TDataSet& rows);
    void MarkRTcdsLvstEntShares(TDataSet& rows);
    void FillRTcdsFeedFrom(TDataSet& rows, TdmLdSetFileClient& setup);
    void FillRTcdsVaddEntFrom(TDataSet& rows, TdmVmMstFileClient& lists);
    void FillRTcdsMktChEntFrom(TDataSet& rows, TdmVmMstFileClient& lists);
    // A direct (code + 1, user code 6511) or overhead ("Ovhd - ", code + 2,
    // 6512) expense list of an enterprise kind.
    void FillRTcdsExpenseListFrom(TClientDataSet* list, TDataSet& rows, TdmLdSetFileClient& setup, int reportType,
                                  bool overhead, int decimalPlaces, bool divideMe);
    // The Marbel report lists from the crop and livestock lists
    // (dm_velmor_db_client_report_values.cpp).
    void Fill_MarbelCropRepCds(TClientDataSet* theCDS);
    void Fill_MarbelLvstRepCds(TClientDataSet* theCDS);

private:
    friend class TdmVelmorDbClient; // creates the datasets in the module's order

    // Sets the flag flagOf names (nullptr: none) on the RTcdsLvstEnt row of
    // each row's code and contract code.
    void markLivestock(TDataSet& rows, const std::function<const char*(TDataSet&)>& flagOf);

    TdmVelmorDbClient& m_client;
    TClientDataSet* m_RTcdsFarmInc = nullptr;
    TClientDataSet* m_RTcdsFarmExp = nullptr;
    TClientDataSet* m_RTcdsCrops = nullptr;
    TClientDataSet* m_RTcdsPrevCrops = nullptr;
    TClientDataSet* m_RTcdsCropDirExp = nullptr;
    TClientDataSet* m_RTcdsCropOvhExp = nullptr;
    TClientDataSet* m_RTcdsLvstEnt = nullptr;
    TClientDataSet* m_RTcdsLvstDirExp = nullptr;
    TClientDataSet* m_RTcdsLvstOvhExp = nullptr;
    TClientDataSet* m_RTcdsFeeds = nullptr;
    TClientDataSet* m_RTcdsVaddEnt = nullptr;
    TClientDataSet* m_RTcdsVaddDirExp = nullptr;
    TClientDataSet* m_RTcdsVaddOvhExp = nullptr;
    TClientDataSet* m_RTcdsMktChEnt = nullptr;
    TClientDataSet* m_RTcdsMktChDirExp = nullptr;
    TClientDataSet* m_RTcdsMktChOvhExp = nullptr;
};
