/*
 * Finds farm-file columns by name and turns a provider name into the reader that opens such files.
 */
#include "rankingdb/farm_file_source.h"

#include "platform/system/database_provider.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/dm_farm_file_sql.h"

// Ignores case; of "Id" and "ID" the lower index wins, and -1 means no match.
int FarmFileRows::ColumnIndex(const QString& name) const
{
    for (int i = 0; i < ColumnCount(); ++i) {
        if (ColumnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The result is never null: a provider with no SQL driver name raises instead.
std::unique_ptr<FarmFileSource> CreateFarmFileSource(const QString& DBProviderName)
{
    // Every provider the settings may name reads the SQLite form for now.
    if (!SqlDriverForProvider(DBProviderName).isEmpty())
        return std::make_unique<TDmFarmFileSql>();
    throw Exception(QStringLiteral("No reader for farm data files of the provider \"%1\".").arg(DBProviderName));
}
