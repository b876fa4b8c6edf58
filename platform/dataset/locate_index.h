// A hash index of one cursor's visible rows on the fields of a Locate that
// the cursor repeats (internal to the dataset layer): a lookup by key
// visits the few rows whose values hash alike instead of every row.
//
// The hash folds letter case (as Qt compares texts without regard to case),
// so one index serves lookups with and without loCaseInsensitive; the
// cursor still checks each candidate with its own comparison, and finds the
// first match in its view order.  Rows whose values have no canonical
// hashed form (a value stored in another form than the field's usual one,
// a NaN) are kept aside and checked on every lookup, so the answers are
// always those of a scan.
//
//     LocateIndex index(defs, fields);
//     index.build(view);                     // view in the cursor's order
//     quint64 key;
//     if (index.keyHash(keys, &key))
//         if (const auto* group = index.group(key)) ...  // rows in view order
//     index.add(row, less); index.remove(row, less);  // as the view changes
#pragma once

#include <QHash>
#include <functional>
#include <vector>

#include "platform/dataset/data_store.h"

class LocateIndex
{
public:
    // The cursor's view order.
    using Less = std::function<bool(const DataRow*, const DataRow*)>;

    LocateIndex(const TFieldDefs& defs, std::vector<int> fields);

    // Whether every field's type has a hashed form.
    static bool Supports(const TFieldDefs& defs, const std::vector<int>& fields);

    const std::vector<int>& fields() const { return m_fields; }
    // Every row of the view, which is in the cursor's order.
    void build(const std::vector<DataRow*>& view);
    // A row that entered the view, or left it (remove before the row's
    // values change: it is found by them).
    void add(DataRow* row, const Less& less);
    void remove(DataRow* row, const Less& less);

    // The hash of lookup keys (one per field, in field order); false when a
    // key has no hashed form and only a scan can answer.
    bool keyHash(const PackedValues& keys, quint64* hash) const;
    // The rows whose values hash alike, in view order: the first, then the
    // others (most keys have one row, which needs no list of its own).
    struct Group
    {
        DataRow* first = nullptr;
        std::vector<DataRow*> more;

        template <typename Visit>
        const DataRow* findFirst(const Visit& matches) const
        {
            if (first && matches(first))
                return first;
            for (const DataRow* row : more) {
                if (matches(row))
                    return row;
            }
            return nullptr;
        }
    };
    // The rows whose values hash to `hash` (null when none).
    const Group* group(quint64 hash) const;
    // The rows without a hashed form, in view order.
    const std::vector<DataRow*>& unhashed() const { return m_unhashed; }

private:
    bool rowHash(const DataRow* row, quint64* hash) const;
    static void insertOrdered(std::vector<DataRow*>& rows, DataRow* row, const Less& less);
    static void eraseOrdered(std::vector<DataRow*>& rows, DataRow* row, const Less& less);

    std::vector<int> m_fields;
    std::vector<TFieldType> m_types;
    QHash<quint64, Group> m_groups;
    std::vector<DataRow*> m_unhashed;
};
