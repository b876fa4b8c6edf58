/*
 * Runs the start-up as a fixed chain of steps that load the control ticket, the permissions and
 * restrictions, the option lists and the organization and user records. Execute guards runSteps,
 * which passes nearly every step through step(); a step makes its remote calls through remoteCall,
 * which retries errors and reports failures. The steps share the failed flag in the program state:
 * once it is set, step() skips what follows. The order matters, since the ticket supplies the keys
 * and ids for later calls and the restrictions decide how the user list is handled.
 */
#include "shell/qvnplus_startup.h"

#include <QDir>

#include "core/dm_vm_user_roles.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_client.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "shell/qvnplus_startup_texts.h"

// TestServerConnection compares the reply with this text exactly, so an answer that differs in one
// character counts as no connection.
const QString TQvnplusStartUp::kEchoText = QStringLiteral("{6F3A1C52-8E0B-4D7A-9B21-3C5E7F9A0D14}");

// The ticket's id must already be in vars, because it is copied here and GetControlTicketData asks
// for its record with that copy. The user roles must exist as well, since the body uses them at
// once. Clearing the restrictions keeps values of an earlier user from reaching this run.
TQvnplusStartUp::TQvnplusStartUp(QvnplusStartupProgress& progress, TVM_Vars& vars, TdmVelmorDbClient& ranking,
                                 TdmLdSetFileClient& setup, TdmVmMstFileClient& masterLists,
                                 TdmVmCentralOptsClient& centralOptions)
    : FProgress(progress),
      FVars(vars),
      FRanking(ranking),
      FSetup(setup),
      FMasterLists(masterLists),
      FCentralOptions(centralOptions),
      FsControlTicket(vars.LdplusControlTicket().LdplusControlTicketGuid())
{
    TdmVMUserRoles& roles = *vars.Settings().UserRoles;
    roles.SetMyTenantIdRestriction(QString());
    roles.SetMyOrgIdRestriction(QString());
    roles.SetMyBranchIdRestriction(QString());
    roles.SetMyUserIdRestriction(QString());
}

bool TQvnplusStartUp::failed() const
{
    // The flag lives in the program state, not in this object, so a flag already set before the
    // run makes step() skip every step given to it.
    return FVars.QvnplusStartupFailed();
}

void TQvnplusStartUp::reportRetry(const QString& text)
{
    // The retry text comes without its full stop, because kTryingAgain continues the sentence.
    FProgress.InitLdplusDetailStr(text + kTryingAgain, false);
    // remoteCall's loop ends by this count, so a retry reported without it would go on for ever
    // while the call keeps failing.
    ++FAttemptCount;
}

// Shows the failure and sets the flag, but does not leave the calling step: the caller has to
// return by itself, and step() then holds back the later ones.
void TQvnplusStartUp::reportStartupFailure(const QString& status, const QString& detail)
{
    FProgress.InitLdplusStr(status);
    FProgress.InitLdplusDetailStr(detail, false);
    FVars.SetQvnplusStartupFailed(true);
}

// Only an Exception is retried, at once and on the same client; a missing or unusable dataset
// fails on the first attempt. Other error types pass through to Execute. The rows belong to the
// client's proxy, so the caller must keep the client alive while it reads them.
TClientDataSet* TQvnplusStartUp::remoteCall(TdmQvnp_FileServerClient& client, const QvnplusRemoteTexts& texts,
                                            const Fetch& fetch)
{
    // The count is a member shared with reportRetry and starts anew for each call. The first error
    // finds 1 and raises it to 2, the second finds 2 and raises it to 3, and the third finds 3 > 2
    // and gives up.
    FAttemptCount = 1;
    for (;;) {
        try {
            TClientDataSet* rows = fetch(*client.dmQvnp_FileServerMethods());
            if (!rows || !rows->Active() || (texts.failOnEmpty && rows->IsEmpty())) {
                reportStartupFailure(texts.noDataStatus, kNoDataRecordsFrom + texts.dataName);
                return nullptr;
            }
            // Leaves the cursor on the first row, so steps that expect one record can read its
            // fields directly.
            rows->First();
            return rows;
        } catch (const Exception& error) {
            if (FAttemptCount > 2) {
                reportStartupFailure(texts.exceptionStatus, texts.exceptionPrefix + error.Message());
                return nullptr;
            }
            reportRetry(texts.retryText);
        }
    }
}

