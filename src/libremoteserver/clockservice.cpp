#include "libremoteserver/clockservice.h"

#include "libsharedbase/system/systemdatetime.h"

namespace Velk::Pelagon {

ClockService::~ClockService() = default;

bool ClockService::setDateTime(const QDateTime &dateTime)
{
    return Tavrin::SystemDateTime().setDateTime(dateTime);
}

bool ClockService::setTime(const QTime &time)
{
    return Tavrin::SystemDateTime().setTime(time);
}

} // namespace Velk::Pelagon
