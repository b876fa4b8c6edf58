// File step of the New command: replacing a file with a copy of another in
// one step, so that a failure leaves the old file as it was.  Whether another
// program has the file open is the database lock's business
// (platform/sql/database_file_lock.h).
#pragma once

#include <QString>

// Writes a copy of source under target (replacing it) and makes the copy
// writable.  False with the reason when it could not be done; target is
// then unchanged.
bool ReplaceFileWithCopy(const QString& source, const QString& target, QString& reason);
