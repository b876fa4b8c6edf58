// The benchmark option screens: the section's rows and type texts by
// edition, the refusals to open, the defaults of a kind opened for the first
// time (option window and batch), saving one year, and the display page's
// highlight list and choice written back, offscreen.
#include <gtest/gtest.h>

#include "platform/pdf/pdf_assembler.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_control_options.h"
#include "reports/benchmark/bench_option_rules.h"
#include "reports/benchmark/bench_rep_de_control.h"
#include "reports/benchmark/bench_section.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/frm_bench_rep_opts_display.h"
#include "reports/benchmark/tests/bench_test_support.h"
#include "reports/benchmark/vm_bench_rep_module.h"
#include "shell/main_tabs_list.h"
#include "shell/tests/main_tabs_test_support.h"

namespace {

// Definition ids handed to Execute. The tests expect a window opened with one of them to report
// the same text as its module's UniqueGuid.
const QString kStandards = QStringLiteral("{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}");
const QString kCropDefinition = QStringLiteral("{1FAC573E-9356-427B-A7DF-672B1B2184BA}");
const QString kLivestockDefinition = QStringLiteral("{457D418E-2BA0-45C5-967A-530A1184F7E2}");

// For type 22 the edition picks the flag that counts: with velmor true only useInVelmor matters,
// otherwise only useInQvn. Types 23 and 24 get their text with velmor true although both flags are
// false, and none with velmor false although both are true; type 27 is the reverse by edition. An
// empty text means the type is not offered.
TEST(BenchOptionRules, TypeTextsByEdition)
{
    const struct
    {
        int type;
        bool useInVelmor, useInQvn, velmor;
        QString text;
    } cases[] = {
        {22, true, false, true, kBenchTypeAgriculture},
        {22, false, true, true, QString()}, // a lender's definition only
        {22, false, true, false, kBenchTypeAgriculture},
        {22, true, false, false, QString()},
        {29, true, true, true, kBenchTypeAgriculture}, // runs as 22
        {23, false, false, true, kBenchTypeCrop},
        {23, true, true, false, QString()},
        {24, false, false, true, kBenchTypeLivestock},
        {24, true, true, false, QString()},
        {27, true, true, false, kBenchTypeCommercial},
        {27, true, true, true, QString()},
        {21, true, true, true, QString()}, // no report of its own
        {25, true, true, true, QString()},
    };
    for (const auto& c : cases) {
        // The trace gives type and edition but not the two use flags. Type 22 has two rows for
        // each edition, so a failure there is told apart by the expected text.
        SCOPED_TRACE(testing::Message() << c.type << " velmor " << c.velmor);
        EXPECT_EQ(BenchTypeText(c.type, c.useInVelmor, c.useInQvn, c.velmor), c.text);
    }
}

// Rows as the ranking client's highlight queries give them: farm number,
// farm-year id, name, duplicate count, enterprise id, description.
class HighlightRows
{
public:
    // The order of these definitions is the order in which add() writes its values by index, so a
    // new column must be put at the same place in both. Only the string fields take a size;
    // integers pass 0.
    HighlightRows()
    {
        for (auto [name, type] : {std::pair{"FbmFarmId", ftInteger},
                                  {"HdbMainDataId", ftString},
                                  {"ClientFirstLastName", ftString},
                                  {"DuplicateCount", ftInteger},
                                  {"EntId", ftString},
                                  {"GeneralDescription", ftString}})
            rows.FieldDefs().Add(QLatin1String(name), type, type == ftString ? 40 : 0);
        rows.CreateDataSet();
    }
    void add(int farm, const char* farmYear, const char* name, int dup, const char* ent, const char* desc)
    {
        rows.Append();
        // The list must stay in field order, because the loop below assigns by position and not by
        // name.
        const QVariantList values{farm, farmYear, name, dup, ent, desc};
        for (int i = 0; i < values.size(); ++i)
            rows.Fields()[i]->SetValue(values[i]);
        rows.Post();
    }
    TClientDataSet rows;
};

TEST(BenchOptionRules, HighlightCandidates)
{
    // Farm 101 has three enterprises numbered 0, 1 and 2, of which only the middle one has a
    // description. Farm 205 has neither a name nor a description, so its captions show what is
    // left when both are empty.
    HighlightRows r;
    r.add(101, "FY1", "Ann Lee", 0, "E1", "");
    r.add(101, "FY1", "Ann Lee", 1, "E2", "North 40");
    r.add(101, "FY1", "Ann Lee", 2, "E3", "");
    r.add(205, "FY2", "", 0, "E4", "");
    // Joins caption and key, so that one comparison checks both. The calls share one dataset whose
    // cursor stands wherever the last add or the last call left it; the full lists expected below
    // hold only if BenchHighlightItems starts from the first row itself.
    const auto texts = [&](int type, BenchControlOptions options) {
        QStringList list;
        for (const BenchHighlightItem& item : BenchHighlightItems(type, &r.rows, options))
            list << item.text + u'|' + item.farm.sHdbMainDataId;
        return list;
    };
    BenchControlOptions names;
    // With names on, the caption is farm number, name, then field. The number in "Field n" is the
    // duplicate count plus one: count 0 gives Field 1 and count 2 gives Field 3. Farm 205 has no
    // name, so its caption goes straight from the number to the field.
    names.ShowNameInPopUpBox = true;
    // Every enterprise by its own key, a field without a description by its number.
    EXPECT_EQ(texts(BenchCode::Crop, names),
              (QStringList{"101 - Ann Lee - Field 1|E1", "101 - Ann Lee - North 40|E2", "101 - Ann Lee - Field 3|E3",
                           "205 - Field 1|E4"}));
    // Default options leave the name out, and livestock says "Enterprise" where crops say "Field".
    EXPECT_EQ(texts(BenchCode::Livestock, BenchControlOptions{}).first(), QStringLiteral("101 - Enterprise 1|E1"));
    // Enterprises counted as one farm: the farm once, by its farm-year id.
    for (auto option : {&BenchControlOptions::HighlightAllEntAsOne, &BenchControlOptions::UseCropAveForThermo}) {
        // A fresh copy for each pass, so only one of the two options is set at a time: either
        // alone must fold the four rows into two farms.
        BenchControlOptions asOne = names;
        asOne.*option = true;
        EXPECT_EQ(texts(BenchCode::Crop, asOne), (QStringList{"101 - Ann Lee|FY1", "205|FY2"}));
    }
    // Whole-farm reports key by farm-year without either option being set.
    EXPECT_EQ(texts(BenchCode::WholeFarm, BenchControlOptions{}).first(), QStringLiteral("101|FY1"));
    // A balance sheet type offers nothing to highlight, even though the rows are there.
    EXPECT_TRUE(texts(BenchCode::BalanceSheet, names).isEmpty());

    // The choices below point into this vector, so it has to outlive the calls that store them.
    // Its item 1 is enterprise E2 of farm 101.
    const std::vector<BenchHighlightItem> farms = BenchHighlightItems(BenchCode::Crop, &r.rows, names);
    TRankRepOpts rank{QString()};
    rank.iHLightCode = 2;
    // An old key is put in first, so the checks prove that a stored choice replaces it and that an
    // empty choice clears it.
    rank.sHLightMarbelID = QStringLiteral("old");
    // The four values are: highlight box checked, chosen farm, drop zero columns, show all
    // expenses. The two checks on the flags further down follow the last two.
    StoreBenchDisplayChoice({true, &farms[1].farm, false, true}, BenchCode::Crop, rank);
    EXPECT_EQ(rank.iHLightCode, 2);
    EXPECT_EQ(rank.sHLightMarbelID, QStringLiteral("E2"));
    // For an enterprise report both the key and the enterprise id become E2, while the farm number
    // goes to its own field.
    EXPECT_EQ(rank.sHLightEntID, QStringLiteral("E2"));
    EXPECT_EQ(rank.sHLightFarmID, QStringLiteral("101"));
    EXPECT_FALSE(rank.bDropZeroCols);
    EXPECT_TRUE(rank.bShowAllExpenses);
    StoreBenchDisplayChoice({true, &farms[0].farm, true, false}, BenchCode::WholeFarm, rank);
    EXPECT_EQ(rank.sHLightEntID, QStringLiteral("101")); // the farm number for whole farms
    StoreBenchDisplayChoice({true, nullptr, true, false}, BenchCode::WholeFarm, rank); // box checked, none selected
    // A checked box without a farm counts as no highlight: the code falls from 2 to 0 and the key
    // is emptied.
    EXPECT_EQ(rank.iHLightCode, 0);
    EXPECT_TRUE(rank.sHLightMarbelID.isEmpty());
    EXPECT_EQ(rank.iSortMethod, 1);
}

// Opens the real option window over a small database and reads the results from the client's
// run-time options. openHost() must come before rank(), summ() or displayPage(), since it sets the
// client and the host they use, unless the test opens the database itself.
class BenchOptionWindowTest : public BenchTestBase
{
protected:
    void TearDown() override
    {
        // The window was built on the raw pointer from database.get(), so it has to go before the
        // base class tears down its part.
        host.reset();
        BenchTestBase::TearDown();
    }

