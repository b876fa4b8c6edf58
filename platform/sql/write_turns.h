// Writers of one database file in several programs take turns.  The engine
// lets a writer that waits for the write lock try again now and then; a
// program that commits and at once begins its next transaction takes the
// lock again in between, and the waiting program never gets it.  So a writer
// that waits says so, with a shared lock on the second byte of the database's
// lock file ("<file>-lock", see database_file_lock.h), and a writer that has
// committed lets it in before it goes on: it pauses while a writer waits,
// until that one has taken the write lock or a second has passed.
//
//     WriteTurns turns(databaseFile);
//     turns.StartWaiting();  ... BEGIN IMMEDIATE ...  turns.StopWaiting();
//     ... COMMIT ...  turns.LetWaitingWritersIn();
//
// TSqlConnection does both for its transactions once told to
// (TakeWriteTurns).  Where the lock file cannot be opened nothing is marked
// and nothing waits.
#pragma once

#include <QByteArray>
#include <QString>

class WriteTurns
{
public:
    static constexpr int kMaxPauseMs = 1000;

    explicit WriteTurns(const QString& databaseFile);
    ~WriteTurns();
    WriteTurns(const WriteTurns&) = delete;
    WriteTurns& operator=(const WriteTurns&) = delete;

    // This writer waits for the write lock (until StopWaiting).
    void StartWaiting();
    void StopWaiting();
    bool Waiting() const { return m_waitFd >= 0; }
    // Another writer (of this program or another) waits now.
    bool OthersWaiting();
    // After a commit: pauses while another writer waits, at most maxMs.
    void LetWaitingWritersIn(int maxMs = kMaxPauseMs);

private:
    QByteArray m_lockFile;
    int m_waitFd = -1;
};
