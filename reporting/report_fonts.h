// Fonts of printed reports.  Reports name Windows fonts ("Arial", "Courier
// New", the print font of the settings); each is drawn with the installed
// free font of the same metrics (the Liberation family), so text widths and
// therefore positions are the same on every machine.  A name the table does
// not know is drawn in the sans-serif face.
#pragma once

#include <QFont>
#include <QString>

#include "reporting/report_canvas.h"

// The installed family that stands for a Windows font name (any letter case).
QString InstalledFontFamily(const QString& windowsName);
// The Qt font for a report font, without hinting so that widths do not
// depend on the device.
QFont ReportQFont(const TReportFont& font);
