// Starts the installation of a downloaded setup package and waits for its
// end: the settings' install command (program and leading arguments) with
// the package's path as last argument, run as a process of its own, its
// arguments passed as a list (no shell reads them).
//
//     InstallerLauncher launcher(site.InstallCommand);   // {"pkexec", "apt-get", "install", "--yes"}
//     const TInstallOutcome outcome = launcher.Run(packageFile);
//     messages.information(InstallOutcomeText(outcome));
#pragma once

#include <QString>
#include <QStringList>

struct TInstallOutcome
{
    bool started = false;
    // The installer's exit status; -1 when it crashed.
    int exitStatus = -1;
    // Why it could not be started.
    QString error;

    bool succeeded() const { return started && exitStatus == 0; }
};

class InstallerLauncher
{
public:
    explicit InstallerLauncher(const QStringList& command) : m_command(command) { }

    // Runs the command for the package until it ends (the windows keep
    // painting meanwhile).
    TInstallOutcome Run(const QString& packageFile) const;

private:
    QStringList m_command;
};

// What the user is told about the installation's end.
QString InstallOutcomeText(const TInstallOutcome& outcome);
