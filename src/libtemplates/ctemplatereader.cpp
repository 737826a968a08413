/*
 * Reads one template file in two stages: an XML reader chosen by the path fills a raw data object,
 * then the builder turns that into a template. A type the file leaves empty is filled in from the
 * catalog registry when one is available. On success the caller owns the returned template.
 */
#include "libtemplates/ctemplatereader.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatebuilder.h"
#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/ctemplatexmlreader.h"
#include "libtemplates/newtemplatexmlreader.h"

#include "libapplogic/coreapplication.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatedescriptor.h"
#include "liblogging/clogger.h"

#include <memory>

namespace Tavrin::Templates {

bool CTemplateReader::readFile(const QString &filePath, ReaderFlags,
                               CCatalogTemplate *&catalogTemplate)
{
    // Cleared before anything can fail, so the caller finds null after each false return, not an
    // old pointer.
    catalogTemplate = nullptr;
    // Only the path decides the format, not the content. The match is case-sensitive and needs the
    // forward slash, so a path written with backslashes selects the old reader. The same flag
    // later tells the builder whether columns are already assigned.
    const bool newForm = filePath.contains(QLatin1String("templates_new/"));
    Logging::CLogger::logMessage(
            Logging::CLogger::Info, QStringLiteral("TemplateReader"),
            newForm ? QStringLiteral("New templates version used for available projects "
                                     "standards reading")
                    : QStringLiteral("Old templates version used for available projects "
                                     "standards reading"));
    std::unique_ptr<AbstractTemplateXmlReader> reader;
    if (newForm)
        reader = std::make_unique<NewTemplateXMLReader>();
    else
        reader = std::make_unique<CTemplateXMLReader>();

    // Lives until the function returns. Its destructor deletes whatever the builder did not take
    // over, which also covers a read that fails halfway.
    CTemplateRawData rawData;
    if (!reader->readFile(filePath, rawData))
        return false;
    catalogTemplate = CTemplateBuilder().buildTemplate(rawData, newForm);
    // The builder gives null when a column names a view that the file does not have.
    if (!catalogTemplate)
        return false;

    // Without a core application (tools, tests) there is no registry to complete the type.
    const AppLogic::CoreApplication *application = AppLogic::CoreApplication::instance();
    const CATManagement::CCatalogTemplateRegistry *registry =
            application ? application->catalogTemplateRegistry() : nullptr;
    const CATManagement::CTemplateDescriptor *descriptor =
            registry ? registry->templateByUniqueId(catalogTemplate->uniqueId()) : nullptr;
    // A type given by the file wins over the registry's.
    if (descriptor && catalogTemplate->type().isEmpty())
        catalogTemplate->setType(descriptor->type());
    // Also reached when no descriptor was found, so the type can still be empty on success.
    return true;
}

} // namespace Tavrin::Templates
