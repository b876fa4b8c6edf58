// The application object of VelmorQvn: an error that escapes a command or
// window handler is written to a crash log in the personal folder and shown
// to the user, and the program goes on with its next event instead of
// leaving the error to unwind through the window system.
#pragma once

#include <QApplication>

class MessageSink;

class VelmorApplication : public QApplication
{
public:
    VelmorApplication(int& argc, char** argv);

    // Where the error boxes go; none: only the crash log.
    void SetMessageSink(MessageSink* messages) { m_messages = messages; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void reportError(const QString& description, const QString& message);

    MessageSink* m_messages = nullptr;
};
