#include "libsharedbase/system/commandrunner.h"

#include <QAtomicPointer>
#include <QProcess>

namespace Tavrin::Shared {

namespace {

QAtomicPointer<ICommandRunner> g_placed;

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
    CommandResult result;
    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(timeoutMs)) {
        result.errorText = process.errorString();
        return result;
    }
    result.started = true;
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        result.timedOut = true;
        result.errorText = process.errorString();
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.errorText = process.errorString();
    return result;
}

} // namespace Tavrin::Shared
