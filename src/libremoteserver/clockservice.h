#pragma once

#include "libremoteserver/libremoteserver_export.h"

#include <QDateTime>
#include <QTime>

namespace Velk::Pelagon {

// Sets the unit's clock for the controller's date and time commands. The default goes through
// the shared system clock setter (system clock, then hardware clock); tests put a recording
// fake behind it. Never called with an invalid value: the runner drops those.
class LIBREMOTESERVER_EXPORT ClockService
{
public:
    virtual ~ClockService();

    virtual bool setDateTime(const QDateTime &dateTime);
    virtual bool setTime(const QTime &time);
};

} // namespace Velk::Pelagon
