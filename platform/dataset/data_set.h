// The in-memory dataset: a cursor over rows with Delphi's states, events,
// navigation, filter, index and locate.  TClientDataSet (client datasets fed
// by providers, created from field definitions, cloned, nested) and
// TSqlQuery (a query run on a database connection) build on it.
//
// States and event order are Delphi's:
//   Append/Insert: BeforeInsert, BeforeScroll, OnNewRecord (state dsInsert),
//                  AfterInsert, AfterScroll.  After Append, Eof is True.
//   Edit:          BeforeEdit, AfterEdit (Edit on an empty dataset inserts).
//   Post:          BeforePost, required-field check, AfterPost.
//   Cancel:        BeforeCancel, AfterCancel.
//   Delete:        BeforeDelete, BeforeScroll, AfterDelete, AfterScroll
//                  (Delete while inserting cancels the insert).
//   First/Last/Next/Prior/MoveBy/Locate: BeforeScroll, AfterScroll (Locate:
//                  AfterScroll only when found); Open ends with AfterScroll.
// Moving, locating and changing the filter or index first post a modified
// row being edited or inserted and cancel an unmodified one.
//
// Filter: a text such as "Category = 'FARM' and Active <> 0" applied when
// Filtered is True.  The language: field names (or [names with blanks]),
// numbers, 'quoted texts' ('' for a quote), TRUE, FALSE, NULL, = <> < > <=
// >=, IS [NOT] NULL, [NOT] IN (list), AND, OR, NOT and parentheses, keywords
// in any letter case.  A comparison with a null value is never true.  Text
// comparisons respect letter case.  Hidden rows are invisible to navigation,
// RecordCount and Locate.
//
// IndexFieldNames: "A;B" orders the rows ascending by those fields (nulls
// first); empty keeps the natural order (the order of fetching and
// appending, inserted rows in front of the row that was current).  Locate on
// the leading index field is a binary search; a Locate repeated on the same
// fields builds a hash index of them (kept while rows are edited, inserted
// and deleted through the cursor, rebuilt when the rows or the filter
// change otherwise), so lookups in a loop cost no scan whatever the order.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/dataset/data_store.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/field.h"

class FilterExpression;
class LocateIndex;

class TDataSet
{
public:
    using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
    using TDataLink = std::function<void(TDataEvent event)>;

    explicit TDataSet(const QString& name = QString());
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // ---- opening
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool value);
    void Open();
    // Discards a row being edited or inserted.
    void Close();
    TDataSetState State() const { return m_state; }

    // ---- fields
    // The definitions CreateDataSet uses; after opening, those of the data.
    TFieldDefs& FieldDefs() { return m_fieldDefs; }
    TFields& Fields() { return m_fields; }
    int FieldCount() const { return m_fields.Count(); }
    // Raises EDatabaseError "Field 'X' not found".
    TField* FieldByName(const QString& name) const;
    TField* FindField(const QString& name) const;
    // FindField for a Latin-1 name that keeps its address (a literal): the
    // name is looked up once for each shape of the rows and then found by
    // its address, for passes that read fields by name row after row.
    TField* FindFieldLiteral(const char* name) const;
    QStringList GetFieldNames() const;

    // ---- navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecordCount() const;
    // 1-based position among the visible rows; 0 when there is none.
    int RecNo() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    // The stored value of a field in the visible row at 0-based position Row
    // (in index order), without moving the cursor: grids draw the rows they
    // show this way.  An invalid QVariant outside the rows.  The row being
    // edited reads as stored; its edits are in the fields.
    QVariant RowValue(int Row, int Field) const;
    // The same value as a number, without a QVariant on the way, when it
    // is held as one (a whole number or a floating-point one); False for
    // any other value (null, text, ...), which RowValue then gives.
    // Reports that read many rows read their figures this way.
    bool RowNumber(int Row, int Field, double* Value) const;

    // ---- editing
    void Edit();
    void Append();
    void Insert();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return m_modified; }
    void CheckBrowseMode();
    // The change-log status of the current row.
    TUpdateStatus UpdateStatus() const;

    // ---- filter, index, locate
    const QString& Filter() const { return m_filterText; }
    // Raises EDatabaseError for a text that cannot be parsed or names a
    // missing field (when the dataset is open and filtered).
    void SetFilter(const QString& text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool value);
    const QString& IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& names);
    // KeyFields "A" or "A;B" (blanks around names ignored); KeyValues one
    // value or a QVariantList with one value per field.  Moves to the first
    // visible row (in index order) that matches and answers True; leaves the
    // cursor alone and answers False when none does.
    bool Locate(const QString& KeyFields, const QVariant& KeyValues, TLocateOptions Options = {});

    // ---- controls (views bound to the dataset)
    // While disabled (nested calls count) data links hear nothing; enabling
    // the last time tells them the data changed.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    int AddDataLink(TDataLink link);
    void RemoveDataLink(int handle);

    // ---- events
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel,
        AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll, OnNewRecord;

    // ---- for TField
    const TFieldDef& fieldDef(int index) const;
    QVariant fieldValue(int index) const;
    void setFieldValue(int index, const QVariant& value);
    [[noreturn]] void databaseError(const QString& message) const;

