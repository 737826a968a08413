/*
 * Builds two kinds of 3D arrows, both drawn with OnTopEffect and coloured through a parameter on
 * each arrow's material. An AxisControlArrows pair shares one picker, whose press and release
 * become the signals that start and end movement along its axis. A CoordArrows tripod is fetched
 * by name from a registry that it leaves when destroyed. In both, a single transform above the
 * arrows places the whole set, while each arrow's own transform holds just its offset, turn and
 * scale.
 */
#include "libscene3d/interaction/axisarrows.h"

#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/scene/effects.h"

#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DRender/QMaterial>
#include <Qt3DRender/QMesh>
#include <Qt3DRender/QParameter>

#include <cmath>

namespace Tavrin::View3d {

namespace {

const QString kHandleColor = QStringLiteral("handleColor");

// The tripods by name, each until it is deleted.
QHash<QString, CoordArrows *> &registry()
{
    static QHash<QString, CoordArrows *> tripods;
    return tripods;
}

} // namespace

// Both directions are stored with length 1, while the distance is kept as given. createArrows
// reads all three, so they have to be set before it runs.
AxisControlArrows::AxisControlArrows(Qt3DCore::QEntity *parent, const QVector3D &normal,
                                     const QVector3D &axis, float distance)
    : Qt3DCore::QEntity(parent),
      m_normal(normal.normalized()),
      m_axis(axis.normalized()),
      m_distance(distance)
{
    createArrows();
}

AxisControlArrows::~AxisControlArrows() = default;

Qt3DRender::QObjectPicker *AxisControlArrows::picker() const
{
    return m_picker;
}

// The picker sits on the inner entity above both arrows, so a press on either one reaches the same
// handler and reports the same axis.
void AxisControlArrows::createArrows()
{
    auto *inner = new Qt3DCore::QEntity(this);
    m_picker = new ObjectPicker(inner);
    connect(m_picker, &Qt3DRender::QObjectPicker::pressed, this,
            [this] { emit controlAxisSelected(m_axis); });
    connect(m_picker, &Qt3DRender::QObjectPicker::released, this,
            &AxisControlArrows::controlAxisDeselected);
    // One arrow on each side of the object, each pointing away from it.
    for (float angle : {0.0f, 180.0f}) {
        // The turn is applied after the shift, so the second arrow lands on the opposite side.
        // With a distance of 10 the first sits at z = -12 and the second, turned by 180 degrees
        // about y, at z = 12.
        QMatrix4x4 matrix;
        matrix.rotate(angle, 0, 1, 0);
        matrix.translate(0, 0, -1.2f * m_distance);
        createArrow(QColor(QStringLiteral("green")), inner, matrix);
    }
    // Local x to the cross direction, y to the normal, z to the axis.
    const QVector3D cross = QVector3D::crossProduct(m_normal, m_axis).normalized();
    // The frame is a pure rotation only if normal and axis are perpendicular. Normal (0, 1, 0) and
    // axis (0, 0, 1) give the cross direction (1, 0, 0), hence the identity. Parallel vectors give
    // a zero cross direction and a frame with no width in x.
    QMatrix4x4 frame;
    frame.setColumn(0, QVector4D(cross, 0));
    frame.setColumn(1, QVector4D(m_normal, 0));
    frame.setColumn(2, QVector4D(m_axis, 0));
    frame.setColumn(3, QVector4D(0, 0, 0, 1));
    m_transform = new Qt3DCore::QTransform;
    m_transform->setMatrix(frame);
    inner->setParent(this);
    inner->addComponent(m_transform);
    inner->addComponent(m_picker);
}

Qt3DCore::QEntity *AxisControlArrows::createArrow(const QColor &colour, Qt3DCore::QEntity *parent,
                                                  const QMatrix4x4 &matrix)
{
    auto *arrow = new Qt3DCore::QEntity(parent);
    auto *material = new Qt3DRender::QMaterial;
    material->setEffect(new OnTopEffect(material));
    material->addParameter(new Qt3DRender::QParameter(kHandleColor, colour, material));
    auto *transform = new Qt3DCore::QTransform;
    transform->setMatrix(matrix);
    // Has to follow setMatrix, which splits the matrix into scale, rotation and translation and
    // would put the scale back to 1. The arrow becomes half as wide in x and twice as long in z.
    transform->setScale3D(QVector3D(0.5f, 1, 2));
    arrow->addComponent(createArrowMesh());
    arrow->addComponent(material);
    arrow->addComponent(transform);
    return arrow;
}

Qt3DRender::QMesh *AxisControlArrows::createArrowMesh()
{
    auto *mesh = new Qt3DRender::QMesh;
    mesh->setSource(QUrl(QStringLiteral("qrc:/models/dirArrow.obj")));
    return mesh;
}

// Returns the tripod already registered under the name, in which case the parent argument has no
// effect. An empty name gets a numbered key, so two such calls in a row yield "arrow_1" and
// "arrow_2".
CoordArrows *CoordArrows::create(Qt3DCore::QNode *parent, const QString &name)
{
    static int counter = 0;
    QString key = name;
    if (key.isEmpty())
        key = QStringLiteral("arrow_%1").arg(++counter);
    QHash<QString, CoordArrows *> &tripods = registry();
    if (CoordArrows *known = tripods.value(key))
        return known;
    auto *tripod = new CoordArrows(parent);
    tripods.insert(key, tripod);
    // A tripod its parent deletes leaves the registry with it.
    QObject::connect(tripod, &QObject::destroyed, [key]() { registry().remove(key); });
    return tripod;
}

// The reference is to the live registry: later calls to create and deleted tripods change what the
// caller sees.
const QHash<QString, CoordArrows *> &CoordArrows::arrows()
{
    return registry();
}

CoordArrows::CoordArrows(Qt3DCore::QNode *parent)
    : Qt3DCore::QEntity(parent), m_transform(new Qt3DCore::QTransform)
{
    addComponent(m_transform);
    createArrows();
}

// A material taken off its arrow stays the arrow's child.
CoordArrows::~CoordArrows() = default;

void CoordArrows::createArrows()
{
    struct Axis
    {
        QColor colour;
        // Turns +y onto the arrow's axis: -90 degrees about z gives +x, no rotation leaves +y, and
        // 90 degrees about x gives +z.
        QQuaternion rotation;
    };
    // The model points along +y.
    const Axis axes[3] = {
            {QColor(0, 255, 0), QQuaternion::fromAxisAndAngle(0, 0, 1, -90)},
            {QColor(255, 0, 0), QQuaternion()},
            {QColor(0, 0, 255), QQuaternion::fromAxisAndAngle(1, 0, 0, 90)},
    };
    for (int i = 0; i < 3; ++i) {
        auto *arrow = new Qt3DCore::QEntity(this);
        auto *mesh = new Qt3DRender::QMesh;
        mesh->setSource(QUrl(QStringLiteral("qrc:/models/arrow.obj")));
        auto *material = new Qt3DExtras::QGoochMaterial;
        material->setEffect(new OnTopEffect(material));
        material->addParameter(new Qt3DRender::QParameter(kHandleColor, axes[i].colour, material));
        auto *transform = new Qt3DCore::QTransform;
        transform->setScale(3);
        transform->setRotation(axes[i].rotation);
        arrow->addComponent(mesh);
        arrow->addComponent(material);
        arrow->addComponent(transform);
        m_arrows[i] = arrow;
        // Kept so that setArrowVisible can take the material off and later put the same one back.
        m_materials[i] = material;
    }
}

// Each component switches the arrow of the same index, and any value clearly different from zero,
// negative ones included, shows it. For example (1, 0, 1) hides the y arrow by removing its
// material. The contains test keeps a visible arrow from getting its material a second time.
void CoordArrows::setArrowVisible(const QVector3D &visible)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(visible[i]) <= 0.00001f)
            m_arrows[i]->removeComponent(m_materials[i]);
        else if (!m_arrows[i]->components().contains(m_materials[i]))
            m_arrows[i]->addComponent(m_materials[i]);
    }
}

void CoordArrows::rotateTo(const QVector3D &direction)
{
    // This is the shortest turn from +y to the direction, whose length does not matter. It
    // replaces the earlier rotation, so calls do not add up: (1, 0, 0) lays the y arrow along x
    // whatever came before.
    m_transform->setRotation(QQuaternion::rotationTo(QVector3D(0, 1, 0), direction));
}

void CoordArrows::rotateTo(const QQuaternion &rotation)
{
    m_transform->setRotation(rotation);
}

void CoordArrows::moveTo(const QVector3D &position)
{
    m_transform->setTranslation(position);
}

} // namespace Tavrin::View3d
