// The About box's lines in both editions and its deliberate error, and the
// batch progress form's counting and cancel request.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "core/dm_vm_user_roles.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "shell/about_box_lines.h"
#include "shell/application_title.h"
#include "shell/frm_about_box.h"
#include "shell/frm_rank_please_wait.h"
#include "shell/shell_texts.h"
#include "testing/recording_message_sink.h"
#include "testing/temporary_home.h"

// Compares the whole line list, blank spacer lines included, first for the desktop and then for
// the web edition.
TEST(AboutBoxTest, LinesEndWithTheProviderOrInTheWebEditionWithThePermissions)
{
    AboutBoxInfo info;
    info.productVersion = QStringLiteral("2013.1");
    // Only the date reaches the text: March 9 is written without a leading zero and the time of
    // 8:00 does not appear.
    info.fileDate = QDateTime(QDate(2024, 3, 9), QTime(8, 0), Qt::LocalTime);
    info.legalCopyright = QStringLiteral("Copyright");
    info.programFolder = QStringLiteral("/opt/velmorqvn/");
    info.dbProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    const QStringList desktop = {QString(),
                                 QStringLiteral("Release 2013.1, March 9, 2024"),
                                 QStringLiteral("Copyright"),
                                 QString(),
                                 QStringLiteral("Program Location:   /opt/velmorqvn/"),
                                 QString(),
                                 QStringLiteral("DB Provider:   Microsoft.Jet.OLEDB.4.0"),
                                 QString()};
    EXPECT_EQ(AboutBoxLines(info), desktop);

    // The same record is reused, so the eight desktop lines must stay as they are and the web
    // edition must append exactly two: the permissions and a closing blank line.
    info.webEdition = true;
    info.permissions = QStringLiteral("[READ]");
    EXPECT_EQ(AboutBoxLines(info), desktop + QStringList({QStringLiteral("Permissions:   [READ]"), QString()}));
}

TEST(AboutBoxTest, TheBoxFillsItselfAndItsNameRaisesTheShowOffError)
{
    TemporaryHome home;
    RecordingMessageSink sink;
    TVM_Vars vars(sink, {}, QString());
    vars.Settings().ProgDir = QStringLiteral("/opt/velmorqvn/");
    // The title is set before the box is filled, because the software name checked below is this
    // title with one space in front.
    SetApplicationTitle(QStringLiteral("Quorvane"));
    TfrmAboutBox about(vars);
    about.FillContents();
    EXPECT_EQ(about.SoftwareName(), QStringLiteral(" Quorvane"));
    // This stops the test before the reads at index 4 and 6 if the list came out too short.
    ASSERT_GE(about.InformationLines().size(), 7);
    EXPECT_EQ(about.InformationLines()[4], QStringLiteral("Program Location:   /opt/velmorqvn/"));
    EXPECT_EQ(about.InformationLines().last(), QString());
    EXPECT_TRUE(about.InformationLines()[6].startsWith(kAboutDbProvider));
    // Two calls are needed: this one fails if nothing is thrown, which the try block below would
    // let pass, and the second one gets at the message.
    EXPECT_THROW(about.lblSoftwareDblClick(), EOrselShowOffException);
    try {
        about.lblSoftwareDblClick();
    } catch (const EOrselShowOffException& e) {
        EXPECT_EQ(e.Message(), kAboutShowOff);
    }
}

TEST(RankPleaseWaitTest, CountsReportsAndResetClearsAnEarlierCancel)
{
    TfrmRankPleaseWait form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" "));
    // Three reports with two steps taken must read as position 2 of 3.
    form.ResetProgressBar(3);
    form.StepProgressBar();
    form.StepProgressBar();
    EXPECT_EQ(form.Position(), 2);
    EXPECT_EQ(form.Maximum(), 3);
    form.btnCancelClick();
    EXPECT_TRUE(form.bCancelReports());

    // The form is reused for a second batch, so a reset has to drop the cancel request as well as
    // the count; a leftover request would make the new batch look cancelled from the start.
    form.ResetProgressBar(5);
    EXPECT_FALSE(form.bCancelReports());
    EXPECT_EQ(form.Position(), 0);
    form.ShowProgressBar(false);
    EXPECT_FALSE(form.ProgressBarShown());
    form.ShowProgressBar(true);
    EXPECT_TRUE(form.ProgressBarShown());
}
