/*
 * Keeps a dataset's rows in a DataStore in memory and sends logged changes to a provider. Opening
 * takes the store from the master's current row, from a store left in m_pendingStore, or from the
 * provider, in that order; creating, loading and cloning all fill m_pendingStore and then open.
 * ApplyUpdates sends the change log as a delta and settles each row by the outcome that comes
 * back. Stores marked shared are not changed in place, while clones deliberately hold one store
 * together. Nested details follow the master through CurrentRowChanged, so operations that replace
 * or move rows end with it.
 */
#include "platform/dataset/client_data_set.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

#include "platform/dataset/data_packet.h"
#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/field_value.h"
#include "platform/dataset/local_connection.h"

TClientDataSet::TClientDataSet(const QString& name) : TDataSet(name)
{ }

// Masters and details point at each other without owning, so both directions are cut here. Details
// that live longer lose their master, and this dataset leaves its own master's list.
TClientDataSet::~TClientDataSet()
{
    for (TClientDataSet* detail : m_details)
        detail->m_master = nullptr;
    m_details.clear();
    detachFromMaster();
}

// ---- provider

TDataSetProvider* TClientDataSet::provider() const
{
    // Looked up on each call, so a changed server or provider name counts from the next fetch,
    // execute or apply.
    if (!m_remoteServer || m_providerName.isEmpty())
        return nullptr;
    return m_remoteServer->ProviderByName(m_providerName);
}

// Replaces the parameters with the provider's list for the command text, but carries over values
// already set under the same name. With A=5 and B=7 set and A and C fetched, the result is A=5 and
// C, and B is gone.
void TClientDataSet::FetchParams()
{
    TDataSetProvider* p = provider();
    if (!p)
        databaseError(QStringLiteral("Missing data provider or data packet"));
    TParams fetched = p->GetParams(m_commandText);
    for (int i = 0; i < fetched.Count(); ++i) {
        if (const TParam* old = m_params.FindParam(fetched[i]->Name())) {
            fetched[i]->SetValue(old->Value());
            // An unknown type says nothing, so it is not written over the fetched parameter.
            if (old->DataType() != ftUnknown)
                fetched[i]->SetDataType(old->DataType());
        }
    }
    m_params = fetched;
}

int TClientDataSet::Execute()
{
    TDataSetProvider* p = provider();
    if (!p)
        databaseError(QStringLiteral("Missing data provider or data packet"));
    return p->Execute(m_commandText, m_params);
}

void TClientDataSet::InternalOpen()
{
    // The master comes first: a nested dataset takes its rows from there even if it has a
    // provider.
    if (m_master) {
        if (!m_master->Active())
            databaseError(QStringLiteral("Cannot open a nested dataset while its master is closed"));
        attachStore(m_master->detailStoreFor(this));
        return;
    }
    if (m_pendingStore) {
        // Moved out before use, so a pending store serves one opening only. After a close, the
        // next opening asks the provider again.
        std::shared_ptr<DataStore> store = std::move(m_pendingStore);
        attachStore(std::move(store));
        return;
    }
    TDataSetProvider* p = provider();
    if (!p)
        databaseError(QStringLiteral("Missing data provider or data packet"));
    std::shared_ptr<DataStore> store = p->GetRecords(m_params, m_commandText);
    // The logging flag of a shared store also concerns its other holders. It stays as it is, and
    // LogChanges answers from this dataset's own flag instead.
    if (!store->shared)
        store->setLogChanges(logChangesFlag());
    attachStore(std::move(store));
}

void TClientDataSet::InternalClose()
{
    // The details show stores that hang on this dataset's rows, so they close along with it.
    for (TClientDataSet* detail : m_details)
        detail->Close();
    m_placeholder.reset();
}

// ---- creating and copying data

