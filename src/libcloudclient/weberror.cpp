/*
 * Registers the enum through a function-local static, initialized on the first call.
 */
#include "libcloudclient/weberror.h"

namespace Tavrin::Web {

void registerErrorMetaType()
{
    static const int id = qRegisterMetaType<Tavrin::Web::Error>("Tavrin::Web::Error");
    Q_UNUSED(id)
}

} // namespace Tavrin::Web
