/*
 * Fills the client's report-option and item lists from the open database and its reference files,
 * one named build step after another. BuildRunTimeDatasets empties the lists that could still show
 * earlier rows, then defines the step wrapper that turns a thrown exception into a line of
 * m_failures. It hands the same wrapper to BuildOptionControlSets, so failures from both functions
 * end up in one warning. Order counts: the commercial net-return list is copied from the farm list
 * and has to be built after it.
 */
#include "rankingdb/client/report_option_dataset_builder.h"

#include <functional>

#include "core/dm_vm_central_opts_client.h"
#include "core/orsel_cds_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"

namespace {

// The codes are fetched outside the guarded steps, where an exception would end the whole build. A
// closed or empty option dataset is therefore answered with 0 before any field is looked up;
// otherwise the current row supplies the value.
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
        // A blank OrderDesc stays blank, so a row that named no order column does not gain one;
        // only a name already present is swapped for the new column.
        if (!list->FieldByName(QStringLiteral("OrderDesc"))->AsString().isEmpty())
            list->FieldByName(QStringLiteral("OrderDesc"))->SetAsString(column);
        list->FieldByName(QStringLiteral("DbTable"))->SetAsString(QStringLiteral("C_N_I_Info"));
        // An empty category means the rows keep the Category they came with, as the debt-to-equity
        // list does.
        if (!category.isEmpty())
            list->FieldByName(QStringLiteral("Category"))->SetAsString(category);
        list->Post();
    }
    // The loop ends past the last row, so the cursor is put back for whoever reads the list next.
    list->First();
}

} // namespace

