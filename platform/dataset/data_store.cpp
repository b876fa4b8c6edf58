/*
 * Holds rows in memory with a log of their changes, so that edits can be listed, accepted or
 * undone. Rows stay in ascending seq order, which the binary searches rely on; deleted rows move
 * to a separate list but keep their seq, so they can return to their place. Each row owns one
 * nested store per detail field, and most operations recurse into those. m_logged points at the
 * changed rows, letting a store without details skip a full scan; a store with details walks its
 * rows, since a change may sit further down.
 */
#include "platform/dataset/data_store.h"

#include <QAtomicInteger>
#include <algorithm>

#include "platform/dataset/field_value.h"

namespace {

// The gap leaves room to insert between neighbours by halving. Starting from a full gap, 19
// inserts before the same row fit (1048576 down to 4) before insertRowBefore has to renumber.
constexpr qint64 kSeqStep = qint64(1) << 20;

// Shared by all stores, so ids stay distinct across masters, details and clones. The first id
// handed out is 1, which leaves 0 free to mean "no id" in adoptRows and compactDeleted.
QAtomicInteger<quint64> g_rowIds;

bool seqLess(const std::unique_ptr<DataRow>& row, qint64 seq)
{
    return row->seq < seq;
}

} // namespace

int StoreMeta::indexOf(const QString& name) const
{
    const auto it = nameIndex.constFind(name.toLower());
    return it == nameIndex.cend() ? -1 : it.value();
}

std::shared_ptr<const StoreMeta> StoreMeta::create(const TFieldDefs& defs, const QString& tableName)
{
    auto meta = std::make_shared<StoreMeta>();
    meta->defs = defs;
    meta->tableName = tableName;
    // Maps a field index to its slot in nestedFields, childMeta and links, with -1 for ordinary
    // fields. If only field 2 of three is a data set, this becomes {-1, -1, 0}.
    meta->nestedSlot.assign(size_t(defs.Count()), -1);
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef& def = defs[i];
        const QString key = def.Name.toLower();
        // With duplicate names, ignoring case, the first field wins.
        if (!meta->nameIndex.contains(key))
            meta->nameIndex.insert(key, i);
        if (def.DataType != ftDataSet)
            continue;
        meta->nestedSlot[size_t(i)] = int(meta->nestedFields.size());
        meta->nestedFields.push_back(i);
        auto child = create(TFieldDefs(def.ChildDefs), def.Origin);
        std::vector<std::pair<int, int>> links;
        // Master and detail fields pair up by position. Surplus names in the longer list and names
        // found on neither side give no link, and updateRow then carries nothing over for them.
        for (int k = 0; k < def.MasterFields.size() && k < def.DetailFields.size(); ++k) {
            const int m = defs.IndexOf(def.MasterFields[k]);
            const int d = child->indexOf(def.DetailFields[k]);
            if (m >= 0 && d >= 0)
                links.emplace_back(m, d);
        }
        meta->childMeta.push_back(std::move(child));
        meta->links.push_back(std::move(links));
    }
    return meta;
}

DataStore::DataStore(StoreMetaPtr meta) : m_meta(std::move(meta))
{ }

quint64 DataStore::newRowId()
{
    return ++g_rowIds;
}

quint64 DataStore::newLogSeq()
{
    // Counts separately from row ids and across all stores, so changes to master and detail rows
    // can be put in one common order.
    static QAtomicInteger<quint64> counter;
    return ++counter;
}

std::vector<std::shared_ptr<DataStore>> DataStore::newNestedStores() const
{
    std::vector<std::shared_ptr<DataStore>> nested;
    nested.reserve(m_meta->childMeta.size());
    for (const auto& child : m_meta->childMeta) {
        auto store = std::make_shared<DataStore>(child);
        store->logChanges = logChanges;
        nested.push_back(std::move(store));
    }
    return nested;
}

void DataStore::adoptRows(std::vector<std::unique_ptr<DataRow>> fetched)
{
    // New rows go after the present ones; in an empty store the first gets seq 1048576 and the
    // second 2097152.
    qint64 seq = rows.empty() ? 0 : rows.back()->seq;
    rows.reserve(rows.size() + fetched.size());
    for (auto& row : fetched) {
        seq += kSeqStep;
        row->seq = seq;
        if (row->id == 0)
            row->id = newRowId();
        // Other methods expect one nested store per detail field, so rows arriving without them
        // get empty ones.
        if (row->nested.size() != m_meta->childMeta.size())
            row->nested = newNestedStores();
        // The set holds the address of the row itself, which stays the same when the owning
        // pointer moves into the vector.
        if (row->status != usUnmodified)
            m_logged.insert(row.get());
        rows.push_back(std::move(row));
    }
    ++version;
}

