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

const QString kM1 = QStringLiteral("{11111111-0000-0000-0000-000000000001}");
const QString kM2 = QStringLiteral("{22222222-0000-0000-0000-000000000002}");
const QString kM3 = QStringLiteral("{33333333-0000-0000-0000-000000000003}");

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
};

// A server side (connection, queries, providers) and a client dataset on it.
class ProviderTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }

    // A fresh database file and server; the clients closed.
    void reset()
    {
        ASSERT_TRUE(m_dir.isValid());
        lines.Close();
        cds.Close();
        cds.SetCommandText(QString());
        db.Close();
        local = TLocalConnection();
        dspMaster.SetOptions({});
        dspMaster.SetUpdateMode(upWhereAll);
        m_file = m_dir.filePath(QStringLiteral("fixture.db"));
        QFile::remove(m_file);
        TSqlConnection setup;
        setup.Open(m_file, TSqlConnection::omCreate);
        for (const char* sql : kSchema)
            setup.ExecSQL(QString::fromLatin1(sql));
        setup.Close();
        openServer(TSqlConnection::omReadWrite);
    }

    void openServer(TSqlConnection::OpenMode mode)
    {
        db.Open(m_file, mode);
        sdsMaster.SetConnection(&db);
        sdsMaster.SetSQL(QStringLiteral("select * from Master order by Code"));
        sdsLines.SetConnection(&db);
        sdsLines.SetSQL(QStringLiteral("select * from Lines where Master_Guid = :Master_Guid order by Line"));
        sdsLines.SetMasterSource(&sdsMaster);
        sdsNames.SetConnection(&db);
        sdsNames.SetSQL(QStringLiteral("select * from Names"));
        sdsCounter.SetConnection(&db);
        sdsCounter.SetSQL(QStringLiteral("select * from Counter"));
        local.AddProvider(&dspMaster);
        local.AddProvider(&dspNames);
        local.AddProvider(&dspCounter);
    }

    void openClient(TClientDataSet& cds, const QString& provider = QStringLiteral("dspMaster"))
    {
        cds.Close();
        cds.SetRemoteServer(&local);
        cds.SetProviderName(provider);
        cds.Open();
    }

    QString dbText(const QString& sql)
    {
        SqlStatement st(db, sql);
        if (!st.step())
            return QStringLiteral("<no row>");
        return st.columnIsNull(0) ? QStringLiteral("<null>") : st.columnText(0);
    }

    QTemporaryDir m_dir;
    QString m_file;
    TSqlConnection db;
    TSqlQuery sdsMaster{QStringLiteral("sdsMaster")};
    TSqlQuery sdsLines{QStringLiteral("sdsLines")};
    TSqlQuery sdsNames{QStringLiteral("sdsNames")};
    TSqlQuery sdsCounter{QStringLiteral("sdsCounter")};
    TDataSetProvider dspMaster{QStringLiteral("dspMaster"), &sdsMaster};
    TDataSetProvider dspNames{QStringLiteral("dspNames"), &sdsNames};
    TDataSetProvider dspCounter{QStringLiteral("dspCounter"), &sdsCounter};
    TLocalConnection local;
    TClientDataSet cds{QStringLiteral("cdsMaster")};
    TClientDataSet lines{QStringLiteral("cdsLines")};
};

} // namespace

TEST_F(ProviderTest, FetchServesTypedRowsWithNestedDetails)
{
    openClient(cds, QStringLiteral("DSPMASTER")); // provider names match in any case
    lines.SetDataSetField(cds.FieldByName(QStringLiteral("sdsLines")));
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
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Cash"))->AsFloat(), 12.25);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Stamp"))->AsDateTime(),
              QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5, 600), Qt::UTC));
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
    cds.SetCommandText(QStringLiteral("select Code * 2 as Twice, Cash / 2 as Half, 'x' || Name as Tagged,"
                                      " NULL as Nil from Master order by Code"));
    openClient(cds);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Twice"))->DataType(), ftLargeint);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Half"))->DataType(), ftFloat);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Tagged"))->DataType(), ftWideString);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Nil"))->DataType(), ftWideString);
    EXPECT_EQ(column(cds, QStringLiteral("Twice")), split("20 40"));
}

