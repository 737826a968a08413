/*
 * Builds one const private object at construction, hands it to the generic base, and answers each
 * query from it.
 */
#include "libapplogic/cprojectvalidationcontext.h"

#include "libapplogic/cvalidationcontextprivate.h"

namespace Tavrin::AppLogic {

CProjectValidationContext::CProjectValidationContext(const QString &rootProjectPath,
                                                     const QString &currentProjectName)
    : CGenericValidationContext(QSharedPointer<const CProjectValidationContextPrivate>::create(
            rootProjectPath, currentProjectName))
{ }

const CProjectValidationContextPrivate *CProjectValidationContext::d() const
{
    // The cast is unchecked; it holds because the constructor above always gives the base a
    // CProjectValidationContextPrivate.
    return static_cast<const CProjectValidationContextPrivate *>(d_ptr.data());
}

QString CProjectValidationContext::rootProjectPath() const
{
    return d()->m_rootProjectPath;
}

QString CProjectValidationContext::currentProjectName() const
{
    return d()->m_currentProjectName;
}

bool CProjectValidationContext::projectExists(const QString &folderName) const
{
    // The name is passed on unchanged, so ignoring letter case depends on how the cache compares.
    return d()->m_cache.contains(folderName);
}

} // namespace Tavrin::AppLogic
