/*
 * Answers what the program asks about its surroundings: standard folders, the login user, an
 * identity for the machine, and whether it is hosted in a browser. Folder answers pass through one
 * helper, so they are either empty or end in a slash. The browser flag is the only state kept
 * here, atomic and shared by the whole process.
 */
#include "platform/system/system_environment.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <atomic>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {
std::atomic<bool> hostedInBrowser{false};

QString cleanFolder(const QString& path)
{
    const QString trimmed = path.trimmed();
    return trimmed.isEmpty() ? QString() : IncludeTrailingPathDelimiter(QDir::cleanPath(trimmed));
}
} // namespace

QString IncludeTrailingPathDelimiter(const QString& path)
{
    // An empty path stays empty, since adding the slash would turn it into the root folder.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

bool StartDetachedProgram(const QString& program, const QString& workingFolder)
{
    return QProcess::startDetached(program, {}, workingFolder);
}

QString CommonAppDataFolder()
{
    return cleanFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString DocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.trimmed().isEmpty())
        folder = QDir::homePath();
    return cleanFolder(folder);
}

QString ExecutableFolder()
{
    return cleanFolder(QCoreApplication::applicationDirPath());
}

QString LoginUserName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() answers -1 when it has no fixed limit.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, so both are tested.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString();
    // pw_name points into buffer, so the text is copied before buffer goes.
    return QString::fromLocal8Bit(found->pw_name);
}

QString MachineIdentityText()
{
    return QSysInfo::machineHostName();
}

qint32 MachineIdentityNumber()
{
    QByteArray source = QSysInfo::machineUniqueId();
    if (source.isEmpty())
        source = QSysInfo::machineHostName().toUtf8();
    // A cryptographic digest rather than qHash: qHash may change between Qt
    // releases, and the number must not.
    const QByteArray digest = QCryptographicHash::hash(source, QCryptographicHash::Sha256);
    quint32 value = 0;
    // First byte highest: 01 02 03 04 gives 0x01020304. A first byte of 0x80 or more makes the
    // result negative.
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(digest[i]);
    return qint32(value);
}

bool IsHostedInBrowser()
{
    return hostedInBrowser.load();
}

void SetHostedInBrowser(bool hosted)
{
    hostedInBrowser.store(hosted);
}
