// Repairing a ranking database for VMAdmin: the file is claimed for the
// whole step through the database lock, so no program has it open while it
// is compacted (platform/sql/database_compaction.h), and the answer says
// what really happened.
//
//     const DatabaseRepairResult result = RepairDatabaseFile(path);
//     result.repaired ? information(result.message) : error(result.message);
#pragma once

#include <QString>

struct DatabaseRepairResult
{
    bool repaired = false;
    // The text for the administrator: "Done with file repair.", that the
    // file is in use, or why the repair failed.
    QString message;
};

DatabaseRepairResult RepairDatabaseFile(const QString& fileName);
