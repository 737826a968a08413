#pragma once

#include "libvideooverlay/cabstractosddatasourcefactory.h"

namespace Tavrin::VideoOverlay {

// Pictures read from a file; pictures fed from outside ("screenSnip") are left to another
// factory.
class LIBVIDEOOVERLAY_EXPORT COsdImageDatasourceFactory : public CAbstractOsdDatasourceFactory
{
public:
    COsdImageDatasourceFactory();

    bool accept(Tavrin::VideoOverlay::ElementParam &param) override;
    COsdElementDatasource *buildDatasource(
            CVideoOverlayElement *element, Tavrin::VideoOverlay::ElementParam &param,
            const QSharedPointer<TemplateCaptionResolver> &captionResolver) override;
};

} // namespace Tavrin::VideoOverlay
