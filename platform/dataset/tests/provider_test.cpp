/*
 * Exercises a client dataset, a provider and SQL queries together on a real SQLite file. Rows
 * travel from a query through its provider and the local connection into the client, where edits
 * collect in a change log. ApplyUpdates sends that log back, and refused changes come to
 * OnReconcileError, whose action decides what the client keeps. The fixture owns the server
 * objects and the clients, and reset() rebuilds the database so that cases in a loop start equal.
 * Outcomes are checked both in the client and by SQL run straight on the server's connection.
 */
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "dataset_fixture.h"
#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/local_connection.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"

namespace {

// kM1 and kM2 are the keys of the two rows that kSchema puts into Master, written out there a
// second time, so both places must change together. No seeded row has kM3, which leaves it free
// for inserts and key changes.
const QString kM1 = QStringLiteral("{11111111-0000-0000-0000-000000000001}");
const QString kM2 = QStringLiteral("{22222222-0000-0000-0000-000000000002}");
const QString kM3 = QStringLiteral("{33333333-0000-0000-0000-000000000003}");

// The statements run in this order, so a table has to come before its rows. The CHECK on Code
// gives tests an easy refusal: a negative code is turned down by the database. The second master
// holds nulls and a date without a time. Lines declares no foreign key, so the database itself
// neither removes nor rekeys lines when their master changes.
const char* const kSchema[] = {
    "CREATE TABLE Master (Master_Guid GUID NOT NULL PRIMARY KEY COLLATE NOCASE,"
    " Code INTEGER NOT NULL CHECK (Code >= 0), Name VARCHAR(20) COLLATE NOCASE,"
    " Active BOOLEAN NOT NULL DEFAULT 0, Cash CURRENCY, Stamp DATETIME, Notes MEMO, Picture BLOB)",
    "CREATE TABLE Lines (Lines_Guid GUID NOT NULL PRIMARY KEY COLLATE NOCASE, Master_Guid GUID COLLATE NOCASE,"
    " Line INTEGER, Text VARCHAR(30))",
    "CREATE TABLE Names (Name TEXT NOT NULL PRIMARY KEY, Value INTEGER)",
    "CREATE TABLE Counter (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Made TEXT DEFAULT 'db')",
    "INSERT INTO Master VALUES ('{11111111-0000-0000-0000-000000000001}', 10, 'first', 1, 12.25,"
    " '2023-01-02 03:04:05.600', 'a memo', x'00ff')",
    "INSERT INTO Master VALUES ('{22222222-0000-0000-0000-000000000002}', 20, 'second', 0, NULL, '2023-06-30', NULL, NULL)",
    "INSERT INTO Lines VALUES ('{A0000000-0000-0000-0000-000000000001}', '{11111111-0000-0000-0000-000000000001}', 1, 'l1')",
    "INSERT INTO Lines VALUES ('{A0000000-0000-0000-0000-000000000002}', '{11111111-0000-0000-0000-000000000001}', 2, 'l2')",
    "INSERT INTO Lines VALUES ('{A0000000-0000-0000-0000-000000000003}', '{22222222-0000-0000-0000-000000000002}', 1, 'l3')",
    "INSERT INTO Names VALUES ('O''Brien', 1), ('x'' OR ''1''=''1', 2), ('O', 3)",
    // No key of its own: the provider names Code, which two rows share.
    "CREATE TABLE Pairs (Code INTEGER, Name TEXT, Value INTEGER)",
    "INSERT INTO Pairs VALUES (1, 'a', 0), (1, 'b', 0), (2, 'c', 0)",
};

// A server side (connection, queries, providers) and a client dataset on it.
class ProviderTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }

    // A fresh database file and server; the clients closed.
    void reset()
    {
        // ASSERT macros return from the function they stand in, which therefore has to be void.
        // When a test body calls reset(), a failure here ends reset() but not that test.
        ASSERT_TRUE(m_dir.isValid());
        // The detail client reads its rows out of a field of cds, so it is closed before its
        // master, and both before the connection that serves them.
        lines.Close();
        cds.Close();
        // A command text left over from an earlier step would go out with the next open, and a
        // provider without poAllowCommandText refuses that open.
        cds.SetCommandText(QString());
        db.Close();
        // A fresh connection object starts with no providers, so openServer() can register the
        // same four again.
        local = TLocalConnection();
        // The providers are members and outlive a loop pass, so options and modes set by one case
        // are put back here. A test that wants its own settings has to make them after reset().
        dspMaster.SetOptions({});
        dspMaster.SetUpdateMode(upWhereAll);
        dspPairs.SetOptions({});
        m_file = m_dir.filePath(QStringLiteral("fixture.db"));
        // The CREATE TABLE statements would fail on tables that already exist. On the first call
        // there is no file yet, and the false that remove() then returns is ignored.
        QFile::remove(m_file);
        // A connection of its own builds the file and is closed again before db opens it, so db
        // can use whichever mode a test needs.
        TSqlConnection setup;
        setup.Open(m_file, TSqlConnection::omCreate);
        for (const char* sql : kSchema)
            setup.ExecSQL(QString::fromLatin1(sql));
        setup.Close();
        openServer(TSqlConnection::omReadWrite);
    }

    // Expects db to be closed and local to hold no providers. Besides reset(), the read-only test
    // calls it to reopen an existing file in another mode.
    void openServer(TSqlConnection::OpenMode mode)
    {
        db.Open(m_file, mode);
        sdsMaster.SetConnection(&db);
        sdsMaster.SetSQL(QStringLiteral("select * from Master order by Code"));
        sdsLines.SetConnection(&db);
        // The parameter bears the name of the master's key column, and its value comes from the
        // current row of sdsMaster through the master source set below. That link is also what
        // makes the lines travel inside each master row, as a field named after this query. No
        // provider serves sdsLines on its own.
        sdsLines.SetSQL(QStringLiteral("select * from Lines where Master_Guid = :Master_Guid order by Line"));
        sdsLines.SetMasterSource(&sdsMaster);
        sdsNames.SetConnection(&db);
        sdsNames.SetSQL(QStringLiteral("select * from Names"));
        sdsCounter.SetConnection(&db);
        sdsCounter.SetSQL(QStringLiteral("select * from Counter"));
        sdsPairs.SetConnection(&db);
        // Ordering by rowid gives the order of insertion, so First() lands on 'a', one of the two
        // rows with Code 1.
        sdsPairs.SetSQL(QStringLiteral("select * from Pairs order by rowid"));
        sdsPairs.SetKeyFields(QStringLiteral("Code"));
        // With only the key in the WHERE clause, and Code as that key, a change to 'a' also
        // matches 'b'. Comparing the other columns too would tell the two rows apart and leave
        // nothing to refuse.
        dspPairs.SetUpdateMode(upWhereKeyOnly);
        local.AddProvider(&dspMaster);
        local.AddProvider(&dspNames);
        local.AddProvider(&dspCounter);
        local.AddProvider(&dspPairs);
    }

    // The parameter hides the member of the same name, so a test can open a second client with it.
    // Closing first means that a client already open fetches its rows anew.
    void openClient(TClientDataSet& cds, const QString& provider = QStringLiteral("dspMaster"))
    {
        cds.Close();
        cds.SetRemoteServer(&local);
        cds.SetProviderName(provider);
        cds.Open();
    }

    // Reads the first column of the first row without going through a provider or client. The two
    // markers keep a missing row and a NULL apart from empty text. It runs on the server's own
    // connection and would therefore see uncommitted changes as well, which is why some tests also
    // check that no transaction is left open.
    QString dbText(const QString& sql)
    {
        SqlStatement st(db, sql);
        if (!st.step())
            return QStringLiteral("<no row>");
        return st.columnIsNull(0) ? QStringLiteral("<null>") : st.columnText(0);
    }

    // The order of these members matters. Destruction runs backwards: the clients go first, then
    // the connection and the providers, then the queries they point to, then db, and the directory
    // with the file last.
    QTemporaryDir m_dir;
    QString m_file;
    TSqlConnection db;
    TSqlQuery sdsMaster{QStringLiteral("sdsMaster")};
    TSqlQuery sdsLines{QStringLiteral("sdsLines")};
    TSqlQuery sdsNames{QStringLiteral("sdsNames")};
    TSqlQuery sdsCounter{QStringLiteral("sdsCounter")};
    TSqlQuery sdsPairs{QStringLiteral("sdsPairs")};
    TDataSetProvider dspMaster{QStringLiteral("dspMaster"), &sdsMaster};
    TDataSetProvider dspNames{QStringLiteral("dspNames"), &sdsNames};
    TDataSetProvider dspCounter{QStringLiteral("dspCounter"), &sdsCounter};
    TDataSetProvider dspPairs{QStringLiteral("dspPairs"), &sdsPairs};
    TLocalConnection local;
    TClientDataSet cds{QStringLiteral("cdsMaster")};
    TClientDataSet lines{QStringLiteral("cdsLines")};
};

} // namespace