TClientDataSet* TQvnplusStartUp::listCall(TdmQvnp_FileServerClient& client, const QString& noDataStatus,
                                          const QString& dataName, const Fetch& fetch, const QString& prefixName)
{
    // failOnEmpty keeps its default of false, so a list without rows is a valid answer here,
    // unlike in the record steps below.
    QvnplusRemoteTexts texts;
    texts.noDataStatus = noDataStatus;
    texts.dataName = dataName;
    texts.exceptionStatus = kUnableInitialInfo;
    // prefixName replaces dataName only in the exception detail; the no-data text still names
    // dataName.
    texts.exceptionPrefix = (prefixName.isEmpty() ? dataName : prefixName) + QStringLiteral(": ");
    texts.retryText = kUnableInitialInfo.chopped(1);
    return remoteCall(client, texts, fetch);
}

QString TQvnplusStartUp::key() const
{
    // Read at each call and not kept from the constructor, because GetControlTicketData replaces
    // the ticket's secrets during the run.
    return FVars.LdplusControlTicket().MarbelKeySecret();
}

QString TQvnplusStartUp::tenant() const
{
    // This and the three getters below read the roles afresh: the constructor empties the values
    // and SetUserRestrictions sets them, so steps that use them must come after it.
    return FVars.Settings().UserRoles->MyTenantIdRestriction();
}

QString TQvnplusStartUp::organization() const
{
    return FVars.Settings().UserRoles->MyOrgIdRestriction();
}

QString TQvnplusStartUp::branch() const
{
    return FVars.Settings().UserRoles->MyBranchIdRestriction();
}

QString TQvnplusStartUp::individual() const
{
    return FVars.Settings().UserRoles->MyUserIdRestriction();
}

void TQvnplusStartUp::step(int code, const std::function<void()>& body)
{
    // Tested before the code is announced, so the display never hears of a skipped step. A failure
    // inside body is noticed only by the next test.
    if (failed())
        return;
    FProgress.InitLdplusInt(code);
    body();
}

void TQvnplusStartUp::Execute()
{
    try {
        runSteps();
    } catch (const std::exception& error) {
        // Whatever a step did not expect still ends the run as a failure the
        // user sees, never as a form waiting for an end that cannot come.
        const auto* exception = dynamic_cast<const Exception*>(&error);
        reportStartupFailure(kStartupInternalError,
                             exception ? exception->Message() : QString::fromLocal8Bit(error.what()));
    } catch (...) {
        // Something thrown that is not a std::exception carries no readable message, so the detail
        // stays empty.
        reportStartupFailure(kStartupInternalError, QString());
    }
    // Stands after the catch blocks, so success and failure both reach it; the end code does not
    // tell them apart, only the failed flag does.
    FProgress.InitLdplusInt(scStartupEnd);
}

void TQvnplusStartUp::runSteps()
{
    // Called directly and not through step(), so the connection is tested even when the flag was
    // set before the run.
    FProgress.InitLdplusInt(scTestServerConnection);
    TestServerConnection();
    step(scGetControlTicketData, [this] { GetControlTicketData(); });
    step(scGetPermissions, [this] {
        GetPermissions();
        // step() tested the flag only before GetPermissions ran, so a failure in it has to be
        // caught here before the restrictions are set.
        if (!failed())
            SetUserRestrictions();
    });
    if (!failed()) {
        // Possible only now that the restrictions are set. A user limited to their own data gets
        // the skip code, yet FillOrgUserList still runs; otherwise the step is announced under its
        // normal code.
        if (!individual().isEmpty()) {
            FProgress.InitLdplusInt(scSkipOrgUserList);
            FillOrgUserList();
        } else {
            step(scFillOrgUserList, [this] { FillOrgUserList(); });
        }
    }
    step(scFillReportOptYears, [this] { FillReportOptYears(); });
    step(scFillDataSources, [this] { FillDataSources(); });
    step(scFillStatesAndCounties, [this] { FillStatesAndCounties(); });
    // This fill does not go through remoteCall, so an exception leaving it is not retried and ends
    // the run in Execute.
    step(scFillBusinessTypes, [this] { FRanking.RunTimeOptions().CreateandFillRTcdsRepOptBusType(&FMasterLists); });
    step(scFillGroups, [this] { FillGroups(); });
    step(scFillAnalysts, [this] { FillAnalysts(); });
    step(scFillBranches, [this] { FillBranches(); });
    step(scGetOrganizationRecord, [this] { GetOrganizationRecord(); });
    step(scGetUserRecord, [this] { GetUserRecord(); });
    step(scFillFarmIncomeItems, [this] { FillFarmIncomeItems(); });
    step(scFillFarmExpenseItems, [this] { FillFarmExpenseItems(); });
    step(scFillCropEnterprises, [this] { FillCropEnterprises(); });
    step(scFillPreviousCrops, [this] { FillPreviousCrops(); });
    step(scFillCropExpenseItems, [this] { FillCropExpenseItems(); });
    step(scFillLivestockEnterprises, [this] { FillLivestockEnterprises(); });
    step(scFillLivestockExpenseItems, [this] { FillLivestockExpenseItems(); });
    step(scFillFeedItems, [this] { FillFeedItems(); });
    step(scFillValueAddedEnterprises, [this] { FillValueAddedEnterprises(); });
    step(scFillValueAddedExpenseItems, [this] { FillValueAddedExpenseItems(); });
    step(scFillMarketChannelEnterprises, [this] { FillMarketChannelEnterprises(); });
    step(scFillMarketChannelExpenseItems, [this] { FillMarketChannelExpenseItems(); });
    step(scLoadReportControlOptions, [this] { LoadReportControlOptions(); });
    step(scSetupOptionControlSets, [this] { SetupOptionControlSets(); });
    if (FHostedInBrowser)
        step(scSetupUserDirectories, [this] { SetupUserDirectories(); });
}

