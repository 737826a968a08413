/*
 * Selects the records of free pictures that are loaded from a file and builds their data source.
 * It needs no captions, so the base class gets a null resolver and the one passed to
 * buildDatasource is ignored.
 */
#include "libvideooverlay/cosdimagedatasourcefactory.h"

#include "libvideooverlay/cosdimagedatasource.h"
#include "libvideooverlay/cvideooverlayimage.h"

namespace Tavrin::VideoOverlay {

COsdImageDatasourceFactory::COsdImageDatasourceFactory()
    : CAbstractOsdDatasourceFactory(QSharedPointer<TemplateCaptionResolver>())
{ }

bool COsdImageDatasourceFactory::accept(ElementParam &param)
{
    // Both conditions must hold: a FreePicture record with "screenSnip" true is refused.
    return param.value(QStringLiteral("type")).toInt() == CVideoOverlayElement::FreePicture
           && !param.value(QStringLiteral("screenSnip")).toBool();
}

COsdElementDatasource *COsdImageDatasourceFactory::buildDatasource(
        CVideoOverlayElement *element, ElementParam &param,
        const QSharedPointer<TemplateCaptionResolver> &)
{
    auto *image = qobject_cast<CVideoOverlayImage *>(element);
    if (!image)
        return nullptr;
    // The image becomes the QObject parent of the source and deletes it.
    return new COsdImageDatasource(image, param);
}

} // namespace Tavrin::VideoOverlay
