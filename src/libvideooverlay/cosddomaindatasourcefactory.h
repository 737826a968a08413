#pragma once

#include "libvideooverlay/cabstractosddatasourcefactory.h"

namespace Tavrin::VideoOverlay {

// Inspection texts read from the project database ("textDatasource" "DB"), each wired to the
// application state signal that changes its value.
class LIBVIDEOOVERLAY_EXPORT COsdDomainDatasourceFactory : public CAbstractOsdDatasourceFactory
{
public:
    explicit COsdDomainDatasourceFactory(
            const QSharedPointer<TemplateCaptionResolver> &captionResolver);

    bool accept(Tavrin::VideoOverlay::ElementParam &param) override;
    COsdElementDatasource *buildDatasource(
            CVideoOverlayElement *element, Tavrin::VideoOverlay::ElementParam &param,
            const QSharedPointer<TemplateCaptionResolver> &captionResolver) override;
};

} // namespace Tavrin::VideoOverlay