// ---- the steps before the lists

void TQvnplusStartUp::TestServerConnection()
{
    // Stays false when the call raises and when the reply differs, so both cases end in the else
    // branch below.
    bool echoed = false;
    try {
        TdmQvnp_FileServerClient client;
        echoed = client.EchoString(kEchoText) == kEchoText;
    } catch (const Exception&) {
        // The status text set here remains, while the else branch below replaces the detail line.
        // There is a single attempt, without remoteCall's retries.
        reportStartupFailure(kUnableToConnect, kNullDetail);
    }
    if (echoed) {
        FProgress.InitLdplusDetailStr(kConnectionSucceeded, false);
    } else {
        FProgress.InitLdplusDetailStr(kUnableToConnect, false);
        FVars.SetQvnplusStartupFailed(true);
    }
}

void TQvnplusStartUp::GetControlTicketData()
{
    TdmQvnp_FileServerClient client;
    QvnplusRemoteTexts texts{kUnableInitialInfo,
                             QStringLiteral("GetControlTicketData"),
                             kUnableInitialInfo,
                             QStringLiteral("GetControlTicketData: "),
                             kUnableInitialInfo.chopped(1),
                             true};
    TClientDataSet* row = remoteCall(client, texts, [this](TdmQvnp_FileServerMethods& methods) {
        return methods.GetQvnControlTicketData(FsControlTicket);
    });
    if (!row)
        return;
    // A filled StartLdLoad marks the ticket as in use. The test comes before the first setter, so
    // a refused ticket leaves the one in the program state unchanged.
    if (!row->FieldByName(QStringLiteral("StartLdLoad"))->IsNull()) {
        reportStartupFailure(kUnableInitialInfo, kTicketInUse);
        return;
    }
    // Both helpers hold the bare row pointer, which is good only while client above is alive.
    const auto text = [row](const char* name) { return row->FieldByName(QLatin1String(name))->AsString(); };
    const auto flag = [row](const char* name) { return row->FieldByName(QLatin1String(name))->AsBoolean(); };
    TLdplusControlTicketInfo& ticket = FVars.LdplusControlTicket();
    // Replaces the id in the program state with the record's own; FsControlTicket keeps the one
    // the record was asked for with.
    ticket.SetLdplusControlTicketGuid(text("LdFileActionId"));
    ticket.SetTenantUserId(text("TenantUserId"));
    ticket.SetOrganizationId(text("OrganizationId"));
    // The branch is emptied and not read from the row, so a value left from before cannot survive.
    ticket.SetBranchId(QString());
    ticket.SetBorrowerId(text("BorrowerId"));
    ticket.SetCreditAnalysisId(text("CreditAnalysisId"));
    ticket.SetCreatedOn(row->FieldByName(QStringLiteral("CreatedOn"))->AsDateTime());
    ticket.SetActionType(row->FieldByName(QStringLiteral("ActionType"))->AsInteger());
    ticket.SetFileVersionsId(text("FileVersionsId"));
    ticket.SetLdSetupVersionsId(text("LdSetupVersionsId"));
    ticket.SetLdSetupVersionNumber(0);
    ticket.SetShardKeyPrefix(text("ShardKeyPrefix"));
    ticket.SetTenantId(text("TenantId"));
    ticket.SetTenantType(row->FieldByName(QStringLiteral("TenantTypeId"))->AsInteger());
    ticket.SetAzureStorageAccountName(text("AzureStorageAccountName"));
    ticket.SetLinderoCommercialAccess(flag("HasLinderoCommercialAccess"));
    ticket.SetLinderoAgAccess(flag("HasLinderoAgAccess"));
    ticket.SetLinderoRmaAccess(flag("HasRMAAddOns"));
    ticket.SetTenantKeyPrefix(text("TenantKeyPrefix"));
    ticket.SetShardKeySecret(text("ShardKeySecret"));
    ticket.SetMarbelKeySecret(text("MarbelKeySecret"));
    ticket.SetStorageKeySecret(text("StorageKeySecret"));
    // Taken from the ticket just filled, so it must come after SetTenantType.
    FVars.Settings().VersionType = ticket.TenantType();
    const int action = ticket.ActionType();
    // With action 6 the notice appears outside a browser and is left out when hosted; action 4
    // shows none in either case.
    if ((action == 5 || action == 6 || action == 7) && !FHostedInBrowser)
        FProgress.Notice(LdTranslate(kSetupEditNotice));
}

