// Base of every client data module: the object through which the rest of
// the program reads and writes one database.  A client module holds client
// datasets; those fed by the server name a provider of the matching server
// data module and are bound to its local connection, so that opening one
// fetches the provider's rows and applying its updates writes the change
// log back.  Datasets the module fills itself (run-time lists, copies) have
// no provider.
//
// A descendant creates its datasets in its constructor, in the order the
// old form held them, and overrides the operations that name its main
// dataset and its server interface:
//
//     class TdmExampleClient : public TdmLdCustomClient
//     {
//     public:
//         TdmExampleClient(TLocalConnection* remote, std::shared_ptr<TdmLdCustomServer> server)
//             : TdmLdCustomClient(remote, std::move(server), nullptr, nullptr, 0, QString())
//         {
//             cdsCrop = CreateClientDataSet("cdsCrop", "dspCrop");
//             FGenericCDS = CreateClientDataSet("cdsGeneric", "dspGeneric");
//         }
//         static QString GetServerInterface() { return "IdmExampleServer"; }
//         QString GetMainTableName() override { return "Crop"; }
//         QString GetMainTableKeyFieldName() override { return "Crop_Guid"; }
//         TClientDataSet* GetMainCDS() override { return cdsCrop; }
//         TClientDataSet* cdsCrop;
//     };
//
// Every dataset's nine editing events run per-dataset handler lists
// (multi_cast_event_handler.h): a new row gets a new sequential GUID in its
// first field (text and GUID fields only) and defaults in the others; after
// a successful load, datasets with a DisplayOrder column keep their display
// orders (odd numbers, a separate band from 10001 for rows not from the
// balance sheet).  LoadData and UpdateLock catch every error, keep its
// message in LoadDataErrMsg and answer False.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "core/multi_cast_event_handler.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/param.h"

class EReconcileError;
class TBaseExpenseList;
class TBaseIncomeList;
class TClientDataSet;
class TdmLdCustomServer;
class TLocalConnection;
class TReconcileRecord;

class TdmLdCustomClient
{
public:
    // ARemoteServer: the server module's local connection; SoapServer: the
    // server module, kept for the client's whole life.  The item lists are
    // not owned and may be nullptr.
    TdmLdCustomClient(TLocalConnection* ARemoteServer, std::shared_ptr<TdmLdCustomServer> SoapServer,
                      TBaseIncomeList* Income, TBaseExpenseList* Expense, int FileType, const QString& CustomerGUID);
    virtual ~TdmLdCustomClient();
    TdmLdCustomClient(const TdmLdCustomClient&) = delete;
    TdmLdCustomClient& operator=(const TdmLdCustomClient&) = delete;

    // ---- operations descendants override
    virtual bool SetupDataFromCopy(TdmLdCustomClient* dmSource);
    virtual bool SetupDataFromScratch();
    // Name of the main table, used in SQL.
    virtual QString GetMainTableName();
    // Index for a dataset without a DisplayOrder column that has none.
    virtual QString GetDefaultIndexFieldNames(TClientDataSet* DataSet);
    // Key column of the main table (a GUID column), also the name of the
    // main dataset's key parameter.
    virtual QString GetMainTableKeyFieldName();
    virtual bool MainCDSHasData();
    // Whether the dataset is bound to the server module.
    virtual bool IsProviderDataSet(TClientDataSet* DataSet);
    // Whether a DisplayOrder dataset gets the display-order handlers.
    virtual bool UseDisplayOrderEvents(TClientDataSet* DataSet);
    // Name of the server module's interface; each descendant hides this.
    static QString GetServerInterface() { return QString(); }
    virtual TClientDataSet* GetMainCDS();
    // One key, or a comma-separated list of keys, of the main table.
    virtual bool LoadData(const QString& sUniqueIDList);
    virtual bool SaveData();
    virtual bool SetupData(TdmLdCustomClient* dmSource);
    // Deletes the main row with that key (given bare or as an SQL literal).
    virtual bool DeleteData(const QString& sUniqueID);

