/*
 * Checks how a client dataset logs changes: which records the delta holds, in what order and with
 * which values, and what merging, cancelling and switching the log off do to rows and log. The
 * change log tests share a fixture of three items that count as already read, so each starts with
 * an empty log. The packet tests build their own data and check that rows, nulls and pending
 * changes survive the way through bytes or a file, and that damaged or newer packets are refused.
 */
#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "dataset_fixture.h"

namespace {

class ChangeLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        createItems(cds);
        appendItem(cds, 1, QStringLiteral("one"), QStringLiteral("A"));
        appendItem(cds, 2, QStringLiteral("two"), QStringLiteral("B"));
        appendItem(cds, 3, QStringLiteral("three"), QStringLiteral("C"));
        // Merging makes the three appended rows count as read; without it the log would start with
        // three inserts.
        cds.MergeChangeLog();
    }

    // "M:2 I:4 D:3": the kind and the row's Id, in log order.
    static QString describe(const TDelta& delta)
    {
        QStringList parts;
        for (const TDeltaRecord& r : delta.Records) {
            const char* kind = r.UpdateStatus == usModified ? "M"
                : r.UpdateStatus == usInserted              ? "I"
                : r.UpdateStatus == usDeleted               ? "D"
                                                            : "U";
            // A deleted row is named by its old values; column 0 is the Id.
            const RowValues& v = r.UpdateStatus == usDeleted ? r.OldValues : r.NewValues;
            parts << QStringLiteral("%1:%2").arg(QLatin1String(kind), v[0].toString());
        }
        return parts.join(QLatin1Char(' '));
    }

    TClientDataSet cds;
};

} // namespace

TEST_F(ChangeLogTest, DeltaListsChangesInLogOrderWithOldAndNewValues)
{
    EXPECT_EQ(cds.ChangeCount(), 0);
    cds.Locate(QStringLiteral("Id"), 3);
    cds.Delete();
    cds.Locate(QStringLiteral("Id"), 2);
    cds.Edit();
    cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("TWO"));
    cds.Post();
    // A second edit of the same row extends its record, so M:2 appears once with both columns
    // marked as changed.
    cds.Edit();
    cds.FieldByName(QStringLiteral("Category"))->SetAsString(QStringLiteral("BB"));
    cds.Post();
    appendItem(cds, 4, QStringLiteral("four"));
    // Editing an inserted row keeps it an insert.
    cds.Edit();
    cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("FOUR"));
    cds.Post();

    const TDelta delta = cds.Delta();
    // The order is that of the changes, not of the rows: 3 was deleted, then 2 edited, then 4
    // appended.
    EXPECT_EQ(describe(delta), QStringLiteral("D:3 M:2 I:4"));
    EXPECT_EQ(cds.ChangeCount(), 3);
    const TDeltaRecord& modified = delta.Records[1];
    EXPECT_EQ(modified.OldValues[1].toString(), QStringLiteral("two"));
    EXPECT_EQ(modified.NewValues[1].toString(), QStringLiteral("TWO"));
    EXPECT_EQ(modified.OldValues[2].toString(), QStringLiteral("B")) << "old values are those first read";
    // The flags stand in field order: Id untouched, Name and Category edited, the last two
    // untouched.
    EXPECT_EQ(modified.Changed, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(delta.Records[0].OldValues[1].toString(), QStringLiteral("three"));
    EXPECT_EQ(delta.Records[2].NewValues[1].toString(), QStringLiteral("FOUR"));

    // A posted edit that changed nothing is no change.
    cds.Locate(QStringLiteral("Id"), 1);
    cds.Edit();
    cds.Post();
    EXPECT_EQ(cds.ChangeCount(), 3);
    EXPECT_EQ(cds.UpdateStatus(), usUnmodified);
}

