/*
 * Rebuilds the client's in-memory datasets from which reports take their criteria, columns and
 * item lists after a ranking database is opened. BuildRunTimeDatasets first empties lists left
 * from the previous database, then runs each build through a step function that turns an exception
 * into a line of m_failures, so one failing list does not stop the others. BuildOptionControlSets
 * uses the same step for the option groups. Order matters there, because the commercial borrowers'
 * net-return set is copied from the farm set. A single warning at the end names the lists that
 * failed.
 */
#include "rankingdb/report_option_dataset_builder.h"

#include <functional>

#include "core/dm_vm_central_opts_client.h"
#include "core/orsel_cds_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/dm_velmor_db_client.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/vm_local_database_file.h"

namespace {

// Returns 0 when the control options are closed or hold no row, and otherwise reads the row the
// cursor stands on. The dataset pointer itself must not be null.
int controlOption(TClientDataSet* controlOptions, const char* name)
{
    if (!controlOptions->Active() || controlOptions->IsEmpty())
        return 0;
    return controlOptions->FieldByName(QLatin1String(name))->AsInteger();
}

// Points every row of a copied farm list at the commercial borrowers' table
// and its column.
void pointAtCommercialTable(TClientDataSet* list, const QString& column, const QString& category)
{
    for (list->First(); !list->Eof(); list->Next()) {
        list->Edit();
        list->FieldByName(QStringLiteral("ColumnDesc"))->SetAsString(column);
        // An empty OrderDesc stays empty; only rows that already name an order column are switched
        // to the new one.
        if (!list->FieldByName(QStringLiteral("OrderDesc"))->AsString().isEmpty())
            list->FieldByName(QStringLiteral("OrderDesc"))->SetAsString(column);
        list->FieldByName(QStringLiteral("DbTable"))->SetAsString(QStringLiteral("C_N_I_Info"));
        // An empty category argument keeps the category the row was copied with.
        if (!category.isEmpty())
            list->FieldByName(QStringLiteral("Category"))->SetAsString(category);
        list->Post();
    }
    // The loop ends past the last row, so the cursor is put back for code that reads the current
    // row.
    list->First();
}

} // namespace