// Compares the field definitions with the declared columns first, then the values of both rows
// with their lines, and at the end the types of columns that have no declaration.
TEST_F(ProviderTest, FetchServesTypedRowsWithNestedDetails)
{
    openClient(cds, QStringLiteral("DSPMASTER")); // provider names match in any case
    // From here on lines shows the details of whichever row cds stands on: l1 and l2 on the first,
    // l3 after Next().
    lines.SetDataSetField(cds.FieldByName(QStringLiteral("sdsLines")));
    // Expected definitions in column order, with the nested dataset last. A GUID takes 38
    // characters, 36 for digits and hyphens plus two braces. NOT NULL makes a field required,
    // except for Active: its default lets the database fill the column when the client sends
    // nothing.
    const struct
    {
        const char* name;
        TFieldType type;
        int size;
        bool required;
        bool key;
    } fields[] = {
        {"Master_Guid", ftGuid, 38, true, true},  {"Code", ftInteger, 0, true, false},
        {"Name", ftString, 20, false, false},     {"Active", ftBoolean, 0, false, false},
        {"Cash", ftBCD, 0, false, false},         {"Stamp", ftDateTime, 0, false, false},
        {"Notes", ftWideMemo, 0, false, false},   {"Picture", ftBlob, 0, false, false},
        {"sdsLines", ftDataSet, 0, false, false},
    };
    // This has to be an ASSERT, because the loop below runs to the client's field count and would
    // read past the end of the array if there were more fields.
    ASSERT_EQ(cds.FieldCount(), int(std::size(fields)));
    for (int i = 0; i < cds.FieldCount(); ++i) {
        const TFieldDef& def = cds.Fields()[i]->def();
        EXPECT_EQ(def.Name, QString::fromLatin1(fields[i].name));
        EXPECT_EQ(def.DataType, fields[i].type) << fields[i].name;
        EXPECT_EQ(def.Size, fields[i].size) << fields[i].name;
        EXPECT_EQ(def.Required, fields[i].required) << fields[i].name;
        EXPECT_EQ(def.InKey, fields[i].key) << fields[i].name;
    }
    cds.First();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Master_Guid"))->AsString(), kM1);
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("Active"))->AsBoolean());
    // 12.25 has an exact binary form, so comparing for equality holds.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Cash"))->AsFloat(), 12.25);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Stamp"))->AsDateTime(),
              QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5, 600), Qt::UTC));
    // The length is given because the first byte is zero, which would otherwise end the literal at
    // once.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Picture"))->AsBytes(), QByteArray("\x00\xff", 2));
    EXPECT_EQ(column(lines, QStringLiteral("Text")), split("l1 l2"));
    cds.Next();
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("Cash"))->IsNull());
    EXPECT_EQ(column(lines, QStringLiteral("Text")), split("l3"));
    const TFieldDef& nested = cds.FieldByName(QStringLiteral("sdsLines"))->def();
    EXPECT_EQ(nested.MasterFields, QStringList{QStringLiteral("Master_Guid")});
    EXPECT_EQ(nested.DetailFields, QStringList{QStringLiteral("Master_Guid")});

    // Computed columns take the type of their values.
    dspMaster.SetOptions(poAllowCommandText);
    // For the first row, 10 * 2 is the integer 20, 12.25 / 2 is the real number 6.125 and the
    // concatenation is text. Nil has no value to judge by in either row and comes out as a wide
    // string.
    cds.SetCommandText(QStringLiteral("select Code * 2 as Twice, Cash / 2 as Half, 'x' || Name as Tagged,"
                                      " NULL as Nil from Master order by Code"));
    openClient(cds);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Twice"))->DataType(), ftLargeint);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Half"))->DataType(), ftFloat);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Tagged"))->DataType(), ftWideString);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Nil"))->DataType(), ftWideString);
    EXPECT_EQ(column(cds, QStringLiteral("Twice")), split("20 40"));
}

