#include "libapplogic/cgenericvalidationcontext.h"

#include "libapplogic/cvalidationcontextprivate.h"

#include <QDir>

namespace Tavrin::AppLogic {

CGenericValidationContextPrivate::~CGenericValidationContextPrivate() = default;

CProjectNameCache::CProjectNameCache(const QString &rootProjectPath)
{
    if (rootProjectPath.isEmpty())
        return;
    const QDir root(rootProjectPath);
    if (!root.exists())
        return;
    const QStringList names =
            root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    m_byFoldedName.reserve(names.size());
    for (const QString &name : names)
        m_byFoldedName[name.toCaseFolded()].append(name);
}

bool CProjectNameCache::contains(const QString &name) const
{
    return m_byFoldedName.contains(name.toCaseFolded());
}

bool CProjectNameCache::takenByOther(const QString &name, const QString &own) const
{
    const auto found = m_byFoldedName.constFind(name.toCaseFolded());
    if (found == m_byFoldedName.constEnd())
        return false;
    for (const QString &folder : *found) {
        if (folder != own)
            return true;
    }
    return false;
}

CProjectValidationContextPrivate::CProjectValidationContextPrivate(
        const QString &rootProjectPath, const QString &currentProjectName)
    : CGenericValidationContextPrivate(CGenericValidationContext::ContextTypeProject),
      m_rootProjectPath(rootProjectPath),
      m_currentProjectName(currentProjectName),
      m_cache(rootProjectPath)
{ }

CGlenmarProjectValidationContextPrivate::CGlenmarProjectValidationContextPrivate(
        const QString &rootProjectPath, const QString &currentProjectName, const QString &prefix,
        const QString &middle, const QString &suffix)
    : CGenericValidationContextPrivate(CGenericValidationContext::ContextTypeGlenmarProject),
      m_rootProjectPath(rootProjectPath),
      m_currentProjectName(currentProjectName),
      m_prefix(prefix),
      m_middle(middle),
      m_suffix(suffix),
      m_cache(rootProjectPath)
{ }

CGenericValidationContext::CGenericValidationContext()
    : d_ptr(QSharedPointer<const CGenericValidationContextPrivate>::create(ContextTypeGeneric))
{ }

CGenericValidationContext::CGenericValidationContext(
        QSharedPointer<const CGenericValidationContextPrivate> d)
    : d_ptr(std::move(d))
{ }

CGenericValidationContext::CGenericValidationContext(const CGenericValidationContext &other) =
        default;

CGenericValidationContext &CGenericValidationContext::operator=(
        const CGenericValidationContext &other) = default;

CGenericValidationContext::~CGenericValidationContext() = default;

int CGenericValidationContext::contextType() const
{
    return d_ptr->m_contextType;
}

} // namespace Tavrin::AppLogic
