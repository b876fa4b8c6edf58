// The names and codes VMSoftwareUpdt shares with the update service, the
// installed programs and the package it installs: file names, the SOAP
// interface of the update server and the statuses it answers.
#pragma once

#include <QString>

// The answer of GetSoftwareUpdateInfo: a newer release exists; the server
// could not say.  Every other status means the release is current.
enum TUpdateStatus : int {
    usUpdateAvailable = 1,
    usStatusUnknown = -1,
};

// ---- Files ----
// The main program in the program folder.
inline const QString kMainProgramFile = QStringLiteral("VelmorQvn");
// The optional file in the program folder that names other server
// addresses ([Main] URL, [Test] URL); its presence also stops the automatic
// check at start.
inline const QString kUpdateOverrideFile = QStringLiteral("VMSoftwareUpdt.ini");
// What is downloaded into the download folder.
inline const QString kUpdateInfoFile = QStringLiteral("ORSELSoftwareUpdateInfo.ini");
inline const QString kReleaseReadmeFile = QStringLiteral("ORSELSoftwareReleaseReadme.txt");
// The setup package: on this platform a Debian package of the suite.
inline const QString kSetupFile = QStringLiteral("VMSetup.deb");
inline const QString kSetupParamsFile = QStringLiteral("VMSetup_Params.txt");
// The signature of the update information, downloaded beside it.
inline const QString kUpdateInfoSignatureFile = QStringLiteral("ORSELSoftwareUpdateInfo.ini.sig");
// The public keys the installation trusts to sign update information, in the
// program folder.
inline const QString kUpdateKeyringFile = QStringLiteral("VMUpdateKeys.pub");

// ---- The update server ----
inline const QString kSoftwareName = QStringLiteral("Velmor/Qvn");
inline const QString kUpdateServerPath = QStringLiteral("/PellamServer.dll/soap/ISOAPdmMain");
inline const QString kUpdateServerNamespace = QStringLiteral("urn:sdmMain-ISOAPdmMain");
inline const QString kUpdateServerSoapAction = QStringLiteral("urn:sdmMain-ISOAPdmMain#EchoMessage");
inline const QString kGetSoftwareUpdateInfo = QStringLiteral("GetSoftwareUpdateInfo");
