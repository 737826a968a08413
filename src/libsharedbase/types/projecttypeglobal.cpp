#include "libsharedbase/types/projecttypeglobal.h"

namespace Tavrin {

ProjectTypeGlobal *ProjectTypeGlobal::instance()
{
    // Defined here, not inline in the header, so every library shares this one object; it goes
    // at process exit.
    static ProjectTypeGlobal object;
    return &object;
}

void ProjectTypeGlobal::setProjectType(const QString &projectType)
{
    if (m_projectType == projectType)
        return;
    m_projectType = projectType;
    emit is3dChanged();
}

void ProjectTypeGlobal::setIsPlumberCatalog(bool isPlumberCatalog)
{
    if (m_isPlumberCatalog == isPlumberCatalog)
        return;
    m_isPlumberCatalog = isPlumberCatalog;
    emit isPlumberCatalogChanged();
}

} // namespace Tavrin