// Takes one client through parameters, refused opens and statements without a result set. The
// steps build on each other: the options and data left by one are what the next expects.
TEST_F(ProviderTest, ParamsCommandTextAndFailures)
{
    sdsMaster.SetSQL(QStringLiteral("select * from Master where Code >= :MinCode order by Code"));
    // openClient() does not fit here, since the parameters have to be fetched and filled between
    // naming the provider and opening.
    cds.SetRemoteServer(&local);
    cds.SetProviderName(QStringLiteral("dspMaster"));
    cds.FetchParams();
    ASSERT_EQ(cds.Params().Count(), 1);
    // The lookup ignores case: the SQL spells it MinCode. The value 15 lies between the two codes
    // 10 and 20, so only the second row is left.
    cds.Params().ParamByName(QStringLiteral("mincode"))->SetAsInteger(15);
    cds.Open();
    EXPECT_EQ(column(cds, QStringLiteral("Code")), split("20"));

    // Turns an attempt to open into text: the message of the exception, or "<opened>" when there
    // was none. The client stays in the state the attempt left it in, and the checks on
    // RecordCount() and Active() rely on that.
    const auto openError = [&](const QString& provider, const QString& commandText) -> QString {
        try {
            cds.Close();
            cds.SetProviderName(provider);
            cds.SetCommandText(commandText);
            cds.Open();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<opened>");
    };
    EXPECT_EQ(openError(QStringLiteral("dspNope"), QString()), QStringLiteral("Provider not exported: dspNope"));
    EXPECT_EQ(openError(QStringLiteral("dspMaster"), QStringLiteral("select * from Names")),
              QStringLiteral("dspMaster: the provider does not accept SQL text from its clients"));
    dspMaster.SetOptions(poAllowCommandText);
    EXPECT_EQ(openError(QStringLiteral("dspMaster"), QStringLiteral("select * from Names")),
              QStringLiteral("<opened>"));
    // Three is the number of rows in Names. Master has two, so the client's text did replace the
    // provider's own query.
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_EQ(openError(QStringLiteral("dspMaster"), QStringLiteral("select * from Nowhere")),
              QStringLiteral("no such table: Nowhere"));
    EXPECT_FALSE(cds.Active()) << "a failed fetch never looks like an empty result";

    // Statements through the provider answer the rows they changed.
    cds.SetCommandText(QStringLiteral("update Master set Name = :Name where Code < :Below"));
    // The parameter list is emptied and built by hand, so that it holds just the two names used in
    // the statement. Both codes, 10 and 20, lie below 100, which gives two changed rows.
    cds.Params().Clear();
    cds.Params().CreateParam(ftString, QStringLiteral("Name"))->SetAsString(QStringLiteral("x"));
    cds.Params().CreateParam(ftInteger, QStringLiteral("Below"))->SetAsInteger(100);
    EXPECT_EQ(cds.Execute(), 2);

    // A query used directly, with no provider in between. It depends on the statement above: both
    // rows are now named 'x', so both become active and the later search for inactive rows finds
    // none.
    TSqlQuery sdsExecuteOnly(QStringLiteral("sdsExecuteOnly"));
    sdsExecuteOnly.SetConnection(&db);
    sdsExecuteOnly.SetSQL(QStringLiteral("update Master set Active = 1 where Name = :Name"));
    sdsExecuteOnly.Params().ParamByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("x"));
    EXPECT_EQ(sdsExecuteOnly.ExecSQL(), 2);
    sdsExecuteOnly.SetSQL(QStringLiteral("select * from Master where Active = 0"));
    sdsExecuteOnly.Open();
    EXPECT_TRUE(sdsExecuteOnly.IsEmpty());
}

