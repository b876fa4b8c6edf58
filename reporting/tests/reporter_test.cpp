// The reporter, the print progress window, and cancelling a run.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/system/long_run.h"
#include "reporting/frm_print_progress.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "testing/sample_report.h"

TEST(Reporter, OwnsOnlyTheEngineItMade)
{
    EngineFixture f;
    {
        TVmCustomReporter reporter(nullptr, nullptr, nullptr, f.env);
        EXPECT_TRUE(reporter.OwnsEngine());
        EXPECT_TRUE(reporter.Engine().GetDataFileName().isEmpty());
        EXPECT_EQ(reporter.Output(), nullptr);
    }
    auto engine = std::make_unique<TVmCustomReportEngine>(f.env, "farms.MDB");
    {
        TVmCustomReporter reporter(nullptr, nullptr, engine.get());
        EXPECT_FALSE(reporter.OwnsEngine());
        EXPECT_EQ(&reporter.Engine(), engine.get());
        reporter.CancelPrinting();
    }
    // The engine outlives its reporter and kept the cancel.
    EXPECT_TRUE(engine->CancelPrint);
    EXPECT_EQ(engine->GetDataFileName(), "farms.MDB");
}

TEST(PrintProgress, ShowsThePageAndCancelsThroughTheReporter)
{
    TPrintProgressState state;
    EXPECT_EQ(state.PageText(), "Printing page ...");
    state.SetPageNumber(3);
    EXPECT_EQ(state.PageText(), "Printing page 3...");
    state.Cancel(); // no reporter: nothing happens

    EngineFixture f;
    TVmCustomReporter reporter(nullptr, nullptr, nullptr, f.env);
    state.SetReporter(&reporter);
    state.Cancel();
    EXPECT_TRUE(reporter.Engine().CancelPrint);
}

// Cancel on the progress window during a run: the output stops at its
// next item, closes, and no file is left under the report's name.
TEST(PrintProgress, CancelDuringARunLeavesNoFile)
{
    for (const TReportDest dest : {rdFile, rdPDFFile}) {
        EngineFixture f;
        TfrmPrinting form;
        f.env.Progress = &form;
        TVmCustomReporter reporter(nullptr, nullptr, nullptr, f.PainterEnvironment());
        form.SetReporter(&reporter);
        TVmCustomReportEngine& engine = reporter.Engine();
        // Cancel is clicked once page 2 is shown.
        int clicks = 0;
        QTimer clicker;
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            if (form.PageNumber() < 2)
                return;
            ++clicks;
            clicker.stop();
            form.findChild<QPushButton*>("btnCancel")->click();
        });
        clicker.start(0);
        engine.ReportDest = dest;
        engine.FileName = f.Path("cancelled");
        engine.OpenOutput(poPortrait);
        EXPECT_TRUE(form.isVisible());
        const int rows = WriteSampleReport(engine, 50);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(engine.PageNum, 2) << "the run went on after Cancel";
        EXPECT_GT(rows, 0);
        EXPECT_FALSE(engine.CloseOutput(false));
        EXPECT_TRUE(engine.OutputError().isEmpty());
        EXPECT_FALSE(engine.CancelPrint); // closing resets it for the next run
        EXPECT_TRUE(QDir(f.dir.path()).entryList(QDir::Files).isEmpty()) << dest;
        EXPECT_TRUE(f.opened.isEmpty());
        EXPECT_TRUE(form.State().PageText().startsWith("Printing page "));
    }
}

// The window shows a long run from its start to its end: the run's stage
// until a page is printed, up through an engine's end of output, and its
// Cancel (button or Escape) cancels the run.
TEST(PrintProgress, ShowsALongRunAndCancelsIt)
{
    TfrmPrinting form;
    auto* cancel = form.findChild<QPushButton*>("btnCancel");
    auto* label = form.findChild<QLabel*>("lblPage");
    {
        LongRun run(QStringLiteral("Calculating..."), &form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(label->text(), "Calculating...");
        form.SetPageNumber(2);
        EXPECT_EQ(label->text(), "Printing page 2...");
        form.HideProgress();
        EXPECT_TRUE(form.isVisible()) << "the run is not over";
        form.reject();
        EXPECT_TRUE(run.Cancelled());
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(cancel->isEnabled());
    }
    EXPECT_FALSE(form.isVisible());

    // Outside a run the window does as the engines ask.
    form.ShowProgress();
    EXPECT_TRUE(form.isVisible());
    form.HideProgress();
    EXPECT_FALSE(form.isVisible());
}
