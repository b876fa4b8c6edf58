// The server module of the web edition's local database "LdPlus.SET": the
// web system's ticket (file action) records with local copies of the
// borrower, organization, user, permission, credit-analysis and file-version
// rows that belong to them, and the file's version check, which raises an
// older file with the master lists' type-3 update scripts.
//
// The program registers the module under its interface name like every
// other server module; nothing in the program opens a file with it yet.
//
//     auto local = std::make_shared<TdmLdPlusLocalDbServer>();
//     if (local->OpenConnection(folder + "LdPlus.SET", settings.DBProvider)
//         && local->CheckAndUpdateFileVersion(masterLists, messages))
//         ...   // the file stands at VersionLdPlusLocalDb
//
// Each update step runs its script together with the writing of its end
// version in one transaction: a failing step leaves the file as the step
// before left it, never half changed.
#pragma once

#include "core/reference_database_server.h"

class MessageSink;
class ServerModuleRegistry;
class TdmMSTFileClient;

// The module's interface; it has no calls beyond those of every module.
// Interface GUID {B6C21A8C-3FF4-4A6C-BA37-E76C6C202D58}.
class IdmLdPlusLocalDbServer : public virtual IdmLdCustomServer
{ };

class TdmLdPlusLocalDbServer : public ReferenceDatabaseServer, public virtual IdmLdPlusLocalDbServer
{
public:
    TdmLdPlusLocalDbServer();

    TLocalConnection* GetLocalRemoteServer() override { return ReferenceDatabaseServer::GetLocalRemoteServer(); }

    // Opens the file writable; False (and closed) when it cannot be opened.
    // Never raises.
    bool OpenConnection(const QString& sFileName, const QString& ProviderName);
    bool GetConnected() const { return Connected(); }

    // Brings the open file to the master lists' VersionLdPlusLocalDb.  A file
    // without a Version row gets one at that version.  False, after a
    // warning, when the file is newer or the master lists give no scripts
    // for the way; False, after the error went to the crash reporter, when a
    // step fails or the file's version cannot be read (the steps before a
    // failing one stay done).  Never raises.
    bool CheckAndUpdateFileVersion(TdmMSTFileClient& MasterDB, MessageSink& messages);

    // A SQL Server's connection values, kept for a connection the module
    // does not make; the password stays in memory only.
    void SetSqlServerParams(const QString& sHostName, const QString& sProvider, const QString& sDatabase,
                            const QString& sUser_Name, const QString& sPassword);

private:
    bool checkAndUpdate(TdmMSTFileClient& MasterDB, MessageSink& messages);
    // The version of the open file; -1 when it has no Version row.
    int storedVersion();
    void insertVersionRow(int version);
    // One update step and its end version, in one transaction; raises.
    void runStep(const QString& script, int versionEnd);

    QString FsSqlHostName;
    QString FsSqlProvider;
    QString FsSqlDatabase;
    QString FsSqlUserName;
    QString FsSqlPassword;
};

// Registers the module under "IdmLdPlusLocalDbServer".
void RegisterLdPlusLocalDbServerModule(ServerModuleRegistry& registry);