    // Two years of farms: crops 125 (twice on one farm) and 130, dairy under contract.
    void writeFarms()
    {
        // Three farms in two years make six farm-years. In each year there are four fields of crop
        // 125, two of them on the first farm, and three of crop 130; the counts in the display
        // page tests rest on these numbers.
        for (int farm = 0; farm < 3; ++farm) {
            for (int year : {2011, 2012}) {
                const QString fy = fixture.addFarmYear({.year = year});
                fixture.addCrop(fy, {.code = 125});
                if (farm == 0) {
                    const QString second = fixture.addCrop(fy, {.code = 125});
                    // Gives the second corn field its own number within the farm-year. The update
                    // after the loops fills in 0 only where the count is null, so this 1 survives
                    // it.
                    fixture.exec(QStringLiteral("update CP_GENIN set DuplicateCount = 1 where CP_GENIN_Guid = ?"),
                                 {second});
                }
                fixture.addCrop(fy, {.code = 130});
                fixture.addLivestock(fy, {.code = 2420, .contractCode = 1});
            }
        }
        // Ordinary owned fields, which the default crop criteria take in.
        fixture.exec(QStringLiteral("update CP_GENIN set CropTenureCode = 1, CropType = 8, OrganicTransition = 0, "
                                    "CoverCrop = 0, GrownAfterCoverCrop = 0, "
                                    "DuplicateCount = coalesce(DuplicateCount, 0)"));
        fixture.exec(QStringLiteral("insert into FileInfo (FileId) values ('{6D1E0C3A-5B27-4F80-9A14-2E7C3B9D0F12}')"));
    }

