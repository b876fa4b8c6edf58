// Compacting (and so repairing) a database file in place: the engine writes
// a fresh copy of the database beside the file (VACUUM INTO), the copy is
// checked, written through to the disk and renamed over the file in one
// step.  Until that rename the original stays exactly as it was, so a
// failure at any point leaves it whole; the answer is the real result.
//
//     QString error;
//     if (!CompactDatabaseFile(path, &error))
//         show(error);
//
// A compacted copy is written aside ("TEMP<name>.XXXXXX", see
// platform/system/aside_file.h); a copy that a killed compaction left is
// removed by the next compaction of the same file.
//
// Whether another program has the file open is the caller's to settle first
// (database_file_lock.h: claim it exclusively and hold the claim meanwhile).
#pragma once

#include <QString>

// False, with the reason in error when given, when the file is missing, is
// not a database or is damaged beyond what a copy can mend, or when the file
// or its folder may not be written (judged, like the opening of a database,
// by the owner's permissions also for a user the system would let write).
bool CompactDatabaseFile(const QString& fileName, QString* error = nullptr);

// Writes the compacted, checked copy of the database fileName into copy (a
// missing or empty file); false with the engine's reason.
bool WriteCompactedCopy(const QString& fileName, const QString& copy, QString* error = nullptr);
