/*
 * Presents a dataset as a table with records along one axis and items along the other; the layout
 * decides which is which. RecordOf, ItemOf and IndexOf translate between the two, so reading and
 * writing work in records and items. A data link, renewed by relink, brings the dataset's events,
 * which become model signals and currentRecordChanged. A pending insert counts as a record at
 * insertPosition, although it is not among the stored rows, and shifts the records behind it by
 * one. A policy, when set, decides texts, styles, flags and how values are written.
 */
#include "platform/ui/data_set_table_model.h"

#include "platform/dataset/data_set.h"
#include "platform/dataset/field_value.h"

namespace {
// Differs from -1, which is itself a cached answer: the dataset has no such field.
constexpr int kUnresolved = -2;
} // namespace

DataSetTableModel::DataSetTableModel(Layout layout, QObject* parent) : QAbstractTableModel(parent), m_layout(layout)
{ }

DataSetTableModel::~DataSetTableModel()
{
    // The link's callback holds a pointer to this model, so it must be gone before the model is.
    unlink();
}

void DataSetTableModel::SetLayout(Layout layout)
{
    if (m_layout == layout)
        return;
    // Rows and columns may change places, so no existing index stays meaningful and a full reset
    // is needed.
    beginResetModel();
    m_layout = layout;
    endResetModel();
}

TDataSet* DataSetTableModel::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void DataSetTableModel::SetDataSource(TDataSource* source)
{
    // Otherwise the former source would go on relinking this model whenever its dataset changed.
    if (m_sourceConnection)
        disconnect(m_sourceConnection);
    m_source = source;
    if (source)
        m_sourceConnection = connect(source, &TDataSource::dataSetChanged, this, &DataSetTableModel::relink);
    relink();
}

void DataSetTableModel::unlink()
{
    // The link is taken from the remembered dataset, not from DataSet(), because the source may
    // already point to another one by now.
    if (m_linkedDataSet && m_linkHandle)
        m_linkedDataSet->RemoveDataLink(m_linkHandle);
    m_linkedDataSet = nullptr;
    m_linkHandle = 0;
}

void DataSetTableModel::relink()
{
    // The whole exchange happens inside the reset, so views do not read the new dataset with the
    // old record count.
    beginResetModel();
    unlink();
    m_linkedDataSet = DataSet();
    if (m_linkedDataSet)
        m_linkHandle = m_linkedDataSet->AddDataLink([this](TDataEvent event) { dataSetEvent(int(event)); });
    // Field positions belong to the former dataset and are looked up again on first use.
    for (int& index : m_fieldIndexes)
        index = kUnresolved;
    m_records = countRecords();
    m_lastCurrent = CurrentRecord();
    endResetModel();
}

int DataSetTableModel::countRecords() const
{
    const TDataSet* ds = DataSet();
    if (!ds || !ds->Active())
        return 0;
    // With 5 stored rows and an insert pending, the model shows 6 records.
    return ds->RecordCount() + (ds->State() == dsInsert ? 1 : 0);
}

// Needs a dataset, so callers check for one first. RecNo counts from 1: inserting at RecNo 3 gives
// position 2, while appending to 5 rows gives position 5.
int DataSetTableModel::insertPosition() const
{
    const TDataSet* ds = DataSet();
    // An appended record follows the last one; an inserted one takes the
    // place of the record that was current.
    return ds->Eof() || ds->RecNo() <= 0 ? ds->RecordCount() : ds->RecNo() - 1;
}

int DataSetTableModel::CurrentRecord() const
{
    const TDataSet* ds = DataSet();
    if (!ds || !ds->Active())
        return -1;
    if (ds->State() == dsInsert)
        return insertPosition();
    // A RecNo of 0 gives -1, the same answer as for a closed dataset.
    return ds->RecNo() - 1;
}

