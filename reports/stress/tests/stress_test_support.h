// What the stress tests share: the report definitions of the setup data
// they open, and pictures of windows for looking at.
#pragma once

#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>

inline const QString kFarmReport = QStringLiteral("{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C42}");
inline const QString kBorrowerReport = QStringLiteral("{9A1C2E47-5B80-4F36-8D24-6E0B3F7A1C46}");

// With STRESS_SHOTS_DIR set, saves a picture of the window there as name.png.
inline void grabTo(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("STRESS_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QApplication::processEvents();
    widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
