/*
 * Turns the downloaded update-information file into a TUpdateInfo. ReadUpdateInfo reads both
 * package sections through the same helper and then the release's own values, so a missing or
 * malformed entry leaves its default instead of an error.
 */
#include "update/update_info.h"

#include <QFileInfo>

#include "platform/system/ini_file.h"

namespace {
TInstallPackage readPackage(const IniFile& ini, const QString& section)
{
    TInstallPackage package;
    bool ok = false;
    // A missing key gives an empty text, which fails to convert just as "big" does. Together with
    // the test for a positive number, 0 always means that no usable size was published.
    const qint64 size = ini.readString(section, QStringLiteral("Size"), QString()).toLongLong(&ok);
    package.Size = ok && size > 0 ? size : 0;
    package.Install = ini.readString(section, QStringLiteral("Install"), QString());
    package.Sha256 = ini.readString(section, QStringLiteral("SHA256"), QString()).toLower();
    return package;
}
} // namespace

TUpdateInfo ReadUpdateInfo(const QString& fileName)
{
    TUpdateInfo info;
    if (!QFileInfo(fileName).isFile())
        return info;
    const IniFile ini(fileName);
    info.LocalInstall = readPackage(ini, QStringLiteral("LocalInstall"));
    info.NetworkInstall = readPackage(ini, QStringLiteral("NetworkInstall"));
    info.Version = ini.readString(QStringLiteral("VMUpdate"), QStringLiteral("Version"), QString());
    info.ReadMe = ini.readString(QStringLiteral("VMUpdate"), QStringLiteral("ReadMe"), QString());
    return info;
}
