#include "bootsplash.h"
#include "startuptrace.h"

#include "libdevicesystem/cvelkfilehandler.h"

#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

#include <atomic>

namespace {

QMutex launcherMutex;
// The start-up's last values come from a pool task that may still run after the end: a splash
// that has quit takes no more.
std::atomic<bool> splashEnded{false};

BootSplash::Launcher &installedLauncher()
{
    static BootSplash::Launcher launcher;
    return launcher;
}

bool launch(const QStringList &arguments)
{
    BootSplash::Launcher launcher;
    {
        QMutexLocker lock(&launcherMutex);
        launcher = installedLauncher();
    }
    if (launcher)
        return launcher(QStringLiteral("psplash-write"), arguments);
    const QString program = BootSplash::clientProgram();
    // Without a splash on this system there is nothing to drive.
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

} // namespace

void BootSplash::setProgress(int percent)
{
    StartupTrace::mark("splash", percent);
    if (splashEnded.load())
        return;
    launch({QStringLiteral("PROGRESS %1").arg(percent)});
}

void BootSplash::end()
{
    if (splashEnded.exchange(true))
        return;
    // The splash's own quit request rather than a kill by name ("pkill psplash"), whose pattern
    // also matches the client processes that may still be writing to it.
    launch({QStringLiteral("QUIT")});
}

void BootSplash::setLauncher(Launcher launcher)
{
    QMutexLocker lock(&launcherMutex);
    installedLauncher() = std::move(launcher);
    splashEnded.store(false);
}

QString BootSplash::clientProgram()
{
    using Velk::Library::CVelkFileHandler;
    return QStandardPaths::findExecutable(QStringLiteral("psplash-write"),
                                          {CVelkFileHandler::unitPath(QStringLiteral("/usr/bin")),
                                           CVelkFileHandler::unitPath(QStringLiteral("/bin"))});
}
