// The client data-module base over a small in-memory database: loading by
// one key and by a key list, saving, locking, deleting, the active key,
// new-row defaults, the data-entry stamp and the record copies.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QRegularExpression>

#include "core/tests/client_module_fixture.h"
#include "platform/dataset/field.h"

namespace {

// Shorthands shared by the tests of the client module: access to its main dataset and the keys of
// its rows. The second fixture further down builds on this one as well.
class ClientModule : public ::testing::Test, public FrameworkFixture
{
protected:
    TClientDataSet& main() { return *client->cdsMain; }
    // Reads the keys by walking the dataset from First to Eof, so the cursor has moved when it
    // returns. A test that needs a particular row afterwards has to position again. With a key
    // list the order of the result is the row order of the dataset, not the order of the request.
    QStringList loadedKeys()
    {
        QStringList keys;
        for (main().First(); !main().Eof(); main().Next())
            keys << main().FieldByName(QStringLiteral("Main_Guid"))->AsString();
        return keys;
    }
};

// The cases run in order on one client, because the fourth checks that the key list of the third
// leaves nothing behind. An empty expected commandText stands for the provider's own query, which
// takes the key as a parameter.
TEST_F(ClientModule, LoadDataByOneKeyOrByAKeyList)
{
    struct Case
    {
        QString keys;
        bool result;
        QStringList rows;
        QString commandText;
        QStringList keyList;
    };
    const QString both = QStringLiteral("SELECT * FROM MainRec where Main_Guid IN ('%1', '%2')").arg(kKeyA, kKeyC);
    // In the last case the text is split at the comma into two items. In the second, x')OR('1'='1,
    // each of the four quotes is doubled, so the whole item stays one literal between the outer
    // quotes. It matches no row, while the first item still loads its own.
    const Case cases[] = {
        {kKeyB, true, {kKeyB}, QString(), {kKeyB}},
        {QString(), false, {}, QString(), {}},
        // An empty item between two commas is dropped.
        {kKeyA + ",," + kKeyC, true, {kKeyA, kKeyC}, both, {kKeyA, kKeyC}},
        // A load of one key after a key list uses the provider's own query
        // again, not the last key list.
        {kKeyB, true, {kKeyB}, QString(), {kKeyB}},
        {QStringLiteral("{00000000-0000-0000-0000-000000000999}"),
         false,
         {},
         QString(),
         {QStringLiteral("{00000000-0000-0000-0000-000000000999}")}},
        // A key cannot break out of its quotes.
        {kKeyA + ",x')OR('1'='1",
         true,
         {kKeyA},
         QStringLiteral("SELECT * FROM MainRec where Main_Guid IN ('%1', 'x'')OR(''1''=''1')").arg(kKeyA),
         {kKeyA, QStringLiteral("x')OR('1'='1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        // Cleared before each load so that the check below sees this load's message. Finding no
        // row gives False with an empty message, which lets a caller tell it from a query that
        // failed.
        client->LoadDataErrMsg.clear();
        EXPECT_EQ(client->LoadData(c.keys), c.result);
        EXPECT_TRUE(client->LoadDataErrMsg.isEmpty()) << client->LoadDataErrMsg.toStdString();
        EXPECT_EQ(main().CommandText(), c.commandText);
        EXPECT_EQ(client->AllMainCDSGuidList(), c.keyList);
        EXPECT_EQ(loadedKeys(), c.rows);
        // first() may not be called on an empty list, so the active key is compared just for loads
        // that found rows. It is the first loaded key, although loadedKeys has already moved the
        // cursor.
        if (c.result) {
            EXPECT_EQ(client->ActiveMainCDSGuid(), c.rows.first());
        }
        // Without a key list the given text goes to the parameter unchanged, the empty string of
        // the second case included.
        if (c.commandText.isEmpty()) {
            EXPECT_EQ(main().Params().ParamByName(QStringLiteral("Main_Guid"))->AsString(), c.keys);
        }
    }
}

TEST_F(ClientModule, LoadDataKeepsTheMessageOfAFailure)
{
    // Without its table the query itself fails. LoadData turns that failure into False and puts
    // the database's message, which names the table, into LoadDataErrMsg instead of letting an
    // exception out.
    db.ExecSQL(QStringLiteral("drop table MainRec"));
    EXPECT_FALSE(client->LoadData(kKeyA));
    EXPECT_TRUE(client->LoadDataErrMsg.contains(QStringLiteral("MainRec"))) << client->LoadDataErrMsg.toStdString();
    // UpdateLock has to read the row before it can mark it, so the same failure makes it answer
    // False.
    EXPECT_FALSE(client->UpdateLock(kKeyA, QStringLiteral("Pat"), true));
}

TEST_F(ClientModule, SaveDataWritesEditsAlsoAfterALoadOfSeveralKeys)
{
    // Two keys replace the provider's query by a key-list statement. Saving must still find its
    // way back to the table after that.
    ASSERT_TRUE(client->LoadData(kKeyA + "," + kKeyB));
    EXPECT_FALSE(client->IsSingle());
    EXPECT_TRUE(client->SaveData()) << "nothing changed: nothing to apply";

    // Edit works on the current row, so the second key is located first; the other loaded row
    // stays unchanged.
    ASSERT_TRUE(main().Locate(QStringLiteral("Main_Guid"), kKeyB));
    main().Edit();
    main().FieldByName(QStringLiteral("Description"))->SetAsString(QStringLiteral("Edited"));
    main().Post();
    EXPECT_TRUE(client->SaveData());
    // A successful save empties the change log. Entries left in it would be sent again by the next
    // save.
    EXPECT_EQ(main().ChangeCount(), 0);
    // Reads the database directly, so the check does not rest on the client's own copy of the row.
    EXPECT_EQ(scalar(QStringLiteral("select Description from MainRec where Main_Guid = '%1'").arg(kKeyB)),
              QStringLiteral("Edited"));
}

TEST_F(ClientModule, SaveDataReportsARefusedRow)
{
    client->SetShowReconcileDialog(false); // refused rows are skipped
    ASSERT_TRUE(client->LoadData(kKeyA));
    main().Edit();
    main().FieldByName(QStringLiteral("Amount"))->SetAsFloat(-5); // against the table's check
    main().Post();
    // The amount goes from 1 to -5, which the table's check refuses. SaveData reports this by its
    // result, the edit stays in the change log and the stored amount is still 1.
    EXPECT_FALSE(client->SaveData());
    EXPECT_EQ(main().ChangeCount(), 1) << "the skipped row waits in the change log";
    EXPECT_EQ(scalar(QStringLiteral("select Amount from MainRec where Main_Guid = '%1'").arg(kKeyA)),
              QStringLiteral("1"));
}

TEST_F(ClientModule, UpdateLockSetsAndClearsTheLockColumns)
{
    // Loads two other keys first, so that a key-list statement is in force when the lock asks for
    // a row outside that list.
    ASSERT_TRUE(client->LoadData(kKeyA + "," + kKeyC));
    // One second of slack on each side lets a stored time without fractions of a second pass the
    // comparisons below.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    ASSERT_TRUE(client->UpdateLock(kKeyB, QStringLiteral("Pat at PC-7"), true)) << client->LoadDataErrMsg.toStdString();
    EXPECT_EQ(loadedKeys(), QStringList({kKeyB})) << "the lock reads its one row, not the last key list";
    const QString where = QStringLiteral(" from MainRec where Main_Guid = '%1'").arg(kKeyB);
    EXPECT_EQ(scalar("select Locked" + where), QStringLiteral("True"));
    EXPECT_EQ(scalar("select LockedBy" + where), QStringLiteral("Pat at PC-7"));
    const QDateTime locked = main().FieldByName(QStringLiteral("DateLocked"))->AsDateTime();
    // Comparing two QDateTime values compares moments whatever their time zones, so UTC needs a
    // check of its own.
    EXPECT_EQ(locked.timeSpec(), Qt::UTC);
    EXPECT_GE(locked, before);
    EXPECT_LE(locked, QDateTime::currentDateTimeUtc().addSecs(1));

    // Unlocking clears the name column and does not store the name that was passed.
    ASSERT_TRUE(client->UpdateLock(kKeyB, QStringLiteral("ignored"), false));
    EXPECT_EQ(scalar("select Locked" + where), QStringLiteral("False"));
    EXPECT_EQ(scalar("select LockedBy" + where), QString());
    // A null QString equals an empty one, so a plain select could not tell NULL from empty text.
    // Here coalesce makes NULL visible as the word null.
    EXPECT_EQ(scalar("select coalesce(DateLocked, 'null')" + where), QStringLiteral("null"));

    // A key without a row leaves nothing to lock, and the answer is False.
    EXPECT_FALSE(client->UpdateLock(QStringLiteral("{00000000-0000-0000-0000-000000000999}"), QString(), true));
}

TEST_F(ClientModule, AModuleWithoutMainDatasetLoadsAndSavesTriviallyButCannotLock)
{
    // The second argument builds the module without a main dataset. Loading and saving then have
    // nothing to do and succeed, while locking needs a row and fails. The cdsMain object still
    // exists but stays closed.
    TdmTestClient noMain(server, false);
    EXPECT_TRUE(noMain.LoadData(kKeyA));
    EXPECT_TRUE(noMain.SaveData());
    EXPECT_FALSE(noMain.UpdateLock(kKeyA, QStringLiteral("Pat"), true));
    EXPECT_FALSE(noMain.cdsMain->Active());
}

TEST_F(ClientModule, DeleteDataTakesOnlyAKey)
{
    const QString count = QStringLiteral("select count(*) from MainRec");
    // The key may come with its surrounding quotes or without them. The lower-case key of the next
    // call goes into the statement as it was given.
    EXPECT_TRUE(client->DeleteData("'" + kKeyA + "'"));
    EXPECT_TRUE(client->DeleteData(kKeyB.toLower()));
    EXPECT_EQ(scalar(count), QStringLiteral("1"));
    EXPECT_EQ(client->GenericCDS()->CommandText(),
              QStringLiteral("delete from MainRec where Main_Guid = '%1'").arg(kKeyB.toLower()));

    // Each text holds more than one key, once with the inner quotes already doubled. DeleteData
    // throws on all three, and the unchanged count afterwards shows that no row went.
    for (const QString& bad :
         {QStringLiteral("'x' or 1=1"), QStringLiteral("'x'' or ''1''=''1'"), kKeyC + QStringLiteral("' or '1'='1")}) {
        EXPECT_THROW(client->DeleteData(bad), Exception) << bad.toStdString();
    }
    EXPECT_EQ(scalar(count), QStringLiteral("1"));

    // DeleteData runs its statement through the generic dataset; without one it answers False and
    // does not throw.
    client->SetGenericCDS(nullptr);
    EXPECT_FALSE(client->DeleteData(kKeyC));
}

TEST_F(ClientModule, ActiveKeyChangesOnlyToAKeyOfTheLastLoad)
{
    TdmTestClient fresh(server);
    // Before the first load there is no key list to check against, so the key is accepted and
    // becomes the list.
    fresh.SetActiveMainCDSGuid(kKeyB);
    EXPECT_EQ(fresh.ActiveMainCDSGuid(), kKeyB);
    EXPECT_EQ(fresh.AllMainCDSGuidList(), QStringList({kKeyB}));

    ASSERT_TRUE(client->LoadData(kKeyA + "," + kKeyC));
    EXPECT_EQ(client->ActiveMainCDSGuid(), kKeyA);
    // An invalid stamp is put in first, so that it shows whether a refused change of key touches
    // it.
    client->LastModifiedDateTime = QDateTime();
    client->SetActiveMainCDSGuid(kKeyB);
    EXPECT_EQ(client->ActiveMainCDSGuid(), kKeyA) << "not part of the last load";
    EXPECT_FALSE(client->LastModifiedDateTime.isValid());
    // An accepted key does three things: it becomes the active key, moves the main dataset to its
    // row and sets the modified stamp. The refused key above did none of them.
    client->SetActiveMainCDSGuid(kKeyC);
    EXPECT_EQ(client->ActiveMainCDSGuid(), kKeyC);
    EXPECT_EQ(main().FieldByName(QStringLiteral("Main_Guid"))->AsString(), kKeyC);
    EXPECT_TRUE(client->LastModifiedDateTime.isValid());
}

TEST_F(ClientModule, NewRowsGetAKeyAndDefaults)
{
    // A dataset built by hand gets the new-row defaults too. Its first field is a number and stays
    // null, while the boolean gets a value.
    TClientDataSet& list = *client->cdsList;
    list.FieldDefs().Add(QStringLiteral("Id"), ftInteger);
    list.FieldDefs().Add(QStringLiteral("Flag"), ftBoolean);
    list.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
    list.CreateDataSet();
    list.Append();
    EXPECT_TRUE(list.FieldByName(QStringLiteral("Id"))->IsNull()) << "a number field takes no key";
    EXPECT_FALSE(list.FieldByName(QStringLiteral("Flag"))->IsNull());
    list.Cancel();

    ASSERT_TRUE(client->LoadData(kKeyA)) << client->LoadDataErrMsg.toStdString();
    EXPECT_EQ(list.IndexFieldNames(), QStringLiteral("Name")) << "the descendant's default index";
    main().Append();
    const QString key = main().FieldByName(QStringLiteral("Main_Guid"))->AsString();
    // The key is a GUID in braces with upper-case digits, 38 characters in all.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(key).hasMatch())
        << key.toStdString();
    // Booleans start as False and numbers as 0, while the date and the text stay null.
    EXPECT_EQ(main().FieldByName(QStringLiteral("Locked"))->Value(), QVariant(false));
    EXPECT_EQ(main().FieldByName(QStringLiteral("Amount"))->Value(), QVariant(0.0));
    EXPECT_TRUE(main().FieldByName(QStringLiteral("DateLocked"))->IsNull());
    EXPECT_TRUE(main().FieldByName(QStringLiteral("Description"))->IsNull());
    main().Cancel();

    // A descendant may take the defaults off a dataset.
    client->ClearEventHandlers(&main(), ehtOnNewRecord);
    // With the handler gone, an appended row gets no key, so whoever clears it has to fill the key
    // before posting.
    main().Append();
    EXPECT_TRUE(main().FieldByName(QStringLiteral("Main_Guid"))->IsNull());
    main().Cancel();
}

TEST_F(ClientModule, DataEntryStampIsOffUntilAPageSwitchesItOn)
{
    QStringList heard;
    client->SetDataEntryModifiedEvent([&heard](TDataSet* ds) { heard << ds->Name(); });
    // Two rows are needed: one is deleted below, and the last edit still needs a row to work on.
    ASSERT_TRUE(client->LoadData(kKeyA + "," + kKeyB));
    const auto editDescription = [this] {
        main().Edit();
        main().FieldByName(QStringLiteral("Description"))->SetAsString(QStringLiteral("x"));
        main().Post();
    };
    client->LastModifiedDateTime = QDateTime();
    editDescription();
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_FALSE(client->LastModifiedDateTime.isValid());

    // One post and one delete follow, so two entries are heard. The post counts although it sets
    // the same text as the edit before.
    client->EnableDataEntryModified(&main());
    editDescription();
    main().Delete();
    EXPECT_EQ(heard, QStringList({"cdsMain", "cdsMain"}));
    EXPECT_EQ(client->LastModifiedDateTime.timeSpec(), Qt::UTC);

    client->DisableDataEntryModified(&main());
    editDescription();
    EXPECT_EQ(heard.size(), 2);
}

TEST_F(ClientModule, LoadDataWritesItsTraceLines)
{
    // The message handler is a plain function pointer, so its lambda may not capture anything and
    // can reach just static data. Clearing the list keeps a repeated run from seeing old lines.
    static QStringList lines;
    lines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("velmorqvn.trace.debug=true"));
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            if (QByteArray(context.category) == "velmorqvn.trace")
                lines << message;
        });
    client->LoadData(kKeyA);
    // The old handler and the filter rule are put back before the first ASSERT, which would leave
    // the test at once on a failure.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QStringLiteral("velmorqvn.trace.debug=false"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[TdmTestClient.LoadData]["))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("] Begin")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" ms] End")));
}

// Source rows: Id, Name, Qty.  Destination: Key (text), Name, Qty, Note.
class PopulateDS : public ClientModule
{
protected:
    // The source keeps Qty as text and the destination as an integer. So the x of k2 is a valid
    // source value that cannot be set in the destination, and k3 lies behind it.
    void SetUp() override
    {
        source.FieldDefs().Add(QStringLiteral("Id"), ftString, 38);
        source.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
        source.FieldDefs().Add(QStringLiteral("Qty"), ftString, 10);
        source.CreateDataSet();
        for (const char* row : {"k1,Corn,4", "k2,Oats,x", "k3,Rye,6"}) {
            // The parts go into the fields by position, so each row text must follow the order of
            // the definitions above.
            const QStringList v = QString::fromLatin1(row).split(',');
            source.Append();
            for (int i = 0; i < 3; ++i)
                source.Fields()[i]->SetAsString(v[i]);
            source.Post();
        }
        TClientDataSet& dest = *client->cdsList;
        dest.FieldDefs().Add(QStringLiteral("Key"), ftGuid, 38);
        dest.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
        dest.FieldDefs().Add(QStringLiteral("Qty"), ftInteger);
        dest.FieldDefs().Add(QStringLiteral("Note"), ftString, 20);
        dest.CreateDataSet();
    }
    TClientDataSet source;
};

TEST_F(PopulateDS, CopiesUntilAValueCannotBeSet)
{
    TClientDataSet& dest = *client->cdsList;
    QStringList matches;
    const QStringList singleNames{QStringLiteral("Note")};
    const QStringList singleValues{QStringLiteral("copied")};
    // Id has no field of that name in the destination. Name and Qty are copied by name, and Note
    // takes the fixed value from the two single lists.
    EXPECT_FALSE(client->PopulateDS(&source, &dest, 1, false, nullptr, &singleNames, &singleValues, &matches));
    ASSERT_EQ(dest.RecordCount(), 1) << "the second row fails on Qty and ends the copy";
    dest.First();
    EXPECT_EQ(dest.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Corn"));
    EXPECT_EQ(dest.FieldByName(QStringLiteral("Qty"))->AsInteger(), 4);
    EXPECT_EQ(dest.FieldByName(QStringLiteral("Note"))->AsString(), QStringLiteral("copied"));
    const QString newKey = dest.FieldByName(QStringLiteral("Key"))->AsString();
    EXPECT_EQ(newKey.size(), 38) << "appending ran the new-row handlers";
    // There is one entry more than there are rows copied, so the length of this list is no count
    // of copied rows. Each entry pairs the old key with the new one, as in k1={...}.
    ASSERT_EQ(matches.size(), 2);
    EXPECT_EQ(matches[0], QStringLiteral("k1=") + newKey);
}

TEST_F(PopulateDS, EditsTheOneRowAndCopiesOnlyTheNamedFields)
{
    TClientDataSet& dest = *client->cdsList;
    dest.Append();
    dest.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Old"));
    dest.Post();
    const QString key = dest.FieldByName(QStringLiteral("Key"))->AsString();
    source.Last();
    source.Delete();
    source.Last();
    source.Delete(); // one source row left: k1, Corn, 4

    const QStringList names{QStringLiteral("Name")};
    // One source row meets one destination row, so that row is edited. Its key stays, Name changes
    // from Old to Corn, and Qty stays null because it is not in the list of names.
    EXPECT_TRUE(client->PopulateDS(&source, &dest, 0, false, &names));
    ASSERT_EQ(dest.RecordCount(), 1);
    EXPECT_EQ(dest.FieldByName(QStringLiteral("Key"))->AsString(), key);
    EXPECT_EQ(dest.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Corn"));
    EXPECT_TRUE(dest.FieldByName(QStringLiteral("Qty"))->IsNull());

    EXPECT_TRUE(client->PopulateDS(&source, &dest, 0, true));
    EXPECT_EQ(dest.RecordCount(), 2) << "ForceAppend appends";
}

TEST_F(ClientModule, DuplicateClientDataSetCopiesDataAndFilter)
{
    ASSERT_TRUE(client->LoadData(kKeyA + "," + kKeyB + "," + kKeyC));
    // The filter hides one of the three loaded rows. The copy shows two rows as well, and three
    // once its filter is off, so the hidden row was copied too.
    main().SetFilter(QStringLiteral("Description <> 'Row B'"));
    main().SetFiltered(true);
    TClientDataSet copy;
    client->DuplicateClientDataSet(&main(), &copy);
    EXPECT_TRUE(copy.Filtered());
    EXPECT_EQ(copy.Filter(), main().Filter());
    EXPECT_EQ(copy.RecordCount(), 2);
    copy.SetFiltered(false);
    EXPECT_EQ(copy.RecordCount(), 3);
}

} // namespace
