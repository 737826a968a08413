#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/heldrebuild.h"
#include "libscene3d/scene/viewvolume.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QPointer>
#include <QVector3D>
#include <Qt3DCore/QEntity>
#include <vector>

namespace Qt3DInput {
class QMouseEvent;
}
namespace Qt3DRender {
class QAttribute;
class QBuffer;
class QCamera;
class QGeometryRenderer;
class QPickEvent;
} // namespace Qt3DRender

namespace Tavrin::View3d {

class InstancedGoochMaterial;
class Node;
class Renderable;
class SceneRoot;
class TouchControl;

// The nodes of a large network that nobody works on, drawn as instances of the unit cylinder
// (manholes) and the unit sphere (buildings): one draw each instead of two entities, two
// transforms and a picker per node in Qt 3D's scene. Such a node is "parked": it lives outside
// the scene, under a holder Qt 3D does not see. It wakes, back into the scene as an entity of its
// own, when it is selected, labelled, turned or pressed; a press on one is found here, by the
// ray through the pressed pixel, and handed to the node's touch control as a pick.
class LIBSCENE3D_EXPORT NodeInstances : public Qt3DCore::QEntity
{
    Q_OBJECT

public:
    // Nodes of a project with at least this many are parked when built.
    static constexpr int kDefaultParkFrom = 500;

    explicit NodeInstances(SceneRoot *root);
    ~NodeInstances() override;

    // The scene's set, made when first asked for.
    static NodeInstances *of(SceneRoot *root);
    // The scene's set if it has one.
    static NodeInstances *existing(SceneRoot *root);
    static int parkFrom();
    static void setParkFrom(int nodes);

    // Where a parked node lives: its parent, outside the scene.
    Qt3DCore::QEntity *holder() const { return m_holder; }
    void park(Node *node);
    // Back into the scene, with an entity of its own.
    void wake(Node *node);
    // A parked node's place, size, kind or visibility changed.
    void changed(Node *node);
    // A parked node goes.
    void forget(Node *node);
    int parkedCount() const { return int(m_parked.size()); }
    // Instances drawn of each kind, as last handed to Qt 3D; of the manholes, those drawn with
    // the coarse cylinder, far from the camera.
    int drawnManholes() const;
    int drawnFarManholes() const;
    int drawnBuildings() const;
    // A manhole this many of its radii or more from the camera is drawn with a cylinder of
    // kFarSlices sides: there it is a few pixels wide, and every side is two triangles of each of
    // thousands set up every frame.
    static constexpr float kFarRadii = 160.0f;
    static constexpr int kFarSlices = 6;
    // Parked nodes outside a view this many times as wide and high as the camera's are not
    // drawn: a network of thousands seen closely has most of them off the screen, and the
    // software renderer sets up every triangle of each one every frame all the same. They are
    // packed again once what the camera shows of the layer they stand in leaves the view
    // kGuardWiden times as wide.
    static constexpr float kCullWiden = 3.0f;
    static constexpr float kGuardWiden = 2.0f;
    // Parked manholes and buildings left out, off the screen, in the last packing.
    int culledCount() const { return m_culled; }

    // The nearest parked node that the ray through that pixel of the view meets, and where.
    Node *nodeAt(const QPointF &pixel, float *distance = nullptr, QVector3D *world = nullptr) const;

    // The press of a scene object's own picker, before it acts: false when a parked node nearer
    // the camera took the same press.
    bool allowsPick(TouchControl *control, const Qt3DRender::QPickEvent *pick);

private:
    struct Draw;
    struct Instance;
    struct Press
    {
        QPointF pixel;
        QElapsedTimer when;
        float distance = 0;
        QPointer<TouchControl> control;
        bool wasSelected = false;
        bool parkedNode = false;
    };

    void onMousePressed(Qt3DInput::QMouseEvent *mouse);
    bool samePress(const Press &press, const QPointF &pixel) const;
    void cancelPress(Press &press);
    // A change the scene's making brings may wait for its manager's next hand-over to Qt 3D;
    // one the operator sees at once (a wake, a removal) does not.
    void rebuildLater(bool mayWait = true);
    void rebuild();
    // The camera moved: the near and far manholes are sorted again once it moved far enough,
    // and those left out are packed again before it shows where they stand.
    void cameraMoved();
    void untrack(Node *node);
    bool tracks(const Node *node) const;
    static Instance read(const Node *node);

    SceneRoot *m_root;
    Qt3DCore::QEntity *m_holder;
    InstancedGoochMaterial *m_material;
    Draw *m_manholes;
    Draw *m_farManholes;
    Draw *m_buildings;
    // Where the camera was when the manholes were last sorted by distance, and the camera followed.
    QVector3D m_sortedFrom;
    QPointer<Qt3DRender::QCamera> m_camera;
    // The view the camera may take before the nodes left out must be packed again, and the
    // heights between which all parked nodes stand.
    ViewVolume m_guard;
    int m_culled = 0;
    float m_lowestY = 0;
    float m_highestY = 0;
    // Each parked node knows its place here (Node::m_parkedSlot): no table of thousands of
    // entries to find it.
    std::vector<Node *> m_parked;
    // What each parked node draws, in step with m_parked: read again only after it changed, so
    // that a rebuild while thousands are made packs records instead of asking every node.
    std::vector<Instance> m_instances;
    HeldRebuild m_rebuild;
    bool m_dying = false;
    // What acted on the last press: a picker of the scene or a parked node.
    Press m_lastPress;
};

} // namespace Tavrin::View3d