    // ---- properties
    const QString& CustomerGUID() const { return FsCustomerGUID; }
    const QString& ActiveMainCDSGuid() const { return FsActiveMainCDSGuid; }
    // Taken when no key is active yet; otherwise only a key of the last
    // load that the main dataset can be positioned on.
    void SetActiveMainCDSGuid(const QString& Value);
    bool WorkingWithBsRecords() const { return FWorkingWithBsRecords; }
    void SetWorkingWithBsRecords(bool Value) { FWorkingWithBsRecords = Value; }
    int LastDispOrderUsedInBsRecs() const { return FLastDispOrderUsedInBsRecs; }
    void SetLastDispOrderUsedInBsRecs(int Value) { FLastDispOrderUsedInBsRecs = Value; }
    const QStringList& AllMainCDSGuidList() const { return FAllMainCDSGuidList; }
    TClientDataSet* GenericCDS() const { return FGenericCDS; }
    TClientDataSet* MainCDS() { return GetMainCDS(); }

    // ---- event handlers of the datasets (nothing for a dataset the module
    // does not hold)
    void AddEventHandler(TDataSet* ADataSet, TEventHandlerType EventHandlerType, const TDataSetNotifyMethod& AEvent,
                         bool Enabled);
    void DeleteEventHandler(TDataSet* ADataSet, TEventHandlerType EventHandlerType, const TDataSetNotifyMethod& AEvent);
    void ClearEventHandlers(TDataSet* ADataSet, TEventHandlerType EventHandlerType);
    void DisableEventHandler(TDataSet* ADataSet, TEventHandlerType EventHandlerType,
                             const TDataSetNotifyMethod& AEvent);
    void EnableEventHandler(TDataSet* ADataSet, TEventHandlerType EventHandlerType, const TDataSetNotifyMethod& AEvent);
    // The "modified" stamp after post and delete, off until a data-entry
    // page switches it on.
    void DisableDataEntryModified(TDataSet* ADataSet);
    void EnableDataEntryModified(TDataSet* ADataSet);
    void SetDataEntryModifiedEvent(TDataSet::TDataSetNotifyEvent AEvent)
    {
        FDataEntryModifiedEvent = std::move(AEvent);
    }

    // ---- handlers
    void DataEntryModified(TDataSet* DataSet);
    void GenericNewRecord(TDataSet* DataSet);
    void GenericReconcileError(TClientDataSet* DataSet, const EReconcileError& E, TUpdateKind UpdateKind,
                               TReconcileRecord& Record, TReconcileAction& Action);
    void CDSDisplayOrderNewRecord(TDataSet* DataSet);
    void CDSDisplayOrderWithBsNewRecord(TDataSet* DataSet);

    // ---- module operations
    // The server module, for calls of its own interface.
    const std::shared_ptr<TdmLdCustomServer>& GetLdSOAPServer() const { return FSOAPServer; }
    // Fewer than two keys in the last load.
    bool IsSingle() const { return FAllMainCDSGuidList.size() < 2; }
    // Closes the main dataset and resets the display-order state.
    void Close();
    bool UpdateLock(const QString& UniqueID, const QString& LockedBy, bool LockStatus);
    // The whole data of the source, with its filter when it is filtered.
    void DuplicateClientDataSet(TClientDataSet* cdsSource, TClientDataSet* cdsDest);
    // Copies every source row into the destination (editing the one
    // destination row instead when both hold exactly one row and ForceAppend
    // is False); stops at the first row with a value that cannot be set and
    // answers False.  The lists are optional: the fields to copy, fields set
    // to fixed texts, and "old key=new key" lines to fill.
    bool PopulateDS(TClientDataSet* cdsSource, TClientDataSet* cdsDest, int StartFieldNumber, bool ForceAppend,
                    const QStringList* FieldNamesToCopy = nullptr, const QStringList* SingleValueFieldNames = nullptr,
                    const QStringList* SingleValueFieldValues = nullptr, QStringList* KeyFieldMatchList = nullptr);

