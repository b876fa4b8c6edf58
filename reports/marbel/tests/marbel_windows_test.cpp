// The Marbel option window and its section over a small ranking database:
// the guide of each report type, the report selection kept across a reopen
// (the sorting wish only with more than one report), the report sorter
// ordering the run's pages, the error-check page by edition, the
// enterprise-instance page's one organic crop, a window's own options while
// another window is active, and the section's rows and refusals.  With
// MARBEL_SHOTS_DIR set, a picture of each page is saved there.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

#include "dataentry/guide_list.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "reporting/preview/frm_sort_reports.h"
#include "reports/marbel/frm_marbel_rep_opts.h"
#include "reports/marbel/marbel_codes.h"
#include "reports/marbel/marbel_rep_de_control.h"
#include "reports/marbel/marbel_section.h"
#include "reports/marbel/marbel_texts.h"
#include "reports/marbel/vm_marbel_rep_module.h"
#include "shell/main_tabs_list.h"
#include "shell/tests/main_tabs_test_support.h"
#include "testing/error_check_farms.h"

using namespace marbel_texts;

namespace {

// The year given to the farm writer, so it is the newest year in the data and the one a fresh
// option set is expected to pick.
constexpr int kYear = 2021;

// Returns at once when no picture directory is set, so ordinary runs write no files and the tests
// can call this freely.
void grabTo(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("MARBEL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // Pending show, layout and paint events are handled first, otherwise the picture could catch a
    // page that is not laid out yet.
    QApplication::processEvents();
    widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The texts come in list order, which lets a test compare them directly with captions it read from
// the rows top to bottom.
QStringList checkedTexts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    }
    return texts;
}

// The base supplies the database, its fixture and the program state. The windows are given raw
// pointers to the database and to the message sink, so TearDown deletes them while both still
// exist.
class MarbelWindowsTest : public RunTimeDatasetsTestBase
{
protected:
    void TearDown() override { closeAll(); }

    // Closes the windows without the framework's "save changes" question.
    void closeAll()
    {
        // subWindowList returns a list of its own, so deleting frames during the loop doesn't
        // disturb the iteration. Each frame takes its host with it.
        for (QMdiSubWindow* frame : area.subWindowList())
            delete frame;
        hosts.clear();
    }

    // Sets the edition, then writes three farm years with two crops each, one plain and one
    // organic, and opens the database last. No livestock is added, and the section test depends on
    // that; the enterprise-instance test depends on the organic crop.
    void openDatabase(bool velmor)
    {
        area.resize(1000, 700);
        area.show();
        state.velmor = velmor;
        fixture.exec(QStringLiteral("insert into FileInfo (FileId) values ('{6D1E0C3A-5B27-4F80-9A14-2E7C3B9D0F11}')"));
        ErrorCheckFarmWriter farms(fixture, kYear);
        for (int i = 0; i < 3; ++i) {
            const QString fy = farms.addFarmYear();
            farms.addCrop(fy);
            farms.addCrop(fy, {{"CP_GENIN.IsOrganic", 1}});
        }
        open();
    }

    // A window of the type in the MDI area, as the section opens it.
    TMarbelRepDEControl& openHost(int type)
    {
        // The database gets the report type before the host is built over it, and the host is then
        // given the same type itself.
        database->SetCurrentRepType(type);
        auto* host = new TMarbelRepDEControl(&area, 620, 900, database.get());
        host->SetMessageSink(&hostMessages);
        host->SetCurrentRepType(type);
        QMdiSubWindow* frame = area.addSubWindow(host);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->resize(900, 620);
        frame->show();
        area.setActiveSubWindow(frame);
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a reference can't do. A failed start is reported and the test goes on.
        EXPECT_TRUE(host->Execute(QString(), nullptr, 0));
        hosts << host;
        return *host;
    }

    // Titles in guide order, so a title's position here is the index that page() takes.
    static QStringList pageTitles(TMarbelRepDEControl& h)
    {
        QStringList titles;
        for (int i = 0; i < h.Guide()->GetMaxForms(); ++i)
            titles << h.Guide()->GetFormTitle(i);
        return titles;
    }

