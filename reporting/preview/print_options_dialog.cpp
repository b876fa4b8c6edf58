/*
 * Asks where a report should go and writes the answer into a report engine.
 * ExecutePrintOptionsDialog prepares the form for the caller's two switches, runs it (or the test
 * runner), takes a plain PrintOptionsChoice from the widgets and passes it to ApplyPrintOptions,
 * which alone turns it into engine fields. Prepare must run before the form is shown, since it
 * sets the starting values and decides which choices are offered. The margins take another path:
 * they are stored at once in the program settings, and the engine reads them again after OK.
 */
#include "reporting/preview/print_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/orsel_program_settings.h"
#include "core/vm_program_settings.h"
#include "dataentry/grid_styles.h"
#include "reporting/preview/preview_texts.h"
#include "reporting/orsel_report_control.h"
#include "reporting/preview/print_margins_dialog.h"
#include "reporting/vm_custom_report_engine.h"

namespace {

constexpr quint32 dialogBackground = 0xFFFAF7;

std::function<int(TfrmVelmorPrintDialog&)>& dialogRunner()
{
    // Empty until a test sets it; an empty std::function tests as false, which selects the real
    // dialog.
    static std::function<int(TfrmVelmorPrintDialog&)> runner;
    return runner;
}

// The folder and the name of a typed file name: the folder typed when it
// exists, else the database folder; the kind's extension for a name
// without a dot.
void placeFile(const QString& typed, const QString& extension, const QString& databaseDir,
               TVmCustomReportEngine& engine)
{
    // Example: "listing" with ".TXT" and no folder becomes "listing.TXT" in the database folder,
    // while "listing.prn" keeps its own ending.
    const QFileInfo info(typed);
    QString name = info.fileName();
    if (!name.contains(QLatin1Char('.')))
        name += extension;
    // The separator test is needed because QFileInfo gives "." as the path of a bare name. That
    // folder exists, so without the test the current folder would win over the database folder.
    const bool typedFolder = typed.contains(QLatin1Char('/')) || typed.contains(QLatin1Char('\\'));
    const QString folder = typedFolder && QDir(info.path()).exists() ? info.path() : databaseDir;
    engine.FileOutFolder = folder;
    // Folder, delimiter and name for every destination: a bare name would
    // land in whatever folder the process happens to be in.
    engine.FileName = QDir(folder).filePath(name);
}

} // namespace

void ApplyPrintOptions(const PrintOptionsChoice& Choice, bool ShowPageAndHtmlChoices, bool SingleOutputFile,
                       const QString& DatabaseDir, TVmCustomReportEngine& Engine)
{
    if (ShowPageAndHtmlChoices) {
        // The starting page is stored less one: 5 gives 4 and 1 gives 0. The dialog's default of 0
        // gives -1, which means no page numbers and clears bIncludePgNum. When the page choice is
        // not offered, the engine's numbering stays as it was.
        Engine.PageNum = Choice.StartPage - 1;
        if (Engine.PageNum < 0)
            Engine.bIncludePgNum = false;
    }
    // The printer is set for file destinations too; an empty name, from a box with no selection,
    // keeps the engine's own.
    if (!Choice.PrinterName.isEmpty())
        Engine.Printer().setPrinterName(Choice.PrinterName);
    // For text and PDF files the check mark counts only while the box is enabled, since a disabled
    // box can still hold an old mark.
    const bool oneFile = Choice.OneFileEnabled && Choice.OneFileChecked;
    switch (Choice.Dest) {
    case PrintOptionsChoice::Printer:
        Engine.Printer().setCopyCount(Choice.Copies);
        Engine.ReportDest = rdPrinter;
        break;
    case PrintOptionsChoice::TextFile:
        Engine.ReportDest = rdFile;
        Engine.SaveAsOneFile = oneFile;
        // The typed name is used when all the output goes to one file. Otherwise the engine's
        // present FileName is placed by the same rules and the typed text is ignored.
        placeFile(Engine.SaveAsOneFile || SingleOutputFile ? Choice.FileName : Engine.FileName,
                  PreviewTexts::kTextExtension, DatabaseDir, Engine);
        break;
    case PrintOptionsChoice::PdfFile:
        Engine.ReportDest = rdPDFFile;
        Engine.SaveAsOneFile = oneFile;
        placeFile(Choice.FileName, PreviewTexts::kPdfFileExtension, DatabaseDir, Engine);
        break;
    case PrintOptionsChoice::HtmlFile:
        // Without the HTML choice the destination and file name stay as the engine had them.
        if (!Choice.HtmlEnabled)
            break;
        Engine.ReportDest = rdHtmlFile;
        Engine.SaveAsOneFile = Choice.OneFileChecked;
        placeFile(Choice.FileName, PreviewTexts::kHtmlExtension, DatabaseDir, Engine);
        break;
    case PrintOptionsChoice::None:
        break;
    }
}

