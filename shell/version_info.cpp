#include "shell/version_info.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QSysInfo>

#include "shell/shell_texts.h"

#ifndef VM_VERSION
// Used when the build defines no version.
#define VM_VERSION "0.0"
#endif

QString ProductVersionText()
{
    return QStringLiteral(VM_VERSION);
}

QString FileVersionText()
{
    QStringList parts = ProductVersionText().split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.join(QLatin1Char('.'));
}

QString LegalCopyrightText()
{
    return QStringLiteral("Copyright (C) ORSEL. All rights reserved.");
}

QDateTime ExecutableFileDate()
{
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QDateTime() : QFileInfo(path).lastModified();
}

QString LongDateText(const QDateTime& date)
{
    // Month names in English whatever the machine's language, as the
    // release texts have always been written.
    return date.isValid() ? QLocale::c().toString(date.date(), kLongDateFormat) : QString();
}

QString ComputerNameText()
{
    const QString name = QSysInfo::machineHostName();
    // Longer names are cut to their first 16 characters.
    return name.isEmpty() ? QStringLiteral("N/A") : name.left(16);
}
