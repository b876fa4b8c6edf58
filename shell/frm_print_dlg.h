// The print dialog of the Print command: printer or file, the file kind,
// the cover page, margins and font, and the report's own option panel
// (when the report kind has one) inside it; Print, Cancel, Help and
// Preview.  Execute answers what the dispatch needs:
//
//     TfrmVmPrintDialog dialog(settings, dialogs, mainWindow);
//     const PrintDialogChoice choice = dialog.Execute(module, false);
//     if (choice.Accepted && !choice.Preview) module.PrintReport(choice.Dest, choice.OutputFileName, ...);
//
// OK stores the margins and font; the chosen printer becomes the program's
// current printer; a file that exists is replaced only when the user says so.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

#include "reporting/print_margins.h"
#include "shell/report_dispatch.h"

class FileDialogs;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TfrmReportOptionsCustomParent;
class TVMProgramSettings;
class TVmCustomModule;
namespace Ui {
class TfrmVmPrintDialog;
}

class TfrmVmPrintDialog : public QDialog
{
    Q_OBJECT

public:
    TfrmVmPrintDialog(TVMProgramSettings& Settings, FileDialogs& Dialogs, QWidget* parent = nullptr);
    ~TfrmVmPrintDialog() override;

    // Runs the dialog for the module.  BrowserRun: the web edition or a
    // browser-hosted run (PDF files only).
    PrintDialogChoice Execute(TVmCustomModule& ActiveModule, bool BrowserRun);

    // Runs the dialog modally; tests answer in place of the user.
    void SetModalRunner(std::function<int(TfrmVmPrintDialog&)> runner) { FModalRunner = std::move(runner); }
    // The printers listed (tests give their own; by default the system's
    // queues, its default first) and the one selected.
    void SetPrinters(const QStringList& Printers, const QString& Current);

    // ---- the buttons' handlers
    void PrintClick();
    void PreviewClick();
    void RestoreDefaultsClick();
    void SetupClick();

    // Widgets, for the modal runner.
    QRadioButton* rbPrinter = nullptr;
    QRadioButton* rbFile = nullptr;
    QComboBox* cbxPrinter = nullptr;
    QComboBox* cbxFile = nullptr;
    QCheckBox* cbCoverPage = nullptr;
    QComboBox* cbxBrowserFile = nullptr;
    QCheckBox* cbBrowserCoverPage = nullptr;
    QLineEdit* edtLeftMargin = nullptr;
    QLineEdit* edtTopMargin = nullptr;
    QLineEdit* edtBottomMargin = nullptr;
    QFontComboBox* cbxFont = nullptr;
    QCheckBox* cbTextPreview = nullptr;
    QCheckBox* cbColor = nullptr;
    QLineEdit* edtCopies = nullptr;
    QLineEdit* edtStartPage = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QWidget* pnlOptions = nullptr;
    QTabWidget* pcPrint = nullptr;

private:
    void wireWidgets();
    bool optionsComplete();
    void attachOptionsForm(TVmCustomModule& Module);
    void detachOptionsForm();
    // Shows the font in the font box, which then stands for its name.
    void showFont(const QString& Font);
    PrintDialogChoice finish(bool BrowserRun);

    std::unique_ptr<Ui::TfrmVmPrintDialog> ui;
    TVMProgramSettings& FSettings;
    FileDialogs& FDialogs;
    TVmCustomModule* FActiveModule = nullptr;
    TfrmReportOptionsCustomParent* FOptionsForm = nullptr;
    bool FPreview = false;
    QWidget* FDesktopTab = nullptr;
    QWidget* FBrowserTab = nullptr;
    QString FSettingsTabText;
    std::function<int(TfrmVmPrintDialog&)> FModalRunner;
    bool FPrintersGiven = false;
    PrintFontChoice FFont;
};
