#include "platform/system/version_resource.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

QString ReadVersionResource(const QString& programFile)
{
    QFile file(programFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray bytes =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : file.readAll();
    static const QByteArray marker = QByteArrayLiteral(VM_VERSION_RESOURCE_MARKER);
    static const QRegularExpression version(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    // The marker may also stand elsewhere in the file (a reader's own
    // copy): only a marker followed by a version and its zero counts.
    for (qsizetype at = bytes.indexOf(marker); at >= 0; at = bytes.indexOf(marker, at + 1)) {
        const qsizetype start = at + marker.size();
        const qsizetype end = bytes.indexOf('\0', start);
        if (end < 0 || end - start > 32)
            continue;
        const QString text = QString::fromLatin1(bytes.mid(start, end - start));
        if (version.match(text).hasMatch())
            return text;
    }
    return QString();
}
