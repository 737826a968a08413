/*
 * Builds the base template loader on the manager that coreTemplateManager returns, and adds no
 * behaviour.
 */
#include "libqmlbridge/cmvtemplateloader.h"

#include "libqmlbridge/templatemanagerstandin.h"

namespace Tavrin::QmlWrapper {

CMVTemplateLoader::CMVTemplateLoader(QObject *parent)
    : CTemplateLoader(coreTemplateManager("TemplateLoader"), parent)
{ }

CMVTemplateLoader::~CMVTemplateLoader() = default;

} // namespace Tavrin::QmlWrapper
