// Catalog files (XML) as the catalog loader reads them.
#include "libcatalog/catalog.h"
#include "libcatalog/catalogloader.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::inputFile(data, size, QStringLiteral("catalogs/catalog.xml"));
    const Tavrin::Catalogs::CatalogSptr catalog =
            Tavrin::Catalogs::CatalogLoader().loadCatalog(path, QStringLiteral("C"));
    // A null catalog ends the run without a failure. The answer of IsValid() is dropped, so only a
    // crash inside it would count as a finding.
    if (catalog)
        catalog->IsValid();
    return 0;
}
