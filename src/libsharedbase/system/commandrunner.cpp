#include "libsharedbase/system/commandrunner.h"

#include <QAtomicPointer>
#include <QDeadlineTimer>
#include <QProcess>

namespace Tavrin::Shared {

namespace {

QAtomicPointer<ICommandRunner> g_placed;

// At least 1 ms: QProcess takes 0 for "do not wait" and -1 for "wait for ever".
int remainingMs(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(1, deadline.remainingTime()));
}

} // namespace

ICommandRunner::~ICommandRunner() = default;

ICommandRunner *ICommandRunner::current()
{
    static ProcessCommandRunner real;
    ICommandRunner *placed = g_placed.loadAcquire();
    return placed ? placed : &real;
}

void ICommandRunner::place(ICommandRunner *runner)
{
    g_placed.storeRelease(runner);
}

CommandResult ProcessCommandRunner::run(const QString &program, const QStringList &arguments,
                                        int timeoutMs)
{
    // One time for the whole command: its start, its run and its end after a kill. The last part
    // is kept back so that a command that does not end in time is still reaped within it.
    const int killMs = qBound(0, timeoutMs / 10, KillWaitMs);
    const QDeadlineTimer deadline(qMax(0, timeoutMs - killMs), Qt::PreciseTimer);
    CommandResult result;
    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(remainingMs(deadline))) {
        result.errorText = process.errorString();
        if (process.state() != QProcess::NotRunning) {
            // Still on its way in: ended, so that nothing runs on unasked.
            result.timedOut = true;
            process.kill();
            process.waitForFinished(killMs);
        }
        return result;
    }
    result.started = true;
    process.closeWriteChannel();
    if (!process.waitForFinished(remainingMs(deadline))) {
        result.timedOut = true;
        result.errorText = process.errorString();
        process.kill();
        process.waitForFinished(killMs);
        return result;
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.errorText = process.errorString();
    return result;
}

} // namespace Tavrin::Shared
