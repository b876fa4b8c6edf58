#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

#include "dataset_fixture.h"
#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/local_connection.h"
#include "platform/dataset/query_result_cache.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_connection.h"

namespace {

const QString kSelect = QStringLiteral("select Id, Name from Items order by Id");

// A file with a table of three items, a generic provider on it, and a
// count of the statements the engine runs.
class QueryResultCacheTest : public ::testing::Test
{
public:
    void SetUp() override { prepare(QStringLiteral("cache.db")); }

    void prepare(const QString& name)
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(name);
        db.Open(m_file, TSqlConnection::omCreate);
        db.ExecSQL(QStringLiteral("create table Items (Id integer primary key, Name varchar(20))"));
        db.ExecSQL(QStringLiteral("insert into Items values (1, 'one'), (2, 'two'), (3, 'three')"));
        query.SetConnection(&db);
        provider.SetOptions(poAllowCommandText);
        local.AddProvider(&provider);
        for (TClientDataSet* cds : {&a, &b}) {
            cds->SetRemoteServer(&local);
            cds->SetProviderName(QStringLiteral("dspGeneric"));
        }
        trace();
    }

    void trace() { sqlite3_trace_v2(db.Handle(), SQLITE_TRACE_STMT, &QueryResultCacheTest::count, this); }
    static int count(unsigned, void* context, void* statement, void*)
    {
        auto* self = static_cast<QueryResultCacheTest*>(context);
        const QByteArray sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql.startsWith("select Id") || sql.startsWith("select random"))
            ++self->selects;
        return 0;
    }

    // Opens the dataset on the text (and its "?" values); the names in
    // order of the rows.
    QStringList open(TClientDataSet& cds, const QString& sql, const QVariantList& values = {})
    {
        cds.Close();
        cds.SetCommandText(sql);
        cds.Params().Clear();
        for (const QVariant& v : values)
            cds.Params().CreateParam(ftUnknown, QString())->SetValue(v);
        cds.Open();
        return column(cds, QStringLiteral("Name"));
    }

    QTemporaryDir m_dir;
    QString m_file;
    TSqlConnection db;
    TSqlQuery query{QStringLiteral("sdsGeneric")};
    TDataSetProvider provider{QStringLiteral("dspGeneric"), &query};
    TLocalConnection local;
    TClientDataSet a{QStringLiteral("a")}, b{QStringLiteral("b")};
    int selects = 0;
};

TEST_F(QueryResultCacheTest, AStatementRunsOnceWhileTheCacheLastsAndTheRowsAreTheSame)
{
    const QStringList rows = split("one two three");
    {
        QueryResultCache cache(db);
        EXPECT_EQ(open(a, kSelect), rows);
        EXPECT_EQ(open(b, kSelect), rows);
        EXPECT_EQ(open(a, kSelect), rows);
        EXPECT_EQ(selects, 1);
        EXPECT_EQ(cache.Hits(), 2);
        // Another value bound to the same text is another statement.
        EXPECT_EQ(open(a, QStringLiteral("select Id, Name from Items where Id > ? order by Id"), {1}), split("two three"));
        EXPECT_EQ(open(a, QStringLiteral("select Id, Name from Items where Id > ? order by Id"), {2}), split("three"));
        EXPECT_EQ(selects, 3);
        // A cache made inside the run serves from the run's.
        QueryResultCache inner(db);
        EXPECT_FALSE(inner.Attached());
        EXPECT_EQ(open(b, kSelect), rows);
        EXPECT_EQ(selects, 3);
    }
    // The run is over: the statement runs again.
    EXPECT_EQ(db.ResultCache(), nullptr);
    EXPECT_EQ(open(a, kSelect), rows);
    EXPECT_EQ(selects, 4);
}

