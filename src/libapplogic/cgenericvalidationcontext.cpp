/*
 * Builds the immutable data behind the validation contexts and the lookup of project folder names.
 * A project context lists the root folder once, in its constructor, and later questions are
 * answered from that list, so changes on disk show up only in a newly built context. Copies of a
 * context share the data through d_ptr.
 */
#include "libapplogic/cgenericvalidationcontext.h"

#include "libapplogic/cvalidationcontextprivate.h"

#include <QDir>

namespace Tavrin::AppLogic {

CGenericValidationContextPrivate::~CGenericValidationContextPrivate() = default;

CProjectNameCache::CProjectNameCache(const QString &rootProjectPath)
{
    // QDir takes an empty path as the working directory, so without this test the folders there
    // would count as projects.
    if (rootProjectPath.isEmpty())
        return;
    const QDir root(rootProjectPath);
    if (!root.exists())
        return;
    const QStringList names =
            root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    m_byFoldedName.reserve(names.size());
    for (const QString &name : names) {
        const QString folded = name.toCaseFolded();
        auto entry = m_byFoldedName.find(folded);
        // The first folder of a folded name stores its real spelling. A second one blanks the
        // entry: "Main" and "MAIN" both fold to "main", and the key then stands for both.
        if (entry == m_byFoldedName.end())
            m_byFoldedName.insert(folded, name);
        else
            entry->clear(); // several folders alike
    }
}

bool CProjectNameCache::contains(const QString &name) const
{
    return m_byFoldedName.contains(name.toCaseFolded());
}

bool CProjectNameCache::takenByOther(const QString &name, const QString &own) const
{
    const auto found = m_byFoldedName.constFind(name.toCaseFolded());
    // Compared with the exact spelling, so a project may change the case of its own name: with
    // folder "Alpha" and own "Alpha", "ALPHA" is not taken. Where several folders fold alike the
    // entry is blank and differs from a non-empty own name, so the name counts as taken.
    return found != m_byFoldedName.constEnd() && *found != own;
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
