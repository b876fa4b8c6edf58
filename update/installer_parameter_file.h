// The parameter file "VMSetup_Params.txt" written beside the downloaded
// setup package for a setup program that installs without questions: one
// KEY=VALUE line each, in this order:
//
//     NO_UI=1
//     COMPANY=<the settings' business name>
//     MAINDIR=<the installed program folder, with a trailing "/">
//     NAME=<the settings' user name>
#pragma once

#include <QString>
#include <QStringList>

// The lines; a line break in a value is dropped, so a value cannot add a
// line of its own.
QStringList InstallerParameterLines(const QString& business, const QString& mainDir, const QString& userName);
// Writes the lines, each ended by a line feed; raises Exception when the
// file cannot be written.
void WriteInstallerParameterFile(const QString& fileName, const QStringList& lines);
