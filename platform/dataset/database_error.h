// Errors of the dataset layer.  EDatabaseError carries Delphi's message
// texts ("Field 'X' not found", "Dataset not in edit or insert mode", ...),
// prefixed with the dataset's name when it has one.  EReconcileError
// describes one row that a provider refused while applying a change log.
#pragma once

#include "platform/text/delphi_exception.h"

class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

class EReconcileError : public EDatabaseError
{
public:
    EReconcileError(const QString& message, const QString& context, int errorCode)
        : EDatabaseError(message), m_context(context), m_errorCode(errorCode)
    { }
    // What was being done when the row was refused (the statement).
    const QString& Context() const { return m_context; }
    // The database engine's result code, 0 when the provider refused the row
    // itself (no row found, several rows found).
    int ErrorCode() const { return m_errorCode; }

private:
    QString m_context;
    int m_errorCode;
};
