#pragma once

#include "osddevicesources.h"

#include "libvideooverlay/cabstractosddatasourcefactory.h"

#include <QTimer>

#include <functional>

namespace Tavrin::VideoOverlay {
class COsdValueDatasource;
}

// Live values of the running system for overlay texts whose source is "API": distance
// counters, reel speed, camera and crawler readings, the temperature sensor, date, time and the
// recording length. Each value follows its device signal; date, time and recording length all
// follow the factory's one-second timer. GUI thread.
class COsdApiDatasourceFactory : public Tavrin::VideoOverlay::CAbstractOsdDatasourceFactory
{
public:
    using SourcesProvider = std::function<OsdDeviceSources()>;

    explicit COsdApiDatasourceFactory(
            const QSharedPointer<Tavrin::VideoOverlay::TemplateCaptionResolver> &captionResolver,
            SourcesProvider sources = &OsdDeviceSources::current);
    ~COsdApiDatasourceFactory() override;

    bool accept(Tavrin::VideoOverlay::ElementParam &param) override;
    // Null for a name it does not know, so that the builder asks the next factory.
    Tavrin::VideoOverlay::COsdElementDatasource *buildDatasource(
            Tavrin::VideoOverlay::CVideoOverlayElement *element,
            Tavrin::VideoOverlay::ElementParam &param,
            const QSharedPointer<Tavrin::VideoOverlay::TemplateCaptionResolver> &captionResolver)
            override;

    const QTimer &clock() const { return m_timer; }

private:
    bool bind(Tavrin::VideoOverlay::COsdValueDatasource *source, const QString &name,
              const OsdDeviceSources &devices);

    QTimer m_timer;
    SourcesProvider m_sources;
};
