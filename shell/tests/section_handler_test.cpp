// The section framework on an open ranking database: which rows Open,
// New, Delete and Rename act on, the "new" rows, locked items, the empty
// database, and descriptions typed by the user, which reach the database
// only as bound values.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "core/dm_ld_custom_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "shell/frm_main_tabs_del_parent.h"
#include "shell/frm_main_tabs_new_parent.h"
#include "shell/frm_main_tabs_ren_parent.h"
#include "shell/main_tabs_action_handler.h"
#include "shell/main_tabs_list.h"
#include "shell/main_tabs_texts.h"
#include "shell/tests/main_tabs_test_support.h"

namespace {

// Each id serves twice, as the RankOpts key and as the text of a list row's second column, so a
// test can follow one item from the list into the table.
const QString kItemA = QStringLiteral("{A0000000-0000-4000-8000-00000000000A}");
const QString kItemB = QStringLiteral("{B0000000-0000-4000-8000-00000000000B}");

// Report option sets of the ranking database stand for a section's items.
class TfrmDelRankOpts : public TfrmMainTabsDelParent
{
public:
    using TfrmMainTabsDelParent::TfrmMainTabsDelParent;
    // Answers at once, as if the user had confirmed. A real modal loop would wait for input and
    // stall the test.
    int ShowModal() override { return QDialog::Accepted; }
    QString DeleteStatement() const override
    {
        return QStringLiteral("delete from RankOpts where RankOpts_Guid = :UniqueId");
    }
};

class TfrmRenRankOpts : public TfrmMainTabsRenParent
{
public:
    TfrmRenRankOpts(QWidget* owner, MessageSink& messages, QString answer)
        : TfrmMainTabsRenParent(owner, messages), m_answer(std::move(answer))
    { }
    // Plays the user: fills in the answer and runs the dialog's own validation. What comes back is
    // whatever that validation left in result(), so a refused description ends like a cancelled
    // dialog.
    int ShowModal() override
    {
        DescriptionEdit()->setText(m_answer);
        ValidateAndAccept();
        return result();
    }
    void InitDialog() override { FNameLength = 50; }
    QString RenameStatement() const override
    {
        // The new text is a named parameter, not part of the statement. That is why the rename
        // test can type quotes and a semicolon and read them back unchanged.
        return QStringLiteral(
            "update RankOpts set ReportDescription = :NewDescription where RankOpts_Guid = :UniqueId");
    }

private:
    QString m_answer;
};

// The client module of a New item: records what the dialog asks of it.
class FakeItemModule : public TdmLdCustomClient
{
public:
    // The log is held by reference and belongs to the test, so it must outlive the module. With
    // loads false the module plays an original that cannot be read.
    FakeItemModule(QStringList& log, bool loads)
        : TdmLdCustomClient(nullptr, nullptr, nullptr, nullptr, 0, QString()), m_log(log), m_loads(loads)
    {
        // The field has to be defined before CreateDataSet, which builds the data set from these
        // definitions; made() later writes to it. 38 characters hold a GUID with its braces: 32
        // digits, 4 hyphens and 2 braces.
        m_main.FieldDefs().Add(QStringLiteral("Item_Guid"), ftString, 38);
        m_main.CreateDataSet();
    }
    bool LoadData(const QString& id) override
    {
        // Logged before the answer is given, so a failed load still leaves its entry, and the test
        // can tell that nothing came after it.
        m_log << QStringLiteral("load ") + id;
        return m_loads;
    }
    // The source module is ignored: copy and blank make the same record and differ only in the
    // word they log.
    bool SetupDataFromCopy(TdmLdCustomClient*) override { return made(QStringLiteral("copy")); }
    bool SetupDataFromScratch() override { return made(QStringLiteral("blank")); }
    bool SaveData() override
    {
        // Nothing is stored. The entry only proves that saving was asked for, and at which point
        // in the sequence.
        m_log << QStringLiteral("save");
        return true;
    }
    // With the key field name below, this leads to the id of the new record, which exists only
    // after made() has run.
    TClientDataSet* GetMainCDS() override { return &m_main; }
    QString GetMainTableKeyFieldName() override { return QStringLiteral("Item_Guid"); }

private:
    bool made(const QString& how)
    {
        m_log << how;
        // Append opens a new record and Post completes it; without Post the record would still be
        // pending in edit state. The fixed id {NEW} is what the New test expects the report window
        // to open on.
        m_main.Append();
        m_main.FieldByName(QStringLiteral("Item_Guid"))->SetAsString(QStringLiteral("{NEW}"));
        m_main.Post();
        return true;
    }
    QStringList& m_log;
    bool m_loads;
    TClientDataSet m_main;
};

class TfrmNewItem : public TfrmMainTabsNewParent
{
public:
    TfrmNewItem(QWidget* owner, MessageSink& messages, QString answer, QStringList& log, bool sourceLoads)
        : TfrmMainTabsNewParent(owner, messages), m_answer(std::move(answer)), m_log(log), m_sourceLoads(sourceLoads)
    { }
    int ShowModal() override
    {
        DescriptionEdit()->setText(m_answer);
        ValidateAndAccept();
        return result();
    }
    TModuleClass GetItemModuleClass() override
    {
        // Each call builds a fresh module that writes to the test's log. The lambda captures the
        // dialog itself, so it may be called only while the dialog lives.
        return [this] { return std::make_unique<FakeItemModule>(m_log, m_sourceLoads); };
    }

private:
    QString m_answer;
    QStringList& m_log;
    bool m_sourceLoads;
};

class SectionHandlerTest : public ::testing::Test
{
protected:
    // Rows 0 and 1 are the section's "new" rows; the items follow.
    void fillList(const QStringList& items)
    {
        // Fills the list alone, not the database, so a test that reads RankOpts must also call
        // addRankOpts. The two "new" rows are there even for an empty item list, which puts the
        // first item on row 2.
        list.Clear();
        list.InsertItem(-1, 0, {QStringLiteral("<New blank>"), QString()});
        list.InsertItem(-1, 0, {QStringLiteral("<New copy>"), QString()});
        // An item is written "description=id" and split at the first equals sign. Spaces are kept:
        // "  Autumn  =" followed by an id gives the caption "  Autumn  ", which leaves the
        // trimming to the code under test.
        for (const QString& item : items)
            list.InsertItem(-1, 0, {item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1)});
    }
    void addRankOpts(const QString& id, const QString& description)
    {
        database->DatabaseConnection().Connection().ExecSQL(
            QStringLiteral("insert into RankOpts (RankOpts_Guid, ReportDescription, ReportType) values (?, ?, 22)"),
            {id, description});
    }
    QVariant descriptionOf(const QString& id)
    {
        // With no such row the result is an invalid QVariant, which is how the delete test
        // recognises a removed item.
        return queryValue(database->DatabaseConnection().Connection(),
                          QStringLiteral("select ReportDescription from RankOpts where RankOpts_Guid = '%1'").arg(id));
    }
    int rankOptsCount()
    {
        // Counts the whole table, so the totals the tests expect rely on the fixture's database
        // starting without option sets.
        return queryInt(database->DatabaseConnection().Connection(), QStringLiteral("select count(*) from RankOpts"));
    }

