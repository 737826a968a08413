#include "cosdscreensnipdatasourcefactory.h"

#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libvideooverlay/cosdscreensnipdatasource.h"
#include "libvideooverlay/cvideooverlayimage.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

using namespace Tavrin::VideoOverlay;
using Velk::Library::IVelkCamera;
using Velk::Library::IVelkCapability;

namespace {

QImage panTiltPicture(const IVelkCamera &camera, IVelkCapability &capability,
                      const QImage &background)
{
    QImage marker(QStringLiteral(":extra-areas/camPanTilt_pos.png"));
    QImage scale;
    const bool horizontal = capability.isCameraHorizontalAvailable();
    if (horizontal) {
        scale.load(QStringLiteral(":/extra-areas/camPanTilt_rotation_H.png"));
        marker = marker.transformed(QTransform().rotate(90), Qt::FastTransformation);
    } else {
        scale.load(QStringLiteral(":/extra-areas/camPanTilt_rotation_V.png"));
    }
    const short pan = camera.getPan360Position();
    const short tilt = camera.getTiltPosition();
    const int shift = int(tilt * 0.32);

    QImage work(background.size(), QImage::Format_ARGB32_Premultiplied);
    work.fill(Qt::transparent);
    QImage result(background.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainter painter(&work);
        painter.drawImage(0, 0, scale);
        painter.drawImage(horizontal ? QPoint(shift, 0) : QPoint(0, -shift), marker);
    }
    const QImage turned = work.transformed(QTransform().rotate(pan), Qt::SmoothTransformation);
    const QImage cut = turned.copy((turned.width() - background.width()) / 2,
                                   (turned.height() - background.height()) / 2, background.width(),
                                   background.height());
    {
        QPainter painter(&result);
        painter.drawImage(0, 0, background);
        painter.drawImage(0, 0, cut);
    }
    return result;
}

} // namespace

COsdScreenSnipDataSourceFactory::COsdScreenSnipDataSourceFactory(SourcesProvider sources)
    : CAbstractOsdDatasourceFactory(QSharedPointer<TemplateCaptionResolver>()),
      m_sources(std::move(sources))
{ }

COsdScreenSnipDataSourceFactory::~COsdScreenSnipDataSourceFactory() = default;

bool COsdScreenSnipDataSourceFactory::accept(ElementParam &param)
{
    const QVariant snip = param.value(QStringLiteral("screenSnip"));
    return snip.canConvert<bool>() && snip.toBool();
}

COsdElementDatasource *COsdScreenSnipDataSourceFactory::buildDatasource(
        CVideoOverlayElement *element, ElementParam &param,
        const QSharedPointer<TemplateCaptionResolver> &)
{
    auto *image = qobject_cast<CVideoOverlayImage *>(element);
    if (!image)
        return nullptr;
    auto *source = new COsdScreenSnipDatasource(image, param);
    if (param.value(QStringLiteral("caption")).toString()
        != QLatin1String(ElementParam::NAME_PAN_AND_TILT))
        return source;
    const OsdDeviceSources devices = m_sources ? m_sources() : OsdDeviceSources();
    IVelkCamera *camera = devices.camera;
    IVelkCapability *capability = devices.capability;
    if (!camera || !capability)
        return source;
    const QImage background(QStringLiteral(":/extra-areas/camPanTilt_background.png"));
    source->update(panTiltPicture(*camera, *capability, background));
    // A hidden element keeps its last picture until the next change after it shows again.
    const auto redraw = [source, image, camera, capability, background] {
        if (image->visible())
            source->update(panTiltPicture(*camera, *capability, background));
    };
    QObject::connect(camera, &IVelkCamera::tiltPositionChanged, source, redraw);
    QObject::connect(camera, &IVelkCamera::panPositionChanged, source, redraw);
    return source;
}
