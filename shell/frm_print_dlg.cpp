#include "shell/frm_print_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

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

namespace {
// The height of the dialog without a report option panel.
constexpr int heightWithoutOptions = 303;
} // namespace

TfrmVmPrintDialog::TfrmVmPrintDialog(TVMProgramSettings& Settings, FileDialogs& Dialogs, QWidget* parent)
    : QDialog(parent), m_settings(Settings), m_dialogs(Dialogs)
{
    setWindowTitle(LdTranslate(kPrintDialogCaption));
    buildWidgets();
}

TfrmVmPrintDialog::~TfrmVmPrintDialog()
{
    detachOptionsForm();
}

void TfrmVmPrintDialog::buildWidgets()
{
    auto* layout = new QVBoxLayout(this);
    pcPrint = new QTabWidget(this);
    layout->addWidget(pcPrint);

    m_desktopTab = new QWidget();
    auto* desktop = new QGridLayout(m_desktopTab);
    desktop->addWidget(new QLabel(kPrintTo), 0, 0);
    rbPrinter = new QRadioButton(kPrintToPrinter);
    rbFile = new QRadioButton(kPrintToFile);
    rbPrinter->setChecked(true);
    cbxPrinter = new QComboBox();
    cbxFile = new QComboBox();
    auto* setup = new QPushButton(kPrintSetup);
    desktop->addWidget(rbPrinter, 1, 0);
    desktop->addWidget(cbxPrinter, 1, 1);
    desktop->addWidget(setup, 1, 2);
    desktop->addWidget(rbFile, 2, 0);
    desktop->addWidget(cbxFile, 2, 1);
    cbCoverPage = new QCheckBox(kPrintCoverPage);
    desktop->addWidget(cbCoverPage, 3, 0, 1, 2);
    edtCopies = new QLineEdit(QStringLiteral("1"));
    edtStartPage = new QLineEdit(QStringLiteral("1"));
    edtCopies->setVisible(false);
    edtStartPage->setVisible(false);
    desktop->setRowStretch(4, 1);
    pcPrint->addTab(m_desktopTab, kPrintSettingsTab);
    connect(rbPrinter, &QRadioButton::toggled, this, [this](bool printer) {
        cbxPrinter->setEnabled(printer);
        cbxFile->setEnabled(!printer);
    });
    cbxFile->setEnabled(false);
    connect(setup, &QPushButton::clicked, this, &TfrmVmPrintDialog::SetupClick);

    m_browserTab = new QWidget();
    auto* browser = new QFormLayout(m_browserTab);
    cbxBrowserFile = new QComboBox();
    cbBrowserCoverPage = new QCheckBox(kPrintCoverPage);
    browser->addRow(kPrintToBrowser, cbxBrowserFile);
    browser->addRow(cbBrowserCoverPage);

    auto* marginsTab = new QWidget();
    auto* margins = new QFormLayout(marginsTab);
    edtLeftMargin = new QLineEdit();
    edtTopMargin = new QLineEdit();
    edtBottomMargin = new QLineEdit();
    cbxFont = new QFontComboBox();
    cbxFont->setFontFilters(QFontComboBox::ScalableFonts);
    margins->addRow(kPrintLeftMargin, edtLeftMargin);
    margins->addRow(kPrintTopMargin, edtTopMargin);
    margins->addRow(kPrintBottomMargin, edtBottomMargin);
    margins->addRow(kPrintFont, cbxFont);
    auto* restore = new QPushButton(kPrintRestoreDefaults);
    margins->addRow(restore);
    cbTextPreview = new QCheckBox(kPrintTextPreview);
    cbColor = new QCheckBox(kPrintAllowColor);
    for (QCheckBox* hidden : {cbTextPreview, cbColor}) {
        hidden->setEnabled(false);
        hidden->setVisible(false);
    }
    pcPrint->addTab(marginsTab, kPrintMarginsTab);
    connect(restore, &QPushButton::clicked, this, &TfrmVmPrintDialog::RestoreDefaultsClick);

    pnlOptions = new QWidget(this);
    pnlOptions->setFixedSize(542, 223);
    pnlOptions->setLayout(new QVBoxLayout());
    pnlOptions->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlOptions);

    auto* buttons = new QHBoxLayout();
    btnPrint = new QPushButton(kPrintButton);
    auto* cancel = new QPushButton(kPrintCancel);
    auto* help = new QPushButton(kPrintHelp);
    btnPreview = new QPushButton(kPreviewCaption);
    help->setEnabled(false); // no help file in this version
    buttons->addStretch();
    for (QPushButton* button : {btnPrint, cancel, help, btnPreview})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    btnPrint->setDefault(true);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmVmPrintDialog::PrintClick);
    connect(btnPreview, &QPushButton::clicked, this, &TfrmVmPrintDialog::PreviewClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmVmPrintDialog::SetPrinters(const QStringList& Printers, const QString& Current)
{
    m_printersGiven = true;
    cbxPrinter->clear();
    cbxPrinter->addItems(Printers);
    cbxPrinter->setCurrentIndex(Printers.indexOf(Current));
}

bool TfrmVmPrintDialog::optionsComplete()
{
    return !m_optionsForm || m_optionsForm->CheckMinimumOptions(true);
}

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
    cbxFont->setCurrentFont(QFont(Font));
    m_font = PrintFontChoice(Font, cbxFont->currentFont().family());
}

