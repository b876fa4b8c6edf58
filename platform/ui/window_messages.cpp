/*
 * Turns numbered messages into Qt user events, delivered at once with a result or queued for
 * later, and recognises them again on the receiving side.
 */
#include "platform/ui/window_messages.h"

#include <QCoreApplication>

namespace {
// Numbers above this would leave the range of user event types.
constexpr int highestMessage = QEvent::MaxUser - QEvent::User;
} // namespace

WindowMessageEvent::WindowMessageEvent(int Message, qintptr WParam, qintptr LParam)
    : QEvent(EventTypeFor(Message)), m_message(Message), m_wParam(WParam), m_lParam(LParam)
{ }

QEvent::Type WindowMessageEvent::EventTypeFor(int Message)
{
    Q_ASSERT(Message >= 0 && Message <= highestMessage);
    return QEvent::Type(QEvent::User + Message);
}

WindowMessageEvent* AsWindowMessage(QEvent* Event)
{
    if (!Event || Event->type() < QEvent::User || Event->type() > QEvent::MaxUser)
        return nullptr;
    // Other user events can share this type range, so the class decides, not the number.
    return dynamic_cast<WindowMessageEvent*>(Event);
}

qintptr SendWindowMessage(QObject* Target, int Message, qintptr WParam, qintptr LParam)
{
    if (!Target)
        return 0;
    WindowMessageEvent event(Message, WParam, LParam);
    QCoreApplication::sendEvent(Target, &event);
    return event.Result();
}

void PostWindowMessage(QObject* Target, int Message, qintptr WParam, qintptr LParam)
{
    // postEvent takes ownership and deletes the event after delivery, so it has to come from the
    // heap.
    if (Target)
        QCoreApplication::postEvent(Target, new WindowMessageEvent(Message, WParam, LParam));
}
