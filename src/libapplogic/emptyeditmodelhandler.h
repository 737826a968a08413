#pragma once

#include "libapplogic/editmodelhandler.h"

namespace Tavrin::AppLogic::ObjectContentListHandlers {

// A role that writes nothing on a plain column.
class LIBAPPLOGIC_EXPORT EmptyEditModelHandler : public EditModelHandler
{
public:
    using EditModelHandler::EditModelHandler;

    bool exec() override;
};

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
