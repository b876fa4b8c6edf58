// The cursor half of TDataSet: the view of visible rows in index order,
// navigation, filter, index and locate.
#include "platform/dataset/data_set.h"

#include <QScopeGuard>
#include <algorithm>

#include "platform/dataset/field_value.h"
#include "platform/dataset/filter_expression.h"
#include "platform/dataset/locate_index.h"

namespace {

// Below this many visible rows a scan is as quick as a lookup.
constexpr size_t kMinRowsForLocateIndex = 16;
// Locates on other fields than the last few build no index.
constexpr size_t kLocateSlots = 4;

// The leading comparison of an index: texts without regard to case (the
// full order breaks ties by case, so this one is coarser but consistent).
std::vector<int> fieldList(const StoreMeta& meta, const QString& names, const TDataSet& dataSet)
{
    std::vector<int> fields;
    // Blank parts are skipped: "A; B;" gives the two fields A and B, and an empty text gives an
    // empty list, which means natural order to an index and an error to Locate. The order of the
    // names is kept, since it decides both sorting and the pairing with key values.
    for (const QString& part : names.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        const int index = meta.indexOf(name);
        if (index < 0)
            dataSet.databaseError(QStringLiteral("Field '%1' not found").arg(name));
        fields.push_back(index);
    }
    return fields;
}

} // namespace

// Brings the view up to date first, so the answer can differ from the row seen before the store
// changed. Null means that no row is visible. The pointer should not be kept across changes to the
// rows.
DataRow* TDataSet::currentRow() const
{
    if (!m_store)
        return nullptr;
    ensureView();
    return m_pos >= 0 && size_t(m_pos) < m_view.size() ? m_view[size_t(m_pos)] : nullptr;
}

// The position and the identity of the row there are always set together, because rebuildView
// finds the row again by pointer and id. The view must be up to date when this is called.
void TDataSet::setPos(int pos) const
{
    m_pos = pos;
    if (pos >= 0 && size_t(pos) < m_view.size()) {
        m_current = m_view[size_t(pos)];
        m_currentId = m_current->id;
    } else {
        m_current = nullptr;
        m_currentId = 0;
    }
}

// The view is rebuilt lazily: changes to the rows only move the store's version, and the next
// reader pays for one rebuild. It is const because reading methods need it too, hence the mutable
// members.
void TDataSet::ensureView() const
{
    if (m_store && m_viewVersion != m_store->version)
        rebuildView();
}

bool TDataSet::passesFilter(const DataRow* row) const
{
    // Judges the stored values, so a row being edited stays visible until its changes are posted.
    return !m_filter || m_filter->matches(row->values);
}

bool TDataSet::lessByIndex(const DataRow* a, const DataRow* b) const
{
    for (int field : m_indexFields) {
        const TFieldType type = m_store->defs()[field].DataType;
        const int c = CompareFieldRefs(type, a->values.ref(size_t(field)), b->values.ref(size_t(field)));
        if (c != 0)
            return c < 0;
    }
    // Rows with equal index values keep their natural order: two rows with the value 5 and seq 10
    // and 20 stand in that order. The tie-break also lets a binary search arrive at one particular
    // row among equals.
    return a->seq < b->seq;
}

