// The central options client's lists and Marbel report lists, and the
// stored-report definitions client: loading one definition with its rows,
// new rows' defaults, saving and deleting through the setup server, and
// copying the rows of another definition.
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/dm_ld_set_file_server.h"
#include "core/dm_vm_central_opts_client.h"
#include "core/dm_vm_central_opts_server.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "core/tests/reference_pair.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_statement.h"
#include "testing/reference_fixture.h"

namespace {

using CentralOptions = ReferencePair<TdmVmCentralOptsServer, TdmVmCentralOptsClient>;
using ReportDefinitions = ReferencePair<TdmLdSetFileServer, TdmVMHDBReportsSetupClient>;

// A catalogue of five reports, two of them available for summary.
const ReferenceFileChange fiveReports{
    ReferenceFile::CentralOptions,
    QStringLiteral("DELETE FROM FarmReports WHERE ID > 5;"
                   "UPDATE FarmReports SET AvailableForSummary = 0 WHERE ID IN (1, 3, 5);")};

// Key of the definition "Balance Sheet Trend", whose eight rows are the source of the copy.
const QString trendReport = QStringLiteral("{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C01}");
const QString summaryReport = QStringLiteral("{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C03}");

// Counts through the server's own connection, so it sees what was really stored and not what a
// client holds in memory. The statement needs one parameter, at index 0, and must be a count(*),
// which yields a row even when nothing matches; that is why the result of step() is not examined.
int storedCount(TdmLdSetFileServer& server, const QString& sql, const QString& key)
{
    SqlStatement statement(server.Connection(), sql);
    statement.bind(0, key);
    statement.step();
    return int(statement.columnInt64(0));
}

} // namespace

TEST(CentralOptionsClient, MarbelFarmReportsAndCategoryFilters)
{
    ReferenceFixture fixture({fiveReports});
    CentralOptions options(fixture.path(ReferenceFile::CentralOptions));
    TdmVmCentralOptsClient& c = *options.client;
    ASSERT_TRUE(c.LoadData(QString())) << c.LoadDataErrMsg.toStdString();
    EXPECT_FALSE(c.cdsMarbelUserQuery->Active());
    // The crop and livestock report lists differ in their columns: only the crop list carries
    // IsOrganic.
    EXPECT_TRUE(c.RTcdsMarbelCropReps->FindField("IsOrganic"));
    EXPECT_FALSE(c.RTcdsMarbelLvstReps->FindField("IsOrganic"));

    // Filled twice: the list holds the available reports once, unticked.
    c.Fill_MarbelFarmRepCds();
    c.Fill_MarbelFarmRepCds();
    TClientDataSet* reps = c.RTcdsMarbelFarmReps;
    // Of reports 1 to 5, the fixture makes 1, 3 and 5 unavailable, which leaves 2. A second fill
    // that added to the first would give 4.
    ASSERT_EQ(reps->RecordCount(), 2);
    QStringList descriptions;
    for (reps->First(); !reps->Eof(); reps->Next()) {
        descriptions << reps->FieldByName("Description")->AsString();
        EXPECT_FALSE(reps->FieldByName("Checked")->AsBoolean());
        EXPECT_EQ(reps->FieldByName("ContractCode")->AsInteger(), -1);
        // Until reordered, a report's place is its own id.
        EXPECT_EQ(reps->FieldByName("ReportOrder")->AsInteger(), reps->FieldByName("ReportId")->AsInteger());
        // A GUID text has 32 digits, 4 hyphens and 2 braces, 38 characters together.
        EXPECT_EQ(reps->FieldByName("cdsGuid")->AsString().size(), 38);
    }
    EXPECT_EQ(descriptions, QStringList({"Inventory Changes", "Profitability Measures"}));
    // Filling must not count as editing, or an untouched list would look as if it had changes to
    // save.
    EXPECT_EQ(reps->ChangeCount(), 0);

    c.FilterCropCategories(205);
    EXPECT_EQ(c.cdsCropCategories->RecordCount(), 2);
    EXPECT_EQ(c.cdsCropCategories->RecNo(), 1);
    // Moves off the first row, so that RecNo 1 after the next filter shows a real return to the
    // start.
    c.cdsCropCategories->Next();
    c.FilterCropCategories(204);
    EXPECT_EQ(c.cdsCropCategories->Filter(), "CategoryId = 204");
    EXPECT_EQ(c.cdsCropCategories->RecordCount(), 13);
    EXPECT_EQ(c.cdsCropCategories->RecNo(), 1);

    // An empty text means the close succeeded. The client's pointers become null, but the local
    // reps is a separate copy and is not reset with them, so it must not be used from here on.
    EXPECT_EQ(c.SpecialClose(), QString());
    EXPECT_EQ(c.cdsFarmReports, nullptr);
    EXPECT_EQ(c.RTcdsMarbelLvstReps, nullptr);
}

