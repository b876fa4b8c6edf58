// The options dialog's pages on real stores: the report control options
// row of an open database (shown, posted, saved, read back, and put back on
// Cancel), the settings of the General page, and the user's logo file.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/vm_program_settings.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/system_environment.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "shell/frm_options_detail_rank_controls.h"
#include "shell/frm_options_detail_summ_controls.h"
#include "shell/frm_options_vm_user_logo.h"
#include "shell/general_options_logic.h"
#include "shell/main_tabs_texts.h"
#include "shell/tests/main_tabs_test_support.h"
#include "shell/tests/shell_test_support.h"
#include "testing/temporary_home.h"
#include "testing/test_files.h"

namespace {

// Looks at the options row from two sides: row() is the data set that the pages and reports work
// on, stored() asks the database itself. A value that was posted but not saved differs between the
// two.
class ControlOptionsTest : public ::testing::Test
{
protected:
    void open(bool velmor)
    {
        // Opening again replaces the database of the pass before, so pointers taken from client()
        // or row() must not be kept across this call.
        database = std::make_unique<OpenRankingDatabase>(false, velmor);
        client()->SavedOptions().LoadRepControlOpts();
    }
    TdmVelmorDbClient* client() const { return (*database)->VelmorFileTables(); }
    // Fetched anew at each use, so the tests hold no reference that a later open() could leave
    // behind.
    TDataSet& row() const { return *client()->SavedOptions().cdsRepControlOpts(); }
    // The stored row as a fresh load reads it.
    void reload() const { client()->SavedOptions().LoadRepControlOpts(); }
    QVariant stored(const char* column) const
    {
        // A column name cannot be bound as a parameter, so it is put into the text of the query.
        return queryValue((*database)->DatabaseConnection().Connection(),
                          QStringLiteral("select %1 from ReportControlOptions").arg(QLatin1String(column)));
    }
    OptionsPageEnvironment environment(bool velmor)
    {
        // The report control pages get by with the messages and the edition; the other fields keep
        // their defaults.
        OptionsPageEnvironment env;
        env.Messages = &messages;
        env.ThisIsVelmor = velmor;
        return env;
    }

    std::unique_ptr<OpenRankingDatabase> database;
    RecordingMessageSink messages;
};

} // namespace

TEST(OptionsMappingTest, StatusBarCodeAndDefaults)
{
    // The first flag counts 1 and the second 2, so both together give 3.
    EXPECT_EQ(StatusBarContentCode(false, false), 0);
    EXPECT_EQ(StatusBarContentCode(true, false), 1);
    EXPECT_EQ(StatusBarContentCode(false, true), 2);
    EXPECT_EQ(StatusBarContentCode(true, true), 3);

    const SummControlValues summary = DefaultSummControls(QStringLiteral("(c) ORSEL"));
    EXPECT_EQ(summary.Footer, QStringLiteral("Annual Report"));
    EXPECT_EQ(summary.Columns, 5);
    EXPECT_EQ(summary.MinimumFarms, 5);
    EXPECT_EQ(summary.EntNetItem, 1);
    EXPECT_EQ(summary.ProfitItem, 2);
    EXPECT_EQ(summary.IncludeCorpItem, 1);
    EXPECT_EQ(summary.Copyright, QStringLiteral("(c) ORSEL"));
    EXPECT_FALSE(summary.CopyrightEditable);

    // Benchmark: ID and address, first items; portfolio: name and address,
    // second items; both the median.
    const RankControlValues velmor = DefaultRankControls(true);
    EXPECT_TRUE(velmor.ShowFarmId && velmor.ShowNameInPopup && !velmor.ShowFarmName);
    // Adding the three items checks them in one go: the sum is 0 when each is on its first item.
    EXPECT_EQ(velmor.BenchmarkItem + velmor.HighlightItem + velmor.ValueItem, 0);
    const RankControlValues quorvane = DefaultRankControls(false);
    EXPECT_TRUE(!quorvane.ShowFarmId && quorvane.ShowNameInPopup && quorvane.ShowFarmName);
    // Two items, each on the second choice with the number 1, add up to 2.
    EXPECT_EQ(quorvane.BenchmarkItem + quorvane.HighlightItem, 2);
    EXPECT_EQ(quorvane.ValueItem, 0);
}

