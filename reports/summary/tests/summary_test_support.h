// Shared pieces of the summary report tests: reference files with a test
// report definition and a few test variables added to the shipped ones, a
// ranking database of the farm-years a test writes, opened with its
// run-time criteria lists, and the summary report module over it.
//
// The test definition "Summary Fixture" (report type 2) has, in order: a
// title row, gross and net farm income, a percent row, a blank row, formula
// rows of summary types 1, 2 and 3, a formula that cannot be parsed over a
// summed field, a row kept as a sum (DivisorCode 1), depreciation (values
// that cancel out across years), interest (always 0), the analysis source,
// and the farm income and expense lists.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_central_opts_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "core/vm_decl.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/report_environment.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/summary/dm_vm_summ_rep_output.h"
#include "reports/summary/vm_summ_rep_calculations.h"
#include "reports/summary/vm_summ_rep_module.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"
#include "testing/reference_fixture.h"
#include "testing/temporary_home.h"

inline const QString kFixtureDefinition = QStringLiteral("{5E000000-0000-4000-8000-000000000001}");
inline const QString kCnIFixtureDefinition = QStringLiteral("{5E000000-0000-4000-8000-000000000002}");
inline const QString kBrokenFixtureDefinition = QStringLiteral("{5E000000-0000-4000-8000-000000000003}");

inline QList<ReferenceFileChange> SummaryReferenceChanges()
{
    const QString vars = QStringLiteral(
        "INSERT INTO HDBReportVars (HDBReportVars_GUID, ReportType, DisplayOrder, HistoricCode, DatasetCode, "
        "DBFieldName, VarName, DisplayDescription, DecimalPlaces, IsPercent, DataType, SummaryType, FormulaVars, "
        "FormulaText, DivisorCode, ShowZero) VALUES "
        "('{5E000000-0000-4000-8000-0000000000A1}', 2, 9001, 59001, 0, 'GrossPerAcre', NULL, 'Gross per acre', 2, 0, "
        "0, 1, '29010,20300,', 'Divide(GrossFarmIncomeAccr, TotalCropAcres)', 0, 0),"
        "('{5E000000-0000-4000-8000-0000000000A2}', 2, 9002, 59002, 0, 'GrossLessOpex', NULL, 'Gross less expense', "
        "0, 0, 0, 2, '29010,29000,', 'GrossFarmIncomeAccr - OperatingExpenseAccr', 0, 0),"
        "('{5E000000-0000-4000-8000-0000000000A3}', 2, 9003, 59003, 0, 'GrossPerAcreTwice', NULL, 'Twice per acre', "
        "2, 0, 0, 3, '59001,', 'GrossPerAcre * 2', 0, 0),"
        "('{5E000000-0000-4000-8000-0000000000A4}', 2, 9004, 59004, 8, 'BrokenFormula', 'GrossFarmIncomeAccr', "
        "'Broken formula', 0, 0, 0, 2, '29010,', 'GrossFarmIncomeAccr +', 0, 0),"
        "('{5E000000-0000-4000-8000-0000000000A5}', 2, 9005, 59005, 8, 'NetIncomeSum', "
        "'NetFmIncBeforeExtraordinaryItems', 'Net income, all farms', 0, 0, 0, 0, NULL, NULL, 1, 0),"
        "('{5E000000-0000-4000-8000-0000000000A6}', 2, 9006, 59006, 8, 'InterestShown', 'InterestPaidAccr', "
        "'Interest (zero shown)', 2, 0, 0, 0, NULL, NULL, 0, 1),"
        "('{5E000000-0000-4000-8000-0000000000A7}', 2, 9007, 59007, 30, 'CropThing', 'CropHistoricCode', "
        "'From a table without report dataset', 0, 0, 0, 0, NULL, NULL, 0, 0);");
    const QString definitions = QStringLiteral(
        "INSERT INTO HDBReportMain (HDBReportMain_GUID, ReportType, Description, Active, IsUserDefined, DisplayOrder, "
        "UseInLindero, UseInVelmor, UseInQvn) VALUES "
        "('{5E000000-0000-4000-8000-000000000001}', 2, 'Summary Fixture', 1, 0, 90, 0, 1, 1),"
        "('{5E000000-0000-4000-8000-000000000002}', 10, 'Commercial Fixture', 1, 0, 90, 0, 0, 1),"
        "('{5E000000-0000-4000-8000-000000000003}', 2, 'Broken Fixture', 0, 0, 95, 0, 0, 1);"
        "INSERT INTO HDBReportRows (HDBReportMain_GUID, DisplayOrder, HistoricCode, DisplayDescription, FontStyle) "
        "VALUES "
        "('{5E000000-0000-4000-8000-000000000001}', 1, 91, 'PROFITABILITY', 1),"
        "('{5E000000-0000-4000-8000-000000000001}', 2, 29010, 'Gross farm income', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 3, 107, 'Net farm income', 1),"
        "('{5E000000-0000-4000-8000-000000000001}', 4, 20330, 'Percent of acres owned', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 5, 0, '', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 6, 59001, 'Gross per acre', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 7, 59002, 'Gross less expense', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 8, 59003, 'Twice per acre', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 9, 59004, 'Broken formula', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 10, 59005, 'Net income, all farms', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 11, 29080, 'Depreciation', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 12, 29070, 'Farm interest', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 13, 59006, 'Interest (zero shown)', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 14, 180, 'Analysis source', 2),"
        "('{5E000000-0000-4000-8000-000000000001}', 15, 20010, 'Farm income', 0),"
        "('{5E000000-0000-4000-8000-000000000001}', 16, 20030, 'Farm expenses', 0),"
        "('{5E000000-0000-4000-8000-000000000002}', 1, 60300, 'Net sales', 0),"
        "('{5E000000-0000-4000-8000-000000000003}', 1, 29010, 'Gross farm income', 0),"
        "('{5E000000-0000-4000-8000-000000000003}', 2, 59007, 'Crop thing', 0);");
    return {{ReferenceFile::MasterLists, vars}, {ReferenceFile::Setup, definitions}};
}

