// The client review: the list of loaded files filled from their latest
// farm-year, deleting whole clients (each all or nothing, the run-time lists
// rebuilt afterwards in both editions), and clearing every name before the
// database is shared.
#include <QFile>
#include <gtest/gtest.h>

#include "rankingdb/client/client_review.h"
#include "rankingdb/client/client_tools_texts.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/tests/client_rows_fixture.h"
#include "rankingdb/tests/farm_import_fixture.h"
#include "rankingdb/tests/run_time_test_environment.h"

namespace {

class RecordingReviewView : public ClientReviewView
{
public:
    void SetControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
    void ListChanged() override { ++listChanges; }
    bool RunNameClearing() override { return true; }
    void RunClientListPrint() override { }
    void RunFarmFileScan() override { ++scans; }

    bool controlsEnabled = true;
    int listChanges = 0;
    int scans = 0;
};

class ClientReviewTest : public RunTimeDatasetsTestBase
{
protected:
    TSqlConnection& db() { return fixture.db(); }
    // Reaches through the opened database, so it may be called after openReview() and before
    // database.reset().
    TSqlConnection& openConnection() { return database->DatabaseConnection().Connection(); }

    // Three loaded files: Ann (two years), Cal (one), and Dee (no farm-year).
    void writeThreeClients()
    {
        addClientFile(db(), ann);
        addClientYear(db(), ann, {.year = 2010, .name = QStringLiteral("Ann Old"), .age = 44});
        addClientYear(db(), ann, {.year = 2011, .name = QStringLiteral("Ann Field"), .age = 45});
        addClientFile(db(), cal);
        addClientYear(db(), cal, {.year = 2009, .name = QStringLiteral("Cal Crop")});
        addClientFile(db(), dee);
    }

    // The client rows must be written before this call, because BuildList() fills the list at once
    // from what the database then holds. The caller owns the logic, which works with the fixture's
    // view, messages and database.
    std::unique_ptr<ClientReviewLogic> openReview(bool velmor = true)
    {
        open();
        auto logic = std::make_unique<ClientReviewLogic>(view, messages, *database, velmor);
        logic->BuildList();
        return logic;
    }

    // Leaves the first and last name at the defaults, Ann and Field. The three files need
    // different values of n because their keys are computed from it.
    const ClientFileSpec ann{.n = 1, .farmId = 101, .fileName = QStringLiteral("Ann.LDX")};
    const ClientFileSpec cal{.n = 2,
                             .farmId = 102,
                             .fileName = QStringLiteral("Cal.LDX"),
                             .firstName = QStringLiteral("Cal"),
                             .lastName = QStringLiteral("Crop")};
    const ClientFileSpec dee{.n = 3,
                             .farmId = 103,
                             .fileName = QStringLiteral("Dee.LDX"),
                             .firstName = QStringLiteral("Dee"),
                             .lastName = QStringLiteral("Quenby")};
    RecordingReviewView view;
};

// The answer points into the caller's list, so it holds only while that list lives unchanged. A
// missing file gives a failure and a null pointer, which callers have to check before they read
// the row.
const ClientListRow* rowOf(const QList<ClientListRow>& rows, const QString& fileName)
{
    for (const ClientListRow& row : rows) {
        if (row.FileName == fileName)
            return &row;
    }
    // ADD_FAILURE lets the function go on to its return. The ASSERT macros cannot be used here,
    // since they return without a value.
    ADD_FAILURE() << "no row for " << fileName.toStdString();
    return nullptr;
}

} // namespace

