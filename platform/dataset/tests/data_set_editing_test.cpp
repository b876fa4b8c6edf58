/*
 * Checks the editing side of a dataset: which events fire and in what order, where new rows land,
 * which calls are refused with which message, and how field values convert. An event log hooks
 * itself into the dataset's handlers and writes down their names as they fire, and the tests
 * compare its list with the expected one. The log has to be read before the dataset is walked for
 * its rows, because walking fires scroll events and can post or drop a pending row. The fixture
 * supplies three rows in browse state with the cursor on the first.
 */
#include <functional>
#include <gtest/gtest.h>

#include "dataset_fixture.h"

namespace {

// Records every event of a dataset with the state it saw.
class EventLog
{
public:
    // Assigns a handler to each event in hooks(), replacing whatever was set there. The handlers
    // keep a pointer to this log, so it must stay where it is until the destructor takes them out,
    // and the dataset must outlive it.
    explicit EventLog(TDataSet& ds) : m_ds(ds)
    {
        for (const auto& hook : hooks()) {
            const QString name = QString::fromLatin1(hook.second);
            // A wrong state puts a question mark behind the name, so the comparison with the
            // expected list fails without a check of its own.
            ds.*hook.first = [this, name](TDataSet* d) {
                // OnNewRecord runs with the row already in insert state.
                m_events << (name == QLatin1String("OnNewRecord") && d->State() != dsInsert ? name + QLatin1Char('?')
                                                                                            : name);
            };
        }
    }
    // The dataset lives on after the log, and a handler left in place would write to a destroyed
    // object. The handlers are cleared; earlier ones are not put back.
    ~EventLog()
    {
        for (const auto& hook : hooks())
            m_ds.*hook.first = nullptr;
    }
    // Hands over the events so far and starts again with an empty list.
    QStringList take()
    {
        QStringList events = m_events;
        m_events.clear();
        return events;
    }

private:
    using Hook = std::pair<TDataSet::TDataSetNotifyEvent TDataSet::*, const char*>;
    // Constructor and destructor both walk this table, so an event added here is hooked and
    // released alike.
    static std::vector<Hook> hooks()
    {
        return {{&TDataSet::BeforeInsert, "BeforeInsert"}, {&TDataSet::AfterInsert, "AfterInsert"},
                {&TDataSet::BeforeEdit, "BeforeEdit"},     {&TDataSet::AfterEdit, "AfterEdit"},
                {&TDataSet::BeforePost, "BeforePost"},     {&TDataSet::AfterPost, "AfterPost"},
                {&TDataSet::BeforeCancel, "BeforeCancel"}, {&TDataSet::AfterCancel, "AfterCancel"},
                {&TDataSet::BeforeDelete, "BeforeDelete"}, {&TDataSet::AfterDelete, "AfterDelete"},
                {&TDataSet::BeforeScroll, "BeforeScroll"}, {&TDataSet::AfterScroll, "AfterScroll"},
                {&TDataSet::OnNewRecord, "OnNewRecord"}};
    }

    TDataSet& m_ds;
    QStringList m_events;
};

class EditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The error messages begin with this name, and the tests compare them in full.
        cds.SetName(QStringLiteral("cdsItems"));
        createItems(cds);
        appendItem(cds, 1, QStringLiteral("one"));
        appendItem(cds, 2, QStringLiteral("two"));
        appendItem(cds, 3, QStringLiteral("three"));
        cds.First();
    }

    TClientDataSet cds;
};

} // namespace

