// File steps of the New command: whether another program is working in a
// database file right now, and replacing a file with a copy of another in
// one step, so that a failure leaves the old file as it was and a program
// that still has the old file open keeps reading its own data.
#pragma once

#include <QString>

// True when another connection holds a lock on the database file (it is
// writing, or reading inside a transaction).  A missing file, or one that
// is no database, is not in use.
bool DatabaseFileInUse(const QString& fileName);

// Writes a copy of source under target (replacing it) and makes the copy
// writable.  False with the reason when it could not be done; target is
// then unchanged.
bool ReplaceFileWithCopy(const QString& source, const QString& target, QString& reason);