    // The order of these members matters: the handler takes the site, the database and the list in
    // its constructor, so it comes last and is destroyed first.
    OpenRankingDatabase database{true};
    FakeMainTabsSite site;
    MainTabsListView list;
    RecordingHostFactory hosts;
    TVmCustomMainTabsActionHandler handler{site, database.get(), QStringLiteral("Report"), &list, nullptr};
};

} // namespace

TEST_F(SectionHandlerTest, OpenActsOnExactlyOneSelectedRowAndRunsNewOnTheNewRows)
{
    handler.SetDEControlClass(hosts.factory());
    handler.SetDECMaxHeight(600);
    handler.SetDECMaxWidth(900);
    int newRuns = 0;
    // Replaces what the New action does with a counter, so Open on a "new" row can be seen to run
    // New without a dialog being set up.
    handler.FindActionByType(mtaNew)->OnExecute = [&] { ++newRuns; };
    fillList({QStringLiteral("Spring=") + kItemA, QStringLiteral("  Autumn  =") + kItemB});
    const struct
    {
        const char* name;
        QList<int> selected;
        int newRuns;
        QString openedOn;
    } cases[] = {
        {"nothing selected", {}, 0, QString()},
        {"two items selected", {2, 3}, 0, QString()},
        {"the blank row", {0}, 1, QString()},
        {"the copy row", {1}, 1, QString()},
        {"an item", {3}, 0, kItemB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newRuns = 0;
        // The factory's count runs on through all the cases, so each case compares against the
        // count before it. Only the last case, row 3, opens a window, on kItemB.
        const int made = hosts.made;
        list.SelectRows(c.selected);
        handler.ExecuteActionByType(mtaOpen);
        EXPECT_EQ(newRuns, c.newRuns);
        EXPECT_EQ(hosts.made - made, c.openedOn.isEmpty() ? 0 : 1);
    }
    ASSERT_TRUE(hosts.last);
    EXPECT_EQ(hosts.last->executedOn, QStringList({kItemB}));
    // The window's caption ends with the item's trimmed description.
    EXPECT_EQ(hosts.last->windowTitle(), QStringLiteral("Report Options: Autumn"));
    EXPECT_FALSE(hosts.last->ReadOnly());
    // The size is recorded height first: 600 is the maximum height set above and 900 the maximum
    // width.
    EXPECT_EQ(hosts.last->madeWith, QSize(600, 900));
    EXPECT_EQ(site.childWindows, 1);
    EXPECT_TRUE(site.messages.shown().isEmpty());
}

TEST_F(SectionHandlerTest, ADatabaseWithoutFarmsOpensNothing)
{
    OpenRankingDatabase empty{false};
    TVmCustomMainTabsActionHandler emptyHandler(site, empty.get(), QStringLiteral("Report"), &list, nullptr);
    // The window class is set here so that the missing window can only come from the database
    // having no farms, not from a missing class.
    emptyHandler.SetDEControlClass(hosts.factory());
    fillList({QStringLiteral("Spring=") + kItemA});
    list.SetItemIndex(2);
    emptyHandler.ExecuteActionByType(mtaOpen);
    EXPECT_EQ(hosts.made, 0);
    EXPECT_EQ(site.messages.texts(), QStringList({kDatabaseIsEmpty}));
    // The message sends the user to a section the window has.
    EXPECT_TRUE(kDatabaseIsEmpty.contains(QLatin1Char('"') + kSectionLinderoFileStatus + QLatin1Char('"')));
}

TEST_F(SectionHandlerTest, AHandlerWithoutAReportWindowClassIsAProgrammingError)
{
    // An ordinary item is selected in a database with farms, and SetDEControlClass is deliberately
    // not called, so the class is the one thing Open lacks.
    fillList({QStringLiteral("Spring=") + kItemA});
    list.SetItemIndex(2);
    try {
        handler.ExecuteActionByType(mtaOpen);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), kNoReportHostClass);
    }
}

