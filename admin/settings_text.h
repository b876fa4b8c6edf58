// The settings file as the administrator edits it: a text of lines, loaded
// and saved whole (the save replaces the file in one step through IniFile,
// so a failed write leaves the old file), and the one change the program
// makes to it itself, the database provider of section Main.
//
//     QStringList lines = LoadSettingsText(path);
//     SetDBProviderLine(lines, "QSQLITE");
//     SaveSettingsText(path, lines);      // raises Exception with the reason
#pragma once

#include <QString>
#include <QStringList>

// The lines of the file; none for a missing or unreadable file.
QStringList LoadSettingsText(const QString& fileName);
// Writes the lines as they stand.  Raises Exception when the file cannot be
// written, or when it exists but could not be read (it is then left alone).
void SaveSettingsText(const QString& fileName, const QStringList& lines);

// Sets DBProvider of section Main: the value of the section's entry (the
// last, when Main or the entry appears more than once) is replaced in its
// line; without one, "DBProvider=<provider>" goes directly
// under the "[Main]" line, and without that line both go at the top.
// Section and key names compare without regard to letter case.
void SetDBProviderLine(QStringList& lines, const QString& provider);
