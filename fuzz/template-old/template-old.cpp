// The old form of template files (the table export), read as a stream and built into a template as
// the template manager does.
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatereader.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::inputFile(data, size, QStringLiteral("templates/template.xml"));
    Tavrin::Templates::CCatalogTemplate *built = nullptr;
    const bool read = Tavrin::Templates::CTemplateReader::readFile(path, 0, built);
    if (read != (built != nullptr))
        std::abort();
    delete built;
    return 0;
}
