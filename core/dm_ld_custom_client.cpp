/*
 * Holds a module's client datasets and runs the load, edit, save, lock and delete cycle on its
 * main one. A descendant creates the datasets through addClientDataSet, which wires their events
 * to handler lists looked up by dataset name, and names the main dataset, table and key column
 * through overrides. LoadData closes the main dataset, selects its statement for one key or
 * several, opens it and then sets up the display-order handlers; SaveData sends the edits back.
 * LoadData and UpdateLock share the main dataset and its command text, so each puts the statement
 * it needs in place before opening.
 */
#include "core/dm_ld_custom_client.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "core/crash_reporter_settings.h"
#include "core/dm_ld_custom_server.h"
#include "core/frm_reconcile_error.h"
#include "core/general_utilities.h"
#include "core/misc_ld_util.h"
#include "core/orsel_cds_util.h"
#include "core/orsel_trace.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_text.h"
#include "platform/text/delphi_text.h"

namespace {

// Pairs the entry and exit trace lines of a method, also when it leaves by
// an exception it does not handle.
class TraceScope
{
public:
    // The trace call reads the member, because the parameter has already been moved from.
    explicit TraceScope(QString method) : m_method(std::move(method)) { TraceEnter(m_method, QStringLiteral("Begin")); }
    ~TraceScope() { TraceExit(m_method, QStringLiteral("End")); }

private:
    QString m_method;
};

// A key for a statement: given bare or already written as an SQL literal,
// it must be a GUID, and it goes into the text through the one quoting
// helper, so no key can change what the statement does.
QString keyLiteral(const QString& key)
{
    // Outer quotes are taken off and doubled inner ones made single, so that a key given as a
    // literal is not quoted twice by SqlQuote. The length test keeps a lone quote from counting as
    // both the opening and the closing one.
    QString value = key.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (!IsGuidText(value))
        throw Exception(Format(LdTranslate(QStringLiteral("\"%s\" is not a valid record key.")), {key}));
    return SqlQuote(value);
}

} // namespace

TdmLdCustomClient::TdmLdCustomClient(TLocalConnection* ARemoteServer, std::shared_ptr<TdmLdCustomServer> SoapServer,
                                     TBaseIncomeList* Income, TBaseExpenseList* Expense, int FileType,
                                     const QString& CustomerGUID)
    : FsCustomerGUID(CustomerGUID),
      FFileType(FileType),
      FRemoteServer(ARemoteServer),
      FIncomeList(Income),
      FExpenseList(Expense),
      FSOAPServer(std::move(SoapServer))
{ }

TdmLdCustomClient::~TdmLdCustomClient()
{
    // Datasets first: they refer to the handler lists and to the server
    // module's connection; the server module goes last and may be freed
    // with this release.
    FComponents.clear();
    FAllCDSEventList.clear();
    FSOAPServer.reset();
}

// ---- datasets of the module

TClientDataSet* TdmLdCustomClient::CreateClientDataSet(const QString& name, const QString& providerName)
{
    return addClientDataSet(name, providerName, false);
}

TClientDataSet* TdmLdCustomClient::CreateNestedDataSet(const QString& name)
{
    return addClientDataSet(name, QString(), true);
}

