// A long piece of work on the window's own thread (a report's calculation
// and output, the multiple-benchmark batch, the lists built when a database
// opens) that keeps the window alive.  The work stays on the window's
// thread because it reads the datasets the windows show; instead, the
// places where its time goes call LongRun::Yield(), which lets the pending
// events through (repaint, moving, the Cancel button, Help) at most every
// kYieldIntervalMs, and ends the work by raising ERunCancelled once the
// user has cancelled it.  The database engine yields the same way while a
// long statement runs (TSqlConnection), and Cancel stops that statement.
//
//     LongRun run(LdTranslate(kCalculating));   // progress window, commands off
//     try {
//         module.CalculateAll();                  // its loops call LongRun::Yield()
//     } catch (const ERunCancelled&) {
//         ... nothing is shown; put the window back as it was
//     }
//
// Only one run is current on a thread; a run made while another is current
// joins it (its stage text shows until it ends, a cancel ends both).  The
// progress window and the main window's command switch are the program's,
// registered once with SetProgramServices; without them a run still yields
// and cancels.  Yield does nothing on a thread without a run, nothing when
// called again from an event it lets through, and never raises while an
// exception unwinds the stack, so clean-up code may yield freely.  A
// destructor that does work which yields (rebuilding lists) puts it in a
// LongRunCleanUp: a cancel that came meanwhile waits until it is done.
#pragma once

#include <QElapsedTimer>
#include <QString>

class LongRun;

// Raised at a yield point after Cancel.  It is no std::exception on
// purpose: the many places that turn an error into False and a message box
// must not take a cancel for an error; it passes them on its way to the
// code that started the run.
class ERunCancelled
{ };

// The window that shows a run: its stage and a moving bar, and a Cancel
// button that calls LongRun::Cancel.
class ILongRunProgress
{
public:
    virtual ~ILongRunProgress() = default;
    virtual void LongRunStarted(LongRun& Run) = 0;
    virtual void LongRunStage(const QString& Stage) = 0;
    virtual void LongRunEnded() = 0;
};

// Told when a run starts and when it has ended (the main window turns off
// what must wait for it, and back on).
class ILongRunObserver
{
public:
    virtual ~ILongRunObserver() = default;
    virtual void LongRunStarted() = 0;
    virtual void LongRunEnded() = 0;
};

class LongRun
{
public:
    static constexpr int kYieldIntervalMs = 40;

    // A run shown in the program's progress window.
    explicit LongRun(const QString& Stage = QString());
    // A run shown in Progress instead (nullptr: in no window, for work that
    // has a window of its own).
    LongRun(const QString& Stage, ILongRunProgress* Progress);
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    // The run of this thread (the outermost), or nullptr.
    static LongRun* Current();
    static bool Active() { return Current() != nullptr; }

    // From the Cancel button: the next yield point ends the work.
    void Cancel();
    bool Cancelled() const;

    void SetStage(const QString& Stage);
    QString Stage() const;

    // The yield point of the work: lets the pending events through when it
    // is time; raises ERunCancelled when the run has been cancelled.
    static void Yield();
    // The yield point inside the database engine, which must not raise:
    // True when the statement is to stop because the run was cancelled.
    static bool YieldInEngine();

    // The longest time between two yield points so far (ms), and how many
    // times the events were let through: for checks that the work yields
    // often enough.
    qint64 LongestGapMs() const { return m_longestGap; }
    int Pumps() const { return m_pumps; }

    static void SetProgramServices(ILongRunProgress* Progress, ILongRunObserver* Observer);

private:
    // True when cancelled; lets the events through when it is time.
    bool pump();

    LongRun* m_outer = nullptr;
    ILongRunProgress* m_progress = nullptr;
    QString m_stage;
    QString m_outerStage;
    bool m_cancelled = false;
    bool m_inPump = false;
    QElapsedTimer m_clock;
    qint64 m_lastPump = 0;
    qint64 m_lastHook = 0;
    qint64 m_longestGap = 0;
    int m_pumps = 0;
};

// Clean-up that must run to its end even when the run is cancelled
// meanwhile: its yield points still let the events through but neither
// raise nor stop a statement.  Scopes nest.
class LongRunCleanUp
{
public:
    LongRunCleanUp();
    ~LongRunCleanUp();
    LongRunCleanUp(const LongRunCleanUp&) = delete;
    LongRunCleanUp& operator=(const LongRunCleanUp&) = delete;
    static bool Active();
};
