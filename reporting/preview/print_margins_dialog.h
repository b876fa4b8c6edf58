// The "Print Margins" dialog that the print-options dialog's "&Advanced"
// opens: the left, top and bottom margins in inches and the font every
// report prints with, shown as stored and stored on OK (a margin that is
// no number stores its default; the right margin stays as stored).
//
//     if (ExecutePrintMarginsDialog(settings, this)) engine.ReadPrintSettings();
#pragma once

#include <QDialog>
#include <functional>

#include "reporting/print_margins.h"

class QFontComboBox;
class QLineEdit;
class TVMProgramSettings;

class TfrmPrintMargins : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPrintMargins(QWidget* parent = nullptr);
    ~TfrmPrintMargins() override;

    void SetTexts(const PrintMarginTexts& Texts);
    PrintMarginTexts Texts() const;

    QLineEdit* edtLeftMargin = nullptr;
    QLineEdit* edtTopMargin = nullptr;
    QLineEdit* edtBottomMargin = nullptr;
    QFontComboBox* cbxFont = nullptr;

private:
    PrintFontChoice m_font;
};

// Runs the dialog over the stored margins; True when OK stored them.
bool ExecutePrintMarginsDialog(TVMProgramSettings& Settings, QWidget* parent);
// Answers the dialog in place of the user (tests); nullptr: the user does.
void SetPrintMarginsDialogRunner(std::function<int(TfrmPrintMargins&)> runner);
