// Where the update program finds the maker's services and how it installs
// a package, from the settings file (the shared one on a network
// installation), section "SoftwareUpdate":
//
//     MainServer=https://update.orsel.example       the update server
//     TestServer=https://update-test.orsel.example  its test server
//     UpdatePage=https://www.orsel.example/...      the page for a fresh installation
//     InstallCommand=pkexec apt-get install --yes   the package's path is appended
//
// The SOAP address of a server is its address followed by the server's
// fixed path.
#pragma once

#include <QString>
#include <QStringList>

class TVMProgramSettings;

struct UpdateSiteSettings
{
    QString MainServer;
    QString TestServer;
    QString UpdatePage;
    // Program and leading arguments.
    QStringList InstallCommand;

    // The built-in SOAP addresses of the two servers.
    QString MainAddress() const;
    QString TestAddress() const;

    static UpdateSiteSettings Read(const TVMProgramSettings& settings);
};
