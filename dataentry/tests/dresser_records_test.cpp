// The dresser's cell protection, detail forms and record operations.
#include <gtest/gtest.h>

#include <QWidget>

#include "dataentry/tests/dresser_test_support.h"
#include "dataentry/tests/test_pages.h"
#include "dataentry/virtual_dresser.h"
#include "testing/recording_message_sink.h"

namespace {

// Runs the dresser against a small in-memory dataset and checks what cell protection, detail forms
// and record operations do to the cells and the records. The fixture gives each test a new dataset
// of records A, B and C, a source, a dresser and a message sink. Fields come into being at
// BuildFields, so tests that ask for a field's protection build first. Protection is looked up by
// record ID and field name, whereas record operations work at the dataset's current position,
// which is why tests call Locate, First or Last before them.
class DresserRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds = MakeFarmDataSet({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // Has to come before Init, which throws when the source has no dataset.
        source.SetDataSet(ds.get());
        dresser = std::make_unique<BareDresser>(&source);
        dresser->SetMessageSink(&messages);
        dresser->Init();
        // The four fields differ in what the tests need: Name is hard, Amount and Acres both watch
        // DetailExists, Acres starts as gcpDetailInPreview, and Code has no detail field at all.
        dresser->Fields = [](BareDresser& d) {
            d.CreateAField(QStringLiteral("Name"), QStringLiteral("Name"), QString(), EditKind::Text, {}, gcpHard);
            d.CreateAField(QStringLiteral("Amount"), QStringLiteral("Amount"), QStringLiteral("DetailExists"),
                           EditKind::TwoDecimals, {}, gcpNone);
            d.CreateAField(QStringLiteral("Acres"), QStringLiteral("Acres"), QStringLiteral("DetailExists"),
                           EditKind::WholeNumber, {}, gcpDetailInPreview);
            d.CreateAField(QStringLiteral("Code"), QStringLiteral("Code"), QString(), EditKind::Text, {}, gcpNone);
        };
    }

    // Changes the stored flag alone and leaves the dataset on that record; the dresser learns of
    // it at the next build or after a detail form closes with OK. A failed ASSERT here ends this
    // helper, not the calling test.
    void setDetail(const QString& id, bool exists)
    {
        ASSERT_TRUE(ds->Locate(QStringLiteral("ID"), id));
        ds->Edit();
        ds->FieldByName(QStringLiteral("DetailExists"))->SetAsBoolean(exists);
        ds->Post();
    }

    // Members are destroyed in reverse order, so the dresser goes before the source, and the
    // source before the dataset.
    std::unique_ptr<TClientDataSet> ds;
    TDataSource source;
    std::unique_ptr<BareDresser> dresser;
    RecordingMessageSink messages;
};

} // namespace

TEST_F(DresserRecordsTest, ProtectionLookupAndUpdates)
{
    dresser->BuildFields();
    // A cell without entries of its own has its field's protection; a cell
    // of no field is gcpNone both ways.
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("A"), QStringLiteral("Name")), gcpHard);
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("A"), QStringLiteral("Nothing")), gcpNone);
    EXPECT_EQ(dresser->GetOriginalCellProtection(QStringLiteral("A"), QStringLiteral("Nothing")), gcpNone);

    // An update for an unknown field is ignored: no entry is made that a later lookup could find.
    dresser->UpdateCellProtection(QStringLiteral("A"), QStringLiteral("Nothing"), gcpHard);
    EXPECT_EQ(dresser->GetCellProperties(QStringLiteral("A"), QStringLiteral("Nothing")), nullptr);

    // Neither part of the key depends on case: this entry is written as B and code and read as b
    // and Code. The original protection stays gcpNone, and record A is untouched.
    dresser->UpdateCellProtection(QStringLiteral("B"), QStringLiteral("code"), gcpSoft);
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("b"), QStringLiteral("Code")), gcpSoft);
    EXPECT_EQ(dresser->GetOriginalCellProtection(QStringLiteral("B"), QStringLiteral("Code")), gcpNone);
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("A"), QStringLiteral("Code")), gcpNone);

    // Changes what cells without an entry fall back to: A follows to gcpTitle, while B keeps the
    // gcpSoft of its own entry.
    dresser->SetFieldProtection(QStringLiteral("Code"), gcpTitle);
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("A"), QStringLiteral("Code")), gcpTitle);
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("B"), QStringLiteral("Code")), gcpSoft);
}