    // Moves the guide to the page and returns it, or null when the page there is of another class,
    // so callers assert the result before using it. Moving also leaves the page shown before, and
    // that is when its choices reach the options: the whole-farm test moves to page 4 before it
    // reads them.
    template <class Page>
    Page* page(TMarbelRepDEControl& h, int index)
    {
        h.MoveToFormInGuide(index);
        return qobject_cast<Page*>(h.ActiveChildForm());
    }

    TdmVelmorDbClient& client() { return *database->VelmorFileTables(); }

    QMdiArea area;
    // Members are destroyed in reverse order, so this sink goes before the area. Windows still in
    // the area would then point to a dead sink, which TearDown prevents by closing them first.
    RecordingMessageSink hostMessages;
    // QPointer entries turn null when their window is deleted, so a closed host never leaves a
    // dangling entry.
    QList<QPointer<TMarbelRepDEControl>> hosts;
};

// Goes from one report to three, then through the sorter and a reopen. The reference o stays on
// the current options, so the later checks see each change without fetching them again.
TEST_F(MarbelWindowsTest, WholeFarmSelectionIsSavedReopenedAndSortedOnlyForSeveralReports)
{
    openDatabase(true);
    TMarbelRepDEControl& h = openHost(mrtWholeFarm);
    EXPECT_EQ(h.windowTitle(), kHostCaption);
    EXPECT_EQ(pageTitles(h),
              QStringList({"Report Selection", "Location", "Report Columns", "Farm Criteria", "Review Selections"}));
    ASSERT_TRUE(h.GetMarbelModule());
    EXPECT_TRUE(h.GetMarbelModule()->AlwaysForceCalculations);
    // A new database: the newest year only, years as columns, no sorting.
    const TSummRepOpts& o = client().RunTimeOptions().CurrSummRepOptions();
    EXPECT_EQ(o.sReportDesc, MarbelSavedSetDescription(mrtWholeFarm));
    // The whole-farm set ends the year with a comma, giving "2021,", while the enterprise-instance
    // set stores a bare "2021".
    EXPECT_EQ(o.sYearsList, QStringLiteral("%1,").arg(kYear));
    EXPECT_EQ(o.iColumnCodeUsed, 1);
    EXPECT_FALSE(o.bSortReports);

    auto* reports = page<TfrmMarbelRepOpts_Reports>(h, 0);
    ASSERT_TRUE(reports);
    // Rows 0, 1 and 2 are used below. The test stops here if one is missing, because item() would
    // return null for it.
    ASSERT_GE(reports->chklstReports->count(), 3);
    EXPECT_TRUE(reports->chkbxShowAllExp->isHidden());
    grabTo(h, QStringLiteral("marbel_report_selection"));
    // One report with "Customize report order ": no sorting.
    reports->chklstReports->item(1)->setCheckState(Qt::Checked);
    reports->chkbxPreOrder->click();
    // Leaving the selection page for the review page stores its choices. The order box was
    // clicked, but with one report checked the wish is dropped.
    h.MoveToFormInGuide(4);
    EXPECT_FALSE(o.bSortReports);
    EXPECT_TRUE(h.InternalSaveData());
    // Saving is what sets this flag from the number of reports, and the module reads it before it
    // offers the sorter.
    EXPECT_FALSE(client().FCreateMultipleReps);

    reports = page<TfrmMarbelRepOpts_Reports>(h, 0);
    const QStringList chosen = {reports->chklstReports->item(0)->text(), reports->chklstReports->item(1)->text(),
                                reports->chklstReports->item(2)->text()};
    // The buttons are tried on the way: all rows on, the last one off, then all off. This also
    // removes the check left on row 1, so exactly the three rows set next are selected.
    reports->btnSelectAll->click();
    reports->chklstReports->item(reports->chklstReports->count() - 1)->setCheckState(Qt::Unchecked);
    reports->btnClearAll->click();
    for (int i = 0; i < 3; ++i)
        reports->chklstReports->item(i)->setCheckState(Qt::Checked);
    EXPECT_FALSE(reports->chkbxPreOrder->isChecked()) << "stored off with one report";
    // A click toggles the box, so the check above matters: only from the unchecked state does this
    // turn sorting on.
    reports->chkbxPreOrder->click();
    h.MoveToFormInGuide(4);
    EXPECT_TRUE(o.bSortReports);
    EXPECT_TRUE(h.InternalSaveData());
    EXPECT_TRUE(client().FCreateMultipleReps);
    const QString codes = o.sReportCodes;
    // Each code is followed by a comma, the last one too, so three reports give three commas and
    // not two.
    EXPECT_EQ(codes.count(QLatin1Char(',')), 3) << codes.toStdString();

    // The report sorter orders the run's pages: the last first, the first dropped.
    h.SorterRunner = [](TfrmReportSorter& sorter) {
        // With pages A, B, C, row 2 is C. Two moves up give C, A, B, the selection following the
        // moved row; row 1 is then A, and deleting it leaves C, B, which is chosen[2], chosen[1].
        sorter.lstbxReports->setCurrentRow(2);
        sorter.MoveUpClick();
        sorter.MoveUpClick();
        sorter.lstbxReports->setCurrentRow(1);
        sorter.DeleteClick();
    };
    // No list exists yet, so this call plans the three pages and then runs the sorter set above. A
    // later call would keep the list and not ask again.
    h.GetMarbelModule()->MakeAndSortReportList();
    ASSERT_TRUE(h.GetMarbelModule()->FinalReportList());
    EXPECT_EQ(h.GetMarbelModule()->FinalReportList()->Texts(), QStringList({chosen[2], chosen[1]}));

    // A new window of the kind shows the same reports checked.
    closeAll();
    // Empties the codes held in memory, so the new window can show the three reports only by
    // reading the saved set.
    client().RunTimeOptions().CurrSummRepOptions().sReportCodes.clear();
    TMarbelRepDEControl& again = openHost(mrtWholeFarm);
    auto* reopened = page<TfrmMarbelRepOpts_Reports>(again, 0);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(checkedTexts(reopened->chklstReports), chosen);
    EXPECT_TRUE(reopened->chkbxPreOrder->isChecked());
    // Covers both windows, since every host reports to the same sink.
    EXPECT_TRUE(hostMessages.texts().isEmpty()) << hostMessages.texts().join('\n').toStdString();
}

// Uses one database for both editions. The reference to the error-check options stays in use after
// the first window is closed, so the second half checks the same object.
TEST_F(MarbelWindowsTest, ErrorCheckPageByEdition)
{
    openDatabase(false);
    TMarbelRepDEControl& lender = openHost(mrtErrorCheck);
    EXPECT_EQ(pageTitles(lender), QStringList({kPageErrorCheck}));
    TErrorCheckOpts& checks = client().RunTimeOptions().CurrErrorCheckOptions();
    EXPECT_TRUE(checks.FarmGeneral);
    EXPECT_EQ(client().RunTimeOptions().CurrRankRepOptions().iYear, kYear);
    // The lender's edition shows only the year; the saved flags stand until it changes.
    checks.CropRent = true;
    auto* page1 = page<TfrmMarbelRepOpts_ErrorCheck>(lender, 0);
    ASSERT_TRUE(page1);
    grabTo(lender, QStringLiteral("marbel_error_check_lender"));
    EXPECT_FALSE(page1->spnedtReportYear->isHidden());
    for (QCheckBox* box : page1->checkBoxes)
        EXPECT_TRUE(box->isHidden());
    EXPECT_TRUE(page1->chkbxShowNames->isHidden());
    // The year is still 2021, so closing the page leaves the flag that was set by hand.
    page1->BeforeClose();
    EXPECT_TRUE(checks.CropRent);
    page1->BeforeShow();
    // Going from 2021 to 2020 counts as a change, and closing now rewrites the flags: CropRent
    // goes off, while FarmGeneral stays on.
    page1->spnedtReportYear->setValue(kYear - 1);
    page1->BeforeClose();
    EXPECT_FALSE(checks.CropRent);
    EXPECT_TRUE(checks.FarmGeneral);
    EXPECT_TRUE(client().RunTimeOptions().CurrRankRepOptions().bShowIDs);
    EXPECT_EQ(client().RunTimeOptions().CurrRankRepOptions().iYear, kYear - 1);
    closeAll();

    // The Velmor edition: "Select All" checks the visible boxes, never the $1 check.
    state.velmor = true;
    // The edition was switched after the first window was closed, so this new window builds its
    // page for the other edition.
    TMarbelRepDEControl& analyst = openHost(mrtErrorCheck);
    auto* page2 = page<TfrmMarbelRepOpts_ErrorCheck>(analyst, 0);
    ASSERT_TRUE(page2);
    page2->btnSelectAll->click();
    grabTo(analyst, QStringLiteral("marbel_error_check"));
    page2->BeforeClose();
    EXPECT_TRUE(checks.LvstNegativeExp && checks.CropCoverCropInfo && checks.FarmDeferredLiab);
    EXPECT_FALSE(checks.CropDollarValueOnCrpEtc);
    // Boxes 16 and 17 mark the boundary: 16 is shown in this edition, 17 stays hidden even here,
    // out of reach of the button.
    EXPECT_TRUE(page2->checkBoxes[17]->isHidden());
    EXPECT_FALSE(page2->checkBoxes[16]->isHidden());
}

TEST_F(MarbelWindowsTest, EnterpriseInstancePageKeepsOneOrganicCrop)
{
    openDatabase(true);
    TMarbelRepDEControl& h = openHost(mrtEnterpriseInstances);
    EXPECT_EQ(pageTitles(h), QStringList({kPageEnterpriseInstances}));
    const TSummRepOpts& o = client().RunTimeOptions().CurrSummRepOptions();
    EXPECT_EQ(o.sYearsList, QString::number(kYear));
    // Sorting starts switched on for this type, unlike the whole-farm set, where it starts off.
    EXPECT_TRUE(o.bSortReports);
    auto* ent = page<TfrmMarbelRepOpts_EntInst>(h, 0);
    ASSERT_TRUE(ent);
    // The crop box can't be used until the one-crop choice is made, so the radio button is clicked
    // before a crop is picked.
    EXPECT_FALSE(ent->cbxSelectCrop->isEnabled());
    TDataSet* crops = client().ItemLists().RTcdsCrops();
    // Locate leaves the dataset on the organic crop, and the two reads below take the code and
    // description from that row.
    ASSERT_TRUE(crops->Locate(QStringLiteral("bIsOrganic"), true));
    const int code = crops->FieldByName(QStringLiteral("iHistoricCode"))->AsInteger();
    const QString organic = crops->FieldByName(QStringLiteral("sDescription"))->AsString();
    ent->rbtnOneCrop->click();
    ent->cbxSelectCrop->setCurrentIndex(ent->cbxSelectCrop->findText(organic));
    ent->cbxCrossTabItem->setCurrentIndex(2);
    ent->BeforeClose();
    // The crop is stored as its code times 100 plus 1, so a code of 12 would be saved as 1201.
    EXPECT_EQ(o.sReportCodes, QString::number(code * 100 + 1));
    EXPECT_EQ(o.iPrevCropCode, 1);
    // The third entry of the cross-tab box, index 2, is stored as column code 2.
    EXPECT_EQ(o.iColumnCodeUsed, 2);
    EXPECT_TRUE(h.InternalSaveData());

    closeAll();
    TMarbelRepDEControl& again = openHost(mrtEnterpriseInstances);
    ent = page<TfrmMarbelRepOpts_EntInst>(again, 0);
    ASSERT_TRUE(ent);
    EXPECT_TRUE(ent->rbtnOneCrop->isChecked());
    EXPECT_EQ(ent->cbxSelectCrop->currentText(), organic);
    grabTo(again, QStringLiteral("marbel_enterprise_instances"));
}

// Opens three windows over one database, which has a single set of current options, and checks
// that activating a window brings its own set back.
TEST_F(MarbelWindowsTest, WindowKeepsItsOptionsWhileAnotherIsActive)
{
    openDatabase(true);
    TMarbelRepDEControl& sorts = openHost(mrtSpecialSortInstances);
    auto* page1 = page<TfrmMarbelRepOpts_SpSortInst>(sorts, 0);
    ASSERT_TRUE(page1);
    grabTo(sorts, QStringLiteral("marbel_special_sorts"));
    // 2019 differs from the 2021 in the data, so finding it again later can't be mistaken for a
    // default.
    page1->spnedtReportYear->setValue(2019);
    page1->chkbxShowNames->click();
    page1->BeforeClose();
    // The frame is remembered now, because openHost makes each new window the active one.
    QMdiSubWindow* sortsFrame = area.activeSubWindow();

    // The data-source window opens with nothing to set and runs at once.
    TMarbelRepDEControl& sources = openHost(mrtDataSource);
    EXPECT_EQ(pageTitles(sources), QStringList({kPageDataSource}));
    grabTo(sources, QStringLiteral("marbel_data_source"));
    TMarbelRepDEControl& check = openHost(mrtErrorCheck);
    // The current options now belong to the newest window, so the special-sort choices must come
    // back from elsewhere.
    EXPECT_EQ(client().RunTimeOptions().CurrSummRepOptions().sReportDesc, MarbelSavedSetDescription(mrtErrorCheck));
    EXPECT_TRUE(check.InternalSaveData());

    // Activation alone has to restore both the report type and the options; no page of the window
    // is touched.
    area.setActiveSubWindow(sortsFrame);
    EXPECT_EQ(database->CurrentRepType(), mrtSpecialSortInstances);
    const TSummRepOpts& o = client().RunTimeOptions().CurrSummRepOptions();
    EXPECT_EQ(o.sReportDesc, MarbelSavedSetDescription(mrtSpecialSortInstances));
    EXPECT_EQ(o.sYearsList, QStringLiteral("2019"));
    EXPECT_TRUE(o.bSortReports);
}

// Runs the section against a fake site with its own area and messages, so the fixture's area and
// sink play no part here.
TEST_F(MarbelWindowsTest, SectionListsTheThreeSetsAndRefusesWithoutEnterprises)
{
    openDatabase(true);
    FakeMainTabsSite site;
    site.mode.ThisIsVelmor = true;
    RegisterMarbelReportSection(site.sections);
    ASSERT_TRUE(site.sections.IsRegistered(MainTabsSlot::MarbelSummaryReports));
    ASSERT_TRUE(site.sections.ReportHost(TMTAMarbelReports::HostClassName));
    MainTabsListView list;
    TMTAMarbelReports handler(site, database.get(), kSectionDescription, &list);
    handler.FillListView();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Caption(0), kWholeFarmRow);
    // The first sub-item of a row carries its report type, and this is what ties row 2 to the
    // livestock set.
    EXPECT_EQ(TMTAMarbelReports::ReportTypeOfItem(list.SubItem(2, 0)), mrtLivestockEnterprise);

