// The four one-row saved-option datasets: their fields are the columns of
// the option tables, one row each from the start, and a row survives the
// round trip through a data packet.
#include <QBuffer>
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/tests/ranking_db_fixture.h"

namespace {

// Checks the saved-option datasets that a client has as soon as its database object is
// constructed, with no database file opened. SetUp makes a new database object for each test, so
// edits in one test never reach another. The tests compare field definitions with the template's
// tables, look at the initial row, send an edited row through a packet and create a row anew. The
// last test needs no client: it writes to a copy of the template by SQL to see which rows the
// tables themselves refuse.
class SavedOptionRowsTest : public ::testing::Test
{
protected:
    // The servers are registered before the database object is made. The three null arguments
    // stand where other tests pass the reference databases, which these tests do not use.
    void SetUp() override
    {
        registerRankingServers();
        database = std::make_unique<TVmLocalDatabaseFile>(state, nullptr, nullptr, nullptr, true);
        client = database->VelmorFileTables();
    }

    // Declared before the database, which is constructed with it, so that it is destroyed after
    // it.
    TestProgramState state;
    std::unique_ptr<TVmLocalDatabaseFile> database;
    // Borrowed from the database object, which owns it.
    TdmVelmorDbClient* client = nullptr;
};

} // namespace

TEST_F(SavedOptionRowsTest, EachRowHasTheColumnsOfItsTableInOrder)
{
    auto db = openDirect(programFile("VelmorDB.MST"));
    const struct
    {
        TClientDataSet* rows;
        const char* table;
    } cases[] = {
        {client->SavedOptions().cdsRepControlOpts(), "ReportControlOptions"},
        {client->SavedOptions().cdsRankRepOpts(), "RankOpts"},
        {client->SavedOptions().cdsSummRepOpts(), "SummOpts"},
        {client->SavedOptions().cdsErrorRepOpts(), "ErrorCheckOpts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Gives one row per table column, in the order of the table, so the running index can be
        // matched with the field position.
        SqlStatement columns(*db, QStringLiteral("select name, type from pragma_table_info('%1')").arg(c.table));
        int index = 0;
        while (columns.step()) {
            // Stops before the index would run past the fields when the table has more columns
            // than the dataset.
            ASSERT_LT(index, c.rows->FieldCount());
            const TFieldDef& field = c.rows->FieldDefs()[index++];
            EXPECT_EQ(field.Name, columns.columnText(0));
            const QString type = columns.columnText(1);
            // Maps the declared type to the field type: VARCHAR of any length and GUID become
            // strings, TEXT a memo, BOOLEAN a boolean and everything else an integer.
            const TFieldType expected = type.startsWith(QLatin1String("VARCHAR")) || type == QLatin1String("GUID")
                ? ftString
                : type == QLatin1String("TEXT")    ? ftMemo
                : type == QLatin1String("BOOLEAN") ? ftBoolean
                                                   : ftInteger;
            EXPECT_EQ(field.DataType, expected) << field.Name.toStdString();
        }
        // Catches the opposite case, fields without a column, and also a table name that yields no
        // columns at all.
        EXPECT_EQ(index, c.rows->FieldCount());
    }
    // The loop looks only at the start of a VARCHAR type, so widths are checked here.
    EXPECT_EQ(client->SavedOptions().cdsRankRepOpts()->FieldDefs().Find("HighlightMarbelIdYear")->Size, 40);
    EXPECT_EQ(client->SavedOptions().cdsRankRepOpts()->FieldDefs().Find("HighlightMarbelId")->Size, 40);
    EXPECT_EQ(client->SavedOptions().cdsSummRepOpts()->FieldDefs().Find("ReportDescription")->Size, 50);
}

TEST_F(SavedOptionRowsTest, EachRowExistsOnceWithAKeyAndEveryFlagOff)
{
    for (TClientDataSet* rows : {client->SavedOptions().cdsRepControlOpts(), client->SavedOptions().cdsRankRepOpts(),
                                 client->SavedOptions().cdsSummRepOpts(), client->SavedOptions().cdsErrorRepOpts()}) {
        SCOPED_TRACE(rows->Name().toStdString());
        ASSERT_EQ(rows->RecordCount(), 1);
        // Field 0 is the key and must already hold a GUID, which is why the flag loop starts at 1.
        EXPECT_TRUE(IsGuidText(rows->Fields()[0]->AsString()));
        EXPECT_FALSE(rows->LogChanges());
        for (int i = 1; i < rows->FieldCount(); ++i) {
            TField* field = rows->Fields()[i];
            if (field->DataType() == ftBoolean) {
                EXPECT_FALSE(field->AsBoolean()) << field->FieldName().toStdString();
            }
        }
    }
    // The user list exists only in the web edition, and empty.
    EXPECT_FALSE(client->RunTimeOptions().RTcdsVMplusOrgUserList()->Active());
    // The edition is set before the second database object is constructed, because the user list
    // is expected right after construction.
    TestProgramState web;
    web.webEdition = true;
    TVmLocalDatabaseFile webDatabase(web, nullptr, nullptr, nullptr, true);
    TClientDataSet* users = webDatabase.VelmorFileTables()->RunTimeOptions().RTcdsVMplusOrgUserList();
    ASSERT_TRUE(users->Active());
    EXPECT_EQ(users->RecordCount(), 0);
    EXPECT_EQ(users->FieldCount(), 11);
    EXPECT_NE(users->FindField("organizationname"), nullptr);
}

TEST_F(SavedOptionRowsTest, ARowComesBackWholeFromItsDataPacket)
{
    TClientDataSet* rows = client->SavedOptions().cdsRankRepOpts();
    // Line breaks, a semicolon and both kinds of quotes would show any escaping or splitting on
    // the way.
    const QString items = QStringLiteral("101,\r\n205,\r\n20010;\"Net\" farm income's total");
    rows->Edit();
    rows->FieldByName("ReportDescription")->SetAsString(QStringLiteral("LAST - FM RANK LIST"));
    rows->FieldByName("ReportType")->SetAsInteger(42);
    rows->FieldByName("IsOrganic")->SetAsBoolean(true);
    // A value of blanks only must come back as three blanks, neither trimmed nor turned into null.
    rows->FieldByName("HighlightMarbelIdYear")->SetAsString(QStringLiteral("   "));
    rows->FieldByName("ReportItems")->SetAsString(items);
    rows->FieldByName("ShowAllExpenses")->SetAsBoolean(true);
    rows->Post();

    QBuffer packet;
    packet.open(QIODevice::ReadWrite);
    rows->SaveToStream(packet);
    // Saving leaves the buffer at its end, so it is rewound before loading.
    packet.seek(0);
    TClientDataSet copy(QStringLiteral("copy"));
    copy.LoadFromStream(packet);

    // Asserted because the loop below uses the same index on both datasets.
    ASSERT_EQ(copy.RecordCount(), 1);
    ASSERT_EQ(copy.FieldCount(), rows->FieldCount());
    // Covers the fields that were never set as well, so a null has to come back as a null.
    for (int i = 0; i < rows->FieldCount(); ++i) {
        SCOPED_TRACE(rows->Fields()[i]->FieldName().toStdString());
        EXPECT_EQ(copy.Fields()[i]->FieldName(), rows->Fields()[i]->FieldName());
        EXPECT_EQ(copy.Fields()[i]->DataType(), rows->Fields()[i]->DataType());
        EXPECT_EQ(copy.Fields()[i]->Value(), rows->Fields()[i]->Value());
    }
    // The loop compares two datasets with each other; this compares with the original text, so a
    // change made when the value was stored would show as well.
    EXPECT_EQ(copy.FieldByName("ReportItems")->AsString(), items);
}

TEST_F(SavedOptionRowsTest, CreatingARowAgainDiscardsItsValues)
{
    // The key is copied first, since creating the row again replaces it. A different key
    // afterwards shows a new row rather than the old one with its fields emptied.
    const QString key = client->SavedOptions().cdsSummRepOpts()->Fields()[0]->AsString();
    client->SavedOptions().cdsSummRepOpts()->Edit();
    client->SavedOptions().cdsSummRepOpts()->FieldByName("YearList")->SetAsString(QStringLiteral("2021,2022,"));
    client->SavedOptions().cdsSummRepOpts()->Post();
    client->SavedOptions().CreateCdsSummOpts();
    ASSERT_EQ(client->SavedOptions().cdsSummRepOpts()->RecordCount(), 1);
    EXPECT_TRUE(client->SavedOptions().cdsSummRepOpts()->FieldByName("YearList")->IsNull());
    EXPECT_NE(client->SavedOptions().cdsSummRepOpts()->Fields()[0]->AsString(), key);
}

// The limits tested here are held by the tables, not by client code.
TEST(SavedOptionTables, HoldOneSetPerDescriptionAndOneControlRow)
{
    RankingDbFolder folder;
    auto db = openDirect(folder.copyOfTemplate());
    for (const char* table : {"RankOpts", "SummOpts", "ErrorCheckOpts"}) {
        SCOPED_TRACE(table);
        // Both markers take the table name, so RankOpts is written with the key column
        // RankOpts_Guid.
        const QString insert =
            QStringLiteral("insert into %1 (%1_Guid, ReportDescription, ReportType) values (?, ?, 2)").arg(table);
        db->ExecSQL(insert, {testGuid('R', 1), QStringLiteral("LAST - FM RANK LIST")});
        // The key is new and the description differs only in case, so the refusal shows that
        // descriptions are unique regardless of case.
        EXPECT_THROW(db->ExecSQL(insert, {testGuid('R', 2), QStringLiteral("Last - Fm Rank List")}), Exception);
        db->ExecSQL(insert, {testGuid('R', 3), QStringLiteral("LAST - CP RANK LIST")});
        // The first and third inserts remain; the refused one has left no row.
        EXPECT_EQ(queryInt(*db, QStringLiteral("select count(*) from %1").arg(table)), 2);
    }
    const QString control = QStringLiteral("insert into ReportControlOptions (ReportControlOptions_Guid) values (?)");
    db->ExecSQL(control, {testGuid('R', 4)});
    // Even a fresh key is refused, so the table can hold only a single row.
    EXPECT_THROW(db->ExecSQL(control, {testGuid('R', 5)}), Exception);
    EXPECT_EQ(queryInt(*db, QStringLiteral("select count(*) from ReportControlOptions")), 1);
}