    TBenchRepDEControl& openHost(int type, const QString& definition)
    {
        // Data is written only on the first call, and before the database is opened. Later calls
        // reuse the same database, so a test can save, close the window and open it again. A test
        // that has called open() itself skips this block and must write its farms and load the
        // control options on its own.
        if (!database) {
            writeFarms();
            client = &open();
            client->SavedOptions().LoadRepControlOpts();
        }
        database->SetCurrentRepType(type);
        // The new window is built before the assignment destroys the previous one, so for a moment
        // both exist. A test that needs the old one gone first calls host.reset().
        host = std::make_unique<TBenchRepDEControl>(&mainWindow, 620, 900, database.get());
        host->SetMessageSink(&hostMessages);
        host->SetCurrentRepType(type);
        // An ASSERT would not compile here, because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(host->Execute(definition, nullptr, 0));
        return *host;
    }

    // Fetched anew on each call and not kept, so a test sees the options as they stand after a
    // window has been opened or closed.
    TRankRepOpts& rank() { return client->RunTimeOptions().CurrRankRepOptions(); }
    TSummRepOpts& summ() { return client->RunTimeOptions().CurrSummRepOptions(); }

    TfrmBenchRepOptsFm_Display* displayPage()
    {
        // Page 1 is "Display Details", after "Client Criteria" at 0. The cast gives null if
        // another kind of page is active, so callers check the result before the first use.
        host->MoveToFormInGuide(1);
        return qobject_cast<TfrmBenchRepOptsFm_Display*>(host->ActiveChildForm());
    }

