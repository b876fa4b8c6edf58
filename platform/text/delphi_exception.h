// The exception type that the program's own code raises and catches where the
// Delphi code raised Exception with a message: every boundary that "catches
// the error and keeps its message" reads Message().
#pragma once

#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) { }
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

// A text that cannot be converted or formatted as asked.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};
