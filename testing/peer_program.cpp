/*
 * Runs vm_db_peer as a child process and talks to it in lines over its standard input and output.
 * Lines read are collected in one list, and a read position in it lets WaitForLine go on where the
 * last wait ended. The calls block, so they need no running event loop.
 */
#include "testing/peer_program.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

PeerProgram::PeerProgram(const QStringList& arguments)
{
    m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/vm_db_peer"));
    m_process.setArguments(arguments);
    m_process.start();
}

PeerProgram::~PeerProgram()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void PeerProgram::readAvailableLines()
{
    // Takes complete lines only; a line still being written stays in the process's buffer for the
    // next call.
    while (m_process.canReadLine())
        m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
}

bool PeerProgram::WaitForLine(const QString& line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        readAvailableLines();
        while (m_nextUnread < m_lines.size()) {
            // The position moves on past each line looked at, so one line satisfies one wait, and
            // lines passed over are not matched later.
            if (m_lines.at(m_nextUnread++) == line)
                return true;
        }
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        // At least 1 ms, so that the wait is never given a 0 or a negative time, which QProcess
        // takes as no limit.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

void PeerProgram::Send(const QString& line)
{
    m_process.write((line + QLatin1Char('\n')).toUtf8());
    m_process.waitForBytesWritten(5000);
}

int PeerProgram::Finish(int timeoutMs)
{
    m_process.closeWriteChannel();
    const bool ended = m_process.waitForFinished(timeoutMs);
    // Picks up what was written just before the end, so that Lines() and Output() hold it even
    // when the exit code is a failure.
    readAvailableLines();
    if (!ended || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

QString PeerProgram::Output()
{
    readAvailableLines();
    return m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + QString::fromUtf8(m_process.readAllStandardError());
}
