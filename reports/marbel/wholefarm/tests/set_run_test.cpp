// The whole-farm report set as the program runs it, over generated farms:
// every page registered, made, calculated and printed into one PDF file.
#include <QFile>

#include "core/dm_vm_central_opts_client.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query_result_cache.h"
#include "platform/pdf/pdf_assembler.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "reports/marbel/marbel_page_registry.h"
#include "reports/marbel/vm_marbel_rep_module.h"
#include "reports/marbel/vm_marbel_report_master.h"
#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"
#include "reports/marbel/wholefarm/wholefarm_pages.h"
#include "testing/statement_recorder.h"

class WholeFarmSetRunTest : public WholeFarmTestBase
{ };

// The pages read the same farm tables one after the other: the run reads
// each of them once, and what the pages print is what they print without
// the kept results.
TEST_F(WholeFarmSetRunTest, TheSetRunsEachStatementOnceAndPrintsEveryPage)
{
    generateFarms(60, 7);
    open();
    TMarbelPageRegistry registry;
    RegisterWholeFarmPages(registry);
    TdmVmCentralOptsClient& central = *database->VmCentralOptsTables();
    central.Fill_MarbelFarmRepCds();
    TClientDataSet* rows = central.RTcdsMarbelFarmReps;
    int checked = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const bool page = registry.WholeFarmPage(rows->FieldByName(QStringLiteral("ReportId"))->AsInteger());
        rows->Edit();
        rows->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(page);
        rows->Post();
        checked += page ? 1 : 0;
    }
    ASSERT_GT(checked, 10);
    TSummRepOpts& summary = client().RunTimeOptions().CurrSummRepOptions();
    summary.iColumnCodeUsed = 1;
    summary.bShowAverageCol = true;
    state.repControlData = controls;
    env.Messages = &messages;
    env.OpenDocument = [](const QString&) { return true; };

    auto runSet = [&](const QString& pdf) {
        TVmCustomReportEngine setEngine(env, QString());
        auto module = TVmCustomModule::New<TVmMarbelRepModule>(database.get(), QString(), &setEngine);
        module->Master()->SetPageRegistry(&registry);
        module->MakeAndSortReportList();
        EXPECT_TRUE(module->CalculateAll());
        module->Master()->StartReport(rdPDFFile, pdf, poPortrait, true);
        EXPECT_TRUE(module->PrintReport(rdPDFFile, pdf, poPortrait, true) && module->Master()->FinishReport())
            << setEngine.OutputError().toStdString();
        return PdfText(pdf);
    };
    sqlite3* handle = database->DatabaseConnection().Connection().Handle();
    QString text;
    {
        StatementRecorder recorder(handle);
        text = runSet(fixture.path() + QStringLiteral(".set.pdf"));
        EXPECT_EQ(recorder.Repeats(), QStringList());
        EXPECT_GT(recorder.Statements().size(), 10);
    }
    QFile file(fixture.path() + QStringLiteral(".set.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GE(pdfPageCount(file.readAll()), checked);
    EXPECT_EQ(database->DatabaseConnection().Connection().ResultCache(), nullptr);

    // The same run with nothing kept (a cache of no room serves the run
    // instead of the module's own) asks again and prints the same.
    QueryResultCache nothingKept(database->DatabaseConnection().Connection(), 0);
    StatementRecorder recorder(handle);
    EXPECT_EQ(runSet(fixture.path() + QStringLiteral(".uncached.pdf")), text);
    EXPECT_GT(recorder.Repeats().size(), 10);
}
