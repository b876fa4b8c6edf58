/*
 * Compacts one database file under an exclusive claim and turns each outcome into a flag with a
 * text to show.
 */
#include "admin/database_repair.h"

#include "admin/admin_texts.h"
#include "platform/sql/database_compaction.h"
#include "platform/sql/database_file_lock.h"
#include "platform/text/delphi_text.h"

DatabaseRepairResult RepairDatabaseFile(const QString& fileName)
{
    // Stays in scope until the return, so it covers the compaction.
    DatabaseFileLock claim;
    if (!claim.ClaimExclusive(fileName))
        return {false, Format(LdTranslate(kRepairInUse), {fileName})};
    QString reason;
    if (!CompactDatabaseFile(fileName, &reason))
        return {false, Format(LdTranslate(kRepairFailed), {fileName, reason})};
    return {true, kRepairDone};
}