// Whatever could make the statement answer otherwise lets it run again,
// and it answers as the file stands; a change of the schema that names
// nothing the statement reads leaves its result.
TEST_F(QueryResultCacheTest, ChangesThatCanAlterTheAnswerMakeTheStatementRunAgain)
{
    struct Case
    {
        const char* name;
        std::function<void(QueryResultCacheTest&)> change;
        bool runsAgain;
        QStringList after;
    };
    const QStringList rows = split("one two three");
    const std::vector<Case> cases = {
        {"row inserted on this connection",
         [](auto& t) { t.db.ExecSQL(QStringLiteral("insert into Items values (4, 'four')")); }, true,
         split("one two three four")},
        {"row changed by another connection",
         [](auto& t) {
             TSqlConnection other;
             other.Open(t.m_file);
             other.ExecSQL(QStringLiteral("update Items set Name = 'uno' where Id = 1"));
         },
         true, split("uno two three")},
        {"rows written and rolled back",
         [](auto& t) {
             t.db.BeginTrans();
             t.db.ExecSQL(QStringLiteral("delete from Items"));
             t.db.RollbackTrans();
         },
         true, rows},
        {"a temporary view of another name made and dropped",
         [](auto& t) {
             t.db.ExecSQL(QStringLiteral("create temp view Sort_r1 as select Id from Items"));
             t.db.ExecSQL(QStringLiteral("drop view Sort_r1"));
         },
         false, rows},
        {"a temporary view that hides the table",
         [](auto& t) {
             t.db.ExecSQL(QStringLiteral("create temp view Items as select 9 as Id, 'nine' as Name"));
         },
         true, split("nine")},
        {"an index on the table", [](auto& t) { t.db.ExecSQL(QStringLiteral("create index ItemsName on Items (Name)")); },
         true, rows},
        {"the file closed and opened again",
         [](auto& t) {
             t.db.Close();
             t.db.Open(t.m_file);
             t.trace();
         },
         true, rows},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        a.Close();
        b.Close();
        db.Close();
        local.RemoveProvider(&provider);
        prepare(QStringLiteral("case%1.db").arg(i)); // a fresh file each case
        QueryResultCache cache(db);
        ASSERT_EQ(open(a, kSelect), rows);
        c.change(*this);
        const int before = selects;
        EXPECT_EQ(open(b, kSelect), c.after);
        EXPECT_EQ(selects - before, c.runsAgain ? 1 : 0);
    }
}

TEST_F(QueryResultCacheTest, ViewsAStatementReadsThroughAreWatchedAndTransactionsGetNothing)
{
    db.ExecSQL(QStringLiteral("create temp view Named as select Id, Name from Items where Id < 3"));
    const QString throughView = QStringLiteral("select Id, Name from Wrapper order by Id");
    db.ExecSQL(QStringLiteral("create temp view Wrapper as select * from Named"));
    QueryResultCache cache(db);
    EXPECT_EQ(open(a, throughView), split("one two"));
    // The inner view made anew with another condition.
    db.ExecSQL(QStringLiteral("drop view Named"));
    db.ExecSQL(QStringLiteral("create temp view Named as select Id, Name from Items where Id > 1"));
    EXPECT_EQ(open(a, throughView), split("two three"));
    EXPECT_EQ(selects, 2);

    // Inside a transaction nothing is served or kept.
    db.BeginTrans();
    EXPECT_EQ(open(a, kSelect), split("one two three"));
    EXPECT_EQ(open(a, kSelect), split("one two three"));
    db.CommitTrans();
    EXPECT_EQ(selects, 4);

    // Values that change from one run to the next are never kept.
    open(a, QStringLiteral("select random() as Name"));
    open(a, QStringLiteral("select random() as Name"));
    EXPECT_EQ(selects, 6);
}

// The rows a dataset changes are its own: the cache and the other datasets
// keep what the file holds, and the change log is the dataset's as usual.
TEST_F(QueryResultCacheTest, ADatasetThatChangesSharedRowsChangesACopy)
{
    QueryResultCache cache(db);
    open(a, kSelect);
    open(b, kSelect);
    a.Locate(QStringLiteral("Id"), 2);
    a.Edit();
    a.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("deux"));
    a.Post();
    EXPECT_EQ(a.FieldByName(QStringLiteral("Id"))->AsInteger(), 2);
    EXPECT_EQ(a.ChangeCount(), 1);
    EXPECT_EQ(column(a, QStringLiteral("Name")), split("one deux three"));
    EXPECT_EQ(column(b, QStringLiteral("Name")), split("one two three"));
    TClientDataSet c(QStringLiteral("c"));
    c.SetRemoteServer(&local);
    c.SetProviderName(QStringLiteral("dspGeneric"));
    EXPECT_EQ(open(c, kSelect), split("one two three"));
    EXPECT_EQ(selects, 1);

    // Without a change log, a deletion and an append change the copy alone.
    b.SetLogChanges(false);
    b.First();
    b.Delete();
    b.Append();
    b.FieldByName(QStringLiteral("Id"))->SetAsInteger(7);
    b.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("seven"));
    b.Post();
    EXPECT_EQ(b.ChangeCount(), 0);
    EXPECT_EQ(column(b, QStringLiteral("Name")), split("two three seven"));
    EXPECT_EQ(column(c, QStringLiteral("Name")), split("one two three"));

    // A clone shares the changes of its source, not the cache's rows.
    TClientDataSet clone(QStringLiteral("clone"));
    clone.CloneCursor(&c, true);
    clone.First();
    clone.Edit();
    clone.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("un"));
    clone.Post();
    EXPECT_EQ(column(c, QStringLiteral("Name")), split("un two three"));
    EXPECT_EQ(open(a, kSelect), split("one two three"));
    EXPECT_EQ(selects, 1);

    // The change goes to the file; the kept rows then go.
    EXPECT_EQ(c.ApplyUpdates(0), 0);
    EXPECT_EQ(open(a, kSelect), split("un two three"));
    EXPECT_EQ(selects, 2);
}