// Sends one mixed batch of changes under each update mode and reads the result back through a
// second client. With upWhereKeyOnly a row is found by its key alone, with upWhereAll its old
// values must match too.
TEST_F(ProviderTest, AppliedChangesReadBackTheSameInBothUpdateModes)
{
    for (TUpdateMode mode : {upWhereKeyOnly, upWhereAll}) {
        reset();
        // Has to follow reset(), which puts the mode back to upWhereAll.
        dspMaster.SetUpdateMode(mode);
        openClient(cds);
        lines.SetDataSetField(cds.FieldByName(QStringLiteral("sdsLines")));
        cds.First();
        cds.Edit();
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("changed"));
        cds.FieldByName(QStringLiteral("Active"))->SetAsBoolean(false);
        cds.FieldByName(QStringLiteral("Stamp"))
            ->SetAsDateTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10), Qt::UTC));
        cds.FieldByName(QStringLiteral("Cash"))->Clear();
        cds.Post();
        // cds still stands on the first master, so this deletes l1. The deletion joins the same
        // batch as the master's own edit.
        lines.First();
        lines.Delete();
        // Active is left unset on purpose of the check further down: the column's default has to
        // supply the value.
        cds.Append();
        cds.FieldByName(QStringLiteral("Master_Guid"))->SetAsString(kM3);
        cds.FieldByName(QStringLiteral("Code"))->SetAsInteger(30);
        cds.FieldByName(QStringLiteral("Notes"))->SetAsString(QStringLiteral("line one\nline two"));
        cds.Post();
        // Master_Guid is not set on the new line. The count for kM3 after the apply shows that it
        // takes the key of the master row it was added under.
        lines.Append();
        lines.FieldByName(QStringLiteral("Lines_Guid"))
            ->SetAsString(QStringLiteral("{A0000000-0000-0000-0000-000000000009}"));
        lines.FieldByName(QStringLiteral("Line"))->SetAsInteger(1);
        lines.Post();
        cds.Locate(QStringLiteral("Code"), 20);
        cds.Delete();

        EXPECT_EQ(cds.ApplyUpdates(0), 0) << mode;
        EXPECT_EQ(cds.ChangeCount(), 0) << mode;
        EXPECT_EQ(dbText(QStringLiteral("select count(*) from Lines where Master_Guid = '%1'").arg(kM3)),
                  QStringLiteral("1"));

        // A separate client starts without cached rows, so what it shows was fetched from the
        // database and not remembered from the edits in cds.
        TClientDataSet again;
        openClient(again);
        EXPECT_EQ(column(again, QStringLiteral("Code")), split("10 30")) << mode;
        again.First();
        EXPECT_EQ(again.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("changed"));
        EXPECT_FALSE(again.FieldByName(QStringLiteral("Active"))->AsBoolean());
        EXPECT_TRUE(again.FieldByName(QStringLiteral("Cash"))->IsNull());
        EXPECT_EQ(again.FieldByName(QStringLiteral("Stamp"))->AsDateTime(),
                  QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10), Qt::UTC));
        again.Next();
        EXPECT_EQ(again.FieldByName(QStringLiteral("Notes"))->AsString(), QStringLiteral("line one\nline two"));
        EXPECT_EQ(again.FieldByName(QStringLiteral("Active"))->AsBoolean(), false) << "the database default";

        // A second round on the refetched data: a where-all match on every
        // stored form (dates, Booleans, nulls, BLOBs skipped).
        again.First();
        again.Edit();
        again.FieldByName(QStringLiteral("Code"))->SetAsInteger(11);
        again.Post();
        EXPECT_EQ(again.ApplyUpdates(0), 0) << mode;
        EXPECT_EQ(dbText(QStringLiteral("select Code from Master where Master_Guid = '%1'").arg(kM1.toLower())),
                  QStringLiteral("11"));
    }
}

