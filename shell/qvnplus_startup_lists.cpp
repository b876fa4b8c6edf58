// The list steps of the web edition's start-up: each asks the service for
// what the user's data holds and fills the ranking database client's
// run-time list as the desktop fills it from its database.
#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/qvnp_file_server_client.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "shell/qvnplus_startup.h"
#include "shell/qvnplus_startup_texts.h"

// With a non-empty individual() the list is only created and no request is made. Otherwise the
// service's rows fill it, through remoteCall with texts this step sets itself.
void TQvnplusStartUp::FillOrgUserList()
{
    if (!individual().isEmpty()) {
        // A user who sees only their own data has no colleagues to list.
        FRanking.RunTimeOptions().CreateCdsVMplusOrgUserList();
        return;
    }
    TdmQvnp_FileServerClient client;
    const QString status = QStringLiteral("Unable to retrieve list of users.");
    // The initialisers go by position and the first five are strings, so reordering those members
    // of the struct would swap texts without a compile error. The fifth is the status without its
    // full stop: "Unable to retrieve list of users".
    const QvnplusRemoteTexts texts{
        status, QStringLiteral("GetListOfOrgUsers"), status, QStringLiteral("GetListOfOrgUsers: "), status.chopped(1),
        true};
    // This step sends the ticket's ShardKeySecret where the other list steps send key(). It leaves
    // out individual(), which is empty once this line is reached.
    const TLdplusControlTicketInfo& ticket = FVars.LdplusControlTicket();
    // A null result skips the fill, and this path does not create the list itself. The client is
    // declared outside the if, so it outlives the use of rows.
    if (TClientDataSet* rows = remoteCall(client, texts, [&](TdmQvnp_FileServerMethods& methods) {
            return methods.GetListOfOrgUsers(ticket.ShardKeySecret(), tenant(), organization(), branch());
        }))
        FRanking.RunTimeOptions().FillRTcdsVMplusOrgUserListFrom(*rows);
}

// Call A brings the years; calls B to E only mark what A listed, each for its own types text.
// Without years from A the loop ends before B, so one listCall is made instead of five.
void TQvnplusStartUp::FillReportOptYears()
{
    TdmQvnp_FileServerClient client;
    // Must come before the loop: the lines after it use RTcdsRepOptYears() whatever the calls
    // returned, so the dataset has to exist even when no call delivers rows.
    FRanking.RunTimeOptions().CreateRTcdsRepOptYears();
    const QString status = QStringLiteral("Unable to retrieve report option years.");
    // The order counts: the entry with the null flag must stay first, because it alone sets
    // anyYear and the others run only once that is true.
    const struct
    {
        // Tells the calls apart in the name given to listCall, for example "GetReportOptYears-B".
        // It is not among the arguments of the service method.
        const char* letter;
        // Sent as one text, so "3, 5" is a single argument naming two types. The first call sends
        // an empty text.
        const char* types;
        // Null means that the rows fill the list. Otherwise it is the name handed to
        // MarkRTcdsRepOptYears together with the rows.
        const char* flag;
    } calls[] = {{"A", "", nullptr},
                 {"B", "0, 1", "HasAnalysisData"},
                 {"C", "3, 5", "HasPlanData"},
                 {"D", "7", "HasBsData"},
                 {"E", "8", "HasCnI_Data"}};
    bool anyYear = false;
    for (const auto& call : calls) {
        // If A gave null or an empty dataset, anyYear is still false when B comes up, and the loop
        // ends because there is no year to mark.
        if (call.flag && !anyYear)
            break;
        const QString name = QStringLiteral("GetReportOptYears-") + QLatin1String(call.letter);
        TClientDataSet* rows = listCall(client, status, name, [&](TdmQvnp_FileServerMethods& methods) {
            return methods.GetReportOptYears(key(), tenant(), organization(), branch(), individual(),
                                             QLatin1String(call.types));
        });
        // A null result costs only this call's part: without rows from D its mark is not set, yet
        // the loop goes on to E. After a null from A the check above ends the loop.
        if (!rows)
            continue;
        if (!call.flag) {
            // Only A decides this. An empty answer to B therefore does not keep C, D and E from
            // being asked.
            anyYear = !rows->IsEmpty();
            FRanking.RunTimeOptions().FillRTcdsRepOptYearsFrom(*rows);
        } else {
            FRanking.RunTimeOptions().MarkRTcdsRepOptYears(*rows, call.flag);
        }
    }
    // Puts the cursor on the first record, wherever filling and marking have left it.
    FRanking.RunTimeOptions().RTcdsRepOptYears()->First();
    // The no-data case is exactly one record, not zero, so a change to the number of rows the
    // dataset starts with must change this test too. Checking failed() first keeps this message
    // from being reported on top of an earlier failure.
    if (!failed() && FRanking.RunTimeOptions().RTcdsRepOptYears()->RecordCount() == 1)
        reportStartupFailure(kNoDataToAnalyze, QString());
}

