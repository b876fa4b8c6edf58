// The rows behind one or more cursors (a dataset and its clones): field
// definitions, rows in their natural order, and the change log (each row's
// update status with its values as last read, and the rows deleted since).
// Internal to the dataset layer; other code uses TClientDataSet.
//
// Rows keep their address for their whole life, so cursors and indexes
// refer to them by pointer; every change bumps `version`, which tells each
// cursor to rebuild its view of the rows.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/dataset/field_def.h"
#include "platform/dataset/packed_values.h"

class DataStore;

// What every store of one shape shares: the definitions, a name index, the
// update table, and for each nested-dataset field its slot and the shape of
// its detail stores.
struct StoreMeta
{
    TFieldDefs defs;
    QString tableName;
    QHash<QString, int> nameIndex;                           // lower-case name -> first field of that name
    std::vector<int> nestedFields;                           // slot -> field index
    std::vector<int> nestedSlot;                             // field index -> slot, -1 for other fields
    std::vector<std::shared_ptr<const StoreMeta>> childMeta; // slot -> detail shape
    std::vector<std::vector<std::pair<int, int>>> links;     // slot -> (master field, detail field)

    int indexOf(const QString& name) const;
    static std::shared_ptr<const StoreMeta> create(const TFieldDefs& defs, const QString& tableName);
};
using StoreMetaPtr = std::shared_ptr<const StoreMeta>;

struct DataRow
{
    quint64 id = 0;     // unique in the process: identifies the row in a change log
    qint64 seq = 0;     // natural order
    quint64 logSeq = 0; // when the row entered the change log
    TUpdateStatus status = usUnmodified;
    PackedValues values;
    std::unique_ptr<PackedValues> original;         // usModified: values before the first change
    std::vector<std::shared_ptr<DataStore>> nested; // slot -> detail rows
};

// A row deleted since the change log was last merged.
struct DeletedRow
{
    quint64 id = 0; // 0 once the entry is settled (see compactDeleted)
    qint64 seq = 0;
    quint64 logSeq = 0;
    PackedValues original;
    std::vector<std::shared_ptr<DataStore>> nested;
};

class DataStore : public std::enable_shared_from_this<DataStore>
{
public:
    explicit DataStore(StoreMetaPtr meta);

    const StoreMetaPtr& meta() const { return m_meta; }
    const TFieldDefs& defs() const { return m_meta->defs; }
    int fieldCount() const { return m_meta->defs.Count(); }

    std::vector<std::unique_ptr<DataRow>> rows; // natural order (ascending seq)
    std::vector<DeletedRow> deleted;
    quint64 version = 1;
    bool logChanges = true;
    // Kept by a result cache and opened by any number of datasets at once
    // (query_result_cache.h): never changed, a dataset about to change its
    // rows takes a copy first.  Its logChanges is no dataset's.
    bool shared = false;

    static quint64 newRowId();
    static quint64 newLogSeq();
    void touch() { ++version; }

    // Takes fetched rows (unlogged) at the end, in their order.
    void adoptRows(std::vector<std::unique_ptr<DataRow>> fetched);

    // Adds a row at the end, or in front of the row numbered `beforeSeq`
    // (where it stood, should it be gone meanwhile); the row gets empty
    // detail stores.  `logged` marks it inserted when changes are logged.
    DataRow* appendRow(RowValues values, bool logged = true);
    DataRow* insertRowBefore(qint64 beforeSeq, RowValues values);
    // Position of a row in `rows`, -1 when it is not there.
    int indexOf(const DataRow* row) const;
    // Writes new values, logging the old ones; detail rows follow a change
    // of the master's link fields.
    void updateRow(DataRow* row, RowValues values);
    // Removes a row, logging it as deleted unless it was inserted since the
    // last merge.
    void deleteRow(DataRow* row);
    // Removes a row without logging anything.
    void removeRowUnlogged(DataRow* row);
    // Removes every row and forgets the change log.
    void clear();

    int changeCount() const;
    bool hasChanges() const;
    void mergeChangeLog();
    void cancelUpdates();
    void setLogChanges(bool value);

    // A deep copy (rows, change log, detail stores).
    std::shared_ptr<DataStore> clone() const;
    // Empty detail stores for a new row of this store.
    std::vector<std::shared_ptr<DataStore>> newNestedStores() const;

    // Every live and deleted row by id, here and in all detail stores.
    struct Found
    {
        DataStore* store = nullptr;
        DataRow* row = nullptr;
        int deletedIndex = -1;
    };
    void collect(QHash<quint64, Found>& index);
    // The same for the rows a change log can name: those changed or deleted
    // and (in a store with details) every row with its details.
    void collectChanged(QHash<quint64, Found>& index);
    // The rows that belong in the change log, in their natural order: those
    // changed, and master rows whose details changed.
    std::vector<const DataRow*> changedRows() const;
    // A row's update status was set outside the store (an apply's outcome).
    void noteStatus(DataRow* row);
    // Drops the deleted entries whose id was set to 0.
    void compactDeleted();

    // Restores a deleted row at its place in the natural order.
    DataRow* restoreDeleted(int deletedIndex);
    // Puts a row back at a place of the natural order (unlogged).
    DataRow* reinsert(quint64 id, qint64 seq, PackedValues values, std::vector<std::shared_ptr<DataStore>> nested);

private:
    void renumber();
    bool hasDetails() const { return !m_meta->childMeta.empty(); }

    StoreMetaPtr m_meta;
    // Every row whose update status is not usUnmodified, and maybe some
    // whose status went back: a large store's change log is read from here
    // instead of from every row.  Rows leave it before they are freed.
    std::unordered_set<DataRow*> m_logged;
};