TEST_F(ClientReviewTest, EachFileTakesItsLatestYear)
{
    addClientFile(db(), ann);
    addClientYear(db(), ann, {.year = 2010, .name = QStringLiteral("Ann Old"), .age = 44, .business = 2});
    addClientYear(db(), ann, {.year = 2011, .name = QStringLiteral("Ann Field"), .age = 45, .business = 4});
    // No client name in the farm-year: the FileInfo names stand in.
    addClientFile(db(), cal);
    // The expected "Cal Crop" is thus put together from the first name "Cal" and the last name
    // "Crop". The analysis flag of 0 differs from the default 1, so the check at the end cannot
    // pass on a default.
    addClientYear(db(), cal, {.year = 2009, .name = QString(), .enterpriseAnalysis = 0});
    // Loaded files without whole-farm data: nothing but the FileInfo row.
    addClientFile(db(), dee);
    // Eve and Fay keep the default farm id 101, the same as Ann's. Matching years to files by farm
    // id instead of by file would therefore show up as wrong rows.
    const ClientFileSpec eve{.n = 4, .fileName = QStringLiteral("Eve.LDX")};
    addClientFile(db(), eve);
    // A farm-year of 2011 does exist here with its crop and market rows. The list must still show
    // no year, because the whole-farm row is missing.
    addClientYear(db(), eve, {.year = 2011, .wholeFarmRow = false});
    // The latest year has no analyst, so the year before (another
    // analyst's latest) fills the row in after it.
    const ClientFileSpec fay{.n = 5, .fileName = QStringLiteral("Fay.LDX")};
    addClientFile(db(), fay);
    addClientYear(db(), fay, {.year = 2011, .name = QStringLiteral("Fay New"), .analyst = QString()});
    addClientYear(db(), fay, {.year = 2010, .name = QStringLiteral("Fay Old"), .analyst = QStringLiteral("Sam")});

    const QList<ClientListRow> rows = BuildClientList(db());
    ASSERT_EQ(rows.size(), 5);
    // A year of nullopt means that no farm-year filled the row, in which case the numbers stay 0
    // and the texts empty.
    struct Expected
    {
        QString file;
        std::optional<int> year;
        QString name;
        int age;
        int business;
        QString analyst;
    };
    const Expected cases[] = {
        {"Ann.LDX", 2011, "Ann Field", 45, 4, "Rita Analyst"},
        {"Cal.LDX", 2009, "Cal Crop", 45, 1, "Rita Analyst"},
        {"Dee.LDX", std::nullopt, "", 0, 0, ""},
        {"Eve.LDX", std::nullopt, "", 0, 0, ""},
        {"Fay.LDX", 2010, "Fay Old", 45, 1, "Sam"},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.file.toStdString());
        const ClientListRow* row = rowOf(rows, expected.file);
        // Stops the test before a null row is read. Once the loop has passed, the direct uses of
        // rowOf() below it are known to find their rows.
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Year, expected.year);
        EXPECT_EQ(row->FirstLastName, expected.name);
        EXPECT_EQ(row->AgeOfOperator1, expected.age);
        EXPECT_EQ(row->TypeOfBusiness, expected.business);
        EXPECT_EQ(row->AnalystName, expected.analyst);
        // Rows must start unselected, since the selection decides what gets deleted.
        EXPECT_FALSE(row->Selected);
    }
    EXPECT_EQ(rowOf(rows, "Ann.LDX")->Address, "1 Main St, Ames IA");
    EXPECT_EQ(rowOf(rows, "Ann.LDX")->State, 19);
    EXPECT_EQ(rowOf(rows, "Cal.LDX")->EnterpriseAnalysis, 0);
}

TEST_F(ClientReviewTest, DeletingRemovesTheClientsWholeAndRebuildsTheLists)
{
    // Both editions run in one test, so the end of each pass has to put the fixture back to where
    // writeThreeClients() can insert the same keys again.
    for (const bool velmor : {true, false}) {
        SCOPED_TRACE(velmor ? "Velmor" : "Quorvane");
        writeThreeClients();
        auto review = openReview(velmor);
        // Selects Ann, who has two farm-years, and Dee, who has none, so both kinds of file go
        // through the deletion.
        for (ClientListRow& row : review->Rows())
            row.Selected = row.FileName != "Cal.LDX";
        // The answer has to be queued before the click, because the question is asked inside it.
        messages.queueAnswer(MessageButton::Yes);
        review->DeleteSelectedClicked();

        ASSERT_EQ(review->Rows().size(), 1);
        EXPECT_EQ(review->Rows().first().FileName, "Cal.LDX");
        EXPECT_TRUE(view.controlsEnabled);
        TSqlConnection& c = openConnection();
        EXPECT_EQ(rowCount(c, "FileInfo"), 1);
        // Each of these tables held three rows, two of Ann's and one of Cal's. One row left in
        // each shows that the deletion reached down to the expenses, which hang on a crop or
        // channel and not on the file.
        for (const char* table : {"HdbMainData", "FM_GENIN", "CP_GENIN", "CP_DIREX", "MC_GENIN", "MC_DIREX"})
            EXPECT_EQ(rowCount(c, table), 1) << table;

        // The years list still shows the deleted farms' years until closing.
        review->Closing();
        // Ann's 2010 and 2011 are gone and Cal's 2009 remains, so the list was rebuilt from the
        // rows that are left.
        EXPECT_EQ(columnOf(database->VelmorFileTables()->RunTimeOptions().RTcdsRepOptYears(), "Description"),
                  QStringList({"All", "2009"}));
        // After a deletion the farm file scan runs once in the other edition and not at all in
        // Velmor.
        EXPECT_EQ(view.scans, velmor ? 0 : 1);

        // Closes the database before the fixture writes to it again, then sets the view's counters
        // back to zero for the next pass.
        database.reset();
        view = RecordingReviewView();
        fixture.exec("delete from FileInfo");
    }
}

