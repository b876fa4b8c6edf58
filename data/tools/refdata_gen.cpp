// Build-time tool that turns the SQL text under data/sql into the database
// files of the program folder.
//
//   vm_refdata_gen database <target file> <sql folder>
//       builds the target from the folder's *.sql files, in file-name order
//   vm_refdata_gen ranking <target file> <base schema folder> <master lists file>
//       builds a ranking database from the base schema and raises it with the
//       master lists' type-2 update scripts to their VersionVelmor
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "data/ref_db_builder.h"

namespace {

int usage()
{
    std::fputs("usage: vm_refdata_gen database <target> <sql folder>\n"
               "       vm_refdata_gen ranking <target> <base schema folder> <master lists file>\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QString error;
    bool ok = false;
    if (args.size() == 4 && args[1] == QLatin1String("database"))
        ok = buildDatabaseFromSql(args[2], sqlFilesInFolder(args[3]), &error);
    else if (args.size() == 5 && args[1] == QLatin1String("ranking"))
        ok = buildRankingDatabase(args[2], sqlFilesInFolder(args[3]), args[4], -1, &error);
    else
        return usage();
    if (!ok) {
        std::fprintf(stderr, "vm_refdata_gen: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
