// The small "Please wait..." window shown around long operations, and the
// program-wide routines that show and hide it with a nesting count:
//
//   ShowPleaseWait();
//   ... long work, which may itself call ShowPleaseWait/HidePleaseWait ...
//   HidePleaseWait(false);
//
// The form is created on first use and lives until the application ends.
// GUI thread only.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmPleaseWait;
}

class TfrmPleaseWait : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPleaseWait(QWidget* parent = nullptr);
    ~TfrmPleaseWait() override;

    // Centres the form on the program's main window (the screen when there is
    // none) and gives it the main window's font size.
    void PlaceOverMainForm();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmPleaseWait> ui;
};

void ShowPleaseWait();
void HidePleaseWait(bool Force);
// The shared form; null until the first ShowPleaseWait.
TfrmPleaseWait* PleaseWaitForm();

// The application-wide mouse cursor, one value as on the desktop the program
// came from: the hourglass, or back to the default.
void SetScreenCursorHourglass();
void SetScreenCursorDefault();
bool ScreenCursorIsDefault();
