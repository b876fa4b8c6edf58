// The texts VMSoftwareUpdt shows from its code: its title, the server
// choices, the information memo, the download labels and the messages, in
// one place so that code and tests share them (captions of the form's own
// controls are in its .ui file).  They are shown as they stand, with no
// dictionary lookup.
#pragma once

#include <QString>

inline const QString kUpdTitle = QStringLiteral("Software Update");

// ---- The "Connect to" list ----
inline const QString kUpdServerTest = QStringLiteral("Test");
inline const QString kUpdServerMain = QStringLiteral("Main");

// ---- The information memo ----
// Format arguments: the main program's product version and file date.
inline const QString kUpdRelease = QStringLiteral("Release %0:s, %1:s");
inline const QString kUpdProgramLocation = QStringLiteral("Program Location:  ");
inline const QString kUpdNetworkInstallation = QStringLiteral("Network Installation");
// How the file date is written: "January 5, 2024".
inline const QString kUpdLongDateFormat = QStringLiteral("MMMM d, yyyy");

// ---- Downloads ----
// Format argument: the speed in KB/s.
inline const QString kUpdDownloadSpeed = QStringLiteral("Download speed: %d KB/s");
inline const QString kUpdDownloadStarting = QStringLiteral("Download starting...");
inline const QString kUpdDownloadFinishedInstalling = QStringLiteral("Download finished, starting installation.");
inline const QString kUpdDownloadFinished = QStringLiteral("Download finished.");
inline const QString kUpdDownloadCompleted = QStringLiteral("Download completed");
inline const QString kUpdDownloadStopped = QStringLiteral("The download was stopped.");

// ---- Messages ----
// Followed by the address of the maker's update page.
inline const QString kUpdCannotFindSoftware =
    QStringLiteral("Cannot find software to update. Please download and install the software from the ORSEL website ");
inline const QString kUpdConnectProblem = QStringLiteral(
    "There was a problem connecting to the update server.  Please check your internet connection and try again.");
inline const QString kUpdUnableToVerify =
    QStringLiteral("Unable to verify status of this sofware. Please contact ORSEL.");
// Followed by the error's message.
inline const QString kUpdErrorUpdating = QStringLiteral("Error updating software. Error:");

// ---- Checks of the downloaded package ----
inline const QString kUpdNoInstallAddress = QStringLiteral("The update information names no package to download.");
inline const QString kUpdNoChecksum = QStringLiteral(
    "The update information does not publish the size and SHA-256 checksum of the package; it is not installed.");
// Format arguments: the bytes received and the bytes expected.
inline const QString kUpdWrongSize =
    QStringLiteral("The download is incomplete or damaged: %d bytes received, %d bytes expected.");
inline const QString kUpdWrongChecksum =
    QStringLiteral("The downloaded package does not match the checksum the update service published.");
// Format argument: the status line.
inline const QString kUpdBadStatus = QStringLiteral("The server did not send the package: %s");

// ---- Trust in the update information and the addresses ----
// Format argument: the reason (one of the three below).
inline const QString kUpdInfoNotTrusted =
    QStringLiteral("The update information cannot be trusted: %s No update is offered.");
inline const QString kUpdNoUpdateKey = QStringLiteral("this installation has no key to check it with.");
inline const QString kUpdNoSignature = QStringLiteral("it carries no signature.");
inline const QString kUpdBadSignature = QStringLiteral("its signature is not one of this installation's keys.");
// Format argument: the address.
inline const QString kUpdRefusedAddress =
    QStringLiteral("The address \"%s\" is refused: updates are fetched over https only (plain http only from this "
                   "computer itself).");

// ---- The installation ----
inline const QString kUpdInstalling = QStringLiteral("Installing the update...");
inline const QString kUpdInstallFinished = QStringLiteral("The installation finished.");
// Format argument: the installer's exit status.
inline const QString kUpdInstallFailed = QStringLiteral("The installation failed (exit status %d).");
// Format argument: the reason.
inline const QString kUpdInstallNotStarted = QStringLiteral("The installation could not be started: %s");
