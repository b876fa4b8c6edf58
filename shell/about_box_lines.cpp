#include "shell/about_box_lines.h"

#include "platform/text/delphi_text.h"
#include "shell/shell_texts.h"
#include "shell/version_info.h"

namespace {
const QString labelGap = QStringLiteral("   ");
} // namespace

QStringList AboutBoxLines(const AboutBoxInfo& info)
{
    QStringList lines;
    // Leaves a gap above the release line.
    lines << QString();
    lines << Format(kAboutRelease, {info.productVersion, LongDateText(info.fileDate)});
    lines << info.legalCopyright << QString();
    lines << kAboutProgramLocation + labelGap + info.programFolder << QString();
    lines << kAboutDbProvider + labelGap + info.dbProvider << QString();
    if (info.webEdition)
        lines << kAboutPermissions + labelGap + info.permissions << QString();
    return lines;
}