void TDataSet::rebuildView() const
{
    // The lookup indexes hold pointers to rows of the old view, so they go before it does.
    dropLocateIndexes();
    m_view.clear();
    m_view.reserve(m_store->rows.size());
    // Without an index the view keeps the store's order, and the binary searches by seq elsewhere
    // rely on the rows standing there in ascending seq.
    for (const auto& row : m_store->rows) {
        if (passesFilter(row.get()))
            m_view.push_back(row.get());
    }
    m_indexKeys.clear();
    if (!m_indexFields.empty()) {
        // Sorted with the first field's value beside each row: most
        // comparisons end there without reaching into the rows.
        const size_t f = size_t(m_indexFields[0]);
        const TFieldType type = m_store->defs()[int(f)].DataType;
        std::vector<std::pair<FieldRef, DataRow*>> keyed;
        keyed.reserve(m_view.size());
        for (DataRow* row : m_view)
            keyed.emplace_back(row->values.ref(f), row);
        std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
            const int c = CompareFieldRefs(type, a.first, b.first);
            // Equal first values go to lessByIndex, which compares the remaining fields and then
            // seq.
            return c != 0 ? c < 0 : lessByIndex(a.second, b.second);
        });
        m_indexKeys.reserve(keyed.size());
        for (size_t i = 0; i < keyed.size(); ++i) {
            m_view[i] = keyed[i].second;
            m_indexKeys.push_back(keyed[i].first);
        }
    }
    m_viewVersion = m_store->version;

    // Stay on the row that was current when it is still visible.  The old
    // pointer is only compared: the row may be gone.
    int found = -1;
    if (m_current) {
        for (size_t i = 0; i < m_view.size(); ++i) {
            // Both tests are needed: a new row may have been given the address of a deleted one,
            // and only the id tells them apart.
            if (m_view[i] == m_current && m_view[i]->id == m_currentId) {
                found = int(i);
                break;
            }
        }
    }
    const int size = int(m_view.size());
    if (found < 0)
        found = size == 0 ? -1 : std::clamp(m_pos, 0, size - 1);
    setPos(found);
}

void TDataSet::resync()
{
    ensureView();
    // While a row is edited or inserted the flags keep their values, as Eof is True after Append
    // although the cursor has not moved.
    if (m_state == dsBrowse)
        m_bof = m_eof = m_view.empty();
}

int TDataSet::viewPositionOf(const DataRow* row) const
{
    if (!row)
        return -1;
    // The binary search works when the row sorts where it stands. The pointer comparison after it
    // is essential, since lower_bound also gives a position for a row that is not in the view.
    auto it = m_indexFields.empty()
        ? std::lower_bound(m_view.begin(), m_view.end(), row,
                           [](const DataRow* a, const DataRow* b) { return a->seq < b->seq; })
        : std::lower_bound(m_view.begin(), m_view.end(), row,
                           [this](const DataRow* a, const DataRow* b) { return lessByIndex(a, b); });
    if (it != m_view.end() && *it == row)
        return int(it - m_view.begin());
    // A filter may hide it; an index built before its values changed would
    // not find it by value.
    for (size_t i = 0; i < m_view.size(); ++i) {
        if (m_view[i] == row)
            return int(i);
    }
    return -1;
}

// Answers the place of the first view row that does not sort before this one, the end of the view
// if there is none. In natural order, a row with seq 25 among 10, 20 and 30 goes to position 2.
// The row itself must not be in the view yet.
int TDataSet::insertionPoint(const DataRow* row) const
{
    auto it = m_indexFields.empty()
        ? std::lower_bound(m_view.begin(), m_view.end(), row,
                           [](const DataRow* a, const DataRow* b) { return a->seq < b->seq; })
        : std::lower_bound(m_view.begin(), m_view.end(), row,
                           [this](const DataRow* a, const DataRow* b) { return lessByIndex(a, b); });
    return int(it - m_view.begin());
}