// Keys that contain quotes must reach the database as plain values. The row named 'O' is there to
// show that a neighbour keeps its value.
TEST_F(ProviderTest, AKeyHoldingAQuoteChangesOnlyItsRow)
{
    dspNames.SetUpdateMode(upWhereKeyOnly);
    openClient(cds, QStringLiteral("dspNames"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Name"))->DataType(), ftWideMemo) << "TEXT without a length";
    // Pasted unescaped between quotes, the second key would make the condition Name = 'x' OR
    // '1'='1', which is true for every row, and the value 3 would be overwritten too.
    for (const QString& key : {QStringLiteral("O'Brien"), QStringLiteral("x' OR '1'='1")}) {
        ASSERT_TRUE(cds.Locate(QStringLiteral("Name"), key));
        cds.Edit();
        cds.FieldByName(QStringLiteral("Value"))->SetAsInteger(100);
        cds.Post();
    }
    cds.Append();
    cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("'); DELETE FROM Names; --"));
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    // group_concat skips nulls, so the appended row, which has no Value, leaves no trace in this
    // list. The count below is what shows that it arrived.
    EXPECT_EQ(dbText(QStringLiteral("select group_concat(Value, ' ') from (select Value from Names order by rowid)")),
              QStringLiteral("100 100 3"));
    EXPECT_EQ(dbText(QStringLiteral("select count(*) from Names")), QStringLiteral("4"));
}

// Each case provokes one refusal, answers it with one action and checks the client. It then
// applies again without a handler, to see what that action left in the log.
TEST_F(ProviderTest, EachReconcileActionHasItsEffect)
{
    // Conflict means that the row was changed in the database after the client read it. Constraint
    // means that the new value itself breaks the CHECK on Code.
    enum Refusal { Conflict, Constraint };
    // After a conflict the database holds other;50. Skip and abort keep the old base of first;10,
    // so the retry is refused again. Cancel returns to what was fetched, refresh takes over the
    // database's values, and both empty the log. Merge keeps 'mine' but adopts 50 as its base, so
    // the retry matches and writes mine;50. Correct replaces -5 with 5 and leaves the change in
    // the log for the retry.
    const struct
    {
        TReconcileAction action;
        Refusal refusal;
        const char* clientName;   // Name in the client afterwards
        int clientCode;           // Code in the client afterwards
        int changesAfter;         // change log entries afterwards
        const char* dbAfterRetry; // Name;Code in the database after a second ApplyUpdates
        int retryErrors;
    } cases[] = {
        {raSkip, Conflict, "mine", 10, 1, "other;50", 1},      {raAbort, Conflict, "mine", 10, 1, "other;50", 1},
        {raCancel, Conflict, "first", 10, 0, "other;50", 0},   {raRefresh, Conflict, "other", 50, 0, "other;50", 0},
        {raMerge, Conflict, "mine", 50, 1, "mine;50", 0},      {raCorrect, Constraint, "first", 5, 1, "first;5", 0},
        {raCancel, Constraint, "first", 10, 0, "first;10", 0},
    };
    for (const auto& c : cases) {
        reset();
        // The conflict depends on this mode. By key alone the update would still find the row and
        // overwrite the other change without any refusal.
        dspMaster.SetUpdateMode(upWhereAll);
        openClient(cds);
        cds.First();
        cds.Edit();
        if (c.refusal == Conflict) {
            // Runs on the server's connection after the fetch, so the client's old values 'first'
            // and 10 no longer match the row.
            db.ExecSQL(QStringLiteral("update Master set Name = 'other', Code = 50 where Code = 10"));
            cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("mine"));
        } else {
            cds.FieldByName(QStringLiteral("Code"))->SetAsInteger(-5);
        }
        cds.Post();

        QString seen;
        cds.OnReconcileError = [&](TClientDataSet* ds, const EReconcileError& e, TUpdateKind kind, TReconcileRecord& r,
                                   TReconcileAction& action) {
            const int name = r.IndexOf(QStringLiteral("Name"));
            const int code = r.IndexOf(QStringLiteral("Code"));
            // Each arg() call fills the lowest markers still open: first %1 and %2, then the kind
            // as %3, then the last four together. Values the record does not mark as assigned show
            // as "<unchanged>".
            seen = QStringLiteral("%1|%2|%3|old=%4|new=%5|cur=%6|curCode=%7")
                       .arg(ds->Name(), e.Message())
                       .arg(kind)
                       .arg(r.OldValue(name).toString(),
                            r.NewValueAssigned(name) ? r.NewValue(name).toString() : QStringLiteral("<unchanged>"),
                            r.CurValueAssigned(name) ? r.CurValue(name).toString() : QStringLiteral("<unchanged>"),
                            r.CurValueAssigned(code) ? r.CurValue(code).toString() : QStringLiteral("<unchanged>"));
            // The correction must itself pass the CHECK, or the retry would be refused again.
            if (c.action == raCorrect)
                r.SetNewValue(code, 5);
            action = c.action;
        };
        // The result counts the refusals of this apply, and stays 1 even when the handler settles
        // the change by cancelling or correcting it.
        EXPECT_EQ(cds.ApplyUpdates(0), 1) << c.action;
        if (c.refusal == Conflict)
            EXPECT_EQ(
                seen,
                QStringLiteral(
                    "cdsMaster|Record not found or changed by another user|0|old=first|new=mine|cur=other|curCode=50"))
                << c.action;
        else
            EXPECT_TRUE(seen.contains(QLatin1String("CHECK constraint failed"))) << seen.toStdString();

        cds.First();
        EXPECT_EQ(cds.FieldByName(QStringLiteral("Name"))->AsString(), QString::fromLatin1(c.clientName)) << c.action;
        EXPECT_EQ(cds.FieldByName(QStringLiteral("Code"))->AsInteger(), c.clientCode) << c.action;
        EXPECT_EQ(cds.ChangeCount(), c.changesAfter) << c.action;

        cds.OnReconcileError = nullptr; // a second refusal is skipped
        EXPECT_EQ(cds.ApplyUpdates(0), c.retryErrors) << c.action;
        EXPECT_EQ(dbText(QStringLiteral("select Name || ';' || Code from Master where Master_Guid = '%1'").arg(kM1)),
                  QString::fromLatin1(c.dbAfterRetry))
            << c.action;
    }
}

