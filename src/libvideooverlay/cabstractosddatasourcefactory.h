#pragma once

#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/libvideooverlay_export.h"

#include <QSharedPointer>

namespace Tavrin::VideoOverlay {

class COsdElementDatasource;
class CVideoOverlayElement;
class TemplateCaptionResolver;

// Makes the data source of the elements it serves; the overlay builder asks the registered
// factories in turn. Lives as long as the process; GUI thread.
class LIBVIDEOOVERLAY_EXPORT CAbstractOsdDatasourceFactory
{
public:
    explicit CAbstractOsdDatasourceFactory(
            const QSharedPointer<TemplateCaptionResolver> &captionResolver);
    virtual ~CAbstractOsdDatasourceFactory();
    CAbstractOsdDatasourceFactory(const CAbstractOsdDatasourceFactory &) = delete;
    CAbstractOsdDatasourceFactory &operator=(const CAbstractOsdDatasourceFactory &) = delete;

    virtual bool accept(Tavrin::VideoOverlay::ElementParam &param) = 0;
    // A new data source, a child of the element.
    virtual COsdElementDatasource *buildDatasource(
            CVideoOverlayElement *element, Tavrin::VideoOverlay::ElementParam &param,
            const QSharedPointer<TemplateCaptionResolver> &captionResolver) = 0;

    // Null when the factory does not serve the record.
    COsdElementDatasource *getDatasource(CVideoOverlayElement *element, ElementParam &param);

protected:
    QSharedPointer<TemplateCaptionResolver> m_captionResolver;
};

} // namespace Tavrin::VideoOverlay
