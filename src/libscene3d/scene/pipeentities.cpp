#include "libscene3d/scene/pipeentities.h"

#include "libscene3d/scene/section.h"

namespace Tavrin::View3d {

void PipeEntities::add(Section *section)
{
    if (!section || m_sections.contains(section))
        return;
    m_sections.append(section);
    m_byInspection.insert(section->getInspectionObjectId(), section);
}

void PipeEntities::remove(Section *section)
{
    m_sections.removeAll(section);
    for (auto it = m_byInspection.begin(); it != m_byInspection.end();) {
        if (it.value() == section)
            it = m_byInspection.erase(it);
        else
            ++it;
    }
}

Section *PipeEntities::getByInspectionId(const QString &inspectionId) const
{
    return m_byInspection.value(inspectionId);
}

QList<Section *> PipeEntities::getBySectionId(const QString &sectionId) const
{
    QList<Section *> result;
    for (Section *section : m_sections) {
        if (section->sectionId() == sectionId)
            result.append(section);
    }
    return result;
}

QList<Section *> PipeEntities::getPipeEntities() const
{
    return m_sections;
}

} // namespace Tavrin::View3d