// The request is passed as a lambda, so listCall decides when and how often it runs. A null result
// leaves the list as it was.
void TQvnplusStartUp::FillDataSources()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows = listCall(
            client, QStringLiteral("Unable to retrieve distinct analysis types."),
            QStringLiteral("GetDistinctAnalysisType"), [this](TdmQvnp_FileServerMethods& methods) {
                return methods.GetDistinctAnalysisType(key(), tenant(), organization(), branch(), individual());
            }))
        FRanking.RunTimeOptions().FillRTcdsRepOptDataSourcesFrom(*rows);
}

// The fill gets FSetup besides the rows, so its outcome can depend on the state of that member
// when this step runs.
void TQvnplusStartUp::FillStatesAndCounties()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows =
            listCall(client, QStringLiteral("Unable to retrieve state/county lists."),
                     QStringLiteral("GetStateCountyList"), [this](TdmQvnp_FileServerMethods& methods) {
                         return methods.GetStateCountyList(key(), tenant(), organization(), branch(), individual());
                     }))
        FRanking.RunTimeOptions().FillRTcdsRepOptStCntyFrom(*rows, FSetup);
}

// The fill runs after listCall has returned, outside the request lambda. The client is declared
// ahead of the if and so is destroyed only after the rows have been used.
void TQvnplusStartUp::FillGroups()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows =
            listCall(client, QStringLiteral("Unable to retrieve organization names."),
                     QStringLiteral("GetReportOptionGroups"), [this](TdmQvnp_FileServerMethods& methods) {
                         return methods.GetReportOptionGroups(key(), tenant(), organization(), branch(), individual());
                     }))
        FRanking.RunTimeOptions().FillRTcdsRepOptGroupsFrom(*rows);
}

// Only a null pointer skips the fill; a dataset without records, if listCall returns one, is still
// passed on.
void TQvnplusStartUp::FillAnalysts()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows =
            listCall(client, QStringLiteral("Unable to retrieve Analyst information."),
                     QStringLiteral("GetListOfAnalysts"), [this](TdmQvnp_FileServerMethods& methods) {
                         return methods.GetListOfAnalysts(key(), tenant(), organization(), branch(), individual());
                     }))
        FRanking.RunTimeOptions().FillRTcdsRepOptAnalystsFrom(*rows);
}

