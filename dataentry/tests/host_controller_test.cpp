// The host's rules without a window: navigation and its bounds, guide
// clicks and jumps, the modified mark, saving, the close query and the
// routing of record messages.
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <map>
#include <memory>

#include "dataentry/data_entry_texts.h"
#include "dataentry/host_controller.h"
#include "dataentry/tests/test_pages.h"
#include "platform/ui/window_messages.h"
#include "testing/recording_message_sink.h"

namespace {

// A page that records what the host asks of it and answers from a script.
class FakePage : public HostPage
{
public:
    // The log belongs to the view and is shared by its pages, so it shows the order of calls
    // across pages. It is destroyed before the pages are, so a page must not write to it from a
    // destructor.
    explicit FakePage(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) { }

    void BeforeShow() override
    {
        m_log << m_name + QStringLiteral(".BeforeShow");
        m_done = true;
    }
    void AfterShow() override { }
    void BeforeClose() override
    {
        m_log << m_name + QStringLiteral(".BeforeClose");
        m_done = false;
    }
    bool BeforeCloseQuery() override { return agreeToLeave; }
    void AfterClose() override { }
    // An assignment, not a comparison: the answer is kept so that CloseQueryStatus can repeat it
    // later. Either flag set to false refuses here, while BeforeCloseQuery looks at agreeToLeave
    // alone.
    bool CloseQuery() override { return m_status = agreeToLeave && formCloseQuery; }
    bool CloseQueryStatus() const override { return m_status; }
    bool DoneBeforeShow() const override { return m_done; }
    bool ShowingDetail() const override { return showingDetail; }
    void SetShowingDetail(bool value) override { showingDetail = value; }
    void SetAllTableModifiedFlags(bool state) override { tablesModified = state; }
    void SetAllReadOnly() override { readOnly = true; }
    QString PageClassName() const override { return m_name; }
    QSet<int> GetMenuEnabled() const override { return {}; }
    QSet<int> GetMenuDisabled() const override { return {}; }
    qintptr PerformMessage(int message, qintptr, qintptr) override
    {
        messages << message;
        return 0;
    }

    bool agreeToLeave = true;
    bool formCloseQuery = true;
    bool showingDetail = false;
    // Starts as true so that a save that clears the flags can be seen.
    bool tablesModified = true;
    bool readOnly = false;
    QList<int> messages;

private:
    QString m_name;
    QStringList& m_log;
    bool m_done = false;
    bool m_status = true;
};

// A host window that keeps what the rules show and creates fake pages.
class FakeView : public HostView
{
public:
    // Declared first, so it is constructed while the members below do not exist yet; its
    // constructor may keep the reference but must not use those members through it. It is also
    // destroyed last, after the pages it pointed to.
    HostController logic{*this};
    // Held by pointer, so the address returned from CreatePage stays valid as the vector grows.
    std::vector<std::unique_ptr<FakePage>> pages;
    QStringList log;
    QString caption = QStringLiteral("Benchmark Options");
    QList<std::pair<int, qintptr>> sentToMain;
    RecordingMessageSink messages;
    TCloseDEAction closeAnswer = deaCancel;
    int closeDialogs = 0;
    bool nextEnabled = false;
    bool prevEnabled = false;
    QString counter;
    QString header;
    bool readOnly = false;
    bool loadOk = true;
    bool saveOk = true;
    int saves = 0;
    bool autoSave = false;
    bool closed = false;
    int guideType = 10;
    QStringList titles;
    std::map<int, TFormClass> classes; // position -> class, others page A

    // The cast holds because the controller's pages come from CreatePage below, which makes only
    // FakePage objects.
    FakePage* page(int i) { return static_cast<FakePage*>(logic.PageAt(i)); }