void TDataSet::placeAfterChange(DataRow* row, bool viewWasCurrent, int oldPos, bool isNew)
{
    if (!viewWasCurrent) {
        // Naming the row as current makes the rebuild put the cursor on it, wherever it lands. If
        // the filter hides it, the rebuild falls back to the old position.
        m_current = row;
        m_currentId = row->id;
        rebuildView();
        return;
    }
    const bool keyed = !m_indexFields.empty();
    // Post may have found the row at another position than expected, or the row may be new, so its
    // presence at oldPos is checked before the view is changed there.
    const bool inView = !isNew && oldPos >= 0 && size_t(oldPos) < m_view.size() && m_view[size_t(oldPos)] == row;
    if (inView && passesFilter(row)) {
        // An edited row moves only as far as its index values take it, so
        // a batch of edits costs no more than the moves themselves.
        setPos(keyed ? moveWithinView(oldPos) : oldPos);
        // Taking over the store's version declares the mended view current; without it the next
        // ensureView would rebuild everything and drop the lookup indexes.
        m_viewVersion = m_store->version;
        locateIndexesAdd(row);
        return;
    }
    if (inView) {
        // The edited row no longer passes the filter. m_view and m_indexKeys run in parallel, so
        // each insertion or removal is made in both.
        m_view.erase(m_view.begin() + oldPos);
        if (keyed)
            m_indexKeys.erase(m_indexKeys.begin() + oldPos);
    }
    if (passesFilter(row)) {
        const int p = insertionPoint(row);
        m_view.insert(m_view.begin() + p, row);
        if (keyed)
            m_indexKeys.insert(m_indexKeys.begin() + p, row->values.ref(size_t(m_indexFields[0])));
        m_viewVersion = m_store->version;
        setPos(p);
        locateIndexesAdd(row);
        return;
    }
    m_viewVersion = m_store->version;
    const int size = int(m_view.size());
    // The changed row is hidden, so the cursor goes to the row that took its place, or to the last
    // one: after position 2 of three rows was hidden, it stands at 1. Post had already taken an
    // edited row out of the lookup indexes, and a hidden row is not added back.
    setPos(size == 0 ? -1 : std::clamp(oldPos, 0, size - 1));
}

// Needs an index, and a view in which only the row at this position may be out of order. The
// searches therefore cover just the rows before it or just those after it, which are still sorted.
int TDataSet::moveWithinView(int from)
{
    DataRow* row = m_view[size_t(from)];
    const auto less = [this](const DataRow* a, const DataRow* b) { return lessByIndex(a, b); };
    const auto begin = m_view.begin();
    int to = from;
    if (from > 0 && !less(m_view[size_t(from - 1)], row)) {
        // Toward the front: with 10, 20, 30, 40 and the last one changed to 15, the search over
        // the first three gives 1, and the rotation makes 10, 15, 20, 30.
        to = int(std::lower_bound(begin, begin + from, row, less) - begin);
        std::rotate(begin + to, begin + from, begin + from + 1);
        std::rotate(m_indexKeys.begin() + to, m_indexKeys.begin() + from, m_indexKeys.begin() + from + 1);
    } else if (size_t(from + 1) < m_view.size() && !less(row, m_view[size_t(from + 1)])) {
        // Toward the end: with 10, 20, 30, 40 and the first one changed to 35, the search stops at
        // 40, so end is 3. The rotation makes 20, 30, 35, 40, and the row stands at end - 1, which
        // is 2.
        const int end = int(std::lower_bound(begin + from + 1, m_view.end(), row, less) - begin);
        std::rotate(begin + from, begin + from + 1, begin + end);
        std::rotate(m_indexKeys.begin() + from, m_indexKeys.begin() + from + 1, m_indexKeys.begin() + end);
        to = end - 1;
    }
    // Needed even when the row did not move, because Post replaced the values the old reference
    // pointed into. Until here the stale reference is only shifted along, not read.
    m_indexKeys[size_t(to)] = row->values.ref(size_t(m_indexFields[0]));
    return to;
}

// A row that is hidden or null leaves the cursor where it is. No events are fired and Bof and Eof
// are not changed; that is up to the caller.
void TDataSet::positionOn(const DataRow* row)
{
    ensureView();
    const int p = viewPositionOf(row);
    if (p >= 0)
        setPos(p);
}

// Only sets the position and flags; callers send the events that suit them.
void TDataSet::positionFirst()
{
    ensureView();
    setPos(m_view.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_view.empty();
}

// ---- navigation

void TDataSet::scrolled()
{
    // Bound views are told before CurrentRowChanged runs, and callers fire AfterScroll after both,
    // so its handler sees the finished move.
    dataEvent(deDataSetScroll);
    CurrentRowChanged();
}

void TDataSet::First()
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    positionFirst();
    scrolled();
    fire(AfterScroll);
}

