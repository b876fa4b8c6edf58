/*
 * Builds the parameter lines and writes them as UTF-8 in one replacing step.
 */
#include "update/installer_parameter_file.h"

#include <QSaveFile>

#include "platform/system/system_environment.h"
#include "platform/text/delphi_exception.h"

namespace {
// Nothing takes the break's place: "A", a line break and "B" become "AB".
QString singleLine(QString value)
{
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}
} // namespace

QStringList InstallerParameterLines(const QString& business, const QString& mainDir, const QString& userName)
{
    return {QStringLiteral("NO_UI=1"), QStringLiteral("COMPANY=") + singleLine(business),
            QStringLiteral("MAINDIR=") + IncludeTrailingPathDelimiter(singleLine(mainDir)),
            QStringLiteral("NAME=") + singleLine(userName)};
}

void WriteInstallerParameterFile(const QString& fileName, const QStringList& lines)
{
    QSaveFile file(fileName);
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    // QSaveFile replaces the target only at commit, so a failed open or write leaves an earlier
    // file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Exception(QStringLiteral("Unable to write \"%1\": %2").arg(fileName, file.errorString()));
}
