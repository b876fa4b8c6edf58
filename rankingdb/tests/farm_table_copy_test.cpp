// The copy of a farm-year's historical tables: every row arrives with its
// keys and values, the analysis type decides which tables are copied, the
// columns of both sides must agree, and the few columns adjusted on the way.
#include <gtest/gtest.h>

#include "rankingdb/farmfiles/dm_farm_file_sql.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/farm_table_copy.h"
#include "rankingdb/tests/farm_import_fixture.h"

namespace {

// Each test gets its own copy of the Regular farm file, so a test can alter the schema or the rows
// without touching the generated original. The key of the 2012 farm-year is read back from that
// copy and later goes into the statements that narrow a table to this one farm-year.
class FarmTableCopyTest : public FarmImportTest
{
protected:
    void SetUp() override
    {
        FarmImportTest::SetUp();
        setVelmor(false);
        file = copyOf(generated.file(FarmFileCase::Regular));
        TSqlConnection db;
        db.Open(file.path);
        farmYear2012 =
            queryValue(db, QStringLiteral("select HdbMainDataId from HdbMainData where Year = 2012")).toString();
    }

    // The rows of a table, every column, in key order.
    static QStringList rowsOf(TSqlConnection& db, const QString& table)
    {
        // Here "order by 1" means the first column of the table, not a constant, so the rows come
        // back sorted by key as long as the key is the leading column.
        SqlStatement rows(db, QStringLiteral("select * from %1 order by 1").arg(table));
        QStringList result;
        while (rows.step()) {
            QStringList values;
            // Joining the columns as text lets two databases be compared row by row as plain
            // strings. A moved column shows up as a difference just as a changed value does.
            for (int i = 0; i < rows.columnCount(); ++i)
                values << rows.columnValue(i).toString();
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }

    // Reads from the ranking database, the target of the copy. The free function queryValue takes
    // the connection instead and is used on the farm file.
    QVariant rankingValue(const QString& sql) { return queryValue(ranking(), sql); }

    GeneratedFarmFile file;
    QString farmYear2012;
};

} // namespace

TEST_F(FarmTableCopyTest, CopiesEveryRowWithItsKeysAndValues)
{
    // Two farms whose farm-years all load: together they have value-added
    // and market-channel enterprises.
    const GeneratedFarmFile& first = generated.files[0];
    const GeneratedFarmFile& second = generated.files[2];
    // The numbers are the first and last year to load, and 0 leaves that side open: here
    // everything from 2000 on. Both farms go into the same ranking database, so its tables hold
    // the rows of the two files together.
    ASSERT_EQ(load(first, 2000, 0), lrLoadSuccessful) << logText();
    ASSERT_EQ(load(second, 2000, 0), lrLoadSuccessful) << logText();
    TSqlConnection farm1;
    farm1.Open(first.path, TSqlConnection::omReadOnly);
    TSqlConnection farm2;
    farm2.Open(second.path, TSqlConnection::omReadOnly);
    for (const HdbCopyTable& table : HdbCopyTables()) {
        SCOPED_TRACE(table.read.table.toStdString());
        const QString sql = QStringLiteral("select count(*) from ") + table.read.table;
        // The sum fits only if the tables start empty and no row of either file is filtered out or
        // adjusted away. That is why these two farms were picked.
        EXPECT_EQ(count(sql), queryInt(farm1, sql) + queryInt(farm2, sql));
    }
    // Wide tables, numeric column names and parent keys arrive unchanged.
    for (const char* table : {"FM_BEGBS", "CP_DIREX", "CP_DIREX_Flat", "MC_DIREX_Flat", "VA_OVHEX"}) {
        SCOPED_TRACE(table);
        QStringList expected = rowsOf(farm1, QLatin1String(table)) + rowsOf(farm2, QLatin1String(table));
        // The ranking database sorts the keys of both farms together, while the two lists were
        // merely put one after the other. Keys 1, 4 and 2, 3 would give 1, 4, 2, 3; sorting the
        // joined strings restores 1, 2, 3, 4, because the key leads each string.
        expected.sort();
        // Two empty tables would also compare equal, so the source must have rows for the next
        // check to mean anything.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(rowsOf(ranking(), QLatin1String(table)), expected);
    }
    // A farm with livestock.
    ASSERT_EQ(load(generated.files[1], 2000, 0), lrLoadSuccessful) << logText();
    EXPECT_GT(count(QStringLiteral("select count(*) from LV_OTH_O")), 0);
    EXPECT_FALSE(SqlStatement(ranking(), QStringLiteral("PRAGMA foreign_key_check")).step());
}

TEST_F(FarmTableCopyTest, AnalysisTypeDecidesWhichTablesAreCopied)
{
    // Only the 2012 farm-year is changed, and the load below is limited to 2012, so the other
    // years of the file have no part in the counts.
    change(file, {QStringLiteral("UPDATE HdbMainData SET AnalysisType = 3 WHERE Year = 2012")});
    ASSERT_EQ(load(file, 2012, 2012), lrLoadSuccessful) << logText();
    TSqlConnection farm;
    farm.Open(file.path, TSqlConnection::omReadOnly);
    // The source must hold expense rows, otherwise an empty CP_DIREX in the ranking database would
    // say nothing about the analysis type.
    ASSERT_GT(queryInt(farm, QStringLiteral("select count(*) from CP_DIREX")), 0);
    for (const HdbCopyTable& table : HdbCopyTables()) {
        SCOPED_TRACE(table.read.table.toStdString());
        // A table marked analysisOnly must stay empty for this analysis type; the rest must match
        // the source. The source query filters on HdbMainDataId directly, so it works only while
        // the tables not marked analysisOnly have that column themselves. Cp_DirEx, for example,
        // is tied to its farm-year through Cp_Genin.
        const int expected = table.analysisOnly ? 0
                                                : queryInt(farm,
                                                           QStringLiteral("select count(*) from %1 where "
                                                                          "HdbMainDataId = '%2'")
                                                               .arg(table.read.table, farmYear2012));
        EXPECT_EQ(count(QStringLiteral("select count(*) from ") + table.read.table), expected);
    }
    // Shows that the load did copy something: with nothing but zeros on both sides, the loop above
    // would pass too.
    EXPECT_GT(count(QStringLiteral("select count(*) from CP_GENIN")), 0);
}

TEST_F(FarmTableCopyTest, ColumnsOfBothSidesMustAgree)
{
    // Both changes are made to the farm file. Dropping a column leaves 4 against the 5 of the
    // ranking table, and the message gives both counts. Renaming keeps the count at 5, so the copy
    // gets as far as matching columns by name and reports the source name it cannot place.
    const struct
    {
        const char* name;
        QStringList changes;
        QString message;
    } cases[] = {
        {"one column fewer",
         {QStringLiteral("ALTER TABLE CP_DIREX DROP COLUMN ExpenseSharePercentage")},
         kFieldCountMismatchText + QStringLiteral("Cp_DirEx\r   Lindero = 4\r   Velmor/Qvn = 5")},
        {"a column renamed",
         {QStringLiteral("ALTER TABLE CP_DIREX RENAME COLUMN ExpenseValue TO ExpenseValueOld")},
         kFieldTransferErrorText + QStringLiteral("ExpenseValueOld")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case. The state, the Velmor setting and the file
        // copy are therefore renewed here, or the second case would run on a file that already
        // lacks a column.
        restart();
        setVelmor(false);
        file = copyOf(generated.file(FarmFileCase::Regular));
        change(file, c.changes);
        EXPECT_EQ(load(file, 2012, 2012), lrLoadFailed);
        EXPECT_EQ(state.messages.texts(), QStringList{c.message});
        EXPECT_TRUE(logHas(c.message)) << logText();
        EXPECT_EQ(count(QStringLiteral("select count(*) from CP_DIREX")), 0);
        // A failure in one table must not leave the farm-year row behind, as a later reader would
        // take it for a loaded year without expenses.
        EXPECT_EQ(count(QStringLiteral("select count(*) from HdbMainData")), 0);
    }
}

TEST_F(FarmTableCopyTest, ValuesTakeTheTypeAndSizeOfTheirColumns)
{
    // 200,000 characters.
    const QString longText = QStringLiteral("hex(zeroblob(100000))");
    // SQLite lets ordinary columns hold values of another type, so such data can really sit in a
    // farm file and the copy has to check it. 3000000000 is stored without complaint as well, but
    // exceeds 2147483647, the largest signed 32-bit number.
    const struct
    {
        const char* name;
        QString change;
        QString message; // empty: the file loads
    } cases[] = {
        {"text in a whole-number column", QStringLiteral("UPDATE CP_GENIN SET CropHistoricCode = 'corn'"),
         kFieldTransferErrorText + QStringLiteral("CropHistoricCode")},
        {"text in a floating-point column", QStringLiteral("UPDATE CP_DIREX SET ExpenseValue = 'twelve'"),
         kFieldTransferErrorText + QStringLiteral("ExpenseValue")},
        {"whole number out of range", QStringLiteral("UPDATE CP_DIREX SET ExpenseHistoricCode = 3000000000"),
         kFieldTransferErrorText + QStringLiteral("ExpenseHistoricCode")},
        {"not a date", QStringLiteral("UPDATE FM_GENIN SET DateModified = 'last week'"),
         kFieldTransferErrorText + QStringLiteral("DateModified")},
        {"text longer than its column",
         QStringLiteral("UPDATE CP_GENIN SET GeneralDescription = %1, SpecialSortList = %1").arg(longText), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        setVelmor(false);
        file = copyOf(generated.file(FarmFileCase::Regular));
        change(file, {c.change});
        if (!c.message.isEmpty()) {
            EXPECT_EQ(load(file, 2012, 2012), lrLoadFailed);
            EXPECT_EQ(state.messages.texts(), QStringList{c.message});
            EXPECT_EQ(count(QStringLiteral("select count(*) from HdbMainData")), 0);
            // CP_GENIN must be empty even when the bad value is in CP_DIREX or FM_GENIN: the load
            // fails as a whole, not table by table.
            EXPECT_EQ(count(QStringLiteral("select count(*) from CP_GENIN")), 0);
            continue;
        }
        ASSERT_EQ(load(file, 2012, 2012), lrLoadSuccessful) << logText();
        EXPECT_GT(count(QStringLiteral("select count(*) from CP_GENIN")), 0);
        // The memo column keeps the whole text.
        EXPECT_EQ(count(QStringLiteral("select count(*) from CP_GENIN where length(GeneralDescription) <> 12 or "
                                       "length(SpecialSortList) <> 200000")),
                  0);
    }
}

TEST_F(FarmTableCopyTest, RowTheDatabaseRefusesStopsTheLoad)
{
    // The trigger is in the ranking database, not in the farm file. Reading the source and
    // matching the columns thus succeed, and the failure comes only when the row is inserted.
    ranking().ExecSQL(QStringLiteral("CREATE TRIGGER RefuseExpenses BEFORE INSERT ON CP_DIREX "
                                     "BEGIN SELECT RAISE(ABORT, 'no expenses today'); END"));
    EXPECT_EQ(load(file, 2012, 2012), lrLoadFailed);
    // An assertion that ends the test, because first() below needs a list that is not empty.
    ASSERT_EQ(state.messages.texts().size(), 1);
    const QString message = state.messages.texts().first();
    EXPECT_TRUE(message.startsWith(kPostDataErrorText + QStringLiteral("Cp_DirEx, Message = [")))
        << message.toStdString();
    // The database's own words must reach the user inside the message, after the table name; only
    // their presence is checked, not the text around them.
    EXPECT_TRUE(message.contains(QStringLiteral("no expenses today"))) << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from HdbMainData")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CP_GENIN")), 0);
}