// Calls remoteCall with its own texts, because no data and an exception are worded differently
// here, while the listCall steps pass a single status.
void TQvnplusStartUp::FillBranches()
{
    TdmQvnp_FileServerClient client;
    // Filled by member name, unlike the positional list in FillOrgUserList. The sixth value given
    // there is not set here.
    QvnplusRemoteTexts texts;
    texts.noDataStatus = QStringLiteral("Unable to retrieve Branch Guids from Qvn+.");
    // Names the filling of the run-time list, not the service method called below, which is
    // GetListOfBranchGuids.
    texts.dataName = QStringLiteral("CreateAndFill_RTcdsRepOptBranchInfo");
    texts.exceptionStatus = QStringLiteral("Unable to retrieve initial Guid information.");
    // Has to follow the dataName line, or the prefix would be just ": ". As it stands it becomes
    // "CreateAndFill_RTcdsRepOptBranchInfo: ".
    texts.exceptionPrefix = texts.dataName + QStringLiteral(": ");
    // Cuts the full stop, leaving "Unable to retrieve initial information".
    texts.retryText = kUnableInitialInfo.chopped(1);
    if (TClientDataSet* rows = remoteCall(client, texts, [this](TdmQvnp_FileServerMethods& methods) {
            return methods.GetListOfBranchGuids(key(), tenant(), organization(), branch(), individual());
        }))
        FRanking.RunTimeOptions().FillRTcdsRepOptBranchInfoFrom(*rows);
}

// ---- report variables and enterprises

void TQvnplusStartUp::FillFarmIncomeItems()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows =
            listCall(client, QStringLiteral("Unable to retrieve farm income data."),
                     QStringLiteral("GetListOfIncomeItems"), [this](TdmQvnp_FileServerMethods& methods) {
                         return methods.GetListOfIncomeItems(key(), tenant(), organization(), branch(), individual());
                     }))
        FRanking.ItemLists().FillRTcdsFarmIncFrom(*rows, FSetup);
}

// Works like the income step but on a list of its own, so a null result here does not touch the
// income items.
void TQvnplusStartUp::FillFarmExpenseItems()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows =
            listCall(client, QStringLiteral("Unable to retrieve farm expense."),
                     QStringLiteral("GetListOfExpenseItems"), [this](TdmQvnp_FileServerMethods& methods) {
                         return methods.GetListOfExpenseItems(key(), tenant(), organization(), branch(), individual());
                     }))
        FRanking.ItemLists().FillRTcdsFarmExpFrom(*rows, FSetup);
}

void TQvnplusStartUp::FillCropEnterprises()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows = listCall(
            client, QStringLiteral("Unable to retrieve list of crops."), QStringLiteral("GetListOfCropEnterprises"),
            [this](TdmQvnp_FileServerMethods& methods) {
                return methods.GetListOfCropEnterprises(key(), tenant(), organization(), branch(), individual());
            }))
        FRanking.ItemLists().FillRTcdsCropsFrom(*rows, FSetup);
}

// Fills a list separate from that of FillCropEnterprises with a request of its own; neither method
// uses the other's rows.
void TQvnplusStartUp::FillPreviousCrops()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows =
            listCall(client, QStringLiteral("Unable to retrieve list of previous crops."),
                     QStringLiteral("GetListOfPreviousCrops"), [this](TdmQvnp_FileServerMethods& methods) {
                         return methods.GetListOfPreviousCrops(key(), tenant(), organization(), branch(), individual());
                     }))
        FRanking.ItemLists().FillRTcdsPrevCropsFrom(*rows, FSetup);
}

// Runs the same request twice, first for direct and then for overhead expenses, and puts each
// answer into its own list. The caller supplies the service method through fetch, and reportType
// goes unchanged to both fills.
void TQvnplusStartUp::fillExpensePair(const QString& methodName, const QString& directStatus,
                                      const QString& overheadStatus, const QString& overheadName,
                                      TClientDataSet* direct, TClientDataSet* overhead, int reportType,
                                      const std::function<TClientDataSet*(TdmQvnp_FileServerMethods&, bool)>& fetch)
{
    TdmQvnp_FileServerClient client;
    const struct
    {
        TClientDataSet* list;
        // References to the caller's texts, not copies. Temporaries passed as arguments live until
        // the call of fillExpensePair ends, which covers both passes, so the table must not be
        // kept any longer.
        const QString& status;
        const QString& name;
        // Goes to fetch as it is and to the fill negated: the direct pass asks with true and fills
        // with false, the overhead pass asks with false and fills with true.
        bool directExpense;
    } passes[] = {{direct, directStatus, methodName, true}, {overhead, overheadStatus, overheadName, false}};
    for (const auto& pass : passes) {
        TClientDataSet* rows = listCall(client, pass.status, pass.name, [&](TdmQvnp_FileServerMethods& methods) {
            return fetch(methods, pass.directExpense);
        });
        // A null result skips this pass's list only; after a null for direct expenses the loop
        // still goes on to overhead.
        if (rows)
            FRanking.ItemLists().FillRTcdsExpenseListFrom(pass.list, *rows, FSetup, reportType, !pass.directExpense, 2,
                                                          true);
    }
}

