/*
 * Runs the install command as a child process and turns its end into a result and a user message.
 * The caller is held until the installer ends, while a local event loop keeps the windows alive.
 */
#include "update/installer_launcher.h"

#include <QEventLoop>
#include <QProcess>

#include "platform/text/delphi_text.h"
#include "update/update_texts.h"

TInstallOutcome InstallerLauncher::Run(const QString& packageFile) const
{
    TInstallOutcome outcome;
    if (m_command.isEmpty()) {
        outcome.error = QStringLiteral("No install command is set.");
        return outcome;
    }
    QProcess process;
    process.setProgram(m_command.first());
    process.setArguments(m_command.mid(1) << packageFile);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1)) {
        outcome.error = process.errorString();
        return outcome;
    }
    // A process that has already ended would not signal finished again, and the loop would never
    // quit.
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // Clicks and keys are held back, so the user cannot start another action from inside this
        // wait.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    outcome.started = true;
    outcome.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return outcome;
}

QString InstallOutcomeText(const TInstallOutcome& outcome)
{
    if (!outcome.started)
        return Format(kUpdInstallNotStarted, {outcome.error});
    if (outcome.succeeded())
        return kUpdInstallFinished;
    return Format(kUpdInstallFailed, {outcome.exitStatus});
}
