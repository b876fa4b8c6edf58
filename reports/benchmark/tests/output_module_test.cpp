// The benchmark output module's preparation by report type, the reporter's
// description texts, and the web edition's measure statement run on the
// embedded engine (a farm-year without a row in a measure table has no
// value there instead of counting as 0).
#include <gtest/gtest.h>

#include "rankingdb/database/ranking_sql_access.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/tests/bench_test_support.h"

namespace {

class BenchOutputModule : public BenchTestBase
{ };

TEST_F(BenchOutputModule, PreparationByReportTypeAndHighlightKey)
{
    openBench(0);
    TRankRepOpts& options = client->RunTimeOptions().CurrRankRepOptions();
    options.iHLightCode = 2;
    options.sHLightMarbelID = QStringLiteral("farm-year");
    options.sHLightEntID = QStringLiteral("enterprise");
    options.sHLightFarmID = QStringLiteral("1234");
    struct Case
    {
        int type;
        bool cropAverage;
        bool prepared;
        int dataType;
        const char* key;
    };
    const Case cases[] = {
        {BenchCode::BalanceSheet, false, false, 0, ""},
        {BenchCode::WholeFarm, false, true, 1, "farm-year"},
        {BenchCode::WholeFarmDefinition, false, true, 1, "farm-year"},
        {BenchCode::Crop, false, true, 2, "enterprise"},
        {BenchCode::Crop, true, true, 2, "farm-year"},
        {BenchCode::Livestock, false, true, 3, "enterprise"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        database->SetCurrentRepType(c.type);
        setControl("UseCropAveForThermo", c.cropAverage);
        auto out = TdmVmCustomOutputClient::New<TdmVmBenchRepOutput>(database.get());
        out->GridReportData()->bHighLightFarm = true;
        out->ThermoReportData()->AddOneMoreLine();
        out->DefineGridResultsDataSet();
        const TVM_CustomData& matrix = *out->GridReportData();
        EXPECT_EQ(out->ThermoReportData()->iTotalLines(), 0);
        EXPECT_EQ(matrix.bHighLightFarm, c.prepared);
        EXPECT_EQ(matrix.bShowAverage, c.prepared);
        EXPECT_EQ(matrix.iCurrentDataType, c.dataType);
        EXPECT_EQ(matrix.sHighLightFarmCompare, QLatin1String(c.key));
        EXPECT_EQ(matrix.bUseCropAveForThermo, c.prepared && c.cropAverage);
    }

    // The reporter's texts fall back to the open database's.
    database->SetCurrentRepSort(QStringLiteral("Net farm income"));
    auto out = TdmVmCustomOutputClient::New<TdmVmBenchRepOutput>(database.get());
    TVmBenchReporter reporter(database.get(), out.get(), nullptr);
    EXPECT_EQ(reporter.ReportDescription(), QStringLiteral("Farm Benchmarks"));
    EXPECT_EQ(reporter.ReportSortedByDesc(), QStringLiteral("Net farm income"));
    reporter.SetReportDescription(QStringLiteral("Own"));
    EXPECT_EQ(reporter.ReportDescription(), QStringLiteral("Own"));
}

TEST_F(BenchOutputModule, WebEditionStatementLeavesFarmsWithoutARowWithoutAValue)
{
    // Twelve farm-years with a gross income; the first three lack FM_GENIN.
    QStringList farms;
    for (int i = 1; i <= 12; ++i) {
        const QString id = fixture.addFarmYear({.year = kBenchYear});
        farms << id;
        fixture.exec(QStringLiteral("insert into FM_PRFLQ (FM_PRFLQ_Guid, HdbMainDataId, GrossFarmIncomeAccr) values "
                                    "(?, ?, ?)"),
                     {newKey(), id, 10.0 * i});
        if (i > 3)
            fixture.exec(QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId, TotalCropAcres) "
                                        "values (?, ?, ?)"),
                         {newKey(), id, 100.0 * i});
    }
    openBench(BenchCode::WholeFarm);
    addMeasure({"FM_PRFLQ", "GrossFarmIncomeAccr", 1001, 0, false, "Gross"});
    addMeasure({"FM_GENIN", "TotalCropAcres", 1002, 0, false, "Acres"});
    const QString sql = TVmBenchRepCalculations::WholeFarmRemoteSql(
        QStringLiteral("select HdbMainDataId, AnalysisType, Year from HdbMainData"),
        *client->RunTimeOptions().CurrRankRepOptions().tlThermoVarList);
    QString error;
    ASSERT_TRUE(OpenGenericCdsLocal(client->cdsGeneric, sql, &error)) << error.toStdString();
    // The left join keeps only farm-years with every measure table's row in
    // its measure part: the others come with no value at all.
    int withoutValue = 0;
    for (client->cdsGeneric->First(); !client->cdsGeneric->Eof(); client->cdsGeneric->Next())
        withoutValue += client->cdsGeneric->FieldByName(QStringLiteral("TotalCropAcres"))->IsNull() ? 1 : 0;
    EXPECT_EQ(client->cdsGeneric->RecordCount(), 12);
    EXPECT_EQ(withoutValue, 3);
    client->cdsGeneric->Close();
}

} // namespace
