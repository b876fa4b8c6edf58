// The program's title: "Velmor" or "Quorvane" by edition (in the web
// edition "Lindero+ Velmor" or "Lindero+ Quorvane").  The main window shows
// it as its caption while no database is open and on its start panel, the
// About box under the program's name, and message boxes as their caption.
// Kept apart from the window system's application name, which would be
// appended to every window caption.
#pragma once

#include <QString>

#include "platform/system/message_sink.h"

QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Message boxes captioned with the program's title unless a caption is given.
class TitledMessageSink : public MessageSink
{
public:
    explicit TitledMessageSink(MessageSink& boxes) : m_boxes(boxes) { }

protected:
    MessageButton showBox(MessageKind kind, const QString& text, MessageButtons buttons,
                          const QString& caption) override
    {
        return m_boxes.show(kind, text, buttons, caption.isEmpty() ? ApplicationTitle() : caption);
    }

private:
    MessageSink& m_boxes;
};