TEST_F(FarmTableCopyTest, AdjustsSortListsLivestockAndMarketChannels)
{
    const QString id = farmYear2012;
    // The letter separates the tables (A livestock, B feeds, C market channels) and the number is
    // the row's index in its array, so a copied row can be found again by its key.
    auto key = [](char kind, int n) { return testGuid(kind, n); };
    // One sort list is null and the other an empty text, since both must arrive as ";". The
    // livestock and market rows of the year are deleted so that the counts below cover only the
    // rows inserted here.
    QStringList changes = {
        QStringLiteral("UPDATE FM_GENIN SET SpecialSortList = NULL WHERE HdbMainDataId = '%1'").arg(id),
        QStringLiteral("UPDATE CP_GENIN SET SpecialSortList = '' WHERE HdbMainDataId = '%1'").arg(id),
        QStringLiteral("DELETE FROM LV_GENIN WHERE HdbMainDataId = '%1'").arg(id),
        QStringLiteral("DELETE FROM MC_GENIN WHERE HdbMainDataId = '%1'").arg(id),
    };
    // Livestock rows in this order: combined state, code, sort list.
    const struct
    {
        int combined;
        int code;
        const char* sortList;
    } livestock[] = {{5, 2420, ""}, {4, 2420, "7;"}, {5, 2420, "7;"}, {4, 2420, "7;"}, {3, 2420, "7;"}, {0, 101, "7;"}};
    // The stored DuplicateCount of 9 is a marker: where it is still 9 after the load, the row was
    // not renumbered. Each livestock row also gets one feed row, which shows whether feeds follow
    // their parent.
    for (int i = 0; i < int(std::size(livestock)); ++i) {
        changes << QStringLiteral("INSERT INTO LV_GENIN (LV_GENIN_Guid, HdbMainDataId, Combined, "
                                  "LivestockHistoricCode, DuplicateCount, SpecialSortList) "
                                  "VALUES ('%1', '%2', %3, %4, 9, '%5')")
                       .arg(key('A', i), id)
                       .arg(livestock[i].combined)
                       .arg(livestock[i].code)
                       .arg(QLatin1String(livestock[i].sortList));
        changes << QStringLiteral("INSERT INTO LV_FDEXP (LV_FDEXP_Guid, LV_GENIN_Guid, FeedCode) "
                                  "VALUES ('%1', '%2', 10)")
                       .arg(key('B', i), key('A', i));
    }
    // These rows start with a DuplicateCount of 5 and are renumbered from 0 within each code, in
    // row order: 30, 30, 40, 30 becomes 0, 1, 0, 2.
    const int market[] = {30, 30, 40, 30};
    for (int i = 0; i < int(std::size(market)); ++i)
        changes << QStringLiteral("INSERT INTO MC_GENIN (MC_GENIN_Guid, HdbMainDataId, MktChHistoricCode, "
                                  "DuplicateCount) VALUES ('%1', '%2', %3, 5)")
                       .arg(key('C', i), id)
                       .arg(market[i]);
    change(file, changes);
    ASSERT_EQ(load(file, 2012, 2012), lrLoadSuccessful) << logText();

    EXPECT_EQ(rankingValue(QStringLiteral("select SpecialSortList from FM_GENIN")).toString(), QStringLiteral(";"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from CP_GENIN where SpecialSortList <> ';'")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from CP_GENIN")), 0);

    // Rows 0 and 2 have state 5 and become code 101 with state 0, numbered 0 and 1. Rows 1 and 3
    // have state 4, keep code and state, and are numbered 0 and 1 on their own. Row 5 was a plain
    // 101 from the start, so it keeps its 9 and does not count in the first series.
    const struct
    {
        int row;
        int code;
        int combined;
        int duplicateCount;
        const char* sortList;
    } expected[] = {
        {0, 101, 0, 0, ";"}, {1, 2420, 4, 0, "7;"}, {2, 101, 0, 1, "7;"}, {3, 2420, 4, 1, "7;"}, {5, 101, 0, 9, "7;"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.row);
        SqlStatement row(ranking(),
                         QStringLiteral("select LivestockHistoricCode, Combined, DuplicateCount, "
                                        "SpecialSortList from LV_GENIN where LV_GENIN_Guid = ?"));
        // Parameters are counted from 0 here, unlike in SQLite's own interface, and so are the
        // columns read below, in the order of the select.
        row.bind(0, key('A', e.row));
        ASSERT_TRUE(row.step());
        EXPECT_EQ(row.columnInt64(0), e.code);
        EXPECT_EQ(row.columnInt64(1), e.combined);
        EXPECT_EQ(row.columnInt64(2), e.duplicateCount);
        EXPECT_EQ(row.columnText(3), QLatin1String(e.sortList));
    }
    // The combined row of another state stays out, with its feeds.
    EXPECT_EQ(count(QStringLiteral("select count(*) from LV_GENIN")), 5);
    // Row 4 has state 3. The statement for feeds repeats the condition on the parent row; without
    // it the feed would arrive with no livestock row to belong to.
    EXPECT_EQ(count(QStringLiteral("select count(*) from LV_FDEXP where LV_GENIN_Guid = '%1'").arg(key('A', 4))), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LV_FDEXP")), 5);

    QStringList numbers;
    for (int i = 0; i < int(std::size(market)); ++i)
        numbers << rankingValue(QStringLiteral("select DuplicateCount from MC_GENIN where MC_GENIN_Guid = '%1'")
                                    .arg(key('C', i)))
                       .toString();
    EXPECT_EQ(numbers.join(QLatin1Char(',')), QStringLiteral("0,1,0,2"));
}