// A refused delete or insert settles by the action chosen: the row comes
// back, takes the database's values, or stays in the log for a retry.
TEST_F(ProviderTest, ReconcileActionsSettleRefusedDeletesAndInserts)
{
    // Remove is refused because the row changed after the fetch, Insert because its code of -1
    // breaks the CHECK.
    enum Change { Remove, Insert };
    // Cancelling a delete brings the row back as fetched, 'first', while refreshing brings it back
    // as 'other'. Merging keeps it deleted on the new base, so the retry does remove it from the
    // database. For an insert there is no earlier row to return to, so cancel and refresh both
    // drop the new one.
    const struct
    {
        Change change;
        TReconcileAction action;
        const char* clientNames; // Name of every row in the client afterwards
        int changesAfter;
        const char* dbAfterRetry; // Name;Code of the first master after a second ApplyUpdates
        int retryErrors;
    } cases[] = {
        {Remove, raSkip, "second", 1, "other;50", 1},           {Remove, raCancel, "first second", 0, "other;50", 0},
        {Remove, raRefresh, "other second", 0, "other;50", 0},  {Remove, raMerge, "second", 1, "<no row>", 0},
        {Insert, raCancel, "first second", 0, "other;50", 0},   {Insert, raRefresh, "first second", 0, "other;50", 0},
        {Insert, raSkip, "first second new", 1, "other;50", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "change " << c.change << " action " << c.action);
        reset();
        openClient(cds);
        // Runs for inserts as well, although their refusal does not need it. That is why their
        // retries also find other;50 while the client still shows 'first'.
        db.ExecSQL(QStringLiteral("update Master set Name = 'other', Code = 50 where Code = 10"));
        if (c.change == Remove) {
            cds.First();
            cds.Delete();
        } else {
            cds.Append();
            cds.FieldByName(QStringLiteral("Master_Guid"))->SetAsString(kM3);
            cds.FieldByName(QStringLiteral("Code"))->SetAsInteger(-1);
            cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("new"));
            cds.Post();
        }
        cds.OnReconcileError = [&](TClientDataSet*, const EReconcileError&, TUpdateKind, TReconcileRecord&,
                                   TReconcileAction& action) { action = c.action; };
        EXPECT_EQ(cds.ApplyUpdates(0), 1);
        EXPECT_EQ(column(cds, QStringLiteral("Name")), split(c.clientNames));
        EXPECT_EQ(cds.ChangeCount(), c.changesAfter);

        cds.OnReconcileError = nullptr;
        EXPECT_EQ(cds.ApplyUpdates(0), c.retryErrors);
        EXPECT_EQ(dbText(QStringLiteral("select Name || ';' || Code from Master where Master_Guid = '%1'").arg(kM1)),
                  QString::fromLatin1(c.dbAfterRetry));
        // The CHECK refuses the new row on the first apply and on the retry, so it must be absent
        // in the insert cases as well.
        EXPECT_EQ(dbText(QStringLiteral("select count(*) from Master where Master_Guid = '%1'").arg(kM3)),
                  QStringLiteral("0"));
    }
}

// Each case sends two edits, a valid name for the first row and a forbidden code for the second.
// The limit and the action together decide whether the valid one survives.
TEST_F(ProviderTest, TooManyErrorsOrAbortRollBackEverything)
{
    const struct
    {
        // The number of refusals an apply may tolerate: with 0 the first one is too many, with 1 a
        // single one passes, and -1 sets no limit.
        int maxErrors;
        TReconcileAction action;
        const char* firstNameInDb;
        // When everything is rolled back, both edits stay in the log, including the valid one,
        // since it is no longer in the database either.
        int changesAfter;
    } cases[] = {
        {0, raSkip, "first", 2},   // one error is too many: nothing written
        {-1, raSkip, "good", 1},   // the good row is written and leaves the log
        {-1, raAbort, "first", 2}, // abort undoes the good row too
        {1, raCancel, "good", 0},  // the refused row's change is undone here
    };
    for (const auto& c : cases) {
        reset();
        openClient(cds);
        cds.First();
        cds.Edit();
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("good"));
        cds.Post();
        cds.Next();
        cds.Edit();
        cds.FieldByName(QStringLiteral("Code"))->SetAsInteger(-1);
        cds.Post();
        cds.OnReconcileError = [&](TClientDataSet*, const EReconcileError&, TUpdateKind, TReconcileRecord&,
                                   TReconcileAction& action) { action = c.action; };
        EXPECT_EQ(cds.ApplyUpdates(c.maxErrors), 1) << c.maxErrors << " " << c.action;
        EXPECT_EQ(dbText(QStringLiteral("select Name from Master where Code = 10")),
                  QString::fromLatin1(c.firstNameInDb))
            << c.maxErrors << " " << c.action;
        EXPECT_EQ(dbText(QStringLiteral("select Code from Master where Name = 'second'")), QStringLiteral("20"));
        EXPECT_EQ(cds.ChangeCount(), c.changesAfter) << c.maxErrors << " " << c.action;
        // dbText() shares this connection and would read uncommitted rows just the same, so this
        // check is what proves that the apply ended its transaction.
        EXPECT_FALSE(db.InTransaction());
    }
}