    HostPage* CreatePage(TFormClass FormClass, const QString& RecGuid) override
    {
        // The name is built before the page is added, so the first is page0. Numbers follow the
        // order of creation, not guide positions: a guide that starts at position 2 has page0
        // there.
        pages.push_back(std::make_unique<FakePage>(QStringLiteral("page%1").arg(pages.size()), log));
        if (readOnly)
            pages.back()->SetAllReadOnly();
        return pages.back().get();
    }
    // Only logged: the object lives on until the view goes, so a test can still inspect a released
    // page.
    void ReleasePage(HostPage* Page) override { log << Page->PageClassName() + QStringLiteral(".Released"); }
    void ShowPage(HostPage* Page) override { log << Page->PageClassName() + QStringLiteral(".Shown"); }
    void HidePage(HostPage* Page) override { log << Page->PageClassName() + QStringLiteral(".Hidden"); }
    void FocusPage(HostPage*) override { }
    void GuideChanged() override { }
    void GuideSelectionChanged() override { }
    void SetNavigation(bool NextEnabled, bool PrevEnabled) override
    {
        nextEnabled = NextEnabled;
        prevEnabled = PrevEnabled;
    }
    void SetPageTitles(const QString& Counter, const QString& Header) override
    {
        counter = Counter;
        // A null header means keep the present one; an empty string that is not null replaces it.
        if (!Header.isNull())
            header = Header;
    }
    QString Caption() const override { return caption; }
    void SetCaption(const QString& Caption) override { caption = Caption; }
    void CloseWindow() override { closed = true; }
    qintptr SendToMainWindow(int Message, qintptr WParam, qintptr) override
    {
        sentToMain.append({Message, WParam});
        return 0;
    }
    void PostToMainWindow(int Message, qintptr WParam, qintptr) override { sentToMain.append({Message, WParam}); }
    TCloseDEAction RunCloseDialog() override
    {
        ++closeDialogs;
        return closeAnswer;
    }
    MessageSink& Messages() override { return messages; }
    void CreateGuideClass() override
    {
        // A guide list takes its type when constructed, so the type is set before the guide is
        // created. The start position depends on it.
        logic.SetGuideType(guideType);
        logic.CreateInputGuide();
        const int category = logic.AddCategory(QStringLiteral("Options"), Qt::blue, Qt::cyan);
        for (int i = 0; i < titles.size(); ++i) {
            TGuideList* guide = logic.GuideList();
            // Asked with count first, since operator[] would insert an empty class for a missing
            // position.
            const TFormClass cls = classes.count(i) ? classes[i] : FormClass<TfrmTestPageA>();
            // Both positions are the current ends of their lists, so titles[i] becomes position i
            // when no return item precedes it.
            guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), titles[i], category, cls, 10 + i, QString());
        }
    }
    HostPage* GetChildForm(int Index) override { return logic.CreateChildForm(Index); }
    int GetStartFormNum() override { return logic.GetStartFormNum(); }
    bool GetReadOnly() const override { return readOnly; }
    bool LoadData() override { return loadOk; }
    bool InternalSaveData() override
    {
        ++saves;
        return saveOk;
    }
    bool AutoSaveEnabled() const override { return autoSave; }

    QList<qintptr> menuStates() const
    {
        QList<qintptr> states;
        for (const auto& [message, wParam] : sentToMain) {
            if (message == WM_SETMENUPROP)
                states << wParam;
        }
        return states;
    }
};

class HostControllerTest : public ::testing::Test
{
protected:
    // Titles and type must be in place before Execute, which builds the guide from them through
    // CreateGuideClass. A failed ASSERT here leaves only this helper, and the calling test goes
    // on.
    void open(QStringList titles, int guideType = 10)
    {
        view.titles = std::move(titles);
        view.guideType = guideType;
        view.logic.SetDataEntry(true);
        ASSERT_TRUE(view.logic.Execute(QStringLiteral("{ID}"), 0));
    }

    FakeView view;
};

} // namespace

