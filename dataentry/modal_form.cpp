/*
 * Runs a widget as a modal window and returns an integer result, through a dialog's own exec() or,
 * for other widgets, a local event loop. The result travels as a dynamic property, set before the
 * form closes and read after the loop ends.
 */
#include "dataentry/modal_form.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {
// Ends a local event loop when the watched form is hidden or destroyed.
class CloseWatcher : public QObject
{
public:
    CloseWatcher(QWidget* form, QEventLoop& loop) : m_loop(loop) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            QMetaObject::invokeMethod(&m_loop, &QEventLoop::quit, Qt::QueuedConnection);
        return false;
    }

private:
    QEventLoop& m_loop;
};
} // namespace

void SetModalResult(QWidget* form, int result)
{
    if (form)
        form->setProperty("ModalResult", result);
}

int ModalResultOf(const QWidget* form)
{
    return form ? form->property("ModalResult").toInt() : mrNone;
}

int ShowModalForm(QWidget* form)
{
    if (!form)
        return mrNone;
    if (auto* dialog = qobject_cast<QDialog*>(form))
        return dialog->exec() == QDialog::Accepted ? mrOk : mrCancel;
    // Clears the result of an earlier showing, so closing without an answer gives mrNone.
    SetModalResult(form, mrNone);
    form->setWindowFlag(Qt::Dialog, true);
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Turns null if the form is deleted while the loop runs; the answer is then mrCancel.
    QPointer<QWidget> alive(form);
    CloseWatcher watcher(form, loop);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    loop.exec(QEventLoop::DialogExec);
    return alive ? ModalResultOf(alive) : mrCancel;
}
