#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/heldrebuild.h"

#include <QHash>
#include <QMatrix4x4>
#include <QPointF>
#include <QPointer>
#include <QVector3D>
#include <QVector>
#include <Qt3DCore/QEntity>
#include <vector>

namespace Qt3DExtras {
class QGoochMaterial;
}

namespace Tavrin::View3d {

class InstancedGoochMaterial;
class SceneRoot;
class Section;

// The sections of a large network that nobody works on, drawn as instances: every straight piece
// of their pipes one instance of the unit cylinder and every joint one of the unit sphere, one
// draw for each shape and colour, instead of four entities and their transforms per piece in Qt
// 3D's scene. Such a section is "parked" under a holder Qt 3D does not see; it wakes, back into
// the scene, when it is selected, labelled, pressed, ridden by the crawler or connected, and a
// press on one is found here, by the ray through the pressed pixel.
class LIBSCENE3D_EXPORT SectionInstances : public Qt3DCore::QEntity
{
    Q_OBJECT

public:
    explicit SectionInstances(SceneRoot *root);
    ~SectionInstances() override;

    static SectionInstances *of(SceneRoot *root);
    static SectionInstances *existing(SceneRoot *root);

    Qt3DCore::QEntity *holder() const { return m_holder; }
    // False, and the section left in the scene, when something of it cannot be drawn as
    // instances (a mesh of its own, a label).
    bool park(Section *section);
    void wake(Section *section);
    void forget(Section *section);
    int parkedCount() const { return int(m_parked.size()); }
    // Instances drawn, as last handed to Qt 3D.
    int drawnPieces() const;
    int drawnJoints() const;

    // The nearest parked section that the ray through that pixel of the view meets, and where.
    Section *sectionAt(const QPointF &pixel, float *distance = nullptr,
                       QVector3D *world = nullptr) const;
    // Wakes the parked sections that the ray from origin meets within that length, so that a ray
    // cast through the scene finds them.
    void wakeAlong(const QVector3D &origin, const QVector3D &direction, float length);

private:
    struct Draw;
    struct Shape
    {
        QMatrix4x4 placed;
        bool sphere = false;
        QString colours;
        QPointer<Qt3DExtras::QGoochMaterial> material;
    };
    struct Parked
    {
        Section *section = nullptr;
        std::vector<Shape> shapes;
        std::vector<QMetaObject::Connection> watches;
        bool dirty = false;
    };

    bool collect(Section *section, std::vector<Shape> &shapes,
                 std::vector<Qt3DCore::QNode *> *watched) const;
    void watchReleased(Parked &parked);
    void watch(Parked &parked, const std::vector<Qt3DCore::QNode *> &watched);
    void unwatch(Parked &parked);
    void changed(Section *section);
    Parked *find(Section *section);
    void untrack(Section *section);
    Draw *drawFor(const Shape &shape);
    // A change the scene's making brings may wait for its manager's next hand-over to Qt 3D;
    // one the operator sees at once (a wake, a removal) does not.
    void rebuildLater(bool mayWait = true);
    void rebuild();
    Section *hit(const QVector3D &origin, const QVector3D &ray, float limit, float *distance,
                 std::vector<Section *> *all) const;

    SceneRoot *m_root;
    Qt3DCore::QEntity *m_holder;
    std::vector<Parked> m_parked;
    QHash<const Section *, size_t> m_index;
    // One draw per shape and colour.
    QHash<QString, Draw *> m_draws;
    HeldRebuild m_rebuild;
    bool m_dying = false;
};

} // namespace Tavrin::View3d
