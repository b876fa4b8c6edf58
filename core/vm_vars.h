// The program-wide state of VelmorQvn: the settings, the web edition's
// control ticket, the three reference databases (master lists, setup
// database, central options) each as a server module with its client, the
// edition and web-edition flags the other subsystems branch on, and the
// report control data of the current report run.
//
// The main block creates the one instance, runs Initialize, and ends the
// program when it answers False; VMSoftwareUpdt runs Initialize in updater
// mode only to learn the program folder and read the settings:
//
//     TVM_Vars vars(messages);                       // nothing opened yet
//     vars.SetStartedFromLdplus(...);
//     if (!vars.Initialize(true, false)) return 1;   // the reason was shown
//     vars.SetStateFromProgramVersion(vars.Settings().VersionType);
//
// Tests give the command line and the program folder instead of the
// process's own.  Start-up failures are shown through the message sink.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "core/orsel_program_vars.h"
#include "core/vm_decl.h"

class MessageSink;
class TLdplusControlTicketInfo;
class TVMProgramSettings;
class TdmLdMSTFileServer;
class TdmVmMstFileClient;
class TdmLdSetFileServer;
class TdmLdSetFileClient;
class TdmVmCentralOptsServer;
class TdmVmCentralOptsClient;

class TVM_Vars : public TOrselProgramVars
{
public:
    // With the process's own command line; the program folder is the
    // executable's.
    explicit TVM_Vars(MessageSink& messages);
    // commandLineParams: the parameters without the program name.
    // programFolder: where the reference files lie; empty for the
    // executable's folder.
    TVM_Vars(MessageSink& messages, const QStringList& commandLineParams, const QString& programFolder);
    ~TVM_Vars() override;

    // Reads the settings and, unless IsUpdaterCall, checks the required
    // files and opens and loads the three reference databases.  False when
    // a step failed; its reason was shown.  DisplayVersionErr has no effect.
    bool Initialize(bool DisplayVersionErr, bool IsUpdaterCall);
    // The edition from a version type: 4 is Quorvane, 1 Velmor for
    // teaching, every other type Velmor.
    void SetStateFromProgramVersion(int iVersion);

    bool ThisIsVelmor() const { return FThisIsVelmor; }
    void SetThisIsVelmor(bool Value) { FThisIsVelmor = Value; }
    const QString& AnalystDbVarName() const { return FAnalystDbVarName; }
    void SetAnalystDbVarName(const QString& Value) { FAnalystDbVarName = Value; }
    const QString& CloudSqlDbViewAdd() const { return FCloudSqlDbViewAdd; }
    void SetCloudSqlDbViewAdd(const QString& Value) { FCloudSqlDbViewAdd = Value; }
    bool StartedFromLdplus() const { return FbStartedFromLdplus; }
    void SetStartedFromLdplus(bool Value) { FbStartedFromLdplus = Value; }
    bool PumpingDataFromLdplus() const { return FbPumpingDataFromLdplus; }
    void SetPumpingDataFromLdplus(bool Value) { FbPumpingDataFromLdplus = Value; }
    TLdplusControlTicketInfo& LdplusControlTicket() { return *LdplusControlTicketInfo; }
    TVMProgramSettings& Settings() { return *FSettings; }
    bool QvnplusStartupFailed() const { return FbProgramStartupFailed; }
    void SetQvnplusStartupFailed(bool Value) { FbProgramStartupFailed = Value; }
    const QString& QvnplusFileServerURL() const { return FsQvnplusFileServerURL; }
    void SetQvnplusFileServerURL(const QString& Value) { FsQvnplusFileServerURL = Value; }

    TdmVmMstFileClient& MasterListsDB() { return *FMasterDBClient; }
    TdmLdSetFileServer& MasterSetupDBServer() { return *FMasterSetupDBServer; }
    TdmLdSetFileClient& MasterSetupDB() { return *FMasterSetupDBClient; }
    TdmVmCentralOptsClient& VmCentralOptsDB() { return *FVmCentralOptsDBClient; }

    TReportControlData RepControlData;
    QString OrganizationAzureBlobLogoName;

private:
    void createReferencePairs();
    bool CheckRequiredFiles();
    bool OpenReferenceDatabases();
    // The error box of a reference database that did not open or load.
    void showLoadError(const QString& loadError, const QString& connectError);

    MessageSink& FMessages;
    QStringList FCommandLineParams;
    QString FProgramFolder;

    bool FThisIsVelmor = false;
    QString FAnalystDbVarName;
    QString FCloudSqlDbViewAdd;
    bool FbStartedFromLdplus = false;
    bool FbPumpingDataFromLdplus = false;
    std::unique_ptr<TLdplusControlTicketInfo> LdplusControlTicketInfo;
    std::unique_ptr<TVMProgramSettings> FSettings;
    bool FbProgramStartupFailed = false;
    QString FsQvnplusFileServerURL;
    std::shared_ptr<TdmLdMSTFileServer> FMasterDBServer;
    std::unique_ptr<TdmVmMstFileClient> FMasterDBClient;
    std::shared_ptr<TdmLdSetFileServer> FMasterSetupDBServer;
    std::unique_ptr<TdmLdSetFileClient> FMasterSetupDBClient;
    std::shared_ptr<TdmVmCentralOptsServer> FVmCentralOptsDBServer;
    std::unique_ptr<TdmVmCentralOptsClient> FVmCentralOptsDBClient;
};
