// The batch progress form: a small waiting window with a progress bar
// counted in reports and a Cancel button, for runs that produce several
// reports one after another.  The program creates it once at start-up; a
// batch resets it, steps it after each report and stops when the user has
// asked to cancel:
//
//     form.ResetProgressBar(farms.size());
//     form.show();
//     for (...) { if (form.bCancelReports()) break; ...; form.StepProgressBar(); }
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmRankPleaseWait;
}

class TfrmRankPleaseWait : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmRankPleaseWait(QWidget* parent = nullptr);
    ~TfrmRankPleaseWait() override;

    // Maximum iTotalReports, position 0, and no cancel request.
    void ResetProgressBar(int iTotalReports);
    // Shows or hides the bar with its label.
    void ShowProgressBar(bool bShowMe);
    void StepProgressBar();
    bool bCancelReports() const { return m_bCancelReports; }

    int Position() const;
    int Maximum() const;
    bool ProgressBarShown() const;
    // The Cancel button.
    void btnCancelClick();

private:
    std::unique_ptr<Ui::TfrmRankPleaseWait> ui;
    bool m_bCancelReports = false;
};
