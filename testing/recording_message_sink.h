// A message sink for tests: records every box that logic shows and answers
// it from a queue of scripted answers; with the queue empty it answers the
// first button of the box (Ok before Cancel, Yes before No).
#pragma once

#include <QList>
#include <QString>

#include "platform/system/message_sink.h"

class RecordingMessageSink : public MessageSink
{
public:
    struct Shown
    {
        MessageKind kind;
        QString text;
        MessageButtons buttons;
        QString caption;
        MessageButton answer;
    };

    // The answer to the next box (used once, in order of calls).
    void queueAnswer(MessageButton answer) { m_answers.append(answer); }

    const QList<Shown>& shown() const { return m_shown; }
    // The texts of all boxes shown, in order.
    QStringList texts() const;
    void clear()
    {
        m_shown.clear();
        m_answers.clear();
    }

protected:
    MessageButton showBox(MessageKind kind, const QString& text, MessageButtons buttons,
                          const QString& caption) override;

private:
    QList<Shown> m_shown;
    QList<MessageButton> m_answers;
};