    // No livestock in the database: the livestock set is refused.
    list.SetItemIndex(2);
    handler.ExecuteActionByType(mtaOpen);
    EXPECT_EQ(site.messages.texts(), QStringList({kNeedEnterpriseData}));
    // A refusal gives its message and stops before any window is created.
    EXPECT_EQ(site.childWindows, 0);

    list.SetItemIndex(1);
    handler.ExecuteActionByType(mtaOpen);
    // Asserted because first() below must not be called on an empty window list.
    ASSERT_EQ(site.childWindows, 1);
    auto* opened = site.area.subWindowList().first()->findChild<TMarbelRepDEControl*>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Summary Reports: Crop enterprise"));
    EXPECT_EQ(opened->CurrentRepType(), mrtCropEnterprise);
    auto* reports = qobject_cast<TfrmMarbelRepOpts_Reports*>(opened->ActiveChildForm());
    ASSERT_TRUE(reports);
    // This box is shown for the crop set, while the whole-farm window hides it.
    EXPECT_FALSE(reports->chkbxShowAllExp->isHidden());
    QStringList names;
    for (int i = 0; i < reports->chklstReports->count(); ++i)
        names << reports->chklstReports->item(i)->text();
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);
    // With fewer than two names the order check above would pass without proving anything.
    EXPECT_GE(names.size(), 2);
    grabTo(*opened, QStringLiteral("marbel_crop_selection"));
}

} // namespace
