#include "libscene3d/scene/viewvolume.h"

#include <Qt3DRender/QCamera>

#include <algorithm>
#include <cmath>

namespace Tavrin::View3d {

ViewVolume::ViewVolume(const QMatrix4x4 &projection, const QMatrix4x4 &view, float widen)
{
    // Clip coordinates scaled down: what fell at the edge of the screen now falls 1/widen of the
    // way there.
    QMatrix4x4 scale;
    scale.scale(1.0f / widen, 1.0f / widen, 1.0f);
    const QMatrix4x4 toClip = scale * projection * view;
    const QVector4D x = toClip.row(0);
    const QVector4D y = toClip.row(1);
    const QVector4D z = toClip.row(2);
    const QVector4D w = toClip.row(3);
    const QVector4D planes[5] = {w + x, w - x, w + y, w - y, w + z};
    for (int i = 0; i < 5; ++i) {
        const float length = planes[i].toVector3D().length();
        m_planes[i] = length > 0 ? planes[i] / length : QVector4D(0, 0, 0, 1);
    }
}

ViewVolume ViewVolume::of(const Qt3DRender::QCamera &camera, float widen)
{
    return ViewVolume(camera.projectionMatrix(), camera.viewMatrix(), widen);
}

bool ViewVolume::reaches(const QVector3D &centre, float radius) const
{
    const QVector4D point(centre, 1.0f);
    return std::all_of(std::begin(m_planes), std::end(m_planes), [&](const QVector4D &plane) {
        return QVector4D::dotProduct(plane, point) >= -radius;
    });
}

bool ViewVolume::holdsViewOf(const QMatrix4x4 &projection, const QMatrix4x4 &view, float lowY,
                             float highY, float depth) const
{
    bool invertible = false;
    const QMatrix4x4 toWorld = (projection * view).inverted(&invertible);
    if (!invertible)
        return false;
    // The part of the layer in the other view has its corners where the view's edges enter and
    // leave the layer (from its near plane on, when it starts inside), or at the depth: both
    // volumes being convex, those corners inside mean all of it is, but for where the layer
    // meets the depth between two edges.
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            const QVector3D nearPoint = toWorld.map(QVector3D(x, y, -1.0f));
            const QVector3D along = (toWorld.map(QVector3D(x, y, 1.0f)) - nearPoint).normalized();
            float from = 0.0f;
            float to = depth;
            if (std::abs(along.y()) < 1e-6f) {
                if (nearPoint.y() < lowY || nearPoint.y() > highY)
                    continue;
            } else {
                const float a = (lowY - nearPoint.y()) / along.y();
                const float b = (highY - nearPoint.y()) / along.y();
                from = std::max(from, std::min(a, b));
                to = std::min(to, std::max(a, b));
                if (from > to)
                    continue;
            }
            if (!reaches(nearPoint + along * from, 0.0f) || !reaches(nearPoint + along * to, 0.0f))
                return false;
        }
    }
    return true;
}

} // namespace Tavrin::View3d