void DataSetTableModel::dataSetEvent(int event)
{
    switch (TDataEvent(event)) {
    case deDataSetChange: {
        // The fields may have changed along with the rows, so the cached positions are dropped
        // before anything is read.
        for (int& index : m_fieldIndexes)
            index = kUnresolved;
        const int records = countRecords();
        // A reset makes views lose their current cell, so it is kept for a changed number of
        // records; otherwise announcing new data is enough.
        if (records != m_records) {
            beginResetModel();
            m_records = records;
            endResetModel();
        } else if (rowCount() > 0 && columnCount() > 0) {
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
        m_lastCurrent = CurrentRecord();
        // Sent even if the record is the same as before, because a view that was just reset has to
        // find its cell again.
        Q_EMIT currentRecordChanged(m_lastCurrent);
        break;
    }
    case deRecordChange: {
        const int record = CurrentRecord();
        // With records as rows only the current record's row is announced; the other layouts
        // announce the whole table.
        if (m_layout == RecordsAsRows && isRecordIndex(record) && columnCount() > 0)
            Q_EMIT dataChanged(index(record, 0), index(record, columnCount() - 1));
        else if (m_layout != RecordsAsRows && rowCount() > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        break;
    }
    case deDataSetScroll: {
        const int record = CurrentRecord();
        if (m_layout == CurrentRecordOnly && rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
        // Scroll events that end on the same record are not passed on, unlike those of a dataset
        // change.
        if (record != m_lastCurrent) {
            m_lastCurrent = record;
            Q_EMIT currentRecordChanged(record);
        }
        break;
    }
    }
}

int DataSetTableModel::AddItem(const DataSetGridItem& item)
{
    InsertItem(int(m_items.size()), item);
    return int(m_items.size()) - 1;
}

void DataSetTableModel::InsertItem(int position, const DataSetGridItem& item)
{
    // Positions out of range are clamped: -1 inserts in front, and one past the end appends.
    position = qBound(0, position, int(m_items.size()));
    if (m_layout == RecordsAsRows)
        beginInsertColumns(QModelIndex(), position, position);
    else
        beginInsertRows(QModelIndex(), position, position);
    m_items.insert(position, item);
    // Both lists must keep the same length and order, since FieldIndexOf checks the item against
    // m_items and then indexes this one.
    m_fieldIndexes.insert(position, kUnresolved);
    if (m_layout == RecordsAsRows)
        endInsertColumns();
    else
        endInsertRows();
}

void DataSetTableModel::ClearItems()
{
    beginResetModel();
    m_items.clear();
    m_fieldIndexes.clear();
    endResetModel();
}

void DataSetTableModel::SetItemCaption(int item, const QString& caption)
{
    if (item < 0 || item >= m_items.size())
        return;
    m_items[item].Caption = caption;
    if (m_layout == RecordsAsRows)
        Q_EMIT headerDataChanged(Qt::Horizontal, item, item);
    else
        Q_EMIT headerDataChanged(Qt::Vertical, item, item);
}

int DataSetTableModel::ItemOfField(const QString& fieldName) const
{
    // Case is ignored, and if several items show the same field the first one is returned.
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int DataSetTableModel::FieldIndexOf(int item) const
{
    if (item < 0 || item >= m_items.size())
        return -1;
    int& cached = m_fieldIndexes[item];
    if (cached == kUnresolved) {
        const TDataSet* ds = DataSet();
        const TField* field = ds && ds->Active() ? ds->FindField(m_items[item].FieldName) : nullptr;
        // A miss is cached as -1 as well and stays until relink or a dataset change marks the item
        // unresolved again.
        cached = field ? field->Index() : -1;
    }
    return cached;
}

int DataSetTableModel::RecordOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    switch (m_layout) {
    case RecordsAsRows:
        return index.row();
    case RecordsAsColumns:
        return index.column();
    case CurrentRecordOnly:
        // The single column stands for whichever record is current, so the same index names
        // another record after the dataset moves.
        return CurrentRecord();
    }
    return -1;
}

int DataSetTableModel::ItemOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    return m_layout == RecordsAsRows ? index.column() : index.row();
}

QModelIndex DataSetTableModel::IndexOf(int record, int item) const
{
    switch (m_layout) {
    case RecordsAsRows:
        return index(record, item);
    case RecordsAsColumns:
        return index(item, record);
    case CurrentRecordOnly:
        // Other records have no cell in this layout, so they give an invalid index.
        return record == CurrentRecord() ? index(item, 0) : QModelIndex();
    }
    return QModelIndex();
}

QVariant DataSetTableModel::FieldValue(int record, int fieldIndex) const
{
    const TDataSet* ds = DataSet();
    if (!ds || fieldIndex < 0 || !isRecordIndex(record))
        return QVariant();
    const TDataSetState state = ds->State();
    if (state == dsInsert) {
        // With an insert pending at 2, record 1 reads stored row 1, record 2 reads the new
        // record's own values, and record 3 reads stored row 2.
        const int at = insertPosition();
        if (record == at)
            return ds->fieldValue(fieldIndex);
        return ds->RowValue(record > at ? record - 1 : record, fieldIndex);
    }
    // The record being edited is read through fieldValue, like a pending insert, and the others
    // through RowValue.
    if (state == dsEdit && record == ds->RecNo() - 1)
        return ds->fieldValue(fieldIndex);
    return ds->RowValue(record, fieldIndex);
}

QVariant DataSetTableModel::Value(int record, int item) const
{
    return FieldValue(record, FieldIndexOf(item));
}

QString DataSetTableModel::RecordId(int record) const
{
    const TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || ds->FieldCount() == 0)
        return QString();
    // The identity is the text of the dataset's first field, whether or not an item shows it; a
    // pending insert gets its own through FieldValue.
    return FieldValueText(ds->fieldDef(0).DataType, FieldValue(record, 0));
}

bool DataSetTableModel::MoveToRecord(int record)
{
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || !isRecordIndex(record))
        return false;
    // Returns before CheckBrowseMode, so a pending edit or insert on this very record stays open.
    if (record == CurrentRecord())
        return true;
    // The position among the dataset's stored rows, as if the pending
    // insert were not there.
    int target = record;
    if (ds->State() == dsInsert) {
        // Taken now, because CheckBrowseMode ends the insert and its position can no longer be
        // asked for.
        const int at = insertPosition();
        // Going to record 4 with an insert pending at 2 means stored row 3. If the insert is
        // posted at row 2, the target moves on to 4; if it is dropped, or lands behind the target,
        // it stays 3.
        target = record > at ? record - 1 : record;
        const int before = ds->RecordCount();
        ds->CheckBrowseMode();
        // A posted insert takes its place and pushes the rows after it on.
        if (ds->RecordCount() > before && target >= ds->RecNo() - 1)
            ++target;
    } else {
        ds->CheckBrowseMode();
    }
    // Fewer rows may be left than the target assumes; an empty dataset gives -1 and the move
    // fails.
    if (target >= ds->RecordCount())
        target = ds->RecordCount() - 1;
    if (target < 0)
        return false;
    // The distance is counted from the position after CheckBrowseMode: from RecNo 3 to target 4 it
    // is 4 - 2, two records forward.
    ds->MoveBy(target - (ds->RecNo() - 1));
    return true;
}