TEST(ReportDefinitionsClient, LoadEditSaveCopyAndDelete)
{
    ReferenceFixture fixture;
    ReportDefinitions reports(fixture.path(ReferenceFile::Setup));
    TdmVMHDBReportsSetupClient& c = *reports.client;

    // One definition with its rows in display order.
    ASSERT_TRUE(c.LoadData(trendReport)) << c.LoadDataErrMsg.toStdString();
    EXPECT_EQ(c.cdsHDBReportMain->RecordCount(), 1);
    EXPECT_EQ(c.cdsHDBReportMain->FieldByName("Description")->AsString(), "Balance Sheet Trend");
    EXPECT_EQ(c.cdsHDBReportRows->RecordCount(), 8);
    // Starting at -1 lets the first row have order 0. The strict comparison also rules out
    // duplicates, which the search by DisplayOrder further down relies on.
    int previous = -1;
    for (c.cdsHDBReportRows->First(); !c.cdsHDBReportRows->Eof(); c.cdsHDBReportRows->Next()) {
        EXPECT_GT(c.cdsHDBReportRows->FieldByName("DisplayOrder")->AsInteger(), previous);
        previous = c.cdsHDBReportRows->FieldByName("DisplayOrder")->AsInteger();
    }

    // A new definition: its defaults, then the source's rows with new keys.
    TdmVMHDBReportsSetupClient copy(reports.server->GetLocalRemoteServer(), reports.server);
    // The key is not stored, so loading reports false, yet the data sets can still take a new
    // record, as the Append below does.
    ASSERT_FALSE(copy.LoadData(QStringLiteral("{00000000-0000-4000-8000-00000000CAFE}")));
    // One second of slack, since a default time kept in whole seconds could otherwise fall just
    // before this moment.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Append alone fills the defaults; the checks below run before any field is set by hand.
    copy.cdsHDBReportMain->Append();
    TClientDataSet* main = copy.cdsHDBReportMain;
    EXPECT_EQ(main->Fields()[0]->AsString().size(), 38);
    EXPECT_EQ(main->FieldByName("ReportType")->AsInteger(), 0);
    EXPECT_TRUE(main->FieldByName("Active")->AsBoolean());
    EXPECT_TRUE(main->FieldByName("IsUserDefined")->AsBoolean());
    EXPECT_GE(main->FieldByName("DateCreated")->AsDateTime(), before);
    EXPECT_GE(main->FieldByName("UserDateModified")->AsDateTime(), before);
    // 30 December 1899 is day zero of OLE dates, so this field starts at zero while the two dates
    // above start at the current time.
    EXPECT_EQ(main->FieldByName("ORSELDateModified")->AsDateTime().date(), QDate(1899, 12, 30));
    main->FieldByName("Description")->SetAsString("My trend");
    main->Post();
    const QString newReport = main->Fields()[0]->AsString();

    // The new main record is already posted, and the copied rows must carry its key instead of the
    // source's.
    ASSERT_TRUE(copy.SetupDataFromCopy(&c));
    ASSERT_EQ(copy.cdsHDBReportRows->RecordCount(), 8);
    for (c.cdsHDBReportRows->First(); !c.cdsHDBReportRows->Eof(); c.cdsHDBReportRows->Next()) {
        const int order = c.cdsHDBReportRows->FieldByName("DisplayOrder")->AsInteger();
        // Rows are paired by display order because their keys differ on purpose: both sets are
        // stored in one table, where a reused key would clash with the source's row.
        ASSERT_TRUE(copy.cdsHDBReportRows->Locate("DisplayOrder", order));
        for (const char* field : {"HistoricCode", "DisplayDescription", "FontStyle"})
            EXPECT_EQ(copy.cdsHDBReportRows->FieldByName(field)->AsString(),
                      c.cdsHDBReportRows->FieldByName(field)->AsString());
        EXPECT_NE(copy.cdsHDBReportRows->Fields()[0]->AsString(), c.cdsHDBReportRows->Fields()[0]->AsString());
        EXPECT_EQ(copy.cdsHDBReportRows->FieldByName("HDBReportMain_GUID")->AsString(), newReport);
    }
    copy.cdsHDBReportRows->Append();
    EXPECT_EQ(copy.cdsHDBReportRows->FieldByName("HistoricCode")->AsInteger(), 0);
    EXPECT_EQ(copy.cdsHDBReportRows->FieldByName("FontStyle")->AsInteger(), 0);
    // The blank row served only to show its defaults. Cancelling drops it, so the save below
    // stores 8 rows and not 9.
    copy.cdsHDBReportRows->Cancel();

    ASSERT_TRUE(copy.SaveData());
    const QString rowsOf = "select count(*) from HDBReportRows where HDBReportMain_GUID = ?";
    EXPECT_EQ(storedCount(*reports.server, rowsOf, newReport), 8);
    // The source still has its 8 rows, so they were copied and not moved to the new definition.
    EXPECT_EQ(storedCount(*reports.server, rowsOf, trendReport), 8);

    // Deleting a definition deletes its rows.
    ASSERT_TRUE(copy.LoadData(newReport));
    // Only the main record is deleted here. The test never touches the rows itself, so their count
    // of 0 after saving comes from the deletion of their definition.
    copy.cdsHDBReportMain->Delete();
    ASSERT_TRUE(copy.SaveData());
    EXPECT_EQ(
        storedCount(*reports.server, "select count(*) from HDBReportMain where HDBReportMain_GUID = ?", newReport), 0);
    EXPECT_EQ(storedCount(*reports.server, rowsOf, newReport), 0);

    // Only a definitions client can be copied from.
    CentralOptions options(fixture.path(ReferenceFile::CentralOptions));
    // The parameter accepts other kinds of client, so a wrong source compiles and is caught only
    // at run time. The try block allows the message to be compared, and ADD_FAILURE reports a call
    // that returns without throwing.
    try {
        copy.SetupDataFromCopy(options.client.get());
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Source data is not the correct type in SetupDataFromCopy.");
    }
}