// Both passes use one name because the same service method answers both, told apart by
// directExpense. The fills get report type 3.
void TQvnplusStartUp::FillCropExpenseItems()
{
    const QString name = QStringLiteral("GetListOfCropExpenses");
    fillExpensePair(name, QStringLiteral("Unable to retrieve list of direct crop expenses."),
                    QStringLiteral("Unable to retrieve list of overhead crop expenses."), name,
                    FRanking.ItemLists().RTcdsCropDirExp(), FRanking.ItemLists().RTcdsCropOvhExp(), 3,
                    [this](TdmQvnp_FileServerMethods& methods, bool directExpense) {
                        return methods.GetListOfCropExpenses(key(), tenant(), organization(), branch(), individual(),
                                                             directExpense);
                    });
}

// Three requests build one list: the first fills the enterprises, the other two mark genders and
// shares on them. The fill must stay first, since the marks need the rows it puts in.
void TQvnplusStartUp::FillLivestockEnterprises()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows = listCall(
            client, QStringLiteral("Unable to retrieve list of livestock."), QStringLiteral("GetListOfLvstEnterprises"),
            [this](TdmQvnp_FileServerMethods& methods) {
                return methods.GetListOfLvstEnterprises(key(), tenant(), organization(), branch(), individual());
            }))
        FRanking.ItemLists().FillRTcdsLvstEntFrom(*rows, FSetup);
    // Has its own null check, so missing gender rows do not stop the request for shares below.
    if (TClientDataSet* rows = listCall(
            client, QStringLiteral("Unable to retrieve list of livestock with gender."),
            QStringLiteral("GetListOfLvstWithGender"), [this](TdmQvnp_FileServerMethods& methods) {
                return methods.GetListOfLvstwithGender(key(), tenant(), organization(), branch(), individual());
            }))
        FRanking.ItemLists().MarkRTcdsLvstEntGenders(*rows);
    if (TClientDataSet* rows =
            listCall(client, QStringLiteral("Unable to retrieve list of livestock with share arrangements."),
                     QStringLiteral("GetListOfLvstWithShare"), [this](TdmQvnp_FileServerMethods& methods) {
                         return methods.GetListOfLvstWithShare(key(), tenant(), organization(), branch(), individual());
                     }))
        FRanking.ItemLists().MarkRTcdsLvstEntShares(*rows);
}

// Hands fillExpensePair the two livestock lists and report type 4. Changing the order of the list
// arguments would put direct expenses into the overhead list, as both have the same type.
void TQvnplusStartUp::FillLivestockExpenseItems()
{
    const QString name = QStringLiteral("GetListOfLvstExpenses");
    fillExpensePair(name, QStringLiteral("Unable to retrieve list of direct lvst expenses."),
                    QStringLiteral("Unable to retrieve list of overhead lvst expenses."), name,
                    FRanking.ItemLists().RTcdsLvstDirExp(), FRanking.ItemLists().RTcdsLvstOvhExp(), 4,
                    [this](TdmQvnp_FileServerMethods& methods, bool directExpense) {
                        return methods.GetListOfLvstExpenses(key(), tenant(), organization(), branch(), individual(),
                                                             directExpense);
                    });
}

void TQvnplusStartUp::FillFeedItems()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows =
            listCall(client, QStringLiteral("Unable to retrieve ist of lvst feeds."),
                     QStringLiteral("GetListOfLvstFeeds"), [this](TdmQvnp_FileServerMethods& methods) {
                         return methods.GetListOfLvstFeeds(key(), tenant(), organization(), branch(), individual());
                     }))
        FRanking.ItemLists().FillRTcdsFeedFrom(*rows, FSetup);
}

