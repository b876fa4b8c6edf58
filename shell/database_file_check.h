// File steps of the New command: replacing a file with a copy of another in
// one step, so that a failure leaves the old file as it was, and building a
// new database beside its target under a name of its own, so that the target
// takes it only complete.  Whether another program has the file open is the
// database lock's business (platform/sql/database_file_lock.h).
//
//     RemoveStaleNewDatabases(folder);         // what a killed New left
//     NewDatabaseStaging staging(folder);
//     if (!staging.Reserve(reason)) fail();
//     ... fill staging.Path() ...
//     if (!staging.MoveTo(target, reason)) fail();  // else removed on leaving
#pragma once

#include <QString>

#include "platform/sql/database_file_lock.h"

// Writes a copy of source under target (replacing it) and makes the copy
// writable.  False with the reason when it could not be done; target is
// then unchanged.
bool ReplaceFileWithCopy(const QString& source, const QString& target, QString& reason);

// Names of databases under construction begin so; they end in ".tmp".
inline const QString kNewDatabaseStagingPrefix = QStringLiteral("~VmNewDatabase-");

// A new database under construction in the target's folder.  While the
// object lives its file is marked open (the database lock), so that another
// program's New in the same folder leaves it alone; a file that was not
// moved into place is removed when the object goes.
class NewDatabaseStaging
{
public:
    explicit NewDatabaseStaging(const QString& folder);
    ~NewDatabaseStaging();
    NewDatabaseStaging(const NewDatabaseStaging&) = delete;
    NewDatabaseStaging& operator=(const NewDatabaseStaging&) = delete;

    // Makes the (empty) file under a name no other file has.
    bool Reserve(QString& reason);
    QString Path() const { return m_path; }
    // Gives the complete database the target's name in one step (replacing
    // the target); False with the reason leaves the target as it was.
    bool MoveTo(const QString& target, QString& reason);

private:
    QString m_folder;
    QString m_path;
    DatabaseFileLock m_hold;
    bool m_moved = false;
};

// Removes from the folder the databases under construction that no program
// works on any more (with their journal and lock files): what a New that was
// killed half way left behind.
void RemoveStaleNewDatabases(const QString& folder);