protected:
    // Supplies the rows of a dataset being opened (attachStore).
    virtual void InternalOpen() = 0;
    virtual void InternalClose() { }
    // Called whenever the current row may have changed.
    virtual void CurrentRowChanged() { }
    // Prepares the values of a new row before OnNewRecord.
    virtual void InitRecord(RowValues& values) { }
    // Before a row is edited, inserted or deleted.
    virtual void CheckCanModify() { }

    // Makes `store` the dataset's rows and builds the fields.
    void attachStore(std::shared_ptr<DataStore> store);
    // Switches the rows of an open dataset (nested details following their
    // master) and goes to the first row.
    void switchStore(std::shared_ptr<DataStore> store);
    const std::shared_ptr<DataStore>& store() const { return m_store; }
    // Before the rows change: rows shared with a result cache become a copy
    // of this dataset's own, on the same row, logging changes as the
    // dataset does.
    void ownSharedStore();
    DataRow* currentRow() const;
    // After the rows changed outside this cursor: rebuild the view and keep
    // the current row when it is still visible.
    void resync();
    void dataEvent(TDataEvent event);
    void setLogChangesFlag(bool value) { m_logChanges = value; }
    bool logChangesFlag() const { return m_logChanges; }
    void copyCursorSettings(const TDataSet& source);
    void positionOn(const DataRow* row);

private:
    friend class FilterExpression;

    void checkActive() const;
    void ensureView() const;
    void rebuildView() const;
    bool passesFilter(const DataRow* row) const;
    bool lessByIndex(const DataRow* a, const DataRow* b) const;
    int viewPositionOf(const DataRow* row) const;
    int insertionPoint(const DataRow* row) const;
    void placeAfterChange(DataRow* row, bool viewWasCurrent, int oldPos, bool isNew);
    // Moves the edited row at that view position to its place by the index;
    // answers the new position.
    int moveWithinView(int from);
    void setPos(int pos) const;
    void positionFirst();
    bool findInIndex(const std::vector<int>& fields, const PackedValues& keys, bool caseInsensitive, int* found) const;
    bool rowMatches(const DataRow* row, const std::vector<int>& fields, const PackedValues& keys,
                    bool caseInsensitive) const;
    // The view's order: natural, or by the index.
    bool viewLess(const DataRow* a, const DataRow* b) const;
    // The hash index of a Locate's fields once the cursor repeats it; null
    // while it does not (yet) pay.
    LocateIndex* locateIndexFor(const std::vector<int>& fields);
    // False when the keys have no hashed form (a scan must answer).
    bool findByLocateIndex(const LocateIndex& index, const std::vector<int>& fields, const PackedValues& keys,
                           bool caseInsensitive, int* found) const;
    void dropLocateIndexes() const;
    void locateIndexesAdd(DataRow* row) const;
    void locateIndexesRemove(DataRow* row) const;
    void compileFilter();
    // After a filter change: the new filter, or the old one again (undo)
    // when the new one does not compile; then the first visible row.
    void refilter(const std::function<void()>& undo);
    void compileIndex();
    void buildFields();
    void beginInsert(bool append);
    void fire(const TDataSetNotifyEvent& event)
    {
        if (event)
            event(this);
    }
    void scrolled();

    QString m_name;
    TDataSetState m_state = dsInactive;
    TFieldDefs m_fieldDefs;
    TFields m_fields;
    std::shared_ptr<DataStore> m_store;
    bool m_logChanges = true;

    // The visible rows in index order, rebuilt when the store's version moves.
    // FindFieldLiteral's names (by address) and their fields' indexes, for
    // the fields built now.
    mutable QHash<const char*, int> m_literalFields;

    mutable std::vector<DataRow*> m_view;
    // With an index: the first index field's value of each view row, side
    // by side, so a lookup's binary search stays in one small array.  They
    // point into the rows: rebuilt with the view, and set again for a row
    // whose values a Post replaced.
    mutable std::vector<FieldRef> m_indexKeys;
    mutable quint64 m_viewVersion = 0;
    mutable int m_pos = -1;
    mutable DataRow* m_current = nullptr; // compared, never followed, until found in the view
    mutable quint64 m_currentId = 0;
    bool m_bof = true;
    bool m_eof = true;

    RowValues m_buffer;
    bool m_modified = false;
    bool m_appending = false;
    qint64 m_insertBeforeSeq = 0; // Insert: the natural place of the row that was current
    quint64 m_editRowId = 0;      // Edit: the row being edited

    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<FilterExpression> m_filter; // compiled while open and filtered
    StoreMetaPtr m_compiledFor;                 // the shape m_filter and m_indexFields fit
    QString m_indexFieldNames;
    std::vector<int> m_indexFields;
    QString m_locateFieldNames;
    std::vector<int> m_locateFields;
    StoreMetaPtr m_locateMeta;
    // The fields of recent Locates, how often each was asked for since the
    // view was last rebuilt, how many uses build its hash index, and the
    // index once built.
    struct LocateSlot
    {
        std::vector<int> fields;
        int uses = 0;
        int usesToBuild = 2;
        std::unique_ptr<LocateIndex> index;
    };
    mutable std::vector<LocateSlot> m_locateSlots;

    int m_disableCount = 0;
    bool m_changedWhileDisabled = false;
    int m_nextLink = 1;
    std::vector<std::pair<int, TDataLink>> m_links;
};