TEST_F(DresserRecordsTest, DetailExistsTransitions)
{
    // Must come before BuildFields, which reads DetailExists to give the cells their first
    // protection.
    setDetail(QStringLiteral("B"), true);
    dresser->BuildFields();
    // At build a record with a detail shows it; gcpDetailInPreview stays.
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("B"), QStringLiteral("Amount")), gcpHasDetail);
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("B"), QStringLiteral("Acres")), gcpDetailInPreview);
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("A"), QStringLiteral("Amount")), gcpNone);

    struct Case
    {
        TOGridCellProtection start;
        bool exists;
        TOGridCellProtection expected;
    };
    // A new detail shows on gcpNone and gcpDetailOnly cells, and losing it takes gcpHasDetail back
    // to gcpNone, the field's own protection. A gcpSoft cell isn't overruled by a detail.
    const Case cases[] = {{gcpNone, true, gcpHasDetail},      {gcpDetailOnly, true, gcpHasDetail},
                          {gcpHasDetail, false, gcpNone},     {gcpSoft, true, gcpSoft},
                          {gcpHasDetail, true, gcpHasDetail}, {gcpNone, false, gcpNone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.start));
        // Puts the cell in its starting state again, because the case before has changed it.
        dresser->UpdateCellProtection(QStringLiteral("C"), QStringLiteral("Amount"), c.start);
        dresser->SetFieldProtectionDetailExists(QStringLiteral("C"), QStringLiteral("Amount"), c.exists);
        EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("C"), QStringLiteral("Amount")), c.expected);
    }
}

TEST_F(DresserRecordsTest, EditingAndReadOnlyEditorsByProtection)
{
    dresser->BuildFields();
    struct Case
    {
        TOGridCellProtection protection;
        bool editable;
        bool detailCell;
    };
    // A cell can be a detail cell and still be editable, as three of these are; gcpNone is
    // editable without being one, and the other five are neither.
    const Case cases[] = {{gcpNone, true, false},           {gcpHasDetail, true, true},  {gcpSoft, false, false},
                          {gcpHard, false, false},          {gcpDetailOnly, true, true}, {gcpTitleBold, false, false},
                          {gcpDetailInPreview, true, true}, {gcpNoChange, false, false}, {gcpHidden, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.protection));
        dresser->UpdateCellProtection(QStringLiteral("A"), QStringLiteral("Code"), c.protection);
        // Starts as the opposite of the expected answer, so a call that leaves it alone fails.
        bool allowed = !c.editable;
        dresser->CanEditCell(QStringLiteral("A"), QStringLiteral("Code"), allowed);
        EXPECT_EQ(allowed, c.editable);
        EXPECT_EQ(dresser->IsDetailCell(QStringLiteral("A"), QStringLiteral("Code")), c.detailCell);
    }
    // A gcpDetailInPreview cell's editor is read-only even without a detail.
    EXPECT_TRUE(dresser->EditReadOnlyByDetail(QStringLiteral("A"), QStringLiteral("Acres")));
    EXPECT_FALSE(dresser->EditReadOnlyByDetail(QStringLiteral("A"), QStringLiteral("Amount")));
}

TEST_F(DresserRecordsTest, DetailFormsOpenOnlyWhereAllowed)
{
    dresser->BuildFields();
    int runs = 0;
    int answer = mrOk;
    QString caption;
    // Takes the place of running the form modally, so no window waits for a user. It captures by
    // reference: setting answer later changes how the next form closes.
    dresser->SetModalRunner([&](QWidget* form) {
        ++runs;
        caption = form->windowTitle();
        return answer;
    });
    QStringList modified;
    dresser->SetOnAfterDetailModified([&](const QString& id, const QString& field) { modified << id + field; });
    // With an empty record ID the form serves Amount in any record.
    dresser->SetDetailType(QString(), QStringLiteral("Amount"), FormClass<TfrmTestDetail>());

    // OK after the detail was added: the cell shows it has a detail.
    ds->Locate(QStringLiteral("ID"), QStringLiteral("A"));
    // Stands in for what a user would do inside the form; after OK the dresser reads the flag
    // again.
    setDetail(QStringLiteral("A"), true);
    dresser->ShowDetailForm(QStringLiteral("A"), QStringLiteral("Amount"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(caption, QStringLiteral("Detail: Amount"));
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("A"), QStringLiteral("Amount")), gcpHasDetail);
    // The callback gets record ID and field name, joined here as A and Amount.
    EXPECT_EQ(modified, QStringList{QStringLiteral("AAmount")});

    // OK after the detail was removed: back to the initial protection.
    setDetail(QStringLiteral("A"), false);
    dresser->ShowDetailForm(QStringLiteral("A"), QStringLiteral("Amount"));
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("A"), QStringLiteral("Amount")), gcpNone);

    // Cancel changes nothing.
    setDetail(QStringLiteral("A"), true);
    // DetailExists is now true, yet after Cancel the cell stays gcpNone, so the flag isn't
    // applied. The list still has the two entries from the OK runs.
    answer = mrCancel;
    dresser->ShowDetailForm(QStringLiteral("A"), QStringLiteral("Amount"));
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("A"), QStringLiteral("Amount")), gcpNone);
    EXPECT_EQ(modified.size(), 2);

    // Hard cells, cells without a detail field, and unregistered cells.
    const int before = runs;
    // B has a form for Amount through the field's registration, so it is gcpHard alone that stops
    // this one.
    dresser->UpdateCellProtection(QStringLiteral("B"), QStringLiteral("Amount"), gcpHard);
    dresser->ShowDetailForm(QStringLiteral("B"), QStringLiteral("Amount"));
    dresser->ShowDetailForm(QStringLiteral("B"), QStringLiteral("Code"));
    dresser->ShowDetailForm(QStringLiteral("C"), QStringLiteral("Acres"));
    EXPECT_EQ(runs, before);
    EXPECT_TRUE(messages.texts().isEmpty());
    // The same unregistered cell that was passed over in silence now gives this text, because a
    // message is shown once one has been set.
    dresser->SetDetailNotAvailableMsg(QStringLiteral("No detail here."));
    dresser->ShowDetailForm(QStringLiteral("C"), QStringLiteral("Acres"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("No detail here.")});
}

