// The catalog joining file of the registry.
#include "libcatmanager/catalogjoiningreader.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using namespace Tavrin::CATManagement;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::inputFile(data, size, QStringLiteral("config/joining.xml"));
    // A fresh table for each input keeps one run's entries out of the next; nothing is asserted
    // about what the reader puts in it.
    CCatalogTemplateRegistry::JoiningTable table;
    CatalogJoiningReader().readXml(path, table);
    return 0;
}
