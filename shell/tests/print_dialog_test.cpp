// The print dialog: what each choice answers, the margins and font it
// stores (only on OK, the right margin kept), the copies printer output
// makes, and the save dialog it asks.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScopeGuard>
#include <QUuid>
#include <gtest/gtest.h>
#include <iostream>

#include "core/vm_program_settings.h"
#include "reporting/framework/framework_texts.h"
#include "reporting/framework/vm_custom_module.h"
#include "reporting/orsel_report_control.h"
#include "reporting/report_environment.h"
#include "reporting/vm_custom_report_engine.h"
#include "shell/frm_print_dlg.h"
#include "shell/print_dialog_logic.h"
#include "testing/print_queue.h"
#include "testing/sample_report.h"
#include "testing/scripted_file_dialogs.h"
#include "testing/temporary_home.h"

namespace {

// Drives the print dialog without a user: a callback set as its modal runner edits the form,
// clicks a button and returns the dialog result, and the test then checks the answered choice, the
// stored margins and font, and the current printer's name and copies. Settings and scripted file
// dialogs belong to the fixture, so what one run stores or asks is still there for the next run in
// the same test, while the form itself is new each time. The current printer's name and copies lie
// outside the fixture, so tests that set them directly put them back with scope guards.
class PrintDialogTest : public ::testing::Test
{
protected:
    // The database folder is set to the temporary home, which is also the folder the file dialog
    // requests are expected to start in.
    PrintDialogTest() : module(nullptr, QString(), nullptr) { settings.DatabaseDir = home.path(); }

    // Runs the dialog; answer edits it in place of the user and closes it.
    PrintDialogChoice run(const std::function<int(TfrmVmPrintDialog&)>& answer)
    {
        TfrmVmPrintDialog dialog(settings, dialogs);
        // Fixed names keep the run independent of the queues the machine really has; Desk is the
        // default and so must come up selected.
        dialog.SetPrinters({QStringLiteral("Office"), QStringLiteral("Desk")}, QStringLiteral("Desk"));
        // The runner takes the place of the modal loop, and what it returns decides whether the
        // choice is accepted. The height is read before the answer edits anything, so a test can
        // check it after the form is gone.
        dialog.SetModalRunner([&](TfrmVmPrintDialog& shown) {
            height = shown.height();
            return answer(shown);
        });
        return dialog.Execute(module, false);
    }

    // GetPrintMargins hands out all four margins and the font at once, and one margin is picked by
    // name here. Anything but top, bottom or left answers the right margin.
    double stored(const char* which)
    {
        double top = 0, bottom = 0, left = 0, right = 0;
        QString font;
        settings.GetPrintMargins(top, bottom, left, right, font);
        const QString name = QString::fromLatin1(which);
        return name == "top" ? top : name == "bottom" ? bottom : name == "left" ? left : right;
    }