void DataSetTableModel::RefreshAll()
{
    // An empty table has no valid corner indexes to announce.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (m_layout == RecordsAsRows)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
    else
        Q_EMIT headerDataChanged(Qt::Vertical, 0, qMax(0, rowCount() - 1));
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_layout == RecordsAsRows ? m_records : int(m_items.size());
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    switch (m_layout) {
    case RecordsAsRows:
        return int(m_items.size());
    case RecordsAsColumns:
        return m_records;
    case CurrentRecordOnly:
        return m_records > 0 ? 1 : 0;
    }
    return 0;
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const
{
    const int record = RecordOf(index);
    const int item = ItemOf(index);
    if (!isRecordIndex(record) || item < 0 || item >= m_items.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = Value(record, item);
        // The policy is asked even for items without a field; without a policy those show an empty
        // text.
        if (m_policy)
            return m_policy->GridDisplayText(record, item, value);
        const TDataSet* ds = DataSet();
        const int field = FieldIndexOf(item);
        return field >= 0 ? FieldValueText(ds->fieldDef(field).DataType, value) : QString();
    }
    case Qt::EditRole:
        // Editors get the raw value, not the text formatted for display.
        return Value(record, item);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return m_policy ? m_policy->GridCellStyle(record, item, role) : QVariant();
    default:
        return QVariant();
    }
}

bool DataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const int record = RecordOf(index);
    const int item = ItemOf(index);
    if (!isRecordIndex(record) || item < 0 || item >= m_items.size())
        return false;
    // Values are written to the current record, so it has to be this one first. Getting there ends
    // a pending edit or insert on another record.
    if (!MoveToRecord(record))
        return false;
    // Asked for again, because ending an insert can renumber the rows: with one dropped at 2, the
    // former record 4 is now 3.
    const int current = CurrentRecord();
    if (m_policy)
        return m_policy->GridSetValue(current, item, value);
    TDataSet* ds = DataSet();
    const int field = FieldIndexOf(item);
    if (field < 0)
        return false;
    // The record is left in its edit state; nothing is posted here, and a later move to another
    // record settles it through CheckBrowseMode.
    ds->Edit();
    ds->Fields()[field]->SetValue(value);
    return true;
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const
{
    const int record = RecordOf(index);
    const int item = ItemOf(index);
    if (!isRecordIndex(record) || item < 0 || item >= m_items.size())
        return Qt::NoItemFlags;
    // A policy can withhold selecting and editing but cannot disable a cell. Without
    // ItemIsSelectable the grid's default CanFocus refuses it.
    if (m_policy)
        return Qt::ItemIsEnabled | m_policy->GridCellFlags(record, item);
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // True for the horizontal header when records are rows and for the vertical one otherwise. The
    // header along the records goes to the base class, which numbers its sections from 1.
    const bool itemHeader = (m_layout == RecordsAsRows) == (orientation == Qt::Horizontal);
    if (!itemHeader || section < 0 || section >= m_items.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_items[section].Caption;
    if (m_policy && (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole))
        return m_policy->GridHeaderStyle(section, role);
    return QVariant();
}
