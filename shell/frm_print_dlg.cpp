/*
 * Asks for print, file or preview output and turns the answer into a PrintDialogChoice. Execute
 * prepares the tabs, margins, printers, file kinds and the module's own options panel and runs the
 * dialog; Print and Preview record FPreview and accept, and finish stores the settings and builds
 * the result. A cancel gives a default-constructed choice. The panel is lent to the dialog while
 * Execute runs and detached on the way out. SetPrinters, where used, must be called before
 * Execute.
 */
#include "shell/frm_print_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "core/please_wait_form.h"
#include "core/vm_program_settings.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/file_dialogs.h"
#include "reporting/framework/framework_texts.h"
#include "reporting/framework/vm_custom_module.h"
#include "reporting/framework/vm_option_panels.h"
#include "reporting/orsel_report_control.h"
#include "shell/print_dialog_logic.h"
#include "shell/shell_texts.h"
#include "ui_frm_print_dlg.h"

namespace {
// The height of the dialog without a report option panel.
constexpr int heightWithoutOptions = 303;
} // namespace

TfrmVmPrintDialog::TfrmVmPrintDialog(TVMProgramSettings& Settings, FileDialogs& Dialogs, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmVmPrintDialog>()), FSettings(Settings), FDialogs(Dialogs)
{
    ui->setupUi(this);
    wireWidgets();
}

// Qt deletes child widgets with their parent, so a panel still attached has to be taken out first.
TfrmVmPrintDialog::~TfrmVmPrintDialog()
{
    detachOptionsForm();
}

