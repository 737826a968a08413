#pragma once

#include "libremoteserver/libremoteserver_export.h"

#include <QDateTime>
#include <QStringList>
#include <QTime>

namespace Velk::Pelagon {

// Sets the unit's clock for the controller's date and time commands. The default runs "date -u
// -s" and then "hwclock --systohc --utc" (both must end with exit code 0 within 5 s); tests put
// a recording fake behind it. Never called with an invalid value: the runner drops those.
class LIBREMOTESERVER_EXPORT ClockService
{
public:
    static constexpr int CommandTimeoutMs = 5000;

    virtual ~ClockService();

    virtual bool setDateTime(const QDateTime &dateTime);
    virtual bool setTime(const QTime &time);

protected:
    // One command as program and arguments, never through a shell; false (and logged) when it
    // cannot start, runs past the time limit, crashes or ends with another exit code.
    virtual bool run(const QString &program, const QStringList &arguments);

private:
    bool setClock(const QString &value);
};

} // namespace Velk::Pelagon
