#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QVector3D>
#include <Qt3DCore/QEntity>

namespace Qt3DCore {
class QTransform;
}
namespace Qt3DRender {
class QMaterial;
}

namespace Tavrin::View3d {

// The ground grid under the network, sized to the camera's distance.
class LIBSCENE3D_EXPORT GridPlane : public Qt3DCore::QEntity
{
    Q_OBJECT

public:
    GridPlane(Qt3DCore::QNode *parent, Qt3DRender::QMaterial *material);
    ~GridPlane() override;

    double gridSquareSize() const { return m_squareSize; }
    QVector3D position() const;
    void resizeForDistance(float distance);
    void reposition(const QVector3D &viewCenter);
    float lastDistance() const { return m_lastDistance; }

signals:
    void gridSquareSizeChanged(double size);
    void positionChanged();

private:
    Qt3DCore::QTransform *m_transform;
    double m_squareSize = 1;
    float m_lastDistance = 0;
};

} // namespace Tavrin::View3d
