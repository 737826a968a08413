/*
 * Turns a time, date or date-time into calls of the system commands date and hwclock, made through
 * the process's current command runner. Each setter formats its value as text and hands it to
 * setClock, which sets the system clock and copies it to the hardware clock only if that worked.
 * Every way a command can fail ends as false plus one logged error. OsSettings reads the clock
 * directly, writes through a temporary SystemDateTime and reports the outcome by signals.
 */
#include "libsharedbase/system/systemdatetime.h"

#include "liblogging/clogger.h"
#include "libsharedbase/system/commandrunner.h"

#include <QProcess>
#include <QQmlEngine>

namespace Tavrin {

using Tavrin::Logging::CLogger;
using Tavrin::Shared::CommandResult;
using Tavrin::Shared::ICommandRunner;

namespace {

const QString LogSource = QStringLiteral("SystemDateTime");

void logFailure(const QString &text)
{
    CLogger::logMessage(CLogger::Error, LogSource, text);
}

// Runs one command given as program and arguments; the line is only for the log.
bool runCommand(const QString &program, const QStringList &arguments, const QString &line)
{
    // Blocks the caller. setClock runs two commands in turn, so one clock write can take up to 2 x
    // 5000 ms.
    const CommandResult result =
            ICommandRunner::current()->run(program, arguments, SystemDateTime::CommandTimeoutMs);
    // Tested first because a command killed while still starting has timedOut set as well; it is
    // logged once, as not started.
    if (!result.started) {
        logFailure(QStringLiteral("System command <") + line
                   + QStringLiteral("> could not start - ") + result.errorText);
        return false;
    }
    if (result.timedOut) {
        logFailure(QStringLiteral("System command <") + line
                   + QStringLiteral("> did not finish within %1 ms and was ended")
                             .arg(SystemDateTime::CommandTimeoutMs));
        return false;
    }
    if (result.crashed) {
        logFailure(QStringLiteral("System command process crash!"));
        return false;
    }
    if (result.exitCode == 0)
        return true;
    logFailure(QStringLiteral("System command <") + line + QStringLiteral("> - ")
               + result.errorText);
    return false;
}

} // namespace

bool SystemDateTime::sendSystemCommand(const QString &commandLine)
{
    // The text date -s "2024-01-02 03:04:05" gives three parts, the quoted one without its quotes.
    // Blank text gives none, and takeFirst needs at least one.
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty()) {
        logFailure(QStringLiteral("System command <") + commandLine
                   + QStringLiteral("> could not start - empty command"));
        return false;
    }
    const QString program = parts.takeFirst();
    return runCommand(program, parts, commandLine);
}

bool SystemDateTime::setClock(const QString &value, const QString &line)
{
    // The value goes to date as one argument, whatever blanks it holds. An invalid value writes
    // as empty text and, as in the split command line, is no argument at all: date then refuses
    // the call, where an empty argument would set the clock to midnight.
    QStringList arguments{QStringLiteral("-u"), QStringLiteral("-s")};
    if (!value.isEmpty())
        arguments << value;
    if (!runCommand(QStringLiteral("date"), arguments, line))
        return false;
    // If this step fails the result is false, but the system clock has already been changed.
    return runCommand(QStringLiteral("hwclock"),
                      {QStringLiteral("--systohc"), QStringLiteral("--utc")},
                      QStringLiteral("hwclock --systohc --utc"));
}

bool SystemDateTime::setTime(const QTime &time)
{
    const QString value = time.toString(QStringLiteral("hh:mm:ss"));
    return setClock(value, QStringLiteral("date -u -s ") + value);
}

bool SystemDateTime::setDate(const QDate &date)
{
    const QString value = date.toString(QStringLiteral("yyyy-MM-dd"));
    return setClock(value, QStringLiteral("date -u -s \"%1\"").arg(value));
}

bool SystemDateTime::setDateTime(const QDateTime &dateTime)
{
    const QString value = dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return setClock(value, QStringLiteral("date -u -s \"%1\"").arg(value));
}

OsSettings::OsSettings(QObject *parent) : QObject(parent) { }

OsSettings::~OsSettings() = default;

OsSettings *OsSettings::instance()
{
    static OsSettings *settings = new OsSettings;
    // An object without a parent that is handed to QML could otherwise be deleted by the engine,
    // leaving the static pointer dangling.
    QQmlEngine::setObjectOwnership(settings, QQmlEngine::CppOwnership);
    return settings;
}

QTime OsSettings::time() const
{
    return QTime::currentTime();
}

QDate OsSettings::date() const
{
    return QDate::currentDate();
}

void OsSettings::setTime(const QTime &time)
{
    if (SystemDateTime().setTime(time))
        emit timeChanged();
    else
        emit clockNotSet();
}

void OsSettings::setDate(const QDate &date)
{
    // Joined with the present time because date, given a day alone, sets the clock to midnight. An
    // invalid date makes the whole value invalid, so its text is empty and clockNotSet follows.
    const QDateTime local(date, QTime::currentTime());
    if (SystemDateTime().setDateTime(local)) {
        emit dateChanged();
        emit timeChanged();
    } else {
        emit clockNotSet();
    }
}

} // namespace Tavrin