// The builds capture their surroundings by reference, so step has to run each one before it
// returns, as the step in BuildRunTimeDatasets does.
void BuildOptionControlSets(TdmVelmorDbClient& c, TdmVmCentralOptsClient* central, TdmVmMstFileClient* lists,
                            const OptionSetStep& step)
{
    // Both codes are read outside any step, so an exception here leaves the function instead of
    // being recorded. The enterprise code is shared by the crop, livestock, market-channel and
    // value-added net-return sets.
    const int farmNet = controlOption(c.SavedOptions().cdsRepControlOpts(), "FarmNetVariableCode");
    const int entNet = controlOption(c.SavedOptions().cdsRepControlOpts(), "EntNetVariableCode");
    TClientDataSet* columns = central ? central->cdsColumns : nullptr;

    // Whole farm.
    step("RTcdsRepOptFmNetRet", [&] { c.CreateRTcdsRepOptFmNetRetGrps(central, farmNet); });
    // Pairs a category number with the dataset it fills. The pointers are taken now and passed by
    // value, so the datasets must already exist, and a build can fill them but not replace them.
    const std::pair<int, TClientDataSet*> farmCategories[] = {
        {103, c.RTcdsRepOptFmType},  {104, c.RTcdsRepOptFmAcres},  {105, c.RTcdsRepOptFmGross},
        {107, c.RTcdsRepOptFmAsset}, {108, c.RTcdsRepOptFmDtoA},   {109, c.RTcdsRepOptFmAge},
        {110, c.RTcdsRepOptFmYrsFm}, {111, c.RTcdsRepOptFmBusType}};
    using CategoryBuilder = void (TdmVelmorDbClient::*)(int, TdmVmCentralOptsClient*, TClientDataSet*);
    // The pointer to a member function lets one loop serve the farm, crop and livestock tables.
    // Every dataset is its own step, reported under its own name, so a failure in one category
    // leaves the rest to be built. The parameter lists hides the master file client of the same
    // name.
    const auto categories = [&](CategoryBuilder build, const auto& lists) {
        for (const auto& [category, list] : lists)
            step(list->Name(), [&] { (c.*build)(category, central, list); });
    };
    categories(&TdmVelmorDbClient::CreateFarmCategoryRepOptCds, farmCategories);
    step("RTcdsRepOptFmSpSorts",
         [&] { c.CreateRTcdsRepOptSpSortsCds(lists, QStringLiteral("Category = 'FARM'"), c.RTcdsRepOptFmSpSorts); });
    step("RTcdsRepOptFmCols", [&] { c.CreateRTReportColumnsCds(2, columns, c.RTcdsRepOptFmCols); });

    // Crops.
    step("RTcdsRepOptCpNetRet", [&] { c.CreateRTcdsRepOptCpNetRetGrps(central, entNet); });
    const std::pair<int, TClientDataSet*> cropCategories[] = {
        {204, c.RTcdsRepOptCpTenure},      {206, c.RTcdsRepOptCpEntSize},  {207, c.RTcdsRepOptCpPractice},
        {208, c.RTcdsRepOptCpTillage},     {209, c.RTcdsRepOptCpRowWidth}, {210, c.RTcdsRepOptCpGMOtech},
        {211, c.RTcdsRepOptCpOrgTran},     {212, c.RTcdsRepOptCpManure},   {213, c.RTcdsRepOptCpCoverCrop},
        {214, c.RTcdsRepOptCpGrownAfterCC}};
    categories(&TdmVelmorDbClient::CreateCropCategoryRepOptCds, cropCategories);
    step("RTcdsRepOptCpSpSorts",
         [&] { c.CreateRTcdsRepOptSpSortsCds(lists, QStringLiteral("Category = 'CROP'"), c.RTcdsRepOptCpSpSorts); });
    step("RTcdsRepOptCpCols", [&] { c.CreateRTReportColumnsCds(3, columns, c.RTcdsRepOptCpCols); });

    // Livestock.
    step("RTcdsRepOptLvNetRet", [&] { c.CreateRTcdsRepOptLvNetRetGrps(central, entNet); });
    const std::pair<int, TClientDataSet*> livestockCategories[] = {
        {304, c.RTcdsRepOptLvEntSize}, {305, c.RTcdsRepOptLvGender}, {306, c.RTcdsRepOptLvShared}};
    categories(&TdmVelmorDbClient::CreateLvstCategoryRepOptCds, livestockCategories);
    step("RTcdsRepOptLvRepUnit", [&] { c.CreateLvstRepOptLvRepUnitCds(); });
    step("RTcdsRepOptLvSpSorts", [&] {
        c.CreateRTcdsRepOptSpSortsCds(lists, QStringLiteral("Category = 'LIVESTOCK'"), c.RTcdsRepOptLvSpSorts);
    });
    step("RTcdsRepOptLvCols", [&] { c.CreateRTReportColumnsCds(4, columns, c.RTcdsRepOptLvCols); });

    // Market channels and value added.
    step("RTcdsRepOptMcNetRet", [&] { c.CreateRTcdsRepOptMcNetRetGrps(central, entNet); });
    step("RTcdsRepOptVaNetRet", [&] { c.CreateRTcdsRepOptVaNetRetGrps(central, entNet); });

    // Commercial borrowers: the farm net-return bands on net profit, the
    // debt-to-asset groups on debt to equity.
    step("RTcdsRepOptCNI_NetRet", [&] {
        // Must come after the RTcdsRepOptFmNetRet step, whose rows it copies. The field
        // definitions have to be in place before records can be copied into the set.
        CopyFieldDefs(c.RTcdsRepOptFmNetRet, c.RTcdsRepOptCNI_NetRet, true);
        // Change logging goes off before rows are copied and edited, so these writes are not kept
        // as pending changes.
        c.RTcdsRepOptCNI_NetRet->SetLogChanges(false);
        CopyAllRecords(c.RTcdsRepOptFmNetRet, c.RTcdsRepOptCNI_NetRet, 0);
        pointAtCommercialTable(c.RTcdsRepOptCNI_NetRet, QStringLiteral("ProfitBeforeTax"),
                               QStringLiteral("Net Profit"));
    });
    step("RTcdsRepOptCnI_DtoE", [&] {
        // Category 108 is built a second time into a dataset of its own, so redirecting its rows
        // leaves the farm debt-to-asset list unchanged.
        c.CreateFarmCategoryRepOptCds(108, central, c.RTcdsRepOptCnI_DtoE);
        pointAtCommercialTable(c.RTcdsRepOptCnI_DtoE, QStringLiteral("DebtToEquity"), QString());
    });
}