TEST_F(ChangeLogTest, RowsChangedAgainAfterTheLogWasMergedAreLoggedAgain)
{
    cds.Locate(QStringLiteral("Id"), 2);
    cds.Edit();
    cds.Fields()[1]->SetAsString(QStringLiteral("TWO"));
    cds.Post();
    appendItem(cds, 4, QStringLiteral("four"));
    // From here Id 4 is an ordinary row and "TWO" is the value as read, so later changes are
    // measured against that.
    cds.MergeChangeLog();
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_TRUE(cds.Delta().IsEmpty());

    cds.Locate(QStringLiteral("Id"), 2);
    cds.Edit();
    cds.Fields()[2]->SetAsString(QStringLiteral("BB"));
    cds.Post();
    cds.Locate(QStringLiteral("Id"), 1);
    cds.Edit();
    cds.Fields()[1]->SetAsString(QStringLiteral("ONE"));
    cds.Post();
    cds.Delete(); // a changed row deleted: logged once, as deleted
    appendItem(cds, 5, QStringLiteral("five"));
    cds.Delete(); // inserted and deleted: nothing to log
    const TDelta delta = cds.Delta();
    // Three rows were touched since the merge, but the insert and delete of Id 5 cancel out, which
    // leaves two records.
    EXPECT_EQ(describe(delta), QStringLiteral("M:2 D:1"));
    EXPECT_EQ(cds.ChangeCount(), 2);
    EXPECT_EQ(delta.Records[0].OldValues[1].toString(), QStringLiteral("TWO")) << "read as merged";
    EXPECT_EQ(delta.Records[1].OldValues[1].toString(), QStringLiteral("one")) << "deleted as read";
}

TEST_F(ChangeLogTest, CancelUpdatesRestoresTheRowsAsRead)
{
    cds.Locate(QStringLiteral("Id"), 2);
    cds.Delete();
    cds.First();
    cds.Edit();
    cds.Fields()[1]->SetAsString(QStringLiteral("ONE"));
    cds.Post();
    cds.Insert();
    cds.Fields()[0]->SetAsInteger(9);
    cds.Post();
    // Insert places the new row before the current one: with 2 deleted and the cursor on the first
    // row, 9 lands ahead of 1.
    EXPECT_EQ(column(cds), split("9 1 3"));

    cds.CancelUpdates();
    EXPECT_EQ(column(cds), split("1 2 3")) << "the deleted row is back at its place";
    EXPECT_EQ(column(cds, QStringLiteral("Name")), split("one two three"));
    EXPECT_EQ(cds.ChangeCount(), 0);
}

TEST_F(ChangeLogTest, WithoutLoggingChangesAreAcceptedAtOnce)
{
    cds.SetLogChanges(false);
    cds.First();
    cds.Edit();
    cds.Fields()[1]->SetAsString(QStringLiteral("x"));
    cds.Post();
    cds.Last();
    cds.Delete();
    appendItem(cds, 7, QStringLiteral("seven"));
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_TRUE(cds.Delta().IsEmpty());
    EXPECT_EQ(cds.UpdateStatus(), usUnmodified);
    // Nothing was logged, so there is nothing to undo: 3 stays deleted and 7 stays in.
    cds.CancelUpdates();
    EXPECT_EQ(column(cds), split("1 2 7"));
    cds.First();
    EXPECT_EQ(cds.Fields()[1]->AsString(), QStringLiteral("x"));

    // Logging counts from here on: only the delete of 1 is recorded, not the changes made before.
    cds.SetLogChanges(true);
    cds.First();
    cds.Delete();
    EXPECT_EQ(cds.ChangeCount(), 1);
    cds.MergeChangeLog();
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(column(cds), split("2 7"));
}