    // Declared before the host, so that it is destroyed after it: the window is built with this
    // widget as its first argument.
    QWidget mainWindow;
    RecordingMessageSink hostMessages;
    std::unique_ptr<TBenchRepDEControl> host;
};

TEST_F(BenchOptionWindowTest, RefusalsToOpen)
{
    // A local reference that hides the fixture's member of the same name. No farms are written, as
    // the refusal is decided by the type and the four flags set below.
    TdmVelmorDbClient& client = open();
    const struct
    {
        // By the rows, 21 opens on bsOnly; 22 and 29 open on analysis or on cash flows; 23, 24 and
        // 28 need analysis, and cash flows alone do not do; 27 needs commercial. Types 0 and 26
        // are refused with all four flags set.
        int type;
        bool bsOnly, analysis, cashFlows, commercial;
        QString refusal;
    } cases[] = {
        {21, true, false, false, false, QString()},
        {21, false, true, true, true, kBenchUnableToRun},
        {22, false, false, true, false, QString()},
        {29, false, true, false, false, QString()},
        {22, true, false, false, true, kBenchNeedAgData},
        {23, false, true, false, false, QString()},
        {23, false, false, true, false, kBenchNeedEnterpriseData},
        {24, false, false, true, true, kBenchNeedEnterpriseData},
        {28, false, true, false, false, QString()},
        {28, false, false, true, false, kBenchNeedEnterpriseData},
        {27, false, false, false, true, QString()},
        {27, false, true, true, false, kBenchNeedCommercialData},
        {0, true, true, true, true, kBenchUnableToRun},
        {26, true, true, true, true, kBenchUnableToRun},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The rows share one client, so each row sets all four flags and none carries over from
        // the row before.
        client.DbHasBsOnly = c.bsOnly;
        client.DbHasAnalysis = c.analysis;
        client.DbHasCashFlows = c.cashFlows;
        client.DbHasCommercial = c.commercial;
        EXPECT_EQ(BenchOpenRefusal(c.type, client), c.refusal);
    }
}

TEST_F(BenchOptionWindowTest, FirstOpeningTakesTheDefaults)
{
    // Nothing has been saved for this definition yet, so the values checked below come from the
    // defaults and from the enterprises writeFarms() put in.
    openHost(BenchCode::Livestock, kLivestockDefinition);
    QStringList captions;
    for (int i = 0; i < host->Guide()->AllCount(); ++i)
        captions << host->GetFormNameFromGuide(i);
    EXPECT_EQ(captions, (QStringList{"Client Criteria", "Display Details"}));
    ASSERT_TRUE(host->BenchModule());
    EXPECT_EQ(host->BenchModule()->UniqueGuid, kLivestockDefinition);
    EXPECT_TRUE(host->BenchModule()->AlwaysForceCalculations);
    // The first livestock enterprise present, its contract code, divisor 2.
    EXPECT_EQ(rank().sReportDesc, kBenchLivestockSetDescription);
    EXPECT_EQ(summ().sReportDesc, kBenchLivestockSetDescription);
    // 2420 is the only livestock code written, with contract code 1, and the two are taken
    // together.
    EXPECT_EQ(rank().iEntHistCode, 2420);
    EXPECT_EQ(rank().iLvstContractCode, 1);
    EXPECT_EQ(rank().iLvstDivCode, 2);
    EXPECT_EQ(rank().iLvstGenderCode, -1);
    EXPECT_EQ(rank().iLvstShareCode, 1);
    // The newest year after "All" in the years list (newest first).
    EXPECT_EQ(rank().iYear, 2012);
    EXPECT_EQ(summ().iOneYearValue, 2012);
    // The lists end each value with a comma, even when there is only one.
    EXPECT_EQ(summ().sYearsList, QStringLiteral("2012,"));
    EXPECT_EQ(summ().sTypeList, QStringLiteral("2,"));
    EXPECT_EQ(summ().sLvstShare, QStringLiteral("0,"));
    EXPECT_EQ(summ().sOrganic, QStringLiteral("2,3,"));
    EXPECT_TRUE(rank().bOrganicNo && rank().bOrganicNoAnswer && !rank().bOrganicYes);

    // The crop definition is opened over the options the livestock one left behind, so the
    // defaults must also undo them: the contract code goes from 1 back to -1. Of the two crops
    // present, 125 is taken and not 130.
    openHost(BenchCode::Crop, kCropDefinition);
    EXPECT_EQ(rank().sReportDesc, kBenchCropSetDescription);
    EXPECT_EQ(rank().iEntHistCode, 125);
    EXPECT_EQ(rank().iLvstContractCode, -1);
    EXPECT_EQ(summ().sTypeList, QStringLiteral("1,"));

    // The batch's own defaults: no enterprise, year columns in ascending order.
    client->RunTimeOptions().SwitchYearOrder(2);
    // The window's defaults for this type gave enterprise 2420 and contract 1; the batch kind
    // gives 0 and -1. The order was switched just before, so the reset has something to put back.
    // The three values are the "All" row and the years 2011 and 2012.
    ResetBenchReportOptions(*database, BenchCode::Livestock, BenchDefaults::Batch);
    EXPECT_EQ(rank().iEntHistCode, 0);
    EXPECT_EQ(rank().iLvstContractCode, -1);
    EXPECT_EQ(rank().iReportType, BenchCode::Livestock);
    EXPECT_EQ(columnOf(client->RunTimeOptions().RTcdsRepOptYears(), "SortReverse").join(u','),
              QStringLiteral("False,False,False"));
}

TEST_F(BenchOptionWindowTest, SavingKeepsOneYearAndTheHighlight)
{
    openHost(BenchCode::WholeFarm, kStandards);
    // Both years ticked on the year page; the report covers the one year.
    TClientDataSet* years = client->RunTimeOptions().RTcdsRepOptYears();
    // Ticks the rows whose year is above 0, which leaves out "All". With 2011 and 2012 both
    // ticked, saving still has to come down to "2012,".
    for (years->First(); !years->Eof(); years->Next()) {
        years->Edit();
        years->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(integer(years, "Year") > 0);
        years->Post();
    }
    auto* page = displayPage();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->chkbxShowAllExpenses->isVisible());
    // click() sends the clicked signal as a user would, which setChecked() does not. The list then
    // holds three farms, those of the report year, and not all six farm-years.
    page->chkbxHighLightOne->click();
    ASSERT_EQ(page->cbxSelectOneFarm->count(), 3);
    EXPECT_TRUE(page->cbxSelectOneFarm->isEnabled());
    page->cbxSelectOneFarm->setCurrentIndex(1);
    // A copy, because the page and its list are destroyed with the host below while the record is
    // still needed afterwards.
    const TFarmToLightRec chosen = page->Farms()[1].farm;
    ASSERT_TRUE(host->SaveData(true));
    host.reset();

