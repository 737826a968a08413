#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QColor>
#include <QHash>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVector3D>
#include <Qt3DCore/QEntity>

namespace Qt3DCore {
class QTransform;
}
namespace Qt3DExtras {
class QGoochMaterial;
}
namespace Qt3DRender {
class QMesh;
class QObjectPicker;
} // namespace Qt3DRender

namespace Tavrin::View3d {

class ObjectPicker;

// A pair of flat arrows along one axis of an object, drawn over the scene; pressing either of
// them confines the object's movement to that axis.
class LIBSCENE3D_EXPORT AxisControlArrows : public Qt3DCore::QEntity
{
    Q_OBJECT

public:
    AxisControlArrows(Qt3DCore::QEntity *parent, const QVector3D &normal, const QVector3D &axis,
                      float distance);
    ~AxisControlArrows() override;

    Qt3DRender::QObjectPicker *picker() const;
    QVector3D normal() const { return m_normal; }
    QVector3D axis() const { return m_axis; }
    Qt3DCore::QTransform *transform() const { return m_transform; }

signals:
    void controlAxisSelected(QVector3D controlAxis);
    void controlAxisDeselected();

private:
    void createArrows();
    static Qt3DCore::QEntity *createArrow(const QColor &colour, Qt3DCore::QEntity *parent,
                                          const QMatrix4x4 &matrix);
    static Qt3DRender::QMesh *createArrowMesh();

    Qt3DCore::QTransform *m_transform = nullptr;
    QVector3D m_normal;
    QVector3D m_axis;
    float m_distance;
    ObjectPicker *m_picker = nullptr;
};

// A tripod of coloured arrows for the x, y and z axes, kept by name.
class LIBSCENE3D_EXPORT CoordArrows : public Qt3DCore::QEntity
{
    Q_OBJECT

public:
    static CoordArrows *create(Qt3DCore::QNode *parent, const QString &name);
    static const QHash<QString, CoordArrows *> &arrows();

    explicit CoordArrows(Qt3DCore::QNode *parent);
    ~CoordArrows() override;

    void setArrowVisible(const QVector3D &visible);
    void rotateTo(const QVector3D &direction);
    void rotateTo(const QQuaternion &rotation);
    void moveTo(const QVector3D &position);

    Qt3DCore::QTransform *transform() const { return m_transform; }
    Qt3DCore::QEntity *arrow(int axis) const { return m_arrows[axis]; }
    Qt3DExtras::QGoochMaterial *material(int axis) const { return m_materials[axis]; }

private:
    void createArrows();

    Qt3DCore::QTransform *m_transform;
    Qt3DCore::QEntity *m_arrows[3] = {};
    Qt3DExtras::QGoochMaterial *m_materials[3] = {};
};

} // namespace Tavrin::View3d
