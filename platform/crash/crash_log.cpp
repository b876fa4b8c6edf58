/*
 * Writes a crash log by one of two routes. WriteCrashLog uses Qt freely and serves ordinary
 * callers and onTerminate; writeSignalLog serves onFatalSignal and keeps to plain system calls,
 * fixed buffers and arithmetic. InstallCrashLogHandler prepares the second route: it stores the
 * folder and program name as raw bytes in signalTarget and the distance from UTC in
 * utcOffsetSeconds, then hooks std::terminate and the fatal signals. Both handlers write their log
 * first and then let the process end.
 */
#include "platform/crash/crash_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStringList>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <typeinfo>
#include <unistd.h>

namespace {
Q_LOGGING_CATEGORY(lcCrashLog, "velmorqvn.crash")

constexpr int maxFrames = 64;
// Logs hold the program's internals: only the user may read them.
constexpr mode_t crashLogMode = S_IRUSR | S_IWUSR;
// SIGABRT is included so that a direct abort() leaves a log too; onTerminate restores its default
// action before it aborts.
constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// What the signal handler needs, prepared beforehand: a handler may not
// allocate or touch Qt objects.
struct SignalSafeTarget
{
    std::array<char, 4096> folder{};
    std::array<char, 128> program{};
};
SignalSafeTarget signalTarget;
// The local time's distance from UTC, for the signal handler, which may not
// ask the time zone database (localtime_r takes locks and reads files).
// Taken when the handler is installed and whenever a log is written.
std::atomic<long> utcOffsetSeconds{0};
std::atomic<bool> installed{false};
std::terminate_handler previousTerminate = nullptr;
QString installedFolder;

QString programName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("VelmorQvn") : name;
}

} // namespace

QStringList CurrentCallStack()
{
    void* frames[maxFrames];
    const int count = backtrace(frames, maxFrames);
    QStringList lines;
    if (char** symbols = backtrace_symbols(frames, count)) {
        for (int i = 0; i < count; ++i)
            lines << QString::fromLocal8Bit(symbols[i]);
        free(symbols);
    }
    return lines;
}

namespace {

void copyInto(std::array<char, 4096>& target, const QByteArray& text)
{
    target.fill(0);
    std::memcpy(target.data(), text.constData(), std::min<size_t>(text.size(), target.size() - 1));
}

// ---- Signal-safe writing (no allocation, only write(2) and friends) ----

struct Buffer
{
    // Room for the longest path: 4095 bytes of folder, 127 of program name and 24 of
    // "_20240131_142501_123.ELF" make 4246, plus the final zero.
    char text[4608];
    size_t length = 0;
    void add(const char* s)
    {
        while (*s && length + 1 < sizeof(text))
            text[length++] = *s++;
        text[length] = 0;
    }
    // Digits come out lowest first and are copied backwards: 7 with width 3 is collected as 7, 0,
    // 0 and written as 007. The width is a minimum, so 2024 keeps its four digits at width 2.
    // Negative values become 0, so a caller has to write the sign itself.
    void addNumber(long value, int width)
    {
        if (value < 0)
            value = 0;
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 && n < 23);
        while (n < width && n < 23)
            digits[n++] = '0';
        while (n > 0 && length + 1 < sizeof(text))
            text[length++] = digits[--n];
        text[length] = 0;
    }
};

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "segmentation fault (SIGSEGV)";
    case SIGBUS:
        return "bus error (SIGBUS)";
    case SIGILL:
        return "illegal instruction (SIGILL)";
    case SIGFPE:
        return "floating point error (SIGFPE)";
    case SIGABRT:
        return "abort (SIGABRT)";
    }
    return "fatal signal";
}