void TQvnplusStartUp::GetPermissions()
{
    TdmQvnp_FileServerClient client;
    const QString status = QStringLiteral("Unable to retrieve user permissions.");
    // The final true makes an empty answer a failure, so a user without a single permission cannot
    // start. chopped(1) drops the full stop, which gives "Unable to retrieve user permissions,
    // trying again."
    QvnplusRemoteTexts texts{
        status, QStringLiteral("GetUserPermissions"), status, QStringLiteral("GetPermissions: "), status.chopped(1),
        true};
    // The shard key and user id come from GetControlTicketData, so that step must have succeeded
    // first.
    const TLdplusControlTicketInfo& ticket = FVars.LdplusControlTicket();
    TClientDataSet* rows = remoteCall(client, texts, [&ticket](TdmQvnp_FileServerMethods& methods) {
        return methods.GetUserPermissions(ticket.ShardKeySecret(), ticket.TenantUserId());
    });
    if (!rows)
        return;
    TdmVMUserRoles& roles = *FVars.Settings().UserRoles;
    for (rows->First(); !rows->Eof(); rows->Next())
        roles.AddUserPermission(rows->FieldByName(QStringLiteral("Action"))->AsString());
}

void TQvnplusStartUp::SetUserRestrictions()
{
    // Needs the filled ticket. From here on tenant(), organization(), branch() and individual()
    // return this user's values, and runSteps tests individual() right afterwards.
    FVars.Settings().UserRoles->SetRestrictionsFromTicket(FVars.LdplusControlTicket());
}

void TQvnplusStartUp::GetOrganizationRecord()
{
    TdmQvnp_FileServerClient client;
    const QString status = QStringLiteral("Unable to retrieve organization information.");
    QvnplusRemoteTexts texts{status,
                             QStringLiteral("GetOrganizationData"),
                             status,
                             QStringLiteral("GetOrganizationRecord: "),
                             status.chopped(1),
                             true};
    const TLdplusControlTicketInfo& ticket = FVars.LdplusControlTicket();
    TClientDataSet* row = remoteCall(client, texts, [&ticket](TdmQvnp_FileServerMethods& methods) {
        return methods.GetOrganizationData(ticket.ShardKeySecret(), ticket.OrganizationId());
    });
    if (!row)
        return;
    // Written only after the call succeeded, so a failure leaves the earlier logo name, time zone
    // and business name in place.
    FVars.OrganizationAzureBlobLogoName = row->FieldByName(QStringLiteral("AzureBlobLogoName"))->AsString();
    TVMProgramSettings& settings = FVars.Settings();
    settings.SetTimeZoneDescription(row->FieldByName(QStringLiteral("LocalTimeZone"))->AsString());
    // ExceptionNotifyHandler puts this name into crash reports as the organization.
    settings.Business = row->FieldByName(QStringLiteral("OrganizationName"))->AsString();
}

void TQvnplusStartUp::GetUserRecord()
{
    TdmQvnp_FileServerClient client;
    const QString status = QStringLiteral("Unable to retrieve user information.");
    QvnplusRemoteTexts texts{
        status, QStringLiteral("GetUserData"), status, QStringLiteral("GetUserRecord: "), status.chopped(1), true};
    const TLdplusControlTicketInfo& ticket = FVars.LdplusControlTicket();
    TClientDataSet* row = remoteCall(client, texts, [&ticket](TdmQvnp_FileServerMethods& methods) {
        return methods.GetUserData(ticket.ShardKeySecret(), ticket.TenantUserId());
    });
    if (!row)
        return;
    // Joined with one space, "Ann" and "Lee" giving "Ann Lee"; crash reports carry this name too.
    FVars.Settings().UserName = row->FieldByName(QStringLiteral("FirstName"))->AsString() + QLatin1Char(' ') +
        row->FieldByName(QStringLiteral("LastName"))->AsString();
}

void TQvnplusStartUp::SetupUserDirectories()
{
    // Mapping a share with a user name and password needs the browser
    // host's platform; no host of that kind runs this program here, so a
    // run that reports itself hosted cannot get its user folder.
    reportStartupFailure(kUnableToMapDirectory, kUnableToMapDirectoryDetail);
}