void TClientDataSet::CreateDataSet()
{
    Close();
    if (FieldDefs().Count() == 0)
        databaseError(QStringLiteral("Cannot create a dataset without field definitions"));
    auto store = std::make_shared<DataStore>(StoreMeta::create(FieldDefs(), QString()));
    store->setLogChanges(logChangesFlag());
    // InternalOpen picks this store up, so creating a dataset needs no provider.
    m_pendingStore = std::move(store);
    Open();
}

void TClientDataSet::EmptyDataSet()
{
    if (!Active())
        databaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    // A record being edited is dropped before the rows disappear from under it. The store is then
    // made this dataset's own, so that clearing it does not empty the rows of other holders.
    Cancel();
    ownSharedStore();
    store()->clear();
    resync();
    dataEvent(deDataSetChange);
    CurrentRowChanged();
}

// Opens this dataset on the very store the source uses, with a cursor of its own. KeepSettings
// outranks Reset: with it the filter and index stay, with Reset alone they are cleared, and with
// neither they are copied from the source.
void TClientDataSet::CloneCursor(TClientDataSet* Source, bool Reset, bool KeepSettings)
{
    if (!Source || !Source->Active())
        databaseError(QStringLiteral("Cannot clone a closed dataset"));
    Close();
    // InternalOpen prefers a master to a pending store, so a dataset still attached to one would
    // not open on the clone's rows.
    detachFromMaster();
    if (!KeepSettings) {
        if (Reset) {
            SetFiltered(false);
            SetFilter(QString());
            SetIndexFieldNames(QString());
        } else {
            copyCursorSettings(*Source);
        }
    }
    setLogChangesFlag(Source->LogChanges());
    // Clones see each other's changes: they share rows of their own, not
    // those of a result cache.
    Source->ownSharedStore();
    m_pendingStore = Source->store();
    Open();
    // The source's row can be used directly because both datasets now hold the same store.
    positionOn(Source->currentRow());
    CurrentRowChanged();
}

QByteArray TClientDataSet::Data() const
{
    if (!Active())
        return QByteArray();
    // The packet should follow this dataset's logging flag, but a shared store may carry another.
    // A copy takes the flag, so the shared rows stay untouched.
    if (store()->shared && store()->logChanges != logChangesFlag()) {
        std::shared_ptr<DataStore> own = store()->clone();
        own->setLogChanges(logChangesFlag());
        return DataPacket::write(*own);
    }
    return DataPacket::write(*store());
}

void TClientDataSet::SetData(const QByteArray& packet)
{
    Close();
    // Data gives an empty packet for a closed dataset, so setting one just leaves this dataset
    // closed.
    if (packet.isEmpty())
        return;
    std::shared_ptr<DataStore> loaded = DataPacket::read(packet);
    loaded->setLogChanges(logChangesFlag());
    m_pendingStore = std::move(loaded);
    Open();
}

QJsonObject TClientDataSet::JsonData() const
{
    // A closed dataset is an error here, whereas Data answers with empty bytes.
    if (!Active())
        databaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    return DataPacket::writeJson(*store());
}

void TClientDataSet::SetJsonData(const QJsonObject& packet)
{
    Close();
    std::shared_ptr<DataStore> loaded = DataPacket::readJson(packet);
    loaded->setLogChanges(logChangesFlag());
    m_pendingStore = std::move(loaded);
    Open();
}

void TClientDataSet::SaveToStream(QIODevice& stream) const
{
    if (!Active())
        databaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    const QByteArray bytes = Data();
    // A short write counts as a failure, not only an outright error.
    if (stream.write(bytes) != bytes.size())
        databaseError(QStringLiteral("Cannot write the data: %1").arg(stream.errorString()));
}

void TClientDataSet::LoadFromStream(QIODevice& stream)
{
    SetData(stream.readAll());
}

void TClientDataSet::SaveToFile(const QString& fileName) const
{
    if (!Active())
        databaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves the earlier file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        databaseError(QStringLiteral("Cannot create file \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = Data();
    // After a short write commit is not reached, and the unfinished file is discarded.
    if (file.write(bytes) != bytes.size() || !file.commit())
        databaseError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, file.errorString()));
}

