// The table model over a dataset: cells read from the rows without moving
// the cursor, the record being inserted, the cursor following the view and
// the view following the cursor, and a dataset that goes away.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/dataset/client_data_set.h"
#include "platform/ui/data_set_table_model.h"

namespace {

// Builds an in-memory dataset with codes counting from 1 in the order of the names, so {"Wheat",
// "Corn"} gives Wheat code 1 and Corn code 2. The caller owns it and must keep it alive while a
// source points to it.
std::unique_ptr<TClientDataSet> crops(const QStringList& names)
{
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("cdsCrops"));
    ds->FieldDefs().Add(QStringLiteral("Code"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
    ds->CreateDataSet();
    int code = 1;
    for (const QString& name : names) {
        ds->Append();
        ds->FieldByName(QStringLiteral("Code"))->SetAsInteger(code++);
        ds->FieldByName(QStringLiteral("Name"))->SetAsString(name);
        ds->Post();
    }
    // Appending leaves the cursor on the last record; the tests rely on starting from the first.
    ds->First();
    return ds;
}

// Reads an item through data(), as a view would, so the texts include pending values and follow
// the model's record order.
QStringList column(const DataSetTableModel& model, int item)
{
    QStringList texts;
    for (int record = 0; record < model.RecordCount(); ++record)
        texts << model.data(model.IndexOf(record, item), Qt::DisplayRole).toString();
    return texts;
}

} // namespace

TEST(DataSetTableModelTest, CellsComeFromTheRowsInIndexOrder)
{
    auto ds = crops({QStringLiteral("Wheat"), QStringLiteral("Corn"), QStringLiteral("Oats")});
    TDataSource source;
    source.SetDataSet(ds.get());
    // Declared after the dataset and the source, the model is destroyed before them and never
    // outlives what it is linked to.
    DataSetTableModel model(DataSetTableModel::RecordsAsRows);
    model.SetDataSource(&source);
    // The lower-case name must still find the field "Code"; field names match in any letter case.
    model.AddItem({QStringLiteral("code"), QStringLiteral("Code")});
    model.AddItem({QStringLiteral("Name"), QStringLiteral("Crop")});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Crop"));
    EXPECT_EQ(column(model, 1), (QStringList{QStringLiteral("Wheat"), QStringLiteral("Corn"), QStringLiteral("Oats")}));
    // Record positions count from 0, so record 2 is Oats, whose first field holds code 3.
    EXPECT_EQ(model.RecordId(2), QStringLiteral("3"));
    // Reading moved nothing.
    EXPECT_EQ(ds->RecNo(), 1);

    // Record positions follow the active index: sorted by name, Corn moves from position 1 to 0
    // and Wheat from 0 to 2.
    ds->SetIndexFieldNames(QStringLiteral("Name"));
    EXPECT_EQ(column(model, 1), (QStringList{QStringLiteral("Corn"), QStringLiteral("Oats"), QStringLiteral("Wheat")}));

    // A second model on the same source swaps the axes: one item becomes one row, three records
    // become three columns, and the caption moves to the vertical header.
    DataSetTableModel transposed(DataSetTableModel::RecordsAsColumns);
    transposed.SetDataSource(&source);
    transposed.AddItem({QStringLiteral("Name"), QStringLiteral("Crop")});
    EXPECT_EQ(transposed.rowCount(), 1);
    EXPECT_EQ(transposed.columnCount(), 3);
    EXPECT_EQ(transposed.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Crop"));
}

TEST(DataSetTableModelTest, PendingEditsAndInsertsShowInTheirPlace)
{
    auto ds = crops({QStringLiteral("Wheat"), QStringLiteral("Corn")});
    TDataSource source;
    source.SetDataSet(ds.get());
    DataSetTableModel model(DataSetTableModel::RecordsAsRows);
    model.SetDataSource(&source);
    model.AddItem({QStringLiteral("Name"), QStringLiteral("Crop")});

    ds->Last();
    ds->Edit();
    ds->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Maize"));
    // The edit is not posted yet, so "Maize" can only come from the pending values; the other
    // record still reads from its row.
    EXPECT_EQ(column(model, 0), (QStringList{QStringLiteral("Wheat"), QStringLiteral("Maize")}));
    ds->Cancel();

    // Insert takes the place of the current record; Append goes last.
    ds->First();
    ds->Insert();
    ds->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Rye"));
    // Two stored records plus the one being inserted make three, although nothing has been posted.
    EXPECT_EQ(model.RecordCount(), 3);
    EXPECT_EQ(column(model, 0), (QStringList{QStringLiteral("Rye"), QStringLiteral("Wheat"), QStringLiteral("Corn")}));
    EXPECT_EQ(model.CurrentRecord(), 0);

    // Leaving the new record posts it and lands on the record asked for.
    ASSERT_TRUE(model.MoveToRecord(2));
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Corn"));
    EXPECT_EQ(model.RecordCount(), 3);

    ds->Append();
    // The appended record stands after positions 0 to 2, hence 3; cancelling takes it away again.
    EXPECT_EQ(model.CurrentRecord(), 3);
    ds->Cancel();
    EXPECT_EQ(model.RecordCount(), 3);
}

TEST(DataSetTableModelTest, CursorMovesAreHeardAndWritesGoToTheField)
{
    auto ds = crops({QStringLiteral("Wheat"), QStringLiteral("Corn"), QStringLiteral("Oats")});
    TDataSource source;
    source.SetDataSet(ds.get());
    DataSetTableModel model(DataSetTableModel::RecordsAsRows);
    model.SetDataSource(&source);
    model.AddItem({QStringLiteral("Name"), QStringLiteral("Crop")});
    // Created after the source is set, so the spy counts only cursor moves made by the test.
    QSignalSpy moved(&model, &DataSetTableModel::currentRecordChanged);
    ds->Last();
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst().at(0).toInt(), 2);

    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("Barley"), Qt::EditRole));
    // The cursor stood on the third record. Writing to row 1 first moves it there, which is RecNo
    // 2 because RecNo counts from 1.
    EXPECT_EQ(ds->RecNo(), 2);
    ds->Post();
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("Barley"));

    // While the controls are off the model hears nothing; turning them on
    // again brings it up to date.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    ds->DisableControls();
    ds->Append();
    ds->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Rice"));
    ds->Post();
    // The dataset already holds four records; the model keeps its old count until the controls are
    // on again, and then resets once for all the changes.
    EXPECT_EQ(model.RecordCount(), 3);
    ds->EnableControls();
    EXPECT_EQ(model.RecordCount(), 4);
    EXPECT_EQ(reset.count(), 1);

    // The dataset itself still exists; detaching it from the source is enough to empty the model
    // and make moves fail.
    source.SetDataSet(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.MoveToRecord(0));
}
