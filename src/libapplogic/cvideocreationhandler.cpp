#include "libapplogic/cvideocreationhandler.h"

namespace Tavrin::AppLogic {

CVideoCreationHandler::CVideoCreationHandler(QObject *parent) : QObject(parent) { }

} // namespace Tavrin::AppLogic
