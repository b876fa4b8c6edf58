/*
 * Reads the update program's settings, with a default for each key, and builds the servers' SOAP
 * addresses from them on request. The server fields keep the text as configured; trailing slashes
 * are dropped only when an address is built.
 */
#include "update/update_site_settings.h"

#include <QProcess>

#include "core/vm_program_settings.h"
#include "update/update_constants.h"

namespace {
const QString section = QStringLiteral("SoftwareUpdate");

QString soapAddress(QString server)
{
    // Removes every trailing slash, so "host//" and "host" give the same address.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server + kUpdateServerPath;
}
} // namespace

QString UpdateSiteSettings::MainAddress() const
{
    return soapAddress(MainServer);
}

QString UpdateSiteSettings::TestAddress() const
{
    return soapAddress(TestServer);
}

UpdateSiteSettings UpdateSiteSettings::Read(const TVMProgramSettings& settings)
{
    const auto read = [&](const QString& key, const QString& defaultValue) {
        return settings.ReadIniString(section, key, defaultValue, false);
    };
    UpdateSiteSettings site;
    site.MainServer = read(QStringLiteral("MainServer"), QStringLiteral("https://update.orsel.example"));
    site.TestServer = read(QStringLiteral("TestServer"), QStringLiteral("https://update-test.orsel.example"));
    site.UpdatePage = read(QStringLiteral("UpdatePage"), QStringLiteral("https://www.orsel.example/software-update"));
    // Split into program and arguments, honouring double quotes: the default gives four items,
    // "pkexec", "apt-get", "install" and "--yes".
    site.InstallCommand =
        QProcess::splitCommand(read(QStringLiteral("InstallCommand"), QStringLiteral("pkexec apt-get install --yes")));
    return site;
}