void TDataSet::Last()
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    ensureView();
    // An empty view gives -1, the position that stands for no row.
    setPos(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
    scrolled();
    fire(AfterScroll);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

// Answers how far the cursor really moved, with the sign of the direction. A distance of zero
// fires the events but leaves the position and, unless the view is empty, both flags as they were.
int TDataSet::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    ensureView();
    const int size = int(m_view.size());
    int moved = 0;
    if (size == 0) {
        m_bof = m_eof = true;
    } else if (distance > 0) {
        const int target = m_pos + distance;
        // Eof means an attempt to go past the last row, not standing on it. With five rows and
        // position 3, MoveBy(1) lands on 4 with Eof False, while MoveBy(4) also lands on 4 but
        // answers 1 and sets Eof.
        if (target >= size) {
            moved = size - 1 - m_pos;
            setPos(size - 1);
            m_eof = true;
        } else {
            moved = distance;
            setPos(target);
            m_eof = false;
        }
        // Bof is cleared only by a real move: in a view of one row, First followed by Next leaves
        // both Bof and Eof True.
        if (moved > 0)
            m_bof = false;
    } else if (distance < 0) {
        const int target = m_pos + distance;
        if (target < 0) {
            moved = -m_pos;
            setPos(0);
            m_bof = true;
        } else {
            moved = distance;
            setPos(target);
            m_bof = false;
        }
        if (moved < 0)
            m_eof = false;
    }
    scrolled();
    fire(AfterScroll);
    return moved;
}

int TDataSet::RecordCount() const
{
    if (!m_store)
        return 0;
    ensureView();
    // Counts visible rows only; a row being inserted is not among them until it is posted.
    return int(m_view.size());
}

int TDataSet::RecNo() const
{
    if (!m_store)
        return 0;
    ensureView();
    // The position -1 of an empty view becomes 0.
    return m_pos + 1;
}

QVariant TDataSet::RowValue(int Row, int Field) const
{
    if (!m_store)
        return QVariant();
    ensureView();
    // The field number is checked against the row's own values, since a caller may pass any
    // number.
    if (Row < 0 || size_t(Row) >= m_view.size() || Field < 0 || size_t(Field) >= m_view[size_t(Row)]->values.size())
        return QVariant();
    return m_view[size_t(Row)]->values.value(size_t(Field));
}

bool TDataSet::RowNumber(int Row, int Field, double* Value) const
{
    if (!m_store)
        return false;
    ensureView();
    if (Row < 0 || size_t(Row) >= m_view.size() || Field < 0 || size_t(Field) >= m_view[size_t(Row)]->values.size())
        return false;
    const FieldRef ref = m_view[size_t(Row)]->values.ref(size_t(Field));
    // Value is written only when the answer is True. Whole numbers beyond 2 to the power of 53 are
    // rounded to the nearest double.
    switch (ref.tag) {
    case packed::kInt:
    case packed::kInt64:
        *Value = double(ref.i);
        return true;
    case packed::kDouble:
        *Value = ref.d;
        return true;
    default:
        return false;
    }
}

// ---- filter and index

void TDataSet::compileFilter()
{
    // The old filter goes first, and the new one is stored only after parsing and binding have
    // succeeded. A failure therefore leaves no filter here, and the caller decides what to
    // restore.
    m_filter.reset();
    if (!m_store)
        return;
    // A blank text filters nothing, and while Filtered is False the text is not even parsed.
    if (m_filtered && !m_filterText.trimmed().isEmpty()) {
        auto filter = std::make_unique<FilterExpression>(m_filterText);
        filter->bind(*m_store->meta());
        m_filter = std::move(filter);
    }
    m_compiledFor = m_store->meta();
}

void TDataSet::compileIndex()
{
    m_indexFields.clear();
    if (!m_store)
        return;
    m_indexFields = fieldList(*m_store->meta(), m_indexFieldNames, *this);
}

