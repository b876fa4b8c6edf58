// The farm import's decisions on generated farm files in both editions (new,
// current, newer, older, outside the years asked for, not released, not
// loadable, identifiers missing), its step log, and that a failing load
// leaves the ranking database exactly as it was.
#include <gtest/gtest.h>
#include <optional>

#include "platform/sql/sql_text.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/tests/farm_import_fixture.h"

namespace {

// The arguments of one load. A toYear of 0 sets no upper limit: 2000 to 0 takes in all four years
// of a generated file, 2009 to 2012.
struct Load
{
    FarmFileCase fileCase;
    int fromYear;
    int toYear;
};

struct DecisionCase
{
    const char* name;
    // True runs the benchmark edition, false the lender's edition.
    bool velmor;
    std::optional<Load> before; // loaded first, must succeed
    Load load;
    // The result tells about loading only, so lrNoDataToLoad does not mean an unchanged database.
    // With 2009 to 2012 loaded, asking for 2011 to 2012 finds nothing new, yet removes the two
    // years outside the range and leaves 2.
    LoadResultCode result;
    // Counted after both loads, so rows kept from the first load count too. The revision files
    // carry the GUID of the regular file, which is why an older revision that loads nothing still
    // finds rows here.
    int farmYearsAfter; // of the file's GUID
};

// The regular file with no year left out, for the cases that start from a full load.
const Load kAllYears{FarmFileCase::Regular, 2000, 0};

} // namespace

