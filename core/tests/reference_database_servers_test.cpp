// The three reference-database server modules on files built from the
// reference SQL: opening and closing, every provider serving its rows with
// the columns the program reads from it, the selections and orders the
// providers promise, what the setup database lets the program change, and
// its in-use lock.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_ld_set_file_server.h"
#include "core/dm_vm_central_opts_server.h"
#include "core/tests/reference_provider_reads.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/data_set_provider.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "testing/reference_fixture.h"

namespace {

// A client dataset on one provider of a server module.
std::unique_ptr<TClientDataSet> providerData(ReferenceDatabaseServer& server, const QString& provider)
{
    // The dataset name swaps the three-letter prefix, so "dspCropUnits" becomes "cdsCropUnits".
    // The dataset is returned unopened, which lets the caller set parameters or command text
    // first.
    auto cds = std::make_unique<TClientDataSet>(QStringLiteral("cds") + provider.mid(3));
    cds->SetRemoteServer(server.GetLocalRemoteServer());
    cds->SetProviderName(provider);
    return cds;
}

QList<int> columnValues(TClientDataSet& cds, const char* column)
{
    QList<int> values;
    // Walks from the first row to the end in the order the provider delivers, so the resulting
    // list checks selection and sorting at once. The cursor is left past the last row.
    for (cds.First(); !cds.Eof(); cds.Next())
        values << cds.FieldByName(QLatin1String(column))->AsInteger();
    return values;
}

std::vector<TFieldDef> fieldDefsOf(TClientDataSet& cds)
{
    // Copies the definitions into the form in which a nested field keeps those of its children, so
    // that missingColumns can take either.
    std::vector<TFieldDef> defs;
    for (int i = 0; i < cds.FieldCount(); ++i)
        defs.push_back(cds.Fields()[i]->def());
    return defs;
}

// The names of a blank-separated list that none of the fields carries.
QStringList missingColumns(const std::vector<TFieldDef>& defs, const char* columns)
{
    QStringList missing;
    // Skipping empty parts lets a list contain doubled or trailing blanks without producing an
    // empty name that no field could match.
    for (const QString& column : QString::fromLatin1(columns).split(' ', Qt::SkipEmptyParts)) {
        const bool found = std::any_of(defs.begin(), defs.end(), [&](const TFieldDef& def) {
            return def.Name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (!found)
            missing << column;
    }
    // Returning the names instead of a yes or no makes a failing test say which columns are gone.
    return missing;
}

QVariant storedValue(TSqlConnection& db, const QString& sql)
{
    // Reads past the providers, straight from the file, to give the tests an independent figure.
    // Without a row the result is an invalid QVariant, whose toInt() is 0.
    SqlStatement statement(db, sql);
    return statement.step() ? statement.columnValue(0) : QVariant();
}

} // namespace

TEST(ReferenceDatabaseServers, OpeningClosingAndReopening)
{
    ReferenceFixture fixture;
    // A second set of files, so that one file can be spoiled and another opened as a replacement
    // while the first set stays intact.
    ReferenceFixture other;
    TdmLdMSTFileServer server;
    EXPECT_FALSE(server.Connected());

    struct Case
    {
        const char* name;
        QString file;
        QString provider;
        QString reason;
    };
    const QString missing = fixture.programFolder() + "Missing.MST";
    const QString text = other.path(ReferenceFile::CentralOptions);
    // Overwrites the file at the path taken above; it still exists, so the open gets past the
    // search for the file and fails on its content.
    other.replaceWithText(ReferenceFile::CentralOptions);
    for (const Case& c : {Case{"missing file", missing, JetOleDbProvider, "Could not find file '" + missing + "'."},
                          Case{"not a database", text, JetOleDbProvider, "file is not a database"},
                          Case{"unknown provider", fixture.path(ReferenceFile::MasterLists), "SQLOLEDB",
                               "Unknown database provider \"SQLOLEDB\"."}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(server.OpenConnection(c.file, c.provider, true));
        EXPECT_FALSE(server.Connected());
        EXPECT_TRUE(server.FileName().isEmpty());
        // Looks for the reason within the message, which leaves the server free to put other words
        // around it.
        EXPECT_TRUE(server.LastConnectError().contains(c.reason)) << server.LastConnectError().toStdString();
    }

    // A second file replaces the first; a failed open leaves none open.
    ASSERT_TRUE(server.OpenConnection(fixture.path(ReferenceFile::MasterLists), JetOleDbProvider, true));
    // A successful open clears the error left by the failed attempts above.
    EXPECT_TRUE(server.LastConnectError().isEmpty());
    // Opened without closing the first file: OpenConnection itself lets go of the old one.
    ASSERT_TRUE(server.OpenConnection(other.path(ReferenceFile::MasterLists), JetOleDbProvider, true));
    EXPECT_EQ(server.FileName(), other.path(ReferenceFile::MasterLists));
    EXPECT_FALSE(server.OpenConnection(missing, JetOleDbProvider, true));
    EXPECT_TRUE(server.FileName().isEmpty());

    server.CloseConnection();
    // The repeat is deliberate: closing a module that is already closed must do nothing.
    server.CloseConnection();
    EXPECT_FALSE(server.Connected());
}

TEST(ReferenceDatabaseServers, EveryProviderServesItsRows)
{
    ReferenceFixture fixture;
    TdmLdMSTFileServer lists;
    TdmLdSetFileServer setup;
    TdmVmCentralOptsServer options;
    struct Module
    {
        // A reference, because the three modules live in the test body and stay open after the
        // loop for the row checks below.
        ReferenceDatabaseServer& server;
        ReferenceFile file;
        const ProviderReads* reads;
        size_t readCount;
    };
    for (const Module& m :
         {Module{lists, ReferenceFile::MasterLists, MasterListReads, std::size(MasterListReads)},
          Module{setup, ReferenceFile::Setup, SetupReads, std::size(SetupReads)},
          Module{options, ReferenceFile::CentralOptions, CentralOptionReads, std::size(CentralOptionReads)}}) {
        SCOPED_TRACE(ReferenceFixture::fileName(m.file).toStdString());
        ASSERT_TRUE(m.server.OpenConnection(fixture.path(m.file), JetOleDbProvider, true));
        for (TDataSetProvider* provider : m.server.GetLocalRemoteServer()->Providers()) {
            if (provider->Name() == "dspGeneric")
                continue;
            SCOPED_TRACE(provider->Name().toStdString());
            auto cds = providerData(m.server, provider->Name());
            // Opened without setting any parameter, so a provider that takes some, such as
            // dspUpdateScripts, must also open while they are unset.
            EXPECT_NO_THROW(cds->Open());
        }
        for (const ProviderReads* read = m.reads; read != m.reads + m.readCount; ++read) {
            SCOPED_TRACE(read->provider);
            // A plain name gives one part; "dspLvstEnt/sdsLvstProd" gives the provider to open and
            // the nested dataset to find in it.
            const QStringList path = QString::fromLatin1(read->provider).split('/');
            if (!m.server.GetLocalRemoteServer()->FindProvider(path[0])) {
                // Reported and skipped instead of asserted, so one absent provider does not hide
                // the results for the rest of the table.
                ADD_FAILURE() << "no such provider";
                continue;
            }
            auto cds = providerData(m.server, path[0]);
            cds->Open();
            TField* nested = path.size() > 1 ? cds->FindField(path[1]) : nullptr;
            // Fails when a nested dataset was named but not found. The next check then falls back
            // to the outer fields, so its list of missing columns is a consequence of this
            // failure.
            EXPECT_EQ(path.size() > 1, nested != nullptr);
            // Joined into one text and compared with an empty one, so that the failure output
            // lists the missing names.
            EXPECT_EQ(missingColumns(nested ? nested->def().ChildDefs : fieldDefsOf(*cds), read->columns)
                          .join(' ')
                          .toStdString(),
                      "");
        }
    }

    // Providers that select rows: the newest release first, lists without
    // their retired entries, livestock units of the installation's country.
    auto releases = providerData(lists, "dspLdMasterLists");
    releases->Open();
    EXPECT_EQ(columnValues(*releases, "Version"), (QList<int>{42, 41, 40}));
    auto tillage = providerData(lists, "dspTillageSystem");
    tillage->Open();
    EXPECT_EQ(columnValues(*tillage, "HistoricCode"), (QList<int>{1, 2, 3, 4, 5, 6}));
    auto scripts = providerData(lists, "dspUpdateScripts");
    // The parameters come from the server, so they must be fetched before they can be looked up by
    // name.
    scripts->FetchParams();
    scripts->Params().ParamByName("ScriptType")->SetAsInteger(2);
    scripts->Params().ParamByName("VersionBegin")->SetAsInteger(381);
    scripts->Params().ParamByName("VersionEnd")->SetAsInteger(384);
    scripts->Open();
    // Going from 381 to 384 takes three steps, ending at 382, 383 and 384. They must arrive in
    // this order, as update scripts build on one another.
    EXPECT_EQ(columnValues(*scripts, "VersionEnd"), (QList<int>{382, 383, 384}));
    auto units = providerData(setup, "dspLvstUnits");
    units->Open();
    // The expected number is counted in the same file instead of written here, so the check
    // follows the reference SQL when units are added. The count also fails if rows of another
    // country slip in.
    EXPECT_EQ(units->RecordCount(),
              storedValue(setup.Connection(), "select count(*) from LivestockUnits where CountryCode = 0").toInt());
    EXPECT_FALSE(units->Locate("UnitName", "kg"));
    auto titles = providerData(setup, "dspOutputTitles");
    titles->FetchParams();
    titles->Params().ParamByName("FileType")->SetAsInteger(1);
    titles->Open();
    // Guards the comparison after it, which would also hold if both sides were 0.
    EXPECT_GT(titles->RecordCount(), 0);
    EXPECT_EQ(titles->RecordCount(),
              storedValue(setup.Connection(), "select count(*) from OutputTitles where FileType = 1").toInt());

    // Providers that refuse client SQL refuse it.
    auto vars = providerData(lists, "dspHDBReportVars");
    vars->SetCommandText("select * from Manure");
    // Setting the command text is accepted; the refusal comes when the dataset is opened.
    EXPECT_THROW(vars->Open(), Exception);
}

TEST(ReferenceDatabaseServers, TheSetupDatabaseTakesOnlyLockAndReportDefinitionChanges)
{
    ReferenceFixture fixture;
    TdmLdSetFileServer setup;
    ASSERT_TRUE(setup.OpenConnection(fixture.path(ReferenceFile::Setup), JetOleDbProvider, true));
    TSqlConnection& db = setup.Connection();
    const QString report = "{00000000-0000-4000-8000-0000000000AA}";

    struct Case
    {
        const char* sql;
        bool allowed;
    };
    // The first statement writes just the two in-use columns and passes. The third sets one of
    // them together with Password and must be refused as a whole, so a permitted column does not
    // carry a forbidden one along. The last ones cover changes to the schema and to the engine's
    // settings.
    for (const Case& c : {
             Case{"update LdGeneral set InUseByDesc = 'me', InUseByMachineID = 7", true},
             Case{"update LdGeneral set Version = 1", false},
             Case{"update LdGeneral set InUseByDesc = 'me', Password = 'x'", false},
             Case{"update crops set Description = 'x'", false},
             Case{"delete from Income", false},
             Case{"insert into StateInfo (StateFIPSCode) values ('99')", false},
             Case{"create table Extra (A integer)", false},
             Case{"drop table CropUnits", false},
             Case{"pragma writable_schema = 1", false},
         }) {
        SCOPED_TRACE(c.sql);
        if (c.allowed)
            EXPECT_NO_THROW(db.ExecSQL(c.sql));
        else
            EXPECT_THROW(db.ExecSQL(c.sql), Exception);
    }
    EXPECT_NO_THROW(
        db.ExecSQL("insert into HDBReportMain (HDBReportMain_GUID, Description) values (?, 'Mine')", {report}));
    // Inserted after its report, whose GUID it carries; the delete that follows then removes a
    // report that still has a row.
    EXPECT_NO_THROW(db.ExecSQL("insert into HDBReportRows (HDBReportRows_GUID, HDBReportMain_GUID) values "
                               "('{00000000-0000-4000-8000-0000000000AB}', ?)",
                               {report}));
    EXPECT_NO_THROW(db.ExecSQL("delete from HDBReportMain where HDBReportMain_GUID = ?", {report}));
    // Shows that the refused update of Version above left the stored number as it was.
    EXPECT_EQ(storedValue(db, "select Version from LdGeneral").toInt(), 162);

    // The other two files cannot be changed at all.
    TdmLdMSTFileServer lists;
    // Opened with false as the last argument, where the other tests pass true; changes must be
    // refused either way.
    ASSERT_TRUE(lists.OpenConnection(fixture.path(ReferenceFile::MasterLists), JetOleDbProvider, false));
    EXPECT_THROW(lists.Connection().ExecSQL("update LdMasterLists set Version = 1"), Exception);
    TdmVmCentralOptsServer options;
    ASSERT_TRUE(options.OpenConnection(fixture.path(ReferenceFile::CentralOptions), JetOleDbProvider, false));
    EXPECT_THROW(options.Connection().ExecSQL("delete from Columns"), Exception);
}

TEST(ReferenceDatabaseServers, SetupLockBetweenTwoPrograms)
{
    ReferenceFixture fixture;
    TdmLdSetFileServer first;
    // Two modules with their own connections to one file play the parts of two programs.
    TdmLdSetFileServer second;
    ASSERT_TRUE(first.OpenConnection(fixture.path(ReferenceFile::Setup), JetOleDbProvider, true));
    ASSERT_TRUE(second.OpenConnection(fixture.path(ReferenceFile::Setup), JetOleDbProvider, true));
    // The apostrophe is there on purpose: pasted unescaped into an SQL text it would end the
    // string early, and the lock could not be written or compared.
    const QString holder = "O'Neil on farm-office";
    // Queries afresh at each call and gives description and machine number as "name/number", so a
    // free database reads "/0".
    const auto lockRow = [&] {
        SqlStatement row(first.Connection(), "select InUseByDesc, InUseByMachineID from LdGeneral");
        row.step();
        return QStringLiteral("%1/%2").arg(row.columnText(0)).arg(row.columnInt64(1));
    };

    EXPECT_FALSE(first.SetupDBIsLocked());
    // A machine number alone holds the database too.
    first.Connection().ExecSQL("update LdGeneral set InUseByMachineID = 5");
    EXPECT_TRUE(first.SetupDBIsLocked());
    // Puts the number back to 0, since LockSetupDB below expects to find the database free.
    first.Connection().ExecSQL("update LdGeneral set InUseByMachineID = 0");

    // Covers all four lock attempts that follow, including the two that are turned down.
    QElapsedTimer timer;
    timer.start();
    // The result is 0 when the lock was taken, 1 when this same name and machine already hold it,
    // 2 when someone else does, and -1 when the lock cannot be reached, as at the end of the test.
    EXPECT_EQ(first.LockSetupDB(holder, 4711), 0);
    EXPECT_EQ(lockRow(), holder + "/4711");
    EXPECT_TRUE(first.SetupDBIsLocked());
    EXPECT_TRUE(second.SetupDBIsLocked());
    EXPECT_EQ(first.LockSetupDB(holder, 4711), 1);
    // Here the name matches and the machine differs; in the next line it is the other way round.
    // Both get 2, so name and number must agree together for a caller to count as the holder.
    EXPECT_EQ(second.LockSetupDB(holder, 4712), 2);
    EXPECT_EQ(second.LockSetupDB("someone else", 4711), 2);
    // The answers come at once, not after waiting for the holder.
    EXPECT_LT(timer.elapsed(), 2000);

    // Someone else's lock is never released by a program that holds none.
    second.UnlockSetupDB();
    // The row is read back because the unlock call reports nothing itself.
    EXPECT_EQ(lockRow(), holder + "/4711");
    first.UnlockSetupDB();
    // Releasing clears both columns. Leaving the machine number behind would keep the database
    // locked, as the check with the number 5 showed.
    EXPECT_EQ(lockRow(), "/0");
    EXPECT_FALSE(second.SetupDBIsLocked());
    EXPECT_EQ(second.LockSetupDB("someone else", 4712), 0);
    EXPECT_TRUE(first.SetupDBIsLocked());
    second.UnlockSetupDB();

    // A lock that cannot be read or written is no free database.
    first.CloseConnection();
    EXPECT_EQ(first.LockSetupDB(holder, 4711), -1);
    // With no connection the answer is "locked", the cautious one, so a caller that asks before
    // changing something holds back.
    EXPECT_TRUE(first.SetupDBIsLocked());
    EXPECT_NO_THROW(first.UnlockSetupDB());
}
