// Crash logs: when the program meets an error that nothing handled, it
// writes what it knows into a text file with the extension ".ELF" in the
// user's personal folder (where the database send collects "*.ELF" files
// for support), then ends as it would have ended without the log.
//
//     InstallCrashLogHandler(settings.PersonalDir());   // once, at start-up
//     ...
//     WriteCrashLog(folder, "Unhandled exception: ...");  // from a catch-all
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>

// "VelmorQvn_20240131_142501_123.ELF" for a crash at that moment: the
// program's name and the local time down to the millisecond.
QString CrashLogFileName(const QString& programName, const QDateTime& when);

// The moment of a crash as every log writes it, local time with its
// distance from UTC: "2024-01-31T14:25:01.123+01:00" ("...Z" at UTC).
QString CrashLogDateTimeText(const QDateTime& when);

// Writes a crash log with the description and the current call stack into
// folder and answers the file's path; empty when it could not be written.
QString WriteCrashLog(const QString& folder, const QString& description);

// The call stack of the calling thread, one line per frame, innermost first.
QStringList CurrentCallStack();

// From now on an unhandled C++ exception (std::terminate) and the fatal
// signals (segmentation fault, bus error, illegal instruction, floating
// point error, abort) write a crash log into folder before the process
// ends.  Calling it again only changes the folder.  Every log is readable
// by the user alone (mode 0600).  A log written from a signal handler takes
// its local time with the distance from UTC in force when the handler was
// installed or a log was last written: the time zone database is no place
// to go from a signal handler.
void InstallCrashLogHandler(const QString& folder);
// The folder the installed handler writes into; empty before installation.
QString CrashLogFolder();

// The class name of an exception as the source writes it
// ("EOrselShowOffException"), for the first line of a log.
QString ExceptionClassName(const std::exception& error);