TEST_F(SectionHandlerTest, DeleteRemovesTheItemAndWithTheLastItemItsCopyRow)
{
    handler.SetAskDelClass([this](QWidget* owner) { return std::make_unique<TfrmDelRankOpts>(owner, site.messages); });
    addRankOpts(kItemA, QStringLiteral("Spring"));
    addRankOpts(kItemB, QStringLiteral("Autumn"));

    fillList({QStringLiteral("Spring=") + kItemA, QStringLiteral("Autumn=") + kItemB});
    list.SetItemIndex(2);
    handler.ExecuteActionByType(mtaDelete);
    // Four rows less one. Autumn moves up from row 3 to row 2, so the same index is selected again
    // for the second delete.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(descriptionOf(kItemA).isValid());
    EXPECT_EQ(descriptionOf(kItemB).toString(), QStringLiteral("Autumn"));

    // The last item goes: the copy row has nothing left to copy.
    list.SetItemIndex(2);
    handler.ExecuteActionByType(mtaDelete);
    // Three rows become one, since the copy row leaves together with the last item.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Caption(0), QStringLiteral("<New blank>"));
    EXPECT_EQ(rankOptsCount(), 0);

    // The "new" rows themselves are never deleted.
    list.SetItemIndex(0);
    handler.ExecuteActionByType(mtaDelete);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(SectionHandlerTest, LockedItemsAreNeitherDeletedNorRenamed)
{
    handler.SetAskDelClass([this](QWidget* owner) { return std::make_unique<TfrmDelRankOpts>(owner, site.messages); });
    handler.SetAskRenClass([this](QWidget* owner) {
        return std::make_unique<TfrmRenRankOpts>(owner, site.messages, QStringLiteral("Renamed"));
    });
    addRankOpts(kItemA, QStringLiteral("Spring"));
    fillList({});
    // The lock is carried by the row's image alone; the record in RankOpts is like any other. With
    // the two "new" rows before it, the item is on row 2.
    list.InsertItem(-1, MainTabsImage::Locked, {QStringLiteral("Spring"), kItemA});
    list.SetItemIndex(2);

    handler.ExecuteActionByType(mtaDelete);
    handler.ExecuteActionByType(mtaRename);
    EXPECT_EQ(site.messages.texts(),
              QStringList(
                  {QStringLiteral("The Report \"Spring\" is locked. It must be unlocked before it can be deleted."),
                   QStringLiteral("The Report \"Spring\" is locked. It must be unlocked before it can be renamed.")}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(descriptionOf(kItemA).toString(), QStringLiteral("Spring"));
}

TEST_F(SectionHandlerTest, RenamedDescriptionsReachTheDatabaseAsTheyWereTyped)
{
    addRankOpts(kItemA, QStringLiteral("Spring"));
    addRankOpts(kItemB, QStringLiteral("Autumn"));
    const QString typed[] = {
        QStringLiteral("O'Brien \"best\" farms"),
        QStringLiteral("x'; drop table RankOpts"),
        QStringLiteral("Ærøskøbing Müller – Été"),
    };
    for (const QString& description : typed) {
        SCOPED_TRACE(description.toStdString());
        handler.SetAskRenClass([&](QWidget* owner) {
            // Two spaces are put before the text, and the checks below expect it without them, so
            // the description must be trimmed before it reaches either the table or the list.
            return std::make_unique<TfrmRenRankOpts>(owner, site.messages, QStringLiteral("  ") + description);
        });
        // The list starts again from "Spring" on each pass, while the table still holds the
        // previous pass's text, so every rename has to overwrite both.
        fillList({QStringLiteral("Spring=") + kItemA, QStringLiteral("Autumn=") + kItemB});
        list.SetItemIndex(2);
        handler.ExecuteActionByType(mtaRename);
        EXPECT_EQ(descriptionOf(kItemA).toString(), description);
        EXPECT_EQ(list.Caption(2), description);
        // The other item and the row count show that the update touched only the selected record,
        // even with a statement typed as the description.
        EXPECT_EQ(descriptionOf(kItemB).toString(), QStringLiteral("Autumn"));
        EXPECT_EQ(rankOptsCount(), 2);
    }
    EXPECT_TRUE(site.messages.shown().isEmpty());
}

TEST_F(SectionHandlerTest, RenameRefusesADescriptionAnotherItemHas)
{
    addRankOpts(kItemA, QStringLiteral("Spring"));
    // Autumn is put in the list but not in the table, so the refusal comes from comparing with the
    // list's rows. "AUTUMN" against "Autumn" shows that case is ignored.
    fillList({QStringLiteral("Spring=") + kItemA, QStringLiteral("Autumn=") + kItemB});
    list.SetItemIndex(2);
    // The dialog is run directly rather than through the handler, so that the result of Execute
    // can be checked as well as the message.
    TfrmRenRankOpts dialog(nullptr, site.messages, QStringLiteral("AUTUMN"));
    EXPECT_FALSE(dialog.Execute(database.get(), QStringLiteral("Report"), &list));
    EXPECT_EQ(site.messages.texts(),
              QStringList({QStringLiteral("\"AUTUMN\" already exists. Please enter a unique description.")}));
    EXPECT_EQ(descriptionOf(kItemA).toString(), QStringLiteral("Spring"));
}

TEST_F(SectionHandlerTest, NewCreatesTheItemBlankOrAsACopyAndOpensIt)
{
    QStringList log;
    bool sourceLoads = true;
    QString answer;
    handler.SetDEControlClass(hosts.factory());
    handler.SetAskNewClass(
        [&](QWidget* owner) { return std::make_unique<TfrmNewItem>(owner, site.messages, answer, log, sourceLoads); });
    const struct
    {
        const char* name;
        int selected;
        QString answer;
        bool sourceLoads;
        QStringList log;
        QStringList messages;
        bool opened;
    } cases[] = {
        {"blank row", 0, QStringLiteral(" Winter "), true, {QStringLiteral("blank"), QStringLiteral("save")}, {}, true},
        {"copy of an item",
         3,
         QStringLiteral("Winter"),
         true,
         {QStringLiteral("load ") + kItemB, QStringLiteral("copy"), QStringLiteral("save")},
         {},
         true},
        {"unreadable original",
         3,
         QStringLiteral("Winter"),
         false,
         {QStringLiteral("load ") + kItemB},
         {kNewUnableToReadOriginal},
         false},
        {"description of another item", 2, QStringLiteral("spring"), true, {}, {kNewDescriptionExists}, false},
        {"no description", 2, QStringLiteral("   "), true, {}, {kNewEnterDescription}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillList({QStringLiteral("Spring=") + kItemA, QStringLiteral("Autumn=") + kItemB});
        list.SetItemIndex(c.selected);
        log.clear();
        site.messages.clear();
        answer = c.answer;
        sourceLoads = c.sourceLoads;
        const int made = hosts.made;
        handler.ExecuteActionByType(mtaNew);
        // The log is compared in order: an original is loaded before it is copied, and saving
        // comes last. An empty log for a refused description shows that validation stops New
        // before the module does any work.
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(site.messages.texts(), c.messages);
        ASSERT_EQ(hosts.made - made, c.opened ? 1 : 0);
        if (c.opened) {
            // The id comes from the record the fake module posted, so the window opens on the new
            // item and not on the selected row.
            EXPECT_EQ(hosts.last->executedOn, QStringList({QStringLiteral("{NEW}")}));
            EXPECT_EQ(hosts.last->windowTitle(), QStringLiteral("Report Options: Winter"));
        }
    }
}

TEST_F(SectionHandlerTest, TheNewDialogOffersTheListsItemsToCopy)
{
    QStringList log;
    const struct
    {
        const char* name;
        QStringList items;
        int selected;
        bool blank;
        bool copyChecked;
        bool copyEnabled;
        int comboIndex;
    } cases[] = {
        {"an item selected", {QStringLiteral("A=1"), QStringLiteral("B=2")}, 3, false, true, true, 1},
        {"the blank row selected", {QStringLiteral("A=1")}, 0, true, false, true, 0},
        {"nothing selected", {QStringLiteral("A=1")}, -1, false, false, true, 0},
        {"no items to copy", {}, -1, false, false, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillList(c.items);
        list.SetItemIndex(c.selected);
        // Cancelled: the dialog shows its choices only.
        TfrmNewItem dialog(nullptr, site.messages, QString(), log, true);
        QString newId;
        // The empty answer fails validation, so no item is made and newId stays empty. The result
        // is not needed, because the checks read the state the dialog was left in.
        dialog.Execute(QStringLiteral("Report"), database.get(), &list, c.blank, newId);
        EXPECT_EQ(dialog.CopyButton()->isChecked(), c.copyChecked);
        EXPECT_EQ(dialog.BlankButton()->isChecked(), !c.copyChecked);
        EXPECT_EQ(dialog.CopyButton()->isEnabled(), c.copyEnabled);
        EXPECT_EQ(dialog.ExistingList()->isEnabled(), c.copyChecked && c.copyEnabled);
        // The combo box lists items without the two "new" rows, so list row 3 becomes index 3 - 2
        // = 1. With nothing selected the first item is preset, and -1 means there is none to
        // choose.
        EXPECT_EQ(dialog.ExistingList()->currentIndex(), c.comboIndex);
        EXPECT_EQ(dialog.ExistingList()->count(), c.items.size());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Report"));
        EXPECT_TRUE(newId.isEmpty());
    }
}
