/*
 * Turns a reported fault into an exception only while settings.ThrowOnError is on.
 */
#include "ErrorSite.h"

#include "Settings.h"
#include "TorvikError.h"

namespace Tavrin::Torvik {

void throwIfThrowOnError(const std::string &message, int code)
{
    if (settings.ThrowOnError)
        throw TorvikError(message, code);
}

} // namespace Tavrin::Torvik
