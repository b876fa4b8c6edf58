// TfrmPrinting, the one print progress window of the program: it shows the
// page being printed with a running progress bar and lets the user cancel
// the report through its reporter.  The rules live in TPrintProgressState;
// this class only shows them.
//
// Created once with the program's other shared windows and registered as
// the engines' progress display (SetProgramReportServices) and as the
// window of long runs (LongRun::SetProgramServices).  For each print the
// master sets page 1 and the reporter, and hides it at the end; a long run
// shows it from its start to its end, with the run's stage, and its Cancel
// (the button, Escape, the close box) cancels the run.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/system/long_run.h"
#include "reporting/print_progress.h"
#include "reporting/print_progress_state.h"

namespace Ui {
class TfrmPrinting;
}

class TfrmPrinting : public QDialog, public IPrintProgress, public ILongRunProgress
{
    Q_OBJECT

public:
    explicit TfrmPrinting(QWidget* parent = nullptr);
    ~TfrmPrinting() override;

    int PageNumber() const { return m_state.PageNumber(); }
    // Shows "Printing page n..." and lets pending events through, so that
    // a click on Cancel reaches the reporter while the report runs.
    void SetPageNumber(int PageNumber) override;
    void ShowProgress() override;
    TVmCustomReporter* Reporter() const override { return m_state.Reporter(); }
    void SetReporter(TVmCustomReporter* Reporter) override { m_state.SetReporter(Reporter); }
    void HideProgress() override;
    const TPrintProgressState& State() const { return m_state; }

    // ---- ILongRunProgress
    void LongRunStarted(LongRun& Run) override;
    void LongRunStage(const QString& Stage) override;
    void LongRunEnded() override;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void btnCancelClick();

private:
    void showCentred();
    void showText();

    std::unique_ptr<Ui::TfrmPrinting> ui;
    TPrintProgressState m_state;
};