TEST_F(DresserRecordsTest, DetailRegistrationsCellThenRecordThenField)
{
    // The help index serves as a mark of which registration answered. B with Amount matches all
    // three and gets the cell's 3, B with Acres the record's 2, A with Amount the field's 1, and A
    // with Acres matches none and gets null.
    dresser->SetDetailType(QString(), QStringLiteral("Amount"), FormClass<TfrmTestDetail>(), {}, 1);
    dresser->SetDetailType(QStringLiteral("B"), QString(), FormClass<TfrmTestDetail>(), {}, 2);
    dresser->SetDetailType(QStringLiteral("B"), QStringLiteral("Amount"), FormClass<TfrmTestDetail>(), {}, 3);
    EXPECT_EQ(dresser->GetDetailInfo(QStringLiteral("B"), QStringLiteral("Amount"))->iHelpIndex, 3);
    EXPECT_EQ(dresser->GetDetailInfo(QStringLiteral("B"), QStringLiteral("Acres"))->iHelpIndex, 2);
    EXPECT_TRUE(dresser->GetDetailInfo(QStringLiteral("B"), QStringLiteral("Acres"))->RecordLevelDetail);
    EXPECT_EQ(dresser->GetDetailInfo(QStringLiteral("A"), QStringLiteral("Amount"))->iHelpIndex, 1);
    EXPECT_EQ(dresser->GetDetailInfo(QStringLiteral("A"), QStringLiteral("Acres")), nullptr);
}

TEST_F(DresserRecordsTest, BlankRecords)
{
    ds->Locate(QStringLiteral("ID"), QStringLiteral("B"));
    dresser->AddBlanks(3, false);
    // Three records appended: two posted, the third left in insert state.
    EXPECT_EQ(ds->State(), dsInsert);
    // Three records plus the two posted ones; the third blank isn't counted before it is posted,
    // and Cancel drops it.
    EXPECT_EQ(ds->RecordCount(), 5);
    ds->Cancel();
    EXPECT_FALSE(dresser->AddingBlanks());

    ds->Locate(QStringLiteral("ID"), QStringLiteral("A"));
    // With true the blank is posted as well, making 5 + 1 = 6, and the dataset returns to A.
    dresser->AddBlanks(1, true);
    EXPECT_EQ(ds->Fields()[0]->AsString(), QStringLiteral("A"));
    EXPECT_EQ(ds->RecordCount(), 6);
}

