// Whether another program has a database file open, for the steps that must
// not pull a file from under a program working in it: replacing it by a new
// database, deleting it, merging into it, repairing or updating it.
//
// The engine's own locks show only a program that is reading or writing at
// this moment; one that merely has the file open leaves no trace in them.
// So a program holds a shared lock on a lock file beside the database
// ("<file>-lock", its first byte) for as long as it has the database open,
// and a step that needs the file to itself claims the exclusive lock without
// waiting.  The file's second byte marks writers waiting for their turn
// (write_turns.h).  The
// lock lives in a file of its own: the engine's locks on the database are
// process-wide and would be dropped by closing any other descriptor of the
// database in the same process.  The locks belong to one open descriptor
// (not to the process), so two holders in one program see each other as
// well; the last holder to leave removes the lock file.
//
//     DatabaseFileLock open;              // while the database is open
//     if (!open.Share(fileName)) refuse(); // claimed by a step of another program
//
//     DatabaseFileLock claim;              // replacing, deleting, repairing
//     if (!claim.ClaimExclusive(fileName)) refuse();   // in use
//     ... the step ...                     // released at the end of the scope
//
// Where no lock file can be made (a folder the user may not write, a file
// system without locks) both calls answer from what they can see and hold
// nothing: nobody else can take a lock there either.
#pragma once

#include <QString>

class DatabaseFileLock
{
public:
    DatabaseFileLock() = default;
    ~DatabaseFileLock();
    DatabaseFileLock(const DatabaseFileLock&) = delete;
    DatabaseFileLock& operator=(const DatabaseFileLock&) = delete;

    // Marks the database open in this program (releasing any lock held
    // before).  False when a step of another program has claimed it.
    bool Share(const QString& databaseFile);
    // Claims the database for a step no other program may see half done.
    // False when another program has it open (by this lock, or by the
    // engine's lock of a program reading or writing in it right now).
    bool ClaimExclusive(const QString& databaseFile);
    // Gives the lock up; removes the lock file when no other holder is left.
    void Release();
    bool Held() const { return m_fd >= 0; }

    static QString LockFileName(const QString& databaseFile);

private:
    enum class Outcome { Held, Conflict, Unavailable };
    Outcome acquire(const QString& lockFile, bool exclusive);

    int m_fd = -1;
    QString m_lockFile;
};

// True when a program (this one included) holds a database lock on the file,
// or the engine shows another connection reading or writing in it.  A
// missing file, or one that is no database, is not in use.
bool DatabaseFileInUse(const QString& databaseFile);
