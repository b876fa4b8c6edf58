// The arithmetic of the download displays: the speed of the setup download
// and the percentage of the small downloads.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Bytes per second over the time since the download started; 0 while no
// millisecond has passed.  64-bit throughout: a package of a few megabytes
// times 1000 does not fit 32 bits.
qint64 DownloadSpeed(qint64 bytesRead, qint64 elapsedMs);
// "Download speed: <n> KB/s" with n = bytes per second / 1024.
QString DownloadSpeedText(qint64 bytesPerSecond);
// The percentage read, bytes read x 100 / content length; none when the
// answer is sent chunked or announces no length.
std::optional<int> DownloadPercent(qint64 bytesRead, qint64 contentLength, bool chunked);
