#pragma once

#include "osddevicesources.h"

#include "libvideooverlay/cabstractosddatasourcefactory.h"

#include <functional>

// Pictures the program draws for overlay image elements marked "screenSnip": the dial of where
// the camera head looks, turned with its pan and with a marker moved by its tilt, redrawn on
// each pan or tilt change while the element is visible. GUI thread.
class COsdScreenSnipDataSourceFactory : public Tavrin::VideoOverlay::CAbstractOsdDatasourceFactory
{
public:
    using SourcesProvider = std::function<OsdDeviceSources()>;

    explicit COsdScreenSnipDataSourceFactory(SourcesProvider sources = &OsdDeviceSources::current);
    ~COsdScreenSnipDataSourceFactory() override;

    bool accept(Tavrin::VideoOverlay::ElementParam &param) override;
    Tavrin::VideoOverlay::COsdElementDatasource *buildDatasource(
            Tavrin::VideoOverlay::CVideoOverlayElement *element,
            Tavrin::VideoOverlay::ElementParam &param,
            const QSharedPointer<Tavrin::VideoOverlay::TemplateCaptionResolver> &captionResolver)
            override;

private:
    SourcesProvider m_sources;
};
