/*
 * Connects one network share at a time and keeps its UNC name, which later cancels the connection
 * and prefixes file names. Connect drops an existing connection first and fills the state fields
 * once the system accepts the new one; Disconnect clears them once the system has let go. Failures
 * are kept as error text for the caller to read.
 */
#include "core/orsel_network_path.h"

#include "platform/system/network_share.h"

namespace {

// Attempts at cancelling a connection while files are still open on it, one
// every RetryPauseMs: about ten seconds in all.
constexpr int MaxCancelAttempts = 100;
constexpr int RetryPauseMs = 100;

const char* const ConnectFailureFormat = "Failed to connect to [%1] Msg=[%2], SystemMsg=[%3]";
const char* const DisconnectFailureFormat = "Failed to disconnect from [%1] Msg=[%2], SystemMsg=[%3]";

} // namespace

// FOwnedShare is declared before FShare in the class, so it is already filled when get() is read;
// swapping the two members would break this.
TOrselNetworkPath::TOrselNetworkPath() : FOwnedShare(CreateSystemNetworkShare()), FShare(FOwnedShare.get())
{ }

TOrselNetworkPath::TOrselNetworkPath(INetworkShare& Share) : FShare(&Share)
{ }

TOrselNetworkPath::~TOrselNetworkPath()
{
    // Error text set here is lost with the object, and open files can hold the destructor up for
    // the whole retry time.
    if (FConnected)
        Disconnect(true);
}

QString TOrselNetworkPath::ErrorName(int Code)
{
    switch (Code) {
    case 5:
        return QStringLiteral("Access_denied:");
    case 53:
        return QStringLiteral("The network path was not found");
    case 66:
        return QStringLiteral("Bad device type:");
    case 67:
        return QStringLiteral("Bad network Name:");
    case 85:
        return QStringLiteral("Already assigned:");
    case 86:
        return QStringLiteral("Invalid password:");
    case 170:
        return QStringLiteral("Busy:");
    case 1200:
        return QStringLiteral("Bad device:");
    case 1202:
        return QStringLiteral("Device_already_remembered:");
    case 1203:
        return QStringLiteral("No_Net_or_bad_path:");
    case 1204:
        return QStringLiteral("Bad provider:");
    case 1205:
        return QStringLiteral("Cannot_open_profile:");
    case 1206:
        return QStringLiteral("Bad profile:");
    case 1208:
        return QStringLiteral("Extended error:");
    case 1222:
        return QStringLiteral("No_Network:");
    case 1223:
        return QStringLiteral("Canceled:");
    default:
        return QString::number(Code);
    }
}

void TOrselNetworkPath::SetError(const QString& Text)
{
    FLastError = Text.trimmed();
    FFailed = !FLastError.isEmpty();
}

void TOrselNetworkPath::ClearError()
{
    FFailed = false;
    FLastError.clear();
}

QString TOrselNetworkPath::FailureText(const char* Format, int Code) const
{
    // Uses FURI, so callers build the text before clearing it. The three-argument arg replaces in
    // one pass, so a %2 inside the path is not taken for a place marker.
    return QString::fromLatin1(Format).arg(FURI, ErrorName(Code), FShare->SystemErrorMessage(Code));
}

void TOrselNetworkPath::Connect(const QString& aHostName, const QString& aNetworkPath, const QString& aUsername,
                                const QString& aPassword)
{
    ClearError();
    const QString host = aHostName.trimmed();
    const QString path = aNetworkPath.trimmed();
    // Checked before the old connection is dropped, so an empty host leaves that connection in
    // place.
    if (host.isEmpty()) {
        SetError(QStringLiteral("Failed to connect, invalid hostname error"));
        return;
    }

    if (FConnected) {
        Disconnect(true);
        // The old connection is still held by the system: making a new one
        // would lose the only name that can cancel it.
        if (FConnected)
            return;
    }

    // Host srv with path data gives \\srv\data; without a path the name is \\srv.
    FURI = path.isEmpty() ? QStringLiteral("\\\\%1").arg(host) : QStringLiteral("\\\\%1\\%2").arg(host, path);
    FUNCData = FURI;

    const int answer = FShare->AddConnection(FUNCData, aUsername, aPassword);
    if (answer == NetShareNoError) {
        FConnected = true;
        FHostName = host;
        FUser = aUsername;
        FNetworkPath = path;
        return;
    }
    SetError(FailureText(ConnectFailureFormat, answer));
    FUNCData.clear();
    FURI.clear();
}

void TOrselNetworkPath::Disconnect(bool aForce)
{
    // Returns before ClearError, so the error text of a failed Connect survives a Disconnect that
    // has nothing to do.
    if (!FConnected)
        return;
    ClearError();

    int answer = FShare->CancelConnection(FUNCData, aForce);
    // The call above is attempt 1, so there are at most 99 pauses of 100 ms, 9.9 seconds. An
    // answer other than open files ends the loop at once.
    for (int attempt = 1; answer == NetShareErrorOpenFiles && attempt < MaxCancelAttempts; ++attempt) {
        FShare->WaitMilliseconds(RetryPauseMs);
        answer = FShare->CancelConnection(FUNCData, aForce);
    }

    // A connection the system still holds stays ours, so that the failure is
    // visible and a later Disconnect can cancel it.
    if (answer != NetShareNoError && answer != NetShareErrorNotConnected) {
        SetError(FailureText(DisconnectFailureFormat, answer));
        return;
    }

    // Also reached when the system reports that there is no such connection, as nothing is left to
    // cancel.
    FConnected = false;
    FHostName.clear();
    FNetworkPath.clear();
    FUser.clear();
    FUNCData.clear();
    FURI.clear();
}

QString TOrselNetworkPath::GetRelativePath(const QString& aFilename) const
{
    return FConnected ? FURI + aFilename : aFilename;
}
