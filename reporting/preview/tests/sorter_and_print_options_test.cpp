// The report sorter's moves and deletions, and what the print-options
// dialog (and its print margins) writes into a report engine.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/vm_program_settings.h"
#include "reporting/orsel_report_control.h"
#include "reporting/preview/frm_sort_reports.h"
#include "reporting/preview/print_margins_dialog.h"
#include "reporting/preview/print_options_dialog.h"
#include "reporting/vm_custom_report_engine.h"
#include "testing/print_queue.h"
#include "testing/sample_report.h"
#include "testing/temporary_home.h"

namespace {

// With VM_SCREENSHOT_DIR set, a picture of the dialog is saved there.
void grabTo(QWidget& dialog, const QString& name)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // Gives a dialog that may not have been laid out yet the size its contents need before it is
    // drawn.
    dialog.adjustSize();
    dialog.grab().save(QDir(dir).filePath(name));
}

// Returns the captions in list order and checks on the way that each object moved along with its
// caption. The check is non-fatal, so the caller still gets the whole list to compare.
QStringList order(const TfrmReportSorter& sorter)
{
    QStringList texts;
    for (const auto& [text, object] : sorter.PublicReportList()) {
        texts << text;
        EXPECT_EQ(object->objectName(), text); // each text keeps its object
    }
    return texts;
}

// The object carries its caption as its name, which is how order() recognises it. Ownership passes
// to the sorter with AddItemToList.
std::unique_ptr<QObject> named(const QString& name)
{
    auto object = std::make_unique<QObject>();
    object->setObjectName(name);
    return object;
}

// With A, B, C and B selected, up gives B, A, C and down gives A, C, B. At either end, or without
// a selection, the list stays as it is, and the only entry of a list cannot be deleted.
TEST(ReportSorter, MovesAndDeletesOnlyWhereThereIsRoom)
{
    struct Case
    {
        const char* name;
        int entries;
        int selected; // -1: none
        void (TfrmReportSorter::*button)();
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"up", 3, 1, &TfrmReportSorter::MoveUpClick, {"B", "A", "C"}},
        {"up from the first", 3, 0, &TfrmReportSorter::MoveUpClick, {"A", "B", "C"}},
        {"down", 3, 1, &TfrmReportSorter::MoveDownClick, {"A", "C", "B"}},
        {"down from the last", 3, 2, &TfrmReportSorter::MoveDownClick, {"A", "B", "C"}},
        {"down without a selection", 3, -1, &TfrmReportSorter::MoveDownClick, {"A", "B", "C"}},
        {"delete", 3, 1, &TfrmReportSorter::DeleteClick, {"A", "C"}},
        {"delete the last one left", 1, 0, &TfrmReportSorter::DeleteClick, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmReportSorter sorter;
        // Entry i is named by its letter: 0 is A, 1 is B, 2 is C.
        for (int i = 0; i < c.entries; ++i)
            sorter.AddItemToList(QString(QChar('A' + i)), named(QString(QChar('A' + i))));
        // A row has to exist before it can be made current, so the selection follows the filling.
        // For -1 no row is chosen.
        if (c.selected >= 0)
            sorter.lstbxReports->setCurrentRow(c.selected);
        (sorter.*c.button)();
        EXPECT_EQ(order(sorter), c.expected);
    }
}

TEST(ReportSorter, DeleteAndClearFreeTheObjects)
{
    TfrmReportSorter sorter;
    sorter.AddItemToList("A", named("A"));
    sorter.AddItemToList("B", named("B"));
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching freed memory.
    QPointer<QObject> a = sorter.GetItemFromList(0);
    QPointer<QObject> b = sorter.GetItemFromList(1);
    sorter.lstbxReports->setCurrentRow(0);
    sorter.DeleteClick();
    EXPECT_TRUE(a.isNull());
    // The runner replaces the modal loop, which would wait for a user, and sees the title that
    // Execute was given.
    sorter.SetModalRunner([](TfrmReportSorter& shown) { EXPECT_EQ(shown.windowTitle(), "Marbel Reports"); });
    sorter.Execute("Marbel Reports");
    sorter.ClearItemList();
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(sorter.PublicReportList().isEmpty());
}