    // Declared first, so the temporary home exists before the settings are built and is removed
    // only after them.
    TemporaryHome home;
    TVMProgramSettings settings;
    ScriptedFileDialogs dialogs;
    TVmCustomModule module;
    int height = 0;
};

TEST_F(PrintDialogTest, EachChoiceAnswersItsDestination)
{
    // A typed name serves twice: it is queued as the file dialog's answer and expected back as the
    // output file name. Where it is empty, nothing is queued and the output name must be empty
    // too.
    struct Case
    {
        const char* name;
        bool toFile;
        QString kind;
        bool preview;
        QString typed;
        TReportDest dest;
        QString filter;
        bool asksForFile;
    };
    const QString pdfFilter = QStringLiteral("PDF files (*.pdf)|*.PDF");
    const QString textFilter = QStringLiteral("Text files (*.txt)|*.TXT|All files (*.*)|*.*");
    const std::vector<Case> cases = {
        {"printer", false, QString(), false, QString(), rdPrinter, QString(), false},
        {"PDF file", true, "PDF File", false, home.filePath("r.PDF"), rdPDFFile, pdfFilter, true},
        {"text file", true, "Text File", false, home.filePath("r.TXT"), rdFile, textFilter, true},
        // Preview answers before any file is asked for.
        {"preview", true, "PDF File", true, QString(), rdNone, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests pile up over the cases, so each case is measured against the count before it:
        // the PDF and text cases add one, the printer and preview cases add none.
        const int asked = dialogs.requests().size();
        if (!c.typed.isEmpty())
            dialogs.queue(c.typed);
        const PrintDialogChoice choice = run([&](TfrmVmPrintDialog& dialog) {
            // The starting state can only be checked in here, while the form exists. These are
            // EXPECT checks because ASSERT returns without a value, which a callback answering an
            // int cannot do.
            EXPECT_EQ(dialog.cbxPrinter->currentText(), QStringLiteral("Desk"));
            EXPECT_TRUE(dialog.rbPrinter->isChecked());
            (c.toFile ? dialog.rbFile : dialog.rbPrinter)->setChecked(true);
            // The printer case has no kind to find. What the file box then shows does not matter,
            // since the printer button is the one checked.
            dialog.cbxFile->setCurrentIndex(dialog.cbxFile->findData(c.kind));
            dialog.cbCoverPage->setChecked(true);
            if (c.preview)
                dialog.PreviewClick();
            else
                dialog.PrintClick();
            // The click has already set the form's result; returning it passes the same outcome on
            // to Execute.
            return dialog.result();
        });
        // A preview counts as accepted as well, with rdNone as its destination, so a caller has to
        // look at Preview to tell it from a print.
        EXPECT_TRUE(choice.Accepted);
        EXPECT_EQ(choice.Preview, c.preview);
        EXPECT_EQ(choice.Dest, c.dest);
        EXPECT_EQ(choice.OutputFileName, c.typed);
        EXPECT_TRUE(choice.PrintCoverPage);
        EXPECT_FALSE(choice.ColorPrinting);
        // Ends the test on a wrong count, because last() below needs a list that is not empty.
        ASSERT_EQ(dialogs.requests().size(), asked + (c.asksForFile ? 1 : 0));
        if (c.asksForFile) {
            const FileDialogRequest& request = dialogs.requests().last();
            EXPECT_EQ(request.filter, c.filter);
            EXPECT_EQ(request.folder, home.path());
            // An existing file is replaced only when the user says so.
            EXPECT_TRUE(request.confirmOverwrite);
        }
    }
    // Without a report option panel the dialog is the short one.
    EXPECT_EQ(height, 303);
}

TEST_F(PrintDialogTest, MarginsAreStoredOnOkOnlyWithDefaultsForWhatIsNoNumber)
{
    // Four different values, none of them equal to its default, so a kept value, a default and a
    // mixed-up margin can be told apart.
    settings.SetPrintMargins(0.7, 0.8, 0.9, 0.25, QStringLiteral("Arial"));
    // Restore Defaults, then Cancel: nothing stored.
    const PrintDialogChoice cancelled = run([](TfrmVmPrintDialog& dialog) {
        // Margins are shown with two decimals: the stored 0.7 appears as 0.70.
        EXPECT_EQ(dialog.edtTopMargin->text(), QStringLiteral("0.70"));
        dialog.RestoreDefaultsClick();
        EXPECT_EQ(dialog.edtLeftMargin->text(), QStringLiteral("0.30"));
        // No button is clicked for Cancel; the returned result alone rejects the dialog.
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(cancelled.Accepted);
    // The edits had already changed to the defaults, yet the settings still hold 0.7 and 0.9
    // rather than 0.5 and 0.3.
    EXPECT_DOUBLE_EQ(stored("top"), 0.7);
    EXPECT_DOUBLE_EQ(stored("left"), 0.9);

    // Text that is no number, and an empty edit, fall back to the defaults and not to the values
    // stored before: top goes from 0.7 to 0.5 and left from 0.9 to 0.3, while the bottom's 1.25 is
    // taken as typed.
    const PrintDialogChoice ok = run([](TfrmVmPrintDialog& dialog) {
        dialog.edtTopMargin->setText(QStringLiteral("abc"));
        dialog.edtBottomMargin->setText(QStringLiteral("1.25"));
        dialog.edtLeftMargin->setText(QString());
        dialog.PrintClick();
        return dialog.result();
    });
    EXPECT_TRUE(ok.Accepted);
    EXPECT_DOUBLE_EQ(stored("top"), 0.5);
    EXPECT_DOUBLE_EQ(stored("bottom"), 1.25);
    EXPECT_DOUBLE_EQ(stored("left"), 0.3);
    // The right margin, which the dialog does not show, keeps its value.
    EXPECT_DOUBLE_EQ(stored("right"), 0.25);
}

// A font the system lacks (Arial here) is shown as its stand-in: left alone
// it keeps its stored name; another font picked, or the defaults restored,
// store what was chosen.
TEST_F(PrintDialogTest, TheFontLeftAloneKeepsItsStoredName)
{
    const auto storedFont = [this] {
        double top = 0, bottom = 0, left = 0, right = 0;
        QString font;
        settings.GetPrintMargins(top, bottom, left, right, font);
        return font;
    };
    const QString other = QStringLiteral("DejaVu Serif");
    // The stored font is in the settings before the dialog opens, the edit runs before the OK
    // click, and the expected font is read from the settings afterwards.
    struct Case
    {
        const char* name;
        QString stored;
        std::function<void(TfrmVmPrintDialog&)> edit;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"left alone", "Arial", [](TfrmVmPrintDialog&) {}, "Arial"},
        {"another picked", "Arial", [&](TfrmVmPrintDialog& d) { d.cbxFont->setCurrentFont(QFont(other)); }, other},
        {"defaults restored", other, [](TfrmVmPrintDialog& d) { d.RestoreDefaultsClick(); }, "Arial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Margins and font are stored by one call, so harmless margins go along. Storing anew for
        // each case keeps the result of the case before out of it.
        settings.SetPrintMargins(0.5, 0.5, 0.3, 0.5, c.stored);
        run([&](TfrmVmPrintDialog& dialog) {
            c.edit(dialog);
            // Every case ends with OK, so a name that stays the same was kept on storing and not
            // merely left by a cancel.
            dialog.PrintClick();
            return dialog.result();
        });
        EXPECT_EQ(storedFont(), c.expected);
    }
}

// The dialog lists the system's queues also when none is the default: the
// first is selected, the printer choice stays open, and printing to it makes
// it the program's current printer.
TEST_F(PrintDialogTest, TheSystemsQueuesAreOfferedWithoutADefaultPrinter)
{
    QString reason;
    // An empty name means that no queue could be had, and the reason then says why.
    const QString queue = PreparePrintQueue(reason);
    if (queue.isEmpty())
        GTEST_SKIP() << "no CUPS print queue: " << reason.toStdString();
    // Clears the name again however the test is left, so later tests do not inherit this queue.
    const auto reset = qScopeGuard([] { SetCurrentPrinterName(QString()); });
    SetCurrentPrinterName(QString());
    // The dialog is built here and not through run(), because run() sets a fixed printer list that
    // would hide the system's queues.
    TfrmVmPrintDialog dialog(settings, dialogs);
    dialog.SetModalRunner([&](TfrmVmPrintDialog& shown) {
        const QStringList listed = [&] {
            QStringList names;
            for (int i = 0; i < shown.cbxPrinter->count(); ++i)
                names << shown.cbxPrinter->itemText(i);
            return names;
        }();
        EXPECT_TRUE(listed.contains(queue));
        // The system's default is expected when there is one, otherwise the first name listed.
        // value(0) gives an empty string for an empty list, where indexing would not be allowed.
        const QString preferred = QPrinterInfo::defaultPrinterName().isEmpty() ? listed.value(0)
                                                                              : QPrinterInfo::defaultPrinterName();
        EXPECT_EQ(shown.cbxPrinter->currentText(), preferred);
        EXPECT_TRUE(shown.rbPrinter->isEnabled());
        EXPECT_TRUE(shown.rbPrinter->isChecked());
        // The prepared queue is chosen explicitly, since another one may be selected at first; the
        // current printer checked at the end then comes from this choice.
        shown.cbxPrinter->setCurrentIndex(shown.cbxPrinter->findText(queue));
        shown.PrintClick();
        return shown.result();
    });
    const PrintDialogChoice choice = dialog.Execute(module, false);
    EXPECT_EQ(choice.Dest, rdPrinter);
    EXPECT_EQ(CurrentPrinterName(), queue);
}

// Each destination the dialog offers, chosen in the dialog, gets the report:
// a PDF file, a text file, and a page from the system's print queue.
TEST_F(PrintDialogTest, EveryDestinationOfTheDialogGetsTheReport)
{
    QString reason;
    const QString queue = PreparePrintQueue(reason);
    const auto reset = qScopeGuard([] { SetCurrentPrinterName(QString()); });
    SetCurrentPrinterName(QString());
    struct Case
    {
        const char* name;
        QString kind; // empty: the printer
        QString file;
    };
    const std::vector<Case> cases = {
        {"PDF file", "PDF File", home.filePath("report.PDF")},
        {"text file", "Text File", home.filePath("report.TXT")},
        {"printer", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a queue only the printer case is passed over. GTEST_SKIP would leave the whole
        // test, so the line is written by hand and the loop goes on.
        if (c.kind.isEmpty() && queue.isEmpty()) {
            std::cout << "[  SKIPPED ] printer: no CUPS print queue: " << reason.toStdString() << std::endl;
            continue;
        }
        if (!c.file.isEmpty())
            dialogs.queue(c.file);
        TfrmVmPrintDialog dialog(settings, dialogs);
        dialog.SetModalRunner([&](TfrmVmPrintDialog& shown) {
            if (c.kind.isEmpty()) {
                shown.cbxPrinter->setCurrentIndex(shown.cbxPrinter->findText(queue));
            } else {
                shown.rbFile->setChecked(true);
                shown.cbxFile->setCurrentIndex(shown.cbxFile->findData(c.kind));
            }
            shown.PrintClick();
            return shown.result();
        });
        const PrintDialogChoice choice = dialog.Execute(module, false);
        ASSERT_TRUE(choice.Accepted);

        // What a report's print run does with the answer.
        TReportEnvironment env = ProgramReportEnvironment();
        // Answers success without opening the finished document, so no viewer starts during the
        // test.
        env.OpenDocument = [](const QString&) { return true; };
        env.Messages = nullptr;
        TVmCustomReportEngine engine(env, QString());
        // A fresh identifier in the job name lets the search below find this job's file and not
        // one left by an earlier run.
        const QString job = "VmPrintDialogTest-" + QUuid::createUuid().toString(QUuid::Id128);
        engine.ReportDest = choice.Dest;
        // For a printer the engine's file name carries the job name; for a file it is the name the
        // dialog answered.
        engine.FileName = c.file.isEmpty() ? job : choice.OutputFileName;
        engine.OpenOutput(poPortrait);
        WriteSampleReport(engine, 1);
        // The output has to be closed before it is looked at, both for the written file and for
        // the print job.
        ASSERT_TRUE(engine.CloseOutput(false)) << engine.OutputError().toStdString();
        if (c.file.isEmpty()) {
            EXPECT_EQ(engine.Printer().printerName(), queue);
            const QString printed = WaitForPrintedFile(PrintedJobsFolder(), job);
            ASSERT_FALSE(printed.isEmpty()) << "the job did not arrive in " << PrintedJobsFolder().toStdString();
            // The printed file is removed once found, so repeated runs do not fill the folder.
            QFile::remove(printed);
            continue;
        }
        QFile written(c.file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // Text inside a PDF may be compressed, so only its leading signature is checked; the text
        // file is searched for the report's title.
        if (c.kind == kPdfFileKind)
            EXPECT_TRUE(bytes.startsWith("%PDF"));
        else
            EXPECT_TRUE(bytes.contains(kSampleReportTitle.toUtf8()));
    }
}

TEST_F(PrintDialogTest, TheCopiesEditGivesPrinterOutputItsCopies)
{
    const auto reset = qScopeGuard([] { SetCurrentPrinterCopies(1); });
    // Surrounding spaces are ignored, so " 2 " gives 2. Text that is no number, an empty edit,
    // zero and a negative number all give one copy.
    const QList<QPair<QString, int>> cases = {{"3", 3}, {" 2 ", 2}, {"x", 1}, {"", 1}, {"0", 1}, {"-4", 1}};
    for (const auto& [typed, copies] : cases) {
        SCOPED_TRACE(typed.toStdString());
        // Seven is neither shown nor expected in any case, so copies left untouched by the dialog
        // would be noticed. The edit still starts at 1, not at the current 7.
        SetCurrentPrinterCopies(7);
        const PrintDialogChoice choice = run([&](TfrmVmPrintDialog& dialog) {
            EXPECT_EQ(dialog.edtCopies->text(), QStringLiteral("1"));
            dialog.edtCopies->setText(typed);
            dialog.PrintClick();
            return dialog.result();
        });
        EXPECT_EQ(choice.Dest, rdPrinter);
        EXPECT_EQ(CurrentPrinterCopies(), copies);
    }
    // File output leaves the printer's copies alone.
    SetCurrentPrinterCopies(7);
    dialogs.queue(home.filePath("r.PDF"));
    const PrintDialogChoice toFile = run([](TfrmVmPrintDialog& dialog) {
        // The typed 4 must not reach the printer, which still has 7 afterwards. No file kind is
        // picked either, so the PDF destination shows which kind is preselected.
        dialog.edtCopies->setText(QStringLiteral("4"));
        dialog.rbFile->setChecked(true);
        dialog.PrintClick();
        return dialog.result();
    });
    EXPECT_EQ(toFile.Dest, rdPDFFile);
    EXPECT_EQ(CurrentPrinterCopies(), 7);
}

// No file name is queued, so the scripted dialog answers as a cancelled one. The Print click alone
// is not enough for the choice to be accepted.
TEST_F(PrintDialogTest, ACancelledFileChoiceCancelsThePrint)
{
    const PrintDialogChoice choice = run([](TfrmVmPrintDialog& dialog) {
        dialog.rbFile->setChecked(true);
        dialog.PrintClick();
        return dialog.result();
    });
    EXPECT_FALSE(choice.Accepted);
}

TEST(PrintDialogPrinters, TheDefaultComesFirstAndTheCurrentIsSelectedWhenListed)
{
    // The default moves to the front and the others keep their order. With no default, or one that
    // is not listed, the list stays as it was.
    EXPECT_EQ(OrderedPrinterNames({"A", "B", "C"}, "B"), QStringList({"B", "A", "C"}));
    EXPECT_EQ(OrderedPrinterNames({"A", "B"}, QString()), QStringList({"A", "B"}));
    EXPECT_EQ(OrderedPrinterNames({"A", "B"}, "Gone"), QStringList({"A", "B"}));
    // The current printer wins when listed, otherwise the first name does; an empty list gives an
    // empty name even when a current printer is known.
    EXPECT_EQ(PrinterToSelect({"B", "A"}, "A"), "A");
    EXPECT_EQ(PrinterToSelect({"B", "A"}, "Gone"), "B");
    EXPECT_EQ(PrinterToSelect({"B", "A"}, QString()), "B");
    EXPECT_EQ(PrinterToSelect({}, "A"), QString());
}

} // namespace
