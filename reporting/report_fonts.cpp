#include "reporting/report_fonts.h"

#include <array>
#include <utility>

namespace {

// Also the answer for names that are not in the table.
const QString kSans = QStringLiteral("Liberation Sans");

// Windows fonts the reports and the settings' print font choice use, and
// their metric-compatible stand-ins.
const std::array<std::pair<const char*, const char*>, 10> kFontTable = {{
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
}};

} // namespace

QString InstalledFontFamily(const QString& windowsName)
{
    // The whole name must match after trimming: " arial " finds Liberation Sans and "courier"
    // Liberation Mono, while "Courier 10" matches no entry and becomes sans-serif.
    const QString name = windowsName.trimmed();
    for (const auto& [windows, installed] : kFontTable) {
        if (name.compare(QLatin1String(windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(installed);
    }
    return kSans;
}

QFont ReportQFont(const TReportFont& font)
{
    QFont result(InstalledFontFamily(font.Name));
    // Qt accepts only point sizes above zero, so 0 or -3 becomes 1.
    result.setPointSize(font.Size > 0 ? font.Size : 1);
    result.setBold(font.Style.testFlag(fsBold));
    result.setItalic(font.Style.testFlag(fsItalic));
    result.setUnderline(font.Style.testFlag(fsUnderline));
    result.setStrikeOut(font.Style.testFlag(fsStrikeOut));
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::PreferOutline);
    return result;
}