// A bare name goes into the database folder and gets the extension of its kind: "Farms" becomes
// Farms.PDF there. A name with an existing folder keeps it. If the folder is missing only the file
// name survives, so "/no/such/dir/x.pdf" ends up as x.pdf in the database folder, with its own
// extension untouched.
TEST(PrintOptions, TheChoiceReachesTheEngineWithFolderAndExtension)
{
    QTemporaryDir databaseDir;
    // Has to exist on disk, since an existing folder is kept and a missing one is replaced.
    QTemporaryDir otherDir;
    struct Case
    {
        const char* name;
        PrintOptionsChoice choice;
        bool singleOutputFile;
        TReportDest dest;
        QString fileName;
        QString folder;
    };
    auto choice = [](PrintOptionsChoice::Output dest, const QString& file) {
        PrintOptionsChoice c;
        c.Dest = dest;
        c.FileName = file;
        c.StartPage = 1;
        return c;
    };
    const QString db = databaseDir.path();
    const QString other = otherDir.path();
    const std::vector<Case> cases = {
        {"bare PDF name", choice(PrintOptionsChoice::PdfFile, "Farms"), false, rdPDFFile, db + "/Farms.PDF", db},
        // The text file gets its folder too.
        {"text file with its folder", choice(PrintOptionsChoice::TextFile, other + "/list.txt"), true, rdFile,
         other + "/list.txt", other},
        {"folder that does not exist", choice(PrintOptionsChoice::PdfFile, "/no/such/dir/x.pdf"), false, rdPDFFile,
         db + "/x.pdf", db},
        {"HTML name", choice(PrintOptionsChoice::HtmlFile, "page"), false, rdHtmlFile, db + "/page.HTML", db},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so no destination or folder carries over from the one
        // before.
        TVmCustomReportEngine engine{QString()};
        ApplyPrintOptions(c.choice, true, c.singleOutputFile, db, engine);
        EXPECT_EQ(engine.ReportDest, c.dest);
        EXPECT_EQ(engine.FileName, c.fileName);
        EXPECT_EQ(engine.FileOutFolder, c.folder);
        // The engine holds the number before the first page: a start at 1 is stored as 0.
        EXPECT_EQ(engine.PageNum, 0);
        EXPECT_TRUE(engine.bIncludePgNum);
    }
}

