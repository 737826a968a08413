/*
 * Wraps the shared data of the customer-variant project name and hands out its parts. The
 * constructor creates the data, which lists the projects folder; the getters and projectExists
 * then read it through d() without touching the disk.
 */
#include "libapplogic/cglenmarprojectvalidationcontext.h"

#include "libapplogic/cvalidationcontextprivate.h"

namespace Tavrin::AppLogic {

CGlenmarProjectValidationContext::CGlenmarProjectValidationContext(
        const QString &rootProjectPath, const QString &currentProjectName, const QString &prefix,
        const QString &middle, const QString &suffix)
    : CGenericValidationContext(
            QSharedPointer<const CGlenmarProjectValidationContextPrivate>::create(
                    rootProjectPath, currentProjectName, prefix, middle, suffix))
{ }

const CGlenmarProjectValidationContextPrivate *CGlenmarProjectValidationContext::d() const
{
    // The cast holds because the constructor creates exactly this type; d_ptr is merely declared
    // with the base type. The pointer stays owned by d_ptr, so don't keep it beyond the context.
    return static_cast<const CGlenmarProjectValidationContextPrivate *>(d_ptr.data());
}

QString CGlenmarProjectValidationContext::rootProjectPath() const
{
    return d()->m_rootProjectPath;
}

QString CGlenmarProjectValidationContext::currentProjectName() const
{
    return d()->m_currentProjectName;
}

QString CGlenmarProjectValidationContext::glenmarPrefix() const
{
    return d()->m_prefix;
}

QString CGlenmarProjectValidationContext::glenmarMiddle() const
{
    return d()->m_middle;
}

QString CGlenmarProjectValidationContext::glenmarSuffix() const
{
    return d()->m_suffix;
}

bool CGlenmarProjectValidationContext::projectExists(const QString &folderName) const
{
    return d()->m_cache.contains(folderName);
}

} // namespace Tavrin::AppLogic
