#include "libprojectdb/models/ccombinedpipeinspectionhelper.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"

namespace Tavrin::Database {

CCombinedPipeInspectionHelper::CCombinedPipeInspectionHelper(QObject *parent) : QObject(parent) { }

CCombinedPipeInspectionHelper::~CCombinedPipeInspectionHelper() = default;

QSharedPointer<CGenericPipeObject> CCombinedPipeInspectionHelper::pipeObject() const
{
    return m_pipe;
}

void CCombinedPipeInspectionHelper::setPipeObject(const QSharedPointer<CGenericPipeObject> &pipe)
{
    if (pipe == m_pipe)
        return;
    m_pipe = pipe;
    updateCanCreateCombinedInspection();
}

bool CCombinedPipeInspectionHelper::canCreateCombinedInspection() const
{
    return m_canCreateCombinedInspection;
}

void CCombinedPipeInspectionHelper::updateCanCreateCombinedInspection()
{
    bool downstream = false;
    bool upstream = false;
    const int count = m_pipe ? m_pipe->inspectionCount() : 0;
    for (int i = 0; count > 1 && i < count; ++i) {
        const QSharedPointer<CPipeInspectionObject> inspection = m_pipe->inspection(i);
        if (!inspection || (inspection->controlFlags() & 1) == 0)
            continue;
        downstream = downstream || inspection->inspectionDirection() == 1;
        upstream = upstream || inspection->inspectionDirection() == 2;
    }
    const bool answer = downstream && upstream;
    if (answer == m_canCreateCombinedInspection)
        return;
    m_canCreateCombinedInspection = answer;
    emit canCreateCombinedInspectionChanged();
}

} // namespace Tavrin::Database
