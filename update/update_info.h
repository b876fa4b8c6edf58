// The update-information file the update server names for a newer release:
// where the package of each kind of installation lies, its size and
// SHA-256 checksum, the release's version and the address of its release
// notes.  Downloaded as "ORSELSoftwareUpdateInfo.ini":
//
//     [LocalInstall]    Size=31457280  Install=https://.../VMSetup.deb  SHA256=<64 hex digits>
//     [NetworkInstall]  Size=...       Install=...                     SHA256=...
//     [VMUpdate]        Version=2024.1 ReadMe=https://.../readme.txt
#pragma once

#include <QString>

struct TInstallPackage
{
    qint64 Size = 0;
    QString Install;
    // Lower-case hexadecimal; empty when the file publishes none.
    QString Sha256;
};

struct TUpdateInfo
{
    TInstallPackage LocalInstall;
    TInstallPackage NetworkInstall;
    QString Version;
    QString ReadMe;
};

// The file's values; a missing file, section or key leaves 0 or empty.
TUpdateInfo ReadUpdateInfo(const QString& fileName);
