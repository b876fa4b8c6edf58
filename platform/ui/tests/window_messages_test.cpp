// Window messages: numbering, synchronous delivery with a result, queued
// delivery, and events that are not messages.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QObject>

#include "platform/ui/window_messages.h"

namespace {

class Receiver : public QObject
{
public:
    QList<int> received;

protected:
    bool event(QEvent* e) override
    {
        if (WindowMessageEvent* message = AsWindowMessage(e)) {
            received << message->Message();
            // The sum proves that both parameters reached the handler and that the result travels
            // back: 10 and 2 are answered with 12.
            message->SetResult(message->WParam() + message->LParam());
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

TEST(WindowMessagesTest, NumbersCountFromTheFirstUserMessage)
{
    EXPECT_EQ(WM_CHECKPARAMS, 1634);
    EXPECT_EQ(WM_SETMENUPROP, 1629);
    EXPECT_EQ(GRID_PREVIEW, 1729);
    EXPECT_EQ(WM_INITLDPLUSDETAILSTR, 1958);
    // QEvent::User is 1000, so message 1633 travels as event type 2633.
    EXPECT_EQ(WindowMessageEvent::EventTypeFor(WM_CLOSEFILE), QEvent::Type(QEvent::User + 1633));
}

TEST(WindowMessagesTest, SentMessagesArriveAtOnceAndPostedOnesFromTheLoop)
{
    Receiver receiver;
    EXPECT_EQ(SendWindowMessage(&receiver, WM_SETMENUPROP, 10, 2), 12);
    PostWindowMessage(&receiver, WM_CLOSEFILE);
    // The posted message is still queued at this point, so only the sent one has been recorded.
    EXPECT_EQ(receiver.received, QList<int>({WM_SETMENUPROP}));
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.received, QList<int>({WM_SETMENUPROP, WM_CLOSEFILE}));

    // Nobody to receive: nothing happens and the answer is 0.
    EXPECT_EQ(SendWindowMessage(nullptr, WM_SETMENUPROP, 1, 1), 0);
    // Same type number as WM_SETMENUPROP but a plain QEvent without parameters or result, so the
    // number alone must not make it a message.
    QEvent plainUserEvent(QEvent::Type(QEvent::User + WM_SETMENUPROP));
    EXPECT_EQ(AsWindowMessage(&plainUserEvent), nullptr);
}
