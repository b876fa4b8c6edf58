// Settings files: any bytes read as an INI file, looked up, changed in
// memory and listed again.  Nothing is saved.
#include "fuzz/fuzz_input_file.h"
#include "platform/system/ini_file.h"
#include "platform/text/delphi_exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInputFile input(data, size);
    IniFile ini(input.Path());
    const QStringList lines = ini.lines();
    for (const QString& section : {QStringLiteral("Main"), QStringLiteral(""), QStringLiteral("Options")}) {
        ini.sectionExists(section);
        for (const QString& key : ini.readSection(section)) {
            ini.readString(section, key, QString());
            ini.readInteger(section, key, -1);
            IniFile::parseInteger(ini.readString(section, key, QString()));
        }
    }
    // The first line's text as a section and a key.
    const QString first = lines.isEmpty() ? QString() : lines.first();
    ini.readString(first, first, QString());
    try {
        ini.writeString(QStringLiteral("Main"), QStringLiteral("VersionType"), first);
    } catch (const Exception&) {
        // A value with a line break is refused.
    }
    ini.writeInteger(first.trimmed(), QStringLiteral("Key"), 4);
    ini.deleteKey(QStringLiteral("Main"), QStringLiteral("VersionType"));
    ini.lines();
    return 0;
}