void TDataSet::SetFilter(const QString& text)
{
    if (text == m_filterText)
        return;
    // The text is only stored here, so a mistake in it comes to light later, when the dataset is
    // opened or Filtered is switched on.
    if (!Active() || !m_filtered) {
        if (Active())
            CheckBrowseMode();
        m_filterText = text;
        return;
    }
    // Comes before the text is changed: a Post that raises then leaves the old filter text in
    // place.
    CheckBrowseMode();
    const QString previous = m_filterText;
    m_filterText = text;
    refilter([&] { m_filterText = previous; });
}

void TDataSet::SetFiltered(bool value)
{
    if (value == m_filtered)
        return;
    if (!Active()) {
        m_filtered = value;
        return;
    }
    CheckBrowseMode();
    m_filtered = value;
    refilter([&] { m_filtered = !value; });
}

// The caller has already set the new text or flag, and undo puts back just that one setting.
void TDataSet::refilter(const std::function<void()>& undo)
{
    // A filter that does not compile leaves the one before it in force.
    auto restoreOnFailure = qScopeGuard([&] {
        undo();
        compileFilter();
    });
    compileFilter();
    // From here on the new filter stays, even if a listener raises.
    restoreOnFailure.dismiss();
    // The store's version has not moved, so without this reset ensureView would keep the rows
    // chosen by the old filter.
    m_viewVersion = 0;
    positionFirst();
    dataEvent(deDataSetChange);
    CurrentRowChanged();
}

void TDataSet::SetIndexFieldNames(const QString& names)
{
    if (names == m_indexFieldNames)
        return;
    if (!Active()) {
        m_indexFieldNames = names;
        return;
    }
    CheckBrowseMode();
    // The names are resolved before anything is assigned, so an unknown field raises while the old
    // order is still intact.
    const std::vector<int> fields = fieldList(*m_store->meta(), names, *this);
    // Settles outstanding row changes under the old order, so that the row carried over below is
    // the one that is current now.
    ensureView();
    m_indexFieldNames = names;
    m_indexFields = fields;
    m_viewVersion = 0;
    ensureView(); // keeps the current row
    dataEvent(deDataSetChange);
}

// Copies the settings as text and flag only. Nothing is compiled here, so they take effect when
// this dataset compiles its filter and index, as Open does.
void TDataSet::copyCursorSettings(const TDataSet& source)
{
    m_filterText = source.m_filterText;
    m_filtered = source.m_filtered;
    m_indexFieldNames = source.m_indexFieldNames;
}

// ---- locate

bool TDataSet::rowMatches(const DataRow* row, const std::vector<int>& fields, const PackedValues& keys,
                          bool caseInsensitive) const
{
    for (size_t k = 0; k < fields.size(); ++k) {
        const int f = fields[k];
        // The two sides are numbered differently: the row by field number, the keys by their place
        // in the field list. With fields 4 and 2, key 0 is compared with column 4.
        if (!FieldRefsEqual(m_store->defs()[f].DataType, row->values.ref(size_t(f)), keys.ref(k), caseInsensitive))
            return false;
    }
    return true;
}

bool TDataSet::findInIndex(const std::vector<int>& fields, const PackedValues& keys, bool caseInsensitive,
                           int* found) const
{
    // The rows whose first index field equals the first key (ignoring case
    // for texts) are adjacent; the first of them that matches every key is
    // the first match in view order.
    const TFieldType type = m_store->defs()[fields[0]].DataType;
    const FieldRef key = keys.ref(0);
    auto lo =
        std::lower_bound(m_indexKeys.begin(), m_indexKeys.end(), key, [&](const FieldRef& value, const FieldRef& k) {
            // The search uses the coarse comparison that ignores case, so it lands at the start of
            // the run of equal texts, whichever spelling comes first there.
            return ComparePrimaryFieldRefs(type, value, k) < 0;
        });
    for (auto it = lo; it != m_indexKeys.end(); ++it) {
        if (ComparePrimaryFieldRefs(type, *it, key) != 0)
            break;
        const size_t i = size_t(it - m_indexKeys.begin());
        // A search for "farm" that respects case walks past "FARM" and "Farm" in the run, and the
        // further key fields are checked here as well.
        if (rowMatches(m_view[i], fields, keys, caseInsensitive)) {
            *found = int(i);
            return true;
        }
    }
    return false;
}

