#include "admin/database_file_information.h"

#include <optional>
#include <sqlite3.h>

#include "admin/admin_texts.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/text/delphi_exception.h"

namespace {

// The first column of the first row, when there is one and it can be read.
std::optional<QString> firstValue(TSqlConnection& database, const QString& sql)
{
    try {
        SqlStatement statement(database, sql);
        if (statement.step())
            return statement.columnText(0);
    } catch (const Exception&) {
        // A file without the table (an old or foreign database) simply has
        // no such line; the information is informative only.
    }
    return std::nullopt;
}

} // namespace

QString DatabaseEngineVersion()
{
    return QString::fromLatin1(sqlite3_libversion());
}

QStringList DatabaseFileInformation(TSqlConnection& database)
{
    QStringList lines = {kAdoVersionLine + DatabaseEngineVersion()};
    if (const auto version = firstValue(database, QStringLiteral("select CurrentVersion from Version")))
        lines << kDatabaseVersionLine + *version;
    const auto files = firstValue(database, QStringLiteral("select count(*) from FileInfo"));
    if (files && files->toLongLong() > 0)
        lines << kFileRecordsLine + *files;
    return lines;
}
