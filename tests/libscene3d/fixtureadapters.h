/*
 * Supplies section entities for 3D scene tests from plain values instead of project data. The
 * adapter answers the queries of SectionAdapterBase from its public fields, and the two functions
 * wrap it in a Section that takes ownership of it. One constructs the bare entity, the other goes
 * through Section::create().
 */
#pragma once

#include "libscene3d/data/domainadapters.h"
#include "libscene3d/scene/section.h"

#include <QString>
#include <QVariant>

// A section's data as fixed values, for section entities without a project.
class FixtureSectionAdapter : public Tavrin::View3d::SectionAdapterBase
{
public:
    explicit FixtureSectionAdapter(const QString &inspection = QString(),
                                   const QString &section = QString())
        : inspectionKey(inspection), sectionKey(section)
    { }

    QString sectionId() override { return sectionKey; }
    QString inspectionId() override { return inspectionKey; }
    // Both answers come from one flag, so an adapter is always exactly one of the two, and a
    // section unless told otherwise.
    bool isLateral() override { return lateral; }
    bool isSection() override { return !lateral; }
    // Returns key, which the constructor does not fill; a test that needs a name sets the field
    // itself.
    QString name() override { return key; }
    int inspectionDir() override { return direction; }
    QString startNodeId() override { return startNode; }
    QString endNodeId() override { return endNode; }
    QVariant fromNodeDepth() override { return fromDepth; }
    QVariant toNodeDepth() override { return toDepth; }
    QVariant diameter() override { return size; }
    QVariant offset() override { return outletOffset; }
    QVariant sectionLength() override { return length; }
    // Gives the same key as sectionId(), so the two ways of asking cannot disagree.
    QString getSectionObjectId() const override { return sectionKey; }
    QString getInspectionObjectId() const override { return inspectionKey; }

    QString inspectionKey;
    QString sectionKey;
    bool lateral = false;
    QString key;
    int direction = 2;
    QString startNode;
    QString endNode;
    // Depths and diameter start as valid floats of zero, whereas the offset and length below start
    // as invalid variants, which tells "zero" from "not given".
    QVariant fromDepth = 0.0f;
    QVariant toDepth = 0.0f;
    QVariant size = 0.0f;
    QVariant outletOffset;
    QVariant length;
};

// A section entity over fixed values that it owns.
inline Tavrin::View3d::Section *fixtureSection(Qt3DCore::QEntity *parent,
                                               const QString &inspection = QString(),
                                               const QString &section = QString())
{
    auto *entity =
            new Tavrin::View3d::Section(parent, new FixtureSectionAdapter(inspection, section));
    // The adapter is made right here and no one else holds it, so without this call nothing would
    // delete it.
    entity->takeOwnershipOfProps();
    return entity;
}

// The same, made as the pipe entity builder makes sections: pipe, nodes (virtual where the
// scene has none) and label.
inline Tavrin::View3d::Section *createdFixtureSection(Qt3DCore::QEntity *parent,
                                                      FixtureSectionAdapter *adapter)
{
    // The adapter must come from new and must not be deleted or given to a second entity by the
    // caller, as the entity owns it from here on. Its fields should be filled in beforehand,
    // because create() already builds the parts.
    Tavrin::View3d::Section *entity = Tavrin::View3d::Section::create(parent, adapter);
    entity->takeOwnershipOfProps();
    return entity;
}
