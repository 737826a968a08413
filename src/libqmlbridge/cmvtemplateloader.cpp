#include "libqmlbridge/cmvtemplateloader.h"

#include "libapplogic/coreapplication.h"

namespace Tavrin::QmlWrapper {

CMVTemplateLoader::CMVTemplateLoader(QObject *parent)
    : CTemplateLoader(*AppLogic::CoreApplication::instance()->templateManager(), parent)
{ }

CMVTemplateLoader::~CMVTemplateLoader() = default;

} // namespace Tavrin::QmlWrapper