TEST_F(ControlOptionsTest, RankControlsRoundTripThroughTheStoredRow)
{
    RankControlValues all;
    all.ShowFarmId = true;
    all.ShowFarmName = true;
    all.ShowNameInPopup = false;
    all.BenchmarkItem = 1;
    all.HighlightItem = 0;
    all.ValueItem = 1;
    // Both kinds of quote, and below a dash and an accented letter, show that saving neither
    // breaks on quoting nor loses characters.
    all.Title = QStringLiteral("O'Neill \"North\" Group");
    all.DataSource = QStringLiteral("Farm records – Région Nord");
    RankControlValues portfolioSeen = all;
    // The portfolio edition's own benchmark settings.
    portfolioSeen.ShowFarmId = false;
    // Written as false but read as true: for these four fields the portfolio edition does not show
    // what the row holds. The farm name, value item, title and data source do come from the row.
    portfolioSeen.ShowNameInPopup = true;
    portfolioSeen.BenchmarkItem = 1;
    portfolioSeen.HighlightItem = 1;
    const struct
    {
        const char* name;
        bool velmor;
        RankControlValues written;
        RankControlValues read;
        // The code is 3 for the portfolio case too, because writing does not depend on the
        // edition. Only the reading hides the farm ID.
        int statusBarCode;
    } cases[] = {
        {"benchmark", true, all, all, 3},
        {"portfolio", false, all, portfolioSeen, 3},
        {"benchmark, nothing on the status bar", true, RankControlValues(), RankControlValues(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.velmor);
        // The values take the whole way: into the data set, from there into the database, and back
        // by a fresh load.
        WriteRankControls(c.written, row());
        ASSERT_TRUE(client()->SavedOptions().SaveRepControlOpts());
        reload();
        EXPECT_EQ(ReadRankControls(row(), c.velmor), c.read);
        // Asked from the database itself, so an error that writing and reading share, and that
        // cancels out in the comparison above, would still show.
        EXPECT_EQ(stored("StatusBarContentCode").toInt(), c.statusBarCode);
        EXPECT_EQ(stored("RankReportTitle").toString(), c.written.Title);
    }
}

TEST_F(ControlOptionsTest, SummaryControlsRoundTripThroughTheStoredRow)
{
    open(true);
    SummControlValues values;
    values.FarmNetItem = 6;
    values.EntNetItem = 5;
    values.Columns = 10;
    values.MinimumFarms = 1;
    values.ProfitItem = 0;
    values.SolvencyItem = 1;
    values.IncludeCorpItem = 0;
    values.GroupRepairsItem = 1;
    values.Title1 = QStringLiteral("Dairy's best");
    values.Title2 = QStringLiteral("Größe");
    values.Footer = QStringLiteral("Footer");
    values.Copyright = QStringLiteral("(c) Us");
    values.CopyrightEditable = true;
    WriteSummControls(values, row());
    ASSERT_TRUE(client()->SavedOptions().SaveRepControlOpts());
    reload();
    EXPECT_EQ(ReadSummControls(row()), values);
    // Valuation items are stored from 1; one treatment of the balance sheet.
    EXPECT_EQ(stored("ProfitValueMethodCode").toInt(), 1);
    EXPECT_EQ(stored("SolvencyValueMethodCode").toInt(), 2);
    EXPECT_EQ(stored("BScccTreatmentCode").toInt(), 1);
    EXPECT_EQ(stored("UseOurCopyright").toInt(), 0);

    // Codes outside the lists read as their nearest item.
    row().Edit();
    // 12 lies past the end of the list and reads as the last item, 6.
    row().FieldByName(QStringLiteral("FarmNetVariableCode"))->SetAsInteger(12);
    // Stored codes start at 1, so 0 lies below the first and reads as item 0.
    row().FieldByName(QStringLiteral("ProfitValueMethodCode"))->SetAsInteger(0);
    // 40 columns are cut down to 10, the most that is read.
    row().FieldByName(QStringLiteral("NumSubGroups"))->SetAsInteger(40);
    row().Post();
    const SummControlValues read = ReadSummControls(row());
    EXPECT_EQ(read.FarmNetItem, 6);
    EXPECT_EQ(read.ProfitItem, 0);
    EXPECT_EQ(read.Columns, 10);
}

TEST_F(ControlOptionsTest, CancelPutsTheRowBackAsThePageFoundIt)
{
    open(true);
    // Taken before the pages touch the row, to have the original to compare with.
    const QString title = row().FieldByName(QStringLiteral("RankReportTitle"))->AsString();
    TfrmOptionsDetailRankControls rank(environment(true));
    rank.SetVelmorDatabase(database->get());
    // Both pages work on the same row, so each must put back its own fields without disturbing the
    // other's.
    TfrmOptionsDetailSummControls summary(environment(true));
    summary.SetVelmorDatabase(database->get());
    rank.BeforeShow();
    summary.BeforeShow();
    // Filling the controls from the row must not count as a change by the user.
    EXPECT_FALSE(rank.IsModified());

    // Starts from what the page shows, so only the two fields set below differ.
    RankControlValues changed = rank.Values();
    changed.Title = QStringLiteral("Changed");
    // Moves from the median, item 0, to the other choice, which the check of ShowMedianNotAverage
    // after the Cancel relies on.
    changed.ValueItem = 1;
    rank.SetValues(changed);
    SummControlValues footer = summary.Values();
    footer.Footer = QStringLiteral("Other footer");
    summary.SetValues(footer);
    // Leaving the pages posts their values into the row the reports read.
    EXPECT_TRUE(rank.ValidateChanges());
    EXPECT_TRUE(summary.ValidateChanges());
    EXPECT_EQ(row().FieldByName(QStringLiteral("RankReportTitle"))->AsString(), QStringLiteral("Changed"));

    // The values are already in the row by now, so Cancel has to write the old ones back;
    // forgetting what is in the controls would not be enough.
    rank.CancelChanges();
    summary.CancelChanges();
    EXPECT_EQ(row().FieldByName(QStringLiteral("RankReportTitle"))->AsString(), title);
    // True again, so the choice of the median is back along with the title.
    EXPECT_TRUE(row().FieldByName(QStringLiteral("ShowMedianNotAverage"))->AsBoolean());
    EXPECT_EQ(row().FieldByName(QStringLiteral("FooterText"))->AsString(), QStringLiteral("Annual Report"));

    // Applied changes are saved and stay through a later Cancel.
    rank.SetValues(changed);
    EXPECT_TRUE(rank.ApplyChanges());
    // Once applied, the new values are what Cancel returns to, so this call must leave them alone.
    rank.CancelChanges();
    // Checked in both places: here the database, on the next line the row that the reports read.
    EXPECT_EQ(stored("RankReportTitle").toString(), QStringLiteral("Changed"));
    EXPECT_EQ(row().FieldByName(QStringLiteral("RankReportTitle"))->AsString(), QStringLiteral("Changed"));
}

TEST_F(ControlOptionsTest, PagesShowWhatTheEditionUses)
{
    for (bool velmor : {true, false}) {
        SCOPED_TRACE(velmor);
        // The pages are local to the loop body, so they are gone before the next pass replaces the
        // database under them.
        open(velmor);
        TfrmOptionsDetailRankControls rank(environment(velmor));
        rank.SetVelmorDatabase(database->get());
        rank.BeforeShow();
        // The benchmark choices are shown in the benchmark edition only.
        EXPECT_EQ(rank.BenchmarkChoicesShown(), velmor);
        // The click handler is called directly, so no window has to be shown.
        rank.btnDefaultClick();
        EXPECT_EQ(rank.Values(), DefaultRankControls(velmor));
        // Taking the defaults is an edit like any other, still to be applied or cancelled.
        EXPECT_TRUE(rank.IsModified());

        TfrmOptionsDetailSummControls summary(environment(velmor));
        summary.SetVelmorDatabase(database->get());
        summary.BeforeShow();
        summary.btnDefaultClick();
        EXPECT_EQ(summary.Values().Footer, QStringLiteral("Annual Report"));
        EXPECT_EQ(summary.Values().Copyright, client()->EditionCopyrightLine());
    }
}

TEST_F(ControlOptionsTest, EditingTheCopyrightNeedsTheUsersAgreement)
{
    open(true);
    TfrmOptionsDetailSummControls summary(environment(true));
    summary.SetVelmorDatabase(database->get());
    summary.BeforeShow();
    EXPECT_FALSE(summary.Values().CopyrightEditable);

    // The answer has to be queued before the click, which asks at once.
    messages.queueAnswer(MessageButton::Yes);
    summary.btnEditCopyrightClick();
    EXPECT_TRUE(summary.Values().CopyrightEditable);
    // A line of the user's own, so that the refusal below has something to take back.
    SummControlValues own = summary.Values();
    own.Copyright = QStringLiteral("Our own line");
    summary.SetValues(own);

    // Answering No on a later click withdraws the right to edit and also brings back the edition's
    // line in place of the user's.
    messages.queueAnswer(MessageButton::No);
    summary.btnEditCopyrightClick();
    EXPECT_FALSE(summary.Values().CopyrightEditable);
    EXPECT_EQ(summary.Values().Copyright, client()->EditionCopyrightLine());
    // One question for each click: the agreement given the first time is not remembered.
    EXPECT_EQ(messages.shown().size(), 2);
}

namespace {

// Works on real settings kept in a temporary home, which reread() loads a second time to show what
// was really stored.
class GeneralOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings = std::make_unique<TVMProgramSettings>();
        settings->GetAllProgramSettings(home.filePath(QStringLiteral("program")));
        // The closing slash matches the form in which the folders are listed and stored, so the
        // tests can compare the texts directly.
        farms = home.filePath(QStringLiteral("farms")) + QLatin1Char('/');
        QDir().mkpath(farms);
    }
    // The settings as the next start reads them.
    std::unique_ptr<TVMProgramSettings> reread()
    {
        // The old object goes first, so nothing can be answered from its memory. From here on
        // settings is null and must not be used.
        settings.reset();
        auto again = std::make_unique<TVMProgramSettings>();
        again->GetAllProgramSettings(home.filePath(QStringLiteral("program")));
        return again;
    }

    // Declared first, so that the home exists before the settings are read and is still there when
    // they are destroyed.
    TemporaryHome home;
    std::unique_ptr<TVMProgramSettings> settings;
    RecordingMessageSink messages;
    QString farms;
};

} // namespace

