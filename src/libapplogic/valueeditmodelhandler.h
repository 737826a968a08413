#pragma once

#include "libapplogic/editmodelhandler.h"

namespace Tavrin::AppLogic::ObjectContentListHandlers {

// Writes a plain value in the form its column stores, and keeps a section's profile text in
// step with its shape, sizes and unit; a circular section's width follows its height.
class LIBAPPLOGIC_EXPORT ValueEditModelHandler : public EditModelHandler
{
public:
    using EditModelHandler::EditModelHandler;

    bool exec() override;

    TemplateModels::CColumnProxy *columnProxyForColumnBound(const QString &boundColumn) const;
    void followHeightWithWidth(const QString &columnName);
    void handleProfileField(const QString &columnName);
};

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