// The step given here has to run its build before it returns: the lambdas hold references to
// locals of this function, and later steps read datasets that earlier ones filled.
void BuildOptionControlSets(TdmVelmorDbClient& c, TdmVmCentralOptsClient* central, TdmVmMstFileClient* lists,
                            const OptionSetStep& step)
{
    VelmorDbRunTimeOptions& rt = c.RunTimeOptions();
    const int farmNet = controlOption(c.SavedOptions().cdsRepControlOpts(), "FarmNetVariableCode");
    // One code serves the crop, livestock, market channel and value added bands alike; only the
    // whole-farm bands use farmNet.
    const int entNet = controlOption(c.SavedOptions().cdsRepControlOpts(), "EntNetVariableCode");
    // central may be null. It is passed on as it is, but reaching its member needs this test; the
    // three report column steps then receive a null column source.
    TClientDataSet* columns = central ? central->cdsColumns : nullptr;

    // Whole farm.
    step("RTcdsRepOptFmNetRet", [&] { rt.CreateRTcdsRepOptFmNetRetGrps(central, farmNet); });
    // Each category code is paired with the dataset that receives its rows. The codes are not
    // consecutive (105 is followed by 107), so they are written out rather than counted up.
    const std::pair<int, TClientDataSet*> farmCategories[] = {
        {103, rt.RTcdsRepOptFmType()},  {104, rt.RTcdsRepOptFmAcres()},  {105, rt.RTcdsRepOptFmGross()},
        {107, rt.RTcdsRepOptFmAsset()}, {108, rt.RTcdsRepOptFmDtoA()},   {109, rt.RTcdsRepOptFmAge()},
        {110, rt.RTcdsRepOptFmYrsFm()}, {111, rt.RTcdsRepOptFmBusType()}};
    using CategoryBuilder = void (VelmorDbRunTimeOptions::*)(int, TdmVmCentralOptsClient*, TClientDataSet*);
    // Farm, crop and livestock categories differ only in the member function that builds them, so
    // that function comes in as a member pointer and is called on rt. The parameter named lists is
    // the code and dataset table and hides the outer lists.
    const auto categories = [&](CategoryBuilder build, const auto& lists) {
        // One step per dataset, named after the dataset itself: if the build for code 104 throws,
        // 105 and the rest still run, provided the step catches the exception as the one in
        // BuildRunTimeDatasets does.
        for (const auto& [category, list] : lists)
            step(list->Name(), [&] { (rt.*build)(category, central, list); });
    };
    categories(&VelmorDbRunTimeOptions::CreateFarmCategoryRepOptCds, farmCategories);
    step("RTcdsRepOptFmSpSorts", [&] {
        rt.CreateRTcdsRepOptSpSortsCds(lists, QStringLiteral("Category = 'FARM'"), rt.RTcdsRepOptFmSpSorts());
    });
    // The number tells the column builder which kind of report is meant: 2 for whole farm here, 3
    // for crops and 4 for livestock below.
    step("RTcdsRepOptFmCols", [&] { rt.CreateRTReportColumnsCds(2, columns, rt.RTcdsRepOptFmCols()); });

    // Crops.
    step("RTcdsRepOptCpNetRet", [&] { rt.CreateRTcdsRepOptCpNetRetGrps(central, entNet); });
    const std::pair<int, TClientDataSet*> cropCategories[] = {
        {204, rt.RTcdsRepOptCpTenure()},      {206, rt.RTcdsRepOptCpEntSize()},  {207, rt.RTcdsRepOptCpPractice()},
        {208, rt.RTcdsRepOptCpTillage()},     {209, rt.RTcdsRepOptCpRowWidth()}, {210, rt.RTcdsRepOptCpGMOtech()},
        {211, rt.RTcdsRepOptCpOrgTran()},     {212, rt.RTcdsRepOptCpManure()},   {213, rt.RTcdsRepOptCpCoverCrop()},
        {214, rt.RTcdsRepOptCpGrownAfterCC()}};
    categories(&VelmorDbRunTimeOptions::CreateCropCategoryRepOptCds, cropCategories);
    step("RTcdsRepOptCpSpSorts", [&] {
        rt.CreateRTcdsRepOptSpSortsCds(lists, QStringLiteral("Category = 'CROP'"), rt.RTcdsRepOptCpSpSorts());
    });
    step("RTcdsRepOptCpCols", [&] { rt.CreateRTReportColumnsCds(3, columns, rt.RTcdsRepOptCpCols()); });

    // Livestock.
    step("RTcdsRepOptLvNetRet", [&] { rt.CreateRTcdsRepOptLvNetRetGrps(central, entNet); });
    const std::pair<int, TClientDataSet*> livestockCategories[] = {
        {304, rt.RTcdsRepOptLvEntSize()}, {305, rt.RTcdsRepOptLvGender()}, {306, rt.RTcdsRepOptLvShared()}};
    categories(&VelmorDbRunTimeOptions::CreateLvstCategoryRepOptCds, livestockCategories);
    step("RTcdsRepOptLvRepUnit", [&] { rt.CreateLvstRepOptLvRepUnitCds(); });
    step("RTcdsRepOptLvSpSorts", [&] {
        rt.CreateRTcdsRepOptSpSortsCds(lists, QStringLiteral("Category = 'LIVESTOCK'"), rt.RTcdsRepOptLvSpSorts());
    });
    step("RTcdsRepOptLvCols", [&] { rt.CreateRTReportColumnsCds(4, columns, rt.RTcdsRepOptLvCols()); });

    // Market channels and value added.
    step("RTcdsRepOptMcNetRet", [&] { rt.CreateRTcdsRepOptMcNetRetGrps(central, entNet); });
    step("RTcdsRepOptVaNetRet", [&] { rt.CreateRTcdsRepOptVaNetRetGrps(central, entNet); });

    // Commercial borrowers: the farm net-return bands on net profit, the
    // debt-to-asset groups on debt to equity.
    step("RTcdsRepOptCNI_NetRet", [&] {
        // The target takes over the farm list's fields before any record is copied. Source rows
        // come from the RTcdsRepOptFmNetRet step above, so moving this step ahead of it would copy
        // an unbuilt or outdated list.
        CopyFieldDefs(rt.RTcdsRepOptFmNetRet(), rt.RTcdsRepOptCNI_NetRet(), true);
        // Switched off before the copy, so that neither the copied rows nor the edits that follow
        // are kept as pending changes.
        rt.RTcdsRepOptCNI_NetRet()->SetLogChanges(false);
        CopyAllRecords(rt.RTcdsRepOptFmNetRet(), rt.RTcdsRepOptCNI_NetRet(), 0);
        pointAtCommercialTable(rt.RTcdsRepOptCNI_NetRet(), QStringLiteral("ProfitBeforeTax"),
                               QStringLiteral("Net Profit"));
    });
    step("RTcdsRepOptCnI_DtoE", [&] {
        // Unlike the net-profit list this one is not copied: the farm builder runs again for
        // category 108, the code of the debt-to-asset list, with the commercial dataset as its
        // target. It therefore does not depend on the farm step having succeeded.
        rt.CreateFarmCategoryRepOptCds(108, central, rt.RTcdsRepOptCnI_DtoE());
        pointAtCommercialTable(rt.RTcdsRepOptCnI_DtoE(), QStringLiteral("DebtToEquity"), QString());
    });
}