void TfrmVmPrintDialog::wireWidgets()
{
    rbPrinter = ui->rbPrinter;
    rbFile = ui->rbFile;
    cbxPrinter = ui->cbxPrinter;
    cbxFile = ui->cbxFile;
    cbCoverPage = ui->cbCoverPage;
    cbxBrowserFile = ui->cbxBrowserFile;
    cbBrowserCoverPage = ui->cbBrowserCoverPage;
    edtLeftMargin = ui->edtLeftMargin;
    edtTopMargin = ui->edtTopMargin;
    edtBottomMargin = ui->edtBottomMargin;
    cbxFont = ui->cbxFont;
    cbTextPreview = ui->cbTextPreview;
    cbColor = ui->cbColor;
    edtCopies = ui->edtCopies;
    edtStartPage = ui->edtStartPage;
    btnPrint = ui->btnPrint;
    btnPreview = ui->btnPreview;
    pnlOptions = ui->pnlOptions;
    pcPrint = ui->pcPrint;
    FDesktopTab = ui->tsDesktop;
    FBrowserTab = ui->tsBrowser;
    // Each run shows one of the two settings tabs (Execute puts it first).
    FSettingsTabText = pcPrint->tabText(pcPrint->indexOf(FDesktopTab));
    // removeTab does not delete the page, so Execute can insert it again later under the kept
    // text.
    pcPrint->removeTab(pcPrint->indexOf(FBrowserTab));

    connect(rbPrinter, &QRadioButton::toggled, this, [this](bool printer) {
        cbxPrinter->setEnabled(printer);
        cbxFile->setEnabled(!printer);
    });
    connect(ui->btnSetup, &QPushButton::clicked, this, &TfrmVmPrintDialog::SetupClick);
    connect(ui->btnRestoreDefaults, &QPushButton::clicked, this, &TfrmVmPrintDialog::RestoreDefaultsClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmVmPrintDialog::PrintClick);
    connect(btnPreview, &QPushButton::clicked, this, &TfrmVmPrintDialog::PreviewClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmVmPrintDialog::SetPrinters(const QStringList& Printers, const QString& Current)
{
    // Keeps Execute from replacing this list with the installed printers.
    FPrintersGiven = true;
    cbxPrinter->clear();
    cbxPrinter->addItems(Printers);
    // A name not in the list gives -1, which leaves no printer selected.
    cbxPrinter->setCurrentIndex(Printers.indexOf(Current));
}

bool TfrmVmPrintDialog::optionsComplete()
{
    return !FOptionsForm || FOptionsForm->CheckMinimumOptions(true);
}

// Incomplete options keep the dialog open. Otherwise accept ends the modal run, and finish reads
// FPreview to tell printing from previewing.
void TfrmVmPrintDialog::PrintClick()
{
    if (!optionsComplete())
        return;
    FPreview = false;
    accept();
}

void TfrmVmPrintDialog::PreviewClick()
{
    if (!optionsComplete())
        return;
    FPreview = true;
    accept();
}

void TfrmVmPrintDialog::RestoreDefaultsClick()
{
    // Shown now, stored with the rest on OK: a Cancel keeps what was stored.
    const PrintMarginTexts defaults = DefaultMarginTexts();
    edtLeftMargin->setText(defaults.Left);
    edtTopMargin->setText(defaults.Top);
    edtBottomMargin->setText(defaults.Bottom);
    showFont(defaults.Font);
}

void TfrmVmPrintDialog::showFont(const QString& Font)
{
    // The family the box shows can differ from the wanted one when that font is not installed.
    // FFont gets both names, and finish asks it which one to store.
    cbxFont->setCurrentFont(QFont(Font));
    FFont = PrintFontChoice(Font, cbxFont->currentFont().family());
}

void TfrmVmPrintDialog::SetupClick()
{
    // Only the printer's name is taken over from the setup dialog; the QPrinter is local and its
    // other settings end with it.
    QPrinter printer;
    if (cbxPrinter->currentIndex() >= 0)
        printer.setPrinterName(cbxPrinter->currentText());
    QPrintDialog setup(&printer, this);
    if (setup.exec() == QDialog::Accepted) {
        const int index = cbxPrinter->findText(printer.printerName());
        // A printer missing from the list leaves the selection as it was.
        if (index >= 0)
            cbxPrinter->setCurrentIndex(index);
    }
}

void TfrmVmPrintDialog::attachOptionsForm(TVmCustomModule& Module)
{
    Module.PrepareReportOptions();
    FOptionsForm = Module.ReportOptionsForm();
    if (!FOptionsForm) {
        pnlOptions->setVisible(false);
        setFixedHeight(heightWithoutOptions);
        return;
    }
    pnlOptions->setVisible(true);
    FOptionsForm->setParent(pnlOptions);
    pnlOptions->layout()->addWidget(FOptionsForm);
    FOptionsForm->UseWithPrintDialog();
    FOptionsForm->SetControlsFromOptions();
    FOptionsForm->show();
}

void TfrmVmPrintDialog::detachOptionsForm()
{
    if (!FOptionsForm)
        return;
    // The panel is the module's: it leaves with the module, not the dialog.
    FOptionsForm->hide();
    pnlOptions->layout()->removeWidget(FOptionsForm);
    FOptionsForm->setParent(nullptr);
    // Makes a second call do nothing, such as the destructor's after Execute has detached the
    // panel.
    FOptionsForm = nullptr;
}

PrintDialogChoice TfrmVmPrintDialog::Execute(TVmCustomModule& ActiveModule, bool BrowserRun)
{
    FActiveModule = &ActiveModule;
    FPreview = false;
    // indexOf gives -1 for a tab that is not there, which removeTab ignores. When a browser run
    // follows a desktop run, the desktop tab goes and the browser tab is inserted at 0.
    pcPrint->removeTab(pcPrint->indexOf(BrowserRun ? FDesktopTab : FBrowserTab));
    if (pcPrint->indexOf(BrowserRun ? FBrowserTab : FDesktopTab) < 0)
        pcPrint->insertTab(0, BrowserRun ? FBrowserTab : FDesktopTab, FSettingsTabText);
    pcPrint->setCurrentIndex(0);

    const PrintMarginTexts margins = MarginTextsFromSettings(FSettings);
    edtTopMargin->setText(margins.Top);
    edtBottomMargin->setText(margins.Bottom);
    edtLeftMargin->setText(margins.Left);
    showFont(margins.Font);

    if (!FPrintersGiven) {
        // Without a default printer the queues are still there to choose.
        const QStringList printers = InstalledPrinterNames();
        SetPrinters(printers, PrinterToSelect(printers, CurrentPrinterName()));
        // SetPrinters has just raised the flag; lowering it lets the next run look up the
        // installed printers afresh.
        FPrintersGiven = false;
    }
    // With no printer selected the printer choice is disabled and the dialog starts on file
    // output.
    const bool printerChosen = cbxPrinter->currentIndex() >= 0;
    rbPrinter->setEnabled(printerChosen);
    cbxPrinter->setEnabled(printerChosen);

    const QStringList kinds = ActiveModule.GetPrintToFileOptions(BrowserRun);
    for (QComboBox* list : {cbxFile, cbxBrowserFile}) {
        list->clear();
        // The list shows the translated text and keeps the kind itself as item data, which finish
        // reads.
        for (const QString& kind : kinds)
            list->addItem(LdTranslate(kind), kind);
        list->setCurrentIndex(kinds.isEmpty() ? -1 : 0);
    }
    btnPreview->setEnabled(ActiveModule.PreviewEnabled());
    cbColor->setChecked(false);
    cbTextPreview->setChecked(false);
    attachOptionsForm(ActiveModule);
    edtCopies->setText(QStringLiteral("1"));
    edtStartPage->setText(QStringLiteral("1"));
    (printerChosen ? rbPrinter : rbFile)->setChecked(true);
    // toggled is sent only when the button's state changes, so the list is also set here for a run
    // that starts with the same choice as the last.
    cbxFile->setEnabled(!printerChosen);
    btnPrint->setFocus();

    // The dialog is what the user looks at now; the form's count is left to
    // whoever showed it.
    if (TfrmPleaseWait* wait = PleaseWaitForm())
        wait->hide();
    // FModalRunner, when set, takes the place of exec and supplies the dialog's result.
    const int result = FModalRunner ? FModalRunner(*this) : exec();
    // Detaches after finish has returned, since finish still reads the panel, and also on a cancel
    // or an exception in finish.
    const auto detach = qScopeGuard([this] { detachOptionsForm(); });
    if (result != QDialog::Accepted)
        return {};
    return finish(BrowserRun);
}

PrintDialogChoice TfrmVmPrintDialog::finish(bool BrowserRun)
{
    // Comes before the branches below, so the margins and font are stored for a preview too, and
    // even when the file dialog is then cancelled.
    StorePrintMargins(
        FSettings,
        {edtTopMargin->text(), edtBottomMargin->text(), edtLeftMargin->text(),
         FFont.Chosen(cbxFont->currentFont().family())});
    if (FOptionsForm)
        FOptionsForm->SetOptionsFromControls();
    PrintDialogChoice choice;
    choice.Accepted = true;
    choice.ColorPrinting = cbColor->isChecked();
    choice.PrintCoverPage = (BrowserRun ? cbBrowserCoverPage : cbCoverPage)->isChecked();
    if (FPreview) {
        choice.Preview = true;
        return choice;
    }
    // A browser run keeps this PDF kind; a desktop run to a file replaces it with the kind chosen
    // in cbxFile.
    PrintFileKind kind = PrintFileKindFor(kPdfFileKind);
    if (!BrowserRun) {
        // The selected printer becomes the current one even when the output goes to a file.
        if (cbxPrinter->currentIndex() >= 0)
            SetCurrentPrinterName(cbxPrinter->currentText());
        if (rbPrinter->isChecked()) {
            SetCurrentPrinterCopies(PrintCopiesFromText(edtCopies->text()));
            choice.Dest = rdPrinter;
            return choice;
        }
        kind = PrintFileKindFor(cbxFile->currentData().toString());
    }
    FileDialogRequest request;
    request.folder = FSettings.DatabaseDir;
    request.filter = kind.Filter;
    // mid(1) drops the leading dot, so ".pdf" becomes "pdf".
    request.defaultExtension = kind.Extension.mid(1);
    request.folderMustExist = true;
    // An existing report file is replaced only when the user says so.
    request.confirmOverwrite = true;
    const QString chosen = FDialogs.getSaveFileName(request);
    // A cancelled file dialog gives the same empty choice as a cancelled print dialog.
    if (chosen.isEmpty() || kind.Dest == rdNone)
        return {};
    choice.Dest = kind.Dest;
    choice.OutputFileName = chosen;
    return choice;
}