TEST_F(EditingTest, EventsFireInDelphiOrder)
{
    const struct
    {
        // The name labels a failure, run is the action on a fresh dataset, and events and idsAfter
        // are what must follow. A Locate that finds nothing shows BeforeScroll without
        // AfterScroll. The plain append still ends with 1 2 3, because reading the Ids moves the
        // cursor and so drops the untouched row.
        const char* name;
        std::function<void(TClientDataSet&)> run;
        const char* events;
        const char* idsAfter;
    } cases[] = {
        {"append", [](TClientDataSet& d) { d.Append(); },
         "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll", "1 2 3"},
        {"append and post",
         [](TClientDataSet& d) {
             d.Append();
             d.Fields()[0]->SetAsInteger(9);
             d.Post();
         },
         "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforePost AfterPost", "1 2 3 9"},
        {"edit and post",
         [](TClientDataSet& d) {
             d.Edit();
             d.Fields()[0]->SetAsInteger(7);
             d.Post();
         },
         "BeforeEdit AfterEdit BeforePost AfterPost", "7 2 3"},
        {"edit and cancel",
         [](TClientDataSet& d) {
             d.Edit();
             d.Fields()[0]->SetAsInteger(7);
             d.Cancel();
         },
         "BeforeEdit AfterEdit BeforeCancel AfterCancel", "1 2 3"},
        {"delete", [](TClientDataSet& d) { d.Delete(); }, "BeforeDelete BeforeScroll AfterDelete AfterScroll", "2 3"},
        {"next", [](TClientDataSet& d) { d.Next(); }, "BeforeScroll AfterScroll", "1 2 3"},
        {"locate found", [](TClientDataSet& d) { d.Locate(QStringLiteral("Id"), 3); }, "BeforeScroll AfterScroll",
         "1 2 3"},
        {"locate missing", [](TClientDataSet& d) { d.Locate(QStringLiteral("Id"), 8); }, "BeforeScroll", "1 2 3"},
        {"moving posts a modified edit",
         [](TClientDataSet& d) {
             d.Edit();
             d.Fields()[0]->SetAsInteger(5);
             // The changed row is posted before the move, so both post events come ahead of
             // BeforeScroll.
             d.Next();
         },
         "BeforeEdit AfterEdit BeforePost AfterPost BeforeScroll AfterScroll", "5 2 3"},
        {"moving drops an untouched append",
         [](TClientDataSet& d) {
             d.Append();
             d.First();
         },
         "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforeCancel AfterCancel BeforeScroll AfterScroll",
         "1 2 3"},
        {"delete while inserting cancels",
         [](TClientDataSet& d) {
             d.Insert();
             // Gives up the new row; the three stored rows stay, and no delete events fire.
             d.Delete();
         },
         "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforeCancel AfterCancel", "1 2 3"},
        {"post outside editing does nothing",
         [](TClientDataSet& d) {
             d.Post();
             d.Cancel();
         },
         "", "1 2 3"},
    };
    for (const auto& c : cases) {
        // Runs before the log is created, so the events of filling the rows are not recorded. The
        // log of the previous case has already released its handlers by then.
        SetUp();
        EventLog log(cds);
        c.run(cds);
        // Must come before column(), whose First and Next would add their own events to the log.
        EXPECT_EQ(log.take(), split(c.events)) << c.name;
        EXPECT_EQ(column(cds), split(c.idsAfter)) << c.name;
    }
}

TEST_F(EditingTest, AppendAndInsertPlaceRowsAndSetEof)
{
    cds.Next(); // on 2
    // Called from the middle of the rows, yet the new row goes to the end.
    cds.Append();
    EXPECT_TRUE(cds.Eof()) << "after Append the dataset is at its end";
    EXPECT_EQ(cds.State(), dsInsert);
    cds.Fields()[0]->SetAsInteger(4);
    cds.Post();
    EXPECT_EQ(cds.Fields()[0]->AsInteger(), 4);
    // Posting leaves the cursor on the new last row, which is a real row and not yet the end.
    EXPECT_FALSE(cds.Eof());

    cds.Locate(QStringLiteral("Id"), 2);
    cds.Insert();
    EXPECT_FALSE(cds.Eof());
    cds.Fields()[0]->SetAsInteger(15);
    cds.Post();
    EXPECT_EQ(cds.RecNo(), 2) << "the inserted row stands where the current row stood";
    EXPECT_EQ(column(cds), split("1 15 2 3 4"));
}

TEST_F(EditingTest, OnNewRecordValuesDoNotCountAsChanges)
{
    // The row counts as untouched as long as this handler alone has set values, so the first
    // assignment from outside is what turns Modified on.
    cds.OnNewRecord = [](TDataSet* d) { d->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("new")); };
    cds.Append();
    EXPECT_FALSE(cds.Modified());
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("new"));
    cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(4);
    EXPECT_TRUE(cds.Modified());
    cds.Post();
    EXPECT_EQ(cds.RecordCount(), 4);
}

TEST_F(EditingTest, EditOnAnEmptyDatasetInserts)
{
    // Builds the dataset again without rows, so there is nothing to edit.
    createItems(cds);
    EventLog log(cds);
    cds.Edit();
    EXPECT_EQ(cds.State(), dsInsert);
    EXPECT_EQ(log.take(), split("BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll"));
}

