// A report run through the module: the order of the calculation and print
// steps with and without a shared engine, the cover page, clean-up when a
// step fails, output failures, and the module's small services.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/ld_preview_list.h"
#include "platform/system/long_run.h"
#include "platform/text/delphi_exception.h"
#include "recording_report_kind.h"
#include "reporting/framework/framework_texts.h"

namespace {

// Collects the section titles in preview order, so that a test can compare the whole list and a
// missing, extra or misplaced section fails it.
QStringList previewTitles(TLdPreviewList& list)
{
    QStringList titles;
    for (int i = 0; i < list.Count(); ++i)
        titles << list.GetPreviewInfo(i)->sSectionDesc;
    return titles;
}

} // namespace

// Runs once with calculations that answer true and once with false. The answer must come back from
// CalculateAll unchanged, and the hook after the calculations must run even when they answer
// false.
TEST(ReportModule, CalculateAllRunsTheHooksAroundTheCalculations)
{
    for (const bool answer : {true, false}) {
        RecordingReport report;
        report.calculationsAnswer = answer;
        RecordingEnvironment environment(report.log);
        auto module = MakeRecordingModule(report, environment);
        auto* output = static_cast<RecordingOutput*>(module->Output());
        // Leftovers of an earlier run: a warning, and one row in each dataset. Post ends the
        // insert that Append began, so the rows are stored before the run starts.
        output->slWarnings << "old warning";
        output->cdsResults->Append();
        output->cdsResults->Post();
        output->cdsKept->Append();
        output->cdsKept->Post();

        EXPECT_EQ(module->CalculateAll(), answer);
        EXPECT_EQ(report.log, QStringList({"before calculations", "calculations", "after calculations"}));
        // The base calculations empty the output module first.
        EXPECT_TRUE(output->slWarnings.isEmpty());
        EXPECT_EQ(output->cdsResults->RecordCount(), 0);
        // The row in cdsKept survives the clearing. CanClearDataSet makes this possible, since
        // Clear skips a dataset that it refuses.
        EXPECT_EQ(output->cdsKept->RecordCount(), 1);
    }
}

// With its own engine the module opens and closes the output around the
// cover page and the segments; with a shared engine it only writes into it.
TEST(ReportModule, PrintReportCallOrder)
{
    // The steps common to both runs. A segment calculates just before it prints, so B calculates
    // after A has printed; the segments are freed in reverse order once both are done.
    const QStringList printing = {"cover page", "A calculates", "A prints", "B calculates",
                                  "B prints",   "B freed",      "A freed"};
    {
        RecordingReport report;
        RecordingEnvironment environment(report.log);
        auto module = MakeRecordingModule(report, environment);
        EXPECT_TRUE(module->PrintReport(rdPDFScreen, QString(), poLandscape, true));
        // With its own engine the common steps stand between an opening and a closing part. The
        // segments are already freed when the output is finished, and the progress window goes
        // last.
        EXPECT_EQ(report.log,
                  QStringList({"create segments", "progress page 1", "progress reporter set"}) + printing +
                      QStringList({"finish", "progress reporter cleared", "progress hidden"}));
        TVmCustomReportEngine& engine = module->ReportMaster()->Reporter()->Engine();
        EXPECT_EQ(environment.canvas.dest, rdPDFScreen);
        EXPECT_TRUE(environment.canvas.finished);
        EXPECT_EQ(engine.ReportName, report.reportType);
        EXPECT_EQ(engine.PlanDesc, report.reportDescription);
        // The environment's date is 4 March 2024, and the short form M/d/yyyy writes it without
        // leading zeros.
        EXPECT_EQ(engine.ReportDate, QStringLiteral("3/4/2024"));
        EXPECT_EQ(engine.ReportWidth, 128);
        EXPECT_EQ(engine.iFontSize, 8);
        EXPECT_TRUE(engine.bPrintInColor);
        // Both checks compare addresses: the module hands out the engine's own stream and preview
        // list, not copies, so what a caller gets here belongs to the engine.
        EXPECT_EQ(module->GetReportResultAsStream(), &engine.GetScreenResultAsStream());
        EXPECT_EQ(module->GetPreviewSectionList(), &engine.PreviewSectionList());
        // The progress reporter is detached again after the run, so nothing keeps pointing to it.
        EXPECT_EQ(environment.progress.Reporter(), nullptr);
    }
    {
        RecordingReport report;
        RecordingEnvironment environment(report.log);
        // The caller sets the destination, file and name of the shared engine and opens its output
        // before the module gets to see it.
        TVmCustomReportEngine shared(environment.env, QString());
        shared.ReportDest = rdFile;
        shared.FileName = environment.dir.filePath("shared.txt");
        shared.ReportName = QStringLiteral("Batch");
        shared.OpenOutput(poPortrait);
        // Drops whatever opening the shared output has logged, so that the list below holds the
        // steps of the module alone.
        report.log.clear();
        auto module = MakeRecordingModule(report, environment, &shared);
        // Destination and file name differ from those of the shared engine on purpose. They must
        // have no effect: the checks below still find rdFile and "Batch".
        EXPECT_TRUE(module->PrintReport(rdPDFScreen, QStringLiteral("ignored.pdf"), poPortrait, false));
        // No progress or finish steps appear here, because they belong to whoever opened the
        // output.
        EXPECT_EQ(report.log, QStringList({"create segments"}) + printing);
        EXPECT_EQ(&module->ReportMaster()->Reporter()->Engine(), &shared);
        EXPECT_EQ(shared.ReportDest, rdFile);
        EXPECT_EQ(shared.ReportName, QStringLiteral("Batch"));
        // The caller's output is still open and takes more.
        shared.WriteOutput(true, shared.MainFont, 8, {}, jLeft, -1, -1, 0, {}, "after", QString(), QString());
        ASSERT_TRUE(shared.CloseOutput(false));
        QFile file(shared.FileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // One line from each segment and then the caller's own, in a single file: the module
        // neither closed the output nor started it anew.
        EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("A body\nB body\nafter\n"));
    }
}