TEST_F(GeneralOptionsTest, TheFoldersInUseShowAlsoWhenTheyAreThePersonalFolderAndStaySo)
{
    // A fresh installation keeps its databases in the personal folder.
    GeneralOptionsLogic fresh(*settings);
    // BeforeShow loads the page from the settings, so it has to come before any question about the
    // folders.
    fresh.BeforeShow();
    EXPECT_EQ(fresh.DatabaseFolder(), settings->PersonalDir());

    // Now the personal folder is set explicitly for both uses, and it must still be listed and not
    // be taken for a missing setting.
    settings->SetDataDir(settings->PersonalDir());
    settings->DatabaseDir = settings->PersonalDir();
    GeneralOptionsLogic general(*settings);
    general.BeforeShow();
    EXPECT_EQ(general.Folders(), QStringList{settings->PersonalDir()});
    EXPECT_EQ(general.DatabaseFolder(), settings->PersonalDir());

    // Only the check box changes: the folder setting is not emptied.
    general.SetAutoScan(false);
    // Validated and then applied, the order in which the dialog's OK goes through its pages.
    ASSERT_TRUE(general.ValidateChanges(messages));
    ASSERT_TRUE(general.ApplyChanges(messages));
    // Copied before reread(), which destroys the settings it comes from.
    const QString personal = settings->PersonalDir();
    auto again = reread();
    EXPECT_FALSE(again->AutoScanLdFiles);
    EXPECT_EQ(again->GetDataDir(false), personal);
    EXPECT_EQ(again->DatabaseDir, personal);
}

