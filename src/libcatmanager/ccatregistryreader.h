#pragma once

#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/libcatmanager_export.h"

#include <QString>

namespace Tavrin::Misc {
class BoundedXmlReader;
}

namespace Tavrin::CATManagement {

// Reads the registry file into a new registry, through the bounded XML reader. Used on one thread
// (the GUI thread at start-up); owns the rows it read until it hands them to a registry.
class LIBCATMANAGER_EXPORT CCATRegistryReader
{
public:
    CCATRegistryReader();
    ~CCATRegistryReader();
    CCATRegistryReader(const CCATRegistryReader &) = delete;
    CCATRegistryReader &operator=(const CCATRegistryReader &) = delete;

    // Always sets registry to a new registry the caller owns: an empty one when the file is
    // missing or broken (logged), else one with every row. True when the whole file was read.
    bool readRegistryFile(const QString &path, CCatalogTemplateRegistry *&registry);
    void clear();

private:
    CCatalogDescriptor *readCatalog();
    CTemplateDescriptor *readTemplate();
    CCatalogTemplateMap *readCatalogTemplateMap();

    CCatalogTemplateRegistry::CatalogHash m_catalogs;
    CCatalogTemplateRegistry::TemplateHash m_templates;
    CCatalogTemplateRegistry::MappingList m_mappings;
    Misc::BoundedXmlReader *m_reader;
};

} // namespace Tavrin::CATManagement