TEST_F(ClientReviewTest, NothingHappensWithoutYesOrWithoutDeletion)
{
    writeThreeClients();
    // Uses the edition that scans after a deletion, so the zero scans checked below carry meaning.
    auto review = openReview(false);
    for (ClientListRow& row : review->Rows())
        row.Selected = true;
    messages.queueAnswer(MessageButton::No);
    review->DeleteSelectedClicked();
    review->Closing();
    EXPECT_EQ(review->Rows().size(), 3);
    EXPECT_EQ(rowCount(openConnection(), "HdbMainData"), 3);
    EXPECT_EQ(view.scans, 0);
    EXPECT_EQ(messages.texts(), QStringList({kDeleteClientsQuestion}));
}

TEST_F(ClientReviewTest, AFailedDeletionLeavesThatClientWhole)
{
    writeThreeClients();
    // Cal's crop expense refuses to go, deep inside the cascade.
    fixture.exec(QStringLiteral("create trigger KeepCal before delete on CP_DIREX when old.CP_DIREX_Guid = '%1' "
                                "begin select raise(abort, 'injected failure'); end")
                     .arg(clientKey(0xA4, 2 * 10000 + 2009)));
    auto review = openReview();
    // Taken after the opening, so that the deletion alone lies between the two snapshots.
    const QByteArray before = databaseContent(openConnection());
    for (ClientListRow& row : review->Rows())
        row.Selected = row.FileName == "Cal.LDX";
    messages.queueAnswer(MessageButton::Yes);

    // The error leaves the click as an exception, yet the controls must be enabled again and the
    // list must keep its three rows.
    EXPECT_THROW(review->DeleteSelectedClicked(), Exception);
    EXPECT_EQ(databaseContent(openConnection()), before);
    EXPECT_EQ(review->Rows().size(), 3);
    EXPECT_TRUE(view.controlsEnabled);
    EXPECT_FALSE(review->DeletedAFile());
}

TEST_F(ClientReviewTest, ClearingNamesTouchesOnlyNameColumns)
{
    writeThreeClients();
    auto review = openReview();
    TSqlConnection& c = openConnection();
    ASSERT_TRUE(RunClientNameClearing(c, messages));

    // In SQL a null compared with '' is not true, so a column passes whether it was emptied or set
    // to null.
    for (const char* column : {"ClientFirstLastName", "ClientAddrCityState", "AnalystName", "PrimaryBankerName"})
        EXPECT_EQ(rowCount(c, "HdbMainData", QStringLiteral("%1 <> ''").arg(QLatin1String(column))), 0) << column;
    for (const char* column : {"FileName", "FirstName", "LastName", "City", "StateDesc"})
        EXPECT_EQ(rowCount(c, "FileInfo", QStringLiteral("%1 <> ''").arg(QLatin1String(column))), 0) << column;
    // Keys, numbers, years and the farm data stay.
    EXPECT_EQ(rowCount(c, "HdbMainData", "FileId is not null and FbmFarmId > 0 and Year > 2000 and MarbelId = 'M-1'"),
              3);
    EXPECT_EQ(rowCount(c, "FileInfo", "FileId is not null and FbmFarmId > 0 and CustomerID = 'C-1'"), 3);
    // Age 44 occurs in Ann's 2010 row alone; the other two farm-years have the default 45.
    EXPECT_EQ(rowCount(c, "FM_GENIN", "AgeOfOperator1 = 44"), 1);
    EXPECT_EQ(rowCount(c, "CP_DIREX"), 3);
    EXPECT_TRUE(messages.texts().isEmpty());

    // The old texts are gone from the file itself, not only from the rows.
    const QString path = database->FileName();
    database.reset();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // SQLite can leave old text in the free space of its pages after an update, so searching the
    // raw bytes checks more than a query could.
    for (const char* old : {"Ann Field", "Rita Analyst", "Bob Banker", "Main St", "Quenby"})
        EXPECT_FALSE(bytes.contains(old)) << old;
}

TEST_F(ClientReviewTest, AFailedClearingLeavesEveryName)
{
    writeThreeClients();
    // The failure strikes FileInfo, but the snapshot covers the whole content. Names in
    // HdbMainData must therefore survive too, whichever table is cleared first.
    fixture.exec("create trigger KeepNames before update on FileInfo begin select raise(abort, 'injected'); end");
    auto review = openReview();
    TSqlConnection& c = openConnection();
    const QByteArray before = databaseContent(c);

    // Unlike a failed deletion, a failed clearing is reported by the return value and one message,
    // not by an exception.
    EXPECT_FALSE(RunClientNameClearing(c, messages));
    EXPECT_EQ(databaseContent(c), before);
    EXPECT_EQ(messages.texts(), QStringList({kClearNamesFailed}));
}