TEST_F(DresserRecordsTest, InsertABlankAfterTheCurrentRecord)
{
    ds->Locate(QStringLiteral("ID"), QStringLiteral("A"));
    // Names and values are parallel lists split by semicolons: ID gets N and Acres gets 2,
    // converted from text to the integer.
    dresser->InsertABlank(QStringLiteral("ID;Acres"), QStringLiteral("N;2"));
    EXPECT_EQ(RecordIds(*ds),
              (QStringList{QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(ds->Fields()[0]->AsString(), QStringLiteral("A"));
    ds->Locate(QStringLiteral("ID"), QStringLiteral("N"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Acres"))->AsInteger(), 2);

    // After the last record there is nothing to insert before, so the new one must land at the
    // end.
    ds->Last();
    dresser->InsertABlank(QStringLiteral("ID"), QStringLiteral("Z"));
    EXPECT_EQ(RecordIds(*ds).last(), QStringLiteral("Z"));
}

TEST_F(DresserRecordsTest, DeletingTheOnlyRecordLeavesOneBlank)
{
    auto one = MakeFarmDataSet({QStringLiteral("A")});
    TDataSource single;
    single.SetDataSet(one.get());
    BareDresser d(&single);
    d.Init();
    // The count stays at 1, but the null ID shows that this is a new blank and not the old record
    // A.
    d.DeleteCurrentRecord();
    EXPECT_EQ(one->RecordCount(), 1);
    EXPECT_TRUE(one->Fields()[0]->IsNull());
    EXPECT_TRUE(d.DataModified());
}

TEST_F(DresserRecordsTest, PackingRemovesInvalidRecordsAndKeepsTheModifiedFlag)
{
    auto five = MakeFarmDataSet(
        {QStringLiteral("A"), QStringLiteral("x1"), QStringLiteral("C"), QStringLiteral("x2"), QStringLiteral("E")});
    TDataSource fiveSource;
    fiveSource.SetDataSet(five.get());
    BareDresser d(&fiveSource);
    d.Init();
    // BareDresser asks this predicate in ValidRecord, so an ID starting with x makes a record
    // invalid.
    d.Valid = [](TDataSet* data) { return !data->Fields()[0]->AsString().startsWith(QLatin1Char('x')); };
    // The first pass removes x1 and x2; the second runs on the packed records and shows that a set
    // flag survives as well.
    for (bool modified : {false, true}) {
        d.SetDataModified(modified);
        d.PackRecords();
        EXPECT_EQ(d.DataModified(), modified);
    }
    EXPECT_EQ(RecordIds(*five), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E")}));
}

TEST_F(DresserRecordsTest, RecordValidationAcrossRecords)
{
    // Makes C, the last record, the invalid one.
    dresser->Valid = [](TDataSet* data) { return data->Fields()[0]->AsString() != QStringLiteral("C"); };
    ds->Last();
    EXPECT_TRUE(dresser->InvalidNextRecord());
    ds->First();
    // From A the next record is B, which is valid. Looking ahead must not move the dataset, hence
    // the check that it is still on A.
    EXPECT_FALSE(dresser->InvalidNextRecord());
    EXPECT_EQ(ds->Fields()[0]->AsString(), QStringLiteral("A"));
    EXPECT_TRUE(dresser->InvalidLastRecord());
    EXPECT_FALSE(dresser->ValidLastRecord());
    EXPECT_EQ(ds->Fields()[0]->AsString(), QStringLiteral("A"));
}

TEST_F(DresserRecordsTest, BuildingKeepsThePositionAndMarksTheData)
{
    ds->Locate(QStringLiteral("ID"), QStringLiteral("B"));
    // Set so that the false below means something: BareDresser clears the flag in
    // StopBuildingFields, at the end of the build.
    dresser->SetDataModified(true);
    dresser->BuildFields();
    EXPECT_EQ(ds->Fields()[0]->AsString(), QStringLiteral("B"));
    EXPECT_FALSE(dresser->DataModified());
    EXPECT_TRUE(dresser->CalledProcessEachRecordOnBuild());
    // Controls left disabled would keep bound views from following the dataset after a build.
    EXPECT_FALSE(ds->ControlsDisabled());
}

TEST_F(DresserRecordsTest, RebuildWithoutClearingKeepsProtections)
{
    dresser->BuildFields();
    dresser->UpdateCellProtection(QStringLiteral("A"), QStringLiteral("Code"), gcpSoft);
    // Init without clearing keeps the cell's own entry; clearing drops it, and Code is gcpNone
    // again.
    dresser->Init(false);
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("A"), QStringLiteral("Code")), gcpSoft);
    dresser->Init(true);
    EXPECT_EQ(dresser->GetCellProtection(QStringLiteral("A"), QStringLiteral("Code")), gcpNone);
}

TEST_F(DresserRecordsTest, ADresserNeedsADataSet)
{
    TDataSource empty;
    BareDresser d(&empty);
    EXPECT_THROW(d.Init(), Exception);
}

TEST_F(DresserRecordsTest, ChangesPostTheRecordAndRememberTheLastNumber)
{
    dresser->BuildFields();
    QWidget grid;
    dresser->Grid = &grid;
    int posts = 0;
    // Counts posts at the dataset, so the test sees a real post and not just a changed field.
    ds->AfterPost = [&](TDataSet*) { ++posts; };
    TDresserItem amount;
    amount.FieldName = QStringLiteral("Amount");
    // The item names a field but no record, so the value goes to the record the dataset is on.
    ds->Locate(QStringLiteral("ID"), QStringLiteral("B"));
    EXPECT_TRUE(dresser->WriteCellValue(amount, 42.5));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(dresser->LastNumberEntered(), QVariant(42.5));
    // After the post the record is open for editing again.
    EXPECT_EQ(ds->State(), dsEdit);
    EXPECT_TRUE(dresser->DataModified());
    // Cancel can undo only what isn't posted, so reading 42.5 afterwards, not the initial 10.5,
    // proves that the value was stored.
    ds->Cancel();
    ds->Locate(QStringLiteral("ID"), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Amount"))->AsFloat(), 42.5);
}
