/*
 * Runs the life of a dataset and of the one row it may be editing. A subclass supplies the rows
 * from InternalOpen through attachStore, which also builds the field objects. Edit and beginInsert
 * fill m_buffer, the fields read and write it, and Post hands it to the store or Cancel drops it.
 * The view and its position are shared with the cursor code: whoever changes the rows either mends
 * the view and takes over the store's version, or leaves the versions unequal so that ensureView
 * rebuilds it. Row pointers are fetched after ownSharedStore, which may replace every row.
 */
#include "platform/dataset/data_set.h"

#include <QScopeGuard>

#include "platform/dataset/field_value.h"
#include "platform/dataset/filter_expression.h"
#include "platform/dataset/locate_index.h"

TDataSet::TDataSet(const QString& name) : m_name(name)
{ }

TDataSet::~TDataSet() = default;

void TDataSet::databaseError(const QString& message) const
{
    throw EDatabaseError(m_name.isEmpty() ? message : m_name + QStringLiteral(": ") + message);
}

void TDataSet::checkActive() const
{
    if (!Active())
        databaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::SetActive(bool value)
{
    if (value)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    if (Active())
        return;
    InternalOpen();
    if (!m_store)
        databaseError(QStringLiteral("Missing data provider or data packet"));
    // The state must leave dsInactive before the guard is set up: Close returns at once on an
    // inactive dataset and would then clean up nothing. A failure before this point leaves the
    // dataset closed anyway.
    m_state = dsBrowse;
    // A filter or index that does not fit the data leaves the dataset closed.
    auto closeOnFailure = qScopeGuard([this] { Close(); });
    compileFilter();
    compileIndex();
    closeOnFailure.dismiss();
    // Zero marks the view as out of date. The filter and index are compiled by now, as the rebuild
    // in ensureView uses both.
    m_viewVersion = 0;
    m_current = nullptr;
    m_currentId = 0;
    ensureView();
    setPos(m_view.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_view.empty();
    dataEvent(deDataSetChange);
    CurrentRowChanged();
    fire(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // Going inactive first makes a nested Close return at once. The filter text, the index names
    // and m_fieldDefs survive, so the next Open compiles the same settings again; everything that
    // points into the rows or is bound to their shape goes.
    m_state = dsInactive;
    m_buffer.clear();
    m_modified = false;
    InternalClose();
    m_fields.clear();
    m_store.reset();
    m_view.clear();
    m_indexKeys.clear();
    m_viewVersion = 0;
    m_pos = -1;
    m_current = nullptr;
    m_currentId = 0;
    m_bof = m_eof = true;
    m_filter.reset();
    m_indexFields.clear();
    m_compiledFor.reset();
    m_locateSlots.clear();
    dataEvent(deDataSetChange);
    CurrentRowChanged();
}

void TDataSet::attachStore(std::shared_ptr<DataStore> store)
{
    m_store = std::move(store);
    m_fieldDefs = m_store->defs();
    buildFields();
    m_viewVersion = 0;
}

// Does nothing when the rows are already this dataset's own. Otherwise each DataRow pointer taken
// earlier belongs to the old store, so callers ask for currentRow again afterwards.
void TDataSet::ownSharedStore()
{
    if (!m_store || !m_store->shared)
        return;
    ensureView();
    const int pos = m_pos;
    std::shared_ptr<DataStore> copy = m_store->clone();
    copy->setLogChanges(m_logChanges);
    m_store = std::move(copy);
    // The copy's rows stand in the same order: the view is the same, on
    // the same position.
    m_current = nullptr;
    m_currentId = 0;
    m_viewVersion = 0;
    ensureView();
    setPos(pos);
}

void TDataSet::switchStore(std::shared_ptr<DataStore> store)
{
    if (!Active()) {
        attachStore(std::move(store));
        return;
    }
    // A pending row belongs to the old rows and has to be posted or cancelled there before they
    // are exchanged.
    CheckBrowseMode();
    // Stores with the same meta object keep the TField objects, the bound filter and the index
    // fields, so field pointers held by callers stay usable while details follow their master.
    // Another shape rebuilds all of them.
    const bool sameShape = m_store && m_store->meta() == store->meta();
    m_store = std::move(store);
    if (!sameShape) {
        m_fieldDefs = m_store->defs();
        buildFields();
        compileFilter();
        compileIndex();
    }
    m_viewVersion = 0;
    m_current = nullptr;
    m_currentId = 0;
    positionFirst();
    dataEvent(deDataSetChange);
    CurrentRowChanged();
    fire(AfterScroll);
}

void TDataSet::buildFields()
{
    // The cached indexes count columns of the former shape.
    m_literalFields.clear();
    std::vector<std::unique_ptr<TField>> fields;
    const int count = m_store->fieldCount();
    fields.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        fields.push_back(std::make_unique<TField>(this, i));
    m_fields.reset(std::move(fields));
}

TField* TDataSet::FindField(const QString& name) const
{
    if (!m_store)
        return nullptr;
    const int index = m_store->meta()->indexOf(name);
    return index < 0 || index >= m_fields.Count() ? nullptr : m_fields[index];
}

TField* TDataSet::FindFieldLiteral(const char* name) const
{
    if (!m_store)
        return nullptr;
    const QLatin1StringView text(name);
    // The address may hold another name by now: the field found must
    // still bear it.
    if (const auto it = m_literalFields.constFind(name); it != m_literalFields.cend() && *it < m_fields.Count()) {
        TField* field = m_fields[*it];
        if (field->FieldName().compare(text, Qt::CaseInsensitive) == 0)
            return field;
    }
    const int index = m_store->meta()->indexOf(QString(text));
    if (index < 0 || index >= m_fields.Count())
        return nullptr;
    // Only names that were found are remembered; a missing one is looked up again at each call.
    // The same text at two addresses gets two entries.
    m_literalFields.insert(name, index);
    return m_fields[index];
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (!field)
        databaseError(QStringLiteral("Field '%1' not found").arg(name));
    return field;
}

QStringList TDataSet::GetFieldNames() const
{
    QStringList names;
    const TFieldDefs& defs = m_store ? m_store->defs() : m_fieldDefs;
    for (const TFieldDef& def : defs)
        names << def.Name;
    return names;
}

const TFieldDef& TDataSet::fieldDef(int index) const
{
    return m_store->defs()[index];
}

QVariant TDataSet::fieldValue(int index) const
{
    // Edits show through the fields before they are posted, while the stored row stays as it was
    // until Post.
    if (m_state == dsEdit || m_state == dsInsert)
        return m_buffer[size_t(index)];
    const DataRow* row = currentRow();
    return row ? row->values.value(size_t(index)) : QVariant();
}

void TDataSet::setFieldValue(int index, const QVariant& value)
{
    if (m_state != dsEdit && m_state != dsInsert)
        databaseError(QStringLiteral("Dataset not in edit or insert mode"));
    const TFieldDef& def = fieldDef(index);
    if (def.DataType == ftDataSet || def.ReadOnly)
        databaseError(QStringLiteral("Field '%1' cannot be modified").arg(def.Name));
    m_buffer[size_t(index)] = value;
    // Set even when the new value equals the old one, which makes CheckBrowseMode post the row
    // instead of cancelling it.
    m_modified = true;
    if (!m_links.empty())
        dataEvent(deRecordChange);
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    if (m_state == dsInsert)
        return usInserted;
    const DataRow* row = currentRow();
    return row ? row->status : usUnmodified;
}

// ---- editing

void TDataSet::CheckBrowseMode()
{
    if (m_state == dsEdit || m_state == dsInsert) {
        // A Post that raises, for instance over a required field, passes the exception on, so the
        // caller's move or filter change does not take place.
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::Edit()
{
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    if (IsEmpty()) {
        Insert();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    ownSharedStore();
    fire(BeforeEdit);
    // Read only now, because both the copy made by ownSharedStore and a BeforeEdit handler can
    // change which row object is current.
    const DataRow* row = currentRow();
    if (!row)
        databaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    m_buffer = row->values.unpack();
    // Post finds the row again by this id, not by its pointer or position.
    m_editRowId = row->id;
    m_state = dsEdit;
    m_modified = false;
    dataEvent(deRecordChange);
    fire(AfterEdit);
}

void TDataSet::Append()
{
    beginInsert(true);
}

void TDataSet::Insert()
{
    beginInsert(false);
}

void TDataSet::beginInsert(bool append)
{
    checkActive();
    CheckBrowseMode();
    CheckCanModify();
    ownSharedStore();
    fire(BeforeInsert);
    fire(BeforeScroll);
    ensureView();
    m_buffer.assign(size_t(m_store->fieldCount()), QVariant());
    // An insert with no row to stand in front of becomes an append. Otherwise the current row's
    // seq is noted as the place to insert. m_pos is not touched, so Cancel returns to the row that
    // was current.
    m_appending = append || m_view.empty();
    const DataRow* before = m_appending ? nullptr : currentRow();
    m_appending = m_appending || !before;
    m_insertBeforeSeq = before ? before->seq : 0;
    InitRecord(m_buffer);
    m_state = dsInsert;
    m_bof = false;
    m_eof = append || m_view.empty();
    // A handler that fails leaves no half-made row behind.
    auto browseOnFailure = qScopeGuard([this] {
        m_state = dsBrowse;
        m_buffer.clear();
        m_bof = m_eof = m_view.empty();
    });
    fire(OnNewRecord);
    browseOnFailure.dismiss();
    // Values set by InitRecord or OnNewRecord do not count as changes: a new row left with only
    // those is cancelled, not posted, by the next move.
    m_modified = false;
    dataEvent(deDataSetChange);
    fire(AfterInsert);
    fire(AfterScroll);
}

void TDataSet::Post()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    fire(BeforePost);
    const TFieldDefs& defs = m_store->defs();
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef& def = defs[i];
        // Only an invalid QVariant counts as missing, so an empty text passes. Read-only and
        // nested dataset fields are exempt, since setFieldValue refuses them.
        if (def.Required && !def.ReadOnly && def.DataType != ftDataSet && !m_buffer[size_t(i)].isValid())
            databaseError(QStringLiteral("Field '%1' must have a value").arg(def.Name));
    }
    DataRow* row = nullptr;
    const bool isNew = m_state == dsInsert;
    if (!isNew) {
        // Another cursor on the same rows may have moved or deleted it.
        row = currentRow();
        if (!row || row->id != m_editRowId) {
            row = nullptr;
            for (size_t i = 0; i < m_view.size() && !row; ++i) {
                if (m_view[i]->id == m_editRowId) {
                    row = m_view[i];
                    setPos(int(i));
                }
            }
        }
        if (!row)
            databaseError(QStringLiteral("Record not found or changed by another user"));
    }
    // Noted before the store changes, as the change makes the versions differ. When they were
    // equal, placeAfterChange can mend the view in place instead of rebuilding it. The position is
    // read after the search above, which may have moved it.
    const bool viewWasCurrent = m_viewVersion == m_store->version;
    const int oldPos = m_pos;
    bool changed = true;
    if (isNew) {
        row = m_appending ? m_store->appendRow(std::move(m_buffer))
                          : m_store->insertRowBefore(m_insertBeforeSeq, std::move(m_buffer));
    } else if (m_modified) {
        // The lookup indexes find a row by its values: it leaves them
        // before they change and comes back in at its new place.
        auto dropOnFailure = qScopeGuard([this] { dropLocateIndexes(); });
        if (viewWasCurrent)
            locateIndexesRemove(row);
        m_store->updateRow(row, std::move(m_buffer));
        dropOnFailure.dismiss();
    } else {
        changed = false;
    }
    m_buffer.clear();
    m_state = dsBrowse;
    m_modified = false;
    if (changed)
        placeAfterChange(row, viewWasCurrent, oldPos, isNew);
    m_bof = m_eof = m_view.empty();
    dataEvent(deDataSetChange);
    CurrentRowChanged();
    fire(AfterPost);
}

void TDataSet::Cancel()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    fire(BeforeCancel);
    m_state = dsBrowse;
    m_buffer.clear();
    m_modified = false;
    ensureView();
    m_bof = m_eof = m_view.empty();
    dataEvent(deDataSetChange);
    CurrentRowChanged();
    fire(AfterCancel);
}

void TDataSet::Delete()
{
    checkActive();
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        databaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    CheckCanModify();
    ownSharedStore();
    fire(BeforeDelete);
    fire(BeforeScroll);
    // Deleting a row that is being edited throws its edits away without posting or firing the
    // cancel events.
    m_state = dsBrowse;
    m_buffer.clear();
    m_modified = false;
    ensureView();
    DataRow* row = currentRow();
    if (!row)
        databaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const int pos = m_pos;
    // Comes before deleteRow, because the lookup indexes need the row's values to find its entry.
    locateIndexesRemove(row);
    m_store->deleteRow(row);
    m_view.erase(m_view.begin() + pos);
    if (!m_indexKeys.empty())
        m_indexKeys.erase(m_indexKeys.begin() + pos);
    m_viewVersion = m_store->version;
    const int size = int(m_view.size());
    // The following row moves up into the freed position. With five rows, deleting at position 1
    // stays at 1 with Eof False; deleting at 4 steps back to 3 and sets Eof, so a loop that
    // deletes until Eof comes to an end.
    setPos(size == 0 ? -1 : std::min(pos, size - 1));
    m_bof = size == 0;
    m_eof = size == 0 || pos >= size;
    dataEvent(deDataSetChange);
    CurrentRowChanged();
    fire(AfterDelete);
    fire(AfterScroll);
}

// ---- controls

void TDataSet::DisableControls()
{
    ++m_disableCount;
}

void TDataSet::EnableControls()
{
    // A surplus call is ignored, so the count cannot go below zero.
    if (m_disableCount == 0)
        return;
    // However many events were held back, of whatever kind, the links hear a single
    // deDataSetChange.
    if (--m_disableCount == 0 && m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        dataEvent(deDataSetChange);
    }
}

int TDataSet::AddDataLink(TDataLink link)
{
    const int handle = m_nextLink++;
    m_links.emplace_back(handle, std::move(link));
    return handle;
}

void TDataSet::RemoveDataLink(int handle)
{
    for (auto it = m_links.begin(); it != m_links.end(); ++it) {
        if (it->first == handle) {
            m_links.erase(it);
            return;
        }
    }
}

void TDataSet::dataEvent(TDataEvent event)
{
    if (m_links.empty())
        return;
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    // A link may remove itself while it runs.
    const auto links = m_links;
    // The loop runs over the copy, so a link removed by another one during this round is still
    // called once more.
    for (const auto& link : links)
        link.second(event);
}