DataRow* DataStore::appendRow(RowValues values, bool logged)
{
    auto row = std::make_unique<DataRow>();
    row->id = newRowId();
    // Deleted rows are not considered here. With rows at 1048576 and 2097152, deleting the second
    // and appending gives the new row 2097152 again; reinsert() settles that clash if the deleted
    // row returns.
    row->seq = (rows.empty() ? 0 : rows.back()->seq) + kSeqStep;
    if (logged && logChanges) {
        row->status = usInserted;
        row->logSeq = newLogSeq();
        m_logged.insert(row.get());
    }
    row->values = std::move(values);
    row->nested = newNestedStores();
    rows.push_back(std::move(row));
    ++version;
    return rows.back().get();
}

void DataStore::renumber()
{
    // Deleted rows keep their place between the same neighbours.
    std::vector<std::pair<size_t, size_t>> places; // (row position, deleted entry)
    // Places must be found from the old numbers, so this runs before any row is renumbered.
    for (size_t i = 0; i < deleted.size(); ++i) {
        auto it = std::lower_bound(rows.begin(), rows.end(), deleted[i].seq, seqLess);
        places.emplace_back(size_t(it - rows.begin()), i);
    }
    std::sort(places.begin(), places.end(), [this](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : deleted[a.second].seq < deleted[b.second].seq;
    });
    qint64 seq = 0;
    for (auto& row : rows) {
        seq += kSeqStep;
        row->seq = seq;
    }
    for (size_t k = 0; k < places.size();) {
        size_t end = k;
        while (end < places.size() && places[end].first == places[k].first)
            ++end;
        // The row at position p now has seq (p + 1) * kSeqStep, and the deleted rows of that place
        // go directly below it in their old order. Two rows deleted before the first row get
        // 1048574 and 1048575. For a place past the last row, this is the number the next appended
        // row would get.
        const qint64 next = qint64(places[k].first + 1) * kSeqStep;
        for (size_t j = k; j < end; ++j)
            deleted[places[j].second].seq = next - qint64(end - j);
        k = end;
    }
}

DataRow* DataStore::insertRowBefore(qint64 beforeSeq, RowValues values)
{
    // Finds the first row at or after beforeSeq, so the number need not belong to an existing row;
    // past the end, the row is appended.
    const auto place = std::lower_bound(rows.begin(), rows.end(), beforeSeq, seqLess);
    if (place == rows.end())
        return appendRow(std::move(values));
    const int index = int(place - rows.begin());
    qint64 prev = index > 0 ? rows[size_t(index - 1)]->seq : 0;
    // Too narrow a gap is widened first. Renumbering changes seq values but not positions, so
    // index stays valid while prev must be read again.
    if (rows[size_t(index)]->seq - prev < 4) {
        renumber();
        prev = index > 0 ? rows[size_t(index - 1)]->seq : 0;
    }
    auto row = std::make_unique<DataRow>();
    row->id = newRowId();
    // Takes the midpoint: between 1048576 and 2097152 the new row gets 1572864.
    row->seq = prev + (rows[size_t(index)]->seq - prev) / 2;
    if (logChanges) {
        row->status = usInserted;
        row->logSeq = newLogSeq();
        m_logged.insert(row.get());
    }
    row->values = std::move(values);
    row->nested = newNestedStores();
    DataRow* result = row.get();
    rows.insert(rows.begin() + index, std::move(row));
    ++version;
    return result;
}

int DataStore::indexOf(const DataRow* row) const
{
    if (!row)
        return -1;
    // The search by seq only finds a candidate; comparing pointers then rejects a row of another
    // store that happens to have the same number.
    auto it = std::lower_bound(rows.begin(), rows.end(), row->seq, seqLess);
    if (it != rows.end() && it->get() == row)
        return int(it - rows.begin());
    return -1;
}

void DataStore::updateRow(DataRow* row, RowValues values)
{
    // Detail rows follow a change of the values that link them to this row;
    // their old values follow too, because the database carries the change
    // over to them as well.
    for (size_t slot = 0; slot < m_meta->links.size() && slot < row->nested.size(); ++slot) {
        const auto& links = m_meta->links[slot];
        bool changed = false;
        for (const auto& link : links) {
            const TFieldType type = m_meta->defs[link.first].DataType;
            if (!FieldValuesEqual(type, row->values.value(size_t(link.first)), values[size_t(link.first)], false))
                changed = true;
        }
        if (!changed)
            continue;
        DataStore& detail = *row->nested[slot];
        for (auto& d : detail.rows) {
            for (const auto& link : links) {
                // Status and log number of the detail row stay as they are, so following the
                // master does not become a change of its own.
                d->values.set(size_t(link.second), values[size_t(link.first)]);
                if (d->original)
                    d->original->set(size_t(link.second), values[size_t(link.first)]);
            }
        }
        ++detail.version;
    }
    // Only the first edit saves the old values; later edits keep that original, and an inserted
    // row stays usInserted. This has to follow the link comparison above, because it moves
    // row->values away.
    if (logChanges && row->status == usUnmodified) {
        row->original = std::make_unique<PackedValues>(std::move(row->values));
        row->status = usModified;
        row->logSeq = newLogSeq();
        m_logged.insert(row);
    }
    row->values = std::move(values);
    ++version;
}