void writeAll(int fd, const char* text, size_t length)
{
    while (length > 0) {
        // write() may take just part of the text, so the rest is offered again; on an error the
        // log stays as far as it got.
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

// The calendar date of a day counted from 1970-01-01 (proleptic
// Gregorian), by arithmetic alone.
struct CivilDate
{
    long year;
    int month;
    int day;
};

// Counts years from 1 March, so a leap day falls at the year's end and the month lengths follow
// one formula. For 2024-01-31, day 19753 becomes 739221: era 5, day 8736 of the era, year 23, day
// 336 of the year, month index 10. That gives day 336 - 306 + 1 = 31 and month 10 - 9 = 1; January
// belongs to the next calendar year, so the year is 5 * 400 + 23 + 1 = 2024.
CivilDate civilFromDays(long days)
{
    days += 719468;
    // Division truncates towards zero, so a negative count is shifted first: -1 gives era -1, not
    // 0.
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return {era * 400 + yearOfEra + (month <= 2 ? 1 : 0), month, day};
}

// The moment of a signal in local time, with only async-signal-safe calls.
struct SignalTime
{
    CivilDate date;
    int hour, minute, second, millisecond;
    long offset;
};

SignalTime signalTimeNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long offset = utcOffsetSeconds.load(std::memory_order_relaxed);
    const long local = long(now.tv_sec) + offset;
    long days = local / 86400;
    long seconds = local % 86400;
    // A moment before 1970 leaves a negative remainder: a local time of -1 becomes day -1, second
    // 86399, which is 23:59:59 on 1969-12-31.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    return {civilFromDays(days), int(seconds / 3600),        int(seconds / 60 % 60),
            int(seconds % 60),   int(now.tv_nsec / 1000000), offset};
}

// "2024-01-31T14:25:01.123+01:00", as DateTimeLineText writes it.
void addDateTime(Buffer& line, const SignalTime& t)
{
    line.addNumber(t.date.year, 4);
    line.add("-");
    line.addNumber(t.date.month, 2);
    line.add("-");
    line.addNumber(t.date.day, 2);
    line.add("T");
    line.addNumber(t.hour, 2);
    line.add(":");
    line.addNumber(t.minute, 2);
    line.add(":");
    line.addNumber(t.second, 2);
    line.add(".");
    line.addNumber(t.millisecond, 3);
    if (t.offset == 0) {
        line.add("Z");
        return;
    }
    line.add(t.offset < 0 ? "-" : "+");
    // The sign is already written, so the distance is made positive: -12600 seconds are 210
    // minutes, written as 03:30 after the minus.
    const long minutes = (t.offset < 0 ? -t.offset : t.offset) / 60;
    line.addNumber(minutes / 60, 2);
    line.add(":");
    line.addNumber(minutes % 60, 2);
}

void writeSignalLog(int signal)
{
    const SignalTime t = signalTimeNow();

    Buffer path;
    // Spells out the same name as CrashLogFileName, which builds Qt strings and so has no place in
    // a signal handler; the two must stay alike.
    path.add(signalTarget.folder.data());
    path.add(signalTarget.program.data());
    path.add("_");
    path.addNumber(t.date.year, 4);
    path.addNumber(t.date.month, 2);
    path.addNumber(t.date.day, 2);
    path.add("_");
    path.addNumber(t.hour, 2);
    path.addNumber(t.minute, 2);
    path.addNumber(t.second, 2);
    path.add("_");
    path.addNumber(t.millisecond, 3);
    path.add(".ELF");

    const int fd = ::open(path.text, O_WRONLY | O_CREAT | O_TRUNC, crashLogMode);
    if (fd < 0)
        return;
    // A file left by an earlier crash in the same millisecond keeps its mode
    // otherwise.
    ::fchmod(fd, crashLogMode);
    Buffer header;
    header.add("Application: ");
    header.add(signalTarget.program.data());
    header.add("\nDate/Time: ");
    addDateTime(header, t);
    header.add("\nError: ");
    header.add(signalName(signal));
    header.add("\nCall stack:\n");
    // Written before the stack is walked, so a fault while unwinding still leaves the header in
    // the file.
    writeAll(fd, header.text, header.length);
    void* frames[maxFrames];
    const int count = backtrace(frames, maxFrames);
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void onFatalSignal(int signal)
{
    writeSignalLog(signal);
    // Ends the process the way the signal would have.
    std::signal(signal, SIG_DFL);
    // Relies on the default action being restored just above; with the handler still in place the
    // signal would come back here and write log after log.
    std::raise(signal);
}

void onTerminate()
{
    QString description = QStringLiteral("Unhandled exception");
    if (std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            description = QStringLiteral("Unhandled exception %1: %2")
                              .arg(ExceptionClassName(e), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            description = QStringLiteral("Unhandled exception of an unknown type");
        }
    } else {
        description = QStringLiteral("The program was terminated");
    }
    WriteCrashLog(installedFolder, description);
    // abort() follows; its own log would only repeat this one.
    std::signal(SIGABRT, SIG_DFL);
    if (previousTerminate)
        previousTerminate();
    // Reached when there is no previous handler or when it came back, since a terminate handler
    // must not return.
    std::abort();
}
} // namespace

