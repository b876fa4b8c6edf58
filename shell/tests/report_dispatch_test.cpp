// The main window's report dispatch with a scripted window and module:
// what a preview, a live grid preview, the return to the options and a
// print do in each outcome, what the user is told, that a handler does not
// run twice while it pumps messages, and that the please-wait form is
// hidden as often as it was shown; and that a cancelled run shows nothing,
// leaves no file and puts the options back.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/ld_preview_list.h"
#include "platform/system/long_run.h"
#include "reporting/framework/vm_custom_module.h"
#include "reporting/vm_custom_report_engine.h"
#include "shell/report_dispatch.h"
#include "shell/shell_texts.h"
#include "testing/recording_message_sink.h"
#include "testing/sample_report.h"

namespace {

// A module whose calculation and print answer from the test; a print to
// the screen leaves the asked number of preview sections.
class ScriptedModule : public TVmCustomModule
{
public:
    // The log is shared with the window by reference, so calls on the module and on the window end
    // up in one list in the order they happened. The owner of the list must outlive the module.
    ScriptedModule(QStringList& log) : TVmCustomModule(nullptr, QString(), nullptr), m_log(log) { }
    // The hook runs after the log entry and before the result is read, so a hook can still change
    // the answer.
    bool CalculateAll() override
    {
        m_log << "calculate";
        if (onCalculate)
            onCalculate();
        return calculates;
    }
    // An empty file name leaves two blanks in the entry, as in "print 9  colour". The destination
    // is logged as its enum number, so the expected texts below depend on the values of
    // TReportDest.
    bool PrintReport(TReportDest Dest, const QString& FileName, TPrinterOrientation, bool Color) override
    {
        m_log << QStringLiteral("print %1 %2 %3").arg(int(Dest)).arg(FileName).arg(Color ? "colour" : "plain");
        if (onPrint)
            onPrint(Dest, FileName);
        // Clearing first makes the count that of this print alone; a module printed twice would
        // otherwise pile up sections and hide an empty second print.
        m_sections.Clear();
        for (int i = 0; i < sectionsAfterPrint; ++i)
            m_sections.AddToList(QStringLiteral("S%1").arg(i), 0, 0, i + 1, 0);
        return prints;
    }
    // The list belongs to the module; the pointer stays good as long as the module lives, but its
    // contents change with the next print.
    TLdPreviewList* GetPreviewSectionList() override { return &m_sections; }
    bool IsMarbelModule() const override { return marbel; }
    void MakeAndSortReportList() override { m_log << "sort report list"; }
    void SetPrintStressDetail(bool Value) override { m_log << QStringLiteral("stress detail %1").arg(Value); }

