/*
 * Checks the services the program takes from the computer it runs on, and the message sinks that
 * stand in for its boxes. Expected user and group names are asked of the system while the test
 * runs, so the tests hold on any account. Database probes work on files made in a temporary
 * folder. The sink tests first pin down how the recording sink answers, then use three of them to
 * show where a box goes while switches are nested.
 */
#include <QFile>
#include <QTemporaryDir>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/system/database_provider.h"
#include "platform/system/group_membership.h"
#include "platform/system/system_environment.h"
#include "platform/system/time_zones.h"
#include "platform/text/delphi_exception.h"
#include "testing/recording_message_sink.h"
#include "testing/test_files.h"

TEST(SystemEnvironmentTest, FoldersEndWithOneDelimiter)
{
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b"), "/a/b/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b/"), "/a/b/");
    for (const QString& folder : {CommonAppDataFolder(), DocumentsFolder(), ExecutableFolder()}) {
        EXPECT_TRUE(folder.endsWith('/')) << folder.toStdString();
        EXPECT_FALSE(folder.endsWith("//")) << folder.toStdString();
    }
    // The expected name comes from the account entry of the effective user, not from an
    // environment variable that could differ.
    EXPECT_EQ(LoginUserName(), QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
}

TEST(TimeZonesTest, FindsIanaAndWindowsNamesAndNothingElse)
{
    struct Case
    {
        const char* name;
        const char* expectedId; // empty: not found
    };
    const Case cases[] = {
        {"America/Chicago", "America/Chicago"},
        {" Europe/Berlin ", "Europe/Berlin"},
        {"Central Standard Time", "America/Chicago"},
        {"W. Europe Standard Time", "Europe/Berlin"},
        {"Nowhere/Special", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const auto zone = FindTimeZone(c.name);
        // An empty expected id marks a name that must not be found. In the other branch a missing
        // zone becomes an empty id, so the check fails with the name instead of reading an empty
        // optional.
        if (*c.expectedId)
            EXPECT_EQ(zone ? zone->id() : QByteArray(), QByteArray(c.expectedId)) << c.name;
        else
            EXPECT_FALSE(zone.has_value()) << c.name;
    }
    EXPECT_FALSE(SystemTimeZoneName().isEmpty());
}

TEST(DatabaseProviderTest, OnlyKnownProvidersMapToADriver)
{
    EXPECT_EQ(SqlDriverForProvider("Microsoft.Jet.OLEDB.4.0"), "QSQLITE");
    EXPECT_EQ(SqlDriverForProvider("microsoft.jet.oledb.4.0"), "QSQLITE");
    EXPECT_EQ(SqlDriverForProvider("Microsoft.ACE.OLEDB.12.0"), "");
    EXPECT_EQ(SqlDriverForProvider(" qsqlite "), "QSQLITE");
    EXPECT_EQ(SqlDriverForProvider("QPSQL"), "");
    // Case and outer blanks are forgiven, but the name has to match whole, so a known provider
    // with connection text behind it gives no driver.
    EXPECT_EQ(SqlDriverForProvider("QSQLITE;Data Source=elsewhere"), "");
}

TEST(DatabaseProviderTest, ProbeOpensOnlyAnExistingDatabase)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("VelmorDB.MST");
    ASSERT_TRUE(CreateTestDatabase(good, {"CREATE TABLE T (x INTEGER)"}));
    const QString text = dir.filePath("text.MST");
    ASSERT_TRUE(WriteTestFile(text, "this is not a database, only some text that is long enough for a header"));

    QString error;
    EXPECT_TRUE(ProbeDatabaseProvider(JetOleDbProvider, good, &error)) << error.toStdString();
    EXPECT_FALSE(ProbeDatabaseProvider("Unknown.Provider", good, &error));
    EXPECT_FALSE(ProbeDatabaseProvider(JetOleDbProvider, text, &error));
    EXPECT_FALSE(error.isEmpty());
    const QString missing = dir.filePath("missing.MST");
    EXPECT_FALSE(ProbeDatabaseProvider(JetOleDbProvider, missing, &error));
    // SQLite by default creates a file it is asked to open, so a probe that went ahead would leave
    // an empty database behind.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(LocalGroupMembershipTest, AnswersFromTheComputersGroups)
{
    LocalGroupMembership groups;
    const QString user = LoginUserName();
    // A user's primary group comes from the account entry and is often not repeated in the group's
    // member list, so a lookup in that list alone could miss it.
    const QString primaryGroup = QString::fromLocal8Bit(getgrgid(getegid())->gr_name);
    EXPECT_TRUE(groups.isMember("ANYDOMAIN", primaryGroup, user));
    EXPECT_FALSE(groups.isMember("ANYDOMAIN", primaryGroup, "no-such-user-here"));
    EXPECT_FALSE(groups.isMember("ANYDOMAIN", primaryGroup, ""));
    // An unknown user is simply no member, but an unknown group raises, so the caller can tell a
    // wrong group name from a refusal.
    EXPECT_THROW(groups.isMember("ANYDOMAIN", "no-such-group-here", user), Exception);
}

TEST(RecordingMessageSinkTest, AnswersScriptedButtonsThenTheFirstOffered)
{
    RecordingMessageSink sink;
    sink.queueAnswer(MessageButton::No);
    EXPECT_EQ(sink.question("Save?"), MessageButton::No);
    // The one queued answer is used up by the first question, so the same question now gets Yes,
    // the first button offered.
    EXPECT_EQ(sink.question("Save?"), MessageButton::Yes);
    EXPECT_EQ(sink.show(MessageKind::Warning, "w", MessageButton::Cancel | MessageButton::Retry),
              MessageButton::Cancel);
    sink.error("failed");
    ASSERT_EQ(sink.shown().size(), 4);
    EXPECT_EQ(sink.shown()[3].kind, MessageKind::Error);
    EXPECT_EQ(sink.shown()[3].answer, MessageButton::Ok);
    EXPECT_EQ(sink.texts(), QStringList({"Save?", "Save?", "w", "failed"}));
}

TEST(MessageSinkSwitchTest, BoxesGoToTheRunsSinkUntilTheSwitchEnds)
{
    RecordingMessageSink program;
    RecordingMessageSink run;
    RecordingMessageSink inner;
    {
        MessageSinkSwitch toRun(program, run);
        program.error("query failed");
        {
            MessageSinkSwitch toInner(program, inner);
            program.warning("nested");
        }
        // Ending the inner switch goes back to the run's sink, not to the program's own.
        program.information("after nested");
        // A question still reaches the user's sink, and the switch holds.
        program.queueAnswer(MessageButton::No);
        EXPECT_EQ(toRun.showBefore(MessageKind::Question, "Go on?", MessageButton::Yes | MessageButton::No),
                  MessageButton::No);
        program.error("still switched");
    }
    program.information("back");
    EXPECT_EQ(run.texts(), QStringList({"query failed", "after nested", "still switched"}));
    EXPECT_EQ(inner.texts(), QStringList({"nested"}));
    // Boxes that were passed on leave no trace here: only the question shown past the switch and
    // the box after its end are recorded.
    EXPECT_EQ(program.texts(), QStringList({"Go on?", "back"}));
}