QString CrashLogFileName(const QString& programName, const QDateTime& when)
{
    return programName + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) +
        QStringLiteral(".ELF");
}

QString CrashLogDateTimeText(const QDateTime& when)
{
    // A local QDateTime prints no distance from UTC in ISO form; turned into one with a fixed
    // offset, it does.
    return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString WriteCrashLog(const QString& folder, const QString& description)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    const QDateTime now = QDateTime::currentDateTime();
    utcOffsetSeconds = now.offsetFromUtc();
    const QString path = QDir(folder).filePath(CrashLogFileName(programName(), now));
    QFile file(path);
    const QFileDevice::Permissions userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text, userOnly)) {
        qCWarning(lcCrashLog).noquote() << "Cannot write the crash log" << path << file.errorString();
        return QString();
    }
    // A file of the same name from before keeps its mode on opening.
    if (!file.setPermissions(userOnly)) {
        file.remove();
        return QString();
    }
    QStringList lines;
    lines << QStringLiteral("Application: ") + programName()
          << QStringLiteral("Date/Time: ") + CrashLogDateTimeText(now) << QStringLiteral("Error: ") + description
          << QStringLiteral("Call stack:") << CurrentCallStack();
    const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    // A log cut short is removed, so a path is answered just for one written whole.
    if (file.write(text) != text.size() || !file.flush()) {
        file.remove();
        return QString();
    }
    return path;
}

void InstallCrashLogHandler(const QString& folder)
{
    installedFolder = folder;
    utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();
    QByteArray folderBytes = QFile::encodeName(folder);
    if (!folderBytes.isEmpty() && !folderBytes.endsWith('/'))
        folderBytes += '/';
    copyInto(signalTarget.folder, folderBytes);
    const QByteArray program = programName().toLocal8Bit().left(int(signalTarget.program.size()) - 1);
    signalTarget.program.fill(0);
    std::memcpy(signalTarget.program.data(), program.constData(), size_t(program.size()));
    // Made now, because the signal handler only opens the file and would fail in a folder that
    // isn't there.
    QDir().mkpath(folder);

    // The hooks go in once: a second set_terminate() would return onTerminate itself, and through
    // previousTerminate it would then call itself without end. The folder, name and offset above
    // are renewed by every call.
    if (installed.exchange(true))
        return;
    // The first backtrace() loads the unwinder, which allocates: done here,
    // not inside a signal handler.
    void* frame[1];
    backtrace(frame, 1);
    previousTerminate = std::set_terminate(onTerminate);
    for (int signal : fatalSignals)
        std::signal(signal, onFatalSignal);
}

QString CrashLogFolder()
{
    return installedFolder;
}

QString ExceptionClassName(const std::exception& error)
{
    const char* mangled = typeid(error).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the mangled name when demangling fails; the demangled text is malloc'd and
    // must be freed, and free() accepts null.
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    free(demangled);
    return name;
}
