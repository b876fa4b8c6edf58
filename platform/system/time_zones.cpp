/*
 * Finds a time zone by its IANA id first, then by its Windows name.
 */
#include "platform/system/time_zones.h"

std::optional<QTimeZone> FindTimeZone(const QString& name)
{
    const QByteArray id = name.trimmed().toUtf8();
    if (id.isEmpty())
        return std::nullopt;
    if (QTimeZone::isTimeZoneIdAvailable(id))
        return QTimeZone(id);
    const QByteArray mapped = QTimeZone::windowsIdToDefaultIanaId(id);
    // The mapped id is checked too, as the system's zone data may lack it.
    if (!mapped.isEmpty() && QTimeZone::isTimeZoneIdAvailable(mapped))
        return QTimeZone(mapped);
    return std::nullopt;
}

QString SystemTimeZoneName()
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}
