// The change log of a dataset as handed to its provider, and the refused-row
// record that reconcile handlers see.
//
// A TDelta lists, in log order, the rows inserted, modified or deleted since
// the log was last merged.  A modified row carries its old values (as read)
// and its new values with a flag per changed field; a master row that is
// itself unchanged appears with usUnmodified when some of its detail rows
// changed.  Detail changes sit under their master row, one TDelta per nested
// field.
#pragma once

#include <QVariant>
#include <memory>
#include <vector>

#include "platform/dataset/data_store.h"

struct TDelta;

struct TDeltaRecord
{
    TUpdateStatus UpdateStatus = usUnmodified;
    quint64 RowId = 0;
    RowValues OldValues;       // modified, deleted, unmodified: values as read
    RowValues NewValues;       // modified, inserted, unmodified: values now
    std::vector<bool> Changed; // modified: fields whose value differs from OldValues
    std::vector<TDelta> Details;
};

struct TDelta
{
    StoreMetaPtr Meta;   // definitions and update table
    int FieldIndex = -1; // detail delta: the master's nested field
    std::vector<TDeltaRecord> Records;

    const TFieldDefs& FieldDefs() const { return Meta->defs; }
    const QString& TableName() const { return Meta->tableName; }
    bool IsEmpty() const { return Records.empty(); }
};

// One refused row as a reconcile handler sees it: per field the old value
// (as read), the new value (assigned where the row changed it, or every
// field of an inserted row) and the current value in the database (assigned
// where it differs from the old value).  Under raCorrect the handler writes
// corrected new values with SetNewValue.
class TReconcileRecord
{
public:
    TReconcileRecord(const TDelta& delta, const TDeltaRecord& record);

    const TFieldDefs& FieldDefs() const { return m_delta.FieldDefs(); }
    int FieldCount() const { return m_delta.FieldDefs().Count(); }
    int IndexOf(const QString& fieldName) const { return m_delta.Meta->indexOf(fieldName); }
    const QString& TableName() const { return m_delta.TableName(); }
    TUpdateKind UpdateKind() const;

    QVariant OldValue(int index) const;
    bool NewValueAssigned(int index) const;
    QVariant NewValue(int index) const;
    void SetNewValue(int index, const QVariant& value);
    bool CurValueAssigned(int index) const;
    QVariant CurValue(int index) const;

    // Whether the database still holds the row (looked up by its key).
    bool CurrentRowFound() const { return m_currentFound; }

    // Filled by the provider.
    void setCurrent(const RowValues& current);
    const RowValues& current() const { return m_current; }
    // The new values after the handler's corrections.
    const RowValues& newValues() const { return m_newValues; }
    const std::vector<bool>& newAssigned() const { return m_newAssigned; }
    bool corrected() const { return m_corrected; }

private:
    const TDelta& m_delta;
    const TDeltaRecord& m_record;
    RowValues m_newValues;
    std::vector<bool> m_newAssigned;
    bool m_corrected = false;
    bool m_currentFound = false;
    RowValues m_current;
    std::vector<bool> m_curAssigned;
};

// The change log of a store (and its detail stores) in log order.
TDelta buildDelta(const DataStore& store);
