#include "platform/system/long_run.h"

#include <QCoreApplication>
#include <exception>

namespace {

thread_local LongRun* t_current = nullptr;
thread_local int t_cleanUpDepth = 0;
ILongRunProgress* g_programProgress = nullptr;
ILongRunObserver* g_programObserver = nullptr;

} // namespace

LongRun::LongRun(const QString& Stage) : LongRun(Stage, g_programProgress)
{ }

LongRun::LongRun(const QString& Stage, ILongRunProgress* Progress) : m_stage(Stage)
{
    if (t_current) {
        m_outer = t_current;
        m_outerStage = m_outer->Stage();
        if (!Stage.isEmpty())
            m_outer->SetStage(Stage);
        return;
    }
    m_progress = Progress;
    m_clock.start();
    t_current = this;
    if (g_programObserver)
        g_programObserver->LongRunStarted();
    if (m_progress)
        m_progress->LongRunStarted(*this);
}

LongRun::~LongRun()
{
    if (m_outer) {
        m_outer->SetStage(m_outerStage);
        return;
    }
    t_current = nullptr;
    if (m_progress)
        m_progress->LongRunEnded();
    if (g_programObserver)
        g_programObserver->LongRunEnded();
}

LongRun* LongRun::Current()
{
    return t_current;
}

void LongRun::Cancel()
{
    if (m_outer)
        m_outer->Cancel();
    else
        m_cancelled = true;
}

bool LongRun::Cancelled() const
{
    return m_outer ? m_outer->Cancelled() : m_cancelled;
}

void LongRun::SetStage(const QString& Stage)
{
    if (m_outer) {
        m_outer->SetStage(Stage);
        return;
    }
    m_stage = Stage;
    if (m_progress)
        m_progress->LongRunStage(Stage);
}

QString LongRun::Stage() const
{
    return m_outer ? m_outer->Stage() : m_stage;
}

bool LongRun::pump()
{
    // An event let through may itself reach a yield point (a list that
    // fills while it repaints): it runs on, without a second round of
    // events and without a cancel thrown through the event loop.
    if (m_inPump)
        return false;
    const qint64 now = m_clock.elapsed();
    if (now - m_lastHook > m_longestGap)
        m_longestGap = now - m_lastHook;
    m_lastHook = now;
    // After a cancel the work only unwinds: no more events meanwhile.
    if (!m_cancelled && now - m_lastPump >= kYieldIntervalMs) {
        m_inPump = true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_inPump = false;
        ++m_pumps;
        // Time spent in the events (a dialog opened from Help) is not the
        // work's.
        m_lastPump = m_lastHook = m_clock.elapsed();
    }
    return m_cancelled;
}

void LongRun::Yield()
{
    LongRun* run = t_current;
    if (run && run->pump() && std::uncaught_exceptions() == 0 && t_cleanUpDepth == 0)
        throw ERunCancelled();
}

bool LongRun::YieldInEngine()
{
    LongRun* run = t_current;
    return run && run->pump() && std::uncaught_exceptions() == 0 && t_cleanUpDepth == 0;
}

void LongRun::SetProgramServices(ILongRunProgress* Progress, ILongRunObserver* Observer)
{
    g_programProgress = Progress;
    g_programObserver = Observer;
}

LongRunCleanUp::LongRunCleanUp()
{
    ++t_cleanUpDepth;
}

LongRunCleanUp::~LongRunCleanUp()
{
    --t_cleanUpDepth;
}

bool LongRunCleanUp::Active()
{
    return t_cleanUpDepth > 0;
}
