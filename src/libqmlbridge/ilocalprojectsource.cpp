/*
 * Forwards project queries to the enumerator and answers with 0 or empty values when there is
 * none. The enumerator is held in a QPointer, which turns null when the object is destroyed, so
 * each query tests it again before use. Indexes are passed on unchecked.
 */
#include "libqmlbridge/ilocalprojectsource.h"

#include "libapplogic/cprojectenumerator.h"
#include "libprojectdb/project/cprojectxmldata.h"

using Tavrin::AppLogic::CProjectEnumerator;
using Tavrin::Database::CProjectXMLData;

ILocalProjectSource::~ILocalProjectSource() = default;

CEnumeratedProjectSource::CEnumeratedProjectSource(CProjectEnumerator *enumerator)
    : m_enumerator(enumerator)
{ }

void CEnumeratedProjectSource::setEnumerator(CProjectEnumerator *enumerator)
{
    // Only the pointer changes: the enumerator is not owned, and no project list is built here.
    m_enumerator = enumerator;
}

int CEnumeratedProjectSource::projectCount() const
{
    return m_enumerator ? m_enumerator->projectCount() : 0;
}

QString CEnumeratedProjectSource::projectPath(int index) const
{
    return m_enumerator ? m_enumerator->projectPath(index) : QString();
}

QString CEnumeratedProjectSource::projectId(int index) const
{
    // Null without an enumerator or when it has no data for this index; both give an empty id.
    const CProjectXMLData *data = m_enumerator ? m_enumerator->projectXMLData(index) : nullptr;
    return data ? data->projectId() : QString();
}

QString CEnumeratedProjectSource::projectName(int index) const
{
    const CProjectXMLData *data = m_enumerator ? m_enumerator->projectXMLData(index) : nullptr;
    return data ? data->projectName() : QString();
}

QDateTime CEnumeratedProjectSource::projectCreationDate(int index) const
{
    const CProjectXMLData *data = m_enumerator ? m_enumerator->projectXMLData(index) : nullptr;
    return data ? data->projectCreationDate() : QDateTime();
}

void CEnumeratedProjectSource::buildProjectList()
{
    if (m_enumerator)
        m_enumerator->buildProjectList();
}

QString CEnumeratedProjectSource::projectsRootPath() const
{
    // Without an enumerator this is empty, so it lacks the closing "/" that callers may build
    // paths on.
    return m_enumerator ? m_enumerator->projectsRootPath() : QString();
}
