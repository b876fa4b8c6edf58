// The one table model over a dataset, for every grid of the program: each
// item (a column, or a row of a vertical grid) shows one field, each record
// of the dataset one row (or column).  Nothing is copied: a cell is read
// from the dataset's rows when the view paints it, so a grid of any size
// costs only what is on screen.  The record being edited or inserted shows
// its pending values.
//
//     DataSetTableModel model(DataSetTableModel::RecordsAsRows);
//     model.SetDataSource(&dsFarms);
//     model.AddItem({"FarmName", "Farm"});
//     model.SetPolicy(&dresser);          // display texts, styles, protection
//     view.setModel(&model);
//
// The model keeps the dataset's cursor and the view's current record
// together: MoveToRecord moves the cursor (posting a pending edit as the
// dataset does when it scrolls); a scroll of the dataset emits
// currentRecordChanged.  Without a policy every cell shows the field's text
// and is editable.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>

#include "platform/ui/data_source.h"

class TDataSet;

struct DataSetGridItem
{
    QString FieldName;
    QString Caption;
    bool Visible = true;
};

// What a grid asks its owner about each cell.  record and item are the
// model's record and item positions.
class DataSetGridPolicy
{
public:
    virtual ~DataSetGridPolicy() = default;
    // The text shown for a stored value.
    virtual QString GridDisplayText(int record, int item, const QVariant& value) = 0;
    // Qt::ItemIsEditable and Qt::ItemIsSelectable (the cell may take the
    // focus) on top of Qt::ItemIsEnabled.
    virtual Qt::ItemFlags GridCellFlags(int record, int item) = 0;
    // Background, foreground and font of a cell (Qt::BackgroundRole,
    // Qt::ForegroundRole, Qt::FontRole); an invalid QVariant for the default.
    virtual QVariant GridCellStyle(int record, int item, int role) = 0;
    // Writes a value entered by the user; the dataset's cursor is on the
    // record.  False: refused, the cell keeps its value.
    virtual bool GridSetValue(int record, int item, const QVariant& value) = 0;
    // Background, foreground and font of an item's header (the row
    // captions of a vertical grid).
    virtual QVariant GridHeaderStyle(int item, int role) { return QVariant(); }
};

class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Layout {
        RecordsAsRows,    // a table view: one row per record
        RecordsAsColumns, // a vertical grid: one column per record
        CurrentRecordOnly // a vertical grid of one record: one column
    };

    explicit DataSetTableModel(Layout layout, QObject* parent = nullptr);
    ~DataSetTableModel() override;

    Layout GetLayout() const { return m_layout; }
    void SetLayout(Layout layout);

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return m_source; }
    TDataSet* DataSet() const;
    void SetPolicy(DataSetGridPolicy* policy) { m_policy = policy; }

    // Items.
    int AddItem(const DataSetGridItem& item);
    void InsertItem(int position, const DataSetGridItem& item);
    void ClearItems();
    int ItemCount() const { return int(m_items.size()); }
    const DataSetGridItem& Item(int item) const { return m_items[item]; }
    void SetItemCaption(int item, const QString& caption);
    // The first item showing that field (any letter case), -1.
    int ItemOfField(const QString& fieldName) const;
    // The dataset field of an item, -1 when the dataset has none of that name.
    int FieldIndexOf(int item) const;

    // Records (the dataset's visible rows, plus a record being inserted).
    int RecordCount() const { return m_records; }
    int RecordOf(const QModelIndex& index) const;
    int ItemOf(const QModelIndex& index) const;
    QModelIndex IndexOf(int record, int item) const;
    // The value of an item's field in a record; the pending values for the
    // record being edited or inserted.
    QVariant Value(int record, int item) const;
    QVariant FieldValue(int record, int fieldIndex) const;
    // The text of the record's first field: how the program identifies a
    // record.
    QString RecordId(int record) const;
    // The record on which the dataset's cursor stands, -1 when none.
    int CurrentRecord() const;
    // Moves the dataset's cursor to the record; False when there is none.
    bool MoveToRecord(int record);
    // Tells the views that every cell may look different (styles changed).
    void RefreshAll();

    // QAbstractTableModel.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // The dataset's cursor moved to another record (or the same record was
    // reloaded).
    void currentRecordChanged(int record);

private:
    void relink();
    void unlink();
    void dataSetEvent(int event);
    int countRecords() const;
    int insertPosition() const;
    bool isRecordIndex(int record) const { return record >= 0 && record < m_records; }

    Layout m_layout;
    QPointer<TDataSource> m_source;
    QMetaObject::Connection m_sourceConnection;
    TDataSet* m_linkedDataSet = nullptr;
    int m_linkHandle = 0;
    DataSetGridPolicy* m_policy = nullptr;
    QList<DataSetGridItem> m_items;
    mutable QList<int> m_fieldIndexes; // per item; -2: not resolved yet
    int m_records = 0;
    int m_lastCurrent = -1;
};
