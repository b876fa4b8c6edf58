/*
 * Shows a message as a modal Qt box and returns the pressed button in the program's own terms. One
 * table translates the buttons both ways, first to build the box and then to read its result. A
 * call from another thread is handed to the GUI thread and waits there for the answer.
 */
#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "platform/system/message_sink.h"

namespace {
struct ButtonPair
{
    MessageButton ours;
    QMessageBox::StandardButton qt;
};

// A button without a row here is neither shown nor reported back.
constexpr ButtonPair buttonPairs[] = {
    {MessageButton::Ok, QMessageBox::Ok},           {MessageButton::Cancel, QMessageBox::Cancel},
    {MessageButton::Yes, QMessageBox::Yes},         {MessageButton::No, QMessageBox::No},
    {MessageButton::Abort, QMessageBox::Abort},     {MessageButton::Retry, QMessageBox::Retry},
    {MessageButton::Ignore, QMessageBox::Ignore},   {MessageButton::YesToAll, QMessageBox::YesToAll},
    {MessageButton::NoToAll, QMessageBox::NoToAll}, {MessageButton::Close, QMessageBox::Close},
};

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MessageButton WidgetMessageSink::showBox(MessageKind kind, const QString& text, MessageButtons buttons,
                                         const QString& caption)
{
    // A worker (the web edition's start-up) waits while the GUI thread
    // shows the box: widgets live on the GUI thread only.
    if (QThread::currentThread() != qApp->thread()) {
        MessageButton answer = MessageButton::None;
        // The lambda may capture locals by reference because this call blocks until it has run.
        // The thread test above is essential: a blocking queued call to one's own thread
        // deadlocks, as it would if the GUI thread were itself waiting for this worker.
        QMetaObject::invokeMethod(
            qApp, [&] { answer = showBox(kind, text, buttons, caption); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(iconFor(kind));
    box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
    box.setText(text);
    QMessageBox::StandardButtons qtButtons;
    for (const ButtonPair& pair : buttonPairs) {
        if (hasButton(buttons, pair.ours))
            qtButtons |= pair.qt;
    }
    // With no known button requested the box gets Ok, so the caller can receive Ok without having
    // asked for it.
    box.setStandardButtons(qtButtons ? qtButtons : QMessageBox::StandardButtons(QMessageBox::Ok));
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const ButtonPair& pair : buttonPairs) {
        if (pair.qt == pressed)
            return pair.ours;
    }
    return MessageButton::None;
}
