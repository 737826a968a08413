#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QHash>
#include <QList>
#include <QString>

namespace Tavrin::View3d {

class Section;

// The section entities of the scene by inspection id and by section id.
class LIBSCENE3D_EXPORT PipeEntities
{
public:
    void add(Section *section);
    void remove(Section *section);
    Section *getByInspectionId(const QString &inspectionId) const;
    QList<Section *> getBySectionId(const QString &sectionId) const;
    QList<Section *> getPipeEntities() const;

private:
    QHash<QString, Section *> m_byInspection;
    QList<Section *> m_sections;
};

} // namespace Tavrin::View3d