TfrmVelmorPrintDialog::TfrmVelmorPrintDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(PreviewTexts::kPrintOptionsCaption);
    QPalette back = palette();
    back.setColor(QPalette::Window, ColorFromBGR(dialogBackground));
    setPalette(back);
    auto* layout = new QVBoxLayout(this);

    auto* printerGroup = new QGroupBox(QStringLiteral("Printer"));
    auto* printerRow = new QHBoxLayout(printerGroup);
    cbxPrinter = new QComboBox();
    const QStringList printers = InstalledPrinterNames();
    cbxPrinter->addItems(printers);
    // findText gives -1 when there is no match, which leaves the box without a selection. Choice
    // then returns an empty printer name and the engine keeps its printer.
    cbxPrinter->setCurrentIndex(cbxPrinter->findText(PrinterToSelect(printers, CurrentPrinterName())));
    auto* setup = new QPushButton(QStringLiteral("&Setup"));
    printerRow->addWidget(cbxPrinter, 1);
    printerRow->addWidget(setup);
    layout->addWidget(printerGroup);

    auto* outputGroup = new QGroupBox(QStringLiteral("Output options"));
    auto* output = new QVBoxLayout(outputGroup);
    rbtnPrint = new QRadioButton(QStringLiteral("Printer"));
    rbtnFile = new QRadioButton(QStringLiteral("Text File"));
    rbtnPDFFile = new QRadioButton(QStringLiteral("PDF File"));
    rbtnHTMLFile = new QRadioButton(QStringLiteral("HTML File"));
    for (QRadioButton* button : {rbtnPrint, rbtnFile, rbtnPDFFile, rbtnHTMLFile}) {
        output->addWidget(button);
        // A change of choice fires toggled twice, for the button going off and the one going on,
        // so the slot works from the present state and not from the sender. The slot also uses
        // widgets made further down, so no button may be checked before the constructor has built
        // them all; Prepare makes the first check.
        connect(button, &QRadioButton::toggled, this, &TfrmVelmorPrintDialog::destinationChanged);
    }
    auto* fileRow = new QHBoxLayout();
    lblFile = new QLabel(QStringLiteral("File name:"));
    edtFileName = new QLineEdit();
    abtnFile = new QPushButton(QStringLiteral("..."));
    fileRow->addWidget(lblFile);
    fileRow->addWidget(edtFileName, 1);
    fileRow->addWidget(abtnFile);
    output->addLayout(fileRow);
    layout->addWidget(outputGroup);

    auto* numbers = new QFormLayout();
    spnCopies = new QSpinBox();
    spnCopies->setRange(1, 99999);
    spnPageNum = new QSpinBox();
    // Zero is allowed because it stands for printing without page numbers.
    spnPageNum->setRange(0, 99999);
    lblPageNum = new QLabel(QStringLiteral("Starting page number"));
    numbers->addRow(QStringLiteral("Number of copies"), spnCopies);
    numbers->addRow(lblPageNum, spnPageNum);
    layout->addLayout(numbers);
    cbxSaveAsOne = new QCheckBox(QStringLiteral("Save all results to one file"));
    layout->addWidget(cbxSaveAsOne);

    auto* buttons = new QHBoxLayout();
    // Enabled once the dialog knows the settings the margins live in.
    btnMargins = new QPushButton(PreviewTexts::kAdvanced);
    btnMargins->setEnabled(false);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    ok->setDefault(true);
    buttons->addWidget(btnMargins);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(abtnFile, &QPushButton::clicked, this, &TfrmVelmorPrintDialog::browseClick);
    connect(setup, &QPushButton::clicked, this, &TfrmVelmorPrintDialog::setupClick);
    connect(btnMargins, &QPushButton::clicked, this, &TfrmVelmorPrintDialog::marginsClick);
}

void TfrmVelmorPrintDialog::SetProgramSettings(TVMProgramSettings* Settings)
{
    // The pointer is borrowed, not owned: the settings must live as long as this dialog can be
    // clicked.
    m_settings = Settings;
    btnMargins->setEnabled(Settings != nullptr);
}

void TfrmVelmorPrintDialog::marginsClick()
{
    // The flag is set and not cleared here: a second visit that ends with Cancel does not undo
    // margins stored by the first.
    if (m_settings && ExecutePrintMarginsDialog(*m_settings, this))
        m_marginsChanged = true;
}

TfrmVelmorPrintDialog::~TfrmVelmorPrintDialog() = default;