// Each case starts on a fresh database, loads the first file if it has one, then checks the
// result, the rows left, the ends of the step log and that no message was shown.
TEST_F(FarmImportTest, DecidesWhatToLoadAsTheEditionRequires)
{
    // The editions part ways on an older revision. The lender's edition deletes the outdated one
    // of four rows and ends with 3, while the benchmark edition keeps its single row because
    // nothing takes its place. They also answer a repeated load differently: lrNoDataToLoad for
    // the lender's edition, lrDataIsCurrent for the benchmark edition.
    const DecisionCase cases[] = {
        {"new file", false, {}, kAllYears, lrLoadSuccessful, 4},
        {"new file, one year", true, {}, {FarmFileCase::Regular, 2012, 2012}, lrLoadSuccessful, 1},
        {"same file again", false, kAllYears, kAllYears, lrNoDataToLoad, 4},
        {"same year again",
         true,
         Load{FarmFileCase::Regular, 2012, 2012},
         {FarmFileCase::Regular, 2012, 2012},
         lrDataIsCurrent,
         1},
        {"newer revision", false, kAllYears, {FarmFileCase::NewerRevision, 2000, 0}, lrLoadSuccessful, 4},
        {"newer revision, one year",
         true,
         Load{FarmFileCase::Regular, 2012, 2012},
         {FarmFileCase::NewerRevision, 2012, 2012},
         lrLoadSuccessful,
         1},
        // The outdated row goes, and the older analysis is not loaded in
        // its place.
        {"older revision", false, kAllYears, {FarmFileCase::OlderRevision, 2000, 0}, lrNoDataToLoad, 3},
        {"older revision, one year",
         true,
         Load{FarmFileCase::Regular, 2012, 2012},
         {FarmFileCase::OlderRevision, 2012, 2012},
         lrNoDataToLoad,
         1},
        {"years outside the range go", false, kAllYears, {FarmFileCase::Regular, 2011, 2012}, lrNoDataToLoad, 2},
        {"a new year replaces the file's rows",
         true,
         Load{FarmFileCase::Regular, 2011, 2011},
         {FarmFileCase::Regular, 2012, 2012},
         lrLoadSuccessful,
         1},
        {"no analyst name", true, {}, {FarmFileCase::NoAnalystName, 2012, 2012}, lrOtherDataIssue, 0},
        {"no analyst name, lender's edition", false, {}, {FarmFileCase::NoAnalystName, 2000, 0}, lrLoadSuccessful, 4},
        {"no tenant", true, {}, {FarmFileCase::NoTenant, 2012, 2012}, lrOtherDataIssue, 0},
        {"not released", false, {}, {FarmFileCase::NotReleased, 2000, 0}, lrNoDataToLoad, 0},
        {"commercial borrower", false, {}, {FarmFileCase::CommercialBorrower, 2000, 0}, lrLoadSuccessful, 4},
        {"commercial borrower, benchmark edition",
         true,
         {},
         {FarmFileCase::CommercialBorrower, 2012, 2012},
         lrNoDataToLoad,
         0},
        {"two analyses of one year", true, {}, {FarmFileCase::TwoAnalysesOneYear, 2012, 2012}, lrLoadSuccessful, 2},
        {"not a database", false, {}, {FarmFileCase::Unreadable, 2000, 0}, lrErrorReadingFile, 0},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Has to follow restart, which builds a new database object that has not yet been told the
        // edition.
        setVelmor(c.velmor);
        const GeneratedFarmFile& file = generated.file(c.load.fileCase);
        // An assertion that fails here ends the whole test, not just this case, since the result
        // of the second load would mean nothing.
        if (c.before) {
            ASSERT_EQ(load(generated.file(c.before->fileCase), c.before->fromYear, c.before->toYear), lrLoadSuccessful)
                << logText();
        }
        EXPECT_EQ(load(file, c.load.fromYear, c.load.toYear), c.result) << logText();
        EXPECT_EQ(farmYearsOf(file.fileId), c.farmYearsAfter);
        EXPECT_EQ(stepLog().first(), QStringLiteral("      AddFarm - START"));
        // The closing line is written for the unreadable file too. A failed deletion is different:
        // its log ends with the deletion's error, as FailedDeletionEndsTheLoadAndKeepsEveryRow
        // checks.
        EXPECT_EQ(stepLog().last(), QStringLiteral("      AddFarm - END"));
        // None of these outcomes may show a message, not even a file that cannot be read; the
        // caller learns of it from the result alone.
        EXPECT_TRUE(state.messages.shown().isEmpty()) << state.messages.texts().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(FarmImportTest, WritesTheStepLogOfALoad)
{
    setVelmor(false);
    const GeneratedFarmFile& file = generated.file(FarmFileCase::Regular);
    ASSERT_EQ(load(file, 2011, 2012), lrLoadSuccessful);
    // The keys differ from file to file, so they are read back to build the expected lines. The
    // order by year matches the log, where item 1 is the year 2011 and item 2 is 2012.
    SqlStatement ids(ranking(), QStringLiteral("select HdbMainDataId from HdbMainData order by Year"));
    QStringList loaded;
    while (ids.step())
        loaded << ids.columnText(0);
    // Stops the test here because loaded[0] and loaded[1] are used below.
    ASSERT_EQ(loaded.size(), 2);
    const QString step(30, QLatin1Char(' '));
    // The log is compared as a whole, so a reworded, added or moved step has to be changed here as
    // well. The brackets after MarbelId and MarbelIdYear hold no identifier because the lender's
    // edition gives its farm-years none.
    const QStringList expected = {
        QStringLiteral("      AddFarm - START"),
        step + QStringLiteral("1. data file is open"),
        step + QStringLiteral("2. Create list of items to delete"),
        step + QStringLiteral("2.a Ld has 2 rows"),
        step + QStringLiteral("2.b Velmor/Qvn has 0 rows"),
        step + QStringLiteral("2.c There are 0 items to delete"),
        step + QStringLiteral("2.d There are 2 items to load"),
        step + QStringLiteral("3. Delete items already in Velmor database"),
        step + QStringLiteral("4. Get FileInfo rows with data from the Velmor database"),
        step + QStringLiteral("4.a  ItemsToLoad from Lindero file = 2"),
        step + QStringLiteral("4.b  Loaded data"),
        step + QStringLiteral("4.c  Looking for item # 1, HdbMainDataId=") + loaded[0],
        step + QStringLiteral("4.c.1  Found Item # 1"),
        step + QStringLiteral("4.c.2  Ready to start loading MarbelId = [ ]  MarbelIdYear = []"),
        step + QStringLiteral("4.c  Looking for item # 2, HdbMainDataId=") + loaded[1],
        step + QStringLiteral("4.c.1  Found Item # 2"),
        step + QStringLiteral("4.c.2  Ready to start loading MarbelId = [ ]  MarbelIdYear = []"),
        step + QStringLiteral("5. Save to Velmor database"),
        step + QStringLiteral("6. Clean-up"),
        QStringLiteral("      AddFarm - END"),
    };
    EXPECT_EQ(stepLog(), expected);

    // The file's row names the farm and its customer; each farm-year has
    // its rows below it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from FileInfo")), 1);
    EXPECT_EQ(queryValue(ranking(), QStringLiteral("select FileId from FileInfo")).toString(), file.fileId);
    EXPECT_EQ(queryInt(ranking(), QStringLiteral("select FbmFarmId from FileInfo")), file.fbmFarmId);
    // Both loaded years must meet all three conditions: the fixed BranchId, not marked as deleted,
    // and no MarbelId, which only the benchmark edition test below expects to be filled.
    EXPECT_EQ(count(QStringLiteral("select count(*) from HdbMainData where BranchId = "
                                   "'{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}' and DeleteData = 0 and MarbelId is null")),
              2);
    EXPECT_GT(count(QStringLiteral("select count(*) from CP_DIREX")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FM_GENIN")), 2);
}

TEST_F(FarmImportTest, BenchmarkEditionNamesTheFarmYearAndKeepsTheFileCurrent)
{
    setVelmor(true);
    const GeneratedFarmFile& file = generated.file(FarmFileCase::Regular);
    ASSERT_EQ(load(file, 2012, 2012), lrLoadSuccessful) << logText();
    // No condition on the year is needed, as this load leaves exactly one farm-year in the table.
    const QString marbelIdYear =
        queryValue(ranking(), QStringLiteral("select MarbelIdYear from HdbMainData")).toString();
    const QString marbelId = queryValue(ranking(), QStringLiteral("select MarbelId from HdbMainData")).toString();
    // Checked first because every text starts with an empty one, so the next check would pass
    // without an identifier.
    EXPECT_FALSE(marbelId.isEmpty());
    EXPECT_TRUE(marbelIdYear.startsWith(marbelId)) << marbelIdYear.toStdString();
    EXPECT_TRUE(logHas(QStringLiteral("4.c.2  Ready to start loading MarbelId = [ ") + marbelId +
                       QStringLiteral("]  MarbelIdYear = [") + marbelIdYear + QStringLiteral("]")))
        << logText();

    // Loading the same year again changes nothing but the file's date.
    const QDateTime later(QDate(2014, 6, 1), QTime(8, 30), Qt::LocalTime);
    // The null file GUID makes the helper use the file's own; only the date differs from the first
    // load.
    EXPECT_EQ(load(file, 2012, 2012, QString(), later), lrDataIsCurrent);
    EXPECT_EQ(queryValue(ranking(), QStringLiteral("select FileDateModified from FileInfo")).toString(),
              SqlDateTimeText(later));
}

TEST_F(FarmImportTest, LogsFarmYearsItCannotLoad)
{
    setVelmor(true);
    // The result is checked in the table of decisions. Here only the log matters: the farm-year is
    // found (4.c.1), but is turned down before it is ready to load (4.c.2).
    load(generated.file(FarmFileCase::NoAnalystName), 2012, 2012);
    EXPECT_TRUE(logHas(QStringLiteral("4.c.1  Found Item # 1"))) << logText();
    EXPECT_FALSE(logHas(QStringLiteral("4.c.2")));

    // Switches the edition on the same database. The first load left no rows, so it cannot
    // influence the second.
    setVelmor(false);
    EXPECT_EQ(load(generated.file(FarmFileCase::NotReleased), 2012, 2012), lrNoDataToLoad);
    // One line covers three possible reasons and does not say which one applied. For this file it
    // is the last, since its farm-years are not released.
    EXPECT_TRUE(logHas(QStringLiteral("4.c.x  Unable to locate #1, or AnalysisType 0 is wrong type, or "
                                      "LoadInVelmorQvn = False")))
        << logText();
}

TEST_F(FarmImportTest, FailedLoadLeavesTheDatabaseAsItWas)
{
    // The benchmark edition removes the file's rows before it loads the new
    // year; a failure after that must bring them back.
    setVelmor(true);
    const GeneratedFarmFile& file = generated.file(FarmFileCase::Regular);
    ASSERT_EQ(load(file, 2012, 2012), lrLoadSuccessful);
    // No column is left out, so even a row that was deleted and written again with a new key would
    // show as a difference.
    const QByteArray before = databaseContent(ranking());

    const GeneratedFarmFile newer = copyOf(generated.file(FarmFileCase::NewerRevision));
    // The missing table is noticed only while the rows below the farm-year are copied. By then the
    // old rows have been deleted, which is the state the load has to undo.
    change(newer, {QStringLiteral("DROP TABLE LV_OVHEX")});
    EXPECT_EQ(load(newer, 2012, 2012), lrLoadFailed);
    EXPECT_TRUE(logHas(QStringLiteral("3. Delete items already in Velmor database")));
    EXPECT_TRUE(logHas(QStringLiteral("An error occurred getting Lindero data for table Lv_OvhEx, Message = [")))
        << logText();
    EXPECT_TRUE(logHas(QStringLiteral("7.a Something failed, load undone, Velmor database unchanged")));
    EXPECT_EQ(databaseContent(ranking()), before);
    // A table that cannot be read is shown to the user, once, besides being logged.
    ASSERT_EQ(state.messages.shown().size(), 1);
    EXPECT_TRUE(state.messages.texts().first().startsWith(kReadFarmTableErrorText + QStringLiteral("Lv_OvhEx")));

    // The database is still usable: the intact newer file loads.
    EXPECT_EQ(load(generated.file(FarmFileCase::NewerRevision), 2012, 2012), lrLoadSuccessful);
}

TEST_F(FarmImportTest, BenchmarkEditionKeepsTheFileWhenItsNewYearDoesNotLoad)
{
    // The file's loaded year goes only when the new one takes its place.
    setVelmor(true);
    const GeneratedFarmFile& regular = generated.file(FarmFileCase::Regular);
    ASSERT_EQ(load(regular, 2011, 2011), lrLoadSuccessful);
    const QByteArray before = databaseContent(ranking());
    const GeneratedFarmFile file = copyOf(regular);
    // The year asked for stays in the file but is no longer released, so it is picked as an item
    // to load and then dropped at step 4.c.
    change(file, {QStringLiteral("UPDATE HdbMainData SET LoadInVelmorQvn = 0 WHERE Year = 2012")});
    EXPECT_EQ(load(file, 2012, 2012), lrNoDataToLoad);
    // The step is logged even though the loaded year is still there at the end, so this line in a
    // log is no proof that rows went.
    EXPECT_TRUE(logHas(QStringLiteral("3. Delete items already in Velmor database")));
    EXPECT_TRUE(logHas(QStringLiteral("4.c.x  Unable to locate #1"))) << logText();
    EXPECT_EQ(farmYearsOf(regular.fileId), 1);
    // The comparison takes in FileInfo, so the file's own row, with its date, must stay as it was
    // too. That differs from lrDataIsCurrent, which does update the date.
    EXPECT_EQ(databaseContent(ranking()), before);

    // Released, it replaces the loaded year.
    EXPECT_EQ(load(regular, 2012, 2012), lrLoadSuccessful);
    EXPECT_EQ(count(QStringLiteral("select count(*) from HdbMainData where Year = 2011")), 0);
    EXPECT_EQ(farmYearsOf(regular.fileId), 1);
}

TEST_F(FarmImportTest, FailedDeletionEndsTheLoadAndKeepsEveryRow)
{
    setVelmor(false);
    ASSERT_EQ(load(generated.file(FarmFileCase::Regular), 2000, 0), lrLoadSuccessful);
    // A farm-year of the file that the database cannot delete by its key,
    // after the outdated one that it deletes first.
    ranking().ExecSQL(QStringLiteral("insert into HdbMainData (HdbMainDataId, FileId, Year) values ('none', ?, 2013)"),
                      {generated.file(FarmFileCase::Regular).fileId});
    // Taken after the insert, so the added row is part of what has to survive.
    const QByteArray before = databaseContent(ranking());
    EXPECT_EQ(load(generated.file(FarmFileCase::OlderRevision), 2000, 0), lrLoadFailed);
    // The two items are the farm-year the older revision outdates and the added one for 2013, a
    // year the file does not have.
    EXPECT_TRUE(logHas(QStringLiteral("2.c There are 2 items to delete"))) << logText();
    // The error must be the last line: the load stops at the deletion and goes on to neither
    // loading nor clean-up.
    EXPECT_TRUE(
        stepLog().last().contains(QStringLiteral("3.a Delete failed, Exception=\"none\" is not a valid record key.")))
        << logText();
    // The first item had already been deleted when the second failed, so equal content means that
    // deletion was taken back.
    EXPECT_EQ(databaseContent(ranking()), before);
}

TEST_F(FarmImportTest, BadInputGivesAClearResultAndLoadsNothing)
{
    setVelmor(false);
    const GeneratedFarmFile& regular = generated.file(FarmFileCase::Regular);
    // Each case spoils one thing, and one bad year out of four is enough to refuse the whole file.
    // Dropping one column gives the 57 fields against 58 in the log. The county 99999999999 is
    // beyond the 2147483647 a 32-bit integer can hold. The two keys with quotes would change the
    // meaning of a statement they were pasted into, and must be turned away as not being GUIDs.
    const struct
    {
        const char* name;
        QStringList changes;
        QString fileId; // null: the file's own
        LoadResultCode result;
        // Part of a log line that must appear, so that a case cannot pass by failing for another
        // reason.
        const char* logged;
    } cases[] = {
        {"missing table",
         {QStringLiteral("DROP TABLE CP_DIREX")},
         QString(),
         lrLoadFailed,
         "An error occurred getting Lindero data for table Cp_DirEx"},
        {"missing farm-year table",
         {QStringLiteral("DROP TABLE HdbMainData")},
         QString(),
         lrErrorReadingFile,
         "Error reading file"},
        {"column missing",
         {QStringLiteral("ALTER TABLE CP_GENIN DROP COLUMN MachineryCostPerAcre")},
         QString(),
         lrLoadFailed,
         "AddOneHdbTable - FieldCount mismatch copying Cp_Genin\r   Lindero = 57\r   Velmor/Qvn = 58"},
        {"farm-year key not a GUID",
         {QStringLiteral("UPDATE HdbMainData SET HdbMainDataId = 'x'' OR ''1''=''1' WHERE Year = 2012")},
         QString(),
         lrOtherDataIssue,
         "HdbMainDataId [x' OR '1'='1] is not a GUID"},
        {"file GUID not a GUID", {}, QStringLiteral("{x' OR FileId <> '}"), lrFileGuidIssue, "is not a GUID"},
        {"analysis type not a number",
         {QStringLiteral("UPDATE HdbMainData SET AnalysisType = 'abc' WHERE Year = 2012")},
         QString(),
         lrLoadFailed,
         "An error occurred adding data to the table HdbMainData, Message = ['abc' is not a valid integer value for "
         "field 'AnalysisType']"},
        {"county out of range",
         {QStringLiteral("UPDATE HdbMainData SET County = 99999999999 WHERE Year = 2011")},
         QString(),
         lrLoadFailed,
         "'99999999999' is not a valid integer value for field 'County'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        setVelmor(false);
        // Gives the database content that a failing load could disturb; on an empty one the
        // comparison at the end would say little.
        ASSERT_EQ(load(generated.file(FarmFileCase::TwoAnalysesOneYear), 2000, 0), lrLoadSuccessful);
        const QByteArray before = databaseContent(ranking());
        const GeneratedFarmFile file = copyOf(regular);
        change(file, c.changes);
        // The helper falls back to the file's own GUID only for a null text, so the cases use
        // QString() and not an empty literal.
        EXPECT_EQ(load(file, 2000, 0, c.fileId), c.result) << logText();
        EXPECT_TRUE(logHas(QLatin1String(c.logged))) << logText();
        EXPECT_EQ(databaseContent(ranking()), before);
    }
}

TEST_F(FarmImportTest, FarmYearAlreadyLoadedFromAnotherFileFailsWhole)
{
    setVelmor(false);
    const GeneratedFarmFile& regular = generated.file(FarmFileCase::Regular);
    ASSERT_EQ(load(regular, 2000, 0), lrLoadSuccessful);
    const QByteArray before = databaseContent(ranking());
    // Another file that carries the same farm-years.
    GeneratedFarmFile copy = copyOf(regular);
    // Under a new GUID the import finds no rows of this file, so it takes all years as new. The
    // farm-year keys are still those already loaded, and adding them fails.
    copy.fileId = QStringLiteral("{0C0C0C0C-0000-4000-8000-000000000001}");
    // Both tables that hold the GUID are changed, so the file agrees with itself and the repeated
    // farm-year keys are the only thing wrong.
    change(copy,
           {QStringLiteral("UPDATE CustomerInfo SET Customer_Guid = '%1'").arg(copy.fileId),
            QStringLiteral("UPDATE HdbMainData SET FileId = '%1'").arg(copy.fileId)});
    EXPECT_EQ(load(copy, 2000, 0), lrLoadFailed);
    EXPECT_TRUE(logHas(kHdbMainDataAddErrorText)) << logText();
    // Whole content again: the refused file must not leave a row in FileInfo either.
    EXPECT_EQ(databaseContent(ranking()), before);
}

TEST_F(FarmImportTest, TextsWithQuotesAndNullsArriveAsTheyAre)
{
    setVelmor(false);
    GeneratedFarmFile file = copyOf(generated.file(FarmFileCase::Regular));
    // Holds a single quote, double quotes, a semicolon and a comment mark, each of which means
    // something in SQL. The shorter text keeps the same signs in 11 characters.
    const QString awkward = QStringLiteral("O'Neil \"North\"; --");
    // A column of 12 characters.
    const QString shortAwkward = QStringLiteral("O'N \"N\"; --");
    change(file,
           {QStringLiteral("UPDATE CustomerInfo SET FirstName = %1, City = NULL").arg(SqlQuote(awkward)),
            QStringLiteral("UPDATE CP_GENIN SET GeneralDescription = %1, Yield = NULL").arg(SqlQuote(shortAwkward))});
    // A folder and a file name with an apostrophe.
    const QString folder = farmDir.filePath(QStringLiteral("O'Brien's farms"));
    QDir().mkpath(folder);
    const QString moved = folder + QStringLiteral("/D'Arcy.LDX");
    ASSERT_TRUE(QFile::rename(file.path, moved));
    // The helper takes folder and file name from the path, so this is the only field that has to
    // follow the move.
    file.path = moved;

    ASSERT_EQ(load(file, 2000, 0), lrLoadSuccessful) << logText();
    EXPECT_EQ(queryValue(ranking(), QStringLiteral("select FirstName from FileInfo")).toString(), awkward);
    // A null must arrive as a null: an empty text would give a valid value here.
    EXPECT_FALSE(queryValue(ranking(), QStringLiteral("select City from FileInfo")).isValid());
    EXPECT_EQ(queryValue(ranking(), QStringLiteral("select FileName from FileInfo")).toString(),
              QStringLiteral("D'Arcy.LDX"));
    // The change above touched every crop row of the file, so the rows that match must be as many
    // as all rows of the table, whatever the number of years loaded.
    EXPECT_EQ(count(QStringLiteral("select count(*) from CP_GENIN where GeneralDescription = %1 and Yield is null")
                        .arg(SqlQuote(shortAwkward))),
              count(QStringLiteral("select count(*) from CP_GENIN")));
}