    // Empties the values in memory, so what is found after reopening must have come from the saved
    // options.
    rank().sHLightMarbelID.clear();
    summ().sYearsList.clear();
    openHost(BenchCode::WholeFarm, kStandards);
    EXPECT_EQ(summ().sYearsList, QStringLiteral("2012,"));
    EXPECT_EQ(rank().iHLightCode, 2);
    EXPECT_EQ(rank().sHLightMarbelID, chosen.sHdbMainDataId);
    EXPECT_EQ(rank().sHLightEntID, chosen.sFbmFarmID);
    page = displayPage();
    EXPECT_TRUE(page->chkbxHighLightOne->isChecked());
    EXPECT_EQ(page->cbxSelectOneFarm->currentIndex(), 1);

    // A highlighted farm that is no longer in the list: checked, none selected.
    host.reset();
    // Done while no window is open, so the next one builds its list without this farm: three farms
    // become two. The saved highlight then matches no entry, which shows as index -1 with the box
    // still checked.
    fixture.exec(QStringLiteral("update HdbMainData set DeleteData = 1 where HdbMainDataId = ?"),
                 {chosen.sHdbMainDataId});
    openHost(BenchCode::WholeFarm, kStandards);
    page = displayPage();
    EXPECT_TRUE(page->chkbxHighLightOne->isChecked());
    EXPECT_EQ(page->cbxSelectOneFarm->count(), 2);
    EXPECT_EQ(page->cbxSelectOneFarm->currentIndex(), -1);
}