// Told what the statements to come read, the cache keeps a result only
// while they may ask for it: one naming any other table is not kept, and
// one kept goes once no reader is left.
TEST_F(QueryResultCacheTest, OnlyResultsTheStatementsToComeMayReadAreKept)
{
    db.ExecSQL(QStringLiteral("create table Others (Id integer primary key, Name varchar(20))"));
    db.ExecSQL(QStringLiteral("insert into Others values (7, 'seven')"));
    const QString others = QStringLiteral("select Id, Name from Others");
    const QString both = QStringLiteral("select Id, Others.Name from Items join Others using (Id)");
    QueryResultCache cache(db);
    cache.SetLaterReads(QStringList{QStringLiteral("ITEMS")});
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(open(a, kSelect), split("one two three"));
        EXPECT_EQ(open(a, others), split("seven"));
        EXPECT_EQ(open(a, both), QStringList());
    }
    EXPECT_EQ(selects, 5);
    // No reader of Items is left: its rows go and are not kept again; the
    // rows of Others are kept now.
    cache.SetLaterReads(QStringList{QStringLiteral("Others")});
    open(a, kSelect);
    open(a, kSelect);
    open(a, others);
    open(a, others);
    EXPECT_EQ(selects, 8);
    // Told nothing, the cache keeps whatever it reads.
    cache.SetLaterReads(std::nullopt);
    open(a, both);
    open(a, both);
    open(a, others);
    EXPECT_EQ(selects, 9);
}

// A pass read in portions sees every row once and in order, never more
// than a portion's rows at a time, all in one shape, and keeps nothing;
// a computed column's type needs all its values, so that result comes
// whole.
TEST_F(QueryResultCacheTest, APassReadInPortionsSeesEveryRowOnceAndKeepsNothing)
{
    QueryResultCache cache(db);
    TSqlQuery rows;
    rows.SetConnection(&db);
    const struct
    {
        const char* sql;
        int portion;
        QStringList sizes;
        QStringList names;
    } cases[] = {
        {"select Id, Name from Items order by Id", 2, split("2 1"), split("one two three")},
        {"select Id, Name from Items order by Id", 3, split("3"), split("one two three")},
        {"select Id, Name from Items where Id > 5", 2, split("0"), QStringList()},
        {"select Id, Name || '' as Name from Items order by Id desc", 1, split("3"), split("three two one")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        rows.SetSQL(QLatin1String(c.sql));
        QStringList sizes, names;
        for (int run = 0; run < 2; ++run) {
            sizes.clear();
            names.clear();
            // One shape: the fields stay those of the first portion.
            const TField* field = nullptr;
            rows.OpenInPortions(c.portion, [&] {
                sizes << QString::number(rows.RecordCount());
                if (!field)
                    field = rows.FieldByName(QStringLiteral("Name"));
                EXPECT_EQ(rows.FieldByName(QStringLiteral("Name")), field);
                for (; !rows.Eof(); rows.Next())
                    names << rows.FieldByName(QStringLiteral("Name"))->AsString();
            });
            EXPECT_FALSE(rows.Active());
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(names, c.names);
    }
    // Each run read the rows anew.
    EXPECT_EQ(selects, 8);
}

TEST_F(QueryResultCacheTest, AResultLargerThanTheBudgetIsNotKeptAndTheOldestGoFirst)
{
    {
        QueryResultCache tiny(db, 64);
        open(a, kSelect);
        open(a, kSelect);
        EXPECT_EQ(selects, 2);
        EXPECT_EQ(tiny.Count(), 0);
    }
    open(a, kSelect);
    const qint64 one = QueryResultCache::StoreBytes(*provider.GetRecords(TParams(), kSelect));
    selects = 0;
    QueryResultCache two(db, 2 * one + one / 2);
    const QString second = QStringLiteral("select Id, Name from Items order by Name");
    const QString third = QStringLiteral("select Id, Name from Items order by Id desc");
    open(a, kSelect);
    open(a, second);
    open(a, kSelect); // used again: the second is now the oldest
    open(a, third);
    EXPECT_LE(two.Bytes(), 2 * one + one / 2);
    EXPECT_EQ(selects, 3);
    open(a, kSelect);
    open(a, third);
    EXPECT_EQ(selects, 3);
    open(a, second);
    EXPECT_EQ(selects, 4);
}

} // namespace
