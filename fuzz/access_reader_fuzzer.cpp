// Genuine Access files: the header's password test, the catalogue, and
// every value of every table.  A damaged file must be refused (OpenError,
// or Exception while reading), never hang or crash the reader.
#include <QCoreApplication>

#include "fuzz/fuzz_input_file.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/farmfiles/access_database_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AccessHeaderHasPassword(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const FuzzInputFile input(data, size);
    AccessDatabaseFile file;
    if (!file.Open(input.Path())) {
        if (file.OpenError().isEmpty())
            __builtin_trap();
        return 0;
    }
    for (const QString& table : file.TableNames()) {
        try {
            std::unique_ptr<AccessTableReader> rows = file.ReadTable(table);
            while (rows->Next()) {
                for (int i = 0; i < int(rows->Columns().size()); ++i)
                    rows->Value(i);
            }
        } catch (const Exception& e) {
            if (e.Message().isEmpty())
                __builtin_trap();
        }
    }
    return 0;
}