TEST_F(BenchOptionWindowTest, CropPageOffersEnterprisesAndAllExpenses)
{
    openHost(BenchCode::Crop, kCropDefinition);
    auto* page = displayPage();
    ASSERT_TRUE(page);
    // The main window is never shown in this test, and a child of a hidden window counts as not
    // visible. isVisibleTo(page) asks instead whether the box would show if the page did.
    EXPECT_TRUE(page->chkbxShowAllExpenses->isVisibleTo(page));
    EXPECT_FALSE(page->chkbxDropZeroCols->isVisibleTo(page));
    // All three options shape the highlight list, so they are set before the click that fills it.
    setControl("ShowNameInPopUpBox", false);
    setControl("HighlightAllEntAsOne", false);
    setControl("UseCropAveForThermo", false);
    page->chkbxHighLightOne->click();
    // Farm 1 has two corn fields in the report year: each is offered.
    EXPECT_EQ(page->cbxSelectOneFarm->count(), 4);
    setControl("HighlightAllEntAsOne", true);
    // The first click takes the mark away and the second sets it again, which fills the list anew
    // under the changed option. The four corn fields then fold into three farms.
    page->chkbxHighLightOne->click();
    page->chkbxHighLightOne->click();
    EXPECT_EQ(page->cbxSelectOneFarm->count(), 3);
}

TEST_F(BenchOptionWindowTest, SectionListsAndOpensByEdition)
{
    writeFarms();
    client = &open();
    FakeMainTabsSite site;
    // The edition decides which rows are listed, so it is set before the list is filled.
    site.mode.ThisIsVelmor = true;
    RegisterBenchmarkReportSection(site.sections);
    ASSERT_TRUE(site.sections.IsRegistered(MainTabsSlot::BenchmarkReports));
    MainTabsListView list;
    TMTABenchmarkReps handler(site, database.get(), QStringLiteral("Reports"), &list);
    EXPECT_TRUE(handler.FindActionByType(mtaOpen)->isEnabled());
    EXPECT_FALSE(handler.FindActionByType(mtaRename)->isEnabled());
    handler.FillListView();
    QStringList rows;
    for (int i = 0; i < list.Count(); ++i)
        rows << list.Caption(i) + u'|' + list.SubItem(i, 1);
    EXPECT_EQ(rows,
              (QStringList{"Financial Standards Measures|Agriculture", "Financial Summary|Agriculture",
                           "Financial Summary - Detail|Agriculture", "Crop Enterprise|Crop enterprise",
                           "Livestock Enterprise|Livestock enterprise", "Multiple Reports|Multiple reports"}));
    // The first sub-item holds the definition's id, the second the type text compared above.
    EXPECT_EQ(list.SubItem(5, 0), kMultipleBenchReportsId);

    // Without enterprise analysis data the crop benchmark is refused.
    client->DbHasAnalysis = false;
    // Cash flows alone are enough for a whole-farm report but not for a crop report, so one
    // setting shows both outcomes: row 3 is refused with a message and no window, and row 0 opens.
    client->DbHasCashFlows = true;
    list.SetItemIndex(3);
    handler.ExecuteActionByType(mtaOpen);
    EXPECT_EQ(site.messages.texts(), QStringList{kBenchNeedEnterpriseData});
    EXPECT_EQ(site.childWindows, 0);
    list.SetItemIndex(0);
    handler.ExecuteActionByType(mtaOpen);
    ASSERT_EQ(site.childWindows, 1);
    // The section creates the window itself, so the test has to look for the control inside the
    // area's first subwindow.
    auto* opened = site.area.subWindowList().first()->findChild<TBenchRepDEControl*>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Benchmark Report: Financial Standards Measures"));
    EXPECT_EQ(opened->CurrentRepType(), BenchCode::WholeFarm);
    EXPECT_EQ(opened->BenchModule()->UniqueGuid, kStandards);
    EXPECT_EQ(site.dockedToolbars.size(), 1);

    // Changing the edition shows only once the list is filled again. The crop, livestock and
    // multiple-report rows then drop out, leaving the three whole-farm reports.
    site.mode.ThisIsVelmor = false;
    handler.FillListView();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Caption(list.Count() - 1), QStringLiteral("Financial Summary - Detail"));
}

} // namespace

