// The web edition's start-up run: reads the control ticket record, the
// user's permissions, organization and user from the remote file service,
// sets the user's data restrictions and fills every run-time option list of
// the ranking database client from the service, step by step, telling a
// progress display what it does.  It runs on the start-up worker thread
// (frm_qvnplus_startup.h) while the GUI thread waits in the progress form;
// tests run it directly:
//
//     TQvnplusStartUp run(progress, vars, ranking, setup, masterLists, centralOptions);
//     run.Execute();                    // always ends with the end code
//     if (vars.QvnplusStartupFailed()) ...
//
// Each remote call is tried up to three times on the same client; a step
// whose call fails or answers no dataset reports the failure and the steps
// after it do not run.
#pragma once

#include <QString>
#include <functional>

class TClientDataSet;
class TdmLdSetFileClient;
class TdmQvnp_FileServerClient;
class TdmQvnp_FileServerMethods;
class TdmVelmorDbClient;
class TdmVmCentralOptsClient;
class TdmVmMstFileClient;
class TVM_Vars;

// The step codes the run announces, in the order of the steps.
enum TQvnplusStartupCode {
    scTestServerConnection = 0,
    scGetControlTicketData = 1,
    scSetupUserDirectories = 2,
    scGetPermissions = 4,
    scGetOrganizationRecord = 5,
    scGetUserRecord = 6,
    scStartupEnd = 13,
    scFillOrgUserList = 14,
    scFillReportOptYears = 201,
    scFillDataSources = 203,
    scFillStatesAndCounties = 205,
    scFillBusinessTypes = 207,
    scFillGroups = 209,
    scFillAnalysts = 211,
    scFillBranches = 213,
    scFillFarmIncomeItems = 215,
    scFillFarmExpenseItems = 217,
    scFillCropEnterprises = 219,
    scFillPreviousCrops = 221,
    scFillCropExpenseItems = 223,
    scFillLivestockEnterprises = 225,
    scFillLivestockExpenseItems = 227,
    scFillFeedItems = 229,
    scFillValueAddedEnterprises = 231,
    scFillValueAddedExpenseItems = 233,
    scFillMarketChannelEnterprises = 235,
    scFillMarketChannelExpenseItems = 237,
    scLoadReportControlOptions = 239,
    scSetupOptionControlSets = 241,
    // Sent in place of scFillOrgUserList for a user who sees only their own
    // data: the list stays empty.
    scSkipOrgUserList = 999,
};

// What the run tells its progress display; each call returns once the
// display has taken it.
class QvnplusStartupProgress
{
public:
    virtual ~QvnplusStartupProgress() = default;
    // A step begins (or the end code).
    virtual void InitLdplusInt(int code) = 0;
    // A status text.
    virtual void InitLdplusStr(const QString& text) = 0;
    // A detail line; advance moves the progress bar on by one.
    virtual void InitLdplusDetailStr(const QString& text, bool advance) = 0;
    // A notice the user must see before the run goes on.
    virtual void Notice(const QString& text) = 0;
};

// The texts a remote call reports its failures with.
struct QvnplusRemoteTexts
{
    QString noDataStatus;
    // Named in "No data records were returned from <dataName>".
    QString dataName;
    QString exceptionStatus;
    // Put before the exception's message in the detail.
    QString exceptionPrefix;
    // Put before ", trying again.".
    QString retryText;
    // An empty answer fails as no answer does.
    bool failOnEmpty = false;
};

class TQvnplusStartUp
{
public:
    // Clears the user's four data restrictions.  The clients are those of
    // the open database file object and the program state.
    TQvnplusStartUp(QvnplusStartupProgress& progress, TVM_Vars& vars, TdmVelmorDbClient& ranking,
                    TdmLdSetFileClient& setup, TdmVmMstFileClient& masterLists, TdmVmCentralOptsClient& centralOptions);

    // The run: every step in order while none failed, then the end code,
    // also after an error no step expected.
    void Execute();

    // Whether the program runs hosted in a browser (the user's network
    // folder is mapped only then).
    void SetHostedInBrowser(bool hosted) { FHostedInBrowser = hosted; }

    // The fixed text the connection test sends.
    static const QString kEchoText;

private:
    using Fetch = std::function<TClientDataSet*(TdmQvnp_FileServerMethods&)>;

    bool failed() const;
    void reportRetry(const QString& text);
    void reportStartupFailure(const QString& status, const QString& detail);
    // One remote call with up to three attempts; nullptr after a reported
    // failure, else the rows (owned by the client's proxy).
    TClientDataSet* remoteCall(TdmQvnp_FileServerClient& client, const QvnplusRemoteTexts& texts, const Fetch& fetch);
    // A list call with its own client and the standard texts of list steps.
    TClientDataSet* listCall(TdmQvnp_FileServerClient& client, const QString& noDataStatus, const QString& dataName,
                             const Fetch& fetch, const QString& prefixName = QString());
    void runSteps();
    void step(int code, const std::function<void()>& body);

    // The steps (qvnplus_startup.cpp).
    void TestServerConnection();
    void GetControlTicketData();
    void GetPermissions();
    void SetUserRestrictions();
    void GetOrganizationRecord();
    void GetUserRecord();
    void SetupUserDirectories();
    // The list steps (qvnplus_startup_lists.cpp).
    void FillOrgUserList();
    void FillReportOptYears();
    void FillDataSources();
    void FillStatesAndCounties();
    void FillGroups();
    void FillAnalysts();
    void FillBranches();
    void FillFarmIncomeItems();
    void FillFarmExpenseItems();
    void FillCropEnterprises();
    void FillPreviousCrops();
    void FillCropExpenseItems();
    void FillLivestockEnterprises();
    void FillLivestockExpenseItems();
    void FillFeedItems();
    void FillValueAddedEnterprises();
    void FillValueAddedExpenseItems();
    void FillMarketChannelEnterprises();
    void FillMarketChannelExpenseItems();
    void LoadReportControlOptions();
    void SetupOptionControlSets();
    // Direct then overhead expenses of one enterprise kind; the overhead
    // call is named overheadName in its failure texts.
    void fillExpensePair(const QString& methodName, const QString& directStatus, const QString& overheadStatus,
                         const QString& overheadName, TClientDataSet* direct, TClientDataSet* overhead, int reportType,
                         const std::function<TClientDataSet*(TdmQvnp_FileServerMethods&, bool)>& fetch);
    // The five standard arguments' values.
    QString key() const;
    QString tenant() const;
    QString organization() const;
    QString branch() const;
    QString individual() const;

    QvnplusStartupProgress& FProgress;
    TVM_Vars& FVars;
    TdmVelmorDbClient& FRanking;
    TdmLdSetFileClient& FSetup;
    TdmVmMstFileClient& FMasterLists;
    TdmVmCentralOptsClient& FCentralOptions;
    QString FsControlTicket;
    int FAttemptCount = 0;
    bool FHostedInBrowser = false;
};