bool TDataSet::Locate(const QString& KeyFields, const QVariant& KeyValues, TLocateOptions Options)
{
    checkActive();
    CheckBrowseMode();
    // Lookups in a loop name the same fields every time.
    if (KeyFields != m_locateFieldNames || m_locateMeta != m_store->meta()) {
        // If a name is unknown this raises before any of the three members is assigned, so the
        // remembered names still belong to the remembered fields.
        m_locateFields = fieldList(*m_store->meta(), KeyFields, *this);
        m_locateFieldNames = KeyFields;
        m_locateMeta = m_store->meta();
    }
    const std::vector<int>& fields = m_locateFields;
    if (fields.empty())
        databaseError(QStringLiteral("No key fields given to Locate"));
    QVariantList values;
    // Fields "A;B" take a list such as (1, "x"); a single value is treated as a list of one. A
    // wrong number of values is an error, not a failed search.
    if (KeyValues.typeId() == QMetaType::QVariantList || KeyValues.typeId() == QMetaType::QStringList)
        values = KeyValues.toList();
    else
        values << KeyValues;
    if (values.size() != int(fields.size()))
        databaseError(QStringLiteral("Locate: %1 key fields but %2 key values").arg(fields.size()).arg(values.size()));

    // A value that the field cannot hold matches no row.
    RowValues keyValues;
    keyValues.reserve(fields.size());
    bool convertible = true;
    for (size_t k = 0; k < fields.size(); ++k) {
        const TFieldDef& def = m_store->defs()[fields[k]];
        try {
            // Brings each key into the form of its field's type, as the comparisons go by that
            // type.
            keyValues.push_back(NormalizeFieldValue(def.DataType, 0, values[int(k)]));
        } catch (const EConvertError&) {
            convertible = false;
            break;
        }
    }
    const bool caseInsensitive = Options.testFlag(loCaseInsensitive);
    const PackedValues keys(keyValues);

    // Fires even if no row is found later. The view is brought up to date after it, because the
    // handler may change rows.
    fire(BeforeScroll);
    ensureView();
    int found = -1;
    bool answered = false;
    if (convertible) {
        if (const LocateIndex* index = locateIndexFor(fields))
            answered = findByLocateIndex(*index, fields, keys, caseInsensitive, &found);
    }
    if (convertible && !answered) {
        // The sort index helps whenever its first field is also the first key field; the other
        // keys are checked row by row.
        if (!m_indexFields.empty() && m_indexFields[0] == fields[0]) {
            findInIndex(fields, keys, caseInsensitive, &found);
        } else {
            for (size_t i = 0; i < m_view.size(); ++i) {
                if (rowMatches(m_view[i], fields, keys, caseInsensitive)) {
                    found = int(i);
                    break;
                }
            }
        }
    }
    if (found < 0)
        return false;
    setPos(found);
    // A found row clears both flags, even when it is the first or the last one.
    m_bof = m_eof = false;
    scrolled();
    fire(AfterScroll);
    return true;
}

// ---- the hash indexes of repeated Locates

bool TDataSet::viewLess(const DataRow* a, const DataRow* b) const
{
    // Must agree with the order in which rebuildView leaves the rows, as the lookup indexes use it
    // to place and compare rows.
    return m_indexFields.empty() ? a->seq < b->seq : lessByIndex(a, b);
}

