#include "libscene3d/scene/gridplane.h"

#include <Qt3DCore/QTransform>
#include <Qt3DRender/QMaterial>

#include <cmath>

namespace Tavrin::View3d {

GridPlane::GridPlane(Qt3DCore::QNode *parent, Qt3DRender::QMaterial *material)
    : Qt3DCore::QEntity(parent), m_transform(new Qt3DCore::QTransform(this))
{
    addComponent(m_transform);
    if (material) {
        if (!material->parent())
            material->setParent(this);
        addComponent(material);
    }
    connect(m_transform, &Qt3DCore::QTransform::translationChanged, this,
            &GridPlane::positionChanged);
}

GridPlane::~GridPlane() = default;

QVector3D GridPlane::position() const
{
    return m_transform->translation();
}

void GridPlane::resizeForDistance(float distance)
{
    m_lastDistance = distance;
    // A power of ten about a tenth of the distance, at least one metre.
    const double size = distance > 10 ? std::pow(10.0, std::floor(std::log10(distance / 10.0))) : 1;
    if (size == m_squareSize)
        return;
    m_squareSize = size;
    emit gridSquareSizeChanged(size);
}

void GridPlane::reposition(const QVector3D &viewCenter)
{
    const float step = float(m_squareSize);
    m_transform->setTranslation(QVector3D(std::round(viewCenter.x() / step) * step,
                                          m_transform->translation().y(),
                                          std::round(viewCenter.z() / step) * step));
}

} // namespace Tavrin::View3d
