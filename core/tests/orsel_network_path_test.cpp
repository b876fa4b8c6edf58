// The share connection's own logic, driven through a scripted fake of the
// system calls: names given to the system, error texts, and the cancel retries.
#include <gtest/gtest.h>

#include <QStringList>
#include <deque>

#include "core/orsel_network_path.h"
#include "platform/system/network_share.h"

namespace {

// Takes the place of the system: it answers from the two queues and logs each add and cancel with
// its arguments, so a test can check exact names and the order of calls.
class FakeNetworkShare : public INetworkShare
{
public:
    std::deque<int> addAnswers;    // NetShareNoError once empty
    std::deque<int> cancelAnswers; // NetShareNoError once empty
    QStringList calls;
    int waits = 0;
    int waitedMs = 0;

    int AddConnection(const QString& RemoteName, const QString& UserName, const QString& Password) override
    {
        calls << QStringLiteral("add %1 %2 %3").arg(RemoteName, UserName, Password);
        return next(addAnswers);
    }
    int CancelConnection(const QString& Name, bool Force) override
    {
        calls << QStringLiteral("cancel %1 %2").arg(Name, Force ? "forced" : "normal");
        return next(cancelAnswers);
    }
    QString SystemErrorMessage(int Code) const override { return QStringLiteral("system text %1").arg(Code); }
    // Adds up the requested time without sleeping, so a long series of retries ends at once.
    void WaitMilliseconds(int Milliseconds) override
    {
        ++waits;
        waitedMs += Milliseconds;
    }

private:
    static int next(std::deque<int>& answers)
    {
        if (answers.empty())
            return NetShareNoError;
        // The last answer stays in the queue and is repeated for further calls. A single
        // NetShareErrorOpenFiles thus fails without end, while three of them followed by
        // NetShareNoError fail three times and then succeed. A queue that was never filled answers
        // with success.
        const int answer = answers.front();
        if (answers.size() > 1)
            answers.pop_front();
        return answer;
    }
};

TEST(OrselNetworkPath, BlankHostIsRefusedWithoutSystemCall)
{
    FakeNetworkShare share;
    TOrselNetworkPath path(share);
    // A host of three blanks counts as empty. It is refused before a UNC name is built, so the
    // message holds neither a name nor a system text.
    path.Connect("   ", "share", "user", "secret");
    EXPECT_TRUE(path.Failed());
    EXPECT_EQ(path.LastError(), "Failed to connect, invalid hostname error");
    EXPECT_FALSE(path.Active());
    EXPECT_TRUE(share.calls.isEmpty());
}

TEST(OrselNetworkPath, ConnectBuildsUncNameWithAndWithoutPath)
{
    struct Case
    {
        const char* host;
        const char* path;
        const char* unc;
    };
    const Case cases[] = {
        {" files.example ", " users\\tenant ", "\\\\files.example\\users\\tenant"},
        {"files.example", "   ", "\\\\files.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unc);
        FakeNetworkShare share;
        TOrselNetworkPath path(share);
        path.Connect(c.host, c.path, "user", "secret");
        EXPECT_TRUE(path.Active());
        EXPECT_FALSE(path.Failed());
        EXPECT_EQ(path.FullPath(), c.unc);
        EXPECT_EQ(path.HostName(), QString(c.host).trimmed());
        EXPECT_EQ(path.NetworkPath(), QString(c.path).trimmed());
        EXPECT_EQ(share.calls, QStringList{QStringLiteral("add %1 user secret").arg(c.unc)});
        // The connected name goes straight in front of the argument, with no separator added
        // between them.
        EXPECT_EQ(path.GetRelativePath("7\\a.txt"), QString(c.unc) + "7\\a.txt");
    }
}

TEST(OrselNetworkPath, ConnectFailureNamesTheErrorAndForgetsTheName)
{
    // Pairs a system code with the text expected in Msg. The last row shows what happens to a code
    // without a text of its own: the number itself appears.
    const std::pair<int, const char*> names[] = {
        {5, "Access_denied:"},
        {53, "The network path was not found"},
        {66, "Bad device type:"},
        {67, "Bad network Name:"},
        {85, "Already assigned:"},
        {86, "Invalid password:"},
        {170, "Busy:"},
        {1200, "Bad device:"},
        {1202, "Device_already_remembered:"},
        {1203, "No_Net_or_bad_path:"},
        {1204, "Bad provider:"},
        {1205, "Cannot_open_profile:"},
        {1206, "Bad profile:"},
        {1208, "Extended error:"},
        {1222, "No_Network:"},
        {1223, "Canceled:"},
        {1219, "1219"},
    };
    for (const auto& [code, name] : names) {
        SCOPED_TRACE(code);
        FakeNetworkShare share;
        share.addAnswers = {code};
        TOrselNetworkPath path(share);
        path.Connect("srv", "share", "user", "wrong");
        EXPECT_FALSE(path.Active());
        EXPECT_TRUE(path.Failed());
        EXPECT_EQ(path.LastError(),
                  QStringLiteral("Failed to connect to [\\\\srv\\share] Msg=[%1], "
                                 "SystemMsg=[system text %2]")
                      .arg(name)
                      .arg(code));
        // After a failed connect no name is held, so a relative path comes back unchanged.
        EXPECT_TRUE(path.FullPath().isEmpty());
        EXPECT_EQ(path.GetRelativePath("a.txt"), "a.txt");
    }
}

TEST(OrselNetworkPath, SecondConnectCancelsTheFirstForced)
{
    FakeNetworkShare share;
    TOrselNetworkPath path(share);
    path.Connect("one", "a", "u1", "p1");
    // One object holds one connection at a time, so the first is cancelled before the second is
    // added, as the order of the logged calls shows.
    path.Connect("two", "b", "u2", "p2");
    EXPECT_EQ(share.calls, (QStringList{"add \\\\one\\a u1 p1", "cancel \\\\one\\a forced", "add \\\\two\\b u2 p2"}));
    EXPECT_TRUE(path.Active());
    EXPECT_EQ(path.FullPath(), "\\\\two\\b");
}

TEST(OrselNetworkPath, DisconnectRetriesWhileFilesAreOpen)
{
    FakeNetworkShare share;
    // Three refusals and one success make four cancel calls, with a wait after each refusal, so
    // three waits.
    share.cancelAnswers = {NetShareErrorOpenFiles, NetShareErrorOpenFiles, NetShareErrorOpenFiles, NetShareNoError};
    TOrselNetworkPath path(share);
    path.Connect("srv", "share", "user", "secret");
    path.Disconnect(false);
    EXPECT_EQ(share.calls.count("cancel \\\\srv\\share normal"), 4);
    EXPECT_EQ(share.waits, 3);
    EXPECT_FALSE(path.Active());
    EXPECT_FALSE(path.Failed());
    EXPECT_TRUE(path.FullPath().isEmpty());
    EXPECT_TRUE(path.HostName().isEmpty());
    EXPECT_TRUE(path.NetworkPath().isEmpty());

    // Nothing to cancel any more.
    path.Disconnect(true);
    // Five calls are the one add and the four cancels; with no connection held, the second
    // Disconnect adds none.
    EXPECT_EQ(share.calls.size(), 5);
}

TEST(OrselNetworkPath, DisconnectThatNeverSucceedsKeepsTheConnection)
{
    FakeNetworkShare share;
    share.cancelAnswers = {NetShareErrorOpenFiles};
    TOrselNetworkPath path(share);
    path.Connect("srv", "share", "user", "secret");
    path.Disconnect(true);
    // Retrying ends after 100 attempts. The waits lie between the attempts, with none after the
    // last, so 99 waits of 100 ms make 9900 ms.
    EXPECT_EQ(share.calls.count("cancel \\\\srv\\share forced"), 100);
    EXPECT_EQ(share.waits, 99);
    EXPECT_EQ(share.waitedMs, 9900);
    // A failed cancel keeps the name and the active state, so a later Disconnect still knows what
    // to cancel.
    EXPECT_TRUE(path.Active());
    EXPECT_EQ(path.FullPath(), "\\\\srv\\share");
    EXPECT_EQ(path.LastError(), "Failed to disconnect from [\\\\srv\\share] Msg=[2401], SystemMsg=[system text 2401]");

    // A new connection is not made over one the system still holds.
    share.calls.clear();
    // Connect first tries to cancel srv. That still fails, so it gives up before the add and the
    // old name remains.
    path.Connect("other", "x", "user", "secret");
    EXPECT_EQ(share.calls.count("add \\\\other\\x user secret"), 0);
    EXPECT_EQ(path.FullPath(), "\\\\srv\\share");

    // Once the files are closed a later attempt ends it and clears the failure.
    share.cancelAnswers = {NetShareNoError};
    path.Disconnect(true);
    EXPECT_FALSE(path.Active());
    EXPECT_FALSE(path.Failed());
}

TEST(OrselNetworkPath, DestructionCancelsAnOpenConnection)
{
    // The fake stands outside the inner block because path cancels through it when destroyed, and
    // its log is read after that. A fake has to outlive its path, which is also why the other
    // tests declare share first.
    FakeNetworkShare share;
    {
        TOrselNetworkPath path(share);
        path.Connect("srv", "", "user", "secret");
    }
    EXPECT_EQ(share.calls.last(), "cancel \\\\srv forced");
}

TEST(OrselNetworkPath, PlatformSharesAreNotSupported)
{
    // Built without an argument, the object uses the platform's own share calls. Code 50 has no
    // short text, so the number fills Msg.
    TOrselNetworkPath path;
    path.Connect("srv", "share", "user", "secret");
    EXPECT_FALSE(path.Active());
    EXPECT_EQ(path.LastError(),
              "Failed to connect to [\\\\srv\\share] Msg=[50], "
              "SystemMsg=[The request is not supported.]");
}

} // namespace