TEST_F(BenchOptionWindowTest, CropBenchmarkWithTheDefaultOptionsOverGeneratedFarmsHasPages)
{
    // Written before open(), as openHost() does with its own farms. Since the database is then
    // already open, openHost() adds none of the small fixture farms to these.
    writeGeneratedFarms(400, 2604);
    client = &open();
    client->SavedOptions().LoadRepControlOpts();
    openHost(BenchCode::Crop, kCropDefinition);
    // The defaults take the ordinary enterprises: owned land, normal
    // practice, every answer but "yes" to the organic and cover-crop questions.
    const auto checked = [](TClientDataSet* rows) {
        // Collects the descriptions of the ticked rows in dataset order, which is the order the
        // expected lists must have. It moves the cursor, so it goes back to the first row before
        // returning.
        QStringList names;
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->FieldByName(QStringLiteral("Checked"))->AsBoolean())
                names << rows->FieldByName(QStringLiteral("Description"))->AsString();
        rows->First();
        return names;
    };
    EXPECT_EQ(checked(client->RunTimeOptions().RTcdsRepOptCpTenure()), QStringList{"Owned"});
    EXPECT_EQ(checked(client->RunTimeOptions().RTcdsRepOptCpPractice()), QStringList{"Normal"});
    EXPECT_EQ(checked(client->RunTimeOptions().RTcdsRepOptCpOrgTran()),
              (QStringList{"Not in Transition", "No Answer"}));
    EXPECT_EQ(checked(client->RunTimeOptions().RTcdsRepOptCpCoverCrop()),
              (QStringList{"Not a Cover Crop", "No Answer"}));
    EXPECT_EQ(checked(client->RunTimeOptions().RTcdsRepOptCpGrownAfterCC()),
              (QStringList{"Not after a Cover Crop", "No Answer"}));
    EXPECT_TRUE(rank().bFieldTypeN && !rank().bFieldTypeE && !rank().bFieldTypeD && !rank().bFieldTypeI);

    // The analyst chooses corn.
    rank().iEntHistCode = 125;
    // Set after the window has opened, because opening fills in the defaults, and before
    // CalculateAll(), so that the report is worked out for this choice.
    rank().bIsOrganic = false;
    TVmBenchRepModule& report = *host->BenchModule();
    ASSERT_TRUE(report.CalculateAll()) << messages.texts().join('\n').toStdString();
    // Checked before printing, so that a group too small for a report fails here with its count
    // and not later as missing pages.
    EXPECT_GE(report.BenchOutput().ThermoReportData()->iTotalEnterprises, BenchCode::MinimumGroupForReport);
    ASSERT_TRUE(report.PrintReport(rdPDFScreen, QString(), poLandscape, true));
    // The stream is read only after PrintReport() has succeeded.
    EXPECT_GE(pdfPageCount(report.GetReportResultAsStream()->data()), 2);
    // A report can return success and still have shown a message, so the run must also end without
    // one.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}
