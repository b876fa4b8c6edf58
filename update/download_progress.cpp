/*
 * Integer arithmetic behind the download displays; its divisions truncate, so 2047 bytes per
 * second shows as 1 KB/s.
 */
#include "update/download_progress.h"

#include "platform/text/delphi_text.h"
#include "update/update_texts.h"

qint64 DownloadSpeed(qint64 bytesRead, qint64 elapsedMs)
{
    return elapsedMs > 0 ? bytesRead * 1000 / elapsedMs : 0;
}

QString DownloadSpeedText(qint64 bytesPerSecond)
{
    return Format(kUpdDownloadSpeed, {bytesPerSecond / 1024});
}

std::optional<int> DownloadPercent(qint64 bytesRead, qint64 contentLength, bool chunked)
{
    if (chunked || contentLength <= 0)
        return std::nullopt;
    // Not capped: 150 bytes read of an announced 100 give 150.
    return int(bytesRead * 100 / contentLength);
}
