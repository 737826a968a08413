#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QMap>
#include <QMutex>
#include <QVector3D>
#include <Qt3DCore/QEntity>

namespace Qt3DCore {
class QTransform;
}
namespace Qt3DRender {
class QBuffer;
class QGeometry;
class QGeometryRenderer;
class QMaterial;
} // namespace Qt3DRender

namespace Tavrin::View3d {

// The ground grid under the network: a square wire mesh whose square size follows the camera's
// distance in the steps of the unit's table, and which follows the view centre in whole lines.
class LIBSCENE3D_EXPORT GridPlane : public Qt3DCore::QEntity
{
    Q_OBJECT

public:
    GridPlane(Qt3DCore::QEntity *parent, Qt3DRender::QMaterial *material);
    ~GridPlane() override;

    float squareSize() const { return m_squareSize; }
    QVector3D position() const;
    float lastDistance() const { return m_lastDistance; }

    void resize();
    void reposition(const QVector3D &centre);
    void resizeForDistance(float distance);
    float calculateGridSquareSize(float distance) const;
    static bool imperialUnits();
    static Qt3DRender::QGeometryRenderer *createWireframePlaneMesh(unsigned int lineCount);
    static void addPositionAttributeToGeometry(Qt3DRender::QGeometry *geometry,
                                               Qt3DRender::QBuffer *buffer, unsigned int count);
    static void addColorAttributeToGeometry(Qt3DRender::QGeometry *geometry,
                                            Qt3DRender::QBuffer *buffer, unsigned int count);
    void onLocaleChanged();

signals:
    void gridSquareSizeChanged(float gridSquareSize);
    void positionChanged();

private:
    Qt3DCore::QTransform *m_transform = nullptr;
    float m_squareSize;
    int m_halfCount = 25;
    QMap<float, float> m_sizeTable;
    float m_lastDistance = 0;
    QMutex m_mutex;
};

} // namespace Tavrin::View3d