// The view must be up to date, since an index is built from it. The order of the fields counts, so
// "A;B" and "B;A" have separate slots.
LocateIndex* TDataSet::locateIndexFor(const std::vector<int>& fields)
{
    auto slot = std::find_if(m_locateSlots.begin(), m_locateSlots.end(),
                             [&](const LocateSlot& s) { return s.fields == fields; });
    if (slot == m_locateSlots.end()) {
        // The slot created longest ago makes room, however often it was used, and its index goes
        // with it.
        if (m_locateSlots.size() >= kLocateSlots)
            m_locateSlots.erase(m_locateSlots.begin());
        m_locateSlots.push_back({fields, 0, 2, nullptr});
        slot = m_locateSlots.end() - 1;
    }
    ++slot->uses;
    if (slot->index)
        return slot->index.get();
    // One lookup is cheaper as a scan than building an index; the sort
    // index already answers a lookup of its own first field.
    const bool sortIndexServes = fields.size() == 1 && !m_indexFields.empty() && m_indexFields[0] == fields[0];
    // With the usual threshold of 2, the first Locate scans and the second builds the index, if
    // the view has at least 16 rows and the fields can be hashed.
    if (slot->uses < slot->usesToBuild || m_view.size() < kMinRowsForLocateIndex || sortIndexServes ||
        !LocateIndex::Supports(m_store->defs(), fields))
        return nullptr;
    slot->index = std::make_unique<LocateIndex>(m_store->defs(), fields);
    slot->index->build(m_view);
    return slot->index.get();
}

bool TDataSet::findByLocateIndex(const LocateIndex& index, const std::vector<int>& fields, const PackedValues& keys,
                                 bool caseInsensitive, int* found) const
{
    quint64 hash = 0;
    if (!index.keyHash(keys, &hash))
        return false;
    // The first match of each list is its first in view order; the
    // earlier of the two is the view's first.
    const auto matches = [&](const DataRow* row) { return rowMatches(row, fields, keys, caseInsensitive); };
    // The hash only narrows the choice; rowMatches still compares the values, so different keys
    // with the same hash do no harm.
    const LocateIndex::Group* group = index.group(hash);
    const DataRow* best = group ? group->findFirst(matches) : nullptr;
    for (const DataRow* row : index.unhashed()) {
        // The list is in view order, so once a row no longer stands before the best match, none
        // after it can. With a match at position 40 and unhashed rows at 10 and 60, the first is
        // tested and the second ends the loop.
        if (best && !viewLess(row, best))
            break;
        if (matches(row)) {
            best = row;
            break;
        }
    }
    *found = viewPositionOf(best);
    // True means the question is settled, also when nothing matched: viewPositionOf then turned
    // the null row into -1, and Locate does not scan again.
    return true;
}

void TDataSet::dropLocateIndexes() const
{
    // An index dropped before it paid for its building (the rows change
    // between a few lookups each time) is built later next time, so such a
    // loop costs at most a little more than scanning.
    constexpr int kPaidUses = 8;
    constexpr int kMostUsesToBuild = 64;
    for (LocateSlot& slot : m_locateSlots) {
        // An index dropped after three uses raises a threshold of 2 to 4; one that served eight
        // times or more brings it back to 2. Slots without an index keep their threshold, while
        // the count of uses starts again for all.
        if (slot.index)
            slot.usesToBuild = slot.uses < kPaidUses ? std::min(2 * slot.usesToBuild, kMostUsesToBuild) : 2;
        slot.index.reset();
        slot.uses = 0;
    }
}

// Call it once the row has its new values and is known to be visible, since they decide where the
// row is entered.
void TDataSet::locateIndexesAdd(DataRow* row) const
{
    for (LocateSlot& slot : m_locateSlots) {
        if (slot.index)
            slot.index->add(row, [this](const DataRow* a, const DataRow* b) { return viewLess(a, b); });
    }
}

// Call it while the row still has the values it was entered with; afterwards its entry could no
// longer be found by them.
void TDataSet::locateIndexesRemove(DataRow* row) const
{
    for (LocateSlot& slot : m_locateSlots) {
        if (slot.index)
            slot.index->remove(row, [this](const DataRow* a, const DataRow* b) { return viewLess(a, b); });
    }
}