TEST(ReportModule, CoverPageOnlyWhenAsked)
{
    for (const bool cover : {true, false}) {
        SCOPED_TRACE(cover ? "with cover page" : "without cover page");
        RecordingReport report;
        report.segmentNames = {"A"};
        // A small RTF text with three known tags and a fourth in lower case, which must come out
        // as it went in. The doubled backslash is C++ escaping for one.
        report.coverTemplate = "{\\rtf1 <SectionType>: <SectionName> printed <DatePrinted> <sectiontype>}";
        RecordingEnvironment environment(report.log);
        auto module = MakeRecordingModule(report, environment);
        module->PrintCoverPage = cover;
        ASSERT_TRUE(module->PrintReport(rdPDFScreen, QString(), poPortrait, true));

        const auto richTexts = environment.canvas.Calls(RecordedCanvasCall::RichText);
        const QStringList titles = previewTitles(*module->GetPreviewSectionList());
        TVmCustomReportEngine& engine = module->ReportMaster()->Reporter()->Engine();
        EXPECT_TRUE(engine.bPrintFooter()) << "the footer is on again after the cover";
        // Without a cover no rich text reaches the canvas and the preview list starts at the
        // segment. The case ends here because the checks below read richTexts[0].
        if (!cover) {
            EXPECT_TRUE(richTexts.empty());
            EXPECT_EQ(titles, QStringList({"A"}));
            continue;
        }
        ASSERT_EQ(richTexts.size(), 1u);
        // Tags are replaced with case; the braces and backslash of the
        // description stay text.
        EXPECT_EQ(richTexts[0].text,
                  QStringLiteral("Benchmark Report: Dairy {north} \\ group printed 3/4/2024 <sectiontype>"));
        // The cover is a preview section of its own, listed before the first segment.
        EXPECT_EQ(titles, QStringList({kCoverPageSection, "A"}));
        // The footer is off while the cover prints: its text may use the
        // footer's lines too.
        EXPECT_GT(richTexts[0].rect.height(), engine.GetReportHeightPixels());
    }
}

