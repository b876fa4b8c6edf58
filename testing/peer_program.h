// A second program working in a ranking database, for the tests of what two
// programs do to one database at the same time: the tool vm_db_peer (built
// beside the test programs) in a process of its own, spoken to line by line.
//
//     PeerProgram peer({"hold", path});
//     ASSERT_TRUE(peer.WaitForLine("open")) << peer.Output();
//     ... what the test's own program does meanwhile ...
//     EXPECT_EQ(peer.Finish(), 0);      // ends its input and waits for its end
#pragma once

#include <QProcess>
#include <QStringList>

class PeerProgram
{
public:
    explicit PeerProgram(const QStringList& arguments);
    // Ends the program if the test did not wait for it.
    ~PeerProgram();
    PeerProgram(const PeerProgram&) = delete;
    PeerProgram& operator=(const PeerProgram&) = delete;

    // Reads lines until one equals `line`; false when the program ended or
    // the time ran out first.
    bool WaitForLine(const QString& line, int timeoutMs = 60000);
    void Send(const QString& line);
    // Closes the program's input and waits for its end: its exit code, or
    // -1 when it crashed or did not end in time.
    int Finish(int timeoutMs = 120000);
    // Every line read so far, and what it wrote to its error output.
    const QStringList& Lines() const { return m_lines; }
    QString Output();

private:
    void readAvailableLines();

    QProcess m_process;
    QStringList m_lines;
    int m_nextUnread = 0;
};