// The cancelled run comes first on the same engine, so the accepted run also shows that nothing of
// the cancelled choice was kept.
TEST(PrintOptions, StartingPageZeroTurnsPageNumbersOffAndCancelLeavesTheEngine)
{
    TemporaryHome home;
    TVMProgramSettings settings;
    settings.DatabaseDir = home.path();
    TVmCustomReportEngine engine{QString()};
    // Marker values that differ from what the dialog is about to choose, so any write to the
    // engine would show.
    engine.ReportDest = rdScreen;
    engine.FileName = "kept";
    // Plays a user who fills in the dialog and then cancels; the changed controls must not reach
    // the engine.
    SetPrintOptionsDialogRunner([](TfrmVelmorPrintDialog& dialog) {
        dialog.rbtnPDFFile->setChecked(true);
        dialog.edtFileName->setText("Farms");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ExecutePrintOptionsDialog(true, true, engine));
    EXPECT_EQ(engine.ReportDest, rdScreen);
    EXPECT_EQ(engine.FileName, "kept");

    SetPrintOptionsDialogRunner([](TfrmVelmorPrintDialog& dialog) {
        // The dialog starts afresh with page 0 and Print chosen, although PDF was picked in the
        // cancelled run.
        EXPECT_EQ(dialog.spnPageNum->value(), 0);
        EXPECT_TRUE(dialog.rbtnPrint->isChecked());
        dialog.rbtnPDFFile->setChecked(true);
        dialog.edtFileName->setText("Farms");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ExecutePrintOptionsDialog(true, true, engine));
    SetPrintOptionsDialogRunner(nullptr);
    // The number before the first page again: a start at 0 gives -1, and page numbers are switched
    // off.
    EXPECT_EQ(engine.PageNum, -1);
    EXPECT_FALSE(engine.bIncludePgNum);
    EXPECT_EQ(engine.ReportDest, rdPDFFile);
    // The bare name was completed with the database folder from the settings, which the dialog
    // looks up by itself.
    EXPECT_EQ(engine.FileName, QDir(home.path()).filePath("Farms.PDF"));
}

// Each file kind the dialog offers, chosen in it, gets the report; with a
// print queue installed the printer list offers it, selected also without a
// system default printer.
TEST(PrintOptions, EveryFileKindOfTheDialogGetsTheReportAndThePrinterIsOffered)
{
    TemporaryHome home;
    TVMProgramSettings settings;
    settings.DatabaseDir = home.path();
    // Runs on every way out, including a failed ASSERT and the skip below, so no runner that
    // refers to this test's locals stays installed.
    const auto reset = qScopeGuard([] { SetPrintOptionsDialogRunner(nullptr); });
    struct Case
    {
        const char* name;
        // A pointer to a data member, so each case names the radio button to press on whichever
        // dialog the runner is given.
        QRadioButton* TfrmVelmorPrintDialog::*button;
        QString file;
        // The title can be searched for in text and HTML. A PDF may store its text compressed or
        // encoded, so only the signature at its start is looked for.
        QByteArray contains;
    };
    const Case cases[] = {
        {"text", &TfrmVelmorPrintDialog::rbtnFile, "report.TXT", kSampleReportTitle.toUtf8()},
        {"PDF", &TfrmVelmorPrintDialog::rbtnPDFFile, "report.PDF", "%PDF"},
        {"HTML", &TfrmVelmorPrintDialog::rbtnHTMLFile, "report.HTML", kSampleReportTitle.toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPrintOptionsDialogRunner([&](TfrmVelmorPrintDialog& dialog) {
            (dialog.*c.button)->setChecked(true);
            dialog.edtFileName->setText(c.file);
            return int(QDialog::Accepted);
        });
        TReportEnvironment env = ProgramReportEnvironment();
        // Reports success without opening anything, so the test launches no viewer for the
        // finished file.
        env.OpenDocument = [](const QString&) { return true; };
        env.Messages = nullptr;
        TVmCustomReportEngine engine(env, QString());
        ASSERT_TRUE(ExecutePrintOptionsDialog(true, true, engine));
        // Opened only after the dialog, which is what sets the engine's destination and file name.
        engine.OpenOutput(poPortrait);
        WriteSampleReport(engine, 1);
        // The output has to be closed before the file is read back, or parts of it might not have
        // been written yet.
        ASSERT_TRUE(engine.CloseOutput(false)) << engine.OutputError().toStdString();
        QFile written(QDir(home.path()).filePath(c.file));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << written.fileName().toStdString();
        EXPECT_TRUE(written.readAll().contains(c.contains));
    }

    QString reason;
    const QString queue = PreparePrintQueue(reason);
    // Without a queue the rest is skipped, with the reason; the three file kinds have been checked
    // by then.
    if (queue.isEmpty())
        GTEST_SKIP() << "no CUPS print queue: " << reason.toStdString();
    SetPrintOptionsDialogRunner([&](TfrmVelmorPrintDialog& dialog) {
        // findText gives -1 for a name that is not listed, and currentIndex gives -1 when nothing
        // is selected.
        EXPECT_GE(dialog.cbxPrinter->findText(queue), 0);
        EXPECT_GE(dialog.cbxPrinter->currentIndex(), 0);
        dialog.cbxPrinter->setCurrentIndex(dialog.cbxPrinter->findText(queue));
        return int(QDialog::Accepted);
    });
    TVmCustomReportEngine engine{QString()};
    ASSERT_TRUE(ExecutePrintOptionsDialog(true, true, engine));
    // No output kind was clicked, so this is the dialog's initial choice, Print.
    EXPECT_EQ(engine.ReportDest, rdPrinter);
    EXPECT_EQ(engine.Printer().printerName(), queue);
}

// "&Advanced" opens the print margins: OK stores them (defaults for what is
// no number, the right margin kept) and the engine prints with them;
// Cancel stores nothing.
TEST(PrintOptions, AdvancedMarginsAreStoredAndReachTheEngine)
{
    TemporaryHome home;
    TVMProgramSettings settings;
    settings.DatabaseDir = home.path();
    // Stored before the engine is made, because the engine takes its margins from the settings
    // when it is constructed. The order is top, bottom, left, right.
    settings.SetPrintMargins(0.7, 0.8, 0.9, 0.25, QStringLiteral("Arial"));
    TVmCustomReportEngine engine{QString()};
    ASSERT_DOUBLE_EQ(engine.TopMargin, 0.7);
    const auto reset = qScopeGuard([] {
        SetPrintOptionsDialogRunner(nullptr);
        SetPrintMarginsDialogRunner(nullptr);
    });
    // The two dialogs nest: the click opens the margins dialog, whose own runner plays it through
    // before this one goes on to accept. This runner serves both passes below; only the margins
    // runner is exchanged.
    SetPrintOptionsDialogRunner([](TfrmVelmorPrintDialog& dialog) {
        grabTo(dialog, QStringLiteral("print-options.png"));
        EXPECT_TRUE(dialog.btnMargins->isEnabled());
        dialog.btnMargins->click();
        return int(QDialog::Accepted);
    });

    // First pass: 5 is typed for the top margin and then cancelled. The left field shows the
    // stored 0.9 with two decimals.
    SetPrintMarginsDialogRunner([](TfrmPrintMargins& margins) {
        EXPECT_EQ(margins.windowTitle(), QStringLiteral("Print Margins"));
        EXPECT_EQ(margins.edtLeftMargin->text(), QStringLiteral("0.90"));
        margins.edtTopMargin->setText(QStringLiteral("5"));
        return int(QDialog::Rejected);
    });
    // Cancelling the margins does not cancel the print options, which are still accepted.
    ASSERT_TRUE(ExecutePrintOptionsDialog(true, true, engine));
    EXPECT_DOUBLE_EQ(engine.TopMargin, 0.7);
    double top = 0, bottom = 0, left = 0, right = 0;
    QString font;
    // Read back from the settings too, since the engine alone would not show whether the 5 had
    // been stored.
    settings.GetPrintMargins(top, bottom, left, right, font);
    EXPECT_DOUBLE_EQ(top, 0.7);

    // Second pass: the top field shows 0.70 again, so the cancelled 5 did not survive in the
    // dialog either.
    SetPrintMarginsDialogRunner([](TfrmPrintMargins& margins) {
        EXPECT_EQ(margins.edtTopMargin->text(), QStringLiteral("0.70"));
        EXPECT_EQ(margins.edtBottomMargin->text(), QStringLiteral("0.80"));
        grabTo(margins, QStringLiteral("print-margins.png"));
        margins.edtTopMargin->setText(QStringLiteral("1.25"));
        margins.edtBottomMargin->setText(QStringLiteral("abc"));
        margins.edtLeftMargin->setText(QStringLiteral("0.4"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(ExecutePrintOptionsDialog(true, true, engine));
    settings.GetPrintMargins(top, bottom, left, right, font);
    EXPECT_DOUBLE_EQ(top, 1.25);
    // "abc" is no number, so the default of 0.5 is stored and not the earlier 0.8.
    EXPECT_DOUBLE_EQ(bottom, 0.5);
    EXPECT_DOUBLE_EQ(left, 0.4);
    EXPECT_DOUBLE_EQ(right, 0.25);
    EXPECT_EQ(font, QStringLiteral("Arial")) << "the font left alone keeps its stored name";
    // This engine was built with 0.7, so the new margins reached an engine that already existed,
    // not just later ones.
    EXPECT_DOUBLE_EQ(engine.TopMargin, 1.25);
    EXPECT_DOUBLE_EQ(engine.BottomMargin, 0.5);
    EXPECT_DOUBLE_EQ(engine.LeftMargin, 0.4);
}

} // namespace
