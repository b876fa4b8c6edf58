/*
 * Turns a store's change log into a tree of delta records, and holds one refused row for its
 * handler. buildDelta and appendChangedDetails call each other down the levels of live masters,
 * while deletionDelta and appendDeletionDetails do the same below a deleted master, where
 * everything becomes a deletion. Stores are only read, and values are unpacked into the records. A
 * TReconcileRecord refers to its delta and record without copying them, so both must outlive it,
 * and it reports current values only after setCurrent.
 */
#include "platform/dataset/delta.h"

#include <algorithm>

#include "platform/dataset/field_value.h"

namespace {

// Declared ahead because it and deletionDelta call each other, one level of nesting per round.
void appendDeletionDetails(const DataStore& store, const std::vector<std::shared_ptr<DataStore>>& nested,
                           TDeltaRecord& record);

// Every row a deleted master row took with it that the database holds.
TDelta deletionDelta(const std::shared_ptr<DataStore>& store, int fieldIndex)
{
    TDelta delta;
    delta.Meta = store->meta();
    delta.FieldIndex = fieldIndex;
    for (const auto& row : store->rows) {
        // A row still marked inserted has not reached the database, so there is nothing to delete
        // there.
        if (row->status == usInserted)
            continue;
        TDeltaRecord r;
        r.UpdateStatus = usDeleted;
        r.RowId = row->id;
        // The database still has the values from before the first edit: a field read as 5 and
        // edited to 7 goes out as 5.
        r.OldValues = (row->status == usModified && row->original ? *row->original : row->values).unpack();
        appendDeletionDetails(*store, row->nested, r);
        delta.Records.push_back(std::move(r));
    }
    // Detail rows deleted before their master did are still in the database too, so they follow
    // the live ones.
    for (const auto& d : store->deleted) {
        TDeltaRecord r;
        r.UpdateStatus = usDeleted;
        r.RowId = d.id;
        r.OldValues = d.original.unpack();
        appendDeletionDetails(*store, d.nested, r);
        delta.Records.push_back(std::move(r));
    }
    return delta;
}

void appendDeletionDetails(const DataStore& store, const std::vector<std::shared_ptr<DataStore>>& nested,
                           TDeltaRecord& record)
{
    const auto& fields = store.meta()->nestedFields;
    for (size_t slot = 0; slot < nested.size() && slot < fields.size(); ++slot) {
        TDelta d = deletionDelta(nested[slot], fields[slot]);
        if (!d.IsEmpty())
            record.Details.push_back(std::move(d));
    }
}

// When the earliest change of a store (or its detail stores) was logged.
quint64 firstLogSeq(const DataStore& store)
{
    // The largest value stands for no change and loses every comparison: details logged at 12 and
    // 9 give 9, a store without changes gives this value back.
    quint64 first = ~quint64(0);
    for (const auto& row : store.rows) {
        if (row->status != usUnmodified)
            first = std::min(first, row->logSeq);
        for (const auto& n : row->nested)
            first = std::min(first, firstLogSeq(*n));
    }
    for (const auto& d : store.deleted)
        first = std::min(first, d.logSeq);
    return first;
}

// buildDelta leaves FieldIndex at -1, so the master's field is filled in here; slots without
// changes add nothing.
void appendChangedDetails(const DataStore& store, const DataRow& row, TDeltaRecord& record)
{
    const auto& fields = store.meta()->nestedFields;
    for (size_t slot = 0; slot < row.nested.size() && slot < fields.size(); ++slot) {
        TDelta d = buildDelta(*row.nested[slot]);
        if (d.IsEmpty())
            continue;
        d.FieldIndex = fields[slot];
        record.Details.push_back(std::move(d));
    }
}

} // namespace

