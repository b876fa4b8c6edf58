#include <gtest/gtest.h>

#include "dataset_fixture.h"

namespace {

// A master with a nested field "sdsLines" whose rows link to it by Guid.
class NestedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        master.SetName(QStringLiteral("cdsMaster"));
        master.FieldDefs().Add(QStringLiteral("Guid"), ftGuid, 38, true);
        master.FieldDefs().Add(QStringLiteral("Name"), ftWideString, 20);
        // A reference to the definition inside the master's list; the children and link fields set
        // through it are in place before CreateDataSet.
        TFieldDef& lines = master.FieldDefs().Add(QStringLiteral("sdsLines"), ftDataSet);
        TFieldDefs lineDefs;
        lineDefs.Add(QStringLiteral("Master_Guid"), ftGuid, 38);
        lineDefs.Add(QStringLiteral("Line"), ftInteger);
        lines.ChildDefs = lineDefs.defs();
        lines.MasterFields = QStringList{QStringLiteral("Guid")};
        lines.DetailFields = QStringList{QStringLiteral("Master_Guid")};
        master.CreateDataSet();
        detail.SetDataSetField(master.FieldByName(QStringLiteral("sdsLines")));

        addMaster(kA, QStringLiteral("a"), {1, 2});
        addMaster(kB, QStringLiteral("b"), {3});
        // Without this the rows would still be pending insertions, and the change counts and delta
        // statuses expected below would not hold.
        master.MergeChangeLog();
        master.First();
    }

    // Master_Guid is left to the link to fill. Nothing here posts the master row except the first
    // detail.Append, so an empty list of lines would leave it unposted on return.
    void addMaster(const QString& guid, const QString& name, const QList<int>& lines)
    {
        master.Append();
        master.FieldByName(QStringLiteral("Guid"))->SetAsString(guid);
        master.FieldByName(QStringLiteral("Name"))->SetAsString(name);
        for (int line : lines) {
            detail.Append(); // posts the new master row first
            detail.FieldByName(QStringLiteral("Line"))->SetAsInteger(line);
            detail.Post();
        }
    }

    const QString kA = QStringLiteral("{AAAAAAAA-0000-0000-0000-000000000001}");
    const QString kB = QStringLiteral("{BBBBBBBB-0000-0000-0000-000000000002}");
    TClientDataSet master;
    TClientDataSet detail;
};

} // namespace

TEST_F(NestedTest, DetailsFollowTheMasterRow)
{
    EXPECT_TRUE(detail.Active());
    EXPECT_EQ(master.FieldByName(QStringLiteral("sdsLines"))->NestedDataSet(), &detail);
    EXPECT_EQ(column(detail, QStringLiteral("Line")), split("1 2"));
    EXPECT_EQ(column(detail, QStringLiteral("Master_Guid")), (QStringList{kA, kA})) << "new detail rows take the link";
    master.Next();
    EXPECT_EQ(column(detail, QStringLiteral("Line")), split("3"));
    master.Locate(QStringLiteral("Name"), QStringLiteral("a"));
    EXPECT_EQ(detail.RecordCount(), 2);

    master.Close();
    EXPECT_FALSE(detail.Active());

    // A link declared by name waits for the master to open.
    TClientDataSet late;
    // The name is in capitals although the field is sdsLines: it is matched without regard to
    // case.
    late.SetDataSetField(&master, QStringLiteral("SDSLINES"));
    EXPECT_FALSE(late.Active());
    master.CreateDataSet();
    EXPECT_TRUE(late.Active());
    addMaster(kA, QStringLiteral("again"), {7});
    EXPECT_EQ(column(late, QStringLiteral("Line")), split("7"));
}

TEST_F(NestedTest, DetailRowsNeedAMasterRow)
{
    // With no master row left there is no Guid for a new line to take.
    master.EmptyDataSet();
    EXPECT_TRUE(detail.IsEmpty());
    EXPECT_THROW(detail.Append(), EDatabaseError);
}

TEST_F(NestedTest, ChangedMasterKeyCarriesOverToTheDetails)
{
    const QString newKey = QStringLiteral("{CCCCCCCC-0000-0000-0000-000000000003}");
    master.Edit();
    master.FieldByName(QStringLiteral("Guid"))->SetAsString(newKey);
    master.Post();
    EXPECT_EQ(column(detail, QStringLiteral("Master_Guid")), (QStringList{newKey, newKey}));
    EXPECT_EQ(master.ChangeCount(), 1) << "the details' link follows without becoming a change of their own";
}

TEST_F(NestedTest, DeltaCarriesDetailChangesUnderTheirMaster)
{
    master.Next(); // b
    detail.First();
    detail.Edit();
    detail.FieldByName(QStringLiteral("Line"))->SetAsInteger(30);
    detail.Post();
    master.First(); // a, deleted with its two lines
    master.Delete();

    const TDelta delta = master.Delta();
    // Two master records: b, listed only for its edited line, and the deleted a.
    ASSERT_EQ(delta.Records.size(), 2u);
    const TDeltaRecord& b = delta.Records[0];
    EXPECT_EQ(b.UpdateStatus, usUnmodified) << "an unchanged master row carries its changed details";
    ASSERT_EQ(b.Details.size(), 1u);
    // Guid is field 0 and Name field 1, so sdsLines is 2. Likewise NewValues[1] below is Line,
    // after Master_Guid.
    EXPECT_EQ(b.Details[0].FieldIndex, 2);
    ASSERT_EQ(b.Details[0].Records.size(), 1u);
    EXPECT_EQ(b.Details[0].Records[0].UpdateStatus, usModified);
    EXPECT_EQ(b.Details[0].Records[0].NewValues[1].toInt(), 30);

    const TDeltaRecord& a = delta.Records[1];
    EXPECT_EQ(a.UpdateStatus, usDeleted);
    ASSERT_EQ(a.Details.size(), 1u);
    EXPECT_EQ(a.Details[0].Records.size(), 2u) << "a deleted master lists the detail rows it took";
    EXPECT_EQ(a.Details[0].Records[0].UpdateStatus, usDeleted);
    // One for b's edited line and one for deleting a; the two lines that went with a are not
    // counted separately.
    EXPECT_EQ(master.ChangeCount(), 2);

    // Cancelling on the master undoes the detail changes as well: a returns with both lines, and
    // 30 is 3 again.
    master.CancelUpdates();
    master.First();
    EXPECT_EQ(column(detail, QStringLiteral("Line")), split("1 2"));
    master.Last();
    EXPECT_EQ(column(detail, QStringLiteral("Line")), split("3"));
}

TEST_F(NestedTest, NestedRowsTravelInTheMastersPacket)
{
    TClientDataSet copy, copyDetail;
    copy.SetData(master.Data());
    copyDetail.SetDataSetField(copy.FieldByName(QStringLiteral("sdsLines")));
    copy.Last();
    EXPECT_EQ(column(copyDetail, QStringLiteral("Line")), split("3"));
    copy.First();
    EXPECT_EQ(column(copyDetail, QStringLiteral("Master_Guid")), (QStringList{kA, kA}));
    // The copy's details are its own.
    copyDetail.First();
    copyDetail.Delete();
    // The master still stands on a from SetUp, so rows shared with the copy would show here as a
    // count of 1.
    EXPECT_EQ(detail.RecordCount(), 2);
}