TEST_F(HostControllerTest, NavigationStopsAtTheLastPageAndAtTheStartPosition)
{
    // Guide type 3 starts at position 2: Previous cannot go back before it.
    open({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"), QStringLiteral("Four")}, 3);
    // Positions count from 0 and the counter from 1, so position 2 of four reads "Page 3 of 4";
    // the trailing blanks are part of the text.
    EXPECT_EQ(view.logic.CurrentFormNumber(), 2);
    EXPECT_FALSE(view.prevEnabled);
    EXPECT_TRUE(view.nextEnabled);
    EXPECT_EQ(view.counter, QStringLiteral("Page 3 of 4     "));

    view.logic.MovePrev();
    EXPECT_EQ(view.logic.CurrentFormNumber(), 2);
    view.logic.MoveNext();
    EXPECT_EQ(view.logic.CurrentFormNumber(), 3);
    EXPECT_FALSE(view.nextEnabled);
    EXPECT_TRUE(view.prevEnabled);

    // Next on the last page (and the WM_NEXTPAGE message) does nothing.
    view.log.clear();
    view.logic.MoveNext();
    // True although nothing moves: the message counts as handled at the last page too.
    EXPECT_TRUE(view.logic.HandleMessage(WM_NEXTPAGE, 0, 0));
    EXPECT_EQ(view.logic.CurrentFormNumber(), 3);
    EXPECT_TRUE(view.log.isEmpty());

    EXPECT_TRUE(view.logic.HandleMessage(WM_PREVPAGE, 0, 0));
    EXPECT_EQ(view.logic.CurrentFormNumber(), 2);
}

TEST_F(HostControllerTest, PagesAreCreatedOnFirstVisitAndHiddenWhenLeft)
{
    open({QStringLiteral("One"), QStringLiteral("Two")});
    EXPECT_EQ(view.pages.size(), 1u);
    view.logic.MoveNext();
    view.logic.MovePrev();
    view.logic.MoveNext();
    // The second visit to Two finds the page made at the first, so the count stays at two.
    EXPECT_EQ(view.pages.size(), 2u);
    EXPECT_TRUE(view.log.contains(QStringLiteral("page0.Hidden")));
    EXPECT_FALSE(view.log.contains(QStringLiteral("page0.Released")));
}

TEST_F(HostControllerTest, APageThatRefusesKeepsTheUserOnIt)
{
    open({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    struct Case
    {
        bool agree;
        bool formQuery;
        bool showsAgain;
    };
    // Refusing BeforeCloseQuery stops at once; refusing the form's close
    // query comes after BeforeClose, so the page is shown again.
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        // With {false, true} BeforeCloseQuery refuses and BeforeClose is not reached. With {true,
        // false} BeforeClose has already cleared the page's done mark when CloseQuery refuses, so
        // BeforeShow must run again.
        view.page(0)->agreeToLeave = c.agree;
        view.page(0)->formCloseQuery = c.formQuery;
        view.log.clear();
        view.logic.MoveNext();
        EXPECT_EQ(view.logic.CurrentFormNumber(), 0);
        // A guide click passes the same queries, and the selection must return to the button of
        // the page still shown.
        view.logic.GuideClick(2);
        EXPECT_EQ(view.logic.CurrentFormNumber(), 0);
        EXPECT_EQ(view.logic.SelectedButton(), 0);
        EXPECT_EQ(view.log.contains(QStringLiteral("page0.BeforeShow")), c.showsAgain);
    }
}

TEST_F(HostControllerTest, GuideClickOnAJumpItemReturnsAndSendsTheJumpMessage)
{
    open({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    // With a null class the jump item is found by its title alone. Clicking it sends 2001 to the
    // main window and opens no page, while button 1 keeps working as a normal page.
    view.logic.SetJumpFormInfo(nullptr, QStringLiteral("Three"), 2001);
    view.logic.GuideClick(2);
    EXPECT_EQ(view.logic.CurrentFormNumber(), 0);
    EXPECT_EQ(view.logic.SelectedButton(), 0);
    ASSERT_FALSE(view.sentToMain.isEmpty());
    EXPECT_EQ(view.sentToMain.last().first, 2001);
    view.logic.GuideClick(1);
    EXPECT_EQ(view.logic.CurrentFormNumber(), 1);
}

TEST_F(HostControllerTest, AmpersandInATitleIsShownLiterally)
{
    open({QStringLiteral("Crops & Livestock")});
    // Qt reads a single ampersand in a button's text as a shortcut mark, so the guide doubles it.
    // The page header takes the title as it is.
    EXPECT_EQ(view.logic.GetFormNameFromGuide(0), QStringLiteral("Crops && Livestock"));
    EXPECT_EQ(view.header, QStringLiteral("Crops & Livestock"));
}

TEST_F(HostControllerTest, ModifiedMarkIsAddedOnceAndRemovedAfterASave)
{
    open({QStringLiteral("One")});
    view.sentToMain.clear();
    view.logic.MarkModified();
    view.logic.MarkModified();
    EXPECT_EQ(view.caption, QStringLiteral("Benchmark Options [modified]"));
    EXPECT_TRUE(view.logic.SaveData(false));
    EXPECT_EQ(view.caption, QStringLiteral("Benchmark Options"));
    // Each MarkModified sends 2, even the second one that leaves the caption alone; the save sends
    // 4.
    EXPECT_EQ(view.menuStates(), (QList<qintptr>{2, 2, 4}));
    EXPECT_FALSE(view.page(0)->tablesModified);

    // A save that fails leaves the mark and answers False.
    view.logic.MarkModified();
    view.saveOk = false;
    EXPECT_FALSE(view.logic.SaveData(false));
    EXPECT_TRUE(view.caption.endsWith(DataEntryTexts::kModified));
}

TEST_F(HostControllerTest, ReadOnlyHostIgnoresTheModifiedMark)
{
    view.readOnly = true;
    open({QStringLiteral("One")});
    view.sentToMain.clear();
    view.logic.MarkModified();
    EXPECT_FALSE(view.logic.Modified());
    EXPECT_EQ(view.caption, QStringLiteral("Benchmark Options"));
    EXPECT_TRUE(view.sentToMain.isEmpty());
}

TEST_F(HostControllerTest, CloseQueryOutcomes)
{
    struct Case
    {
        const char* name;
        bool modified;
        TCloseDEAction answer;
        bool saveOk;
        bool mayClose;
        bool stillModified;
        int dialogs;
    };
    // Only a failed save and deaCancel keep the window open, and both leave the modified mark.
    // deaAbort lets it close and clears the mark; an unmodified host does not get as far as the
    // dialog.
    const Case cases[] = {
        {"nothing to save", false, deaCancel, true, true, false, 0},
        {"save works", true, deaSave, true, true, false, 1},
        {"save fails", true, deaSave, false, false, true, 1},
        {"do not save", true, deaAbort, true, true, false, 1},
        {"return to data entry", true, deaCancel, true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each row, because the modified mark, caption and dialog count would carry
        // over.
        FakeView fresh;
        fresh.titles = {QStringLiteral("One")};
        fresh.logic.SetDataEntry(true);
        fresh.logic.Execute(QString(), 0);
        if (c.modified)
            fresh.logic.MarkModified();
        fresh.closeAnswer = c.answer;
        fresh.saveOk = c.saveOk;
        // Cleared after opening and marking, so that the first message and the last log entry
        // below come from CloseQuery.
        fresh.log.clear();
        fresh.sentToMain.clear();
        EXPECT_EQ(fresh.logic.CloseQuery(), c.mayClose);
        EXPECT_EQ(fresh.logic.Modified(), c.stillModified);
        EXPECT_EQ(fresh.closeDialogs, c.dialogs);
        if (c.dialogs) {
            // The main window's tool bars are dimmed around the dialog.
            EXPECT_EQ(fresh.sentToMain.first().first, WM_DIMTOOLBAR);
            EXPECT_TRUE(fresh.sentToMain.contains({WM_LITETOOLBAR, 0}));
        }
        if (c.answer == deaCancel && c.modified) {
            EXPECT_EQ(fresh.log.last(), QStringLiteral("page0.BeforeShow"));
        }
        EXPECT_FALSE(fresh.page(0)->ShowingDetail());
    }
}

TEST_F(HostControllerTest, ReadOnlyHostSwallowsRecordChangesButOpensDetails)
{
    struct Case
    {
        int message;
        bool readOnly;
        bool reachesPage;
    };
    // Four changing messages stop at the host when it is read-only, while DEM_SHOWDETAIL passes.
    // DEM_NOTES does not reach the page even on a writable host.
    const Case cases[] = {
        {DEM_DELETERECORD, true, false}, {DEM_INSERTRECORD, true, false}, {TM_REPEATNUMBER, true, false},
        {DEM_DELETEALL, true, false},    {DEM_SHOWDETAIL, true, true},    {DEM_DELETERECORD, false, true},
        {DEM_DELETEALL, false, true},    {DEM_NOTES, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FakeView fresh;
        fresh.readOnly = c.readOnly;
        fresh.titles = {QStringLiteral("One")};
        fresh.logic.SetDataEntry(true);
        fresh.logic.Execute(QString(), 0);
        fresh.logic.HandleMessage(c.message, 0, 0);
        EXPECT_EQ(fresh.page(0)->messages.contains(c.message), c.reachesPage);
    }
}

TEST_F(HostControllerTest, FailedLoadClosesTheHostWithAMessage)
{
    // Set up by hand, because open() requires Execute to succeed.
    view.titles = {QStringLiteral("One")};
    view.loadOk = false;
    view.logic.SetDataEntry(true);
    EXPECT_FALSE(view.logic.Execute(QString(), 0));
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(view.messages.texts(), QStringList{DataEntryTexts::kUnableToLoad});
    // Loading is settled before a page is created, so a failure leaves none behind.
    EXPECT_TRUE(view.pages.empty());
}

TEST_F(HostControllerTest, AutoSaveWhenAPageIsLeft)
{
    open({QStringLiteral("One"), QStringLiteral("Two")});
    view.logic.MarkModified();
    // Without auto-save, leaving a page keeps the modified mark; with it, the next move saves
    // exactly once and clears mark and caption.
    view.logic.MoveNext();
    EXPECT_EQ(view.saves, 0);
    EXPECT_TRUE(view.logic.Modified());
    view.autoSave = true;
    view.logic.MovePrev();
    EXPECT_EQ(view.saves, 1);
    EXPECT_FALSE(view.logic.Modified());
    EXPECT_EQ(view.caption, QStringLiteral("Benchmark Options"));
}

TEST_F(HostControllerTest, GuidePositionsOutsideTheButtonsAreIgnored)
{
    open({QStringLiteral("One"), QStringLiteral("Two")});
    view.logic.MoveToFormInGuide(2);
    view.logic.MoveToFormInGuide(-1);
    EXPECT_EQ(view.logic.CurrentFormNumber(), 0);
    view.logic.MoveToFormInGuide(1);
    EXPECT_EQ(view.logic.CurrentFormNumber(), 1);
}

TEST_F(HostControllerTest, ACategoryOfOneButtonStaysOpen)
{
    open({QStringLiteral("One")});
    // The request to collapse is ignored for a lone button; once a second is added the same call
    // works.
    view.logic.SetCategoryExpanded(0, false);
    EXPECT_TRUE(view.logic.Categories()[0].Expanded);
    view.logic.AddFormNameToGuide(1, QStringLiteral("Two"), true, 0, -1);
    view.logic.SetCategoryExpanded(0, false);
    EXPECT_FALSE(view.logic.Categories()[0].Expanded);
}

TEST_F(HostControllerTest, HidingAPageBeforeTheCurrentKeepsTheUserOnTheSamePage)
{
    view.classes[1] = FormClass<TfrmTestPageB>();
    open({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    view.logic.GuideClick(2);
    HostPage* current = view.logic.ActiveChildForm();
    view.logic.HideFormInList(FormClass<TfrmTestPageB>(), QString());
    // Hiding position 1 shifts the current page from 2 to 1. The page object moves with its
    // definition, so the pointer taken before is found at 1 and no page is made anew.
    EXPECT_EQ(view.logic.MaxForms(), 2);
    EXPECT_EQ(view.logic.CurrentFormNumber(), 1);
    EXPECT_EQ(view.logic.PageAt(1), current);
    EXPECT_EQ(view.logic.GetFormNameFromGuide(1), QStringLiteral("Three"));
    view.logic.ShowFormInList(FormClass<TfrmTestPageB>(), 0, QString(), 1);
    EXPECT_EQ(view.logic.MaxForms(), 3);
    EXPECT_EQ(view.logic.GetFormNameFromGuide(1), QStringLiteral("Two"));
}

TEST_F(HostControllerTest, DuplicateAddsAPageAfterTheCurrentOne)
{
    open({QStringLiteral("Scenario"), QStringLiteral("Last")});
    // With false the new title goes to the button at 0 and the old title moves to 1, while the tag
    // "{NEW}" is found at position 1.
    view.logic.DuplicateChildForm(false, QStringLiteral("Scenario 2"), QStringLiteral("{NEW}"));
    EXPECT_EQ(view.logic.MaxForms(), 3);
    EXPECT_EQ(view.logic.GetFormNameFromGuide(0), QStringLiteral("Scenario 2"));
    EXPECT_EQ(view.logic.GetFormNameFromGuide(1), QStringLiteral("Scenario"));
    EXPECT_EQ(view.logic.GuideList()->GetRecGuidTag(1), QStringLiteral("{NEW}"));
    // The inserted page pushes Last to 2, and the category's buttons are renumbered to match. The
    // new page exists at once, without waiting for a visit.
    EXPECT_EQ(view.logic.CategoryButtons(0), (QList<int>{0, 1, 2}));
    EXPECT_NE(view.logic.PageAt(1), nullptr);
}

TEST_F(HostControllerTest, DumpListsDefinitionsPagesAndButtons)
{
    open({QStringLiteral("One"), QStringLiteral("Two")});
    const QStringList lines = view.logic.DumpFormInfo(QStringLiteral("why"));
    EXPECT_EQ(lines.value(0), DataEntryTexts::kDumpTitle);
    EXPECT_EQ(lines.value(1), QStringLiteral("why"));
    // Only the start page has been visited, so position 1 has a definition but no page. Position 0
    // shows the name from PageClassName, which the fake answers with page0.
    EXPECT_TRUE(lines.contains(QStringLiteral("  #   1: not instantiated")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  #   0: Class=page0")));
}
