/*
 * Takes the program from its command line to loaded reference databases. Construction only builds
 * the settings object and the server and client pairs; Initialize then reads the settings, checks
 * the files and opens the databases one after another. The order is fixed by data: the settings
 * supply the folder and provider, and the master lists supply the version with which the setup
 * database is loaded. The first step that fails shows its reason and ends the chain with false.
 */
#include "core/vm_vars.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/crash_reporter_settings.h"
#include "core/dm_ld_mst_file_server.h"
#include "core/dm_ld_set_file_client.h"
#include "core/dm_ld_set_file_server.h"
#include "core/dm_vm_central_opts_client.h"
#include "core/dm_vm_central_opts_server.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/misc_ld_util.h"
#include "core/vm_program_settings.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"

namespace {
// Prefix shared by the file server address and the control ticket on the command line.
const QString ldplusProtocol = QStringLiteral("qvnplus:");
const QString masterListsFile = QStringLiteral("LdLists.MST");
const QString setupFile = QStringLiteral("LdSetup.MST");
const QString centralOptionsFile = QStringLiteral("VmCentralOpts.MST");
const QString rankingTemplateFile = QStringLiteral("VelmorDB.MST");
} // namespace

// The first argument is the program's own name, which the parameter list must not contain.
TVM_Vars::TVM_Vars(MessageSink& messages) : TVM_Vars(messages, QCoreApplication::arguments().mid(1), QString())
{ }

TVM_Vars::TVM_Vars(MessageSink& messages, const QStringList& commandLineParams, const QString& programFolder)
    : FMessages(messages), FCommandLineParams(commandLineParams), FProgramFolder(programFolder)
{
    ScreenDest = rdScreen;
    FbStartedFromLdplus = false;
    FbPumpingDataFromLdplus = false;
    LdplusControlTicketInfo = std::make_unique<TLdplusControlTicketInfo>();
    // Not free of effects: the settings constructor creates the data folders and sets the crash
    // report folder.
    FSettings = std::make_unique<TVMProgramSettings>();
    createReferencePairs();
    FThisIsVelmor = false;
    FAnalystDbVarName = QStringLiteral("AnalystName");
    FbProgramStartupFailed = false;
    // The address stays empty unless the command line carries one; SetQvnplusFileServerURL can
    // still supply it later.
    QString url;
    if (GetCommandLineValue(FCommandLineParams, ldplusProtocol, QStringLiteral("qvnfsurl:"), url))
        FsQvnplusFileServerURL = url;
}

// Each client is bound for its whole life to the server module created with
// it; nothing is opened yet.
void TVM_Vars::createReferencePairs()
{
    // The server has to exist first, because its client is built from both the server's local
    // connection object and the shared pointer.
    FMasterDBServer = std::make_shared<TdmLdMSTFileServer>();
    FMasterDBClient =
        std::make_unique<TdmVmMstFileClient>(FMasterDBServer->GetLocalRemoteServer(), FMasterDBServer, &FMessages);
    FMasterSetupDBServer = std::make_shared<TdmLdSetFileServer>();
    FMasterSetupDBClient =
        std::make_unique<TdmLdSetFileClient>(FMasterSetupDBServer->GetLocalRemoteServer(), FMasterSetupDBServer);
    FVmCentralOptsDBServer = std::make_shared<TdmVmCentralOptsServer>();
    FVmCentralOptsDBClient = std::make_unique<TdmVmCentralOptsClient>(FVmCentralOptsDBServer->GetLocalRemoteServer(),
                                                                      FVmCentralOptsDBServer);
}

TVM_Vars::~TVM_Vars()
{
    // The connection is closed first, then the client goes before the server it was built on.
    // Servers never opened skip the close, so this also works when Initialize failed or was not
    // run.
    const auto release = [](auto& server, auto& client) {
        if (server && server->Connected())
            server->CloseConnection();
        client.reset();
        server.reset();
    };
    release(FMasterDBServer, FMasterDBClient);
    release(FMasterSetupDBServer, FMasterSetupDBClient);
    release(FVmCentralOptsDBServer, FVmCentralOptsDBClient);
    FSettings.reset();
}