void ReportOptionDatasetBuilder::BuildRunTimeDatasets(TVmLocalDatabaseFile& database)
{
    // Cleared before the early return below, so a database without a client does not leave the
    // failures of an earlier run standing.
    m_failures.clear();
    TdmVelmorDbClient* clientPointer = database.VelmorFileTables();
    if (!clientPointer)
        return;
    TdmVelmorDbClient& c = *clientPointer;
    // Unlike the client, these three are not tested here and go to the builds as they are.
    // BuildOptionControlSets allows for a null central when it takes the report columns from it.
    TdmVmCentralOptsClient* central = database.VmCentralOptsTables();
    TdmVmMstFileClient* lists = database.MasterFileTables();
    TdmLdSetFileClient* setup = database.MasterSetupTables();

    // A list that fails below must not show rows of the database open before.
    for (TClientDataSet* dataSet :
         {c.RTcdsRepOptDataSources, c.RTcdsRepOptYears, c.RTcdsRepOptStCnty, c.RTcdsRepOptGroups, c.RTcdsRepOptAnalysts,
          c.RTcdsFarmInc,           c.RTcdsFarmExp,     c.RTcdsCrops,        c.RTcdsPrevCrops,    c.RTcdsCropDirExp,
          c.RTcdsCropOvhExp,        c.RTcdsLvstEnt,     c.RTcdsLvstDirExp,   c.RTcdsLvstOvhExp,   c.RTcdsFeeds,
          c.RTcdsMktChEnt,          c.RTcdsMktChDirExp, c.RTcdsMktChOvhExp,  c.RTcdsVaddEnt,      c.RTcdsVaddDirExp,
          c.RTcdsVaddOvhExp}) {
        // The filter goes off first, because rows it hides would otherwise be out of reach of the
        // deletion.
        dataSet->SetFiltered(false);
        DeleteAllRecords(dataSet);
    }

    // Records a failure as the list name, a colon and the message, then returns normally so that
    // the next list is built. Rows added before the exception are not taken back. Something thrown
    // that is not a std::exception still passes through.
    const auto step = [this](const QString& list, const std::function<void()>& build) {
        try {
            build();
        } catch (const std::exception& e) {
            // Exception carries its message as Unicode text, so that is preferred; for other
            // exceptions the bytes of what() are read in the local encoding.
            const auto* exception = dynamic_cast<const Exception*>(&e);
            m_failures << list + QStringLiteral(": ") +
                    (exception ? exception->Message() : QString::fromLocal8Bit(e.what()));
        }
    };

    // Criteria drawn from the ranking database.
    step("RTcdsRepOptDataSources", [&] { c.FillRTcdsRepOptDataSources(); });
    step("RTcdsRepOptYears", [&] { c.CreateAndFillRTcdsRepOptYears(); });
    step("RTcdsRepOptStCnty", [&] { c.CreateAndFillRTcdsRepOptStCnty(setup, central); });
    step("RTcdsRepOptBusType", [&] { c.CreateandFillRTcdsRepOptBusType(lists); });
    step("RTcdsRepOptGroups", [&] { c.CreateAndFillRTcdsRepOptGroups(central); });
    step("RTcdsRepOptAnalysts", [&] { c.CreateRTcdsRepOptAnalysts(central); });
    step("RTcdsRepOptBranchInfo", [&] { c.CreateRTcdsRepOptBranchInfo(); });

    BuildOptionControlSets(c, central, lists, step);

    // Item lists.
    step("RTcdsFarmInc", [&] { c.CreateRTcdsFarmInc(setup); });
    step("RTcdsFarmExp", [&] { c.CreateRTcdsFarmExp(setup); });
    step("RTcdsCrops", [&] { c.CreateRTcdsCrops(setup); });
    step("RTcdsPrevCrops", [&] { c.CreateRTcdsPrevCrops(setup); });
    // One call builds both expense lists, so they share a step and a failure is reported under
    // both names. The livestock, market-channel and value-added expenses below work the same way.
    step("RTcdsCropDirExp, RTcdsCropOvhExp", [&] { c.CreateRTcdsCropXxxExp(setup); });
    step("RTcdsLvstEnt", [&] { c.CreateRTcdsLvstEnt(setup); });
    step("RTcdsLvstDirExp, RTcdsLvstOvhExp", [&] { c.CreateRTcdsLvstXxxExp(setup); });
    step("RTcdsFeeds", [&] { c.CreateRTcdsFeed(setup); });
    step("RTcdsMktChEnt", [&] { c.CreateRTcdsMKtChEnt(lists); });
    step("RTcdsMktChDirExp, RTcdsMktChOvhExp", [&] { c.CreateRTcdsMktChXxxExp(setup); });
    step("RTcdsVaddEnt", [&] { c.CreateRTcdsVaddEnt(lists); });
    step("RTcdsVaddDirExp, RTcdsVaddOvhExp", [&] { c.CreateRTcdsVaddXxxExp(setup); });

    // Shown once, after the last step, with one line for each failed step; nothing appears when
    // all of them succeeded.
    if (!m_failures.isEmpty())
        c.ProgramState().Messages().warning(LdTranslate(kReportListsIncompleteText) + QLatin1Char('\n') +
                                            m_failures.join(QLatin1Char('\n')));
}
