// Where the program's message boxes go.  Logic that informs, warns, reports
// an error or asks a question takes a MessageSink and never opens a window
// itself, so it runs the same without a display; the program hands it a
// WidgetMessageSink, and tests a recording one.
//
// A run that must not stop on a box (a batch writing to its results window)
// switches the program's sink to its own for the run and back after it:
//
//     MessageSinkSwitch toResults(state.Messages(), resultsLines);
//
// Everyone holding the program's sink reaches the run's sink meanwhile.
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
    // button pressed.  caption empty: the program's title.  While switched,
    // the sink switched to shows it instead.
    MessageButton show(MessageKind kind, const QString& text, MessageButtons buttons,
                       const QString& caption = QString())
    {
        return m_switchedTo ? m_switchedTo->show(kind, text, buttons, caption) : showBox(kind, text, buttons, caption);
    }

    void information(const QString& text) { show(MessageKind::Information, text, unsigned(MessageButton::Ok)); }
    void warning(const QString& text) { show(MessageKind::Warning, text, unsigned(MessageButton::Ok)); }
    void error(const QString& text) { show(MessageKind::Error, text, unsigned(MessageButton::Ok)); }
    MessageButton question(const QString& text, MessageButtons buttons = MessageButton::Yes | MessageButton::No)
    {
        return show(MessageKind::Question, text, buttons);
    }

protected:
    virtual MessageButton showBox(MessageKind kind, const QString& text, MessageButtons buttons,
                                  const QString& caption) = 0;

private:
    friend class MessageSinkSwitch;
    MessageSink* m_switchedTo = nullptr;
};

// For its lifetime every box shown through sink goes to another sink; the
// sink is put back as it was when the switch ends (switches nest).  Made
// and ended on the thread that shows the boxes.
class MessageSinkSwitch
{
public:
    MessageSinkSwitch(MessageSink& sink, MessageSink& to) : m_sink(sink), m_to(to), m_before(sink.m_switchedTo)
    {
        sink.m_switchedTo = &to;
    }
    ~MessageSinkSwitch() { m_sink.m_switchedTo = m_before; }
    MessageSinkSwitch(const MessageSinkSwitch&) = delete;
    MessageSinkSwitch& operator=(const MessageSinkSwitch&) = delete;

    // Shows a box where it went before the switch: a question the run's
    // sink cannot answer for the user.
    MessageButton showBefore(MessageKind kind, const QString& text, MessageButtons buttons,
                             const QString& caption = QString())
    {
        m_sink.m_switchedTo = m_before;
        const MessageButton answer = m_sink.show(kind, text, buttons, caption);
        m_sink.m_switchedTo = &m_to;
        return answer;
    }

private:
    MessageSink& m_sink;
    MessageSink& m_to;
    MessageSink* m_before;
};

// Modal Qt message boxes, parented to the active window; asked from another
// thread, the box shows on the GUI thread while the asking thread waits.
class WidgetMessageSink : public MessageSink
{
protected:
    MessageButton showBox(MessageKind kind, const QString& text, MessageButtons buttons,
                          const QString& caption) override;
};
