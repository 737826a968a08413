/*
 * Reports no change for an edit that must write nothing.
 */
#include "libapplogic/emptyeditmodelhandler.h"

namespace Tavrin::AppLogic::ObjectContentListHandlers {

bool EmptyEditModelHandler::exec()
{
    return false;
}

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
