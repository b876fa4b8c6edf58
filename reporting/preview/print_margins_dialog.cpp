/*
 * Lets the user edit the stored print margins and font. ExecutePrintMarginsDialog builds the form,
 * fills it from the settings through SetTexts, runs it, and on OK stores what Texts reads back. A
 * runner set beforehand takes the place of the modal loop, so tests can fill in the public fields
 * and return a result.
 */
#include "reporting/preview/print_margins_dialog.h"

#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/vm_program_settings.h"
#include "reporting/preview/preview_texts.h"

namespace {
std::function<int(TfrmPrintMargins&)>& marginsRunner()
{
    // Built on the first call, so a runner can be set at any time, even during static
    // initialisation.
    static std::function<int(TfrmPrintMargins&)> runner;
    return runner;
}
} // namespace

TfrmPrintMargins::TfrmPrintMargins(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintMargins"));
    setWindowTitle(PreviewTexts::kPrintMarginsCaption);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout();
    edtLeftMargin = new QLineEdit();
    edtTopMargin = new QLineEdit();
    edtBottomMargin = new QLineEdit();
    cbxFont = new QFontComboBox();
    cbxFont->setFontFilters(QFontComboBox::ScalableFonts);
    fields->addRow(PreviewTexts::kLeftMargin, edtLeftMargin);
    fields->addRow(PreviewTexts::kTopMargin, edtTopMargin);
    fields->addRow(PreviewTexts::kBottomMargin, edtBottomMargin);
    fields->addRow(PreviewTexts::kMarginsFont, cbxFont);
    layout->addLayout(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TfrmPrintMargins::~TfrmPrintMargins() = default;

void TfrmPrintMargins::SetTexts(const PrintMarginTexts& Texts)
{
    edtLeftMargin->setText(Texts.Left);
    edtTopMargin->setText(Texts.Top);
    edtBottomMargin->setText(Texts.Bottom);
    cbxFont->setCurrentFont(QFont(Texts.Font));
    // Must follow setCurrentFont: it pairs the stored name with the family the box really shows,
    // which can differ when that font is not installed.
    m_font = PrintFontChoice(Texts.Font, cbxFont->currentFont().family());
}

PrintMarginTexts TfrmPrintMargins::Texts() const
{
    // The values go in by position: top, bottom, left, font, not the order of the form's rows.
    return {edtTopMargin->text(), edtBottomMargin->text(), edtLeftMargin->text(),
            m_font.Chosen(cbxFont->currentFont().family())};
}

void SetPrintMarginsDialogRunner(std::function<int(TfrmPrintMargins&)> runner)
{
    marginsRunner() = std::move(runner);
}

bool ExecutePrintMarginsDialog(TVMProgramSettings& Settings, QWidget* parent)
{
    TfrmPrintMargins dialog(parent);
    dialog.SetTexts(MarginTextsFromSettings(Settings));
    const int result = marginsRunner() ? marginsRunner()(dialog) : dialog.exec();
    // Cancel, or closing the window, returns before anything is stored.
    if (result != QDialog::Accepted)
        return false;
    StorePrintMargins(Settings, dialog.Texts());
    return true;
}
