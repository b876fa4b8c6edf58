// Copying records and field definitions between client datasets.
#include <gtest/gtest.h>

#include "core/orsel_cds_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"

namespace {

// Key (text), Name (text), Qty (text on the source side).
void createRows(TClientDataSet& cds, TFieldType qtyType, const QStringList& rows)
{
    // The definitions have to be complete before CreateDataSet, which builds the fields from them.
    cds.FieldDefs().Clear();
    cds.FieldDefs().Add(QStringLiteral("Key"), ftString, 38);
    cds.FieldDefs().Add(QStringLiteral("Name"), ftString, 20, true);
    cds.FieldDefs().Add(QStringLiteral("Qty"), qtyType);
    cds.CreateDataSet();
    // Each row is one text whose comma-separated parts go to the fields by position: k1,Corn,4
    // fills Key, Name and Qty. A value therefore cannot hold a comma itself. An empty list leaves
    // an open dataset without records.
    for (const QString& row : rows) {
        const QStringList v = row.split(QLatin1Char(','));
        cds.Append();
        for (int i = 0; i < v.size(); ++i)
            cds.Fields()[i]->SetAsString(v[i]);
        cds.Post();
    }
}

// Reads from the first record to the last and leaves the cursor at the end, so a test that goes on
// with the same dataset has to place it again.
QStringList rowsOf(TDataSet& ds)
{
    QStringList rows;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList values;
        for (int i = 0; i < ds.FieldCount(); ++i)
            values << ds.Fields()[i]->AsString();
        rows << values.join(QLatin1Char(','));
    }
    return rows;
}

TEST(OrselCDSUtil, CopyCurrentRecordToAnotherOrTheSameDataset)
{
    TClientDataSet source;
    TClientDataSet dest;
    createRows(source, ftString, {"k1,Corn,4", "k2,Oats,5"});
    createRows(dest, ftInteger, {});

    source.First();
    source.Next();
    // The last argument is the index of the first field copied. With 0 the source's key comes
    // along; with 1 the given key fills field 0 and copying starts at Name, so k2,Oats,5 becomes
    // k9,Oats,5.
    CopyCurrentRecord(&source, &dest, QString(), 0);
    CopyCurrentRecord(&source, &dest, QStringLiteral("k9"), 1);
    EXPECT_EQ(rowsOf(dest), QStringList({"k2,Oats,5", "k9,Oats,5"}));

    source.First();
    // Source and target are one dataset with one cursor. Adding the record moves that cursor, so
    // the copy has to bring it back to k1.
    CopyCurrentRecord(&source, &source, QStringLiteral("k3"), 1);
    EXPECT_EQ(source.Fields()[0]->AsString(), QStringLiteral("k1")) << "the source stays on the copied record";
    EXPECT_EQ(rowsOf(source), QStringList({"k1,Corn,4", "k2,Oats,5", "k3,Corn,4"}));

    // rowsOf moved the cursor, so k2 is selected again before it is edited.
    source.First();
    source.Next();
    dest.First();
    // Errors are not caught: a text the integer field cannot take.
    source.Edit();
    source.FieldByName(QStringLiteral("Qty"))->SetAsString(QStringLiteral("x"));
    source.Post();
    EXPECT_THROW(CopyCurrentRecord(&source, &dest, QString(), 0), Exception);
}

TEST(OrselCDSUtil, CopyAllRecordsStopsAtTheFirstRecordThatFails)
{
    TClientDataSet source;
    TClientDataSet dest;
    createRows(source, ftString, {"k1,Corn,4", "k2,Oats,5", "k3,Rye,x", "k4,Flax,7"});
    createRows(dest, ftInteger, {});
    // The x in the third row does not convert to an integer. The two rows before it stay in dest,
    // and k4 is not tried although its 7 would fit.
    EXPECT_FALSE(CopyAllRecords(&source, &dest, 0));
    EXPECT_EQ(rowsOf(dest), QStringList({"k1,Corn,4", "k2,Oats,5"}));
    EXPECT_NE(dest.State(), dsInsert) << "the failing record was cancelled";

    TClientDataSet all;
    createRows(all, ftInteger, {});
    // Drops k4 and then k3, which leaves two rows that convert.
    source.Last();
    source.Delete();
    source.Last();
    source.Delete();
    // Starting at field 1 leaves the key of each new record empty, hence the leading commas below.
    EXPECT_TRUE(CopyAllRecords(&source, &all, 1));
    EXPECT_EQ(rowsOf(all), QStringList({",Corn,4", ",Oats,5"}));
}

TEST(OrselCDSUtil, CopyFieldDefsLeavesNestedFieldsOutAndDeleteAllRecordsEmpties)
{
    TClientDataSet master;
    master.FieldDefs().Add(QStringLiteral("Key"), ftGuid, 38, true);
    master.FieldDefs().Add(QStringLiteral("Name"), ftWideString, 30);
    TFieldDef& details = master.FieldDefs().Add(QStringLiteral("sdsDetails"), ftDataSet);
    TFieldDef quantity;
    quantity.Name = QStringLiteral("Qty");
    quantity.DataType = ftInteger;
    details.ChildDefs.push_back(quantity);
    master.FieldDefs().Add(QStringLiteral("Amount"), ftFloat);
    master.CreateDataSet();

    TClientDataSet copy;
    copy.FieldDefs().Add(QStringLiteral("Old"), ftInteger);
    // The definition Old is replaced, and three of the master's four are taken over. With
    // sdsDetails left out, Amount moves from index 3 to 2. The false keeps the copy closed; the
    // later call with true also opens it, without records.
    CopyFieldDefs(&master, &copy, false);
    EXPECT_FALSE(copy.Active());
    ASSERT_EQ(copy.FieldDefs().Count(), 3);
    const TFieldDef& key = copy.FieldDefs()[0];
    EXPECT_EQ(key.Name, QStringLiteral("Key"));
    EXPECT_EQ(key.DataType, ftGuid);
    EXPECT_EQ(key.Size, 38);
    EXPECT_TRUE(key.Required);
    EXPECT_EQ(copy.FieldDefs()[1].Size, 30);
    EXPECT_EQ(copy.FieldDefs()[2].Name, QStringLiteral("Amount"));

    CopyFieldDefs(&master, &copy, true);
    EXPECT_TRUE(copy.Active());
    EXPECT_TRUE(copy.IsEmpty());

    TClientDataSet rows;
    createRows(rows, ftString, {"k1,Corn,4", "k2,Oats,5", "k3,Rye,6"});
    // Moves the cursor first, so the deletion cannot count on starting at the first record.
    rows.Next();
    DeleteAllRecords(&rows);
    EXPECT_TRUE(rows.IsEmpty());
    rows.Close();
    DeleteAllRecords(&rows); // a closed dataset is left alone
}

} // namespace