TEST_F(EditingTest, RefusedOperationsRaiseDelphiMessages)
{
    // Returns the text of the error that the call raises. A call that raises none gives a text
    // that equals no expected message, so the comparison fails.
    const auto message = [&](const std::function<void()>& run) -> QString {
        try {
            run();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    };
    EXPECT_EQ(message([&] { cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("x")); }),
              QStringLiteral("cdsItems: Dataset not in edit or insert mode"));
    // FieldByName raises an error for an unknown name where FindField returns null.
    EXPECT_EQ(message([&] { cds.FieldByName(QStringLiteral("Nope")); }),
              QStringLiteral("cdsItems: Field 'Nope' not found"));
    EXPECT_EQ(cds.FindField(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(cds.FindField(QStringLiteral("NAME")), cds.Fields()[1]) << "names match in any letter case";

    cds.Append();
    // Id is declared as required and the appended row has none yet.
    EXPECT_EQ(message([&] { cds.Post(); }), QStringLiteral("cdsItems: Field 'Id' must have a value"));
    EXPECT_EQ(cds.State(), dsInsert) << "a refused post keeps the row being edited";
    // The conversion error comes without the dataset name in front.
    EXPECT_EQ(message([&] { cds.FieldByName(QStringLiteral("Id"))->SetAsString(QStringLiteral("12x")); }),
              QStringLiteral("'12x' is not a valid integer value"));
    cds.Cancel();

    createItems(cds);
    EXPECT_EQ(message([&] { cds.Delete(); }),
              QStringLiteral("cdsItems: Cannot perform this operation on an empty dataset"));
    cds.Close();
    EXPECT_EQ(message([&] { cds.Next(); }),
              QStringLiteral("cdsItems: Cannot perform this operation on a closed dataset"));
    // Field definitions alone are not enough for Open; the fixture gets its rows through
    // CreateDataSet instead.
    EXPECT_EQ(message([&] { cds.Open(); }), QStringLiteral("cdsItems: Missing data provider or data packet"));
}

TEST_F(EditingTest, FieldConversionsFollowDelphi)
{
    cds.Edit();
    TField* name = cds.FieldByName(QStringLiteral("Name"));
    // Sixteen letters go into a field of size 10, and the rest is dropped without an error.
    name->SetAsString(QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(name->AsString(), QStringLiteral("abcdefghij")) << "texts are cut to the field size";
    TField* amount = cds.FieldByName(QStringLiteral("Amount"));
    amount->SetAsString(QStringLiteral("2.5"));
    // 2.5 lies halfway between 2 and 3 and goes to the even 2.
    EXPECT_EQ(amount->AsInteger(), 2) << "halves round to even";
    // The sum is slightly more than 0.3 as a double; the text form rounds that remainder away.
    amount->SetAsFloat(0.1 + 0.2);
    EXPECT_EQ(amount->AsString(), QStringLiteral("0.3"));
    amount->SetAsFloat(1e20);
    EXPECT_EQ(amount->AsString(), QStringLiteral("1E20"));
    TField* active = cds.FieldByName(QStringLiteral("Active"));
    // A null reads as false, as an empty text or as zero depending on the accessor, so IsNull is
    // what tells it from a real value.
    EXPECT_TRUE(active->IsNull());
    EXPECT_FALSE(active->AsBoolean());
    EXPECT_EQ(active->AsString(), QString());
    // Any nonzero number such as -1 is stored as true, and the text form is then True.
    active->SetAsInteger(-1);
    EXPECT_TRUE(active->AsBoolean());
    EXPECT_EQ(active->AsString(), QStringLiteral("True"));
    active->Clear();
    EXPECT_TRUE(active->IsNull());
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Category"))->AsFloat(), 0.0);
    cds.Post();
}

TEST_F(EditingTest, DeletingTheLastRowLeavesTheCursorOnTheNewLast)
{
    cds.Last();
    cds.Delete();
    EXPECT_EQ(cds.Fields()[0]->AsInteger(), 2);
    // Each Delete leaves the cursor on a remaining row, so the loop needs no moves. On an empty
    // dataset Delete raises an error, hence the check before each call.
    while (!cds.IsEmpty())
        cds.Delete();
    EXPECT_TRUE(cds.Eof());
    EXPECT_TRUE(cds.Bof());
    // Record numbers start at 1, so 0 stands for no row.
    EXPECT_EQ(cds.RecNo(), 0);
}