    // ---- display-order renumbering
    // Orders 1, 3, 5, ... in the present display order.
    void ResetDisplayOrder(TClientDataSet* cdsSource);
    // Reverses the display order (numbered 1, 3, 5, ... again).
    void ToggleOrderOfDataSet(TClientDataSet* cdsSource);
    // Balance-sheet rows 1, 3, 5, ..., then the others 10001, 10003, ....
    void ReorderFromBSDataSet(TClientDataSet* cdsSource);
    // Loans by term (1, 2, 3, 7, 4, 5, 6) and description, balance-sheet
    // loans first, the others from 10001.
    void ReOrderLoansFromBSDataSet(TClientDataSet* cdsLoans);

    // Message of the last failed LoadData or UpdateLock.
    QString LoadDataErrMsg;
    // UTC time of the last load, deletion, key change or stamped change.
    QDateTime LastModifiedDateTime;

protected:
    // A client dataset of the module, bound to the server module unless
    // IsProviderDataSet says otherwise.  The module owns it.
    TClientDataSet* CreateClientDataSet(const QString& name, const QString& providerName = QString());
    // A dataset that gets its rows from a master's nested field: it gets the
    // handler lists but is not bound to the server.
    TClientDataSet* CreateNestedDataSet(const QString& name);
    // The module's client datasets in the order they were created.
    std::vector<TClientDataSet*> ClientDataSets() const;

    QString FsCustomerGUID;
    QString FsActiveMainCDSGuid;
    bool FCheckedForDisplayOrderFields = false;
    bool FResetDisplayOrder = false;
    bool FResetDisplayOrderWithBs = false;
    TDataSet::TDataSetNotifyEvent FDataEntryModifiedEvent;
    bool FWorkingWithBsRecords = false;
    QStringList FAllMainCDSGuidList;
    TClientDataSet* FGenericCDS = nullptr;
    int FNewDisplayOrderValue = 1;
    int FNewDisplayOrderWithBsValue = 1;
    int FLastDispOrderUsedInBsRecs = 0;
    int FFileType = 0;
    TLocalConnection* FRemoteServer = nullptr;
    bool FShowReconcileDialog = true;
    TBaseIncomeList* FIncomeList = nullptr;
    TBaseExpenseList* FExpenseList = nullptr;

private:
    TAllEventHandlerList* eventListOf(const TDataSet* dataSet) const;
    TClientDataSet* addClientDataSet(const QString& name, const QString& providerName, bool nested);
    QString className() const;
    void setKeyParam(TClientDataSet* main, const QString& key);
    void useDesignCommandText(TClientDataSet* main);
    void useKeyListCommandText(TClientDataSet* main, const QStringList& keys);
    void setupDisplayOrderHandlers();

    // Display-order upkeep (dm_ld_custom_client_display_order.cpp).
    void CDSDisplayOrderBeforeInsert(TDataSet* DataSet);
    void CDSDisplayOrderAfterInsert(TDataSet* DataSet);
    void CDSDisplayOrderAfterPost(TDataSet* DataSet);
    void CDSDisplayOrderWithBsBeforeInsert(TDataSet* DataSet);
    void CDSDisplayOrderWithBsAfterInsert(TDataSet* DataSet);
    void CDSDisplayOrderWithBsAfterPost(TDataSet* DataSet);
    bool placeAppendedRow(TDataSet* DataSet, bool& pending, int value);
    void renumberAfterInsert(TDataSet* DataSet, bool& pending, bool withBs);

    // Destroyed last: the datasets hold its local connection.
    std::shared_ptr<TdmLdCustomServer> FSOAPServer;
    std::vector<std::unique_ptr<TClientDataSet>> FComponents;
    std::vector<std::pair<QString, std::unique_ptr<TAllEventHandlerList>>> FAllCDSEventList;

    // The main dataset's own command text and parameters while a load of
    // several keys has replaced them.
    bool FKeyListCommandText = false;
    QString FDesignCommandText;
    TParams FDesignParams;
};
