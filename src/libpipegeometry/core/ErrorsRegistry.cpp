/*
 * Hands out one shared registry, constructed on the first getInstance call.
 */
#include "ErrorsRegistry.h"

namespace Tavrin::Torvik {

ErrorsRegistry &ErrorsRegistry::getInstance()
{
    static ErrorsRegistry registry;
    return registry;
}

} // namespace Tavrin::Torvik