TDelta buildDelta(const DataStore& store)
{
    const TFieldDefs& defs = store.defs();
    std::vector<std::pair<quint64, TDeltaRecord>> records;
    for (const DataRow* row : store.changedRows()) {
        TDeltaRecord r;
        r.RowId = row->id;
        r.UpdateStatus = row->status;
        quint64 seq = row->logSeq;
        if (row->status == usModified) {
            // Without saved originals the row is compared with itself, and no field counts as
            // changed.
            const PackedValues& old = row->original ? *row->original : row->values;
            r.OldValues = old.unpack();
            r.NewValues = row->values.unpack();
            r.Changed.assign(row->values.size(), false);
            for (int i = 0; i < defs.Count(); ++i) {
                // A nested field has no value of its own to compare; its changes travel in Details
                // and its flag stays false.
                if (defs[i].DataType != ftDataSet)
                    r.Changed[size_t(i)] =
                        !FieldRefsEqual(defs[i].DataType, old.ref(size_t(i)), row->values.ref(size_t(i)), false);
            }
        } else if (row->status == usInserted) {
            r.NewValues = row->values.unpack();
            r.Changed.assign(row->values.size(), false);
            // A null in an inserted row counts as not assigned, so NewValueAssigned answers false
            // for it.
            for (size_t i = 0; i < row->values.size(); ++i)
                r.Changed[i] = !row->values.isNull(i);
        } else {
            // The row is only here for its details, so both sides carry the same values and no
            // flag is set.
            r.OldValues = row->values.unpack();
            r.NewValues = r.OldValues;
            r.Changed.assign(row->values.size(), false);
        }
        appendChangedDetails(store, *row, r);
        // Must come after the details are gathered, since they alone decide whether an unchanged
        // master is listed.
        if (row->status == usUnmodified) {
            if (r.Details.empty())
                continue;
            // An unchanged master row goes where its first detail change went.
            seq = ~quint64(0);
            for (const auto& n : row->nested)
                seq = std::min(seq, firstLogSeq(*n));
        }
        records.emplace_back(seq, std::move(r));
    }
    for (const auto& d : store.deleted) {
        TDeltaRecord r;
        r.RowId = d.id;
        r.UpdateStatus = usDeleted;
        r.OldValues = d.original.unpack();
        appendDeletionDetails(store, d.nested, r);
        records.emplace_back(d.logSeq, std::move(r));
    }
    // Live and deleted rows were collected separately and are merged by log number: a master whose
    // first detail change was 4 lands between rows logged at 3 and 6. The stable sort leaves equal
    // numbers in the order collected.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    TDelta delta;
    delta.Meta = store.meta();
    delta.Records.reserve(records.size());
    for (auto& r : records)
        delta.Records.push_back(std::move(r.second));
    return delta;
}

// Works on its own copy of the new values, so a handler's corrections never reach the delta. A
// deletion starts with nulls and nothing assigned.
TReconcileRecord::TReconcileRecord(const TDelta& delta, const TDeltaRecord& record) : m_delta(delta), m_record(record)
{
    const size_t n = size_t(delta.FieldDefs().Count());
    m_newAssigned.assign(n, false);
    m_curAssigned.assign(n, false);
    if (record.UpdateStatus == usDeleted) {
        m_newValues.assign(n, QVariant());
    } else {
        m_newValues = record.NewValues;
        // Brings the list to one entry per definition, which SetNewValue relies on for its range
        // check.
        m_newValues.resize(n);
        for (size_t i = 0; i < n && i < record.Changed.size(); ++i)
            m_newAssigned[i] = record.Changed[i];
    }
}

TUpdateKind TReconcileRecord::UpdateKind() const
{
    switch (m_record.UpdateStatus) {
    case usInserted:
        return ukInsert;
    case usDeleted:
        return ukDelete;
    // An unchanged master that carries detail changes is reported as a modification as well.
    default:
        return ukModify;
    }
}

QVariant TReconcileRecord::OldValue(int index) const
{
    if (m_record.UpdateStatus == usInserted || index < 0 || size_t(index) >= m_record.OldValues.size())
        return QVariant();
    return m_record.OldValues[size_t(index)];
}

bool TReconcileRecord::NewValueAssigned(int index) const
{
    return index >= 0 && size_t(index) < m_newAssigned.size() && m_newAssigned[size_t(index)];
}

// An invalid result means either unassigned or assigned null; NewValueAssigned tells them apart.
QVariant TReconcileRecord::NewValue(int index) const
{
    return NewValueAssigned(index) ? m_newValues[size_t(index)] : QVariant();
}

// Marks the field assigned even when the value equals the old one, and ignores an index out of
// range.
void TReconcileRecord::SetNewValue(int index, const QVariant& value)
{
    if (index < 0 || size_t(index) >= m_newValues.size())
        return;
    const TFieldDef& def = m_delta.FieldDefs()[index];
    m_newValues[size_t(index)] = NormalizeFieldValue(def.DataType, def.Size, value);
    m_newAssigned[size_t(index)] = true;
    m_corrected = true;
}

bool TReconcileRecord::CurValueAssigned(int index) const
{
    return index >= 0 && size_t(index) < m_curAssigned.size() && m_curAssigned[size_t(index)];
}

QVariant TReconcileRecord::CurValue(int index) const
{
    return CurValueAssigned(index) ? m_current[size_t(index)] : QVariant();
}

void TReconcileRecord::setCurrent(const RowValues& current)
{
    m_currentFound = true;
    m_current = current;
    const TFieldDefs& defs = m_delta.FieldDefs();
    // An inserted row has no old values, so what the database holds is compared with what the row
    // wanted to write.
    const RowValues& compareWith = m_record.UpdateStatus == usInserted ? m_record.NewValues : m_record.OldValues;
    for (int i = 0; i < defs.Count() && size_t(i) < current.size(); ++i) {
        // Nested and computed fields have no column in the update table to conflict with.
        if (defs[i].DataType == ftDataSet || defs[i].Origin.isEmpty())
            continue;
        const QVariant other = size_t(i) < compareWith.size() ? compareWith[size_t(i)] : QVariant();
        // With an old value of 5, a database value of 8 is assigned and shown, while 5 leaves the
        // field unassigned.
        m_curAssigned[size_t(i)] = !FieldValuesEqual(defs[i].DataType, current[size_t(i)], other, false);
    }
}
