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
#include <ctime>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/time.h>
#include <typeinfo>
#include <unistd.h>

namespace {
Q_LOGGING_CATEGORY(lcCrashLog, "velmorqvn.crash")

constexpr int maxFrames = 64;
constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// What the signal handler needs, prepared beforehand: a handler may not
// allocate or touch Qt objects.
struct SignalSafeTarget
{
    std::array<char, 4096> folder{};
    std::array<char, 128> program{};
};
SignalSafeTarget signalTarget;
std::atomic<bool> installed{false};
std::terminate_handler previousTerminate = nullptr;
QString installedFolder;

QString programName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("VelmorQvn") : name;
}

QStringList currentCallStack()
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

void copyInto(std::array<char, 4096>& target, const QByteArray& text)
{
    target.fill(0);
    std::memcpy(target.data(), text.constData(), std::min<size_t>(text.size(), target.size() - 1));
}

// ---- Signal-safe writing (no allocation, only write(2) and friends) ----

struct Buffer
{
    char text[4608];
    size_t length = 0;
    void add(const char* s)
    {
        while (*s && length + 1 < sizeof(text))
            text[length++] = *s++;
        text[length] = 0;
    }
    void addNumber(long value, int width)
    {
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
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

void writeSignalLog(int signal)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);

    Buffer path;
    path.add(signalTarget.folder.data());
    path.add(signalTarget.program.data());
    path.add("_");
    path.addNumber(local.tm_year + 1900, 4);
    path.addNumber(local.tm_mon + 1, 2);
    path.addNumber(local.tm_mday, 2);
    path.add("_");
    path.addNumber(local.tm_hour, 2);
    path.addNumber(local.tm_min, 2);
    path.addNumber(local.tm_sec, 2);
    path.add("_");
    path.addNumber(now.tv_usec / 1000, 3);
    path.add(".ELF");

    const int fd = ::open(path.text, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return;
    Buffer header;
    header.add("Application: ");
    header.add(signalTarget.program.data());
    header.add("\nError: ");
    header.add(signalName(signal));
    header.add("\nCall stack:\n");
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
    std::abort();
}
} // namespace

QString CrashLogFileName(const QString& programName, const QDateTime& when)
{
    return programName + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) +
        QStringLiteral(".ELF");
}

QString WriteCrashLog(const QString& folder, const QString& description)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    const QDateTime now = QDateTime::currentDateTime();
    const QString path = QDir(folder).filePath(CrashLogFileName(programName(), now));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qCWarning(lcCrashLog).noquote() << "Cannot write the crash log" << path << file.errorString();
        return QString();
    }
    QStringList lines;
    lines << QStringLiteral("Application: ") + programName()
          << QStringLiteral("Date/Time: ") + now.toString(Qt::ISODateWithMs) << QStringLiteral("Error: ") + description
          << QStringLiteral("Call stack:") << currentCallStack();
    const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (file.write(text) != text.size()) {
        file.remove();
        return QString();
    }
    return path;
}

void InstallCrashLogHandler(const QString& folder)
{
    installedFolder = folder;
    QByteArray folderBytes = QFile::encodeName(folder);
    if (!folderBytes.isEmpty() && !folderBytes.endsWith('/'))
        folderBytes += '/';
    copyInto(signalTarget.folder, folderBytes);
    const QByteArray program = programName().toLocal8Bit().left(int(signalTarget.program.size()) - 1);
    signalTarget.program.fill(0);
    std::memcpy(signalTarget.program.data(), program.constData(), size_t(program.size()));
    QDir().mkpath(folder);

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
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    free(demangled);
    return name;
}