TEST_F(GeneralOptionsTest, EditedFoldersAreWrittenAndAMissingDatabaseFolderIsRefused)
{
    GeneralOptionsLogic general(*settings);
    general.BeforeShow();
    // A folder that does not exist is turned down and does not reach the list.
    EXPECT_FALSE(general.AddFolder(home.filePath(QStringLiteral("missing"))));
    EXPECT_TRUE(general.AddFolder(home.filePath(QStringLiteral("farms"))));
    // The same folder as on the line before, only with its closing slash. It is recognized as a
    // duplicate, so the list keeps one entry.
    EXPECT_FALSE(general.AddFolder(farms));
    EXPECT_EQ(general.Folders(), QStringList({farms}));

    general.EditDatabaseFolder(home.filePath(QStringLiteral("no such folder")));
    EXPECT_FALSE(general.ValidateChanges(messages));
    // Applying checks the folder again by itself, without relying on the validation before it,
    // which is why the message appears twice.
    EXPECT_FALSE(general.ApplyChanges(messages));
    EXPECT_EQ(messages.texts(), QStringList({kFolderNotFound, kFolderNotFound}));

    // Choosing an existing folder replaces the refused text, so the page can be applied after all.
    EXPECT_TRUE(general.BrowseDatabaseFolder(farms));
    EXPECT_TRUE(general.ApplyChanges(messages));
    auto again = reread();
    EXPECT_EQ(again->GetDataDir(false), farms);
    EXPECT_EQ(again->DatabaseDir, farms);
}

