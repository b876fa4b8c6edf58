// The information lines of the About box, built from what the running
// program knows about itself; the box only shows them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

struct AboutBoxInfo
{
    QString productVersion;
    QDateTime fileDate;
    QString legalCopyright;
    QString programFolder;
    QString dbProvider;
    // The web edition also lists the user's permissions.
    bool webEdition = false;
    QString permissions;
};

QStringList AboutBoxLines(const AboutBoxInfo& info);