TEST_F(ProviderTest, ReadOnlyConnectionRefusesAppliedChanges)
{
    db.Close();
    // The providers are registered again by openServer(), so the connection that already holds
    // them is replaced first. The file is the one SetUp() created.
    local = TLocalConnection();
    openServer(TSqlConnection::omReadOnly);
    openClient(cds);
    cds.First();
    cds.Edit();
    cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("nope"));
    cds.Post();
    QString message;
    cds.OnReconcileError = [&](TClientDataSet*, const EReconcileError& e, TUpdateKind, TReconcileRecord&,
                               TReconcileAction& action) {
        message = e.Message();
        action = raCancel;
    };
    EXPECT_EQ(cds.ApplyUpdates(0), 1);
    EXPECT_TRUE(message.contains(QLatin1String("readonly"))) << message.toStdString();
    EXPECT_EQ(dbText(QStringLiteral("select Name from Master where Code = 10")), QStringLiteral("first"));
    // Cancelling put the fetched name back into the row the client still stands on.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("first"));
}

TEST_F(ProviderTest, DeletesAndKeyChangesReachTheDetails)
{
    const struct
    {
        TProviderOptions options;
        const char* linesLeft; // Lines rows left for M1 after deleting it
    } cases[] = {
        {poCascadeDeletes, "0"}, {TProviderOptions(), "1"}, // only the lines the client read go
    };
    for (const auto& c : cases) {
        reset();
        dspMaster.SetOptions(c.options);
        openClient(cds);
        lines.SetDataSetField(cds.FieldByName(QStringLiteral("sdsLines")));
        // Has to come after openClient(), so that the client has no knowledge of this line.
        db.ExecSQL(
            QStringLiteral("insert into Lines values ('{A0000000-0000-0000-0000-000000000008}', '%1', 9, 'late')")
                .arg(kM1));
        cds.First();
        cds.Delete();
        EXPECT_EQ(cds.ApplyUpdates(0), 0);
        EXPECT_EQ(dbText(QStringLiteral("select count(*) from Lines where Master_Guid = '%1'").arg(kM1)),
                  QString::fromLatin1(c.linesLeft));
        // The second master's line l3 must survive in both cases, so the total is one more than
        // what is left for kM1: 1 or 2.
        EXPECT_EQ(dbText(QStringLiteral("select count(*) from Lines")),
                  QString::fromLatin1(c.linesLeft) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("2"));
    }

    // Starts again from the seeded rows, since the loop deleted the first master.
    reset();
    dspMaster.SetOptions(poCascadeUpdates);
    dspMaster.SetUpdateMode(upWhereKeyOnly);
    openClient(cds);
    lines.SetDataSetField(cds.FieldByName(QStringLiteral("sdsLines")));
    cds.First();
    cds.Edit();
    cds.FieldByName(QStringLiteral("Master_Guid"))->SetAsString(kM3);
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(dbText(QStringLiteral("select count(*) from Lines where Master_Guid = '%1'").arg(kM3)),
              QStringLiteral("2"));
    // The lines in the client carry the new master key too, without having been fetched again.
    EXPECT_EQ(column(lines, QStringLiteral("Master_Guid")), (QStringList{kM3, kM3}));
}