void DataStore::deleteRow(DataRow* row)
{
    const int index = indexOf(row);
    if (index < 0)
        return;
    std::unique_ptr<DataRow> taken = std::move(rows[size_t(index)]);
    rows.erase(rows.begin() + index);
    // The set must not keep a pointer to a row that is destroyed when this method returns.
    m_logged.erase(taken.get());
    // A row inserted and deleted within the same log leaves no trace. For a modified row the log
    // keeps the values from before the edits, and its detail stores go along so that restoring
    // brings them back.
    if (logChanges && taken->status != usInserted) {
        DeletedRow d;
        d.id = taken->id;
        d.seq = taken->seq;
        d.logSeq = newLogSeq();
        d.original = taken->status == usModified ? std::move(*taken->original) : std::move(taken->values);
        d.nested = std::move(taken->nested);
        deleted.push_back(std::move(d));
    }
    ++version;
}

void DataStore::removeRowUnlogged(DataRow* row)
{
    const int index = indexOf(row);
    if (index < 0)
        return;
    // Comes before the erase below, which destroys the row.
    m_logged.erase(row);
    rows.erase(rows.begin() + index);
    ++version;
}

void DataStore::clear()
{
    m_logged.clear();
    rows.clear();
    deleted.clear();
    ++version;
}

// Counts each deleted row as one, without looking at its details. One deleted master, plus one
// modified master with two inserted details, gives 4.
int DataStore::changeCount() const
{
    int count = int(deleted.size());
    if (!hasDetails()) {
        // Status is checked again because noteStatus only adds rows to the set and does not take
        // them out.
        for (const DataRow* row : m_logged)
            count += row->status != usUnmodified ? 1 : 0;
        return count;
    }
    for (const auto& row : rows) {
        if (row->status != usUnmodified)
            ++count;
        for (const auto& n : row->nested)
            count += n->changeCount();
    }
    return count;
}

bool DataStore::hasChanges() const
{
    if (!deleted.empty())
        return true;
    if (!hasDetails()) {
        return std::any_of(m_logged.begin(), m_logged.end(),
                           [](const DataRow* row) { return row->status != usUnmodified; });
    }
    for (const auto& row : rows) {
        if (row->status != usUnmodified)
            return true;
        for (const auto& n : row->nested) {
            if (n->hasChanges())
                return true;
        }
    }
    return false;
}

// Includes an unmodified row when its details changed, so that the caller can reach them through
// it. Deleted rows are not part of the result.
std::vector<const DataRow*> DataStore::changedRows() const
{
    std::vector<const DataRow*> changed;
    if (!hasDetails()) {
        for (const DataRow* row : m_logged) {
            if (row->status != usUnmodified)
                changed.push_back(row);
        }
        // The set is not kept in row order; sorting by seq matches the order the walk below
        // produces.
        std::sort(changed.begin(), changed.end(), [](const DataRow* a, const DataRow* b) { return a->seq < b->seq; });
        return changed;
    }
    for (const auto& row : rows) {
        bool detailsChanged = false;
        for (const auto& n : row->nested)
            detailsChanged = detailsChanged || n->hasChanges();
        if (row->status != usUnmodified || detailsChanged)
            changed.push_back(row.get());
    }
    return changed;
}

// For code that sets a row's status directly: without this call, a store without details would
// miss the row when counting, listing or merging changes.
void DataStore::noteStatus(DataRow* row)
{
    if (row->status != usUnmodified)
        m_logged.insert(row);
}

// Makes the current values the new baseline: originals and deleted rows are dropped, here and in
// the details, and cancelUpdates can no longer bring them back.
void DataStore::mergeChangeLog()
{
    if (!hasDetails()) {
        for (DataRow* row : m_logged) {
            row->status = usUnmodified;
            row->original.reset();
        }
    } else {
        for (auto& row : rows) {
            row->status = usUnmodified;
            row->original.reset();
            for (auto& n : row->nested)
                n->mergeChangeLog();
        }
    }
    m_logged.clear();
    deleted.clear();
    ++version;
}