TEST_F(FarmTableCopyTest, SourceStatementsReadOneFarmYear)
{
    // The statements as the SQLite form runs them, the farm-year bound.
    const std::vector<HdbCopyTable>& tables = HdbCopyTables();
    // Has to stop the test if it fails, since the checks below index into the list. They also
    // depend on its order: a table inserted earlier shifts the positions.
    ASSERT_EQ(tables.size(), 31u);
    EXPECT_EQ(tables[0].read.sql,
              QStringLiteral("SELECT C_N_I_Info.* FROM HdbMainData INNER JOIN C_N_I_Info ON HdbMainData.HdbMainDataId "
                             "= C_N_I_Info.HdbMainDataId where HdbMainData.HdbMainDataId = :HdbMainDataId"));
    // A child table has no farm-year key to filter on, so it is joined through its parent. The
    // runs of spaces belong to the compared text.
    EXPECT_EQ(tables[13].read.sql,
              QStringLiteral("SELECT Cp_DirEx.*      FROM HdbMainData INNER JOIN (Cp_Genin INNER JOIN Cp_DirEx      ON "
                             "Cp_Genin.Cp_Genin_Guid = Cp_DirEx.Cp_Genin_Guid)      ON HdbMainData.HdbMainDataId = "
                             "Cp_Genin.HdbMainDataId where HdbMainData.HdbMainDataId = :HdbMainDataId"));
    // The filter lets through state 0 with any code, and states 4 and 5 only with code 2420. A row
    // with state 3 and code 2420 matches none of the three parts.
    EXPECT_EQ(tables[18].read.sql,
              QStringLiteral("SELECT Lv_FdExp.* FROM HdbMainData INNER JOIN (Lv_Genin INNER JOIN Lv_FdExp ON "
                             "Lv_Genin.Lv_Genin_Guid = Lv_FdExp.Lv_Genin_Guid) ON HdbMainData.HdbMainDataId = "
                             "Lv_Genin.HdbMainDataId where HdbMainData.HdbMainDataId = :HdbMainDataId AND "
                             "((Lv_Genin.Combined = 0) OR ((Lv_Genin.Combined = 4) AND (Lv_Genin.LivestockHistoricCode "
                             "= 2420)) OR ((Lv_Genin.Combined = 5) AND (Lv_Genin.LivestockHistoricCode = 2420)))"));
    EXPECT_EQ(tables[13].keyFieldName, QStringLiteral("Cp_GENIN_Guid"));
    // Both years are inclusive. A 0 drops its bound, and the "Where" must then move to the
    // remaining one or vanish altogether, as the next two checks show.
    EXPECT_EQ(HdbMainDataYearsSql(2011, 2012),
              QStringLiteral("select * from HdbMainData Where Year >= 2011 AND Year <= 2012"));
    EXPECT_EQ(HdbMainDataYearsSql(0, 2012), QStringLiteral("select * from HdbMainData Where Year <= 2012"));
    EXPECT_EQ(HdbMainDataYearsSql(0, 0), QStringLiteral("select * from HdbMainData"));
    EXPECT_EQ(tables[23].read.table, QStringLiteral("MC_Genin"));
    EXPECT_TRUE(tables[23].analysisOnly);
    EXPECT_FALSE(tables[17].analysisOnly);
}
