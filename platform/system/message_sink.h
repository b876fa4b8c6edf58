// Where the program's message boxes go.  Logic that informs, warns, reports
// an error or asks a question takes a MessageSink and never opens a window
// itself, so it runs the same without a display; the program hands it a
// WidgetMessageSink, and tests a recording one.
#pragma once

#include <QString>

enum class MessageKind { Information, Warning, Error, Question };

// The buttons of a box, combinable into a set; the answer is one of them
// (MessageButton::None when the box was closed without a button).
enum class MessageButton : unsigned {
    None = 0,
    Ok = 1u << 0,
    Cancel = 1u << 1,
    Yes = 1u << 2,
    No = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    YesToAll = 1u << 7,
    NoToAll = 1u << 8,
    Close = 1u << 9,
};

using MessageButtons = unsigned;

constexpr MessageButtons operator|(MessageButton a, MessageButton b)
{
    return unsigned(a) | unsigned(b);
}
constexpr MessageButtons operator|(MessageButtons a, MessageButton b)
{
    return a | unsigned(b);
}
constexpr bool hasButton(MessageButtons set, MessageButton button)
{
    return (set & unsigned(button)) != 0;
}

class MessageSink
{
public:
    virtual ~MessageSink() = default;

    // Shows text in a box of that kind with those buttons and answers the
    // button pressed.  caption empty: the program's title.
    virtual MessageButton show(MessageKind kind, const QString& text, MessageButtons buttons,
                               const QString& caption = QString()) = 0;

    void information(const QString& text) { show(MessageKind::Information, text, unsigned(MessageButton::Ok)); }
    void warning(const QString& text) { show(MessageKind::Warning, text, unsigned(MessageButton::Ok)); }
    void error(const QString& text) { show(MessageKind::Error, text, unsigned(MessageButton::Ok)); }
    MessageButton question(const QString& text, MessageButtons buttons = MessageButton::Yes | MessageButton::No)
    {
        return show(MessageKind::Question, text, buttons);
    }
};

// Modal Qt message boxes, parented to the active window; asked from another
// thread, the box shows on the GUI thread while the asking thread waits.
class WidgetMessageSink : public MessageSink
{
public:
    MessageButton show(MessageKind kind, const QString& text, MessageButtons buttons,
                       const QString& caption = QString()) override;
};