void DataStore::cancelUpdates()
{
    // Inserted rows go first, which also frees any seq they took from a deleted row. m_logged
    // still points at them until it is cleared below, so nothing in between may read it.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const std::unique_ptr<DataRow>& r) { return r->status == usInserted; }),
               rows.end());
    for (auto& row : rows) {
        if (row->status == usModified && row->original)
            row->values = std::move(*row->original);
        row->original.reset();
        row->status = usUnmodified;
    }
    // Restoring from the end keeps the remaining indexes valid.
    while (!deleted.empty())
        restoreDeleted(int(deleted.size()) - 1);
    // Runs after the restore so that the details of rows just brought back are reverted too.
    for (auto& row : rows) {
        for (auto& n : row->nested)
            n->cancelUpdates();
    }
    m_logged.clear();
    ++version;
}

DataRow* DataStore::restoreDeleted(int deletedIndex)
{
    DeletedRow d = std::move(deleted[size_t(deletedIndex)]);
    deleted.erase(deleted.begin() + deletedIndex);
    return reinsert(d.id, d.seq, std::move(d.original), std::move(d.nested));
}

DataRow* DataStore::reinsert(quint64 id, qint64 seq, PackedValues values,
                             std::vector<std::shared_ptr<DataStore>> nested)
{
    auto row = std::make_unique<DataRow>();
    // The old id is kept, so the row can still be found by it.
    row->id = id;
    row->seq = seq;
    row->values = std::move(values);
    row->nested = nested.size() == m_meta->childMeta.size() ? std::move(nested) : newNestedStores();
    auto it = std::lower_bound(rows.begin(), rows.end(), seq, seqLess);
    if (it != rows.end() && (*it)->seq == seq) {
        // A row inserted meanwhile took the number: go just before it.
        const size_t index = size_t(it - rows.begin());
        qint64 prev = index > 0 ? rows[index - 1]->seq : 0;
        // A gap of 2 is enough for one row: between 10 and 12 it gets 11. Anything narrower has no
        // free number, and renumbering opens the gap.
        if (rows[index]->seq - prev < 2) {
            renumber();
            prev = index > 0 ? rows[index - 1]->seq : 0;
        }
        row->seq = prev + (rows[index]->seq - prev) / 2;
        it = rows.begin() + qint64(index);
    }
    DataRow* result = row.get();
    rows.insert(it, std::move(row));
    ++version;
    return result;
}

void DataStore::setLogChanges(bool value)
{
    logChanges = value;
    for (auto& row : rows) {
        for (auto& n : row->nested)
            n->setLogChanges(value);
    }
}

std::shared_ptr<DataStore> DataStore::clone() const
{
    auto copy = std::make_shared<DataStore>(m_meta);
    copy->logChanges = logChanges;
    copy->rows.reserve(rows.size());
    for (const auto& row : rows) {
        auto r = std::make_unique<DataRow>();
        // Copies get ids of their own, while seq and logSeq are kept so that row order and change
        // order survive.
        r->id = newRowId();
        r->seq = row->seq;
        r->logSeq = row->logSeq;
        r->status = row->status;
        r->values = row->values;
        if (row->original)
            r->original = std::make_unique<PackedValues>(*row->original);
        for (const auto& n : row->nested)
            r->nested.push_back(n->clone());
        if (r->status != usUnmodified)
            copy->m_logged.insert(r.get());
        copy->rows.push_back(std::move(r));
    }
    for (const auto& d : deleted) {
        DeletedRow c;
        c.id = newRowId();
        c.seq = d.seq;
        c.logSeq = d.logSeq;
        c.original = d.original;
        for (const auto& n : d.nested)
            c.nested.push_back(n->clone());
        copy->deleted.push_back(std::move(c));
    }
    return copy;
}

// Maps each id to where its row lives: live rows by pointer with index -1, deleted rows by a null
// pointer and their position in the deleted list. Details of deleted rows are included. Entries go
// stale once those rows or lists change.
void DataStore::collect(QHash<quint64, Found>& index)
{
    for (auto& row : rows) {
        index.insert(row->id, Found{this, row.get(), -1});
        for (auto& n : row->nested)
            n->collect(index);
    }
    for (size_t i = 0; i < deleted.size(); ++i) {
        index.insert(deleted[i].id, Found{this, nullptr, int(i)});
        for (auto& n : deleted[i].nested)
            n->collect(index);
    }
}

void DataStore::collectChanged(QHash<quint64, Found>& index)
{
    // Changes may lie in the details, so the whole tree is indexed and the result can then also
    // hold unmodified rows.
    if (hasDetails()) {
        collect(index);
        return;
    }
    for (DataRow* row : m_logged)
        index.insert(row->id, Found{this, row, -1});
    for (size_t i = 0; i < deleted.size(); ++i)
        index.insert(deleted[i].id, Found{this, nullptr, int(i)});
}

// Drops the entries whose id is 0, a value newRowId does not hand out. Removing them in one pass
// lets positions taken by collect stay valid until this call.
void DataStore::compactDeleted()
{
    deleted.erase(std::remove_if(deleted.begin(), deleted.end(), [](const DeletedRow& d) { return d.id == 0; }),
                  deleted.end());
}
