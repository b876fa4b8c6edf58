/*
 * Shows the text and progress of a long run while that run keeps control of the thread.
 * ClearResults opens a round: it empties the text, sets the continue flag and shows the window
 * without blocking. AddResult and UpdateStatusBar then let pending events through, so that a click
 * on Cancel can lower the flag, and return the flag for the run to check. Finished swaps Cancel
 * for Close and Print, and printing reads its lines back from the window.
 */
#include "shell/frm_merge_results.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/system/long_run.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/client_tools_texts.h"
#include "ui_frm_merge_results.h"

TfrmMergeResults::TfrmMergeResults(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmMergeResults>())
{
    ui->setupUi(this);
    setWindowTitle(LdTranslate(kMergeResultsCaption));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Subtracting the dialog's own half size centres it: on a free area of 1920 x 1040 at 0,0 a
    // 600 x 400 dialog moves to 959 - 299 = 660 and 519 - 199 = 320.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnPrint, &QPushButton::clicked, this, &TfrmMergeResults::btnPrintClick);
    // The click can arrive in the middle of a run, from the processEvents calls below. The button
    // goes grey because one request is enough.
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] {
        FbOkToContinue = false;
        ui->btnCancel->setEnabled(false);
        // A run that shows its progress here stops at once, not only after
        // its current step.
        if (LongRun* run = LongRun::Current())
            run->Cancel();
    });
}

TfrmMergeResults::~TfrmMergeResults() = default;

void TfrmMergeResults::ClearResults()
{
    ui->btnClose->hide();
    ui->btnPrint->hide();
    // SetCancelAllowed takes effect here, so it has to be called before the run clears the window.
    ui->btnCancel->setVisible(FbCancelAllowed);
    // A cancelled earlier run left the button disabled.
    ui->btnCancel->setEnabled(true);
    ui->mmoResults->clear();
    FbOkToContinue = true;
    // A run that clears the window writes into it from now on: it shows
    // (modeless) while the run goes.
    show();
    // Paints at once, since the run may not return to the event loop for a while.
    repaint();
}

bool TfrmMergeResults::AddResult(const QString& sMsg)
{
    // As plain text: the lines' leading blanks indent them.
    QTextCursor end(ui->mmoResults->document());
    end.movePosition(QTextCursor::End);
    // The line break goes before each line but the first, so the text never ends in an empty line
    // that the break itself made: "A" then "B" gives "A", break, "B".
    end.insertText(ui->mmoResults->document()->isEmpty() ? sMsg : QStringLiteral("\n") + sMsg);
    ui->mmoResults->ensureCursorVisible();
    ui->mmoResults->repaint();
    QCoreApplication::processEvents();
    return FbOkToContinue;
}

bool TfrmMergeResults::UpdateStatusBar(int iPosition, int iMax)
{
    // The maximum goes first because QProgressBar ignores a value outside its range: with an old
    // maximum of 100, a position of 150 out of 200 would be dropped.
    ui->pbarResults->setMaximum(iMax);
    ui->pbarResults->setValue(iPosition);
    ui->pbarResults->repaint();
    QCoreApplication::processEvents();
    return FbOkToContinue;
}

void TfrmMergeResults::Finished()
{
    ui->btnCancel->hide();
    ui->btnClose->show();
    ui->btnPrint->show();
}

QString TfrmMergeResults::ResultsText() const
{
    return ui->mmoResults->toPlainText();
}

void TfrmMergeResults::PrintResults(QPrinter& printer) const
{
    // A separate document takes the title, so the window's own text stays as the run wrote it.
    QTextDocument document;
    document.setDefaultFont(ui->mmoResults->font());
    document.setPlainText(kMergePrintTitle + QStringLiteral("\n\n") + ResultsText());
    printer.setDocName(kMergePrintTitle);
    document.print(&printer);
}

void TfrmMergeResults::btnPrintClick()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() == QDialog::Accepted)
        PrintResults(printer);
}