void ReportOptionDatasetBuilder::BuildRunTimeDatasets(TVmLocalDatabaseFile& database)
{
    // Cleared ahead of the early return, so Failures() does not repeat the reasons of an earlier
    // build when there are no client tables.
    m_failures.clear();
    TdmVelmorDbClient* clientPointer = database.VelmorFileTables();
    if (!clientPointer)
        return;
    TdmVelmorDbClient& c = *clientPointer;
    TdmVmCentralOptsClient* central = database.VmCentralOptsTables();
    TdmVmMstFileClient* lists = database.MasterFileTables();
    TdmLdSetFileClient* setup = database.MasterSetupTables();

    // A list that fails below must not show rows of the database open before.
    for (TClientDataSet* dataSet : {c.RunTimeOptions().RTcdsRepOptDataSources(),
                                    c.RunTimeOptions().RTcdsRepOptYears(),
                                    c.RunTimeOptions().RTcdsRepOptStCnty(),
                                    c.RunTimeOptions().RTcdsRepOptGroups(),
                                    c.RunTimeOptions().RTcdsRepOptAnalysts(),
                                    c.ItemLists().RTcdsFarmInc(),
                                    c.ItemLists().RTcdsFarmExp(),
                                    c.ItemLists().RTcdsCrops(),
                                    c.ItemLists().RTcdsPrevCrops(),
                                    c.ItemLists().RTcdsCropDirExp(),
                                    c.ItemLists().RTcdsCropOvhExp(),
                                    c.ItemLists().RTcdsLvstEnt(),
                                    c.ItemLists().RTcdsLvstDirExp(),
                                    c.ItemLists().RTcdsLvstOvhExp(),
                                    c.ItemLists().RTcdsFeeds(),
                                    c.ItemLists().RTcdsMktChEnt(),
                                    c.ItemLists().RTcdsMktChDirExp(),
                                    c.ItemLists().RTcdsMktChOvhExp(),
                                    c.ItemLists().RTcdsVaddEnt(),
                                    c.ItemLists().RTcdsVaddDirExp(),
                                    c.ItemLists().RTcdsVaddOvhExp()}) {
        // The filter goes first because a filtered dataset shows only its matching rows, and
        // hidden ones could outlive the deletion.
        dataSet->SetFiltered(false);
        DeleteAllRecords(dataSet);
    }

    // Runs a build at once and keeps its exception from reaching the steps after it. Only
    // exceptions derived from std::exception are caught; others leave the function.
    const auto step = [this](const QString& list, const std::function<void()>& build) {
        try {
            build();
        } catch (const std::exception& e) {
            // The platform's Exception carries its text as a QString, which is taken unchanged.
            // For other exceptions what() holds bytes in the local encoding and has to be
            // converted. A failed years list gives a line such as "RTcdsRepOptYears: reason".
            const auto* exception = dynamic_cast<const Exception*>(&e);
            m_failures << list + QStringLiteral(": ") +
                    (exception ? exception->Message() : QString::fromLocal8Bit(e.what()));
        }
    };

    // Criteria drawn from the ranking database.
    step("RTcdsRepOptDataSources", [&] { c.RunTimeOptions().FillRTcdsRepOptDataSources(); });
    step("RTcdsRepOptYears", [&] { c.RunTimeOptions().CreateAndFillRTcdsRepOptYears(); });
    step("RTcdsRepOptStCnty", [&] { c.RunTimeOptions().CreateAndFillRTcdsRepOptStCnty(setup, central); });
    step("RTcdsRepOptBusType", [&] { c.RunTimeOptions().CreateandFillRTcdsRepOptBusType(lists); });
    step("RTcdsRepOptGroups", [&] { c.RunTimeOptions().CreateAndFillRTcdsRepOptGroups(central); });
    step("RTcdsRepOptAnalysts", [&] { c.RunTimeOptions().CreateRTcdsRepOptAnalysts(central); });
    step("RTcdsRepOptBranchInfo", [&] { c.RunTimeOptions().CreateRTcdsRepOptBranchInfo(); });

    // Passing the local step along makes the failures of these sets join the same m_failures.
    BuildOptionControlSets(c, central, lists, step);

    // Item lists.
    step("RTcdsFarmInc", [&] { c.ItemLists().CreateRTcdsFarmInc(setup); });
    step("RTcdsFarmExp", [&] { c.ItemLists().CreateRTcdsFarmExp(setup); });
    step("RTcdsCrops", [&] { c.ItemLists().CreateRTcdsCrops(setup); });
    step("RTcdsPrevCrops", [&] { c.ItemLists().CreateRTcdsPrevCrops(setup); });
    // A single call builds both expense lists, so the step carries both names and a failure is
    // reported for the pair.
    step("RTcdsCropDirExp, RTcdsCropOvhExp", [&] { c.ItemLists().CreateRTcdsCropXxxExp(setup); });
    step("RTcdsLvstEnt", [&] { c.ItemLists().CreateRTcdsLvstEnt(setup); });
    step("RTcdsLvstDirExp, RTcdsLvstOvhExp", [&] { c.ItemLists().CreateRTcdsLvstXxxExp(setup); });
    step("RTcdsFeeds", [&] { c.ItemLists().CreateRTcdsFeed(setup); });
    step("RTcdsMktChEnt", [&] { c.ItemLists().CreateRTcdsMKtChEnt(lists); });
    step("RTcdsMktChDirExp, RTcdsMktChOvhExp", [&] { c.ItemLists().CreateRTcdsMktChXxxExp(setup); });
    step("RTcdsVaddEnt", [&] { c.ItemLists().CreateRTcdsVaddEnt(lists); });
    step("RTcdsVaddDirExp, RTcdsVaddOvhExp", [&] { c.ItemLists().CreateRTcdsVaddXxxExp(setup); });

    // Reported after the last step, so the user gets one message however many lists failed, and
    // none when all builds succeeded.
    if (!m_failures.isEmpty())
        c.ProgramState().Messages().warning(LdTranslate(kReportListsIncompleteText) + QLatin1Char('\n') +
                                            m_failures.join(QLatin1Char('\n')));
}
