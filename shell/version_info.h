// The version information of the running program, as the About box, the
// main window's build label and the release box show it: product and file
// version, the copyright text, and the date of the executable file.
#pragma once

#include <QDateTime>
#include <QString>

QString ProductVersionText();
// The file version: the product version with all four parts.
QString FileVersionText();
QString LegalCopyrightText();
// When the executable was last written (local time); invalid when unknown.
QDateTime ExecutableFileDate();
// A date as the shell writes dates of the executable: "January 5, 2024".
QString LongDateText(const QDateTime& date);
// The computer's name, at most 16 characters; "N/A" when it cannot be read.
QString ComputerNameText();