void TfrmVmPrintDialog::SetupClick()
{
    QPrinter printer;
    if (cbxPrinter->currentIndex() >= 0)
        printer.setPrinterName(cbxPrinter->currentText());
    QPrintDialog setup(&printer, this);
    if (setup.exec() == QDialog::Accepted) {
        const int index = cbxPrinter->findText(printer.printerName());
        if (index >= 0)
            cbxPrinter->setCurrentIndex(index);
    }
}

void TfrmVmPrintDialog::attachOptionsForm(TVmCustomModule& Module)
{
    Module.PrepareReportOptions();
    m_optionsForm = Module.ReportOptionsForm();
    if (!m_optionsForm) {
        pnlOptions->setVisible(false);
        setFixedHeight(heightWithoutOptions);
        return;
    }
    pnlOptions->setVisible(true);
    m_optionsForm->setParent(pnlOptions);
    pnlOptions->layout()->addWidget(m_optionsForm);
    m_optionsForm->UseWithPrintDialog();
    m_optionsForm->SetControlsFromOptions();
    m_optionsForm->show();
}

void TfrmVmPrintDialog::detachOptionsForm()
{
    if (!m_optionsForm)
        return;
    // The panel is the module's: it leaves with the module, not the dialog.
    m_optionsForm->hide();
    pnlOptions->layout()->removeWidget(m_optionsForm);
    m_optionsForm->setParent(nullptr);
    m_optionsForm = nullptr;
}

PrintDialogChoice TfrmVmPrintDialog::Execute(TVmCustomModule& ActiveModule, bool BrowserRun)
{
    FActiveModule = &ActiveModule;
    FPreview = false;
    pcPrint->removeTab(pcPrint->indexOf(BrowserRun ? m_desktopTab : m_browserTab));
    if (pcPrint->indexOf(BrowserRun ? m_browserTab : m_desktopTab) < 0)
        pcPrint->insertTab(0, BrowserRun ? m_browserTab : m_desktopTab, kPrintSettingsTab);
    pcPrint->setCurrentIndex(0);

    const PrintMarginTexts margins = MarginTextsFromSettings(m_settings);
    edtTopMargin->setText(margins.Top);
    edtBottomMargin->setText(margins.Bottom);
    edtLeftMargin->setText(margins.Left);
    showFont(margins.Font);

    if (!m_printersGiven) {
        // Without a default printer the queues are still there to choose.
        const QStringList printers = InstalledPrinterNames();
        SetPrinters(printers, PrinterToSelect(printers, CurrentPrinterName()));
        m_printersGiven = false;
    }
    const bool printerChosen = cbxPrinter->currentIndex() >= 0;
    rbPrinter->setEnabled(printerChosen);
    cbxPrinter->setEnabled(printerChosen);

    const QStringList kinds = ActiveModule.GetPrintToFileOptions(BrowserRun);
    for (QComboBox* list : {cbxFile, cbxBrowserFile}) {
        list->clear();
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
    cbxFile->setEnabled(!printerChosen);
    btnPrint->setFocus();

    // The dialog is what the user looks at now; the form's count is left to
    // whoever showed it.
    if (TfrmPleaseWait* wait = PleaseWaitForm())
        wait->hide();
    const int result = m_modalRunner ? m_modalRunner(*this) : exec();
    const auto detach = qScopeGuard([this] { detachOptionsForm(); });
    if (result != QDialog::Accepted)
        return {};
    return finish(BrowserRun);
}

PrintDialogChoice TfrmVmPrintDialog::finish(bool BrowserRun)
{
    StorePrintMargins(
        m_settings,
        {edtTopMargin->text(), edtBottomMargin->text(), edtLeftMargin->text(),
         m_font.Chosen(cbxFont->currentFont().family())});
    if (m_optionsForm)
        m_optionsForm->SetOptionsFromControls();
    PrintDialogChoice choice;
    choice.Accepted = true;
    choice.ColorPrinting = cbColor->isChecked();
    choice.PrintCoverPage = (BrowserRun ? cbBrowserCoverPage : cbCoverPage)->isChecked();
    if (FPreview) {
        choice.Preview = true;
        return choice;
    }
    PrintFileKind kind = PrintFileKindFor(kPdfFileKind);
    if (!BrowserRun) {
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
    request.folder = m_settings.DatabaseDir;
    request.filter = kind.Filter;
    request.defaultExtension = kind.Extension.mid(1);
    request.folderMustExist = true;
    // An existing report file is replaced only when the user says so.
    request.confirmOverwrite = true;
    const QString chosen = m_dialogs.getSaveFileName(request);
    if (chosen.isEmpty() || kind.Dest == rdNone)
        return {};
    choice.Dest = kind.Dest;
    choice.OutputFileName = chosen;
    return choice;
}
