// What the program asks of the desktop it runs on: its special folders, the
// login name, a stable identity of the computer and whether it runs hosted
// in a browser.  Folders come back with a trailing "/" (the callers append
// file names directly), or empty when the desktop cannot say.
#pragma once

#include <QString>
#include <QtGlobal>

// Path with exactly one trailing "/" (an empty path stays empty).
QString IncludeTrailingPathDelimiter(const QString& path);

// The machine's common application-data folder (the XDG data location).
QString CommonAppDataFolder();
// The user's documents folder; the home folder when the desktop has none.
QString DocumentsFolder();
// The folder of the running program.
QString ExecutableFolder();

// Starts a program as a process of its own that outlives this one, without
// parameters, in the given working folder; false when it could not start.
bool StartDetachedProgram(const QString& program, const QString& workingFolder);

// The login name of the process's user; empty when the system cannot say.
QString LoginUserName();

// A text that names this computer (its host name), the same on every run.
QString MachineIdentityText();
// A number that identifies this computer, the same on every run: taken from
// the system's machine id, or from the host name where there is none.
qint32 MachineIdentityNumber();

// Whether the program runs hosted in a browser session.  A desktop build
// never is; SetHostedInBrowser exists so that the branches that depend on it
// can be exercised.
bool IsHostedInBrowser();
void SetHostedInBrowser(bool hosted);
