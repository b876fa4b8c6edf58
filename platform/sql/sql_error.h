// The error raised by every failing connection, statement or transaction of
// the SQL layer.  It carries the database engine's own message (and the
// statement when there is one), so a failure can never pass for a result
// without rows.
#pragma once

#include "platform/text/delphi_exception.h"

class ESqlError : public Exception
{
public:
    explicit ESqlError(const QString& message, int errorCode = 0) : Exception(message), m_errorCode(errorCode) { }
    // The engine's extended result code (0 when the layer itself refused).
    int ErrorCode() const { return m_errorCode; }

private:
    int m_errorCode;
};
