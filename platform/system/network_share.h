// The system calls behind a connection to a network share: add a connection
// to a remote disk resource with a user and password but no local name, and
// cancel it.  Answers are Windows system error codes, because the callers'
// error texts are keyed by those codes.
//
// The Linux implementation (CreateSystemNetworkShare) answers "not
// supported" to both calls: mounting a share needs privileges a desktop
// program does not have.  Tests put a fake behind the same interface.
#pragma once

#include <QString>
#include <memory>

// Windows system error codes that the share logic tests for.
constexpr int NetShareNoError = 0;              // NO_ERROR
constexpr int NetShareErrorNotSupported = 50;   // ERROR_NOT_SUPPORTED
constexpr int NetShareErrorNotConnected = 2250; // ERROR_NOT_CONNECTED
constexpr int NetShareErrorOpenFiles = 2401;    // ERROR_OPEN_FILES

class INetworkShare
{
public:
    virtual ~INetworkShare() = default;

    // Adds a temporary (not remembered) connection to the disk resource
    // RemoteName, a UNC name, without a local device name.  Answers
    // NetShareNoError or a system error code.
    virtual int AddConnection(const QString& RemoteName, const QString& UserName, const QString& Password) = 0;
    // Cancels the connection to Name, also with files open on it when Force.
    // Answers NetShareNoError or a system error code.
    virtual int CancelConnection(const QString& Name, bool Force) = 0;
    // The system's message text for an error code.
    virtual QString SystemErrorMessage(int Code) const = 0;
    // Blocks the calling thread; retries between cancel attempts use it.
    virtual void WaitMilliseconds(int Milliseconds) = 0;
};

// The implementation for this platform.
std::unique_ptr<INetworkShare> CreateSystemNetworkShare();