TEST(UserLogoTest, TheLogoLivesInTheUsersDataFolder)
{
    TemporaryHome home;
    TVMProgramSettings settings;
    settings.GetAllProgramSettings(home.filePath(QStringLiteral("program")));
    const QString logo = settings.UserLogoFile();
    // The logo belongs with the data and not beside the program, so both places are checked.
    EXPECT_TRUE(logo.startsWith(settings.CommonAppDir()));
    EXPECT_FALSE(logo.startsWith(settings.ProgDir));

    QImage picture(60, 10, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString bitmap = home.filePath(QStringLiteral("logo.bmp"));
    // A real bitmap is needed, because the page has to load and show it; the format is named and
    // not left to the file's ending.
    ASSERT_TRUE(picture.save(bitmap, "BMP"));
    const QString notABitmap = home.filePath(QStringLiteral("note.bmp"));
    // The ending is right but the content is not, so only an attempt to read the picture can tell.
    ASSERT_TRUE(WriteTestFile(notABitmap, "just text"));

    RecordingMessageSink messages;
    ScriptedFileDialogs dialogs;
    // This page needs all three: the settings for the logo's place, the messages for its
    // questions, and the dialogs to choose a file.
    OptionsPageEnvironment env;
    env.Settings = &settings;
    env.Messages = &messages;
    env.Dialogs = &dialogs;
    TfrmOptionsVMUserLogo page(env);
    page.BeforeShow();
    // There is no logo in the new home yet, so there is nothing to clear.
    EXPECT_FALSE(page.ClearEnabled());

    dialogs.queue(bitmap);
    page.btnLoadClick();
    // The chosen picture has been copied to the logo's own place, so the page no longer depends on
    // the file it came from.
    EXPECT_TRUE(QFile::exists(logo));
    EXPECT_TRUE(page.ShowsImage());
    EXPECT_TRUE(page.ClearEnabled());
    EXPECT_EQ(dialogs.requests().last().filter, kLogoFilter);

    dialogs.queue(notABitmap);
    page.btnLoadClick();
    // After a file that cannot be read no picture is shown, not even the one loaded before.
    EXPECT_FALSE(page.ShowsImage());
    EXPECT_EQ(messages.texts(), QStringList({kLogoNotValid}));

    // Clearing asks first, and Cancel leaves the file where it is.
    messages.queueAnswer(MessageButton::Cancel);
    page.btnClearClick();
    EXPECT_TRUE(QFile::exists(logo));
    // No answer is queued this time, and the click goes through: the file is removed and the
    // button is disabled again.
    page.btnClearClick();
    EXPECT_FALSE(QFile::exists(logo));
    EXPECT_FALSE(page.ClearEnabled());
}
