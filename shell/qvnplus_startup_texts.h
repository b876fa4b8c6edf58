// The texts of the web edition's start-up: the progress form's captions,
// the status and detail lines of each step and the failure texts of the
// remote steps.  The leading blanks of detail lines belong to them.
#pragma once

#include <QString>

// ---- The progress form
inline const QString kStartupCaptionVelmor = QStringLiteral("Preparing Velmor..");
inline const QString kStartupCaptionQuorvane = QStringLiteral("Preparing Quorvane..");
inline const QString kShowDetails = QStringLiteral("Show Details >>");
inline const QString kHideDetails = QStringLiteral("Hide Details <<");
inline const QString kStartupOk = QStringLiteral("OK");

// ---- Connection test
inline const QString kTestingConnection = QStringLiteral("Testing server connection");
// Followed by the service address and "]".
inline const QString kCommunicatingWith = QStringLiteral("  Communicating with the server at [");
inline const QString kConnectionSucceeded = QStringLiteral("Connection succeeded.");
inline const QString kUnableToConnect = QStringLiteral("Unable to connect to server.");
inline const QString kNullDetail = QStringLiteral("Null");
inline const QString kCompletedStartup = QStringLiteral("Completed startup");

// ---- Failures of several steps
inline const QString kNoDataRecordsFrom = QStringLiteral("No data records were returned from ");
inline const QString kTryingAgain = QStringLiteral(", trying again.");
inline const QString kUnableInitialInfo = QStringLiteral("Unable to retrieve initial information.");
inline const QString kTicketInUse = QStringLiteral("The LdFileAction is already in use.");
inline const QString kNoDataToAnalyze = QStringLiteral("We could not find any data for you to analyze.");
// Shown where the ticket asks to edit the setup file (action types 5 to 7),
// which this program does not do.
inline const QString kSetupEditNotice =
    QStringLiteral("This request asks to edit the setup file, which is not possible here. The program opens "
                   "for reports only.");
inline const QString kUnableToMapDirectory = QStringLiteral("Unable to map local directory.");
inline const QString kUnableToMapDirectoryDetail =
    QStringLiteral("Details were retrieved from the server but unable to map the local directory.");
// An error outside the guarded remote calls.
inline const QString kStartupInternalError = QStringLiteral("Unable to finish the startup.");
