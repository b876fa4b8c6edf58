/*
 * Keeps the results of a benchmark run, the matrix and the thermometer lines, and gives the matrix
 * its settings for the report type of the open database. DefineGridResultsDataSet has to come
 * before the calculations, because it empties both stores and then reads the control and rank
 * options afresh. The reporter gives access to this module through a checked cast, and takes the
 * report's name and sort text from the database while it has none of its own.
 */
#include "reports/benchmark/dm_vm_bench_rep_output.h"

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_control_options.h"

namespace {
// The options' highlight code of one farm (or enterprise) highlighted.
constexpr int kHighlightOneFarm = 2;
} // namespace

TdmVmBenchRepOutput::TdmVmBenchRepOutput(TVmLocalDatabaseFile* myVmDbConn)
    : TdmVmCustomOutputClient(myVmDbConn),
      FGridReportData(std::make_unique<TVM_CustomData>()),
      FThermoReportData(std::make_unique<TDataForThermoGrid>())
{ }

TdmVmBenchRepOutput::~TdmVmBenchRepOutput() = default;

void TdmVmBenchRepOutput::InitializeDataSets()
{
    // Datasets of the shared report-output layout; the benchmark itself
    // reads only the matrix and the lines.
    for (const char* name :
         {"cdsAvgReportResults", "cdsReportData", "cdsFarmerData", "cdsReportDef", "cdsFarmerDef", "cdsIndividualList",
          "cdsReportTables", "cdsIndReportResults", "cdsFinalReportResults", "cdsFinalReportHeadings"})
        CreateClientDataSet(QLatin1String(name));
}

void TdmVmBenchRepOutput::Clear()
{
    TdmVmCustomOutputClient::Clear();
    ClearResults();
}

void TdmVmBenchRepOutput::ClearResults()
{
    FGridReportData->ClearAllData(false);
    FThermoReportData->Clear();
}

void TdmVmBenchRepOutput::DefineGridResultsDataSet()
{
    ClearResults();
    TVM_CustomData& matrix = *FGridReportData;
    // Unlike the call in ClearResults, this one passes true and resets the settings too, so a type
    // refused below does not keep those of the report before.
    matrix.ClearAllData(true);
    TVmLocalDatabaseFile* db = VmDbConn();
    // Without a database the type is 0, which is no benchmark type; the test below then returns,
    // and db can be used freely after it.
    const int type = db ? db->CurrentRepType() : 0;
    if (!BenchCode::IsWholeFarm(type) && type != BenchCode::Crop && type != BenchCode::Livestock)
        return;
    const bool farms = BenchCode::IsWholeFarm(type);
    matrix.bGettingFarmData = farms;
    matrix.bShowAverage = true;
    matrix.bSortRowsByOneCol = false;
    matrix.bPrintFarmIDs = false;
    matrix.bHighLightFarm = false;
    matrix.iCurrentDataType = farms ? 1 : (type == BenchCode::Crop ? 2 : 3);
    matrix.iTheReportType = type;
    matrix.sHighLightFarmCompare.clear();
    matrix.sHighLightFarmDisplay.clear();

    TdmVelmorDbClient* client = db->VelmorFileTables();
    const BenchControlOptions control = BenchControlOptions::Read(client);
    matrix.bHighlightAllEntAsOne = control.HighlightAllEntAsOne;
    matrix.bUseCropAveForThermo = control.UseCropAveForThermo;

    const TRankRepOpts* options = client ? &client->RunTimeOptions().CurrRankRepOptions() : nullptr;
    if (options && options->iHLightCode == kHighlightOneFarm) {
        matrix.bHighLightFarm = true;
        // Rows are matched by farm for whole farm reports, and for enterprise reports that use the
        // crop average; otherwise by the single enterprise. The displayed ID is the farm's in both
        // cases.
        matrix.sHighLightFarmCompare =
            farms || control.UseCropAveForThermo ? options->sHLightMarbelID : options->sHLightEntID;
        matrix.sHighLightFarmDisplay = options->sHLightFarmID;
    }
    matrix.bShowHighLowSplit = false;
    matrix.iSplitPercentage = 0;
}

TdmVmBenchRepOutput& TVmBenchReporter::BenchOutput() const
{
    // The pointer form of the cast yields null for a missing output as well as for one of another
    // kind, so one test covers both.
    auto* output = dynamic_cast<TdmVmBenchRepOutput*>(Output());
    if (!output)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return *output;
}

QString TVmBenchReporter::ReportDescription() const
{
    if (!FReportDescription.isEmpty() || !VmDbConn())
        return FReportDescription;
    return VmDbConn()->CurrentRepName();
}

QString TVmBenchReporter::ReportSortedByDesc() const
{
    if (!FReportSortedByDesc.isEmpty() || !VmDbConn())
        return FReportSortedByDesc;
    return VmDbConn()->CurrentRepSort();
}
