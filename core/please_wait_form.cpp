/*
 * Puts the real window and the application-wide cursor behind the counting rules of
 * PleaseWaitState. ShowPleaseWait and HidePleaseWait go to one shared state, which calls back
 * through PleaseWaitFormView when the form has to appear or go. The view creates the form on the
 * first show and places it before it becomes visible.
 */
#include "core/please_wait_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include "core/please_wait_state.h"
#include "ui_please_wait_form.h"

namespace {

QMainWindow* MainForm()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget))
            return window;
    return nullptr;
}

// Turns null by itself when the form is deleted, so HideForm and PleaseWaitForm never meet a
// dangling pointer.
QPointer<TfrmPleaseWait> sharedForm;

void DeleteSharedForm()
{
    delete sharedForm.data();
}

class PleaseWaitFormView final : public IPleaseWaitView
{
public:
    void ShowForm() override
    {
        if (!sharedForm) {
            sharedForm = new TfrmPleaseWait;
            // The application owns the form: it goes when the application does.
            qAddPostRoutine(DeleteSharedForm);
        }
        sharedForm->PlaceOverMainForm();
        sharedForm->show();
        // Paints at once: the long work that follows keeps the event loop from delivering a normal
        // paint.
        sharedForm->repaint();
    }

    void HideForm() override
    {
        if (sharedForm)
            sharedForm->hide();
    }

    void SetHourglassCursor() override { SetScreenCursorHourglass(); }
    void SetDefaultCursor() override { SetScreenCursorDefault(); }
};

PleaseWaitState& SharedState()
{
    // The view comes first because the state keeps a reference to it; statics are destroyed in
    // reverse order.
    static PleaseWaitFormView view;
    static PleaseWaitState state(view);
    return state;
}

} // namespace

TfrmPleaseWait::TfrmPleaseWait(QWidget* parent)
    : QWidget(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmPleaseWait>())
{
    ui->setupUi(this);
    setWindowTitle(PleaseWaitState::Caption());
    ui->Label1->setText(PleaseWaitState::Message());

    QFont tahoma = font();
    tahoma.setPixelSize(11);
    setFont(tahoma);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    const int side = qMin(ui->Image1->width(), ui->Image1->height());
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(side, side));
    setFixedSize(size());
}

// Defined here because the unique_ptr needs the complete Ui class, which the header only declares.
TfrmPleaseWait::~TfrmPleaseWait() = default;

void TfrmPleaseWait::PlaceOverMainForm()
{
    QRect area;
    if (QMainWindow* main = MainForm()) {
        QFont sized = font();
        // pointSizeF is -1 for a font sized in pixels; the pixel size is copied then.
        if (main->font().pointSizeF() > 0)
            sized.setPointSizeF(main->font().pointSizeF());
        else
            sized.setPixelSize(main->font().pixelSize());
        setFont(sized);
        area = main->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid())
        move(area.center() - rect().center());
}

void TfrmPleaseWait::closeEvent(QCloseEvent* event)
{
    if (!ScreenCursorIsDefault())
        SetScreenCursorDefault();
    QWidget::closeEvent(event);
}

void ShowPleaseWait()
{
    SharedState().Show();
}

void HidePleaseWait(bool Force)
{
    SharedState().Hide(Force);
}

TfrmPleaseWait* PleaseWaitForm()
{
    return sharedForm.data();
}

void SetScreenCursorHourglass()
{
    // Replacing the top cursor keeps Qt's override stack from growing with repeated calls.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void SetScreenCursorDefault()
{
    // Unwinds the whole stack, including cursors that other code has pushed.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool ScreenCursorIsDefault()
{
    return QApplication::overrideCursor() == nullptr;
}
