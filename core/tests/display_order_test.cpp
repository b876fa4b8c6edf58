// Display orders kept by the client module: rows inserted in front of
// another or appended, the balance-sheet band from 10001, and the
// operations that renumber a whole dataset.
#include <gtest/gtest.h>

#include "core/orsel_cds_util.h"
#include "core/tests/client_module_fixture.h"
#include "platform/dataset/field.h"

namespace {

// FrameworkFixture is built anew for each test, so rows and client settings do not carry over.
class DisplayOrder : public ::testing::Test, public FrameworkFixture
{
protected:
    // Fills a table with rows "Description order [bs]" and loads the module
    // with that dataset open, so it gets the display-order handlers.
    TClientDataSet& load(TClientDataSet& cds, const QString& table, const QStringList& rows)
    {
        int n = 0;
        for (const QString& row : rows) {
            const QStringList v = row.split(QLatin1Char(' '));
            // The row number fills the last twelve digits, so the first row's key ends in
            // 000000000001. Counting restarts with each call, so loading the same table twice in
            // one test would repeat keys.
            const QString key = QStringLiteral("{00000000-0000-0000-0000-%1}").arg(++n, 12, 10, QLatin1Char('0'));
            if (table == QStringLiteral("Items"))
                db.ExecSQL(QStringLiteral("insert into Items values (?, ?, ?)"), {key, v[0], v[1].toInt()});
            else
                db.ExecSQL(QStringLiteral("insert into Lines values (?, ?, ?, ?)"),
                           {key, v[0], v[1].toInt(), v.value(2) == QStringLiteral("bs")});
        }
        cds.Open();
        EXPECT_TRUE(client->LoadData(kKeyA)) << client->LoadDataErrMsg.toStdString();
        // The other helpers rely on this index: orders() walks the rows in whatever sequence the
        // dataset has.
        EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("DisplayOrder"));
        return cds;
    }

    // "Description=order" in display order.
    static QStringList orders(TDataSet& ds)
    {
        // The walk leaves the cursor at the end, so a test has to locate a row again before it
        // inserts in front of one.
        QStringList result;
        for (ds.First(); !ds.Eof(); ds.Next())
            result << ds.FieldByName(QStringLiteral("Description"))->AsString() + "=" +
                    ds.FieldByName(QStringLiteral("DisplayOrder"))->AsString();
        return result;
    }

    static void locateDescription(TDataSet& ds, const QString& description)
    {
        ASSERT_TRUE(ds.Locate(QStringLiteral("Description"), description)) << description.toStdString();
    }

    // Inserts (or appends) a row named "new", answering its order before posting.
    static int addRow(TDataSet& ds, bool append, bool fromBalanceSheet = false)
    {
        // The client's handlers give the row its provisional order during Append or Insert.
        // Posting renumbers the rows, so the order is read before Post.
        if (append)
            ds.Append();
        else
            ds.Insert();
        const int before = ds.FieldByName(QStringLiteral("DisplayOrder"))->AsInteger();
        ds.FieldByName(QStringLiteral("Description"))->SetAsString(QStringLiteral("new"));
        // FindField answers null for Items, which has no such column, so one helper serves both
        // tables.
        if (TField* bs = ds.FindField(QStringLiteral("FromBalanceSheet")))
            bs->SetAsBoolean(fromBalanceSheet);
        ds.Post();
        return before;
    }
};

TEST_F(DisplayOrder, PlainDatasets)
{
    TClientDataSet& items = load(*client->cdsItems, QStringLiteral("Items"), {"a 1", "b 3", "c 5", "d 7"});

    locateDescription(items, QStringLiteral("c"));
    // The new row takes 5 - 1 = 4. Stored orders are odd, so the even number below is free and
    // sorts between 3 and 5. After posting, the rows are numbered 1, 3, 5, 7, 9.
    EXPECT_EQ(addRow(items, false), 4) << "in front of 5";
    EXPECT_EQ(items.FieldByName(QStringLiteral("Description"))->AsString(), QStringLiteral("new"))
        << "still on the inserted row";
    EXPECT_EQ(orders(items), QStringList({"a=1", "b=3", "new=5", "c=7", "d=9"}));

    // Changing only the description of the last row must leave its order at 9, from which the
    // appended row gets 9 + 2 = 11.
    items.Last();
    items.Edit();
    items.FieldByName(QStringLiteral("Description"))->SetAsString(QStringLiteral("e"));
    items.Post();
    EXPECT_EQ(addRow(items, true), 11) << "appended after the last row (9)";
    EXPECT_EQ(orders(items), QStringList({"a=1", "b=3", "new=5", "c=7", "e=9", "new=11"}));

    DeleteAllRecords(&items);
    EXPECT_EQ(addRow(items, true), 1) << "first row of an empty dataset";
}