void TClientDataSet::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        databaseError(QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString()));
    SetData(file.readAll());
}

// ---- change log

bool TClientDataSet::LogChanges() const
{
    // A store of its own knows best, since a clone may have switched logging for both. A shared or
    // missing store leaves the dataset's flag to answer.
    return store() && !store()->shared ? store()->logChanges : logChangesFlag();
}

void TClientDataSet::SetLogChanges(bool value)
{
    // The flag is remembered even while closed or on a shared store, and is applied to the stores
    // that are later fetched, created or loaded.
    setLogChangesFlag(value);
    if (store() && !store()->shared)
        store()->setLogChanges(value);
}

int TClientDataSet::ChangeCount() const
{
    return store() ? store()->changeCount() : 0;
}

TDelta TClientDataSet::Delta() const
{
    // Without a store the delta has no fields and no rows, so callers need not check for a closed
    // dataset.
    if (!store())
        return TDelta{StoreMeta::create(TFieldDefs(), QString()), -1, {}};
    return buildDelta(*store());
}

void TClientDataSet::MergeChangeLog()
{
    if (!Active())
        return;
    CheckBrowseMode();
    // The log of a shared store is left alone; only a store of its own is merged.
    if (!store()->shared)
        store()->mergeChangeLog();
    resync();
}

void TClientDataSet::CancelUpdates()
{
    if (!Active())
        return;
    Cancel();
    if (!store()->shared)
        store()->cancelUpdates();
    resync();
    dataEvent(deDataSetChange);
    CurrentRowChanged();
}

// ---- applying

int TClientDataSet::ApplyUpdates(int MaxErrors)
{
    if (!Active())
        databaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    // Comes before the delta is taken, so that no half-edited record is left out of account.
    CheckBrowseMode();
    TDataSetProvider* p = provider();
    if (!p)
        databaseError(QStringLiteral("Missing data provider or data packet"));
    const TDelta delta = Delta();
    // With nothing to send the provider is not called, and no views are rebuilt.
    if (delta.IsEmpty())
        return 0;
    // The provider calls back for each refused row. The handler may change the record and the
    // action through its references; without a handler the action stays raSkip, and the row
    // remains in the change log for a later attempt.
    const TApplyResult result = p->ApplyUpdates(
        delta, MaxErrors, [this](const TDelta&, const EReconcileError& error, TReconcileRecord& record) {
            TReconcileAction action = raSkip;
            if (OnReconcileError)
                OnReconcileError(this, error, record.UpdateKind(), record, action);
            return action;
        });
    processApplyOutcome(result);
    return result.ErrorCount;
}