    bool calculates = true;
    bool prints = true;
    int sectionsAfterPrint = 2;
    bool marbel = false;
    // Both hooks are optional. Calling an empty std::function throws, hence the tests before each
    // call.
    std::function<void()> onCalculate;
    std::function<void(TReportDest, const QString&)> onPrint;
    TLdPreviewList m_sections;

private:
    QStringList& m_log;
};

// The main window as the dispatch sees it: a stack of child windows (the
// last is active), the host's answers, and a log of what was done.
class ScriptedWindow : public ReportDispatchView
{
public:
    ActiveChildKind ActiveChild() const override
    {
        return children.isEmpty() ? ActiveChildKind::None : children.last();
    }
    // Follows the child stack: with no child open there is no module, even though the pointer is
    // set.
    TVmCustomModule* ActiveModule() const override { return ActiveChild() == ActiveChildKind::None ? nullptr : module; }
    QString HostPageCaption() const override { return pageCaption; }
    bool HostPageBeforeCloseQuery() override
    {
        log << "page close query";
        return pageMayClose;
    }
    void HostSendModified() override { log << "modified"; }
    bool HostSaveData(bool SavingOnPreview) override
    {
        log << QStringLiteral("save %1").arg(SavingOnPreview);
        return saves;
    }
    void HostDoBeforePrinting() override { log << "before printing"; }
    void HostBeforeClose() override { log << "before close"; }
    void HostCloseChildForm() override { log << "close page"; }
    int HostLastPreviewPosition() const override { return lastPosition; }
    // Positions are kept in fields and not logged, so tests compare them directly and the expected
    // logs stay free of them.
    void SetHostLastPreviewPosition(int Position) override { lastPosition = Position; }
    void HostSetMenuState() override { log << "host menu state"; }
    void ShowHostFirstPage(bool ShowWindow) override { log << QStringLiteral("host first page %1").arg(ShowWindow); }
    int PreviewPosition() const override { return previewPosition; }
    // Needs at least one open child, since removeLast must not be called on an empty list.
    void ReleaseActiveChild() override
    {
        log << "release";
        children.removeLast();
    }
    // Leaves no log entry, so the expected logs do not depend on how often the dispatch pumps
    // messages.
    void ProcessPendingMessages() override
    {
        if (onPump)
            onPump();
    }
    // The preview stays on the stack as the active child. A test that starts another command from
    // the options has to reset the children first.
    void ShowPdfPreview(TVmCustomModule&, int Position) override
    {
        log << QStringLiteral("pdf preview at %1").arg(Position);
        children << ActiveChildKind::PdfPreview;
    }
    bool ShowGridPreview(TVmCustomModule&) override
    {
        log << "grid preview";
        children << ActiveChildKind::GridPreview;
        return true;
    }
    void ShowChildToolbars() override { log << "tool bars shown"; }
    // Counts nested shows: wait is the present depth and maxWait the deepest one reached. Hiding
    // has no lower bound, so one hide too many leaves -1 and fails the checks for 0 just as a
    // forgotten hide does.
    void ShowPleaseWait() override { maxWait = std::max(maxWait, ++wait); }
    void HidePleaseWait() override { --wait; }
    MessageSink& Messages() override { return messages; }
    bool WebOrBrowserRun() const override { return web; }
    // Needs web as well, so the desktop tests can leave hosted at its default of true.
    bool HostedInBrowser() const override { return web && hosted; }
    // No value stands for a cancelled question, which is also the default until a test types a
    // name.
    std::optional<QString> AskDownloadFileName() override
    {
        log << "ask file name";
        return typedName;
    }
    QString DatabaseDir() const override { return databaseDir; }
    void DownloadToBrowser(const QString& FileName, const QString& ShownName, const QString& MimeType) override
    {
        log << QStringLiteral("download %1 as %2 (%3)").arg(FileName, ShownName, MimeType);
    }
    PrintDialogChoice RunPrintDialog(TVmCustomModule&) override
    {
        log << "print dialog";
        return dialog;
    }
    // Kept as a state and not logged; the print tests check that the action is enabled again
    // however the command ended.
    void SetPrintActionEnabled(bool Enabled) override { printEnabled = Enabled; }

    QStringList log;
    QList<ActiveChildKind> children{ActiveChildKind::ReportHost};
    TVmCustomModule* module = nullptr;
    QString pageCaption = QStringLiteral("Display Details");
    bool pageMayClose = true;
    bool saves = true;
    int lastPosition = 3;
    int previewPosition = 0;
    std::function<void()> onPump;
    int wait = 0;
    int maxWait = 0;
    RecordingMessageSink messages;
    bool web = false;
    bool hosted = true;
    std::optional<QString> typedName;
    QString databaseDir;
    PrintDialogChoice dialog;
    bool printEnabled = true;
};

// Each test gets a new window, module and dispatch, joined here, so nothing scripted in one test
// reaches another.
class ReportDispatchTest : public ::testing::Test
{
protected:
    // The window must be declared before the module, because members are built in declaration
    // order and the module binds to the window's log. The pointer back to the module can be set
    // only here, once both exist.
    ReportDispatchTest() : module(window.log) { window.module = &module; }

