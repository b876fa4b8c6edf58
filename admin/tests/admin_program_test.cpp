// VMAdmin as it starts: the program state with the settings of its program
// folder, the main form on its first page with the code's buttons hidden,
// the code box taking what is typed in capitals and unlocking the form, and
// the update dialog over the program folder's master lists.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "admin/admin_day_code.h"
#include "admin/frm_update_file.h"
#include "admin/frm_vm_admin.h"
#include "admin/tests/admin_test_support.h"
#include "admin/vm_admin_program.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "testing/recording_message_sink.h"
#include "testing/reference_fixture.h"
#include "testing/scripted_file_dialogs.h"
#include "testing/temporary_home.h"
#include "testing/test_files.h"

namespace {

// The secret is plain test data. The file is given these exact bytes, and the expected code is
// worked out from them at run time, so changing them breaks no check here.
const QByteArray kConfiguration = "[AdminCode]\n"
                                  "Algorithm=HMAC-SHA256\n"
                                  "Secret=correct horse battery staple\n"
                                  "Letters=ABCDEFGHJKLMNPQRSTUVWXYZ\n";

// Finds a widget at any depth below the form by its type and object name. A fatal assertion is not
// possible in a function that returns a value, so a miss is recorded with the name looked for and
// null is returned. A renamed widget is thus named in the log.
template <typename T>
T* child(QWidget& form, const char* name)
{
    T* found = form.findChild<T*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no " << name;
    return found;
}

// Each test gets a new fixture, so files that one test writes or removes do not reach the next.
// The home is declared first, so it is in place before the other members are built and goes after
// them. The sink and the dialogs outlive the forms that the test bodies create with them.
class AdminProgramTest : public ::testing::Test
{
protected:
    TemporaryHome home;
    ReferenceFixture program;
    RecordingMessageSink messages;
    ScriptedFileDialogs dialogs;
};

} // namespace

