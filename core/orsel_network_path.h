// A connection of the program to a network share with a user name and
// password and without a drive letter.  The settings object owns one for the
// browser-session folder: the web edition's start-up connects it and builds
// file names under FullPath() with GetRelativePath().
//
// Failures never raise: the caller reads Active(), Failed() and LastError()
// after Connect or Disconnect and decides what to report.  The system calls
// go through INetworkShare; the default is the platform's own implementation.
//
// The password is handed to the system call and not kept: nothing needs it
// once the connection exists, and it should not sit in memory for the session.
#pragma once

#include <QString>
#include <memory>

class INetworkShare;

class TOrselNetworkPath
{
public:
    // Uses the platform's share calls.
    TOrselNetworkPath();
    // Uses Share, which must outlive this object.
    explicit TOrselNetworkPath(INetworkShare& Share);
    ~TOrselNetworkPath();
    TOrselNetworkPath(const TOrselNetworkPath&) = delete;
    TOrselNetworkPath& operator=(const TOrselNetworkPath&) = delete;

    void Connect(const QString& aHostName, const QString& aNetworkPath, const QString& aUsername,
                 const QString& aPassword);
    void Disconnect(bool aForce);
    // FullPath() followed directly by aFilename when connected, else aFilename.
    QString GetRelativePath(const QString& aFilename) const;

    const QString& HostName() const { return FHostName; }
    const QString& NetworkPath() const { return FNetworkPath; }
    bool Active() const { return FConnected; }
    const QString& LastError() const { return FLastError; }
    bool Failed() const { return FFailed; }
    const QString& FullPath() const { return FURI; }

    // The name of a system error code in failure texts; the code in decimal
    // when it has no name.
    static QString ErrorName(int Code);

private:
    void SetError(const QString& Text);
    void ClearError();
    QString FailureText(const char* Format, int Code) const;

    std::unique_ptr<INetworkShare> FOwnedShare;
    INetworkShare* FShare;

    QString FHostName;
    QString FNetworkPath;
    QString FUser;
    bool FConnected = false;
    QString FLastError;
    bool FFailed = false;
    QString FUNCData; // the UNC name as given to the system
    QString FURI;
};
