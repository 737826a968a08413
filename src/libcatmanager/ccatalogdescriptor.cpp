/*
 * Derives a catalog's file name from its key, without checking it.
 */
#include "libcatmanager/ccatalogdescriptor.h"

namespace Tavrin::CATManagement {

QString CCatalogDescriptor::fileName() const
{
    return m_key + QStringLiteral(".xml");
}

} // namespace Tavrin::CATManagement
