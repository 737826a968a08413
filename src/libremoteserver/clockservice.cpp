#include "libremoteserver/clockservice.h"

#include "libremoteserver/remotelog.h"

#include <QProcess>

namespace Velk::Pelagon {

using Tavrin::Logging::CLogger;

ClockService::~ClockService() = default;

bool ClockService::setDateTime(const QDateTime &dateTime)
{
    return setClock(dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

bool ClockService::setTime(const QTime &time)
{
    return setClock(time.toString(QStringLiteral("hh:mm:ss")));
}

bool ClockService::setClock(const QString &value)
{
    if (value.isEmpty()) {
        remoteLog(CLogger::Error, QStringLiteral("Clock not set: no valid date or time"));
        return false;
    }
    if (!run(QStringLiteral("date"), {QStringLiteral("-u"), QStringLiteral("-s"), value}))
        return false;
    return run(QStringLiteral("hwclock"), {QStringLiteral("--systohc"), QStringLiteral("--utc")});
}

bool ClockService::run(const QString &program, const QStringList &arguments)
{
    const QString line = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    QProcess process;
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(CommandTimeoutMs)) {
        remoteLog(CLogger::Error, QStringLiteral("System command <") + line
                                          + QStringLiteral("> cannot start - ")
                                          + process.errorString());
        return false;
    }
    if (!process.waitForFinished(CommandTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        remoteLog(CLogger::Error,
                  QStringLiteral("System command <") + line + QStringLiteral("> timed out"));
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        remoteLog(CLogger::Error, QStringLiteral("System command process crash!"));
        return false;
    }
    if (process.exitCode() != 0) {
        remoteLog(CLogger::Error, QStringLiteral("System command <") + line
                                          + QStringLiteral("> - exit code ")
                                          + QString::number(process.exitCode()));
        return false;
    }
    return true;
}

} // namespace Velk::Pelagon
