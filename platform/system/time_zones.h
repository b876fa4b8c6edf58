// Time zones by name.  Names are IANA identifiers ("America/Chicago"); the
// web edition's organization records carry Windows zone names ("Central
// Standard Time"), which are mapped to their usual IANA zone.
#pragma once

#include <QString>
#include <QTimeZone>
#include <optional>

// The zone of that name, or nothing when neither the time-zone database nor
// the Windows name table knows it.
std::optional<QTimeZone> FindTimeZone(const QString& name);
// The identifier of the machine's own zone.
QString SystemTimeZoneName();