// Whatever step fails, the segments are freed and an output the module
// opened is closed and its progress window hidden; the error reaches the
// caller, and the next run starts clean.
TEST(ReportModule, AFailedStepCleansUp)
{
    RecordingReport report;
    // B fails after A has printed, so the clean-up has to deal with output already written and
    // with two living segments.
    report.failingSegment = "B";
    RecordingEnvironment environment(report.log);
    auto module = MakeRecordingModule(report, environment);
    const QString path = environment.dir.filePath("broken.txt");
    EXPECT_THROW(module->PrintReport(rdFile, path, poPortrait, true), std::runtime_error);
    // Compares the log from B's print onward. There is no "finish", and the progress window is
    // hidden before the segments are freed, whereas a good run frees them first and closes the
    // output afterwards.
    EXPECT_EQ(report.log.mid(report.log.indexOf("B prints")),
              QStringList({"B prints", "progress reporter cleared", "progress hidden", "B freed", "A freed"}));
    EXPECT_FALSE(QFile::exists(path)) << "no file of a broken run under the report's name";
    // The list of segments must be empty as well, or the next run would start with entries of this
    // one.
    EXPECT_EQ(module->ReportMaster()->Segments().Count(), 0);

    // Runs the same module again to the same path. Segments or an open output left over from the
    // failure would disturb this run.
    report.failingSegment.clear();
    report.log.clear();
    EXPECT_TRUE(module->PrintReport(rdFile, path, poPortrait, true));
    EXPECT_TRUE(report.log.contains("finish"));
    EXPECT_TRUE(QFile::exists(path));

    // A shared engine stays open when a segment fails: it is the caller's.
    RecordingReport shared;
    shared.failingSegment = "A";
    RecordingEnvironment sharedEnvironment(shared.log);
    TVmCustomReportEngine engine(sharedEnvironment.env, QString());
    // Here the test is the owner of the engine and opens it itself, so closing it is also left to
    // the test.
    engine.ReportDest = rdScreen;
    engine.OpenOutput(poPortrait);
    auto batchModule = MakeRecordingModule(shared, sharedEnvironment, &engine);
    EXPECT_THROW(batchModule->PrintReport(rdScreen, QString(), poPortrait, true), std::runtime_error);
    EXPECT_FALSE(shared.log.contains("progress hidden"));
    // After the failed segment the owner can still close its output, and this must succeed.
    EXPECT_TRUE(engine.CloseOutput(false));
}