void TfrmVelmorPrintDialog::Prepare(bool ShowPageAndHtmlChoices, bool SingleOutputFile, const QString& DatabaseDir)
{
    m_databaseDir = DatabaseDir;
    // Disabling matters as well as hiding: Choice reads the enabled state, and ApplyPrintOptions
    // skips the HTML case when that button was disabled.
    if (!ShowPageAndHtmlChoices) {
        for (QWidget* widget : std::initializer_list<QWidget*>{rbtnHTMLFile, cbxSaveAsOne, lblPageNum, spnPageNum}) {
            widget->setEnabled(false);
            widget->setVisible(false);
        }
    }
    spnCopies->setValue(1);
    spnPageNum->setValue(0);
    rbtnPrint->setChecked(true);
    // One file is a real choice only when the report may write several. With (true, false) the box
    // is offered; with (true, true) it is hidden, as the output is a single file anyway.
    m_oneFileOffered = ShowPageAndHtmlChoices && !SingleOutputFile;
    if (ShowPageAndHtmlChoices)
        cbxSaveAsOne->setVisible(m_oneFileOffered);
    // Called directly because checking rbtnPrint above ran the slot with the old m_oneFileOffered,
    // or did not run it at all if the button was already checked.
    destinationChanged();
}

void TfrmVelmorPrintDialog::destinationChanged()
{
    const bool toFile = rbtnFile->isChecked() || rbtnPDFFile->isChecked() || rbtnHTMLFile->isChecked();
    lblFile->setEnabled(toFile);
    edtFileName->setEnabled(toFile);
    abtnFile->setEnabled(toFile);
    // Going back to the printer only disables the box. Its mark stays and counts again when a file
    // destination is chosen.
    cbxSaveAsOne->setEnabled(toFile && m_oneFileOffered);
    // Copies apply to the printer alone; ApplyPrintOptions reads the number only for that
    // destination.
    spnCopies->setEnabled(!toFile);
}

void TfrmVelmorPrintDialog::browseClick()
{
    QString filter = QStringLiteral("Text files (*.txt)");
    if (rbtnPDFFile->isChecked())
        filter = QStringLiteral("PDF files (*.pdf)");
    else if (rbtnHTMLFile->isChecked())
        filter = QStringLiteral("HTML files (*.html)");
    // The result is a full path, so placeFile later finds a folder in it and prefers that to the
    // database folder. Cancel gives an empty string, and the name typed before is kept.
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), m_databaseDir, filter);
    if (!chosen.isEmpty())
        edtFileName->setText(chosen);
}

void TfrmVelmorPrintDialog::setupClick()
{
    // A temporary printer that only carries the selection into the system dialog and back. Its
    // name is the one thing taken over; copies come from this form's own box.
    QPrinter printer;
    printer.setPrinterName(cbxPrinter->currentText());
    QPrintDialog setup(&printer, this);
    if (setup.exec() == QDialog::Accepted)
        cbxPrinter->setCurrentIndex(cbxPrinter->findText(printer.printerName()));
}

PrintOptionsChoice TfrmVelmorPrintDialog::Choice() const
{
    PrintOptionsChoice choice;
    // With no button checked the destination is None, and ApplyPrintOptions then leaves the
    // engine's destination alone.
    choice.Dest = rbtnPrint->isChecked() ? PrintOptionsChoice::Printer
        : rbtnFile->isChecked()          ? PrintOptionsChoice::TextFile
        : rbtnPDFFile->isChecked()       ? PrintOptionsChoice::PdfFile
        : rbtnHTMLFile->isChecked()      ? PrintOptionsChoice::HtmlFile
                                         : PrintOptionsChoice::None;
    choice.PrinterName = cbxPrinter->currentText();
    choice.Copies = spnCopies->value();
    choice.StartPage = spnPageNum->value();
    choice.FileName = edtFileName->text();
    // Enabled is asked for, not visible: Choice runs after the dialog has closed, when no child
    // widget is visible any more.
    choice.OneFileEnabled = cbxSaveAsOne->isEnabled();
    choice.OneFileChecked = cbxSaveAsOne->isChecked();
    choice.HtmlEnabled = rbtnHTMLFile->isEnabled();
    return choice;
}

void SetPrintOptionsDialogRunner(std::function<int(TfrmVelmorPrintDialog&)> runner)
{
    dialogRunner() = std::move(runner);
}

bool ExecutePrintOptionsDialog(bool ShowPageAndHtmlChoices, bool SingleOutputFile, TVmCustomReportEngine& Engine)
{
    // The cast gives nullptr when there are no current settings or they are of another kind. The
    // dialog still runs then, with an empty database folder and "&Advanced" disabled.
    auto* settings = dynamic_cast<TVMProgramSettings*>(CurrentProgramSettings);
    const QString databaseDir = settings ? settings->DatabaseDir : QString();
    TfrmVelmorPrintDialog dialog;
    dialog.Prepare(ShowPageAndHtmlChoices, SingleOutputFile, databaseDir);
    dialog.SetProgramSettings(settings);
    const int result = dialogRunner() ? dialogRunner()(dialog) : dialog.exec();
    // Returning here, before ApplyPrintOptions, is what keeps the engine untouched on Cancel.
    if (result != QDialog::Accepted)
        return false;
    ApplyPrintOptions(dialog.Choice(), ShowPageAndHtmlChoices, SingleOutputFile, databaseDir, Engine);
    // The engine read the margins when it was made.
    if (dialog.MarginsChanged())
        Engine.ReadPrintSettings();
    return true;
}
