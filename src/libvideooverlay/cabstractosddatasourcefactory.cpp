/*
 * Fixes the order for creating a datasource: the subclass first judges the parameter, then builds
 * the object with the shared caption resolver.
 */
#include "libvideooverlay/cabstractosddatasourcefactory.h"

#include "libvideooverlay/templatecaptionresolver.h"

namespace Tavrin::VideoOverlay {

CAbstractOsdDatasourceFactory::CAbstractOsdDatasourceFactory(
        const QSharedPointer<TemplateCaptionResolver> &captionResolver)
    : m_captionResolver(captionResolver)
{ }

CAbstractOsdDatasourceFactory::~CAbstractOsdDatasourceFactory() = default;

COsdElementDatasource *CAbstractOsdDatasourceFactory::getDatasource(CVideoOverlayElement *element,
                                                                    ElementParam &param)
{
    // Null means that this factory does not handle the parameter, so callers must check the
    // result.
    if (!accept(param))
        return nullptr;
    return buildDatasource(element, param, m_captionResolver);
}

} // namespace Tavrin::VideoOverlay