// An output that cannot be finished makes the run answer False and says
// why; a cancelled run answers False and says nothing.
TEST(ReportModule, OutputFailuresAreShown)
{
    const struct
    {
        bool failFinish;
        bool cancel;
        bool result;
        int boxes;
    } cases[] = {
        {false, false, true, 0},
        {true, false, false, 1},
        {false, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fail " << c.failFinish << ", cancel " << c.cancel);
        RecordingReport report;
        RecordingEnvironment environment(report.log);
        environment.canvas.failFinish = c.failFinish;
        auto module = MakeRecordingModule(report, environment);
        // This cancel comes from inside a segment and makes PrintReport answer false. A cancelled
        // LongRun, in the next test, leaves it as an exception instead.
        report.cancelInSegment = c.cancel;
        EXPECT_EQ(module->PrintReport(rdPDFScreen, QString(), poPortrait, true), c.result);
        // An ASSERT, because the check below takes the first text of the list and needs one to be
        // there.
        ASSERT_EQ(environment.messages.shown().size(), c.boxes);
        if (c.boxes > 0) {
            // The box shows the engine's own error text unchanged, so the user reads the reason
            // and not a general message.
            EXPECT_EQ(environment.messages.texts().first(), module->ReportMaster()->Reporter()->Engine().OutputError());
        }
        EXPECT_TRUE(report.log.contains("progress hidden"));
    }
}

// A long run cancelled while a module writes its pages: the cancel ends the
// print at once, whatever the destination, with no file left behind (not
// even the one written aside), no message, and the progress window hidden.
TEST(ReportModule, ACancelledRunLeavesNoFileAtAnyDestination)
{
    for (const TReportDest dest : {rdFile, rdHtmlFile, rdCSVFile, rdPDFFile, rdPrinter}) {
        SCOPED_TRACE(testing::Message() << "destination " << int(dest));
        RecordingReport report;
        // Enough lines to keep the print busy when the timer fires after 50 ms. A short report
        // would be finished by then, and no exception would come.
        report.linesPerSegment = 2000000;
        RecordingEnvironment environment(report.log);
        auto module = MakeRecordingModule(report, environment);
        QElapsedTimer clock;
        // Stays -1 unless the timer fires, which the check after the run uses to tell a cancelled
        // print from one that failed for another reason.
        qint64 cancelledAt = -1;
        {
            // The run lives in this inner scope, so it has ended before the checks on files and
            // messages.
            LongRun run(QString(), nullptr);
            clock.start();
            // A single-shot timer needs Qt events to be processed, so the print has to let them
            // through while it writes; otherwise the cancel would not arrive during the run.
            QTimer::singleShot(50, [&] {
                cancelledAt = clock.elapsed();
                run.Cancel();
            });
            EXPECT_THROW(module->PrintReport(dest, environment.dir.filePath("cancelled"), poPortrait, true),
                         ERunCancelled);
        }
        ASSERT_GE(cancelledAt, 0);
        // The print has less than half a second to stop: cancelled at 60 ms, it must be over
        // before 560 ms.
        EXPECT_LT(clock.elapsed() - cancelledAt, 500);
        // Listing the folder finds leftovers under any name, subfolders included. NoDotAndDotDot
        // drops the entries for the folder itself and its parent, which would make the list
        // non-empty.
        EXPECT_TRUE(QDir(environment.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_TRUE(environment.messages.shown().isEmpty());
        EXPECT_TRUE(report.log.contains("progress hidden"));
        EXPECT_EQ(module->ReportMaster()->Segments().Count(), 0);
    }
}

// A run whose segments print nothing leaves no file and no printout, cover
// page or not, and says why instead of announcing a saved report.
TEST(ReportModule, ARunWithoutPagesLeavesNoFileAndSaysWhy)
{
    // Five destinations, each without and with a cover, make ten runs. The cover alone does not
    // count as a page of the report, so the answer is the same for both.
    for (const TReportDest dest : {rdFile, rdHtmlFile, rdCSVFile, rdPDFFile, rdPrinter}) {
        for (const bool cover : {false, true}) {
            SCOPED_TRACE(testing::Message() << "destination " << int(dest) << (cover ? " with cover" : ""));
            RecordingReport report;
            report.segmentsWrite = false;
            RecordingEnvironment environment(report.log);
            auto module = MakeRecordingModule(report, environment);
            module->PrintCoverPage = cover;
            EXPECT_FALSE(module->PrintReport(dest, environment.dir.filePath("empty"), poPortrait, true));
            EXPECT_TRUE(
                QDir(environment.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
            // The text is written out here instead of taken from kNoReportPages, so a change of
            // its wording fails this test. Comparing the whole list also shows that no second
            // message appears.
            EXPECT_EQ(environment.messages.texts(),
                      QStringList{QStringLiteral("There was not enough data to create your report.")});
            // A printer leaves no file to look for, so the canvas is asked instead: unfinished
            // means that no job went out.
            if (dest == rdPrinter)
                EXPECT_FALSE(environment.canvas.finished) << "the print job is sent";
            EXPECT_TRUE(report.log.contains("progress hidden"));
            EXPECT_EQ(module->ReportMaster()->Segments().Count(), 0);
        }
    }
    // One page is enough for the file and its notice.
    RecordingReport report;
    report.segmentNames = {"A"};
    RecordingEnvironment environment(report.log);
    // With OpenDocument empty there is nothing to open the finished file with, and the run
    // announces it by the one message checked below.
    environment.env.OpenDocument = nullptr;
    auto module = MakeRecordingModule(report, environment);
    const QString path = environment.dir.filePath("one.txt");
    EXPECT_TRUE(module->PrintReport(rdFile, path, poPortrait, true));
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(environment.messages.texts().size(), 1);
    // Compares the start alone and leaves the rest of the message open.
    EXPECT_TRUE(environment.messages.texts().first().startsWith(QStringLiteral("The report was saved")));
}

// A report kind gets only the parts its class slots name.
TEST(ReportModule, PartsFollowTheClassSlots)
{
    // The first row has all three parts and each further row drops one, so the absence of a part
    // is tested with the other two present.
    const struct
    {
        bool output, calculations, master;
    } cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output << c.calculations << c.master);
        RecordingReport report;
        report.withOutput = c.output;
        report.withCalculations = c.calculations;
        report.withMaster = c.master;
        RecordingEnvironment environment(report.log);
        auto module = MakeRecordingModule(report, environment);
        EXPECT_EQ(module->Output() != nullptr, c.output);
        EXPECT_EQ(module->Calculations() != nullptr, c.calculations);
        EXPECT_EQ(module->ReportMaster() != nullptr, c.master);
        // The calculations work on the module's own output; in the row without an output both
        // sides are null. Without calculations the request to calculate is an error, not a run
        // that does nothing.
        if (c.calculations)
            EXPECT_EQ(module->Calculations()->Output(), module->Output());
        else
            EXPECT_THROW(module->CalculateAll(), Exception);
        // The master shares the module's output in the same way. Without a master printing throws,
        // but the two preview getters answer null, so their callers have to check for it.
        if (c.master) {
            EXPECT_EQ(module->ReportMaster()->dmOutput(), module->Output());
        } else {
            EXPECT_THROW(module->PrintReport(rdPDFScreen, QString(), poPortrait, true), Exception);
            EXPECT_EQ(module->GetPreviewSectionList(), nullptr);
            EXPECT_EQ(module->GetReportResultAsStream(), nullptr);
        }
        // Neither form exists in these rows, and asking for one gives null instead of an
        // exception.
        EXPECT_EQ(module->PrintOptionsForm(), nullptr);
        EXPECT_EQ(module->ReportOptionsForm(), nullptr);
    }
}

TEST(ReportModule, SmallServices)
{
    RecordingReport report;
    RecordingEnvironment environment(report.log);
    auto module = MakeRecordingModule(report, environment);
    // The argument decides whether "Text File" is offered beside "PDF File": true leaves the PDF
    // alone.
    EXPECT_EQ(module->GetPrintToFileOptions(true), QStringList({"PDF File"}));
    EXPECT_EQ(module->GetPrintToFileOptions(false), QStringList({"PDF File", "Text File"}));
    EXPECT_EQ(module->UniqueGuid, QStringLiteral("{GUID}"));
    EXPECT_FALSE(module->PrintCoverPage);
    EXPECT_FALSE(module->MultipleBenchReports);
    EXPECT_EQ(module->DefaultReportOrientation(), poPortrait);
    EXPECT_TRUE(module->PreviewEnabled());
    // For this module both lookups by code answer with a neutral value, 0 and an empty text, and
    // do not throw.
    EXPECT_DOUBLE_EQ(module->GetFloatValueByHistCode(1010), 0);
    EXPECT_TRUE(module->GetStringValueByHistCode(1010).isEmpty());

    // The argument is an offset in seconds from the current time, which stands at 9:05:00 in this
    // environment: -5 gives 9:04:55.
    module->UpdateLastModifiedDateTime(-5);
    EXPECT_EQ(module->LastModifiedDateTime(), QDateTime(QDate(2024, 3, 4), QTime(9, 4, 55), Qt::LocalTime));
    // Three days are 259200 seconds. They count from the current time and not from the date stored
    // before, so the result is 9:05:00 on 7 March and not 9:04:55.
    module->UpdateLastModifiedDateTime(3 * 24 * 3600);
    EXPECT_EQ(module->LastModifiedDateTime(), QDateTime(QDate(2024, 3, 7), QTime(9, 5), Qt::LocalTime));
}

namespace {

// Makes the input and output pointers held by the panel's base class readable for the test.
class ProbePanel : public TfrmReportOptionsCustomParent
{
public:
    TVmLocalDatabaseFile* input() const { return FInput; }
    TdmVmCustomOutputClient* output() const { return FOutput; }
};

// A module whose options form class is a factory that counts its calls, so a test can tell a kept
// panel from one made anew.
class PanelModule : public RecordingModule
{
public:
    using RecordingModule::RecordingModule;
    TfrmReportOptionsCustomParentClass GetReportOptionsFormClass() const override
    {
        // The factory captures the module and must not be called after the module is gone.
        return [this] {
            ++made;
            return std::make_unique<ProbePanel>();
        };
    }
    // Mutable because the factory comes from a const method, where the count could not go up
    // otherwise.
    mutable int made = 0;
};

} // namespace

TEST(ReportModule, OptionPanelMadeOnFirstRequest)
{
    RecordingReport report;
    RecordingEnvironment environment(report.log);
    // The module is made directly here because its class is PanelModule, so the report and
    // environment are put into the context by hand, and before New runs.
    RecordingContext::report = &report;
    RecordingContext::environment = &environment;
    auto module = TVmCustomModule::New<PanelModule>(nullptr, QString(), nullptr);
    auto* panel = static_cast<ProbePanel*>(module->ReportOptionsForm());
    ASSERT_NE(panel, nullptr);
    // The second request must give the same pointer and leave the count at 1. A caller may
    // therefore hold on to the panel while the module lives.
    EXPECT_EQ(module->ReportOptionsForm(), panel);
    EXPECT_EQ(module->made, 1);
    EXPECT_EQ(panel->output(), module->Output());
    EXPECT_EQ(panel->size(), QSize(542, 217));

    int modified = 0;
    // Hands the panel an event to call on a change. The test then calls the stored event itself,
    // and the count must go from 0 to 1.
    panel->UseWithDoc([&] { ++modified; });
    EXPECT_TRUE(panel->ScreenPreview());
    panel->DataEntryOnModifiedEvent()();
    EXPECT_EQ(modified, 1);
    // This also drops the stored event, so UseWithDoc has to come after SetInputAndOutput when a
    // panel is set up.
    panel->SetInputAndOutput(nullptr, nullptr);
    EXPECT_FALSE(panel->DataEntryOnModifiedEvent()) << "a new input and output forget the event";
    // The place of use decides about the screen preview: it is on with a document, as checked
    // above, and off inside the print dialog.
    panel->UseWithPrintDialog();
    EXPECT_FALSE(panel->ScreenPreview());
    EXPECT_TRUE(panel->CheckMinimumOptions(true));
}