TEST_F(ProviderTest, InsertedRowsTakeBackWhatTheDatabaseGave)
{
    // This option is what brings values made by the database back into the client's rows after an
    // insert.
    dspCounter.SetOptions(poAutoRefresh);
    openClient(cds, QStringLiteral("dspCounter"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Id"))->DataType(), ftAutoInc);
    // Two pending rows, both without an Id, show that each gets back its own number and not that
    // of the other.
    for (const char* name : {"a", "b"}) {
        cds.Append();
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromLatin1(name));
        cds.Post();
    }
    EXPECT_THROW(cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(5), EDatabaseError);
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    // The table starts empty, so AUTOINCREMENT hands out 1 and 2. Made was not set by the client
    // and shows the column's default.
    EXPECT_EQ(column(cds, QStringLiteral("Id")), split("1 2"));
    EXPECT_EQ(column(cds, QStringLiteral("Made")), split("db db"));
}

// The first of two rows sharing a key is changed together with the unrelated row 'c'. This shows
// that a refusal covers the whole statement but not the rest of the batch.
TEST_F(ProviderTest, AChangeThatWouldReachSeveralRowsIsRefusedWhole)
{
    enum Change { Edit, Remove };
    const struct
    {
        Change change; // of the first of the two rows with Code 1
        TProviderOptions options;
        int errors;
        const char* pairsAfter; // Name:Value of every row in the database
    } cases[] = {
        // Refused, both rows keep their values; the third row's change is written.
        {Edit, {}, 1, "a:0 b:0 c:7"},
        {Remove, {}, 1, "a:0 b:0 c:7"},
        // Allowed: the statement reaches both rows.
        {Edit, poAllowMultiRecordUpdates, 0, "a:5 b:5 c:7"},
        {Remove, poAllowMultiRecordUpdates, 0, "c:7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "change " << c.change << " options " << int(c.options));
        reset();
        dspPairs.SetOptions(c.options);
        openClient(cds, QStringLiteral("dspPairs"));
        cds.First();
        if (c.change == Edit) {
            cds.Edit();
            cds.FieldByName(QStringLiteral("Value"))->SetAsInteger(5);
            cds.Post();
        } else {
            cds.Delete();
        }
        // 'c' is the only row with Code 2, so its change reaches one row whatever the options are.
        ASSERT_TRUE(cds.Locate(QStringLiteral("Name"), QStringLiteral("c")));
        cds.Edit();
        cds.FieldByName(QStringLiteral("Value"))->SetAsInteger(7);
        cds.Post();

        QStringList messages;
        cds.OnReconcileError = [&](TClientDataSet*, const EReconcileError& e, TUpdateKind, TReconcileRecord&,
                                   TReconcileAction& action) {
            messages << e.Message();
            action = raSkip;
        };
        // Without a limit on errors, the refusal of the first change does not keep the change to
        // 'c' from being written.
        EXPECT_EQ(cds.ApplyUpdates(-1), c.errors);
        EXPECT_EQ(messages.size(), c.errors);
        for (const QString& message : messages)
            EXPECT_EQ(message, QStringLiteral("Update affected more than one record."));
        EXPECT_EQ(dbText(QStringLiteral("select group_concat(Name || ':' || Value, ' ') from "
                                        "(select Name, Value from Pairs order by rowid)")),
                  QString::fromLatin1(c.pairsAfter));
        // A refused change is skipped and so stays in the log, while written ones leave it. The
        // count therefore equals the number of errors.
        EXPECT_EQ(cds.ChangeCount(), c.errors);
    }
}

// A trigger makes the cascade to the lines fail midway. The master row must then be restored
// together with any line already touched, while the change to the other master stands or falls
// with the transaction.
TEST_F(ProviderTest, AMasterRowWhoseDetailsCannotFollowIsUndoneOnItsOwn)
{
    enum Change { KeyChange, Remove };
    const struct
    {
        const char* name;
        Change change; // of the first master row, whose second line refuses to follow
        // Goes into the trigger's RAISE. FAIL stops the statement but leaves its earlier changes
        // and the transaction in place, whereas ROLLBACK ends the transaction itself.
        const char* raise;
        const char* secondName; // the other master row's name afterwards (it was changed too)
        int changesAfter;
    } cases[] = {
        // The failing statement keeps what it did before the failure; the
        // row's savepoint takes that back with the master row's own change.
        {"key change", KeyChange, "FAIL", "good", 1},
        {"delete", Remove, "FAIL", "good", 1},
        // The engine drops the whole transaction: the rollback to the row's
        // savepoint fails, the first error is still the one reported and
        // nothing of the apply is kept.
        {"key change, transaction lost", KeyChange, "ROLLBACK", "second", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Only kM1 has a line numbered 2, so the second master's line does not set the trigger
        // off. The trigger lives in the database file and disappears with it at the next reset().
        db.ExecSQL(QStringLiteral("CREATE TRIGGER LineHeld BEFORE %1 ON Lines WHEN OLD.Line = 2"
                                  " BEGIN SELECT RAISE(%2, 'line 2 is held'); END")
                       .arg(c.change == KeyChange ? QStringLiteral("UPDATE") : QStringLiteral("DELETE"),
                            QLatin1String(c.raise)));
        // The cascade option makes the provider itself issue the statement on Lines that the
        // trigger stops.
        dspMaster.SetOptions(c.change == KeyChange ? TProviderOptions(poCascadeUpdates)
                                                   : TProviderOptions(poCascadeDeletes));
        dspMaster.SetUpdateMode(upWhereKeyOnly);
        openClient(cds);
        lines.SetDataSetField(cds.FieldByName(QStringLiteral("sdsLines")));
        cds.First();
        if (c.change == KeyChange) {
            cds.Edit();
            cds.FieldByName(QStringLiteral("Master_Guid"))->SetAsString(kM3);
            cds.Post();
        } else {
            cds.Delete();
        }
        cds.Locate(QStringLiteral("Code"), 20);
        cds.Edit();
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("good"));
        cds.Post();

        QStringList seen;
        cds.OnReconcileError = [&](TClientDataSet*, const EReconcileError& e, TUpdateKind, TReconcileRecord&,
                                   TReconcileAction& action) {
            // Keeps the first three words of the context, enough to tell which statement failed
            // without depending on its column list or condition.
            seen << e.Message() + QStringLiteral(" | ") + e.Context().section(QLatin1Char(' '), 0, 2);
            action = raSkip;
        };
        // One error is reported even when the engine drops the transaction. The change to the
        // second master is then lost as well, but shows only in the log, which still holds 2
        // entries.
        EXPECT_EQ(cds.ApplyUpdates(-1), 1);
        const QString cascade =
            c.change == KeyChange ? QStringLiteral("UPDATE \"Lines\" SET") : QStringLiteral("DELETE FROM \"Lines\"");
        EXPECT_EQ(seen, QStringList{QStringLiteral("line 2 is held | ") + cascade});
        EXPECT_EQ(dbText(QStringLiteral("select count(*) from Master where Master_Guid = '%1'").arg(kM1)),
                  QStringLiteral("1"));
        EXPECT_EQ(dbText(QStringLiteral("select group_concat(Line, ' ') from"
                                        " (select Line from Lines where Master_Guid = '%1' order by Line)")
                             .arg(kM1)),
                  QStringLiteral("1 2"));
        EXPECT_EQ(dbText(QStringLiteral("select Name from Master where Master_Guid = '%1'").arg(kM2)),
                  QString::fromLatin1(c.secondName));
        EXPECT_EQ(cds.ChangeCount(), c.changesAfter);
        EXPECT_FALSE(db.InTransaction());
    }
}
