// ZIP packages of farm files: any bytes extracted as an archive into a
// folder of its own.  Nothing may be written outside that folder, whatever
// the entries are named.
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include "fuzz/fuzz_input_file.h"
#include "rankingdb/farmfiles/farm_zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("extract"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const FuzzInputFile input(data, size);
    FarmUnzipReport report;
    ExtractFarmZip(input.Path(), folder, true, report);
    // Everything written lies in the folder itself, under a bare name.
    for (const QString& name : report.extracted) {
        if (!IsBareEntryName(name))
            __builtin_trap();
    }
    QDirIterator others(parent.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (others.hasNext()) {
        if (others.next() != folder)
            __builtin_trap();
    }
    QDirIterator inside(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (inside.hasNext()) {
        inside.next();
        if (!inside.fileInfo().isFile() || inside.fileInfo().isSymLink())
            __builtin_trap();
    }
    return 0;
}