// Creates the dataset, gives it a handler list, routes its nine editing events to that list and,
// unless it is nested or the descendant declines, binds it to the server connection. The returned
// pointer stays valid while the vector grows, because the vector holds unique_ptrs and not the
// datasets themselves.
TClientDataSet* TdmLdCustomClient::addClientDataSet(const QString& name, const QString& providerName, bool nested)
{
    FComponents.push_back(std::make_unique<TClientDataSet>(name));
    TClientDataSet* cds = FComponents.back().get();
    cds->SetProviderName(providerName);

    auto list = std::make_unique<TAllEventHandlerList>(cds);
    TAllEventHandlerList* events = list.get();
    // The name is the lookup key for eventListOf, which returns the first match ignoring case, so
    // dataset names must differ within a module by more than case.
    FAllCDSEventList.emplace_back(name, std::move(list));

    // Each event finds its list when it fires, so handlers added or switched later take effect
    // without wiring the dataset again. The closures hold this module and the dataset by pointer
    // and must not outlive either.
    const auto dispatcher = [this, cds](TEventHandlerType type) {
        return [this, cds, type](TDataSet*) {
            if (TAllEventHandlerList* handlers = eventListOf(cds))
                handlers->ExecuteEventHandlers(type, nullptr);
        };
    };
    cds->BeforeInsert = dispatcher(ehtBeforeInsert);
    cds->AfterInsert = dispatcher(ehtAfterInsert);
    cds->BeforePost = dispatcher(ehtBeforePost);
    cds->AfterPost = dispatcher(ehtAfterPost);
    cds->BeforeCancel = dispatcher(ehtBeforeCancel);
    cds->AfterCancel = dispatcher(ehtAfterCancel);
    cds->BeforeDelete = dispatcher(ehtBeforeDelete);
    cds->AfterDelete = dispatcher(ehtAfterDelete);
    cds->OnNewRecord = dispatcher(ehtOnNewRecord);

    events->AddEventHandler(ehtOnNewRecord, makeMethod(this, &TdmLdCustomClient::GenericNewRecord), true);
    // The two stamp handlers are registered switched off, so that EnableDataEntryModified later
    // finds them in the list and only has to switch them on.
    events->AddEventHandler(ehtAfterPost, makeMethod(this, &TdmLdCustomClient::DataEntryModified), false);
    events->AddEventHandler(ehtAfterDelete, makeMethod(this, &TdmLdCustomClient::DataEntryModified), false);

    // IsProviderDataSet is virtual. When a constructor creates the dataset, the call reaches the
    // override of the class whose constructor is running, not one from a class derived further.
    if (!nested && IsProviderDataSet(cds)) {
        cds->SetRemoteServer(FRemoteServer);
        cds->OnReconcileError = [this](TClientDataSet* DataSet, const EReconcileError& E, TUpdateKind UpdateKind,
                                       TReconcileRecord& Record, TReconcileAction& Action) {
            GenericReconcileError(DataSet, E, UpdateKind, Record, Action);
        };
    }
    return cds;
}

std::vector<TClientDataSet*> TdmLdCustomClient::ClientDataSets() const
{
    std::vector<TClientDataSet*> result;
    result.reserve(FComponents.size());
    for (const auto& cds : FComponents)
        result.push_back(cds.get());
    return result;
}

// Searches by name in creation order. A null dataset or an unknown name gives nullptr, which the
// handler administration methods below take as nothing to do.
TAllEventHandlerList* TdmLdCustomClient::eventListOf(const TDataSet* dataSet) const
{
    if (!dataSet)
        return nullptr;
    for (const auto& entry : FAllCDSEventList) {
        if (entry.first.compare(dataSet->Name(), Qt::CaseInsensitive) == 0)
            return entry.second.get();
    }
    return nullptr;
}

