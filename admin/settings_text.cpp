#include "admin/settings_text.h"

#include <optional>

#include "platform/system/ini_file.h"

namespace {

const QString mainSection = QStringLiteral("Main");
const QString providerKey = QStringLiteral("DBProvider");

// The section a header line opens; nothing for any other line.
std::optional<QString> sectionOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const int close = trimmed.indexOf(QLatin1Char(']'));
    if (close <= 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

bool isKeyLine(const QString& line, const QString& key)
{
    const QString trimmed = line.trimmed();
    const int equals = trimmed.indexOf(QLatin1Char('='));
    return equals > 0 && !trimmed.startsWith(QLatin1Char(';')) &&
        trimmed.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList LoadSettingsText(const QString& fileName)
{
    return IniFile(fileName).lines();
}

void SaveSettingsText(const QString& fileName, const QStringList& lines)
{
    IniFile file(fileName);
    file.setLines(lines);
    file.save();
}

void SetDBProviderLine(QStringList& lines, const QString& provider)
{
    const QString entry = providerKey + QLatin1Char('=') + provider;
    // Every appearance of Main is Main, and its last DBProvider line is the
    // one the settings read.
    int mainHeader = -1;
    int providerLine = -1;
    bool inMain = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (const auto section = sectionOf(lines[i])) {
            inMain = section->compare(mainSection, Qt::CaseInsensitive) == 0;
            if (inMain && mainHeader < 0)
                mainHeader = i;
        } else if (inMain && isKeyLine(lines[i], providerKey)) {
            providerLine = i;
        }
    }
    if (providerLine >= 0) {
        lines[providerLine] = entry;
        return;
    }
    if (mainHeader >= 0) {
        lines.insert(mainHeader + 1, entry);
        return;
    }
    lines.insert(0, entry);
    lines.insert(0, QLatin1Char('[') + mainSection + QLatin1Char(']'));
}
