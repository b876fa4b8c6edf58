/*
 * Answers each box at once, from the scripted queue or from the box's own buttons, and records it
 * together with the answer given.
 */
#include "testing/recording_message_sink.h"

#include <QStringList>

MessageButton RecordingMessageSink::showBox(MessageKind kind, const QString& text, MessageButtons buttons,
                                            const QString& caption)
{
    MessageButton answer = MessageButton::None;
    if (!m_answers.isEmpty()) {
        answer = m_answers.takeFirst();
    } else {
        // Takes the lowest set bit: buttons 6 gives 2. With no bit set the answer stays None.
        for (unsigned bit = 1; bit != 0 && bit <= buttons; bit <<= 1) {
            if (buttons & bit) {
                answer = MessageButton(bit);
                break;
            }
        }
    }
    m_shown.append(Shown{kind, text, buttons, caption, answer});
    return answer;
}

QStringList RecordingMessageSink::texts() const
{
    QStringList result;
    for (const Shown& box : m_shown)
        result.append(box.text);
    return result;
}