    ScriptedWindow window;
    ScriptedModule module;
    ReportDispatch dispatch{window};
};

// The cases share one dispatch and run in sequence, so each one also checks that the outcome
// before it left nothing behind that blocks or alters the next preview.
TEST_F(ReportDispatchTest, PreviewFromTheOptionsInEachOutcome)
{
    struct Case
    {
        const char* name;
        // With 0 the page is saved and the report calculated first; with 1 the results count as
        // computed, and the log has no "modified", "save", "before close" or "calculate".
        qintptr wParam;
        bool marbel;
        bool saves;
        bool calculates;
        int sections;
        // The whole log is compared, so an extra call or a changed order fails as well as a
        // missing one.
        QStringList expectedLog;
        QString message;
    };
    const QString noMessage;
    // In the Marbel case the calculation fails and the print still runs; as it leaves no sections,
    // the options return. The message is then the failed calculation's and not the one for too
    // little data.
    const std::vector<Case> cases = {
        {"shown at the remembered section",
         0,
         false,
         true,
         true,
         2,
         {"page close query", "modified", "save 1", "before printing", "before close", "close page", "calculate",
          "print 9  colour", "pdf preview at 3"},
         noMessage},
        {"nothing to show",
         0,
         false,
         true,
         true,
         0,
         {"page close query", "modified", "save 1", "before printing", "before close", "close page", "calculate",
          "print 9  colour", "host first page 1"},
         kNotEnoughDataForReport},
        // Every module's failed calculation is said.
        {"calculation fails",
         0,
         false,
         true,
         false,
         2,
         {"page close query", "modified", "save 1", "before printing", "before close", "close page", "calculate",
          "host first page 1"},
         kErrorCreatingReport},
        {"Marbel prints whatever the calculation says",
         0,
         true,
         true,
         false,
         0,
         {"page close query", "modified", "save 1", "before printing", "before close", "close page", "sort report list",
          "calculate", "print 9  colour", "host first page 1"},
         kErrorCreatingReport},
        {"already computed: neither saved nor calculated",
         1,
         false,
         true,
         false,
         1,
         {"page close query", "before printing", "close page", "print 9  colour", "pdf preview at 3"},
         noMessage},
        // The host keeps its page closed until the user picks one.
        {"save fails",
         0,
         false,
         false,
         true,
         2,
         {"page close query", "modified", "save 1", "before printing", "before close", "close page"},
         noMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.log.clear();
        window.messages.clear();
        // A case that showed a preview left it on the stack; without this the next case would
        // start from a PDF preview instead of the options.
        window.children = {ActiveChildKind::ReportHost};
        module.marbel = c.marbel;
        window.saves = c.saves;
        module.calculates = c.calculates;
        module.sectionsAfterPrint = c.sections;
        dispatch.DEMPreview(c.wParam);
        EXPECT_EQ(window.log, c.expectedLog);
        EXPECT_EQ(window.messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Holds for the failing cases too, so each early way out has to hide the form it showed.
        EXPECT_EQ(window.wait, 0);
        EXPECT_FALSE(dispatch.PreviewStarted());
    }
}

TEST_F(ReportDispatchTest, ACalculationThatSaidWhyItFailedGetsNoSecondBox)
{
    module.calculates = false;
    // The module speaks from inside CalculateAll, so a message is already in the sink when the
    // dispatch sees the failure, and kErrorCreatingReport must not follow it.
    module.onCalculate = [this] { window.messages.information(QStringLiteral("not enough data")); };
    dispatch.DEMPreview(0);
    EXPECT_EQ(window.messages.texts(), QStringList{QStringLiteral("not enough data")});
    EXPECT_EQ(window.log.last(), QStringLiteral("host first page 1"));

    // The Marbel module's failure is said whatever it showed before.
    window.messages.clear();
    module.marbel = true;
    // Marbel goes on to print after a failed calculation, so an empty print is scripted here as
    // well.
    module.sectionsAfterPrint = 0;
    dispatch.DEMPreview(0);
    // The hook is still set and speaks again in this second run, which is why its text comes
    // before the dispatch's own.
    EXPECT_EQ(window.messages.texts(), (QStringList{QStringLiteral("not enough data"), kErrorCreatingReport}));
}

TEST_F(ReportDispatchTest, PreviewIsRefusedByThePageOrTheBatchPageAndRunsOnceAtATime)
{
    window.pageMayClose = false;
    dispatch.DEMPreview(0);
    // A refusal by the page stops everything after the query: nothing is saved, closed or
    // calculated.
    EXPECT_EQ(window.log, QStringList{"page close query"});

    window.log.clear();
    window.pageMayClose = true;
    window.pageCaption = kMultipleBenchmarkOptionsPage;
    dispatch.DEMPreview(0);
    // The batch page is turned away before the page is even asked whether it may close.
    EXPECT_TRUE(window.log.isEmpty());

    // A second Preview click arriving while the first pumps messages.
    window.pageCaption = QStringLiteral("Display Details");
    // Both hooks call back into the command that triggered them. A nested call that got through
    // would calculate again and so enter itself once more; the guard has to turn it away.
    module.onCalculate = [this] { dispatch.DEMPreview(0); };
    window.onPump = [this] { dispatch.DEMPreview(0); };
    dispatch.DEMPreview(0);
    // Exactly one of each: the nested clicks are dropped, and they do not disturb the run they
    // interrupted.
    EXPECT_EQ(window.log.count("calculate"), 1);
    EXPECT_EQ(window.log.count("pdf preview at 3"), 1);
}

TEST_F(ReportDispatchTest, PrintPreviewOfTheGridPreviewStartsAtTheFirstSectionWithoutCalculating)
{
    window.children = {ActiveChildKind::ReportHost, ActiveChildKind::GridPreview};
    // The grid preview is released without a page query, as the options page was already left. The
    // new preview opens at section 0 although the host remembers 3.
    dispatch.DEMPreview(1);
    EXPECT_EQ(window.log, (QStringList{"release", "print 9  colour", "pdf preview at 0"}));

    // Nothing to show: back to the options.
    window.log.clear();
    // The first run replaced the grid preview with a PDF preview, so the stack is set up again.
    window.children = {ActiveChildKind::ReportHost, ActiveChildKind::GridPreview};
    module.sectionsAfterPrint = 0;
    dispatch.DEMPreview(1);
    EXPECT_EQ(window.log, (QStringList{"release", "print 9  colour", "host first page 1"}));
    EXPECT_EQ(window.wait, 0);
}

TEST_F(ReportDispatchTest, ReturningFromAPreviewRemembersItsSection)
{
    window.children = {ActiveChildKind::ReportHost, ActiveChildKind::PdfPreview};
    // Differs from the window's starting value of 3, so the check below shows that the position
    // was really carried over.
    window.previewPosition = 4;
    dispatch.PMDataEntry();
    EXPECT_EQ(window.lastPosition, 4);
    EXPECT_TRUE(dispatch.JustClosedPreview());
    EXPECT_EQ(window.log, (QStringList{"release", "host menu state", "host first page 1", "tool bars shown"}));

    // The next preview opens there.
    window.log.clear();
    // The return released the preview and left the options on top, so this runs as a normal
    // preview from there.
    dispatch.DEMPreview(0);
    EXPECT_TRUE(window.log.contains("pdf preview at 4"));

    // From the grid preview the position is the first section.
    window.children = {ActiveChildKind::ReportHost, ActiveChildKind::GridPreview};
    dispatch.PMDataEntry();
    // The window would still answer 4 as its preview position, so the 0 shows that this answer is
    // not used for a grid preview.
    EXPECT_EQ(window.lastPosition, 0);
}

TEST_F(ReportDispatchTest, LiveGridPreviewSavesCalculatesAndShows)
{
    dispatch.GRIDPreview();
    // The log has "save 0" where the PDF preview has "save 1": the host is told that this save is
    // not made for a preview of that kind. No print takes place.
    EXPECT_EQ(window.log,
              (QStringList{"page close query", "modified", "save 0", "before printing", "before close", "close page",
                           "calculate", "grid preview"}));
    window.children = {ActiveChildKind::ReportHost};
    window.log.clear();
    module.calculates = false;
    dispatch.GRIDPreview();
    // A failed calculation must put the options back, because the page was already closed before
    // calculating.
    EXPECT_EQ(window.log.last(), "host first page 1");
    EXPECT_EQ(window.wait, 0);
}

TEST_F(ReportDispatchTest, PrintCommandOnTheDesktop)
{
    struct Case
    {
        const char* name;
        PrintDialogChoice choice;
        bool calculates;
        // Only the end of the log is compared, from the dialog onwards; the steps before it are
        // left open.
        QStringList expectedTail;
        QString message;
    };
    // The last three values are colour, cover page and Preview. The false for colour gives "plain"
    // in the log, and the true after it must reach the module.
    PrintDialogChoice pdf{true, rdPDFFile, QStringLiteral("/tmp/r.PDF"), false, true, false};
    // Colour is false here too, yet the expected print says "colour": a preview is made in colour
    // whatever the dialog holds.
    PrintDialogChoice preview{true, rdNone, QString(), false, false, true};
    const std::vector<Case> cases = {
        {"to a PDF file",
         pdf,
         true,
         {"print dialog", "close page", "calculate", "print 8 /tmp/r.PDF plain", "host first page 0"},
         QString()},
        {"calculation fails",
         pdf,
         false,
         {"print dialog", "close page", "calculate", "host first page 0"},
         kErrorPrintingReport},
        {"cancelled", PrintDialogChoice{}, true, {"print dialog", "host first page 0"}, QString()},
        // The dialog's Preview button previews as the options' Preview does.
        {"preview",
         preview,
         true,
         {"print dialog", "host first page 0", "page close query", "modified", "save 1", "before printing",
          "before close", "close page", "calculate", "print 9  colour", "pdf preview at 3"},
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.log.clear();
        window.messages.clear();
        window.children = {ActiveChildKind::ReportHost};
        window.dialog = c.choice;
        module.calculates = c.calculates;
        // The first two cases turn this on; without the reset the cancelled case would find it
        // still set and fail.
        module.PrintCoverPage = false;
        dispatch.FilePrint();
        // Keeps the start index passed to mid from going negative when the log is too short. A
        // failure here ends the whole test, not just this case.
        ASSERT_GE(window.log.size(), c.expectedTail.size());
        EXPECT_EQ(window.log.mid(window.log.size() - c.expectedTail.size()), c.expectedTail);
        EXPECT_EQ(window.messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // A cancelled dialog must not pass its cover page choice on to the module.
        EXPECT_EQ(module.PrintCoverPage, c.choice.Accepted && c.choice.PrintCoverPage);
        EXPECT_TRUE(window.printEnabled);
        EXPECT_FALSE(dispatch.InPrinting());
        EXPECT_EQ(window.wait, 0);
    }
}

TEST_F(ReportDispatchTest, PrintIsRefusedForTheBatchAndPrintsTheStressDetailWithoutCalculating)
{
    module.MultipleBenchReports = true;
    // Refused before the dialog opens, so the log stays empty.
    dispatch.FilePrint();
    EXPECT_TRUE(window.log.isEmpty());
    module.MultipleBenchReports = false;

    window.children = {ActiveChildKind::ReportHost, ActiveChildKind::GridPreview};
    window.dialog = PrintDialogChoice{true, rdPrinter, QString(), true, false, false};
    dispatch.DEMPrint(1);
    // The stress detail is switched on before the dialog and off after the print, so the setting
    // does not carry over into later reports. The results are used as they are, without
    // "calculate".
    EXPECT_EQ(window.log, (QStringList{"stress detail 1", "print dialog", "print 1  colour", "stress detail 0"}));
    // The grid preview stays: no return to the options.
    EXPECT_EQ(window.ActiveChild(), ActiveChildKind::GridPreview);
}

TEST_F(ReportDispatchTest, WebPrintWritesTheTypedNameInsideTheDatabaseFolder)
{
    QTemporaryDir folder;
    window.web = true;
    window.databaseDir = folder.path();
    // Mixes both kinds of slash with steps to the parent folder. Only the last part, Season, is
    // kept, and it gains the .pdf ending.
    window.typedName = QStringLiteral("..\\..\\etc/Season");
    dispatch.FilePrint();
    const QString expected = folder.filePath(QStringLiteral("Season.pdf"));
    EXPECT_TRUE(window.log.contains(QStringLiteral("print 8 %1 plain").arg(expected)))
        << window.log.join('\n').toStdString();
    // The browser is given the bare file name, while the full path is used only to find the file.
    EXPECT_TRUE(window.log.contains(QStringLiteral("download %1 as Season.pdf (application/pdf)").arg(expected)));
    EXPECT_TRUE(window.messages.texts().isEmpty());

    // Not in a browser, nothing takes the file: the user is told where it is.
    window.hosted = false;
    window.log.clear();
    // The scripted print writes no file, so there is normally nothing to remove; this keeps the
    // question about replacing a file out of this run.
    QFile::remove(expected);
    dispatch.FilePrint();
    EXPECT_TRUE(window.log.filter("download").isEmpty());
    EXPECT_EQ(window.messages.texts(), QStringList({"The report was saved in the file \"" + expected + "\"."}));
    window.messages.clear();
    window.hosted = true;

    // A file of that name is replaced only when the user agrees.
    QFile existing(expected);
    // Opening for writing creates an empty file, which is enough to make the dispatch ask.
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    window.log.clear();
    window.messages.queueAnswer(MessageButton::No);
    dispatch.FilePrint();
    // Answering No stops the command before the print, so the existing file is not touched.
    EXPECT_EQ(window.log.filter("print 8").size(), 0);

    // Cancelling the name leaves nothing behind.
    window.log.clear();
    window.typedName.reset();
    dispatch.FilePrint();
    // The digit in the pattern keeps entries such as "print dialog" from counting as a print.
    EXPECT_EQ(window.log.filter(QRegularExpression("^print \\d")).size(), 0);
    // Taken over all the runs of this test: the form was shown, but not a second time on top of
    // itself.
    EXPECT_EQ(window.maxWait, 1);
    EXPECT_EQ(window.wait, 0);
}

// Cancel during the calculation, whichever command started it: no output,
// no message, the options back as after a run without results.
TEST_F(ReportDispatchTest, ACancelledRunShowsNothingAndPutsTheOptionsBack)
{
    // Current is used without a null check, so the dispatch must have begun its run before it
    // calls CalculateAll. The module still answers true, so the print missing from the expected
    // logs comes from the cancel alone.
    module.onCalculate = [] {
        LongRun::Current()->Cancel();
        LongRun::Yield();
    };
    QTemporaryDir folder;
    // The file lies in the folder that the web case uses as its database folder, so one check for
    // an empty folder covers both ways of writing.
    const PrintDialogChoice pdf{true, rdPDFFile, folder.filePath(QStringLiteral("r.PDF")), false, false, false};
    const struct
    {
        const char* name;
        bool marbel;
        bool web;
        std::function<void()> start;
        // Previews return with "host first page 1" and prints with 0, the same as in runs that end
        // without a cancel.
        QStringList expectedTail;
    } cases[] = {
        {"preview", false, false, [&] { dispatch.DEMPreview(0); }, {"close page", "calculate", "host first page 1"}},
        {"Marbel preview",
         true,
         false,
         [&] { dispatch.DEMPreview(0); },
         {"close page", "sort report list", "calculate", "host first page 1"}},
        {"grid preview", false, false, [&] { dispatch.GRIDPreview(); }, {"close page", "calculate", "host first page 1"}},
        {"print to a file",
         false,
         false,
         [&] { dispatch.FilePrint(); },
         {"print dialog", "close page", "calculate", "host first page 0"}},
        {"web print", false, true, [&] { dispatch.FilePrint(); }, {"close page", "calculate", "host first page 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.log.clear();
        window.messages.clear();
        window.children = {ActiveChildKind::ReportHost};
        // The dialog and the typed name are set for each case, though only the print commands ask
        // for them.
        window.dialog = pdf;
        window.web = c.web;
        window.databaseDir = folder.path();
        window.typedName = QStringLiteral("Season");
        module.marbel = c.marbel;
        c.start();
        ASSERT_GE(window.log.size(), c.expectedTail.size());
        EXPECT_EQ(window.log.mid(window.log.size() - c.expectedTail.size()), c.expectedTail);
        // Holds for Marbel too, whose failed calculation is otherwise reported in each case: a
        // cancel does not count as a failure.
        EXPECT_TRUE(window.messages.texts().isEmpty());
        EXPECT_EQ(window.wait, 0);
        EXPECT_FALSE(LongRun::Active());
        EXPECT_TRUE(window.printEnabled);
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }
}

// A report written for real, cancelled from an event while it prints: the
// window's events come through meanwhile, the command ends soon after the
// cancel, and neither a file nor a message is left.
TEST_F(ReportDispatchTest, ACancelFromAnEventEndsAPrintSoonAndLeavesNoFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Season.txt"));
    window.dialog = PrintDialogChoice{true, rdFile, path, false, false, false};
    // Replaces the scripted print with a real engine, built and closed within the hook, so the
    // output file is opened and given up inside the run that gets cancelled.
    module.onPrint = [](TReportDest Dest, const QString& FileName) {
        TVmCustomReportEngine engine{QString()};
        engine.ReportDest = Dest;
        engine.FileName = FileName;
        engine.OpenOutput(poPortrait);
        // Declared after the engine, so it runs while the engine still exists, also when the
        // report is left by an exception. The flag is set before the output is closed, so that
        // closing already sees a cancelled print.
        const auto abort = qScopeGuard([&engine] {
            engine.CancelPrint = true;
            engine.CloseOutput(true);
        });
        // Must be long enough to be still writing after 300 ms; a run that ends sooner is caught
        // by the check on cancelledAt.
        WriteSampleReport(engine, 100000);
    };
    QElapsedTimer clock;
    // -1 means that the timer has not fired; both times are checked for this before they are
    // trusted as measurements.
    qint64 servedAfter = -1;
    qint64 cancelledAt = -1;
    // No event loop runs in this test, so the timers fire only if the command lets events through.
    // The value is the delay past the due time: fired at 130 ms, it is 30.
    QTimer::singleShot(100, [&] { servedAfter = clock.elapsed() - 100; });
    QTimer::singleShot(300, [&] {
        cancelledAt = clock.elapsed();
        // Current may be null when no run is active, hence the test; the time is noted before it
        // either way.
        if (LongRun* run = LongRun::Current())
            run->Cancel();
    });
    clock.start();
    dispatch.FilePrint();
    const qint64 ended = clock.elapsed();
    ASSERT_GE(cancelledAt, 0) << "the run ended before the cancel";
    // A cancel served at 300 ms must have ended the command before 800 ms.
    EXPECT_LT(ended - cancelledAt, 500);
    ASSERT_GE(servedAfter, 0);
    // The first timer is due at 100 ms, so it has to be served before 300 ms.
    EXPECT_LT(servedAfter, 200);
    EXPECT_TRUE(window.log.contains(QStringLiteral("print 2 %1 plain").arg(path)));
    EXPECT_EQ(window.log.last(), "host first page 0");
    EXPECT_TRUE(window.messages.texts().isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// While a report runs, no command starts another or releases its windows.
TEST_F(ReportDispatchTest, NoReportStartsWhileOneRuns)
{
    QStringList during;
    module.onCalculate = [&] {
        // The log already holds the outer run's steps; only what is added after this point comes
        // from the nested commands.
        const qsizetype before = window.log.size();
        dispatch.DEMPreview(0);
        dispatch.GRIDPreview();
        dispatch.FilePrint();
        dispatch.DEMPrint(1);
        // Gives PMDataEntry a preview it could release. The stack is put right by hand afterwards,
        // since the refused command must have left the preview there.
        window.children << ActiveChildKind::PdfPreview;
        dispatch.PMDataEntry();
        window.children.removeLast();
        during = window.log.mid(before);
    };
    dispatch.GRIDPreview();
    EXPECT_TRUE(during.isEmpty()) << during.join(", ").toStdString();
    // The outer run still reaches its own preview after turning away five commands.
    EXPECT_EQ(window.log.last(), "grid preview");
}

// Needs no window, since the path is worked out from the typed name and the folder alone.
TEST(ReportDispatchPaths, DownloadNamesStayInTheirFolder)
{
    // Folders and a drive are dropped and the ending becomes .pdf: "C:x" gives x.pdf and
    // report.txt gives report.pdf, while an existing .PDF keeps its capitals. Input that leaves no
    // file name, such as "sub/" or "..", gives an empty path instead of the folder itself.
    const struct
    {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"Results", "/data/Results.pdf"},
        {"Results.PDF", "/data/Results.PDF"},
        {"../../etc/passwd", "/data/passwd.pdf"},
        {"C:\\Windows\\x.pdf", "/data/x.pdf"},
        {"C:x", "/data/x.pdf"},
        {"/abs/report.txt", "/data/report.txt"},
        {"..", ""},
        {"  ", ""},
        {"sub/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ReportDispatch::DownloadFilePath(QString::fromUtf8(c.typed), QStringLiteral("/data")),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
