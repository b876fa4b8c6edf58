// The print-options dialog that report code runs before it prints through
// a report engine of its own (the farm listing of the database tools): the
// printer and copies, or a text, PDF or HTML file, and the starting page
// number; "&Advanced" edits the stored print margins and font.
// ExecutePrintOptionsDialog writes the choice into the engine:
//
//     TVmCustomReportEngine engine(QString());
//     if (ExecutePrintOptionsDialog(true, true, engine)) { engine.OpenOutput(poPortrait); ... }
//
// The rules live in ApplyPrintOptions, which tests drive without a window.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TVmCustomReportEngine;
class TVMProgramSettings;

// What the dialog holds when OK closes it.
struct PrintOptionsChoice
{
    enum Output { None, Printer, TextFile, PdfFile, HtmlFile };
    Output Dest = Printer;
    // The printer chosen (empty: leave the engine's printer).
    QString PrinterName;
    int Copies = 1;
    int StartPage = 0;
    QString FileName;
    bool OneFileEnabled = false;
    bool OneFileChecked = false;
    bool HtmlEnabled = true;
};

// Writes the choice into the engine: destination, file name and folder,
// one-file switch, page numbering, printer and copies.  Every file
// destination gets its folder (an existing folder typed with the name, else
// DatabaseDir), a path delimiter and the name, with the kind's extension
// when the name has none.
void ApplyPrintOptions(const PrintOptionsChoice& Choice, bool ShowPageAndHtmlChoices, bool SingleOutputFile,
                       const QString& DatabaseDir, TVmCustomReportEngine& Engine);

class TfrmVelmorPrintDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmVelmorPrintDialog(QWidget* parent = nullptr);
    ~TfrmVelmorPrintDialog() override;

    // Shows or hides the HTML, one-file and starting-page choices.
    void Prepare(bool ShowPageAndHtmlChoices, bool SingleOutputFile, const QString& DatabaseDir);
    PrintOptionsChoice Choice() const;
    // The settings "&Advanced" edits the margins of; without them the
    // button stays disabled.
    void SetProgramSettings(TVMProgramSettings* Settings);
    // "&Advanced" stored new margins.
    bool MarginsChanged() const { return m_marginsChanged; }

    QComboBox* cbxPrinter = nullptr;
    QRadioButton* rbtnPrint = nullptr;
    QRadioButton* rbtnFile = nullptr;
    QRadioButton* rbtnPDFFile = nullptr;
    QRadioButton* rbtnHTMLFile = nullptr;
    QLabel* lblFile = nullptr;
    QLineEdit* edtFileName = nullptr;
    QPushButton* abtnFile = nullptr;
    QSpinBox* spnCopies = nullptr;
    QLabel* lblPageNum = nullptr;
    QSpinBox* spnPageNum = nullptr;
    QCheckBox* cbxSaveAsOne = nullptr;
    QPushButton* btnMargins = nullptr;

private:
    void destinationChanged();
    void browseClick();
    void setupClick();
    void marginsClick();

    QString m_databaseDir;
    bool m_oneFileOffered = false;
    TVMProgramSettings* m_settings = nullptr;
    bool m_marginsChanged = false;
};

// Runs the dialog for Engine; True when closed with OK (the engine then
// holds the choice), False with the engine untouched.
bool ExecutePrintOptionsDialog(bool ShowPageAndHtmlChoices, bool SingleOutputFile, TVmCustomReportEngine& Engine);
// Answers the dialog in place of the user (tests); nullptr: the user does.
void SetPrintOptionsDialogRunner(std::function<int(TfrmVelmorPrintDialog&)> runner);