// Uses the shared kUnableInitialInfo as its status, so that text alone does not identify this
// step; the name does. The fill takes FMasterLists where the crop and livestock fills take FSetup.
void TQvnplusStartUp::FillValueAddedEnterprises()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows = listCall(client, kUnableInitialInfo, QStringLiteral("GetListOfVaddEnterprises"),
                                        [this](TdmQvnp_FileServerMethods& methods) {
                                            return methods.GetListOfVaddEnterprises(key(), tenant(), organization(),
                                                                                    branch(), individual());
                                        }))
        FRanking.ItemLists().FillRTcdsVaddEntFrom(*rows, FMasterLists);
}

// Report type 5 goes to both fills. The lambda must pass directExpense on, or both lists would be
// filled from the same request.
void TQvnplusStartUp::FillValueAddedExpenseItems()
{
    const QString name = QStringLiteral("GetListOfVaddExpenses");
    fillExpensePair(name, QStringLiteral("Unable to retrieve list of direct vadd expenses."),
                    QStringLiteral("Unable to retrieve list of overhead vadd expenses."), name,
                    FRanking.ItemLists().RTcdsVaddDirExp(), FRanking.ItemLists().RTcdsVaddOvhExp(), 5,
                    [this](TdmQvnp_FileServerMethods& methods, bool directExpense) {
                        return methods.GetListOfVaddExpenses(key(), tenant(), organization(), branch(), individual(),
                                                             directExpense);
                    });
}

// Gives listCall a second name after the lambda, an argument the other steps leave at its default.
// The first name differs from the service method called, the second matches it.
void TQvnplusStartUp::FillMarketChannelEnterprises()
{
    TdmQvnp_FileServerClient client;
    if (TClientDataSet* rows = listCall(
            client, QStringLiteral("Unable to retrieve list of Market Channel enterprises."),
            QStringLiteral("GetListOfMcEnterprises"),
            [this](TdmQvnp_FileServerMethods& methods) {
                return methods.GetListOfMktChEnterprises(key(), tenant(), organization(), branch(), individual());
            },
            QStringLiteral("GetListOfMktChEnterprises")))
        FRanking.ItemLists().FillRTcdsMktChEntFrom(*rows, FMasterLists);
}

// The two passes carry names that differ in letter case, "MktCh" and "MktCH", which is why
// fillExpensePair takes the overhead name separately. Both call the same service method, and the
// report type is 101.
void TQvnplusStartUp::FillMarketChannelExpenseItems()
{
    fillExpensePair(QStringLiteral("GetListOfMktChExpenses"),
                    QStringLiteral("Unable to retrieve list of direct mktch expenses."),
                    QStringLiteral("Unable to retrieve list of overhead mktch expenses."),
                    QStringLiteral("GetListOfMktCHExpenses"), FRanking.ItemLists().RTcdsMktChDirExp(),
                    FRanking.ItemLists().RTcdsMktChOvhExp(), 101,
                    [this](TdmQvnp_FileServerMethods& methods, bool directExpense) {
                        return methods.GetListOfMktChExpenses(key(), tenant(), organization(), branch(), individual(),
                                                              directExpense);
                    });
}

// ---- options

void TQvnplusStartUp::LoadReportControlOptions()
{
    // Goes through the ranking client's SavedOptions(); unlike the list steps, this one sets up no
    // service client of its own.
    FRanking.SavedOptions().LoadRepControlOpts();
}

// BuildOptionControlSets hands each build to the lambda, which ignores the text and runs the build
// at once. The lambda catches nothing, so an exception from a build passes out of it.
void TQvnplusStartUp::SetupOptionControlSets()
{
    BuildOptionControlSets(FRanking, &FCentralOptions, &FMasterLists,
                           [](const QString&, const std::function<void()>& build) { build(); });
}
