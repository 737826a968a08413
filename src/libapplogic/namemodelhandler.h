#pragma once

#include "libapplogic/editmodelhandler.h"

namespace Tavrin::AppLogic::ObjectContentListHandlers {

// Renames the node that a section's start or end reference refers to.
class LIBAPPLOGIC_EXPORT NameModelHandler : public EditModelHandler
{
public:
    using EditModelHandler::EditModelHandler;

    // False, writing nothing, when nothing is referenced or the column is no key column.
    bool exec() override;
};

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
