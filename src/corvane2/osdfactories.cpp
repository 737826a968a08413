/*
 * Builds the list of overlay factories and passes their ownership to the caller.
 */
#include "osdfactories.h"

#include "cosdapidatasourcefactory.h"
#include "cosdscreensnipdatasourcefactory.h"

#include "libvideooverlay/cosddomaindatasourcefactory.h"
#include "libvideooverlay/cosdimagedatasourcefactory.h"

using namespace Tavrin::VideoOverlay;

std::vector<std::unique_ptr<CAbstractOsdDatasourceFactory>> createOverlayFactories(
        const QSharedPointer<TemplateCaptionResolver> &dictCaptions,
        const QSharedPointer<TemplateCaptionResolver> &templateCaptions)
{
    std::vector<std::unique_ptr<CAbstractOsdDatasourceFactory>> factories;
    // The insertion order is the order of asking. Both resolvers have the same type, so the
    // compiler would accept them swapped: dictCaptions goes to the live values, templateCaptions
    // to the database values.
    factories.push_back(std::make_unique<COsdApiDatasourceFactory>(dictCaptions));
    factories.push_back(std::make_unique<COsdImageDatasourceFactory>());
    factories.push_back(std::make_unique<COsdDomainDatasourceFactory>(templateCaptions));
    factories.push_back(std::make_unique<COsdScreenSnipDataSourceFactory>());
    return factories;
}