bool TVM_Vars::Initialize(bool, bool IsUpdaterCall)
{
    // Updater mode ends with the settings read but no file checked and no database opened, so the
    // database clients hold no loaded data afterwards.
    if (IsUpdaterCall) {
        // The updater lives in the program folder it updates; the folder
        // the program last ran from wins when it is known.
        const QString defaultFolder = FProgramFolder.isEmpty() ? ExecutableFolder() : FProgramFolder;
        FSettings->GetAllProgramSettings(FSettings->GetProgramLocation(defaultFolder));
        return true;
    }
    FSettings->GetAllProgramSettings(FProgramFolder);
    // The constructor clears this flag, so SetStartedFromLdplus must be called between
    // construction and Initialize; set later, it causes no ticket to be read.
    if (FbStartedFromLdplus)
        LdplusControlTicketInfo->ReadControlTicketFromCmdLine(ldplusProtocol, FCommandLineParams);
    // Checking first lets a missing file be reported by its path, before any provider is asked to
    // open it.
    if (!CheckRequiredFiles())
        return false;
    return OpenReferenceDatabases();
}

void TVM_Vars::SetStateFromProgramVersion(int iVersion)
{
    // Types 0, 2 and 3 take the default branch. Only type 1 sets teaching; the others leave it as
    // it was.
    switch (iVersion) {
    case 1:
        teaching = true;
        FThisIsVelmor = true;
        break;
    case 4:
        FThisIsVelmor = false;
        break;
    default:
        FThisIsVelmor = true;
        break;
    }
}

// The PDF engine is linked into the program, so only the database files are
// required beside it.  The central options are not checked here: their
// loading step reports a missing file.
bool TVM_Vars::CheckRequiredFiles()
{
    // Stops at the first missing file, so the user sees one message even if several are gone.
    for (const QString& name : {masterListsFile, setupFile, rankingTemplateFile}) {
        const QString path = FSettings->ProgDir + name;
        if (!QFileInfo(path).isFile()) {
            FMessages.error(Format(
                QStringLiteral("The required file \"%s\" was not found. You may need to re-install the software."),
                {path}));
            return false;
        }
    }
    return true;
}

void TVM_Vars::showLoadError(const QString& loadError, const QString& connectError)
{
    // A file that could not be opened at all leaves the client without a
    // message; the reason the connection gave is shown instead of an empty
    // box.
    FMessages.error(loadError.isEmpty() ? connectError : loadError);
}

bool TVM_Vars::OpenReferenceDatabases()
{
    // Both values come from GetAllProgramSettings, which has already replaced a provider that
    // failed its probe.
    const QString& progDir = FSettings->ProgDir;
    const QString& provider = FSettings->DBProvider;

    // Closing an open connection first allows Initialize to run again on the same object; the two
    // databases below do the same.
    if (FMasterDBServer->Connected())
        FMasterDBServer->CloseConnection();
    FMasterDBServer->OpenConnection(progDir + masterListsFile, provider, true);
    // LoadData runs only on an open connection. If opening failed, the client's message is
    // normally empty and showLoadError falls back on the connection's reason.
    if (!FMasterDBServer->Connected() || !FMasterDBClient->LoadData(QString())) {
        showLoadError(FMasterDBClient->LoadDataErrMsg, FMasterDBServer->LastConnectError());
        return false;
    }

    // This record is needed beyond the two addresses: the setup database below is loaded with its
    // VersionSetup, so the master lists must be loaded first.
    TClientDataSet* newest = FMasterDBClient->cdsLdMasterLists;
    SetCrashReportUploadURL(newest->FieldByName(QStringLiteral("ErrorFileURL"))->AsString());
    FSettings->SendFileURL = newest->FieldByName(QStringLiteral("SendFileURL"))->AsString();
    DisableCrashReportScreenshots();

    if (FMasterSetupDBServer->Connected())
        FMasterSetupDBServer->CloseConnection();
    FMasterSetupDBServer->OpenConnection(progDir + setupFile, provider, true);
    if (!FMasterSetupDBServer->Connected() ||
        !FMasterSetupDBClient->LoadData(QString(), newest->FieldByName(QStringLiteral("VersionSetup"))->AsInteger())) {
        // The master lists stay connected after a failure here; the destructor closes them.
        showLoadError(FMasterSetupDBClient->LoadDataErrMsg, FMasterSetupDBServer->LastConnectError());
        return false;
    }

    if (FVmCentralOptsDBServer->Connected())
        FVmCentralOptsDBServer->CloseConnection();
    // CheckRequiredFiles does not test this file, so its absence first shows at this point.
    FVmCentralOptsDBServer->OpenConnection(progDir + centralOptionsFile, provider, true);
    if (!FVmCentralOptsDBServer->Connected() || !FVmCentralOptsDBClient->LoadData(QString())) {
        showLoadError(FVmCentralOptsDBClient->LoadDataErrMsg, FVmCentralOptsDBServer->LastConnectError());
        return false;
    }
    return true;
}