QString TdmLdCustomClient::className() const
{
    // typeid of the dereferenced object gives the descendant's type, so trace lines name the
    // actual module. The demangled text is allocated with malloc and must be freed; if demangling
    // fails, the raw type name is used.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}

// ---- operations descendants override

bool TdmLdCustomClient::SetupDataFromCopy(TdmLdCustomClient*)
{
    return false;
}

bool TdmLdCustomClient::SetupDataFromScratch()
{
    return false;
}

QString TdmLdCustomClient::GetMainTableName()
{
    return QString();
}

QString TdmLdCustomClient::GetDefaultIndexFieldNames(TClientDataSet*)
{
    return QString();
}

QString TdmLdCustomClient::GetMainTableKeyFieldName()
{
    return QString();
}

bool TdmLdCustomClient::MainCDSHasData()
{
    TClientDataSet* main = GetMainCDS();
    return main && main->Active() && !main->IsEmpty();
}

bool TdmLdCustomClient::IsProviderDataSet(TClientDataSet*)
{
    return true;
}

bool TdmLdCustomClient::UseDisplayOrderEvents(TClientDataSet*)
{
    return true;
}

TClientDataSet* TdmLdCustomClient::GetMainCDS()
{
    return nullptr;
}

// A source module selects copying and nullptr selects building from nothing. Both base versions
// answer False, so a descendant has to override the one it supports.
bool TdmLdCustomClient::SetupData(TdmLdCustomClient* dmSource)
{
    return dmSource ? SetupDataFromCopy(dmSource) : SetupDataFromScratch();
}

// ---- loading, saving, locking, deleting

void TdmLdCustomClient::useDesignCommandText(TClientDataSet* main)
{
    // Without a key-list load before it there is nothing saved, and restoring would overwrite the
    // dataset's statement with empty text.
    if (!FKeyListCommandText)
        return;
    main->SetCommandText(FDesignCommandText);
    main->Params() = FDesignParams;
    FKeyListCommandText = false;
}

void TdmLdCustomClient::useKeyListCommandText(TClientDataSet* main, const QStringList& keys)
{
    // Saves the dataset's own statement only on the first switch. On a second key-list load in a
    // row the current text is already a key list, and saving that would lose the original.
    if (!FKeyListCommandText) {
        FDesignCommandText = main->CommandText();
        FDesignParams = main->Params();
        FKeyListCommandText = true;
    }
    QStringList literals;
    for (const QString& key : keys)
        literals << SqlQuote(key);
    // The key-list text carries its keys as literals and has no parameters. With table Crop, key
    // column Crop_Guid and keys A and B it reads: SELECT * FROM Crop where Crop_Guid IN ('A',
    // 'B').
    main->Params().Clear();
    main->SetCommandText(Format(QStringLiteral("SELECT * FROM %s where %s IN (%s)"),
                                {GetMainTableName(), GetMainTableKeyFieldName(), literals.join(QStringLiteral(", "))}));
}

void TdmLdCustomClient::setKeyParam(TClientDataSet* main, const QString& key)
{
    const QString name = GetMainTableKeyFieldName();
    // The parameter list may not be filled yet, so it is fetched before the key parameter is
    // looked up by name.
    if (!main->Params().FindParam(name))
        main->FetchParams();
    main->Params().ParamByName(name)->SetAsString(key);
}

// A module without a main dataset has nothing to load and answers True. LoadDataErrMsg is written
// only when an exception is caught, so a load that merely finds no row answers False and leaves
// the earlier message in place.
bool TdmLdCustomClient::LoadData(const QString& sUniqueIDList)
{
    TraceScope trace(className() + QStringLiteral(".LoadData"));
    LastModifiedDateTime = NowUTC();
    TClientDataSet* main = GetMainCDS();
    if (!main)
        return true;
    bool result = true;
    try {
        FAllMainCDSGuidList = CommaTextToList(sUniqueIDList);
        // Closing comes before the statement changes, and it also clears
        // FCheckedForDisplayOrderFields, so the display-order setup runs again after each
        // successful load.
        Close();
        if (FAllMainCDSGuidList.size() > 1) {
            // Runs backwards so that a removal does not shift the entries still to be visited. The
            // choice of statement was made on the unfiltered count: a list of one key and one
            // blank still uses the key-list form, with one key in it.
            for (int i = FAllMainCDSGuidList.size() - 1; i >= 0; --i) {
                if (FAllMainCDSGuidList[i].isEmpty())
                    FAllMainCDSGuidList.removeAt(i);
            }
            useKeyListCommandText(main, FAllMainCDSGuidList);
        } else {
            // A load of one key after a load of several must not run the
            // key-list statement again.
            useDesignCommandText(main);
            // value(0) gives an empty string for an empty list, so a load without keys still opens
            // the dataset, with an empty key.
            setKeyParam(main, FAllMainCDSGuidList.value(0));
        }
        main->Open();
        result = main->Active() && MainCDSHasData();
        // The active key is read from the row the dataset opened on, not from the argument; after
        // a load of several keys it is the key of that first row.
        if (result)
            FsActiveMainCDSGuid = main->FieldByName(GetMainTableKeyFieldName())->AsString();
        if (result && !FCheckedForDisplayOrderFields) {
            setupDisplayOrderHandlers();
            FCheckedForDisplayOrderFields = true;
        }
    } catch (const Exception& e) {
        LoadDataErrMsg = e.Message();
        NotifyCurrentException();
        result = false;
    }
    return result;
}

bool TdmLdCustomClient::SaveData()
{
    // Rows of a load of several keys are saved like those of one key: the
    // provider writes each changed row by its own key, so nothing edited
    // is dropped.
    TClientDataSet* main = GetMainCDS();
    if (!main)
        return true;
    try {
        // Zero is the number of errors tolerated, and only an error count of zero counts as saved.
        const bool result = main->ApplyUpdates(0) == 0;
        // A module that had no active key, as when its first row was entered and not loaded, takes
        // the key of the current row once the save has succeeded.
        if (result && FsActiveMainCDSGuid.isEmpty() && !main->IsEmpty()) {
            if (TField* key = main->FindField(GetMainTableKeyFieldName()))
                FsActiveMainCDSGuid = key->AsString();
        }
        return result;
    } catch (const Exception&) {
        return false;
    }
}

// Loads the one row by its key, edits its three lock fields and applies the change at once. The
// main dataset is left open on that row, replacing whatever it held, so unsaved edits must be
// saved before the call. AllMainCDSGuidList and the active key are not changed.
bool TdmLdCustomClient::UpdateLock(const QString& UniqueID, const QString& LockedBy, bool LockStatus)
{
    TraceScope trace(className() + QStringLiteral(".UpdateLock"));
    TClientDataSet* main = GetMainCDS();
    if (!main)
        return false;
    try {
        Close();
        // An earlier load of several keys may have left its own statement, which has no key
        // parameter for the next line to set.
        useDesignCommandText(main);
        setKeyParam(main, UniqueID);
        main->Open();
        if (!main->Active() || !MainCDSHasData())
            return false;
        main->Edit();
        if (LockStatus) {
            main->FieldByName(QStringLiteral("Locked"))->SetAsBoolean(true);
            main->FieldByName(QStringLiteral("LockedBy"))->SetAsString(LockedBy);
            main->FieldByName(QStringLiteral("DateLocked"))->SetAsDateTime(NowUTC());
        } else {
            // Unlocking also empties the holder and the date, so no trace of the last lock stays
            // in the row.
            main->FieldByName(QStringLiteral("Locked"))->SetAsBoolean(false);
            main->FieldByName(QStringLiteral("LockedBy"))->SetAsString(QString());
            main->FieldByName(QStringLiteral("DateLocked"))->Clear();
        }
        main->Post();
        return main->ApplyUpdates(0) == 0;
    } catch (const Exception& e) {
        LoadDataErrMsg = e.Message();
        NotifyCurrentException();
        return false;
    }
}

// Runs the delete statement directly through FGenericCDS, past the main dataset, whose loaded rows
// stay as they are. False means only that the module has no generic dataset; a bad key or a
// failing statement raises to the caller. True says the statement ran, not that a row matched.
bool TdmLdCustomClient::DeleteData(const QString& sUniqueID)
{
    if (!FGenericCDS)
        return false;
    FGenericCDS->Close();
    FGenericCDS->SetCommandText(Format(QStringLiteral("delete from %s where %s = %s"),
                                       {GetMainTableName(), GetMainTableKeyFieldName(), keyLiteral(sUniqueID)}));
    FGenericCDS->Execute();
    LastModifiedDateTime = NowUTC();
    return true;
}

void TdmLdCustomClient::SetActiveMainCDSGuid(const QString& Value)
{
    if (Value == FsActiveMainCDSGuid)
        return;
    // With no active key, the value is taken without looking for it in the dataset, which lets a
    // key be set before anything is loaded. The key list is filled only when empty, so the keys of
    // a load are kept.
    if (FsActiveMainCDSGuid.isEmpty()) {
        FsActiveMainCDSGuid = Value;
        LastModifiedDateTime = NowUTC();
        if (FAllMainCDSGuidList.isEmpty())
            FAllMainCDSGuidList.append(Value);
        return;
    }
    // From here a switch needs a key in the list and a row to stand on. After loading A and B,
    // setting B moves the dataset to B, while setting C changes nothing and reports nothing.
    if (!FAllMainCDSGuidList.contains(Value, Qt::CaseInsensitive))
        return;
    TClientDataSet* main = GetMainCDS();
    if (!main || !main->Active() || !main->Locate(GetMainTableKeyFieldName(), Value, loCaseInsensitive))
        return;
    // Stored only after Locate has succeeded, so the active key and the dataset's position change
    // together.
    FsActiveMainCDSGuid = Value;
    LastModifiedDateTime = NowUTC();
}

void TdmLdCustomClient::Close()
{
    if (TClientDataSet* main = GetMainCDS())
        main->Close();
    // Pending renumbering and the next order values belong to the rows just closed, so they start
    // again at their initial values. The active key, the key list and FLastDispOrderUsedInBsRecs
    // are kept.
    FResetDisplayOrder = false;
    FResetDisplayOrderWithBs = false;
    FNewDisplayOrderValue = 1;
    FNewDisplayOrderWithBsValue = 1;
    FCheckedForDisplayOrderFields = false;
    FWorkingWithBsRecords = false;
}

// ---- event handler administration

void TdmLdCustomClient::AddEventHandler(TDataSet* ADataSet, TEventHandlerType EventHandlerType,
                                        const TDataSetNotifyMethod& AEvent, bool Enabled)
{
    if (TAllEventHandlerList* list = eventListOf(ADataSet))
        list->AddEventHandler(EventHandlerType, AEvent, Enabled);
}

void TdmLdCustomClient::DeleteEventHandler(TDataSet* ADataSet, TEventHandlerType EventHandlerType,
                                           const TDataSetNotifyMethod& AEvent)
{
    if (TAllEventHandlerList* list = eventListOf(ADataSet))
        list->DeleteEventHandler(EventHandlerType, AEvent);
}

void TdmLdCustomClient::ClearEventHandlers(TDataSet* ADataSet, TEventHandlerType EventHandlerType)
{
    if (TAllEventHandlerList* list = eventListOf(ADataSet))
        list->ClearEventHandlers(EventHandlerType);
}

void TdmLdCustomClient::DisableEventHandler(TDataSet* ADataSet, TEventHandlerType EventHandlerType,
                                            const TDataSetNotifyMethod& AEvent)
{
    if (TAllEventHandlerList* list = eventListOf(ADataSet))
        list->DisableOneEventHandler(EventHandlerType, AEvent);
}

void TdmLdCustomClient::EnableEventHandler(TDataSet* ADataSet, TEventHandlerType EventHandlerType,
                                           const TDataSetNotifyMethod& AEvent)
{
    if (TAllEventHandlerList* list = eventListOf(ADataSet))
        list->EnableOneEventHandler(EventHandlerType, AEvent);
}

void TdmLdCustomClient::DisableDataEntryModified(TDataSet* ADataSet)
{
    // Built from the same object and method as the handler registered in addClientDataSet, since
    // that pair tells which entry to switch.
    const TDataSetNotifyMethod stamp = makeMethod(this, &TdmLdCustomClient::DataEntryModified);
    DisableEventHandler(ADataSet, ehtAfterPost, stamp);
    DisableEventHandler(ADataSet, ehtAfterDelete, stamp);
}

void TdmLdCustomClient::EnableDataEntryModified(TDataSet* ADataSet)
{
    const TDataSetNotifyMethod stamp = makeMethod(this, &TdmLdCustomClient::DataEntryModified);
    EnableEventHandler(ADataSet, ehtAfterPost, stamp);
    EnableEventHandler(ADataSet, ehtAfterDelete, stamp);
}

// ---- handlers

void TdmLdCustomClient::DataEntryModified(TDataSet* DataSet)
{
    // The time is set before the event runs, so a listener that reads LastModifiedDateTime sees
    // the new value.
    LastModifiedDateTime = NowUTC();
    if (FDataEntryModifiedEvent)
        FDataEntryModifiedEvent(DataSet);
}

void TdmLdCustomClient::GenericNewRecord(TDataSet* DataSet)
{
    if (!DataSet || DataSet->FieldCount() == 0)
        return;
    // Only a text or GUID field can take the key; a dataset whose first
    // field is a number keeps its default there.
    TField* first = DataSet->Fields()[0];
    if (IsTextFieldType(first->DataType()))
        first->SetAsString(NewSequentialGuid());
    // Starts at 1 because the first field was dealt with above. Fields of types not named here
    // keep what the dataset gave them.
    for (int i = 1; i < DataSet->FieldCount(); ++i) {
        TField* field = DataSet->Fields()[i];
        const TFieldType type = field->DataType();
        if (type == ftBoolean)
            field->SetAsBoolean(false);
        else if (IsFloatFieldType(type))
            field->SetAsFloat(0);
        else if (type == ftDateTime || type == ftDate)
            field->Clear();
    }
}

void TdmLdCustomClient::GenericReconcileError(TClientDataSet* DataSet, const EReconcileError& E, TUpdateKind UpdateKind,
                                              TReconcileRecord& Record, TReconcileAction& Action)
{
    // With the dialog switched off, the failing row is skipped without asking; otherwise the
    // user's answer becomes the action.
    Action = FShowReconcileDialog ? ShowReconcileError(DataSet, UpdateKind, E, Record) : raSkip;
}

// ---- copies

void TdmLdCustomClient::DuplicateClientDataSet(TClientDataSet* cdsSource, TClientDataSet* cdsDest)
{
    // The old filter is switched off before the data is replaced, and the new filter text is set
    // before filtering is switched on, so the destination never filters the new rows by its old
    // condition. An unfiltered source leaves it unfiltered.
    cdsDest->SetFiltered(false);
    cdsDest->SetData(cdsSource->Data());
    if (cdsSource->Filtered()) {
        cdsDest->SetFilter(cdsSource->Filter());
        cdsDest->SetFiltered(true);
    }
}

// Walks the source from its first row, moving its cursor, and posts one destination row for each.
// An empty source gives True. Rows posted before a failing one stay in the destination, so a
// caller that needs all or nothing must undo them itself.
bool TdmLdCustomClient::PopulateDS(TClientDataSet* cdsSource, TClientDataSet* cdsDest, int StartFieldNumber,
                                   bool ForceAppend, const QStringList* FieldNamesToCopy,
                                   const QStringList* SingleValueFieldNames, const QStringList* SingleValueFieldValues,
                                   QStringList* KeyFieldMatchList)
{
    // Decided once, before any row is added. One source row against one destination row edits that
    // row; one against none, or two against one, appends.
    const bool editOnly = !ForceAppend && cdsSource->RecordCount() == 1 && cdsDest->RecordCount() == 1;
    bool result = true;
    cdsSource->First();
    while (!cdsSource->Eof() && result) {
        if (editOnly)
            cdsDest->Edit();
        else
            cdsDest->Append();
        // Read before the fields are copied: an appended row then already has the key that
        // GenericNewRecord gave it. If the copy also writes the first field, the line no longer
        // matches the stored key.
        if (KeyFieldMatchList)
            KeyFieldMatchList->append(Format(QStringLiteral("%s=%s"),
                                             {cdsSource->Fields()[0]->AsString(), cdsDest->Fields()[0]->AsString()}));
        result = CopyFieldValues(cdsSource, cdsDest, StartFieldNumber, FieldNamesToCopy);
        // Runs after the copy, so a fixed text replaces a copied value in the same field. A name
        // without a matching entry in the value list gets an empty text.
        if (SingleValueFieldNames) {
            for (int i = 0; i < SingleValueFieldNames->size(); ++i) {
                try {
                    const QString value = SingleValueFieldValues ? SingleValueFieldValues->value(i) : QString();
                    cdsDest->FieldByName(SingleValueFieldNames->at(i))->SetAsString(value);
                } catch (const Exception&) {
                    // The remaining names are still tried, but the row is then cancelled and the
                    // loop ends.
                    result = false;
                }
            }
        }
        if (result)
            cdsDest->Post();
        else
            cdsDest->Cancel();
        cdsSource->Next();
    }
    return result;
}