TEST_F(ProviderTest, ParamsCommandTextAndFailures)
{
    sdsMaster.SetSQL(QStringLiteral("select * from Master where Code >= :MinCode order by Code"));
    cds.SetRemoteServer(&local);
    cds.SetProviderName(QStringLiteral("dspMaster"));
    cds.FetchParams();
    ASSERT_EQ(cds.Params().Count(), 1);
    cds.Params().ParamByName(QStringLiteral("mincode"))->SetAsInteger(15);
    cds.Open();
    EXPECT_EQ(column(cds, QStringLiteral("Code")), split("20"));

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
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_EQ(openError(QStringLiteral("dspMaster"), QStringLiteral("select * from Nowhere")),
              QStringLiteral("no such table: Nowhere"));
    EXPECT_FALSE(cds.Active()) << "a failed fetch never looks like an empty result";

    // Statements through the provider answer the rows they changed.
    cds.SetCommandText(QStringLiteral("update Master set Name = :Name where Code < :Below"));
    cds.Params().Clear();
    cds.Params().CreateParam(ftString, QStringLiteral("Name"))->SetAsString(QStringLiteral("x"));
    cds.Params().CreateParam(ftInteger, QStringLiteral("Below"))->SetAsInteger(100);
    EXPECT_EQ(cds.Execute(), 2);

    TSqlQuery sdsExecuteOnly(QStringLiteral("sdsExecuteOnly"));
    sdsExecuteOnly.SetConnection(&db);
    sdsExecuteOnly.SetSQL(QStringLiteral("update Master set Active = 1 where Name = :Name"));
    sdsExecuteOnly.Params().ParamByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("x"));
    EXPECT_EQ(sdsExecuteOnly.ExecSQL(), 2);
    sdsExecuteOnly.SetSQL(QStringLiteral("select * from Master where Active = 0"));
    sdsExecuteOnly.Open();
    EXPECT_TRUE(sdsExecuteOnly.IsEmpty());
}

TEST_F(ProviderTest, AppliedChangesReadBackTheSameInBothUpdateModes)
{
    for (TUpdateMode mode : {upWhereKeyOnly, upWhereAll}) {
        reset();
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
        lines.First();
        lines.Delete();
        cds.Append();
        cds.FieldByName(QStringLiteral("Master_Guid"))->SetAsString(kM3);
        cds.FieldByName(QStringLiteral("Code"))->SetAsInteger(30);
        cds.FieldByName(QStringLiteral("Notes"))->SetAsString(QStringLiteral("line one\nline two"));
        cds.Post();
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

TEST_F(ProviderTest, AKeyHoldingAQuoteChangesOnlyItsRow)
{
    dspNames.SetUpdateMode(upWhereKeyOnly);
    openClient(cds, QStringLiteral("dspNames"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Name"))->DataType(), ftWideMemo) << "TEXT without a length";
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
    EXPECT_EQ(dbText(QStringLiteral("select group_concat(Value, ' ') from (select Value from Names order by rowid)")),
              QStringLiteral("100 100 3"));
    EXPECT_EQ(dbText(QStringLiteral("select count(*) from Names")), QStringLiteral("4"));
}

TEST_F(ProviderTest, EachReconcileActionHasItsEffect)
{
    enum Refusal { Conflict, Constraint };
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
        dspMaster.SetUpdateMode(upWhereAll);
        openClient(cds);
        cds.First();
        cds.Edit();
        if (c.refusal == Conflict) {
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
            seen = QStringLiteral("%1|%2|%3|old=%4|new=%5|cur=%6|curCode=%7")
                       .arg(ds->Name(), e.Message())
                       .arg(kind)
                       .arg(r.OldValue(name).toString(),
                            r.NewValueAssigned(name) ? r.NewValue(name).toString() : QStringLiteral("<unchanged>"),
                            r.CurValueAssigned(name) ? r.CurValue(name).toString() : QStringLiteral("<unchanged>"),
                            r.CurValueAssigned(code) ? r.CurValue(code).toString() : QStringLiteral("<unchanged>"));
            if (c.action == raCorrect)
                r.SetNewValue(code, 5);
            action = c.action;
        };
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

TEST_F(ProviderTest, TooManyErrorsOrAbortRollBackEverything)
{
    const struct
    {
        int maxErrors;
        TReconcileAction action;
        const char* firstNameInDb;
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
        EXPECT_FALSE(db.InTransaction());
    }
}

TEST_F(ProviderTest, ReadOnlyConnectionRefusesAppliedChanges)
{
    db.Close();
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
        db.ExecSQL(
            QStringLiteral("insert into Lines values ('{A0000000-0000-0000-0000-000000000008}', '%1', 9, 'late')")
                .arg(kM1));
        cds.First();
        cds.Delete();
        EXPECT_EQ(cds.ApplyUpdates(0), 0);
        EXPECT_EQ(dbText(QStringLiteral("select count(*) from Lines where Master_Guid = '%1'").arg(kM1)),
                  QString::fromLatin1(c.linesLeft));
        EXPECT_EQ(dbText(QStringLiteral("select count(*) from Lines")),
                  QString::fromLatin1(c.linesLeft) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("2"));
    }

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
    EXPECT_EQ(column(lines, QStringLiteral("Master_Guid")), (QStringList{kM3, kM3}));
}

TEST_F(ProviderTest, InsertedRowsTakeBackWhatTheDatabaseGave)
{
    dspCounter.SetOptions(poAutoRefresh);
    openClient(cds, QStringLiteral("dspCounter"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("Id"))->DataType(), ftAutoInc);
    for (const char* name : {"a", "b"}) {
        cds.Append();
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromLatin1(name));
        cds.Post();
    }
    EXPECT_THROW(cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(5), EDatabaseError);
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(column(cds, QStringLiteral("Id")), split("1 2"));
    EXPECT_EQ(column(cds, QStringLiteral("Made")), split("db db"));
}
