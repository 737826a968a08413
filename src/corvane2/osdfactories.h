#pragma once

#include <QSharedPointer>

#include <memory>
#include <vector>

namespace Tavrin::VideoOverlay {
class CAbstractOsdDatasourceFactory;
class TemplateCaptionResolver;
} // namespace Tavrin::VideoOverlay

// The overlay's data source factories in the order the builder is to ask them: the program's
// live values, the library's pictures and database values, the program's pan/tilt dial.
std::vector<std::unique_ptr<Tavrin::VideoOverlay::CAbstractOsdDatasourceFactory>>
createOverlayFactories(
        const QSharedPointer<Tavrin::VideoOverlay::TemplateCaptionResolver> &dictCaptions,
        const QSharedPointer<Tavrin::VideoOverlay::TemplateCaptionResolver> &templateCaptions);
