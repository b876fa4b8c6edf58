// The farm file module and the modules of a farm file's historical tables:
// which files open and how, farm-years loaded with their rows nested below
// them, the year cursor, the datasets by report code, the defaults of new
// rows and the farm-year columns the import reads.
#include <gtest/gtest.h>

#include "core/ld_server_dm_list.h"
#include "core/server_module_registry.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/sql_query.h"
#include "rankingdb/client/dm_hdb_client.h"
#include "rankingdb/database/dm_ld_hdb_server.h"
#include "rankingdb/farmfiles/dm_farm_file_sql.h"
#include "rankingdb/farmfiles/farm_file_source.h"
#include "rankingdb/tests/farm_import_fixture.h"

namespace {

// The generated files belong to one set shared by the whole test program. A test that changes
// permissions or content therefore works on copies in its own temporary folder, which is removed
// together with the fixture.
class FarmFileModulesTest : public ::testing::Test
{
protected:
    const GeneratedFarmFiles& generated = GeneratedFarmFiles::instance();
    QTemporaryDir dir;
};

// The farm file opened read-only with its HDB client.
class HdbClientTest : public FarmFileModulesTest
{
protected:
    void SetUp() override
    {
        // The seventh argument of OpenDataFile asks for read-only, so the tests on this fixture
        // cannot change the shared generated file.
        file = generated.file(FarmFileCase::Regular);
        ASSERT_TRUE(farmFile.OpenDataFile(file.path, file.fileName, JetOleDbProvider, true, true, false, true, false));
        // The module has to be registered before the server list looks it up by the client's
        // server interface.
        RegisterLdHdbServerModule(registry);
        // The list is a temporary that ends with this statement. The shared pointer holds the
        // server until the client below has been given it.
        std::shared_ptr<TdmLdCustomServer> server = TLdServerDMList(farmFile.GetSQLConnection(), registry)
                                                        .GetServerDataModule(TdmHdbClient::GetServerInterface());
        client = std::make_unique<TdmHdbClient>(nullptr, customer, 1, nullptr, nullptr, server,
                                                server->GetLocalRemoteServer());
        // The keys are read from the file by year, so that the tests can name farm-years by year.
        // A year the file lacks would give an empty text here, and LoadData would be asked for a
        // key that does not exist.
        for (int year : {2010, 2011, 2012})
            ids[year] = queryValue(*farmFile.GetSQLConnection(),
                                   QStringLiteral("select HdbMainDataId from HdbMainData where Year = %1").arg(year))
                            .toString();
    }

    int farmCount(const QString& sql) { return queryInt(*farmFile.GetSQLConnection(), sql); }

    GeneratedFarmFile file;
    // Members are destroyed in reverse order, so the client goes before the registry and before
    // the file whose connection its server was made with. Keep client declared after both.
    TDmFarmFileSql farmFile;
    ServerModuleRegistry registry;
    std::unique_ptr<TdmHdbClient> client;
    QHash<int, QString> ids;
    // Handed to the client's constructor; new farm-years must carry it as their FileId.
    const QString customer = QStringLiteral("{C0570000-0000-4000-8000-000000000001}");
};

} // namespace