TEST_F(DisplayOrder, BalanceSheetBands)
{
    TClientDataSet& lines =
        load(*client->cdsLines, QStringLiteral("Lines"), {"bs1 1 bs", "bs2 3 bs", "x1 10001", "x2 10003"});

    locateDescription(lines, QStringLiteral("bs2"));
    // One below bs2's 3 would be 2, but the row is not from the balance sheet, so it is raised to
    // 10000, just below the first 10001. Posting then numbers that band 10001, 10003, 10005 and
    // leaves the lower one alone.
    EXPECT_EQ(addRow(lines, false), 10000) << "raised into the band of other rows";
    EXPECT_EQ(orders(lines), QStringList({"bs1=1", "bs2=3", "new=10001", "x1=10003", "x2=10005"}));

    // Balance-sheet rows count from the last order the descendant used.
    client->SetWorkingWithBsRecords(true);
    client->SetLastDispOrderUsedInBsRecs(3);
    locateDescription(lines, QStringLiteral("bs2"));
    // One below the last used order 3 gives 2, which sorts between bs1 and bs2. Posting renumbers
    // the lower band to 1, 3, 5, while the client still remembers 2, the order given before
    // posting.
    EXPECT_EQ(addRow(lines, false, true), 2);
    EXPECT_EQ(orders(lines), QStringList({"bs1=1", "new=3", "bs2=5", "new=10001", "x1=10003", "x2=10005"}));
    EXPECT_EQ(client->LastDispOrderUsedInBsRecs(), 2);

    DeleteAllRecords(&lines);
    // In an empty dataset each band has its own start: 1 for a balance-sheet row here, and 10001
    // for another row once the mode is switched off below.
    EXPECT_EQ(addRow(lines, true, true), 1);
    // Removes the only row, so that the next append meets an empty dataset again.
    lines.Delete();
    client->SetWorkingWithBsRecords(false);
    EXPECT_EQ(addRow(lines, true), 10001);
}

TEST_F(DisplayOrder, RenumberingAWholeDataset)
{
    TClientDataSet& items = load(*client->cdsItems, QStringLiteral("Items"), {"a 2", "b 9", "c 10"});
    locateDescription(items, QStringLiteral("b"));
    // Rows keep their sequence and get odd numbers from 1, so 2, 9, 10 become 1, 3, 5.
    client->ResetDisplayOrder(&items);
    EXPECT_EQ(orders(items), QStringList({"a=1", "b=3", "c=5"}));

    locateDescription(items, QStringLiteral("b"));
    // Turns the sequence round: a goes from 1 to 5 and c from 5 to 1. The cursor must still be on
    // b afterwards.
    client->ToggleOrderOfDataSet(&items);
    EXPECT_EQ(items.FieldByName(QStringLiteral("Description"))->AsString(), QStringLiteral("b"));
    EXPECT_EQ(orders(items), QStringList({"c=1", "b=3", "a=5"}));
}

TEST_F(DisplayOrder, ReorderingFromTheBalanceSheet)
{
    // The two kinds are interleaved on purpose. Each keeps its own sequence, but balance-sheet
    // rows are numbered from 1 and the others from 10001.
    TClientDataSet& lines = load(*client->cdsLines, QStringLiteral("Lines"), {"x1 1", "bs1 2 bs", "x2 3", "bs2 4 bs"});
    client->ReorderFromBSDataSet(&lines);
    EXPECT_EQ(orders(lines), QStringList({"bs1=1", "bs2=3", "x1=10001", "x2=10003"}));

    client->ReorderFromBSDataSet(client->cdsItems); // no FromBalanceSheet column: nothing happens
}

TEST_F(DisplayOrder, LoansByTermThenDescription)
{
    // This dataset has no provider, so its columns are defined here and CreateDataSet makes it in
    // memory, without LoadData.
    TClientDataSet& loans = *client->cdsList;
    loans.FieldDefs().Add(QStringLiteral("Loan_Guid"), ftGuid, 38);
    loans.FieldDefs().Add(QStringLiteral("Description"), ftString, 20);
    loans.FieldDefs().Add(QStringLiteral("DisplayOrder"), ftInteger);
    loans.FieldDefs().Add(QStringLiteral("FromBalanceSheet"), ftBoolean);
    loans.FieldDefs().Add(QStringLiteral("LoanTerm"), ftInteger);
    loans.CreateDataSet();
    // The expected result puts balance-sheet rows first, then longer terms before shorter ones,
    // then descriptions alphabetically. Auto and Combine (7) therefore precede Barn (4), and Zeta
    // (7) precedes Alpha and Bin (4).
    for (const char* row : {"Barn 4 bs", "Combine 7 bs", "Auto 7 bs", "Zeta 7", "Alpha 4", "Bin 4"}) {
        const QStringList v = QString::fromLatin1(row).split(' ');
        loans.Append();
        loans.FieldByName(QStringLiteral("Description"))->SetAsString(v[0]);
        loans.FieldByName(QStringLiteral("LoanTerm"))->SetAsInteger(v[1].toInt());
        loans.FieldByName(QStringLiteral("FromBalanceSheet"))->SetAsBoolean(v.value(2) == QStringLiteral("bs"));
        loans.Post();
    }
    // Set by hand because LoadData, which sets this index for the other tests, is not called here.
    loans.SetIndexFieldNames(QStringLiteral("DisplayOrder"));
    client->ReOrderLoansFromBSDataSet(&loans);
    EXPECT_EQ(orders(loans), QStringList({"Auto=1", "Combine=3", "Barn=5", "Zeta=10001", "Alpha=10003", "Bin=10005"}));
}

} // namespace