namespace {

// Values that come from the database replace the row's, except in nested dataset fields, which
// keep what the row had. The result has as many fields as keep: with four fields, the last one
// nested, three incoming values fill fields 0 to 2 and field 3 comes from keep.
RowValues withNestedSlotsOf(const RowValues& values, const PackedValues& keep, const StoreMeta& meta)
{
    RowValues result = values;
    result.resize(keep.size());
    for (int field : meta.nestedFields)
        result[size_t(field)] = keep.value(size_t(field));
    return result;
}

// A row the database took leaves the change log, with the values the
// database gave back where it gave any.  True when its values changed.
bool settleApplied(const TRowOutcome& outcome, DataRow* row, DeletedRow* gone, const StoreMeta& meta)
{
    if (gone) {
        // An id of 0 marks the entry as settled. It is not erased yet, because other outcomes
        // still refer to deleted rows by their position.
        gone->id = 0;
        return false;
    }
    if (!row)
        return false;
    row->status = usUnmodified;
    row->original.reset();
    // Without values from the database the row looks the same as before, so the views need no
    // rebuilding.
    if (!outcome.Refreshed)
        return false;
    row->values = withNestedSlotsOf(outcome.Values, row->values, meta);
    return true;
}

// The client's change is undone: a deleted row comes back, an inserted one
// goes, a modified one takes its values from before.
void cancelChange(DataStore& s, DataRow* row, DeletedRow* gone)
{
    if (gone) {
        // The nested rows come back with their parent. The id is needed here, so it is set to 0
        // only afterwards.
        s.reinsert(gone->id, gone->seq, std::move(gone->original), std::move(gone->nested));
        gone->id = 0;
    } else if (row && row->status == usInserted) {
        // Removed without logging: the database never took this row, so there is no deletion to
        // send.
        s.removeRowUnlogged(row);
    } else if (row && row->status == usModified) {
        row->values = std::move(*row->original);
        row->original.reset();
        row->status = usUnmodified;
    }
}

// The row takes what the database holds now, or goes when it holds nothing.
void refreshFromDatabase(DataStore& s, const TRowOutcome& outcome, DataRow* row, DeletedRow* gone)
{
    const StoreMeta& meta = *s.meta();
    if (gone) {
        // A row the database still holds comes back with its present values. One that is gone
        // there too stays deleted, and the entry is merely settled.
        if (outcome.CurrentFound)
            s.reinsert(gone->id, gone->seq, withNestedSlotsOf(outcome.Current, gone->original, meta),
                       std::move(gone->nested));
        gone->id = 0;
    } else if (row) {
        if (outcome.CurrentFound) {
            row->values = withNestedSlotsOf(outcome.Current, row->values, meta);
            row->original.reset();
            row->status = usUnmodified;
        } else {
            // The database has no such row, so removing it here must not log another deletion.
            s.removeRowUnlogged(row);
        }
    }
}

// The database's values become the row's original ones, so that a retry
// writes the client's change over them.
void mergeWithDatabase(DataStore& s, const TRowOutcome& outcome, DataRow* row, DeletedRow* gone)
{
    // With no database row to merge with, the change stays in the log untouched.
    if (!outcome.CurrentFound)
        return;
    const StoreMeta& meta = *s.meta();
    if (gone) {
        // The deletion stays logged, but a retry now compares against what the database holds at
        // present.
        gone->original = withNestedSlotsOf(outcome.Current, gone->original, meta);
        return;
    }
    if (!row)
        return;
    const RowValues current = withNestedSlotsOf(outcome.Current, row->values, meta);
    if (row->status == usModified && row->original) {
        // Fields the row did not change take the database's values.
        RowValues values = row->values.unpack();
        // Compares each field with its original to see what the client changed. Suppose the
        // originals were 10 and "a", the client made the first 12, and the database now has 11 and
        // "b". The row becomes 12 and "b", with 11 and "b" as its new originals.
        for (size_t i = 0; i < values.size(); ++i) {
            const TFieldType type = meta.defs[int(i)].DataType;
            // Nested fields and fields without an origin have no database column to take a value
            // from.
            if (type == ftDataSet || meta.defs[int(i)].Origin.isEmpty())
                continue;
            if (CompareFieldRefs(type, row->values.ref(i), row->original->ref(i)) == 0)
                values[i] = current[i];
        }
        row->values = values;
    }
    // A refused insert passes here too: since the database already holds the row, it is marked as
    // modified and a retry updates it.
    row->original = std::make_unique<PackedValues>(current);
    row->status = usModified;
    // A row already in the log keeps its place in the order of changes; only one without a number
    // gets a new one.
    row->logSeq = row->logSeq ? row->logSeq : DataStore::newLogSeq();
    s.noteStatus(row);
}

// The reconcile handler's new values replace the row's, field by field.
void correctValues(const TRowOutcome& outcome, DataRow* row)
{
    if (!row)
        return;
    RowValues values = row->values.unpack();
    // Only fields the handler assigned are taken, and indexes beyond the shorter list are ignored.
    // Status and original values stay, so the corrected row is still logged for the next attempt.
    // A deleted row has no values to correct.
    for (size_t i = 0; i < outcome.Values.size() && i < values.size(); ++i) {
        if (i < outcome.ValuesAssigned.size() && outcome.ValuesAssigned[i])
            values[i] = outcome.Values[i];
    }
    row->values = values;
}

// A refused row, settled by the action its reconcile handler chose; skip
// and abort leave it in the change log as it is.
void reconcileRow(DataStore& s, const TRowOutcome& outcome, DataRow* row, DeletedRow* gone)
{
    switch (outcome.Action) {
    case raSkip:
    case raAbort:
        break;
    case raCancel:
        cancelChange(s, row, gone);
        break;
    case raRefresh:
        refreshFromDatabase(s, outcome, row, gone);
        break;
    case raMerge:
        mergeWithDatabase(s, outcome, row, gone);
        break;
    case raCorrect:
        correctValues(outcome, row);
        break;
    }
}

} // namespace