TEST_F(FarmFileModulesTest, OpensFarmFilesReadOnlyWhenAskedOrWhenTheFileSaysSo)
{
    const GeneratedFarmFile& regular = generated.file(FarmFileCase::Regular);
    const QString writable = dir.filePath(QStringLiteral("Writable.LDX"));
    const QString locked = dir.filePath(QStringLiteral("Locked.LDX"));
    for (const QString& path : {writable, locked})
        ASSERT_TRUE(QFile::copy(regular.path, path));
    // QFile::copy carries the permissions of the source over, so both copies get theirs set
    // explicitly. Locked.LDX loses its write permission, which must make it open read-only
    // although the caller did not ask for that.
    QFile::setPermissions(writable, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    const struct
    {
        const char* name;
        QString path;
        QString provider;
        bool readOnly;
        bool opens;
        // What ReadOnly must answer after the attempt. It is false for a file that does not open,
        // even where read-only was asked for.
        bool openedReadOnly;
    } cases[] = {
        {"writable", writable, JetOleDbProvider, false, true, false},
        {"read-only asked", writable, JetOleDbProvider, true, true, true},
        {"read-only file", locked, JetOleDbProvider, false, true, true},
        {"missing file", dir.filePath(QStringLiteral("Missing.LDX")), JetOleDbProvider, true, false, false},
        {"not a database", generated.file(FarmFileCase::Unreadable).path, JetOleDbProvider, true, false, false},
        {"unknown provider", writable, QStringLiteral("Other.Provider"), true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDmFarmFileSql farmFile;
        EXPECT_EQ(
            farmFile.OpenDataFile(c.path, QStringLiteral("Short"), c.provider, true, true, false, c.readOnly, false),
            c.opens);
        EXPECT_EQ(farmFile.IsFileOpen(), c.opens);
        EXPECT_EQ(farmFile.ReadOnly(), c.openedReadOnly);
        // The lock status is -1 whether or not the file opened.
        EXPECT_EQ(farmFile.LockStatus(), -1);
        if (c.opens) {
            EXPECT_EQ(farmFile.ShortFileName(), QStringLiteral("Short"));
            // A read-only file refuses writes at the engine.
            bool wrote = true;
            // The first two cases use the same copy. The delete goes through in the first, so in
            // the second the refusal must not depend on there being rows left to delete.
            try {
                farmFile.GetSQLConnection()->ExecSQL(QStringLiteral("delete from DbMain"));
            } catch (const Exception&) {
                wrote = false;
            }
            EXPECT_EQ(wrote, !c.openedReadOnly);
        }
        // Closing is called after failed opens as well, and must then also leave no file name
        // behind.
        farmFile.CloseDataFile();
        EXPECT_FALSE(farmFile.IsFileOpen());
        EXPECT_TRUE(farmFile.FullFileName().isEmpty());
    }
}

// Closing runs from the destructor and after a failed open: a query whose
// close raises (here a listener that cannot let go) does not keep the file
// open.
TEST_F(FarmFileModulesTest, ClosingClosesTheFileWhenTheQuerysCloseRaises)
{
    const GeneratedFarmFile& regular = generated.file(FarmFileCase::Regular);
    TDmFarmFileSql farmFile;
    ASSERT_TRUE(
        farmFile.OpenDataFile(regular.path, regular.fileName, JetOleDbProvider, true, true, false, true, false));
    // The query must be open when the file closes, or its close would have nothing to tell the
    // listener.
    farmFile.sdsGeneric.SetSQL(QStringLiteral("select * from DbMain"));
    farmFile.sdsGeneric.Open();
    // Added only after Open, so that no change notice of the opening itself raises here, outside
    // the call under test.
    farmFile.sdsGeneric.AddDataLink([](TDataEvent event) {
        if (event == deDataSetChange)
            throw EDatabaseError(QStringLiteral("the listener cannot let go"));
    });
    EXPECT_NO_THROW(farmFile.CloseDataFile());
    EXPECT_FALSE(farmFile.IsFileOpen());
    EXPECT_TRUE(farmFile.FullFileName().isEmpty());
}

TEST_F(HdbClientTest, LoadsFarmYearsInYearOrderWithTheirRows)
{
    // The keys are given as 2012, 2010, 2011, so the rising order checked below cannot come from
    // the order of the request.
    ASSERT_TRUE(client->LoadData(ids[2012] + QLatin1Char(',') + ids[2010] + QLatin1Char(',') + ids[2011]))
        << client->LoadDataErrMsg.toStdString();
    TClientDataSet* years = client->cdsHdbMainData;
    ASSERT_EQ(years->RecordCount(), 3);
    int expectedYear = 2010;
    for (years->First(); !years->Eof(); years->Next(), ++expectedYear) {
        SCOPED_TRACE(expectedYear);
        EXPECT_EQ(years->FieldByName(QStringLiteral("Year"))->AsInteger(), expectedYear);
        const QString id = years->FieldByName(QStringLiteral("HdbMainDataId"))->AsString();
        // The nested datasets show only the rows of the current farm-year, so these counts have to
        // follow each move of the outer cursor.
        EXPECT_EQ(client->cdsCp_Genin->RecordCount(),
                  farmCount(QStringLiteral("select count(*) from CP_GENIN where HdbMainDataId = '%1'").arg(id)));
        EXPECT_EQ(client->cdsFm_Genin->RecordCount(), 1);
        // The third level hangs on the current crop row: the expenses are compared for the crop
        // the nested cursor stands on after the move, not for the whole farm-year.
        const QString crop = client->cdsCp_Genin->FieldByName(QStringLiteral("CP_GENIN_Guid"))->AsString();
        EXPECT_EQ(client->cdsCp_DirEx->RecordCount(),
                  farmCount(QStringLiteral("select count(*) from CP_DIREX where CP_GENIN_Guid = '%1'").arg(crop)));
        // Keeps the comparison above from passing as 0 = 0.
        EXPECT_GT(client->cdsCp_DirEx->RecordCount(), 0);
    }

    // The year cursor: a year no farm-year has leaves the cursor where it
    // was, and asking for it again does nothing.
    client->SetActiveYear(2011);
    EXPECT_EQ(years->FieldByName(QStringLiteral("Year"))->AsInteger(), 2011);
    client->SetActiveYear(1999);
    // The year asked for is remembered although no row has it, which is what makes the second
    // request for 1999 a repeat.
    EXPECT_EQ(client->ActiveYear(), 1999);
    EXPECT_EQ(years->FieldByName(QStringLiteral("Year"))->AsInteger(), 2011);
    // Moved by hand to 2010, so a repeat that went back to 2011 would show.
    years->First();
    client->SetActiveYear(1999);
    EXPECT_EQ(years->FieldByName(QStringLiteral("Year"))->AsInteger(), 2010);
}

// Several codes may share one dataset, as 41 and 46 do. A code without a dataset, such as 26
// between the known 25 and 52, gives a null pointer that callers have to check.
TEST_F(HdbClientTest, AnswersDatasetsByReportCode)
{
    EXPECT_EQ(client->GetDatasetByCode(41), client->cdsLv_FdExp);
    EXPECT_EQ(client->GetDatasetByCode(46), client->cdsLv_FdExp);
    EXPECT_EQ(client->GetDatasetByCode(1), client->cdsFm_Genin);
    EXPECT_EQ(client->GetDatasetByCode(25), client->cdsC_N_I_Info);
    EXPECT_EQ(client->GetDatasetByCode(52), client->cdsVa_OvhEx);
    EXPECT_EQ(client->GetDatasetByCode(26), nullptr);
    EXPECT_EQ(client->GetDatasetByCode(0), nullptr);
}

TEST_F(HdbClientTest, NewRowsGetTheFarmFileDefaults)
{
    ASSERT_TRUE(client->LoadData(ids[2012]));
    TClientDataSet* main = client->cdsHdbMainData;
    main->Append();
    const QString newId = main->FieldByName(QStringLiteral("HdbMainDataId"))->AsString();
    EXPECT_TRUE(IsGuidText(newId));
    // The active key follows the new row at once, before it is posted.
    EXPECT_EQ(client->ActiveMainCDSGuid(), newId);
    EXPECT_EQ(main->FieldByName(QStringLiteral("FileId"))->AsString(), customer);
    EXPECT_TRUE(main->FieldByName(QStringLiteral("TenantId"))->IsNull());
    // Day zero of the OLE date count: the field is given the date value 0 and is not left null.
    EXPECT_EQ(main->FieldByName(QStringLiteral("LdSourceDateModified"))->AsDateTime().date(), QDate(1899, 12, 30));
    EXPECT_FALSE(main->FieldByName(QStringLiteral("LoadInVelmorQvn"))->AsBoolean());
    // Drops the new farm-year, so that the nested rows appended below belong to the loaded one of
    // 2012.
    main->Cancel();

    const struct
    {
        TClientDataSet* dataSet;
        const char* field;
        QVariant value;
    } defaults[] = {
        {client->cdsCp_Genin, "CoverCrop", -1},
        {client->cdsCp_Genin, "CombinedWithCoverCrop", 0},
        {client->cdsCp_Genin, "SpecialSortList", QString()},
        {client->cdsCp_DirEx, "ExpenseSharePercentage", 100},
        {client->cdsFm_PrfLq, "NAICSCode", 111900},
        {client->cdsFm_LvTrendInfo, "GenderType", -1},
        {client->cdsC_N_I_Info, "MonthsInPeriod", 12},
        {client->cdsFm_Genin, "YearBornOperator3", 0},
        {client->cdsLv_Genin, "ContractCode", -1},
        {client->cdsVa_Genin, "GeneralDescription", QString()},
    };
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.dataSet->Name().toStdString() + "." + d.field);
        d.dataSet->Append();
        // Relies on the key being the first field of each dataset in the table.
        EXPECT_TRUE(IsGuidText(d.dataSet->Fields()[0]->AsString()));
        EXPECT_EQ(d.dataSet->FieldByName(QLatin1String(d.field))->AsString(), d.value.toString());
        // Needed beside the text comparison, which for the empty defaults could not tell an empty
        // text from a null.
        EXPECT_FALSE(d.dataSet->FieldByName(QLatin1String(d.field))->IsNull());
        d.dataSet->Cancel();
    }
    // Market-channel rows get only the generic defaults.
    client->cdsMC_Genin->Append();
    EXPECT_TRUE(client->cdsMC_Genin->FieldByName(QStringLiteral("DuplicateCount"))->IsNull());
    client->cdsMC_Genin->Cancel();
}

TEST_F(FarmFileModulesTest, FarmYearLayoutIsTheOneFarmFilesDeclare)
{
    // The import converts farm-year values to these columns; a farm file
    // that declared them otherwise would be read by other rules.
    TSqlConnection db;
    db.Open(generated.file(FarmFileCase::Regular).path, TSqlConnection::omReadOnly);
    TSqlQuery farmYears;
    farmYears.SetConnection(&db);
    // The condition is never true: no rows are read, but the field definitions are still filled.
    farmYears.SetSQL(QStringLiteral("select * from HdbMainData where 0 = 1"));
    farmYears.Open();
    const std::vector<FarmFileColumn>& layout = FarmFileHdbMainDataColumns();
    // Equal counts together with the search by name below show that neither side has a column the
    // other lacks. The order of the columns is not compared.
    ASSERT_EQ(farmYears.FieldDefs().Count(), int(layout.size()));
    for (const FarmFileColumn& column : layout) {
        SCOPED_TRACE(column.name.toStdString());
        const TFieldDef* declared = farmYears.FieldDefs().Find(column.name);
        ASSERT_NE(declared, nullptr);
        EXPECT_EQ(declared->DataType, column.type);
        EXPECT_EQ(declared->Size, column.size);
    }
}