TEST(DataPacketTest, EveryFieldTypeNullAndChangeLogRoundTrip)
{
    TClientDataSet source;
    const TFieldType types[] = {ftGuid,     ftString,  ftWideString, ftSmallint, ftInteger, ftWord,   ftLargeint,
                                ftAutoInc,  ftBoolean, ftFloat,      ftCurrency, ftBCD,     ftFMTBcd, ftMemo,
                                ftWideMemo, ftBlob,    ftDate,       ftTime,     ftDateTime};
    // Each field bears the name of its type, which the lookups by name below rely on.
    for (TFieldType type : types)
        source.FieldDefs().Add(FieldTypeName(type), type, type == ftString || type == ftWideString ? 20 : 0);
    source.CreateDataSet();
    // The values follow the field order and include range ends: -32768 is the lowest signed 16-bit
    // number, 2147483647 the highest signed 32-bit one. 9007199254740993 is 2^53 + 1, which a
    // detour through a double would turn into 9007199254740992. The byte array is given its length
    // because it starts with a zero byte.
    const QVariantList values = {
        QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"),
        QStringLiteral("text"),
        QStringLiteral("wide \u00e9\u4e2d"),
        -32768,
        2147483647,
        65535,
        qint64(9007199254740993LL),
        42,
        true,
        -0.1,
        1234.5678,
        0.0001,
        1e300,
        QStringLiteral("memo\nwith lines"),
        QString(5000, QLatin1Char('w')),
        QByteArray("\x00\x01\xff", 3),
        QDate(1899, 12, 30),
        QTime(23, 59, 59, 999),
        QDateTime(QDate(2024, 3, 31), QTime(2, 30), Qt::UTC),
    };
    source.Append();
    for (int i = 0; i < values.size(); ++i)
        source.Fields()[i]->SetValue(values[i]);
    source.Post();
    source.Append();
    source.FieldByName(QStringLiteral("ftInteger"))->SetAsInteger(1);
    source.Post(); // every other field null
    source.Append();
    source.FieldByName(QStringLiteral("ftInteger"))->SetAsInteger(2);
    source.FieldByName(QStringLiteral("ftDateTime"))
        ->SetAsDateTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, -18000));
    source.Post();
    // The three rows become the base. The edit of the last and the delete of the middle one stay
    // pending, so the packet shows two rows and holds two changes.
    source.MergeChangeLog();
    source.Last();
    source.Edit();
    source.FieldByName(QStringLiteral("ftWideString"))->SetAsString(QStringLiteral("changed"));
    source.Post();
    source.Prior();
    source.Delete();

    TClientDataSet copy;
    copy.SetData(source.Data());
    ASSERT_EQ(copy.RecordCount(), 2);
    ASSERT_EQ(copy.FieldCount(), source.FieldCount());
    for (int i = 0; i < copy.FieldCount(); ++i) {
        EXPECT_EQ(copy.Fields()[i]->DataType(), source.Fields()[i]->DataType());
        EXPECT_EQ(copy.Fields()[i]->Size(), source.Fields()[i]->Size());
    }
    copy.First();
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(copy.Fields()[i]->Value(), values[i]) << FieldTypeName(copy.Fields()[i]->DataType()).toStdString();
    copy.Next();
    // The deleted middle row is passed over, so this is the third row. The offset, five hours
    // behind UTC, needs its own check because QDateTime equality compares only the moment.
    EXPECT_EQ(copy.FieldByName(QStringLiteral("ftDateTime"))->AsDateTime().offsetFromUtc(), -18000);
    EXPECT_TRUE(copy.FieldByName(QStringLiteral("ftGuid"))->IsNull());
    EXPECT_EQ(copy.ChangeCount(), 2) << "the change log travels with the data";
    // Cancelling on the copy shows that the packet also carried the deleted row: the one with
    // ftInteger 1 is back between the others.
    copy.CancelUpdates();
    EXPECT_EQ(column(copy, QStringLiteral("ftInteger")), split("2147483647 1 2"));
    EXPECT_EQ(copy.FieldByName(QStringLiteral("ftWideString"))->IsNull(), true);

    // The same through a file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("items.vmdp"));
    source.SaveToFile(file);
    TClientDataSet fromFile;
    fromFile.LoadFromFile(file);
    // The bytes are compared, not just the rows, so writing the same content must give the same
    // packet again.
    EXPECT_EQ(fromFile.Data(), source.Data());
}

TEST(DataPacketTest, ForeignBytesAndNewerVersionsAreRefused)
{
    TClientDataSet cds;
    EXPECT_THROW(cds.SetData(QByteArray("not a packet")), EDatabaseError);
    createItems(cds);
    appendItem(cds, 1, QStringLiteral("one"));
    const QByteArray good = cds.Data();
    QByteArray packet = good;
    packet[5] = char(2); // format version 2
    try {
        cds.SetData(packet);
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unsupported data packet version 2"));
    }
    // The cuts fall near the start, a little further in and 3 bytes before the end; a shortened
    // packet must be refused at each of them.
    for (int cut : {12, 30, int(good.size()) - 3})
        EXPECT_THROW(cds.SetData(good.left(cut)), EDatabaseError) << cut;
    // A good packet must still load after the refused ones. An empty byte array is no error: it
    // closes the dataset.
    cds.SetData(good);
    EXPECT_EQ(cds.RecordCount(), 1);
    cds.SetData(QByteArray());
    EXPECT_FALSE(cds.Active());
}