// Settles the rows of an apply by the ids in its outcomes. Changed rows are indexed once
// beforehand, then every outcome is handled, and only after that are the stores compacted and the
// views refreshed.
void TClientDataSet::processApplyOutcome(const TApplyResult& result)
{
    QHash<quint64, DataStore::Found> index;
    store()->collectChanged(index);
    // Held until the end: settling a deleted master frees its detail stores.
    std::vector<std::shared_ptr<DataStore>> touched;
    // Views are rebuilt only where rows came, went or took other values: a
    // row that was written as it stands only leaves the change log.
    bool rowsChanged = false;
    for (const TRowOutcome& outcome : result.Outcomes) {
        // An outcome whose row is not among the changed ones has nothing to settle.
        const auto it = index.constFind(outcome.RowId);
        if (it == index.cend())
            continue;
        const DataStore::Found f = it.value();
        DataStore& s = *f.store;
        touched.push_back(f.store->shared_from_this());
        DeletedRow* gone = f.deletedIndex >= 0 ? &s.deleted[size_t(f.deletedIndex)] : nullptr;
        if (outcome.Applied) {
            // An applied row leaves the log only if the whole apply was committed. Otherwise the
            // database did not keep it, and it has to be sent again.
            if (result.Committed && settleApplied(outcome, f.row, gone, *s.meta()))
                rowsChanged = true;
            continue;
        }
        rowsChanged = rowsChanged || (outcome.Action != raSkip && outcome.Action != raAbort);
        reconcileRow(s, outcome, f.row, gone);
    }
    for (const auto& s : touched) {
        // Waits until all outcomes are done, since compacting would shift the positions held in
        // deletedIndex.
        s->compactDeleted();
        if (rowsChanged)
            s->touch();
    }
    // The top store is included even when only detail rows changed, as it may not be among the
    // touched ones.
    if (rowsChanged)
        store()->touch();
    resync();
    dataEvent(deDataSetChange);
    CurrentRowChanged();
}

// ---- nested details

void TClientDataSet::SetDataSetField(TField* field)
{
    if (!field) {
        SetDataSetField(nullptr, QString());
        return;
    }
    // Only a client dataset can keep nested stores in its rows, so a field of another kind of
    // dataset is refused.
    auto* master = dynamic_cast<TClientDataSet*>(field->DataSet());
    if (!master || field->DataType() != ftDataSet)
        databaseError(QStringLiteral("Field '%1' is not a nested dataset field").arg(field->FieldName()));
    SetDataSetField(master, field->FieldName());
}

void TClientDataSet::SetDataSetField(TClientDataSet* master, const QString& fieldName)
{
    Close();
    detachFromMaster();
    if (!master)
        return;
    // The links are set before opening, because InternalOpen and detailStoreFor read them.
    m_master = master;
    m_masterFieldName = fieldName;
    master->m_details.push_back(this);
    if (master->Active())
        Open();
}

TField* TClientDataSet::DataSetField() const
{
    // Looked up by name each time, so no pointer is kept to a field that the master may replace.
    return m_master ? m_master->FindField(m_masterFieldName) : nullptr;
}