TEST_F(AdminProgramTest, TheFormStartsLockedAndTheCodeTypedInAnyCaseUnlocksIt)
{
    // Written before Start, so the configuration is there whenever the program reads it.
    ASSERT_TRUE(WriteTestFile(program.programFolder() + AdminDayCode::ConfigurationFileName(), kConfiguration));
    VmAdminProgram admin(messages, dialogs);
    admin.Start(program.programFolder());
    ASSERT_NE(admin.Vars(), nullptr);
    EXPECT_EQ(admin.Vars()->Settings().ProgDir, program.programFolder());
    TfrmAdmin& form = *admin.MainForm();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Admin Utility"));
    EXPECT_EQ(child<QTabWidget>(form, "pcMain")->currentIndex(), 0);
    // The label must name the same file that the save further down is read back from.
    EXPECT_EQ(child<QLabel>(form, "lblCommonAppDir")->text(), admin.Vars()->Settings().GetSettingsFileName(true));
    auto* memo = child<QPlainTextEdit>(form, "mmoLocalINI");
    EXPECT_TRUE(memo->isReadOnly());
    // The settings were read at the start, which records the program folder.
    EXPECT_TRUE(memo->toPlainText().contains(QLatin1String("ProgramLocation=")));
    // The buttons that must be out of sight while the form is locked. isHidden() asks for a
    // widget's own state, whereas isVisible() would also be false for a button whose form is not
    // on the screen.
    const char* buttons[] = {"btnSaveLocal", "btnCancelLocalChanges", "btnDBProviders", "btnRepairFile",
                             "btnUpdateFile"};
    for (const char* name : buttons)
        EXPECT_TRUE(child<QPushButton>(form, name)->isHidden()) << name;

    // Worked out from the same file for today's date, so the test needs no fixed code and does not
    // age.
    const QString code = AdminDayCode::FromFile(program.programFolder() + AdminDayCode::ConfigurationFileName())
                             .CodeFor(QDate::currentDate());
    auto* codeBox = child<QLineEdit>(form, "edtTodayIs");
    // Real key events, one for each letter, take the form through every shorter entry before the
    // full code. The box must turn the small letters into capitals by itself.
    QTest::keyClicks(codeBox, code.toLower());
    EXPECT_EQ(codeBox->text(), code);
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(form, "btnSaveLocal")->isHidden());
    // Unlocking shows the save button, but it stays disabled until the text differs from what was
    // loaded.
    EXPECT_FALSE(child<QPushButton>(form, "btnSaveLocal")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(form, "btnUpdateFile")->isHidden());
    // The repair button stays hidden even with the right code, unlike the update button.
    EXPECT_TRUE(child<QPushButton>(form, "btnRepairFile")->isHidden());

    // Typing in the memo makes something to save.
    memo->moveCursor(QTextCursor::End);
    // Return gives the new entry a line of its own; without it the text would run on from the last
    // line.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("VersionType=4"));
    EXPECT_TRUE(child<QPushButton>(form, "btnSaveLocal")->isEnabled());
    child<QPushButton>(form, "btnSaveLocal")->click();
    // Read from the disk, so the click must really have written the file. The memo's last line has
    // no line end, but the saved one has.
    EXPECT_TRUE(ReadTestFile(admin.Vars()->Settings().GetSettingsFileName(true)).endsWith("VersionType=4\n"));

    // One letter less locks the form again.
    QTest::keyClick(codeBox, Qt::Key_Backspace);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(child<QPushButton>(form, "btnSaveLocal")->isHidden());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(AdminProgramTest, WithoutAConfigurationNoCodeUnlocksTheForm)
{
    // No configuration was written to this folder, so there is nothing a typed code could match.
    VmAdminProgram admin(messages, dialogs);
    admin.Start(program.programFolder());
    TfrmAdmin& form = *admin.MainForm();
    QTest::keyClicks(child<QLineEdit>(form, "edtTodayIs"), QStringLiteral("AAAA"));
    EXPECT_FALSE(form.Logic().ValidTodayIsCode());
    EXPECT_TRUE(child<QPlainTextEdit>(form, "mmoLocalINI")->isReadOnly());
}

TEST_F(AdminProgramTest, TheUpdateDialogRunsOnTheProgramFoldersMasterLists)
{
    QTemporaryDir dir;
    // Version 381 lies below what the master lists lead to, so the run has at least one step to
    // make.
    const QString database =
        rankingDatabaseAt(dir.filePath(QStringLiteral("Old.MDB")), program.path(ReferenceFile::MasterLists), 381);

    TfrmUpdateFile dialog(program.programFolder(), messages, dialogs);
    // Prepare fills the dialog without waiting for the user, which lets the test press the buttons
    // itself.
    ASSERT_TRUE(dialog.Prepare(database));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update Database"));
    EXPECT_EQ(child<QLineEdit>(dialog, "edtFileName")->text(), database);
    EXPECT_TRUE(child<QCheckBox>(dialog, "cbStopOnErrors")->isChecked());
    child<QPushButton>(dialog, "btnUpdate")->click();
    const QStringList results = dialog.Results();
    // Four lines are the least for a run that changes something: the start, the two versions, one
    // step and "Done".
    ASSERT_GE(results.size(), 4);
    EXPECT_EQ(results.first(), QStringLiteral("Starting update on %1...").arg(database));
    EXPECT_EQ(results.last(), QStringLiteral("Done"));
    EXPECT_GT(storedVersion(database), 381);

    // Without master lists the dialog does not come up; the reason does.
    program.remove(ReferenceFile::MasterLists);
    // A new dialog is needed, as the first one was prepared while the master lists were still
    // there.
    TfrmUpdateFile without(program.programFolder(), messages, dialogs);
    EXPECT_FALSE(without.Execute(database));
    // Exactly one message also proves that the successful run above showed none.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
}