// The reference files with the test definitions, loaded once per suite.
struct SummaryReferences
{
    SummaryReferences() : files(SummaryReferenceChanges()), vars(sink, {}, files.programFolder())
    {
        if (!vars.Initialize(false, false))
            ADD_FAILURE() << sink.texts().join(QLatin1Char('\n')).toStdString();
    }
    ReferenceFixture files;
    TemporaryHome home;
    RecordingMessageSink sink;
    TVM_Vars vars;
};

class SummaryTestBase : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        references = new SummaryReferences;
    }
    static void TearDownTestSuite()
    {
        delete references;
        references = nullptr;
    }

    static TdmVmMstFileClient& lists() { return references->vars.MasterListsDB(); }
    static TdmLdSetFileClient& setup() { return references->vars.MasterSetupDB(); }
    static TdmVmCentralOptsClient& central() { return references->vars.VmCentralOptsDB(); }

    // Opens the fixture's database with its criteria lists (only the "All"
    // rows marked), years as columns and the average column on.
    TdmVelmorDbClient& open()
    {
        fixture.close();
        database = std::make_unique<TVmLocalDatabaseFile>(state, &lists(), &setup(), &central(), true);
        EXPECT_TRUE(database->OpenLocalFile(fixture.path(), JetOleDbProvider, true))
            << database->LastOpenError().toStdString();
        database->SetRunTimeDatasetBuilder(std::make_unique<ReportOptionDatasetBuilder>());
        database->ScanDatabaseForStuff();
        TdmVelmorDbClient& client = *database->VelmorFileTables();
        client.RunTimeOptions().CurrSummRepOptions().iColumnCodeUsed = 1;
        client.RunTimeOptions().CurrSummRepOptions().bShowAverageCol = true;
        state.repControlData.iMinimumFarms = 2;
        return client;
    }

    // A summary module of the definition, made the connection's report.
    std::unique_ptr<TVmSummRepModule> makeModule(const QString& definition = kFixtureDefinition)
    {
        database->SetCurrentRepType(2);
        return TVmCustomModule::New<TVmSummRepModule>(database.get(), definition, nullptr);
    }

    // Adds a farm-year with its whole-farm rows; the figures not given are 0.
    struct Farm
    {
        int year = 2020;
        double gross = 0;
        double net = 0;
        double opex = 0;
        double acres = 0;
        double pctOwned = 0;
        double depreciation = 0;
        int analysisType = 0;
    };
    QString addFarm(const Farm& farm)
    {
        const QString id = fixture.addFarmYear({.year = farm.year, .analysisType = farm.analysisType});
        fixture.exec(QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId, TotalCropAcres, "
                                    "PercentCropAcresOwned) values (?, ?, ?, ?)"),
                     {newKey(), id, farm.acres, farm.pctOwned});
        fixture.exec(QStringLiteral("insert into FM_PRFLQ (FM_PRFLQ_Guid, HdbMainDataId, GrossFarmIncomeAccr, "
                                    "NetFmIncBeforeExtraordinaryItems, OperatingExpenseAccr, Depreciation, "
                                    "InterestPaidAccr) values (?, ?, ?, ?, ?, ?, 0)"),
                     {newKey(), id, farm.gross, farm.net, farm.opex, farm.depreciation});
        return id;
    }
    static QString newKey() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

    RankingFixture fixture;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;

    static inline SummaryReferences* references = nullptr;
};

// The value of a field in the column row of that code (the average row for
// code -1).
inline double columnValue(TdmVmSummRepOutput& output, int column, const char* field)
{
    TClientDataSet* table = column < 0 ? output.cdsAvgReportResults : output.cdsReportData;
    if (column < 0)
        table->First();
    else if (!table->Locate(QStringLiteral("ColumnCode"), column))
        return std::numeric_limits<double>::quiet_NaN();
    return table->FieldByName(QLatin1String(field))->AsFloat();
}