TClientDataSet* TClientDataSet::nestedDataSetOf(const QString& fieldName) const
{
    for (TClientDataSet* detail : m_details) {
        if (detail->m_masterFieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return detail;
    }
    return nullptr;
}

void TClientDataSet::detachFromMaster()
{
    if (!m_master)
        return;
    auto& list = m_master->m_details;
    // Removes this dataset from the list without touching the order of the others.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_master = nullptr;
    m_masterFieldName.clear();
    m_placeholder.reset();
}

// The store a detail should show for the master's current row. A field is translated to a slot,
// which indexes both the row's nested stores and the child descriptions; a negative slot means the
// field is not nested.
std::shared_ptr<DataStore> TClientDataSet::detailStoreFor(TClientDataSet* detail)
{
    const StoreMeta& meta = *store()->meta();
    const int field = meta.indexOf(detail->m_masterFieldName);
    if (field < 0 || meta.nestedSlot[size_t(field)] < 0)
        databaseError(QStringLiteral("Field '%1' is not a nested dataset field").arg(detail->m_masterFieldName));
    const size_t slot = size_t(meta.nestedSlot[size_t(field)]);
    // During an insert the current row is not the one being entered, so its details must not be
    // shown.
    DataRow* row = State() == dsInsert ? nullptr : currentRow();
    if (row && slot < row->nested.size())
        return row->nested[slot];
    // No master row (an empty master, or one being inserted): an empty
    // set of detail rows that belongs to no row.
    if (!detail->m_placeholder || detail->m_placeholder->meta() != meta.childMeta[slot]) {
        // Kept and reused while the description stays the same, so repeated calls return the same
        // store and syncDetails sees no change.
        detail->m_placeholder = std::make_shared<DataStore>(meta.childMeta[slot]);
        detail->m_placeholder->logChanges = LogChanges();
    }
    return detail->m_placeholder;
}

// Brings each detail in line with the master: closed with it, opened if it was closed, or moved to
// the store of the current row.
void TClientDataSet::syncDetails()
{
    if (m_details.empty())
        return;
    // Works on a copy, so the loop stays valid if opening or closing a detail changes the list.
    const auto details = m_details;
    for (TClientDataSet* detail : details) {
        if (!Active()) {
            detail->Close();
            continue;
        }
        if (!detail->Active()) {
            detail->Open();
            continue;
        }
        std::shared_ptr<DataStore> s = detailStoreFor(detail);
        // The detail is switched only when the store is a different one, so it is not disturbed
        // while the master stays on its row.
        if (detail->store() != s)
            detail->switchStore(std::move(s));
    }
}

void TClientDataSet::CurrentRowChanged()
{
    syncDetails();
}

void TClientDataSet::CheckCanModify()
{
    if (!m_master)
        return;
    // Detail rows belong to a posted master row.
    if (m_master->State() == dsEdit || m_master->State() == dsInsert)
        m_master->Post();
    // Tested after the post, which may have given the master a row. Rows added to the placeholder
    // would belong to no master and be lost.
    if (store() == m_placeholder || !m_master->currentRow())
        databaseError(QStringLiteral("The master dataset has no current record"));
}

// Fills the linking fields of a new detail row from the master. Each link pairs a master field
// with a detail field, so a link of 0 and 2 copies the master's field 0 into field 2 here. Without
// a master, or when the field is not nested, the values stay as they are.
void TClientDataSet::InitRecord(RowValues& values)
{
    if (!m_master)
        return;
    const StoreMeta& meta = *m_master->store()->meta();
    const int field = meta.indexOf(m_masterFieldName);
    if (field < 0)
        return;
    const int slot = meta.nestedSlot[size_t(field)];
    if (slot < 0)
        return;
    for (const auto& link : meta.links[size_t(slot)])
        values[size_t(link.second)] = m_master->fieldValue(link.first);
}
