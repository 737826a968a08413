// The catalog and template registry file, as the application reads it at start.
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ccatregistryreader.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using namespace Tavrin::CATManagement;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
            Fuzz::inputFile(data, size, QStringLiteral("config/CatalogTemplateRegistry.xml"));
    CCatalogTemplateRegistry *registry = nullptr;
    CCATRegistryReader().readRegistryFile(path, registry);
    delete registry;
    return 0;
}
